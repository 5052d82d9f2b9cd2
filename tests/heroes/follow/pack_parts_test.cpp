// Parts of the game's models: a made model read back (faces, images, frames, blends, points),
// strips of several triangles built by hand (winding, texture-word runs, strips past the
// vertices, keep answers), texture files refused, damaged files, and the test archive's heroes.
#include "heroes/follow/pack_parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "platform/data/archive.h"
#include "pc/host/platform.h"

namespace {

uint8_t *copy_of(const std::vector<uint8_t> &v)
{
    uint8_t *p = (uint8_t *)malloc(v.size() ? v.size() : 1);
    memcpy(p, v.data(), v.size());
    return p;
}

// ---- A made model read back ----

constexpr int32_t Points = 5;

void made_points(void *, int32_t a, int32_t f, float *out)
{
    for (int32_t p = 0; p < Points; p++) {
        out[3 * p] = (float)(100 * p + 40 * f);
        out[3 * p + 1] = (float)(-7 * p - 300 * a);
        out[3 * p + 2] = (float)(3 * f - p);
    }
}

int32_t made_attachments(void *, int32_t a, int32_t f, MadePoint *out, int32_t)
{
    out[0] = {(int16_t)f, (int16_t)a, 9, 0x40};
    return f == 1 ? 0 : 1;
}

struct Made {
    MadeFace faces[4] = {};
    MadeImage images[2] = {};
    MadeAnim anims[2] = {{"STAND", 1, 0, 1}, {"WALK", 5, 0, 2}};
    MadeModel m = {};
    uint8_t *tex = nullptr, *file = nullptr;
    int32_t tex_len = 0, file_len = 0;
    Made()
    {
        const int32_t corners[4][3] = {{0, 1, 2}, {2, 3, 4}, {4, 0, 1}, {1, 3, 0}};
        const int32_t textures[4] = {1, -1, 0, 1};
        for (int32_t f = 0; f < 4; f++) {
            memcpy(faces[f].corners, corners[f], sizeof corners[f]);
            faces[f].texture = textures[f];
            faces[f].flags = f == 3 ? 0x2000 : 0;
            for (int k = 0; k < 9; k++)
                faces[f].colours[k] = (uint8_t)(30 * f + k);
            for (int k = 0; k < 3; k++)
                faces[f].uv[k] = (uint16_t)(0x100 * f + k + 1);
        }
        for (int32_t i = 0; i < 2; i++) {
            images[i].width = 2 + i, images[i].height = 4, images[i].depth = i, images[i].colour_count = 16 + i;
            images[i].pixels = (uint8_t *)malloc((size_t)(2 * images[i].width * 4));
            for (int32_t b = 0; b < 2 * images[i].width * 4; b++)
                images[i].pixels[b] = (uint8_t)(b * 7 + i);
            for (int32_t c = 1; c < 16 + i; c++)
                images[i].colours[c] = (uint16_t)(0x8000 | (c + 40 * i));
        }
        m.faces = faces, m.face_count = 4, m.mesh_count = 1, m.images = images, m.image_count = 2;
        m.anims = anims, m.anim_count = 2, m.point_count = Points, m.frame = made_points;
        m.points = made_attachments;
        EXPECT_EQ(made_write(&m, &tex, &tex_len, &file, &file_len), 1);
    }
    ~Made()
    {
        free(tex);
        free(file);
        made_images_free(images, 2);
    }
};

TEST(GamePart, MadeModelReadBack)
{
    Made w;
    GamePart p;
    ASSERT_EQ(hm_file_part_faces(copy_of({w.file, w.file + w.file_len}), w.file_len, w.tex, w.tex_len, 0, ride_keep,
                                 nullptr, nullptr, &p),
              1);
    EXPECT_EQ(p.vertex_count, 12);
    ASSERT_EQ(p.face_count, 4);
    ASSERT_EQ(p.used_count, 12);
    float rest[3 * Points];
    made_points(nullptr, 0, 0, rest);
    // Made images in order of first use: face 0's texture 1 first, then texture 0.
    ASSERT_EQ(p.image_count, 2);
    EXPECT_EQ(p.image_sources[0], 1);
    EXPECT_EQ(p.image_sources[1], 0);
    const int32_t made_texture[4] = {0, -1, 1, 0};
    for (int32_t f = 0; f < 4; f++) {
        SCOPED_TRACE("face " + std::to_string(f));
        const MadeFace &got = p.faces[f], &want = w.faces[f];
        EXPECT_EQ(got.texture, made_texture[f]);
        EXPECT_EQ(got.flags, want.flags);
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(got.corners[k], 3 * f + k);
            EXPECT_EQ(p.used_list[got.corners[k]], 3 * f + k);
            for (int a = 0; a < 3; a++)
                EXPECT_EQ(p.points[3 * (3 * f + k) + a], rest[3 * want.corners[k] + a]) << "corner " << k;
            if (want.texture >= 0) {
                EXPECT_EQ(got.uv[k], want.uv[k]);
            }
        }
        for (int k = 0; k < 9; k++) {
            EXPECT_EQ(got.colours[k], want.colours[k]);
            EXPECT_EQ(got.colours2[k], want.colours[k]);
        }
    }
    for (int32_t i = 0; i < 2; i++) {
        const MadeImage &got = p.images[i], &want = w.images[p.image_sources[i]];
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
        EXPECT_EQ(got.depth, want.depth);
        ASSERT_EQ(got.colour_count, want.colour_count);
        EXPECT_EQ(memcmp(got.colours, want.colours, 2 * (size_t)got.colour_count), 0);
        EXPECT_EQ(memcmp(got.pixels, want.pixels, 2 * (size_t)got.width * got.height), 0);
    }

