// VORNA'S DASH's hazards: the volcano (0x1707) that throws three rocks at a time across the
// track, and under the crystal challenge the Dac (0x170E), a flier that circles the ring and
// swoops at a hero that a person plays.
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/modes/race/race.h"
#include "game/modes/race/race_local.h"
#include "game/modes/race/race_rec.h"
#include "game/objects/anim.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/race/race_premap.inc"

namespace {

// Runs the lava track's two hazards as small state machines, each with a record made at init and
// fetched again by its plot function. The volcano waits, erupts, then flies its rocks until all
// are hidden and a pause has passed. The Dac circles until its timer ends, then swoops at one hero
// until it hits, loses the target or runs out of time. Rocks and shadow are extra engines of the
// hazard's object, but rock trails are separate objects that must be killed.
constexpr int32_t ROCKS = 3;
constexpr uint16_t ROCK_FRAME = 0x2019, DAC_FRAME = 0x201A;

// The engine may be null when it could not be added, so users test it first. A rock takes part in
// flight and hits only while shown is set.
struct RaceRock {
    EngineRecord *engine;
    NasObject *trail;
    ArcRecord arc;
    LongVector target;
    int32_t puff;
    int32_t shown;
};

// The volcano's record (392 bytes).
struct RaceVolcanoRec {
    NasExtension header;
    int32_t state, wait;
    int32_t bounce_floor;
    int32_t spare_a;
    RaceRock rocks[ROCKS];
    // The 40 covers the header and the four words before the rocks. Enlarging RaceRock eats into
    // this padding, and the assert below catches a wrong total.
    uint8_t spare[392 - 40 - ROCKS * (int32_t)sizeof(RaceRock)];
};
static_assert(sizeof(RaceVolcanoRec) == 392, "the volcano's record is 392 bytes");

// The Dac's record (72 bytes).
struct RaceDacRec {
    NasExtension header;
    int32_t state, timer, wanted_y, target;
    EngineRecord *shadow;
    uint8_t spare[72 - 48];
};
static_assert(sizeof(RaceDacRec) == 72, "the Dac's record is 72 bytes");

DbaseEntry *map_model() { return MapScene ? MapScene->entry : nullptr; }

void show_map_frame(EngineRecord *e, uint16_t frame)
{
    if (!e || !e->first_sub)
        return;
    e->first_sub->model = map_model();
    e->first_sub->frame = frame;
    e->first_sub->flags |= SUB_VISIBLE;
}

void hide_rock(RaceRock &r)
{
    r.shown = 0;
    if (r.engine) {
        r.engine->flags &= ~ENG_VISIBLE;
        r.engine->position.y = 0;
    }
    // The trail may already have ended by itself, so its status is tested before the kill; the
    // pointer is dropped in either case.
    if (r.trail && (r.trail->status & NAS_ALIVE))
        KillNAS(r.trail);
    r.trail = nullptr;
}

void burst(RaceRock &r)
{
    // The effect needs the rock's place, so it comes before hide_rock, which sets y to 0.
    if (r.engine)
        race_effect(1, r.engine->position, 1, 0);
    hide_rock(r);
}

int64_t dist3_sq(const LongVector &a, const LongVector &b)
{
    const int64_t dx = (int64_t)a.x - b.x, dy = (int64_t)a.y - b.y, dz = (int64_t)a.z - b.z;
    return race_sq(dx, dz, dy);
}

int32_t ease_angle(int32_t from, int32_t to, int32_t shift)
{
    // Closes part of the gap: with shift 2, going from 0 to 400 gives 100.
    return (from + (angle_diff(from, to) >> shift)) & 4095;
}

void erupt(NasObject *o, RaceVolcanoRec *v)
{
    const EngineRecord *e = o->first_engine;
    const LongVector centre = e ? e->position : LongVector{0, 0, 0};
    int32_t a = Random(4096);
    for (RaceRock &r : v->rocks) {
        if (!r.engine)
            continue;
        r.engine->rs.angles.y = (int16_t)a;
        // The target lies 600 units from the centre (4096 * 75 / 512) and sets the direction. The
        // flight itself ends by distance in fly_rocks.
        r.target = {centre.x + (table_sin(a) * 75) / 512, 256, centre.z + (table_cos(a) * 75) / 512};
        // Wipes the speeds left from the last flight before the new arc is set.
        r.arc = {};
        r.arc.gravity = 4;
        r.arc.horizontal_speed = 12 - Random(3);
        r.arc.landing_height = 256;
        r.engine->position = centre;
        r.engine->flags |= ENG_VISIBLE;
        r.shown = 1;
        r.puff = 0;
        r.trail = race_effect(10, centre, 0, 0);
        if (r.trail && r.trail->first_engine && r.trail->first_engine->first_sub) {
            SubObject *s = r.trail->first_engine->first_sub;
            s->flags |= SUB_FIXED_DEPTH;
            // 0xFC00 is -1024 as a signed value, so trails heading to negative z get a different
            // depth from the rest.
            s->fixed_depth = (int16_t)(r.target.z < 0 ? 0xFC00 : 512);
        }
        // 1365 is a third of a turn, which spreads the three rocks around the ring; the random
        // part keeps the pattern uneven.
        a = (a + 1365 + Random(512)) & 4095;
    }
    race_sfx(1691);
    race_effect(4, centre, 1, 0);
    v->bounce_floor = -128;
    v->state = 2;
    v->wait = 20;
}

void fly_rocks(NasObject *o, RaceVolcanoRec *v)
{
    const LongVector centre = o->first_engine ? o->first_engine->position : LongVector{0, 0, 0};
    for (RaceRock &r : v->rocks) {
        if (!r.shown || !r.engine)
            continue;
        LongVector &p = r.engine->position;
        // Measured before ArcUpdate moves the rock, so the distance tests below work on where it
        // was at the start of this call.
        const int64_t dx = (int64_t)p.x - centre.x, dz = (int64_t)p.z - centre.z, d2 = race_sq(dx, dz);
        r.engine->rs.angles.x = (int16_t)((r.engine->rs.angles.x - 128) & 4095);
        r.engine->rs.dirty = 1;
        ArcUpdate(&centre, &r.target, &r.arc, &p);
        // y grows downwards, so a positive vertical speed means falling.
        const bool falling = r.arc.vertical_speed > 0;
        if (d2 < 768 * 768) {
            if (falling && p.y > -256) {
                // Near the centre a bounce keeps 148/256 of the speed, so 40 down becomes 23 up.
                // Any sideways speed is set to 20, keeping its sign, which carries the rock
                // outwards.
                r.arc.vertical_speed = -r.arc.vertical_speed * 148 / 256;
                if (r.arc.speed_x)
                    r.arc.speed_x = r.arc.speed_x > 0 ? 20 : -20;
                if (r.arc.speed_z)
                    r.arc.speed_z = r.arc.speed_z > 0 ? 20 : -20;
            }
        } else if (v->bounce_floor == -128 && falling && p.y > -128) {
            r.arc.vertical_speed = -r.arc.vertical_speed * 148 / 256;
            p.y = -128;
        }
        // The trail follows below the rock at height 0, and may have ended before the rock does.
        if (r.trail && (r.trail->status & NAS_ALIVE) && r.trail->first_engine)
            r.trail->first_engine->position = {p.x, 0, p.z};
        if (d2 < (int64_t)3072 * 3072) {
            // The test comes before the decrement, so a count of 8 gives the next puff on the
            // tenth call.
            if (r.puff-- < 0) {
                race_effect(3, p, 1, 0);
                r.puff = 8 + Random(3);
            }
        } else {
            burst(r);
            race_sfx(1692 + Random(4));
        }
    }
    // Each rock shown when the test begins is tested against every hero in order: one that hit
    // a hero and burst is still tested against the heroes after it (at its hidden place).
    for (RaceRock &r : v->rocks) {
        if (!r.shown || !r.engine)
            continue;
        for (int32_t h = 0; h < 4; h++) {
            const EngineRecord *m = Heroes[h].model_engine;
            if (!m || dist3_sq(m->position, r.engine->position) >= 400 * 400)
                continue;
            race_daze(h);
            burst(r);
        }
    }
    bool any = false;
    for (const RaceRock &r : v->rocks)
        any |= r.shown != 0;
    // The pause starts counting once no rock is shown, since the first test cuts the second short.
    // From 20 it ends on the 22nd such call.
    if (!any && v->wait-- < 0) {
        v->state = 0;
        v->wait = 300;
    }
}

} // namespace

