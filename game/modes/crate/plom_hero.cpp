// The crate mode's hero actions that end a hero's play: hit (13), dead (19), the anvil falling
// on the hero (18), winner (20) and loser (12); and the helpers every hero file shares.
//
// The crate's side of a drop or a throw is the crate's own state machine: the hero only writes
// holder, state and events on the held crate and forgets it.
#include "game/core/maths.h"
#include "game/hero/heroact.h"
#include "game/hero/heroanim.h"
#include "game/hero/herohooks.h"
#include "game/hero/herowin.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/crate/plom_hero_local.h"
#include "game/modes/shared/mode_pose.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

namespace plomhero {

namespace {
constexpr int32_t VOLUME = 4096, PITCH = 0x1E00;
constexpr int16_t HIT_RECOVERY = 30;
constexpr uint16_t ANVIL_FRAME = 0x2002;
constexpr int32_t ANVIL_HEIGHT = 4096, ANVIL_FALL = 256;
constexpr int16_t ANVIL_TIME = 60, ANVIL_HOLD = 30;
enum : int32_t { SEQ_STAND = 1, SEQ_HIT = 9, SEQ_WIN = 12, SEQ_DYING = 19 };
enum : int32_t { SFX_ANVIL_START = 1107, SFX_ANVIL_LAND = 1109 };
// Fall sounds by character 1..8 (event 8 of the hit); 3 and 4 fall on event 9 instead.
constexpr int16_t FallSfx[9] = {0, 13, 63, 0, 0, 313, 363, 263, 213};
constexpr int16_t FallSfxEarly[9] = {0, 0, 0, 113, 163, 0, 0, 0, 0};
} // namespace

int32_t no_death()
{
    return (GameInfoState.CheatFlags & CHEAT_NO_DEATH) != 0;
}

void stop_voice(EngineRecord *engine)
{
    if (engine && engine->sound_voice)
        StopSfx((SfxInstance *)engine->sound_voice);
}

void stop_model_sound(HeroSlot &h)
{
    stop_voice(h.model_engine);
}

void drop_held(HeroSlot &h)
{
    if (CrateData *d = mode_held_crate(h)) {
        d->holder = h.hit_attacker;
        d->state = 4;
    }
    h.held_object = nullptr;
}

void clear_velocities(HeroSlot &h)
{
    if (HeroMotion *m = h.motion) {
        m->speed = m->push_speed = 0;
        m->x_velocity = m->x_target = 0;
        m->z_velocity = m->z_target = 0;
    }
}

void hide_icon(HeroSlot &h)
{
    if (EngineRecord *icon = hero_icon_engine(h))
        if (icon->first_sub)
            icon->first_sub->flags &= ~SUB_VISIBLE;
}

} // namespace plomhero

using namespace plomhero;

namespace {

void play_at(int32_t sound, HeroSlot &h)
{
    if (sound > 0)
        PlaySfx(sound, nullptr, h.model_engine ? &h.model_engine->position : nullptr, VOLUME, PITCH, 0);
}

void stop_anvil_tick(HeroSlot &h)
{
    if (h.powerup == PLOM_ANVIL)
        stop_voice(&PlomSfxEngine);
}

int32_t on_camera(const NasObject *o)
{
    for (const NasObject *c = HeadOfCameras; c; c = c->camera_next)
        if (c == o)
            return 1;
    return 0;
}

void dying_marks(HeroSlot &h)
{
    h.status |= HERO_OUT;
    h.flash_timer = 0;
    hero_recovery(h) = (int16_t)(hero_recovery(h) + 40);
}

// The winner's and the loser's enter.
void enter_end_pose(int32_t hero, int32_t winner)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    stop_anvil_tick(h);
    clear_velocities(h);
    hero_action_timer(h) = (int16_t)(winner ? 1 : 8);
    hide_icon(h);
    e->flags &= ~0x21u;
    h.status &= (uint16_t)~HERO_OUT;
    drop_held(h);
    stop_model_sound(h);
    stop_voice(hero_icon_engine(h));
    if (h.model_part) {
        h.model_part->model = mode_character_model(h);
        h.model_part->y = 0;
    }
    mode_stand_on_floor(h);
    h.powerup = 0;
    h.powerup_timer = 0;
    if (winner) {
        RequestHeroAnim(hero, 0);
        SetHeroSeq(hero, SEQ_WIN);
        StartHeroVictory(hero);
    } else {
        SetHeroSeq(hero, SEQ_STAND);
        if (h.object)
            RemoveCamera(h.object);
    }
}

void end_pose_frame(HeroSlot &h)
{
    if (h.health < 2)
        h.health = 2;
    if (h.model_engine)
        mode_stand_on_floor(h);
}

} // namespace

void SetPlomHeroHit(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (h.powerup != PLOM_SHIELD)
        hero_recovery(h) = HIT_RECOVERY;
    if (h.motion)
        h.motion->may_move = 0;
    if (h.powerup == PLOM_EIGHTWAY || h.powerup == PLOM_HOMER || h.powerup == PLOM_SHOCK)
        hero_shots(h) = 0;
    if (h.powerup == PLOM_BOOTS) {
        h.powerup = 0;
        h.powerup_timer = 0;
        hide_icon(h);
    }
    drop_held(h);
    if (h.health <= 0 && !no_death())
        h.status |= HERO_OUT;
    stop_model_sound(h);
    const int32_t c = h.character <= 9 ? h.character : 0;
    play_at(HeroHitSfx[c][Random(4)], h);
    SetHeroSeq(hero, SEQ_HIT);
}

