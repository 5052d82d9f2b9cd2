// The race mode's set-up: its level hooks, its first-init on each track with and without teams
// and challenges, its pre-load record, level records and trigger lookup, and what a race's init
// gives each hero.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/camera/camera.h"
#include "../../door_kinds.h"
#include "game/front/panel/panelclock.h"
#include "game/objects/collide.h"
#include "render/layer/prims.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/modes/race/race.h"
#include "game/shell/gameinfo.h"
#include "race_fixture.h"

namespace {

// The hook table is spoilt first and then read back after RACESetUp, so each expected hook must
// have been written by that call; a field it skipped would still hold the fill pattern and fail.
TEST(RaceSetUp, InstallsTheLevelHooks)
{
    // 0xAB in every byte makes a stale pointer neither null nor a real function. That is what
    // gives the null checks on Spare7 and Spare8 their force: RACESetUp has to clear these two
    // itself.
    std::memset(&LevelSpecs, 0xAB, sizeof LevelSpecs);
    // These four start as null instead, so the null checks on Quit and FinishRound hold whether
    // RACESetUp leaves them alone or clears them.
    LevelSpecs.Quit = nullptr;
    LevelSpecs.Triggers = nullptr;
    LevelSpecs.GetContour = nullptr;
    LevelSpecs.FinishRound = nullptr;
    RACESetUp();
    EXPECT_EQ(LevelSpecs.FirstInit, &InitialiseRACEFirst);
    EXPECT_EQ(LevelSpecs.Init, &InitialiseRACE);
    EXPECT_EQ(LevelSpecs.ReInit, &InitialiseRACE);
    EXPECT_EQ(LevelSpecs.Update, &UpdateRACE);
    EXPECT_EQ(LevelSpecs.FirstTriggers, &FirstTriggersRACE);
    EXPECT_EQ(LevelSpecs.Spare7, nullptr);
    EXPECT_EQ(LevelSpecs.Spare8, nullptr);
    EXPECT_EQ(LevelSpecs.Quit, nullptr);
    EXPECT_EQ(LevelSpecs.FinishRound, nullptr);
    // LevelSpecs is shared by the whole test program, so the 0xAB pointers must not stay behind
    // for a later test to call.
    std::memset(&LevelSpecs, 0, sizeof LevelSpecs);
}

TEST(RaceSetUp, FirstInitByTrackTeamsAndChallenge)
{
    // One row for each track, team setting and kind of game. Level 30, which is none of the four
    // tracks, is expected to get the same values as level 23. Level 25 alone takes its models from
    // the water table, hence 174 for character 1 instead of 162.
    struct Case {
        int16_t level;
        uint32_t teams;
        uint16_t kind;
        int16_t skill0, skill5, team1, projection;
        uint16_t model1; // character 1's model
        bool team_rule;
    } cases[] = {
        {23, 0, 0x01, 4, 26, 11, 555, 162, false},   {23, 1, 0x01, 6, 28, 11, 555, 162, false},
        {24, 0, 0x01, 16, 26, 10, 555, 162, false},  {24, 1, 0x01, 20, 29, 10, 555, 162, false},
        {25, 0, 0x01, 20, 26, 10, 594, 174, false},  {25, 1, 0x01, 20, 27, 10, 594, 174, false},
        {26, 0, 0x01, 20, 24, 11, 555, 162, false},  {26, 1, 0x01, 22, 24, 11, 555, 162, false},
        {23, 0, 0x81, 4, 26, 11, 555, 162, true},    {24, 0, 0x41, 16, 26, 10, 555, 162, true},
        {26, 0, 0x21, 20, 24, 11, 555, 162, true},   {30, 0, 0x01, 4, 26, 11, 555, 162, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " teams " + std::to_string(c.teams) + " kind " +
                     std::to_string(c.kind));
        // Hooks and game info go back to a known state for each row, so a hook or a GameKind bit
        // set by the row before can't satisfy this one.
        SetDefaultHeroHooks();
        std::memset(&GameInfoState, 0, sizeof GameInfoState);
        GameInfoState.LevelNumber = c.level;
        GameInfoState.Teams = c.teams;
        GameInfoState.GameKind = c.kind;
        // Set beforehand so that the check for 0 shows the first-init clearing it.
        RaceOver = 1;
        InitialiseRACEFirst();
        EXPECT_EQ(RaceOver, 0);
        // The table is indexed on the next lines, so a null one has to end the test here.
        ASSERT_NE(AiSkillTable, nullptr);
        EXPECT_EQ(AiSkillTable[0], c.skill0);
        EXPECT_EQ(AiSkillTable[5], c.skill5);
        // Unlike the solo skills, this value goes by the track alone: level 24 expects 10 with
        // teams off and on.
        EXPECT_EQ(AiTeamSkillTable[1], c.team1);
        EXPECT_EQ(AiBotTweakTable[0], 16);
        EXPECT_EQ(AiBotTweakTable[9], 2);
        EXPECT_EQ(AiHumanTweakTable[9], 32);
        EXPECT_EQ(AiHumanRoundTweakTable[11], 20);
        EXPECT_EQ(HeroHooks.HeroModels[1], c.model1);
        EXPECT_EQ(MainCamera.projection, c.projection);
        EXPECT_EQ(GameInfoState.GameKind & 0x800, 0x800);
        // The kind of game picks the rule, not the Teams flag: kinds 0x81, 0x41 and 0x21 expect
        // RaceChooseWinnerTeam with teams off, while rows with teams on and kind 0x01 expect
        // RaceChooseWinner.
        EXPECT_EQ(HeroHooks.ChooseWinner, c.team_rule ? &RaceChooseWinnerTeam : &RaceChooseWinner);
        EXPECT_EQ(HeroHooks.PreMoveHero, &RacePreMoveHero);
        EXPECT_EQ(HeroHooks.MoveHero, &RaceMoveHero);
        EXPECT_EQ(HeroHooks.HeroBot, &Race_HeroBot);
        EXPECT_EQ(HeroHooks.InitHero, &RaceInitHero);
        ASSERT_NE(HeroHooks.VictorySeqs, nullptr);
        EXPECT_EQ(HeroHooks.VictorySeqs[0].sequence, 76);
        EXPECT_EQ(HeroHooks.VictorySeqs[1].sequence, 85);
    }
    SetDefaultHeroHooks();
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
}

TEST(RaceSetUp, HeroModelsByCharacter)
{
    // Both tables are indexed by character number; places 0 and 9 hold 0 and characters 1 to 8
    // have a model.
    const uint16_t land[10] = {0, 162, 171, 163, 166, 164, 173, 165, 172, 0};
    const uint16_t water[10] = {0, 174, 180, 175, 179, 176, 178, 177, 181, 0};
    for (int c = 0; c < 10; c++) {
        EXPECT_EQ(RaceHeroModels[c], land[c]) << "character " << c;
        EXPECT_EQ(RaceHeroModelsWater[c], water[c]) << "character " << c;
    }
}

TEST(RaceSetUp, PreLoadRecordLevelRecordsAndLookup)
{
    // The closing -1 is compared too, so an entry added to the list fails here even if the first
    // four still match.
    const int16_t pre[] = {28, 23, 130, 170, -1};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(RACE_PREMAP.preload[i], pre[i]) << "pre-load entry " << i;
    // The count is asserted first because the loop below reads eight records.
    ASSERT_EQ(RACE_PREMAP.level_record_count, 8);
    const int16_t words[8] = {161, 167, 168, 169, 182, 183, 184, 185};
    for (int v = 0; v < 8; v++) {
        const LevelRecordRow &r = RACE_PREMAP.level_records[v];
        EXPECT_EQ(r.map_entry, words[v]) << "variant " << v;
        ASSERT_NE(r.anim_names, nullptr);
        // The water variants load the swimming animations.
        EXPECT_STREQ(r.anim_names[0], (v == 2 || v == 7) ? "BREATHE" : "RUN") << "variant " << v;
        EXPECT_EQ(r.further[0], 24);
        EXPECT_EQ(r.further[1], 129);
        // Only the sign of the third entry is checked, not its value.
        EXPECT_LT(r.further[2], 0);
    }
    ASSERT_NE(RACE_PREMAP.trigger_types, nullptr);
    // The ids are compared place by place, so a changed order fails as well as a changed id.
    const uint16_t lup[9] = {3, 0x20d, 0x1601, 0x1603, 0x1605, 0x1607, 0x160a, 0x1619, 0x1703};
    ASSERT_EQ(RACE_PREMAP.trigger_types->count, 9);
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(RACE_PREMAP.trigger_types->ids[i], lup[i]) << "trigger " << i;
    EXPECT_EQ(race_shell_info.sets, 200);
}

using RaceInit = racetest::RaceLevel;

// Init on each track: the clock, the start delay, every hero's race record and its tuning,
// the relic challenge's head start for computer heroes.
TEST_F(RaceInit, ClockRecordsAndTuning)
{
    // The clock and the laps given to computer heroes vary with the kind of game, the three tuning
    // values with the track: level 25 has 62, 125 and 100 where the others have 80, 160 and 128.
    struct Case {
        int16_t level;
        uint16_t kind;
        uint32_t clock;
        int32_t drive, boost, turn;
        int32_t cpu_laps;
    } cases[] = {
        {23, 0x01, 0x130, 80, 160, 128, 0}, {24, 0x01, 0x130, 80, 160, 128, 0}, {25, 0x01, 0x130, 62, 125, 100, 0},
        {26, 0x01, 0x130, 80, 160, 128, 0}, {24, door::RELIC, 0x115, 80, 160, 128, 2}, {26, door::RELIC, 0x100, 80, 160, 128, 2},
        {23, door::PLATINUM, 0x100, 80, 160, 128, 2}, {24, door::GEM, 0x130, 80, 160, 128, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " kind " + std::to_string(c.kind));
        // The fixture is set up once per test, not per row, so it is taken down and built again by
        // hand; otherwise laps and clock would carry over from the row before. The last row's
        // fixture is left to the test's own TearDown.
        TearDown();
        ModeLevel::SetUp();
        // Hero 0 is the person and heroes 1 to 3 are computer players.
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = h != 0;
        race(c.level, c.kind);
        InitialiseRACE();
        EXPECT_EQ(RaceStartDelay, 60);
        // The low byte is dropped, so 0x130 stands for any Clock_Time from 0x13000 to 0x130FF.
        EXPECT_EQ(Clock_Time >> 8, c.clock);
        EXPECT_EQ(World_floor_level, -16);
        for (int h = 0; h < 4; h++) {
            const RaceHeroExt *x = race_ext(h);
            ASSERT_NE(x, nullptr) << "hero " << h;
            EXPECT_EQ(x->driveSpeed, c.drive);
            EXPECT_EQ(x->boostSpeed, c.boost);
            EXPECT_EQ(x->turnStep, c.turn);
            EXPECT_EQ(x->restitution, 256);
            // -1 means no crossing yet; a crossing sets 1 for forward or 0 for backward.
            EXPECT_EQ(x->lastCross, -1);
            EXPECT_EQ(x->fireCount, 1);
            // On level 24 with the relic kind, heroes 1 to 3 start with 2 laps done and hero 0
            // with none.
            EXPECT_EQ(x->laps, h == 0 ? 0 : c.cpu_laps) << "hero " << h;
            EXPECT_EQ(Heroes[h].motion->move_mode, 3);
            EXPECT_EQ(Heroes[h].model_engine->position.y, RaceFloorLevel);
            EXPECT_NE(race_bot_ext(h), nullptr);
        }
    }
}

} // namespace