void InitRaceVolcano(NasObject *o)
{
    RaceVolcanoRec *v = make_rec<RaceVolcanoRec>(o);
    if (!v) {
        KillNAS(o);
        return;
    }
    v->state = 0;
    // The first eruption takes longer to come than later ones, which wait 300.
    v->wait = 450;
    if (o->first_engine)
        o->first_engine->flags &= ~ENG_VISIBLE;
    for (int32_t k = 0; k < ROCKS; k++) {
        EngineRecord *e = AddExtEngine(o, (uint32_t)(2 + k));
        v->rocks[k].engine = e;
        if (!e)
            continue;
        show_map_frame(e, ROCK_FRAME);
        e->flags &= ~ENG_VISIBLE;
        e->rs.angles.y = (int16_t)Random(4096);
        e->rs.angles.z = 0;
        e->rs.dirty = 1;
    }
}

void PlotRaceVolcano(NasObject *o)
{
    RaceVolcanoRec *v = rec_of<RaceVolcanoRec>(o);
    if (!v)
        return;
    // The end of the race hides the rocks and freezes the state where it is.
    if (RaceOver) {
        for (RaceRock &r : v->rocks)
            if (r.engine)
                r.engine->flags &= ~ENG_VISIBLE;
        return;
    }
    switch (v->state) {
    case 0:
        v->wait--;
        // Sounds the warning 61 calls before the wait drops below 0 and the state changes.
        if (v->wait == 60)
            race_sfx(1690);
        if (v->wait < 0)
            v->state = 1;
        break;
    case 1:
        erupt(o, v);
        break;
    default:
        fly_rocks(o, v);
        break;
    }
}

