// The egg (0x1704), a held weapon dropped behind its owner that rolls back along the track,
// slowing, off the walls, and dazes the first hero it meets; and the rolling barrel (0x170C),
// thrown in from beyond the track to bounce across it (nothing in the race's rules makes one:
// RaceSpawnBarrelRolls would).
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
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"

#include "game/modes/race/race_premap.inc"

namespace {

// Runs two rolling objects, each with an Init that sets up its record, model and shadow, and a
// Plot that moves it one step. The egg's Init leaves the owner unset, so race_egg_owner has to
// name it before the first plot, which reads it once to place and aim the egg. From then on the
// egg rolls, slows and at last crawls under its animation, turned by egg_walls and
// RaceReflectAngle. The barrel follows ArcUpdate from bounce to bounce until it touches a hero or
// lands far out.
constexpr int32_t EGG_REACH = 158, EGG_SPEED = 128, EGG_SLOWING = 4, EGG_CRAWL = 32, EGG_BEHIND = 150;
constexpr int32_t ROLL_REACH = 768, ROLL_OUT = 3072;

// Can return null, or an engine left hidden because it has no sub-object; the plots test the
// pointer before they move the shadow.
EngineRecord *add_shadow(NasObject *o)
{
    EngineRecord *s = AddExtEngine(o, 2);
    if (s && s->first_sub) {
        s->first_sub->model = &HeroModelBank[RaceShadowEntry];
        s->first_sub->frame = 0x2001;
        s->first_sub->flags |= SUB_VISIBLE;
        s->first_sub->cue = 2048;
        s->flags |= ENG_VISIBLE;
    }
    return s;
}

// The egg's walls (radius 158): the drop-off edges from the track's side, the outer walls from
// their back; the last push's angle in *angle. 1 when pushed.
int32_t egg_walls(LongVector *p, int32_t *angle)
{
    LongVector out;
    int32_t pushed = 0;
    if (RaceTrackCollide(p, &out, EGG_REACH, 1, 0)) {
        pushed = 1;
        *angle = out.y;
    }
    // When both tests push, this angle replaces the first one. Without a push *angle is left
    // alone, so it means something only after a 1.
    if (RaceTrackCollide(p, &out, EGG_REACH, 0, 1)) {
        pushed = 1;
        *angle = out.y;
    }
    return pushed;
}

} // namespace

int32_t RaceReflectAngle(int32_t yaw, int32_t wall)
{
    // D' = D - 2 (D.N) N, D the direction of travel (-sin, -cos), N (cos a, sin a).
    const int64_t dx = -table_sin(yaw), dz = -table_cos(yaw), nx = table_cos(wall), nz = table_sin(wall);
    // Sines and cosines are scaled by 4096, so each product is shifted back by 12. N enters twice,
    // so either direction along the wall's normal gives the same bounce. For yaw 0 and wall 1024,
    // D is (0, -4096), N is (0, 4096) and dn is -4096, which gives (0, 4096): straight back.
    const int64_t dn = (dx * nx + dz * nz) >> 12;
    const int64_t rx = dx - ((2 * dn * nx) >> 12), rz = dz - ((2 * dn * nz) >> 12);
    // Both signs are turned round because a yaw's travel is (-sin, -cos), while the angle is taken
    // from (sin, cos).
    return get_angle((int32_t)-rx, (int32_t)-rz) & 4095;
}

// Returns the hero found; PlotDinoEgg takes a negative result as no hit and rolls on.
int32_t RaceDazeHeroNear(const LongVector *p)
{
    const int32_t h = RaceOtherHeroNear(p, -1, EGG_REACH);
    race_daze(h);
    return h;
}

