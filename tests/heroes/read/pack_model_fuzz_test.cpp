// A fuzz pass over the hero.glb reader: fixed seeds of mutations of a skinned,
// animated, textured model. Every read must end with a model whose indices all
// point inside it, or with a refusal and an empty model; the sanitizer build
// checks that nothing outside the file's data was touched.
#include "heroes/read/pack_model.h"

#include "tools/testdata/glb_writer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

HeroModel g_fuzz;

std::vector<uint8_t> rich_glb()
{
    GlbWriter w;
    int pos = w.floats({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, "VEC3");
    int uv = w.floats({0, 0, 1, 0, 0, 1, 1, 1}, "VEC2");
    int joints = w.u8s({0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0}, "VEC4");
    int weights = w.floats({0.5f, 0.5f, 0, 0, 1, 0, 0, 0, 0.25f, 0.75f, 0, 0, 1, 0, 0, 0}, "VEC4");
    int idx = w.u16s({0, 1, 2, 2, 1, 3}, "SCALAR");
    int times = w.floats({0, 0.5f, 1}, "SCALAR");
    int rots = w.floats({0, 0, 0, 1, 0, 0, 0.38268343f, 0.92387953f, 0, 0, 0.70710678f, 0.70710678f}, "VEC4");
    int moves = w.floats({0, 0, 0, 0, 1, 0, 0, 2, 0}, "VEC3");
    // A 1 by 1 PNG (red, opaque), written out byte by byte.
    static const uint8_t png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                                  0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                                  0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
                                  0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x56, 0xc7,
                                  0x2f, 0x0d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    int pv = w.view(png, sizeof png);
    auto s = [](int v) { return std::to_string(v); };
    return w.glb("\"nodes\":[{\"name\":\"root\",\"children\":[1],\"translation\":[0,1,0]},"
                 "{\"name\":\"arm\",\"rotation\":[0,0,0,1]},{\"name\":\"body\",\"mesh\":0,\"skin\":0}],"
                 "\"skins\":[{\"joints\":[0,1]}],"
                 "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" + s(pos) + ",\"TEXCOORD_0\":" + s(uv) +
                 ",\"JOINTS_0\":" + s(joints) + ",\"WEIGHTS_0\":" + s(weights) + "},\"indices\":" + s(idx) +
                 ",\"material\":0}]}],"
                 "\"materials\":[{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}}}],"
                 "\"textures\":[{\"source\":0}],\"images\":[{\"bufferView\":" + s(pv) + ",\"mimeType\":\"image/png\"}],"
                 "\"animations\":[{\"name\":\"wave\",\"samplers\":[{\"input\":" + s(times) + ",\"output\":" + s(rots) +
                 "},{\"input\":" + s(times) + ",\"output\":" + s(moves) + ",\"interpolation\":\"STEP\"}],"
                 "\"channels\":[{\"sampler\":0,\"target\":{\"node\":1,\"path\":\"rotation\"}},"
                 "{\"sampler\":1,\"target\":{\"node\":0,\"path\":\"translation\"}}]}]");
}

uint32_t next(uint32_t &state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

void mutate(std::vector<uint8_t> &b, uint32_t &rng)
{
    static const char *const words[] = {"4294967295", "-1", "99999999999", "0", "1e300", "[0]", "\"\"", "{}"};
    int edits = 1 + (int)(next(rng) % 4);
    for (int e = 0; e < edits && !b.empty(); e++) {
        size_t at = next(rng) % b.size();
        switch (next(rng) % 6) {
        case 0: b[at] ^= (uint8_t)(1u << (next(rng) % 8)); break;
        case 1: b[at] = (uint8_t)next(rng); break;
        case 2: b.resize(at); break;
        case 3: { // a digit of the JSON text changed
            if (b[at] >= '0' && b[at] <= '9')
                b[at] = (uint8_t)('0' + next(rng) % 10);
            break;
        }
        case 4: { // a number in the JSON replaced by a hostile word
            const char *w = words[next(rng) % 8];
            size_t end = at;
            while (end < b.size() && b[end] >= '0' && b[end] <= '9')
                end++;
            if (end > at) {
                b.erase(b.begin() + (long)at, b.begin() + (long)end);
                b.insert(b.begin() + (long)at, w, w + strlen(w));
            }
            break;
        }
        default: { // a slice repeated
            size_t len = next(rng) % 32;
            if (at + len <= b.size()) {
                std::vector<uint8_t> slice(b.begin() + (long)at, b.begin() + (long)(at + len));
                b.insert(b.begin() + (long)at, slice.begin(), slice.end());
            }
        }
        }
    }
}

void check_model(const HeroModel &m)
{
    ASSERT_GE(m.node_count, 0);
    ASSERT_LE(m.node_count, PACK_MAX_NODES);
    ASSERT_GT(m.triangle_count, 0);
    for (int t = 0; t < m.triangle_count; t++) {
        for (int k = 0; k < 3; k++)
            ASSERT_LT((unsigned)m.triangles[t][k], (unsigned)m.vertex_count);
        ASSERT_GE(m.triangle_images[t], -1);
        ASSERT_LT(m.triangle_images[t], m.image_count);
    }
    for (int v = 0; v < m.vertex_count; v++)
        for (int k = 0; k < 4; k++)
            if (m.weights[v][k] > 0) {
                ASSERT_LT(m.joints[v][k], m.node_count);
            }
    for (int i = 0; i < m.node_count; i++)
        ASSERT_LT(m.nodes[i].parent, m.node_count);
    for (int c = 0; c < m.clip_count; c++)
        for (int k = 0; k < m.clips[c].channel_count; k++)
            ASSERT_LT(m.clips[c].channels[k].node, m.node_count);
}

} // namespace

TEST(PackModelFuzz, MutatedFilesReadSafely)
{
    const std::vector<uint8_t> base = rich_glb();
    char error[64];
    ASSERT_EQ(pack_model_read(base.data(), base.size(), &g_fuzz, error, sizeof error), 1) << error;
    ASSERT_EQ(g_fuzz.vertex_count, 4);
    ASSERT_NE(g_fuzz.images[0].pixels, nullptr);
    pack_model_free(&g_fuzz);

    int accepted = 0, refused = 0;
    for (uint32_t seed = 1; seed <= 8; seed++) {
        uint32_t rng = seed;
        for (int round = 0; round < 400; round++) {
            std::vector<uint8_t> b = base;
            mutate(b, rng);
            // The bytes live in an exact-size block so that a read past them is seen.
            std::vector<uint8_t> exact(b);
            if (pack_model_read(exact.data(), exact.size(), &g_fuzz, error, sizeof error)) {
                accepted++;
                check_model(g_fuzz);
                if (HasFatalFailure()) {
                    ADD_FAILURE() << "seed " << seed << " round " << round;
                    pack_model_free(&g_fuzz);
                    return;
                }
            } else {
                refused++;
                static const char *const lines[] = {"ITS HERO.GLB ISN'T GLTF", "ITS HERO.GLB HAS TOO MANY NODES",
                                                    "NO MEMORY FOR ITS MESH", "NO MEMORY FOR ITS CLIPS",
                                                    "ITS HERO.GLB HAS NO MESH"};
                bool known = false;
                for (const char *l : lines)
                    known = known || strcmp(error, l) == 0;
                EXPECT_TRUE(known) << "seed " << seed << " round " << round << ": " << error;
            }
            pack_model_free(&g_fuzz);
        }
    }
    // Both outcomes are exercised by the mutations.
    EXPECT_GT(accepted, 50);
    EXPECT_GT(refused, 50);
}

// Hostile shapes of the file's text itself: each is refused with the line given,
// without running out of stack or time.
TEST(PackModelFuzz, HostileTextsAreRefused)
{
    auto nested = [](size_t depth) {
        return "\"extras\":" + std::string(depth, '[') + std::string(depth, ']');
    };
    // A ring of nodes, each the child of the one before it, the last of the first.
    auto ring = [](int n) {
        std::string s = "\"nodes\":[";
        for (int i = 0; i < n; i++)
            s += (i ? ",{\"children\":[" : "{\"children\":[") + std::to_string((i + 1) % n) + "]}";
        return s + "]";
    };
    struct Case {
        const char *what;
        std::string body;
        bool binary;
        const char *line;
    } cases[] = {
        {"arrays nested a million deep, binary", nested(1000000), true, "ITS HERO.GLB ISN'T GLTF"},
        {"arrays nested a million deep, text", nested(1000000), false, "ITS HERO.GLB ISN'T GLTF"},
        {"objects nested a million deep", "\"extras\":" + [] {
             std::string s;
             for (int i = 0; i < 1000000; i++)
                 s += "{\"a\":";
             return s + "0" + std::string(1000000, '}');
         }(),
         true, "ITS HERO.GLB ISN'T GLTF"},
        // More than 128 nodes is the first thing refused of the nodes, loop or not.
        {"a ring of 129 nodes", ring(129), true, "ITS HERO.GLB HAS TOO MANY NODES"},
        {"a ring of 3 nodes", ring(3), true, "ITS HERO.GLB ISN'T GLTF"},
        {"a chain of 200000 nodes", [] {
             std::string s = "\"nodes\":[";
             for (int i = 0; i < 200000; i++)
                 s += (i ? "," : "") + (i + 1 < 200000 ? "{\"children\":[" + std::to_string(i + 1) + "]}" : std::string("{}"));
             return s + "]";
         }(),
         true, "ITS HERO.GLB HAS TOO MANY NODES"},
    };
    for (const Case &c : cases) {
        GlbWriter w;
        std::string j = w.json(c.body);
        std::vector<uint8_t> bytes = c.binary ? GlbWriter::pack(j, "") : std::vector<uint8_t>(j.begin(), j.end());
        char error[64] = "";
        EXPECT_EQ(pack_model_read(bytes.data(), bytes.size(), &g_fuzz, error, sizeof error), 0) << c.what;
        EXPECT_STREQ(error, c.line) << c.what;
        EXPECT_EQ(g_fuzz.node_count, 0) << c.what;
        pack_model_free(&g_fuzz);
    }
}

// A file of many tiny primitives, instanced by several nodes: the arrays grow a few
// dozen times, not once per primitive with a copy of all before it (which took the
// sanitizer build past the tests' time-out). Past the vertex cap it is a failed growth.
TEST(PackModelFuzz, ManySmallPrimitives)
{
    struct Case {
        int primitives, nodes;
        int ok;
        int32_t vertices;
        const char *line;
    } cases[] = {
        {20000, 8, 1, 20000 * 8 * 3, ""},
        {20000, 128, 0, 0, "NO MEMORY FOR ITS MESH"},
    };
    for (const Case &c : cases) {
        GlbWriter w;
        int pos = w.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
        std::string prims, nodes;
        for (int i = 0; i < c.primitives; i++)
            prims += (i ? ",{\"attributes\":{\"POSITION\":" : "{\"attributes\":{\"POSITION\":") + std::to_string(pos) + "}}";
        for (int i = 0; i < c.nodes; i++)
            nodes += i ? ",{\"mesh\":0}" : "{\"mesh\":0}";
        std::vector<uint8_t> bytes = w.glb("\"nodes\":[" + nodes + "],\"meshes\":[{\"primitives\":[" + prims + "]}]");
        char error[64] = "";
        EXPECT_EQ(pack_model_read(bytes.data(), bytes.size(), &g_fuzz, error, sizeof error), c.ok) << c.nodes;
        EXPECT_STREQ(error, c.line) << c.nodes;
        EXPECT_EQ(g_fuzz.vertex_count, c.vertices) << c.nodes;
        if (c.ok) {
            EXPECT_EQ(g_fuzz.triangle_count, c.primitives * c.nodes);
            const int32_t *last = g_fuzz.triangles[g_fuzz.triangle_count - 1];
            EXPECT_EQ(last[0], c.vertices - 3);
            EXPECT_EQ(last[2], c.vertices - 1);
        }
        pack_model_free(&g_fuzz);
    }
}
