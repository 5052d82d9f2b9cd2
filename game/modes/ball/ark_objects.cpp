// The ball arena's other objects: level 16's pick-ups at the corner posts and the repulse ring
// they give, level 14's camera flashes, the walls that close a side (dead walls for a hero who
// is out, laser walls in the beach's crystal challenge), level 15's seaweed, and the boss Vobb,
// who rises in the centre, spins and fires balls.
#include "game/core/maths.h"
#include "game/level/levelfx.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/ball/ark.h"
#include "game/modes/shared/crate.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/anim.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/objects/trigger.h"
#include "game/shell/gameinfo.h"
#include "render/gpu/gfx.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/modes/ball/ball_premap.inc"

// Object routines come mostly in Init and Plot pairs: an Init fills in a new object's engine
// record, and its Plot advances it a step per call. Per-object state sits in the shared ark_slot
// and ark_life words, whose meaning changes with the object: a post, hero, table row or delay in
// one, a countdown or wall bit in the other. A pick-up hands its taker to the ring through
// ArkRoundWinner, and the ring pushes rolling balls. Walls share wall_init and mark their side in
// ArkWallFlags. Vobb publishes his ObjectData in ArkNVobb, and his state holds back both pick-ups
// and the pacer's ball releases.
const int8_t ArkPickupSpots[17] = {0, 1, 2, 3, 1, 3, 0, 1, 0, 3, 2, 1, 2, 0, 2, 3, -1};