void InitDinoEgg(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    RaceEggRec *r = make_rec<RaceEggRec>(o);
    // A missing part or a script error ends the object here, before RaceEggCount has counted it.
    if (!e || !e->first_sub || !r || !ScriptCursorFirst(o, &DinoEggScriptInit) || o->error) {
        KillNAS(o);
        return;
    }
    r->owner = -1;
    e->first_sub->model = MapScene ? MapScene->entry : nullptr;
    e->first_sub->frame = RaceEggFrame;
    e->first_sub->flags |= SUB_VISIBLE;
    e->flags |= ENG_VISIBLE;
    r->shadow = add_shadow(o);
    RaceEggCount++;
}

void PlotDinoEgg(NasObject *o)
{
    RaceEggRec *r = rec_of<RaceEggRec>(o);
    EngineRecord *e = o->first_engine;
    if (!r || !e)
        return;
    LongVector &p = e->position;
    int32_t wall = 0;
    // The first plot only places the egg. It faces half a turn away from the owner and starts 150
    // behind it: travel is along (-sin, -cos), so adding sin and cos goes backward. With no valid
    // owner the egg's own yaw is turned instead.
    if (r->state == 0) {
        const EngineRecord *owner = r->owner >= 0 && r->owner < 4 ? Heroes[r->owner].model_engine : nullptr;
        const int32_t oy = owner ? owner->rs.angles.y : e->rs.angles.y;
        r->state = 2;
        e->rs.angles.y = (int16_t)((oy + 2048) & 4095);
        r->wanted = e->rs.angles.y;
        r->speed = EGG_SPEED;
        egg_walls(&p, &wall);
        if (owner) {
            p.x = race_sat((int64_t)owner->position.x + ((table_sin(oy) * EGG_BEHIND) >> 12));
            p.z = race_sat((int64_t)owner->position.z + ((table_cos(oy) * EGG_BEHIND) >> 12));
        }
        e->rs.dirty = 1;
        return;
    }
    const int32_t yaw = e->rs.angles.y;
    // In state 2 the speed drops from 128 by 4 a plot, which makes 32 plots and 128 + 124 + ... +
    // 4 = 2112 units of roll. State 1 then crawls at a steady 32.
    const int32_t speed = r->state == 2 ? r->speed : EGG_CRAWL;
    p.x = race_sat((int64_t)p.x - ((table_sin(yaw) * speed) >> 12));
    p.z = race_sat((int64_t)p.z - ((table_cos(yaw) * speed) >> 12));
    if (r->state == 2) {
        // A sway of up to 384 either way (4096 * 3 / 32). The phase steps by 128, so one full
        // swing takes 32 plots, as long as the fast roll.
        e->rs.angles.z = (int16_t)((table_sin(r->phase) * 3 / 32) & 4095);
        r->phase = (r->phase + 128) & 4095;
    } else {
        RunNasAnim(o);
        // Running the animation can end the object, so the rest of the plot must not go on with
        // it.
        if (!(o->status & NAS_ALIVE))
            return;
    }
    if (egg_walls(&p, &wall))
        r->wanted = RaceReflectAngle(yaw, wall);
    // Turns half of what is left each plot, which rounds off a bounce: from 0 towards 1024 the yaw
    // goes 512, 768, 896.
    e->rs.angles.y = (int16_t)((yaw + (angle_diff(yaw, r->wanted) >> 1)) & 4095);
    e->rs.dirty = 1;
    if (r->shadow)
        r->shadow->position = {p.x, RaceFloorLevel, p.z};
    if (RaceDazeHeroNear(&p) >= 0) {
        RaceEggCount = 0;
        KillNAS(o);
        return;
    }
    if (r->state == 2) {
        r->speed -= EGG_SLOWING;
        if (r->speed <= 0) {
            r->state = 1;
            // Puts the animation at its first label as the crawl begins; it is not run during the
            // fast roll.
            if (AnimCursor *c = (AnimCursor *)FindExtension(o, ANIM_KIND | 1))
                GotoLinkAnim(c, 0);
        }
    }
}

void race_egg_owner(NasObject *egg, int32_t hero)
{
    if (RaceEggRec *r = rec_of<RaceEggRec>(egg))
        r->owner = hero;
}

