// A whole run of the mallet mode's level from the test archive with a computer player: the
// stools burst, are smashed and rise, the crates are smashed and the loser leaves, and each
// puff finds its effect script in the mode's prop entry, so no script request is refused.
#include <gtest/gtest.h>

#include <string>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

TEST(MalletRun, EveryPuffFindsItsEffectScript)
{
    Place place;
    ASSERT_TRUE(place.make());
    Ended end = run(place, {"--no-window", "--turbo", "--frames", "8000", "--mode", "29", "--bot", "--data", Archive});
    ASSERT_FALSE(end.timed_out);
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_NE(end.out.find("mode 29 loaded at vblank"), std::string::npos) << end.out;
    EXPECT_NE(end.out.find("8000 vblanks"), std::string::npos) << end.out;
    EXPECT_EQ(end.out.find("out of range"), std::string::npos) << end.out;
}

} // namespace
