// The built program with the test hero packs: --dump-hero writes the made files, --add-hero turns
// a pack's mod on for later runs, the hero cache makes a second start make nothing again (and a
// changed pack or a damaged cache file makes it again), and a pack over the limits is refused
// with its line while the game plays on.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/files_fixture.h"
#include "program_fixture.h"
#include "tools/testdata/heropack.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
const std::string HeroMods = ZP_TESTDATA_DIR "/heromods";

// Ends at a comma because it is matched as a prefix, so whatever the program prints after the
// texture count is left open. It and FoxFromCache part after "made, ", so neither can match the
// other's line.
const char *const FoxMade = "hero packs: blue_fox made, 204 triangles, 408 vertices, 18 bones, 3 clips, 1 textures, ";
const char *const FoxFromCache = "hero packs: blue_fox made, from the cache";
// The pack is one vertex over the limit (4097 against 4096) while its 204 triangles are far below
// 1365, so the vertex count alone gets it refused.
const char *const BigLimits =
    "hero packs: big_box has 4097 vertices and 204 triangles: the game draws 4096 and 1365 at most";

// Reads a little-endian word. An offset too near the end gives 0xFFFFFFFF, so a short file fails a
// comparison instead of being read out of bounds. Where 0xFFFFFFFF is itself the expected value,
// the size must be checked first.
uint32_t u32_at(const Bytes &b, size_t at)
{
    return at + 4 <= b.size() ? (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 |
                                    (uint32_t)b[at + 3] << 24
                              : 0xFFFFFFFFu;
}

// The result is widened to 32 bits, so the 0xFFFFFFFF for a read past the end can't be mistaken
// for a stored 16-bit value, which is 0xFFFF at most.
uint32_t u16_at(const Bytes &b, size_t at)
{
    return at + 2 <= b.size() ? (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 : 0xFFFFFFFFu;
}

// GoogleTest builds a new fixture for each test, so folders, settings and cache carry over between
// the runs inside one test but not from one test to the next.
class ProgramHeroes : public testing::Test {
protected:
    void SetUp() override
    {
        // Must come first: the paths below are built from the root that make() creates. A fatal
        // failure here keeps the test body from running.
        ASSERT_TRUE(place.make());
        mods = place.root.path() + "/mods";
        // The tests work on a copy because one of them rewrites a pack in place. The packs lie
        // several folders down (testheroes/heroes/blue_fox), hence the recursive copy.
        std::filesystem::copy(HeroMods, mods, std::filesystem::copy_options::recursive);
        dump = place.root.path() + "/dump";
        ASSERT_EQ(mkdir(dump.c_str(), 0755), 0);
    }
    // The words of a short run with the test mod turned on by --mod, not by the settings. Each
    // call returns a new list, so a test can append its own words.
    std::vector<std::string> play(int frames = 5) const
    {
        return {"--no-window", "--frames", std::to_string(frames), "--data", Archive, "--mods-dir", mods,
                "--mod", "testheroes"};
    }
    // The names are joined by spaces. A folder that was never created reads "<missing>", which
    // differs from the empty text of an empty folder.
    std::string cache_files() const { return listing(place.user + "/herocache"); }
    Place place;
    std::string mods, dump;
};

TEST_F(ProgramHeroes, DumpHeroPrintsItsLineAndWritesTheMadeFiles)
{
    std::vector<std::string> args = play();
    args.insert(args.end(), {"--dump-hero", "blue_fox", dump});
    Ended end = run(place, args);
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_EQ(end.code, 0) << end.out << end.err;
    EXPECT_EQ(last_line(end.out), "dump-hero: blue_fox made") << end.out;
    // Every kind is made over the test archive (hero 1's kinds followed, each with its poses; the
    // polar bear ridden), and the game's rides are dumped beside them.
    EXPECT_EQ(listing(dump), "blue_fox_ball.hpv blue_fox_ball.pose blue_fox_ball_ride0.hpv blue_fox_dino.hpv "
                             "blue_fox_dino.pose blue_fox_foot.hpv blue_fox_foot.pose blue_fox_kegs.hpv "
                             "blue_fox_kegs.pose blue_fox_mallet.hpv blue_fox_mallet.pose blue_fox_pogo.hpv "
                             "blue_fox_pogo.pose blue_fox_polar.hpv blue_fox_race.hpv blue_fox_race.pose "
                             "blue_fox_splash.hpv blue_fox_splash.pose blue_fox_tank.hpv blue_fox_tank.pose "
                             "blue_fox_tank_ride0.hpv blue_fox_warp.hpv")
        << end.out;
    EXPECT_EQ(cache_files(), "<missing>") << "a dump neither reads nor writes the cache";

    // The viewer file: "HPV1", one picture of 64 x 64, the 204 faces of 32 bytes, 408 points and
    // three animations, the first RUN of 0.5 s: 0.5 x 30 + 0.5, + 1 = 16 frames.
    Bytes v = slurp_bytes(dump + "/blue_fox_foot.hpv");
    ASSERT_GT(v.size(), 16u);
    EXPECT_EQ(std::string(v.begin(), v.begin() + 4), "HPV1");
    EXPECT_EQ(u32_at(v, 4), 1u) << "pictures";
    EXPECT_EQ(u16_at(v, 8), 64u) << "picture width";
    EXPECT_EQ(u16_at(v, 10), 64u) << "picture height";
    // The head is 4 + 4 + 2 + 2 = 12 bytes and the picture takes 4 bytes a pixel, 16384 in all, so
    // the face count is at 16396.
    size_t at = 12 + 64 * 64 * 4;
    EXPECT_EQ(u32_at(v, at), 204u) << "faces";
    // Steps over the face count and 204 x 32 = 6528 bytes of faces, from 16396 to 22928, where the
    // point count stands.
    at += 4 + 204 * 32;
    EXPECT_EQ(u32_at(v, at), 408u) << "points";
    EXPECT_EQ(u32_at(v, at + 4), 3u) << "animations";
    // Covers the two counts (8 bytes) and the start of the first animation: a name field of 32
    // bytes and its frame count of 4. The name is read through a plain pointer below, without the
    // bounds check of u32_at.
    ASSERT_GT(v.size(), at + 8 + 36);
    EXPECT_STREQ((const char *)&v[at + 8], "RUN") << "the clip behind the foot prefix comes first";
    EXPECT_EQ(u32_at(v, at + 8 + 32), 16u) << "RUN's frames";

    // The pose file: "HPP1", 18 nodes, 408 vertices, no prop points, no held hand, not seated, 3 moves.
    Bytes p = slurp_bytes(dump + "/blue_fox_foot.pose");
    // The six words end at byte 28. Without this check a file cut before the fourth word would
    // still match the 0xFFFFFFFF expected there.
    ASSERT_GT(p.size(), 28u);
    EXPECT_EQ(std::string(p.begin(), p.begin() + 4), "HPP1");
    const uint32_t want[6] = {18, 408, 0, 0xFFFFFFFFu, 0, 3};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(u32_at(p, 4 + 4 * (size_t)i), want[i]) << "head word " << i;

    // Compares the whole list, so the three lines must come in this order and no other line may
    // mention big_box, even though the dump asked for blue_fox.
    EXPECT_EQ(containing(end.out, "big_box"),
              (std::vector<std::string>{"hero packs: big_box (BIG BOX), in testheroes, in slot 1", BigLimits,
                                        "bonus heroes: big_box isn't made (its pack)"}))
        << end.out;
}

TEST_F(ProgramHeroes, DumpHeroOfAHeroNotMadeEndsWithOne)
{
    // Two ways to have no hero: a pack that is found but refused for its size, and an id that no
    // pack has. Both must end alike.
    struct Case {
        const char *id, *line;
    } cases[] = {{"big_box", "dump-hero: big_box not made"}, {"nobody", "dump-hero: nobody not made"}};
    for (const Case &c : cases) {
        std::vector<std::string> args = play();
        args.insert(args.end(), {"--dump-hero", c.id, dump});
        Ended end = run(place, args);
        EXPECT_EQ(end.code, 1) << c.id << end.out;
        EXPECT_EQ(last_line(end.out), c.line) << end.out;
    }
}

TEST_F(ProgramHeroes, AddHeroTurnsTheModOnForLaterRuns)
{
    // The name is written to the settings with the capitals given here, yet the later run matches
    // it to the mod testheroes.
    Ended end = run(place, {"--add-hero", "TestHeroes"});
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(last_line(end.out), "add-hero: TestHeroes on") << end.out;
    EXPECT_NE(slurp(place.user + "/settings.ini").find("mod=on TestHeroes\n"), std::string::npos)
        << slurp(place.user + "/settings.ini");
    // A later run that reads the settings (not a test run) finds the mod on and its hero.
    end = run(place, {"--data", Archive, "--mods-dir", mods, "--dump-hero", "blue_fox", dump});
    EXPECT_EQ(end.code, 0) << end.out << end.err;
    // That run had no --mod, so "on" can only come from the settings.ini the first run left in the
    // same user folder.
    EXPECT_EQ(starting_with(end.out, "mod testheroes"),
              std::vector<std::string>{"mod testheroes (testheroes): on, 0 textures, 0 files, 2 heroes"})
        << end.out;
    EXPECT_EQ(last_line(end.out), "dump-hero: blue_fox made");
}

TEST_F(ProgramHeroes, ASecondStartLoadsTheCacheAndAChangedPackIsMadeAgain)
{
    Ended first = run(place, play());
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(starting_with(first.out, FoxMade).size(), 1u) << first.out;
    const std::string file = cache_files();
    ASSERT_EQ(file.find(' '), std::string::npos) << "one cache file: " << file;
    // Also rules out "<missing>", which has no space and would pass the check above.
    EXPECT_EQ(file.rfind("1.7.1-a7d3915b-1-", 0), 0u) << file;

    Ended second = run(place, play());
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(starting_with(second.out, FoxFromCache).size(), 1u) << second.out;
    EXPECT_TRUE(starting_with(second.out, FoxMade).empty()) << "made again: " << second.out;
    EXPECT_EQ(starting_with(second.out, "bonus heroes: blue_fox is made: a model on foot, riding a polar bear, on a "
                                        "pogo stick, in a Viziraviv car, in a tank, in a race cart, riding a fish, "
                                        "with a mallet, riding a dino, with a keg, on the podium")
                  .size(),
              1u)
        << second.out;

    // The order matters, as each case starts from the cache the one before left. "Nothing changed"
    // shows that the damaged file was replaced by a good one, and the last case keeps height 500
    // so that only the salt differs from the pack before it.
    struct Case {
        const char *what;
        void (*change)(const std::string &pack, const std::string &cache);
        bool made_again;
    } cases[] = {
        {"a damaged cache file", [](const std::string &, const std::string &cache) {
             Bytes b = slurp_bytes(cache);
             // Flipping bits with a nonzero mask always changes the byte, and the file keeps its
             // length, so only its contents can give the damage away.
             b[b.size() / 2] ^= 0x55;
             spit_bytes(cache, b);
         }, true},
        {"nothing changed", [](const std::string &, const std::string &) {}, false},
        {"another height in hero.json", [](const std::string &pack, const std::string &) {
             TdHeroPack form;
             form.height = 500;
             ASSERT_TRUE(td_write_hero_pack(pack.c_str(), form));
         }, true},
        {"one byte of the picture", [](const std::string &pack, const std::string &) {
             TdHeroPack form;
             form.height = 500;
             form.salt = 1;
             ASSERT_TRUE(td_write_hero_pack(pack.c_str(), form));
         }, true},
    };
    for (const Case &c : cases) {
        // Takes the first name listed. Only the first case uses the path, when the folder has just
        // been shown to hold one file.
        const std::string cache = place.user + "/herocache/" + cache_files().substr(0, cache_files().find(' '));
        c.change(mods + "/testheroes/heroes/blue_fox", cache);
        Ended end = run(place, play());
        EXPECT_EQ(end.code, 0) << c.what << end.err;
        // The two checks mirror each other: a remake has no from-cache line and one line with the
        // triangle count, a cache hit the reverse.
        EXPECT_EQ(starting_with(end.out, FoxFromCache).empty(), c.made_again) << c.what << end.out;
        EXPECT_EQ(containing(end.out, "blue_fox made, 204 triangles").size(), c.made_again ? 1u : 0u)
            << c.what << end.out;
    }
}

TEST_F(ProgramHeroes, TheCacheSwitchedOffWritesNothing)
{
    // The 0 means no file limit and is there only to reach the environment argument.
    Ended end = run(place, play(), 0, {"ZIBBOPLOM_HERO_CACHE=0"});
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(starting_with(end.out, FoxMade).size(), 1u) << end.out;
    EXPECT_EQ(cache_files(), "<missing>");
}

TEST_F(ProgramHeroes, APackOverTheLimitsIsRefusedAndTheGamePlaysOn)
{
    Ended end = run(place, play(120));
    ASSERT_FALSE(end.timed_out);
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(starting_with(end.out, BigLimits).size(), 1u) << end.out;
    // The run reached its last frame, so the refusal didn't cut it short.
    EXPECT_EQ(last_line(end.out), "120 vblanks") << end.out;
}

TEST_F(ProgramHeroes, ExtraHeroFindsAPackByItsId)
{
    std::vector<std::string> args = play();
    args.insert(args.end(), {"--extra-hero", "0", "blue_fox", "--extra-hero", "1", "nobody", "--extra-hero", "2",
                             "big_box", "--extra-hero", "3", "Blue_Fox"});
    Ended end = run(place, args);
    EXPECT_EQ(end.code, 0) << end.out;
    // Ids match exactly. big_box has a slot (its hero.json is sound), so it is named though not
    // made: the level start drops it.
    EXPECT_EQ(end.err, "--extra-hero: no extra hero called nobody\n"
                       "--extra-hero: no extra hero called Blue_Fox\n")
        << end.out;
    // The fox is both in a mod turned on and named for slot 0, which must not make it twice.
    EXPECT_EQ(containing(end.out, "blue_fox made, 204 triangles").size(), 1u) << "made once: " << end.out;
}

} // namespace
