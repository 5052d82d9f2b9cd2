// The tank mode's heroes: the set-up of each hero's tank at level start, hero actions 105 to
// 112 (recoil, die, dead, idle, minelay, move, turn, victory), the damage a tank takes, the
// winner check, the round's end when a human player skips the wait, and the boss level's
// action switch of the brothers.
#include <initializer_list>

#include "game/camera/camera.h"
#include "game/core/extra_calls.h"
#include "game/core/maths.h"
#include "game/front/panel/panel.h"
#include "game/hero/heroanim.h"
#include "game/hero/herohooks.h"
#include "game/hero/heromove.h"
#include "game/hero/herowin.h"
#include "game/load/dbase.h"
#include "game/modes/tank/tank.h"
#include "game/modes/tank/tank_objects.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/modes/tank/tank_premap.inc"

namespace {

constexpr uint16_t EXIT_RUN_BITS = 0x0801;
constexpr uint32_t CHEAT_ON = 0x80000000u, CHEAT_NO_HARM = 0x00000001u, CHEAT_NO_DEATH = 0x00000002u;
constexpr uint32_t CHEAT_LOOP_LEVEL = 0x0800u;
constexpr int32_t SEQ_END = 2;
constexpr int32_t SFX_TANK_DIES = 1264, FX_TANK_DIES = 14;
constexpr int32_t QEL_RECOIL_SFX = 609, ZUK_RECOIL_SFX = 608, BROTHER_DEAD_STATE = 38;

// A cheat counts only when the master bit CHEAT_ON is set together with the bits asked for.
bool cheat(uint32_t bits) { return (GameInfoState.CheatFlags & (CHEAT_ON | bits)) == (CHEAT_ON | bits); }

int32_t behaviour(int32_t hero)
{
    // Gives a number from 1 to 8 whatever the character, with 3 for those out of range, so that
    // less 1 it can index TankHeroSpeeds.
    const int32_t c = extra_call_like(hero, Heroes[hero].character);
    return c >= 1 && c <= 8 ? c : 3;
}

int32_t character_row(int32_t hero)
{
    // The sounds go by the hero's own character, not by the one it behaves like. Characters out of
    // range use row 0.
    const int32_t c = Heroes[hero].character;
    return c >= 1 && c <= 8 ? c - 1 : 0;
}

bool boss_brother(int32_t hero) { return tank_level() == TANK_LEVEL_BOSS && (hero == 2 || hero == 3); }

void set_action(int32_t hero, int32_t action)
{
    // The brothers' actions are set by SetQelZukMode, which sets their frames and animation
    // pointers directly.
    if (boss_brother(hero))
        SetQelZukMode(hero, action);
    else
        SetHeroAction(hero, action);
}

void hide_weapons(int32_t hero)
{
    for (int32_t n = 1; n <= 2; n++)
        if (SubObject *s = tank_sub(hero, n))
            s->flags &= ~SUB_VISIBLE;
}

void set_frame(SubObject *s, int32_t entry, uint16_t frame)
{
    if (!s)
        return;
    s->model = &HeroModelBank[entry];
    s->frame = frame;
    s->flags |= SUB_VISIBLE;
}

// Each list is a frame followed by the closing 0. SetQelZukMode shows the first entry itself and
// leaves the pointer on the second.
constexpr int32_t QelRecoilAnim[2] = {16512, 0};
constexpr int32_t QelMoveAnim[2] = {16384, 0}, ZukMoveAnim[2] = {16384, 0};

} // namespace

// --- The winner check and the sequence-end step ---------------------------------------------

int32_t CheckTankHeroWon(int32_t hero)
{
    // TankLevelOver is 0 while the round runs, -1 when the level is being left, and the winner's
    // number plus 1 otherwise, so hero 0 gives 1.
    if (GameInfoState.ExitFlags & EXIT_RUN_BITS)
        TankLevelOver = -1;
    HeroSlot &h = Heroes[hero];
    // The action test makes this return 1 just once, on the call that starts the victory. Callers
    // must then stop, since the hero's action has changed under them.
    if ((h.status & HERO_WINNER) && h.action != TANK_ACT_VICTORY) {
        SetHeroAction(hero, TANK_ACT_VICTORY);
        TankLevelOver = hero + 1;
        return 1;
    }
    return 0;
}

