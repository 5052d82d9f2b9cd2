// Heroes moved by scripted pad bits: walking, jumping, falling and landing, with positions and
// timings worked out by hand from the movement rules.
#include "game/hero/hero_moves_fixture.h"

using namespace herotest;

// Right on the pad: stick 1024, direction 3072, speed 45 (gear 1 of characters 1..4); the
// default move takes x -= cos(2048) * 45 >> 12 = +45 a step and leaves z. The facing target
// (1024 from the start heading 0) moves to (3072 + 256) & 0xE00 = 3072, and the yaw turns a
// quarter of the way each step: -256, then -256 + (-768 >> 2) = -448.
TEST_F(Heroes4, WalkingRunsAlongThePadAndStopsWhenLetGo)
{
    Pads[0].stick_angle = 1024;
    want[0] = PAD_RIGHT;
    step();
    EXPECT_EQ(Heroes[0].action, HERO_ACT_RUN) << "a moving hero runs";
    EXPECT_EQ(pos(0).x, 45);
    EXPECT_EQ(pos(0).z, 0);
    EXPECT_EQ(Motions[0].direction, 3072);
    EXPECT_EQ(Motions[0].facing_target, 3072);
    EXPECT_EQ(Engines[0].rs.angles.y, -256);
    step();
    EXPECT_EQ(Engines[0].rs.angles.y, -448);
    step();
    EXPECT_EQ(pos(0).x, 135) << "45 a step";
    want[0] = 0;
    step();
    EXPECT_EQ(Heroes[0].action, HERO_ACT_IDLE) << "speed 0 stops the run";
    EXPECT_EQ(pos(0).x, 135);
    // Characters 5..8 walk at the same normal run; holding power-up 19 adds column 2 (20).
    build(1, 5);
    Heroes[1].powerup = 19;
    Pads[1].stick_angle = 0;
    want[1] = PAD_UP;
    step(1);
    EXPECT_EQ(pos(1).z, 65) << "up: direction 2048, z -= cos(2048) * 65 >> 12";
}

// The facing target moves only on a turn of 273 or more from it.
TEST_F(Heroes4, FacingTargetKeepsSmallTurns)
{
    const struct {
        int32_t stick;
        uint16_t target;
    } cases[] = {
        {272, 0},             // direction 2320 against target 2048: 272
        {273, 2048 + 512},    // 2321: (2321 + 256) & 0xE00 = 2560
        {4096 - 272, 0},      // the other way
        {4096 - 273, 1536},   // 1775: (1775 + 256) & 0xE00 = 1536
    };
    for (const auto &c : cases) {
        Motions[0].facing_target = 2048;
        Pads[0].stick_angle = c.stick;
        want[0] = PAD_UP;
        step(0);
        EXPECT_EQ(Motions[0].facing_target, c.target ? c.target : 2048) << "stick " << c.stick;
    }
}

// A computer hero's turn buttons with no direction held: -256 and +256, both cancel.
TEST_F(Heroes4, ComputerTurnButtons)
{
    GameInfoState.CpuPlayers[2] = 1;
    Motions[2].direction = 1000;
    want[2] = 0x0100;
    step(2);
    EXPECT_EQ(Motions[2].direction, 744);
    want[2] = 0x0300;
    step(2);
    EXPECT_EQ(Motions[2].direction, 744) << "the two turns cancel";
    EXPECT_EQ(Motions[2].facing_target, 744);
}

