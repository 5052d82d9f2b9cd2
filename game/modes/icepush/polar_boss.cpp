// Level 22's boss machine (0x1619): it circles an ellipse far out behind the floe carrying the
// bear boss (0x1622); in even phases it throws a wave of bears, in odd ones (after a sniper hit,
// or from phase 5 on whatever happens) a big missile (0x1621) that breaks the floe down a stage;
// between waves it drops the sniper rifle. Also the fight's empty types, its animations, the
// off-ice test of the bears and the questions the test player and the fight log ask.
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/icepush_boss.inc"
#include "game/modes/icepush/polar_boss.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

// Points at the boss itself, not at a bear. InitPolarBoss sets it, and polar_boss_start clears it
// before each new boss is created.
OVL_MODE(polar) NasObject *HulkrimNas;

namespace {

constexpr int32_t SCENE_DEPTH = 768, BIG_MISSILE_SCALE = 8192;
constexpr uint16_t BIG_MISSILE_FRAME = 0x201A;
constexpr int32_t BEAR_RISE = 1500, WAVE_Z = -1792, WAVE_X = 896;
enum : int32_t {
    SFX_BOSS = 550, SFX_THROW = 551, SFX_MISSILE_A = 557, SFX_MISSILE_B = 555, SFX_BLAST = 559,
    SFX_LAUGH = 571,
};

// The boss's voices (its own and the bear boss's) are kept beside the objects, by pool slot.
struct Voices {
    // The handles let a later state silence what an earlier one started: throw_wave stops the
    // boss's voice, circle the bear boss's. One-shot sounds pass no handle and play out.
    SfxInstance *boss, *bear;
};
OVL_MODE(polar) Voices BossVoices;

// The boss, bear boss, bear and big missile records share one extension type, so the cast is
// unchecked: T must be the record that the object's own Init attached.
template <typename T>
T *record(NasObject *o)
{
    return o ? (T *)FindExtension(o, POLAR_EFFECT_EXT_TYPE) : nullptr;
}

// Clears the record but not its NasExtension header, which AddExt has already filled in. Gives
// null when the extension could not be added, and the Init functions then kill their object.
template <typename T>
T *new_record(NasObject *o)
{
    T *r = (T *)AddExt(o, sizeof(T), POLAR_EFFECT_EXT_TYPE);
    if (r)
        std::memset((uint8_t *)r + sizeof(NasExtension), 0, sizeof(T) - sizeof(NasExtension));
    return r;
}

// Figure 2 is a bear and 0 the boss; any other figure reads the bear boss's rows. Boss and bear
// boss share one label count, so their two tables must stay the same length.
const PolarAnimRow *anim_row(int32_t figure, int32_t label)
{
    if (figure == 2)
        return label >= 0 && label < PolarBearLabels ? &PolarBearAnims[label] : nullptr;
    if (label < 0 || label >= PolarBossLabels)
        return nullptr;
    return figure == 0 ? &PolarBossAnims[label] : &PolarBearBossAnims[label];
}

// Brings an angle difference into -2048..2047, the short way round a 4096-step turn: 3900 becomes
// -196.
int32_t wrap(int32_t d) { return ((d + 2048) & 4095) - 2048; }

void set_depth(EngineRecord *e, int32_t depth)
{
    if (e && e->first_sub) {
        e->first_sub->fixed_depth = (int16_t)depth;
        e->first_sub->flags |= SUB_FIXED_DEPTH;
    }
}

// A label without a row, or whose row shows frame 0, leaves the current frame standing.
void show_frame(NasObject *o, int32_t figure, int32_t label)
{
    EngineRecord *e = o ? o->first_engine : nullptr;
    const uint16_t f = polar_anim_frame(figure, label);
    if (e && e->first_sub && f)
        e->first_sub->frame = f;
}

// The boss's drawables are objects of their own, which the arena's clearing may hand to others:
// each is used only while it is still a live object of its type.
EngineRecord *live_engine(NasObject *o, NasFn update)
{
    return o && (o->status & NAS_ALIVE) && o->update == update ? o->first_engine : nullptr;
}

// Checks that the object is alive and of its type before looking for the record, because
// b->bearBoss may outlive the object it was set to.
BearBossRecord *bear_boss(PolarBossRecord *b)
{
    NasObject *o = b ? b->bearBoss : nullptr;
    if (!o || !(o->status & NAS_ALIVE) || o->update != PlotBearBoss)
        return nullptr;
    return record<BearBossRecord>(o);
}

void bear_boss_label(PolarBossRecord *b, int32_t label)
{
    if (BearBossRecord *r = bear_boss(b)) {
        polar_anim_start(&r->cursor, label);
        show_frame(b->bearBoss, 1, label);
    }
}

void boss_label(NasObject *o, PolarBossRecord *b, int32_t label)
{
    polar_anim_start(&b->cursor, label);
    show_frame(o, 0, label);
}

void play(int32_t sound, SfxInstance **voice, const LongVector *at)
{
    PlaySfx(sound, voice, at, 4096, 0x1E00, 0);
}

// Clearing the handle makes repeated calls harmless, which circle relies on as it calls this each
// frame.
void stop(SfxInstance **voice)
{
    if (*voice)
        StopSfx(*voice);
    *voice = nullptr;
}

// Null when the bear boss is gone; play then hands PlaySfx no position.
const LongVector *where(NasObject *o)
{
    const EngineRecord *e = live_engine(o, PlotBearBoss);
    return e ? &e->position : nullptr;
}

// The even phases' attack. It leaves the phase odd and the state waiting, so wait_for_bears drops
// the rifle once this wave is gone.
void throw_wave(NasObject *o, PolarBossRecord *b)
{
    static const int32_t Labels[4] = {1, 3, 5, 5};
    static const int32_t Counts[4] = {1, 2, 3, 3};
    struct Angle {
        int32_t base, spread;
    };
    // Each bear's throw angle is base plus a random part of spread, in 4096ths of a turn. In the
    // second wave the first bear draws from 0 up and the second from 1024 up, so they leave in
    // different quarters.
    static const Angle Angles[4][3] = {
        {{0, 4096}, {0, 0}, {0, 0}},
        {{0, 1024}, {1024, 1024}, {0, 0}},
        {{1024, 682}, {1706, 682}, {2388, 682}},
        {{2048, 120}, {2429, 120}, {2730, 120}},
    };
    static const int32_t OffsetX[3][3] = {{0, 0, 0}, {-WAVE_X, WAVE_X, 0}, {-WAVE_X, WAVE_X, 0}};
    // Phases 0, 2, 4 and 6 give waves 0 to 3, with 1, 2, 3 and 3 bears.
    const int32_t k = (b->phase / 2) & 3;
    bear_boss_label(b, 1);
    boss_label(o, b, Labels[k]);
    const LongVector at = o->first_engine->position;
    const int32_t level = GameInfoState.LevelNumber;
    const int32_t n = level >= 0 && level < (int32_t)sizeof GameInfoState.LevelTuning ? GameInfoState.LevelTuning[level] : 0;
    const int32_t threshold = polar_boss_water_threshold(n);
    const int32_t count = Counts[k];
    // CreateNAS must have run the bear's Init by the time it returns, as the record is looked up
    // straight away. The random draws are made even without a record, so a failed bear does not
    // shift the sequence for the next ones.
    for (int32_t i = 0; i < count; i++) {
        NasObject *bear = CreateNAS(at.x + OffsetX[count - 1][i], at.y - BEAR_RISE, at.z + WAVE_Z, POLAR_HULKRIM_TYPE,
                                    NAS_CREATE_DEFAULT);
        HulkrimRecord *h = record<HulkrimRecord>(bear);
        const int32_t angle = Angles[k][i].base + Random(Angles[k][i].spread);
        if (h)
            h->throwAngle = angle;
        // The first bear of a wave is left out of the water draw, so a wave of one has no water
        // bear from here.
        if (i >= 1) {
            const int32_t r = Random(4096);
            if (h && r < threshold)
                h->water = 1;
        }
    }
    b->thrown = 1;
    b->state = PBOSS_WAITING;
    b->phase++;
    stop(&BossVoices.boss);
    play(SFX_THROW, &BossVoices.bear, where(b->bearBoss));
}

// The odd phases' attack. The phase becomes even before the missile lands, and PlotBigMissile
// picks the floe's stage by that advanced value.
void fire_big_missile(NasObject *o, PolarBossRecord *b)
{
    struct Aim {
        int32_t a, b;
    };
    // Cosine angles for x and z. Scaled by 3/8 of 4096 they give four corners around the origin:
    // phase 1 aims at about (-1086, 1086), phase 3 at (1086, 1086), phase 5 at (1086, -1086) and
    // phase 7 at (-1086, -1086).
    static const Aim Aims[4] = {{2560, 3584}, {3584, 512}, {512, 1536}, {1536, 2560}};
    const Aim &aim = Aims[(b->phase / 2) & 3];
    bear_boss_label(b, 1);
    boss_label(o, b, 7);
    const LongVector at = o->first_engine->position;
    NasObject *m = CreateNAS(at.x, at.y, at.z, POLAR_BIG_MISSILE_TYPE, NAS_CREATE_DEFAULT);
    // Overwrites the start and target that InitBigMissile set to the missile's own position;
    // without this the arc would have nowhere to go.
    if (BigMissileRecord *r = record<BigMissileRecord>(m)) {
        r->start = at;
        r->target = {table_cos(aim.a) * 3 / 8, 0, table_cos(aim.b) * 3 / 8};
    }
    b->state = PBOSS_WAITING;
    b->phase++;
}

// One frame on the ellipse. x swings 3072 to either side and z runs from 9216 at angle 0, the far
// point, to 7168 at angle 2048, the point nearest the floe. Attacks start here when the angle
// enters the phase's window and ready is set.
void circle(NasObject *o, PolarBossRecord *b)
{
    EngineRecord *e = o->first_engine;
    stop(&BossVoices.bear);
    const int32_t a = b->pathAngle;
    // The point 32 steps further along the same ellipse, used as the direction of travel.
    const int32_t lx = table_cos(a + 3104) * 3 / 4, lz = table_cos(a + 32) / 4 + 8192;
    // The bear boss and the camera marker take the position from before this frame's step, so they
    // ride one frame behind the machine.
    if (EngineRecord *bb = live_engine(b->bearBoss, PlotBearBoss)) {
        bb->position = e->position;
        bb->rs.dirty = 1;
    }
    if (EngineRecord *cam = live_engine(b->bearCam, PlotBearCam)) {
        cam->position = e->position;
        cam->position.y -= 1024;
    }
    const int32_t towards = polar_boss_direction(e->position, {lx, 0, lz});
    const int32_t yaw = e->rs.angles.y;
    // Turns by a quarter of what is left plus a constant 256. The two cancel when the difference
    // is -1024, so the model settles a quarter turn away from its direction of travel rather than
    // along it.
    e->rs.angles.y = (int16_t)((yaw + wrap(towards - yaw) / 4 + 256) & 4095);
    e->rs.dirty = 1;
    e->position.x = table_cos(a + 3072) * 3 / 4;
    e->position.z = table_cos(a) / 4 + 8192;
    b->pathAngle = (a + b->speed) & 0xFFF;
    if (!b->ready)
        return;
    const int32_t p = b->pathAngle;
    if (!(b->phase & 1)) {
        // Waves start shortly before the near point. The window is 199 steps wide, so at speed 12
        // or 4 it cannot be stepped over. Above phase 6 no more waves come.
        if (b->phase <= 6 && p >= 1801 && p <= 1999) {
            b->state = PBOSS_ATTACKING;
            b->ready = 0;
            b->speed = 4;
        }
        return;
    }
    // The missile's window lies around the far point and spans the wrap: 3901..4095 and 0..299.
    // After phase 7 the boss circles on without attacking.
    if (b->phase > 7 || !(p < 300 || p >= 3901))
        return;
    // In phases 1 and 3 a missile must be earned with a sniper hit. Without one the phase steps
    // back, say from 3 to 2, and as ready stays set the same wave is thrown again at the next near
    // point, followed by another rifle. Phases 5 and 7 fire regardless.
    if (!b->hit && (b->phase == 1 || b->phase == 3)) {
        b->phase--;
        return;
    }
    b->state = PBOSS_ATTACKING;
    b->ready = 0;
    b->hit = 0;
}

// Also runs after a big missile. With no bears about, the boss is circling again on the next frame
// while the missile is still in the air; the phase is even by then, so no rifle drops.
void wait_for_bears(PolarBossRecord *b)
{
    if (PolarBears)
        return;
    b->state = PBOSS_CIRCLING;
    play(SFX_BOSS, &BossVoices.boss, nullptr);
    b->ready = 1;
    if (b->phase & 1) {
        const LongVector fx = {0, -1792, 0};
        SpawnModelFx(5, &fx, &HeroModelBank[POLAR_EFFECTS_ENTRY]);
        CreateNAS(0, -1536, 0, POLAR_SNIPER_TYPE, NAS_CREATE_DEFAULT);
    }
}

// Counts the frames on which the bear boss's animation stands at frame 1. The first three laugh,
// the fourth returns it to label 0 and ends in PBOSS_DONE. With gloats at 4, PlotPolarBoss does
// not start the gloating over.
void gloat(PolarBossRecord *b)
{
    BearBossRecord *r = bear_boss(b);
    if (!r || r->cursor.frame != 1)
        return;
    if (++b->gloats >= 4) {
        bear_boss_label(b, 0);
        b->state = PBOSS_DONE;
    } else {
        play(SFX_LAUGH, nullptr, where(b->bearBoss));
    }
}

// The draws the boss makes and throws away, every few frames.
void idle_draws(PolarBossRecord *b)
{
    // The test comes before the decrement, so a wait of 5 gives six quiet frames and the draws
    // fall on the seventh.
    if (b->randomWait-- >= 0)
        return;
    // The results are dropped, but the 32 draws advance the random sequence. Removing them would
    // change what later draws, such as the throw angles, receive.
    for (int32_t round = 0; round < 4; round++) {
        for (int32_t k = 0; k < 4; k++)
            Random(1024);
        for (int32_t k = 0; k < 4; k++)
            Random(1524);
    }
    b->randomWait = 5 + Random(4);
}

} // namespace