void AnimateTank(int32_t hero)
{
    TankPlayer &p = TA_players[hero];
    if (!tank_human(hero)) {
        p.tauntCount++;
        // Computer tanks taunt at the 80th count. TA_InitHero starts the count at a random value
        // so that they don't all do it together, and no taunt begins once the level is over.
        if (p.tauntCount > 79 && TankLevelOver == 0) {
            Random(30);
            p.tauntCount = 0;
            SetHeroSeq(hero, TANK_SEQ_TAUNT);
            tank_play_at(TankTauntSfx[character_row(hero)], Heroes[hero].model_engine);
            return;
        }
    }
    SetHeroSeq(hero, TANK_SEQ_DRIVE);
}

// --- Set-up ---------------------------------------------------------------------------------

void TA_InitHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    Pads[hero].hero_held = 0;
    Pads[hero].game_pressed = 0;
    if (hero < 0 || hero >= 4 || h.character == HERO_NOT_PLAYED_CHARACTER ||
        GameInfoState.LevelHeroes[hero] == HERO_NOT_PLAYED_CHARACTER)
        return;
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    const int32_t level = tank_level(), swamp = level == TANK_LEVEL_SWAMP;
    // Rounds to the nearest multiple of 256: 1000 becomes 1024. Cell driving tests for exact
    // centres and snaps to the same multiples. The sum is made in 64 bits so that an extreme
    // coordinate can't overflow.
    e->position.x = (int32_t)(((int64_t)e->position.x + 128) & ~(int64_t)255);
    e->position.z = (int32_t)(((int64_t)e->position.z + 128) & ~(int64_t)255);
    TA_KeepInBounds(e); // a start point off the arena (a damaged map) comes onto it at once
    SetHeroAction(hero, TANK_ACT_IDLE);

    // The gun and hull are sub-objects 1 and 2, so they have to be added before tank_sub can find
    // them below.
    eng_add_subs(e, 2);
    e->rs.angles.y = 1024;
    e->rs.dirty = 1;
    SubObject *driver = e->first_sub, *gun = tank_sub(hero, 1), *hull = tank_sub(hero, 2);
    for (SubObject *s : {driver, gun, hull})
        if (s) {
            s->rs.order = ROT_XYZ;
            s->rs.dirty = 1;
        }
    if (swamp) {
        if (driver)
            driver->y = 72;
        set_frame(gun, TankBoatEntry, TankBoatGunFrame);
        if (gun)
            gun->y = -256;
        set_frame(hull, TankBoatEntry, TankBoatHullFrame);
    } else {
        set_frame(gun, TankGunEntry, TankGunFrame);
        set_frame(hull, TankGunEntry, TankHullFrame);
    }
    SetTankHeroIdle(hero);

    TankPlayer &p = TA_players[hero];
    // The reset follows SetTankHeroIdle, which may already have raised tauntCount, and must come
    // before the fields set from here on.
    p = TankPlayer{};
    // One row for each hero: the first column is the facing to drive by, in TankHeroCellMove's
    // numbering, so hero 0 starts towards +z and hero 1 towards +x.
    static const int32_t Facings[4][4] = {{2, 2, 0, 1}, {3, 3, 1, 2}, {0, 0, 2, 3}, {1, 1, 3, 0}};
    p.facing = Facings[hero][0];
    p.startFacing = Facings[hero][1];
    p.startFacing2 = Facings[hero][2];
    p.startFacing3 = Facings[hero][3];

    const int32_t like = behaviour(hero);
    p.speed = TankHeroSpeeds[like - 1];
    if (swamp)
        p.speed = p.speed * 3 / 2;
    // Skill 16 gives a computer tank 100 percent of the speed and skill 0 gives 84, so 28 becomes
    // 23. The product is made before the division to keep the fraction until last.
    if (!tank_human(hero))
        p.speed = (tank_skill(hero) + 84) * p.speed / 100;
    p.velX = p.velZ = 0;
    p.health = TANK_START_HEALTH;
    h.health = TANK_START_HEALTH;
    p.x = e->position.x;
    p.z = e->position.z;
    p.mines = swamp && tank_crystal() ? 0 : 3;
    p.aimAngle = -1;
    p.idleFrames = -90;
    p.tauntCount = Random(30);
    p.firing = -1;

    ResetToBasicWeapon(hero);
    // These come after ResetToBasicWeapon so that its values can't replace them. Computer tanks
    // begin with a delay of 150 before firing, human ones with none.
    p.fireDelay = tank_human(hero) ? 0 : 150;
    p.weaponNas[0] = nullptr;
    p.weaponNas[1] = like <= 6 ? TANK_NO_SLOT : nullptr;
    p.weaponNas[2] = TANK_NO_SLOT;

    if (swamp)
        if (NasObject *wake = tank_make(p.x, 0, p.z, TANK_WAKE_TYPE))
            tank_word(wake, 0) = hero;
    if (!tank_human(hero))
        TankBotReset(hero);

    tank_link_hud(hero);
    if (swamp && tank_crystal() && tank_human(hero))
        if (NasObject *t = tank_make(hero == 0 ? 2176 : 2432, 0, 2176, TANK_TORPEDO_TYPE))
            tank_word(t, 0) = hero;
}