// The rise per step of a jump, held to the end or tapped, by character and player kind.
TEST_F(Heroes4, JumpRisesByTheRowsAndThenFalls)
{
    const struct {
        const char *what;
        uint16_t character;
        uint8_t cpu;
        int tap;
        std::vector<int32_t> rises;
    } cases[] = {
        {"characters 1..4 held", 1, 0, 0, {98, 88, 78, 68, 58, 48, 38, 28, 18, 8}},
        {"characters 5..8 held", 6, 0, 0, {66, 60, 54, 48, 42, 36, 30, 24, 18, 12, 6, 0}},
        {"a computer hero of 5..8 jumps with row 0", 5, 1, 0, {98, 88, 78, 68, 58, 48, 38, 28, 18, 8}},
        {"let go at once: cut by 40 while the speed is 65 or more", 1, 0, 1, {68, 28, 18, 8}},
    };
    for (const auto &c : cases) {
        build(0, c.character);
        GameInfoState.CpuPlayers[0] = c.cpu;
        std::vector<int32_t> rises;
        // The press (a tap is pressed and let go within the step).
        want[0] = 0x4000;
        pads();
        if (c.tap)
            Pads[0].hero_held = 0;
        int32_t y = pos(0).y;
        HeroHooks.PreMoveHero(0);
        HeroActionTable[Heroes[0].action].frame(0);
        HeroHooks.MoveHero(0);
        ASSERT_EQ(Heroes[0].action, HERO_ACT_JUMP) << c.what;
        if (c.tap)
            want[0] = 0;
        for (int n = 0; n < 20 && Heroes[0].action == HERO_ACT_JUMP; n++) {
            rises.push_back(y - pos(0).y);
            y = pos(0).y;
            step(0);
        }
        EXPECT_EQ(rises, c.rises) << c.what;
        EXPECT_EQ(Heroes[0].action, HERO_ACT_FALL) << c.what;
        EXPECT_EQ(Motions[0].top_fall_speed, 112) << c.what << ": the common fall values";
        EXPECT_EQ(Motions[0].vertical_speed, 8) << c.what;
    }
}

// Held jump of character 1: up 530 in ten steps, the eleventh switches to the fall (no move
// that step); the fall adds 10 a step from 8 (18, 28, .., 98 in steps 12..20 to y = -8, 108 in
// step 21 to y = 100), and step 22's fall frame stands the hero on the floor and lands it; the
// land sequence shows 6 frames and its last word switches to idle six steps later.
TEST_F(Heroes4, JumpFallLandTimeline)
{
    want[0] = 0x4000;
    int land_at = -1, idle_at = -1, lowest = 0;
    for (int n = 1; n <= 40; n++) {
        step(0);
        lowest = pos(0).y < lowest ? pos(0).y : lowest;
        if (n == 10) {
            EXPECT_EQ(pos(0).y, -530);
        }
        if (n == 11) {
            EXPECT_EQ(Heroes[0].action, HERO_ACT_FALL);
        }
        if (n == 20) {
            EXPECT_EQ(pos(0).y, -8) << "after nine falling steps";
        }
        if (land_at < 0 && Heroes[0].action == HERO_ACT_LAND)
            land_at = n;
        if (land_at > 0 && idle_at < 0 && Heroes[0].action == HERO_ACT_IDLE)
            idle_at = n;
    }
    EXPECT_EQ(lowest, -530);
    EXPECT_EQ(land_at, 22);
    EXPECT_EQ(idle_at, 28);
    EXPECT_EQ(pos(0).y, 0) << "stood on the floor";
    EXPECT_EQ(Motions[0].top_fall_speed, 0);
}

// A floor that ends at x 1200: the hero walks off, falls through into the drop (snapped to the
// middle of its 512 cell, status 0x0800) and is dead once its model has sunk 385 below.
static int32_t ledge(EngineRecord *e)
{
    return e->position.x >= 1200 ? CONTOUR_NONE : e->position.y - World_floor_level;
}

TEST_F(Heroes4, WalkingOffTheFloorFallsAndDrops)
{
    LevelSpecs.GetContour = ledge;
    Pads[1].stick_angle = 1024;
    want[1] = PAD_RIGHT;
    int fall_at = -1, drop_at = -1, dead_at = -1;
    for (int n = 1; n <= 60 && dead_at < 0; n++) {
        step(1);
        if (fall_at < 0 && Heroes[1].action == HERO_ACT_FALL)
            fall_at = n;
        if (drop_at < 0 && Heroes[1].action == HERO_ACT_DROP) {
            drop_at = n;
            EXPECT_EQ(pos(1).x, 1280) << "the middle of the cell";
            EXPECT_EQ(Heroes[1].status & HERO_DROPPING, HERO_DROPPING);
        }
        if (Heroes[1].action == HeroActDead)
            dead_at = n;
    }
    // x 1000 + 45 n: step 5 moves to 1225, and step 6's run frame finds no floor there: the
    // walk is undone to 1180 and the hero falls.
    EXPECT_EQ(fall_at, 6);
    EXPECT_GT(drop_at, fall_at);
    ASSERT_GT(dead_at, drop_at);
    EXPECT_GT(pos(1).y + Parts[1].y, 384);
    EXPECT_EQ(pos(1).y, 0) << "the engine stays at the floor, the model sinks";
}

