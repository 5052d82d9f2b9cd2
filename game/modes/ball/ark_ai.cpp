// The ball mode's computer player: once a frame, before the hero's own pre-move, it looks at
// the balls, picks where to stand on its line, whom to kick balls at, when to kick, red-kick,
// grab and throw, and writes the result as the hero's pad.
#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/level/retry.h"
#include "game/modes/ball/ark.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

// Each frame Ark_HeroBot rebuilds one bot's pad from its ArkAiRecord, where the state, target and
// countdowns live between frames. Nearly every decision rests on one test: a ball's line, blurred
// by a skill-dependent error, is cut against the edge of a side by ark_segment_cross. On the bot's
// own edge the crossing tells where to stand; on another hero's edge it tells whether a shot would
// reach that hero. ArkBotCanHit and throw_check also change the record's pad, so the pad is
// cleared before they run and sent out only at the end.
const int16_t ArkAimAngles[33] = {256,  320,  384,  448,  640,  576,  640,  704,  768,  832,  896,
                                  960,  1152, 1088, 1152, 1216, 1280, 1344, 1408, 1472, 1664, 1600,
                                  1664, 1728, 1792, 1856, 1920, 1984, 2176, 2112, 2176, 2240, 10012};

namespace {

constexpr uint32_t BOT_KICK = 0x8000, BOT_RED = 0x2000, BOT_GRAB = 0x4000, BOT_TAUNT = 0x1000, BOT_FAST = 0xf00;

// The end points of one side's line. The arrays of these are indexed by ark_side_of, so their
// order must stay south, north, east, west.
struct Edge {
    int32_t x1, z1, x2, z2;
};
const Edge ArkBotEdgesA[4] = {
    {-2048, -1952, 2048, -1952}, {-2048, 1952, 2048, 1952}, {1952, -2048, 1952, 2048}, {-1952, -2048, -1952, 2048}};
// Further out and shorter than the A edges (1280 to each side instead of 2048), so a kick tested
// against these has to pass nearer the middle of the side.
const Edge ArkBotEdgesB[4] = {
    {-1280, -2048, 1280, -2048}, {-1280, 2048, 1280, 2048}, {2048, -1280, 2048, 1280}, {-2048, -1280, -2048, 1280}};
// By the bot's side: the sides its aim offsets -64, 0, +64 go with.
const int8_t ArkWallTargets[4][3] = {{3, 1, 2}, {2, 0, 3}, {0, 3, 1}, {1, 2, 0}};
const int16_t ArkBotWaits[3] = {-64, 0, 64};

int32_t skill_of(int32_t h) { return AiPlayerSkill[h & 3][0]; }

int32_t aim_error(int32_t hero)
{
    // More skill gives a lower index and a smaller error. With skill 10 and ArkBotSkill 0 the
    // index is 22 and the error 1408; from a sum of 32 upwards the index is 0 and the error 256.
    // The clamp keeps the index within the 33 entries.
    int32_t i = 32 - skill_of(hero) - ArkBotSkill;
    i = i < 0 ? 0 : i > 32 ? 32 : i;
    return ArkAimAngles[i];
}

int32_t aim(int32_t hero, const Edge *edges, const LongVector *point, LongVector *out, int32_t heading)
{
    // The error comes from the hero whose line is tested, not from the bot that asks: a shot at
    // another hero is blurred by that hero's skill. The angle is drawn anew on each call, so the
    // same ball can pass one call and fail the next.
    const int32_t e = aim_error(hero);
    const int32_t test = heading - e + Random(e);
    const Edge &s = edges[ark_side_of(hero)];
    int32_t x = 0, z = 0;
    if (!ark_segment_cross(point->x, point->z, test, s.x1, s.z1, s.x2, s.z2, &x, &z))
        return 0;
    // Callers that only need a yes or no pass null for out.
    if (out)
        *out = {x, point->y, z};
    return 1;
}

int32_t ceil_half(int32_t v) { return (v + 1) >> 1; }

int32_t human_in_play()
{
    for (int32_t h = 0; h < 4; h++)
        if (!GameInfoState.CpuPlayers[h] && ark_in_play(h))
            return 1;
    return 0;
}

// The hero's coordinate along its line.
int32_t along(int32_t hero, const LongVector &p) { return ark_side_of(hero) <= 1 ? p.x : p.z; }

// Looks through the balls this bot holds for one whose heading crosses the target's line. Failing
// that, it tries one other hero a frame, chosen by the frame counter, passing over itself and its
// partner. A hit ends the hold and drops the target, and with the target at -1 the remaining balls
// are skipped.
void throw_check(int32_t bot, ArkAiRecord *r)
{
    const int32_t partner = Heroes[bot].partner;
    int32_t guard = 0;
    // The guard bounds the walk, so a list that loops back on itself cannot hang the frame.
    for (NasObject *b = HeadOfBalls; b && guard < 1000; b = b->group_next, guard++) {
        ObjectData *d = ark_data(b);
        MotionRecord *m = ark_motion(b);
        if (!d || !m || !b->first_engine || d->state != BALL_HELD || d->hero != bot || r->target < 0)
            continue;
        const LongVector &p = b->first_engine->position;
        bool go = ArkBotAimA(r->target, &p, nullptr, ark_heading(m)) != 0;
        if (!go) {
            const int32_t h = GameFrameCount & 3;
            go = h != bot && h != partner && ArkBotAimA(h, &p, nullptr, ark_heading(m));
        }
        if (go) {
            r->hold = 0;
            r->target = -1;
            r->pad &= ~BOT_GRAB;
        }
    }
}

} // namespace

