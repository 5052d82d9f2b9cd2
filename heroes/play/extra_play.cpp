// Extra heroes in play: the drawing's entry and frame, the animation lookups by name, the step
// lists' bank changes and the heroes' sounds, answered for a player whose play record is live.
// Everything else gets the game's own value back; the common answer costs one byte test.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/core/maths.h"
#include "game/front/podium/podium.h"
#include "game/hero/hero.h"
#include "game/hero/heroanim.h"
#include "game/hero/herohooks.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "game/objects/anim.h"
#include "heroes/make/bonus_heroes.h"
#include "heroes/play/extra_hero.h"
#include "heroes/play/extra_play.h"
#include "heroes/play/extra_which.h"
#include "render/layer/subobject.h"

namespace {

constexpr int32_t STEP_WORDS = 256;   // words of a step list read for its length
constexpr int32_t SOUND_RANGE = 26;   // a base hero's sounds, from two before its hit sound

// Turns zero and negative values into 1, so that counts and speeds read from packs or step lists
// can serve as divisors and factors.
int32_t at_least_1(int32_t v) { return v > 1 ? v : 1; }

// Whether a step-list command takes an argument word (for the length and the frames shown).
bool takes_argument(uint16_t w)
{
    // The argument must be skipped with its command. Read as a word of its own, it would pass for
    // a frame when below 0x8000 and for another command otherwise.
    switch (w) {
    case 0x8002: case 0x8003: case 0x8006: case 0x8007: case 0x8008: case 0x8009: case 0x800A:
    case 0x8018: case 0x8019: case 0x801A:
        return true;
    default:
        return false;
    }
}

bool ends_list(uint16_t w) { return w == 0x8000 || w == 0x8004 || w == 0x8005; }

const uint16_t *hero_seq(int32_t character, int32_t s)
{
    // Only characters 1 to 8 are looked up, and callers get null for anything else; last_shown and
    // seq_length both accept that null.
    if (character < 1 || character > 8 || s < 0 || s >= EXTRA_SEQS || !HeroSeqTables[character])
        return nullptr;
    return HeroSeqTables[character][s];
}

// The last frame of animation g that the hero's current step list shows, -1 none.
int32_t last_shown(int32_t player, int32_t g)
{
    const uint16_t *list = hero_seq(Heroes[player].character, Heroes[player].sequence);
    if (!list)
        return -1;
    int32_t m = -1, repeat = 1;
    // Starts at 1 because word 0 is the list's first hold time, which seq_length reads, and not a
    // step.
    for (int32_t i = 1; i < STEP_WORDS; i++) {
        const uint16_t w = list[i];
        if (w < 0x8000) {
            // A frame word holds its type in bits 12 to 14, the animation in bits 7 to 11 and the
            // frame in the low 7 bits: 0x4185 is frame 5 of animation 3. After a repeat of 3 that
            // word shows frames 5, 6 and 7, so 7 is the one that counts.
            if ((w & 0x7000) == 0x4000 && ((w >> 7) & 0x1F) == g && (w & 0x7F) + repeat - 1 > m)
                m = (w & 0x7F) + repeat - 1;
            repeat = 1;
        } else if (ends_list(w)) {
            break;
        } else if (w == 0x8007) {
            if (++i >= STEP_WORDS)
                break;
            repeat = at_least_1((int16_t)list[i]);
        } else if (takes_argument(w)) {
            i++;
        }
    }
    return m;
}

// Game frame f of a polar fall past its split: the first split frames one to one, the rest
// stretched over the made frames after the split up to the last frame the step list shows.
int32_t split_frame(int32_t player, int32_t g, int32_t f, int32_t split, int32_t game_frames, int32_t count)
{
    if (f < split || count <= split + 1)
        return f;
    const int32_t m = last_shown(player, g);
    // When the list shows nothing past the split, the game animation's own last frame is the end
    // of the stretch. With split 32, 60 made frames and d = 41, frame 36 gives 32 + 27 * 4 / 9 =
    // 44, and frame 41 gives 59, the last made frame. An f beyond d overshoots, which the caller's
    // clamp_last catches.
    const int32_t d = m > split ? m : game_frames - 1;
    return d > split ? split + (int32_t)((int64_t)(count - 1 - split) * (f - split) / (d - split)) : split;
}

// Caps the upper end only. Callers pass a count of at least 1 and an offset that isn't negative,
// so the result stays inside the clip.
int32_t clamp_last(int64_t o, int32_t count) { return (int32_t)(o < count - 1 ? o : count - 1); }

// The made frame of a sequence the pack binds, timed by the level's step counter.
uint32_t seq_frame(int32_t player, ExtraVariant *v, int32_t s, int32_t speed)
{
    const AnimCursor *c = Heroes[player].anim_cursor;
    const uint16_t *pos = c->list + c->position;
    int32_t start;
    // The clock runs on while the same sequence moves forward through its list. A step pointer
    // lower than at the last drawing means the list was started again or jumped back, so the clip
    // starts again too.
    if (v->current_seq == s && (uintptr_t)pos >= (uintptr_t)v->last_step) {
        start = v->seq_start;
    } else {
        v->current_seq = s;
        start = v->seq_start = GameFrameCount;
        v->seq_length = at_least_1(seq_length(hero_seq(Heroes[player].character, s)));
    }
    v->last_step = pos;
    const int64_t t = GameFrameCount - start > 0 ? GameFrameCount - start : 0;
    const int32_t count = v->seq_count[s] > 0 ? v->seq_count[s] : 1;
    int64_t o;
    // Case 1 loops and case 2 plays once, both at the pack's speed. The default spreads the clip
    // over the list's whole length and ignores speed: 10 frames over 19 steps show frame 9 * 9 /
    // 18 = 4 at step 9 and frame 9 at step 18. A list of one step or none holds frame 0, which
    // also avoids dividing by zero.
    switch (v->seq_loop[s]) {
    case 1: o = t * at_least_1(speed) % count; break;
    case 2: o = t * at_least_1(speed); break;
    default: o = v->seq_length > 1 ? (count - 1) * t / (v->seq_length - 1) : 0; break;
    }
    // The offset is clamped before the clip's first frame is added, so a clip cut from a longer
    // animation never runs into the frames after it.
    return 0x4000u | (uint32_t)v->seq_anim[s] << 7 | (uint32_t)(clamp_last(o, count) + v->seq_first[s]);
}

const HeroKindDef *kind_def(int32_t player, const ExtraVariant *v)
{
    const HeroDef *d = HeroDefs[PlayerExtra[player]];
    return d ? &d->kinds[v->kind] : nullptr;
}

} // namespace

