// The achievements' ids and the levels and rooms they count, as the achievements host knows them.
#include "pc/achievements/achievements.h"

// Three constant tables hold the ids, and one lookup joins them into a single run of indices. The
// sizes come from the header's counts, so a row too many won't compile, while a missing one leaves
// a null id at the end. Levels 4, 9 and 22 have no row here; they appear in Rooms as bosses.
const LevelTrophy LevelTrophies[LevelTrophyCount] = {
    {0, "trophy_jungle_plom"},   {1, "trophy_space_plom"},   {2, "trophy_snow_plom"},
    {3, "trophy_drain_plom"},    {5, "trophy_swamp_fox"},    {6, "trophy_desert_fox"},
    {7, "trophy_jungle_fox"},    {8, "trophy_metal_fox"},    {10, "trophy_pogo_painter"},
    {11, "trophy_pogo_a_gogo"},  {12, "trophy_el_pogo_loco"}, {13, "trophy_pogo_padlock"},
    {14, "trophy_zibboball"},    {15, "trophy_beach_ball"},  {16, "trophy_n_ballism"},
    {17, "trophy_sky_balls"},    {18, "trophy_tilt_panic"},  {19, "trophy_polar_panic"},
    {20, "trophy_melt_panic"},   {21, "trophy_manic_panic"}, {23, "trophy_dot_dash"},
    {24, "trophy_toxic_dash"},   {25, "trophy_splash_dash"}, {26, "trophy_vornas_dash"},
    {27, "trophy_ring_ding"},    {28, "trophy_dragon_drop"}, {29, "trophy_mallet_mash"},
    {30, "trophy_keg_kaboom"},
};

// Each level of LevelTrophies stands in exactly one room. The fourth room's seven levels and their
// -1 fill the array, so an eighth level would leave no end mark.
const AchievementRoom Rooms[AchievementRoomCount] = {
    {"clear_warp_room_1", 4, {0, 14, 10, 19, -1}},
    {"clear_warp_room_2", 22, {1, 15, 11, 18, 6, -1}},
    {"clear_warp_room_3", 9, {2, 16, 12, 20, 8, 23, -1}},
    {"clear_warp_room_4", 31, {3, 17, 13, 21, 7, 24, 27, -1}},
    {"clear_secret_warp_room", -1, {5, 25, 26, 28, 29, 30, -1}},
};

// Order matters: a name's position is its index in achievement_id.
const char *const Events[EventCount] = {
    "first_trophy", "trophies_10", "trophies_20", "all_trophies",
    "first_gem", "gems_10", "gems_20", "all_gems",
    "first_crystal", "crystals_10", "crystals_20", "all_crystals",
    "first_gold_relic", "gold_relics_10", "gold_relics_20", "all_gold_relics",
    "first_platinum_relic", "platinum_relics_10", "platinum_relics_20", "all_platinum_relics",
    "beat_mokko_pummel", "beat_hulkrim", "beat_big_bad_fox", "beat_nebrin_ride",
    "complete_100", "complete_200",
};

const char *achievement_id(int32_t index)
{
    // Past this check the last return needs no bound of its own.
    if (index < 0 || index >= AchievementCount)
        return nullptr;
    if (index < EventCount)
        return Events[index];
    // Index 26 gives row 0 and 53 gives row 27.
    if (index < EventCount + LevelTrophyCount)
        return LevelTrophies[index - EventCount].id;
    // Index 54 gives the first room, 58 the secret one.
    return Rooms[index - EventCount - LevelTrophyCount].id;
}
