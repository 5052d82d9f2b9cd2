// The particle bursts: the explosion of a blown-up hero (0x1614, 17 particles) and the pack's
// burst (0x1618, 13). Each particle flies by its own velocity, fading and shrinking; the
// burst ends on its 45th frame.
#include "game/core/maths.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/polar.h"
#include "game/objects/naslist.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"

namespace {

// Both bursts share one setup and one update: init_burst gives an engine one sub-object per
// particle and draws their velocities into the BurstRecord, and PlotSimpleExplosion walks the two
// in step, so the list order must not change while the burst lives.
constexpr int32_t MOST_PARTICLES = 17, BURST_FRAMES = 45;

struct BurstRecord {
    NasExtension header;
    int32_t frames;
    int16_t v[MOST_PARTICLES][3];
};

void init_burst(NasObject *object, int32_t particles, uint16_t frame, uint32_t flags, int32_t spread)
{
    EngineRecord *e = object->first_engine;
    BurstRecord *r = (BurstRecord *)AddExt(object, sizeof(BurstRecord), POLAR_EFFECT_EXT_TYPE);
    // The engine already has one sub-object, so only particles - 1 are added; 17 particles need 16
    // more. A shortfall kills the whole burst.
    if (!e || !e->first_sub || !r || eng_add_subs(e, particles - 1) != particles - 1) {
        KillNAS(object);
        return;
    }
    r->frames = 0;
    int32_t k = 0;
    for (SubObject *s = e->first_sub; s && k < MOST_PARTICLES; s = s->next, k++) {
        s->model = &HeroModelBank[POLAR_EFFECTS_ENTRY];
        s->frame = frame;
        s->flags = flags;
        s->cue = 0;
        s->x = s->y = s->z = 0;
        s->rs.scale = {4096, 4096, 4096};
        s->rs.scale_on = 1;
        s->rs.dirty = 1;
        for (int32_t a = 0; a < 3; a++) {
            const int32_t first = Random(spread);
            // The difference of two draws lies evenly around zero and favours slow particles: a
            // spread of 76 gives -75 to 75. Separate statements fix the order of the draws.
            r->v[k][a] = (int16_t)(first - Random(spread));
        }
    }
    e->flags |= ENG_VISIBLE;
}

} // namespace

void InitSimpleExplosion(NasObject *object) { init_burst(object, 17, 0x2034, 0x40008041, 76); }
void InitPackEffect(NasObject *object) { init_burst(object, 13, 0x2033, 0x40008021, 56); }

void PlotSimpleExplosion(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    BurstRecord *r = (BurstRecord *)FindExtension(object, POLAR_EFFECT_EXT_TYPE);
    if (!e || !r)
        return;
    int32_t k = 0;
    for (SubObject *s = e->first_sub; s && k < MOST_PARTICLES; s = s->next, k++) {
        polar_move_by(s->x, r->v[k][0]);
        polar_move_by(s->y, r->v[k][1]);
        polar_move_by(s->z, r->v[k][2]);
        // Reaches the cap of 4096 on the 16th frame.
        const int32_t shade = s->cue + 256;
        s->cue = (int16_t)(shade > 4096 ? 4096 : shade);
        // Falls from 4096 to 0 on the 32nd frame, so the particles have no size for the last 13.
        const int32_t scale = s->rs.scale.x > 128 ? s->rs.scale.x - 128 : 0;
        s->rs.scale = {scale, scale, scale};
        s->rs.dirty = 1;
    }
    if (++r->frames >= BURST_FRAMES)
        KillNAS(object);
}

void PlotPackEffect(NasObject *object) { PlotSimpleExplosion(object); }
