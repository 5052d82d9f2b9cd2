// The water track's piston boxes worked out by hand: the outcode, the gap and the push of a
// point against a box (faces, corners, the top, a turned piece, the three modes), the move's
// push and knock-back by a rising piston, and the computer player's jump at a piston's side.
#include <gtest/gtest.h>

#include "game/core/mal.h"
#include "game/load/dbase.h"
#include "game/modes/race/race.h"
#include "race_fixture.h"
#include "render/layer/subobject.h"
#include "tools/testdata/testdata.h"

extern RacePiston RacePistons[RACE_PISTONS];

namespace racetest {

namespace {

// A piece showing a model whose first box is the six words given (min x, bottom, min z, max x,
// top, max z), at (x, 0, z) with the yaw given.
struct BoxPiece {
    DbaseEntry entry{};
    SubObject sub{};
    uint8_t *block = nullptr;
    BoxPiece(const CollisionBox &box, int32_t count, int32_t x, int32_t z, int16_t yaw)
    {
        const int32_t bytes = td_box_model_bytes(count);
        block = (uint8_t *)mal_alloc((uint32_t)bytes, &MainHeap);
        EXPECT_EQ(td_box_model_write(block, bytes, &box, count), bytes);
        entry.model = block;
        sub.model = &entry;
        sub.frame = FRAME_SUBMODEL | 1;
        sub.x = x;
        sub.z = z;
        sub.rs.angles.y = yaw;
    }
    ~BoxPiece()
    {
        if (block)
            mal_free(block, &MainHeap);
    }
};

constexpr CollisionBox Box = {-100, 0, -200, 100, -300, 200, 0};

} // namespace

using RacePistonBox = RaceLevel;

TEST_F(RacePistonBox, OutcodesGapsAndPushes)
{
    race(RACE_LEVEL_WATER);
    BoxPiece piece(Box, 1, 1000, 0, 0);
    struct Case {
        LongVector at;
        int32_t mode, code;
        LongVector moved; // the target after the call (it starts at the point)
    } cases[] = {
        {{1150, -100, 0}, 0, 1, {1356, -100, 0}},        // past max x by 50: out to 256
        {{850, -100, 0}, 0, 2, {644, -100, 0}},          // before min x by 50
        {{1000, -100, -250}, 0, 4, {1000, -100, -456}},  // the near face (min z)
        {{1000, -100, 450}, 0, 8, {1000, -100, 456}},    // past max z by 250: 6 more
        {{1000, -100, 460}, 0, -1, {1000, -100, 460}},   // 260 away: too far
        {{1130, -100, -240}, 0, 5, {1336, -100, -446}},  // a corner 30, 40 off: 50, 206 both ways
        {{1000, -400, 0}, 0, 16, {1000, -556, 0}},       // 100 above the top: lifted 156
        {{1130, -400, -240}, 0, 21, {1130, -556, -240}}, // above and off a corner: the height gap
        {{1150, -400, 0}, 0, -1, {1150, -400, 0}},       // above and off a face: none
        {{1000, -100, 0}, 0, -1, {1000, -100, 0}},       // inside
        {{1150, -100, 0}, 1, 1, {1150, -100, 0}},        // mode 1 only tests
        {{1400, -100, 0}, 2, 1, {1400, -100, 0}},        // 300 away: near in mode 2
        {{1400, -100, 0}, 0, -1, {1400, -100, 0}},       // but not in mode 0
    };
    for (const Case &c : cases) {
        LongVector t = c.at;
        EXPECT_EQ(RaceXZBoxToSphere(&piece.sub, &c.at, c.mode, &t), c.code)
            << c.at.x << "," << c.at.y << "," << c.at.z << " mode " << c.mode;
        EXPECT_EQ(t.x, c.moved.x) << c.at.x << "," << c.at.z;
        EXPECT_EQ(t.y, c.moved.y) << c.at.x << "," << c.at.z;
        EXPECT_EQ(t.z, c.moved.z) << c.at.x << "," << c.at.z;
    }
}

TEST_F(RacePistonBox, ATurnedPieceTurnsThePointAndThePush)
{
    race(RACE_LEVEL_WATER);
    // A quarter turn: world -z is the box's +x.
    BoxPiece piece(Box, 1, 0, 0, 1024);
    const LongVector at = {0, -100, -150};
    LongVector t = at;
    EXPECT_EQ(RaceXZBoxToSphere(&piece.sub, &at, 0, &t), 1);
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.z, -356);
}

TEST_F(RacePistonBox, APieceWithoutABoxGivesZero)
{
    race(RACE_LEVEL_WATER);
    BoxPiece piece(Box, 0, 0, 0, 0);
    const LongVector at = {5000, 0, 5000};
    LongVector t = at;
    EXPECT_EQ(RaceXZBoxToSphere(&piece.sub, &at, 0, &t), 0);
    EXPECT_EQ(t.x, 5000);
    EXPECT_EQ(RaceXZBoxToSphere(nullptr, &at, 0, &t), 0);
}

