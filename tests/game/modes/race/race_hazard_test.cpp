// VORNA'S DASH's hazards worked out by hand: the volcano's wait, eruption and rocks (a rock
// that meets a hero is gone at once, the next eruption waits for all three), and the Dac's
// choice of a target among the heroes that persons play.
#include <gtest/gtest.h>

#include <string>

#include "game/modes/race/race.h"
#include "game/objects/naslist.h"
#include "race_fixture.h"

namespace racetest {

namespace {

int32_t &word(NasObject *o, int k) { return ((int32_t *)((uint8_t *)o->data_ext + sizeof(NasExtension)))[k]; }

int shown_rocks(NasObject *o)
{
    int n = 0;
    for (EngineRecord *e = o->first_engine ? o->first_engine->next_engine : nullptr; e; e = e->next_engine)
        n += (e->flags & ENG_VISIBLE) != 0;
    return n;
}

} // namespace

struct RaceHazards : RaceLevel {
    // The lava track's volcano, made with the heroes far off the rocks' way.
    NasObject *volcano()
    {
        race(RACE_LEVEL_LAVA);
        park();
        for (int h = 0; h < 4; h++)
            place(h, 2900, -2900 + 100 * h);
        return CreateNAS(0, 0, 0, RACE_VOLCANO_TYPE, NAS_CREATE_DEFAULT);
    }
};

TEST_F(RaceHazards, TheVolcanoErupts)
{
    NasObject *v = volcano();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(word(v, 0), 0);   // state
    EXPECT_EQ(word(v, 1), 450); // wait
    for (int i = 0; i < 451; i++)
        v->update(v);
    EXPECT_EQ(word(v, 0), 1) << "the wait below 0 after 451 frames";
    EXPECT_EQ(shown_rocks(v), 0);
    v->update(v);
    EXPECT_EQ(word(v, 0), 2);
    EXPECT_EQ(word(v, 2), -128) << "the bounce floor";
    EXPECT_EQ(shown_rocks(v), 3);
    // A hero where the first rock is, once the three have spread out (30 frames, some 350 from
    // the centre and more than 1365 apart in angle): that rock is gone at once, the others fly on.
    EngineRecord *rock = v->first_engine->next_engine;
    ASSERT_NE(rock, nullptr);
    for (int i = 0; i < 30; i++)
        v->update(v);
    ASSERT_EQ(shown_rocks(v), 3);
    place(0, rock->position.x, rock->position.z);
    Heroes[0].model_engine->position.y = rock->position.y;
    v->update(v);
    EXPECT_EQ(Heroes[0].action, RACE_ACT_DAZED);
    EXPECT_EQ(shown_rocks(v), 2);
    place(0, 2900, -2900);
    // The others fly out past 3072 and burst; then 20 frames more and the wait of 300.
    int frames = 0;
    while (shown_rocks(v) && frames < 2000) {
        v->update(v);
        frames++;
    }
    ASSERT_EQ(shown_rocks(v), 0);
    for (int i = 0; i < 21; i++) {
        EXPECT_EQ(word(v, 0), 2) << "frame " << i;
        v->update(v);
    }
    EXPECT_EQ(word(v, 0), 0);
    EXPECT_EQ(word(v, 1), 300);
}

TEST_F(RaceHazards, TheDacSwoopsOnlyAtPersons)
{
    struct Case {
        const char *name;
        uint8_t cpu[4];
        int target; // -1 any person
    } cases[] = {
        {"one person", {1, 1, 0, 1}, 2},
        {"no person: the first target stays", {1, 1, 1, 1}, 0},
        {"persons 1 and 3", {1, 0, 1, 0}, -1},
    };
    race(RACE_LEVEL_LAVA, 0x81);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park();
        for (int h = 0; h < 4; h++) {
            GameInfoState.CpuPlayers[h] = c.cpu[h];
            place(h, 2900, -2900 + 100 * h);
        }
        NasObject *d = CreateNAS(0, -1024, 0, RACE_DAC_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->first_engine->position.x, -1792);
        EXPECT_EQ(d->first_engine->position.y, -1536);
        for (int i = 0; i < 239; i++)
            d->update(d);
        EXPECT_EQ(word(d, 0), 0) << "still circling";
        d->update(d);
        EXPECT_EQ(word(d, 0), 1) << "swooping after 240 frames";
        EXPECT_EQ(word(d, 2), -512);
        if (c.target >= 0) {
            EXPECT_EQ(word(d, 3), c.target);
        } else {
            EXPECT_TRUE(word(d, 3) == 1 || word(d, 3) == 3) << word(d, 3);
        }
        KillNAS(d);
    }
}

} // namespace racetest

