// The crate levels load and run with their four heroes.
#include "plom_fixture.h"

namespace plomtest {

struct PlomLoad : PlomLevel, testing::WithParamInterface<int16_t> {};

TEST_P(PlomLoad, LevelRunsWithFourHeroes)
{
    load(GetParam());
    for (int h = 0; h < 4; h++)
        EXPECT_NE(Heroes[h].object, nullptr) << "hero " << h << " on level " << GetParam();
    run(30);
    EXPECT_EQ(ProcessControl.current, &RetryProcess);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlomLoad, testing::Values<int16_t>(0, 1, 2, 3));

} // namespace plomtest
