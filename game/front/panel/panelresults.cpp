// The round's result: a state machine stepped once a frame at the end of the panel's update,
// and the heroes-out message.
#include "game/front/panel/panelresults.h"

#include <initializer_list>

#include <utility>

#include "game/core/ovlsection.h"
#include "game/level/enginepool.h"
#include "game/front/panel/panel.h"
#include "game/front/pause/pause.h"
#include "game/front/pause/pause.h"
#include "game/front/screens_local.h"
#include "game/hero/hero.h"
#include "game/hero/herowin.h"
#include "game/level/labels.h"
#include "game/level/level.h"
#include "game/level/retry.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "platform/platform_base.h"
#include "sound/music.h"
#include "sound/sound.h"

// Cups_Update switches on this. A round with a winner goes 0, 1, 3 and then to 13 (play again) or,
// once match_decided finds the match won, to one of 4 to 8 or 11. States 4 to 8 lead on to a menu
// (9, 10) or to the plain wait of 11. A round without a winner goes through 12 to 14 or 15, and a
// won boss round waits in 16. States 11, 13, 14 and 16 end in RequestQuit.
OVL_GAME uint16_t CupMode;
// Steps left in the current state. It is lowered before the switch, so a state entered with 2 sees
// 1 and then 0; at 0 it stays there instead of wrapping.
OVL_GAME uint32_t CupTimer;
// A hero index 0 to 3, or -1 when no hero matched. GameInfo's Winner is a different number: it is
// compared with a hero's character.
OVL_GAME int16_t CupWinner = -1;
OVL_GAME uint16_t Trophy_Cups = 3;

// The position in this table is the key, so moving an entry changes what the key tests in this
// file mean.
const uint16_t LevelKindKeys[7] = {1, 2, 0x14, 0x24, 0x2C, 0x44, 0x84};
const char *const ModeNames[9] = {nullptr,
                                  "Battle Mode",
                                  "Tournament Mode",
                                  "Adventure - Trophy",
                                  "Adventure - Gold Relic",
                                  "Adventure - Plat Relic",
                                  "Adventure - Gem",
                                  "Adventure - Challenge",
                                  "Adventure - Boss"};

