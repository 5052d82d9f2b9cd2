// The transmuter's drawables and voices: its ring (shown over the hero marked for a weight),
// its four sparks (one per hero, shown over the hero charged with them), its two glows that
// ride with it, and the voices of the machine and of the ring.
//
// The ring and the sparks are engines of the machine itself (engines 1 to 5), ended with it.
// The glows are looping effect objects held by pointer and checked to be still theirs (alive
// and running the same update) before each use, since the arena's clearing can hand their
// objects to others.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/polar.h"
#include "game/objects/naslist.h"
#include "game/script/scriptfx.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

namespace {

constexpr uint16_t RING_FRAME = 0x2003, SPARK_FRAME = 0x2019;
constexpr int32_t RING_SCALE = 512, SPARK_SCALE = 2048;
constexpr uint16_t GLOW_FRAME = 0x2008, GLOW_OPEN_FRAME = 0x200C;

EngineRecord *add_drawable(NasObject *machine, uint16_t frame, int32_t scale)
{
    EngineRecord *d = AddExtEngine(machine, 2);
    if (!d || !d->first_sub || machine->error)
        return nullptr;
    d->first_sub->model = &HeroModelBank[POLAR_EFFECTS_ENTRY];
    d->first_sub->frame = frame;
    d->rs.scale = {scale, scale, scale};
    d->rs.scale_on = 1;
    d->rs.dirty = 1;
    d->position = machine->first_engine->position;
    engine_show(d, false);
    return d;
}

int16_t short_of(int32_t v) { return (int16_t)(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

// A looping glow at the machine; its update kept to check it later.
NasObject *glow(const LongVector &at, int32_t effect, bool own_model, NasFn *update)
{
    const ShortVector p = {short_of(at.x), short_of(at.y), short_of(at.z), 0};
    NasObject *g = SpawnModelFxOnce(effect, &p, own_model ? &HeroModelBank[POLAR_EFFECTS_ENTRY] : nullptr);
    if (g)
        if (ScriptFxRecord *r = (ScriptFxRecord *)FindExtension(g, EXT_SCRIPT_FX))
            r->flags |= FX_QUATERNION;
    *update = g ? g->update : nullptr;
    return g;
}

bool alive(NasObject *o, NasFn update) { return o && (o->status & NAS_ALIVE) && o->update == update; }

} // namespace

int32_t polar_ring_rise(int32_t character)
{
    return character == 1 ? 600 : character == 7 || character == 8 ? 868 : 768;
}

int32_t polar_spark_rise(int32_t character) { return character == 1 ? 600 : 768; }

int32_t polar_ring_pitch(int32_t carry) { return 7680 + (301 - carry) * 3840 / 300; }

PolarGlowEffects polar_glow_effects(int32_t level, int32_t crystal)
{
    if (level == POLAR_LEVEL_TILT)
        return {1, 2, 1};
    if (crystal && level == POLAR_LEVEL_PANIC)
        return {1, 2, 0};
    if (crystal && level != POLAR_LEVEL_MANIC)
        return {0, 0, 0};
    return {4, 3, 1};
}

void polar_beamfx_init(NasObject *machine, BeamRecord *b)
{
    b->ring = add_drawable(machine, RING_FRAME, RING_SCALE);
    for (int32_t h = 0; h < 4; h++)
        b->spark[h] = add_drawable(machine, SPARK_FRAME, SPARK_SCALE);
    b->voice = b->ringVoice = nullptr;
    const PolarGlowEffects fx = polar_glow_effects(polar_level(), polar_crystal());
    const LongVector at = machine->first_engine->position;
    b->glowA = glow(at, fx.a, fx.own_model != 0, &b->glowAUpdate);
    b->glowB = glow(at, fx.b, fx.own_model != 0, &b->glowBUpdate);
}

EngineRecord *polar_beam_glow(BeamRecord *b, int32_t which)
{
    NasObject *g = which ? b->glowB : b->glowA;
    if (!alive(g, which ? b->glowBUpdate : b->glowAUpdate))
        return nullptr;
    return g->first_engine;
}

void polar_beamfx_follow(NasObject *machine, BeamRecord *b, int32_t chase)
{
    const LongVector &m = machine->first_engine->position;
    if (EngineRecord *a = polar_beam_glow(b, 0)) {
        a->position = m;
        polar_move_by(a->position.y, polar_level() == POLAR_LEVEL_TILT ? -64 : -96);
        if (ScriptFxRecord *r = (ScriptFxRecord *)FindExtension(b->glowA, EXT_SCRIPT_FX))
            r->depth = 512;
    }
    if (EngineRecord *g = polar_beam_glow(b, 1)) {
        g->position = {m.x, 94, m.z};
        if (ScriptFxRecord *r = (ScriptFxRecord *)FindExtension(b->glowB, EXT_SCRIPT_FX))
            r->depth = 256;
    }
    if (chase)
        for (int32_t w = 0; w < 2; w++)
            if (EngineRecord *g = polar_beam_glow(b, w))
                if (g->first_sub)
                    g->first_sub->frame = b->state == BEAM_FIRING ? GLOW_OPEN_FRAME : GLOW_FRAME;
}

void polar_beamfx_show_glows(BeamRecord *b, bool shown)
{
    for (int32_t w = 0; w < 2; w++)
        engine_show(polar_beam_glow(b, w), shown);
}

void polar_beamfx_hide_glow_b(BeamRecord *b) { engine_show(polar_beam_glow(b, 1), false); }

void polar_beam_place(EngineRecord *d, int32_t hero, int32_t rise, bool shown, int32_t turn)
{
    if (!d || hero < 0 || hero > 3 || !Heroes[hero].model_engine)
        return;
    d->position = Heroes[hero].model_engine->position;
    polar_move_by(d->position.y, -rise);
    d->rs.angles.y = (int16_t)((d->rs.angles.y + turn) & 4095);
    d->rs.dirty = 1;
    engine_show(d, shown);
}

void polar_beamfx_hide_all(BeamRecord *b)
{
    engine_show(b->ring, false);
    for (EngineRecord *s : b->spark)
        engine_show(s, false);
}

void polar_beam_stop(SfxInstance **voice)
{
    if (*voice)
        StopSfx(*voice);
    *voice = nullptr;
}
