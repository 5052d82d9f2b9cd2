// JUNGLE FOX's totem: a hidden pole in the arena's middle holding two parts, which leap off it
// in turn (each once the spot it lands on is clear of tanks) and then walk the arena's spots,
// stomping where they land; in the crystal challenge the pole turns and its top part spits
// flubber at the human players it faces.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/tank/tank_objects.h"
#include "game/core/ovlsection.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/modes/tank/tank_premap.inc"

// The pole links the three objects: a part still on it reads its state through this pointer to
// learn when to leap, turn or spit, and the top part hands control back with pole_to_turn. If the
// pole is null or dead, the part sees state -1 and just waits.
OVL_MODE(tank) NasObject *TotemPole;

namespace {

constexpr int32_t SFX_POLE = 1282, SFX_SPIT = 1283, SFX_LEAP = 1284, SFX_STOMP = 1285, SFX_THUD = 1286,
                  SFX_WALK = 1287;
constexpr int32_t TOP = 0, BOTTOM = 1;

// Pole states; a part's states.
enum : int32_t { POLE_FREE = 0, POLE_WAIT = 1, POLE_SPIT = 13, POLE_TOP_GOES = 17, POLE_TURN = 36 };
enum : int32_t { T_GROUND = 0, T_ON_POLE = 1, T_FLY = 5, T_SPIT = 13, T_CROUCH = 37, T_LAND = 38, T_STOMP = 39,
                 T_FLIGHT = 41 };

constexpr int32_t TotemTargets[16][2] = {{1024, 1024}, {384, 1792},  {1280, 2816}, {768, 3584},
                                         {512, 2560},  {2304, 3584}, {3328, 2304}, {3584, 3328},
                                         {2816, 1792}, {2816, 512},  {3840, 1792}, {2304, 1024},
                                         {3072, 384},  {3328, 1792}, {2048, 512},  {768, 2048}};

// The animations: frames of entry 61 ended by 0; -1 an action frame.
struct Anims {
    // Each array keeps a zero after its last frame as the end mark, except spit, whose 32 entries
    // are all filled; play stops that one by its limit on the counter.
    int32_t leap[29], flight[20], land[22], stomp[30], spit[32];
    constexpr Anims() : leap{}, flight{}, land{}, stomp{}, spit{}
    {
        for (int32_t i = 0; i < 28; i++)
            leap[i] = 16768 + i;
        for (int32_t i = 0; i < 19; i++)
            flight[i] = 16512 + i;
        // Fourteen frames up to 16909, which is then held for seven more.
        for (int32_t i = 0; i < 21; i++)
            land[i] = i < 14 ? 16896 + i : 16909;
        int32_t n = 0;
        for (int32_t f = 16384; f <= 16400; f++)
            stomp[n++] = f;
        stomp[n++] = -1;
        for (int32_t f = 16401; f <= 16411; f++)
            stomp[n++] = f;
        n = 0;
        for (int32_t f = 17024; f <= 17037; f++)
            spit[n++] = f;
        spit[n++] = 17037;
        spit[n++] = -1;
        spit[n++] = 17037;
        spit[n++] = 17037;
        for (int32_t f = 17036; f >= 17024; f--)
            spit[n++] = f;
    }
};
constexpr Anims TotemAnims;

int32_t &pole_state(NasObject *o) { return o->general[0].i[0]; }
int64_t &pole_delay(NasObject *o) { return o->general[1].l; }

// A part: its state, target index and turn, step; first counter the wait, second the frame.
int32_t &part_state(NasObject *o) { return o->general[0].i[0]; }
int32_t &part_index(NasObject *o) { return o->general[0].i[1]; }
int32_t &part_turn(NasObject *o) { return o->general[1].i[0]; }
// The steps use the upper two shorts of the slot whose lower half is part_turn, so a write to the
// whole of general[1] on a part would wipe the hop in progress.
int16_t &step_x(NasObject *o) { return o->general[1].s[2]; }
int16_t &step_z(NasObject *o) { return o->general[1].s[3]; }

int32_t hero_in_box(int32_t x0, int32_t x1, int32_t z0, int32_t z1)
{
    for (int32_t h = 0; h < 4; h++) {
        if (!tank_hero_present(h))
            continue;
        const LongVector &p = Heroes[h].model_engine->position;
        if (p.x >= x0 && p.x <= x1 && p.z >= z0 && p.z <= z1)
            return 1;
    }
    return 0;
}

// Wraps an angle into -2048..2047, so that dividing it turns the short way round: 4000 becomes
// -96.
int32_t signed12(int32_t a) { return ((a & 4095) ^ 2048) - 2048; }

void set_frame(NasObject *o, int32_t frame)
{
    if (o->first_engine && o->first_engine->first_sub)
        o->first_engine->first_sub->frame = (uint16_t)frame;
}

void turn(EngineRecord *e, int32_t by)
{
    e->rs.angles.y = (int16_t)((e->rs.angles.y + by) & 4095);
    e->rs.dirty = 1;
}

// Entered from the pole when its first wait ends and from the top part when its spit animation
// ends. The 30 frames of delay hold the pole still before it starts to turn again.
void pole_to_turn()
{
    if (!TotemPole || !TotemPole->first_engine)
        return;
    pole_state(TotemPole) = POLE_TURN;
    pole_delay(TotemPole) = 30;
    tank_play_on(SFX_POLE, TotemPole->first_engine);
}

NasObject *make_part(NasObject *pole, int32_t height, uint32_t type)
{
    const LongVector &p = pole->first_engine->position;
    NasObject *o = tank_make(p.x, p.y - height, p.z, type);
    if (o)
        AddTankObject(o);
    return o;
}

// The flubber starts 300 ahead of the part along its yaw and flies at 60 a frame; the table values
// are scaled by 4096, hence the shifts by 12. Owner -1 matches no player slot.
void spit(NasObject *o, EngineRecord *e)
{
    NasObject *b = CreateNAS(e->position.x, e->position.y - 100, e->position.z, TANK_FLUBBER_TYPE, NAS_CREATE_DEFAULT);
    TankShotData *d = tank_shot_data(b);
    if (!b || !d || !b->first_engine)
        return;
    const int32_t yaw = e->rs.angles.y & 4095, sn = table_sin(yaw), cs = table_cos(yaw);
    if (b->first_engine->first_sub) {
        b->first_engine->first_sub->model = &HeroModelBank[TankTotemEntry];
        b->first_engine->first_sub->frame = 8198;
    }
    b->first_engine->position.x += (-sn * 300) >> 12;
    b->first_engine->position.z += (-cs * 300) >> 12;
    b->first_engine->rs.angles.y = (int16_t)yaw;
    b->first_engine->rs.dirty = 1;
    d->velX = (-sn * 60) >> 12;
    d->velZ = (-cs * 60) >> 12;
    d->owner = -1;
    (void)o;
}

// One frame of an animation: its next frame shown, the action entry taken at once. 1 when it
// has ended (its first counter back at 0).
int32_t play(NasObject *o, const int32_t *anim, void (*action)(NasObject *, EngineRecord *))
{
    int16_t &f = tank_counter(o, 1);
    // The limit has to be tested before the entry is read, because the spit animation has no zero
    // and the counter reaches 32 there. On an end no frame is shown, so the caller sets one or
    // starts the next animation itself.
    if (f < 0 || f > 31 || anim[f] == 0) {
        f = 0;
        return 1;
    }
    // The action shares a call with the frame after it: stomp shows 28 frames in 28 calls although
    // it has 29 entries, and the 29th call reports the end.
    if (anim[f] == -1) {
        action(o, o->first_engine);
        f++;
        if (anim[f] == 0) {
            f = 0;
            return 1;
        }
    }
    set_frame(o, anim[f]);
    f++;
    return 0;
}

void stomp(NasObject *, EngineRecord *e) { TotemBitExplode(e); }

void InitTotemBit(NasObject *o, int32_t type)
{
    if (!tank_set_model(o, &HeroModelBank[TankTotemEntry], 16768, 1))
        return;
    if (!tank_add_record(o, sizeof(TankShotData)))
        return;
    part_state(o) = T_ON_POLE;
    // The index is advanced before each hop, so the top part first walks to target 1 and the
    // bottom part to target 14.
    part_index(o) = type == TOP ? 0 : 13;
    TankTotemParts[type] = o;
}

void PlotTotemBit(NasObject *o, int32_t type)
{
    EngineRecord *e = o->first_engine;
    TankShotData *d = tank_shot_data(o);
    NasObject *pole = TotemPole;
    if (!e || !d)
        return;
    // The move is worked out on a copy, so that the arena limits and the test for a tank in the
    // way can be applied before the engine gets it.
    LongVector at = e->position;
    int16_t &c = tank_counter(o, 0), &f = tank_counter(o, 1);
    switch (part_state(o)) {
    case T_ON_POLE: {
        // The bottom part waits for the pole to be free, which comes after the top part's turn to
        // go; only the top part answers to the spit state.
        const int32_t ps = pole && (pole->status & NAS_ALIVE) ? pole_state(pole) : -1;
        if ((type == BOTTOM && ps == POLE_FREE) || (type == TOP && ps == POLE_TOP_GOES)) {
            part_state(o) = T_FLY;
            d->velX = type == BOTTOM ? 30 : -30;
            d->velY = -90;
            d->velZ = -45;
            tank_play_on(SFX_LEAP, e);
        } else if (type == TOP && ps == POLE_SPIT) {
            part_state(o) = T_SPIT;
            f = 0;
        } else if (ps == POLE_TURN && pole->first_engine) {
            e->rs.angles.y = pole->first_engine->rs.angles.y;
            e->rs.dirty = 1;
        }
        break;
    }
    case T_FLY:
        d->velY += 12;
        at.y += d->velY;
        at.x += d->velX;
        at.z += d->velZ;
        if (at.y >= 0) {
            at.y = 0;
            if (d->velY < 37)
                tank_play_at(SFX_THUD, e);
            else
                TotemBitExplode(e);
            // Each bounce keeps two thirds of the speed until an impact of 12 or less settles the
            // part. After an impact at 150 it rises at -100 and comes down at 92, then 59, 33, 14
            // and 3: the first three explode, the others only thud.
            if (d->velY > 12) {
                d->velY = d->velY * -2 / 3;
                d->velX = d->velX * 2 / 3;
                d->velZ = d->velZ * 2 / 3;
            } else {
                part_state(o) = T_GROUND;
                c = 90;
            }
        }
        break;
    case T_GROUND:
        if (--c > 0)
            break;
        {
            part_index(o) = (part_index(o) + 1) & 15;
            // 31 is the sum of the steps in a hop: 11 growing ones worth 5.5 in the crouch, 20
            // full ones in flight and 11 shrinking ones worth 5.5 on landing. Changing an
            // animation's length means changing this divisor. The remainder lost, 20 of a 640 hop,
            // does not build up, since the next hop starts from the real position.
            const int32_t sx = (TotemTargets[part_index(o)][0] - at.x) / 31, sz = (TotemTargets[part_index(o)][1] - at.z) / 31;
            step_x(o) = (int16_t)sx;
            step_z(o) = (int16_t)sz;
            // The signed turn to the reverse of get_angle's result, divided by about 12
            // (10923/131072). A turn of 1000 gives 83 a frame, made 11 times in the crouch.
            part_turn(o) = (int32_t)((int64_t)(((get_angle(sx, sz) - e->rs.angles.y) & 4095) - 2048) * 10923 / 131072);
            part_state(o) = T_CROUCH;
            f = 0;
            tank_play_at(SFX_WALK, e);
        }
        break;
    case T_CROUCH: {
        // Taken before play, which advances the counter that f refers to.
        const int32_t n = f;
        if (play(o, TotemAnims.leap, stomp)) {
            part_state(o) = T_FLIGHT;
            // The flight's first frame is shown in the same call, so the hop has no idle frame and
            // the count of full steps holds.
            play(o, TotemAnims.flight, stomp);
            at.x += step_x(o);
            at.z += step_z(o);
        } else if (n >= 17) {
            turn(e, part_turn(o));
            at.x += step_x(o) * (n - 16) / 12;
            at.z += step_z(o) * (n - 16) / 12;
        }
        break;
    }
    case T_FLIGHT:
        if (play(o, TotemAnims.flight, stomp)) {
            part_state(o) = T_LAND;
            // Landing undoes the turn and brings the yaw back to about 0 in 12 turns, one here and
            // 11 below: a yaw of 913 gives -76 a frame and ends at 1.
            part_turn(o) = -signed12(e->rs.angles.y) / 12;
            play(o, TotemAnims.land, stomp);
            turn(e, part_turn(o));
            at.x += step_x(o);
            at.z += step_z(o);
        } else {
            at.x += step_x(o);
            at.z += step_z(o);
        }
        break;
    case T_LAND: {
        const int32_t n = f;
        if (play(o, TotemAnims.land, stomp)) {
            // Once the level is over the part rests without stomping.
            if (TankLevelOver) {
                part_state(o) = T_GROUND;
                set_frame(o, 8196);
                c = 2970;
            } else {
                part_state(o) = T_STOMP;
                tank_play_on(SFX_LEAP, e);
            }
        } else if (n < 12) {
            turn(e, part_turn(o));
            at.x += step_x(o) * (12 - n) / 12;
            at.z += step_z(o) * (12 - n) / 12;
        }
        break;
    }
    case T_STOMP:
        if (play(o, TotemAnims.stomp, stomp)) {
            part_state(o) = T_GROUND;
            set_frame(o, 8196);
            c = 150;
        }
        break;
    case T_SPIT:
        if (play(o, TotemAnims.spit, spit)) {
            part_state(o) = T_ON_POLE;
            set_frame(o, 8197);
            // The pole must leave its spit state here; otherwise the part, back on the pole, would
            // start to spit again on its next frame.
            pole_to_turn();
        }
        break;
    default:
        break;
    }
    at.x = at.x < 256 ? 256 : at.x > TankArenaMaxX ? TankArenaMaxX : at.x;
    at.z = at.z < 256 ? 256 : at.z > TankArenaMaxZ ? TankArenaMaxZ : at.z;
    e->position.y = at.y;
    // When the search finds a hero, the part keeps its old x and z for this frame while its height
    // and animation go on. The hop then ends short, and the next one is aimed from there.
    if (TankRocketFindHero(at.x, at.z, 384) < 0) {
        e->position.x = at.x;
        e->position.z = at.z;
    }
    MissileCollideWithPickup(e);
}

} // namespace