void polar_anim_start(PolarAnim *a, int32_t label)
{
    a->label = label;
    a->frame = 0;
}

// Advances first and compares afterwards, so an event at frame 0 is not reported when a label
// starts, only when it wraps or ends.
int32_t polar_anim_run(int32_t figure, PolarAnim *a, int32_t *ended)
{
    *ended = 0;
    const PolarAnimRow *row = anim_row(figure, a->label);
    if (!row || row->frames <= 0)
        return 0;
    // A held label already on its last frame reports neither end nor event again. One with a
    // single frame is there from the start and so never reports an end.
    if (row->holds && a->frame >= row->frames - 1)
        return 0;
    a->frame++;
    // With 10 frames a held label stops at frame 9 and sets *ended on that one call.
    if (row->holds && a->frame >= row->frames - 1) {
        a->frame = row->frames - 1;
        *ended = 1;
    } else if (a->frame >= row->frames) {
        if (row->loops) {
            a->frame = 0;
        } else {
            *ended = 1;
            // A label that neither holds nor loops falls back to label 0. Callers seeing *ended
            // then show the cursor's label, which is already the new one.
            polar_anim_start(a, 0);
        }
    }
    return row->event_at >= 0 && a->frame == row->event_at ? 1 : 0;
}

uint16_t polar_anim_frame(int32_t figure, int32_t label)
{
    const PolarAnimRow *row = anim_row(figure, label);
    return row ? row->shown : 0;
}