// Each frame word lasts hold + 1 steps, times a repeat that applies to that one frame only. A list
// of hold 3, a frame, 0x8007 with 2, a frame and 0x8000 gives 4 + 8 = 12 steps.
int32_t seq_length(const uint16_t *list)
{
    if (!list)
        return 0;
    int32_t steps = 0, hold = (int16_t)list[0], repeat = 1;
    for (int32_t i = 1; i < STEP_WORDS; i++) {
        const uint16_t w = list[i];
        if (w < 0x8000) {
            steps += (hold + 1) * repeat;
            repeat = 1;
        } else if (ends_list(w)) {
            // Command 0x8002 takes up one hold time without showing a new frame and leaves a
            // pending repeat in force. Command 0x8018 changes the hold for everything after it.
            break;
        } else if (w == 0x8002) {
            steps += hold + 1;
            i++;
        } else if (w == 0x8007 || w == 0x8018) {
            if (++i >= STEP_WORDS)
                break;
            if (w == 0x8007)
                repeat = at_least_1((int16_t)list[i]);
            else
                hold = (int16_t)list[i];
        } else if (takes_argument(w)) {
            i++;
        }
    }
    return steps;
}

// The variant is written only when a record is returned, so callers may read it only after testing
// the result.
ExtraPlay *playing(const SubObject *sub, ExtraVariant **variant)
{
    if (!AnyPlaying || !sub)
        return nullptr;
    for (int32_t i = 0; i < EXTRA_PLAYERS; i++) {
        ExtraPlay &p = Play[i];
        if (!p.live)
            continue;
        // The hero may be drawn through the drawable its animation cursor drives instead of the
        // recorded one, so either is accepted; a cursor without a drawable of its own drives the
        // hero's model part.
        const AnimCursor *c = Heroes[i].anim_cursor;
        const SubObject *driven = c ? (c->sub ? c->sub : Heroes[i].model_part) : nullptr;
        if (sub != p.object && sub != driven)
            continue;
        for (int32_t v = 0; v < p.variant_count; v++) {
            ExtraVariant &x = p.variants[v];
            // Both the extra hero's bank and the base hero's model count as a match, so the answer
            // is the same whichever of them the drawable holds. Any other model on the same
            // drawable is left to the game.
            if (sub->model == x.bank_entry || sub->model == &HeroModelBank[x.game_model]) {
                if (variant)
                    *variant = &x;
                return &p;
            }
        }
    }
    return nullptr;
}