int32_t ark_segment_cross(int32_t px, int32_t pz, int32_t heading, int32_t x1, int32_t z1, int32_t x2, int32_t z2,
                          int32_t *ox, int32_t *oz)
{
    // The tested line runs from p to a point found by subtracting the heading's sine and cosine,
    // so it has a finite length and a far edge can be out of its reach.
    const int32_t qx = px - ((4096 * table_sin(heading)) >> 12), qz = pz - ((4096 * table_cos(heading)) >> 12);
    const int32_t lox = x1 < x2 ? x1 : x2, hix = x1 < x2 ? x2 : x1, loz = z1 < z2 ? z1 : z2, hiz = z1 < z2 ? z2 : z1;
    // Quick rejection: both ends of the line lie beyond the same side of the edge's bounding box.
    if ((px < lox && qx < lox) || (px > hix && qx > hix) || (pz < loz && qz < loz) || (pz > hiz && qz > hiz))
        return 0;
    // Differences are cut by 4 bits before multiplying, which makes the test coarse to 16 units. D
    // is the determinant of the two lines; r and u are the positions along the edge and along the
    // tested line, both still scaled by D.
    const int64_t d1 = (int64_t)((px - qx) >> 4) * ((z2 - z1) >> 4);
    const int64_t d2 = (int64_t)((pz - qz) >> 4) * ((x2 - x1) >> 4);
    const int64_t D = d1 - d2;
    const int64_t r = (int64_t)((pz - qz) >> 4) * ((x1 - px) >> 4) - (int64_t)((z1 - pz) >> 4) * ((px - qx) >> 4);
    const int64_t u = (int64_t)((z1 - pz) >> 4) * ((x2 - x1) >> 4) - (int64_t)((x1 - px) >> 4) * ((z2 - z1) >> 4);
    // Equal products mean parallel lines. This return also keeps D from being 0 in the division
    // below.
    if (d1 == d2)
        return 0;
    // r/D and u/D must both lie in 0 to 1, ends included. The test has two forms because D can
    // have either sign.
    if (D < 1 ? !(D <= r && r < 1 && D <= u && u < 1) : !(0 <= r && r <= D && 0 <= u && u <= D))
        return 0;
    // Position along the edge in 256ths. From (0, 0) towards (0, -4096) against the south A edge,
    // D is -65536 and r is -32768, so t is 128 and the crossing is (0, -1952).
    const int64_t t = 256 * r / D;
    *ox = (int32_t)(x1 + (int64_t)(x2 - x1) * t / 256);
    *oz = (int32_t)(z1 + (int64_t)(z2 - z1) * t / 256);
    return 1;
}

int32_t ArkBotAimA(int32_t hero, const LongVector *point, LongVector *out, int32_t heading)
{
    return aim(hero, ArkBotEdgesA, point, out, heading);
}

int32_t ArkBotAimB(int32_t hero, const LongVector *point, LongVector *out, int32_t heading)
{
    return aim(hero, ArkBotEdgesB, point, out, heading);
}

