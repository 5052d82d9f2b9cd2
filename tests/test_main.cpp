// The tests' entry point. A program over the game fills the tables the layers below call up
// through and hands the modes' rows to the engine's tables first, as the program's start-up does.
#include <gtest/gtest.h>

#include "pc/hookup.h"

#ifdef ZP_TEST_MODES
#include "game/front/frontscreens.h"
#include "game/modes/modes.h"
#endif

int main(int argc, char **argv)
{
    hook_up_layers();
#ifdef ZP_TEST_MODES
    RegisterModes();
    FrontRegisterScreens();
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