DbaseEntry *polar_boss_scene_model()
{
    const int32_t v = GameInfoState.LevelVariant;
    if (!LevelRecs || v < 0 || v >= LevelRecordCount)
        return nullptr;
    // Entry 0 counts as no model, as does one past the bank's end.
    const int32_t e = LevelRecs[v].map_entry;
    return e > 0 && e < HeroModelCount ? &HeroModelBank[e] : nullptr;
}

int32_t polar_boss_direction(const LongVector &from, const LongVector &to)
{
    int64_t dx = (int64_t)to.x - from.x, dz = (int64_t)to.z - from.z;
    // Halving both parts together keeps the direction while bringing them into get_angle's 32
    // bits. A difference of 4294967295 takes two halvings to reach 1073741823.
    while (dx > INT32_MAX / 2 || dx < INT32_MIN / 2 || dz > INT32_MAX / 2 || dz < INT32_MIN / 2) {
        dx /= 2;
        dz /= 2;
    }
    return get_angle((int32_t)dx, (int32_t)dz) & 4095;
}

// Rises in a straight line from 184 at 10 to 3680 at 29, then stays at 3686: of 4096, from about 4
// to 90 percent.
int32_t polar_boss_water_threshold(int32_t n)
{
    if (n < 10)
        return 0;
    if (n <= 29)
        return 184 * n - 1656;
    return 3686;
}

