// Pictures of a race as a player sees it: fifty seconds into a race that the computer drives,
// all four heroes show (each character's body colour), boosting or not.
#include <gtest/gtest.h>

#include <string>

#include "picture_fixture.h"
#include "tools/testdata/testdata.h"

namespace {

using namespace picfix;

class RacePicture : public winfix::ProgramWindow {
protected:
    // The track's picture `after` vblanks after the level is ready (vblank 32 with the loading
    // screens skipped), four computer heroes of characters 1, 3, 5 and 7 driving.
    bool shoot(int32_t level, int32_t after, Picture *out, std::string *log)
    {
        const std::string shot = place.root.path() + "/race.png";
        const int32_t vblank = 32 + after;
        progfix::Ended end = run_with({"--skip-intro", "--skip-loading", "--turbo", "--bot", "--mode",
                                       std::to_string(level), "--shot", std::to_string(vblank), shot, "--frames",
                                       std::to_string(vblank + 2)},
                                      300);
        *log = end.out + end.err;
        const bool ok = !end.timed_out && end.code == 0 && log->find("mode " + std::to_string(level) + " loaded at vblank 32") != std::string::npos &&
                        pngfix::read_png(shot, out);
        std::remove(shot.c_str());
        return ok;
    }
};

// At 0:50 every hero shows (its body colour, which nothing else on the tracks has): a hero whose
// sequence named an animation row that the level never loads drew as nothing (on the water
// track every hero that had boosted), and on VORNA'S DASH a hero dazed by a rock slid off the
// open near edge of the track, sinking behind it below the held view. Hero 1 races as a jointed
// figure, slimmer than the others' boxes: on SPLASH DASH it lies behind a pick-up at 0:50
// and shows its body on 9 pixels, so a few pixels count as shown (a hero drawn as nothing, or
// sunk out of view, shows none).
TEST_F(RacePicture, AllFourHeroesShowFiftySecondsIn)
{
    for (int32_t level = 23; level <= 26; level++) {
        Picture p;
        std::string log;
        ASSERT_TRUE(shoot(level, 3000, &p, &log)) << "level " << level << ":\n" << log;
        for (int32_t c : {1, 3, 5, 7}) {
            const int32_t body = count(p, {0, PanelBottom, 640, 480}, {td_figure_colour(c, 0)});
            EXPECT_GE(body, 5) << "level " << level << ", character " << c << ": body on " << body << " pixels";
        }
    }
}

} // namespace
