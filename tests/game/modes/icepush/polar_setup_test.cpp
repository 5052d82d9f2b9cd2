// The ice-push mode's set-up: its level hooks, its first-init on each level (models, shadows,
// the computer players' tables, the emptied heroes), its pre-load record and level records,
// and its arena rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/level/levelload.h"
#include "game/modes/icepush/polar.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"

namespace {

TEST(PolarSetUp, InstallsTheLevelHooks)
{
    // Zeroed first, so a hook that holds the right function below can only have been written by
    // POLARSetUp.
    std::memset(&LevelSpecs, 0, sizeof LevelSpecs);
    POLARSetUp();
    EXPECT_EQ(LevelSpecs.FirstInit, &InitialisePOLARFirst);
    EXPECT_EQ(LevelSpecs.Init, &InitialisePOLAR);
    // Init and ReInit share one function, so a change to InitialisePOLAR affects both.
    EXPECT_EQ(LevelSpecs.ReInit, &InitialisePOLAR);
    EXPECT_EQ(LevelSpecs.Update, &UpdatePOLAR);
    EXPECT_EQ(LevelSpecs.Triggers, &POLARtriggers);
    // LevelSpecs is a global shared with the other tests, so the hooks are taken out again.
    std::memset(&LevelSpecs, 0, sizeof LevelSpecs);
}

TEST(PolarSetUp, FirstInitByLevel)
{
    struct Case {
        int16_t level;
        uint32_t teams;
        uint16_t model1;      // character 1's riding model
        uint16_t alt1;        // its second model, 0 none
        bool model_shadows;   // the engine's model shadows (else the mode's)
        // A skill0 of -1 means the skill table pointer must stay as it was; skill4 is then not
        // looked at.
        int16_t skill0, skill4; // two values of the installed skill table
        int16_t team0;        // the team-skill table's first value, -1 the default kept
        uint16_t boss_bit;
        // On levels 22 and 44 only hero 0 keeps its character; with teams set on level 22, heroes
        // 0 and 1 do.
        uint8_t emptied[4];   // 1: the hero's choice became 9
    } cases[] = {
        {18, 0, 17, 0, false, 19, 26, 4, 0, {0, 0, 0, 0}},
        {18, 1, 17, 0, false, 20, 26, 4, 0, {0, 0, 0, 0}},
        {19, 0, 17, 0, false, 5, 20, 1, 0, {0, 0, 0, 0}},
        {19, 1, 17, 0, false, 7, 24, 1, 0, {0, 0, 0, 0}},
        {20, 0, 153, 0, false, 24, 26, 6, 0, {0, 0, 0, 0}},
        {21, 0, 135, 17, true, 24, 32, 6, 0, {0, 0, 0, 0}},
        {22, 0, 17, 0, false, 16, 16, -1, 0x100, {0, 1, 1, 1}},
        {22, 1, 17, 0, false, 16, 16, -1, 0x100, {0, 0, 1, 1}},
        {44, 0, 17, 0, false, -1, -1, -1, 0x100, {0, 1, 1, 1}},
        {30, 0, 17, 0, false, 5, 20, 1, 0, {0, 0, 0, 0}}, // any other level: the default tables
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " teams " + std::to_string(c.teams));
        SetDefaultHeroHooks();
        // The clearing has to come before the level, teams and heroes are filled in. It also
        // zeroes GameKind, so a 0x100 bit found later was set by the first-init.
        std::memset(&GameInfoState, 0, sizeof GameInfoState);
        GameInfoState.LevelNumber = c.level;
        GameInfoState.Teams = c.teams;
        // The choices start as 1 to 4, so a 9 afterwards can only come from the first-init.
        for (int h = 0; h < 4; h++)
            GameInfoState.LevelHeroes[h] = (uint8_t)(h + 1);
        // Taken again for each case just before the call, so a -1 row checks that this call left
        // the pointer alone, whatever an earlier case installed.
        const int16_t *default_skill = AiSkillTable, *default_team = AiTeamSkillTable;
        InitialisePOLARFirst();
        EXPECT_EQ(HeroHooks.HeroModels[1], c.model1);
        EXPECT_EQ(HeroHooks.HeroModels[0], 0);
        EXPECT_EQ(HeroHooks.HeroModels[9], 0);
        // A null second table counts as model 0, so a row with alt1 0 accepts either no table or
        // an empty entry.
        EXPECT_EQ(HeroHooks.HeroModelsAlt ? HeroHooks.HeroModelsAlt[1] : 0, c.alt1);
        // The two shadow checks are opposites: exactly one of the two functions must be installed,
        // the engine's on level 21 and the mode's on the rest.
        EXPECT_EQ(HeroHooks.InitShadow == &ModelCreateShadow, c.model_shadows);
        EXPECT_EQ(HeroHooks.InitShadow == &PolarInitShadow, !c.model_shadows);
        EXPECT_EQ(HeroHooks.PreMoveHero, &PolarPreMoveHero);
        // Despite its name this is the step that moves a hero each frame: it brings the velocity
        // toward the target set by PolarPreMoveHero, then adds it to the position.
        EXPECT_EQ(HeroHooks.MoveHero, &PolarInitHeroEngine);
        EXPECT_EQ(HeroHooks.HeroFacing, &PolarInitHeroAngle);
        EXPECT_EQ(HeroHooks.TestActions, &PolarTestAttack);
        // The finish hook is also what picks the winner among the heroes not yet out.
        EXPECT_EQ(LevelSpecs.FinishRound, &PolarSpawnObjects);
        // 0x400000 is 2048 squared, the same on every level in the table.
        EXPECT_EQ(PolarArenaRadius2, 0x400000);
        if (c.skill0 < 0) {
            EXPECT_EQ(AiSkillTable, default_skill);
        } else {
            EXPECT_EQ(AiSkillTable[0], c.skill0);
            EXPECT_EQ(AiSkillTable[4], c.skill4);
        }
        if (c.team0 < 0)
            EXPECT_EQ(AiTeamSkillTable, default_team);
        else
            EXPECT_EQ(AiTeamSkillTable[0], c.team0);
        EXPECT_EQ(GameInfoState.GameKind & 0x100, c.boss_bit);
        // Compared both ways, so a hero emptied by mistake fails just as one wrongly kept does.
        for (int h = 0; h < 4; h++)
            EXPECT_EQ(GameInfoState.LevelHeroes[h] == 9, c.emptied[h] == 1) << "hero " << h;
    }
    SetDefaultHeroHooks();
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
    std::memset(&LevelSpecs, 0, sizeof LevelSpecs);
}

