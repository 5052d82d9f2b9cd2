// The race's laps and its end: crossings of the finish line worked out by hand (the first one
// scores nothing, a backward crossing must be made good), the tenth lap deciding the race at
// once, and the two winner rules on prepared scores (draws, winners and losers, the challenge
// rule's computer leader, teams by finished heroes, progress and score sums).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/front/pause/pause.h"
#include "game/hero/herohooks.h"
#include "game/modes/race/race.h"
#include "game/shell/gameinfo.h"
#include "race_fixture.h"
#include "game/objects/naslist.h"
#include "render/layer/subobject.h"

namespace racetest {

namespace {

enum Move { F, B, FarF, None }; // forward, backward, forward on the far side (x < 0), no crossing

void cross(int h, Move m)
{
    const int32_t x = m == FarF ? -2000 : 2000;
    const int32_t from = m == B ? -600 : -400, to = m == B ? -400 : -600;
    RaceLevel::place(h, x, from);
    Heroes[h].model_engine->position.z = to;
    RaceCountLaps(h);
}

bool on_camera(const NasObject *o)
{
    for (NasObject *c = HeadOfCameras; c; c = c->camera_next)
        if (c == o)
            return true;
    return false;
}

} // namespace

using RaceLaps = RaceLevel;

TEST_F(RaceLaps, CrossingsOfTheLine)
{
    struct Case {
        const char *name;
        std::vector<Move> moves;
        int laps, started, last;
    } cases[] = {
        {"the first forward crossing", {F}, 0, 1, 1},
        {"two forward crossings", {F, F}, 1, 1, 1},
        {"three", {F, F, F}, 2, 1, 1},
        {"backward then forward", {F, B, F}, 0, 1, 1},
        {"backward then forward twice", {F, B, F, F}, 1, 1, 1},
        {"backward twice then forward twice", {F, B, B, F, F}, 1, 1, 1},
        {"backward last", {F, F, B}, 1, 1, 0},
        {"on the far side", {FarF, FarF, FarF}, 0, 0, -1},
        {"no crossing", {None, None}, 0, 0, -1},
    };
    race(RACE_LEVEL_DOT);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park();
        RaceHeroExt *x = race_ext(0);
        ASSERT_NE(x, nullptr);
        x->laps = x->started = x->crossing = 0;
        x->lastCross = -1;
        for (Move m : c.moves) {
            if (m == None) {
                place(0, 2000, 0);
                RaceCountLaps(0);
            } else {
                cross(0, m);
            }
        }
        EXPECT_EQ(x->laps, c.laps);
        EXPECT_EQ(x->started, c.started);
        EXPECT_EQ(x->lastCross, c.last);
        EXPECT_EQ(Heroes[0].score, 10 - c.laps);
        EXPECT_EQ(Heroes[0].shown_score, 10 - c.laps);
    }
}

TEST_F(RaceLaps, TheTenthLapDecidesTheRaceAtOnce)
{
    race(RACE_LEVEL_TOXIC);
    park();
    for (int h = 0; h < 4; h++)
        Heroes[h].score = 10;
    RaceHeroExt *x = race_ext(2);
    x->started = 1;
    x->laps = 9;
    GameInfoState.ExitFlags = 0;
    cross(2, F);
    EXPECT_EQ(x->laps, 10);
    EXPECT_EQ(Heroes[2].score, 0);
    EXPECT_EQ(GameInfoState.ExitFlags & 0x800, 0x800);
    EXPECT_EQ(Heroes[2].status & 0x200, 0x200);
    EXPECT_EQ(GameInfoState.Winner, Heroes[2].character);
    // Decided: no more laps count.
    cross(2, F);
    EXPECT_EQ(x->laps, 10);
}

// A hero moved over the finish line outside its move (pushed out of a bump) crosses it as a
// drive over it does: pushed back behind the line, it must drive over it again to make that good
// before a lap counts, and pushed forward over it the crossing counts.
TEST_F(RaceLaps, APushOverTheLineIsACrossing)
{
    struct Case {
        const char *name;
        int32_t z, other_z;      // hero 0 and hero 1 (which pushes hero 0 away from it) at x 2000
        bool drive_over;         // then hero 0 drives forward over the line
        int laps, crossing, last;
    } cases[] = {
        {"pushed back behind the line, then over it again", -500, -700, true, 0, 0, 1},
        {"pushed back behind the line", -500, -700, false, 0, -1, 0},
        {"pushed forward over the line", -400, -200, false, 1, 0, 1},
        {"pushed along behind the line", -300, -100, false, 0, 0, -1},
    };
    race(RACE_LEVEL_DOT);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park();
        RaceHeroExt *x = race_ext(0);
        x->laps = x->crossing = 0;
        x->started = 1;
        x->lastCross = -1;
        place(0, 2000, c.z);
        place(1, 2000, c.other_z);
        ASSERT_EQ(RaceHeroCollide(0), 1);
        if (c.drive_over)
            cross(0, F);
        EXPECT_EQ(x->laps, c.laps) << "laps";
        EXPECT_EQ(x->crossing, c.crossing) << "crossing balance";
        EXPECT_EQ(x->lastCross, c.last) << "last crossing";
    }
}