// --- Damage ---------------------------------------------------------------------------------

void DamageTankHero(int32_t hero, int32_t amount)
{
    if (hero < 0 || hero >= 4)
        return;
    HeroSlot &h = Heroes[hero];
    // The flash timer that a recoil sets to 60 shields the tank, so overlapping blasts count as
    // one hit.
    if (TankLevelOver || h.flash_timer || !tank_hero_in_play(hero))
        return;
    if (tank_level() == TANK_LEVEL_BOSS && (BossState.status & 0x8000))
        return;
    // Hits below 400 are rumbled and scaled. Larger ones, such as the 9999 that TankHeroMove deals
    // to a tank marked out, go through as they are.
    if (amount < 400) {
        pad_rumble_big(hero, 10, 240);
        if (HeroesAllOut)
            amount *= 3;
        else if (!tank_human(hero))
            amount = amount * ((32 - tank_skill(hero)) * 150 / 32 + 50) / 100;
    }
    if (h.action == TANK_ACT_RECOIL)
        return;
    if (h.object)
        h.object->general[0].s[0] = 32;
    set_action(hero, TANK_ACT_RECOIL);
    TankPlayer &p = TA_players[hero];
    // The cheat spares the health alone: the tank has already been sent into its recoil.
    if (!(tank_human(hero) && cheat(CHEAT_NO_HARM)))
        p.health -= amount;
    if (p.health <= 0) {
        tank_stop_loops(hero);
        p.health = 0;
        // With this cheat the tank is left at 2. Otherwise HERO_OUT just marks it, and
        // TankHeroRecoil starts the death when the recoil ends.
        if (cheat(CHEAT_NO_DEATH))
            p.health = 2;
        else
            h.status |= HERO_OUT;
    }
    h.health = (int16_t)p.health;
}

void DamageTankHeroesNear(int32_t x, int32_t z, int32_t r, int32_t amount)
{
    for (int32_t h = 0; h < 4; h++) {
        const EngineRecord *e = Heroes[h].model_engine;
        if (!e)
            continue;
        // A square test, not a round one, with the edges included. Whether a hero can be hurt at
        // all is left to DamageTankHero.
        const int64_t dx = (int64_t)x - e->position.x, dz = (int64_t)z - e->position.z;
        if (dx >= -r && dx <= r && dz >= -r && dz <= r)
            DamageTankHero(h, amount);
    }
}

// --- The round's end ------------------------------------------------------------------------

void FinishTankLevel()
{
    // Hero 0 starts as the candidate when it is in play with some health; a later hero takes
    // over only with strictly more health than the best so far (in play or not).
    int32_t best = -1, best_health = 0;
    if (tank_hero_in_play(0) && TA_players[0].health >= 1) {
        best = 0;
        best_health = TA_players[0].health;
    }
    for (int32_t h = 1; h < 4; h++)
        if (TA_players[h].health > best_health) {
            best = h;
            best_health = TA_players[h].health;
        }
    // Nobody has health left, so nobody is marked. On a tie the lower number stays the best: with
    // 40, 60, 60 and 10 it is hero 1.
    if (best < 0)
        return;
    for (int32_t h = 0; h < 4; h++)
        if (h != best && tank_hero_in_play(h))
            TA_players[h].out = 1;
}

// --- Actions --------------------------------------------------------------------------------

