// The mallet mode's computer player (the HeroBot hook): it walks to the closest risen stool
// or crate that its wait allows and swings at it in range, a quick swing or a fully charged
// one, and otherwise walks away from the heroes close to it. It only writes its hero's pad.
// Also the search for targets that the backswing's aim shares, and the run speeds by skill.
#include <cstddef>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/level/retry.h"
#include "game/modes/mallet/bonk.h"
#include "game/modes/shared/challenge.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

// bonk_ai_record casts the hero's HeroAi pointer straight to BonkAiRecord, so the size and the
// shared words must agree. For example, send writes drive through this layout and BonkPreMoveHero
// reads it through HeroAi.
static_assert(sizeof(BonkAiRecord) == sizeof(HeroAi), "a bot's record is the hero's AI record");
static_assert(offsetof(BonkAiRecord, hero_target) == offsetof(HeroAi, target) &&
                  offsetof(BonkAiRecord, drive) == offsetof(HeroAi, drive) &&
                  offsetof(BonkAiRecord, think) == offsetof(HeroAi, think) &&
                  offsetof(BonkAiRecord, think_step) == offsetof(HeroAi, think_step),
              "a bot's record keeps the hero code's words in place");

// Swing reach by character, in the units distance_to returns. Entry 0 also serves a character
// number above 8.
const int16_t BonkAIRange[9] = {4096, 512, 512, 544, 544, 800, 800, 768, 768};

// 45 (80) up to skill 15, one more a skill up to 31, then the last.
const int32_t BonkSteerA[40] = {45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 46, 47, 48, 49,
                                50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 62, 62, 62, 62, 62, 62, 62};
// Used while the speed power-up is held. BonkPreMoveHero indexes both tables with BonkSkill as it
// stands, so the skill has to stay within 0 to 39.
const int32_t BonkSteerB[40] = {80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 81, 82, 83, 84,
                                85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 97, 97, 97, 97, 97, 97, 97};

