// Player 1's keg bot on a hand-placed crystal arena: the way out of a pouncing egg's landing
// reach, worked out from the egg's flight (80 a frame along its angle, 19 frames from a pounce
// at height -300 rising at 100), and the press that takes it.
#include <gtest/gtest.h>

#include "game/modes/keg/keg_fixture.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "pc/autoplay/autoplay_bots.h"

namespace kegtest {
namespace {

struct KegBot : KegLevel {
    void SetUp() override
    {
        ModeLevel::SetUp();
        load(CHASE_LEVEL, 0x84); // the crystal door's round: the egg's challenge
        empty();
    }
    // An egg that has just pounced from (x, -300, z) along the angle.
    static NasObject *pouncing(int32_t x, int32_t z, int32_t angle)
    {
        NasObject *egg = make(CHASE_EGG_TYPE, 0, 0, 0);
        if (!egg)
            return nullptr;
        egg->first_engine->position = {x, -300, z};
        chase_word(egg, EGG_STATE) = EGG_POUNCING;
        chase_word(egg, EGG_SPEED) = -100;
        chase_word(egg, EGG_POUNCE) = angle;
        return egg;
    }
};

constexpr int32_t PLUS_X = 1024, MINUS_X = 3072, PLUS_Z = 0;

// From (0, -2656) along +z the egg lands at (0, -1136); from (1800, -2656) at (1800, -1136).
TEST_F(KegBot, RunsOutOfTheEggsLandingReachTheShortestWay)
{
    const struct {
        const char *what;
        int32_t egg_x;
        int32_t x, z; // player 1
        bool circling;
        int32_t want;
    } cases[] = {
        {"on the landing point: the first way out, +x", 0, 0, -1136, false, PLUS_X},
        {"300 to its +x: on along +x", 0, 300, -1136, false, PLUS_X},
        {"300 to its -x: on along -x", 0, -300, -1136, false, MINUS_X},
        {"100 past it along +z: on along +z", 0, 0, -1036, false, PLUS_Z},
        {"800 past it: still within the reach and margin", 0, 0, -336, false, PLUS_Z},
        {"801 past it: clear", 0, 0, -335, false, -1},
        {"far to the side: clear", 0, 1500, -1136, false, -1},
        {"a circling egg threatens nothing yet", 0, 0, -1136, true, -1},
        // +x would take player 1 past the arena's rim: the next shortest way, +z (801 against
        // -x's 901).
        {"by the rim the way inward", 1800, 1900, -1136, false, PLUS_Z},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        at(0, c.x, c.z);
        NasObject *egg = pouncing(c.egg_x, -2656, 0);
        ASSERT_NE(egg, nullptr);
        if (c.circling)
            chase_word(egg, EGG_STATE) = EGG_CIRCLING;
        EXPECT_EQ(ChaseEggFleeAngle(0), c.want);
        KillNAS(egg);
    }
}

TEST_F(KegBot, PlayerOnePressesTheWayOutAndNothingElse)
{
    at(0, 300, -1136);
    ASSERT_NE(pouncing(0, -2656, 0), nullptr);
    GameInfoState.CpuPlayers[0] = 0;
    ChasePlayerBot(0);
    EXPECT_EQ(Pads[0].forced, 1);
    EXPECT_EQ(Pads[0].forced_buttons, 0x20) << "Right alone: no coal dropped, so the hero runs at its fast speed";
    EXPECT_EQ(Pads[0].stick_angle, PLUS_X);
}

} // namespace
} // namespace kegtest
