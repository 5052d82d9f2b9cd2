// The ice-push round on the test arena (level 19): the floe's outline, going off the ice and
// the climb back, the collision step and the pad's push, the facing's snap, the finish rule,
// the end of play, the round's clock by level and challenge, and the last hero to fall in,
// who wins.
#include <string>

#include "game/core/maths.h"
#include "../../door_kinds.h"
#include "game/front/panel/panelclock.h"
#include "polar_fixture.h"

namespace polartest {

constexpr LongVector Apart[4] = {{-800, 0, -800}, {800, 0, -800}, {-800, 0, 800}, {800, 0, 800}};

struct PolarRound : PolarLevel {
    void SetUp() override
    {
        PolarLevel::SetUp();
        place(Apart);
    }
};

TEST_F(PolarRound, TheFloeIsTheOutlineContour)
{
    // The test floe is the square of 2304 round the centre.
    struct Case {
        int32_t x, z, on;
    } cases[] = {{0, 0, 1},       {2304, 0, 1},     {2305, 0, 0}, {-2304, 2304, 1},
                 {0, -2305, 0},   {-2312, 100, 0},  {2200, -2200, 1}, {2500, 2500, 0}};
    for (const Case &c : cases) {
        const LongVector p = {c.x, 0, c.z};
        EXPECT_EQ(CheckMelted(&p, 0), c.on) << c.x << ", " << c.z;
    }
}

// Level 20's own floe: its contours 1 to 3 are a melted sector's outline and notches (the
// common floe's are the boss level's stages).
struct PolarMeltRound : PolarRound {
    PolarMeltRound() { level = POLAR_LEVEL_MELT; }
};

TEST_F(PolarMeltRound, TheMeltedSectorsOfLevel20)
{
    // The test floe's sector round +z (sector 15: angles from 3965 to 124): contour 1 the melted
    // square of 1200, holes 2 and 3 beyond 1500 and beyond 1000 there.
    struct Case {
        int32_t form, counter;
        int32_t z;
        int32_t on;
    } cases[] = {
        {0, 0, 1600, 1},   {1, 0, 1600, 0},   {1, 0, 1100, 1},   // melted through: the small square
        {3, 114, 1600, 0}, {3, 113, 1600, 1}, {3, 114, 1400, 1}, // hole 2 once the picture is at 114
        {2, 114, 1100, 0}, {2, 114, 900, 1},  {2, 113, 1100, 1}, // hole 3
        {4, 114, 1100, 0}, {4, 114, 1600, 0}, {4, 114, 900, 1},  // both
    };
    PolarMeltSector sectors[16] = {};
    GameInfoState.LevelNumber = POLAR_LEVEL_MELT;
    PolarMeltSectors = sectors;
    for (const Case &c : cases) {
        sectors[15] = {c.form, c.counter};
        const LongVector p = {0, 0, c.z};
        EXPECT_EQ(CheckMelted(&p, 0), c.on) << "form " << c.form << " counter " << c.counter << " z " << c.z;
    }
    // Without the mask only the outline counts.
    PolarMeltSectors = nullptr;
    const LongVector p = {0, 0, 1600};
    EXPECT_EQ(CheckMelted(&p, 0), 1);
    GameInfoState.LevelNumber = level;
}

TEST_F(PolarMeltRound, ANotchLiesBeyondItsEdgeInEverySector)
{
    // Hole 2 of the test floe is drawn for the sector round +z: the ice beyond 1500 from the
    // centre. Turned with the sector, it is the ice beyond 1500 along the sector's middle in
    // each sector, never the ice within. Sector k of the mask: ((angle + 3971) >> 8) & 15.
    struct Case {
        int32_t sector, x, z, on;
    } cases[] = {
        {15, 0, 1600, 0},     {15, 0, 1400, 1},     // round +z (angle 0)
        {3, 1600, 0, 0},      {3, 1400, 0, 1},      // round +x (a quarter turn)
        {7, 0, -1600, 0},     {7, 0, -1400, 1},     // round -z (half a turn)
        {11, -1600, 0, 0},    {11, -1400, 0, 1},    // round -x (three quarters)
        {1, 1100, 1100, 0},   {1, 1000, 1000, 1},   // the diagonal at 512: 1556 and 1414 out
    };
    PolarMeltSector sectors[16] = {};
    GameInfoState.LevelNumber = POLAR_LEVEL_MELT;
    PolarMeltSectors = sectors;
    for (const Case &c : cases) {
        for (PolarMeltSector &m : sectors)
            m = {0, 0};
        sectors[c.sector] = {3, 114};
        const LongVector p = {c.x, 0, c.z};
        EXPECT_EQ(CheckMelted(&p, 0), c.on) << c.x << ", " << c.z;
    }
    PolarMeltSectors = nullptr;
    GameInfoState.LevelNumber = level;
}

TEST_F(PolarRound, OffTheIceFallsInUnlessAlreadyFallingOrTheWinner)
{
    struct Case {
        int32_t x;
        uint16_t status;
        int32_t start_action;
        int32_t on_ice, action_after;
    } cases[] = {
        {1000, 0, POLAR_ACT_IDLE, 1, POLAR_ACT_IDLE},
        {2412, 0, POLAR_ACT_IDLE, 0, POLAR_ACT_OFF_ICE},
        {2412, HERO_WINNER, POLAR_ACT_WINNER, 0, POLAR_ACT_WINNER},
        {2412, 0, POLAR_ACT_OFF_ICE, 0, POLAR_ACT_OFF_ICE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + " status " + std::to_string(c.status));
        HeroSlot &h = Heroes[0];
        h.status = c.status;
        SetHeroAction(0, c.start_action);
        const uint16_t previous = h.previous_action;
        h.model_engine->position = {c.x, 0, 0};
        EXPECT_EQ(TestPolarHeroMelted(0), c.on_ice);
        EXPECT_EQ(h.action, c.action_after);
        if (c.action_after == c.start_action) {
            EXPECT_EQ(h.previous_action, previous) << "the action was not entered again";
        }
    }
}

TEST_F(PolarRound, ASlowFallClimbsBackWithFivePresses)
{
    struct Case {
        int32_t speed, presses;
        bool climbs;
    } cases[] = {{73, 5, true}, {73, 4, false}, {74, 5, false}, {40, 5, true}, {10, 2, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + " presses " + std::to_string(c.presses));
        place(Apart);
        HeroSlot &h = Heroes[0];
        h.model_engine->position = {2362, 0, 0};
        h.motion->x_velocity = c.speed;
        ASSERT_EQ(TestPolarHeroMelted(0), 0);
        ASSERT_EQ(h.action, POLAR_ACT_OFF_ICE);
        EXPECT_EQ((h.status & HERO_OUT) != 0, c.speed > 73) << "a fast fall is out at once";
        for (int n = 0; n < c.presses; n++) {
            Pads[0].game_pressed = POLAR_ATTACK_BUTTON;
            frame(0);
        }
        Pads[0].game_pressed = 0;
        frame(0);
        if (c.climbs) {
            // Thrown back toward the centre at 74 a frame, one step of it at once.
            EXPECT_EQ(h.action, POLAR_ACT_IDLE);
            EXPECT_EQ(h.motion->x_velocity, -74);
            EXPECT_EQ(h.motion->z_velocity, 0);
            EXPECT_EQ(h.model_engine->position.x, 2362 - 74);
            EXPECT_EQ(h.status & HERO_OUT, 0);
        } else {
            EXPECT_EQ(h.action, POLAR_ACT_OFF_ICE);
        }
    }
}

TEST_F(PolarRound, AFallIsOutPastFrame32AndSinksToOut)
{
    HeroSlot &h = Heroes[0];
    h.model_engine->position = {2362, 0, 0};
    h.motion->x_velocity = 30;
    TestPolarHeroMelted(0);
    ASSERT_EQ(h.action, POLAR_ACT_OFF_ICE);
    int frames = 0;
    while (!(h.status & HERO_OUT) && frames < 100) {
        frame(0);
        frames++;
    }
    // Frames 0 to 32 are shown; the step after frame 32 puts the hero out.
    EXPECT_EQ(frames, 34);
    // Then it goes under, 96 a frame, and is out of the round once below 1024.
    for (int n = 0; n < 12 && h.action == POLAR_ACT_OFF_ICE; n++)
        frame(0);
    EXPECT_EQ(h.action, POLAR_ACT_OUT);
    EXPECT_EQ(h.status & (HERO_OUT | HERO_GONE), HERO_OUT | HERO_GONE);
    EXPECT_EQ(h.model_engine->position.y, 11 * 96);
}

TEST_F(PolarRound, HeroesTouchWithin255AndArePushedApart)
{
    struct Case {
        int32_t distance;
        int16_t mass0;
        int32_t touched, x_after;
    } cases[] = {
        {255, 256, 1, -11}, // pushed straight back by 266 - 255
        {256, 256, 0, 0},
        {200, 256, 1, -66},
        {200, 0, 1, -66},   // a transmuted hero takes part in no exchange but is pushed apart
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance) + " mass " + std::to_string(c.mass0));
        const LongVector at[4] = {{0, 0, 0}, {c.distance, 0, 0}, {-800, 0, 800}, {800, 0, 800}};
        place(at);
        Heroes[0].motion->mass = c.mass0;
        Heroes[1].motion->x_velocity = -10;
        EXPECT_EQ(PolarHeroCollisions(0), c.touched);
        EXPECT_EQ(Heroes[0].model_engine->position.x, c.x_after);
        EXPECT_EQ(Heroes[1].model_engine->position.x, c.distance) << "only this hero moves";
        // Equal masses swap their speeds; with a massless hero nothing is exchanged.
        const bool swapped = c.touched && c.mass0 > 0;
        EXPECT_EQ(Heroes[0].motion->x_velocity, swapped ? -10 : 0);
        EXPECT_EQ(Heroes[1].motion->x_velocity, swapped ? 0 : -10);
    }
}