namespace {

constexpr int32_t SFX_PICKUP_TAKEN = 1498, SFX_PICKUP_GONE = 1496, SFX_RING = 1494, SFX_RING_LOOP = 1495;
constexpr int32_t SFX_WALL_CLOSES = 1425, SFX_LASER = 1463, SFX_LASER_OFF = 1464;
constexpr int32_t SFX_VOBB_RISES = 1470, SFX_VOBB_SPIN = 1471, SFX_VOBB_LEAVES = 1472;
constexpr int32_t RING_RADIUS = 2048;
// One row of x, y, z scale per Plot call, so a flash shrinks over five calls. The zero row is the
// end mark: Plot_ArkCameraFlash kills the object there instead of drawing it.
const int32_t CameraFlashCircles[6][3] = {
    {20480, 20480, 20480}, {16384, 8192, 16384}, {6144, 4096, 6144}, {2048, 2560, 2048}, {512, 512, 512}, {0, 0, 0}};

const uint16_t VobbSteps[5] = {0x0003, 0x2001, 0x2002, 0x2003, ACMD_RESTART};
const AnimLabel VobbAnimList[3] = {{VobbSteps}, {nullptr}, {.index = 0}};
const ScriptInit NVobbScriptInit = {VobbSteps, VobbAnimList, ANIM_SET1};

// Seaweed sways through seven step lists, one a label.
const uint16_t SeaweedSteps0[6] = {0x0004, 0x2001, 0x2002, 0x2003, 0x2002, ACMD_RESTART};
const uint16_t SeaweedSteps1[6] = {0x0004, 0x2002, 0x2003, 0x2002, 0x2001, ACMD_RESTART};
const uint16_t SeaweedSteps2[5] = {0x0006, 0x2001, 0x2002, 0x2003, ACMD_RESTART};
const uint16_t SeaweedSteps3[5] = {0x0006, 0x2003, 0x2002, 0x2001, ACMD_RESTART};
const uint16_t SeaweedSteps4[4] = {0x0008, 0x2001, 0x2002, ACMD_RESTART};
const uint16_t SeaweedSteps5[4] = {0x0008, 0x2002, 0x2003, ACMD_RESTART};
const uint16_t SeaweedSteps6[3] = {0x000A, 0x2001, ACMD_RESTART};
// Init_seaweed picks a label with a modulo of 7, so the number of step lists here and that divisor
// must change together.
const AnimLabel SeaweedAnimList[9] = {{SeaweedSteps0}, {SeaweedSteps1}, {SeaweedSteps2}, {SeaweedSteps3},
                                      {SeaweedSteps4}, {SeaweedSteps5}, {SeaweedSteps6}, {nullptr},
                                      {.index = 0}};
const ScriptInit SeaweedScriptInit = {SeaweedSteps0, SeaweedAnimList, ANIM_SET1};

// State 0 is Vobb's waiting state, so a Vobb who exists but has not risen counts as away. Pick-ups
// are neither created nor kept while this is 0.
int32_t vobb_away() { return !ArkNVobb || ArkNVobb->state == 0; }

// A spot may be used while one of its post's two guardians is in play.
int32_t spot_guarded(int32_t post)
{
    // The row is the post and the two entries are sides, which ark_side_hero turns into hero
    // numbers. Post 1, for example, is usable while the hero of side 0 or of side 2 is in play.
    static const int8_t Guards[4][2] = {{0, 3}, {0, 2}, {1, 3}, {1, 2}}; // by side: S/W, S/E, N/W, N/E
    return ark_in_play(ark_side_hero(Guards[post][0])) || ark_in_play(ark_side_hero(Guards[post][1]));
}

// Kills an object and the one linked after it, such as the effect that Create_ArkPickup appends. A
// null object is accepted.
void kill_with_child(NasObject *o)
{
    if (!o)
        return;
    // The link is read before KillNAS, since the object's fields should not be relied on once it
    // is killed.
    NasObject *child = o->family_next;
    KillNAS(o);
    if (child)
        KillNAS(child);
}

// A hero's own collision radius counts only when its box has flag 0x40 set; without a model or
// that flag the reach falls back to 128.
int32_t hero_reach(int32_t h)
{
    const EngineRecord *e = Heroes[h].model_engine;
    const CollisionBox *b = e ? &e->box : nullptr;
    return b && (b->flags & 0x40) ? b->radius : 128;
}

// The dead and laser walls' place by the side of hero h: x, z, the rotation and the bit.
struct WallPlace {
    // rot_x and yaw are in units of 4096 to a turn, so a yaw of 3072 is three quarters of a turn
    // and lays the row of segments along z.
    int32_t x, z, rot_x, yaw;
    uint16_t bit;
};
// A flash is drawn in the 4:3 view only: in a wider one it is hidden.
void flash_show(EngineRecord *e)
{
    // Plot_ArkCameraFlash calls this again for each row, so a view that changes width during a
    // flash is followed.
    if (gfx_view_extra() > 0)
        e->first_sub->flags &= ~SUB_VISIBLE;
    else
        e->first_sub->flags |= SUB_VISIBLE;
}

// Gives the first segment's place; wall_init sets the others 512 apart along the wall's own x
// axis. Five segments from -1536 put the last at 512, six from -1792 put it at 768, so the boss
// wall reaches 256 further at both ends.
WallPlace wall_place(int32_t h, int32_t laser, int32_t boss)
{
    const int32_t along = boss ? -1792 : -1536, side = ark_side_of(h);
    // Dead walls use the low four bits of ArkWallFlags and laser walls the next four, so both
    // kinds can be marked on one side. Side 2 gives 0x08 for a dead wall and 0x80 for a laser
    // wall.
    const uint16_t bit = (uint16_t)(laser ? ark_dead_bit(side) << 4 : ark_dead_bit(side));
    switch (side) {
    case 1: return {along, 2176, laser ? 113 : 910, 0, bit};
    case 2: return {2176, along, 0, 3072, bit};
    case 3: return {-2176, along, 0, 3072, bit};
    default: return {along, -2176, 512, 0, bit};
    }
}

// Common set-up of dead and laser walls. An object without an engine or first sub-object is killed
// before any flag is set, so no side is left marked by a wall that was not built.
void wall_init(NasObject *o, int32_t laser, int32_t boss)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    // The creator passes the hero number as the x coordinate, as the pacer does for laser walls.
    // It must be read before the real position overwrites it.
    const int32_t h = e->position.x & 3;
    const WallPlace w = wall_place(h, laser, boss);
    e->position.x = w.x;
    e->position.z = w.z;
    e->rs.order = ROT_ZYX;
    e->rs.angles.x = (int16_t)w.rot_x;
    e->rs.angles.y = (int16_t)w.yaw;
    e->rs.dirty = 1;
    // Plot_ArkDeadWall counts this down and keeps the wall hidden for four calls. The laser wall's
    // Plot does not read it.
    ark_slot(o) = 4;
    // Holds the wall's flag bit rather than a lifetime, so that Plot can later clear this wall's
    // mark and leave the others set.
    ark_life(o) = w.bit;
    if (laser)
        ArkWallFlags |= w.bit;
    else
        ArkCloseSide(ark_side_of(h), 0);
    const int32_t subs = laser ? 5 : boss ? 6 : 5;
    // The engine already has one sub-object, hence one fewer is added than the wall needs.
    eng_add_subs(e, subs - 1);
    int32_t k = 0;
    for (SubObject *s = e->first_sub; s; s = s->next, k++) {
        s->model = laser && MapScene && MapScene->entry ? MapScene->entry : &HeroModelBank[ArkModelSet];
        s->frame = laser ? 8217 : 0;
        s->x = 512 * k;
        s->flags |= SUB_VISIBLE;
    }
    // A laser wall shows at once; a dead wall stays hidden until its delay has run out in Plot.
    engine_show(e, laser != 0);
    if (laser)
        PlaySfx(SFX_LASER, (SfxInstance **)&e->sound_voice, &e->position, 4096, 7680, 0);
}

} // namespace