namespace {

// A full turn is 4096, so the cone reaches about 70 degrees to either side.
constexpr int32_t AHEAD_CONE = 800, RETARGET_WAIT = 10;
// Compared with int_sqrt of a squared distance, which is 64 times the plain distance: 0x40000
// stands for 4096 and 0x14040 for 1281.
constexpr int32_t PARTNER_NEAR = 0x14040, CROWD_NEAR = 0x40000;

int32_t range_of(const HeroSlot &h) { return BonkAIRange[h.character <= 8 ? h.character : 0]; }

// The distance from the hero to an engine (4.12 root / 64).
int32_t distance_to(const EngineRecord *hero, const EngineRecord *e)
{
    return mode_xz_distance((int64_t)e->position.x - hero->position.x, (int64_t)e->position.z - hero->position.z);
}

// Narrows best and best_d, which carry over between calls, so stools and crates compete in one
// search. The hero must have a model engine; BonkAI_FindClosest checks that first.
void look_at(int32_t hero, BonkEntry *slots, int32_t count, int32_t flags, BonkEntry **best, int32_t *best_d)
{
    const HeroSlot &h = Heroes[hero];
    const EngineRecord *me = h.model_engine;
    for (int32_t i = 0; i < count; i++) {
        BonkEntry &s = slots[i];
        NasObject *o = s.object;
        if (!o || !o->first_engine || !bonk_stool_risen(o))
            continue;
        if ((flags & BONK_AI_WAIT_FREE) && s.wait != 0)
            continue;
        const EngineRecord *e = o->first_engine;
        const int32_t d = distance_to(me, e);
        if ((flags & BONK_AI_IN_RANGE) && d > range_of(h))
            continue;
        // Without a motion record the cone test is skipped. The angle runs from the target to the
        // hero because motion direction is stored half a turn away from the stick's heading (see
        // BonkPreMoveHero).
        if ((flags & BONK_AI_AHEAD) && h.motion) {
            const int32_t a = get_angle(me->position.x - e->position.x, me->position.z - e->position.z);
            if (angle_diff_abs(a, h.motion->direction) > AHEAD_CONE)
                continue;
        }
        // The strict comparison keeps the earlier slot on a tie, so a stool beats a crate at the
        // same distance.
        if (!*best || d < *best_d) {
            *best = &s;
            *best_d = d;
        }
    }
}

// The target object, when it still stands in one of the mode's slots (a retired stool's
// object is gone).
const EngineRecord *target_engine(const NasObject *target)
{
    if (!target)
        return nullptr;
    // The remembered pointer is only compared here and is followed once a slot still holds it,
    // since the object may have been removed since it was chosen.
    for (const BonkEntry &s : BonkEntries)
        if (s.object == target)
            return target->first_engine;
    for (const BonkEntry &c : BonkEnts)
        if (c.object == target)
            return target->first_engine;
    return nullptr;
}

// Expects an entry that passed look_at, which guarantees the object and its first engine.
void choose(int32_t hero, BonkAiRecord *r, BonkEntry *e)
{
    const EngineRecord *t = e->object->first_engine;
    r->target = e->object;
    r->x = t->position.x;
    r->y = t->position.y;
    r->z = t->position.z;
    r->wait = RETARGET_WAIT;
    const int32_t crate = e->kind == BONK_CRATE_KIND;
    int16_t mode = crate ? BONK_AI_CRATE_QUICK : BONK_AI_STOOL_QUICK;
    // The charged mode must directly follow its quick mode in the enum for this step to work. With
    // the shockwave power-up or in the crystal challenge a computer player's quick swing already
    // sends a shockwave (makes_shockwave), so charging is left out there. A team partner close by
    // also rules it out; otherwise even frames charge and odd ones do not.
    if (BonkSlots[hero].powerup != BONK_POWERUP_SHOCKWAVE && !ChallengeIs(CHALLENGE_CRYSTAL) &&
        !BonkAI_NearestEnemy(hero) && (GameFrameCount & 1) == 0)
        mode++; // the charged swing
    r->mode = mode;
}

// Away from the heroes within 4096: 1 when there were any (the heading is set).
int32_t keep_away(int32_t hero, BonkAiRecord *r)
{
    const LongVector &me = Heroes[hero].model_engine->position;
    int64_t sx = 0, sz = 0;
    for (int32_t i = 0; i < 4; i++) {
        const EngineRecord *e = Heroes[i].model_engine;
        if (i == hero || !e)
            continue;
        const int64_t dx = (int64_t)me.x - e->position.x, dz = (int64_t)me.z - e->position.z;
        if (int_sqrt(mode_xz_distance_sq(dx, dz)) >= CROWD_NEAR)
            continue;
        // The offsets point from the other hero to this one, so their sum leads away from the
        // group. With one hero 300 to one side and another 100 to the other, the sum is 200, away
        // from the farther one's opposite side.
        sx += dx;
        sz += dz;
    }
    // Offsets that cancel exactly count as nobody near, and the heading stays as it was.
    if (sx == 0 && sz == 0)
        return 0;
    // The sum of at most three offsets below 4096 each keeps within 32 bits.
    r->heading = (int16_t)(get_angle((int32_t)sx, (int32_t)sz) & 4095);
    return 1;
}

void send(int32_t hero, BonkAiRecord *r)
{
    // Lets BonkPreMoveHero accept this pad even when no real one is connected.
    r->drive = 1;
    set_joypad(hero, (int32_t)r->pad);
    Pads[hero].stick_angle = r->heading;
}

} // namespace

BonkAiRecord *bonk_ai_record(int32_t hero)
{
    return hero >= 0 && hero < 4 ? (BonkAiRecord *)Heroes[hero].ai : nullptr;
}

