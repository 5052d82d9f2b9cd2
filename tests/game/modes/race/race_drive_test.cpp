// The race heroes' driving, one pre-move and move at a time on a bare track: steering and
// its lean, the boost's fuel for persons and computer heroes by skill, the drive's
// acceleration, the fuel running out within a frame, and the velocity approaching its target.
#include <gtest/gtest.h>

#include <string>

#include "game/hero/hero.h"
#include "game/hero/hero_calls.h"
#include "game/modes/race/race.h"
#include "race_fixture.h"

namespace racetest {

using RaceDrive = RaceLevel;

TEST_F(RaceDrive, SteeringTurnsAndLeans)
{
    struct Case {
        const char *name;
        int32_t pad;
        int32_t vel_x; // whole units
        int32_t direction, steer;
    } cases[] = {
        {"left at 50", RACE_PAD_LEFT, 50, 4096 - 128, 484},
        {"right at 50", RACE_PAD_RIGHT, 50, 128, -484},
        {"both: no turn, leaning right", RACE_PAD_LEFT | RACE_PAD_RIGHT, 50, 0, -484},
        {"left at 100: the lean's most", RACE_PAD_LEFT, 100, 4096 - 128, 968},
        {"left at rest", RACE_PAD_LEFT, 0, 4096 - 128, 0},
        {"nothing held", 0, 50, 0, 0},
    };
    race(RACE_LEVEL_TOXIC);
    humans();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park();
        race_ext(0)->velX = c.vel_x * 256;
        Pads[0].hero_held = c.pad;
        RacePreMoveHero(0);
        EXPECT_EQ(Heroes[0].motion->direction, c.direction);
        EXPECT_EQ(RaceSteer[0], c.steer);
    }
}

TEST_F(RaceDrive, BoostFuelAndDriveAcceleration)
{
    struct Case {
        const char *name;
        bool cpu;
        int16_t skill;
        int action;
        int32_t pad, meter;
        int32_t meter_after, accel, target_z;
    } cases[] = {
        {"a person boosts", false, 16, RACE_ACT_IDLE, RACE_PAD_BOOST, 10000, 10000 - 384, 2048, -160},
        {"a person off the track keeps its fuel", false, 16, RACE_ACT_OFFTRACK, RACE_PAD_BOOST, 10000, 10000, 2048, -160},
        {"skill 32 spends 128", true, 32, RACE_ACT_IDLE, RACE_PAD_BOOST, 10000, 10000 - 128, 2048, -160},
        {"skill 23 spends 359", true, 23, RACE_ACT_IDLE, RACE_PAD_BOOST, 10000, 10000 - 359, 2048, -160},
        {"skill 22 spends 384", true, 22, RACE_ACT_IDLE, RACE_PAD_BOOST, 10000, 10000 - 384, 2048, -160},
        {"no fuel: no boost", false, 16, RACE_ACT_IDLE, RACE_PAD_BOOST, 0, 0, 768, 0},
        {"fuel runs out: driven that frame", false, 16, RACE_ACT_IDLE, RACE_PAD_BOOST | RACE_PAD_DRIVE, 100, 0, 768, -80},
        {"a person drives", false, 16, RACE_ACT_IDLE, RACE_PAD_DRIVE, 0, 0, 768, -80},
        {"skill 32 drives at 768 + 896", true, 32, RACE_ACT_IDLE, RACE_PAD_DRIVE, 0, 0, 1664, -80},
        {"skill 16 drives at 768 + 1024 - 1024", true, 16, RACE_ACT_IDLE, RACE_PAD_DRIVE, 0, 0, 768, -80},
        {"skill 1 drives at 512 at least", true, 1, RACE_ACT_IDLE, RACE_PAD_DRIVE, 0, 0, 512, -80},
    };
    race(RACE_LEVEL_TOXIC);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park();
        GameInfoState.CpuPlayers[0] = c.cpu;
        AiPlayerSkill[0][0] = c.skill;
        Heroes[0].action = (uint16_t)c.action;
        HeroMotion *m = Heroes[0].motion;
        m->x_step_up = m->z_step_up = 768;
        race_ext(0)->boostMeter = c.meter;
        Pads[0].hero_held = c.pad;
        if (c.cpu && Heroes[0].ai)
            Heroes[0].ai->drive = 1;
        RacePreMoveHero(0);
        EXPECT_EQ(race_ext(0)->boostMeter, c.meter_after);
        EXPECT_EQ(m->z_step_up, c.accel);
        EXPECT_EQ(m->z_target, c.target_z);
        EXPECT_EQ(m->x_target, 0);
    }
}

TEST_F(RaceDrive, TheMoveApproachesTheTarget)
{
    race(RACE_LEVEL_TOXIC);
    humans();
    park();
    HeroMotion *m = Heroes[0].motion;
    RaceHeroExt *x = race_ext(0);
    // Driving from rest along -z: 768 / 256 = 3 units a frame more each frame, up to 80.
    const int32_t z0 = Heroes[0].model_engine->position.z;
    const int32_t expect_vel[] = {-768, -1536, -2304};
    int32_t z = z0;
    for (int32_t v : expect_vel) {
        Pads[0].hero_held = RACE_PAD_DRIVE;
        RacePreMoveHero(0);
        RaceMoveHero(0);
        z += v / 256;
        EXPECT_EQ(x->velZ, v);
        EXPECT_EQ(Heroes[0].model_engine->position.z, z);
    }
    // Let go: the coasting deceleration, 160 a frame.
    Pads[0].hero_held = 0;
    RacePreMoveHero(0);
    RaceMoveHero(0);
    EXPECT_EQ(x->velZ, -2304 + 160);
    EXPECT_EQ(m->z_target, 0);
}