void SetTankHeroRecoil(int32_t hero)
{
    if (CheckTankHeroWon(hero))
        return;
    HeroSlot &h = Heroes[hero];
    // Negative y is up: the tank is thrown upwards, and TankHeroRecoil pulls it back by 12 a
    // frame, so the first step is -88.
    TA_players[hero].bounceVel = -100;
    SetHeroSeq(hero, TANK_SEQ_RECOIL);
    h.flash_timer = 60;
    tank_play_at(TankRecoilSfx[character_row(hero)][Random(4)], h.model_engine);
}

void TankHeroRecoil(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    TankPlayer &p = TA_players[hero];
    if (!e)
        return;
    p.bounceVel += 12;
    e->position.y += p.bounceVel;
    if (e->position.y > 0) {
        e->position.y = 0;
        // On the ground the tank bounces with half the speed, so landing at 80 sends it up again
        // at 40.
        p.bounceVel = -p.bounceVel / 2;
    }
    if (SubObject *hull = tank_sub(hero, 2))
        hull->y = -e->position.y / 2;
    if (ProcessHeroAnim(hero) != SEQ_END || h.action != TANK_ACT_RECOIL)
        return;
    if (h.status & HERO_OUT) {
        SetHeroAction(hero, TANK_ACT_DIE);
        return;
    }
    // The tank goes back to what it was doing, such as a quarter turn, whose frame count the
    // recoil left alone. A previous recoil becomes a move, or the tank would recoil for ever.
    SetHeroAction(hero, h.previous_action == TANK_ACT_RECOIL ? (int32_t)TANK_ACT_MOVE : (int32_t)h.previous_action);
    SetHeroSeq(hero, TANK_SEQ_DRIVE);
}

void SetTankHeroDie(int32_t hero) { SetHeroSeq(hero, TANK_SEQ_DIE); }

void TankHeroDie(int32_t hero)
{
    if (CheckTankHeroWon(hero))
        return;
    HeroSlot &h = Heroes[hero];
    if (ProcessHeroAnim(hero) != SEQ_END || h.action != TANK_ACT_DIE || !h.model_engine)
        return;
    // The blast is placed before the action changes, while the engine still stands where the tank
    // died.
    TankSpawnBit1605(&h.model_engine->position, FX_TANK_DIES);
    tank_play_at(SFX_TANK_DIES, h.model_engine);
    SetHeroAction(hero, TANK_ACT_DEAD);
}

void SetTankHeroDead(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    h.reserved = 0; // the death count
    h.flash_timer = 0;
    h.health = 0;
    // Puts the status past the 0x4000 limit of tank_hero_present, so the dead tank no longer
    // blocks the others.
    h.status |= 0x6000;
    HeroBecomeAngel(hero);
    hide_weapons(hero);
}

void TankHeroDead(int32_t hero) { HeroGhost(hero); }

void SetTankHeroIdle(int32_t hero)
{
    if (CheckTankHeroWon(hero))
        return;
    HeroSlot &h = Heroes[hero];
    // Clears any speed left over in the common hero motion.
    if (h.motion) {
        h.motion->speed = 0;
        h.motion->x_velocity = 0;
        h.motion->z_velocity = 0;
    }
    h.idle_countdown = (int16_t)(90 + Random(150));
    SetHeroSeq(hero, TANK_SEQ_DRIVE);
    tank_stop_loops(hero);
    AnimateTank(hero);
}

// Idle lasts for a single step: the tank goes on to the move action, which also covers standing
// still.
void TankHeroIdle(int32_t hero) { SetHeroAction(hero, TANK_ACT_MOVE); }

void SetTankHeroMinelay(int32_t hero) { CheckTankHeroWon(hero); }
void TankHeroMinelay(int32_t) {}

void SetTankHeroMove(int32_t hero)
{
    if (CheckTankHeroWon(hero))
        return;
    SetHeroSeq(hero, TANK_SEQ_DRIVE);
}