// Draws an opponent at random, weighted by the third skill column. With weights 10 and 30 a draw
// of 9 picks the first and a draw of 10 the second. Gives -1 when no opponent is in play or the
// weights sum to 0.
int32_t PickArkPlayer(int32_t bot)
{
    const int32_t partner = Heroes[bot].partner;
    int32_t sum = 0;
    for (int32_t h = 0; h < 4; h++)
        if (h != bot && h != partner && ark_in_play(h))
            sum += AiPlayerSkill[h][2];
    if (sum <= 0)
        return -1;
    const int32_t pick = Random(sum);
    int32_t run = 0;
    for (int32_t h = 0; h < 4; h++) {
        if (h == bot || h == partner || !ark_in_play(h))
            continue;
        run += AiPlayerSkill[h][2];
        if (run > pick)
            return h;
    }
    return -1;
}

// Tells whether a ball within reach is worth kicking. With a target, a ball whose line crosses the
// target's B edge answers 1 at once; without one, the ball must lie inside the low to high window
// around the hero's direction. If no ball settles it, loose accepts the last candidate met in the
// list, which need not be the nearest.
int32_t ArkBotCanHit(int32_t hero, int32_t target, int32_t reach, int32_t low, int32_t high, int32_t loose)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *he = h.model_engine;
    ArkAiRecord *r = ark_ai(hero);
    if (!he || !h.motion || !r)
        return 0;
    const int32_t level = GameInfoState.LevelNumber;
    if (level < ARK_LEVEL_BALLS || level > ARK_LEVEL_SKY)
        return 0;
    if (h.attack_cooldown != 0)
        return 0;
    const NasObject *remembered = nullptr;
    int32_t remembered_e = 0, guard = 0;
    for (NasObject *b = HeadOfBalls; b && guard < 1000; b = b->group_next, guard++) {
        ObjectData *d = ark_data(b);
        EngineRecord *e = b->first_engine;
        if (!d || !e)
            continue;
        if (mode_xz_distance((int64_t)e->position.x - he->position.x, (int64_t)e->position.z - he->position.z) >= reach)
            continue;
        // Red balls never count as a normal kick. In the sky level's crystal challenge one within
        // reach presses the red kick straight into the pad, and the answer is still 0 so that the
        // caller adds no kick.
        if (d->kind == ARK_RED_BALL_KIND) {
            if (level == ARK_LEVEL_SKY && ark_crystal()) {
                r->pad |= BOT_RED;
                return 0;
            }
            continue;
        }
        const int32_t dir = get_angle(he->position.x - e->position.x, he->position.z - e->position.z) & 0xfff;
        if (target < 0) {
            const int32_t f = angle_diff(dir, h.motion->direction & 0xfff);
            if (low < f && f < high) {
                remembered = b;
                remembered_e = dir;
            }
            continue;
        }
        if (ArkBotAimB(target, &e->position, nullptr, dir))
            return 1;
        remembered = b;
        remembered_e = dir;
    }
    if (!loose || !remembered)
        return 0;
    if (!ark_teams() || h.partner < 0 || h.partner > 3)
        return 1;
    // In a team game a loose shot is refused when its line would cross the partner's side.
    return ArkBotAimB(h.partner, &remembered->first_engine->position, nullptr, remembered_e) ? 0 : 1;
}

// Judges by place alone: the ball must be less than 640 units away and within 681 of 4096 angle
// units, about 60 degrees, of the hero's direction. Neither its heading nor its state is tested,
// so a ball already held can pass too.
int32_t ArkBallComingAtHero(int32_t hero)
{
    if (ark_level() != ARK_LEVEL_BEACH)
        return 0;
    HeroSlot &h = Heroes[hero];
    EngineRecord *he = h.model_engine;
    if (!he || !h.motion)
        return 0;
    int32_t guard = 0;
    for (NasObject *b = HeadOfBalls; b && guard < 1000; b = b->group_next, guard++) {
        EngineRecord *e = b->first_engine;
        if (!e || !ark_data(b))
            continue;
        const int64_t sq = mode_xz_square((int64_t)e->position.x - he->position.x, (int64_t)e->position.z - he->position.z);
        if (sq > 409599)
            continue;
        const int32_t dir = get_angle(he->position.x - e->position.x, he->position.z - e->position.z) & 0xfff;
        if (angle_diff_abs(dir, h.motion->direction & 0xfff) <= 681)
            return 1;
    }
    return 0;
}