using RaceWinner = RaceLevel;

TEST_F(RaceWinner, SoloAndChallengeRules)
{
    struct Case {
        const char *name;
        bool challenge;
        int16_t scores[4];
        uint8_t cpu[4];
        int winner; // -1 a draw
        int hero;   // the caller's hero argument
        bool cameras_off;
    } cases[] = {
        {"clear leader", false, {3, 0, 5, 9}, {0, 1, 1, 1}, 1, -1, false},
        {"a tie at the head", false, {2, 2, 5, 9}, {0, 1, 1, 1}, -1, -1, false},
        {"tie further down only", false, {1, 4, 4, 9}, {0, 1, 1, 1}, 0, -1, false},
        {"computer leader wins solo", false, {5, 6, 0, 9}, {0, 1, 1, 1}, 2, -1, false},
        {"challenge: a computer leader never wins", true, {5, 6, 0, 9}, {0, 1, 1, 1}, -1, -1, true},
        {"challenge: a person leads", true, {0, 6, 3, 9}, {0, 1, 1, 1}, 0, -1, false},
        {"challenge: a tie at the head", true, {4, 6, 4, 9}, {0, 1, 1, 1}, -1, -1, true},
        {"not the rule's call", false, {3, 0, 5, 9}, {0, 1, 1, 1}, -2, 2, false},
    };
    race(RACE_LEVEL_DOT);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park();
        GameInfoState.ExitFlags = 0;
        GameInfoState.Teams = 0;
        GameInfoState.Winner = 0xEE;
        for (int h = 0; h < 4; h++) {
            Heroes[h].score = c.scores[h];
            Heroes[h].status = 0;
            GameInfoState.CpuPlayers[h] = c.cpu[h];
            if (Heroes[h].object && !on_camera(Heroes[h].object))
                AddCamera(Heroes[h].object);
        }
        if (c.challenge)
            RaceChooseWinnerTeam(c.hero, 1);
        else
            RaceChooseWinner(c.hero, 1);
        if (c.winner == -2) {
            EXPECT_EQ(GameInfoState.ExitFlags, 0);
            EXPECT_EQ(GameInfoState.Winner, 0xEE);
            continue;
        }
        if (c.winner < 0) {
            EXPECT_EQ(GameInfoState.ExitFlags, 1);
            EXPECT_EQ(GameInfoState.Winner, 0);
            for (int h = 0; h < 4; h++)
                EXPECT_EQ(Heroes[h].status, 0x100) << "hero " << h;
        } else {
            EXPECT_EQ(GameInfoState.ExitFlags, 0x800);
            EXPECT_EQ(GameInfoState.Winner, Heroes[c.winner].character);
            for (int h = 0; h < 4; h++) {
                EXPECT_EQ(Heroes[h].status, h == c.winner ? 0x200 : 0x8400) << "hero " << h;
                if (h != c.winner && Heroes[h].shadow_engine && Heroes[h].shadow_engine->first_sub) {
                    EXPECT_EQ(Heroes[h].shadow_engine->first_sub->flags & SUB_VISIBLE, 0u) << "hero " << h;
                }
            }
        }
        // The podium: by score, the lower hero first among equals.
        for (int i = 0; i < 3; i++) {
            const int a = GameInfoState.Places[i], b = GameInfoState.Places[i + 1];
            EXPECT_TRUE(c.scores[a] < c.scores[b] || (c.scores[a] == c.scores[b] && a < b)) << "place " << i;
        }
        int on_camera = 0;
        for (NasObject *o = HeadOfCameras; o; o = o->camera_next)
            for (int h = 1; h < 4; h++)
                on_camera += o == Heroes[h].object;
        if (c.cameras_off) {
            EXPECT_EQ(on_camera, 0);
        }
    }
}

