// The melting mask's drawables and effects: the marker the camera follows (an object of type
// 0x160B with no behaviour, on the camera list), the glow under it (a looping effect of the map
// scene's scripts), the ring shown over a hero marked for the weight (an engine of the mask) and
// the beam's effect. The marker and the glow are objects of their own, held by pointer and
// checked to be still theirs before each use, since the arena's clearing can hand them to others.
#include "game/level/levelfx.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_melt.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/script/scriptfx.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"

namespace {

constexpr int32_t GLOW_EFFECT = 3, BEAM_EFFECT = 0, BEAM_HEIGHT = 94, MARKER_HEIGHT = 256;
constexpr int32_t GLOW_DEPTH = 256, RING_SCALE = 512;
constexpr uint16_t RING_FRAME = 0x2003;

int16_t short_of(int32_t v) { return (int16_t)(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

bool alive(NasObject *o, NasFn update) { return o && (o->status & NAS_ALIVE) && o->update == update; }

void set_camera(MaskRecord *m, bool on)
{
    NasObject *marker = polar_mask_marker(m);
    if (!marker) {
        m->markerOnCamera = 0;
        return;
    }
    if (on && !m->markerOnCamera)
        AddCamera(marker);
    else if (!on && m->markerOnCamera)
        RemoveCamera(marker);
    m->markerOnCamera = on;
}

} // namespace

NasObject *polar_mask_marker(MaskRecord *m)
{
    NasObject *o = m->marker;
    return o && (o->status & NAS_ALIVE) && o->type_index == m->markerRow ? o : nullptr;
}

EngineRecord *polar_mask_glow(BeamRecord *b)
{
    return alive(b->glowA, b->glowAUpdate) ? b->glowA->first_engine : nullptr;
}

void polar_mask_fx_init(NasObject *mask, BeamRecord *b, MaskRecord *m)
{
    EngineRecord *e = mask->first_engine;
    m->marker = CreateNAS(0, 0, 0, POLAR_MASK_MARKER_TYPE, NAS_CREATE_DEFAULT);
    m->markerRow = m->marker ? m->marker->type_index : 0;
    m->markerOnCamera = 0;
    set_camera(m, true);
    const ShortVector at = {short_of(e->position.x), short_of(e->position.y), short_of(e->position.z), 0};
    b->glowA = SpawnModelFxOnce(GLOW_EFFECT, &at, nullptr);
    b->glowAUpdate = b->glowA ? b->glowA->update : nullptr;
    b->ring = AddExtEngine(mask, 2);
    if (!b->ring || !b->ring->first_sub || mask->error) {
        b->ring = nullptr;
        return;
    }
    b->ring->first_sub->model = MapScene ? MapScene->entry : nullptr;
    b->ring->first_sub->frame = RING_FRAME;
    b->ring->rs.scale = {RING_SCALE, RING_SCALE, RING_SCALE};
    b->ring->rs.scale_on = 1;
    b->ring->rs.dirty = 1;
    b->ring->position = e->position;
    engine_show(b->ring, false);
}

SfxInstance **polar_mask_voice(NasObject *mask)
{
    return (SfxInstance **)&mask->first_engine->sound_voice;
}

SfxInstance **polar_mask_ring_voice(BeamRecord *b)
{
    return b->ring ? (SfxInstance **)&b->ring->sound_voice : &b->ringVoice;
}

void polar_mask_close_beam(BeamRecord *b, MaskRecord *m)
{
    if (alive(b->shot, m->shotUpdate))
        KillNAS(b->shot);
    b->shot = nullptr;
}

// The last beam's effect plays on to its end; the record holds the newest.
void polar_mask_open_beam(NasObject *mask, BeamRecord *b, MaskRecord *m)
{
    const LongVector at = {mask->first_engine->position.x, BEAM_HEIGHT, mask->first_engine->position.z};
    b->shot = SpawnModelFx(BEAM_EFFECT, &at, nullptr);
    m->shotUpdate = b->shot ? b->shot->update : nullptr;
}

void polar_mask_fx_clock(NasObject *mask, BeamRecord *b, MaskRecord *m)
{
    set_camera(m, false);
    polar_mask_close_beam(b, m);
    polar_beam_stop(polar_mask_voice(mask));
    polar_beam_stop(polar_mask_ring_voice(b));
    engine_show(polar_mask_glow(b), false);
}

void polar_mask_fx_follow(NasObject *mask, BeamRecord *b, MaskRecord *m)
{
    const LongVector &p = mask->first_engine->position;
    if (b->state == MASK_FLYING)
        if (NasObject *marker = polar_mask_marker(m); marker && marker->first_engine)
            marker->first_engine->position = {p.x, MARKER_HEIGHT, p.z};
    if (EngineRecord *g = polar_mask_glow(b)) {
        g->position = {p.x, BEAM_HEIGHT, p.z};
        if (ScriptFxRecord *r = (ScriptFxRecord *)FindExtension(b->glowA, EXT_SCRIPT_FX))
            r->depth = GLOW_DEPTH;
        if (b->state == MASK_LEAVING)
            engine_show(g, false);
    }
}
