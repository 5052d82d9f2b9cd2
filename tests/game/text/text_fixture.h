// The text tests' screen: a 512-pixel-wide screen record, no fade, the first key 0, a font
// entry whose every image is 10 x 20 texels (image 0x3001 is 12 x 8), and what the drawing
// layer is handed: the image quads the font keeps for tests, and the renderer's recording of
// the rest (the test images have no texels, so the bridge draws no image quad of theirs).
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
#include "platform/data/archive.h"
#include "platform/settings.h"
#include "render/gpu/gfx_record.h"
#include "render/textures/textureset.h"
#include "render/layer/view.h"

namespace textfix {

// One glyph quad as it was handed to the bridge.
struct Glyph {
    float x[4], y[4];
    uint32_t colour[4];
    int32_t key;
};

struct Recording {
    void clear() const
    {
        ImageQuadCount = 0;
        GfxNumTris = 0;
    }
    bool empty() const { return ImageQuadCount == 0 && GfxNumTris == 0; }
    // Untextured quads that reached the renderer (two triangles each).
    int32_t plain_quads() const
    {
        int32_t tris = 0;
        for (int32_t i = 0; i < GfxNumTris; i++)
            tris += GfxTris[i].texture == nullptr && !GfxTris[i].face;
        return tris / 2;
    }
};
inline const Recording Drawn;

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
        RenderState.first_key = 0;
        RenderState.offset_x = RenderState.offset_y = 0;
        FrameCount = 1;
        MapCount = 0;
        TextFitNumNow = TextFitNumLast = 0;
        TextFitFrame = 1;
        image_quads_keep(1);
        Drawn.clear();
    }
    void TearDown() override
    {
        image_quads_keep(0);
        GfxNumTris = 0;
        ScreenRect = nullptr;
        MapCount = 0;
        Languages = 0;
        settings()->language = 0;
    }
    // The glyph primitives drawn, in order.
    static std::vector<Glyph> glyphs()
    {
        std::vector<Glyph> out;
        for (int32_t i = 0; i < ImageQuadCount && i < ImageQuadRoom; i++) {
            const ImageQuadCall &q = ImageQuads[i];
            Glyph g = {};
            for (int32_t k = 0; k < 4; k++) {
                g.x[k] = (float)q.x[k];
                g.y[k] = (float)q.y[k];
                g.colour[k] = q.colours[k];
            }
            g.key = q.key;
            out.push_back(g);
        }
        return out;
    }
};

} // namespace textfix