// The tables are indexed by character from 1 and the arrays here from 0, hence the c - 1.
// Character 1's entries, 135, 17 and 153, are the models the first-init test expects on levels 21,
// 18 and 20.
TEST(PolarSetUp, ModelTablesAndCharacterValues)
{
    // Characters 1..8.
    const uint16_t riding[8] = {135, 136, 137, 140, 138, 149, 139, 148};
    const uint16_t riding_b[8] = {17, 18, 19, 22, 20, 144, 21, 146};
    const uint16_t cut[8] = {153, 154, 155, 158, 156, 160, 157, 159};
    // The heavier characters, 5 to 8, have the weaker pad force: 384 with 40, against 256 with 55.
    const int16_t mass[8] = {256, 256, 256, 256, 384, 384, 384, 384};
    const int16_t force[8] = {55, 55, 55, 55, 40, 40, 40, 40};
    const int16_t power[8] = {128, 128, 256, 256, 180, 180, 128, 128};
    const int16_t lunge[8] = {90, 90, 130, 130, 105, 105, 75, 75};
    for (int c = 1; c <= 8; c++) {
        SCOPED_TRACE("character " + std::to_string(c));
        EXPECT_EQ(PolarHeroModels[c], riding[c - 1]);
        EXPECT_EQ(PolarHeroModelsB[c], riding_b[c - 1]);
        EXPECT_EQ(PolarHeroModelsCut[c], cut[c - 1]);
        EXPECT_EQ(PolarCharacterMass[c], mass[c - 1]);
        // PolarHeroSfx is a flat table of three values a row, and the first is the pad's push
        // force. Character 5 reads element 15, which is 40.
        EXPECT_EQ(PolarHeroSfx[3 * c], force[c - 1]);
        EXPECT_EQ(PolarPushPower[c], power[c - 1]);
        EXPECT_EQ(PolarThrowPower[c], lunge[c - 1]);
    }
    // The run-speed rows: {55, 40, 56} for 0..3, {55, 32, 44} for 4, {40, 32, 44} for 5..8, 0 for 9.
    const int16_t rows[10][3] = {{55, 40, 56}, {55, 40, 56}, {55, 40, 56}, {55, 40, 56}, {55, 32, 44},
                                 {40, 32, 44}, {40, 32, 44}, {40, 32, 44}, {40, 32, 44}, {0, 0, 0}};
    // This also covers rows 0 and 9, which the character loop leaves out. Row 4 keeps the force of
    // 55 but has the other two values of the heavier rows: element 13 is 32.
    for (int r = 0; r < 10; r++)
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(PolarHeroSfx[3 * r + k], rows[r][k]) << "row " << r << " column " << k;
}