// Snapping: a height change within the moved distance + 64 follows the floor.
static int32_t step_floor(EngineRecord *e)
{
    return e->position.y - (e->position.x > 1050 ? -60 - 40 * (e->position.x > 1100) : 0);
}

TEST_F(Heroes4, MovedDistSnapsWithinReach)
{
    LevelSpecs.GetContour = step_floor;
    pos(1).x = 1080; // moved 80: reach 144, floor 60 up
    EXPECT_EQ(HeroMovedDist(1), 1);
    EXPECT_EQ(pos(1).y, -60);
    Engines[1].drawn = pos(1);
    pos(1).x = 1110; // moved 30: reach 94, floor 40 further up: snaps
    EXPECT_EQ(HeroMovedDist(1), 1);
    EXPECT_EQ(pos(1).y, -100);
    Engines[1].drawn = {1000, 0, 0};
    pos(1) = {1101, 200, 0}; // 300 below the floor, reach 165
    EXPECT_EQ(HeroMovedDist(1), 0);
    EXPECT_EQ(pos(1).y, 200) << "too great a change leaves y";
}

// A hero put back from the far ends of 32 bits (a mod's map places it there, the arena brings
// it in) has moved further than any height: the floor is followed, by the snap and by the
// fall test alike, and the reach never wraps round to below the height.
TEST_F(Heroes4, AMoveFromTheFarEndsOf32BitsStillFollowsTheFloor)
{
    LevelSpecs.GetContour = step_floor;
    const LongVector from[] = {{INT32_MIN + 10, 0, INT32_MIN + 10}, {INT32_MAX - 10, 0, INT32_MAX - 10},
                               {INT32_MIN, 0, 0}, {0, 0, INT32_MAX}};
    for (const LongVector &f : from) {
        SCOPED_TRACE(testing::Message() << "from " << f.x << ", " << f.z);
        Engines[1].drawn = f;
        pos(1) = {1080, 0, 0};
        EXPECT_EQ(HeroMovedDist(1), 1);
        EXPECT_EQ(pos(1).y, -60);
        Engines[1].drawn = f;
        pos(1) = {1080, 0, 0};
        SetHeroAction(1, HERO_ACT_IDLE);
        EXPECT_EQ(HeroTestFall(1), 0);
        EXPECT_EQ(Heroes[1].action, HERO_ACT_IDLE) << "still on the floor";
        EXPECT_EQ(pos(1).y, -60);
    }
}

// Move mode 2 with an x target of 0 never moves in x; mode 3 eases toward the target.
TEST_F(Heroes4, AxisMoveModes)
{
    Motions[2].move_mode = 2;
    Motions[2].x_step_up = 10;
    Motions[2].z_target = 25;
    Motions[2].z_step_up = 10;
    Motions[2].z_reverse = 1;
    for (int n = 0; n < 4; n++)
        DefMoveHero(2);
    EXPECT_EQ(pos(2).x, 2000);
    EXPECT_EQ(pos(2).z, -(10 + 20 + 25 + 25));
    Motions[3].move_mode = 3;
    Motions[3].x_target = 7;
    Motions[3].x_step_up = 3;
    Motions[3].x_step_down = 1;
    for (int n = 0; n < 4; n++)
        DefMoveHero(3);
    EXPECT_EQ(pos(3).x, 3000 + 3 + 6 + 7 + 7);
    Motions[3].x_target = 0;
    DefMoveHero(3);
    EXPECT_EQ(Motions[3].x_velocity, 6) << "eases down by the step down";
}
