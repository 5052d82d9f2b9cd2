// A made model as the game takes it: the writer's two files lent to the archive's spare rows,
// loaded by the asset database as it loads the disc's heroes (textures first, then the model,
// its animations split into chunks of their own), and every frame of every animation drawn by
// the drawing layer: each face once, at its corners' points (blended between keys), in its
// colours, textured or not, with the frame's attachment points where the game looks for them.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "render/layer/navigate.h"
#include "heroes/make/pack_made.h"
#include "heroes/lent_model.h"
#include "platform/data/archive.h"
#include "pc/host/platform.h"
#include "render/layer/layer_fixture.h"

using namespace layerfix;

namespace {

constexpr int32_t Points = 9, Faces = 8;
constexpr int32_t Entry = LentModel::Entry; // bonus hero 1's foot model

// Point p of frame f of animation a: on a ring in the z = 0 plane, its radius and turn
// changing with the frame, so that every frame and every blend draws somewhere else.
void ring_point(int32_t a, float f, int32_t p, float *out)
{
    if (p == Points - 1) {
        out[0] = 10.0f * f, out[1] = -20.0f * (float)a, out[2] = 0;
        return;
    }
    const float r = 150.0f + 40.0f * f + 60.0f * (float)a, t = 0.785398f * (float)p + 0.1f * f;
    out[0] = std::floor(r * std::cos(t));
    out[1] = std::floor(-r * std::sin(t));
    out[2] = 0;
}

void frame_points(void *, int32_t a, int32_t f, float *out)
{
    for (int32_t p = 0; p < Points; p++)
        ring_point(a, (float)f, p, out + 3 * p);
}

int32_t frame_attachments(void *, int32_t a, int32_t f, MadePoint *out, int32_t)
{
    if (f % 2)
        return 0;
    out[0] = {(int16_t)(5 * f), (int16_t)-a, 7, 0x0004};
    out[1] = {1, 2, 3, 0x0100};
    return 2;
}

const MadeAnim Anims[3] = {{"BREATHE", 5, 0, 1}, {"RUN", 7, 0, 3}, {"WIN", 1, 1, 1}};

struct MadeDraw : Drawing {
    MadeFace faces[Faces] = {};
    MadeImage image = {};
    MadeModel m = {};
    uint8_t *tex = nullptr, *file = nullptr;
    int32_t tex_len = 0, file_len = 0;
    LentModel lent;

    void SetUp() override
    {
        Drawing::SetUp();
        DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
        for (int32_t f = 0; f < Faces; f++) {
            MadeFace &face = faces[f];
            face.corners[0] = Points - 1, face.corners[1] = f, face.corners[2] = (f + 1) % (Points - 1);
            face.texture = f % 3 == 0 ? 0 : -1;
            for (int k = 0; k < 9; k++) {
                face.colours[k] = (uint8_t)(20 * f + 3 * k + 1);
                face.colours2[k] = (uint8_t)(255 - 20 * f - k);
            }
            for (int k = 0; k < 3; k++)
                face.uv[k] = (uint16_t)(k * 3 | (k * 2) << 8);
        }
        image.width = 4, image.height = 8, image.depth = 1, image.colour_count = 256;
        image.pixels = (uint8_t *)malloc(64);
        for (int32_t i = 0; i < 64; i++)
            image.pixels[i] = (uint8_t)(i % 5);
        for (int32_t i = 1; i < 256; i++)
            image.colours[i] = (uint16_t)(0x8000 | i);
        m.faces = faces, m.face_count = Faces, m.mesh_count = 2, m.images = &image, m.image_count = 1;
        m.anims = Anims, m.anim_count = 3, m.point_count = Points, m.frame = frame_points;
        m.points = frame_attachments;
        ASSERT_EQ(made_write(&m, &tex, &tex_len, &file, &file_len), 1);
        lent.lend(tex, tex_len, file, file_len);
    }
    void TearDown() override
    {
        lent.give_back();
        free(tex);
        free(file);
        made_images_free(&image, 1);
        Drawing::TearDown();
    }

