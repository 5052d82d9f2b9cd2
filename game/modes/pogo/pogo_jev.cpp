// The bouncing enemy of level 12 (type 0x1406): it bounces round a ring of cells about the
// floor two cells a bounce, and when its time runs out it walks a pattern over the floor,
// leaving TNT (owner 5) with one cross tile, spinning and firing rockets, or planting nitro
// next to humans (the crystal challenge's pattern).
//
// Cells run from -1 to 8 on both axes (the ring is the cells just off the floor); a bounce
// lasts 14 frames, the enemy moving during frames 2 to 11 by a tenth of the way to its target.
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/load/dbase.h"
#include "game/modes/pogo/pogo.h"
#include "game/objects/anim.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/pogo/pogo_premap.inc"

// Drives one enemy through a state machine that makes its decisions at landings.
// Plot_PogoVorrikJev moves JevBounce on once a frame; when it wraps from 13 to 0 the landing work
// picks the next target cell, and aim turns that target into the speed and heading that move
// applies during the next bounce. State 2 follows the ring through Jev_ChangeDirOnEdge; once its
// timer is out, a table entry selects a floor pattern, which find_new_square steers and
// back_to_roaming ends. The progress is kept in these globals and not in the object, so they
// describe a single enemy at a time.
OVL_MODE(pogo) int32_t JevTileX, JevTileZ, JevSpeedX, JevSpeedZ, JevAngle, JevDir, JevSteps, JevWait, JevBounce,
    JevFrame;

namespace {

// The order of patterns, read through JevFrame: 6 lays TNT, 7 lays TNT with an early cross tile, 8
// leads to the spin, and other values are taken as the state number itself. 12 is the end mark
// that sends JevFrame back to the start, so it has to stay last.
constexpr int32_t JevHopFrames[15] = {6, 6, 6, 7, 6, 7, 6, 7, 6, 6, 8, 8, 6, 8, 12};
constexpr int32_t JevFrames[4] = {10, 10, 10, 12};
constexpr int32_t BOUNCE = 14, SFX_BOUNCE = 1340, SFX_START = 1346, SFX_ROCKET = 1314;
constexpr uint16_t JEV_FIRE_PICTURE = 16402;
constexpr int32_t Dc[4] = {0, -1, 0, 1}, Dr[4] = {-1, 0, 1, 0};

// Its mesh animations (the first row of its model), labels of one cursor, each looping: 0 the
// wait before it sets off (frames 0 to 5), 1 the bounce (one 14-frame bounce, 0 to 13), 2 the
// spin (all 24 frames, past the firing picture 18 once a turn).
enum : int32_t { ANIM_WAIT = 0, ANIM_BOUNCE = 1, ANIM_SPIN = 2 };
const uint16_t JevWaitSteps[5] = {0, ACMD_RUN_UP, 6, 0x4000, ACMD_RESTART};
const uint16_t JevBounceSteps[5] = {0, ACMD_RUN_UP, BOUNCE, 0x4000, ACMD_RESTART};
const uint16_t JevSpinSteps[5] = {0, ACMD_RUN_UP, 24, 0x4000, ACMD_RESTART};
// The entries stand in the order of the ANIM_ values, because animation passes those values on as
// label numbers.
const AnimLabel JevAnimList[5] = {{JevWaitSteps}, {JevBounceSteps}, {JevSpinSteps}, {nullptr}, {.index = 0}};
const ScriptInit JevScriptInit = {JevWaitSteps, JevAnimList, ANIM_SET1};

void animation(NasObject *o, int32_t label)
{
    if (AnimCursor *c = (AnimCursor *)FindExtension(o, EXT_CURSOR))
        GotoLinkAnim(c, label);
}

int32_t clamp_ring(int32_t v) { return v < -1 ? -1 : v > 8 ? 8 : v; }

int32_t cell_of(int32_t v) { return (int32_t)(((int64_t)v + POGO_HALF) >> 9); }

// Has to run after JevTileX or JevTileZ changes, since move reads just the speeds and angle. A
// two-cell hop of 1024 gives 102 a frame, so ten frames cover 1020 and stop 4 short. The next call
// measures from the real position, which keeps such remainders from adding up.
void aim(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    const int32_t dx = JevTileX * 512 - 1792 - e->position.x, dz = JevTileZ * 512 - 1792 - e->position.z;
    JevSpeedX = dx / 10;
    JevSpeedZ = dz / 10;
    JevAngle = (get_angle(dx, dz) + 2048) & 4095;
}

} // namespace