uint16_t ark_dead_bit(int32_t side)
{
    // Not a plain shift by the side number: side 2 has 0x08 and side 3 has 0x04. Code that tests
    // ArkWallFlags must go through this table.
    static const uint16_t DeadBits[4] = {0x01, 0x02, 0x08, 0x04};
    return DeadBits[side & 3];
}

// Marks a side closed and, when back_door is set, also shows that side's door piece if the map
// scene supplied one. Calling it twice for a side is harmless to the flags, as the bit is simply
// set again.
void ArkCloseSide(int32_t side, int32_t back_door)
{
    if (back_door && ArkDoorsB[side & 3].a)
        ArkDoorsB[side & 3].a->flags |= SUB_VISIBLE;
    // ArkDeadWalls lets the closing sound play for the first closed side and keeps it silent for
    // later ones until the flag is reset.
    if (!ArkDeadWalls) {
        ArkDeadWalls = 1;
        PlaySfx(SFX_WALL_CLOSES, (SfxInstance **)&ArkDieEngine.sound_voice, nullptr, 4096, 7680, 0);
    }
    ArkWallFlags |= ark_dead_bit(side);
}

// Looks for a usable post and puts a pick-up there. It may create nothing: when Vobb is up, when
// five tries find no guarded post, or when the object or its data cannot be made.
void Create_ArkPickup()
{
    if (!vobb_away())
        return;
    int32_t s = -1;
    for (int32_t tries = 0; tries < 5 && s < 0; tries++) {
        // The count moves on before it is read. At the -1 entry it returns to 0 and that try is
        // spent, so the next try reads entry 1.
        ArkPickupCount = (uint16_t)(ArkPickupCount + 1);
        if (ArkPickupCount >= 17 || ArkPickupSpots[ArkPickupCount] < 0) {
            ArkPickupCount = 0;
            continue;
        }
        if (spot_guarded(ArkPickupSpots[ArkPickupCount]))
            s = ArkPickupSpots[ArkPickupCount];
    }
    if (s < 0)
        return;
    const ArkPost &p = ArkPosts[s];
    NasObject *o = CreateNAS(p.x, 0, p.z, ARK_PICKUP_TYPE, NAS_CREATE_DEFAULT);
    if (!o)
        return;
    ObjectData *d = AddObject(o);
    o->data_ext = d;
    if (!d || o->error) {
        KillNAS(o);
        return;
    }
    d->kind = ARK_PICKUP_KIND;
    // State 7 makes Plot_Ark_Pickup spend one call going to 0 and another setting up the object,
    // so collecting starts on the third call.
    d->state = 7;
    ark_powerup_kind(d) = ARK_PICKUP_KIND;
    if (o->first_engine)
        o->first_engine->flags = 0;
    // The pacer looks for a new pick-up only while this count is 0, and the ring raises the same
    // count.
    PickupCounts[0]++;
    ark_slot(o) = s;
    // Plot calls the pick-up waits for a taker, counted from when collecting starts.
    ark_life(o) = 180;
    const MapPoint &m = MapPoints[ArkPostPoint + s];
    const ShortVector at = {(int16_t)m.x, (int16_t)m.y, (int16_t)m.z, 0};
    // The effect is attached to the pick-up so that kill_with_child can remove the two together.
    if (NasObject *fx = SpawnModelFxOnce(1, &at, MapScene ? MapScene->entry : nullptr))
        AppendExtension(o, fx);
    // On level 16 UpdateArkFloor lights a post while its counter is 1, so every way the pick-up
    // ends in Plot_Ark_Pickup sets this back to 0.
    ArkGoals[s].counter = 1;
}

