// The weapons' objects: the eight-way missile (0x1103), the homing missile (0x1104), the shock
// ring (0x1105) and the missile explosion (0x1106) they end in.
//
// Each init takes its owner from RoundWinner (the hero whose shot is being made) and ends the
// object when that is no hero 0..3 with a model, or when an extension can't be had. The
// objects keep their state in the object's general words:
//   general[0].i[0]  owner             general[0].i[1]  heading (missiles)
//   general[1].i[0]  steps run, or the homer's target     general[1].i[1]  the homer's life
// Positions are world units; headings point back along the path (x -= speed * sin).
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/load/dbase.h"
#include "game/modes/crate/plom.h"
#include "game/modes/crate/plom_powerup_local.h"
#include "game/objects/collide.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

namespace {

// Flies, steers and ends the shots of the hero named by RoundWinner. An init fills each object's
// general words, and its plot step reads them back and moves the object on. Both missiles launch
// through start_missile and burst through plom_spawn_explosion, and the explosion, not the
// missile, hurts the heroes. The shock ring makes no explosion and strikes through HeroTakeHit
// itself. RoundWinner must name the shooter before an init runs; from then on the owner word
// counts, since another hero may fire while a shot is in the air.
constexpr int32_t EIGHTWAY_PARTS = 8, SHOX_RINGS = 7;
constexpr int32_t MISSILE_SPEED = 32, MISSILE_ACCEL = 8, MISSILE_TOP = 160;
constexpr int32_t MISSILE_GRAVITY = 1, MISSILE_FALL_TOP = 128;
constexpr int32_t EIGHTWAY_RISE = 224, HOMER_RISE = 384, HOMER_LIFE = 100, HOMER_REACH = 128;
constexpr int32_t HOMER_NEAR = 512, HOMER_HOVER = 160, ARENA_EDGE = 4096;
constexpr int32_t PART_REACH = 32;
constexpr uint16_t PART_HIT_BITS = REACT_HIT | REACT_TOUCH;
constexpr int32_t RING_RISE = 256, RING_DELAY = 5, RING_STEPS = 12, RING_GROWTH = 1280;
constexpr int32_t RING_KNOCK_SPEED = 48;
constexpr uint32_t RING_HIT = 0x8008, EXPLOSION_HIT = 0x208;
constexpr int32_t SFX_RING_HIT = 1094, SFX_EIGHTWAY = 1084, SFX_HOMER = 1083, SFX_SHOX = 1082;
constexpr int32_t EXPLOSION_RISE = 128, EXPLOSION_RADIUS = 640, EXPLOSION_STEPS = 5;
constexpr uint16_t FRAME_EIGHTWAY = 0x200E, FRAME_HOMER = 0x200F, FRAME_HOMER_TAIL = 0x2010;
constexpr uint16_t FRAME_RING = 0x2015, FRAME_EXPLOSION = 0x2010;

// Scales of the explosion, a step a frame: x, y, z.
const int32_t PlomExplodeScales[EXPLOSION_STEPS][3] = {
    {20480, 20480, 20480}, {16384, 8192, 16384}, {6144, 4096, 6144}, {2048, 2560, 2048}, {512, 512, 512},
};

int32_t &owner_of(NasObject *o) { return o->general[0].i[0]; }
int32_t &heading_of(NasObject *o) { return o->general[0].i[1]; }
int32_t &count_of(NasObject *o) { return o->general[1].i[0]; }
int32_t &life_of(NasObject *o) { return o->general[1].i[1]; }

// The range check lets callers pass a raw RoundWinner or the homer's target of -1: both give null
// instead of reading outside Heroes.
EngineRecord *owner_model(int32_t owner)
{
    return owner >= 0 && owner < 4 ? Heroes[owner].model_engine : nullptr;
}

void show_frame(SubObject *sub, int16_t entry, uint16_t frame)
{
    sub->model = &HeroModelBank[entry];
    sub->frame = frame;
    sub->flags |= SUB_VISIBLE;
}

void play_on(EngineRecord *e, int32_t sound)
{
    PlaySfx(sound, (SfxInstance **)&e->sound_voice, &e->position, PLOM_SFX_VOLUME, PLOM_SFX_PITCH, 0);
}

// The firing hero, its model and the missile's motion record; null (object ended) without.
MotionRecord *start_missile(NasObject *o, int32_t rise)
{
    EngineRecord *e = o->first_engine;
    const int32_t owner = RoundWinner;
    EngineRecord *model = owner_model(owner);
    MotionRecord *m = e && model ? AddMotion(o) : nullptr;
    if (!m || !e->first_sub) {
        KillNAS(o);
        return nullptr;
    }
    owner_of(o) = owner;
    const HeroMotion *hm = Heroes[owner].motion;
    // The hero's direction is taken unchanged, so it follows the same back-pointing rule as the
    // heading. Without a motion record the model's facing stands in; the mask keeps either within
    // 0..4095.
    heading_of(o) = hm ? hm->direction & 0xFFF : model->rs.angles.y & 0xFFF;
    e->position = model->position;
    e->position.y -= rise;
    m->h_speed = MISSILE_SPEED;
    m->h_accel = MISSILE_ACCEL;
    m->h_top = MISSILE_TOP;
    m->v_speed = 0;
    m->v_accel = MISSILE_GRAVITY;
    m->v_top = MISSILE_FALL_TOP;
    m->rising = 0;
    return m;
}

MotionRecord *motion_of(NasObject *o) { return (MotionRecord *)FindExtension(o, EXT_MOTION); }

void speed_up(MotionRecord *m)
{
    // Summed in 32 bits and capped before it is narrowed. From 32, the first step flies at 40 and
    // the sixteenth reaches the top of 160.
    const int32_t s = m->h_speed + m->h_accel;
    m->h_speed = (int16_t)(s < m->h_top ? s : m->h_top);
}

bool team_partner(int32_t owner, int32_t h)
{
    return GameInfoState.Teams != 0 && Heroes[owner].partner == h;
}

} // namespace

