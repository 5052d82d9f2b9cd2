// The per-frame hero step and the queued hits.
//
// Everything in the game hurts a hero through HeroTakeHit, which only queues the hit; the next
// hero step resolves it and clears it, so a hit lives for at most one frame. Several hits of
// one frame compete: the greatest damage is kept and an equal one is dropped. The heroes are
// stepped in one of sixteen random orders a frame, so that no hero is always the first to
// collide or be hit.
//
// A hero whose model engine could not be made (its record holds null engines) is passed over
// by the step: it is neither drawn, counted nor moved. A missing shadow or ghost engine only
// skips the part of the step that uses it. The hook slots the modes must fill are called only
// when set, as the others are (a level run without the default hooks steps nobody's move).
#include "game/hero/herohooks.h"

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/core/gameframes.h"
#include "game/hero/herolevels.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "platform/settings.h"
#include "render/layer/subobject.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace {

enum : uint32_t {
    CHEAT_ACTIVE = 0x80000000u,
    CHEAT_NO_HARM = 0x0001,
    CHEAT_NO_DEATH = 0x0002,
    CHEAT_FORCE_DEATH = 0x0004,
    CHEAT_NO_WINNERS = 0x0020,
    CHEAT_NO_CPU = 0x0100,
    CHEAT_LOOP_LEVEL = 0x0800,
};

constexpr int32_t FORCE_DEATH_BUTTON = 0x0400;
constexpr uint32_t PAUSE_HEROES_PADLESS = 0x04000000;
constexpr int16_t POWERUP_SHIELD = 18;
constexpr int16_t POWERUP_SLOW = 21;
constexpr int16_t FLASH_AFTER_STUN = 40;
constexpr int32_t HIT_VOLUME = 4096, HIT_PITCH = 0x1E00;

void clear_pad(int32_t h)
{
    Pads[h].hero_held = 0;
    Pads[h].game_pressed = 0;
}

void knock_out(HeroSlot &hero, int32_t h)
{
    hero.status |= HERO_OUT;
    SetHeroAction(h, HeroActDead);
    hero.flash_timer = 0;
}

void land_hit(HeroSlot &hero, int32_t h)
{
    hero.stun_strength = hero.hit_flags & HIT_STRENGTH_MASK;
    if (hero.hit_sound)
        PlaySfx(hero.hit_sound, nullptr, nullptr, HIT_VOLUME, HIT_PITCH, 0);
    if (hero.powerup == POWERUP_SHIELD) {
        hero.powerup_timer = 0;
        SetHeroAction(h, HeroActHit);
        return;
    }
    HeroLastHarm[h] = (int16_t)hero.hit_damage;
    hero.health = (int16_t)(hero.health - ((hero.hit_damage >> 8) + (hero.damage_carry >> 8)));
    hero.damage_carry = (uint16_t)((hero.hit_damage & 0xFF) + (hero.damage_carry & 0xFF));
    SetHeroAction(h, HeroActHit);
    hero.flash_timer = 0;
    if (hero.hit_flags & HIT_SHORT_RUMBLE) {
        pad_rumble_big(h, 4, 255);
    } else {
        pad_rumble_small(h, 12);
        pad_rumble_big(h, 12, 255);
    }
}

// Step 4 of a hero's step: the queued hit and the stun.
void resolve_hit(HeroSlot &hero, int32_t h)
{
    const GameInfo &g = GameInfoState;
    if ((g.CheatFlags & (CHEAT_ACTIVE | CHEAT_FORCE_DEATH)) == (CHEAT_ACTIVE | CHEAT_FORCE_DEATH) && PadCount > 0 &&
        (Pads[PadCount - 1].pad_held & FORCE_DEATH_BUTTON)) {
        hero.status |= HERO_OUT;
        SetHeroAction(h, HeroActDead);
        return;
    }
    if (hero.status > 0x00FF)
        return;
    bool is_new;
    if (hero.stun_timer || hero.flash_timer) {
        const uint16_t strength = hero.hit_flags & HIT_STRENGTH_MASK;
        is_new = strength > hero.stun_strength;
        if (is_new)
            hero.stun_strength = strength;
    } else {
        hero.stun_strength = 0;
        is_new = true;
    }
    if (hero.hit_flags & HIT_KILL) {
        hero.status |= HERO_OUT;
        SetHeroAction(h, HeroActDead);
        hero.flash_timer = 0;
        hero.health = 0;
        return;
    }
    if (is_new && hero.hit_flags)
        land_hit(hero, h);
    if (hero.health < 0)
        hero.health = 0;
    if (hero.stun_timer) {
        if (--hero.stun_timer == 0) {
            if (hero.health > 0)
                hero.flash_timer = FLASH_AFTER_STUN;
            else if (!(g.CheatFlags & CHEAT_NO_DEATH))
                knock_out(hero, h);
        }
        if (!(g.GameKind & 0x1000))
            clear_pad(h);
    }
}