// Runs two set-up steps, then tests the heroes before the lifetime. A hero who arrives on the last
// call therefore still gets the pick-up.
void Plot_Ark_Pickup(NasObject *o)
{
    ObjectData *d = ark_data(o);
    if (!d) {
        KillNAS(o);
        return;
    }
    if (d->state == 7) {
        d->state = 0;
        return;
    }
    if (d->state == 0) {
        d->state = 1;
        d->flags = (d->flags & ~0x3Fu) | 0x12;
        LinkObject(o);
        d->hero = -1;
        return;
    }
    const int32_t s = ark_slot(o) & 3;
    const ArkPost &p = ArkPosts[s];
    for (int32_t h = 0; h < 4; h++) {
        const EngineRecord *e = Heroes[h].model_engine;
        // Only a hero in play collects: a hero out of play keeps its place on its line (its
        // angel rises above it), and beside a post it would take the pick-up, lose the ring at
        // once and hold the power-up for good, which stops every later pick-up of the round.
        if (!e || !ark_in_play(h))
            continue;
        // With the fallback hero radius of 128, the reach is the post's radius plus 192. The
        // distance must be strictly less, and if two heroes qualify the lower number takes it.
        const int32_t reach = p.radius + hero_reach(h) + 64;
        if (mode_xz_distance((int64_t)e->position.x - p.x, (int64_t)e->position.z - p.z) >= reach)
            continue;
        // Must be set before the ring is created, because Init_RepulseRing reads its owner from
        // here.
        ArkRoundWinner = h;
        Heroes[h].powerup = ark_powerup_kind(d);
        if (ark_powerup_kind(d) == 18 || ark_powerup_kind(d) == 23)
            CreateNAS(e->position.x, e->position.y, e->position.z, ARK_RING_TYPE, NAS_CREATE_DEFAULT);
        ArkGoals[s].counter = 0;
        PlaySfx(SFX_PICKUP_TAKEN, nullptr, &e->position, 4096, 7680, 0);
        kill_with_child(o);
        return;
    }
    // Vobb's rising ends the pick-up at once, whatever lifetime is left; the countdown is not
    // touched in that case.
    if (!vobb_away() || --ark_life(o) <= 0) {
        PlaySfx(SFX_PICKUP_GONE, nullptr, nullptr, 4096, 7680, 0);
        ArkGoals[s].counter = 0;
        kill_with_child(o);
    }
}

void Init_RepulseRing(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    // The owner is copied because ArkRoundWinner is shared and may be written again while this
    // ring is alive.
    ark_slot(o) = ArkRoundWinner;
    e->rs.scale_on = 1;
    SubObject *s = e->first_sub;
    s->model = &HeroModelBank[ArkModelSet];
    s->frame = 8212;
    s->y = 128;
    // Kept invisible until the first Plot has moved the ring to its hero.
    s->flags = (s->flags & ~SUB_VISIBLE) | 0x21;
    PlaySfx(SFX_RING, nullptr, &e->position, 4096, 7680, 0);
    PlaySfx(SFX_RING_LOOP, (SfxInstance **)&e->sound_voice, &e->position, 4096, 7680, 0);
    ark_life(o) = 240;
    PickupCounts[0]++;
}