void Ark_HeroBot(int32_t bot)
{
    // ark_ai gives null for a number outside 0 to 3, so the masked Heroes index on the next line
    // is not used for a wrong hero.
    ArkAiRecord *r = ark_ai(bot);
    HeroSlot &h = Heroes[bot & 3];
    EngineRecord *he = h.model_engine;
    if (!r || !he || !h.motion)
        return;
    const GameInfo &g = GameInfoState;
    if (g.PauseBits & ARK_HOLD_FLAG)
        return;
    r->drive = 1;
    if (r->wait > 0)
        r->wait--;
    if (r->hold > 0)
        r->hold--;
    if (r->grab_hold > 0)
        r->grab_hold--;
    if (r->timer > 0)
        r->timer--;
    r->pad = 0;
    if (h.action == HeroActHit || h.action == HeroActDead) {
        r->timer = 5;
        r->state = 20;
    }
    if (r->target == -1)
        r->target = PickArkPlayer(bot);

    const int32_t level = ark_level(), skill = skill_of(bot), side = ark_side_of(bot);
    // The best ball: the one whose crossing of the bot's line is nearest to it.
    bool found = false;
    LongVector aim_at = {0, 0, 0};
    int64_t best = 0;
    int32_t guard = 0;
    for (NasObject *b = HeadOfBalls; b && guard < 1000; b = b->group_next, guard++) {
        ObjectData *d = ark_data(b);
        MotionRecord *m = ark_motion(b);
        if (!d || !m || !b->first_engine || d->state != BALL_ROLL)
            continue;
        LongVector cross;
        const LongVector &p = b->first_engine->position;
        if (!ArkBotAimA(bot, &p, &cross, ark_heading(m)))
            continue;
        // Measures how far the ball still has to go to the line, not how far the bot is from the
        // crossing, so the most urgent ball wins.
        const int64_t sq = mode_xz_square((int64_t)cross.x - p.x, (int64_t)cross.z - p.z);
        if (!found || sq < best) {
            found = true;
            best = sq;
            aim_at = cross;
        }
    }
    // Stands a little off the crossing, depending on the target's side. For a bot on the south
    // side, w is -64 for a target in the west, 0 for the north and 64 for the east.
    if (found && r->target >= 0) {
        int32_t w = 0;
        const int32_t ts = ark_side_of(r->target);
        for (int32_t k = 0; k < 3; k++)
            if (ArkWallTargets[side][k] == ts)
                w = ArkBotWaits[k];
        if (side == 0)
            aim_at.x += w;
        else if (side == 1 || side == 2)
            aim_at.x -= w;
        else
            aim_at.z -= w;
    }
    if (level == ARK_LEVEL_VOBBO) {
        // Low skill misplaces the bot's own position by B on both axes when it measures pick-ups:
        // skill 10 gives 704, skill 32 and above gives 1. A pick-up replaces the chosen ball only
        // when its squared distance is smaller.
        const int32_t B = skill >= 32 ? 1 : 1024 - 32 * skill;
        for (NasObject *o = HeadOfObjects; o && guard < 5000; o = o->object_next, guard++) {
            ObjectData *d = (o->status & NAS_HAS_OBJECT) ? (ObjectData *)o->data_ext : nullptr;
            if (!d || !o->first_engine || o->type_index != (uint16_t)nas_find_type(ARK_PICKUP_TYPE) ||
                ark_powerup_kind(d) != ARK_PICKUP_KIND)
                continue;
            const LongVector &p = o->first_engine->position;
            const int64_t sq = mode_xz_square((int64_t)p.x - (he->position.x + B), (int64_t)p.z - (he->position.z + B));
            if (!found || sq < best) {
                found = true;
                best = sq;
                aim_at = p;
            }
        }
    }
    // t doubles as the sign that there is something to go for: the states below read 0 as nothing
    // found. o is the direction to walk, towards home in that case.
    int32_t t = 0, o = 0;
    if (!found) {
        o = get_angle(r->home_x - he->position.x, r->home_z - he->position.z) & 0xfff;
    } else {
        o = get_angle(aim_at.x - he->position.x, aim_at.z - he->position.z) & 0xfff;
        t = (int32_t)ark_root(best);
    }

    // The pad starts empty each frame, so a grab has to be pressed again for as long as it lasts.
    // A hold starts at 90 frames, and throws are looked for only once fewer than 30 are left.
    if (level == ARK_LEVEL_BEACH && r->hold > 0) {
        if (ArkBallComingAtHero(bot)) {
            r->pad |= BOT_GRAB;
            if (r->hold < 30)
                throw_check(bot, r);
        } else {
            r->hold = 0;
            throw_check(bot, r);
        }
    }

    auto steer = [&](int32_t angle, bool fast) {
        r->stick = (uint16_t)angle;
        // Each of the eight pad directions covers 512 angle units; an angle of 1024 gives entry 2.
        r->pad |= (uint32_t)DirPadBits[(angle >> 9) & 7];
        if (fast)
            r->pad |= BOT_FAST;
    };
    switch (r->state) {
    case 3: {
        int32_t k = 16 * skill - ArkBotSkill;
        if (k < 2)
            k = 1;
        // Reach grows with skill: with skill 10 and ArkBotSkill 0, k is 160 and the reach 416 plus
        // a random part.
        const int32_t reach = 256 + k + Random(k);
        const int32_t humans = human_in_play();
        if (level != ARK_LEVEL_BEACH) {
            if (r->target >= 0) {
                int32_t loose = 0;
                if (r->wait == 0) {
                    // A failed skill roll starts a pause before loose shots, 43 frames for skill
                    // 10. The pause drops twice a frame here, once at the top of the function and
                    // once below when no shot is found. While a human is in play, loose shots are
                    // allowed regardless.
                    if (Random(32) > skill)
                        r->wait = (int16_t)(48 - ceil_half(skill) + (skill == 95 || skill == 96));
                    else
                        loose = 1;
                }
                if (ArkBotCanHit(bot, r->target, reach, -512, 512, loose || humans)) {
                    if (!ark_crystal() || ArkRedKickTimer > 0) {
                        r->target = -1;
                        r->pad |= BOT_KICK;
                    } else {
                        r->pad |= BOT_RED;
                    }
                } else if (r->wait > 0) {
                    r->wait--;
                }
            }
        } else if (r->hold == 0) {
            if (r->target < 0) {
                if (r->wait > 0)
                    r->wait--;
                if (ArkBallComingAtHero(bot)) {
                    r->hold = 90;
                    r->pad |= BOT_GRAB;
                }
            } else {
                int32_t loose = 0;
                if (r->wait == 0) {
                    if (Random(24) > skill)
                        r->wait = (int16_t)(80 - ceil_half(skill) + (skill == 159 || skill == 160));
                    else
                        loose = 1;
                }
                // The order sets the preference: first a kick that crosses the target's line, then
                // a grab, and only then a loose kick.
                if (ArkBotCanHit(bot, r->target, reach, -512, 512, 0)) {
                    r->target = -1;
                    r->pad |= BOT_KICK;
                } else {
                    if (r->wait > 0)
                        r->wait--;
                    if (ArkBallComingAtHero(bot)) {
                        r->hold = 90;
                        r->pad |= BOT_GRAB;
                    } else if (ArkBotCanHit(bot, r->target, reach, -512, 512, loose || humans)) {
                        r->target = -1;
                        r->pad |= BOT_KICK;
                    }
                }
            }
        }
        if (t != 0) {
            // Skill shortens the distance at which the bot starts to move. Skill 10 with
            // ArkBotSkill 0 adds 320, so it stays put until it is 321 units off along its line.
            // The same sum decides when it hurries.
            const int32_t v = std::abs(along(bot, he->position) - along(bot, aim_at)) + 32 * (skill + ArkBotSkill);
            if (v >= 641)
                steer(o, t < v);
        } else {
            r->state = 1;
        }
        break;
    }
    case 4:
        if (t != 0) {
            r->state = 3;
        } else if (mode_xz_distance((int64_t)r->home_x - he->position.x, (int64_t)r->home_z - he->position.z) >= 128) {
            steer(o, false);
        } else {
            r->timer = (int16_t)(30 + Random(60));
            r->state = 5;
        }
        break;
    case 5:
        if (t != 0) {
            r->state = 3;
        } else if (r->timer == 0) {
            r->state = 21;
            r->pad |= BOT_TAUNT;
        }
        break;
    case 20:
        break;
    case 21:
        if (t != 0)
            r->state = 3;
        else if (h.action != ARK_ACT_TAUNT)
            r->state = 1;
        break;
    default:
        // A new home keeps the bot's present distance from its side and changes only the
        // coordinate along the line, to a random spot around the middle.
        r->home_x = he->position.x;
        r->home_z = he->position.z;
        if (side <= 1)
            r->home_x = Random(1024) - 512;
        else
            r->home_z = Random(1024) - 512;
        r->state = 4;
        break;
    }
    // Sent even when empty, so that presses from the frame before do not linger. The stick angle
    // is not reset: without a steer this frame it keeps its last value.
    set_joypad(bot, (int32_t)r->pad);
    Pads[bot].stick_angle = r->stick;
}
