// The ball phase's arena: the four round pillars and the bound tests built on them, the two
// side walls (0x1B05), the four launch slots of the map scene (raise, lower, aim) and the
// pacer that serves the balls.
#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "game/modes/finalboss/k7z.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/modes/finalboss/finalboss_premap.inc"
#include "game/modes/shared/mode_geometry.h"

// Decides where the ball phase's objects may go, moves the four launch slots and paces the serves.
// The bound tests share one pillar search and differ in what they do with a hit: push out, give a
// bounce direction or report it. A side wall object sets its bit in K7ZWallsHit and clears it when
// it ends, and the bounce test reads those bits. K7ZInitSlots has to run before K7ZUpdateSlots,
// which steps the map pieces it found and turns them toward their targets.
const K7ZPillar K7ZPillars[5] = {{2048, 2048, 640}, {2048, -2176, 640}, {-2048, 2048, 640}, {-2048, -2176, 640}, {0, 0, 0}};

OVL_MODE(k7z) const K7ZPillar *K7ZPillarList;
OVL_MODE(k7z) int16_t K7ZWallsHit;
OVL_MODE(k7z) int32_t K7ZDeadWallUp;
OVL_MODE(k7z) K7ZSlotRec K7ZSlotRecs[4];
OVL_MODE(k7z) K7ZSlot K7ZSlots[4];
OVL_MODE(k7z) SubObject *K7ZPhaseObject;
OVL_MODE(k7z) uint16_t K7ZBallClock;
OVL_MODE(k7z) int16_t K7ZBallDelay;
OVL_MODE(k7z) NasObject *K7ZHeadOfBalls, *K7ZHeadOfBalls2;

namespace {

constexpr int32_t SFX_WALL = 1426, SFX_WALL_UP = 1425, SFX_SLOT = 707;
constexpr int32_t LAUNCH_SQUARE = 2304, SLOT_DROP = 512, SLOT_STEP = 16;

int32_t reach_of(const EngineRecord *e) { return (e->box.flags & 0x40) ? e->box.radius : 128; }

// The first pillar whose circle of (radius + reach) holds the engine, or null.
const K7ZPillar *pillar_hit(const EngineRecord *e, int32_t reach)
{
    const K7ZPillar *list = K7ZPillarList ? K7ZPillarList : K7ZPillars;
    // The list ends at a radius of 0, so a list put in K7ZPillarList needs such a last row. An
    // engine exactly on the rim counts as outside.
    for (const K7ZPillar *p = list; p->radius != 0; p++) {
        const int64_t r = (int64_t)p->radius + reach;
        const int64_t dx = (int64_t)e->position.x - p->x, dz = (int64_t)e->position.z - p->z;
        if (dx * dx + dz * dz < r * r)
            return p;
    }
    return nullptr;
}

int32_t wall_bit(NasObject *o) { return o->general[1].i[0]; }

} // namespace

int32_t K7Z_KeepInBounds(EngineRecord *e)
{
    if (!e)
        return 0;
    const int32_t reach = reach_of(e);
    const K7ZPillar *p = pillar_hit(e, reach);
    if (!p)
        return 0;
    const int32_t dx = e->position.x - p->x, dz = e->position.z - p->z;
    const int32_t a = get_angle(-dx, -dz);
    e->position.x = p->x - (int32_t)(((int64_t)(p->radius + reach) * table_sin(a)) / 4096);
    return 1;
}

// Moves the point along its line of travel to where that line first meets the circle. The line
// starts 512 units back and is solved as a quadratic, t counting 1/256 of that length. With
// heading 1024, centre (0, 0), R 768 and point (700, 0), the start is x 1212, the roots are 222
// and 990, and 1212 - 512 * 222 / 256 gives x 768.
void K7ZLineToCircleTest(LongVector *point, int32_t heading, int32_t cx, int32_t cz, int32_t R)
{
    const int32_t a = (heading & 0xfff) ^ 0x800;
    const int32_t sa = table_sin(a);
    // A sine of 0 to 7 would shift down to 0; the point is left as it came, so callers can't count
    // on it being on the rim.
    if (sa >= 0 && sa <= 7)
        return;
    const int64_t l = sa >> 3, m = table_cos(a) >> 3;
    const int64_t sx = (int64_t)point->x - l, sz = (int64_t)point->z - m;
    const int64_t h = cx - sx, k = cz - sz;
    const int64_t u = (l * l + m * m) >> 4;
    const int64_t v = (((-l) * h + (-m) * k) * 2) >> 4;
    const int64_t w = (u * ((k * k + (h - R) * (h + R)) >> 4)) << 2;
    if (u <= 0 || v * v - w < 0)
        return;
    const int64_t s = mode_root64(v * v - w);
    const int64_t t1 = ((s - v) << 8) / (2 * u), t2 = -256 * (v + s) / (2 * u);
    if (t1 < 0 && t2 < 0)
        return;
    // The nearer crossing counts, unless the start is already inside the circle: then one root is
    // negative and the way out is taken.
    const int64_t lo = t1 < t2 ? t1 : t2, hi = t1 < t2 ? t2 : t1;
    const int64_t t = lo >= 0 ? lo : hi;
    point->x = (int32_t)(sx + l * t / 256);
    point->z = (int32_t)(sz + m * t / 256);
}

