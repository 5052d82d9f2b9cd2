// A whole run of the first boss fight (level 4) from the test archive with the mode's own
// computer hero (--bot): over the test data the minions' crates take the hero's last health, and
// the hero falls; it goes out when its hit timer ends (the fight is then lost, exit flags 1, at
// vblank V). A second run of the same fight beats the boss (--boss-beat, the column's fight-over
// bit) at V - 30, while the hero is still falling with no health left: the fight is decided for
// it. The round must finish as a won fight and the game go back to the warp room, rather than
// stand decided with the falling hero for good.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

TEST(FirstBossRun, AFightDecidedAsItsHeroFallsEndsAndReturns)
{
    Place place;
    ASSERT_TRUE(place.make());
    const Ended lost = run(place, {"--no-window", "--turbo", "--skip-intro", "--mode", "4", "--bot", "--frames", "9000",
                                   "--data", Archive});
    ASSERT_FALSE(lost.timed_out);
    ASSERT_EQ(lost.code, 0) << lost.err;
    const size_t out = lost.out.find("exit flags 1, ");
    ASSERT_NE(out, std::string::npos) << "expected the bot's hero to fall over the test data";
    const size_t at = lost.out.find("at vblank ", out);
    ASSERT_NE(at, std::string::npos);
    const int v = std::atoi(lost.out.c_str() + at + 10);
    ASSERT_GT(v, 600) << lost.out.substr(out, 80);

    const std::string beat = std::to_string(v - 30);
    const Ended end = run(place, {"--no-window", "--turbo", "--skip-intro", "--mode", "4", "--bot", "--boss-beat", beat,
                                  "--frames", std::to_string(v + 2000), "--data", Archive});
    ASSERT_FALSE(end.timed_out);
    ASSERT_EQ(end.code, 0) << end.err;
    const std::string tail = end.out.substr(end.out.size() > 3000 ? end.out.size() - 3000 : 0);
    const size_t beaten = end.out.find("boss beaten at vblank " + beat);
    ASSERT_NE(beaten, std::string::npos) << tail;
    ASSERT_TRUE(containing(end.out.substr(0, beaten), "exit flags 1,").empty()) << "the round ended before the beat";
    const size_t decided = end.out.find("exit flags 800,", beaten);
    ASSERT_NE(decided, std::string::npos) << "the beaten boss decides the fight\n" << tail;
    const size_t finished = end.out.find("exit flags 801,", decided);
    ASSERT_NE(finished, std::string::npos) << "expected the decided round to finish\n" << tail;
    EXPECT_NE(end.out.find("level: WARP ROOM", finished), std::string::npos) << "expected the room after the fight\n"
                                                                             << tail;
}

} // namespace