    // Frames: "WALK" keeps frames 0, 2, 4; frames 1 and 3 blend half way.
    int32_t frames;
    EXPECT_EQ(hm_model_anim(&p, "WALK", &frames), 1);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(hm_model_anim(&p, "RUN", &frames), -1);
    EXPECT_EQ(frames, 0);
    float out[36], want[3 * Points];
    for (int32_t f = 0; f < 5; f++) {
        ASSERT_EQ(file_frame(p.file, p.file_length, 1, f, out, 36), 12) << "frame " << f;
        made_points(nullptr, 1, f, want);
        for (int32_t v = 0; v < 12; v++)
            for (int a = 0; a < 3; a++)
                EXPECT_EQ(out[3 * v + a], want[3 * w.faces[v / 3].corners[v % 3] + a]) << "frame " << f << " vertex " << v;
    }
    EXPECT_EQ(file_frame(p.file, p.file_length, 1, 5, out, 36), 0) << "frame past the end";
    EXPECT_EQ(file_frame(p.file, p.file_length, 2, 0, out, 36), 0) << "animation past the end";
    EXPECT_EQ(file_frame(p.file, p.file_length, 1, 0, out, 4), 12) << "the count whatever the room";

    // Posing: 1.5 mixes frames 1 and 2; 7.5 is clamped to the last frame; a time that is no
    // number is clamped to the first.
    struct Pose {
        float time, frame;
    } poses[] = {{0, 0}, {1.5f, 1.5f}, {2.25f, 2.25f}, {7.5f, 4}, {-3, 0}, {NAN, 0}, {INFINITY, 4}, {-INFINITY, 0}};
    for (const Pose &q : poses) {
        ASSERT_EQ(hm_model_at(&p, 1, q.time, out), 1) << "time " << q.time;
        const float x = 40 * q.frame; // vertex 0 is point 0: x = 40 f
        EXPECT_NEAR(out[0], x, 1e-3) << "time " << q.time;
    }

    // A damaged row that claims the most frames an i32 holds: a late time finds no frame.
    const int32_t row = 68 + (int32_t)hm_rd32(p.file + 68) + 24;
    const uint32_t frame_count = hm_rd32(p.file + row + 8);
    hm_wr32(p.file + row + 8, 0x7FFFFFFF);
    EXPECT_EQ(hm_model_at(&p, 1, 3e9f, out), 0);
    hm_wr32(p.file + row + 8, frame_count);