// --- the Dac ---------------------------------------------------------------------------------

void InitDac(NasObject *o)
{
    RaceDacRec *d = make_rec<RaceDacRec>(o);
    EngineRecord *e = o->first_engine;
    if (!d || !e) {
        KillNAS(o);
        return;
    }
    show_map_frame(e, DAC_FRAME);
    if (ScriptCursorFirst(o, &DacScriptInit) && !o->error)
        RunNasAnim(o);
    e->rs.scale = {8192, 8192, 8192};
    if (e->first_sub) {
        e->first_sub->flags |= SUB_FIXED_DEPTH;
        e->first_sub->fixed_depth = (int16_t)0xFD00;
    }
    // Negative y is up, so it starts 1536 above the origin's level and 1792 out from the centre.
    e->position = {-1792, -1536, 0};
    e->rs.angles.y = 2048;
    e->rs.dirty = 1;
    d->state = 0;
    d->timer = 240;
    d->wanted_y = -1536;
    d->target = 0;
    if ((d->shadow = AddExtEngine(o, 2)) != nullptr) {
        show_map_frame(d->shadow, DAC_FRAME);
        d->shadow->rs.scale = {8192, 8192, 8192};
    }
}

void PlotDac(NasObject *o)
{
    RaceDacRec *d = rec_of<RaceDacRec>(o);
    EngineRecord *e = o->first_engine;
    if (!d || !e)
        return;
    RunNasAnim(o);
    // The animation script may have ended the object, so nothing of it is touched until this test
    // passes.
    if (!(o->status & NAS_ALIVE))
        return;
    LongVector &p = e->position;
    // Closes a sixteenth of the gap per call: the drop from -1536 to -512 begins with 64.
    p.y += (d->wanted_y - p.y) / 16;
    auto circle = [&](int32_t timer) {
        d->state = 0;
        d->timer = timer;
        d->wanted_y = -1536;
    };
    if (d->state == 0) {
        // A quarter turn added to the outward angle gives the tangent, which keeps it flying round
        // the origin.
        const int32_t heading = (get_angle(p.x, p.z) + 1024) & 4095;
        p.x = race_sat((int64_t)p.x + ((table_sin(heading) * 32) >> 12));
        p.z = race_sat((int64_t)p.z + ((table_cos(heading) * 32) >> 12));
        e->rs.angles.y = (int16_t)ease_angle(e->rs.angles.y, heading + 2048, 2);
        e->rs.angles.x = (int16_t)ease_angle(e->rs.angles.x, 0, 2);
        if (--d->timer <= 0) {
            const int32_t r = Random(4);
            // Tries all four heroes from a random start: r = 1 gives 1, 2, 3, 0. If none is played
            // by a person, the previous target stays.
            const int32_t order[4] = {r, (r + 1) & 3, r ^ 2, (r + 3) & 3};
            for (int32_t h : order)
                if (!GameInfoState.CpuPlayers[h]) {
                    d->target = h;
                    break;
                }
            d->state = 1;
            race_sfx(1696);
            d->timer = 120;
            d->wanted_y = -512;
        }
    } else if (RaceOver) {
        circle(3900);
    } else {
        const int32_t t = d->target & 3;
        const EngineRecord *m = Heroes[t].model_engine;
        if (!m) {
            circle(240);
        } else if (dist3_sq(p, m->position) < 512 * 512) {
            race_sfx(1697);
            race_daze(t);
            circle(360);
        } else if (Heroes[t].action == RACE_ACT_OFFTRACK) {
            circle(240);
        } else {
            const int64_t dx = (int64_t)m->position.x - p.x, dz = (int64_t)m->position.z - p.z;
            // The swoop moves 40 units a call against 32 when circling, and lasts at most 120
            // calls.
            const int32_t a = race_angle_to(dx, dz);
            p.x = race_sat((int64_t)p.x + ((table_sin(a) * 40) >> 12));
            p.z = race_sat((int64_t)p.z + ((table_cos(a) * 40) >> 12));
            e->rs.angles.y = (int16_t)ease_angle(e->rs.angles.y, a + 2048, 2);
            const int64_t flat2 = race_sq(dx, dz);
            const int32_t flat = flat2 > INT32_MAX ? 46341 * 64 : (int_sqrt((int32_t)flat2) >> 6);
            int32_t up = race_angle_to((int64_t)p.y - m->position.y, flat);
            // Turns the angle into a signed pitch, 4000 becoming -96, so that the clamp to 45
            // degrees works either way.
            up = up > 2048 ? up - 4096 : up;
            up = up > 512 ? 512 : up < -512 ? -512 : up;
            e->rs.angles.x = (int16_t)ease_angle(e->rs.angles.x, up, 2);
            if (--d->timer <= 0)
                circle(360);
        }
    }
    e->rs.dirty = 1;
    if (d->shadow) {
        d->shadow->position = {p.x, 64, p.z};
        // The shadow grows as the Dac comes down: 12288 at y -1536, 17408 at y -512.
        const int32_t s = p.y * 5 + 19968;
        d->shadow->rs.scale = {s, s, s};
        d->shadow->rs.dirty = 1;
    }
}

// The level's fixed hazards, made by InitialiseRACE on level 26.
void race_make_lava_hazards()
{
    if (race_level() != RACE_LEVEL_LAVA)
        return;
    // One hazard or the other is made, never both.
    if (GameInfoState.GameKind & 0x80)
        CreateNAS(0, -1024, 0, RACE_DAC_TYPE, NAS_CREATE_DEFAULT);
    else
        CreateNAS(0, 0, 0, RACE_VOLCANO_TYPE, NAS_CREATE_DEFAULT);
}
