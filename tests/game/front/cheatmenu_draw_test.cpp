// The cheat menu as drawn: the title, the rows of a page with their values, the cursor's
// flashing row and the help line, each at its place in the pause panel.
#include <map>

#include "game/front/pause/pause.h"
#include "game/shell/gameinfo.h"
#include "game/front/cheatmenu.h"
#include "game/text/text_fixture.h"

namespace {

using namespace textfix;

// The glyphs drawn on each row of the screen (y in screen rows), by their left x.
std::map<float, std::vector<float>> rows_drawn(const std::vector<Glyph> &g)
{
    std::map<float, std::vector<float>> rows;
    for (const Glyph &q : g)
        rows[q.y[0]].push_back(q.x[0]);
    return rows;
}

struct CheatDraw : TextTest {
    void SetUp() override
    {
        TextTest::SetUp();
        CheatMenu = CheatMenuState{};
        PauseTextHold = 0;
        GameInfoState.CheatFlags = 0;
        FrameCount = 16; // a flash factor of 0: the cursor's row keeps its colours
    }
};

// Page 2 at y 40: "CHEAT FLAGS" centred at 50 (row 25), the names at x 88 (pixel 70) and
// their values at x 368 (pixel 294) on rows (40 + 60 + 24 k) / 2, the help line at 272.
TEST_F(CheatDraw, TheFlagsPageShowsSevenNamesWithTheirValues)
{
    CheatMenu.Page = 2;
    CheatMenu.FirstRow = 6;
    CheatMenu.Cursor = 8;
    GameInfoState.CheatFlags = 0x0800; // LOOP LEVEL, row 7
    Drawn.clear();
    CheatMenuDraw(40);
    const auto rows = rows_drawn(glyphs());
    ASSERT_EQ(rows.count(25), 1u) << "the title";
    EXPECT_EQ(rows.at(25).size(), 10u) << "CHEAT FLAGS: ten glyphs (the space has none)";
    EXPECT_EQ(FontPage, 1);
    // Rows 6 to 12: HEALTH NUMS, LOOP LEVEL, FORCE DEATH, NUMBERS, NO WINNERS, NO HOLES,
    // ALL HUB LEVELS; every value OFF but LOOP LEVEL's ON.
    const int32_t names[7] = {10, 9, 10, 7, 9, 7, 12};
    for (int32_t k = 0; k < 7; k++) {
        const float row = (float)((40 + 60 + 24 * k) / 2);
        ASSERT_EQ(rows.count(row), 1u) << "row " << k;
        const auto &xs = rows.at(row);
        int32_t name = 0, value = 0;
        for (float x : xs)
            (x < 294 ? name : value)++;
        EXPECT_EQ(xs.front(), 70) << "row " << k << ": the name at x 88";
        EXPECT_EQ(name, names[k]) << "row " << k;
        EXPECT_EQ(value, k == 1 ? 2 : 3) << "row " << k << (k == 1 ? ": ON" : ": OFF");
        EXPECT_EQ(xs[(size_t)name], 294) << "row " << k << ": the value at x 368";
    }
    ASSERT_EQ(rows.count((40 + 232) / 2), 1u) << "the help line";
}

// Page 0 at y 0: the four rows centred at 74 + 40 k on the large page; the award page's title
// names the kind edited.
TEST_F(CheatDraw, TheMainPageCentresItsRowsAndTheAwardTitleNamesItsKind)
{
    CheatMenuDraw(0);
    auto rows = rows_drawn(glyphs());
    const char *names[4] = {"LEVEL SELECTOR", "CHEAT FLAGS", "TWEAK AWARDS", "EXIT"};
    for (int32_t k = 0; k < 4; k++) {
        const float row = (float)((74 + 40 * k) / 2);
        ASSERT_EQ(rows.count(row), 1u) << names[k];
        FontPage = 0;
        EXPECT_EQ(rows.at(row).front(), TextAlignX(0x8000, names[k]) * 512 / 640) << names[k] << " centred";
    }
    CheatMenu.Page = 3;
    CheatMenu.Award = 4;
    Drawn.clear();
    CheatMenuDraw(0);
    rows = rows_drawn(glyphs());
    ASSERT_EQ(rows.count(5), 1u);
    EXPECT_EQ(rows.at(5).size(), 10u) << "AWARD: BOSS: ten glyphs";
    PauseTextHold = 1;
    Drawn.clear();
    CheatMenuDraw(0);
    EXPECT_TRUE(glyphs().empty()) << "only the panel's entries while the text is held";
}

} // namespace
