// Extra heroes at level start: which player plays which extra hero in whose place, the level's
// model tables swapped so that the load brings the extra heroes' banks, and per player the play
// record whose variants map the base hero's animations and sequences onto the made model.
//
// The level framework calls QueueHeroModels -> assign, models; InitialiseHeroes -> assign,
// models, (the heroes built), start; QuitLevel -> stop. The base hero's file is the archive's
// own copy (a lent file never stands in for it) and is read only through the bounded readers.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/load/dbase.h"
#include "game/objects/collide.h"
#include "game/shell/gameinfo.h"
#include "heroes/make/bonus_heroes.h"
#include "heroes/play/extra_play.h"
#include "heroes/play/extra_which.h"
#include "platform/data/archive.h"
#include "platform/platform_host.h"
#include "platform/settings.h"
#include "render/layer/subobject.h"

// Turns the players' choice of extra heroes into the state the rest of play reads. Assigning
// settles PlayerExtra and PlayerBase, the model step puts bank numbers into private copies of the
// level's tables, and starting fills one Play record per player with up to two variants, one for
// each distinct model of the base hero. Each step relies on the one before: starting needs
// ModelsFrom, the chosen bases and built hero parts. Stopping frees the variants' files and clears
// the records, but leaves the players' choices and the table pointers as they are.
ExtraPlay Play[EXTRA_PLAYERS];
uint8_t AnyPlaying;
uint16_t Models[10], FlagModels[10];
// The level's own tables, kept because Models[b] and FlagModels[b] hold an extra hero's bank once
// swapped. kind_of needs the base hero's model id, so variant_start and the rule queries read it
// from here. FlagFrom is null when the level has no alternative table.
const uint16_t *ModelsFrom, *FlagFrom;

// The index is the sequence number used by the seq_ arrays of a variant, so the order must not
// change. A stand for one of these is named with "@" in front, such as "@JUMP".
const char *const SeqNames[EXTRA_SEQS] = {
    "NONE", "BREATHE", "TAUNT_A", "IDLE_A", "IDLE_B", "MEDIUM", "JUMP", "FALL", "LAND", "HIT", "ATTACK", "DEAD",
    "WIN", "VICTORY", "PL_SLIDE", "PL_PICKUP", "PL_HOLD", "PL_HOLD_SLOW", "PL_HOLD_THROW", "PL_DIE", "MK_PICKUP",
    "MK_HOLD", "MK_HOLD_SLOW", "MK_HOLD_THROW", "MK_DIE", "ARK_BREATHE", "ARK_MOVE", "ARK_IDLE", "ARK_TAUNT",
    "ARK_KICK", "ARK_WIN", "ARK_VICTORY", "ARK_LOSE", "K7Z_BREATHE", "K7Z_MOVE", "K7Z_IDLE", "K7Z_TAUNT", "K7Z_KICK",
    "K7Z_HIT", "K7Z_WIN", "K7Z_VICTORY", "K7Z_LOSE", "K7Z_FLY", "LONG_HIT", "FLIP_JUMP", "SP_DIE", "POGO_IDLE",
    "POGO_QUICK_IDLE", "POGO_TAZING", "POGO_DAZED", "POGO_WINNER", "BONK_IDLE", "BONK_RUN", "BONK_BACKSWING",
    "BONK_EXTENDED_BACKSWING", "BONK_SWING", "BONK_HIT", "BONK_WINNER", "POLAR_IDLE", "POLAR_RUN", "POLAR_DAZED",
    "POLAR_FALL", "POLAR_ATTACK", "POLAR_HIT", "POLAR_DEAD", "POLAR_TAUNT", "BREATHE_FT", "SKATE_FT", "LIGHT_BEAR",
    "SKATE_ATTACK", "POLAR_WIN", "WIN_FT",
};

