// What the level picture tests share: the built program in a window on the private X server
// plays a level of the test archive from the command line and takes a screenshot once the
// level has faded in; the picture is read back and looked at by colour.
//
//   picfix::Picture            the screenshot: at (x, y) the pixel's colour, red low
//   picfix::near (pixel, c)    within 12 a channel of a colour the test data wrote
//   picfix::count (p, area, colours, &total)   the area's pixels near one of the colours
//   picfix::LevelPicture       shoot (level, vblank, &picture, &log)
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/gpu/png_fixture.h"
#include "window_fixture.h"

namespace picfix {

struct Picture : pngfix::Rgba {
    uint32_t at(int32_t x, int32_t y) const
    {
        const uint8_t *p = &rgba[((size_t)y * (size_t)w + (size_t)x) * 4];
        return p[0] | p[1] << 8 | p[2] << 16;
    }
};

// Colours red low, then green and blue, as the test data writes them; a texture's colour
// comes back through 5 bits a channel, so a pixel is near a colour within 12 a channel.
inline bool near(uint32_t pixel, uint32_t colour)
{
    for (int32_t c = 0; c < 3; c++) {
        const int32_t d = (int32_t)(pixel >> 8 * c & 0xFF) - (int32_t)(colour >> 8 * c & 0xFF);
        if (d < -12 || d > 12)
            return false;
    }
    return true;
}

// The panel's icons and bars lie above this line (480ths of the picture).
constexpr int32_t PanelBottom = 80;

struct Area {
    int32_t x0, y0, x1, y1; // in 640ths and 480ths of the picture, end excluded
};

// How many pixels of the area are near one of the colours.
inline int32_t count(const Picture &p, const Area &a, const std::vector<uint32_t> &colours, int32_t *total = nullptr)
{
    int32_t n = 0, all = 0;
    for (int32_t y = a.y0 * p.h / 480; y < a.y1 * p.h / 480; y++)
        for (int32_t x = a.x0 * p.w / 640; x < a.x1 * p.w / 640; x++) {
            all++;
            for (uint32_t c : colours)
                if (near(p.at(x, y), c)) {
                    n++;
                    break;
                }
        }
    if (total)
        *total = all;
    return n;
}

// A channel of a pixel: 0 red, 1 green, 2 blue.
inline int32_t channel(uint32_t c, int32_t n) { return (int32_t)(c >> (8 * n) & 0xFF); }

// How many pixels of the area pass the test.
inline int32_t within(const Picture &p, const Area &a, bool (*test)(uint32_t))
{
    int32_t n = 0;
    for (int32_t y = a.y0 * p.h / 480; y < a.y1 * p.h / 480; y++)
        for (int32_t x = a.x0 * p.w / 640; x < a.x1 * p.w / 640; x++)
            n += test(p.at(x, y));
    return n;
}

class LevelPicture : public winfix::ProgramWindow {
protected:
    // The level's picture at the vblank.
    bool shoot(int32_t level, int32_t vblank, Picture *out, std::string *log)
    {
        const std::string shot = place.root.path() + "/shot.png";
        progfix::Ended end = run_with({"--skip-intro", "--skip-loading", "--mode", std::to_string(level), "--shot",
                                       std::to_string(vblank), shot, "--frames", std::to_string(vblank + 2)},
                                      180);
        *log = end.out + end.err;
        const bool ok = !end.timed_out && end.code == 0 && pngfix::read_png(shot, out);
        std::remove(shot.c_str());
        return ok;
    }
};

} // namespace picfix
