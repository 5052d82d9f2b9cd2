// The adventure auto-player's step: the load of a save, the save screen, the levels (tries,
// weaker or frozen opponents, player 1's bots, the result screens) and the warp rooms (the
// walk to the chosen door, its menu, and a --challenge's awards).
#include "pc/autoplay/autoplay.h"
#include "pc/autoplay/autoplay_local.h"

#include <cstdio>

#include "game/front/hub/hub.h"
#include "game/front/hub/hub_doors.h"
#include "game/front/titles/menus.h"
#include "game/front/save/nameentry.h"
#include "game/front/pause/pause.h"
#include "game/front/save/savemenu.h"
#include "game/hero/herohooks.h"
#include "game/level/intro.h"
#include "game/level/levelexit.h"
#include "game/shell/botstate.h"
#include "game/shell/gameinfo.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "pc/autoplay/autoplay_bots.h"
#include "pc/host/platform.h"
#include "platform/settings.h"

namespace {

enum : int32_t { UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80, CROSS = 0x4000, SQUARE = 0x8000 };

bool warp_room(int32_t level)
{
    return level >= 33 && level <= 37;
}

bool leaving(const GameInfo &g)
{
    return (g.ExitFlags & 0x8008) != 0;
}

// With a load asked for: the presses from the titles into the load screen's first slot, until
// the save's warp room is up. Returns the buttons, or -1 once the run has ended.
int32_t load_step()
{
    AdventureState &a = Adventure;
    const GameInfo &g = GameInfoState;
    if (warp_room(g.LevelNumber) && !leaving(g)) {
        printf("adventure: loaded\n");
        log_progress();
        a.Unsaved = 0;
        a.Loaded = 1;
        if (settings()->adventure == 2)
            platform_finish(0);
        return 0;
    }
    if (a.Ticks == 60)
        return CROSS;
    if (a.Ticks == 120)
        return DOWN;
    return a.Ticks >= 181 && a.Ticks % 32 == 0 ? CROSS : 0;
}

// The save screen: every choice taken, and a name typed when the save has none.
int32_t save_screen_step()
{
    const AdventureState &a = Adventure;
    if (a.Ticks % 8 != 0)
        return 0;
    if (SaveMenuState != SAVE_NAMING)
        return SaveMenuState == SAVE_CONFIRM ? SQUARE : CROSS;
    const bool on_done = HubNameNext >= 0 && HubNameNext < NAME_KEYS && HubNameKeys[HubNameNext].kind == NAME_DONE;
    if (on_done || (HubNameLen == 0 && GameInfoState.SaveName[0] == ' '))
        return CROSS;
    return (a.Ticks & 8) == 0 ? RIGHT : DOWN;
}

// A level begins: its try counted, the opponents weakened or held from the seventh and the
// twenty-fifth try of the same door (not in a boss fight).
void start_try(int32_t level)
{
    AdventureState &a = Adventure;
    const GameInfo &g = GameInfoState;
    const int32_t choice = a.WantChoice >= 0 && a.WantChoice < 5 ? a.WantChoice : 0;
    const int32_t t = a.Tries[level][choice] += 1;
    a.Losses = 0;
    printf("adventure: try %d of level %d challenge %d\n", t, level, a.WantChoice);
    a.WeakLevel = 32;
    const bool boss = g.GameKind & 0x100;
    a.FreezeThem = t >= 25 && !boss;
    if (a.FreezeThem)
        printf("adventure: opponents standing still\n");
    if (t >= 7 && !boss) {
        a.WeakLevel = 50 - 3 * t < 1 ? 1 : 50 - 3 * t;
        printf("adventure: weak opponents, level %d\n", a.WeakLevel);
    }
    a.InRoom = 0;
}

// Outside the warp rooms: the titles, the levels and their result screens.
int32_t level_step()
{
    const AdventureState &a = Adventure;
    GameInfo &g = GameInfoState;
    const int32_t level = g.LevelNumber;
    if (!leaving(g) && level >= 0 && level < 33 && a.InRoom)
        start_try(level);
    log_round();
    for (int32_t h = 1; h < 4; h++) {
        if (AiPlayerSkill[h][0] > a.WeakLevel)
            AiPlayerSkill[h][0] = (int16_t)a.WeakLevel;
        if (a.FreezeThem && level < 33)
            Heroes[h].hold_timer = g.ExitFlags == 0 ? 3 : 0;
    }
    if (g.GameKind & 0x100)
        return -1; // the boss-fight bot presses
    if (level >= 0 && level < 33) {
        HeroFn bot = autoplay_player_bot(level);
        if ((level >= 10 && level <= 13) || level == 27) {
            HeroHooks.HeroBot = bot;
        } else {
            AiPlayerSkill[0][0] = 32;
            if (bot)
                HeroHooks.HeroBot = bot;
        }
        if ((g.ExitFlags & 1) && a.Losses >= 3) {
            if (a.Ticks % 16 != 0)
                return 0;
            return PauseChoice == 1 ? CROSS : DOWN;
        }
        if (g.ExitFlags == 0 && !(g.PauseBits & 0x4000000))
            return 0;
    }
    if (MenuProcessControl.current == &PlayersMenu && g.PlayerCount < PadRunEnd)
        return a.Ticks % 16 == 0 ? DOWN : 0;
    return a.Ticks % 32 < 3 ? CROSS : 0;
}

// A --challenge's awards: everything won but the one award it names.
void challenge_awards(int32_t challenge)
{
    GameInfo &g = GameInfoState;
    for (int32_t v = 0; v < 33; v++) {
        g.Trophies[v] = g.Gems[v] = g.Crystals[v] = 1;
        g.Relics[v] = 2;
        g.BossesBeaten[v] = autoplay_boss_level(v);
    }
    g.SecretLevel = 2;
    g.CreditsSeen = 1;
    const int32_t level = challenge / 8, kind = challenge % 8;
    if (level > 32)
        return; // no such level: nothing is left to win
    switch (kind) {
    case 0: g.Trophies[level] = 0; break;
    case 1: g.Gems[level] = 0; break;
    case 2: g.Crystals[level] = 0; break;
    case 3: g.Relics[level] = 0; break;
    default: g.Relics[level] = 1; break;
    }
    if (autoplay_boss_level(level))
        g.BossesBeaten[level] = 0;
}

// In a warp room: the walk to the chosen door (or the save point) and its menu.
int32_t room_step()
{
    AdventureState &a = Adventure;
    GameInfo &g = GameInfoState;
    const int32_t challenge = settings()->challenge;
    if (challenge >= 0) {
        if (a.ready) {
            int32_t entry;
            bool any;
            choose_door(&entry, &any);
            if (!any) {
                printf("adventure: challenge won%s\n", autoplay_weak() ? " against weak opponents" : "");
                platform_finish(0);
            }
        } else {
            challenge_awards(challenge);
            a.ready = 1;
        }
    }
    if (!a.InRoom) {
        a.InRoom = 1;
        log_progress();
        a.FreezeThem = 0;
    }
    g.CpuPlayers[0] = 0;

    bool laid_out = false;
    for (const HubGateway &gw : HubGateways)
        laid_out = laid_out || gw.item;
    if (!laid_out || leaving(g) || Heroes[0].hold_timer != 0)
        return 0;

    int32_t entry = -1;
    bool left;
    int32_t target = choose_door(&entry, &left);
    if (!left)
        a.NoDoorLeft = 1;
    const bool to_save = !left || a.Unsaved >= 8;
    if (to_save) {
        target = -1;
        entry = -1;
        for (int32_t k = 0; k < HUB_GATEWAYS && target < 0; k++)
            if (HubGateways[k].item && HubGateways[k].item->kind == 4)
                target = k;
    }
    if (target < 0 || target >= HUB_GATEWAYS)
        return 0;
    const HubGateway &goal = HubGateways[target];
    if (g.Gateway != -1 && g.Gateway != target)
        return DOWN;
    if (g.Gateway == -1) {
        int32_t d = (goal.angle - HubHeroRing.angle) & 4095;
        if (d >= 2048)
            d -= 4096;
        if (d > 64 || d < -64)
            return d > 0 ? RIGHT : LEFT;
        return UP;
    }
    if (!goal.near)
        return UP;
    const WarpRoomItem *item = goal.item;
    if (item && item->kind == 5 && entry >= 0 && HubSelectedEntry != entry) {
        if (a.Ticks % 8 != 0)
            return 0;
        return HubSelectedEntry < entry ? RIGHT : LEFT;
    }
    const int32_t level = item ? item->level : -1;
    if (!to_save && item && item->kind == 2 && level >= 0 && level < 33 && g.Trophies[level] &&
        !autoplay_boss_level(level)) {
        if (HubDoorChoice < 0)
            return 0;
        if (HubDoorChoice != a.WantChoice) {
            if (a.Ticks % 8 != 0)
                return 0;
            return HubDoorChoice < a.WantChoice ? RIGHT : LEFT;
        }
    }
    return a.Ticks % 16 == 0 ? CROSS : 0;
}

} // namespace

