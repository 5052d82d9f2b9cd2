// Pictures of the wide view's side filling: the built program in a window on the private X
// server plays a level of the test archive in a 1280 x 720 window and takes a screenshot; with
// no wide view the picture is the same byte for byte whatever the tuning variables say, and in
// a wide view each kind of filling puts something into the strips beside the 4:3 frame.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pc/window/picture_fixture.h"
#include "render/wide_local.h"

namespace {

using namespace picfix;

const std::vector<std::string> Tuning = {"WIDE_EXTRA=0,0,0,2600,0,0,0", "WIDE_RING=0,1,2,0,600,7000,5000,-2000,20,0,a3a60",
                                         "WIDE_HIDE=0,1,2", "WIDE_LIST=1"};

struct WidePicture : LevelPicture {
    // The shot's bytes and the run's log for a level at the vblank.
    bool run(int32_t level, const std::vector<std::string> &view, const std::vector<std::string> &vars,
             std::string *bytes, std::string *log, int32_t vblank = 200)
    {
        const std::string shot = place.root.path() + "/wide.png";
        std::vector<std::string> args = {"--skip-intro", "--skip-loading", "--mode", std::to_string(level), "--shot",
                                         std::to_string(vblank), shot, "--frames", std::to_string(vblank + 2), "--data", winfix::Archive};
        args.insert(args.end(), view.begin(), view.end());
        std::vector<std::string> e = env;
        e.insert(e.end(), vars.begin(), vars.end());
        progfix::Ended end = progfix::run(place, args, 0, e, 180);
        *log = end.out + end.err;
        std::ifstream f(shot, std::ios::binary);
        bytes->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        std::remove(shot.c_str());
        return !end.timed_out && end.code == 0 && !bytes->empty();
    }
    bool picture(int32_t level, const std::vector<std::string> &vars, Picture *out, std::string *log,
                 int32_t vblank = 200)
    {
        std::string bytes;
        if (!run(level, {"--widescreen", "--window", "1280", "720"}, vars, &bytes, log, vblank))
            return false;
        const std::string file = place.root.path() + "/read.png";
        std::ofstream(file, std::ios::binary) << bytes;
        const bool ok = pngfix::read_png(file, out);
        std::remove(file.c_str());
        return ok;
    }
};

// A 4:3 window with widescreen on, or a wide window with it off: the tuning variables change
// nothing, the level's own side filling (the ring level's copy beyond the frame) shows nowhere,
// and no piece is listed.
TEST_F(WidePicture, WithoutAWideViewThePictureIsTheSameByteForByte)
{
    struct Case {
        const char *name;
        std::vector<std::string> view, plain;
    } cases[] = {
        {"4:3 window, widescreen on", {"--widescreen", "--window", "960", "720"}, {"--window", "960", "720"}},
        {"wide window, widescreen off", {"--window", "1280", "720"}, {"--window", "1280", "720"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string tuned, plain, log, plain_log;
        ASSERT_TRUE(run(27, c.view, Tuning, &tuned, &log)) << log;
        ASSERT_TRUE(run(27, c.plain, {}, &plain, &plain_log)) << plain_log;
        EXPECT_TRUE(tuned == plain) << "the pictures differ";
        EXPECT_EQ(log.find("file "), std::string::npos) << "pieces were listed: " << log;
    }
}

// Each kind of filling against the same wide view with the side filling switched off (a tried
// copy of a piece the scene doesn't have: in force, it draws nothing and turns the level's own
// filling off): the strips left and right of the 4:3 frame change.
TEST_F(WidePicture, EachKindOfFillingReachesTheStrips)
{
    struct Case {
        const char *name;
        int32_t level;
        std::vector<std::string> vars;
        bool left, right;
    } cases[] = {
        {"the ring level's copy of its piece 4 beyond the right edge", 27, {}, false, true},
        {"the beach's wall and sky strips", 15, {}, true, false},
        {"tried copies of the floor on both sides", 0, {"WIDE_EXTRA=0,0,0,2600,0,0,0;0,0,0,-2600,0,0,0"}, true, true},
        {"a tried ring wall", 27, {"WIDE_RING=0,1,2,0,600,7000,5000,-2000,20,0,a3a60"}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Picture off, on;
        std::string log;
        ASSERT_TRUE(picture(c.level, {"WIDE_EXTRA=999,0,0,0,0,0,0"}, &off, &log)) << log;
        ASSERT_TRUE(picture(c.level, c.vars, &on, &log)) << log;
        ASSERT_EQ(on.w, 1280);
        ASSERT_EQ(off.w, 1280);
        // The strips: 160 pixels each side of the 960-pixel 4:3 frame, below the panel.
        int32_t left = 0, right = 0;
        for (int32_t y = 240; y < on.h; y++)
            for (int32_t x = 0; x < 160; x++) {
                left += on.at(x, y) != off.at(x, y);
                right += on.at(1279 - x, y) != off.at(1279 - x, y);
            }
        if (c.left) {
            EXPECT_GE(left, 1000) << "the left strip changed on " << left << " pixels";
        }
        if (c.right) {
            EXPECT_GE(right, 1000) << "the right strip changed on " << right << " pixels";
        }
    }
}

// WIDE_LIST prints one line a piece, once for the scene: the ring level's map has 8 pieces.
TEST_F(WidePicture, TheListingNamesEachPieceOnce)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(picture(27, {"WIDE_LIST=1"}, &p, &log)) << log;
    int32_t lines = 0;
    for (size_t at = log.find("file 264 piece "); at != std::string::npos; at = log.find("file 264 piece ", at + 1))
        lines++;
    EXPECT_EQ(lines, 8) << log;
    EXPECT_NE(log.find("file 264 piece 4 entity 202b at 0,-400,0 otz 0\n"), std::string::npos) << log;
}

} // namespace

namespace {

using namespace picfix;

// Each level's map is recognised by the key its side filling is listed under: the first line of
// WIDE_LIST names the scene's model-file row, which must be the key of that level's filling.
TEST_F(WidePicture, EachLevelsMapHasTheKeyItsFillingIsListedUnder)
{
    struct Case {
        int32_t level, key;
    } cases[] = {
        {4, KeyMokkoPummel}, {6, KeyDesertFox}, {7, KeyJungleFox},  {10, KeyPogoPainter}, {12, KeyElPogoLoco},
        {14, KeyZibboball},  {15, KeyBeachBall}, {16, KeyIzadaro},  {17, KeySkyBalls},    {18, KeyTilt},
        {19, KeyPolar},      {22, KeyHulkrim},   {24, KeyToxicDash}, {26, KeyVornaDash},  {27, KeyRingDing},
    };
    for (const Case &c : cases) {
        Picture p;
        std::string log;
        ASSERT_TRUE(picture(c.level, {"WIDE_LIST=1"}, &p, &log, 110)) << log;
        const std::string want = "file " + std::to_string(c.key) + " piece 0 ";
        EXPECT_NE(log.find(want), std::string::npos) << "level " << c.level << ": " << log.substr(0, 400);
    }
}

} // namespace
