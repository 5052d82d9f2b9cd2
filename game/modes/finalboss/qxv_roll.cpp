// The asteroid roll (0x1C01): a rock thrown along an arc from ahead of hero 0 toward it, spinning,
// with its shadow on the flight's floor, bouncing with 200/256 of its speed; it ends after its
// fourth landing or once it is more than 10240 from the course's origin. No code of the level
// makes one: the type is there for the map's triggers.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/load/dbase.h"
#include "game/modes/finalboss/k7z.h"
#include "game/level/effects.h"
#include "game/objects/naslist.h"
#include "render/layer/subobject.h"

#include "game/modes/finalboss/finalboss_premap.inc"

namespace {

constexpr int32_t GRAVITY = 12, SPEED = 160, FLOOR = 0, FAR = 10240, LANDINGS = 4;

// The rock's words: its vertical speed, its x and z speeds and its landings.
int32_t &speed_y(NasObject *o) { return o->general[1].i[0]; }
int32_t &speed_x(NasObject *o) { return o->general[1].i[1]; }
int32_t &speed_z(NasObject *o) { return o->general[2].i[0]; }
int32_t &landings(NasObject *o) { return o->general[2].i[1]; }

} // namespace

void InitAsteroidRoll(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    EngineRecord *shadow = e && e->first_sub ? AddExtEngine(o, 2) : nullptr;
    if (!shadow || !shadow->first_sub || o->error) {
        KillNAS(o);
        return;
    }
    const int32_t x = Heroes[0].model_engine ? Heroes[0].model_engine->position.x : 0;
    const LongVector from = {x, -256, 6912}, to = {x, FLOOR, 2304};
    ArcRecord arc = {};
    arc.gravity = GRAVITY;
    arc.horizontal_speed = SPEED;
    arc.landing_height = FLOOR;
    LongVector scratch = from;
    ArcUpdate(&from, &to, &arc, &scratch); // works out the throw's speeds
    speed_y(o) = arc.initial_speed;
    speed_x(o) = arc.speed_x;
    speed_z(o) = arc.speed_z;
    landings(o) = 0;
    e->position = from;
    e->first_sub->model = &HeroModelBank[K7ZModelSet];
    e->first_sub->frame = K7ZRollFrame;
    e->rs.order = ROT_ZYX;
    shadow->first_sub->model = &HeroModelBank[K7ZModelSet];
    shadow->first_sub->frame = K7ZBallShadow;
    shadow->rs.scale = {16384, 16384, 16384};
    shadow->rs.scale_on = 1;
    shadow->position = {from.x, FLOOR, from.z};
}

void PlotAsteroidRoll(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e) {
        KillNAS(o);
        return;
    }
    e->rs.angles.x = (int16_t)((e->rs.angles.x + 64) & 0xfff);
    e->rs.angles.z = (int16_t)((e->rs.angles.z + 32) & 0xfff);
    e->rs.dirty = 1;
    ArcRecord arc = {};
    arc.gravity = GRAVITY;
    arc.started = 1;
    arc.landing_height = FLOOR;
    arc.vertical_speed = speed_y(o);
    arc.speed_x = speed_x(o);
    arc.speed_z = speed_z(o);
    const LongVector none = {0, 0, 0};
    const int32_t landed = ArcUpdate(&none, &none, &arc, &e->position);
    speed_y(o) = arc.vertical_speed;
    if (landed) {
        speed_y(o) = -speed_y(o) * 200 / 256;
        speed_x(o) = speed_x(o) * 200 / 256;
        speed_z(o) = speed_z(o) * 200 / 256;
        if (++landings(o) >= LANDINGS) {
            KillNAS(o);
            return;
        }
    }
    if (EngineRecord *shadow = e->next_engine)
        shadow->position = {e->position.x, FLOOR, e->position.z};
    const int64_t x = e->position.x, y = e->position.y, z = e->position.z;
    if (x * x + y * y + z * z > (int64_t)FAR * FAR)
        KillNAS(o);
}
