// The keg mode's computer player (the HeroBot hook): while none of its coal burns it runs out
// to the rim and lays coal along it for a circling fire to light; once its trail burns it lays
// coal toward the barrel it values most; it fetches pick-ups, sets one off when three or more
// barrels are near, and otherwise pauses or wanders. It only writes its hero's pad.
#include <cstdlib>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/keg/chase.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

namespace {

const int32_t Wobble[4] = {-200, 0, 200, 0};
constexpr int32_t PICKUP_REACH = 3840, RIM_OUT = CHASE_ARENA_RADIUS - 200, WANDER_NEAR = 99;
constexpr int64_t CROWD_ROOT = 0xE000; // 4.12 root of 896 units
constexpr int32_t AIM_BESIDE = 256, AIM_TURN = 90, WEIGHT_MOST = 32768;
constexpr int32_t CLAIM_NONE = -21;

int32_t skill(int32_t hero) { return AiPlayerSkill[hero][0]; }

EngineRecord *hero_engine(int32_t hero) { return Heroes[hero].model_engine; }

// The pointer is looked up in the slots before it is read, because a bot keeps its barrel between
// frames and the barrel may be gone by then. A growing barrel counts as live.
int32_t live_barrel(const NasObject *b)
{
    if (!b)
        return 0;
    for (NasObject *s : ChaseBarrels)
        if (s == b)
            return !chase_word(b, BARREL_EXPLODING) && b->first_engine != nullptr;
    return 0;
}

// Cuts the turn into eight sectors of 512, rounding down: 1100 gives entry 2, and -200 wraps to
// 3896 and gives entry 7.
uint32_t dir_bits(int32_t angle) { return (uint32_t)DirPadBits[((angle & 4095) >> 9) & 7]; }

// The standing barrel of the lowest weight below 32768 (the first slot on a tie), or null.
NasObject *weigh_barrels(int32_t hero)
{
    const EngineRecord *e = hero_engine(hero);
    NasObject *best = nullptr;
    int64_t low = WEIGHT_MOST;
    for (NasObject *b : ChaseBarrels) {
        if (!live_barrel(b))
            continue;
        const LongVector &p = b->first_engine->position;
        // The weight starts as the distance, doubles if another hero holds the claim, then shrinks
        // with the barrel's points. A 20-point barrel 1200 units off that another hero claims
        // weighs 1200 * 2 / 2 = 1200, like a free ordinary one there.
        int64_t w = mode_xz_distance((int64_t)p.x - e->position.x, (int64_t)p.z - e->position.z);
        const int32_t claim = chase_word(b, BARREL_CLAIM);
        if (claim >= 0 && claim != hero)
            w *= 2;
        const int32_t points = chase_barrel_points(b);
        if (points == 20)
            w /= 2;
        else if (points == 10)
            w = w * 2 / 3;
        if (w < low) {
            low = w;
            best = b;
        }
    }
    return best;
}

void go_for_barrel(int32_t hero, ChaseBotRecord &r, NasObject *b)
{
    r.mode = CHASE_BOT_BARREL;
    r.countdown = 60;
    r.barrel = b;
    chase_word(b, BARREL_CLAIM) = hero;
    ChaseAI_AngleTo(hero, b->first_engine);
}

int32_t barrels_near(const EngineRecord *e)
{
    // Unlike live_barrel this also counts exploding barrels. The capped square still has a root
    // far above CROWD_ROOT, so a distant barrel is not counted.
    int32_t n = 0;
    for (NasObject *b : ChaseBarrels) {
        if (!b || !b->first_engine)
            continue;
        const int64_t dx = (int64_t)b->first_engine->position.x - e->position.x;
        const int64_t dz = (int64_t)b->first_engine->position.z - e->position.z;
        n += int_sqrt(mode_xz_square(dx, dz) > INT32_MAX ? INT32_MAX : mode_xz_square(dx, dz)) < CROWD_ROOT;
    }
    return n;
}

} // namespace

void chase_bot_reset(int32_t hero)
{
    // A countdown of 1 runs out in the next Chase_HeroBot call, which then picks a target.
    if (chase_hero_index(hero))
        ChaseHeroSlots[hero] = {CHASE_BOT_PAUSE, 1, 0, 0, 0, 0, nullptr, nullptr, 0, 0};
}

void ChaseAI_AngleTo(int32_t hero, const EngineRecord *target)
{
    const EngineRecord *e = hero_engine(hero);
    if (!e || !target)
        return;
    ChaseBotRecord &r = ChaseHeroSlots[hero];
    const int32_t a =
        chase_angle((int64_t)target->position.x - e->position.x, (int64_t)target->position.z - e->position.z);
    const int32_t c = Heroes[hero].character;
    // 90 is in 4096ths of a turn, about 8 degrees off the line from hero to target. The aim point
    // therefore lies some 253 units beyond the target and 35 to one side, and characters 3 and 4
    // take the other side.
    const int32_t side = (c == 3 || c == 4 ? a - AIM_TURN : a + AIM_TURN) & 4095;
    LongVector aim = target->position;
    chase_move_along(aim, side, AIM_BESIDE);
    r.x = aim.x;
    r.z = aim.z;
    r.heading = chase_angle((int64_t)aim.x - e->position.x, (int64_t)aim.z - e->position.z);
}

