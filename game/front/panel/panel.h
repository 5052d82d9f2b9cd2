// The in-level panel: the hero icons with their bars, counters and tank icons, the big team
// score, the large message sprite and the completion counter. The level HUD draws it
// (game/front/hud.h); this module owns the records and their steps.
//
// Set-up (in the engine's order at a level load)
//   Init_Panel ()          PanelCtrl := 0, all seven PanelTab engines reset and hidden, then the
//                          two banner icons (InitBossHealthBar)
//   Setup_panel ()         at every level start and replay: hero order, completion counter and
//                          the pieces of the level number; the round result reset
// Pieces (each sets its PanelCtrl bit): InitIcons4, InitIcons2, InitScore1Icons,
//   InitScore2Icons, InitScore3Icons, InitHealthIcons, ClearHealthIcons, InitBossHealthIcons,
//   InitPowerupIcons (a, b), InitPowerIcons, InitTankWeaponIcons, InitSharedScoreIcons,
//   InitCountdown, StartPanelCountdown, InitCompletionCounter, InitBigScore
//   SetPanelHeroIconA (entry, frame, frame2), SetPanelHeroIconB (entry, frame): boss portraits
//   SetupCompletionDigits (), PanelCountCompletion () -> the completion count
// Per step
//   UpdatePanel ()         bars, counters, big score, heroes-out arming, tank icons, then the
//                          round result (game/front/panel/panelresults.h)
//   MakeSubBar (sub, x, y, top, bottom)   a 64 x 12 shaded bar piece at x, y
//
// Drawn records the HUD reads: PanelClock (game/front/panel/panelclock.h writes it), PanelCounter
// (the completion digits), PanelScores (each counter at its icon's position plus its offset),
// PanelCountdown, PanelBigScores, PanelIcons (null when absent).
// The weapon slot PanelWeapons [hero]: the weapon kind, its level and the second weapon's count
// that the weapon icons show, pointers a mode with weapons fills when it sets its heroes up
// (null reads 0); Init_Panel clears them. Game thread only.
#pragma once
#include <cstdint>

#include "render/engine.h"
#include "render/layer/subobject.h"

// A digit: its sprite (low 12 bits: a texture of the panel's set), x offset, flags.
struct PanelDigit {
    uint16_t sprite;
    int16_t x;
    uint16_t spare;
    uint16_t flags; // bit 15 visible (the low half of the sprite row's 0x10008000)
};
struct PanelNumber {
    int16_t x, y;
    uint16_t flags;
    PanelDigit digits[4];
};
// A counter as the HUD draws it: screen position of the units digit.
struct PanelScore {
    int16_t x, y;
    uint16_t flags;   // bit 15 shown
    int32_t value;
};
// A counter as the panel keeps it: offsets from its hero's icon engine.
struct ScoreRecord {
    uint16_t value;
    int16_t x, y;
    uint16_t shown;   // 0 hides the counter
};

enum : uint32_t {
    PANEL_CLOCK = 0x1,
    PANEL_ICONS = 0x2,
    PANEL_HEALTH = 0x8,
    PANEL_POWER = 0x10,
    PANEL_SCORE1 = 0x100,
    PANEL_SCORE2 = 0x200,
    PANEL_SCORE3 = 0x400,
    PANEL_SCORES = 0x700,
    PANEL_BIG_SCORES = 0x1000,
    PANEL_TEAM_SUM = 0x2000,       // a leader's counter adds its partner's
    PANEL_OUT_MESSAGE = 0x4000,
    PANEL_OUT_ARMED = 0x8000,
    PANEL_OUT_LEAVING = 0x10000,
    PANEL_COUNTER = 0x20000,
    PANEL_TANK = 0x100000,
    PANEL_SHOWN = 0x80000000u,
    PANEL_ICON_FLASH = 0x00000002, // in an icon engine's flags
};

constexpr int32_t PANEL_ENGINES = 7;
constexpr int32_t ICON_PARTS = 7;
constexpr int32_t PanelModelEntry = 28; // the panel's pictures in HeroModelBank
constexpr uint16_t PanelHeartFrame = 0x2018;

extern uint32_t PanelCtrl;
extern EngineRecord PanelTab[PANEL_ENGINES];
extern SubObject IconParts[4][ICON_PARTS];
extern EngineRecord *Icon[4];
extern int16_t PanelHeroOrder[4];
extern ScoreRecord Score[4];
extern int16_t *pHeroHealth[4];
extern int16_t *PanelWeapons[4][3];
extern EngineRecord BigScore1, BigScore2;
extern SubObject BigScoreParts1, BigScoreParts2;
extern char *left_score, *right_score;
extern uint16_t BigScore_teamA, BigScore_teamB, BigScore_scale;
extern EngineRecord *countdown_eng;
extern SubObject counter_sub;
extern int32_t HeroesOutTimer;
extern int32_t CompletionShown;
extern SubObject PauseVolSubA, PauseVolSubB;

extern PanelNumber PanelClock;
extern PanelNumber PanelCounter;
extern PanelScore PanelScores[4];
extern EngineRecord *PanelCountdown;
extern EngineRecord *PanelBigScores[2];
extern EngineRecord *PanelIcons[4];

void Init_Panel();
void InitBossHealthBar();
void Setup_panel();
void InitIcons4();
void InitIcons2();
void InitScore1Icons();
void InitScore2Icons();
void InitScore3Icons();
void InitHealthIcons();
void ClearHealthIcons();
void InitBossHealthIcons();
void InitPowerupIcons(int16_t *a, int16_t *b);
void InitPowerIcons();
void InitTankWeaponIcons();
void InitSharedScoreIcons();
void InitCountdown();
void StartPanelCountdown();
void InitCompletionCounter();
void InitBigScore();
void SetPanelHeroIconA(int32_t entry, int32_t frame, int32_t frame2);
void SetPanelHeroIconB(int32_t entry, int32_t frame);
void SetupCompletionDigits();
int32_t PanelCountCompletion();
void MakeSubBar(SubObject *sub, int32_t x, int32_t y, uint32_t top, uint32_t bottom);

void UpdatePanel();
void UpdateHealthIcons();
void UpdatePowerIcons();
void UpdateScoreIcons();
void UpdateBigScore();
void UpdateTankWeaponIcons();

// A bar's fill right corners (right 1) or back's left corners (right 0) moved to x; a corner's
// x (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right).
void panel_bar_edge(SubObject *sub, int32_t x, int32_t right);
int32_t panel_bar_corner_x(const SubObject *sub, int32_t corner);
// Bar units of a health value on a level (at most 31); exposed for the tests.
int32_t panel_health_units(int32_t level, int32_t health);

// The round's clock, result and countdown are their own modules; included here so that the
// level framework finds every panel call through this header.
#include "game/front/panel/countdown.h"
#include "game/front/panel/panelclock.h"
#include "game/front/panel/panelresults.h"
