// The tests' entry point. A program over the game hands the modes' rows to the engine's tables
// first, as the program's start-up does.
#include <gtest/gtest.h>

#include "pc/host_calls.h"

#ifdef ZP_TEST_MODES
#include "game/front/frontscreens.h"
#include "game/modes/modes.h"
#include "pc/shellcalls.h"
#endif
#include "pc/draw_outside_fill.h"

int main(int argc, char **argv)
{
    draw_outside_fill();
    host_calls_fill(); // as the program's start-up does
#ifdef ZP_TEST_MODES
    RegisterModes();
    FrontRegisterScreens();
    shell_calls_fill();
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