namespace {

// Its type bits are 0x2000, which extra_hero_points accepts and answers with the boxes of the game
// file's list, copied unscaled.
constexpr uint16_t ENTITY_FRAME = 0x2001; // every base hero's frame whose list holds its boxes
constexpr uint32_t BODY_BOXES = 0x50;

// Both ends are inclusive. The ranges don't overlap, so their order in the table doesn't matter.
struct KindRange {
    int16_t low, high;
    int8_t kind;
};

const KindRange KindRanges[] = {
    {9, 16, 2},    {17, 22, 1},  {144, 144, 1}, {146, 146, 1}, {153, 160, 1}, {62, 69, 4},
    {114, 121, 3}, {162, 166, 5}, {171, 173, 5}, {174, 181, 6}, {84, 91, 7},  {187, 194, 8},
    {98, 105, 9},  {214, 221, 10},
};

// Whether another player than i has hero h as its choice or as its hero of this level.
bool taken(int32_t i, int32_t h)
{
    for (int32_t j = 0; j < 4; j++)
        if (j != i && (GameInfoState.HeroChoice[j] == h || GameInfoState.LevelHeroes[j] == h))
            return true;
    return false;
}

// The made frame range for a made animation of F frames and a wanted range (first < 0: whole).
void frame_range(int32_t frames, int32_t first, int32_t last, int16_t *out_first, int16_t *out_count)
{
    // With 20 frames, 5..30 gives first 5 and count 15, since a last frame beyond the end, or
    // before the first, means the end. A first frame of 25 is held to 19 with count 1. The count
    // is at least 1 even for an animation of no frames.
    const int32_t l = (frames > 1 ? frames : 1) - 1;
    const int32_t f = first < 0 ? 0 : first < l ? first : l;
    const int32_t e = last < l && last >= f ? last : l;
    *out_first = (int16_t)f;
    *out_count = (int16_t)(e - f + 1);
}

// The first stand of the kind whose move name is name (hash h when name is null).
const HeroMove *stand_named(const HeroKindDef *k, const char *name, uint32_t h)
{
    // The list ends at an entry whose move is null; a kind without a list finds nothing.
    for (const HeroMove *m = k->moves; m && m->move; m++)
        if (name ? std::strcmp(m->move, name) == 0 : string_hash(m->move) == h)
            return m;
    return nullptr;
}

// A variant owns both its file buffers. Zeroing it afterwards leaves null pointers, so freeing it
// again does nothing.
void free_variant(ExtraVariant *v)
{
    free(v->game_file);
    free(v->made_file);
    std::memset(v, 0, sizeof *v);
}

} // namespace

// Model 10 gives kind 2 and model 144 kind 1; an id in no range, such as 5 or 145, counts as kind
// 0.
int32_t kind_of(int32_t id)
{
    for (const KindRange &r : KindRanges)
        if (id >= r.low && id <= r.high)
            return r.kind;
    return 0;
}

int32_t extra_heroes_model_is(const DbaseEntry *entry)
{
    for (int32_t n = 1; n <= PACK_SLOTS; n++) {
        // A hero's banks lie side by side, one per kind starting at kind 0, so one range test
        // covers them all.
        const int32_t first = bonus_heroes_bank(n, 0);
        if (entry >= &HeroModelBank[first] && entry <= &HeroModelBank[first + PACK_KINDS - 1])
            return 1;
    }
    return 0;
}

void extra_heroes_assign()
{
    const Settings *s = settings();
    const int32_t on = extra_heroes_on();
    for (int32_t i = 0; i < 4; i++) {
        const int32_t named = s->extra_hero[i];
        // A setting of 0 changes nothing, which is how a choice carries over to the next level. A
        // hero refused below is set to 0 and so differs from its setting again, which makes the
        // next call try it afresh.
        if (named != 0 && named != PlayerExtra[i]) {
            PlayerExtra[i] = named >= 1 && named <= PACK_SLOTS ? named : 0;
            PlayerBase[i] = 0;
        }
        const int32_t n = PlayerExtra[i];
        if (!on || (n != 0 && (n > PACK_SLOTS || !bonus_heroes_have(n)))) {
            if (named != 0) {
                const HeroDef *d = named >= 1 && named <= PACK_SLOTS ? HeroDefs[named] : nullptr;
                std::printf("extra heroes: %s isn't there: its pack is in no mod that's on\n", d ? d->id : "");
            }
            PlayerExtra[i] = 0;
        }
    }
    for (int32_t i = 0; i < 4; i++) {
        const int32_t n = PlayerExtra[i];
        if (n == 0)
            continue;
        int32_t chosen = HeroDefs[n] ? HeroDefs[n]->prefer : 0;
        // HeroChoice is written as the loop runs, so later players see what earlier ones got. If
        // players 1 and 2 both prefer hero 3 and nobody else holds it, player 1 gets 3 and player
        // 2 the lowest hero no other player has. A player's own entries don't count as taken, so a
        // repeated call doesn't push it off its own hero.
        if (chosen < 1 || chosen > 8 || taken(i, chosen)) {
            chosen = EXTRA_NO_BASE;
            for (int32_t h = 1; h <= 8; h++)
                if (!taken(i, h)) {
                    chosen = h;
                    break;
                }
        }
        GameInfoState.HeroChoice[i] = (uint8_t)chosen;
        // An entry that already says no hero stays so; only a real hero number is replaced.
        if (GameInfoState.LevelHeroes[i] != EXTRA_NO_BASE)
            GameInfoState.LevelHeroes[i] = (uint8_t)chosen;
        PlayerBase[i] = chosen;
    }
}

