// The transmuter's crystal challenge on level 19: the wait that starts a chase (and in team
// play passes it to the other hero), the chase that closes in a 32nd of the way each frame
// for 315 frames and comes back a 16th of the way, and the hazard every 60 frames that flings
// the people's heroes within 320 of the machine into the challenge action.
#include <string>

#include "game/core/maths.h"
#include "game/objects/naslist.h"
#include "polar_fixture.h"

namespace polartest {

constexpr LongVector Apart[4] = {{-800, 0, -800}, {800, 0, -800}, {-800, 0, 800}, {800, 0, 800}};

struct PolarChase : PolarLevel {
    NasObject *machine = nullptr;
    BeamRecord *b = nullptr;
    uint32_t kind = 0;
    void SetUp() override
    {
        PolarLevel::SetUp();
        kind = GameInfoState.GameKind;
        GameInfoState.GameKind |= 0x80;
        fresh();
    }
    // The arena bare and the heroes placed (which ends every object), then a new machine.
    void fresh()
    {
        place(Apart);
        machine = CreateNAS(0, -900, 0, POLAR_TRANSMUTER_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(machine, nullptr);
        b = polar_beam_record();
        ASSERT_NE(b, nullptr);
        BeamCount = BeamDelay = BeamTimer = BeamTarget = 0;
    }
    void TearDown() override
    {
        GameInfoState.GameKind = kind;
        GameInfoState.Teams = 0;
        PolarLevel::TearDown();
    }
};

TEST_F(PolarChase, TheWaitStartsTheChase)
{
    EXPECT_TRUE(polar_chase_level());
    EXPECT_EQ(b->challengeWait, 480);
    struct Case {
        const char *what;
        int32_t wait, teams, hero1_out;
        uint16_t action; // the chased hero's
        int32_t wait_after, count, target;
    } cases[] = {
        {"counting down", 5, 0, 0, POLAR_ACT_IDLE, 4, 0, 0},
        {"over: the chase starts", -1, 0, 0, POLAR_ACT_IDLE, -1, 1, 0},
        {"over, but the hero is dazed", -1, 0, 0, POLAR_ACT_DAZED, -1, 0, 0},
        {"over, but the hero is flung", -1, 0, 0, POLAR_ACT_CHALLENGE, -1, 0, 0},
        {"alone, 0 counts on down", 0, 0, 0, POLAR_ACT_IDLE, -1, 0, 0},
        {"teams: the other hero's turn", 0, 1, 0, POLAR_ACT_IDLE, -1, 0, 1},
        {"teams: the other hero is out", 0, 1, 1, POLAR_ACT_IDLE, -1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        GameInfoState.Teams = c.teams;
        if (c.hero1_out)
            Heroes[1].status |= HERO_OUT;
        SetHeroAction(0, c.action);
        BeamCount = 0;
        BeamTarget = 0;
        b->challengeWait = c.wait;
        b->state = BEAM_FIRING; // no hazard
        polar_chase_step(machine, b);
        EXPECT_EQ(b->challengeWait, c.wait_after);
        EXPECT_EQ(BeamCount, c.count);
        EXPECT_EQ(BeamTarget, c.target);
    }
}

TEST_F(PolarChase, TheChaseClosesInThenComesBack)
{
    EngineRecord *e = machine->first_engine;
    const LongVector path = {0, -900, 0};
    e->position = path;
    Heroes[0].model_engine->position = {3200, 0, 0};
    BeamCount = 1;
    polar_chase_move(machine, b, path);
    EXPECT_EQ(e->position.x, 100); // 3200 / 32
    EXPECT_EQ(BeamDelay, 1);
    polar_chase_move(machine, b, path);
    EXPECT_EQ(e->position.x, 196); // 100 + 3100 / 32
    // 315 frames of the chase, then home a 16th of the way each frame.
    for (int f = 2; f < 315; f++)
        polar_chase_move(machine, b, path);
    EXPECT_EQ(BeamDelay, 315);
    const int32_t x = e->position.x;
    polar_chase_move(machine, b, path);
    EXPECT_EQ(e->position.x, x - x / 16);
    EXPECT_EQ(BeamDelay, 315);
    int frames = 0;
    while (BeamCount && frames < 200) {
        polar_chase_move(machine, b, path);
        frames++;
    }
    EXPECT_EQ(BeamCount, 0);
    EXPECT_EQ(BeamDelay, 0);
    EXPECT_LE((int64_t)e->position.x * e->position.x, 4095);
    EXPECT_GE(b->challengeWait, 540);
    EXPECT_LE(b->challengeWait, 630);
    EXPECT_EQ(b->challengeWait % 30, 0);
}

TEST_F(PolarChase, ADazedHeroEndsTheChase)
{
    EngineRecord *e = machine->first_engine;
    const LongVector path = {0, -900, 0};
    e->position = {1600, -900, 0};
    Heroes[0].model_engine->position = {3200, 0, 0};
    SetHeroAction(0, POLAR_ACT_DAZED);
    BeamCount = 1;
    polar_chase_move(machine, b, path);
    EXPECT_EQ(BeamTimer, 1);
    EXPECT_EQ(e->position.x, 1500); // back a 16th of the way
    EXPECT_EQ(BeamDelay, 0);
}

TEST_F(PolarChase, TheHazardFlingsPeoplesHeroesInReach)
{
    struct Case {
        const char *what;
        int hero;           // the hero put beside the machine
        int32_t away;       // its distance from the machine
        uint16_t action;
        int computer, teams;
        int flung;
    } cases[] = {
        {"hero 0 within 320", 0, 300, POLAR_ACT_IDLE, 0, 0, 1},
        {"hero 0 at 320 (102,400 past 102,399)", 0, 320, POLAR_ACT_IDLE, 0, 0, 0},
        {"hero 0 dazed", 0, 100, POLAR_ACT_DAZED, 0, 0, 0},
        {"hero 0 a computer's", 0, 100, POLAR_ACT_IDLE, 1, 0, 0},
        {"hero 1 alone", 1, 100, POLAR_ACT_IDLE, 0, 0, 0},
        {"hero 1 in team play", 1, 100, POLAR_ACT_IDLE, 0, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        GameInfoState.Teams = c.teams;
        GameInfoState.CpuPlayers[c.hero] = c.computer;
        SetHeroAction(c.hero, c.action);
        BeamTimer = 0;
        b->state = BEAM_ROAMING;
        b->challengeWait = 1000; // no chase
        EngineRecord *e = machine->first_engine;
        e->position = {0, -900, 0};
        Heroes[c.hero].model_engine->position = {c.away, 0, 0};
        polar_chase_start(machine);
        for (int f = 1; f < 60; f++) {
            polar_chase_step(machine, b);
            EXPECT_EQ(Heroes[c.hero].action, c.action) << "frame " << f;
        }
        EXPECT_EQ(polar_chase_hazard_frame(machine), 59);
        polar_chase_step(machine, b); // the hazard's 60th frame: it drops
        EXPECT_EQ(polar_chase_hazard_frame(machine), 0);
        EXPECT_EQ(Heroes[c.hero].action, c.flung ? (uint16_t)POLAR_ACT_CHALLENGE : c.action);
        EXPECT_EQ(BeamTimer, c.flung);
        if (c.flung) {
            const HeroMotion *m = Heroes[c.hero].motion;
            const int64_t s = (int64_t)m->x_velocity * m->x_velocity + (int64_t)m->z_velocity * m->z_velocity;
            // 4096 / 32 in a random direction, each axis cut toward 0.
            EXPECT_GE(s, 126 * 126);
            EXPECT_LE(s, 129 * 129);
        }
        GameInfoState.CpuPlayers[c.hero] = 0;
    }
}

// The hazard flings for its first 32 frames (its frames 0 to 31) while it follows the machine:
// a hero that comes within reach of the moved machine on frame 31 is flung, on frame 32 not.
TEST_F(PolarChase, TheHazardFlingsForItsFirst32Frames)
{
    struct Case {
        int come_in; // the hazard frame at which hero 0 comes within reach
        int flung;
    } cases[] = {{1, 1}, {20, 1}, {31, 1}, {32, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "in reach at hazard frame " << c.come_in);
        fresh();
        SetHeroAction(0, POLAR_ACT_IDLE);
        BeamTimer = 0;
        b->state = BEAM_ROAMING;
        b->challengeWait = 100000; // no chase
        EngineRecord *e = machine->first_engine;
        e->position = {0, -900, 0};
        Heroes[0].model_engine->position = {2000, 0, 0};
        polar_chase_start(machine);
        for (int f = 1; f <= 60; f++)
            polar_chase_step(machine, b);
        ASSERT_EQ(polar_chase_hazard_frame(machine), 0);
        NasObject *dropped = nullptr;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            if (ASTTable[o->type_index].type_id == 0x1605)
                dropped = o;
        ASSERT_NE(dropped, nullptr);
        for (int f = 1; f < c.come_in; f++) {
            e->position.x += 1; // the machine roams on
            polar_chase_step(machine, b);
        }
        Heroes[0].model_engine->position = {e->position.x + 100, 0, 0};
        polar_chase_step(machine, b);
        EXPECT_EQ(Heroes[0].action, c.flung ? (uint16_t)POLAR_ACT_CHALLENGE : (uint16_t)POLAR_ACT_IDLE);
        EXPECT_EQ(BeamTimer, c.flung);
        ASSERT_NE(dropped->first_engine, nullptr);
        EXPECT_EQ(dropped->first_engine->position.x, e->position.x);
    }
}

} // namespace polartest
