// The built program run with mods: a mod folder replacing an entry shows the
// mods' log lines, a mod that can't be used is reported and the game plays on,
// and the dumps still show the disc's own data (they run before the mods).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/files_fixture.h"
#include "program_fixture.h"

namespace {

using namespace progfix;

// Runs the program against a mods folder that SetUp builds, and judges each run by its exit code,
// its log lines and the entry it dumps. The folder mixes a usable replacement, a broken patch, an
// unreadable zip and a second replacement of the same entry. A run is pointed at that folder only
// by --mods-dir, so a test can also leave it out.
const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

class ProgramMods : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(place.make());
        mods = place.root.path() + "/mods";
        spit(mods + "/Blue/files/8D", "the mod's bytes for 8D\n");
        spit(mods + "/Blue/files/8E.bps", "not a patch, and long enough to be read as one");
        spit(mods + "/Blue/mod.json", "{\"name\": \"Blue Mod\", \"author\": \"Ann\"}");
        // Begins with a zip's local header signature but has no central directory, so it's listed
        // as a mod and reported as unreadable.
        spit(mods + "/Bad.zip", "PK\x03\x04 and nothing of a zip after it");
        spit(mods + "/Later/files/8D", "the later mod's bytes");
    }
    Place place;
    std::string mods;
};

TEST_F(ProgramMods, AModReplacingAnEntryIsLoggedAndTheGamePlaysOn)
{
    Ended end = run(place, {"--no-window", "--frames", "30", "--data", Archive, "--mods-dir", mods, "--mod", "blue",
                            "--mod", "later"});
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(last_line(end.out), "30 vblanks");
    // Blue counts both its files, even the patch that's refused. 8D is replaced by two mods and 8E
    // by none, so the total checked below is 1, not 3. The space in "mod " keeps that "mods: "
    // line out of this list.
    std::vector<std::string> want = {
        "mod Bad.zip (Bad): off, 0 textures, 0 files, 0 heroes, NOT A ZIP IT CAN READ",
        "mod Blue (Blue Mod by Ann): on, 0 textures, 2 files, 0 heroes",
        "mod Later (Later): on, 0 textures, 1 files, 0 heroes",
    };
    EXPECT_EQ(starting_with(end.out, "mod "), want) << end.out;
    EXPECT_EQ(starting_with(end.out, "mods: "), std::vector<std::string>{"mods: 1 of the archive's files replaced"})
        << end.out;
    EXPECT_EQ(end.err, "mod Blue: files/8E.bps: NOT A PATCH IT CAN READ\n");
    EXPECT_EQ(place.left(), "") << "a test run writes nothing, mods or not";
}

TEST_F(ProgramMods, WithoutModsDirATestRunLooksForNoMods)
{
    // A decoy: if the program searched its working folder by itself, a "mod " line would show it.
    spit(place.cwd + "/mods/Here/files/8D", "in the working folder");
    Ended end = run(place, {"--no-window", "--frames", "5", "--data", Archive});
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_TRUE(starting_with(end.out, "mod ").empty()) << end.out;
}

TEST_F(ProgramMods, DumpsShowTheDiscsOwnEntry)
{
    const std::string to = place.root.path() + "/8D.bin";
    Ended end = run(place, {"--no-window", "--data", Archive, "--mods-dir", mods, "--mod", "Blue", "--dump-read", "8D", to});
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_TRUE(starting_with(end.out, "mod ").empty()) << "mods are read after the dumps: " << end.out;
    Bytes got = slurp_bytes(to);
    std::string mod_bytes = "the mod's bytes for 8D\n";
    // The mod's text is 23 bytes long, so the size alone tells the two apart.
    EXPECT_EQ(got.size(), 11800u) << "expected the disc's 11800 bytes of entry 8D";
    EXPECT_NE(std::string(got.begin(), got.end()), mod_bytes);
}

} // namespace
