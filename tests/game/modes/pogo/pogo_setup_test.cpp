// The pogo mode's set-up: its level hooks, its records, the first-init's hero hooks and tuning
// tables by level, the geometry of the grid, the grid read from the map scene, the heroes'
// start, the clock and the relic counts by variant.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/front/panel/panelclock.h"
#include "../../door_kinds.h"
#include "game/objects/nas.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "pogo_fixture.h"
#include "render/layer/subobject.h"

namespace pogotest {
namespace {

TEST(PogoSetUp, InstallsTheLevelHooks)
{
    // The 0xAB fill makes a hook that POGOSetUp leaves alone differ from null, so the two Spare
    // checks below pass only if the set-up itself writes null there.
    std::memset(&LevelSpecs, 0xAB, sizeof LevelSpecs);
    LevelSpecs.Quit = nullptr;
    LevelSpecs.Triggers = nullptr;
    LevelSpecs.FinishRound = nullptr;
    POGOSetUp();
    EXPECT_EQ(LevelSpecs.FirstInit, &InitialisePOGOFirst);
    EXPECT_EQ(LevelSpecs.Init, &InitialisePOGO);
    EXPECT_EQ(LevelSpecs.ReInit, &InitialisePOGO);
    EXPECT_EQ(LevelSpecs.Update, &UpdatePOGO);
    EXPECT_EQ(LevelSpecs.FirstTriggers, &FirstTriggersPOGO);
    EXPECT_EQ(LevelSpecs.GetContour, &GetPogoContour);
    EXPECT_EQ(LevelSpecs.Spare7, nullptr);
    EXPECT_EQ(LevelSpecs.Spare8, nullptr);
    // LevelSpecs is global and this plain TEST has no fixture, so the table is zeroed by hand;
    // otherwise 0xAB bytes could stay behind as function pointers for whatever runs next in the
    // process.
    std::memset(&LevelSpecs, 0, sizeof LevelSpecs);
}

TEST(PogoSetUp, EightLevelRecordsAndTheHeroModelsByCharacter)
{
    ASSERT_EQ(POGO_PREMAP.level_record_count, 8);
    for (int v = 0; v < 8; v++)
        EXPECT_GE(POGO_PREMAP.level_records[v].map_entry, 0) << "variant " << v;
    // Characters 1..8 take entries 9, 10, 11, 12, 13, 15, 14, 16.
    const uint16_t models[10] = {0, 9, 10, 11, 12, 13, 15, 14, 16, 0};
    // The order is not a straight run: character 6 takes entry 15 and character 7 takes 14. Index
    // 0 and index 9 lie outside the characters and hold 0.
    for (int c = 0; c < 10; c++)
        EXPECT_EQ(PogoHeroModels[c], models[c]) << "character " << c;
}

// Both the level and the teams flag choose the tables. On level 10, for example, turning teams on
// lowers AiSkillTable[0] from 9 to 5 and AiHumanRoundTweakTable[3] from 6 to 2, while
// AiTeamSkillTable[1] stays at 12. The last two checks, 2 and 56, hold for each row.
TEST(PogoSetUp, FirstInitPointsTheComputerPlayersAtTheLevelsTables)
{
    struct Case {
        int16_t level;
        uint32_t teams;
        int16_t skill0, skill4, round0, round3, team1, human4, human5;
    } cases[] = {
        {10, 0, 9, 8, 9, 6, 12, 8, 26},     {10, 1, 5, 8, 5, 2, 12, 8, 28},
        {11, 0, 9, 5, 9, 6, 16, 5, 32},     {12, 0, 27, 16, 27, 24, 16, 16, 28},
        {12, 1, 28, 20, 28, 24, 16, 20, 28}, {13, 1, 23, 10, 23, 20, 16, 10, 28},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " teams " + std::to_string(c.teams));
        GameInfoState.LevelNumber = c.level;
        GameInfoState.Teams = c.teams;
        // The defaults go in again before each row, so that the hooks checked below come from this
        // row's InitialisePOGOFirst and not from the row before.
        SetDefaultHeroHooks();
        InitialisePOGOFirst();
        EXPECT_EQ(HeroHooks.InitHero, &POGO_InitHero);
        EXPECT_EQ(HeroHooks.HeroBot, &PogoAI_Poll);
        EXPECT_EQ(HeroHooks.ChooseWinner, &PogoHeroChooseWinner);
        EXPECT_EQ(AiSkillTable[0], c.skill0);
        EXPECT_EQ(AiSkillTable[4], c.skill4);
        EXPECT_EQ(AiHumanRoundTweakTable[0], c.round0);
        EXPECT_EQ(AiHumanRoundTweakTable[3], c.round3);
        EXPECT_EQ(AiTeamSkillTable[1], c.team1);
        EXPECT_EQ(AiHumanTweakTable[4], c.human4);
        EXPECT_EQ(AiHumanTweakTable[5], c.human5);
        EXPECT_EQ(AiBotTweakTable[9], 2);
        EXPECT_EQ(HeroHooks.RunSpeeds[23], 56);
    }
    // Teams and the hero hooks are globals that no fixture resets here, so they are put back by
    // hand for later tests.
    GameInfoState.Teams = 0;
    SetDefaultHeroHooks();
}

// The floor is 8 by 8 tiles of 512 units, from -2048 to 2047 on both axes. The tile index is
// (position + 2048) / 512 rounded down: -1 gives 2047 / 512 = 3. Rounding down matters just
// outside the floor, where -2049 must give -1; rounding towards zero would give 0 and count the
// position as on the floor.
TEST(PogoGrid, TilesOfPositionsAndTheirCentres)
{
    struct Case {
        int32_t x, z, c, r;
        bool floor;
    } cases[] = {
        {-2048, -2048, 0, 0, true}, {2047, 2047, 7, 7, true}, {-1, 0, 3, 4, true},
        {0, -1, 4, 3, true},        {2048, 0, 8, 4, false},   {-2049, 0, -1, 4, false},
        {256, -256, 4, 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        EXPECT_EQ(pogo_column_of(c.x), c.c);
        EXPECT_EQ(pogo_row_of(c.z), c.r);
        EXPECT_EQ(pogo_on_floor(pogo_column_of(c.x), pogo_row_of(c.z)) != 0, c.floor);
    }
    // A centre is 512 x index - 1792, so index 7 gives 3584 - 1792 = 1792.
    EXPECT_EQ(pogo_tile_centre(0), -1792);
    EXPECT_EQ(pogo_tile_centre(7), 1792);
    EXPECT_EQ(&pogo_tile(2, 5), &PogoGrid[21]); // column x 8 + row
}

TEST(PogoHop, StepSpeedsByCharacter)
{
    // 512 / (Mid - High - Low); a quick hop: the divisor made even, the speed doubled.
    struct Case {
        int character, speed, quick;
    } cases[] = {{1, 56, 102}, {2, 56, 102}, {3, 39, 72}, {4, 39, 72},
                 {5, 46, 84},  {6, 42, 84},  {7, 56, 102}, {8, 39, 72}};
    // Both divisions drop the remainder. Character 1 has divisor 9: 512 / 9 = 56, and for the
    // quick hop 9 becomes 10, 512 / 10 = 51, doubled to 102. Character 6 already has an even
    // divisor, 12, so its quick speed is exactly twice 42.
    for (const Case &c : cases) {
        EXPECT_EQ(pogo_step_speed(c.character, 0), c.speed) << "character " << c.character;
        EXPECT_EQ(pogo_step_speed(c.character, 1), c.quick) << "character " << c.character;
    }
}

TEST(PogoTables, DelayTables)
{
    struct Case {
        int i, object, lock;
    } cases[] = {{0, 96, 40}, {1, 93, 39}, {16, 48, 24}, {18, 42, 22}, {19, 39, 20},
                 {23, 27, 16}, {24, 24, 15}, {32, 0, 15}, {33, 0, 15}, {39, 0, 15}};
    // The sampled object times follow 96 - 3 x index down to 0 at index 32, and the AI timers hold
    // the same values. The lock times fall more slowly, skip from 22 to 20 between indices 18 and
    // 19, and stay at 15 from index 24 on.
    for (const Case &c : cases) {
        EXPECT_EQ(PogoObjectTimes[c.i], c.object) << c.i;
        EXPECT_EQ(PogoAiTimers[c.i], c.object) << c.i;
        EXPECT_EQ(TileLockTimes[c.i], c.lock) << c.i;
    }
}

using PogoRound = PogoLevel;

TEST_F(PogoRound, TheGridTakesEveryTileOfTheMapSceneAndTheHeroesStartOnTileCentres)
{
    for (int16_t level = 10; level <= 13; level++) {
        SCOPED_TRACE("level " + std::to_string(level));
        load(level);
        int pieces = 0;
        for (int c = 0; c < 8; c++)
            for (int r = 0; r < 8; r++) {
                // The number expected of each piece has the column in its tens and the row counted
                // backwards in its units: tile (0, 0) is 17 and tile (7, 7) is 80. The kerb's 100
                // therefore can't be mistaken for a tile.
                const SubObject *p = pogo_tile(c, r).map_piece;
                ASSERT_NE(p, nullptr) << c << ", " << r;
                pieces++;
                // Known by the number its model data starts with, whatever sub-model it shows:
                // the piece standing on the tile.
                EXPECT_EQ(pogo_piece_word(p), 10 * (c + 1) + 7 - r);
                EXPECT_EQ(p->x, 512 * c - 1792) << c << ", " << r;
                EXPECT_EQ(p->z, 512 * r - 1792) << c << ", " << r;
            }
        EXPECT_EQ(pieces, 64);
        EXPECT_EQ(PogoKerbObj != nullptr, level == 11);
        if (PogoKerbObj) {
            EXPECT_EQ(pogo_piece_word(PogoKerbObj), 100);
        }
        // The round clock at 1:30 counting down; the floor at -16.
        EXPECT_LE(Clock_Time >> 8 & 0xFFFF, 0x130u);
        // The clock's upper part holds minutes and seconds as decimal digits in hex, so 0x130
        // reads 1:30. The accepted window runs from 1:30 down to 1:28.
        EXPECT_GE(Clock_Time >> 8 & 0xFFFF, 0x128u);
        EXPECT_EQ(Clock_flags & 0x81D0, 0x81D0);
        EXPECT_EQ(World_floor_level, -16);
        for (int h = 0; h < 4; h++) {
            const EngineRecord *e = Heroes[h].model_engine;
            ASSERT_NE(e, nullptr);
            // Tile centres lie 256 past a multiple of 512. The mask also works for negative
            // positions: -1792 is -4 x 512 + 256, so its low nine bits are 256.
            EXPECT_EQ(e->position.x & 511, 256) << "hero " << h;
            EXPECT_EQ(e->position.z & 511, 256) << "hero " << h;
            int c, r;
            // This has to be an ASSERT: c and r have no value of their own and are used as a grid
            // index right after.
            ASSERT_TRUE(pogo_hero_tile(h, &c, &r));
            EXPECT_EQ(pogo_tile(c, r).owner, h) << "the start tile is claimed silently";
        }
        // GoogleTest runs SetUp and TearDown once per test, not per loop pass, so the loop renews
        // the fixture itself. The order leaves a fresh set-up after the last pass for the
        // framework's own TearDown to undo.
        TearDown();
        SetUp();
    }
}

TEST_F(PogoRound, EachLevelPlacesItsObjects)
{
    struct Case {
        int16_t level;
        int bankers;
        bool enemy, padlock;
    } cases[] = {{10, 2, false, false}, {11, 0, false, false}, {12, 3, true, false}, {13, 2, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        load(c.level);
        int bankers = 0;
        // Bankers are recognised by their init function.
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            bankers += o->init == Init_PogoBanker;
        EXPECT_EQ(bankers, c.bankers);
        EXPECT_EQ(PogoJevNas != nullptr, c.enemy);
        EXPECT_EQ(PogoPadlockNas != nullptr, c.padlock);
        if (c.padlock && PogoPadlockNas) {
            // 256 on both axes is the centre of tile (4, 4): 512 x 4 - 1792.
            EXPECT_EQ(PogoPadlockNas->first_engine->position.x, 256);
            EXPECT_EQ(PogoPadlockNas->first_engine->position.z, 256);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PogoRound, RelicCountsAndClockByLevel)
{
    struct Case {
        int16_t level;
        int16_t human, cpu;
        uint32_t clock;
    } cases[] = {{10, 80, 60, 0x100}, {11, 150, 90, 0x130}, {12, 120, 80, 0x130}, {13, 120, 90, 0x130}};
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        load(c.level, door::RELIC);
        humans();
        GameInfoState.CpuPlayers[2] = GameInfoState.CpuPlayers[3] = 1;
        // The starting counts depend on who is human, which is only settled after the load, so the
        // mode is initialised a second time to work them out again.
        InitialisePOGO();
        EXPECT_EQ(Heroes[0].score, c.human);
        EXPECT_EQ(Heroes[1].shown_score, c.human);
        EXPECT_EQ(Heroes[2].score, c.cpu);
        EXPECT_EQ(Clock_Time >> 8 & 0xFFFF, c.clock);
        TearDown();
        SetUp();
    }
}

TEST_F(PogoRound, TheHeroesFramingSizeFollowsTheirCharacter)
{
    // Width 0x500 for all; height 0x700 for characters 5 to 7, 0x800 for 8, else 0x500.
    struct Case {
        int16_t character;
        uint16_t height;
    } cases[] = {{1, 0x500}, {4, 0x500}, {5, 0x700}, {7, 0x700}, {8, 0x800}};
    for (const Case &c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character));
        load(10);
        Heroes[2].character = c.character;
        // The character was changed after the load, so the framing size has to be set again by a
        // second initialisation.
        InitialisePOGO();
        ASSERT_NE(Heroes[2].object, nullptr);
        EXPECT_EQ(Heroes[2].object->frame_half_width, 0x500);
        EXPECT_EQ(Heroes[2].object->frame_height, c.height);
        TearDown();
        SetUp();
    }
}

TEST_F(PogoRound, QualityInitSetsTheHumansTweakInABattle)
{
    // Level 11 quality values 1 16 24 / 1 16 24: AI skill 1 gives 16 (battle) and 16.
    GameInfoState.AiSkill = 2;
    // AiSkill is set before the load, and the two player flags after it, so that the quality
    // set-up below sees all three.
    load(11, 1);
    GameInfoState.CpuPlayers[0] = 0;
    GameInfoState.CpuPlayers[1] = 1;
    PogoQuality_Init();
    EXPECT_EQ(AiPlayerSkill[0][2], 24);
    EXPECT_EQ(PogoAiHuman[1][7], 24);
    EXPECT_EQ(PogoAiHuman[1][8], 24);
    GameInfoState.AiSkill = 0;
}

TEST_F(PogoRound, FindFreeSquareFailsWhenEveryTileIsTaken)
{
    open(10);
    for (PogoTile &t : PogoGrid)
        t.reservation = 1;
    // The start values only keep c and r defined; a result of 0 is what tells the caller that no
    // square was found.
    int c = -1, r = -1;
    EXPECT_EQ(FindFreeSquare(&c, &r), 0);
    for (PogoTile &t : PogoGrid)
        t.reservation = 0;
    pogo_tile(3, 3).state = TILE_TNT;
    int found = 0;
    for (int i = 0; i < 50; i++)
        if (FindFreeSquare(&c, &r)) {
            found++;
            EXPECT_FALSE(c == 3 && r == 3) << "a TNT tile is never free";
        }
    // A call may fail even when free tiles remain, so the test asks for more than 40 successes in
    // 50 and not for all of them. Callers have to check the result.
    EXPECT_GT(found, 40);
}

TEST_F(PogoRound, NothingIsSpawnedOnATileTheMapSceneHasNoPieceFor)
{
    // A mod's map scene without pieces for the floor's left half: arrows, power-ups, bankers
    // and mushrooms are only ever drawn onto the right half (columns 4 to 7).
    open(10);
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 8; r++)
            pogo_tile(c, r).map_piece = nullptr;
    int found = 0, c = -1, r = -1;
    for (int i = 0; i < 200; i++)
        if (FindFreeSquare(&c, &r)) {
            found++;
            EXPECT_GE(c, 4) << "row " << r;
        }
    // With half the floor barred the bound is looser than in the test above: more than half of the
    // 200 calls must succeed.
    EXPECT_GT(found, 100);
}

} // namespace
} // namespace pogotest

