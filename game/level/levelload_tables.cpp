// The tables that place a level: its mode kind and variant, its arena definition, its mode's
// overlay, text file and file group, and the panel's model of each language.
#include "game/level/arenadefs.h"
#include "game/level/levelload.h"

const ModeType ModeTypes[MODE_TYPE_COUNT] = {
    {260, 0, 4}, {260, 1, 5}, {260, 2, 6}, {260, 3, 7},                 // 0..3
    {261, 0, 0},                                                        // 4
    {262, 0, 5}, {262, 1, 6}, {262, 2, 7}, {262, 3, 8}, {262, 4, 4},    // 5..9
    {263, 0, 4}, {263, 1, 5}, {263, 2, 6}, {263, 3, 7},                 // 10..13
    {264, 0, 4}, {264, 1, 5}, {264, 2, 6}, {264, 3, 7},                 // 14..17
    {265, 0, 6}, {265, 1, 9}, {265, 2, 8}, {265, 3, 7}, {265, 4, 4},    // 18..22
    {266, 0, 6}, {266, 1, 4}, {266, 2, 7}, {266, 3, 5},                 // 23..26
    {259, 0, 1}, {267, 0, 1}, {270, 0, 1}, {269, 0, 1}, {268, 0, 1},    // 27..31
    {260, 8, 8},                                                        // 32
    {258, 0, 0}, {258, 1, 1}, {258, 2, 2}, {258, 3, 3}, {258, 4, 4},    // 33..37
    {258, 13, 13}, {258, 14, 14},                                       // 38, 39
    {257, 0, 0}, {257, 0, 0}, {257, 0, 0},                              // 40..42
    {258, 3, 3},                                                        // 43
    {265, 5, 5},                                                        // 44
};

const ArenaDef DefaultArenaDef[] = {
    {260, 26, 0, 18, 105, &PLOM_PREMAP, &plom_shell_info, PLOMSetUp},
    {1, 26, 0, 18, 105, &PLOM_PREMAP, &plom_shell_info, PLOMSetUp},
    {2, 26, 0, 18, 105, &PLOM_PREMAP, &plom_shell_info, PLOMSetUp},
    {3, 26, 0, 18, 105, &PLOM_PREMAP, &plom_shell_info, PLOMSetUp},
    {261, 40, 0, 24, 160, &MOKKO_PREMAP, &mokko_shell_info, MOKKOSetUp},
    {262, 160, 0, 56, 300, &TANK_PREMAP, &tank_shell_info, TA_SetUp},
    {263, 50, 0, 38, 230, &POGO_PREMAP, &POGO_shell_info, POGOSetUp},
    {264, 40, 0, 32, 160, &ARKENOID_PREMAP, &arkenoid_shell_info, AR_SetUp},
    {265, 100, 0, 25, 200, &POLAR_PREMAP, &polar_shell_info, POLARSetUp},
    {20, 40, 0, 15, 130, &POLAR_PREMAP, &polar_shell_info_b, POLARSetUp},
    {21, 60, 0, 15, 140, &POLAR_PREMAP, &polar_shell_info_b, POLARSetUp},
    {18, 60, 0, 20, 140, &POLAR_PREMAP, &polar_shell_info_b, POLARSetUp},
    {22, 60, 0, 20, 120, &POLAR_PREMAP, &polar_shell_info_b, POLARSetUp},
    {266, 100, 0, 30, 130, &RACE_PREMAP, &race_shell_info, RACESetUp},
    {25, 100, 0, 30, 100, &RACE_PREMAP, &race_shell_info, RACESetUp},
    {257, 4, 0, 4, 64, &TITLES_PREMAP, &titles_shell_info, TitlesSetUp},
    {258, 100, 0, 32, 300, &HUB_PREMAP, &hub_shell_info, HUBSetUp},
    {259, 30, 0, 32, 120, &SPIN_PREMAP, &spin_shell_info, SPINSetUp},
    {267, 30, 0, 30, 200, &DINO_PREMAP, &dino_shell_info, DINOSetUp},
    {270, 30, 0, 18, 100, &BONK_PREMAP, &bonk_shell_info, BONKSetUp},
    {268, 100, 0, 30, 150, &K7Z_PREMAP, &k7z_shell_info, K7ZSetUp},
    {269, 100, 0, 60, 250, &CHASE_PREMAP, &chase_shell_info, CHASESetUp},
    {ARENA_END_KEY, 0, 0, 0, 0, nullptr, nullptr, nullptr},
};

// By kind - 257.
const int16_t ModeOverlayFiles[MODE_KIND_COUNT] = {
    722, 721, 720, 728, 727, 726, 725, 724, 487, 723, 719, 717, 716, 718,
};

const int16_t LangPanelModels[LANGUAGE_COUNT] = {29, 30, 31, 32, 33};

// Every language loads the English files; the other languages come from the archive's copies.
const int16_t ModeTextTables[LANGUAGE_COUNT][MODE_KIND_COUNT] = {
    {-1, -1, 142, 151, 146, 141, 145, 152, 144, 143, 148, 147, 149, 150},
    {-1, -1, 142, 151, 146, 141, 145, 152, 144, 143, 148, 147, 149, 150},
    {-1, -1, 142, 151, 146, 141, 145, 152, 144, 143, 148, 147, 149, 150},
    {-1, -1, 142, 151, 146, 141, 145, 152, 144, 143, 148, 147, 149, 150},
    {-1, -1, 142, 151, 146, 141, 145, 152, 144, 143, 148, 147, 149, 150},
};

const FileGroupRecord *const ModeFileGroups[MODE_TYPE_COUNT] = {
#include "game/level/mode_files.inc"
};
