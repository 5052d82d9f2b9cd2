// The pogo heroes' looks: the puffs their bounces raise (dust, rocket smoke, tail smoke and
// the tazer ring), the hop pictures by character, the rocket exhaust of characters 3 and 4
// under their pogo sticks, and the held-power icon over the head.
#include "game/core/maths.h"
#include "game/core/extra_calls.h"
#include "game/hero/herofields.h"
#include "game/level/retry.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/pogo/pogo.h"
#include "game/modes/pogo/pogo_premap.inc"
#include "game/objects/naslist.h"
#include "game/shell/shell.h"
#include "render/layer/subobject.h"

namespace {

enum : int32_t { PUFF_DUST = 4, PUFF_TAIL = 6, PUFF_RING = 7 };
constexpr uint32_t PUFF_MARK = 0x20;
constexpr uint16_t TAIL_UNMARKED = 0x2022, EXHAUST_PICTURE = 0x2021;
constexpr uint32_t POINT_HEAD = 0x80, POINT_EXHAUST = 0x200;
constexpr int32_t RING_LIFT = 64, ICON_LIFT = 640, ICON_TURN = 113, EXHAUST_TOP = 45, EXHAUST_FRAMES = 21;
constexpr int32_t BLINK_FRAMES = 90;

enum Effect : uint8_t { DUST, ROCKET_SMOKE, TAIL_SMOKE };

// The hop pictures of characters 1..8 (row 0 stands for a character out of range): base +
// frame up to the last frame (character 7 shows its frame-15 picture at 16 too, and its last
// at 17), and the picture at which the character's puff rises.
struct HopPictures {
    uint16_t base;
    int16_t last;
    uint16_t effect_picture;
    Effect effect;
};
constexpr HopPictures Hops[9] = {
    {0x4107, 16, 0x4111, DUST},         {0x4107, 16, 0x4111, DUST},         {0x4080, 17, 0x408E, DUST},
    {0x4083, 17, 0x4085, ROCKET_SMOKE}, {0x4103, 17, 0x4105, ROCKET_SMOKE}, {0x4180, 17, 0x418E, DUST},
    {0x4100, 17, 0x410E, DUST},         {0x4080, 17, 0x4082, TAIL_SMOKE},   {0x4100, 15, 0x4102, TAIL_SMOKE},
};

// The exhaust's height scale by its picture's frame index.
constexpr int32_t PogoBounceHeights[EXHAUST_FRAMES] = {4096, 4352, 4608, 5120, 5632, 6144, 7680,
                                                       8192, 7936, 7680, 7936, 8192, 6656, 4608,
                                                       4096, 4096, 4096, 4096, 4096, 4096, 2048};

int32_t character(const HeroSlot &h) { return h.character >= 1 && h.character <= 8 ? h.character : 1; }

// A puff at the hero's model (lifted by `lift`), turned a random number of degrees; mark:
// 1 every sub-object gets the puff mark, 2 all but those showing the tail smoke's picture.
void hero_puff(int32_t hero, int32_t variant, int32_t lift, int32_t mark)
{
    if (hero < 0 || hero >= 4 || !Heroes[hero].model_engine)
        return;
    LongVector at = Heroes[hero].model_engine->position;
    at.y -= lift;
    const int32_t yaw = Random(360) * 4096 / 360;
    NasObject *o = SpawnModelFx(variant, &at, &HeroModelBank[PogoEffectsEntry]);
    EngineRecord *e = o ? o->first_engine : nullptr;
    if (!e)
        return;
    e->rs.angles.y = (int16_t)yaw;
    e->rs.dirty = 1;
    for (SubObject *s = e->first_sub; s && mark; s = s->next)
        if (mark == 1 || s->frame != TAIL_UNMARKED)
            s->flags |= PUFF_MARK;
}

} // namespace

void AddSomeDust(int32_t hero) { hero_puff(hero, PUFF_DUST, 0, 1); }
void AddOskoSmoke(int32_t hero) { hero_puff(hero, PUFF_DUST, 0, 1); }
void AddSkarbSmoke(int32_t hero) { hero_puff(hero, PUFF_TAIL, 0, 2); }
void AddTazerRing(int32_t hero) { hero_puff(hero, PUFF_RING, RING_LIFT, 0); }

uint16_t PogoHopPicture(int32_t c, int32_t frame)
{
    const HopPictures &p = Hops[c >= 1 && c <= 8 ? c : 1];
    const int32_t f = frame < 0 ? 0 : frame > p.last ? p.last : frame;
    if (c == 7 && f >= 16) // frame 15's picture twice, then the last
        return (uint16_t)(p.base + f - 1);
    return (uint16_t)(p.base + f);
}