TEST(PolarSetUp, PreLoadRecordAndLevelRecords)
{
    // The loop below reads ten rows, so a wrong count must end the test here.
    ASSERT_EQ(POLAR_PREMAP.level_record_count, 10);
    const int16_t words[10] = {0x7F, 0x83, 0x84, 0x86, 0x8D, 0x8F, 0x93, 0x96, 0x97, 0x98};
    // The animation list of each variant: A the usual, B variant 2's, C variants 3 and 7's.
    const char anims[10] = {'A', 'A', 'B', 'C', 'A', 'A', 'A', 'C', 'A', 'A'};
    // The asset lists by variant: 0, 1, 2, 3, 4, 2, 1, 3, 2, 1.
    const int lists[10] = {0, 1, 2, 3, 4, 2, 1, 3, 2, 1};
    const LevelRecordRow *r = POLAR_PREMAP.level_records;
    for (int v = 0; v < 10; v++) {
        SCOPED_TRACE("variant " + std::to_string(v));
        EXPECT_EQ(r[v].map_entry, words[v]);
        ASSERT_NE(r[v].anim_names, nullptr);
        // Only sharing is checked, by comparing pointers: variants 3 and 7 must point to one
        // animation list, and variants 0 and 2 to different ones. A copy with equal contents would
        // fail.
        for (int w = 0; w < 10; w++) {
            EXPECT_EQ(r[v].anim_names == r[w].anim_names, anims[v] == anims[w]) << "against " << w;
            EXPECT_EQ(r[v].further == r[w].further, lists[v] == lists[w]) << "against " << w;
        }
    }
    ASSERT_NE(POLAR_PREMAP.trigger_types, nullptr);
    const uint16_t lup[8] = {3, 525, 5633, 5635, 5637, 5639, 5642, 5657};
    ASSERT_EQ(POLAR_PREMAP.trigger_types->count, 8);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(POLAR_PREMAP.trigger_types->ids[i], lup[i]) << "trigger " << i;
}

// Row 265 has 40 more sets and 40 more nodes than the others, with the same 260 links.
TEST(PolarSetUp, ArenaRowsAndPools)
{
    struct Case {
        uint16_t key;
        int32_t sets, links, nodes;
    } cases[] = {{265, 160, 260, 146}, {20, 120, 260, 106}, {21, 120, 260, 106}, {18, 120, 260, 106},
                 {22, 120, 260, 106}};
    for (const Case &c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.key));
        const ArenaDef *row = nullptr;
        // The table has no count and ends at ARENA_END_KEY. The search doesn't stop at a match, so
        // if a key came twice the later row would be the one checked.
        for (const ArenaDef *a = DefaultArenaDef; a->key != ARENA_END_KEY; a++)
            if (a->key == c.key)
                row = a;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->preload, &POLAR_PREMAP);
        EXPECT_EQ(row->setup, &POLARSetUp);
        ASSERT_NE(row->config, nullptr);
        EXPECT_EQ(row->config->sets, c.sets);
        EXPECT_EQ(row->config->links, c.links);
        EXPECT_EQ(row->config->nodes, c.nodes);
    }
}

} // namespace
