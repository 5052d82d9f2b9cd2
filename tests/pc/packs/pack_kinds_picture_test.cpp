// A pack hero over the test archive as a player sees it in each kind of level: the test pack
// blue_fox, its template hero 3 (so that it follows hero 3's model of every kind, the bear cut
// out of hero 3's polar model on the ice) or none (hero 1's kind records, and on the ice seated on
// the bear taken from hero 1's polar model), plays player 1 in hero 2's place; the built program in a window on the private X server takes a screenshot of
// the round with the computer players, and again without the pack hero. The level start swaps in
// the pack's made model of the level's kind (the log says which), and the two pictures differ
// where the hero stands: the pack's model is drawn in the base hero's place, in its own colours,
// nowhere else (the rules, and so every other hero, run the same).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "pc/window/window_fixture.h"
#include "render/gpu/png_fixture.h"

namespace {

using namespace progfix;

struct Kind {
    const char *level;
    const char *drawn; // the model the log says player 1's pack hero is drawn from
    int follows;       // the pack's template hero, 0 none (hero 1)
    // The vblank of the picture, a few seconds after the level is loaded; the ice-push level's
    // loading (its heroes' every animation) takes longer with the pack's model than with the
    // base hero's, so its runs skip the loading screens and start alike at vblank 32.
    int shot = 550;
    bool skip_loading = false;
};

const Kind Kinds[] = {
    {"0", "on foot", 3},          {"10", "on a pogo stick", 3},     {"14", "in a Viziraviv car", 3},
    {"5", "in a tank", 3},        {"23", "in a race cart", 3},      {"29", "with a mallet", 3},
    {"28", "riding a dino", 3},   {"30", "with a keg", 3},          {"18", "riding a polar bear", 3, 150, true},
    {"18", "riding a polar bear", 0, 150, true}, {"10", "on a pogo stick", 0}, {"30", "with a keg", 0},
};

class PackKinds : public winfix::ProgramWindow, public ::testing::WithParamInterface<Kind> {
protected:
    // The test packs with blue_fox following the case's hero.
    std::string packs()
    {
        const std::string mods = place.root.path() + "/mods";
        std::filesystem::copy(ZP_TESTDATA_DIR "/heromods", mods, std::filesystem::copy_options::recursive);
        const std::string json = mods + "/testheroes/heroes/blue_fox/hero.json";
        std::ifstream in(json);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find("\"height\"");
        if (at != std::string::npos && GetParam().follows)
            text.insert(at, "\"template\": " + std::to_string(GetParam().follows) + ", ");
        std::ofstream(json) << text;
        return mods;
    }
    bool shoot(const std::string &mods, bool pack, pngfix::Rgba *out, std::string *log)
    {
        const std::string shot = place.root.path() + (pack ? "/pack.png" : "/base.png");
        std::vector<std::string> args = {"--skip-intro", "--turbo", "--frames", std::to_string(GetParam().shot + 10),
                                         "--mode", GetParam().level, "--bot", "--shot",
                                         std::to_string(GetParam().shot), shot, "--mods-dir", mods, "--mod", "testheroes"};
        if (pack)
            args.insert(args.end(), {"--extra-hero", "0", "blue_fox"});
        if (GetParam().skip_loading)
            args.push_back("--skip-loading");
        Ended end = run_with(args, 120);
        *log = end.out + end.err;
        const bool ok = !end.timed_out && end.code == 0 && pngfix::read_png(shot, out);
        std::remove(shot.c_str());
        return ok;
    }
};

TEST_P(PackKinds, ThePacksModelOfTheLevelsKindIsDrawnInTheBaseHerosPlace)
{
    const std::string mods = packs();
    pngfix::Rgba with, without;
    std::string log, base_log;
    ASSERT_TRUE(shoot(mods, true, &with, &log)) << log;
    ASSERT_TRUE(shoot(mods, false, &without, &base_log)) << base_log;
    const std::string said = std::string("extra heroes: player 1 is blue_fox, in hero 2's place: ") + GetParam().drawn;
    EXPECT_NE(log.find(said + "\n"), std::string::npos) << "expected \"" << said << "\"\n" << log;
    ASSERT_EQ(with.w, without.w);
    ASSERT_EQ(with.h, without.h);
    // Below the panel (its top 100 of 480 rows, where the hero's face differs too). The pack's
    // model is drawn in its own picture's colours: where the pictures differ, many pixels have a
    // colour the picture without the pack shows nowhere (a model not drawn would only uncover
    // the floor behind the base hero).
    std::unordered_set<uint32_t> base_colours;
    for (size_t i = 0; i < (size_t)without.w * (size_t)without.h; i++)
        base_colours.insert((uint32_t)without.rgba[4 * i] | (uint32_t)without.rgba[4 * i + 1] << 8 |
                            (uint32_t)without.rgba[4 * i + 2] << 16);
    int32_t differ = 0, fresh = 0, x0 = with.w, x1 = -1, y0 = with.h, y1 = -1;
    for (int32_t y = with.h * 100 / 480; y < with.h; y++)
        for (int32_t x = 0; x < with.w; x++) {
            const size_t i = ((size_t)y * (size_t)with.w + (size_t)x) * 4;
            if (with.rgba[i] == without.rgba[i] && with.rgba[i + 1] == without.rgba[i + 1] &&
                with.rgba[i + 2] == without.rgba[i + 2])
                continue;
            differ++;
            fresh += !base_colours.count((uint32_t)with.rgba[i] | (uint32_t)with.rgba[i + 1] << 8 |
                                         (uint32_t)with.rgba[i + 2] << 16);
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    const int32_t screen = with.w * with.h;
    EXPECT_GE(differ * 2000, screen) << "expected the pack's model drawn (a twentieth of a per cent of the "
                                        "screen at least), got "
                                     << differ << " pixels";
    EXPECT_GE(fresh * 4000, screen) << "expected the pack's model in colours of its own (a fortieth of a per cent "
                                       "of the screen at least), got "
                                    << fresh << " of the " << differ << " pixels that differ";
    EXPECT_LE((x1 - x0) * 4, with.w) << "expected one hero's place, got columns " << x0 << " to " << x1;
    EXPECT_LE((y1 - y0) * 3, with.h) << "expected one hero's place, got rows " << y0 << " to " << y1;
}

INSTANTIATE_TEST_SUITE_P(Levels, PackKinds, ::testing::ValuesIn(Kinds), [](const auto &info) {
    std::string name = std::string("level") + info.param.level;
    return name + (info.param.follows ? "" : "_hero1");
});

} // namespace
