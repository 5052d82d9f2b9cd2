// The built program's character select with the test hero packs, driven by player 1's presses:
// the pack heroes' row shows the made heroes, a person picks one and plays it in its preferred
// base hero's place, and with more packs than the row's four cards the row scrolls and the game
// plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/files_fixture.h"
#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
const std::string HeroMods = ZP_TESTDATA_DIR "/heromods";

// Console pad bits, as --press takes them (base 16).
const char *const Down = "40", *const Right = "20", *const Cross = "4000";

struct Press {
    int at;
    const char *bits;
};

class ProgramHeroSelect : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(place.make());
        mods = place.root.path() + "/mods";
        std::filesystem::copy(HeroMods, mods, std::filesystem::copy_options::recursive);
    }
    // Another pack like blue_fox under its own id.
    void copy_fox(const std::string &id)
    {
        const std::string heroes = mods + "/testheroes/heroes/";
        std::filesystem::copy(heroes + "blue_fox", heroes + id, std::filesystem::copy_options::recursive);
        std::ifstream in(heroes + id + "/hero.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        const size_t at = json.find("\"blue_fox\"");
        ASSERT_NE(at, std::string::npos);
        json.replace(at, 10, "\"" + id + "\"");
        std::ofstream(heroes + id + "/hero.json") << json;
    }
    // From the titles into a battle's character select (one person), then the presses given,
    // then on through the level select, team mode and the battle options into the jungle arena.
    Ended play(const std::vector<Press> &at_select, int frames = 1400)
    {
        std::vector<Press> p = {{140, Down}, {170, Cross}, {200, Cross}};
        p.insert(p.end(), at_select.begin(), at_select.end());
        for (int k = 0; k < 3; k++)
            p.push_back({at_select.back().at + 300 + 40 * k, Cross});
        std::vector<std::string> args = {"--no-window", "--turbo", "--skip-intro", "--frames", std::to_string(frames)};
        for (const Press &q : p)
            args.insert(args.end(), {"--press", std::to_string(q.at), q.bits});
        args.insert(args.end(), {"--data", Archive, "--mods-dir", mods, "--mod", "testheroes"});
        return run(place, args);
    }
    Place place;
    std::string mods;
};

// Player 1's cursor starts on card 6 (hero 6) in these runs: three steps right reach the pack
// row's second card, blue_fox (big_box is refused, so its card is taken).
TEST_F(ProgramHeroSelect, APersonPicksAPackHero)
{
    Ended end = play({{240, Right}, {270, Right}, {300, Right}, {330, Cross}});
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_EQ(end.code, 0) << end.out << end.err;
    EXPECT_EQ(starting_with(end.out, "extra heroes: on show"),
              (std::vector<std::string>{"extra heroes: on show from 1 of 2: big_box blue_fox"}))
        << end.out;
    EXPECT_EQ(starting_with(end.out, "extra heroes: player"),
              (std::vector<std::string>{"extra heroes: player 1 is blue_fox, in hero 2's place: on foot"}))
        << end.out;
    const std::vector<std::string> levels = starting_with(end.out, "level: JUNGLE PLOM");
    ASSERT_EQ(levels.size(), 1u) << end.out;
    EXPECT_NE(levels[0].find("heroes 2 "), std::string::npos) << "blue_fox prefers hero 2: " << levels[0];
    EXPECT_TRUE(containing(end.out, "UNKNOWN FRAME").empty()) << end.out;
}

// Seven packs on four cards: the row shows the first four; stepping right off the fourth card
// scrolls it by one; the fifth pack is picked from there (and a computer player takes another).
TEST_F(ProgramHeroSelect, MorePacksThanCardsScrollTheRow)
{
    for (const char *id : {"fox_a", "fox_b", "fox_c", "fox_d", "fox_e"})
        copy_fox(id);
    std::vector<Press> p;
    for (int k = 0; k < 6; k++)
        p.push_back({240 + 30 * k, Right});
    p.push_back({240 + 30 * 6 + 20, Cross});
    Ended end = play(p, 1700);
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_EQ(end.code, 0) << end.out << end.err;
    const std::vector<std::string> shows = starting_with(end.out, "extra heroes: on show");
    ASSERT_EQ(shows.size(), 2u) << end.out;
    EXPECT_EQ(shows[0], "extra heroes: on show from 1 of 7: big_box blue_fox fox_a fox_b");
    EXPECT_EQ(shows[1], "extra heroes: on show from 2 of 7: blue_fox fox_a fox_b fox_c");
    EXPECT_EQ(starting_with(end.out, "extra heroes: player"),
              (std::vector<std::string>{"extra heroes: player 1 is fox_c, in hero 2's place: on foot",
                                        "extra heroes: player 3 is fox_b, in hero 1's place: on foot"}))
        << end.out;
    EXPECT_EQ(starting_with(end.out, "level: JUNGLE PLOM").size(), 1u) << "the game plays on";
}

} // namespace
