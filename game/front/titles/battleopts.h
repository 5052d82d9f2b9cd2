// The team mode page (a free-for-all or two teams of two) and the battle options screen (cups
// needed 2..7, difficulty EASY..HARD, and the start that ends the titles into the chosen level).
//
//   TeamMode, BattleOptions   the two screens of the battle and tournament chains
//   TeamModePresets[2]   VS BATTLE and TEAM BATTLE: portraits, VS marks, bar places, name,
//                        teams, leaders, partners
//   TeamModePreset       the preset shown (0 on every entry)
//   team_mode_init (), TeamModeUpdate (), TeamModeShowPreset ()
//   MoveTeamBar (bar, x) -> the portrait's x   the bar glides halfway to x
//   BattleOptionsInit (), BattleOptionsUpdate (), BattleOptionsRender (), BattleOptionsQuit ()
//   TextCupsCount        "5  X": its first character is the cups digit
#pragma once
#include <cstdint>

struct Process;
struct ProcessController;

struct TeamModePresetRow {
    int32_t icon_players[4];
    uint32_t vs_marks[3];
    int32_t bar_left[4];
    const char *const *name; // a text by language
    int32_t teams;
    int16_t leaders[4];      // words 0 and 2: team leaders A and B
    int32_t partners[4];     // -1 none
    int32_t spare;
};

extern const TeamModePresetRow TeamModePresets[2];
extern const int16_t TeamModeHeroFrames[9];
extern Process TeamMode;
extern Process BattleOptions;
extern int32_t TeamModePreset;
extern char TextCupsCount[];
extern const char *const TextDifficulties[3];
extern const char TextPressButtonToStart[], TextPressButtonToStartTournament[];

void team_mode_init();
void TeamModeUpdate();
void TeamModeShowPreset();
int32_t MoveTeamBar(int32_t bar, int32_t x);
void BattleOptionsInit();
void BattleOptionsUpdate();
void BattleOptionsRender(ProcessController *runner);
void BattleOptionsQuit();