int32_t BonkAI_FindClosest(int32_t hero, BonkEntry **out, int32_t flags)
{
    // These early returns leave out untouched, while a search that finds nothing sets it to null.
    // Callers therefore start with a null pointer of their own.
    if (hero < 0 || hero > 3 || !Heroes[hero].model_engine || !out)
        return 0;
    BonkEntry *best = nullptr;
    int32_t best_d = 0;
    if (flags & BONK_AI_STOOLS)
        look_at(hero, BonkEntries, BONK_STOOL_SLOTS, flags, &best, &best_d);
    if (flags & BONK_AI_CRATES)
        look_at(hero, BonkEnts, BONK_CRATE_SLOTS, flags, &best, &best_d);
    *out = best;
    return best != nullptr;
}

// Tests the hero's team partner and no one else: 1 when the partner is nearer than PARTNER_NEAR,
// and 0 without teams or a valid partner.
int32_t BonkAI_NearestEnemy(int32_t hero)
{
    if (hero < 0 || hero > 3 || !GameInfoState.Teams)
        return 0;
    const int32_t p = Heroes[hero].partner;
    if (p < 0 || p > 3 || p == hero)
        return 0;
    const EngineRecord *a = Heroes[hero].model_engine, *b = Heroes[p].model_engine;
    if (!a || !b)
        return 0;
    const int64_t dx = (int64_t)b->position.x - a->position.x, dz = (int64_t)b->position.z - a->position.z;
    return int_sqrt(mode_xz_distance_sq(dx, dz)) < PARTNER_NEAR;
}

void BonkAI_Reset(int32_t hero)
{
    if (BonkAiRecord *r = bonk_ai_record(hero)) {
        // This mode makes Bonk_HeroBot ignore the remembered target, which is not cleared here.
        r->mode = BONK_AI_AWAY;
        r->wait = 0;
    }
}

void Bonk_HeroBot(int32_t hero)
{
    BonkAiRecord *r = bonk_ai_record(hero);
    // The mask keeps the reference inside the array; an index out of range has already given a
    // null record and leaves at the next test.
    HeroSlot &h = Heroes[hero & 3];
    if (!r || bonk_round_off() || !h.model_engine)
        return;
    // Counted before the choice below, so after choose sets 10, the tenth later call that gets
    // this far is the first that may switch targets.
    if (r->wait > 0)
        r->wait--;
    r->pad = 0;

    BonkEntry *found = nullptr;
    // No range or cone flag is given, so the target may be anywhere in the arena. Walking away is
    // tried only when no stool or crate is free.
    if (BonkAI_FindClosest(hero, &found, BONK_AI_STOOLS | BONK_AI_CRATES | BONK_AI_WAIT_FREE)) {
        if (found->object != r->target && r->wait == 0)
            choose(hero, r, found);
    } else if (keep_away(hero, r)) {
        // The top three bits of the 12-bit heading pick one of eight directions, 512 apart:
        // heading 1100 gives entry 2. The exact heading still travels in stick_angle.
        r->pad |= (uint32_t)DirPadBits[(r->heading >> 9) & 7];
        r->mode = BONK_AI_AWAY;
        send(hero, r);
        return;
    }

    const EngineRecord *t = r->mode >= BONK_AI_STOOL_QUICK && r->mode <= BONK_AI_CRATE_CHARGED ? target_engine(r->target)
                                                                                              : nullptr;
    if (t) {
        if (distance_to(h.model_engine, t) < range_of(h)) {
            const int32_t quick = r->mode == BONK_AI_STOOL_QUICK || r->mode == BONK_AI_CRATE_QUICK;
            const int32_t holds_until = quick ? BONK_ACT_BACKSWING : BONK_ACT_EXT_BACKSWING;
            // Holding the button starts the backswing and letting go decides the swing. A quick
            // swing releases during the backswing, so that action ends in a swing; a charged one
            // holds on until the extended backswing has begun.
            if (h.action != holds_until)
                r->pad |= BONK_SWING_BUTTON;
        }
        const LongVector &me = h.model_engine->position;
        r->heading = (int16_t)(get_angle(t->position.x - me.x, t->position.z - me.z) & 4095);
        r->pad |= (uint32_t)DirPadBits[(r->heading >> 9) & 7];
    }
    // Sent even when empty, so a bot without a target lets go of the buttons it held before.
    send(hero, r);
}