NasObject *plom_spawn_explosion(int32_t x, int32_t y, int32_t z, int32_t owner, int32_t sound)
{
    NasObject *o = CreateNAS(x, y - EXPLOSION_RISE, z, PLOM_MISSILE_EXPLODE_TYPE, NAS_CREATE_DEFAULT);
    if (!o)
        return nullptr;
    // InitMissileExplode puts RoundWinner in this word, which may by now be another hero who has
    // fired since, so the shooter must be written after the object is created.
    owner_of(o) = owner;
    if (sound && o->first_engine)
        play_on(o->first_engine, 1004 + Random(4));
    return o;
}

// --- The eight-way missile: eight parts flying out along the eighths of a turn -------------

void InitPlom8way(NasObject *object)
{
    if (!start_missile(object, EIGHTWAY_RISE))
        return;
    EngineRecord *e = object->first_engine;
    eng_add_subs(e, EIGHTWAY_PARTS - 1);
    for (SubObject *s = e->first_sub; s; s = s->next) {
        show_frame(s, PICKUP_MODEL_ENTRY, FRAME_EIGHTWAY);
        s->x = s->y = s->z = 0;
    }
    play_on(e, SFX_EIGHTWAY);
}

void PlotPlom8way(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    MotionRecord *m = motion_of(object);
    if (!e || !m) {
        KillNAS(object);
        return;
    }
    speed_up(m);
    // All parts share one fall speed, growing by 1 a step. After 21 steps they have dropped 1 + 2
    // + ... + 21 = 231, so a shot launched 224 above a hero at floor level lands on that step.
    const int32_t v = m->v_speed + m->v_accel;
    m->v_speed = (int16_t)(v < m->v_top ? v : m->v_top);
    const int32_t owner = owner_of(object);
    int32_t left = 0, k = 0;
    // k advances for spent parts too, so each survivor keeps its own course; counting only the
    // visible ones would swing the rest round.
    for (SubObject *s = e->first_sub; s; s = s->next, k++) {
        if (!(s->flags & SUB_VISIBLE))
            continue;
        // 512 is an eighth of the 4096-unit turn. With heading 0, part 0 flies towards -z and part
        // 2, at 1024, towards -x.
        const int32_t a = heading_of(object) + 512 * k;
        s->x -= (m->h_speed * table_sin(a)) >> 12;
        s->z -= (m->h_speed * table_cos(a)) >> 12;
        s->y += m->v_speed;
        const int32_t x = e->position.x + s->x, y = e->position.y + s->y, z = e->position.z + s->z;
        // The floor is tested first, so a landed part marks no crate. The hit test does more than
        // answer: reacting crates in reach get the owner as holder and these bits as events. A
        // solid in reach makes it answer -1, and the part flies on.
        if (y >= World_floor_level || PlomMissileHitTest(x, y, z, PART_REACH, owner, PART_HIT_BITS) >= 0) {
            plom_spawn_explosion(x, World_floor_level, z, owner, Random(4) == 0);
            s->flags &= ~SUB_VISIBLE;
            continue;
        }
        left++;
    }
    if (left == 0)
        KillNAS(object);
}

