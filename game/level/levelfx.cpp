// The common level effects: ambience, the break effects, the thrown-object motion and the
// common effect objects.
#include "game/level/levelfx.h"

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/load/dbase.h"
#include "game/objects/collide.h"
#include "game/level/effects.h"
#include "game/objects/nas.h"
#include "game/script/scriptfx.h"
#include "sound/sound.h"

// The second number of rows 1 to 3 repeats the first (1009, 1009 and not 1010): kept as the
// game plays them.
const int32_t HitSfx[4][4] = {
    {1004, 1005, 1006, 1007},
    {1009, 1009, 1011, 1012},
    {1000, 1000, 1002, 1003},
    {1013, 1013, 1015, 1016},
};

// after_blast may be null, so PlayHitEffect tests it before each call.
OVL_GAME HitHooksRecord HitHooks;
OVL_GAME const AmbienceTable *AmbienceDef;
// Counts DoAmbience calls still to be skipped; 0 means the next call plays a sound.
OVL_GAME uint16_t AmbienceTimer;

static constexpr int32_t CommonFxEntry =
#include "game/level/levelfx_data.inc"
    ;
static_assert(CommonFxEntry > 0 && CommonFxEntry < HeroModelCount, "the common effects are an entry's");
DbaseEntry *const CommonFxModel = &HeroModelBank[CommonFxEntry];

static constexpr int32_t BlastRadius = 640;

static void play(int32_t sound)
{
    PlaySfx(sound, nullptr, nullptr, 4096, 7680, 0);
}

// A null table turns the ambience off, since DoAmbience returns early without one. The zeroed
// timer makes the first DoAmbience call play at once, on top of the start sound.
void InitAmbience(const AmbienceTable *table)
{
    AmbienceDef = table;
    AmbienceTimer = 0;
    if (table)
        play(table->start_sound);
}

void DoAmbience()
{
    const AmbienceTable *t = AmbienceDef;
    if (!t)
        return;
    if (AmbienceTimer != 0) {
        AmbienceTimer--;
        return;
    }
    // The wait that follows is in seconds-like units of 30 calls. With shortest 2 and longest 5,
    // Random(3) adds 0 to 2, so 60 to 120 calls are skipped; longest itself is not reached.
    play(t->sounds[Random(8)]);
    // A table whose longest gap is below its shortest gets the shortest (Random of a
    // negative range gives 0).
    AmbienceTimer = (uint16_t)((t->shortest + Random(t->longest - t->shortest)) * 30);
}

// The object whose extension chain holds the record: the owner kept in its heap block's header.
static NasObject *owner_of(const ObjectData *record)
{
    // Valid only for a pointer to the start of a record in an extension block, because the header
    // is found by stepping back one ExtBlock. A copy of the record has no such header.
    return ((const ExtBlock *)record - 1)->owner;
}

void PlayHitEffect(const LongVector *position, ObjectData *crate, int32_t with_hero)
{
    if (!position || !crate)
        return;
    // Without with_hero, the blast and the hook both get -1 in place of a hero.
    const int32_t hero = with_hero ? crate->hero : -1;
    NasObject *owner = owner_of(crate);
    const int32_t r = Random(4);
    const int32_t kind = crate->kind;
    int32_t sound, effect;
    uint32_t blast = 0;
    int32_t strength = 160;
    switch (kind) {
    // The only kind that leaves blast at 0, so it shows its effect and hurts no hero.
    case 2:
        sound = HitSfx[3][r], effect = 2;
        break;
    case 3:
        sound = HitSfx[3][r], effect = 4, blast = 0x203;
        break;
    case 5:
    case 7:
        sound = HitSfx[0][r], effect = 1, blast = 0x208;
        break;
    case 6:
        sound = HitSfx[1][r], effect = 0, blast = 0x208, strength = 0;
        break;
    default:
        sound = HitSfx[2][r], effect = 3, blast = 0x205;
        break;
    }
    play(sound);
    SpawnModelFx(effect, position, CommonFxModel);
    if (blast && owner)
        HurtHeroesInRadius(owner, BlastRadius, hero, blast, strength);
    // Runs for every kind, even when there was no blast, and after the heroes in range were
    // handled.
    if (HitHooks.after_blast)
        HitHooks.after_blast(position->x, position->y, position->z, 0, hero, kind);
}

