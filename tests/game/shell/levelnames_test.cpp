// The levels' names and mode kinds: every screen and the level loader read them by level number.
#include <gtest/gtest.h>

#include "game/shell/gameinfo.h"

namespace {

TEST(GameInfoLevels, LevelNamesAndKindsKeepTheirPlaces)
{
    // Sampled level numbers, not the whole list: an entry inserted or dropped in either table
    // shifts the later ones, and the next row checked fails with its level number.
    struct Case {
        int32_t level;
        const char *name;
        int32_t kind;
    } cases[] = {
        {0, "JUNGLE PLOM", 260},  {4, "MOKKO PUMMEL", 261}, {9, "BIG BAD FOX", 262}, {13, "POGO PADLOCK", 263},
        {17, "SKY BALLS", 264},   {22, "HULKRIM", 265},     {26, "VORNA'S DASH", 266}, {27, "RING DING", 259},
        {28, "DRAGON DROP", 267}, {29, "MALLET MASH", 270}, {30, "KEG KABOOM", 269}, {31, "NEBRIN RIDE", 268},
        {32, "TIE-BREAKER", 260}, {37, "SECRET WARP ROOM", 258}, {39, "DEMO HUB", 258}, {40, "TITLES", 257},
        {41, "", 257},            {42, "", 257},            {43, "PODIUM", 258},      {44, "SCRIPT STUFF", 265},
    };
    for (const Case &c : cases) {
        // EXPECT_STREQ compares the characters, where EXPECT_EQ would compare two pointers.
        EXPECT_STREQ(LevelNames[c.level], c.name) << "level " << c.level;
        EXPECT_EQ(level_mode_kind(c.level), c.kind) << "level " << c.level;
    }
    // The numbers just outside both ends must give 0, a kind no row above expects.
    EXPECT_EQ(level_mode_kind(-1), 0);
    EXPECT_EQ(level_mode_kind(LEVEL_COUNT), 0);
}

} // namespace