void swap_models(uint16_t *dest, const uint16_t *source)
{
    std::memcpy(dest, source, 10 * sizeof *dest);
    for (int32_t i = 0; i < 4; i++) {
        const int32_t n = PlayerExtra[i], b = PlayerBase[i];
        if (n != 0 && b >= 1 && b <= 8) {
            // The kind comes from source, the untouched table: if source[b] is 10, the entry
            // becomes the extra hero's bank for kind 2. Players without a base in 1..8 leave the
            // copy as it was.
            dest[b] = (uint16_t)bonus_heroes_bank(n, kind_of(source[b]));
        }
    }
}

void extra_heroes_models()
{
    if (!PlayerExtra[0] && !PlayerExtra[1] && !PlayerExtra[2] && !PlayerExtra[3])
        return;
    // This runs more than once per level. When the hook already points at Models, swapping again
    // would make ModelsFrom point at the swapped table and lose the base heroes' model ids.
    if (HeroHooks.HeroModels && HeroHooks.HeroModels != Models) {
        ModelsFrom = HeroHooks.HeroModels;
        swap_models(Models, ModelsFrom);
        HeroHooks.HeroModels = Models;
    }
    if (!HeroHooks.HeroModelsAlt) {
        FlagFrom = nullptr;
    } else if (HeroHooks.HeroModelsAlt != FlagModels) {
        FlagFrom = HeroHooks.HeroModelsAlt;
        swap_models(FlagModels, FlagFrom);
        HeroHooks.HeroModelsAlt = FlagModels;
    }
}

// Fills v for one base model id and returns 1, or returns 0 with no file held. The caller advances
// its count only on 1, so a slot that failed is simply cleared and used again by the next attempt.
int32_t variant_start(int32_t player, ExtraVariant *v, int32_t id)
{
    std::memset(v, 0, sizeof *v);
    const int32_t n = PlayerExtra[player];
    const HeroDef *def = n >= 1 && n <= PACK_SLOTS ? HeroDefs[n] : nullptr;
    if (!def || id < 1 || id >= HeroModelCount)
        return 0;
    v->asked_kind = v->kind = kind_of(id);
    const int32_t bank = bonus_heroes_bank(n, v->kind);
    if (bank < 1 || bank >= HeroModelCount)
        return 0;
    v->bank_entry = &HeroModelBank[bank];
    // A kind that shares kind 0's bank has no model of its own, so kind 0's stands and files are
    // used. asked_kind keeps the original kind for the start message.
    if (v->kind != 0 && bank == bonus_heroes_bank(n, 0))
        v->kind = 0;
    v->game_model = id;
    if (!v->bank_entry->model || !HeroModelBank[id].model_file)
        return 0;
    v->game_file = archive_own_file((int32_t)(HeroModelBank[id].model_file - DatIndex), &v->game_length);
    v->made_file = bonus_heroes_model(n, v->kind);
    v->made_length = Made[n].kinds[v->kind].model_length;
    if (!v->game_file || !v->made_file) {
        free_variant(v);
        return 0;
    }
    const HeroKindDef *k = &def->kinds[v->kind];
    const int32_t games = xf_anim_count(v->game_file, v->game_length);
    v->anim_count = games < EXTRA_ANIMS ? games : EXTRA_ANIMS;
    for (int32_t a = 0; a < v->anim_count; a++) {
        int32_t frames = 0;
        uint32_t game_hash = 0;
        xf_anim(v->game_file, v->game_length, a, &frames, &game_hash);
        v->game_frames[a] = (int16_t)frames;
        uint32_t h = game_hash;
        // The stand's clip comes first, then a made animation with the game's own name hash, then
        // the kind's fallback. If even that isn't in the made file, animation 0 is played.
        const HeroMove *m = stand_named(k, nullptr, h);
        int32_t first = -1, last = -1;
        uint32_t found;
        if (m && first_had(k, m->clip, v->made_file, v->made_length, &found, &first, &last))
            h = found;
        else if (xf_anim_find(v->made_file, v->made_length, h) < 0)
            h = string_hash(k->fallback);
        const int32_t made = xf_anim_find(v->made_file, v->made_length, h);
        v->made_anim[a] = (int16_t)(made < 0 ? 0 : made);
        int32_t made_frames = 0;
        xf_anim(v->made_file, v->made_length, v->made_anim[a], &made_frames, nullptr);
        frame_range(made_frames, first, last, &v->first[a], &v->count[a]);
        v->loop[a] = (int8_t)(m ? m->loop : 0);
        // Tests game_hash, since h may by now be the hash of a different made clip.
        v->split[a] = (int8_t)(v->kind == 1 && game_hash == string_hash("FALL") && frames > 33 ? 32 : 0);
    }
    char name[64];
    for (int32_t s = 0; s < EXTRA_SEQS; s++) {
        // A value of -1 marks a sequence without a usable stand of its own.
        v->seq_anim[s] = -1;
        std::snprintf(name, sizeof name, "@%s", SeqNames[s]);
        const HeroMove *m = stand_named(k, name, 0);
        uint32_t h;
        int32_t first = -1, last = -1;
        if (!m || !first_had(k, m->clip, v->made_file, v->made_length, &h, &first, &last))
            continue;
        const int32_t made = xf_anim_find(v->made_file, v->made_length, h);
        v->seq_anim[s] = (int16_t)(made < 0 ? 0 : made);
        int32_t made_frames = 0;
        xf_anim(v->made_file, v->made_length, v->seq_anim[s], &made_frames, nullptr);
        frame_range(made_frames, first, last, &v->seq_first[s], &v->seq_count[s]);
        v->seq_loop[s] = (int8_t)m->loop;
    }
    v->current_seq = -1;
    v->current_anim = -1;
    const int32_t made_h = xf_box_height(v->made_file, v->made_length);
    const int32_t game_h = xf_box_height(v->game_file, v->game_length);
    // Fixed point with 4096 as 1: a made height of 150 against 100 gives 6144, and
    // extra_hero_points then moves a point at y -200 to -300. If either height is 0, points keep
    // their size.
    v->height_ratio = made_h && game_h ? 4096 * made_h / game_h : 4096;
    return 1;
}