// Tries in order: the pick-up, running out while no flame burns, the best barrel, then a pause or
// a wander. The hero must have a model engine, which Chase_HeroBot checks first. With skill 0 the
// first roll passes 33 times in 64.
void ChaseAI_ChooseTarget(int32_t hero)
{
    ChaseBotRecord &r = ChaseHeroSlots[hero];
    const EngineRecord *e = hero_engine(hero);
    if (Random(64) <= skill(hero) + 32) {
        const EngineRecord *p = ChasePickup ? ChasePickup->first_engine : nullptr;
        if (p && std::llabs((int64_t)e->position.x - p->position.x) + ((int64_t)e->position.z - p->position.z) <
                     PICKUP_REACH) {
            r.mode = CHASE_BOT_PICKUP;
            r.countdown = 150;
            r.pickup = ChasePickup;
            ChaseAI_AngleTo(hero, p);
            return;
        }
        r.pickup = nullptr;
        if (r.burning <= 0) {
            r.mode = CHASE_BOT_OUT;
            r.countdown = 60;
            // The angle of the hero's position seen from the arena's centre, so the heading points
            // straight out.
            r.heading = chase_angle(e->position.x, e->position.z);
            return;
        }
        if (NasObject *b = weigh_barrels(hero)) {
            go_for_barrel(hero, r, b);
            return;
        }
    }
    r.countdown = 30;
    if (Random(8) < 3) {
        r.mode = CHASE_BOT_PAUSE;
        r.countdown = 15 + Random(30);
        r.pad = 0;
        return;
    }
    r.mode = CHASE_BOT_WANDER;
    r.x = Random(4352) - 2176;
    r.z = Random(4352) - 2176;
    r.heading = chase_angle((int64_t)r.x - e->position.x, (int64_t)r.z - e->position.z);
}

void Chase_HeroBot(int32_t hero)
{
    if (!chase_hero_index(hero) || (GameInfoState.PauseBits & CHASE_ROUND_OFF))
        return;
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    ChaseBotRecord &r = ChaseHeroSlots[hero];
    const int32_t wobble = Wobble[((r.countdown / 16) % 4 + 4) % 4];
    r.pad = 0;
    // While flames keep setting this to 2, 1 is left after the step; it reaches 0 on the second
    // call after the last setting.
    if (r.burning > 0)
        r.burning--;
    // Done before the switch, so a newly chosen mode already steers in this call.
    if (--r.countdown <= 0)
        ChaseAI_ChooseTarget(hero);
    const int32_t burns = r.burning > 0;
    switch (r.mode) {
    case CHASE_BOT_WANDER:
        r.pad |= dir_bits(r.heading + wobble);
        if (r.countdown < 5 ||
            (std::llabs((int64_t)e->position.x - r.x) <= WANDER_NEAR &&
             std::llabs((int64_t)e->position.z - r.z) <= WANDER_NEAR)) {
            r.mode = CHASE_BOT_PAUSE;
            r.countdown = 1;
            r.pad |= 0x2000;
        }
        break;
    case CHASE_BOT_PICKUP:
        // The remembered pointer is only compared with ChasePickup, not read, as the pick-up may
        // be gone or replaced.
        if (r.pickup && r.pickup == ChasePickup && ChasePickup->first_engine) {
            ChaseAI_AngleTo(hero, ChasePickup->first_engine);
            r.pad |= dir_bits(r.heading + wobble);
        } else {
            ChaseAI_ChooseTarget(hero);
        }
        break;
    case CHASE_BOT_BARREL:
        if (burns && live_barrel(r.barrel)) {
            // Each frame the bot weighs the barrels again with a chance of skill in 32. It gives
            // up its own claim first, so that a barrel it turns away from is free for the others.
            if (Random(32) < skill(hero)) {
                if (chase_word(r.barrel, BARREL_CLAIM) == hero)
                    chase_word(r.barrel, BARREL_CLAIM) = CLAIM_NONE;
                NasObject *b = weigh_barrels(hero);
                if (!b) {
                    ChaseAI_ChooseTarget(hero);
                    break;
                }
                go_for_barrel(hero, r, b);
            }
            ChaseAI_AngleTo(hero, r.barrel->first_engine);
            r.pad |= dir_bits(r.heading + wobble);
        } else {
            ChaseAI_ChooseTarget(hero);
        }
        break;
    case CHASE_BOT_OUT:
        if (!burns) {
            // Past 2160 units from the centre the hero turns a quarter turn, from straight out to
            // along the rim. As the mode is already RIM further down, it starts dropping coal in
            // this same frame.
            if (mode_xz_distance(e->position.x, e->position.z) > RIM_OUT) {
                r.mode = CHASE_BOT_RIM;
                r.countdown = 60;
                r.heading = (r.heading - 1024) & 4095;
            }
            r.pad |= dir_bits(r.heading);
        } else {
            ChaseAI_ChooseTarget(hero);
        }
        break;
    case CHASE_BOT_RIM:
        if (!burns)
            r.pad |= dir_bits(r.heading);
        else
            ChaseAI_ChooseTarget(hero);
        break;
    default:
        break;
    }
    // Applies in every mode, without a check that the hero holds a pick-up. This line skips frames
    // whose countdown is a multiple of 8.
    if (r.countdown % 8 != 0 && barrels_near(e) > 2)
        r.pad |= 0x2000;
    if (r.mode != CHASE_BOT_PAUSE && r.mode != CHASE_BOT_WANDER && r.mode != CHASE_BOT_OUT)
        r.pad |= CHASE_PAD_DROP;
    if (h.ai)
        h.ai->drive = 1;
    set_joypad(hero, (int32_t)r.pad);
    // The stick gets the exact heading, without the sway and the eight-way rounding of the pad
    // bits.
    Pads[hero].stick_angle = r.heading & 4095;
}