    MadePoint pts[8];
    EXPECT_EQ(hm_file_points(p.file, p.file_length, 1, 0, pts, 8), 1);
    EXPECT_EQ(pts[0].z, 9);
    EXPECT_EQ(pts[0].tag, 0x40);
    EXPECT_EQ(hm_file_points(p.file, p.file_length, 1, 2, pts, 8), 1);
    EXPECT_EQ(pts[0].x, 2);
    EXPECT_EQ(pts[0].y, 1);
    EXPECT_EQ(hm_file_points(p.file, p.file_length, 1, 1, pts, 8), 0) << "a frame without points";
    EXPECT_EQ(hm_file_points(p.file, p.file_length, 1, 0, pts, 0), 0) << "no room";
    hm_part_free(&p);
    EXPECT_EQ(p.file, nullptr);
}

// ---- Strips built by hand ----

struct Strip {
    uint16_t word; // bits 8-15 triangles, bit 0 untextured, bit 3 flipped
};

// A one-mesh model file of the given strips, vertex i at (i, 10 i, 100 i); triangle t's
// corner colours {t, k, 0} at entries 3t + k, its texture coordinates 3t..3t + 2 holding
// 16 t + k; texture words as given. The rest block holds `verts` vertices.
std::vector<uint8_t> strip_file(const std::vector<uint16_t> &strips, const std::vector<uint16_t> &words,
                                int32_t verts)
{
    std::vector<uint8_t> f(140, 0);
    auto put16 = [&](uint16_t v) { f.push_back((uint8_t)v), f.push_back((uint8_t)(v >> 8)); };
    auto self = [&](size_t at, size_t target) { hm_wr32(f.data() + at, (uint32_t)((int64_t)target - (int64_t)at)); };
    auto pad = [&] { while (f.size() % 4) f.push_back(0); };
    int32_t tris = 0;
    for (uint16_t s : strips)
        tris += s >> 8;
    hm_wr32(f.data() + 84, 1);
    hm_wr16(f.data() + 88 + 8, (uint32_t)tris);
    self(88 + 20, f.size());
    for (uint16_t s : strips)
        put16(s);
    put16(0xFFFF);
    pad();
    self(88 + 16, f.size());
    f.resize(f.size() + 20, 0);
    for (int32_t i = 0; i < verts; i++)
        put16((uint16_t)i), put16((uint16_t)(10 * i)), put16((uint16_t)(100 * i)), put16(0);
    self(88 + 24, f.size());
    for (int32_t t = 0; t < tris; t++)
        put16((uint16_t)(3 * t));
    pad();
    self(88 + 28, f.size());
    for (uint16_t w : words)
        put16(w);
    pad();
    self(88 + 32, f.size());
    for (int32_t t = 0; t < tris; t++)
        put16((uint16_t)(3 * t | (t == 2 ? 0x4000 : 0)));
    pad();
    self(32, f.size());
    for (int32_t t = 0; t < tris; t++)
        for (int k = 0; k < 3; k++)
            f.push_back((uint8_t)t), f.push_back((uint8_t)k), f.push_back(0), f.push_back(0);
    self(36, f.size());
    for (int32_t t = 0; t < tris; t++)
        for (int k = 0; k < 3; k++)
            put16((uint16_t)(16 * t + k));
    pad();
    return f;
}

// A texture file of n 1 x 1 images, image i with its own table i of 16 colours, entry 1 = i.
std::vector<uint8_t> texture_file(int32_t n)
{
    MadeFace face = {};
    face.texture = -1;
    std::vector<MadeImage> images((size_t)n);
    for (int32_t i = 0; i < n; i++) {
        images[i].width = 1, images[i].height = 1, images[i].depth = 1, images[i].colour_count = 16;
        images[i].colours[1] = (uint16_t)i;
    }
    MadeModel m = {};
    m.faces = &face, m.face_count = 1, m.mesh_count = 1, m.images = images.data(), m.image_count = n;
    m.point_count = 3;
    uint8_t *tex, *file;
    int32_t tl, fl;
    EXPECT_EQ(made_write(&m, &tex, &tl, &file, &fl), 1);
    std::vector<uint8_t> out(tex, tex + tl);
    free(tex);
    free(file);
    return out;
}