// Bends a two-cell step that reached a corner or overshot the ring. Going down column -1 from row
// 0 gives row -2: the row is held at -1, the column becomes 0 and the direction 3, so the enemy
// rounds the corner and goes on along row -1. An exact hit on a corner keeps the cell and changes
// the direction alone, and the old direction tells which way round it is going.
void Jev_ChangeDirOnEdge()
{
    if (JevTileZ < -1 || JevTileZ > 8) {
        JevTileZ = clamp_ring(JevTileZ);
        if (JevTileX == -1) {
            JevTileX = 0;
            JevDir = 3;
        } else if (JevTileX == 8) {
            JevTileX = 7;
            JevDir = 1;
        }
    }
    if (JevTileX == -1 && JevTileZ == 8)
        JevDir = JevDir == 2 ? 3 : 0;
    else if (JevTileX == -1 && JevTileZ == -1)
        JevDir = JevDir == 0 ? 3 : 2;
    else if (JevTileX == 8 && JevTileZ == 8)
        JevDir = JevDir == 2 ? 1 : 0;
    else if (JevTileX == 8 && JevTileZ == -1)
        JevDir = JevDir != 0 ? 2 : 1;
    if (JevTileX < -1 || JevTileX > 8) {
        JevTileX = clamp_ring(JevTileX);
        if (JevTileZ == -1) {
            JevTileZ = 0;
            JevDir = 2;
        } else if (JevTileZ == 8) {
            JevTileZ = 7;
            JevDir = 0;
        }
    }
}

namespace {

// 1 when the new square is off the floor (the pattern ends), 0 when found on it.
int32_t find_new_square(NasObject *o)
{
    const int32_t c = cell_of(o->first_engine->position.x), r = cell_of(o->first_engine->position.z);
    for (int32_t k = 0; k < 24; k++) {
        // Five tries keep the present heading, then one random turn is made for the remaining
        // tries, so a blocked way ahead doesn't hold it up for long.
        if (k == 5)
            JevDir = Random(4);
        const int32_t side = Random(3) - 1;
        int32_t x = c + 2 * Dc[JevDir & 3], y = r + 2 * Dr[JevDir & 3];
        if (Dc[JevDir & 3])
            y += side;
        else
            x += side;
        // Leaving the floor still sets a target, on the ring, with the other coordinate moved one
        // cell towards the middle. From (1, 0) with direction 1 and side -1 the try is (-1, -1),
        // and the target becomes (-1, 0). The new direction runs along that side of the ring.
        if (x < 0 || x > 7) {
            JevDir = (FrameCount & 1) ? 0 : 2;
            JevTileX = clamp_ring(x);
            JevTileZ = y < 4 ? y + 1 : y - 1;
            return 1;
        }
        if (y < 0 || y > 7) {
            JevDir = (FrameCount & 1) ? 1 : 3;
            JevTileZ = clamp_ring(y);
            JevTileX = x < 4 ? x + 1 : x - 1;
            return 1;
        }
        const PogoTile &t = pogo_tile(x, y);
        if (t.occupancy)
            continue;
        // Reservation 5 is the mark move puts on this enemy's own target, so it doesn't count as
        // taken.
        if ((t.reservation == 0 || t.reservation == 5) && !t.object) {
            JevTileX = x;
            JevTileZ = y;
            return 0;
        }
    }
    // With no square found the old target stays, and the enemy bounces on the spot before it roams
    // on.
    return 1;
}

// Leaves the target cell alone, so the caller has to call aim afterwards to set off towards what
// find_new_square chose.
void back_to_roaming(NasObject *o)
{
    pogo_state(o) = 2;
    PogoClearReservations(5);
    pogo_timer(o) = 100 + Random(80);
    animation(o, ANIM_BOUNCE);
    JevBounce = 0;
}

// JevSteps counts landings on the floor, from 0. With JevWait 2 in state 3, landings 0 and 1 leave
// TNT and landing 2 the cross; with JevWait 50 the walk normally leaves the floor before a cross
// is due. From 100 on, nothing is laid.
void pattern_landing(NasObject *o)
{
    const int32_t state = pogo_state(o);
    const int32_t c = cell_of(o->first_engine->position.x), r = cell_of(o->first_engine->position.z);
    if (JevSteps >= 100 || !pogo_on_floor(c, r))
        return;
    PogoTile &t = pogo_tile(c, r);
    if (state == 3) {
        t.owner = TILE_OWNER_ENEMY;
        if (JevSteps == JevWait) {
            t.state = TILE_CROSS;
        } else {
            t.state = TILE_TNT;
            t.timer = 120;
            t.note = JevSteps == 0;
        }
        Tile_Update(c, r);
    } else if (state == 4) {
        if (JevSteps == JevWait) {
            pogo_state(o) = 5;
            pogo_timer(o) = 140;
            animation(o, ANIM_SPIN);
        }
    } else if (state == 10) {
        for (int32_t h = 0; h < 4; h++) {
            const EngineRecord *he = Heroes[h].model_engine;
            if (!he || GameInfoState.CpuPlayers[h] || (Heroes[h].status & POGO_DAZED_BIT))
                continue;
            // The box reaches 1151 on both axes, a little over two cells of 512, measured from the
            // enemy and not from the tile.
            const int32_t dx = he->position.x - o->first_engine->position.x, dz = he->position.z - o->first_engine->position.z;
            if (dx < -1151 || dx > 1151 || dz < -1151 || dz > 1151)
                continue;
            t.owner = TILE_OWNER_ENEMY;
            t.state = TILE_NITRO;
            t.timer = (int16_t)TileLockTimes[PogoLevelIndex < 0 ? 0 : PogoLevelIndex > 39 ? 39 : PogoLevelIndex];
            Tile_Update(c, r);
        }
    }
    JevSteps++;
}

void move(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (pogo_on_floor(JevTileX, JevTileZ)) {
        // The old mark goes before the new one is set, so one tile at most stays reserved for the
        // enemy.
        PogoClearReservations(5);
        pogo_tile(JevTileX, JevTileZ).reservation = 5;
    }
    if (JevBounce >= 2 && JevBounce <= 11) {
        e->position.x += JevSpeedX;
        e->position.z += JevSpeedZ;
    }
    // Takes the short way round and turns by half of what is left. From 4000 to 100 the difference
    // wraps to 196, so this frame adds 98.
    const int32_t diff = ((JevAngle - e->rs.angles.y + 2048) & 4095) - 2048;
    e->rs.angles.y = (int16_t)((e->rs.angles.y + diff / 2) & 4095);
    e->rs.dirty = 1;
}

} // namespace

