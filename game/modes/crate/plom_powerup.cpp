// The power-ups a crate-mode hero carries: giving and firing the weapons, the icon over the
// head and the timers, the anvil passed on by touch, and the hero test the missiles share.
//
// A hero holds one power-up at a time (HeroSlot::powerup). The timed ones (shield, boots,
// anvil, slow motion) come from the pick-ups with their timer; the weapons from the drains'
// edge crates with a few shots. The hero step does the rest of boots, slow motion and the
// shield itself (game/hero). Heroes are numbers 0..3 here; anything else is refused.
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/crate/plom.h"
#include "game/modes/crate/plom_powerup_local.h"
#include "game/objects/collide.h"
#include "game/level/effects.h"
#include "game/objects/naslist.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

OVL_GAME int32_t RoundWinner;

namespace {

struct WeaponRow {
    int16_t kind, shots;
    uint16_t icon_frame;
    int16_t sound;
    uint32_t object_type;
    int16_t flash_step, cooldown;
};

const WeaponRow PlomWeapons[3] = {
    {KIND_EIGHTWAY, 2, 0x200B, 1080, PLOM_EIGHTWAY_TYPE, 30, 20},
    {KIND_HOMER, 3, 0x200F, 1079, PLOM_HOMER_TYPE, 30, 20},
    {KIND_SHOCK, 1, 0x200C, 1081, PLOM_SHOX_TYPE, 60, 40},
};

constexpr int32_t ICON_SPIN = 170;
constexpr int32_t HEAD_POINT_MASK = 0x80;
constexpr int16_t ANVIL_PASS_GUARD = 30, ANVIL_PASS_EXTRA = 10;
constexpr int32_t SFX_SHIELD_GONE = 1057, SFX_ANVIL_PASSED = 1108;

const WeaponRow *weapon_of(int32_t kind)
{
    for (const WeaponRow &w : PlomWeapons)
        if (w.kind == kind)
            return &w;
    return nullptr;
}

bool valid_hero(int32_t h) { return h >= 0 && h < 4; }

SubObject *icon_sub(HeroSlot &h)
{
    EngineRecord *icon = hero_icon_engine(h);
    return icon ? icon->first_sub : nullptr;
}

void show_icon(HeroSlot &h, bool shown)
{
    if (SubObject *sub = icon_sub(h)) {
        if (shown) {
            sub->flags |= SUB_VISIBLE;
            hero_icon_engine(h)->flags |= ENG_VISIBLE;
        } else {
            sub->flags &= ~SUB_VISIBLE;
        }
    }
}

void stop_icon_sound(HeroSlot &h)
{
    if (EngineRecord *icon = hero_icon_engine(h); icon && icon->sound_voice)
        StopSfx((SfxInstance *)icon->sound_voice);
}

SfxInstance *anvil_voice() { return (SfxInstance *)PlomSfxEngine.sound_voice; }

// The icon's height over the hero: the model's head point less 64, else by character.
int32_t icon_height(HeroSlot &h)
{
    EngineRecord *model = h.model_engine;
    LongVector head;
    if (h.model_part && sub_find_point(model, h.model_part, HEAD_POINT_MASK, &head))
        return head.y - 64 - model->position.y;
    switch (h.character) {
    case 1: case 2: return -384;
    case 3: case 4: return -512;
    default: return -640;
    }
}

void place_icon(HeroSlot &h, int32_t kind)
{
    EngineRecord *icon = hero_icon_engine(h);
    if (!icon || !h.model_engine)
        return;
    const int32_t up = icon_height(h);
    icon->position = h.model_engine->position;
    icon->position.y += up;
    if (kind == KIND_SHIELD)
        icon->position.z += up / 2;
    else if (kind == KIND_HOMER)
        icon->position.y -= 96;
    icon->rs.angles.y = (int16_t)((icon->rs.angles.y + ICON_SPIN) & 0xFFF);
    icon->rs.dirty = 1;
}

// A weapon given up for another power-up: its shots, the armed bit and the icon's sound go, or
// the holder would go on firing (and be kept from the common attack) under its new power-up.
void drop_weapon(HeroSlot &h)
{
    if (h.powerup != KIND_EIGHTWAY && h.powerup != KIND_HOMER && h.powerup != KIND_SHOCK)
        return;
    hero_shots(h) = 0;
    h.status &= (uint16_t)~PLOM_ARMED;
    stop_icon_sound(h);
}

void end_powerup(HeroSlot &h)
{
    h.powerup = 0;
    show_icon(h, false);
}

} // namespace

int32_t plom_signed_turn(int32_t from, int32_t to)
{
    int32_t d = (to - from) & 0xFFF;
    return d > 2048 ? d - 4096 : d;
}

namespace {

// The missile's reach test against one engine's body box.
bool body_within(EngineRecord *e, int32_t x, int32_t y, int32_t z, int32_t reach)
{
    const CollisionBox *box = e ? FindCollisionBox(e, COLBOX_BODY) : nullptr;
    if (!box)
        return false;
    const int32_t ey = e->position.y;
    if (y < ey + box->top - reach || y > ey + box->bottom + reach)
        return false;
    return mode_xz_distance((int64_t)e->position.x - x, (int64_t)e->position.z - z) < reach + box->radius;
}

bool is_hero_object(const NasObject *o)
{
    for (int32_t h = 0; h < 4; h++)
        if (Heroes[h].object == o)
            return true;
    return false;
}

} // namespace