// --- The homing missile --------------------------------------------------------------------

void InitPlomHomer(NasObject *object)
{
    if (!start_missile(object, HOMER_RISE))
        return;
    EngineRecord *e = object->first_engine;
    show_frame(e->first_sub, PICKUP_MODEL_ENTRY, FRAME_HOMER);
    if (eng_add_subs(e, 1) == 1 && e->first_sub->next)
        show_frame(e->first_sub->next, PICKUP_MODEL_ENTRY, FRAME_HOMER_TAIL);
    play_on(e, SFX_HOMER);
    life_of(object) = HOMER_LIFE;

    // The hero whose bearing is nearest the heading; none when all are straight behind.
    const int32_t owner = owner_of(object);
    // The comparison is strict: differences of 300 and then 196 make the second hero the target,
    // while equal ones keep the lower number.
    int32_t target = -1, best = 2048;
    for (int32_t h = 0; h < 4; h++) {
        EngineRecord *t = Heroes[h].model_engine;
        // Heroes not in play (out, or not in the game) are never chased.
        if (h == owner || team_partner(owner, h) || !t || !HeroIsActive(h))
            continue;
        const int32_t b = get_angle(e->position.x - t->position.x, e->position.z - t->position.z);
        const int32_t d = angle_diff_abs(heading_of(object), b);
        if (d < best) {
            best = d;
            target = h;
        }
    }
    count_of(object) = target;
    e->rs.angles.y = (int16_t)heading_of(object);
    e->rs.dirty = 1;
}

void PlotPlomHomer(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    MotionRecord *m = motion_of(object);
    if (!e || !m) {
        KillNAS(object);
        return;
    }
    speed_up(m);
    const int32_t owner = owner_of(object), target = count_of(object);
    int32_t heading = heading_of(object);
    // Null for -1 and for a target whose model has gone; the homer then holds its last heading.
    if (EngineRecord *t = owner_model(target)) {
        const int32_t b = get_angle(e->position.x - t->position.x, e->position.z - t->position.z);
        // Takes the short way across zero: from 4000 to 96 is (96 - 4000) & 0xFFF = 192, so this
        // step adds 192 / 8 = 24 and gives 4024.
        const int32_t d = plom_signed_turn(heading, b);
        // Close to the bearing it turns by a fixed 64, so it wobbles round it.
        heading += (d > 63 || d < -63) ? d / 8 : (d < 0 ? -64 : 64);
        // Height is corrected only within 512 on the ground plane, by a quarter of the gap a step:
        // 400 off moves 100, then 75. Farther out the height stays, as this plot doesn't apply the
        // fall speed.
        if (mode_xz_distance((int64_t)t->position.x - e->position.x, (int64_t)t->position.z - e->position.z) < HOMER_NEAR)
            e->position.y += ((t->position.y - HOMER_HOVER) - e->position.y) / 4;
    }
    heading &= 0xFFF;
    heading_of(object) = heading;
    e->position.x -= (m->h_speed * table_sin(heading)) >> 12;
    e->position.z -= (m->h_speed * table_cos(heading)) >> 12;
    e->rs.angles.y = (int16_t)heading;
    e->rs.dirty = 1;

    const LongVector p = e->position;
    // The order decides the ending. Reaching the floor or the 100th step bursts the homer at floor
    // level; otherwise a hero in reach bursts it where it is; only after both does the edge test
    // remove it without a blast.
    if (p.y >= World_floor_level || --life_of(object) <= 0) {
        plom_spawn_explosion(p.x, World_floor_level, p.z, owner, 1);
        KillNAS(object);
    } else if (plom_hero_near(p.x, p.y, p.z, HOMER_REACH, owner) >= 0) {
        // plom_hero_near looks at heroes only, so crates don't stop a homer. Of the heroes in play
        // it leaves out just the owner, so a team partner can set it off.
        plom_spawn_explosion(p.x, p.y, p.z, owner, 1);
        KillNAS(object);
    } else if (p.x < -ARENA_EDGE || p.x > ARENA_EDGE || p.z < -ARENA_EDGE || p.z > ARENA_EDGE) {
        KillNAS(object);
    }
}

// --- The shock ring: seven rings one after another around the owner --------------------------

