// The tests' entry point. A program over the game hands the modes' rows to the engine's tables
// first, as the program's start-up does.
#include <gtest/gtest.h>

#ifdef ZP_TEST_MODES
#include "game/modes/modes.h"
#include "pc/front_hooks.h"
#endif

int main(int argc, char **argv)
{
#ifdef ZP_TEST_MODES
    RegisterModes();
    front_hooks_fill();
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
