// Hero-pack slots. Slot i always tracks the mods' hero pack i; a change hash over the pack's
// mod, id, hero.json and the size and first 64 KiB of hero.glb lets an unchanged pack keep its
// slot, its definition and its made files across scans, so a second scan makes nothing again.
// hero.json is outside input: it is read only up to its limit and through pack_info_read, which
// bounds every byte; a pack it refuses leaves its slot empty (and is tried again at each scan).
#include "heroes/make/pack_slots.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "heroes/make/bonus_heroes.h"
#include "heroes/play/extra_hero.h"
#include "heroes/follow/pack_kinds.h"
#include "heroes/make/pack_make.h"
#include "heroes/read/pack_voice.h"
#include "platform/data/mods.h"

// Keeps a table of slots and turns each readable pack into a hero definition. pack_heroes_scan
// refreshes all slots and pack_heroes_take places a single pack on demand; both go through
// slot_put, which clears, reads and rebuilds a slot when needed. HeroDefs counts from 1 and
// PackSlots from 0, so hero n lives in slot n - 1, and a null HeroDefs entry marks a slot without
// a usable pack. A definition points into its own slot's storage and is valid only until that slot
// is cleared.
PackSlot PackSlots[PACK_SLOTS];
HeroDef *HeroDefs[PACK_SLOTS + 1];

// Indexed by voice job: the code used when the pack supplies that job's file. voice_code gives 1
// otherwise.
const int32_t JobVoice[PACK_VOICES] = {8, 2, 3, 4, 5, 6, 7, 9};
// The job each voice offset falls back on when the pack's own value is -1; a -1 here leads to code
// 1.
const int8_t OffsetJob[PACK_VOICE_OFFSETS] = {0, 1, 2, 2, 2, 2, 1, -1, -1, -1, -1, 3, 6, 3,
                                              -1, 6, -1, -1, -1, -1, -1, 3, -1, -1, 1, -1};

namespace {

// The make callback receives only the files, so the slot number is fixed as a template argument.
template <int N> int make_slot(MadeFiles *files)
{
    return make_pack(N, files);
}

} // namespace

// Entry i must be make_slot<i>, because slot_put picks the maker by slot number. Raising
// PACK_SLOTS without adding entries would leave null makers at the end.
const HeroMakeFn PackMakes[PACK_SLOTS] = {
    make_slot<0>, make_slot<1>, make_slot<2>, make_slot<3>, make_slot<4>,
    make_slot<5>, make_slot<6>, make_slot<7>, make_slot<8>, make_slot<9>,
    make_slot<10>, make_slot<11>, make_slot<12>, make_slot<13>, make_slot<14>,
    make_slot<15>, make_slot<16>, make_slot<17>, make_slot<18>, make_slot<19>,
    make_slot<20>, make_slot<21>, make_slot<22>, make_slot<23>, make_slot<24>,
    make_slot<25>, make_slot<26>, make_slot<27>, make_slot<28>, make_slot<29>,
    make_slot<30>, make_slot<31>, make_slot<32>, make_slot<33>, make_slot<34>,
    make_slot<35>, make_slot<36>, make_slot<37>, make_slot<38>, make_slot<39>,
    make_slot<40>, make_slot<41>, make_slot<42>, make_slot<43>, make_slot<44>,
    make_slot<45>, make_slot<46>, make_slot<47>, make_slot<48>, make_slot<49>,
};