void extra_heroes_start()
{
    extra_heroes_stop();
    for (int32_t i = 0; i < 4; i++) {
        const int32_t n = PlayerExtra[i], b = PlayerBase[i];
        HeroSlot &h = Heroes[i];
        if (n == 0 || !ModelsFrom || !h.model_part || b < 1 || b > 8 || !HeroDefs[n])
            continue;
        ExtraPlay &p = Play[i];
        if (variant_start(i, &p.variants[p.variant_count], ModelsFrom[b]))
            p.variant_count++;
        // The second variant is loaded only when the alternative table names a different model for
        // this base hero.
        if (FlagFrom && FlagFrom[b] != ModelsFrom[b] && variant_start(i, &p.variants[p.variant_count], FlagFrom[b]))
            p.variant_count++;
        std::printf("extra heroes: player %d is %s, in hero %d's place:", i + 1, HeroDefs[n]->id, b);
        for (int32_t v = 0; v < p.variant_count; v++) {
            const ExtraVariant &x = p.variants[v];
            std::printf("%s %s", v == 0 ? "" : ",", extra_hero_kind_name(x.kind));
            if (x.kind != x.asked_kind)
                std::printf(" (it has no model %s)", extra_hero_kind_name(x.asked_kind));
        }
        std::printf(p.variant_count ? "\n" : " no model loaded\n");
        if (p.variant_count == 0)
            continue;
        p.object = h.model_part;
        p.live = 1;
        AnyPlaying = 1;
        // The hero collides with the base hero's box, not the made model's: the point list the
        // box comes from is the game model's while the frame is the base hero's entity frame.
        if (h.model_engine && h.model_engine->first_sub == h.model_part) {
            // The frame is changed only for the box fetch and put back at once, so the hero's real
            // frame isn't lost.
            const uint32_t frame = h.model_part->frame;
            h.model_part->frame = ENTITY_FRAME;
            FetchDefaultColBox(h.model_engine, BODY_BOXES);
            h.model_part->frame = frame;
        }
    }
}

void extra_heroes_stop()
{
    // A kept save state could point into the records; with none in use there is nothing to
    // forget, so a state saved in a round without extra heroes survives the round's restart.
    bool used = AnyPlaying != 0;
    for (const ExtraPlay &p : Play)
        used = used || p.variant_count > 0 || p.variants[0].game_file || p.variants[0].made_file;
    // Saved states go before the buffers they could point into are freed.
    if (used)
        HostCalls.savestate_drop();
    for (ExtraPlay &p : Play) {
        for (ExtraVariant &v : p.variants)
            free_variant(&v);
        std::memset(&p, 0, sizeof p);
    }
    AnyPlaying = 0;
}