// Teams: A = heroes 0 and 1, B = heroes 2 and 3 (leaders 0 and 2).
TEST_F(RaceWinner, TeamRules)
{
    struct Case {
        const char *name;
        bool challenge;
        int16_t scores[4];
        uint8_t cpu[4];
        int laps[4];
        int32_t z[4]; // positions at x = 2000 (before the line z > -493, the measure runs by angle)
        int team;     // 0 A, 1 B, -1 a draw
    } cases[] = {
        {"A's partner finished", false, {4, 0, 3, 3}, {0, 1, 0, 1}, {6, 10, 7, 7}, {0, 0, 0, 0}, 0},
        {"B's leader finished", false, {4, 4, 0, 3}, {0, 1, 0, 1}, {6, 6, 10, 7}, {0, 0, 0, 0}, 1},
        {"nobody finished: A's best further on", false, {3, 5, 3, 5}, {0, 1, 0, 1}, {7, 5, 7, 5}, {-300, 0, 200, 0}, 0},
        {"nobody finished: equal measures", false, {3, 5, 3, 5}, {0, 1, 0, 1}, {7, 5, 7, 5}, {0, 0, 0, 0}, -1},
        {"challenge: A's partner finished, A a person", true, {4, 0, 3, 3}, {0, 1, 0, 1}, {6, 10, 7, 7}, {0, 0, 0, 0}, 0},
        {"challenge: only a computer team finished", true, {4, 4, 0, 3}, {0, 1, 1, 1}, {6, 6, 10, 7}, {0, 0, 0, 0}, -1},
        {"challenge: sums, A lower", true, {2, 5, 4, 4}, {0, 1, 0, 1}, {8, 5, 6, 6}, {0, 0, 0, 0}, 0},
        {"challenge: equal sums", true, {3, 5, 4, 4}, {0, 1, 0, 1}, {7, 5, 6, 6}, {0, 0, 0, 0}, -1},
    };
    race(RACE_LEVEL_TOXIC);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park();
        GameInfoState.ExitFlags = 0;
        GameInfoState.Teams = 1;
        GameInfoState.TeamLeaderA = 0;
        GameInfoState.TeamLeaderB = 2;
        Heroes[0].partner = 1;
        Heroes[1].partner = 0;
        Heroes[2].partner = 3;
        Heroes[3].partner = 2;
        for (int h = 0; h < 4; h++) {
            Heroes[h].score = c.scores[h];
            Heroes[h].status = 0;
            GameInfoState.CpuPlayers[h] = c.cpu[h];
            race_ext(h)->laps = c.laps[h];
            race_ext(h)->started = 1;
            place(h, 2000, c.z[h]);
        }
        testing::internal::CaptureStdout();
        if (c.challenge)
            RaceChooseWinnerTeam(-1, 1);
        else
            RaceChooseWinner(-1, 1);
        testing::internal::GetCapturedStdout();
        if (c.team < 0) {
            EXPECT_EQ(GameInfoState.ExitFlags, 1);
            for (int h = 0; h < 4; h++)
                EXPECT_EQ(Heroes[h].status, 0x100) << "hero " << h;
            continue;
        }
        EXPECT_EQ(GameInfoState.ExitFlags, 0x800);
        const int lead = c.team ? 2 : 0, partner = lead + 1;
        EXPECT_EQ(GameInfoState.Winner, Heroes[lead].character);
        EXPECT_EQ(GameInfoState.WinnerPartner, Heroes[partner].character);
        for (int h = 0; h < 4; h++)
            EXPECT_EQ(Heroes[h].status, (h == lead || h == partner) ? 0x200 : 0x8400) << "hero " << h;
    }
    GameInfoState.Teams = 0;
}

// The progress measure: ten laps less those done, in turns, plus the angle term from the wrap
// at 1324, less a turn once started; a hero between the line and 1324 counts a lap further on.
TEST_F(RaceWinner, ProgressMeasure)
{
    struct Case {
        int32_t x, z;
        int laps, started;
        int32_t measure;
    } cases[] = {
        {0, 2000, 0, 0, 10 * 4096 + 1324},               // angle 0
        {2000, 0, 3, 1, 7 * 4096 + 300 - 4096},          // angle 1024
        {0, -2000, 3, 1, 7 * 4096 + (1324 - 2048 + 4096) - 4096}, // angle 2048
    };
    race(RACE_LEVEL_DOT);
    park();
    for (const Case &c : cases) {
        place(0, c.x, c.z);
        race_ext(0)->laps = c.laps;
        race_ext(0)->started = c.started;
        EXPECT_EQ(RaceProgress(0), c.measure) << c.x << ", " << c.z;
    }
}

} // namespace racetest

namespace racetest {

using RaceStart = RaceLevel;

// The start delay counts down only while the level runs: a pause holds it; the demo's own
// marker (a `--bot` run plays the level as a demo) does not, so pick-ups come in demos too.
TEST_F(RaceStart, TheStartDelayRunsInADemoButNotInAPause)
{
    struct Case {
        uint32_t pause_bits;
        int32_t delay_after_61;
    } cases[] = {
        {0, -1},
        {PAUSE_DEMO, -1},
        {PAUSE_ON, 60},
        {PAUSE_ON | PAUSE_DEMO, 60},
    };
    for (const Case &c : cases) {
        race(RACE_LEVEL_DOT);
        RaceStartDelay = 60;
        GameInfoState.PauseBits = c.pause_bits;
        for (int i = 0; i < 61; i++)
            UpdateRACE();
        EXPECT_EQ(RaceStartDelay, c.delay_after_61) << std::hex << c.pause_bits;
        GameInfoState.PauseBits = 0;
    }
}

} // namespace racetest
