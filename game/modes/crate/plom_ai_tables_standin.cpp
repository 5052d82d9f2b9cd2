// The computer players' tuning tables by arena, kept here until the computer player's own
// data file holds them (the values are the same).
#include "game/modes/crate/plom.h"

const int16_t PlomJungleAiSkill[10] = {5, 2, 1, 1, 24, 26, 28, 16, 16, 32};
// Must keep the same ten positions as the table above, since entry n of one is the counterpart of
// entry n of the other.
const int16_t PlomJungleAiSkillAlt[10] = {7, 4, 1, 1, 28, 28, 28, 16, 16, 32};
// Two identical halves of three, so entries n and n + 3 agree; an edit to one half alone makes
// them differ.
const int16_t PlomJungleAiTeamSkill[6] = {1, 16, 32, 1, 16, 32};
const int16_t PlomJungleAiHumanRoundTweak[12] = {8, 16, 24, 7, 14, 21, 6, 12, 19, 5, 10, 16};
const int16_t PlomJungleAiBotTweak[10] = {16, 16, 16, 16, 16, 2, 16, 16, 16, 2};
const int16_t PlomJungleAiHumanTweak[10] = {16, 18, 24, 26, 32, 32, 32, 32, 32, 32};

const int16_t PlomSpaceAiSkill[10] = {19, 14, 10, 5, 24, 28, 32, 9, 9, 32};
const int16_t PlomSpaceAiSkillAlt[10] = {19, 14, 10, 5, 24, 28, 32, 9, 9, 32};
const int16_t PlomSpaceAiTeamSkill[6] = {1, 16, 32, 1, 16, 32};
// Same four runs of three as the jungle's, with higher numbers: the first run is 14, 21, 28
// against 8, 16, 24.
const int16_t PlomSpaceAiHumanRoundTweak[12] = {14, 21, 28, 12, 19, 25, 10, 15, 21, 8, 13, 18};
const int16_t PlomSpaceAiBotTweak[10] = {16, 16, 16, 16, 16, 2, 16, 16, 16, 2};
const int16_t PlomSpaceAiHumanTweak[10] = {12, 13, 18, 19, 32, 32, 32, 32, 32, 32};

const int16_t PlomSnowAiSkill[10] = {27, 23, 19, 15, 28, 30, 32, 32, 32, 32};
const int16_t PlomSnowAiSkillAlt[10] = {27, 23, 19, 15, 32, 28, 32, 32, 32, 32};
const int16_t PlomSnowAiTeamSkill[6] = {1, 16, 32, 1, 16, 32};
const int16_t PlomSnowAiHumanRoundTweak[12] = {20, 26, 32, 17, 23, 28, 14, 19, 24, 12, 16, 20};
// Low at entries 5, 6 and 9, one more than in the other arenas.
const int16_t PlomSnowAiBotTweak[10] = {16, 16, 16, 16, 16, 2, 2, 16, 16, 2};
const int16_t PlomSnowAiHumanTweak[10] = {16, 18, 24, 26, 32, 32, 32, 32, 32, 32};

const int16_t PlomDrainsAiSkill[10] = {28, 24, 20, 16, 20, 26, 28, 16, 16, 28};
// Differs from PlomDrainsAiSkill at entries 4, 5 and 9, where 20, 26 and 28 become 28, 28 and 32.
const int16_t PlomDrainsAiSkillAlt[10] = {28, 24, 20, 16, 28, 28, 28, 16, 16, 32};
const int16_t PlomDrainsAiTeamSkill[6] = {1, 16, 28, 1, 16, 28};
// Number for number the snow's round table, but a separate array, so tuning one leaves the other
// as it is.
const int16_t PlomDrainsAiHumanRoundTweak[12] = {20, 26, 32, 17, 23, 28, 14, 19, 24, 12, 16, 20};
const int16_t PlomDrainsAiBotTweak[10] = {16, 16, 16, 16, 16, 2, 16, 16, 16, 2};
// Entries 7 and 8 are 16, while the other three arenas have 32 there.
const int16_t PlomDrainsAiHumanTweak[10] = {16, 18, 24, 26, 32, 32, 32, 16, 16, 32};
