// TOXIC DASH's central glob (0x170B): between waits it swells, throws three track globs
// (0x170D) onto the ring and settles. A track glob flies to its landing point, sits there for
// a second and a half, then rolls along the ring against the racing direction and off the
// track; a hero that comes within 256 of it is dazed and the glob is gone.
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/load/dbase.h"
#include "game/modes/race/race.h"
#include "game/modes/race/race_local.h"
#include "game/modes/race/race_rec.h"
#include "game/objects/anim.h"
#include "game/level/effects.h"
#include "game/objects/naslist.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"

#include "game/modes/race/race_premap.inc"

// Two kinds of object work together here. The central glob goes round the states waiting (3),
// swelling (0), throwing (1) and settling (2); a count ends the wait and an animation event ends
// each of the others. The throw creates the track globs, and RaceTrackGlobCount, which they share,
// gives each the next of three landing points. A track glob passes from flight (0) to rest (1),
// rolling (2) and leaving (3), and is killed when it touches a hero, gets far enough out or finds
// the race over.
OVL_MODE(race) int32_t RaceTrackGlobCount;

namespace {

constexpr int32_t GLOB_SWELL_SFX = 60, GLOB_THROW_AT = 22;
constexpr int32_t TRACK_GLOB_TOUCH = 256, TRACK_GLOB_LIFE = 90, TRACK_GLOB_GONE = 2816;
const LongVector ThrowPoint = {-512, -668, -512};

AnimCursor *cursor_of(NasObject *o) { return (AnimCursor *)FindExtension(o, ANIM_KIND | 1); }

void go_label(NasObject *o, int32_t label)
{
    if (AnimCursor *c = cursor_of(o))
        GotoLinkAnim(c, label);
}

// Goes 1 / 2^shift of the remaining way on each call: from 0 to 1024 with a shift of 2 gives 256,
// then 448.
int32_t ease_angle(int32_t from, int32_t to, int32_t shift) { return (from + (angle_diff(from, to) >> shift)) & 4095; }

} // namespace

void InitGlob(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    RaceGlobRec *r = make_rec<RaceGlobRec>(o);
    if (!e || !e->first_sub || !r || !ScriptCursorFirst(o, &GlobScriptInit) || o->error) {
        KillNAS(o);
        return;
    }
    e->first_sub->model = MapScene ? MapScene->entry : nullptr;
    e->first_sub->frame = RaceGlobFrame;
    e->first_sub->flags |= SUB_VISIBLE;
    e->flags |= ENG_VISIBLE;
    // Label 2 and state 3 belong together, as in PlotGlob, so the glob begins with a wait and not
    // with a throw.
    go_label(o, 2);
    r->state = 3;
    r->wait = 240 + Random(90);
}

void PlotGlob(NasObject *o)
{
    RaceGlobRec *r = rec_of<RaceGlobRec>(o);
    if (!r)
        return;
    const int32_t event = RunNasAnim(o);
    if (!(o->status & NAS_ALIVE))
        return;
    switch (r->state) {
    case 0:
        if (++r->counter == GLOB_SWELL_SFX)
            race_sfx(1638);
        if (event) {
            go_label(o, 1);
            r->state = 1;
            race_sfx(1639);
            // The throwing state counts its own plots from here; without the reset the counter
            // would already be past GLOB_THROW_AT.
            r->counter = 0;
        }
        break;
    case 1:
        // An equality test on a rising counter, so the three globs are made once, on the 22nd plot
        // of this state.
        if (++r->counter == GLOB_THROW_AT) {
            race_sfx(1640);
            race_effect(10, ThrowPoint, 1, 0);
            for (int32_t k = 0; k < 3; k++)
                CreateNAS(ThrowPoint.x, ThrowPoint.y, ThrowPoint.z, RACE_TRACK_GLOB_TYPE, NAS_CREATE_DEFAULT);
        }
        if (event) {
            go_label(o, 3);
            r->state = 2;
            race_sfx(1641);
        }
        break;
    case 2:
        if (event) {
            go_label(o, 2);
            r->state = 3;
        }
        break;
    default:
        // The count goes on falling once the race is over, but no new throw starts. The next wait
        // is set here and starts to run down only when state 3 comes round again.
        if (r->wait-- < 0 && !RaceOver) {
            r->wait = 450 + Random(150);
            go_label(o, 0);
            race_sfx(1637);
            r->state = 0;
            r->counter = 0;
        }
        break;
    }
}

