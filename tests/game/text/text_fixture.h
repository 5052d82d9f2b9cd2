// The text tests' screen: a 512-pixel-wide screen record, no fade, the first key 0, a font
// entry whose every image is 10 x 20 texels (image 0x3001 is 12 x 8), and a record of every
// primitive the drawing layer is handed.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/core/maths.h"
#include "game/load/dbase.h"
#include "game/shell/shell.h"
#include "game/text/modetext.h"
#include "game/text/systext.h"
#include "pc/data/archive.h"
#include "pc/settings.h"
#include "render/draw_calls.h"
#include "render/textureset.h"
#include "render/view.h"

namespace textfix {

inline std::vector<DrawnPrim> Drawn;
inline void record(const DrawnPrim &p)
{
    Drawn.push_back(p);
}

inline TextureRecord Images[0x70];
inline DbaseEntry FontEntryRecord;
inline ScreenRecord Screen = {0, 0, 512, 240, {0, 0, 512, 240}};

struct TextTest : testing::Test {
    void SetUp() override
    {
        for (TextureRecord &t : Images) {
            t = TextureRecord{};
            t.width = 10;
            t.height = 20;
        }
        Images[1].width = 12;
        Images[1].height = 8;
        std::memset(&FontEntryRecord, 0, sizeof FontEntryRecord);
        FontEntryRecord.textures.textures = Images;
        FontEntryRecord.textures.texture_count = 0x70;
        maths_init();
        InitSysFontModel();
        sysfont_dbase = &FontEntryRecord;
        ScreenRect = &Screen;
        RenderState.fade = 0;
        RenderState.ot_start = 0;
        RenderState.offset_x = RenderState.offset_y = 0;
        FrameCount = 1;
        MapCount = 0;
        TextFitNumNow = TextFitNumLast = 0;
        TextFitFrame = 1;
        Drawn.clear();
        DrawRecord = record;
    }
    void TearDown() override
    {
        DrawRecord = nullptr;
        ScreenRect = nullptr;
        MapCount = 0;
        Languages = 0;
        settings()->language = 0;
    }
    // The glyph primitives drawn, in order.
    static std::vector<DrawnPrim> glyphs()
    {
        std::vector<DrawnPrim> out;
        for (const DrawnPrim &p : Drawn)
            if (p.kind == DRAW_TEXTURE)
                out.push_back(p);
        return out;
    }
};

} // namespace textfix