namespace pogotest {
namespace {

using PogoSpawning = PogoLevel;

TEST_F(PogoSpawning, ZapArrowsAndPowerUpsByLevel)
{
    struct Case {
        int16_t level;
        uint16_t kind;
        bool arrows;            // the idle arrow countdown arms
        int made;               // arrows made when it runs out (level 12 makes none)
        int16_t power_kinds[2]; // what a power-up may be (both the same: only that one)
    } cases[] = {
        {10, 0, true, 1, {POWER_ROCKET, POWER_QUICK}},
        {11, 0, true, 1, {POWER_TAZER, POWER_FOUR_WAY}}, // and the quick bounce
        {12, 0, true, 0, {POWER_ROCKET, POWER_QUICK}},
        {13, 0, false, 0, {POWER_QUICK, POWER_STEAL}},
        {13, 0x80, false, 0, {POWER_STEAL, POWER_STEAL}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " kind " << c.kind);
        open(c.level, c.kind);
        // As a signed 16-bit number this is -1, the idle value. A level with arrows replaces it
        // with a random delay of 40 to 109 at the next poll; level 13 leaves it as it is.
        pickup_spawn_time = (int16_t)0xFFFF;
        PogoPickups_Poll();
        if (c.arrows) {
            EXPECT_GE(pickup_spawn_time, 40);
            EXPECT_LE(pickup_spawn_time, 109);
            // At 5 the next poll counts to 4 and places an arrow (level 10: always a zap).
            pickup_spawn_time = 5;
            PogoPickups_Poll();
            EXPECT_EQ(number_of_pickups, c.made);
            // The countdown starts again after it runs out, even on level 12, where no arrow was
            // made.
            EXPECT_GE(pickup_spawn_time, 40);
        } else {
            EXPECT_EQ(pickup_spawn_time, (int16_t)0xFFFF);
        }
        for (int i = 0; i < 12; i++) {
            // Clearing the count and setting a short delay lets each of the 12 passes make another
            // power-up. Earlier ones stay in the active list, so the walk below sees a sample of
            // the random kinds.
            number_of_powerups = 0;
            powerup_spawn_time = 2;
            PogoPowerups_Poll();
        }
        int kinds = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            if (o->init == Init_PogoPowerup) {
                kinds++;
                const int16_t k = pogo_kind(o);
                const bool known = k == c.power_kinds[0] || k == c.power_kinds[1] ||
                                   (c.level == 11 && k == POWER_QUICK);
                EXPECT_TRUE(known) << "power-up kind " << k;
            }
        EXPECT_GT(kinds, 0);
        TearDown();
        SetUp();
    }
}

TEST_F(PogoSpawning, TheKerbRingMovesAtItsClockTimes)
{
    open(11);
    PogoKerb_Init();
    ASSERT_NE(PogoKerbObj, nullptr);
    Clock_Time = 0x116u << 8; // a warning second: no movement
    PogoKerb_Poll();
    EXPECT_EQ(KerbMode, 0);
    Clock_Time = 0x115u << 8;
    PogoKerb_Poll();
    ASSERT_GE(KerbMode, 1);
    ASSERT_LE(KerbMode, 4);
    EXPECT_EQ(KerbCount, KerbMode == 1 || KerbMode == 3 ? 8 : 16);
    EXPECT_EQ(KerbDelay, 8);
    // The mode is picked at random, so everything expected below is worked out from it: modes 1
    // and 2 turn forward, 3 and 4 back, and the odd modes take 8 steps, the even ones 16. The step
    // count is kept here because the polls that follow carry the movement on.
    const int forward = KerbMode <= 2, steps = KerbCount;
    for (int i = 0; i < 8; i++)
        PogoKerb_Poll();
    // Eight polls use up KerbDelay and make one step. The ring has 32 steps, so one step back from
    // 0 wraps to 31. The picture number is 0x200B plus the step.
    EXPECT_EQ(KerbStep, forward ? 1 : 31);
    // Stone 4 (west of row 4): hero 1's at step 0, hero 0's at step 1, still hero 1's at 31.
    EXPECT_EQ(TileScan0[4], forward ? 0 : 1);
    // The ring shows its step's picture: step 1 sub-model 0x200C, step 31 0x202A.
    EXPECT_EQ(PogoKerbObj->frame, forward ? 0x200C : 0x202A);
    // The whole movement: 8 frames a step.
    for (int i = 0; i < 16 * 8 && KerbMode; i++)
        PogoKerb_Poll();
    EXPECT_EQ(KerbMode, 0);
    // Eight steps end at 8 forward or 24 back, while sixteen end at 16 in either direction.
    EXPECT_EQ(KerbStep, forward ? steps % 32 : (32 - steps) % 32);
}

} // namespace
} // namespace pogotest
