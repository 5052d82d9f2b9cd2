// The start countdown and the round-end message: one state machine over the panel's large
// sprite (counter_sub). A counted step moves the delay, the zoom and the size count; a held
// step (paused, intro pages, the round result waiting) only puts up what is due and keeps a
// message easing and swaying.
#include "game/front/panel/countdown.h"

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/level/enginepool.h"
#include "game/front/panel/panel.h"
#include "game/front/pause/pause.h"
#include "game/front/screens_local.h"
#include "game/hero/herowin.h"
#include "game/level/retry.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "platform/platform_base.h"
#include "platform/settings.h"
#include "sound/sound.h"

OVL_GAME int32_t WinCounterState;
OVL_GAME int32_t WinCounterAnim;
OVL_GAME int32_t WinCounterSize;
OVL_GAME int32_t PauseDelay;

enum : int32_t { AnimNone = 0, AnimZoom = 1, AnimMessage = 2, AnimWaitMessage = 3 };
enum : int32_t { StateGrowing = 11, StateSwaying = 12 };

struct CountPicture {
    uint16_t frame;
    int16_t sound;
};
// States 1 to 4: the three count pictures and the start picture.
static const CountPicture CountPictures[5] = {{0, 0}, {0x2004, 422}, {0x2003, 421}, {0x2002, 420}, {0x2005, 423}};

static void set_scale(int32_t s)
{
    counter_sub.rs.scale = {s, s, s};
}

static int32_t test_run()
{
    return StopAt >= 0;
}

void StartWinSequence()
{
    // The level framework's tests see the order of a step through this.
    call_trace("StartWinSequence");
    GameInfo &g = GameInfoState;
    WinSeqTimer = 75;
    WinSeqStep = 4;
    WinSeqHero = 99;
    WinCounterSize = 25;
    WinCounterState = 0;
    WinCounterAnim = AnimZoom;
    PauseDelay = 3;
    g.PauseBits = (g.PauseBits & 0xFDC07013u) | 0x4000000u;
    if (g.DemoPlaying) {
        g.PauseBits |= 0x2000000u;
        g.DemoTimeLeft = test_run() ? 0x7FFFFFFF : 900;
        // Player 1 of a boss fight stays a person's while the boss-fight bot plays it: handed to
        // the computer here, its round would count no human from its first step (the tank boss
        // then plays at full strength, at three times the damage, for good).
        const bool bot_plays_one = settings()->aim && (g.GameKind & 0x100);
        for (uint8_t &cpu : g.CpuPlayers)
            cpu = 1;
        if (bot_plays_one)
            g.CpuPlayers[0] = 0;
        return;
    }
    uint8_t bit = 0x10;
    int32_t entry = 0;
    switch (g.GameKind & 0xE0) {
    case 0x20:
        bit = (g.GameKind & 0x8) ? 0x08 : 0x20;
        entry = (g.GameKind & 0x8) ? 8 : 6;
        break;
    case 0x40:
        bit = 0x40, entry = 4;
        break;
    case 0x80:
        bit = 0x80, entry = 2;
        break;
    default:
        break;
    }
    const int32_t level = g.LevelNumber;
    if (level < 0 || level >= (int32_t)sizeof g.ChallengeShown || (g.ChallengeShown[level] & bit))
        return;
    pause_open_pages(entry); // a level without the list still pauses on the intro banner
    g.ChallengeShown[level] |= bit;
    PausePad = 0;
    g.PauseBits |= 0x41;
    WinCounterSize = 12;
}

static void put_up()
{
    if ((counter_sub.flags & SUB_VISIBLE) || WinCounterState < 1 || WinCounterState > 6)
        return;
    const int32_t state = WinCounterState;
    if (state <= 4) {
        PauseDelay = 3;
        counter_sub.frame = CountPictures[state].frame;
        counter_sub.flags |= SUB_VISIBLE;
        menu_sfx(CountPictures[state].sound);
        if (state == 4)
            GameInfoState.PauseBits &= ~0x4000000u; // the round runs from this step
        else
            WinCounterAnim = AnimZoom;
        return;
    }
    counter_sub.frame = state == 5 ? 0x2006 : 0x201B;
    set_scale(256);
    if (state == 6)
        counter_sub.rs.angles.x = counter_sub.rs.angles.y = counter_sub.rs.angles.z = 0;
    counter_sub.rs.dirty = 1;
    WinCounterState = StateGrowing;
    WinCounterAnim = AnimMessage;
    counter_sub.flags |= SUB_VISIBLE;
}