    // Where the drawing puts a model point of the piece at the origin (see the fixture).
    static float screen_x(int32_t x) { return 256.0f + 320.0f * (float)((x * 3276) >> 12) / 1000.0f; }
    static float screen_y(int32_t y) { return 120.0f + 320.0f * (float)((y * 2048) >> 12) / 1000.0f; }
};

// A point of a frame as the game blends it: the key's point moved toward the next key's by the
// frame's blend.
int32_t blended(int32_t a, int32_t b, int32_t blend)
{
    return (int32_t)(((int64_t)a * 4096 + (int64_t)(b - a) * blend) >> 12);
}

TEST_F(MadeDraw, EveryFrameDrawsAsWritten)
{
    DbaseEntry *e = &HeroModelBank[Entry];
    dbase_asload_with_anims(e, nullptr);
    loader_drain();
    ASSERT_NE(e->model, nullptr) << "the asset database did not load the made model";
    ASSERT_EQ(e->textures.texture_count, 1);
    ASSERT_EQ(e->textures.clut_count, 1);
    EXPECT_EQ(e->textures.textures[0].eight_bit, 1);
    EXPECT_EQ(e->textures.textures[0].width, 8);
    EXPECT_EQ(e->textures.textures[0].height, 8);
    const MeshAnimRow *rows = (const MeshAnimRow *)(e->model + 68 + read_i32(e->model + 68));
    for (int32_t a = 0; a < 3; a++) {
        EXPECT_NE(rows[a].node, 0) << "animation " << a << " was not split into its chunk";
        EXPECT_EQ(rows[a].hash, string_hash(Anims[a].name));
    }
    EXPECT_EQ(dbase_mesh_anim_find(e->model, "RUN"), &rows[1]);

    sub.model = e;
    // Keys of "RUN" (7 frames, a key every 3): 0, 3, 6.
    const int32_t keys[3][7] = {{0, 1, 2, 3, 4}, {0, 0, 0, 3, 3, 3, 6}, {0}};
    for (int32_t a = 0; a < 3; a++)
        for (int32_t f = 0; f < Anims[a].frames; f++) {
            SCOPED_TRACE("animation " + std::to_string(a) + " frame " + std::to_string(f));
            select();
            sub.frame = (uint16_t)(0x4000 | a << 7 | f);
            eng_render_subs(&engine);
            prims_empty();
            const std::vector<DrawnPrim> drawn = Drawn.all();
            ASSERT_EQ((int32_t)drawn.size(), Faces);
            const int32_t k0 = keys[a][f], k1 = k0 == f ? k0 : k0 + 3;
            const int32_t blend = (f - k0) * 4096 / (k0 == f ? 1 : 3);
            std::vector<int> seen(Faces, 0);
            for (const DrawnPrim &t : drawn) {
                ASSERT_GE(t.face, 0);
                ASSERT_LT(t.face, Faces);
                seen[t.face]++;
                const MadeFace &face = faces[t.face];
                EXPECT_EQ(t.kind, face.texture == 0 ? DRAW_MESH_TRI : DRAW_MESH_TRI_PLAIN) << "face " << t.face;
                const uint8_t *c = a == 2 ? face.colours2 : face.colours; // "WIN" draws mesh 1
                for (int k = 0; k < 3; k++) {
                    float p0[3], p1[3];
                    ring_point(a, (float)k0, face.corners[k], p0);
                    ring_point(a, (float)k1, face.corners[k], p1);
                    const int32_t x = blended((int32_t)p0[0], (int32_t)p1[0], blend);
                    const int32_t y = blended((int32_t)p0[1], (int32_t)p1[1], blend);
                    EXPECT_NEAR(t.x[k], screen_x(x), 0.02) << "face " << t.face << " corner " << k;
                    EXPECT_NEAR(t.y[k], screen_y(y), 0.02) << "face " << t.face << " corner " << k;
                    const uint32_t want = c[3 * k] | c[3 * k + 1] << 8 | c[3 * k + 2] << 16;
                    EXPECT_EQ(t.colour[k] & 0xFFFFFF, want) << "face " << t.face << " corner " << k;
                }
            }
            for (int32_t i = 0; i < Faces; i++)
                EXPECT_EQ(seen[i], 1) << "face " << i << " drawn " << seen[i] << " times";

            // The frame's attachment points, as the game's point lookups find them.
            PointList *list = sub_point_list(&sub);
            if (f % 2) {
                EXPECT_EQ(list, nullptr);
                continue;
            }
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->points, 2);
            EXPECT_EQ(list->boxes, 0);
            const ModelPoint *p = point_list_point(list, 0);
            EXPECT_EQ(p->x, 5 * f);
            EXPECT_EQ(p->y, -a);
            EXPECT_EQ(p->z, 7);
            EXPECT_EQ(p->mask, 0x0004);
            EXPECT_EQ(point_list_point(list, 1)->mask, 0x0100);
        }
}

