// The podium's two object types: a hero on its step and the trophy.
//
// A hero uses its general words as: s[0] of word 0 the pause countdown, s[1] the loser flag,
// word 1 its place + 1, word 2 the hero number whose script and timing it uses.
#include "game/core/maths.h"
#include "game/front/podium/podium.h"
#include "game/front/podium/podium_local.h"
#include "game/load/dbase.h"
#include "game/objects/anim.h"
#include "game/objects/nas.h"
#include "render/layer/subobject.h"

void InitPodiumOdo(NasObject *o)
{
    if (!o->first_engine)
        return;
    o->general[0].s[0] = 0;
    o->general[0].s[1] = 0;
    o->general[1].l = 0;
    o->general[2].l = 0;
}

// From its first update every hero plays its move at once, goes back to its idle when the move
// ends, waits out the countdown in idle steps and plays the move again; losers the lose move.
void PlotPodiumOdo(NasObject *o)
{
    if (!o->first_engine)
        return;
    AnimCursor *q = (AnimCursor *)FindExtension(o, EXT_CURSOR);
    if (q && (q->label == 0 || q->label == 4)) {
        int16_t &pause = o->general[0].s[0];
        if (pause > 0) {
            pause--;
        } else if (o->general[0].s[1]) {
            GotoLinkAnim(q, 5);
            pause = (int16_t)Random(40);
        } else {
            GotoLinkAnim(q, 1);
            const int64_t hero = o->general[2].l;
            pause = (int16_t)(hero == 4 ? Random(60) + 60 : hero == 3 ? Random(30) + 20 : Random(40) + 10);
        }
    }
    if (o->first_engine->flags & ENG_VISIBLE)
        RunNasAnim(o);
}

void InitPodiumTrophy(NasObject *t)
{
    t->general[0].s[0] = 0;
    EngineRecord *e = t->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(t);
        return;
    }
    e->flags &= ~ENG_VISIBLE;
    e->first_sub->model = &HeroModelBank[PODIUM_SCENE_ENTRY];
    e->first_sub->frame = 8202;
    e->first_sub->rs.order = 0; // x, then y, then z
    PodiumTrophyObj = t;
}

// Growing: a 32nd of what is missing each step, 3840 or more jumps to full size. Always: it
// sways and bobs.
void PlotPodiumTrophy(NasObject *t)
{
    EngineRecord *e = t->first_engine;
    if (!e)
        return;
    int16_t &state = t->general[0].s[0];
    if (state == 1) {
        int32_t s = e->rs.scale.x + ((4096 - e->rs.scale.x) >> 5);
        if (s >= 3840) {
            s = 4096;
            state = 2;
        }
        e->rs.scale = {s, s, s};
        e->rs.dirty = 1;
    }
    if (SubObject *m = e->first_sub) {
        m->rs.angles.x = (int16_t)(podium_sine(70) >> 4);
        m->rs.angles.y = (int16_t)((podium_sine(140) + 2048) >> 5);
        m->rs.angles.z = (int16_t)((podium_sine(70) + podium_sine(100)) >> 5);
        m->x = podium_sine(40) * 280 / 4096;
        m->y = (podium_sine(45) + podium_sine(80)) >> 6;
        m->rs.dirty = 1;
    }
}

void PodiumRegister()
{
    static const AstEntry Types[] = {
        {PODIUM_HERO_TYPE, InitPodiumOdo, PlotPodiumOdo},
        {PODIUM_TROPHY_TYPE, InitPodiumTrophy, PlotPodiumTrophy},
    };
    nas_register_types(Types, 2);
}