namespace racetest {

// SPLASH DASH's first pattern: piston 0 starts after 10 frames, rises 2 a frame to 17, holds
// for 10 frames and sinks; the pattern ends after 180 frames. Under the crystal challenge the
// start comes four times sooner and the pistons move 4 a frame.
// A rock that hits a hero bursts and is hidden, and is still tested against the heroes after it
// in that frame: two heroes where it is are both dazed.
TEST_F(RaceHazards, ARockThatHitOneHeroIsStillTestedAgainstTheNext)
{
    NasObject *v = volcano();
    ASSERT_NE(v, nullptr);
    for (int i = 0; i < 452 + 30; i++)
        v->update(v);
    ASSERT_EQ(shown_rocks(v), 3);
    EngineRecord *rock = v->first_engine->next_engine;
    // On to the rock's way down, lower than 600 above the floor.
    for (int i = 0; i < 400 && shown_rocks(v) == 3 && rock->position.y < -600; i++)
        v->update(v);
    ASSERT_EQ(shown_rocks(v), 3);
    // Both heroes within 400 of the rock before its burst (at its height) and after it (the
    // hidden rock's height is 0): half way between.
    ASSERT_LT(rock->position.y, 700);
    ASSERT_GT(rock->position.y, -700);
    for (int h : {0, 1}) {
        place(h, rock->position.x, rock->position.z);
        Heroes[h].model_engine->position.y = rock->position.y / 2;
    }
    v->update(v);
    EXPECT_EQ(Heroes[0].action, RACE_ACT_DAZED) << "the first hero";
    EXPECT_EQ(Heroes[1].action, RACE_ACT_DAZED) << "the second hero, after the rock burst";
    EXPECT_EQ(shown_rocks(v), 2);
}

TEST(RacePistons, TheFirstPatternFrameByFrame)
{
    struct Case {
        uint16_t kind;
        int frame;
        int32_t height, state, active;
    } cases[] = {
        {0x01, 10, 0, 0, 0},  {0x01, 11, 0, 1, 1},  {0x01, 12, 2, 1, 1},  {0x01, 19, 16, 1, 1},
        {0x01, 20, 17, 3, 1}, {0x01, 30, 17, 3, 1}, {0x01, 31, 17, 2, 1}, {0x01, 32, 15, 2, 1},
        {0x01, 39, 1, 2, 1},  {0x01, 40, 0, 0, 1},  {0x81, 3, 0, 0, 0},   {0x81, 4, 0, 1, 1},
        {0x81, 5, 4, 1, 1},   {0x81, 9, 17, 3, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " frame " << c.frame);
        GameInfoState.GameKind = c.kind;
        RaceOver = 0;
        for (RacePiston &p : RacePistons)
            p = {0, 0, 1, nullptr, 0, 0, 0};
        RacePistonLimit = 17;
        RacePatternTime = 0;
        int ended = 0;
        for (int f = 0; f < c.frame; f++)
            ended |= RacePistonPatternStep(RacePistonPatterns, 0);
        EXPECT_EQ(ended, 0);
        EXPECT_EQ(RacePistons[0].height, c.height);
        EXPECT_EQ(RacePistons[0].state, c.state);
        EXPECT_EQ(RacePistons[0].active, c.active);
    }
    // The pattern's end: frame 181, the next limit 17 to 28.
    GameInfoState.GameKind = 0x01;
    RacePatternTime = 0;
    int end = 0;
    for (int f = 1; f <= 181 && !end; f++)
        if (RacePistonPatternStep(RacePistonPatterns, 0))
            end = f;
    EXPECT_EQ(end, 181);
    EXPECT_GE(RacePistonLimit, 17);
    EXPECT_LE(RacePistonLimit, 28);
    EXPECT_EQ(RacePistons[0].active, 0);
    GameInfoState.GameKind = 0;
}

} // namespace racetest