// A second shape: a fan of 12 faces over 3000 points (most of them unused, so that one
// animation's keys must spread out), two images, faces on texture 0, texture 1 and none, two
// meshes sharing one colour set, and drawing flags. Through the asset database and the drawing
// layer each textured face shows its own image at its own texture coordinates, both meshes
// draw the one colour set, the flags give the faces their blend mode, and every frame of the
// spread-out animation draws at its keys' points blended.
struct MadeDrawFan : Drawing {
    static constexpr int32_t FanFaces = 12, FanPoints = 3000;
    MadeFace faces[FanFaces] = {};
    MadeImage images[2] = {};
    MadeModel m = {};
    uint8_t *tex = nullptr, *file = nullptr;
    int32_t tex_len = 0, file_len = 0;
    LentModel lent;
    static constexpr MadeAnim FanAnims[2] = {{"SPIN", 40, 1, 1}, {"REST", 1, 0, 1}};

    // Point p of frame f: the fan's centre is point 2999, its rim points 0..11 at 200 + 5 f.
    static void point_at(int32_t a, int32_t f, int32_t p, float *out)
    {
        if (p == FanPoints - 1) {
            out[0] = (float)(3 * f), out[1] = (float)(-2 * f - 7 * a), out[2] = 0;
            return;
        }
        const float r = 200.0f + 5.0f * (float)f, t = 0.5235988f * (float)(p % FanFaces) + 0.03f * (float)f;
        out[0] = std::floor(r * std::cos(t));
        out[1] = std::floor(r * std::sin(t));
        out[2] = 0;
    }
    static void frame(void *, int32_t a, int32_t f, float *out)
    {
        for (int32_t p = 0; p < FanPoints; p++)
            point_at(a, f, p, out + 3 * p);
    }

    void SetUp() override
    {
        Drawing::SetUp();
        DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
        for (int32_t f = 0; f < FanFaces; f++) {
            MadeFace &face = faces[f];
            face.corners[0] = FanPoints - 1, face.corners[1] = (f + 1) % FanFaces, face.corners[2] = f;
            face.texture = f % 3 == 0 ? 0 : f % 3 == 1 ? 1 : -1;
            face.flags = f % 4 == 3 ? (uint16_t)(0x8000 | (f % 8 == 3 ? 0x2000 : 0x4000)) : 0;
            for (int k = 0; k < 9; k++) {
                face.colours[k] = (uint8_t)(17 * f + 5 * k + 2);
                face.colours2[k] = 0xEE; // never drawn: the meshes share the first set
            }
            for (int k = 0; k < 3; k++)
                face.uv[k] = (uint16_t)((f + 2 * k) | (3 * k + f % 4) << 8);
        }
        for (int32_t i = 0; i < 2; i++) {
            MadeImage &im = images[i];
            im.width = 4 + 4 * i, im.height = 4 * (i + 1), im.depth = 1, im.colour_count = 256;
            im.pixels = (uint8_t *)malloc((size_t)(2 * im.width * im.height));
            for (int32_t b = 0; b < 2 * im.width * im.height; b++)
                im.pixels[b] = (uint8_t)(b * (i + 3) % 7 + 1);
            for (int32_t c = 1; c < 256; c++)
                im.colours[c] = (uint16_t)(0x8000 | (c * (7 + 5 * i) & 0x7FFF));
        }
        m.faces = faces, m.face_count = FanFaces, m.mesh_count = 2, m.shared_colours = 1;
        m.images = images, m.image_count = 2;
        m.anims = FanAnims, m.anim_count = 2, m.rest_anim = 1, m.point_count = FanPoints, m.frame = frame;
        ASSERT_EQ(made_write(&m, &tex, &tex_len, &file, &file_len), 1);
        lent.lend(tex, tex_len, file, file_len);
    }
    void TearDown() override
    {
        lent.give_back();
        free(tex);
        free(file);
        made_images_free(images, 2);
        Drawing::TearDown();
    }
};