using RacePistons_ = RaceLevel;

// A piston box across the track on the +z side of the centre: local x -200..200, z 2000..2400.
constexpr CollisionBox TrackBox = {-200, 0, 2000, 200, -600, 2400, 0};

// Takes the level's piston boxes away for the test's own and puts them back after it.
struct NoPistons {
    SubObject *kept[RACE_PISTONS];
    NoPistons()
    {
        for (int i = 0; i < RACE_PISTONS; i++) {
            kept[i] = RaceSpinnerBoxes[i];
            RaceSpinnerBoxes[i] = nullptr;
        }
    }
    ~NoPistons()
    {
        for (int i = 0; i < RACE_PISTONS; i++)
            RaceSpinnerBoxes[i] = kept[i];
    }
};

TEST_F(RacePistons_, ARisingPistonKnocksAHeroInFrontOfItsNearFaceAway)
{
    race(RACE_LEVEL_WATER);
    park();
    BoxPiece piece(TrackBox, 1, 0, 0, 0);
    const NoPistons none;
    RaceSpinnerBoxes[0] = &piece.sub;
    struct Case {
        int32_t state;
        int32_t vel_z, z; // after one move from (0, floor, 1900) at rest
    } cases[] = {
        {1, -24576, 1648}, // rising: pushed out to 1744, then 96 a frame toward the centre
        {3, 0, 1744},      // holding: pushed out only
        {0, 0, 1744},      // down: its box still pushes
    };
    for (const Case &c : cases) {
        RacePistons[0].state = c.state;
        place(0, 0, 1900);
        RaceHeroExt *x = race_ext(0);
        x->velX = x->velZ = 0;
        Heroes[0].motion->x_target = Heroes[0].motion->z_target = 0;
        RaceMoveHero(0);
        EXPECT_EQ(x->velX, 0) << "state " << c.state;
        EXPECT_EQ(x->velZ, c.vel_z) << "state " << c.state;
        EXPECT_EQ(Heroes[0].model_engine->position.z, c.z) << "state " << c.state;
    }
}

TEST_F(RacePistons_, TheComputerPlayerJumpsAtAPistonsSide)
{
    race(RACE_LEVEL_WATER);
    park();
    BoxPiece piece(TrackBox, 1, 0, 0, 0);
    const NoPistons none;
    struct Case {
        int32_t x, z;
        int16_t yaw;
        bool piston, jumps;
    } cases[] = {
        {300, 2200, 1024, true, true},   // 64 ahead (along -x): 36 past max x
        {600, 2200, 1024, true, false},  // 336 past: too far
        {0, 1900, 2048, true, false},    // 64 ahead (along +z): before the near face
        {300, 2200, 1024, false, false}, // no piston found
    };
    for (const Case &c : cases) {
        RaceSpinnerBoxes[0] = c.piston ? &piece.sub : nullptr;
        place(0, c.x, c.z);
        Heroes[0].model_engine->rs.angles.y = c.yaw;
        race_bot_pad(0) = 0;
        EXPECT_EQ(RaceAI_SpinnerBrake(0), c.jumps ? 1 : 0) << c.x << "," << c.z;
        EXPECT_EQ((race_bot_pad(0) & RACE_PAD_JUMP) != 0, c.jumps) << c.x << "," << c.z;
    }
}

// The dodge at pistons that no rule calls: near any face of a box (the near face too) circle and
// left are set and right cleared.
TEST_F(RacePistons_, TheDodgeAtPistonsSteersLeftAndFires)
{
    race(RACE_LEVEL_WATER);
    park();
    BoxPiece piece(TrackBox, 1, 0, 0, 0);
    const NoPistons none;
    struct Case {
        int32_t x, z;
        int16_t yaw;
        bool piston, dodges;
    } cases[] = {
        {300, 2200, 1024, true, true},   // 36 past max x
        {600, 2200, 1024, true, false},  // too far
        {0, 1900, 2048, true, true},     // before the near face
        {300, 2200, 1024, false, false}, // no piston
    };
    for (const Case &c : cases) {
        RaceSpinnerBoxes[0] = c.piston ? &piece.sub : nullptr;
        place(0, c.x, c.z);
        Heroes[0].model_engine->rs.angles.y = c.yaw;
        race_bot_pad(0) = RACE_PAD_RIGHT;
        EXPECT_EQ(RaceAI_DodgeSpinners(0), c.dodges ? 1 : 0) << c.x << "," << c.z;
        const uint32_t expect = c.dodges ? RACE_PAD_CIRCLE | RACE_PAD_LEFT : RACE_PAD_RIGHT;
        EXPECT_EQ(race_bot_pad(0), expect) << c.x << "," << c.z << ": expected pad " << expect << ", got "
                                           << race_bot_pad(0);
    }
}

} // namespace racetest
