// The flight's objects that the map's triggers place: the spiral satellite (0x1C06), four pods
// circling a centre on a breathing spiral that kill a hero they touch, each with its glow, and
// the mine-sound marker (0x1C08) that sounds once as the heroes come near.
//
// A pod's glow is an engine of the satellite itself (engines 5 to 8, after the four pods),
// shown and moved with its pod and ended with the satellite: an effect object of its own would
// end by its script whenever the data says, and the satellite would hold a stale pointer.
#include <cstdlib>

#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/finalboss/k7z.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/finalboss/finalboss_premap.inc"

namespace {

constexpr int32_t PODS = 4, AHEAD = 24576;

// The satellite's words: the pods' angles, its phase and radius.
int16_t &pod_angle(NasObject *o, int32_t i) { return o->general[1].s[i & 3]; }
int32_t &phase_of(NasObject *o) { return o->general[2].i[0]; }
int32_t &radius_of(NasObject *o) { return o->general[2].i[1]; }

// Pod i (0..3), or its glow (4..7).
EngineRecord *pod(NasObject *o, int32_t i)
{
    EngineRecord *e = o->first_engine ? o->first_engine->next_engine : nullptr;
    for (int32_t k = 0; e && k < i; k++)
        e = e->next_engine;
    return e;
}

int32_t heroes_near() { return k7z_teams() ? 2 : 1; }

} // namespace

void InitSpiralSat(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e) {
        KillNAS(o);
        return;
    }
    e->flags &= ~ENG_VISIBLE;
    phase_of(o) = Random(4096);
    radius_of(o) = 2048;
    for (int32_t i = 0; i < PODS; i++) {
        EngineRecord *p = AddExtEngine(o, 2);
        if (!p || !p->first_sub || o->error) {
            KillNAS(o);
            return;
        }
        p->first_sub->model = &HeroModelBank[K7ZModelSet];
        p->first_sub->frame = K7ZPodFrame;
        p->rs.order = ROT_ZYX;
        pod_angle(o, i) = (int16_t)(1024 * i);
        p->position = {e->position.x + (2048 * table_sin(1024 * i)) / 4096,
                       e->position.y + (2048 * table_cos(1024 * i)) / 4096, e->position.z};
    }
    for (int32_t i = 0; i < PODS; i++) {
        EngineRecord *g = AddExtEngine(o, 2);
        if (!g || !g->first_sub || o->error) {
            KillNAS(o);
            return;
        }
        g->first_sub->model = &HeroModelBank[K7ZModelSet];
        g->first_sub->frame = K7ZGlowFrame;
        g->first_sub->flags |= SUB_SEMI | SUB_BILLBOARD;
        g->position = pod(o, i)->position;
    }
}

void PlotSpiralSat(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    EngineRecord *ref = Heroes[qxv_reference_hero()].model_engine;
    if (!e || !ref) {
        KillNAS(o);
        return;
    }
    const LongVector c = e->position;
    for (int32_t i = 0; i < PODS; i++) {
        EngineRecord *p = pod(o, i);
        if (!p)
            continue;
        EngineRecord *glow = pod(o, PODS + i);
        const bool shown = p->position.z - ref->position.z < AHEAD;
        engine_show(p, shown);
        engine_show(glow, shown);
        for (int32_t k = 0; shown && k < heroes_near(); k++) {
            HeroSlot &h = Heroes[k];
            if (!h.model_engine || (h.status & HERO_OUT))
                continue;
            const int64_t dx = (int64_t)p->position.x - h.model_engine->position.x,
                          dy = (int64_t)p->position.y - h.model_engine->position.y,
                          dz = (int64_t)p->position.z - h.model_engine->position.z;
            if (dx * dx + dy * dy + dz * dz >= 0x90000)
                continue;
            SpawnModelFx(QXV_FX_BURST, &p->position, &HeroModelBank[K7ZModelSet]);
            if (!(GameInfoState.CheatFlags & K7Z_NO_HARM) && h.action != QXV_ACT_DEAD) {
                h.health = 0;
                SetHeroAction(k, QXV_ACT_DEAD);
            }
            KillNAS(o);
            return;
        }
        p->rs.angles.x = (int16_t)((p->rs.angles.x + 64) & 0xfff);
        p->rs.angles.y = (int16_t)((p->rs.angles.y + 64) & 0xfff);
        const int32_t a = pod_angle(o, i) & 0xfff;
        p->position = {c.x + (radius_of(o) * table_sin(a)) / 4096, c.y + (radius_of(o) * table_cos(a)) / 4096, c.z};
        p->rs.dirty = 1;
        if (glow)
            glow->position = p->position;
        pod_angle(o, i) = (int16_t)((a + (phase_of(o) < 2048 ? 48 : -48)) & 0xfff);
    }
    radius_of(o) = std::abs(table_sin(phase_of(o)) * 3 / 8) + 512;
    phase_of(o) = (phase_of(o) + 24) & 0xfff;
    // Passed: more than 2048 behind hero 0 or, in team play, behind hero 1.
    for (int32_t k = 0; k < heroes_near(); k++)
        if (Heroes[k].model_engine && Heroes[k].model_engine->position.z - c.z > 2048) {
            KillNAS(o);
            return;
        }
}

void InitMineSFX(NasObject *o)
{
    o->general[1].i[0] = Random(4);
    o->general[1].i[1] = o->first_engine ? o->first_engine->position.z : 0;
}

void PlotMineSFX(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    EngineRecord *ref = Heroes[qxv_reference_hero()].model_engine;
    if (!e || !ref)
        return;
    e->position.z = o->general[1].i[1];
    const bool shown = e->position.z - ref->position.z < AHEAD;
    engine_show(e, shown);
    for (int32_t k = 0; shown && k < heroes_near(); k++) {
        const EngineRecord *h = Heroes[k].model_engine;
        if (!h || (Heroes[k].status & HERO_OUT))
            continue;
        const int32_t ahead = e->position.z - h->position.z;
        if (ahead >= 0 && ahead <= 3072) {
            PlaySfx(667 + (o->general[1].i[0] & 3), nullptr, &e->position, 4096, 7680, 0);
            KillNAS(o);
            return;
        }
    }
}
