// The dash's scratch marks (0x1902, one per hero: sixteen mark pieces laid along the dash and
// fading) and its smoke (0x1903: a puff that follows its hero and fades away).
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/load/dbase.h"
#include "game/modes/gem/dino.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"

#include "game/modes/gem/gem_premap.inc"

namespace {

// Lays marks behind a dashing hero and trails a puff of smoke after one, a step per plot call.
// Both kinds of object start with hero index -1 and follow nobody until an index is stored, as
// InitialiseDINO does for the marks. A piece's cue serves as its age: it climbs by a fixed step
// until the mark is hidden for reuse or the smoke object is killed.
constexpr int32_t MARKS_FROM = 14;
constexpr int32_t FADE_STEP = 64, FADE_GONE = 3072;
constexpr int32_t SMOKE_FADE = 128;

// Gives null for an index outside 0 to 3 or a hero lacking its engine or motion, so callers test
// one pointer before reading either.
HeroSlot *hero_of(NasObject *o)
{
    const int32_t h = dino_object_hero(o);
    return h >= 0 && h < 4 && Heroes[h].model_engine && Heroes[h].motion ? &Heroes[h] : nullptr;
}

void hide(SubObject *s)
{
    s->flags &= ~SUB_VISIBLE;
    s->cue = 0;
}

} // namespace

void InitDinoScratch(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    eng_add_subs(e, DINO_MARKS - 1);
    e->position = {0, 0, 0};
    for (SubObject *s = e->first_sub; s; s = s->next) {
        s->model = &HeroModelBank[DinoPropEntry];
        s->frame = DinoMarkFrame;
        s->flags |= SUB_DEPTH_CUE;
        hide(s);
    }
    e->flags |= ENG_VISIBLE;
    dino_object_hero(o) = -1;
}

void PlotDinoScratch(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    HeroSlot *h = hero_of(o);
    if (!e)
        return;
    // Marks age before the hero is tested, so those already laid go on fading after the dash ends.
    // A piece still shows at 3072, its 48th step, and is hidden at 3136 on the 49th.
    for (SubObject *s = e->first_sub; s; s = s->next)
        if (s->flags & SUB_VISIBLE) {
            s->cue = (int16_t)(s->cue + FADE_STEP);
            if (s->cue > FADE_GONE)
                hide(s);
        }
    if (!h || h->action != DINO_ACT_DASH || h->action_frame < MARKS_FROM)
        return;
    if (h->motion->x_velocity == 0 && h->motion->z_velocity == 0)
        return;
    // Lays at most one hidden piece per call; while all are showing, none is laid.
    for (SubObject *s = e->first_sub; s; s = s->next)
        if (!(s->flags & SUB_VISIBLE)) {
            const EngineRecord *m = h->model_engine;
            s->x = m->position.x;
            s->y = m->position.y;
            s->z = m->position.z;
            s->rs.angles = {0, (int16_t)((m->rs.angles.y + 2048) & 4095), 0, 0};
            s->rs.scale = m->rs.scale;
            s->rs.order = ROT_YXZ;
            s->rs.dirty = 1;
            s->cue = 0;
            s->flags |= SUB_VISIBLE;
            break;
        }
}

void InitDinoSmoke(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    SubObject *s = e->first_sub;
    s->model = &HeroModelBank[DinoPropEntry];
    s->frame = DinoSmokeFrame;
    s->flags |= GameInfoState.LevelNumber == DINO_LEVEL ? 0x40008021u : 0x40000041u;
    s->cue = 0;
    e->flags |= ENG_VISIBLE;
    dino_object_hero(o) = -1;
}

void PlotDinoSmoke(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    HeroSlot *h = hero_of(o);
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    if (h) {
        const EngineRecord *m = h->model_engine;
        const int32_t part = GameInfoState.LevelNumber == DINO_LEVEL ? 6 : 16;
        // Integer division: with part 6 a gap of 60 closes by 10, and a gap under 6 does not
        // close.
        e->position.x += (m->position.x - e->position.x) / part;
        e->position.z += (m->position.z - e->position.z) / part;
        e->position.y = m->position.y - 420 * m->rs.scale.y / 4096;
        e->rs.scale = m->rs.scale;
        e->rs.dirty = 1;
    }
    // The smoke's script (our own): a fade to nothing, then the smoke ends.
    SubObject *s = e->first_sub;
    // Rising from 0 by 128 a call, the cue reaches 4096 on the 32nd call.
    s->cue = (int16_t)(s->cue + SMOKE_FADE);
    if (s->cue >= 4096)
        KillNAS(o);
}