void Init_PogoVorrikJev(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    o->data_ext = AddObject(o);
    if (!o->data_ext || o->error) {
        KillNAS(o);
        return;
    }
    LinkObject(o);
    dbase_load_all_mesh_anims(&HeroModelBank[PogoJevEntry]);
    if (!ScriptCursorFirst(o, &JevScriptInit) || o->error) {
        KillNAS(o);
        return;
    }
    e->first_sub->model = &HeroModelBank[PogoJevEntry];
    e->first_sub->frame = 8193;
    e->flags |= ENG_VISIBLE;
    pogo_state(o) = 0;
    e->position = {-256, World_floor_level, 2304};
    Pogo_AddShadow(o);
    JevFrame = 0;
    // Set last, so the global points at an enemy for which the steps above have succeeded.
    PogoJevNas = o;
}

void Plot_PogoVorrikJev(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    RunNasAnim(o);
    if (!(o->status & NAS_ALIVE))
        return;
    // Read before the counter moves on, so it is true on the landing frame. The moving frames 2 to
    // 11 are over by then, and cell_of gives the cell arrived at.
    const int32_t bounce_frame = JevBounce == BOUNCE - 1;
    JevBounce = (JevBounce + 1) % BOUNCE;
    switch (pogo_state(o)) {
    case 0:
        e->position = {-256, World_floor_level, 2304};
        JevTileX = -1;
        JevSpeedX = JevSpeedZ = 0;
        JevAngle = 0;
        pogo_timer(o) = 160;
        pogo_state(o) = 1;
        animation(o, ANIM_WAIT);
        break;
    case 1:
        if (pogo_timer(o)-- <= 1) {
            JevDir = (FrameCount & 1) ? 1 : 3;
            pogo_timer(o) = 100 + Random(60);
            pogo_state(o) = 2;
            PogoPlaySfx(SFX_START, e);
            animation(o, ANIM_BOUNCE);
            JevBounce = 0;
            // The target is the cell it stands on and the speeds are still 0 from state 0, so the
            // first bounce is on the spot.
            JevTileX = cell_of(e->position.x);
            JevTileZ = cell_of(e->position.z);
        }
        break;
    case 2: {
        // The timer stands still once the round is over, so a time still running can't lead into a
        // new pattern.
        if (!pogo_round_over() && pogo_timer(o) > 0)
            pogo_timer(o)--;
        move(o);
        if (!bounce_frame)
            break;
        PogoPlaySfx(SFX_BOUNCE + Random(6), e);
        if (pogo_crystal() && !pogo_round_over())
            for (int32_t h = 0; h < 4; h++) {
                const EngineRecord *he = Heroes[h].model_engine;
                if (!he || GameInfoState.CpuPlayers[h] || (Heroes[h].status & POGO_DAZED_BIT))
                    continue;
                // A human within 1407 on both axes, under three cells, cuts the roaming short and
                // the pattern starts on this same landing.
                const int32_t dx = he->position.x - e->position.x, dz = he->position.z - e->position.z;
                if (dx >= -1407 && dx <= 1407 && dz >= -1407 && dz <= 1407)
                    pogo_timer(o) = 0;
            }
        const int32_t c = cell_of(e->position.x), r = cell_of(e->position.z);
        if (pogo_timer(o) > 0) {
            JevTileX = c + 2 * Dc[JevDir & 3];
            JevTileZ = r + 2 * Dr[JevDir & 3];
            Jev_ChangeDirOnEdge();
        } else {
            // From the ring the first hop has to point inwards: from column 8, direction 1 leads
            // to column 6. On the floor the heading is kept.
            if (c >= 8)
                JevDir = 1;
            else if (c <= -1)
                JevDir = 3;
            else if (r >= 8)
                JevDir = 0;
            else if (r <= -1)
                JevDir = 2;
            const int32_t *table = pogo_crystal() ? JevFrames : JevHopFrames;
            const int32_t count = pogo_crystal() ? 4 : 15;
            int32_t f = table[JevFrame % count];
            if (f == 12) {
                JevFrame = 0;
                f = table[0];
            }
            JevFrame++;
            switch (f) {
            case 6: pogo_state(o) = 3; JevWait = 50; break;
            case 7: pogo_state(o) = 3; JevWait = 1 + Random(3); break;
            case 8: pogo_state(o) = 4; pogo_second(o) = 25; JevWait = 1 + Random(3); break;
            default: pogo_state(o) = (int16_t)f; JevWait = 50; break;
            }
            JevSteps = 0;
            if (find_new_square(o))
                back_to_roaming(o);
            PogoPlaySfx(SFX_START + (FrameCount & 1), e);
        }
        aim(o);
        break;
    }
    case 3:
    case 4:
    case 9:
    case 10:
        move(o);
        if (!bounce_frame)
            break;
        PogoPlaySfx(SFX_BOUNCE + Random(6), e);
        pattern_landing(o);
        // The landing has just begun the spin, so no new square is looked for.
        if (pogo_state(o) == 5)
            break;
        if (find_new_square(o))
            back_to_roaming(o);
        aim(o);
        break;
    case 5:
        pogo_timer(o)--;
        e->rs.angles.y = (int16_t)((e->rs.angles.y + 22) & 4095);
        e->rs.dirty = 1;
        // Its spin animation's firing picture sends a rocket along its yaw.
        if (e->first_sub && e->first_sub->frame == JEV_FIRE_PICTURE) {
            // Adding 512 before the mask rounds the yaw to the nearest quarter turn: 600 gives
            // 1112 and so 1024, while 500 gives 1012 and so 0.
            PogoPlaySfx(SFX_ROCKET, e);
            Create_PogoProjectile(1, e->position.x, e->position.z, 512, TILE_OWNER_ENEMY,
                                  (uint16_t)((e->rs.angles.y + 512) & 3072));
        }
        if (pogo_timer(o) < 1 || pogo_round_over()) {
            // State 4 resumes the walk, and 100 steps make pattern_landing return early, so there
            // is no second spin before the walk ends.
            pogo_state(o) = 4;
            JevSteps = 100;
            animation(o, ANIM_BOUNCE);
            JevBounce = 0;
        }
        break;
    default:
        break;
    }
    Pogo_FollowShadow(o, 5632, 4);
    const int32_t c = cell_of(e->position.x), r = cell_of(e->position.z);
    if (pogo_on_floor(c, r))
        pogo_tile(c, r).occupancy = 5;
}
