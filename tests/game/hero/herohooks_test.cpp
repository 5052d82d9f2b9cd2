// The action table's blocks: a mode's rows handed over into their numbers, the common rows
// and the table's end kept out of reach.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/hero/herohooks.h"

namespace {

int Entered = 0, Stepped = 0;
void enter(int32_t) { Entered++; }
void step(int32_t) { Stepped++; }

TEST(HeroActionBlocks, AModesRowsGoIntoTheirNumbersAndNoFurther)
{
    // The table is shared by the whole program, so it is copied here and put back at the end.
    HeroAction saved[HERO_ACTION_ROWS];
    std::copy(HeroActionTable, HeroActionTable + HERO_ACTION_ROWS, saved);
    const HeroAction idle = HeroActionTable[HERO_ACT_IDLE];
    // Rows with one function missing check that a null is handed over as it is and does not keep
    // the old entry.
    const HeroAction block[3] = {{enter, step}, {enter, nullptr}, {nullptr, step}};

    const struct {
        const char *what;
        // With N rows in the table, three from N - 2 would need row N, one past the end, while
        // three from N - 3 end on row N - 1.
        int32_t first, count, answer;
    } cases[] = {
        {"the gem mode's place", HERO_ACT_GEM, 3, 3},
        {"over the common rows", HERO_ACT_COMMON_ROWS - 1, 3, 0},
        {"past the table's end", HERO_ACTION_ROWS - 2, 3, 0},
        {"the last rows", HERO_ACTION_ROWS - 3, 3, 3},
        {"no rows", HERO_ACT_KEG, 0, 0},
    };
    for (const auto &c : cases) {
        std::copy(saved, saved + HERO_ACTION_ROWS, HeroActionTable);
        EXPECT_EQ(hero_register_actions(c.first, block, c.count), c.answer) << c.what;
        for (int32_t r = 0; r < HERO_ACTION_ROWS; r++) {
            // An answer of 0 makes this false for every row, so a refused block must not leave
            // even its fitting rows behind.
            const bool in_block = c.answer && r >= c.first && r < c.first + c.count;
            const HeroAction want = in_block ? block[r - c.first] : saved[r];
            EXPECT_TRUE(HeroActionTable[r].enter == want.enter && HeroActionTable[r].frame == want.frame)
                << c.what << ": row " << r;
        }
        EXPECT_TRUE(HeroActionTable[HERO_ACT_IDLE].enter == idle.enter) << c.what;
    }
    EXPECT_EQ(hero_register_actions(HERO_ACT_GEM, nullptr, 3), 0);
    std::copy(saved, saved + HERO_ACTION_ROWS, HeroActionTable);
}

} // namespace