// An index outside 0..3 counts as out, so callers may pass a partner or leader number unchecked.
int32_t polar_boss_hero_out(int32_t hero)
{
    if (hero < 0 || hero > 3)
        return 1;
    return (Heroes[hero].status & HERO_OUT) != 0;
}

int32_t polar_boss_humans_out()
{
    const GameInfo &g = GameInfoState;
    if (!g.Teams)
        return polar_boss_hero_out(0);
    const int32_t leader = g.TeamLeaderA;
    if (leader < 0 || leader > 3)
        return 1;
    return polar_boss_hero_out(leader) && polar_boss_hero_out(Heroes[leader].partner);
}

// Checks life and type on every call, since polarbossnas may still point at an object that has
// died or been reused.
PolarBossRecord *polar_boss()
{
    NasObject *o = polarbossnas;
    if (!o || !(o->status & NAS_ALIVE) || o->update != PlotPolarBoss)
        return nullptr;
    return record<PolarBossRecord>(o);
}

// *out is cleared even when 0 is returned. The pointers lead into the live record, so they hold
// only while the boss lives and should be fetched anew rather than kept.
int32_t polar_boss_for_sniper(PolarSniperBoss *out)
{
    PolarBossRecord *b = polar_boss();
    *out = {};
    if (!b)
        return 0;
    out->machine = polarbossnas;
    out->bearBoss = live_engine(b->bearBoss, PlotBearBoss) ? b->bearBoss : nullptr;
    out->speed = &b->speed;
    out->hit = &b->hit;
    out->state = &b->state;
    out->label = polar_boss_label;
    return 1;
}