void InitTrackGlob(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    RaceTrackGlobRec *r = make_rec<RaceTrackGlobRec>(o);
    if (!e || !e->first_sub || !r || !ScriptCursorFirst(o, &TrackGlobScriptInit) || o->error) {
        KillNAS(o);
        return;
    }
    // Joins the list only after the checks, so a glob that failed to set up is not added to the
    // objects RaceAI_AvoidObjects steers round.
    AddToGroup(&RaceObjects, o);
    e->first_sub->model = MapScene ? MapScene->entry : nullptr;
    e->first_sub->frame = 0x4100;
    e->first_sub->flags |= SUB_VISIBLE;
    e->flags |= ENG_VISIBLE;
    const int32_t k = RaceTrackGlobCount;
    RaceTrackGlobCount = (RaceTrackGlobCount + 1) % 3;
    // k = 0, 1 and 2 give 1536, 1024 and 512, which put the landing points near (-1267, -1267),
    // (0, -1792) and (1267, -1267), all 1792 from the centre.
    const int32_t th = 1536 - 512 * k;
    r->target = {(1792 * table_cos(th)) >> 12, 0, (-1792 * table_sin(th)) >> 12};
    r->arc.gravity = 16;
    r->arc.horizontal_speed = 64;
    r->arc.landing_height = 0;
    r->life = TRACK_GLOB_LIFE;
    r->start = e->position;
    if ((r->shadow = AddExtEngine(o, 2)) != nullptr && r->shadow->first_sub) {
        r->shadow->first_sub->model = &HeroModelBank[RaceShadowEntry];
        r->shadow->first_sub->frame = 0x2001;
        r->shadow->first_sub->flags |= SUB_VISIBLE;
        r->shadow->first_sub->cue = 2048;
        r->shadow->flags |= ENG_VISIBLE;
        r->shadow->position = {e->position.x, 64, e->position.z};
    }
}

// The first hero closer than 256 horizontally is dazed and the glob goes; 1 when it went.
static int32_t touch_hero(NasObject *o)
{
    const EngineRecord *e = o->first_engine;
    for (int32_t h = 0; h < 4; h++) {
        const EngineRecord *m = Heroes[h].model_engine;
        if (!m || race_sq((int64_t)m->position.x - e->position.x, (int64_t)m->position.z - e->position.z) >=
                      (int64_t)TRACK_GLOB_TOUCH * TRACK_GLOB_TOUCH)
            continue;
        race_daze(h);
        // The object is finished here, so a caller that gets 1 has to return without touching it
        // again.
        KillNAS(o);
        return 1;
    }
    return 0;
}

void PlotTrackGlob(NasObject *o)
{
    RaceTrackGlobRec *r = rec_of<RaceTrackGlobRec>(o);
    EngineRecord *e = o->first_engine;
    if (!r || !e)
        return;
    if (RaceOver) {
        KillNAS(o);
        return;
    }
    LongVector &p = e->position;
    switch (r->state) {
    case 0:
        if (ArcUpdate(&r->start, &r->target, &r->arc, &p)) {
            r->state = 1;
            go_label(o, 0);
            p.y = 0;
        }
        break;
    case 1:
        // Heroes are tested in states 1 and 2 only; a glob in flight or on its way out dazes
        // nobody.
        if (touch_hero(o))
            return;
        RunNasAnim(o);
        if (!(o->status & NAS_ALIVE))
            return;
        // Tested before the decrement, so a life of 90 ends on the 92nd plot at rest.
        if (r->life-- < 0)
            r->state = 2;
        break;
    case 2: {
        const int32_t a = race_angle_to(p.x, p.z);
        // A step of 32 (4096 / 128) at right angles to the line from the centre, in the direction
        // that makes the track angle fall.
        p.x = race_sat((int64_t)p.x - table_cos(a) / 128);
        p.z = race_sat((int64_t)p.z + table_sin(a) / 128);
        // a + 1024 is the yaw whose travel (-sin, -cos) equals this step; a quarter of the
        // difference is turned each plot.
        e->rs.angles.y = (int16_t)ease_angle(e->rs.angles.y, (a + 1024) & 4095, 2);
        e->rs.dirty = 1;
        if (touch_hero(o))
            return;
        // The landing angles 2560, 2048 and 1536 lie below 3072 and fall from there, so this first
        // holds when the angle passes 0 and wraps to just under 4096. The glob is then on the +z
        // axis, where the +z steps of state 3 lead straight outward.
        if (race_angle_to(p.x, p.z) >= 3072)
            r->state = 3;
        break;
    }
    default:
        p.z = race_sat((int64_t)p.z + 32);
        e->rs.angles.y = (int16_t)ease_angle(e->rs.angles.y, 2048, 2);
        e->rs.dirty = 1;
        if (race_sq(p.x, p.z) > (int64_t)TRACK_GLOB_GONE * TRACK_GLOB_GONE) {
            KillNAS(o);
            return;
        }
        break;
    }
    // The shadow keeps its own fixed height and follows only x and z; the paths that kill the glob
    // return before this.
    if (r->shadow)
        r->shadow->position = {p.x, 64, p.z};
}