void PogoShowHopPicture(int32_t hero, int32_t frame)
{
    HeroSlot &h = Heroes[hero];
    const int32_t c = character(h);
    const uint16_t picture = PogoHopPicture(c, frame);
    if (h.model_part)
        h.model_part->frame = picture;
    if (picture != Hops[c].effect_picture)
        return;
    switch (Hops[c].effect) {
    case DUST: AddSomeDust(hero); break;
    case ROCKET_SMOKE: AddOskoSmoke(hero); break;
    case TAIL_SMOKE: AddSkarbSmoke(hero); break;
    }
}

int32_t &PogoExhaustPicture(int32_t c) { return c == 3 ? VadrikSmokeFrame : OskoSmokeFrame; }

int32_t PogoExhaustHeight(int32_t index)
{
    return index >= 0 && index < EXHAUST_FRAMES ? PogoBounceHeights[index] : PogoBounceHeights[0];
}

void PostMovePOGO(int32_t hero)
{
    if (hero < 0 || hero >= 4)
        return;
    HeroSlot &h = Heroes[hero];
    int32_t &level = PogoBounceCount[hero];
    if (h.action == POGO_ACT_HOP)
        level = level + 5 > EXHAUST_TOP ? EXHAUST_TOP : level + 5;
    else
        level = level >= 8 ? level - 2 : 5;
    // A hero from a hero pack wears the exhaust when its looks are character 3's or 4's.
    const int32_t alike = extra_call_of(hero) != 0;
    const int32_t c = alike ? extra_call_looks(hero, h.character) : character(h);
    EngineRecord *x = hero_effect_engine(h), *model = h.model_engine;
    if ((c != 3 && c != 4) || !x || !model)
        return;
    LongVector at;
    if (!h.model_part || !sub_find_point(model, h.model_part, POINT_EXHAUST, &at)) {
        if (alike) {
            x->flags &= ~ENG_VISIBLE;
            return;
        }
        at = model->position;
    }
    x->position = at;
    x->flags |= ENG_VISIBLE;
    x->rs.angles.y = model->rs.angles.y;
    x->rs.angles.x = (int16_t)(level * 512 / EXHAUST_TOP);
    x->rs.dirty = 1;
    SubObject *s = x->first_sub;
    if (!s)
        return;
    int32_t index = alike ? PogoJetFrame[hero] : PogoExhaustPicture(c);
    if (index >= EXHAUST_FRAMES || index < 0)
        index = 0;
    if (index && index != 20)
        index = alike ? (int32_t)(((uint32_t)GameFrameCount + (uint32_t)hero * 5) % 16) : Random(16);
    s->model = &HeroModelBank[PogoEffectsEntry];
    s->frame = EXHAUST_PICTURE;
    s->anim_pos = index << 16;
    s->flags |= SUB_VISIBLE;
    s->rs.scale = {4096, PogoExhaustHeight(index), 4096};
    s->rs.scale_on = 1;
    s->rs.dirty = 1;
}

void PogoHero_ExtraEffects(int32_t hero)
{
    if (hero < 0 || hero >= 4)
        return;
    HeroSlot &h = Heroes[hero];
    EngineRecord *icon = hero_icon_engine(h);
    if (!icon || !h.model_engine)
        return;
    const PogoPlayer &p = PogoPlay[hero];
    if (p.power < POWER_ROCKET || p.power > POWER_FREEZE) {
        icon->flags &= ~ENG_VISIBLE;
        return;
    }
    LongVector at;
    if (h.model_part && sub_find_point(h.model_engine, h.model_part, POINT_HEAD, &at))
        at.y -= PogoHeroHeights[character(h)];
    else
        at = {h.model_engine->position.x, h.model_engine->position.y - ICON_LIFT, h.model_engine->position.z};
    icon->position = at;
    icon->rs.angles.y = (int16_t)((icon->rs.angles.y + ICON_TURN) & 4095);
    icon->rs.dirty = 1;
    if (SubObject *sub = icon->first_sub) {
        sub->model = &HeroModelBank[PogoEffectsEntry];
        sub->frame = pogo_kind_picture(p.power);
    }
    const int32_t blink = p.power == POWER_FREEZE && p.power_timer < BLINK_FRAMES && (FrameCount & 4);
    if (blink)
        icon->flags &= ~ENG_VISIBLE;
    else
        icon->flags |= ENG_VISIBLE;
}