// Returns the heading that leads straight off the surface met, or -1 for none. Moving along a
// heading subtracts its sine, so 3072 leads toward +x, off the wall at negative x. A pillar hit
// returns before the walls are looked at.
int32_t K7Z_BA_BounceOnBounds(EngineRecord *e, int32_t heading)
{
    if (!e)
        return -1;
    const int32_t reach = reach_of(e);
    if (const K7ZPillar *p = pillar_hit(e, reach)) {
        K7ZLineToCircleTest(&e->position, heading, p->x, p->z, p->radius + reach);
        return get_angle(p->x - e->position.x, p->z - e->position.z) & 0xfff;
    }
    if (K7ZWallsHit == 0)
        return -1;
    const int32_t m = 2048 - ((e->box.flags & 0x40) ? e->box.radius : 0);
    if ((K7ZWallsHit & 0x44) && e->position.x < -m) {
        e->position.x = -m;
        PlaySfx(SFX_WALL, nullptr, nullptr, 4096, 7680, 0);
        return 3072;
    }
    if ((K7ZWallsHit & 0x88) && e->position.x > m) {
        e->position.x = m;
        PlaySfx(SFX_WALL, nullptr, nullptr, 4096, 7680, 0);
        return 1024;
    }
    return -1;
}

// Both K7ZBallStarts lie 128 from the centre of a pillar of radius 640, so a served ball gets 1
// here until it has come clear of it.
int32_t K7Z_BA_TestLaunchBounds(EngineRecord *e)
{
    if (!e)
        return 0;
    if (pillar_hit(e, reach_of(e)))
        return 1;
    const int32_t x = e->position.x, z = e->position.z;
    return x > LAUNCH_SQUARE || x < -LAUNCH_SQUARE || z > LAUNCH_SQUARE || z < -LAUNCH_SQUARE;
}

void K7ZInitSlots()
{
    for (int32_t i = 0; i < 4; i++) {
        K7ZSlotRecs[i] = K7ZSlotRec{};
        K7ZSlots[i] = K7ZSlot{};
        K7ZSlots[i].state = K7Z_SLOT_UP;
    }
    K7ZPhaseObject = nullptr;
    if (!MapScene || !MapScene->subs)
        return;
    for (int32_t n = 0; n < MapScene->sub_count; n++) {
        SubObject *s = &MapScene->subs[n];
        if (k7z_sub_group(s) != K7Z_ARENA_GROUP)
            continue;
        const int32_t id = k7z_sub_id(s);
        if (id >= 10 && id <= 13) {
            const int32_t i = id - 10;
            K7ZSlotRecs[i].sub = s;
            K7ZSlotRecs[i].frame = (int16_t)s->frame;
            K7ZSlot &slot = K7ZSlots[i];
            slot.sub = s;
            // Read before the drop, low_y after it. y grows downward: slots 0 and 2 start 512
            // lower, while slots 1 and 3 have low_y equal to rest_y. The pieces must stand at
            // their raised height when this runs.
            slot.rest_y = s->y;
            if ((id & 1) == 0) {
                s->y += SLOT_DROP;
                slot.state = K7Z_SLOT_DOWN;
            }
            slot.low_y = s->y;
        } else if (id == K7Z_PHASE_ID) {
            K7ZPhaseObject = s;
        } else if (id == K7Z_NEVER_ID) {
            s->flags = 0;
        }
    }
}

// The hero slot i aims at (Part of the slot update's aim rule).
static int32_t slot_target(int32_t i)
{
    // Slots 1 and 3 aim at the boss. In team play slot 0 prefers hero 0 and slot 2 hero 1, falling
    // back on the other hero.
    if (i & 1)
        return K7Z_BOSS;
    if (!k7z_teams())
        return 0;
    if (i == 0)
        return k7z_in_play(0) ? 0 : 1;
    return k7z_in_play(1) ? 1 : 0;
}