// Alternatives are tried from left to right and the first one the made file has wins, so their
// order in the clip text is their priority.
int first_had(const HeroKindDef *kind, const char *clip, const uint8_t *made, int32_t length, uint32_t *hash,
              int32_t *first, int32_t *last)
{
    if (!clip || !*clip)
        return 0;
    const int32_t s = kind ? at_least_1(kind->subframes) : 1;
    for (const char *p = clip; *p;) {
        while (*p == ' ')
            p++;
        const char *end = p;
        while (*end && *end != ' ')
            end++;
        const int32_t n = (int32_t)(end - p);
        // An alternative must fit the 24-byte buffer with its terminator. Its range text counts
        // towards the limit, and a longer one is passed over, not cut.
        if (n >= 1 && n <= 23) {
            char alt[24];
            std::memcpy(alt, p, (size_t)n);
            alt[n] = 0;
            char *colon = std::strchr(alt, ':');
            // The name is ended at the colon before hashing, since the file's hashes cover the
            // name alone; the range text behind it stays readable in the buffer.
            if (colon)
                *colon = 0;
            const uint32_t h = string_hash(alt);
            if (xf_anim_find(made, length, h) >= 0) {
                *hash = h;
                // Ranges are written in pack frames and scaled to made frames: with 2 subframes,
                // NAME:2-5 gives 4 and 10, and NAME:3 gives 6 and 6. Without a range the two
                // outputs keep what the caller put there.
                if (first && last && colon) {
                    const char *dash = std::strchr(colon + 1, '-');
                    const int32_t a = (int32_t)strtol(colon + 1, nullptr, 10);
                    const int32_t b = dash ? (int32_t)strtol(dash + 1, nullptr, 10) : a;
                    *first = a * s;
                    *last = b * s;
                }
                return 1;
            }
        }
        p = end;
    }
    return 0;
}

DbaseEntry *extra_hero_dbase(const SubObject *sub, DbaseEntry *entry)
{
    ExtraVariant *v;
    return playing(sub, &v) ? v->bank_entry : entry;
}

// Tries the pack's binding for the hero's current sequence first, then the animation mapped from
// the game's own frame word. It updates the variant's clocks as it goes, so the result depends on
// earlier drawings as well as on the arguments.
uint32_t extra_hero_frame(const SubObject *sub, uint32_t a)
{
    ExtraVariant *v;
    ExtraPlay *p = playing(sub, &v);
    if (!p)
        return a;
    const int32_t player = (int32_t)(p - Play);
    const HeroKindDef *k = kind_def(player, v);
    const int32_t speed = k ? k->subframes : 1;
    const HeroSlot &h = Heroes[player];
    const AnimCursor *c = h.anim_cursor;
    const int32_t s = h.sequence;
    // A sequence binding applies only while the frame asked for is the one the cursor stands on; a
    // request for another frame goes through the animation mapping below.
    if (c && c->list && s < EXTRA_SEQS && v->seq_anim[s] != -1 && c->frame == (a & 0xFFFF) && h.character >= 1 &&
        h.character <= 8)
        return seq_frame(player, v, s, speed);

    // Forgetting the sequence makes seq_frame restart its clock when a bound sequence next comes
    // up, even if it is the same one.
    v->current_seq = -1;
    const uint32_t type = a & 0x7000;
    // A whole sub-model frame becomes sub-model 1 whatever its number, with the top bit kept:
    // 0x2005 turns into 0x2001 and 0xA003 into 0xA001.
    if (type == 0x2000)
        return (a & 0xA000) + 1;
    if (type != 0x4000 && type != 0x1000)
        return a;
    const int32_t g = (int32_t)((a >> 7) & 0x1F), f = (int32_t)(a & 0x7F);
    if (g >= v->anim_count)
        return a;
    const int32_t count = at_least_1(v->count[g]);
    // A frame lower than the last one means the game restarted the animation. For a looping clip
    // that is an ordinary wrap, so its clock isn't reset there.
    if (g != v->current_anim || (f < v->last_frame && v->loop[g] != 1)) {
        v->current_anim = g;
        v->anim_start = GameFrameCount;
    }
    v->last_frame = f;
    int64_t o;
    // A stretched clip follows the game's frame and not the clock: frame 4 of 10 on a made clip of
    // 25 shows 4 * 25 / 10 = 10. Looping and once-only clips run on the step counter, and a
    // once-only clip then rests on its last frame through clamp_last.
    if (v->loop[g] == 0) {
        if (v->split[g])
            o = split_frame(player, g, f, v->split[g], v->game_frames[g], count);
        else
            o = v->game_frames[g] > 0 ? (int64_t)f * count / v->game_frames[g] : f;
    } else {
        const int64_t t = GameFrameCount - v->anim_start > 0 ? GameFrameCount - v->anim_start : 0;
        o = t * at_least_1(speed);
        if (v->loop[g] == 1)
            o %= count;
    }
    // The mask keeps the frame's type and top bit, while the animation and frame fields are filled
    // in anew.
    return (a & 0xD000) | (uint32_t)v->made_anim[g] << 7 | (uint32_t)(clamp_last(o, count) + v->first[g]);
}

