// The adventure from the titles as a player goes through it, in runs of the program driven by
// player 1's presses: NEW GAME on the main menu, the new/load menu, the players menu and the
// character select lead into warp room 1 (level 33); a macro then walks the ring, turns into a
// lane, walks up to its door and presses CROSS there.
//
// In the test scenes (tools/testdata/hub.cpp) gateway n stands at bearing (n - 1) x 4096 / 12
// + 170. The hero (character 6, 45 a step) starts on the ring's middle (800) at bearing 0 and
// turns (45 x 4096) / ((800 x 1608) >> 8) = 36 a step. RIGHT for 10 vblanks (5 steps, 180)
// comes within 128 of gateway 1 (170, level 14, no requirement); RIGHT for 86 vblanks (43
// steps, 1548) within 128 of gateway 5 (1535, level 4, which needs 4 trophies: a new game has
// none). UP for 70 vblanks walks from 800 past the ring's edge (1000) into the lane and on to
// its door (1800), 23 steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

// The words of a turbo run: the menus into the adventure, then the walk `macro` from vblank 900.
std::vector<std::string> adventure_run(const std::string &macro, std::vector<std::string> more = {})
{
    std::vector<std::string> args = {"--no-window", "--frames", "2400", "--turbo", "--skip-intro"};
    for (const char *at : {"140", "170", "200", "240"})
        args.insert(args.end(), {"--press", at, "4000"});
    args.insert(args.end(), {"--macro", "900", macro, "--macro-until", "1070"});
    args.insert(args.end(), more.begin(), more.end());
    args.insert(args.end(), {"--data", Archive});
    return args;
}

// The levels loaded, in order, from the log's "mode N loaded" lines.
std::vector<int> loaded(const std::string &out)
{
    std::vector<int> levels;
    for (const std::string &line : starting_with(out, "mode ")) {
        int n = -1;
        if (line.find(" loaded at vblank ") != std::string::npos && std::sscanf(line.c_str(), "mode %d", &n) == 1)
            levels.push_back(n);
    }
    return levels;
}

struct WalkCase {
    const char *name;
    const char *macro;
    std::vector<std::string> more;
    std::vector<int> levels;
};

TEST(HubRun, NewGameLeadsIntoTheFirstWarpRoomWhoseDoorsOpenByTheirRequirements)
{
    const WalkCase cases[] = {
        {"the first door opens", "20:10;10:70;0:10;4000:4", {}, {40, 33, 14}},
        {"the boss door stays shut", "20:86;10:70;0:10;4000:4", {}, {40, 33}},
        {"the boss door with the all-levels cheat", "20:86;10:70;0:10;4000:4", {"--cheats", "2000"}, {40, 33, 4}},
        {"between two gateways no lane opens", "10:70;0:10;4000:4", {}, {40, 33}},
    };
    for (const WalkCase &c : cases) {
        Place place;
        ASSERT_TRUE(place.make());
        const Ended e = run(place, adventure_run(c.macro, c.more));
        ASSERT_EQ(e.code, 0) << c.name << "\n" << e.err;
        EXPECT_EQ(loaded(e.out), c.levels) << c.name << "\n" << e.out;
    }
}

} // namespace
