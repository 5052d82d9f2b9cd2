// The gem mode's set-up: its level hooks, its first-init by challenge and teams, its pre-load
// record, level records and trigger lookup, its arena row and its hero models.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/hero/herohooks.h"
#include "../../door_kinds.h"
#include "game/level/level.h"
#include "game/level/levelload.h"
#include "game/modes/gem/dino.h"
#include "game/modes/shared/setup_checks.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"
#include "render/layer/prims.h"

namespace {

// Calls the mode's set-up entry points and compares what they leave in the global tables: the
// level hooks, the hero hooks and the computer players' tuning tables. The first two tests write
// shared globals and reset them at the end, so that later tests don't inherit this mode. The last
// two make no set-up call of their own and only read the level records, arena row, action table
// and object types.
TEST(DinoSetUp, InstallsTheLevelHooks)
{
    // The 0xAB fill leaves no hook null, so the two spare slots can read null below only if the
    // set-up wrote it. Triggers and FinishRound work the other way round: nulled here, they must
    // still be null afterwards.
    std::memset(&LevelSpecs, 0xAB, sizeof LevelSpecs);
    LevelSpecs.Quit = nullptr;
    LevelSpecs.Triggers = nullptr;
    LevelSpecs.GetContour = nullptr;
    LevelSpecs.FinishRound = nullptr;
    DINOSetUp();
    EXPECT_EQ(LevelSpecs.FirstInit, &InitialiseDINOFirst);
    EXPECT_EQ(LevelSpecs.Init, &InitialiseDINO);
    EXPECT_EQ(LevelSpecs.ReInit, &InitialiseDINO);
    EXPECT_EQ(LevelSpecs.Update, &UpdateDINO);
    EXPECT_EQ(LevelSpecs.FirstTriggers, &FirstTriggersDINO);
    EXPECT_EQ(LevelSpecs.Spare7, nullptr);
    EXPECT_EQ(LevelSpecs.Spare8, nullptr);
    EXPECT_EQ(LevelSpecs.Triggers, nullptr);
    EXPECT_EQ(LevelSpecs.FinishRound, nullptr);
    // A slot the set-up doesn't write would still hold 0xAB bytes, which a later test could take
    // for a hook to call.
    std::memset(&LevelSpecs, 0, sizeof LevelSpecs);
}

TEST(DinoSetUp, FirstInitPointsTheHooksAndTuningAtTheMode)
{
    // The two choices are independent: in these cases the kind alone picks the winner hook and
    // teams alone picks the skill table, so relic without teams pairs the Team hook with 19.
    struct Case {
        uint16_t kind;
        uint32_t teams;
        void (*winner)(int32_t, int32_t);
        int16_t first_skill; // the one-player table's 19, the team table's 26
    } cases[] = {
        {0, 0, DinoChooseWinner, 19},        {door::GEM, 0, DinoChooseWinner, 19}, {0x80, 1, DinoChooseWinner, 26},
        {door::RELIC, 0, DinoChooseWinnerTeam, 19}, {door::RELIC, 1, DinoChooseWinnerTeam, 26},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " teams " + std::to_string(c.teams));
        // Defaults go back in on each pass, so a hook left by the previous case can't satisfy the
        // checks.
        SetDefaultHeroHooks();
        GameInfoState.GameKind = c.kind;
        GameInfoState.Teams = c.teams;
        InitialiseDINOFirst();
        EXPECT_EQ(HeroHooks.ChooseWinner, c.winner);
        EXPECT_EQ(HeroHooks.HeroBot, &Dino_HeroBot);
        EXPECT_EQ(HeroHooks.InitHero, &DinoInitHero);
        EXPECT_EQ(HeroHooks.PreMoveHero, &DinoPreMoveHero);
        EXPECT_EQ(HeroHooks.MoveHero, &DinoMoveHero);
        EXPECT_EQ(HeroHooks.HeroFacing, &DinoHeroFacing);
        EXPECT_EQ(HeroHooks.InitShadow, &ModelCreateShadow);
        EXPECT_EQ(HeroHooks.UpdateShadow, &ModelUpdateShadow);
        // Characters 1..8 ride models 187, 191, 188, 193, 189, 194, 190, 192.
        setuptest::expect_hero_models({187, 191, 188, 193, 189, 194, 190, 192});
        ASSERT_NE(AiSkillTable, nullptr);
        EXPECT_EQ(AiSkillTable[0], c.first_skill);
        EXPECT_EQ(AiSkillTable[9], 32);
        EXPECT_EQ(AiTeamSkillTable[2], 20);
        EXPECT_EQ(AiBotTweakTable[9], 2);
        EXPECT_EQ(AiHumanTweakTable[0], 32);
        EXPECT_EQ(AiHumanTweakTable[10], 20);
        EXPECT_EQ(AiHumanTweakTable[22], 16);
        EXPECT_EQ(AiHumanTweakTable[41], 32);
        EXPECT_EQ(AiHumanRoundTweakTable[11], 20);
    }
    SetDefaultHeroHooks();
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
}

TEST(DinoSetUp, LevelRecordsAndArenaRow)
{
    // Fatal on a mismatch, because the loop below reads records 0 and 1.
    ASSERT_EQ(DINO_PREMAP.level_record_count, 2);
    for (int v = 0; v < 2; v++) {
        const LevelRecordRow &r = DINO_PREMAP.level_records[v];
        EXPECT_GT(r.map_entry, 0) << "variant " << v;
        ASSERT_NE(r.further, nullptr);
        EXPECT_EQ(r.further[0], 196) << "the gems' entry, whose frame 0x2014 the heroes' shadows use";
    }
    EXPECT_NE(DINO_PREMAP.level_records[0].map_entry, DINO_PREMAP.level_records[1].map_entry);
    const ArenaDef *row = setuptest::arena_row(267);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->preload, &DINO_PREMAP);
    EXPECT_EQ(row->config, &dino_shell_info);
    EXPECT_EQ(row->setup, &DINOSetUp);
    // Level 28 is the mode's; its crystal challenge the second variant.
    EXPECT_EQ(ModeTypes[28].kind, 267);
    // Variant numbers index the two level records checked above, so 0 and 1 are the valid values.
    EXPECT_EQ(ModeTypes[28].variant, 0);
    EXPECT_EQ(ModeTypes[28].alternative, 1);
}

TEST(DinoSetUp, ActionsAndObjectTypes)
{
    // The order here fixes the action numbers: a = 2 pairs action 101 with DinoHeroShoot.
    const HeroFn frames[6] = {DinoHeroIdle, DinoHeroRun, DinoHeroShoot, DinoHeroSlide, DinoHeroDazed, DinoHeroWinner};
    for (int a = 0; a < 6; a++)
        EXPECT_EQ(HeroActionTable[99 + a].frame, frames[a]) << "action " << 99 + a;
    for (uint32_t t : {0x1901u, 0x1902u, 0x1903u})
        EXPECT_GE(nas_find_type(t), 0) << std::hex << t;
}

} // namespace