TEST_F(MadeDrawFan, TexturesColoursFlagsAndSpreadKeys)
{
    DbaseEntry *e = &HeroModelBank[Entry];
    dbase_asload_with_anims(e, nullptr);
    loader_drain();
    ASSERT_NE(e->model, nullptr);
    ASSERT_EQ(e->textures.texture_count, 2);
    ASSERT_EQ(e->textures.clut_count, 2);
    for (int32_t i = 0; i < 2; i++) {
        SCOPED_TRACE("image " + std::to_string(i));
        EXPECT_EQ(e->textures.textures[i].width, 2 * images[i].width);
        EXPECT_EQ(e->textures.textures[i].height, images[i].height);
        EXPECT_EQ(e->textures.textures[i].clut, i) << "each image takes its own colour table";
    }
    sub.model = e;
    // "SPIN": 40 frames over 3000 points. Spacing k must reach (39 / k + 2) x 3000 <= 16384:
    // k = 9 gives 6 x 3000 = 18000, k = 10 gives 5 x 3000 = 15000; keys 0, 10, 20, 30, 39.
    const int32_t keys[] = {0, 10, 20, 30, 39};
    for (int32_t f = 0; f < 40; f++) {
        SCOPED_TRACE("frame " + std::to_string(f));
        int32_t k = 0;
        while (k + 1 < 5 && keys[k + 1] <= f)
            k++;
        const int32_t k0 = keys[k], k1 = k0 == f ? k0 : keys[k + 1];
        const int32_t blend = k0 == f ? 0 : (f - k0) * 4096 / (k1 - k0);
        select();
        sub.frame = (uint16_t)(0x4000 | 0 << 7 | f);
        eng_render_subs(&engine);
        prims_empty();
        const std::vector<DrawnPrim> drawn = Drawn.all();
        ASSERT_EQ((int32_t)drawn.size(), FanFaces);
        std::vector<int> seen(FanFaces, 0);
        for (const DrawnPrim &t : drawn) {
            ASSERT_GE(t.face, 0);
            ASSERT_LT(t.face, FanFaces);
            seen[t.face]++;
            const MadeFace &face = faces[t.face];
            EXPECT_EQ(t.kind, face.texture >= 0 ? DRAW_MESH_TRI : DRAW_MESH_TRI_PLAIN) << "face " << t.face;
            if (face.texture >= 0) {
                const TextureRecord &r = e->textures.textures[face.texture];
                EXPECT_EQ(t.texture, tex_of(r.image_id, r.palette_id)) << "face " << t.face << "'s image";
                for (int c = 0; c < 3; c++) {
                    EXPECT_EQ(t.u[c], (float)(face.uv[c] & 0xFF)) << "face " << t.face << " corner " << c;
                    EXPECT_EQ(t.v[c], (float)(face.uv[c] >> 8)) << "face " << t.face << " corner " << c;
                }
            }
            EXPECT_EQ(t.mode, face.flags & 0x8000 ? (face.flags >> 13 & 3) : -1) << "face " << t.face;
            for (int c = 0; c < 3; c++) {
                float p0[3], p1[3];
                point_at(0, k0, face.corners[c], p0);
                point_at(0, k1, face.corners[c], p1);
                const int32_t x = blended((int32_t)p0[0], (int32_t)p1[0], blend);
                const int32_t y = blended((int32_t)p0[1], (int32_t)p1[1], blend);
                EXPECT_NEAR(t.x[c], MadeDraw::screen_x(x), 0.02) << "face " << t.face << " corner " << c;
                EXPECT_NEAR(t.y[c], MadeDraw::screen_y(y), 0.02) << "face " << t.face << " corner " << c;
                const uint32_t want = face.colours[3 * c] | face.colours[3 * c + 1] << 8 | face.colours[3 * c + 2] << 16;
                EXPECT_EQ(t.colour[c] & 0xFFFFFF, want) << "face " << t.face << " corner " << c << ", mesh 1";
            }
        }
        for (int32_t i = 0; i < FanFaces; i++)
            EXPECT_EQ(seen[i], 1) << "face " << i;
    }
}

} // namespace