namespace {

constexpr uint32_t Fnv32Basis = 0x811C9DC5u, Fnv32Prime = 16777619u;

// FNV-1a: XOR the byte, then multiply. Taking and returning h lets several fields be chained into
// one hash.
uint32_t fnv32(uint32_t h, const void *data, size_t size)
{
    const uint8_t *p = (const uint8_t *)data;
    for (size_t i = 0; i < size; i++)
        h = (h ^ p[i]) * Fnv32Prime;
    return h;
}

const char *mod_name(int32_t pack)
{
    const ModRecord *mod = mods_hero_mod(pack);
    return mod ? mod->key : "";
}

// Empties the slot's made files, definition, card and voices, and zeroes it.
void slot_clear(int32_t slot)
{
    PackSlot &s = PackSlots[slot];
    // Called first, while the definition and its buffers still exist.
    bonus_heroes_forget(slot + 1);
    HeroDefs[slot + 1] = nullptr;
    std::free(s.card);
    for (int32_t v = 0; v < PACK_VOICES; v++)
        std::free(s.voice_data[v]);
    // Also nulls the freed pointers, so clearing a slot twice frees nothing twice. The index is
    // then set to -1 because 0 would name a real pack.
    std::memset(&s, 0, sizeof s);
    s.index = -1;
}

// The on-foot kind's template hero: kinds[0]'s own, else the pack's when hero.json named one;
// 0 for none (also for "own", -1).
int32_t foot_template(const HeroPackInfo &info)
{
    int32_t t = info.kinds[KIND_FOOT].template_hero;
    if (t >= 1)
        return t;
    if (t == 0 && info.has_template)
        return info.template_hero;
    return 0;
}

// True for a listed foot move whose clip has a different name. A clip named after the move itself,
// ignoring case, returns false, so build_moves keeps that stand.
bool is_followed_foot_move(const PackStand &stand)
{
    for (const char *m : PackFootMoves)
        if (SDL_strcasecmp(stand.move, m) == 0)
            return SDL_strcasecmp(stand.clip, stand.move) != 0;
    return false;
}

void build_moves(PackSlot &s)
{
    const int32_t foot = foot_template(s.info);
    // Foot moves are left out only if the template hero has a foot map to follow; otherwise every
    // stand is listed.
    const bool followed = foot >= 1 && pack_template_map(foot, KIND_FOOT) != nullptr;
    for (int32_t k = 0; k < PACK_KINDS; k++) {
        const PackKindInfo &kind = s.info.kinds[k];
        int32_t n = 0;
        const int32_t stands = kind.stand_count < PACK_STANDS ? kind.stand_count : PACK_STANDS;
        for (int32_t i = 0; i < stands; i++) {
            const PackStand &st = kind.stands[i];
            if (k == KIND_FOOT && followed && is_followed_foot_move(st))
                continue; // made by following the template hero
            s.moves[k][n++] = {st.move, st.clip, st.loop == STAND_LOOP ? 1 : st.loop == STAND_ONCE ? 2 : 0};
        }
        // A null name ends the list, so s.moves[k] needs room for PACK_STANDS + 1 entries.
        s.moves[k][n] = {nullptr, nullptr, 0};
        HeroKindDef &d = s.def.kinds[k];
        d.moves = s.moves[k];
        d.fallback = kind.otherwise[0] ? kind.otherwise : "BREATHE";
        d.keep_lift = kind.keep_lift;
        // The first one set wins: the kind's own like, the kind's template, the pack's template,
        // then 0.
        if (kind.like >= 1)
            d.like = kind.like;
        else if (kind.template_hero >= 1)
            d.like = kind.template_hero;
        else if (s.info.has_template && s.info.template_hero >= 1)
            d.like = s.info.template_hero;
        else
            d.like = 0;
        d.looks = kind.template_hero >= 1 ? kind.template_hero : s.info.template_hero;
        d.subframes = kind.subframes;
    }
}

int32_t voice_code(const PackSlot &s, int32_t job)
{
    return job >= 0 && job < PACK_VOICES && s.voice_present[job] ? JobVoice[job] : 1;
}

// Turns the pack's value for each offset into a code: 2 and up picks job v - 2, 1 means code 1, -1
// takes the default job, and 0 adds no pair. Value 5 picks job 3, code 4; offset 12 at -1 picks
// job 6, code 7. Either becomes 1 if that voice file is absent.
void build_pairs(PackSlot &s)
{
    int32_t n = 0;
    for (int32_t o = 0; o < PACK_VOICE_OFFSETS; o++) {
        const int32_t v = s.info.voices[o];
        if (v >= 2)
            s.pairs[n++] = {o, voice_code(s, v - 2)};
        else if (v == 1)
            s.pairs[n++] = {o, 1};
        else if (v == -1)
            s.pairs[n++] = {o, OffsetJob[o] >= 0 ? voice_code(s, OffsetJob[o]) : 1};
    }
    // Offset -1 ends the list, which takes one entry beyond the last possible pair.
    s.pairs[n] = {-1, 0};
}

} // namespace

uint32_t slot_change_hash(const char *mod, const char *id, const uint8_t *json, size_t json_size,
                          const uint8_t *glb, size_t glb_size)
{
    uint32_t h = Fnv32Basis;
    // The terminating zero is hashed too, so mod "ab" with id "c" differs from mod "a" with id
    // "bc".
    h = fnv32(h, mod ? mod : "", std::strlen(mod ? mod : "") + 1);
    h = fnv32(h, id ? id : "", std::strlen(id ? id : "") + 1);
    if (json)
        h = fnv32(h, json, json_size);
    if (glb) {
        uint8_t size[8];
        // Written out lowest byte first, so the hash doesn't depend on the machine's byte order.
        for (int i = 0; i < 8; i++)
            size[i] = (uint8_t)((uint64_t)glb_size >> (8 * i));
        h = fnv32(h, size, 8);
        h = fnv32(h, glb, glb_size < (size_t)PACK_HASHED_GLB ? glb_size : (size_t)PACK_HASHED_GLB);
    }
    return h;
}

int32_t pack_heroes_count()
{
    int32_t n = mods_heroes_count();
    return n < PACK_SLOTS ? n : PACK_SLOTS;
}

void pack_heroes_scan()
{
    const int32_t count = mods_heroes_count();
    // Slots past the last pack are given -1, which empties them.
    for (int32_t i = 0; i < PACK_SLOTS; i++)
        slot_put(i, i < count ? i : -1);
}