void (*AdventureStepWatch)();

void AdventurePlayerUpdate()
{
    if (AdventureStepWatch)
        AdventureStepWatch();
    AdventureState &a = Adventure;
    GameInfo &g = GameInfoState;
    const int32_t mode = settings()->adventure;
    a.Ticks += 1;

    if ((mode == 2 || mode == 3) && !a.Loaded) {
        // The load's presses are timed from the end of the intro: pressed during it they would
        // be lost, and the titles would then lead into a new adventure instead.
        if (ProcessControl.current == &RunGame || ProcessControl.current == &IntroProcess) {
            a.Ticks -= 1;
            platform_bot_buttons(0);
            return;
        }
        platform_bot_buttons(load_step());
        return;
    }
    if (ProcessControl.current == &SaveScreenProcess) {
        a.Saving = 1;
        platform_bot_buttons(save_screen_step());
        return;
    }
    if (a.Saving && warp_room(g.LevelNumber) && !leaving(g) && HubGateways[0].item) {
        printf("adventure: saved\n");
        log_progress();
        a.Saving = 0;
        a.Unsaved = 0;
        if (a.NoDoorLeft) {
            printf("adventure: nothing left to win, %d of it against weak opponents\n", a.WeakWins);
            platform_finish(0);
        }
    }
    if (!warp_room(g.LevelNumber)) {
        const int32_t buttons = level_step();
        if (buttons < 0)
            BossBotUpdate();
        else
            platform_bot_buttons(buttons);
        return;
    }
    platform_bot_buttons(room_step());
}