// Carries the ring along with its hero, pulses it and repels balls on every call. Its end clears
// the hero's power-up, which any_powerup waits for before the next pick-up.
void Plot_RepulseRing(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    const int32_t h = ark_slot(o);
    if (!e || !ark_in_play(h) || !Heroes[h].model_engine) {
        KillNAS(o);
        return;
    }
    e->position = Heroes[h].model_engine->position;
    e->rs.angles = Heroes[h].model_engine->rs.angles;
    // The phase moves 128 of 4096 a frame, so one pulse takes 32 frames. Scale and depth cue share
    // the wave: a sine of 1024 gives a scale of 4864 and a cue of 1792.
    const int32_t p = table_sin((128 * GameFrameCount) & 0xf80);
    e->rs.scale = {4608 + p / 4, 4608 + p / 4, 4608 + p / 4};
    e->rs.dirty = 1;
    if (e->first_sub) {
        e->first_sub->flags |= SUB_VISIBLE | SUB_DEPTH_CUE;
        e->first_sub->cue = (int16_t)(1536 + p / 4);
    }
    engine_show(e, true);
    ArkHeroRad2ObjectRepel(h, RING_RADIUS);
    PickupCounts[0]++;
    if (--ark_life(o) <= 0) {
        Heroes[h].powerup = 0;
        PlaySfx(SFX_PICKUP_GONE, nullptr, nullptr, 4096, 7680, 0);
        KillNAS(o);
    }
}

// Does not move the balls itself: it stores a push and a heading in the motion record of each
// rolling ball within reach. A second call for the same ball replaces the push instead of adding
// to it.
void ArkHeroRad2ObjectRepel(int32_t h, int32_t radius)
{
    HeroSlot &hero = Heroes[h];
    if (!hero.model_engine)
        return;
    const LongVector centre = ark_body_point(h, 1);
    int32_t guard = 0;
    // The guard ends the walk after 1000 links, so a damaged list cannot hang the frame.
    for (NasObject *b = HeadOfBalls; b && guard < 1000; b = b->group_next, guard++) {
        ObjectData *d = ark_data(b);
        MotionRecord *m = ark_motion(b);
        EngineRecord *e = b->first_engine;
        if (!d || !m || !e || d->state != BALL_ROLL)
            continue;
        const int32_t dist = mode_xz_distance((int64_t)centre.x - e->position.x, (int64_t)centre.z - e->position.z);
        if (dist >= radius + 89)
            continue;
        // The angle is taken from the ball towards the hero's body point, not away from it; a
        // reader of ark_push_heading has to count on that direction.
        ark_push_heading(m) = (uint16_t)(get_angle(centre.x - e->position.x, centre.z - e->position.z) & 0xfff);
        // The push grows as the ball gets nearer. With radius 2048 the edge is 2137, so a ball at
        // 1000 gets 1137 >> 4 = 71 and one at the centre gets 133.
        ark_push(m) = (int16_t)(((radius + 89) - dist) >> 4);
    }
}

void Init_ArkCameraFlash(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    e->first_sub->model = MapScene && MapScene->entry ? MapScene->entry : &HeroModelBank[ArkModelSet];
    e->first_sub->frame = 8215;
    e->rs.scale_on = 1;
    ark_slot(o) = 0;
    engine_show(e, true);
    flash_show(e);
}

void Plot_ArkCameraFlash(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    const int32_t row = ark_slot(o);
    // The range test comes before the table read, so a row outside 0 to 5 ends the flash rather
    // than indexing past the table.
    if (!e || row < 0 || row > 5 || CameraFlashCircles[row][0] == 0) {
        KillNAS(o);
        return;
    }
    e->rs.scale = {CameraFlashCircles[row][0], CameraFlashCircles[row][1], CameraFlashCircles[row][2]};
    e->rs.dirty = 1;
    flash_show(e);
    ark_slot(o) = row + 1;
}

void Init_ArkDeadWall(NasObject *o) { wall_init(o, 0, 0); }
void Init_VBArkDeadWall(NasObject *o) { wall_init(o, 0, 1); }

// The wall stands until ArkFloorState is 0, then clears its own bit and goes.
void Plot_ArkDeadWall(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || ArkFloorState == 0) {
        ArkWallFlags &= (uint16_t)~ark_life(o);
        KillNAS(o);
        return;
    }
    if (ark_slot(o) > 0) {
        ark_slot(o)--;
        return;
    }
    engine_show(e, true);
    // Every segment gets the same frame, which runs from 8193 to 8200 and round again every eight
    // frames.
    for (SubObject *s = e->first_sub; s; s = s->next)
        s->frame = (uint16_t)(8193 + (GameFrameCount & 7));
}