TEST_F(PolarRound, PadPushAndSlowSliding)
{
    HeroSlot &h = Heroes[0];
    Pads[0].status |= PAD_CONNECTED;
    Pads[0].hero_held = 0x20; // a direction held
    Pads[0].stick_angle = 1024; // right
    PolarPreMoveHero(0);
    // Character 1's pad force of 55 along the stick; the wanted direction is the stick's turned
    // half a turn.
    EXPECT_EQ(h.motion->x_target, 55);
    EXPECT_EQ(h.motion->z_target, 0);
    EXPECT_EQ(h.motion->direction, 3072);
    const int32_t x0 = h.model_engine->position.x;
    for (int n = 0; n < 3; n++)
        PolarInitHeroEngine(0);
    // Two units a frame more: 2, 4, 6.
    EXPECT_EQ(h.motion->x_velocity, 6);
    EXPECT_EQ(h.model_engine->position.x, x0 + 12);
    // Let go: one unit a frame less.
    Pads[0].hero_held = 0;
    PolarPreMoveHero(0);
    PolarInitHeroEngine(0);
    EXPECT_EQ(h.motion->x_velocity, 5);
}

TEST_F(PolarRound, TheHeadingSnapsFrom273)
{
    struct Case {
        uint16_t heading, wanted, after;
    } cases[] = {{0, 272, 0}, {0, 273, 512}, {0, 300, 512}, {0, 4096 - 273, 3584}, {1024, 1600, 1536}, {0, 2048, 2048}};
    for (const Case &c : cases) {
        HeroMotion *m = Heroes[1].motion;
        Pads[1].hero_held = 0;
        m->facing_target = c.heading;
        m->direction = c.wanted;
        PolarPreMoveHero(1);
        EXPECT_EQ(m->facing_target, c.after) << c.heading << " toward " << c.wanted;
    }
}

