// The tests' entry point. A program over the game hands the modes' rows to the engine's tables
// first, as the program's start-up does.
#include <gtest/gtest.h>

#include "pc/host_calls.h"

#ifdef ZP_TEST_MODES
#include "game/modes/modes.h"
#endif

int main(int argc, char **argv)
{
    host_calls_fill(); // as the program's start-up does
#ifdef ZP_TEST_MODES
    RegisterModes();
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