struct Kept {
    int answer = 1;
    std::vector<int32_t> faces_asked;
    std::vector<int32_t> strips_asked; // vertex counts
    int32_t skip = -1;                 // the window the face callback drops
};

int keep_as(void *ctx, const float *points, int32_t count, int32_t)
{
    Kept *k = (Kept *)ctx;
    k->strips_asked.push_back(count);
    EXPECT_EQ(points[1], 10 * points[0]) << "points start at the strip's first vertex";
    return k->answer;
}

int face_as(void *ctx, int32_t a, int32_t b, int32_t c)
{
    Kept *k = (Kept *)ctx;
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, a + 2);
    k->faces_asked.push_back(a);
    return a != k->skip;
}

// Winding: in a strip whose word has bit 3 clear, triangles 0, 2, 4 take (v, v + 1, v + 2)
// of their window and 1, 3 take (v, v + 2, v + 1); bit 3 set swaps that. Texture coordinates
// and corner colours follow the same corners.
TEST(GamePart, StripWinding)
{
    for (int flipped = 0; flipped < 2; flipped++) {
        SCOPED_TRACE(flipped ? "bit 3 set" : "bit 3 clear");
        const std::vector<uint8_t> f = strip_file({(uint16_t)(0x0500 | (flipped ? 8 : 0))}, {0}, 7);
        GamePart p;
        ASSERT_EQ(hm_file_part_faces(copy_of(f), (int32_t)f.size(), nullptr, 0, 0, ride_keep, nullptr, nullptr, &p), 1);
        ASSERT_EQ(p.face_count, 5);
        for (int32_t l = 0; l < 5; l++) {
            const int32_t d = (l + flipped) & 1;
            const int32_t want[3] = {l, l + 1 + d, l + 2 - d};
            for (int k = 0; k < 3; k++) {
                EXPECT_EQ(p.used_list[p.faces[l].corners[k]], want[k]) << "triangle " << l << " corner " << k;
                EXPECT_EQ(p.faces[l].uv[k], 16 * l + want[k] - l) << "triangle " << l << " corner " << k;
                EXPECT_EQ(p.faces[l].colours[3 * k + 1], want[k] - l) << "triangle " << l << " corner " << k;
            }
            EXPECT_EQ(p.faces[l].flags, l == 2 ? 0x4000 : 0);
            EXPECT_EQ(p.faces[l].texture, -1) << "no texture file";
        }
        hm_part_free(&p);
    }
}