TEST_F(PolarRound, TheFinishRulePicksOneWinnerAmongThoseLeft)
{
    struct Case {
        uint16_t status[4];
    } cases[] = {
        {{0, 0, 0, 0}},
        {{HERO_OUT, 0, HERO_OUT, 0}},
        {{HERO_OUT, HERO_OUT, HERO_OUT, 0}},
        {{HERO_OUT, HERO_OUT, HERO_OUT, HERO_OUT}},
    };
    for (uint32_t seed = 1; seed <= 4; seed++)
        for (const Case &c : cases) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            place(Apart);
            SetRandomSeed(seed, seed * 7);
            for (int h = 0; h < 4; h++)
                Heroes[h].status = c.status[h];
            testing::internal::CaptureStdout();
            PolarSpawnObjects();
            const std::string log = testing::internal::GetCapturedStdout();
            EXPECT_EQ(log.find("out of range"), std::string::npos) << "the puff over those put out: " << log;
            int winners = 0, left = 0;
            for (int h = 0; h < 4; h++) {
                if (c.status[h] & HERO_OUT) {
                    EXPECT_EQ(Heroes[h].status, c.status[h]) << "hero " << h << " was out already";
                    continue;
                }
                left++;
                if (Heroes[h].action == POLAR_ACT_WINNER)
                    winners++;
                else
                    EXPECT_EQ(Heroes[h].action, POLAR_ACT_OUT) << "hero " << h;
            }
            EXPECT_EQ(winners, left ? 1 : 0);
            EXPECT_EQ(PolarRoundState, left ? 1 : 0);
        }
}