bool bot_plays(int32_t h)
{
    const GameInfo &g = GameInfoState;
    if (g.CheatFlags & CHEAT_NO_CPU)
        return false;
    if (g.CpuPlayers[h])
        return true;
    // The adventure's automatic player plays player 1 outside the boss fights.
    return h == 0 && settings()->adventure != 0 && g.LevelNumber <= 32 && !(g.GameKind & 0x0100);
}

void default_shadow_step(HeroSlot &hero)
{
    EngineRecord *shadow = hero.shadow_engine;
    if (!shadow)
        return;
    shadow->position = hero.model_engine->position;
    if ((hero.status & (HERO_GONE | HERO_OUT)) && shadow->first_sub)
        shadow->first_sub->flags &= ~SUB_VISIBLE;
    // Over a hole (no floor) the shadow stays at the hero's height.
    const int32_t h = ApplyContour(shadow);
    if (h != CONTOUR_NONE)
        shadow->position.y -= h;
}

void shadow_step(int32_t h)
{
    if (HeroHooks.UpdateShadow)
        HeroHooks.UpdateShadow(h);
    else
        default_shadow_step(Heroes[h]);
}

// One hero's part of the step; returns 1 when it was counted in play.
int32_t step_hero(int32_t h)
{
    HeroSlot &hero = Heroes[h];
    GameInfo &g = GameInfoState;
    EngineRecord *model = hero.model_engine;
    if (!model)
        return 0;
    if (hero.status & (HERO_NOT_PLAYED | HERO_HIDDEN)) {
        model->flags = 0;
        if (hero.shadow_engine)
            hero.shadow_engine->flags = 0;
        return 0;
    }
    if (hero.status & HERO_SKIP)
        return 0;
    if (hero.status & HERO_BUSY_BITS) {
        hero.flash_timer = 0;
        model->flags |= ENG_VISIBLE;
        clear_pad(h);
    } else {
        resolve_hit(hero, h);
    }
    hero.hit_source = 0;
    hero.hit_attacker = -1;
    hero.hit_damage = 0;
    hero.hit_flags = 0;

    if (hero.status & HERO_GONE) {
        model->flags = 0;
        RemoveCamera(hero.object);
        return 0;
    }
    int32_t in_play = 0;
    if (!(hero.status & HERO_OUT)) {
        HeroesInPlay++;
        in_play = 1;
    } else if (g.ExitFlags & 0x0800) {
        RemoveCamera(hero.object);
    } else {
        HeroesSidelined++;
    }

    if (hero.hold_timer)
        hero.hold_timer--;
    if (hero.attack_cooldown)
        hero.attack_cooldown--;
    else if (hero.attack_fatigue)
        hero.attack_fatigue--;

    if (hero.flash_timer) {
        hero.flash_timer--;
        if (hero.flash_timer % 3 == 0)
            model->flags &= ~ENG_VISIBLE;
        else
            model->flags |= ENG_VISIBLE;
    } else {
        model->flags |= ENG_VISIBLE;
    }
    if (hero.ghost_engine && hero.ghost_engine->first_sub)
        hero.ghost_engine->first_sub->flags &= ~SUB_VISIBLE;

    if (bot_plays(h) && HeroHooks.HeroBot)
        HeroHooks.HeroBot(h);

    if (!(hero.powerup == POWERUP_SLOW && (GameFrameCount & 1) == 0)) {
        if (g.PauseBits & PAUSE_HEROES_PADLESS)
            clear_pad(h);
        if (HeroHooks.PreMoveHero)
            HeroHooks.PreMoveHero(h);
        if (hero.action < HERO_ACTION_ROWS && HeroActionTable[hero.action].frame)
            HeroActionTable[hero.action].frame(h);
        if (HeroHooks.MoveHero)
            HeroHooks.MoveHero(h);
        if (HeroHooks.PostMoveHero)
            HeroHooks.PostMoveHero(h);
    }
    if (HeroHooks.KeepInBounds)
        HeroHooks.KeepInBounds(hero.model_engine);
    shadow_step(h);
    if (HeroHooks.ExtraEffects)
        HeroHooks.ExtraEffects(h);
    return in_play;
}