void InitPlomShox(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    const int32_t owner = RoundWinner;
    EngineRecord *model = owner_model(owner);
    if (!e || !e->first_sub || !model) {
        KillNAS(object);
        return;
    }
    owner_of(object) = owner;
    count_of(object) = 0;
    e->position = model->position;
    eng_add_subs(e, SHOX_RINGS - 1);
    for (SubObject *s = e->first_sub; s; s = s->next) {
        show_frame(s, CRATE_MODEL_ENTRY, FRAME_RING);
        // show_frame has just made the ring visible; it is hidden again because the plot reveals
        // each ring when its turn comes.
        s->flags &= ~SUB_VISIBLE;
        s->x = s->z = 0;
        s->y = -RING_RISE;
        s->rs.scale_on = 1;
        s->rs.order = ROT_XYZ;
        s->rs.scale = {4096, 4096, 4096};
        s->rs.dirty = 1;
    }
    play_on(e, SFX_SHOX);
}

void PlotPlomShox(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    const int32_t owner = owner_of(object);
    EngineRecord *model = owner_model(owner);
    const int32_t f = count_of(object);
    // The last ring starts at step 30 and lasts 12, so steps 0 to 41 are played and 42 ends the
    // object. Without the owner's model the rings have nothing to follow and end early.
    if (!e || !model || f >= RING_DELAY * (SHOX_RINGS - 1) + RING_STEPS) {
        KillNAS(object);
        return;
    }
    e->position = model->position;
    int32_t largest = 0, k = 0;
    for (SubObject *s = e->first_sub; s && k < SHOX_RINGS; s = s->next, k++) {
        // Ring k shows from step 5k to 5k + 11. At step 12 ring 0 has just gone and ring 1 has age
        // 7, so the largest size falls from 19456 to 14336.
        const int32_t age = f - RING_DELAY * k;
        if (age < 0)
            continue;
        if (age >= RING_STEPS) {
            s->flags &= ~SUB_VISIBLE;
            continue;
        }
        const int32_t size = 4096 + RING_GROWTH * (age + 1);
        s->rs.scale.x = s->rs.scale.z = size;
        s->rs.dirty = 1;
        s->flags |= SUB_VISIBLE;
        if (size > largest)
            largest = size;
    }
    count_of(object) = f + 1;
    if (largest == 0)
        return;
    // Reach follows the widest ring showing: 5376 gives 64 + 168 = 232, and 19456 gives 64 + 608 =
    // 672.
    const int32_t reach = 64 + largest / 32;
    const LongVector c = e->position;
    const int32_t h = PlomMissileHitTest(c.x, c.y - RING_RISE, c.z, reach, owner, PART_HIT_BITS);
    if (h < 0)
        return;
    HeroSlot &victim = Heroes[h];
    // The rings are tested at every step, so a hero still flashing or recovering is passed over,
    // or one shot could strike it again and again.
    if (victim.flash_timer || hero_recovery(victim) || !victim.model_engine)
        return;
    const LongVector &vp = victim.model_engine->position;
    // Points from the victim back to the centre, so subtracting along it below sends the hero
    // outward.
    const int32_t b = get_angle(c.x - vp.x, c.z - vp.z);
    if (HeroMotion *vm = victim.motion) {
        vm->push_direction = (uint16_t)b;
        vm->push_speed = RING_KNOCK_SPEED;
        if (vm->move_mode == 2 || vm->move_mode == 3) {
            vm->x_velocity -= (3 * table_sin(b)) >> 8;
            vm->z_velocity -= (3 * table_cos(b)) >> 8;
        }
    }
    HeroTakeHit(h, 0, owner, RING_HIT, SFX_RING_HIT);
}

// --- The missile explosion -----------------------------------------------------------------

void InitMissileExplode(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(object);
        return;
    }
    owner_of(object) = RoundWinner;
    count_of(object) = 0;
    show_frame(e->first_sub, PICKUP_MODEL_ENTRY, FRAME_EXPLOSION);
    e->rs.scale_on = 1;
    e->rs.scale = {PlomExplodeScales[0][0], PlomExplodeScales[0][1], PlomExplodeScales[0][2]};
    e->rs.dirty = 1;
}

void PlotMissileExplode(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    const int32_t step = count_of(object);
    if (!e || step < 0 || step >= EXPLOSION_STEPS) {
        KillNAS(object);
        return;
    }
    e->rs.scale = {PlomExplodeScales[step][0], PlomExplodeScales[step][1], PlomExplodeScales[step][2]};
    e->rs.dirty = 1;
    // Applied on the second step alone, so a blast hurts once however long it shows, and the owner
    // is read after plom_spawn_explosion has written it.
    if (step == 1)
        HurtHeroesInRadius(object, EXPLOSION_RADIUS, owner_of(object), EXPLOSION_HIT, 0);
    count_of(object) = step + 1;
}
