// Pictures of the wide view's side filling: the built program in a window on the private X
// server plays a level of the test archive in a 1280 x 720 window and takes a screenshot; with
// no wide view the picture is the same byte for byte whatever the tuning variables say, and in
// a wide view each kind of filling puts something into the strips beside the 4:3 frame.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "pc/window/picture_fixture.h"
#include "render/wide/wide_local.h"

namespace {

using namespace picfix;

const std::vector<std::string> Tuning = {"WIDE_EXTRA=0,0,0,2600,0,0,0", "WIDE_RING=0,1,2,0,600,7000,5000,-2000,20,0,a3a60",
                                         "WIDE_HIDE=0,1,2", "WIDE_LIST=1"};

struct WidePicture : LevelPicture {
    // The shot's bytes and the run's log for a level at the vblank.
    bool run(int32_t level, const std::vector<std::string> &view, const std::vector<std::string> &vars,
             std::string *bytes, std::string *log, int32_t vblank = 200, const std::string &name = "wide")
    {
        const std::string shot = place.root.path() + "/" + name + ".png";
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
    // Safe to call from several threads at once with different names.
    bool picture(int32_t level, const std::vector<std::string> &vars, Picture *out, std::string *log,
                 int32_t vblank = 200, const std::string &name = "wide")
    {
        std::string bytes;
        if (!run(level, {"--widescreen", "--window", "1280", "720"}, vars, &bytes, log, vblank, name))
            return false;
        const std::string file = place.root.path() + "/read-" + name + ".png";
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
// filling off): the picture changes in the regions where that filling lies, the strips left and
// right of the 4:3 frame (160 pixels each side of its 960, below the panel) or, for the pipe end
// drawn at a piece of the arena, round that piece. The pairs of runs go four at a time.
TEST_F(WidePicture, EachKindOfFillingReachesItsRegion)
{
    struct Region {
        const char *name;
        int32_t x0, y0, x1, y1, least; // the least pixels that change there
    };
    const Region Left = {"the left strip", 0, 240, 160, 720, 1000}, Right = {"the right strip", 1120, 240, 1280, 720, 1000};
    struct Case {
        const char *name;
        int32_t level;
        std::vector<std::string> vars;
        std::vector<Region> regions;
    } cases[] = {
        {"the ring level's walls, and its copy of piece 4 beyond the right edge", 27, {}, {Left, Right}},
        {"the beach's sand, wall and sky strips", 15, {}, {Left, Right}},
        {"DESERT FOX's desert field", 6, {}, {Left, Right}},
        {"POGO PAINTER's grass field and side walls", 10, {}, {Left, Right}},
        {"EL POGO LOCO's sand field", 12, {}, {Left, Right}},
        {"TILT PANIC's sea field", 18, {}, {Left, Right}},
        {"POLAR PANIC's sea field", 19, {}, {Left, Right}},
        {"HULKRIM's bear cliff beyond the right edge", 22, {}, {{"the cliff's face", 1180, 480, 1250, 630, 800}}},
        {"TOXIC DASH's waste field and side walls", 24, {}, {Left, Right}},
        {"VORNA'S DASH's ring wall", 26, {}, {Left, Right}},
        {"D.IZADARO's backdrop and radars round the arena", 16, {}, {{"left of the arena", 280, 300, 400, 700, 1000}}},
        {"ZIBBOBALL's pipe end, mirrored at its south-west cap", 14, {}, {{"round the cap", 250, 570, 510, 650, 400}}},
        {"tried copies of the floor on both sides", 0, {"WIDE_EXTRA=0,0,0,2600,0,0,0;0,0,0,-2600,0,0,0"}, {Left, Right}},
        {"a tried ring wall", 27, {"WIDE_RING=0,1,2,0,600,7000,5000,-2000,20,0,a3a60"}, {Left, Right}},
    };
    constexpr int32_t N = (int32_t)(sizeof cases / sizeof cases[0]);
    Picture off[N], on[N];
    std::string off_log[N], on_log[N];
    bool off_ok[N] = {}, on_ok[N] = {};
    for (int32_t first = 0; first < N; first += 2) {
        std::vector<std::thread> runs;
        for (int32_t i = first; i < first + 2 && i < N; i++) {
            runs.emplace_back([&, i] {
                off_ok[i] = picture(cases[i].level, {"WIDE_EXTRA=999,0,0,0,0,0,0"}, &off[i], &off_log[i], 200,
                                    "off" + std::to_string(i));
            });
            runs.emplace_back([&, i] {
                on_ok[i] = picture(cases[i].level, cases[i].vars, &on[i], &on_log[i], 200, "on" + std::to_string(i));
            });
        }
        for (std::thread &t : runs)
            t.join();
    }
    for (int32_t i = 0; i < N; i++) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(off_ok[i]) << off_log[i];
        ASSERT_TRUE(on_ok[i]) << on_log[i];
        ASSERT_EQ(on[i].w, 1280);
        ASSERT_EQ(off[i].w, 1280);
        for (const Region &r : c.regions) {
            int32_t changed = 0;
            for (int32_t y = r.y0; y < r.y1 && y < on[i].h; y++)
                for (int32_t x = r.x0; x < r.x1; x++)
                    changed += on[i].at(x, y) != off[i].at(x, y);
            EXPECT_GE(changed, r.least) << r.name << ": expected " << r.least << " pixels changed or more, got " << changed;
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
    // Five runs at a time.
    constexpr int32_t N = (int32_t)(sizeof cases / sizeof cases[0]);
    Picture pictures[N];
    std::string logs[N];
    bool ok[N] = {};
    for (int32_t first = 0; first < N; first += 5) {
        std::vector<std::thread> runs;
        for (int32_t i = first; i < first + 5 && i < N; i++)
            runs.emplace_back([&, i] {
                ok[i] = picture(cases[i].level, {"WIDE_LIST=1"}, &pictures[i], &logs[i], 110, "key" + std::to_string(i));
            });
        for (std::thread &t : runs)
            t.join();
    }
    for (int32_t i = 0; i < N; i++) {
        const Case &c = cases[i];
        ASSERT_TRUE(ok[i]) << logs[i];
        const std::string want = "file " + std::to_string(c.key) + " piece 0 ";
        EXPECT_NE(logs[i].find(want), std::string::npos) << "level " << c.level << ": " << logs[i].substr(0, 400);
    }
}

} // namespace