uint32_t extra_hero_anim_key(const DbaseEntry *entry, uint32_t h)
{
    if (AnyPlaying != 1)
        return h;
    for (int32_t i = 0; i < EXTRA_PLAYERS; i++) {
        ExtraPlay &p = Play[i];
        if (!p.live)
            continue;
        for (int32_t n = 0; n < p.variant_count; n++) {
            const ExtraVariant &v = p.variants[n];
            if (v.bank_entry != entry || !entry->model)
                continue;
            // The made model's own animation of that name comes first, then the clip the pack
            // lists for the move, and last the kind's fallback name. Only the first move entry
            // with this hash is considered, and the fallback is returned without checking that the
            // file has it.
            if (xf_anim_find(v.made_file, v.made_length, h) >= 0)
                return h;
            const HeroKindDef *k = kind_def(i, &v);
            if (!k)
                return h;
            for (const HeroMove *m = k->moves; m && m->move; m++) {
                uint32_t found;
                if (string_hash(m->move) == h) {
                    if (first_had(k, m->clip, v.made_file, v.made_length, &found, nullptr, nullptr))
                        return found;
                    break;
                }
            }
            return string_hash(k->fallback);
        }
    }
    return h;
}

int32_t extra_hero_bank(int32_t player, int32_t bank)
{
    if (!AnyPlaying || player < 0 || player >= EXTRA_PLAYERS || !Play[player].live || !ModelsFrom)
        return bank;
    const int32_t n = PlayerExtra[player], b = PlayerBase[player];
    if (n == 0 || b < 1 || b > 8)
        return bank;
    if (bank == ModelsFrom[b] || (FlagFrom && bank == FlagFrom[b]))
        return bonus_heroes_bank(n, kind_of(bank));
    return bank;
}

int32_t extra_hero_sound(int32_t sound)
{
    if (AnyPlaying != 1)
        return 0;
    for (int32_t i = 0; i < EXTRA_PLAYERS; i++) {
        const int32_t b = PlayerBase[i], n = PlayerExtra[i];
        if (!Play[i].live || b < 1 || b > 8)
            continue;
        // With a hit sound of 100 the hero owns sounds 98 to 123, and voice offsets count from 98.
        const int32_t from = HeroHitSfx[b][0] - 2;
        if (sound < from || sound >= from + SOUND_RANGE)
            continue;
        const HeroDef *d = n >= 1 && n <= PACK_SLOTS ? HeroDefs[n] : nullptr;
        // Returning 1 without playing anything silences the base hero's sound. This happens for a
        // hero without voices and for an offset its list doesn't name.
        if (!d || !d->voices)
            return 1;
        // A negative offset ends the voice list. Code 1 hands the sound back to the game, and any
        // other code is played as the hero's voice.
        for (const VoicePair *v = d->voices; v->offset >= 0; v++)
            if (v->offset == sound - from) {
                if (v->code == 1)
                    return 0;
                bonus_heroes_voice(n, v->code);
                return 1;
            }
        return 1;
    }
    return 0;
}

int32_t extra_hero_podium(int32_t player, int32_t *bank)
{
    if (player < 0 || player >= EXTRA_PLAYERS || !bank)
        return 0;
    const int32_t n = PlayerExtra[player];
    const HeroDef *d = n >= 1 && n <= PACK_SLOTS ? HeroDefs[n] : nullptr;
    // The podium model is the last kind. The preferred base hero must be 1 to 8 because it is the
    // return value, where 0 means no extra hero; bank is left untouched in that case.
    if (!d || !bonus_heroes_made(n, PACK_KINDS - 1) || d->prefer < 1 || d->prefer > 8)
        return 0;
    *bank = bonus_heroes_bank(n, PACK_KINDS - 1);
    std::printf("extra heroes: player %d is %s, in hero %d's place: %s\n", player + 1, d->id, PlayerBase[player],
                extra_hero_kind_name(PACK_KINDS - 1));
    return d->prefer;
}

// Every asset list of the bank is queued with all its animations. The lists have 646 rows, fewer
// than the 550 banks and the game's other entries, so a bank that no list names (the later heroes'
// podium banks) is loaded whole from its entry's rows instead of never being loaded at all.
void extra_hero_load(int32_t bank)
{
    if (bank < 1 || bank >= HeroModelCount)
        return;
    DbaseEntry *entry = &HeroModelBank[bank];
    int32_t queued = 0;
    // A bank named by several rows is queued once for each of them, so the search doesn't stop at
    // the first match.
    for (const DbaseListRow &row : ModeDbaseLists)
        if (row.entry == entry) {
            queue_dbase_load(&row, nullptr);
            queued++;
        }
    if (!queued)
        dbase_asload_with_anims(entry, nullptr);
}