void K7ZUpdateSlots()
{
    const int32_t decided = k7z_decided();
    for (int32_t i = 0; i < 4; i++) {
        K7ZSlotRec &rec = K7ZSlotRecs[i];
        K7ZSlot &slot = K7ZSlots[i];
        if (rec.serve_timer > 0)
            rec.serve_timer--;
        // Once the round is decided, slots that aren't down are sent down; presetting sound keeps
        // that move silent.
        if (decided && slot.state != K7Z_SLOT_DOWN) {
            slot.state = K7Z_SLOT_LOWERING;
            slot.sound = 1;
        }
        SubObject *s = slot.sub;
        if (!s)
            continue;
        if (slot.state == K7Z_SLOT_LOWERING) {
            if (!slot.sound) {
                PlaySfx(SFX_SLOT, nullptr, nullptr, 4096, 7680, 0);
                slot.sound = 1;
            }
            s->y += SLOT_STEP;
            if (s->y >= slot.low_y) {
                s->y = slot.low_y;
                slot.state = K7Z_SLOT_DOWN;
                slot.sound = 0;
            }
        } else if (slot.state == K7Z_SLOT_RAISING) {
            if (!slot.sound) {
                PlaySfx(SFX_SLOT, nullptr, nullptr, 4096, 7680, 0);
                slot.sound = 1;
            }
            s->y -= SLOT_STEP;
            if (s->y <= slot.rest_y) {
                s->y = slot.rest_y;
                slot.state = K7Z_SLOT_UP;
                slot.sound = 0;
            }
        }
        if (slot.state == K7Z_SLOT_RAISING || slot.state == K7Z_SLOT_UP) {
            if (EngineRecord *t = Heroes[slot_target(i)].model_engine)
                slot.aim = (int16_t)(get_angle(s->x - t->position.x, s->z - t->position.z) & 0xfff);
        }
        s->rs.order = ROT_ZYX;
        // Half the remaining turn is made per frame: a gap of 100 becomes 50, 25, 13, 7, 4, 2, 1
        // and stays at 1, since the division cuts toward 0.
        s->rs.angles.y = (int16_t)((s->rs.angles.y + angle_diff(s->rs.angles.y & 0xfff, slot.aim) / 2) & 0xfff);
        s->rs.dirty = 1;
    }
}

int32_t k7z_ball_count()
{
    int32_t n = 0;
    for (NasObject *b = K7ZHeadOfBalls; b && n < 1000; b = b->group_next)
        n++;
    return n;
}

void K7ZBallMaster()
{
    if (k7z_decided())
        return;
    if (K7ZBallDelay != 0) {
        K7ZBallDelay--;
        return;
    }
    K7ZBallClock++;
    // One ball more than this number may exist: a clock of 500 gives 2, so a third ball is still
    // made, and 720 allows a fourth. The clock stands still during the delay after a new ball.
    const int32_t allowed = K7ZBallClock / 240 < 3 ? K7ZBallClock / 240 : 3;
    if (k7z_ball_count() > allowed)
        return;
    CreateNAS(4096, 4096, 4096, K7Z_BALL_TYPE, NAS_CREATE_DEFAULT);
    K7ZBallDelay = 30;
}

void InitK7ZDeadWall(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (k7z_decided() || !e) {
        KillNAS(o);
        return;
    }
    // The wall's number arrives in x and must be read before x gets its real value: 4 is the wall
    // at negative x, 5 the one at positive x.
    const int32_t number = e->position.x;
    const int32_t bit = number == 4 ? 4 : number == 5 ? 8 : 0;
    if (!bit) {
        KillNAS(o);
        return;
    }
    e->position.x = number == 4 ? -2176 : 2176;
    e->position.z = -1536;
    e->rs.angles.y = 3072;
    e->rs.dirty = 1;
    o->general[1].i[0] = bit;
    o->general[1].i[1] = 4;
    // Two walls share one rising sound: the first to get here sets the flag.
    if (!K7ZDeadWallUp) {
        PlaySfx(SFX_WALL_UP, (SfxInstance **)&e->sound_voice, &e->position, 4096, 7680, 0);
        K7ZDeadWallUp = 1;
    }
    // Balls bounce off the wall from now on, though it stays hidden until PlotK7ZDeadWall has
    // counted down its four frames.
    K7ZWallsHit = (int16_t)(K7ZWallsHit | bit);
    eng_add_subs(e, 5);
    // The pieces run along the wall's own x: turned by the yaw of 3072 that is the world's z,
    // from z -1536 to 1024 beside the arena's side.
    int32_t k = 0;
    for (SubObject *s = e->first_sub; s; s = s->next, k++) {
        s->model = &HeroModelBank[K7ZModelSet];
        s->frame = 0;
        s->x = 512 * k;
        s->z = 0;
        s->flags |= 0x21;
    }
    e->flags &= ~ENG_VISIBLE;
}

void PlotK7ZDeadWall(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (k7z_decided() || !e) {
        // The bit has to go with the object, or balls would keep bouncing off a wall that has
        // ended.
        K7ZWallsHit = (int16_t)(K7ZWallsHit & ~wall_bit(o));
        KillNAS(o);
        return;
    }
    int32_t &countdown = o->general[1].i[1];
    if (countdown > 0 && --countdown == 0)
        e->flags |= ENG_VISIBLE;
    for (SubObject *s = e->first_sub; s; s = s->next)
        s->frame = (uint16_t)(K7ZWallFrame + (GameFrameCount & 7));
}
