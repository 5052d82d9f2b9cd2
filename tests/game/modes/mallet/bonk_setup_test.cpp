// The mallet mode's set-up: its level hooks, its first-init with and without teams, its
// pre-load record, level records and trigger lookup, and its arena row.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/level/levelload.h"
#include "game/modes/mallet/bonk.h"
#include "game/modes/shared/challenge.h"
#include "game/modes/shared/setup_checks.h"
#include "game/shell/gameinfo.h"
#include "render/layer/prims.h"

namespace {

// Runs the set-up over a LevelSpecs filled with junk, so a hook it fails to write shows up as a
// wrong pointer instead of a harmless null.
TEST(BonkSetUp, InstallsTheLevelHooks)
{
    // Spare7 and Spare8 keep this 0xAB pattern until the set-up runs, so finding them null
    // afterwards proves that it clears them.
    std::memset(&LevelSpecs, 0xAB, sizeof LevelSpecs);
    // These four start as null instead of junk, so the Quit and FinishRound checks below hold
    // whether the set-up leaves them alone or writes null.
    LevelSpecs.Quit = nullptr;
    LevelSpecs.Triggers = nullptr;
    LevelSpecs.GetContour = nullptr;
    LevelSpecs.FinishRound = nullptr;
    BONKSetUp();
    EXPECT_EQ(LevelSpecs.FirstInit, &InitialiseBONKFirst);
    EXPECT_EQ(LevelSpecs.Init, &InitialiseBONK);
    EXPECT_EQ(LevelSpecs.ReInit, &InitialiseBONK);
    EXPECT_EQ(LevelSpecs.Update, &UpdateBONK);
    EXPECT_EQ(LevelSpecs.FirstTriggers, &FirstTriggersBONK);
    EXPECT_EQ(LevelSpecs.Spare7, nullptr);
    EXPECT_EQ(LevelSpecs.Spare8, nullptr);
    EXPECT_EQ(LevelSpecs.Quit, nullptr);
    EXPECT_EQ(LevelSpecs.FinishRound, nullptr);
    // The table is global, so the mode's hooks and any leftover 0xAB bytes are wiped before
    // another test can call through them.
    std::memset(&LevelSpecs, 0, sizeof LevelSpecs);
}

TEST(BonkSetUp, FirstInitPointsTheHooksAndTuningAtTheMode)
{
    struct Case {
        uint32_t teams;
        int16_t fifth_skill; // the one value the team play table changes
    } cases[] = {{0, 12}, {1, 8}};
    // Teams has to be set before InitialiseBONKFirst, which picks the skill values: entry 4 is 12
    // with teams 0 and 8 with teams 1, while the other expected values are the same in both
    // passes.
    for (const Case &c : cases) {
        SCOPED_TRACE("teams " + std::to_string(c.teams));
        SetDefaultHeroHooks();
        GameInfoState.Teams = c.teams;
        InitialiseBONKFirst();
        ASSERT_NE(HeroHooks.HeroModels, nullptr);
        // Characters 1..8 wear models 84, 85, 86, 87, 90, 91, 88, 89.
        setuptest::expect_hero_models({84, 85, 86, 87, 90, 91, 88, 89});
        EXPECT_EQ(HeroHooks.ExtraEffects, &BonkHero_ExtraEffects);
        EXPECT_EQ(HeroHooks.ChooseWinner, &BonkChooseWinner);
        ASSERT_NE(AiSkillTable, nullptr);
        const int16_t skill[10] = {25, 22, 19, 16, c.fifth_skill, 28, 24, 16, 16, 30};
        for (int i = 0; i < 10; i++)
            EXPECT_EQ(AiSkillTable[i], skill[i]) << "skill " << i;
        const int16_t team[6] = {22, 25, 30, 22, 25, 30};
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(AiTeamSkillTable[i], team[i]) << "team skill " << i;
        const int16_t tweak[12] = {20, 26, 32, 17, 23, 28, 14, 19, 24, 12, 16, 20};
        for (int i = 0; i < 12; i++)
            EXPECT_EQ(AiHumanRoundTweakTable[i], tweak[i]) << "round tweak " << i;
    }
    // The last pass leaves Teams at 1, so the shared state is cleared for whichever test runs
    // next.
    SetDefaultHeroHooks();
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
}

TEST(BonkSetUp, PreLoadRecordAndLevelRecords)
{
    const int16_t pre[] = {0x1c, 0x17, -1};
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(BONK_PREMAP.preload[i], pre[i]) << "pre-load entry " << i;
    // Asserted rather than expected, because the loop below indexes records 0 and 1.
    ASSERT_EQ(BONK_PREMAP.level_record_count, 2);
    const int16_t words[2] = {81, 82};
    for (int v = 0; v < 2; v++) {
        const LevelRecordRow &r = BONK_PREMAP.level_records[v];
        EXPECT_EQ(r.map_entry, words[v]) << "variant " << v;
        // Joining the names with a space after each lets one comparison check spelling, order and
        // count; a null list gives an empty string and fails.
        std::string names;
        for (const char *const *n = r.anim_names; n && *n; n++)
            names += std::string(*n) + " ";
        EXPECT_EQ(names, "BREATHE MEDIUM ATTACK HIT WIN ") << "variant " << v;
        ASSERT_NE(r.further, nullptr);
        EXPECT_EQ(r.further[0], 0x53);
        // A negative entry ends this list, so 0x53 is its single item.
        EXPECT_LT(r.further[1], 0);
    }
    ASSERT_NE(BONK_PREMAP.trigger_types, nullptr);
    ASSERT_EQ(BONK_PREMAP.trigger_types->count, 4);
    // Order matters here, since an id's position is its trigger index: 0x0201 must be found at
    // index 2.
    const uint16_t types[4] = {0x0003, 0x020d, 0x0201, 0x1a02};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(BONK_PREMAP.trigger_types->ids[i], types[i]) << "trigger index " << i;
    EXPECT_EQ(bonk_shell_info.sets, 128);
    EXPECT_EQ(bonk_shell_info.links, 512);
    EXPECT_EQ(bonk_shell_info.nodes, 400);
}

TEST(BonkSetUp, ArenaRowOfTheModeKind)
{
    const ArenaDef *row = setuptest::arena_row(270);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->object_slots, 30);
    EXPECT_EQ(row->first_slot, 0);
    EXPECT_EQ(row->heap_kb, 18);
    EXPECT_EQ(row->sub_objects, 100);
    // Addresses are compared, so the row must point at the very record checked in the test above,
    // not at an equal copy.
    EXPECT_EQ(row->preload, &BONK_PREMAP);
    EXPECT_EQ(row->config, &bonk_shell_info);
    EXPECT_EQ(row->setup, &BONKSetUp);
    // Level 29 is the mode's, its crystal challenge the second variant.
    EXPECT_EQ(ModeTypes[29].kind, 270);
    // These values index level_records, so variant 0 uses the record with map entry 81 and
    // alternative 1 the one with 82.
    EXPECT_EQ(ModeTypes[29].variant, 0);
    EXPECT_EQ(ModeTypes[29].alternative, 1);
}

} // namespace
