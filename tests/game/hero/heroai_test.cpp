// The computer players' skill and tweak words by game kind, damaged saves included, and the
// arena grid.
#include <gtest/gtest.h>

#include <cstring>

#include "game/hero/hero.h"
#include "game/hero/heroai.h"
#include "game/hero/herohooks.h"
#include "game/shell/gameinfo.h"

namespace {

// Checks how SetTweakAi fills the three words each hero has in AiPlayerSkill from the game state,
// what AdjustAiSkill returns afterwards, and how heroes are marked on the arena grid. Both halves
// work on globals, so a fixture puts those into a known state before each test. In the skill tests
// the state must be filled in before SetTweakAi runs, and AdjustAiSkill is asked only after it.
// The grid tests point the hero slots at engines owned by the fixture, and the marks follow from
// those engines' positions.
struct AiSkills : testing::Test {
    GameInfo kept = {};
    void SetUp() override
    {
        kept = GameInfoState;
        GameInfoState = {};
        SetDefaultHeroHooks();
        for (auto &w : AiPlayerSkill)
            w[0] = w[1] = w[2] = 16;
    }
    void TearDown() override { GameInfoState = kept; }
};

TEST_F(AiSkills, SkillAndTweakFollowTheTables)
{
    const struct {
        const char *what;
        uint16_t kind;
        int16_t ai_skill, level;
        uint8_t tuning, steps;
        int16_t cpu_skill, cpu_tweak, human_skill, human_tweak;
    } cases[] = {
        {"battle, skill 2", 0x0001, 2, 3, 0, 0, 24, 16, 24, 16},
        {"tournament, skill 0", 0x0002, 0, 3, 0, 0, 8, 16, 8, 16},
        {"adventure round, tuning 1, steps 5", 0x0014, 0, 3, 1, 5, 20, 8, 20, 28},
        {"adventure round, tuning 3, steps 1", 0x0014, 0, 3, 3, 1, 12, 8, 12, 18},
        {"adventure above level 32 uses row 0", 0x0014, 0, 40, 3, 0, 24, 8, 24, 16},
        {"gem challenge", 0x0040, 0, 3, 0, 0, 16, 16, 16, 16},
        {"platinum relic", 0x0028, 0, 3, 0, 0, 16, 16, 16, 16},
        {"boss fight, tuning 2", 0x0104, 0, 4, 2, 0, 16, 16, 16, 16},
        // Damaged saves: each index stays within its table's rows.
        {"battle, skill 9 from a save", 0x0001, 9, 3, 0, 0, 24, 16, 24, 16},
        {"battle, skill -5 from a save", 0x0001, -5, 3, 0, 0, 8, 16, 8, 16},
        {"adventure, tuning 200 from a save", 0x0014, 0, 3, 200, 2, 12, 8, 12, 20},
        {"boss fight, tuning 250 with the default table", 0x0104, 0, 4, 250, 0, 16, 16, 16, 16},
    };
    for (const auto &c : cases) {
        // Only the game state is cleared here; the skill words carry over from the case before.
        // The gem challenge follows a row that left 24 and 8 for the computer heroes, so its 16s
        // must be written by SetTweakAi itself.
        GameInfoState = {};
        GameInfoState.GameKind = c.kind;
        GameInfoState.AiSkill = c.ai_skill;
        GameInfoState.LevelNumber = c.level;
        // Level 40 has no tuning entry to write, so this guard keeps the test inside the array.
        if (c.level <= 32)
            GameInfoState.LevelTuning[c.level] = c.tuning;
        // Hero 0 stays human, so row 0 of the words holds the human results and row 1 a computer
        // player's.
        GameInfoState.CpuPlayers[1] = GameInfoState.CpuPlayers[2] = GameInfoState.CpuPlayers[3] = 1;
        GameInfoState.HandicapSteps[0] = c.steps;
        SetTweakAi();
        EXPECT_EQ(AiPlayerSkill[0][0], c.human_skill) << c.what;
        EXPECT_EQ(AiPlayerSkill[0][2], c.human_tweak) << c.what;
        EXPECT_EQ(AiPlayerSkill[1][0], c.cpu_skill) << c.what;
        EXPECT_EQ(AiPlayerSkill[1][2], c.cpu_tweak) << c.what;
        EXPECT_EQ(AiPlayerSkill[1][1], 16) << c.what << ": the second word stays";
        EXPECT_LE(GameInfoState.Handicap[0], 31) << c.what;
    }
}

// A level without a kind bit the rule knows leaves the words; the tweak hero of a trophy round
// gets the last computer tweak scaled by the tuning: tuning 3 doubles 8.
TEST_F(AiSkills, UnchangedKindsAndTheTweakHero)
{
    // This kind goes first, while the words still hold the 16s from SetUp.
    GameInfoState.GameKind = 0x0004;
    SetTweakAi();
    EXPECT_EQ(AiPlayerSkill[2][0], 16);
    GameInfoState.GameKind = 0x0014;
    GameInfoState.LevelNumber = 3;
    GameInfoState.LevelTuning[3] = 3;
    // Hero 1 supplies the computer tweak of 8 that hero 2, not a computer player here, receives
    // doubled.
    GameInfoState.CpuPlayers[1] = 1;
    GameInfoState.SkillTweakHero = 2;
    SetTweakAi();
    EXPECT_EQ(AiPlayerSkill[2][2], 16) << "8 doubled";
    EXPECT_EQ(AdjustAiSkill(5), 10);
    GameInfoState.SkillTweakHero = 0;
    EXPECT_EQ(AdjustAiSkill(5), -1);
}

// A tweak hero from a damaged save outside 1..3 names nobody: every hero keeps its words.
TEST_F(AiSkills, TweakHeroOutOfRangeChangesNobody)
{
    // The values lie on both sides of the range, with 4 being the first index past the four rows.
    for (const int16_t who : {-2, -300, 4, 200}) {
        GameInfoState = {};
        GameInfoState.GameKind = 0x0014;
        GameInfoState.LevelNumber = 3;
        GameInfoState.LevelTuning[3] = 3;
        GameInfoState.CpuPlayers[1] = 1;
        GameInfoState.SkillTweakHero = who;
        int16_t before[4][3];
        for (auto &w : AiPlayerSkill)
            w[0] = w[1] = w[2] = 16;
        SetTweakAi();
        // Copied after SetTweakAi, so the final comparison shows whether AdjustAiSkill alone
        // changed a word: it returns 10 and must write nothing.
        std::memcpy(before, AiPlayerSkill, sizeof before);
        EXPECT_EQ(AiPlayerSkill[1][2], 8) << "tweak hero " << who << ": the computer hero's own tweak";
        EXPECT_EQ(AiPlayerSkill[0][2], 16) << "tweak hero " << who;
        EXPECT_EQ(AiPlayerSkill[3][2], 16) << "tweak hero " << who;
        EXPECT_EQ(AdjustAiSkill(5), 10) << "tweak hero " << who;
        EXPECT_EQ(std::memcmp(before, AiPlayerSkill, sizeof before), 0) << "tweak hero " << who;
    }
}

struct Grid : testing::Test {
    EngineRecord engines[4] = {};
    void SetUp() override
    {
        std::memset(Heroes, 0, sizeof Heroes);
        ArenaGridReset();
        for (int h = 0; h < 4; h++) {
            Heroes[h].model_engine = &engines[h];
            Heroes[h].character = 1;
            // A hero that a test does not place leaves no mark on the grid.
            engines[h].position = {100000, 0, 0}; // outside
        }
    }
    // The slots point into this fixture's engines, which are destroyed with it.
    void TearDown() override { std::memset(Heroes, 0, sizeof Heroes); }
};

TEST_F(Grid, CellsAndMarks)
{
    // Twenty cells of 256 units span -2560 to 2559 on each axis. Columns grow with x, (2559 +
    // 2560) / 256 = 19, while rows grow as z falls, so z -2560 is row 19 and z 2559 is row 0.
    EXPECT_EQ(arena_grid_cell(2559, -2560), 19 * 20 + 19);
    EXPECT_EQ(arena_grid_cell(2560, 0), -1);
    EXPECT_EQ(arena_grid_cell(-2560, 2559), 0);
    engines[1].position = {0, 0, 0};
    engines[2].position = {0, 0, 0};
    engines[3].position = {2559, 0, -2560};
    // Cell 0 lies outside every hero's block, so its value can only change through the clear.
    ArenaGrid[0] = 0x0500;
    MarkHeroesOnGrid();
    const int centre = 9 * 20 + 10;
    EXPECT_EQ(ArenaGrid[centre], 0xE0) << "0xA0 | 0xC0 reads like hero 3";
    EXPECT_EQ(ArenaGrid[centre - 21], 0xE0) << "and the eight around it";
    EXPECT_EQ(ArenaGrid[399], 0xE0) << "hero 3 in the corner, its block clamped";
    EXPECT_EQ(ArenaGrid[398], 0xE0);
    // Cell 377 is row 18, column 17, two columns from hero 3's column 19.
    EXPECT_EQ(ArenaGrid[377], 0) << "beyond the block";
    ArenaGridClear();
    EXPECT_EQ(ArenaGrid[centre], 0);
    EXPECT_EQ(ArenaGrid[0], 0x0500) << "the modes' high byte stays";
}

} // namespace