const PlaceRecord HeroesOutPanel[] = {
    {4, (int16_t)0x8000, 400, 0, 40, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {3, (int16_t)0x8000, 12, 0, 4096, 0, 0, 0, "PRESS \xFC BUTTON TO FORCE VICTORY", 4, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0},
};

// GameInfo's fields under the names the result uses (see the header).
static uint8_t *match_cups() { return GameInfoState.HandicapSteps; }
static uint8_t *tournament_points() { return GameInfoState.Wins; }

int32_t game_kind_key()
{
    const uint16_t kind = GameInfoState.GameKind;
    // This bit lies above the byte compared below, so it has to be tested on its own; key 7 has no
    // entry in LevelKindKeys.
    if (kind & 0x100)
        return 7;
    // The low byte must match in full because kinds share bits: 0x24 and 0x2C both contain 0x20
    // and 0x04, yet give 3 and 4. A byte that is not in the table falls through to key 0.
    for (int32_t k = 0; k < 7; k++)
        if (LevelKindKeys[k] == (kind & 0xFF))
            return k;
    return 0;
}

void InitTrophyCups()
{
    const GameInfo &g = GameInfoState;
    CupMode = 0;
    CupTimer = 0;
    const int32_t key = game_kind_key();
    // Level 32 comes before the key, so its 3 cups hold whatever WinsNeeded says. For keys 0 and 1
    // a WinsNeeded of 0 means the default of 3.
    if (g.LevelNumber == 32)
        Trophy_Cups = 3;
    else if (key == 0 || key == 1)
        Trophy_Cups = (uint16_t)(g.WinsNeeded > 0 ? g.WinsNeeded : 3);
    else if (key == 3)
        Trophy_Cups = 2;
    else
        Trophy_Cups = 3;
}

// Gives -1 for a hero outside 0 to 3 and for a stored partner of 4 or more, so callers need only
// test for >= 0 before they index with the result.
static int32_t partner_of(int32_t hero)
{
    const uint8_t p = hero >= 0 && hero < 4 ? GameInfoState.LevelPartners[hero] : 0xFF;
    return p < 4 ? p : -1;
}

int32_t FindTeamLeader()
{
    const GameInfo &g = GameInfoState;
    const int32_t winner = g.Winner;
    if (!g.Teams || g.LevelNumber == 32) {
        // Counts down, so if two heroes share the winning character the higher index is returned.
        for (int32_t h = 3; h >= 0; h--)
            if (Heroes[h].character == winner)
                return h;
        return -1;
    }
    // A win by either member is credited to the leader: with leader 0 and partner 2, a Winner
    // equal to hero 2's character still returns 0. A leader number outside 0 to 3 is passed over.
    for (int16_t leader : {g.TeamLeaderA, g.TeamLeaderB}) {
        if (leader < 0 || leader > 3)
            continue;
        const int32_t partner = partner_of(leader);
        if (Heroes[leader].character == winner || (partner >= 0 && Heroes[partner].character == winner))
            return leader;
    }
    return -1;
}

int32_t StillTottingUpScore()
{
    for (int32_t h = 0; h < 4; h++)
        if (Heroes[h].shown_score != Heroes[h].score)
            return 1;
    return 0;
}

static int32_t is_cpu(int32_t hero)
{
    return hero >= 0 && hero < 4 && GameInfoState.CpuPlayers[hero];
}

// Starts the match count again: with SkillTweakHero at -1, state 3 accepts the next round's winner
// as best hero without comparing cups.
static void clear_cups()
{
    GameInfoState.SkillTweakHero = -1;
    for (int32_t h = 0; h < 4; h++)
        match_cups()[h] = 0;
}

// The labels put up when the round ended are asked to leave: they turn out over the winner's
// heading with sound 415. (Starting them again would do nothing: they are already running.)
static void labels()
{
    ScreenLabelState.leave = 1;
}

// The flags hold PAUSE_ON plus one end-menu bit (0x201 battle, 0x21 lost, 0x401 adventure), which
// paused_step uses to pick the menu. The 900 is no countdown: states 9, 10 and 15 put back the
// step they lose, so it stands until other code lowers CupTimer.
static void open_menu(uint32_t flags, uint16_t state)
{
    PauseChoice = 0;
    CupTimer = 900;
    GameInfoState.PauseBits |= flags;
    menu_sfx(414);
    CupMode = state;
}

static void quit_round()
{
    ScreenLabelsOff();
    RequestQuit();
}

static void podium_order(int32_t w)
{
    GameInfo &g = GameInfoState;
    if (g.Teams) {
        g.Places[0] = (uint8_t)(w & 2);
        g.Places[1] = (uint8_t)(w ^ 1);
        g.Places[2] = (uint8_t)((w & 2) ^ 2);
        g.Places[3] = (uint8_t)((w & 4) ? 1 : 3);
        return;
    }
    // By cups, most first; ties keep hero order.
    int32_t order[4] = {0, 1, 2, 3};
    // An insertion sort; the strict comparison is what keeps ties in order. Cups of 1, 3, 3, 0
    // give the order 1, 2, 0, 3: hero 1 passes hero 0, then hero 2 passes hero 0 but stops behind
    // hero 1.
    for (int32_t i = 1; i < 4; i++)
        for (int32_t j = i; j > 0 && match_cups()[order[j]] > match_cups()[order[j - 1]]; j--)
            std::swap(order[j], order[j - 1]);
    for (int32_t i = 0; i < 4; i++)
        g.Places[i] = (uint8_t)order[i];
}

// State 3: the match decided, or the round replayed.
static void match_decided()
{
    GameInfo &g = GameInfoState;
    const int32_t w = CupWinner;
    const int32_t key = game_kind_key();
    const int32_t level = g.LevelNumber;
    const int32_t in_range = level >= 0 && level < 33;
    const int32_t cups = w >= 0 ? match_cups()[w] : 0;
    if (key <= 2) {
        if (w < 0 || cups < Trophy_Cups)
            return;
        // With either flag set the match never closes: the cups are held at the target, for the
        // partner too, and state 13 stays in force.
        if ((g.CheatFlags & 0x800) || (g.ExitFlags & 0x200)) {
            match_cups()[w] = (uint8_t)Trophy_Cups;
            if (partner_of(w) >= 0)
                match_cups()[partner_of(w)] = (uint8_t)Trophy_Cups;
            return;
        }
        podium_order(w);
        if (key == 0) {
            CupMode = 4;
        } else if (key == 1) {
            // The match's cups are added to the running points, so a hero who lost the match still
            // gains the cups it won.
            for (int32_t h = 0; h < 4; h++)
                tournament_points()[h] = (uint8_t)(tournament_points()[h] + match_cups()[h]);
            CupMode = 11;
        } else {
            CupMode = 5;
            if (in_range) {
                // A person's win marks the trophy and clears the loss count. A computer win raises
                // the count to at most 3, but only while the trophy is missing; otherwise it is
                // cleared as well.
                if (!is_cpu(w)) {
                    g.Trophies[level] = 1;
                    g.LevelTuning[level] = 0;
                } else if (!g.Trophies[level]) {
                    g.LevelTuning[level] = (uint8_t)(g.LevelTuning[level] < 3 ? g.LevelTuning[level] + 1 : 3);
                } else {
                    g.LevelTuning[level] = 0;
                }
            }
        }
    } else if (key == 3 || key == 4) {
        // Relics are decided by hero 0's cups alone, unlike the modes above, which look at the
        // winner's. With Trophy_Cups at 2 for key 3, the second cup closes the match.
        if (match_cups()[0] < Trophy_Cups)
            return;
        if (w >= 0 && !is_cpu(w) && in_range)
            g.Relics[level] = (uint8_t)(key == 3 ? 1 : 2);
        CupMode = 6;
    } else if (key == 5 || key == 6) {
        // One cup is enough here; Trophy_Cups is not consulted.
        if (!match_cups()[0])
            return;
        if (w >= 0 && !is_cpu(w) && in_range)
            (key == 5 ? g.Gems : g.Crystals)[level] = 1;
        CupMode = (uint16_t)(key == 5 ? 7 : 8);
    }
}

// Called on each step of states 9 and 10. A part stops once it is below -255: from y 40 it takes
// 37 steps of 8 and rests at -256. Icon entries may be null, and the clock's height is copied to
// PanelClock to keep the two equal.
static void raise_hud()
{
    for (EngineRecord *e : Icon)
        if (e && e->position.y >= -255)
            e->position.y -= 8;
    if (Clock_XYZ.y >= -255)
        Clock_XYZ.y -= 8, PanelClock.y = (int16_t)Clock_XYZ.y;
    for (EngineRecord *e : {&BigScore1, &BigScore2})
        if (e->position.y >= -255)
            e->position.y -= 8;
}

// The timer of 1 reaches 0 at the start of the next Cups_Update, so state 13 restarts the level on
// that step.
static void replay_soon()
{
    clear_cups();
    CupMode = 13;
    CupTimer = 1;
}

void Cups_Update()
{
    GameInfo &g = GameInfoState;
    if (CupTimer > 0)
        CupTimer--;
    const uint32_t t = CupTimer;
    switch (CupMode) {
    case 0: {
        // Waits for exit flag 0x1, and does nothing if the level is already leaving (0x8000, which
        // RequestQuit sets).
        if (!(g.ExitFlags & 0x1) || (g.ExitFlags & 0x8000))
            return;
        if (StopAt < 0)
            g.DemoTimeLeft = 0;
        // This is PAUSE_ROUND_OFF: from here look_for_pause ignores Start unless exit flag 0x1000
        // is set.
        g.PauseBits |= 0x4000000;
        if (!g.Winner) {
            music_set_tempo(100, 5);
            music_flag_restart();
            RecordWin();
            CupWinner = -1;
            CupMode = 12;
            CupTimer = 120;
        } else if (g.GameKind & 0x100) {
            CupWinner = (int16_t)FindTeamLeader();
            if (CupWinner >= 0) {
                if (g.LevelNumber >= 0 && g.LevelNumber < 33)
                    g.BossesBeaten[g.LevelNumber] = 1;
                SetReturnGateway();
            }
            CupMode = 16;
            CupTimer = 120;
        } else {
            CupWinner = (int16_t)FindTeamLeader();
            if (CupWinner >= 0) {
                uint8_t &cups = match_cups()[CupWinner];
                cups++;
                const int32_t partner = partner_of(CupWinner);
                // The partner receives a copy of the count, not an increment of its own, so a
                // team's two heroes hold the same number: a leader going from 1 to 2 sets the
                // partner to 2.
                if (g.LevelNumber != 32 && partner >= 0)
                    match_cups()[partner] = cups;
                ScreenLabelsStart();
            }
            CupMode = 1;
            CupTimer = 2;
        }
        return;
    }
    case 1:
        if (!t)
            CupMode = 3, CupTimer = 90;
        return;
    case 3:
        if (t)
            return;
        // The replay is set up first and match_decided then overrides CupMode if the match is won.
        // The 30 steps remain in either case, and state 11 waits them out after a tournament.
        CupMode = 13;
        CupTimer = 30;
        // An equal count does not replace the present best hero, so the first to reach a number of
        // cups keeps the place.
        if (CupWinner >= 0 && (g.SkillTweakHero < 0 || g.SkillTweakHero > 3 ||
                               match_cups()[g.SkillTweakHero] < match_cups()[CupWinner]))
            g.SkillTweakHero = CupWinner;
        match_decided();
        return;
    case 4:
        labels();
        open_menu(0x201, 10);
        return;
    case 5:
        if (is_cpu(CupWinner)) {
            labels();
            open_menu(0x21, 9);
        } else {
            if (g.LevelNumber != 32)
                labels(), CupTimer = 120;
            CupMode = 11;
        }
        return;
    case 6:
    case 7:
    case 8:
        labels();
        CupTimer = 120;
        CupMode = 11;
        return;
    case 9:
    case 10:
        raise_hud();
        if (t > 0) {
            // Undoes this step's decrement, which holds the menu open. The choice is acted on only
            // when other code has brought CupTimer down to 1 or 0.
            CupTimer = t + 1;
            return;
        }
        if (PauseChoice == 0) {
            if (CupMode == 10)
                g.PauseBits &= ~1u;
            replay_soon();
            return;
        }
        if (CupMode == 9 || PauseChoice == 2) {
            quit_round();
            g.PauseBits &= ~1u;
        } else if (PauseChoice == 1) {
            g.PauseBits |= 0x40;
        } else if (PauseChoice == 3) {
            NextGameMode = 40;
            // Assigned, not added, so the other exit flags are dropped.
            g.ExitFlags = 0x8008;
            g.PauseBits &= ~0x21u;
        }
        // Makes t 0 again on the next step, so the choice is applied anew for as long as this
        // state and PauseChoice stand.
        CupTimer = 1;
        return;
    case 11:
    case 16:
        if (!t)
            quit_round();
        return;
    case 12: {
        // CupTimer keeps falling from 120 while this runs, and state 14 waits only for the rest:
        // if the heroes finish on step 50, 70 steps remain. Past 120, state 14 restarts on its
        // first step.
        if (!UpdateHeroVictory(-1)) {
            UpdateWinCounter(0);
            return;
        }
        const int32_t key = game_kind_key();
        if (key >= 3) {
            open_menu(0x401, 15);
            if (key == 7)
                DrawPauseMenu();
        } else {
            CupMode = 14;
        }
        return;
    }
    case 13:
    case 14:
        if (CupMode == 14)
            UpdateWinCounter(0);
        if (t)
            return;
        // Flag 0x200 is the one pause_go_save also sets to have the level start again; RequestQuit
        // alone would only end it.
        g.ExitFlags |= 0x8200;
        ScreenLabelsOff();
        music_duck_off();
        RequestQuit();
        return;
    case 15:
        if (t > 0) {
            CupTimer = t + 1;
        } else if (PauseChoice == 0) {
            replay_soon();
        } else {
            quit_round();
            g.PauseBits &= ~1u;
        }
        UpdateWinCounter(0);
        return;
    default:
        return;
    }
}

void CheckHeroesAllOut()
{
    const GameInfo &g = GameInfoState;
    if (!(PanelCtrl & PANEL_OUT_ARMED) || (g.ExitFlags & 0x8801) || g.DemoPlaying || !HeroesAllOut)
        return;
    // The timer moves only on steps that pass the test above. A timer of 1 falls to 0 and shows
    // the message in the same step.
    if (HeroesOutTimer > 0)
        HeroesOutTimer--;
    if (HeroesOutTimer > 0)
        return;
    PlaceEngineSlot(5, HeroesOutPanel);
    menu_sfx(404);
    if (EngineRecord *slot = GetEngineSlot(5)) {
        // Starts the message below its resting height of 380; UpdateOutMessage brings it up.
        slot->position.y = 500;
        slot->flags |= ENG_SCREEN | ENG_VISIBLE;
    }
    // Dropping PANEL_OUT_ARMED is what keeps this from running again on the next step.
    PanelCtrl = (PanelCtrl & ~(PANEL_OUT_MESSAGE | PANEL_OUT_ARMED)) | PANEL_OUT_MESSAGE;
}

void UpdateOutMessage()
{
    // The level framework's tests see the order of a step through this.
    call_trace("UpdateOutMessage");
    const GameInfo &g = GameInfoState;
    EngineRecord *slot = GetEngineSlot(5);
    if (!(PanelCtrl & PANEL_OUT_MESSAGE) || (g.PauseBits & 1) || !slot)
        return;
    // Moves down 32 a step: from 380 it passes 599 on the seventh step, at 604, and the message
    // bit goes.
    if (PanelCtrl & PANEL_OUT_LEAVING) {
        slot->position.y += 32;
        if (slot->position.y > 599)
            PanelCtrl &= ~PANEL_OUT_MESSAGE;
        return;
    }
    if (g.ExitFlags & 0x8801) {
        PanelCtrl |= PANEL_OUT_LEAVING;
        return;
    }
    // From 500 the slot takes eight steps of 16; the last would reach 372 and is set back to 380.
    // Presses are not read before it rests.
    if (slot->position.y > 380) {
        slot->position.y -= 16;
        if (slot->position.y < 380)
            slot->position.y = 380;
        return;
    }
    // The message shows only once every person is out, and the hero step clears the game's
    // press word of a hero who is out every step: the press is read from the pad itself.
    for (int32_t p = 0; p < 4; p++) {
        // Computer players' pads are skipped, and the loop ends at the first person's Cross so
        // that FinishRound runs once even if two press together. Without a FinishRound the message
        // still leaves.
        if (g.CpuPlayers[p] || !(Pads[p].pad_pressed & PAD_CROSS))
            continue;
        menu_sfx(405);
        if (LevelSpecs.FinishRound)
            LevelSpecs.FinishRound();
        PanelCtrl |= PANEL_OUT_LEAVING;
        break;
    }
}