void TotemBitExplode(EngineRecord *e)
{
    if (!e)
        return;
    // The blast uses the part's x and z but a fixed height, so a stomp and a hard landing give the
    // same effect.
    const LongVector at = {e->position.x, 300, e->position.z};
    tank_effect(&at, 0, &HeroModelBank[TankTotemEntry]);
    DamageTankHeroesNear(at.x, at.z, 768, 60);
    PlaySfx(SFX_STOMP, nullptr, &at, 4096, 7680, 0);
}

void InitTotemPole(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e) {
        KillNAS(o);
        return;
    }
    e->flags &= ~ENG_VISIBLE;
    TotemPole = o;
    // Must be set before a part is plotted: POLE_FREE is 0, and the bottom part would take that as
    // leave to leap.
    pole_state(o) = POLE_WAIT;
    tank_counter(o, 0) = (int16_t)(tank_crystal() ? 150 : 900);
    make_part(o, 660, TANK_TOTEM_TOP_TYPE);
    make_part(o, 330, TANK_TOTEM_BOT_TYPE);
}

void PlotTotemPole(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    int16_t &c = tank_counter(o, 0);
    switch (pole_state(o)) {
    case POLE_WAIT:
        // Once the counter is at 0 the test below runs again each frame until the box is clear, so
        // a tank standing there delays the leap for as long as it stays.
        if (c > 0 && --c > 0)
            break;
        if (tank_crystal()) {
            pole_to_turn();
        } else if (!hero_in_box(912, 1936, 513, 1535)) {
            pole_state(o) = POLE_TOP_GOES;
            c = 300;
        }
        break;
    case POLE_TOP_GOES:
        if (c > 0 && --c > 0)
            break;
        if (!hero_in_box(2112, 3136, 577, 1599))
            pole_state(o) = POLE_FREE;
        break;
    case POLE_TURN:
        if (pole_delay(o) > 0) {
            pole_delay(o)--;
            break;
        }
        // A full turn takes about 120 frames. The pole stops at the first human it faces and then
        // does nothing until the top part's animation is over.
        turn(e, 34);
        if (tank_faced_human(e) >= 0) {
            pole_state(o) = POLE_SPIT;
            if (e->sound_voice)
                StopSfx((SfxInstance *)e->sound_voice);
            tank_play_at(SFX_SPIT, e);
        }
        break;
    default:
        break;
    }
}

void InitTotemTop(NasObject *o) { InitTotemBit(o, TOP); }
void PlotTotemTop(NasObject *o) { PlotTotemBit(o, TOP); }
void InitTotemBot(NasObject *o) { InitTotemBit(o, BOTTOM); }
void PlotTotemBot(NasObject *o) { PlotTotemBit(o, BOTTOM); }