// Any object other than the machine or its current bear boss is ignored.
void polar_boss_label(NasObject *object, int32_t label)
{
    PolarBossRecord *b = polar_boss();
    if (!b || !object)
        return;
    if (object == polarbossnas)
        boss_label(object, b, label);
    else if (object == b->bearBoss)
        bear_boss_label(b, label);
}

void polar_boss_start()
{
    // The fight's mesh animations queued: the boss and the bear boss show the map scene's models,
    // the bears the boss level's model set (a row already loaded or on its way is left be).
    dbase_load_all_mesh_anims(polar_boss_scene_model());
    dbase_load_all_mesh_anims(&HeroModelBank[POLAR_BOSS_ENTRY]);
    PolarSniperHooks.boss = polar_boss_for_sniper;
    // These resets must come before CreateNAS: InitPolarBoss stores the boss's voice handle and
    // HulkrimNas, and a later reset would wipe them.
    BossVoices = {};
    HulkrimNas = nullptr;
    polarbossnas = nullptr;
    NasObject *o = CreateNAS(0, 0, 9216, POLAR_BOSS_TYPE, NAS_CREATE_DEFAULT);
    // InitPolarBoss may have killed the object for want of an engine, record or drawable, so it is
    // kept only if still alive and of the right type.
    polarbossnas = o && (o->status & NAS_ALIVE) && o->update == PlotPolarBoss ? o : nullptr;
}

