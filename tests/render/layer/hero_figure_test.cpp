// The test archive's heroes as model drawing sees them: every frame of every animation row of
// each character's model (the usual heroes' and the ball mode's boarded heroes', whose lean rows
// are longer), loaded through the asset database, draws the whole figure in the character's
// colours.
#include <algorithm>

#include "game/hero/herohooks.h"
#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "game/front/titles/titles_premap.inc"
#include "game/modes/ball/ball_premap.inc"
#include "layer_fixture.h"
#include "platform/data/archive.h"
#include "pc/host/platform.h"

using namespace layerfix;

namespace {

struct HeroFigure : Drawing {
    void SetUp() override
    {
        Drawing::SetUp();
        DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
        init_file();
        dbase_init_all();
        loader_drain();
    }
    void TearDown() override
    {
        loader_drain();
        Drawing::TearDown();
    }
};

// The figure is one untextured part of TdFigureFaces two-sided faces (and TdFigureMountFaces more
// for a hero that rides, as the ball mode's do; hero 1's car model is a jointed figure, its
// untextured faces the hero's and the panels' textured ones drawn apart): each frame (kind 0x4000, row in bits 7-11, frame
// in bits 0-6) draws all of them, none back-facing, every corner of a face in one of the
// character's three colours (body, skin, hair), the body's colour on most of the figure's, and
// the figure a shape on the screen, not a point or a line.
TEST_F(HeroFigure, EveryFrameOfEveryRowDrawsTheWholeFigure)
{
    struct Set {
        const char *name;
        int32_t entries[8];
    };
    const Set sets[] = {
        {"the usual heroes", {DefaultHeroModels[1], DefaultHeroModels[2], DefaultHeroModels[3], DefaultHeroModels[4],
                              DefaultHeroModels[5], DefaultHeroModels[6], DefaultHeroModels[7], DefaultHeroModels[8]}},
        {"the ball mode's heroes", {ArkHeroModelEntries[0], ArkHeroModelEntries[1], ArkHeroModelEntries[2],
                                    ArkHeroModelEntries[3], ArkHeroModelEntries[4], ArkHeroModelEntries[5],
                                    ArkHeroModelEntries[6], ArkHeroModelEntries[7]}},
    };
    for (const Set &set : sets) {
        for (int32_t ch = 1; ch <= 8; ch++) {
            SCOPED_TRACE(std::string(set.name) + ", character " + std::to_string(ch));
            DbaseEntry *e = &HeroModelBank[set.entries[ch - 1]];
            dbase_asload_with_anims(e, nullptr);
            loader_drain();
            ASSERT_NE(e->model, nullptr) << "not loaded";
            sub.model = e;
            const uint32_t colours[3] = {td_figure_colour(ch, 0), td_figure_colour(ch, 1), td_figure_colour(ch, 2)};
            const int mount = td_figure_mount((int32_t)(e->model_file - DatIndex));
            int32_t faces = TdFigureFaces + (mount ? TdFigureMountFaces : 0);
            if (const TdShape *shape = td_shape(mount)) {
                faces = 0;
                for (int32_t k = 0; k < shape->strip_count; k++)
                    faces += (shape->strips[k].flags & 1) ? shape->strips[k].count : 0;
            }
            for (int32_t row = 0; row < TdHeroAnimCount; row++) {
                const int32_t frames = td_anim_frames((int32_t)(e->model_file - DatIndex), row);
                ASSERT_GT(frames, 0) << "row " << row;
                for (int32_t f = 0; f < frames; f++) {
                    select();
                    sub.frame = (uint16_t)(0x4000 | row << 7 | f);
                    eng_render_subs(&engine);
                    prims_empty(); // the copy goes back: every drawing here is of the same frame count
                    const std::vector<DrawnPrim> tris = of_kind(DRAW_MESH_TRI_PLAIN);
                    ASSERT_EQ((int32_t)tris.size(), faces) << "row " << row << " frame " << f;
                    int32_t body = 0;
                    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
                    for (const DrawnPrim &t : tris) {
                        for (int32_t k = 0; k < 3; k++) {
                            x0 = std::min(x0, t.x[k]), x1 = std::max(x1, t.x[k]);
                            y0 = std::min(y0, t.y[k]), y1 = std::max(y1, t.y[k]);
                        }
                        EXPECT_EQ(t.back, 0) << "row " << row << " frame " << f << " face " << t.face;
                        for (int32_t k = 0; k < 3; k++) {
                            const uint32_t c = t.colour[k] & 0xFFFFFF;
                            EXPECT_TRUE(c == colours[0] || c == colours[1] || c == colours[2])
                                << "row " << row << " frame " << f << " face " << t.face << ": " << std::hex << c;
                            body += c == colours[0];
                        }
                    }
                    EXPECT_GE(body, 3 * TdFigureFaces / 2) << "row " << row << " frame " << f;
                    // A figure some 140 units across and up to 410 high (or long, lying), 1000 away.
                    EXPECT_GT(x1 - x0, 8.0f) << "row " << row << " frame " << f << ": a sliver";
                    EXPECT_GT(y1 - y0, 8.0f) << "row " << row << " frame " << f << ": a sliver";
                }
            }
            dbase_release(e);
        }
    }
}

// The character select's pick animations show mesh-animation frames of the titles' models
// entry: a base card's steps run frames 0x4000 | r << 7 from 0 for n frames. Every one of them
// draws the figure of that card's hero (its colours, most faces its body's).
TEST_F(HeroFigure, EveryPickAnimationOfTheSelectDrawsItsHerosFigure)
{
    struct Pick {
        int32_t hero, first, frames;
    } picks[] = {
        {1, 0x4280, 0x16}, {2, 0x4200, 0x14}, {3, 0x4300, 0x20}, {4, 0x4380, 0x20},
        {5, 0x4500, 0x20}, {6, 0x4580, 0x20}, {7, 0x4400, 0x16}, {8, 0x4480, 0x14},
    };
    DbaseEntry *e = &HeroModelBank[TitlesModelsEntry];
    dbase_asload_with_anims(e, nullptr);
    loader_drain();
    ASSERT_NE(e->model, nullptr) << "not loaded";
    sub.model = e;
    for (const Pick &p : picks) {
        const uint32_t colours[3] = {td_figure_colour(p.hero, 0), td_figure_colour(p.hero, 1),
                                     td_figure_colour(p.hero, 2)};
        for (int32_t f = 0; f < p.frames; f++) {
            select();
            sub.frame = (uint16_t)(p.first + f);
            eng_render_subs(&engine);
            prims_empty();
            const std::vector<DrawnPrim> tris = of_kind(DRAW_MESH_TRI_PLAIN);
            ASSERT_EQ((int32_t)tris.size(), TdFigureFaces) << "hero " << p.hero << " frame " << f;
            int32_t body = 0;
            for (const DrawnPrim &t : tris)
                for (int32_t k = 0; k < 3; k++) {
                    const uint32_t c = t.colour[k] & 0xFFFFFF;
                    EXPECT_TRUE(c == colours[0] || c == colours[1] || c == colours[2])
                        << "hero " << p.hero << " frame " << f << ": " << std::hex << c;
                    body += c == colours[0];
                }
            EXPECT_GE(body, 3 * TdFigureFaces / 2) << "hero " << p.hero << " frame " << f;
        }
    }
    dbase_release(e);
}

} // namespace