bool tempo_level(int32_t level)
{
    return (hero_level_rules(level) & HERO_LEVEL_TEMPO) != 0;
}

} // namespace

void ProcessHeroes()
{
    call_trace("ProcessHeroes");
    GameInfo &g = GameInfoState;
    const int32_t *order = HeroOrders[Random(16)];
    HeroesInPlay = 0;
    HeroesSidelined = 0;
    int32_t last = -1;
    for (int32_t k = 0; k < 4; k++) {
        const int32_t h = order[k] & 3;
        if (step_hero(h))
            last = h;
    }

    if ((g.GameKind & 0x0100) && !(BossState.status & HERO_GONE)) {
        if (!(BossState.status & HERO_OUT))
            HeroesInPlay++;
        else if (!(g.ExitFlags & 0x0800))
            HeroesSidelined++;
        if (BossState.timer > 0)
            BossState.timer--;
    }

    if (!(g.CheatFlags & CHEAT_NO_WINNERS)) {
        const int32_t f = (g.CheatFlags & CHEAT_LOOP_LEVEL) ? 0x201 : 1;
        if (!(g.GameKind & 0x0200) && HeroHooks.ChooseWinner)
            HeroHooks.ChooseWinner(last, f);
        if (g.GameKind & 0x0400)
            g.ExitFlags |= (uint16_t)f;
    }

    if (FinalHeroesTempo == 0 && !(g.ExitFlags & 0x0801) && tempo_level(g.LevelNumber) &&
        HeroesInPlay + HeroesSidelined <= 2) {
        FinalHeroesTempo = 1;
        music_set_tempo(110, 240);
    }
}

void UpdateHeroShadow(int32_t hero)
{
    if (hero < 0 || hero >= 4 || !Heroes[hero].model_engine)
        return;
    shadow_step(hero);
}

void HeroTakeHit(int32_t hero, int64_t source, int32_t attacker, uint32_t flags, int32_t sound)
{
    // The boss's spare record is hit through the boss modes' own code.
    if (hero < 0 || hero >= 4)
        return;
    HeroSlot &h = Heroes[hero];
    const GameInfo &g = GameInfoState;
    if (h.status > 0x00FF)
        return;
    const bool human = g.CpuPlayers[hero] == 0;
    const int32_t skill = AiPlayerSkill[hero][0];
    int32_t k = 0;
    if (human) {
        int32_t i = 32 - (skill + g.HandicapSteps[hero]);
        i = i < 0 ? 0 : i > 31 ? 31 : i;
        k = HitScale[i] - g.Handicap[0];
        k = k < 0 ? 0 : k > 3 ? 3 : k;
    }
    if (HeroesAllOut)
        k = 0;
    if (g.CheatFlags & CHEAT_NO_HARM)
        return;
    uint32_t d;
    if (flags & HIT_OWN_DAMAGE)
        d = flags & 0xFF;
    else if ((flags & HIT_CLASS_MASK) < 10)
        d = HitDamage[flags & HIT_CLASS_MASK][(g.GameKind & 3) ? 0 : k];
    else
        d = 0; // classes 10 to 15 have no row: they do no damage, as class 9
    if (!human && (g.GameKind & 3) == 0 && skill >= 24 && skill <= 32) {
        d = HitFalloff[d >> 8][skill - 24]; // d is at most 2048: rows 0..8
    }
    if (flags & HIT_KILL) {
        h.flash_timer = 0;
        d = 0xFFFF;
    } else if (d <= h.hit_damage) {
        return;
    }
    h.hit_damage = (uint16_t)d;
    h.hit_flags = (uint16_t)flags;
    h.hit_source = source;
    h.hit_attacker = (int16_t)attacker;
    h.hit_sound = (int16_t)sound;
}