void Init_ArkLaserWall(NasObject *o)
{
    // Killed before wall_init, so a wall made in a decided round neither marks its side nor starts
    // the laser sound.
    if (ark_decided()) {
        KillNAS(o);
        return;
    }
    wall_init(o, 1, 0);
}

// The wall has no lifetime of its own: it lasts as long as the pacer's CrateMasterState countdown.
// The switch-off sound plays only when that countdown ends it, not when the round is decided.
void Plot_ArkLaserWall(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || ark_decided() || CrateMasterState == 0) {
        ArkWallFlags &= (uint16_t)~ark_life(o);
        if (e && !ark_decided()) {
            ark_stop_voice(e);
            PlaySfx(SFX_LASER_OFF, nullptr, &e->position, 4096, 7680, 0);
        }
        KillNAS(o);
    }
}

void Init_seaweed(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    e->first_sub->model = MapScene && MapScene->entry ? MapScene->entry : &HeroModelBank[ArkModelSet];
    AnimCursor *c = ScriptCursorFirst(o, &SeaweedScriptInit);
    if (!c || o->error) {
        KillNAS(o);
        return;
    }
    // The low byte of the trigger's parameter picks the sway and the rest sets the depth. A
    // parameter of 0x0509 gives label 9 % 7 = 2 and a fixed depth of 5; with no trigger both are
    // 0.
    const int32_t label = o->trigger ? (o->trigger->parameter & 0xff) % 7 : 0;
    GotoLinkAnim(c, label);
    if (label <= 1) {
        RunNasAnim(o);
        // The status is tested again after the animation has run, because the next line writes
        // straight into the cursor's memory. The random extra wait of 0 to 7 keeps plants with the
        // same label out of step.
        if (o->status & NAS_HAS_CURSOR)
            *(int16_t *)((uint8_t *)c + CURSOR_WAIT_AT) = (int16_t)(*(int16_t *)((uint8_t *)c + CURSOR_WAIT_AT) + Random(8));
    }
    e->first_sub->flags |= SUB_FIXED_DEPTH;
    e->first_sub->fixed_depth = (int16_t)(o->trigger ? (o->trigger->parameter >> 8) : 0);
}

void Plot_seaweed(NasObject *o) { RunNasAnim(o); }

// Sets Vobb up hidden in state 0 and publishes him as ArkNVobb and as ArkBallSpawner.
void Init_N_Vobb(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub || !ScriptCursorFirst(o, &NVobbScriptInit) || o->error) {
        KillNAS(o);
        return;
    }
    ArkBallSpawner = e;
    e->first_sub->model = &HeroModelBank[ArkVobbSet];
    e->first_sub->frame = 8193;
    ObjectData *d = AddObject(o);
    o->data_ext = d;
    if (!d || o->error) {
        // The spawner was published before this point, so it has to be withdrawn or it would go on
        // pointing to a killed object's engine.
        ArkBallSpawner = nullptr;
        KillNAS(o);
        return;
    }
    d->kind = ARK_VOBB_KIND;
    d->state = 0;
    // First wait before he rises; later waits are drawn afresh in state 5.
    ark_counter(d) = 390;
    ArkNVobb = d;
    LinkObject(o);
    AddSolid(o, NAS_PUSHING);
    e->position.y = -4096;
    e->rs.order = ROT_YXZ;
    engine_show(e, false);
    FetchDefaultColBox(e, 0x50);
}

