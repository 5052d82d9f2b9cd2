// Whole runs of the first boss fight (level 4) from the test archive with the mode's own
// computer hero (--bot): over the test data its last health goes as the finishing column comes
// down, so the fight is decided for a hero that is falling; the hero takes its win, the round
// finishes and the game leaves the fight for the warp room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

TEST(FirstBossRun, AFightDecidedAsItsHeroFallsEndsAndReturns)
{
    Place place;
    ASSERT_TRUE(place.make());
    const Ended end = run(place, {"--no-window", "--turbo", "--skip-intro", "--mode", "4", "--bot", "--frames", "9000",
                                  "--data", Archive});
    ASSERT_FALSE(end.timed_out);
    ASSERT_EQ(end.code, 0) << end.err;
    const std::string tail = end.out.substr(end.out.size() > 3000 ? end.out.size() - 3000 : 0);
    const size_t decided = end.out.find("exit flags 800, boss health 5,");
    ASSERT_NE(decided, std::string::npos) << "the column decides the fight\n" << tail;
    const size_t finished = end.out.find("exit flags 801,", decided);
    ASSERT_NE(finished, std::string::npos) << "expected the decided round to finish\n" << tail;
    EXPECT_NE(end.out.find("level: WARP ROOM", finished), std::string::npos) << "expected the room after the fight\n"
                                                                             << tail;
    EXPECT_TRUE(containing(end.out, "hero health 0, exit 800").empty()) << "the round stood decided and unfinished";
}

} // namespace
