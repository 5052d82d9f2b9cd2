// Player 1's ring bot on a hand-placed floor: its targets by weighted distance, the balloons
// that are dangers, and the buttons it presses close up.
#include <gtest/gtest.h>

#include <functional>

#include "game/modes/ring/spin_fixture.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "pc/autoplay/autoplay_bots.h"

namespace spintest {
namespace {

// In the cases below UP goes with angle 0 (+z), RIGHT with 1024 (+x) and DOWN with 2048 (-z);
// SQUARE strikes a box and CROSS starts a flip.
constexpr int UP = 0x10, RIGHT = 0x20, DOWN = 0x40, SQUARE = 0x8000, CROSS = 0x4000;

struct RingBot : SpinLevel {
    // Puts every case on the same bare floor with no claim running. It must come before a case's
    // layout, which may set the timer, the owner or hero 1's fields again.
    void open()
    {
        load(SPIN_LEVEL);
        bare();
        GameInfoState.PauseBits = 0;
        for (int h = 0; h < 4; h++) {
            Heroes[h].powerup = 0;
            Heroes[h].status = 0;
            Heroes[h].action = 0;
            // Heroes 2 to 4 stay parked at x 24000, 28000 and 32000, far from the objects; player
            // 1 is then moved to the origin, so an object's distance can be read straight from its
            // x and z.
            Heroes[h].model_engine->position = {20000 + 4000 * h, -16, 20000};
        }
        Heroes[0].model_engine->position = {0, -16, 0};
        SpinBalloonTimer = 0;
        SpinBalloonOwner = 0;
    }
};

// A floating ring object of kind at (x, z), a balloon's owner as given, at the height given.
NasObject *object(int kind, int32_t x, int32_t z, int16_t owner = 0, int32_t y = -784, uint16_t state = SPIN_ST_FLOAT)
{
    // The object is made in its start state and plotted once before the wanted state, owner and
    // position are written, so these hold whatever the plot step set.
    NasObject *o = kind == SPIN_HAZARD_KIND ? CreateHazard(0, 1600, kind, SPIN_ST_START)
                                            : CreateBalloon(0, 1600, kind, SPIN_ST_START);
    EXPECT_NE(o, nullptr);
    // EXPECT_NE lets the function go on, and ASSERT_NE can't be used in a function that returns a
    // value, hence the separate null check.
    if (!o)
        return nullptr;
    if (kind == SPIN_HAZARD_KIND)
        PlotHazardType(o);
    else
        PlotBalloon(o);
    SpinObject *so = spin_object(o);
    so->state = state;
    if (kind != SPIN_HAZARD_KIND && kind != SPIN_SPECIAL_KIND)
        so->owner = owner;
    o->first_engine->position = {x, y, z};
    return o;
}

struct Case {
    const char *what;
    int32_t frame;
    std::function<void()> layout;
    int buttons;
    // Angle 0 is a real direction, so no target needs a negative mark.
    int angle; // -1: no target
};

TEST_F(RingBot, TargetsDangersAndButtons)
{
    const Case cases[] = {
        {"own balloon far: toward it", 1, [] { object(8, 0, 1000); }, UP, 0},
        {"own balloon within 384: a flip", 1, [] { object(8, 0, 300); }, UP | CROSS, 0},
        {"another's balloon within 320: no flip", 1, [] { object(8, 0, 300); object(9, 100, 0, 1); }, UP, 0},
        {"another's balloon at 320: flips", 1, [] { object(8, 0, 300); object(9, 320, 0, 1); }, UP | CROSS, 0},
        {"another's balloon is no target", 1, [] { object(9, 0, 300, 2); }, 0, -1},
        {"during the claim with no owner: every balloon a target", 1,
         [] { SpinBalloonTimer = 50; object(9, 0, 300, 1); }, UP | CROSS, 0},
        {"during another's claim: every balloon a danger", 1,
         [] { SpinBalloonTimer = 50; SpinBalloonOwner = 2; object(8, 0, 300); }, 0, -1},
        // The box: 300 - 512 = -212 beats the balloon's 200; struck on odd frames.
        {"a box near, odd frame", 1, [] { object(8, 0, 200); object(2, 300, 0); }, RIGHT | SQUARE, 1024},
        {"a box near, even frame", 2, [] { object(8, 0, 200); object(2, 300, 0); }, RIGHT, 1024},
        {"no box while holding a power-up", 1,
         [] { Heroes[0].powerup = 19; object(8, 0, 200); object(2, 300, 0); }, UP | CROSS, 0},
        // The special balloon: 1000 - 768 = 232 beats the balloon's 900.
        {"the special balloon", 1, [] { object(8, 900, 0); object(12, 0, -1000); }, DOWN, 2048},
        {"the special balloon too high", 1, [] { object(8, 900, 0); object(12, 0, -1000, 0, -897); }, RIGHT, 1024},
        {"a balloon at -896 is low enough", 1, [] { object(8, 0, 1000, 0, -896); }, UP, 0},
        {"a balloon not floating", 1, [] { object(8, 0, 300, 0, -784, SPIN_ST_DROP); }, 0, -1},
        // Equal values: the first in the object list, the one made last.
        {"equal distances: the first in the list", 1, [] { object(8, 0, 1000); object(8, 1000, 0); }, RIGHT, 1024},
        {"the box linked to player 1's model is no target", 1,
         [] {
             // The box at 300 would score 300 - 512 = -212 and win; linked both ways to the model
             // it drops out, and the balloon at 200 gets the flip.
             object(8, 0, 200);
             EngineRecord *box = object(2, 300, 0)->first_engine;
             Heroes[0].model_engine->partner = box;
             box->partner = Heroes[0].model_engine;
         },
         UP | CROSS, 0},
        {"in a flip: no button", 1, [] { Heroes[0].action = 52; object(8, 0, 300); }, UP, 0},
        {"falling: no button", 1, [] { Heroes[0].action = 53; object(2, 0, 300); }, UP, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open();
        c.layout();
        // Set after the layout, since the frame's parity decides whether a near box is struck.
        GameFrameCount = c.frame;
        // Cleared so that the 1 expected below can only come from this call.
        Pads[0].forced = 0;
        ring_play(0);
        EXPECT_EQ(Pads[0].forced, 1);
        EXPECT_EQ(Pads[0].forced_buttons, c.buttons);
        EXPECT_EQ(spin_ai_record(0)->state, 2);
        if (c.angle >= 0) {
            EXPECT_EQ(Pads[0].stick_angle, c.angle);
            EXPECT_EQ(spin_ai_record(0)->angle, c.angle);
        }
        // A fresh fixture for each case, so no objects or links carry over; the closing SetUp
        // pairs with the TearDown that gtest runs itself after the test.
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace spintest