void InitPolarBoss(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    PolarBossRecord *b = new_record<PolarBossRecord>(object);
    if (!e || !b || !e->first_sub) {
        KillNAS(object);
        return;
    }
    AddCamera(object);
    BossState.mode_words[0] = BossState.mode_words[1] = 0;
    BossState.status = 0;
    BossState.timer = 0;
    HulkrimNas = object;
    polar_anim_start(&b->cursor, 0);
    b->bearBoss = CreateNAS(e->position.x, e->position.y, e->position.z, POLAR_BEAR_BOSS_TYPE, NAS_CREATE_DEFAULT);
    b->bearCam = CreateNAS(e->position.x, 0, e->position.z, POLAR_BEAR_CAM_TYPE, NAS_CREATE_DEFAULT);
    if (b->bearCam)
        AddCamera(b->bearCam);
    e->first_sub->model = polar_boss_scene_model();
    e->first_sub->frame = polar_anim_frame(0, 0);
    set_depth(e, SCENE_DEPTH);
    BossState.health = POLAR_BOSS_HEALTH;
    // Hero 3's slot has no player in this fight; its meter holds the boss's strength.
    if (PolarHeroExt *x = polar_hero_ext(3))
        x->meter = POLAR_BOSS_METER;
    b->state = PBOSS_CIRCLING;
    b->randomWait = 0;
    // Angle 0 is the ellipse's far point (0, 9216), exactly where polar_boss_start places the
    // object.
    b->pathAngle = 0;
    b->ready = 1;
    b->thrown = 0;
    b->phase = 0;
    b->hit = 0;
    b->speed = 12;
    b->gloats = 0;
    play(SFX_BOSS, &BossVoices.boss, &e->position);
    e->rs.angles.y = 2048;
    e->rs.dirty = 1;
}

// Order matters: the animation runs before the state, so a label started by an attack begins
// counting on the next frame, and the gloating check comes before the switch, so it overrides an
// attack due this frame.
void PlotPolarBoss(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    PolarBossRecord *b = record<PolarBossRecord>(object);
    if (!e || !b)
        return;
    const int32_t out = polar_boss_humans_out();
    if (out)
        CameraMode = 0;
    polarbossnas = object;
    int32_t ended = 0;
    // Leaves the throw event in the object, where the waiting bears can read it through
    // HulkrimNas. It is rewritten each frame and so stands for one frame only.
    object->general[0].i[0] = polar_anim_run(0, &b->cursor, &ended);
    if (ended)
        show_frame(object, 0, b->cursor.label);
    EngineRecord *bb = live_engine(b->bearBoss, PlotBearBoss);
    if (b->state != PBOSS_BEATEN && bb) {
        // Faces hero 0, or hero 1 once hero 0 is out.
        const int32_t h = polar_boss_hero_out(0) ? 1 : 0;
        if (const EngineRecord *he = Heroes[h].model_engine) {
            // Measured from the hero to the boss, the reverse of the bear boss's line of sight.
            // Swapping the arguments would turn the model half round.
            bb->rs.angles.y = (int16_t)polar_boss_direction(he->position, e->position);
            bb->rs.dirty = 1;
        }
    }
    // gloats is still 0 the first time, which lets this interrupt any other state, even a beaten
    // boss. The extra laugh here is for play without teams.
    if (out && b->gloats == 0 && b->state != PBOSS_GLOATING) {
        b->state = PBOSS_GLOATING;
        bear_boss_label(b, 7);
        if (!GameInfoState.Teams)
            play(SFX_LAUGH, nullptr, where(b->bearBoss));
    }
    idle_draws(b);
    switch (b->state) {
    case PBOSS_CIRCLING:
        circle(object, b);
        break;
    case PBOSS_ATTACKING:
        if (b->phase & 1)
            fire_big_missile(object, b);
        else
            throw_wave(object, b);
        break;
    case PBOSS_WAITING:
        wait_for_bears(b);
        break;
    case PBOSS_GLOATING:
        gloat(b);
        break;
    default:
        break;
    }
}

void InitBearBoss(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    BearBossRecord *r = new_record<BearBossRecord>(object);
    if (!e || !r || !e->first_sub) {
        KillNAS(object);
        return;
    }
    e->first_sub->model = polar_boss_scene_model();
    set_depth(e, SCENE_DEPTH);
    polar_anim_start(&r->cursor, 0);
    e->first_sub->frame = polar_anim_frame(1, 0);
}

