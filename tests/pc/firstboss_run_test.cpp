// A whole run of the first boss fight (level 4) from the test archive with the mode's own
// computer hero (--bot): over the test data the minions' crates take the hero's last health
// at about vblank 2600, and the hero falls; the boss is beaten (--boss-beat, the column's fight-
// over bit) while the hero is still falling, so the fight is decided for a hero with no health
// left. The round must finish as a won fight and the game go back to the warp room, rather
// than stand decided with the falling hero for good.
#include <gtest/gtest.h>

#include <string>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

TEST(FirstBossRun, AFightDecidedAsItsHeroFallsEndsAndReturns)
{
    Place place;
    ASSERT_TRUE(place.make());
    const Ended end = run(place, {"--no-window", "--turbo", "--skip-intro", "--mode", "4", "--bot", "--boss-beat", "2700",
                                  "--frames", "5000", "--data", Archive});
    ASSERT_FALSE(end.timed_out);
    ASSERT_EQ(end.code, 0) << end.err;
    const std::string tail = end.out.substr(end.out.size() > 3000 ? end.out.size() - 3000 : 0);
    // The case is reached: the hero has no health left and the round is still open when the
    // boss is beaten.
    const size_t beaten = end.out.find("boss beaten at vblank 2700");
    ASSERT_NE(beaten, std::string::npos) << tail;
    const std::string before = end.out.substr(0, beaten);
    ASSERT_FALSE(containing(before, "hero health 0, exit 0").empty()) << "expected the hero fallen by then\n" << before;
    ASSERT_TRUE(containing(before, "exit flags 1,").empty()) << "the round ended before the boss was beaten";
    const size_t decided = end.out.find("exit flags 800,", beaten);
    ASSERT_NE(decided, std::string::npos) << "the beaten boss decides the fight\n" << tail;
    const size_t finished = end.out.find("exit flags 801,", decided);
    ASSERT_NE(finished, std::string::npos) << "expected the decided round to finish\n" << tail;
    EXPECT_NE(end.out.find("level: WARP ROOM", finished), std::string::npos) << "expected the room after the fight\n"
                                                                             << tail;
}

} // namespace