int32_t plom_hero_near(int32_t x, int32_t y, int32_t z, int32_t reach, int32_t owner)
{
    int32_t found = -1;
    for (int32_t h = 0; h < 4; h++) {
        if (h == owner || !HeroIsActive(h))
            continue;
        if (body_within(Heroes[h].model_engine, x, y, z, reach))
            found = h;
    }
    return found;
}

int32_t PlomMissileHitTest(int32_t x, int32_t y, int32_t z, int32_t reach, int32_t owner, uint16_t bits)
{
    const int32_t hero = plom_hero_near(x, y, z, reach, owner);
    bool blocked = false;
    for (NasObject *o = HeadOfSolids; o; o = o->solid_next) {
        if (is_hero_object(o) || !body_within(o->first_engine, x, y, z, reach))
            continue;
        blocked = true;
        if (CrateData *d = crate_data(o); d && (d->reacts & bits)) {
            d->holder = (int16_t)owner;
            d->events |= bits;
        }
    }
    return blocked ? -1 : hero;
}

void PlomGivePowerup(int32_t hero, int32_t kind)
{
    const WeaponRow *w = weapon_of(kind);
    if (!valid_hero(hero) || !w)
        return;
    HeroSlot &h = Heroes[hero];
    if (h.powerup == KIND_ANVIL)
        StopSfx(anvil_voice()); // the anvil it replaces ticks no more
    h.powerup = w->kind;
    hero_shots(h) = w->shots;
    h.status |= PLOM_ARMED;
    if (SubObject *sub = icon_sub(h)) {
        sub->model = &HeroModelBank[PICKUP_MODEL_ENTRY];
        sub->frame = w->icon_frame;
    }
    EngineRecord *icon = hero_icon_engine(h);
    PlaySfx(w->sound, icon ? (SfxInstance **)&icon->sound_voice : nullptr, nullptr, PLOM_SFX_VOLUME, PLOM_SFX_PITCH,
            0);
}

int32_t PlomFirePowerup(int32_t hero)
{
    if (!valid_hero(hero))
        return 0;
    HeroSlot &h = Heroes[hero];
    Pad &pad = Pads[hero];
    if (hero_shots(h) <= 0 || !(pad.hero_held & PAD_SQUARE))
        return 0;
    if (hero_shot_cooldown(h)) {
        // Cooling down: the held button reads as newly pressed again at the next step.
        pad.game_held &= ~PAD_SQUARE;
        return 0;
    }
    const WeaponRow *w = weapon_of(h.powerup);
    if (!w || !h.model_engine)
        return 0;
    RoundWinner = hero;
    const LongVector &p = h.model_engine->position;
    CreateNAS(p.x, p.y, p.z, w->object_type, NAS_CREATE_DEFAULT);
    hero_flash_step(h) = w->flash_step;
    hero_shot_cooldown(h) = w->cooldown;
    hero_shots(h)--;
    return 0;
}

void PlomHero_ExtraEffects(int32_t hero)
{
    if (!valid_hero(hero))
        return;
    HeroSlot &h = Heroes[hero];
    if (h.powerup_timer > 0)
        h.powerup_timer--;
    if (hero_pass_guard(h) > 0)
        hero_pass_guard(h)--;
    if (!h.powerup)
        return;
    place_icon(h, h.powerup);

    switch (h.powerup) {
    case KIND_SHIELD:
        if (h.powerup_timer > 0) {
            show_icon(h, true);
        } else {
            end_powerup(h);
            PlaySfx(SFX_SHIELD_GONE, nullptr, nullptr, PLOM_SFX_VOLUME, PLOM_SFX_PITCH, 0);
        }
        break;
    case KIND_ANVIL:
        if (h.powerup_timer > 0) {
            show_icon(h, true);
            const int32_t t = h.powerup_timer < 299 ? h.powerup_timer : 299;
            sfx_set_pitch(anvil_voice(), PLOM_SFX_PITCH + (128 * (300 - t)) / 10);
        } else {
            StopSfx(anvil_voice());
            end_powerup(h);
            SetHeroAction(hero, PLOM_ANVIL_ACTION);
        }
        break;
    case KIND_EIGHTWAY:
    case KIND_HOMER:
    case KIND_SHOCK:
        if (hero_shots(h) > 0) {
            show_icon(h, true);
        } else {
            h.powerup = POWERUP_MARKER;
            h.status &= ~PLOM_ARMED;
            stop_icon_sound(h);
        }
        break;
    case POWERUP_MARKER:
        h.status &= ~PLOM_ARMED;
        end_powerup(h);
        break;
    default:
        if (h.powerup_timer > 0)
            show_icon(h, true);
        else
            end_powerup(h);
        break;
    }
}

void PlomHeroesTouched(int32_t a, int32_t b)
{
    if (!valid_hero(a) || !valid_hero(b) || a == b)
        return;
    HeroSlot &from = Heroes[a], &to = Heroes[b];
    if (to.flash_timer || hero_recovery(to) || !HeroIsActive(a) || !HeroIsActive(b))
        return;
    if (from.powerup != KIND_ANVIL || hero_pass_guard(from))
        return;
    drop_weapon(to);
    to.powerup = KIND_ANVIL;
    to.powerup_timer = (int16_t)(from.powerup_timer + ANVIL_PASS_EXTRA);
    hero_pass_guard(to) = ANVIL_PASS_GUARD;
    from.powerup = POWERUP_MARKER;
    if (SubObject *src = icon_sub(from), *dst = icon_sub(to); src && dst) {
        dst->model = src->model;
        dst->frame = src->frame;
    }
    PlaySfx(SFX_ANVIL_PASSED, nullptr, nullptr, PLOM_SFX_VOLUME, PLOM_SFX_PITCH, 0);
}
