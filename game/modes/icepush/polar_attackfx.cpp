// The effects that ride with a hero during its attack: the spinning tail of characters 7 and 8
// (0x1615), the pack thrown by characters 3 and 4 (0x1616) and a still pack (0x1617). The
// attack action makes them; the object's first general word holds the hero's index.
#include "game/hero/hero.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/polar.h"
#include "game/objects/naslist.h"
#include "render/layer/subobject.h"

namespace {

constexpr uint32_t FX_FLAGS = 0x40000021;
constexpr int32_t COMMON_EFFECTS_ENTRY = 21;

int32_t &fx_hero(NasObject *o) { return o->general[0].i[0]; }

// The hero the effect rides with while it attacks, null once it has left the attack.
HeroSlot *attacker(NasObject *o)
{
    const int32_t h = fx_hero(o);
    if (h < 0 || h > 3 || Heroes[h].action != POLAR_ACT_ATTACK || !Heroes[h].model_engine)
        return nullptr;
    return &Heroes[h];
}

int32_t attack_frame(int32_t hero)
{
    const PolarHeroExt *x = polar_hero_ext(hero);
    return x ? x->animFrame : 0;
}

void show(NasObject *o, int32_t entry, uint16_t frame)
{
    EngineRecord *e = o->first_engine;
    if (SubObject *s = e->first_sub) {
        s->model = &HeroModelBank[entry];
        s->frame = frame;
        s->flags |= FX_FLAGS;
        s->cue = 0;
    }
    e->flags |= ENG_VISIBLE;
}

// The effect at the hero: its yaw (turned by `turn`) and scale, `up` x its scale / 4096 above it.
void follow(EngineRecord *e, const HeroSlot &h, int32_t turn, int32_t up)
{
    const EngineRecord *m = h.model_engine;
    const int32_t scale = m->rs.scale.x;
    e->position = m->position;
    polar_move_by(e->position.y, -((int64_t)up * scale / 4096));
    e->rs.angles.y = (int16_t)((m->rs.angles.y + turn) & 4095);
    e->rs.scale = m->rs.scale;
    e->rs.scale_on = 1;
    e->rs.dirty = 1;
}

void fade(EngineRecord *e)
{
    if (SubObject *s = e->first_sub) {
        const int32_t c = s->cue + 1024;
        s->cue = (int16_t)(c > 4096 ? 4096 : c);
    }
}

} // namespace

void InitSkarbTail(NasObject *object)
{
    if (!object->first_engine) {
        KillNAS(object);
        return;
    }
    fx_hero(object) = -1;
    show(object, COMMON_EFFECTS_ENTRY, 0x2003);
    object->first_engine->rs.order = ROT_ZYX; // the tail turns in z-y-x order
}

void PlotSkarbTail(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    HeroSlot *h = e ? attacker(object) : nullptr;
    if (!h) {
        KillNAS(object);
        return;
    }
    e->rs.angles.x = (int16_t)((e->rs.angles.x + 512) & 4095);
    follow(e, *h, -1024, polar_character(fx_hero(object)) == 7 ? 520 : 420);
    if (attack_frame(fx_hero(object)) > 12)
        fade(e);
}

void InitOskoPack(NasObject *object)
{
    if (!object->first_engine) {
        KillNAS(object);
        return;
    }
    fx_hero(object) = -1;
    show(object, POLAR_EFFECTS_ENTRY, 0x2031);
}

void PlotOskoPack(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    HeroSlot *h = e ? attacker(object) : nullptr;
    if (!h) {
        KillNAS(object);
        return;
    }
    const int32_t frame = attack_frame(fx_hero(object));
    if (frame >= 10)
        follow(e, *h, 0, 420);
    if (frame >= 24)
        fade(e);
}

void InitVadrikPack(NasObject *object)
{
    if (!object->first_engine) {
        KillNAS(object);
        return;
    }
    show(object, COMMON_EFFECTS_ENTRY, 0x2003);
}

void PlotVadrikPack(NasObject *object)
{
    if (object->first_engine)
        object->first_engine->rs.dirty = 1;
}

NasObject *polar_attack_fx(int32_t hero, uint32_t type, int32_t up, int32_t entry, uint16_t frame)
{
    const EngineRecord *m = hero >= 0 && hero < 4 ? Heroes[hero].model_engine : nullptr;
    if (!m)
        return nullptr;
    const int32_t y = (int32_t)(m->position.y - (int64_t)up * m->rs.scale.x / 4096);
    NasObject *o = CreateNAS(m->position.x, y, m->position.z, type, NAS_CREATE_DEFAULT);
    if (!o || !o->first_engine)
        return nullptr;
    fx_hero(o) = hero;
    if (entry >= 0)
        show(o, entry, frame);
    return o;
}