// Advances the cursor that gloat counts by, so the gloating moves on only while this object is
// live.
void PlotBearBoss(NasObject *object)
{
    BearBossRecord *r = record<BearBossRecord>(object);
    if (!r)
        return;
    int32_t ended = 0;
    polar_anim_run(1, &r->cursor, &ended);
    if (ended)
        show_frame(object, 1, r->cursor.label);
}

void InitBigMissile(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    BigMissileRecord *r = new_record<BigMissileRecord>(object);
    if (!e || !r || !e->first_sub) {
        KillNAS(object);
        return;
    }
    e->first_sub->model = &HeroModelBank[POLAR_EFFECTS_ENTRY];
    e->first_sub->frame = BIG_MISSILE_FRAME;
    e->rs.order = ROT_ZYX;
    // 4096 is full size, so the missile is drawn twice as large.
    e->rs.scale = {BIG_MISSILE_SCALE, BIG_MISSILE_SCALE, BIG_MISSILE_SCALE};
    e->rs.scale_on = 1;
    e->rs.dirty = 1;
    // Defaults for a missile created without an aim; fire_big_missile replaces both.
    r->start = e->position;
    r->target = e->position;
    r->arc.gravity = 16;
    r->arc.horizontal_speed = 150;
    r->arc.landing_height = Heroes[0].model_engine ? Heroes[0].model_engine->position.y : 0;
    play(SFX_MISSILE_A, nullptr, &e->position);
    play(SFX_MISSILE_B, nullptr, &e->position);
}

// Flies until ArcUpdate reports the landing, then breaks the floe, explodes and dies. Without a
// live boss the blast still plays but the floe stays as it is.
void PlotBigMissile(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    BigMissileRecord *r = record<BigMissileRecord>(object);
    if (!e || !r)
        return;
    e->rs.dirty = 1;
    if (!ArcUpdate(&r->start, &r->target, &r->arc, &e->position))
        return;
    e->position.y = 32;
    SpawnModelFx(0, &e->position, &HeroModelBank[POLAR_EFFECTS_ENTRY]);
    if (PolarBossRecord *b = polar_boss()) {
        b->ready = 1;
        static const int32_t Stages[3] = {POLAR_STAGE_A, POLAR_STAGE_B, POLAR_STAGE_C};
        // Phase 2 shows stage A, 4 stage B and 6 stage C. HulkrimOffIce reads this same frame
        // number, so the picture and the bears' footing change together.
        if ((b->phase == 2 || b->phase == 4 || b->phase == 6) && bossmapsub)
            bossmapsub->frame = (uint16_t)Stages[b->phase / 2 - 1];
        // The fourth missile hides the floe altogether and sends the heroes still in play off the
        // ice, hero 1 only in team play.
        if (b->phase == 8) {
            if (bossmapsub)
                bossmapsub->flags &= ~SUB_VISIBLE;
            if (!polar_boss_hero_out(0))
                SetHeroAction(0, POLAR_ACT_OFF_ICE);
            if (GameInfoState.Teams && !polar_boss_hero_out(1))
                SetHeroAction(1, POLAR_ACT_OFF_ICE);
        }
        b->state = PBOSS_CIRCLING;
    }
    play(SFX_BLAST, nullptr, &e->position);
    KillNAS(object);
}

void InitRockProjectile(NasObject *) {}
void PlotRockProjectile(NasObject *) {}
void InitBossTransmuter(NasObject *) {}
void PlotBossTransmuter(NasObject *) {}
void InitBearCam(NasObject *) {}
// Empty, yet needed: live_engine recognises the camera marker by this function's address, and
// circle moves it.
void PlotBearCam(NasObject *) {}

// Signed distance of the point from the edge, measured along direction a; up to 128 outside still
// counts as inside. With a = 0 a point 100 short of ex passes and one 129 short fails. The
// products are taken in 64 bits so that far points don't overflow.
int32_t polar_boss_edge_inside(int32_t px, int32_t pz, int32_t ex, int32_t ez, int32_t a)
{
    const int64_t u = ((int64_t)px - ex) * table_cos(-a) / 4096;
    const int64_t v = ((int64_t)pz - ez) * table_cos(3072 - a) / 4096;
    return u - v >= -128;
}

