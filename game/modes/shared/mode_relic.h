// The relic challenge's count-down scores of the timed modes that share it (mallet, keg): every
// hero starts on a score of its own and its points are taken off instead of added.
//   mode_relic_scores (computer, person, team)  every hero's score and shown score start at
//                        `computer` for a computer hero, else `team` in team play, else
//                        `person`; the shared score icons are set up, and in team play the
//                        panel sums each team (PANEL_TEAM_SUM)
//   mode_take_points (hero, points)  the hero's score loses the points; in team play a score
//                        smaller than the points becomes 0 and the rest comes off its team
//                        partner's (a partner outside 0..3, or the hero itself, pays nothing);
//                        outside team play the score may pass below 0
// Hero indexes outside 0..3 are ignored. Game thread only.
#pragma once
#include <cstdint>

void mode_relic_scores(int16_t computer, int16_t person, int16_t team);
void mode_take_points(int32_t hero, int32_t points);