// --- the rolling barrel ------------------------------------------------------------------------

void InitBarrelRoll(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    RaceBarrelRollRec *r = make_rec<RaceBarrelRollRec>(o);
    if (!e || !e->first_sub || !r) {
        KillNAS(o);
        return;
    }
    e->first_sub->model = MapScene ? MapScene->entry : nullptr;
    e->first_sub->frame = RaceBarrelRollFrame;
    e->first_sub->flags |= SUB_VISIBLE;
    e->flags |= ENG_VISIBLE;
    e->position = {0, -256, 6912};
    r->start = e->position;
    // The target lies on the circle of radius 2304, within 512 (an eighth of a turn) either side
    // of the +z axis. That is the side the barrel comes from, starting three radii out at 6912.
    const int32_t a = (Random(1024) - 512) & 4095;
    r->target = {(2304 * table_sin(a)) >> 12, 0, (2304 * table_cos(a)) >> 12};
    r->arc.gravity = 12;
    r->arc.horizontal_speed = 160;
    r->shadow = add_shadow(o);
}

// The touch: a hero within 768 is dazed (unless dazed or off the track); under the crystal
// challenge a person's hero touched ends the race as a draw.
static int32_t roll_touch(const LongVector &p)
{
    for (int32_t h = 0; h < 4; h++) {
        const EngineRecord *e = Heroes[h].model_engine;
        if (!e)
            continue;
        const int64_t dx = (int64_t)e->position.x - p.x, dy = (int64_t)e->position.y - p.y, dz = (int64_t)e->position.z - p.z;
        // Height counts in this distance, so a barrel high enough in its bounce passes over a
        // hero. The first hero in reach ends the search, even one that is already dazed.
        if (race_sq(dx, dz, dy) >= (int64_t)ROLL_REACH * ROLL_REACH)
            continue;
        const int32_t act = Heroes[h].action;
        if (act != RACE_ACT_DAZED && act != RACE_ACT_OFFTRACK)
            race_daze(h);
        if ((GameInfoState.GameKind & 0x80) && !race_is_cpu(h))
            race_end_draw();
        return 1;
    }
    return 0;
}

void PlotBarrelRoll(NasObject *o)
{
    RaceBarrelRollRec *r = rec_of<RaceBarrelRollRec>(o);
    EngineRecord *e = o->first_engine;
    if (!r || !e)
        return;
    LongVector &p = e->position;
    e->rs.angles.x = (int16_t)((e->rs.angles.x + 512) & 4095);
    e->rs.dirty = 1;
    const int32_t landed = ArcUpdate(&r->start, &r->target, &r->arc, &p);
    if (landed) {
        // Each landing turns the vertical speed round and keeps 200/256, about 78 percent, of all
        // three speeds: a fall at 64 becomes a rise at 50.
        r->arc.vertical_speed = -r->arc.vertical_speed * 200 / 256;
        r->arc.speed_x = r->arc.speed_x * 200 / 256;
        r->arc.speed_z = r->arc.speed_z * 200 / 256;
    }
    if (r->shadow)
        r->shadow->position = {p.x, 256, p.z};
    // The distance counts only on a landing. The barrel starts 6912 out, well beyond the 3072
    // limit, and would otherwise be gone on its first plot.
    if (roll_touch(p) || (landed && race_sq(p.x, p.z) > (int64_t)ROLL_OUT * ROLL_OUT)) {
        race_effect(1, p, 5, RaceEffectsEntry);
        KillNAS(o);
    }
}

void RaceSpawnBarrelRolls()
{
    // Tested before the decrement, so a timer set to 180 gives one barrel every 182 calls.
    if (RaceBarrelRollTimer-- < 0) {
        CreateNAS(0, -256, 6912, RACE_BARREL_ROLL_TYPE, NAS_CREATE_DEFAULT);
        RaceBarrelRollTimer = 180;
    }
}