// Inside means on the inner side of every edge, which describes a convex zone. The call for edge 0
// also gives the edge count; a zone with no edges, or an edge that can't be read, ends the test as
// inside.
int32_t polar_boss_zone_inside(int32_t x, int32_t z, int32_t zone)
{
    MapZoneEdgeRecord edge;
    const int32_t n = MapZoneEdge(zone, 0, &edge);
    for (int32_t i = 0; i < n; i++) {
        if (MapZoneEdge(zone, i, &edge) < 0)
            return 1;
        if (!polar_boss_edge_inside(x, z, edge.x, edge.z, edge.direction))
            return 0;
    }
    return 1;
}

// Zone 0 is the whole floe. Stage A loses zone 1, stage B zone 2, and stage C leaves just zone 3.
// Without a map drawable the floe counts as whole; an unlisted frame counts as no ice at all. The
// height is ignored.
int32_t HulkrimOffIce(int32_t x, int32_t, int32_t z)
{
    const int32_t stage = bossmapsub ? (int32_t)bossmapsub->frame : (int32_t)POLAR_STAGE_WHOLE;
    switch (stage) {
    case POLAR_STAGE_A: return polar_boss_zone_inside(x, z, 1) || !polar_boss_zone_inside(x, z, 0);
    case POLAR_STAGE_B: return polar_boss_zone_inside(x, z, 2) || !polar_boss_zone_inside(x, z, 0);
    case POLAR_STAGE_C: return !polar_boss_zone_inside(x, z, 3);
    case POLAR_STAGE_WHOLE: return !polar_boss_zone_inside(x, z, 0);
    default: return 1;
    }
}

int32_t CountBears()
{
    int32_t n = 0;
    // The cap ends the walk even if the group's links were to form a ring.
    for (NasObject *o = PolarBears; o && n < 1 << 20; o = o->group_next)
        n++;
    return n;
}

NasObject *PolarFirstBear() { return PolarBears; }

// Reads the first word after the header, HulkrimRecord's state; -1 means no record.
int32_t PolarBearState(NasObject *object)
{
    const int32_t *w = object ? (const int32_t *)record<NasExtension>(object) : nullptr;
    return w ? w[sizeof(NasExtension) / 4] : -1;
}

int32_t PolarBearFireIn(NasObject *object)
{
    const int32_t *w = object ? (const int32_t *)record<NasExtension>(object) : nullptr;
    // Word 2 after the header is fireIn, so state, retarget and fireIn must stay the record's
    // first three fields in that order.
    return w ? w[sizeof(NasExtension) / 4 + 2] : 0;
}

int32_t PolarHeroMeter(int32_t hero)
{
    const PolarHeroExt *x = hero >= 0 && hero < 4 ? polar_hero_ext(hero) : nullptr;
    return x ? x->meter : 0;
}

// Returns x and puts the height of the body's middle into *y. Both are 0 without a live bear boss,
// which cannot be told from a boss at x 0 by the return value alone.
int32_t PolarBossBodyAim(int32_t *y)
{
    *y = 0;
    PolarBossRecord *b = polar_boss();
    NasObject *o = b ? b->bearBoss : nullptr;
    EngineRecord *e = o && (o->status & NAS_ALIVE) ? o->first_engine : nullptr;
    if (!e)
        return 0;
    int32_t middle = 0;
    if (SubObject *s = e->first_sub)
        if (const CollisionBox *box = SubFindFlagPoint(s, 1, 0)) {
            // The box is in model units, so its middle takes the object's scale and then the
            // drawable's, each with 4096 as one: a middle of -600 at scale 8192 becomes -1200.
            int64_t m = ((int64_t)box->bottom + box->top) / 2;
            if (e->rs.scale_on)
                m = m * e->rs.scale.y / 4096;
            if (s->rs.scale_on)
                m = m * s->rs.scale.y / 4096;
            middle = (int32_t)m;
        }
    const int64_t aim = (int64_t)e->position.y + middle;
    *y = aim > INT32_MAX ? INT32_MAX : aim < INT32_MIN ? INT32_MIN : (int32_t)aim;
    return e->position.x;
}