static void zoom()
{
    const int32_t s = WinCounterSize;
    set_scale(s * 4096 / 25);
    counter_sub.rs.angles.x = (int16_t)(s * 1024 / 25 - 1024);
    counter_sub.rs.angles.y = (int16_t)(counter_sub.rs.angles.y + ((WinCounterState & 1) ? 128 : -128));
    if (WinCounterState == 4)
        counter_sub.x = 320;
    if (s * 4096 <= 6424) {
        counter_sub.flags &= ~SUB_VISIBLE;
        set_scale(4096);
        counter_sub.rs.angles.x = counter_sub.rs.angles.y = 0;
        counter_sub.x = 320;
        if (WinCounterState == 4) {
            WinCounterAnim = AnimNone;
            GameInfoState.ExitFlags &= (uint16_t)~0x1000u; // the countdown is over
        }
    }
    counter_sub.rs.dirty = 1;
}

void AnimateWinCounter()
{
    if (WinCounterAnim == AnimWaitMessage) {
        WinCounterState = 6;
        WinCounterAnim = AnimNone;
    } else if (WinCounterAnim == AnimZoom) {
        zoom();
    }
}

// Up to 24 degrees each way, in whole degrees, one period every 128 game steps.
static int16_t swing()
{
    const int32_t v = table_cos((GameFrameCount * 32 + 3072) & 0xFE0);
    const int32_t num = 24 * v;
    const int32_t g = num >= 0 ? num / 4096 : -((-num + 4095) / 4096); // floor
    return (int16_t)(g * 4096 / 360);
}

static void ease()
{
    const int32_t d = 4096 - counter_sub.rs.scale.x;
    set_scale(counter_sub.rs.scale.x + (d >> 3));
    counter_sub.rs.angles.y = swing();
    counter_sub.rs.dirty = 1;
    if (WinCounterState == StateGrowing && d <= 255) {
        menu_sfx(431);
        WinCounterState = StateSwaying;
        ease();
    }
}

void UpdateWinCounter(int32_t step)
{
    put_up();
    if (WinCounterAnim == AnimNone)
        counter_sub.flags &= ~SUB_VISIBLE;
    if (step) {
        if (PauseDelay > 0) {
            PauseDelay--;
        } else {
            AnimateWinCounter();
            WinCounterSize--;
        }
    }
    if (WinCounterState == StateGrowing || WinCounterState == StateSwaying)
        ease();
    if (WinCounterSize <= 0) {
        WinCounterSize = 25;
        if (WinCounterAnim == AnimZoom)
            WinCounterState++;
    }
}

void RecordWin()
{
    GameInfo &g = GameInfoState;
    WinCounterSize = 30;
    const int32_t level = g.LevelNumber;
    const int32_t in_range = level >= 0 && level < (int32_t)sizeof g.LevelTuning;
    if ((g.GameKind & 0x100) && in_range)
        g.LevelTuning[level] = (uint8_t)(g.LevelTuning[level] + 2 > 31 ? 31 : g.LevelTuning[level] + 2);
    if (!(g.GameKind & 0x1E0)) {
        WinCounterState = 5;
        return;
    }
    for (uint8_t &cups : g.HandicapSteps)
        cups = 0;
    const int32_t on_time = (g.GameKind & 0x40) && (PanelCtrl & PANEL_CLOCK) && Clock_Time == 0;
    WinSeqStep = (int16_t)(on_time ? 40 : 30);
    WinCounterState = 6;
    WinCounterAnim = AnimWaitMessage;
    WinSeqHero = -1;
    WinSeqTimer = 15;
    WinSeqDelay = 30;
}