void TankHeroMove(int32_t hero)
{
    if (CheckTankHeroWon(hero))
        return;
    UpdateTankHeroWeapons(hero);
    // Both the weapons and the animation can change the action, so it is tested here and again
    // before driving.
    if (ProcessHeroAnim(hero) == SEQ_END && Heroes[hero].action == TANK_ACT_MOVE)
        AnimateTank(hero);
    if (TankLevelOver || Heroes[hero].action != TANK_ACT_MOVE)
        return;
    // FinishTankLevel marked this tank as a loser. 9999 is above the limit of 400, so skill
    // doesn't scale it; while the flash timer still runs the hit is ignored and comes again on the
    // next step.
    if (TA_players[hero].out) {
        DamageTankHero(hero, 9999);
        return;
    }
    const int32_t level = tank_level();
    if (level == TANK_LEVEL_JUNGLE || level == TANK_LEVEL_BOSS)
        TankHeroGridMove(hero);
    else if (level == TANK_LEVEL_SWAMP)
        TankHeroSteerMove(hero);
    else
        TankHeroCellMove(hero);
}

void SetTankHeroVictory(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    // Without teams the camera drops each hero that isn't a winner, leaving the victor in view.
    if (!GameInfoState.Teams) {
        CameraMode = 1;
        for (int32_t o = 0; o < 4; o++)
            if (o != hero && !(Heroes[o].status & HERO_WINNER) && Heroes[o].object)
                RemoveCamera(Heroes[o].object);
    }
    SetHeroSeq(hero, TANK_SEQ_TAUNT);
    // The turret spins through the victory: the common victory step must not turn it back to
    // face the camera.
    h.pose_flags |= POSE_NO_CAMERA_TURN;
    StartHeroVictory(hero);
    RequestHeroAnim(hero, 0);
    // The win may come in the middle of a recoil's bounce, so tank and hull are put back on the
    // ground here.
    if (h.model_engine)
        h.model_engine->position.y = 0;
    if (SubObject *hull = tank_sub(hero, 2))
        hull->y = 0;
}

void TankHeroVictory(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (EngineRecord *e = h.model_engine) {
        e->rs.angles.y = (int16_t)((e->rs.angles.y + 21) & 4095);
        e->rs.dirty = 1;
    }
    if (tank_level() != TANK_LEVEL_SWAMP)
        if (SubObject *hull = tank_sub(hero, 2)) {
            // The hull turns back by what the engine turns, so it keeps its direction while the
            // rest spins above it. On the swamp level the whole boat spins.
            hull->rs.angles.y = (int16_t)((hull->rs.angles.y - 21) & 4095);
            hull->rs.dirty = 1;
        }
    ProcessHeroAnim(hero);
    CheckHeroAnim(hero);
    if (UpdateHeroVictory(hero)) {
        // This bit is one of those CheckTankHeroWon looks for, so TankLevelOver becomes -1 at its
        // next call.
        GameInfoState.ExitFlags |= 0x0001;
        if (GameInfoState.CheatFlags & CHEAT_LOOP_LEVEL)
            GameInfoState.ExitFlags |= 0x0200;
    }
}

// --- The boss level's brothers --------------------------------------------------------------

void SetQelZukMode(int32_t hero, int32_t action)
{
    HeroSlot &h = Heroes[hero];
    // Both actions are recorded first, so an action without a case below, or a recoil after the
    // level is over, still changes the brother's action.
    h.previous_action = h.action;
    h.action = (uint16_t)action;
    const int32_t qel = hero == 3;
    SubObject *driver = h.model_engine ? h.model_engine->first_sub : nullptr;
    switch (action) {
    case TANK_ACT_RECOIL: {
        if (TankLevelOver)
            break;
        const int32_t *anim = qel ? QelRecoilAnim : TankGrid.zukRecoil;
        (qel ? QelAnimPtr : ZukAnimPtr) = anim + 1;
        if (driver)
            driver->frame = (uint16_t)anim[0];
        tank_play_at(qel ? QEL_RECOIL_SFX : ZUK_RECOIL_SFX, h.model_engine);
        TA_players[hero].bounceVel = -100;
        h.flash_timer = 60;
        break;
    }
    case TANK_ACT_DEAD:
        h.reserved = 0;
        h.flash_timer = 0;
        h.health = 0;
        h.status |= 0x6000;
        HeroBecomeAngel(hero);
        hide_weapons(hero);
        (qel ? QelState : ZukState) = BROTHER_DEAD_STATE;
        break;
    case TANK_ACT_MOVE: {
        const int32_t *anim = qel ? QelMoveAnim : ZukMoveAnim;
        (qel ? QelAnimPtr : ZukAnimPtr) = anim + 1;
        if (driver)
            driver->frame = (uint16_t)anim[0];
        break;
    }
    default:
        break;
    }
}