TEST_F(PolarRound, PlayStopsForAWinnerOrThreeOut)
{
    struct Case {
        int out;
        bool winner;
        int32_t clock;
    } cases[] = {{0, false, 0}, {2, false, 0}, {3, false, 1}, {0, true, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE("out " + std::to_string(c.out) + " winner " + std::to_string(c.winner));
        place(Apart);
        for (int h = 0; h < c.out; h++)
            SetHeroAction(h, POLAR_ACT_OUT);
        if (c.winner) {
            Heroes[3].status |= HERO_WINNER;
            Heroes[3].motion->x_velocity = 40;
        }
        UpdatePOLAR();
        EXPECT_EQ(PolarClock, c.clock);
        if (c.winner) {
            EXPECT_EQ(Heroes[3].motion->x_velocity, 0) << "the winner stands still";
        }
    }
}

TEST_F(PolarRound, TheClockByLevelAndChallenge)
{
    struct Case {
        int16_t level;
        uint16_t kind;
        uint32_t teams;
        int32_t time;
    } cases[] = {
        {19, 0, 0, 0x130}, {18, 0, 0, 0x130}, {18, door::RELIC, 0, 0x030}, {19, door::RELIC, 0, 0x100}, {20, door::RELIC, 0, 0x025},
        {21, door::RELIC, 0, 0x030}, {18, door::RELIC, 1, 0x025}, {19, door::RELIC, 1, 0x045}, {20, door::RELIC, 1, 0x020}, {21, door::RELIC, 1, 0x025},
        {18, door::PLATINUM, 0, 0x030}, {18, door::GEM, 0, 0x130}, {19, door::GEM, 1, 0x130},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " kind " + std::to_string(c.kind));
        GameInfoState.LevelNumber = c.level;
        GameInfoState.GameKind = c.kind;
        GameInfoState.Teams = c.teams;
        InitialisePOLAR();
        EXPECT_EQ(Clock_Time >> 8, (uint32_t)c.time) << "m:ss above the video fields";
        EXPECT_EQ(Clock_flags & 0x81C0, 0x81C0);
    }
    GameInfoState.LevelNumber = POLAR_LEVEL_PANIC;
    GameInfoState.GameKind = 0;
    GameInfoState.Teams = 0;
}

} // namespace polartest

#include "game/camera/camera.h"
#include "game/front/panel/panel.h"
#include "game/load/dbase.h"
#include "game/level/effects.h"