// The effect needs the first engine's position; an object without an engine is still killed,
// silently.
void InitCrateExplode(NasObject *object)
{
    if (EngineRecord *e = object->first_engine) {
        play(HitSfx[3][Random(4)]);
        const LongVector at = e->position;
        SpawnModelFx(2, &at, CommonFxModel);
    }
    KillNAS(object);
}

// Works in 32 bits so that the sum is limited before it is narrowed. Zero is tested last, so a
// negative top also gives 0.
static int16_t clamp_speed(int32_t v, int32_t top)
{
    if (v > top)
        v = top;
    if (v < 0)
        v = 0;
    return (int16_t)v;
}

// Moves a thrown object by one step and returns 1 only on a step where it meets the ground and
// bounces. Smaller y is higher. Rising at speed 30 with v_decel 10, it climbs 20, then 10, then
// turns at 0 and falls by 10, then 20.
int32_t GravitateNas(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    MotionRecord *m = (MotionRecord *)FindExtension(object, EXT_MOTION);
    if (!e || !m)
        return 0;
    m->h_speed = clamp_speed(m->h_speed + m->h_accel - m->h_drag, m->h_top);
    const SinCos sc = sin_cos_table[e->rs.angles.y & 0xFFF];
    e->position.x -= (m->h_speed * sc.sine) >> 12;
    e->position.z -= (m->h_speed * sc.cosine) >> 12;

    m->v_speed = clamp_speed(m->v_speed + m->v_accel - m->v_decel, m->v_top);
    e->position.y += m->rising ? -m->v_speed : m->v_speed;
    if (m->v_speed == 0) {
        // The top of the arc: from here on it falls.
        m->v_accel = m->v_decel;
        m->v_decel = 0;
        m->rising = 0;
    } else if (m->rising) {
        // The ground is not tested on the way up, so a bounce is not caught by the surface it
        // leaves.
        return 0;
    }
    if (!ApplyContourMoved(e))
        return 0;
    // The bounce swaps the pull back into v_decel and halves both speeds: landing at 20 starts the
    // next rise from 10.
    m->rising = 0xFF;
    m->v_decel = m->v_accel;
    m->v_accel = 0;
    m->h_speed = (int16_t)(m->h_speed / 2);
    m->v_speed = (int16_t)(m->v_speed / 2);
    return 1;
}

// Fills the script record and the model before calling init, so init sees the finished set-up.
// Returns null if the object could not be made or is no longer alive after init.
static NasObject *spawn(int32_t effect, int32_t x, int32_t y, int32_t z, DbaseEntry *model, uint32_t flags,
                        int32_t size = 256, int32_t repeats = 0)
{
    NasObject *o = CreateNAS(x, y, z, SCRIPT_FX_TYPE, NAS_CREATE_DEFAULT);
    if (!o)
        return nullptr;
    ScriptFxRecord *rec = (ScriptFxRecord *)FindExtension(o, EXT_SCRIPT_FX);
    if (!rec || !(o->status & NAS_ALIVE))
        return nullptr;
    rec->script = effect;
    rec->rate = 256;
    rec->flags = model ? flags | FX_OWN_MODEL : flags;
    rec->repeat_limit = repeats;
    rec->size = size;
    if (model && o->first_engine && o->first_engine->first_sub)
        o->first_engine->first_sub->model = model;
    if (o->init)
        o->init(o);
    return (o->status & NAS_ALIVE) ? o : nullptr;
}

NasObject *SpawnModelFx(int32_t effect, const LongVector *position, DbaseEntry *model)
{
    if (!position)
        return nullptr;
    return spawn(effect, position->x, position->y, position->z, model, FX_REPEATS);
}

// Unlike SpawnModelFx, passes no FX_REPEATS, and takes a ShortVector position.
NasObject *SpawnModelFxOnce(int32_t effect, const ShortVector *point, DbaseEntry *model)
{
    if (!point)
        return nullptr;
    return spawn(effect, point->x, point->y, point->z, model, 0);
}

NasObject *SpawnScriptFx(int32_t effect, const LongVector *position, DbaseEntry *model, int32_t size, uint32_t flags,
                         int32_t repeats)
{
    if (!position)
        return nullptr;
    return spawn(effect, position->x, position->y, position->z, model, flags, size, repeats < 0 ? 0 : repeats);
}
