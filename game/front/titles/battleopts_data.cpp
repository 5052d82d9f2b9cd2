// The team mode presets and the two screens' place lists and texts.
#include "game/front/titles/battleopts.h"
#include "game/core/ovlsection.h"
#include "game/level/enginepool.h"

// Holds constant data for the two screens, apart from the cups text, which stays writable. Both
// place lists end in an all-zero record, so a new record has to go before it. Records of kind 14
// point at a table of five texts by language, those of kind 3 at one plain string. The bar
// positions of the first preset repeat those in the place list, so the two have to change
// together.
#define LANG(name, text) static const char *const name[5] = {text, text, text, text, text}
LANG(LangVsBattle, "VS BATTLE");
LANG(LangTeamBattle, "TEAM BATTLE");
LANG(LangSelectBattleType, "SELECT BATTLE TYPE");
LANG(LangChangeBattleType, "PRESS LEFT - RIGHT TO CHANGE BATTLE TYPE");
// The space after \xFC also ends the escape: a letter from A to F right behind it would be read as
// more hex digits.
LANG(LangStartBattle, "PRESS \xFC BUTTON TO START BATTLE");
LANG(LangGameOptions, "GAME OPTIONS");
#undef LANG

// Bars are 120 wide, so the first preset leaves 34 between the first two (-170 to -136). The
// second pulls them into pairs: 8 between the first two (-158 to -150), then 61 to the next pair.
// Its partners name each other, 0 with 1 and 2 with 3.
const TeamModePresetRow TeamModePresets[2] = {
    {{0, 1, 2, 3}, {0x8000, 0x8000, 0x8000}, {-290, -136, 16, 170}, LangVsBattle, 0, {0, 0, 2, 0},
     {-1, -1, -1, -1}, 0},
    {{0, 1, 2, 3}, {0, 0x8000, 0}, {-278, -150, 31, 158}, LangTeamBattle, 1, {0, 0, 2, 0}, {1, 0, 3, 2}, 0},
};

// Indexed by hero number 1 to 8, with the same portrait frames as the character select's cards;
// entry 0 stands for no hero.
const int16_t TeamModeHeroFrames[9] = {0, 12395, 12391, 12393, 12411, 12403, 12401, 12397, 12399};

// Not const, because the digit changes with the cups needed; the range 2 to 7 keeps it one
// character long.
OVL_MODE(title) char TextCupsCount[] = "5  X";
const char *const TextDifficulties[3] = {"EASY", "MEDIUM", "HARD"};
const char TextPressButtonToStart[] = "PRESS \xFC BUTTON TO START";
const char TextPressButtonToStartTournament[] = "PRESS \xFC BUTTON TO START";
static const char TextBeginBattle[] = "BEGIN BATTLE";
static const char TextCupsHint[] = "PRESS LEFT - RIGHT TO\nSELECT CUPS NEEDED\nTO WIN ROUND";
static const char TextDifficultyHint[] = "PRESS UP - DOWN TO\nSELECT DIFFICULTY";
static const char VsText[] = "VS";
static const char NoText[] = "";

constexpr int16_t CENTRE = (int16_t)0x8000;

// kind, x, y, z, scale, rx, ry, rz, data, colour, model, frame, flags
extern const PlaceRecord TeamModePlace[] = {
    {6, -250, -90, 0, 4096, 0, 0, 0, nullptr, 0, 199, 12395, 0},
    {6, -106, -90, 0, 4096, 0, 0, 0, nullptr, 0, 199, 12391, 0},
    {6, 56, -90, 0, 4096, 0, 0, 0, nullptr, 0, 199, 12393, 0},
    {6, 220, -90, 0, 4096, 0, 0, 0, nullptr, 0, 199, 12411, 0},
    {4, -290, -170, -110, 10, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {4, -136, -16, -110, 10, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {4, 16, 136, -110, 10, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {4, 170, 290, -110, 10, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {3, -170, -70, 0, 4096, 0, 0, 0, VsText, 0, 0, 0, 0},
    {3, CENTRE, -70, 0, 4096, 0, 0, 0, VsText, 0, 0, 0, 0},
    {3, 136, -70, 0, 4096, 0, 0, 0, VsText, 0, 0, 0, 0},
    {14, CENTRE, -200, 0, 4096, 0, 0, 0, LangSelectBattleType, 0, 0, 0, 0},
    {4, CENTRE, 600, -202, -166, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {3, CENTRE, 66, 0, 4096, 0, 0, 0, NoText, 2, 0, 0, 0},
    {4, -120, 120, 58, 108, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {14, CENTRE, 140, 0, 4096, 0, 0, 0, LangChangeBattleType, 4, 0, 0, 0},
    {14, CENTRE, 166, 0, 4096, 0, 0, 0, LangStartBattle, 4, 0, 0, 0},
    {4, -270, 270, 135, 190, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0},
};

// In kind 4 records x, y, z and scale hold left, right, top and bottom: the box from 40 to 100
// surrounds the difficulty lines at 50 and 55.
extern const PlaceRecord BattleOptionsPlace[] = {
    {4, CENTRE, 400, -104, -10, 1, 0, 0, nullptr, 0, 0, 0, 0},
    {10, 180, -20, 0, 3276, 0, 40, 0, nullptr, 0, 199, 8201, 2},
    {3, 60, -70, 0, 4096, 0, 0, 0, TextCupsCount, 0, 0, 0, 0},
    {3, -220, -85, 0, 4096, 0, 0, 0, TextCupsHint, 4, 0, 0, 0},
    {4, CENTRE, 400, 40, 100, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {3, 70, 55, 0, 4096, 0, 0, 0, NoText, 0, 0, 0, 0},
    {3, -220, 50, 0, 4096, 0, 0, 0, TextDifficultyHint, 4, 0, 0, 0},
    {4, CENTRE, 600, 154, 192, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {3, CENTRE, 165, 0, 4096, 0, 0, 0, TextBeginBattle, 4, 0, 0, 0},
    {4, -350, 600, -208, -166, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {14, CENTRE, -202, 0, 4096, 0, 0, 0, LangGameOptions, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0},
};
