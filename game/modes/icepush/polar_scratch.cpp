// The scratch marks that a hero's skates leave on the floe (object type 0x1606, one per hero;
// its first general word holds the hero's index): sixteen marks laid while the hero idles and
// at each stride of its run, each fading away and laid again.
#include "game/hero/hero.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/polar.h"
#include "game/objects/naslist.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"

namespace {

// Leaves a fading trail behind one hero, using a fixed pool of sub-objects on the object's own
// engine. Set-up fills the pool and hides its marks; each later step ages the visible ones,
// remembers a hidden one and lays it under the hero if the hero's shadow has moved. The visible
// flag alone tells a mark in use from a free one, so no separate list is kept.
constexpr uint16_t MARK_FRAME = 0x2002, MARK_FRAME_MANIC = 0x2030;
constexpr uint32_t MARK_FLAGS = 0x40008061, MARK_FLAGS_MANIC = 0x40008021;
constexpr int32_t MARK_FADE = 96, MARK_GONE = 3072, RUN_STRIDE_FRAME = 9, RUN_FRAMES = 22;

int32_t &mark_hero(NasObject *o) { return o->general[0].i[0]; }
int32_t &mark_step(NasObject *o) { return o->general[0].i[1]; }
int32_t &last_x(NasObject *o) { return o->general[1].i[0]; }
int32_t &last_z(NasObject *o) { return o->general[1].i[1]; }

void hide(SubObject *s)
{
    s->flags = 0;
    // A freed mark goes back to plain scale here, because lay writes a scale only for a hero that
    // is not at 4096.
    s->rs.scale = {4096, 4096, 4096};
    s->rs.scale_on = 0;
    s->rs.dirty = 1;
}

void lay(SubObject *s, const HeroSlot &h, int32_t shade)
{
    const EngineRecord *m = h.model_engine;
    const int32_t manic = polar_level() == POLAR_LEVEL_MANIC;
    s->x = m->position.x;
    s->y = 0;
    s->z = m->position.z;
    // Half a turn from the hero's facing, wrapped to 0..4095: 3000 becomes 5048, then 952.
    s->rs.angles.y = (int16_t)((m->rs.angles.y + 2048) & 4095);
    s->frame = manic ? MARK_FRAME_MANIC : MARK_FRAME;
    s->flags = manic ? MARK_FLAGS_MANIC : MARK_FLAGS;
    s->cue = (int16_t)shade;
    if (m->rs.scale.x != 4096) {
        s->rs.scale = m->rs.scale;
        s->rs.scale_on = 1;
    }
    s->rs.dirty = 1;
}

} // namespace

void InitScratchMaster(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    // The engine already has its first mark, so one fewer than the total is added; a pool that
    // can't be filled completely ends the object.
    if (!e || !e->first_sub || eng_add_subs(e, POLAR_SCRATCH_MARKS - 1) != POLAR_SCRATCH_MARKS - 1) {
        KillNAS(object);
        return;
    }
    // InitialisePOLAR stores the real index after CreateNAS returns, so this zero must not be
    // written later than that.
    mark_hero(object) = 0;
    mark_step(object) = 0;
    last_x(object) = last_z(object) = 0;
    e->position = {0, 0, 0};
    e->flags |= ENG_VISIBLE | ENG_MAP_FRAME;
    for (SubObject *s = e->first_sub; s; s = s->next) {
        s->model = &HeroModelBank[POLAR_EFFECTS_ENTRY];
        s->frame = MARK_FRAME;
        s->cue = 2048;
        hide(s);
    }
}

void PlotScratchMaster(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    const int32_t hero = mark_hero(object);
    if (!e || hero < 0 || hero > 3)
        return;
    const HeroSlot &h = Heroes[hero];
    SubObject *free = nullptr;
    for (SubObject *s = e->first_sub; s; s = s->next) {
        if (!(s->flags & SUB_VISIBLE)) {
            if (!free)
                free = s;
            continue;
        }
        const int32_t shade = s->cue + MARK_FADE;
        s->cue = (int16_t)(shade > 4096 ? 4096 : shade);
        // A running mark starts at 0 and goes on its 33rd step (3168); an idle one starts at 1024
        // and goes on its 22nd (3136).
        if (shade > MARK_GONE)
            hide(s);
    }
    mark_step(object)++;
    if (!free || !h.model_engine || !h.shadow_engine)
        return;
    const LongVector &shadow = h.shadow_engine->position;
    const bool moved = shadow.x != last_x(object) || shadow.z != last_z(object);
    last_x(object) = shadow.x;
    last_z(object) = shadow.z;
    if (!moved)
        return;
    const PolarHeroExt *x = polar_hero_ext(hero);
    // Idling lays on even steps; running lays when the animation frame is 9, 31, 53 and so on.
    if (h.action == POLAR_ACT_IDLE && (mark_step(object) & 1) == 0)
        lay(free, h, 1024);
    else if (h.action == POLAR_ACT_RUN && x && x->animFrame % RUN_FRAMES == RUN_STRIDE_FRAME)
        lay(free, h, 0);
}