// A state machine: 0 waits, 1 rises, 2 turns unseen behind the effect, 3 spins up, 4 fires and 5
// leaves for 0 again. The counter holds the current state's remaining calls.
void Plot_N_Vobb(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    ObjectData *d = ark_data(o);
    if (!e || !d || !(o->status & NAS_HAS_CURSOR))
        return;
    int16_t &counter = ark_counter(d);
    // The shot delay and the spin speed borrow the ark_untouchable and ark_slot words, so for Vobb
    // those words must not be read by their usual meaning.
    int16_t &shot = ark_untouchable(d);
    int32_t &spin = ark_slot(o);
    // A decided round sends a risen Vobb to state 5, and the switch below runs that state in this
    // same call. States 0 and 5 are left out so that he does not leave twice.
    if (ark_decided() && d->state != 0 && d->state != 5) {
        d->state = 5;
        ark_stop_voice(e);
        RunNasAnim(o);
    }
    switch (d->state) {
    case 0:
        d->flags = 0;
        e->position.y = -4096;
        RemoveSolid(o);
        engine_show(e, false);
        if (!ark_decided() && counter > 0)
            counter--;
        if (counter == 0 && !ark_decided())
            d->state = 1;
        break;
    case 1:
        e->position.y = World_floor_level;
        d->flags = 0x90;
        PlaySfx(SFX_VOBB_RISES, nullptr, &e->position, 4096, 7680, 0);
        SpawnModelFx(0, &e->position, &HeroModelBank[ArkVobbSet]);
        e->first_sub->frame = 8193;
        counter = 10;
        d->state = 2;
        break;
    case 2:
        e->rs.angles.y = (int16_t)((e->rs.angles.y + 32) & 0xfff);
        RunNasAnim(o);
        if (counter > 0 && --counter == 0) {
            // He becomes solid and visible together, ten calls after the rising effect began.
            AddSolid(o, NAS_PUSHING);
            engine_show(e, true);
            PlaySfx(SFX_VOBB_SPIN, (SfxInstance **)&e->sound_voice, &e->position, 4096, 7680, 0);
            spin = 16;
            counter = 90;
            d->state = 3;
        }
        break;
    case 3:
        e->rs.angles.y = (int16_t)((e->rs.angles.y + spin) & 0xfff);
        // The turn starts at 16 a call and grows by 4, so the last of the 90 calls turns 16 + 4 *
        // 89 = 372, leading up to the steady 455 of state 4.
        spin += 4;
        RunNasAnim(o);
        if (counter > 0 && --counter == 0) {
            e->first_sub->frame = 8198;
            counter = (int16_t)(ark_teams() ? 210 : 150);
            shot = (int16_t)(10 + Random(10));
            d->state = 4;
        }
        break;
    case 4: {
        // 455 of 4096 is about a ninth of a turn per call.
        e->rs.angles.y = (int16_t)((e->rs.angles.y + 455) & 0xfff);
        if (!ark_crystal()) {
            if (shot == 0) {
                ArkSpawnBall();
                // The delay counts 15 down to 0 and the next call fires, so balls come 16 calls
                // apart.
                shot = 15;
            } else {
                shot--;
            }
        } else if (shot > 0) {
            shot--;
        } else {
            // Fired when the yaw lines up with a human side's hero in play; else a short wait.
            auto aim = [&](int32_t h) {
                const HeroMotion *m = ark_in_play(h) ? Heroes[h].motion : nullptr;
                // The window is 226 to either side, 453 values in all, and the yaw steps by 455,
                // so a hero who holds one direction is lined up for at most one call in a turn.
                if (m && angle_diff_abs(e->rs.angles.y & 0xfff, m->direction) <= 226) {
                    ArkSpawnBall();
                    shot = (int16_t)(6 + Random(11));
                } else {
                    shot = (int16_t)Random(5);
                }
            };
            aim(0);
            // The second aim overwrites the delay set by the first, so with teams the last hero
            // tested decides the next wait.
            if (ark_teams() && ark_in_play(1))
                aim(1);
        }
        if (counter > 0 && --counter == 0)
            d->state = 5;
        break;
    }
    case 5:
        ark_stop_voice(e);
        PlaySfx(SFX_VOBB_LEAVES, nullptr, &e->position, 4096, 7680, 0);
        SpawnModelFx(0, &e->position, &HeroModelBank[ArkVobbSet]);
        d->flags = 0;
        e->position.y = -4096;
        engine_show(e, false);
        // Delays the pacer's next ball check by 25 frames, as state 0 lets its releases start
        // again.
        NVobbState = 25;
        RemoveSolid(o);
        // The next wait is 240 to 660 calls, in steps of 30.
        counter = (int16_t)(240 + 30 * Random(15));
        d->state = 0;
        break;
    default:
        d->state = 0;
        break;
    }
    e->rs.dirty = 1;
}