namespace polartest {

// What a round's start makes by level: the walrus on level 18 only, the scratch masters
// everywhere but the boss fight, and on the boss fight the boss's portrait as the second hero
// icon, its health icons, the weather and the fight's own objects (through the hook); every
// round starts with a still camera.
int boss_inits = 0;

TEST(PolarRoundStart, WhatEachLevelMakes)
{
    struct Case {
        int16_t level;
        int walrus, scratch, weather, boss;
    } cases[] = {
        {POLAR_LEVEL_TILT, 1, 4, 0, 0},  {POLAR_LEVEL_PANIC, 0, 4, 0, 0}, {POLAR_LEVEL_MELT, 0, 4, 0, 0},
        {POLAR_LEVEL_MANIC, 0, 4, 0, 0}, {POLAR_LEVEL_BOSS, 0, 0, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        struct Level : PolarLevel {
            void TestBody() override {}
        } fixture;
        fixture.level = c.level;
        fixture.SetUp();
        PolarLevel::bare();
        PolarHooks.boss_init = [] { boss_inits++; };
        boss_inits = 0;
        MainCamera.shake_count = 5;
        MainCamera.shake_amplitude = 40;
        MainCamera.flip = 1;
        PanelCtrl &= ~PANEL_HEALTH;
        InitialisePOLAR();
        auto count = [](NasFn update) {
            int n = 0;
            for (NasObject *o = NASActiveHead; o; o = o->active_next)
                n += o->update == update;
            return n;
        };
        EXPECT_EQ(count(PlotPolarWalrus), c.walrus);
        EXPECT_EQ(polar_walrus() != nullptr, c.walrus == 1);
        EXPECT_EQ(count(PlotScratchMaster), c.scratch);
        EXPECT_EQ(count(PlotWeatherNas), c.weather);
        EXPECT_EQ(boss_inits, c.boss);
        EXPECT_EQ((PanelCtrl & PANEL_HEALTH) != 0, c.boss == 1);
        if (c.boss && (PanelCtrl & PANEL_ICONS)) {
            EXPECT_EQ(IconParts[3][0].model, &HeroModelBank[POLAR_EFFECTS_ENTRY]);
            EXPECT_EQ(IconParts[3][0].frame, 0x3031);
        }
        EXPECT_EQ(MainCamera.shake_count, 0);
        EXPECT_EQ(MainCamera.shake_amplitude, 0);
        EXPECT_EQ(MainCamera.flip, 0);
        PolarHooks.boss_init = nullptr;
        fixture.TearDown();
    }
}

} // namespace polartest

namespace polartest {

// The last hero left falls in too: the hero step counts it in play before it moves, so the
// engine's winner choice names it the round's winner in the frame it goes off the ice (or
// while its slow fall lasts). A winner takes no action but the winner's, wherever it is: it
// stands up at the water line, plays its victory and so ends the round.
struct LastFall {
    const char *what;
    int32_t speed;
    int32_t foot;
    int32_t action; // where the hero is when the step starts
};
const LastFall LastFalls[] = {
    {"a slow slide off the ice", 30, 0, POLAR_ACT_IDLE},
    {"a fast slide off the ice", 120, 0, POLAR_ACT_IDLE},
    {"on foot", 0, 1, POLAR_ACT_FOOT_IDLE},
};

struct PolarLastFall : PolarRound, testing::WithParamInterface<LastFall> {};

TEST_P(PolarLastFall, TheLastHeroToFallInWinsAndEndsTheRound)
{
    const LastFall &c = GetParam();
    SCOPED_TRACE(c.what);
    for (int h = 0; h < 3; h++) {
        Heroes[h].status |= HERO_OUT;
        SetHeroAction(h, POLAR_ACT_OUT);
    }
    HeroSlot &last = Heroes[3];
    polar_hero_ext(3)->onFoot = c.foot;
    SetHeroAction(3, c.action);
    last.model_engine->position = {2362, 0, 0};
    last.motion->x_velocity = c.speed;
    int steps = 0;
    while (!(GameInfoState.ExitFlags & 1) && steps < 2000) {
        play_step();
        steps++;
    }
    EXPECT_NE(GameInfoState.ExitFlags & 0x800, 0) << "the winner was chosen";
    EXPECT_NE(GameInfoState.ExitFlags & 1, 0) << "the round never ended, hero 3 in action " << last.action;
    EXPECT_NE(last.status & HERO_WINNER, 0);
    EXPECT_EQ(last.action, POLAR_ACT_WINNER);
    EXPECT_EQ(last.model_engine->position.y, 0) << "the winner stands at the water line";
}

INSTANTIATE_TEST_SUITE_P(Falls, PolarLastFall, testing::ValuesIn(LastFalls));

} // namespace polartest