TEST_F(RaceDrive, FallingOffLosesTheWeaponsAndComesBackNearer)
{
    race(RACE_LEVEL_TOXIC);
    humans();
    park();
    RaceHeroExt *x = race_ext(0);
    x->items = RACE_ITEM_MISSILE;
    place(0, 3100, 0);
    RaceMoveHero(0);
    ASSERT_EQ(Heroes[0].action, RACE_ACT_OFFTRACK);
    EXPECT_EQ(x->items, 0u);
    EXPECT_EQ(x->fallAngle, 1024);
    for (int i = 0; i < 60 && x->fallPhase == 0; i++)
        RaceHeroOffTrack(0);
    ASSERT_EQ(x->fallPhase, 1);
    EXPECT_EQ(Heroes[0].model_engine->position.x, 3100 - 512);
    EXPECT_EQ(Heroes[0].model_engine->position.z, 0);
    EXPECT_EQ(Heroes[0].model_engine->position.y, -1400 + 0);
    for (int i = 0; i < 200 && Heroes[0].action == RACE_ACT_OFFTRACK; i++)
        RaceHeroOffTrack(0);
    EXPECT_EQ(Heroes[0].action, RACE_ACT_IDLE);
    EXPECT_EQ(x->bounceCount, 2);
}

TEST_F(RaceDrive, ADazedHeroIgnoresItsPad)
{
    race(RACE_LEVEL_TOXIC);
    humans();
    park();
    SetHeroAction(0, RACE_ACT_DAZED);
    EXPECT_EQ(race_ext(0)->dazeTimer, 60);
    int frames = 0;
    while (Heroes[0].action == RACE_ACT_DAZED && frames < 100) {
        Pads[0].hero_held = RACE_PAD_BOOST | RACE_PAD_CIRCLE;
        RaceHeroDazed(0);
        EXPECT_EQ(Pads[0].hero_held, 0);
        frames++;
    }
    // 60 down to -1: 62 frames.
    EXPECT_EQ(frames, 62);
    EXPECT_EQ(Heroes[0].model_engine->position.y, RaceFloorLevel);
}

// The water track's jump: up at 68 slowing by 5 a frame, down gaining 10; when the first hop
// falls below the floor the second, small one (32) starts from there in the same frame (the
// hero is not put back on the floor); the second lands it on the floor and it drives again.
TEST_F(RaceDrive, TheJumpsTwoHops)
{
    race(RACE_LEVEL_WATER);
    humans();
    park();
    SetHeroAction(0, RACE_ACT_JUMP);
    struct Case {
        int frames; // after this many frames of the jump
        int32_t y, phase, action;
    } cases[] = {
        {1, -256 - 63, 0, RACE_ACT_JUMP},
        {22, -307, 0, RACE_ACT_JUMP},
        {23, -242, 1, RACE_ACT_JUMP}, // -215 below the floor, then -27 of the second hop
        {31, -263, 1, RACE_ACT_JUMP},
        {32, -256, 1, RACE_ACT_IDLE},
    };
    int done = 0;
    for (const Case &c : cases) {
        for (; done < c.frames; done++)
            RaceHeroJump(0);
        EXPECT_EQ(Heroes[0].model_engine->position.y, c.y) << "frame " << c.frames << ": expected height " << c.y
                                                           << ", got " << Heroes[0].model_engine->position.y;
        EXPECT_EQ(race_ext(0)->jumpPhase, c.phase) << "frame " << c.frames;
        EXPECT_EQ(Heroes[0].action, c.action) << "frame " << c.frames;
    }
}

namespace {
int32_t VoiceHero = -1, VoiceCode = -1, VoiceCalls = 0;
int32_t ExtraOfHero0(int32_t player) { return player == 0 ? 7 : 0; }
void RecordVoice(int32_t n, int32_t code)
{
    VoiceHero = n;
    VoiceCode = code;
    VoiceCalls++;
}
} // namespace

// On the water track a boosting hero of character 1, 3, 5 or 7 shouts: an extra hero playing in
// its place with its own voice 4 (through the extra heroes' calls), the others not at all.
TEST_F(RaceDrive, AnExtraHeroShoutsItsOwnVoiceAsItBoostsOnTheWater)
{
    const ExtraHeroCallsRecord kept = ExtraHeroCalls;
    ExtraHeroCalls.of = ExtraOfHero0;
    ExtraHeroCalls.voice = RecordVoice;
    race(RACE_LEVEL_WATER);
    humans();
    const struct {
        int hero, character;
        int calls, code;
    } cases[] = {{0, 1, 1, 4}, {0, 2, 0, -1}, {1, 3, 0, -1}};
    for (const auto &c : cases) {
        park();
        VoiceHero = VoiceCode = -1;
        VoiceCalls = 0;
        Heroes[c.hero].character = (uint8_t)c.character;
        race_ext(c.hero)->boostMeter = 8192;
        Pads[c.hero].hero_held = RACE_PAD_BOOST;
        RaceHeroIdle(c.hero);
        EXPECT_EQ(VoiceCalls, c.calls) << "hero " << c.hero << ", character " << c.character;
        EXPECT_EQ(VoiceCode, c.code) << "hero " << c.hero << ", character " << c.character;
        if (c.calls) {
            EXPECT_EQ(VoiceHero, 7);
        }
    }
    ExtraHeroCalls = kept;
}

} // namespace racetest