void PlomHeroHit(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine)
        return;
    if (h.motion && (h.motion->speed != 0 || h.motion->push_speed != 0))
        HeroHooks.HeroKickCollision(hero);
    const int32_t event = ProcessHeroAnim(hero);
    if (h.action != HERO_ACT_CRATE_HIT)
        return;
    const int32_t c = h.character <= 8 ? h.character : 0;
    if (event == 9)
        play_at(FallSfxEarly[c], h);
    // Every character goes down on event 8 (3 and 4 made their sound on event 9), so that no
    // hero is left standing with no health.
    if (event == 8) {
        play_at(FallSfx[c], h);
        if (h.health <= 0 && !no_death()) {
            dying_marks(h);
            SetHeroSeq(hero, SEQ_DYING);
        }
    }
    if (HeroHooks.CarryCollision)
        HeroHooks.CarryCollision(hero);
    HeroTestFall(hero);
}

void SetPlomHeroDead(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    stop_anvil_tick(h);
    drop_held(h); // knocked out straight away (not through a hit): the crate falls
    stop_model_sound(h);
    hero_recovery(h) = 0;
    h.flash_timer = 0;
    clear_velocities(h);
    h.health = 0;
    h.powerup = 0;
    h.powerup_timer = 0;
    hero_action_timer(h) = 2;
    h.status |= HERO_OUT;
    hide_icon(h);
    mode_hide_effect(h);
    HeroBecomeAngel(hero);
}

void PlomHeroDead(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (plom_round_running()) {
        HeroGhost(hero);
        return;
    }
    // A hero dropping through a hole in the space floor is busy, not out, so it still counts
    // as in play: when the others go out meanwhile the round names it winner, and the drop
    // then ends here. Nothing else would play its victory and end the round, so the winner's
    // mark takes it to its winner action, as the keg mode's dead action does.
    if (h.status & HERO_WINNER) {
        if (h.object && !on_camera(h.object))
            AddCamera(h.object); // the hero step took it off the camera as an out hero
        SetHeroAction(hero, HeroActWinner);
        return;
    }
    if (h.model_part)
        h.model_part->model = mode_character_model(h);
}

void SetPlomHeroBigWeight(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    clear_velocities(h);
    if (h.motion)
        h.motion->move_mode = 9;
    hero_action_timer(h) = ANVIL_TIME;
    h.status |= HERO_DROPPING | HERO_OUT;
    SetHeroSeq(hero, SEQ_STAND);
    EngineRecord *icon = hero_icon_engine(h);
    if (icon) {
        icon->position = {(e->position.x & ~0xFF) | 0x80, e->position.y - ANVIL_HEIGHT, (e->position.z & ~0xFF) | 0x80};
        if (icon->first_sub) {
            icon->first_sub->frame = ANVIL_FRAME;
            icon->first_sub->flags |= SUB_VISIBLE;
        }
        icon->flags |= ENG_VISIBLE;
    }
    drop_held(h);
    stop_model_sound(h);
    stop_voice(hero_icon_engine(h));
    stop_voice(&PlomSfxEngine);
    // The whistle is the anvil's own sound (its voice), so that the landing ends it.
    if (icon)
        PlaySfx(SFX_ANVIL_START, (SfxInstance **)&icon->sound_voice, &icon->position, VOLUME, PITCH, 0);
    else
        play_at(SFX_ANVIL_START, h);
}

void PlomHeroBigWeight(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine, *icon = hero_icon_engine(h);
    if (!e || !plom_round_running())
        return;
    if (hero_action_timer(h) < 3) {
        e->rs.scale.y = 4096;
        e->rs.dirty = 1;
        hide_icon(h);
        SetHeroAction(hero, HeroActDead);
        return;
    }
    if (!icon)
        return;
    if (icon->position.y < World_floor_level) {
        icon->position.y += ANVIL_FALL;
        hero_action_timer(h) = ANVIL_HOLD;
        if (icon->position.y >= World_floor_level) {
            icon->position.y = World_floor_level;
            stop_voice(icon);
            stop_voice(&PlomSfxEngine);
            play_at(SFX_ANVIL_LAND, h);
        }
    }
    if (World_floor_level - icon->position.y <= 255) {
        e->position.y = World_floor_level;
        e->rs.scale.y = 256;
        e->rs.scale_on = 1;
        e->rs.dirty = 1;
        h.pose_flags |= POSE_SCALED;
    }
    icon->position.x = e->position.x;
    icon->position.z = e->position.z;
}

void SetPlomHeroWinner(int32_t hero) { enter_end_pose(hero, 1); }
void SetPlomHeroLoser(int32_t hero) { enter_end_pose(hero, 0); }

void PlomHeroWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    end_pose_frame(h);
    if (UpdateHeroVictory(hero))
        FinishLevel();
}

void PlomHeroLoser(int32_t hero)
{
    end_pose_frame(Heroes[hero]);
}
