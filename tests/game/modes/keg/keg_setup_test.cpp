// The keg mode's set-up: its level hooks, its first-init with and without teams (the hero
// hooks, the role actions and the computer players' tuning), its pre-load record, level
// records and trigger lookup, and its arena row.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/level/levelload.h"
#include "game/modes/keg/chase.h"
#include "game/modes/shared/challenge.h"
#include "game/modes/shared/setup_checks.h"
#include "game/shell/gameinfo.h"
#include "render/layer/prims.h"

namespace {

TEST(ChaseSetUp, InstallsTheLevelHooks)
{
    // The non-zero fill makes any hook that CHASESetUp leaves unwritten differ from both the
    // expected functions and null, so the null checks on Spare7 and Spare8 pass only if the set-up
    // really clears them.
    std::memset(&LevelSpecs, 0xAB, sizeof LevelSpecs);
    // Cleared by hand because the fill would otherwise leave a junk pointer here; the check below
    // then shows only that the set-up installs no contour function.
    LevelSpecs.GetContour = nullptr;
    CHASESetUp();
    EXPECT_EQ(LevelSpecs.FirstInit, &InitialiseCHASEFirst);
    EXPECT_EQ(LevelSpecs.Init, &InitialiseCHASE);
    // Init and ReInit share one function, so InitialiseCHASE has to cope with being run again on a
    // level already played.
    EXPECT_EQ(LevelSpecs.ReInit, &InitialiseCHASE);
    EXPECT_EQ(LevelSpecs.Update, &UpdateCHASE);
    EXPECT_EQ(LevelSpecs.Quit, &ChaseStopHeroSfx);
    EXPECT_EQ(LevelSpecs.Triggers, &ChaseTriggers);
    EXPECT_EQ(LevelSpecs.FirstTriggers, &FirstTriggersCHASE);
    EXPECT_EQ(LevelSpecs.FinishRound, &FinishChaseLevel);
    EXPECT_EQ(LevelSpecs.Spare7, nullptr);
    EXPECT_EQ(LevelSpecs.Spare8, nullptr);
    EXPECT_EQ(LevelSpecs.GetContour, nullptr);
    // LevelSpecs is global, and fields the set-up does not write still hold the fill pattern,
    // which a later test could take for a valid pointer.
    std::memset(&LevelSpecs, 0, sizeof LevelSpecs);
}

TEST(ChaseSetUp, FirstInitPointsTheHooksRolesAndTuningAtTheMode)
{
    // Team play raises only the first three skills, each by one (21, 19, 17 become 22, 20, 18);
    // the other seven are the same in both rows.
    struct Case {
        uint32_t teams;
        int16_t skill[10];
    } cases[] = {
        {0, {21, 19, 17, 16, 22, 24, 21, 16, 16, 25}},
        {1, {22, 20, 18, 16, 22, 24, 21, 16, 16, 25}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("teams " + std::to_string(c.teams));
        // Back to the defaults on each pass, so hooks installed by the pass without teams cannot
        // satisfy the checks of the pass with them.
        SetDefaultHeroHooks();
        // Must come before the first-init, which fills the skill table according to this value.
        GameInfoState.Teams = c.teams;
        InitialiseCHASEFirst();
        ASSERT_NE(HeroHooks.HeroModels, nullptr);
        // The order matters and is not ascending: 102 stands before 101 and 104 before 103.
        setuptest::expect_hero_models({98, 99, 100, 102, 101, 104, 103, 105});
        EXPECT_EQ(HeroHooks.HeroBot, &Chase_HeroBot);
        EXPECT_EQ(HeroHooks.InitHero, &ChaseInitHero);
        EXPECT_EQ(HeroHooks.KeepInBounds, &CHASE_KeepInBounds);
        EXPECT_EQ(HeroHooks.PreMoveHero, &ChasePreMoveHero);
        EXPECT_EQ(HeroHooks.MoveHero, &ChaseMoveHero);
        EXPECT_EQ(HeroHooks.HeroKickCollision, &ChaseHeroKickCollision);
        EXPECT_EQ(HeroHooks.TestJump, &ChaseHeroTestJump);
        EXPECT_EQ(HeroHooks.TestKick, &ChaseNoKick);
        EXPECT_EQ(HeroHooks.TestMove, &ChaseHeroTestRun);
        EXPECT_EQ(HeroHooks.ExtraEffects, &ChaseHero_ExtraEffects);
        EXPECT_EQ(HeroHooks.ChooseWinner, &ChaseChooseWinner);
        ASSERT_NE(HeroHooks.VictorySeqs, nullptr);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(HeroHooks.VictorySeqs[i].sequence, 106) << "victory row " << i;
        EXPECT_NE(ChaseAliveFlag, nullptr);
        // These four are row numbers in HeroActionTable; the last test in this file ties rows 115
        // to 119 to their functions, 119 being SetChaseHeroDead.
        EXPECT_EQ(HeroActDead, 119);
        EXPECT_EQ(HeroActWinner, 117);
        EXPECT_EQ(HeroActLoser, 116);
        EXPECT_EQ(HeroActHit, 115);
        for (int i = 0; i < 10; i++) {
            EXPECT_EQ(AiSkillTable[i], c.skill[i]) << "skill " << i;
            EXPECT_EQ(AiBotTweakTable[i], 16) << "bot tweak " << i;
            EXPECT_EQ(AiHumanTweakTable[i], 32) << "human tweak " << i;
        }
        const int16_t team[6] = {14, 19, 22, 14, 19, 22};
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(AiTeamSkillTable[i], team[i]) << "team skill " << i;
        // Four runs of three rising values, each run lower than the one before it: 20, 26, 32 down
        // to 12, 16, 20.
        const int16_t tweak[12] = {20, 26, 32, 17, 23, 28, 14, 19, 24, 12, 16, 20};
        for (int i = 0; i < 12; i++)
            EXPECT_EQ(AiHumanRoundTweakTable[i], tweak[i]) << "round tweak " << i;
    }
    // The hooks, the alive flag and the game info are globals, and the last pass leaves Teams at
    // 1, so all are put back for the tests that follow.
    SetDefaultHeroHooks();
    ChaseAliveFlag = nullptr;
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
}

TEST(ChaseSetUp, PreLoadRecordLevelRecordsAndTriggerLookup)
{
    // The closing -1 is compared too, so an extra entry in front of it fails the test.
    const int16_t pre[] = {0x1c, 0x17, 0x61, 0x1a, -1};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(CHASE_PREMAP.preload[i], pre[i]) << "pre-load entry " << i;
    // Fatal on a mismatch, because the loop below indexes both records.
    ASSERT_EQ(CHASE_PREMAP.level_record_count, 2);
    const int16_t words[2] = {95, 96};
    const char *anims[] = {"BREATHE", "MEDIUM", "HIT", "JUMP"};
    // The two variants differ only in their map entry, 95 or 96; both must list the same four
    // animations, with a null right after them.
    for (int v = 0; v < 2; v++) {
        const LevelRecordRow &r = CHASE_PREMAP.level_records[v];
        EXPECT_EQ(r.map_entry, words[v]) << "variant " << v;
        ASSERT_NE(r.anim_names, nullptr);
        for (int i = 0; i < 4; i++)
            EXPECT_STREQ(r.anim_names[i], anims[i]) << "variant " << v << " animation " << i;
        EXPECT_EQ(r.anim_names[4], nullptr);
        ASSERT_NE(r.further, nullptr);
        EXPECT_LT(r.further[0], 0) << "the level records name no further entries";
    }
    ASSERT_NE(CHASE_PREMAP.trigger_types, nullptr);
    // Position counts here, since triggers are looked up by index: 0x020d is meant to appear
    // twice, at indexes 1 and 3.
    const uint16_t lup[8] = {0x0003, 0x020d, 0x0201, 0x020d, 0x1301, 0x1306, 0x1309, 0x130a};
    ASSERT_EQ(CHASE_PREMAP.trigger_types->count, 8);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(CHASE_PREMAP.trigger_types->ids[i], lup[i]) << "trigger index " << i;
}

TEST(ChaseSetUp, ArenaRowAndPools)
{
    EXPECT_EQ(chase_shell_info.sets, 128);
    EXPECT_EQ(chase_shell_info.links, 512);
    EXPECT_EQ(chase_shell_info.nodes, 256);
    const ArenaDef *row = setuptest::arena_row(269);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->object_slots, 100);
    EXPECT_EQ(row->first_slot, 0);
    EXPECT_EQ(row->heap_kb, 60);
    EXPECT_EQ(row->sub_objects, 250);
    // The row leads to the same pre-load record and set-up function that the tests above check
    // directly.
    EXPECT_EQ(row->preload, &CHASE_PREMAP);
    EXPECT_EQ(row->setup, &CHASESetUp);
}

TEST(ChaseSetUp, HeroActionsFillRows113To123)
{
    // Each row pairs the function that enters an action with the one run per frame while it lasts;
    // swapping the two would still compile, as both are HeroFn.
    const struct {
        int row;
        HeroFn enter, frame;
    } rows[] = {
        {113, SetChaseHeroIdle, ChaseHeroIdle},   {114, SetChaseHeroRun, ChaseHeroRun},
        {115, SetChaseHeroHit, ChaseHeroHit},     {116, SetChaseHeroLose, ChaseHeroLose},
        {117, SetChaseHeroWinner, ChaseHeroWinner}, {118, SetChaseHeroDie, ChaseHeroDie},
        {119, SetChaseHeroDead, ChaseHeroDead},   {120, SetChaseHeroJump, ChaseHeroJump},
        {121, SetChaseHeroDrop, ChaseHeroDrop},   {122, SetChaseHeroFall, ChaseHeroFall},
        {123, SetChaseHeroLand, ChaseHeroLand},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(HeroActionTable[r.row].enter, r.enter) << "row " << r.row;
        EXPECT_EQ(HeroActionTable[r.row].frame, r.frame) << "row " << r.row;
    }
}

} // namespace