// Texture words: a word's bits 9-14 serve that many more triangles; words advance for dropped
// strips and triangles too, so dropping never shifts the others' textures.
TEST(GamePart, TextureWordRuns)
{
    const std::vector<uint8_t> tex = texture_file(4);
    // Strips of 2, 1 and 3 triangles; words: image 1 for four triangles (run 3), then 2, then 3.
    const std::vector<uint8_t> f = strip_file({0x0200, 0x0100, 0x0300}, {1 | 3 << 9, 2, 3}, 4 + 3 + 5);
    struct Case {
        const char *what;
        int answer;
        int32_t skip;                // the window dropped by the face callback
        std::vector<int32_t> images; // per kept triangle, the file image its made image shows
    } cases[] = {
        {"all kept", 1, -1, {1, 1, 1, 1, 2, 3}},
        {"triangle 1 dropped", 2, 1, {1, 1, 1, 2, 3}},
        {"the fourth triangle of the run dropped", 2, 7, {1, 1, 1, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Kept k;
        k.answer = c.answer, k.skip = c.skip;
        GamePart p;
        ASSERT_EQ(hm_file_part_faces(copy_of(f), (int32_t)f.size(), tex.data(), (int32_t)tex.size(), 0, keep_as,
                                     face_as, &k, &p),
                  1);
        ASSERT_EQ(p.face_count, (int32_t)c.images.size());
        for (int32_t i = 0; i < p.face_count; i++) {
            ASSERT_GE(p.faces[i].texture, 0) << "face " << i;
            EXPECT_EQ(p.image_sources[p.faces[i].texture], c.images[i]) << "face " << i;
        }
        EXPECT_EQ(p.image_count, 3);
        EXPECT_EQ(k.strips_asked, (std::vector<int32_t>{4, 3, 5}));
        if (c.answer == 2) {
            EXPECT_EQ(k.faces_asked, (std::vector<int32_t>{0, 1, 4, 7, 8, 9}));
        }
        hm_part_free(&p);
    }
}

// Strips the keep callback drops, a strip whose vertices run past the file (cut within its
// rest block: the tables after it are gone too, and read as nothing), and a part with nothing
// kept.
TEST(GamePart, DroppedStrips)
{
    const std::vector<uint16_t> strips = {0x0100, 0x0101, 0x0200};
    struct Case {
        const char *what;
        int32_t cut; // vertices left in the rest block, 0 for the whole file
        int answer;
        int ok;
        int32_t faces, vertex_count;
    } cases[] = {
        {"everything", 0, 1, 1, 4, 10},
        {"the last strip past the vertices", 9, 1, 1, 2, 9},
        {"nothing kept", 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> f = strip_file(strips, {0, 0, 0, 0}, 10);
        if (c.cut)
            f.resize((size_t)(88 + 16 + (int32_t)hm_rd32(f.data() + 88 + 16) + 20 + 8 * c.cut));
        Kept k;
        k.answer = c.answer;
        GamePart p;
        EXPECT_EQ(hm_file_part_faces(copy_of(f), (int32_t)f.size(), nullptr, 0, 0, keep_as, face_as, &k, &p), c.ok);
        EXPECT_EQ(p.face_count, c.faces);
        EXPECT_EQ(p.vertex_count, c.vertex_count);
        if (c.ok) {
            EXPECT_EQ(p.faces[1].texture, -1) << "an untextured strip";
            EXPECT_EQ(p.used_list[p.faces[1].corners[2]], 5);
        } else {
            EXPECT_EQ(p.file, nullptr) << "freed";
        }
        hm_part_free(&p);
    }
}

// Sixteen (image, table) pairs fit a part; the seventeenth is -1; a word past the images -1;
// a word with bit 15 shows the last image with the table it names.
TEST(GamePart, FaceImages)
{
    const std::vector<uint8_t> tex = texture_file(20);
    TexSetView view;
    ASSERT_EQ(tex_set(tex.data(), (int32_t)tex.size(), &view), 1);
    MadeImage images[PART_IMAGES];
    int16_t sources[PART_IMAGES], tables[PART_IMAGES];
    int32_t count = 0;
    for (uint16_t i = 0; i < 16; i++)
        EXPECT_EQ(face_image(images, &count, PART_IMAGES, &view, i, sources, tables), i);
    EXPECT_EQ(face_image(images, &count, PART_IMAGES, &view, 3, sources, tables), 3) << "reused";
    EXPECT_EQ(face_image(images, &count, PART_IMAGES, &view, 16, sources, tables), -1) << "the seventeenth";
    made_images_free(images, count);
    count = 0;
    EXPECT_EQ(face_image(images, &count, PART_IMAGES, &view, 20, sources, tables), -1) << "past the images";
    EXPECT_EQ(face_image(images, &count, PART_IMAGES, &view, 0x8000 | 5, sources, tables), 0);
    EXPECT_EQ(sources[0], 19);
    EXPECT_EQ(tables[0], 5);
    EXPECT_EQ(images[0].colours[1], 5);
    EXPECT_EQ(face_image(images, &count, PART_IMAGES, &view, 0x8000 | 20, sources, tables), -1) << "past the tables";
    made_images_free(images, count);
}

TEST(TexSet, RefusesFilesThatDontHoldTheirLists)
{
    const std::vector<uint8_t> good = texture_file(2);
    struct Case {
        const char *what;
        int32_t at, value, bytes; // a field set (bytes 2 or 4), or at -1: the file cut to value
        int ok;
    } cases[] = {
        {"as made", 0, 8, 4, 1},
        {"31 bytes", -1, 31, 0, 0},
        {"not a texture file", 0, 9, 4, 0},
        {"65 images", 8, 65, 2, 0},
        {"65 tables", 10, 65, 2, 0},
        {"a table of too many colours", 32, 40000, 4, 0},
        {"tables past the end", 16, 100000, 4, 0},
        {"the last image's pixels cut", -1, (int32_t)good.size() - 6, 0, 0},
        {"an image wider than the file", 104, 900, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> f = good;
        if (c.at < 0)
            f.resize((size_t)c.value);
        else if (c.bytes == 2)
            hm_wr16(f.data() + c.at, (uint32_t)c.value);
        else
            hm_wr32(f.data() + c.at, (uint32_t)c.value);
        TexSetView view;
        EXPECT_EQ(tex_set(f.data(), (int32_t)f.size(), &view), c.ok);
    }
}

// Damaged model files: every cut and many changed bytes end in an answer, never a read
// outside the file (the sanitizer build checks).
TEST(GamePart, DamagedFiles)
{
    Made w;
    const std::vector<uint8_t> good(w.file, w.file + w.file_len);
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int32_t round = 0; round < 600; round++) {
        std::vector<uint8_t> f = good;
        if (round < 200)
            f.resize((size_t)(round * good.size() / 200));
        else
            for (int i = 0; i < 1 + round % 8; i++)
                f[next() % f.size()] = (uint8_t)next();
        GamePart p;
        hm_file_part_faces(copy_of(f), (int32_t)f.size(), w.tex, w.tex_len, 0, ride_keep, nullptr, nullptr, &p);
        float out[64];
        MadePoint pts[8];
        for (int32_t a = 0; a < 3; a++)
            for (int32_t fr = 0; fr < 6; fr++) {
                file_frame(f.data(), (int32_t)f.size(), a, fr, out, 16);
                hm_file_points(f.data(), (int32_t)f.size(), a, fr, pts, 8);
            }
        if (p.file && p.vertex_count <= 16)
            hm_model_at(&p, 1, 1.5f, out);
        hm_part_free(&p);
        TexSetView view;
        std::vector<uint8_t> t(w.tex, w.tex + w.tex_len);
        t[next() % t.size()] = (uint8_t)next();
        if (tex_set(t.data(), (int32_t)t.size(), &view)) {
            // Whatever a texture word names, images are made only from what the file holds.
            MadeImage made[4];
            int16_t sources[4], tables[4];
            int32_t count = 0;
            for (int k = 0; k < 8; k++)
                face_image(made, &count, 4, &view, (uint16_t)next(), sources, tables);
            face_image(made, &count, 4, &view, 0x8000, sources, tables);
            EXPECT_LE(count, 4);
            made_images_free(made, count);
        }
    }
}

// Through the archive: the test archive's character 1 model (entry 1) and its animations.
TEST(GamePart, FromTheArchive)
{
    DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
    init_file();
    EXPECT_EQ(hm_bank_frames(1, "BREATHE"), 22);
    EXPECT_EQ(hm_bank_frames(1, "TAUNT_A"), 56);
    EXPECT_EQ(hm_bank_frames(1, "NO SUCH"), 0);
    EXPECT_EQ(hm_bank_frames(0, "BREATHE"), 0) << "entry 0 names no files";
    GamePart p;
    EXPECT_EQ(hm_game_part_of(1, 99, ride_keep, nullptr, &p), 0) << "no mesh 99";
    EXPECT_EQ(p.file, nullptr);
}

// The test archive's hero models by kind (on foot, the polar, pogo, ball, tank, race, fish,
// mallet, dino and keg modes' models and the podium's), heroes 1 to 8 each.
const int32_t HeroKindEntries[][8] = {
    {135, 136, 137, 140, 138, 149, 139, 148}, {17, 18, 19, 22, 20, 144, 21, 146},
    {9, 10, 11, 12, 13, 15, 14, 16},          {114, 115, 116, 117, 120, 121, 118, 119},
    {62, 63, 64, 66, 65, 68, 67, 69},         {162, 171, 163, 166, 164, 173, 165, 172},
    {174, 180, 175, 179, 176, 178, 177, 181}, {84, 85, 86, 87, 90, 91, 88, 89},
    {187, 191, 188, 193, 189, 194, 190, 192}, {98, 99, 100, 102, 101, 104, 103, 105},
    {214, 215, 216, 217, 218, 219, 220, 221},
};

// Every hero model of the test archive, in every kind (on foot, the polar, pogo, ball, tank,
// race, fish, mallet, dino and keg modes' models and the podium's), lays its meshes out as the
// game's model files do: each mesh is the hero's figure, 28 vertices in 4 strips and 20 faces,
// and 10 vertices and 8 faces more where the hero rides (its mount: pogo, car, race cart, fish,
// dino); its first animation poses it standing (a podium model one of its four), the head's top
// at 320 up. Hero 1's models of the kinds its records follow are jointed figures: 13 boxes of 18
// vertices and 12 faces, and their props' boxes (the dino's neck one of 14 and 10); every polar
// model a rider of 11 boxes of 14 vertices and 10 faces on a bear of 7 such boxes, its head's top
// at 410 up.
TEST(GamePart, EveryHeroModelOfTheTestArchiveIsAPart)
{
    DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
    init_file();
    const int32_t mounted[11] = {0, 0, 1, 1, 0, 1, 1, 0, 1, 0, 0};
    int32_t kind_number = 0;
    struct Jointed {
        int32_t entry, props, verts, faces;
        float top;
    };
    const int32_t hero_verts = 13 * 18, hero_faces = 13 * 12;
    const Jointed jointed[] = {
        {9, 3, hero_verts + 3 * 18, hero_faces + 3 * 12, -414},  // the pogo stick's shaft, bar and pegs
        {114, 2, hero_verts + 2 * 18, hero_faces + 2 * 12, -337}, // the car's two side panels
        {62, 0, hero_verts, hero_faces, -520},
        {162, 2, hero_verts + 2 * 18, hero_faces + 2 * 12, -324}, // the cart's floor and bar
        {174, 2, hero_verts + 2 * 18, hero_faces + 2 * 12, -350}, // the fish's body and tail
        {84, 2, hero_verts + 2 * 18, hero_faces + 2 * 12, -470},  // the mallet's handle and head, held up
        {187, 8, hero_verts + 7 * 18 + 14, hero_faces + 7 * 12 + 10, -630}, // the dino's 8 boxes
        {98, 1, hero_verts + 18, hero_faces + 12, -390},          // the keg
    };
    static float at[512 * 3];
    for (const auto &kind : HeroKindEntries) {
        int32_t verts = mounted[kind_number] ? 38 : 28, faces = mounted[kind_number] ? 28 : 20;
        float head_top = -320.0f;
        if (kind_number == 1)
            verts = 18 * 14, faces = 18 * 10, head_top = -410.0f;
        kind_number++;
        for (int32_t entry : kind) {
            int32_t want_verts = verts, want_faces = faces;
            float want_top = head_top;
            for (const Jointed &j : jointed)
                if (j.entry == entry)
                    want_verts = j.verts, want_faces = j.faces, want_top = j.top;
            const int32_t row = (int32_t)(HeroModelBank[entry].model_file - DatIndex);
            int32_t length = 0;
            uint8_t *file = archive_own_file(row, &length);
            ASSERT_NE(file, nullptr) << "entry " << entry;
            const int32_t meshes = length >= 88 ? (int32_t)hm_rd32(file + 84) : 0;
            free(file);
            EXPECT_GE(meshes, 2) << "entry " << entry;
            for (int32_t mesh = 0; mesh < meshes; mesh++) {
                GamePart p;
                ASSERT_EQ(hm_game_part_of(entry, mesh, ride_keep, nullptr, &p), 1) << "entry " << entry << " mesh " << mesh;
                EXPECT_EQ(p.vertex_count, want_verts) << "entry " << entry << " mesh " << mesh << ": expected "
                                                      << want_verts << " vertices, got " << p.vertex_count;
                EXPECT_EQ(p.face_count, want_faces) << "entry " << entry << " mesh " << mesh;
                if (mesh == 0) {
                    // A podium model's rows are its four podium moves in the hero's own order
                    // (a hop for joy or a hung head may come first): one of them stands.
                    ASSERT_LE(p.vertex_count, 512) << "entry " << entry;
                    const int32_t rows = kind_number == 11 ? 4 : 1;
                    float standing = 0;
                    for (int32_t anim = 0; anim < rows; anim++) {
                        ASSERT_EQ(hm_model_at(&p, anim, 0.0f, at), 1) << "entry " << entry << " row " << anim;
                        float top = 0;
                        for (int32_t v = 0; v < p.vertex_count; v++)
                            top = at[3 * v + 1] < top ? at[3 * v + 1] : top;
                        standing = anim == 0 || top == want_top ? top : standing;
                    }
                    EXPECT_EQ(standing, want_top) << "entry " << entry << ": the top";
                }
                hm_part_free(&p);
            }
        }
    }
}
// The faces a made hero borrows from the game's models (its mount, the bear, the prop it holds)
// are drawn one-sided: the side a face shows is where its corners, as the strips are read, run
// clockwise on the screen. Each box of the test archive's hero figures (the faces joined by
// corners in the same places) must show its outside, every face turned away from its box's
// middle, or a borrowed mount or bear is drawn inside out.
TEST(GamePart, TheTestArchivesHeroModelsShowTheirOutside)
{
    DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
    init_file();
    for (const auto &kind : HeroKindEntries)
        for (int32_t entry : kind) {
            GamePart p;
            ASSERT_EQ(hm_game_part_of(entry, 0, ride_keep, nullptr, &p), 1) << "entry " << entry;
            auto at = [&](int32_t c) { return p.points + 3 * p.used_list[c]; };
            // Boxes: compact points joined by a face or by lying in the same place.
            std::vector<int32_t> box(p.used_count);
            for (int32_t c = 0; c < p.used_count; c++)
                box[c] = c;
            auto root = [&](int32_t c) {
                while (box[c] != c)
                    c = box[c] = box[box[c]];
                return c;
            };
            auto join = [&](int32_t a, int32_t b) { box[root(a)] = root(b); };
            for (int32_t f = 0; f < p.face_count; f++)
                join(p.faces[f].corners[0], p.faces[f].corners[1]), join(p.faces[f].corners[0], p.faces[f].corners[2]);
            for (int32_t a = 0; a < p.used_count; a++)
                for (int32_t b = a + 1; b < p.used_count; b++)
                    if (memcmp(at(a), at(b), 3 * sizeof(float)) == 0)
                        join(a, b);
            std::vector<double> middle(3 * (size_t)p.used_count, 0.0);
            std::vector<int32_t> count(p.used_count, 0);
            for (int32_t c = 0; c < p.used_count; c++) {
                for (int k = 0; k < 3; k++)
                    middle[3 * (size_t)root(c) + k] += at(c)[k];
                count[root(c)]++;
            }
            int32_t inside = 0, first = -1;
            for (int32_t f = 0; f < p.face_count; f++) {
                const float *a = at(p.faces[f].corners[0]), *b = at(p.faces[f].corners[1]), *c = at(p.faces[f].corners[2]);
                const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
                const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
                const int32_t r = root(p.faces[f].corners[0]);
                double out = 0;
                for (int k = 0; k < 3; k++)
                    out += n[k] * ((a[k] + b[k] + c[k]) / 3.0 - middle[3 * (size_t)r + k] / count[r]);
                if (out > 0) // clockwise seen from outside: the inside shows
                    inside++, first = first < 0 ? f : first;
            }
            EXPECT_EQ(inside, 0) << "entry " << entry << ": expected every face to show its outside, got " << inside
                                 << " of " << p.face_count << " turned inward (the first face " << first << ")";
            hm_part_free(&p);
        }
}

} // namespace