void slot_put(int32_t slot, int32_t pack)
{
    if (slot < 0 || slot >= PACK_SLOTS)
        return;
    if (pack < 0)
        pack = -1;
    const char *mod = "", *id = "";
    uint8_t *json = nullptr;
    uint32_t json_size = 0, hash = 0;
    if (pack >= 0) {
        mod = mod_name(pack);
        id = mods_hero_id(pack) ? mods_hero_id(pack) : "";
        json = mods_hero_file(pack, "hero.json", PACK_JSON_LIMIT, &json_size);
        uint32_t glb_size = 0;
        uint8_t *glb = mods_hero_file(pack, "hero.glb", PACK_GLB_LIMIT, &glb_size);
        hash = slot_change_hash(mod, id, json, json_size, glb, glb_size);
        std::free(glb);
    }
    PackSlot &s = PackSlots[slot];
    // Hash 0 is what an empty slot holds, so emptying it again does no work. Otherwise a match
    // counts only if the slot has a definition. The index is still refreshed, since the same pack
    // may now have another number.
    if (hash == s.hash && (hash == 0 || HeroDefs[slot + 1])) {
        s.index = pack;
        std::free(json);
        return;
    }
    slot_clear(slot);
    // Must follow slot_clear, which zeroes the hash along with the rest.
    s.hash = hash;
    if (pack < 0)
        return;
    if (!json) {
        std::printf("hero packs: %s, in %s: %s\n", id, mod, "NO HERO.JSON");
        return;
    }
    char error[64] = "";
    const int32_t read = pack_info_read(json, json_size, &s.info, error, sizeof error);
    std::free(json);
    if (!read) {
        std::printf("hero packs: %s, in %s: %s\n", id, mod, error);
        // Wipes whatever was read before the failure.
        std::memset(&s.info, 0, sizeof s.info);
        return;
    }
    // Copied into the slot because the definition keeps a pointer to it.
    std::snprintf(s.info.id, sizeof s.info.id, "%s", id);
    s.index = pack;
    for (int32_t v = 0; v < PACK_VOICES; v++) {
        char name[32];
        std::snprintf(name, sizeof name, "voice_%s.wav", PackVoiceJobs[v]);
        uint32_t size = 0;
        uint8_t *wav = mods_hero_file(pack, name, PACK_VOICE_MAX_BYTES, &size);
        // The file is loaded only to learn whether it exists. This has to come before build_pairs,
        // whose codes depend on it.
        s.voice_present[v] = wav != nullptr;
        std::free(wav);
    }
    // Cleared before build_moves, which already writes into def.kinds.
    std::memset(&s.def, 0, sizeof s.def);
    s.def.name = s.info.name;
    s.def.id = s.info.id;
    s.def.prefer = s.info.prefer;
    build_moves(s);
    build_pairs(s);
    s.def.voices = s.pairs;
    s.def.face = s.info.face;
    s.def.face_turn = s.info.face_turn;
    s.def.make = PackMakes[slot];
    s.def.face_head = s.info.face_head;
    // Published last, so a non-null entry means the definition is complete.
    HeroDefs[slot + 1] = &s.def;
    std::printf("hero packs: %s (%s), in %s, in slot %d\n", s.info.id, s.info.name, mod, slot + 1);
}

int32_t pack_heroes_index(int32_t n)
{
    return n >= 1 && n <= PACK_SLOTS && HeroDefs[n] ? PackSlots[n - 1].index : -1;
}

int32_t pack_heroes_take(int32_t pack, const int32_t *wanted, int32_t wanted_count)
{
    if (pack < 0 || pack >= pack_heroes_count())
        return 0;
    for (int32_t n = 1; n <= PACK_SLOTS; n++)
        if (HeroDefs[n] && PackSlots[n - 1].index == pack)
            return n;
    // Looks for the first empty slot and remembers the first filled one that isn't wanted. With
    // slots 1 and 2 filled, 1 wanted and 3 empty, it picks 3; with no slot empty, it picks 2.
    int32_t empty = 0, reuse = 0;
    for (int32_t n = 1; n <= PACK_SLOTS && !empty; n++) {
        bool is_wanted = false;
        for (int32_t w = 0; wanted && w < wanted_count; w++)
            is_wanted = is_wanted || wanted[w] == n;
        if (is_wanted)
            continue;
        if (!HeroDefs[n])
            empty = n;
        else if (!reuse)
            reuse = n;
    }
    const int32_t n = empty ? empty : reuse;
    if (!n) {
        const char *id = mods_hero_id(pack);
        std::printf("hero packs: no slot for %s: all %d are wanted\n", id ? id : "", PACK_SLOTS);
        return 0;
    }
    slot_put(n - 1, pack);
    // slot_put leaves no definition when the pack can't be read, and the slot's former pack is
    // gone by then.
    if (!HeroDefs[n])
        return 0;
    bonus_heroes_make_one(n);
    return n;
}
