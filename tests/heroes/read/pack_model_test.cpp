// Reading hero.glb files made by the tests' own writer: the values of accepted
// models, and the refusal of damaged, cut and hostile ones.
#include "heroes/read/pack_model.h"

#include "tools/testdata/glb_writer.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// This one line answers damaged bytes, broken node links and data that lies outside its buffer
// alike. A test comparing with it shows that the file was refused, not which check refused it.
constexpr const char *kNotGltf = "ITS HERO.GLB ISN'T GLTF";

// One static model, as the making of a pack uses it.
HeroModel g_model;

// The outcome of one read; the model itself is in g_model. error is empty on success, so tests can
// compare it without looking at ok first.
struct Read {
    int ok;
    std::string error;
};

// Reads into the shared g_model, so a test has to look at the model and release it with
// pack_model_free before the next read. The buffer starts as "untouched": a refusal that wrote no
// line would show up as that word.
Read read(const std::vector<uint8_t> &bytes)
{
    char error[64] = "untouched";
    int ok = pack_model_read(bytes.data(), bytes.size(), &g_model, error, sizeof error);
    return {ok, ok ? "" : error};
}

// Looks at the raw bytes of the struct, pointers, counts and any padding included. A refused or
// freed model passes only if the whole struct was cleared, so a single count or pointer left
// behind fails the test.
bool is_zero(const HeroModel &m)
{
    const uint8_t *p = (const uint8_t *)&m;
    for (size_t i = 0; i < sizeof m; i++)
        if (p[i])
            return false;
    return true;
}

// A file with one mesh of one triangle, (0,0,0), (1,0,0), (0,1,0), with no indices, material or
// colours. nodes is a complete JSON array, and its entries place the triangle by naming mesh 0.
std::vector<uint8_t> triangle_glb(const std::string &nodes, const std::string &extra = "")
{
    GlbWriter w;
    int pos = w.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    return w.glb("\"nodes\":" + nodes + ",\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" +
                 std::to_string(pos) + "}}]}]" + extra);
}

// Encodes pixels in memory as a PNG of 8 bits per channel. rgba holds width * height * 4 bytes,
// row after row, as red, green, blue, alpha.
std::vector<uint8_t> png_of(int width, int height, const std::vector<uint8_t> &rgba)
{
    spng_ctx *ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_ihdr ihdr = {};
    ihdr.width = (uint32_t)width;
    ihdr.height = (uint32_t)height;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    // Has to be set before encoding starts. With neither this option nor an output stream the
    // encoder would have nowhere to write.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_ihdr(ctx, &ihdr);
    // SPNG_FMT_PNG means that the bytes already have the layout the header describes, so nothing
    // is converted. SPNG_ENCODE_FINALIZE also writes the closing chunk, without which the PNG
    // would be incomplete.
    spng_encode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t len = 0;
    int error = 0;
    uint8_t *png = (uint8_t *)spng_get_png_buffer(ctx, &len, &error);
    std::vector<uint8_t> out(png, png + len);
    // The encoder hands its buffer over to the caller, so it is released here and not by
    // spng_ctx_free. The bytes were copied into out before that.
    free(png);
    spng_ctx_free(ctx);
    return out;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit without a table: start with all ones,
// feed in the bytes lowest bit first, invert at the end. For the nine characters "123456789" it
// gives 0xcbf43926.
uint32_t crc32_of(const uint8_t *p, size_t n)
{
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; i++) {
        c ^= p[i];
        // 0u - (c & 1) is all ones when the lowest bit is set and 0 when it isn't, so the
        // polynomial is mixed in exactly for the set bits, without a branch.
        for (int k = 0; k < 8; k++)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return ~c;
}

void expect_near3(const float *got, const float *want, const std::string &what)
{
    for (int a = 0; a < 3; a++)
        EXPECT_NEAR(got[a], want[a], 1e-4f) << what << " component " << a << ": expected " << want[a] << ", got "
                                            << got[a];
}

} // namespace

TEST(PackModel, OneNodeTriangleMovedByItsWorldMatrix)
{
    // want is the triangle after the node's world matrix. The quarter turn about z takes (1,0,0)
    // to (0,1,0) and (0,1,0) to (-1,0,0). In the last row parent and child add up: (1,0,0) +
    // (0,2,0) puts the first vertex at (1,2,0).
    struct Case {
        const char *nodes;
        int mesh_node;
        float want[3][3];
    } cases[] = {
        {"[{\"mesh\":0,\"translation\":[10,20,30]}]", 0, {{10, 20, 30}, {11, 20, 30}, {10, 21, 30}}},
        {"[{\"mesh\":0,\"scale\":[2,3,4]}]", 0, {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}}},
        {"[{\"mesh\":0,\"rotation\":[0,0,0.70710678,0.70710678]}]", 0, {{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}}},
        {"[{\"children\":[1],\"translation\":[1,0,0]},{\"mesh\":0,\"translation\":[0,2,0]}]", 1,
         {{1, 2, 0}, {2, 2, 0}, {1, 3, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nodes);
        ASSERT_EQ(read(triangle_glb(c.nodes)).ok, 1);
        ASSERT_EQ(g_model.vertex_count, 3);
        ASSERT_EQ(g_model.triangle_count, 1);
        EXPECT_EQ(g_model.triangles[0][0], 0);
        EXPECT_EQ(g_model.triangles[0][1], 1);
        EXPECT_EQ(g_model.triangles[0][2], 2);
        // -1 stands for a triangle without a picture; 0 would name the first image.
        EXPECT_EQ(g_model.triangle_images[0], -1);
        for (int v = 0; v < 3; v++) {
            expect_near3(g_model.positions[v], c.want[v], "vertex " + std::to_string(v));
            // A vertex without a skin is bound wholly to the node that holds its mesh: that node's
            // index in the first slot with weight 1, and nothing in the other three. It can then
            // be moved by the same rule as a skinned vertex.
            EXPECT_EQ(g_model.joints[v][0], c.mesh_node);
            EXPECT_EQ(g_model.weights[v][0], 1.0f);
            EXPECT_EQ(g_model.weights[v][1] + g_model.weights[v][2] + g_model.weights[v][3], 0.0f);
            for (int k = 0; k < 4; k++)
                EXPECT_EQ(g_model.colours[v][k], 1.0f) << "no material, no colours: white";
        }
        pack_model_free(&g_model);
        // Freeing also has to clear the struct, not just release its arrays, because the next
        // round reads into the same g_model.
        EXPECT_TRUE(is_zero(g_model));
    }
}

TEST(PackModel, NodesTheirParentsAndInverses)
{
    ASSERT_EQ(read(triangle_glb("[{\"name\":\"Hips\",\"children\":[1],\"translation\":[1,2,3]},"
                                "{\"name\":\"AVeryLongBoneNameThatGoesOnPastFortySevenBytesOfText\",\"mesh\":0}]"))
                  .ok,
              1);
    ASSERT_EQ(g_model.node_count, 2);
    EXPECT_STREQ(g_model.nodes[0].name, "Hips");
    // The name in the file is 52 bytes long. It is cut to 47 and still ends in a zero byte, or
    // strlen would not stop there.
    EXPECT_EQ(strlen(g_model.nodes[1].name), 47u);
    // A root has parent -1; any other node holds the index of its parent in the same array.
    EXPECT_EQ(g_model.nodes[0].parent, -1);
    EXPECT_EQ(g_model.nodes[1].parent, 0);
    // The child's world is its parent's translation; its inverse moves back.
    EXPECT_EQ(g_model.nodes[1].world[12], 1.0f);
    // Matrices are stored column after column, as in glTF, so elements 12, 13 and 14 are the
    // translation.
    EXPECT_EQ(g_model.nodes[1].world[13], 2.0f);
    EXPECT_EQ(g_model.nodes[1].world[14], 3.0f);
    EXPECT_NEAR(g_model.nodes[1].inverse_world[12], -1.0f, 1e-6f);
    EXPECT_NEAR(g_model.nodes[1].inverse_world[13], -2.0f, 1e-6f);
    EXPECT_NEAR(g_model.nodes[1].inverse_world[14], -3.0f, 1e-6f);
    // Node 1 gives no transform in the file, so it gets the defaults: rotation (0,0,0,1), with w
    // last, and scale 1. Zeros here would collapse whatever hangs on the node.
    EXPECT_EQ(g_model.nodes[1].rotation[3], 1.0f);
    EXPECT_EQ(g_model.nodes[1].scale[0], 1.0f);
    pack_model_free(&g_model);
}

TEST(PackModel, MatrixNodeGivesTranslationRotationAndScale)
{
    // A quarter turn about z, stretched by 2 along x, moved to (1, 2, 3).
    ASSERT_EQ(read(triangle_glb("[{\"mesh\":0,\"matrix\":[0,2,0,0, -1,0,0,0, 0,0,1,0, 1,2,3,1]}]")).ok, 1);
    // The lengths of the first three columns are the scale: (0,2,0) has length 2, (-1,0,0) and
    // (0,0,1) have length 1. With that divided out, a plain turn taking x to y is left for the
    // quaternion.
    const HeroNode &n = g_model.nodes[0];
    float t[3] = {1, 2, 3}, s[3] = {2, 1, 1};
    expect_near3(n.translation, t, "translation");
    expect_near3(n.scale, s, "scale");
    EXPECT_NEAR(n.rotation[0], 0, 1e-5f);
    EXPECT_NEAR(n.rotation[1], 0, 1e-5f);
    // A quaternion and its negative are the same turn. The test expects the one with positive w.
    EXPECT_NEAR(n.rotation[2], 0.70710678f, 1e-5f);
    EXPECT_NEAR(n.rotation[3], 0.70710678f, 1e-5f);
    // (1, 0, 0) -> 2 along y, then moved: (1, 4, 3).
    float want[3] = {1, 4, 3};
    expect_near3(g_model.positions[1], want, "vertex 1");
    pack_model_free(&g_model);
}

TEST(PackModel, MeshInstancedByTwoNodesAppearsTwice)
{
    ASSERT_EQ(read(triangle_glb("[{\"mesh\":0,\"translation\":[5,0,0]},{\"mesh\":0,\"translation\":[0,0,7]}]")).ok,
              1);
    ASSERT_EQ(g_model.vertex_count, 6);
    ASSERT_EQ(g_model.triangle_count, 2);
    float a[3] = {6, 0, 0}, b[3] = {1, 0, 7};
    // Each instance gets its own copy of the vertices, moved by its own node. Vertex 1 of the mesh
    // is number 1 in the first copy, (1,0,0) + (5,0,0), and number 3 + 1 = 4 in the second,
    // (1,0,0) + (0,0,7).
    expect_near3(g_model.positions[1], a, "first instance");
    expect_near3(g_model.positions[4], b, "second instance");
    // The indices of the second copy are shifted by the 3 vertices before it, so they run 3, 4, 5.
    // Without the shift both triangles would draw the first instance.
    EXPECT_EQ(g_model.triangles[1][0], 3);
    EXPECT_EQ(g_model.triangles[1][2], 5);
    EXPECT_EQ(g_model.joints[4][0], 1);
    pack_model_free(&g_model);
}

TEST(PackModel, ColoursTextureCoordinatesAndMaterialFlags)
{
    GlbWriter w;
    int pos = w.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    int uv = w.floats({0.25f, 0.5f, 1, 0, 0, 1}, "VEC2");
    int col = w.floats({1, 0.5f, 0.25f, 1, 1, 1, 0, 0, 0}, "VEC3");
    // As normalized bytes these are divided by 255: the alphas 51 and 102 become 0.2 and 0.4, and
    // 255 becomes 1.
    int col4 = w.u8s({255, 0, 0, 51, 0, 255, 0, 102, 0, 0, 255, 255}, "VEC4", true);
    // Three primitives in one mesh, each with a material of its own. The first has float colours
    // and a colour factor, the second byte colours and no factor, the third no colours but two
    // competing factors.
    std::string body = "\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":["
                       "{\"attributes\":{\"POSITION\":" + std::to_string(pos) + ",\"TEXCOORD_0\":" +
                       std::to_string(uv) + ",\"COLOR_0\":" + std::to_string(col) + "},\"material\":0},"
                       "{\"attributes\":{\"POSITION\":" + std::to_string(pos) + ",\"COLOR_0\":" +
                       std::to_string(col4) + "},\"material\":1},"
                       "{\"attributes\":{\"POSITION\":" + std::to_string(pos) + "},\"material\":2}]}],"
                       "\"materials\":[{\"pbrMetallicRoughness\":{\"baseColorFactor\":[0.5,1,1,1]},"
                       "\"alphaMode\":\"BLEND\"},"
                       "{\"extensions\":{\"KHR_materials_unlit\":{}}},"
                       "{\"extensions\":{\"KHR_materials_pbrSpecularGlossiness\":{\"diffuseFactor\":[0,0.5,1,0.5]}},"
                       "\"pbrMetallicRoughness\":{\"baseColorFactor\":[1,0,0,1]}}]";
    // The second read runs only when the assertion fails, to fetch the refusal's line for the
    // message.
    ASSERT_EQ(read(w.glb(body)).ok, 1) << read(w.glb(body)).error;
    // The primitives share one position accessor, yet each gets its own 3 vertices, because
    // colours and texture coordinates differ: vertices 0 to 2, 3 to 5 and 6 to 8.
    ASSERT_EQ(g_model.vertex_count, 9);
    ASSERT_EQ(g_model.triangle_count, 3);
    struct Want {
        int vertex;
        float colour[4];
        float uv[2];
    } wants[] = {
        {0, {0.5f, 0.5f, 0.25f, 1}, {0.25f, 0.5f}}, // factor times a three-part colour, alpha 1
        {2, {0, 0, 0, 1}, {0, 1}},
        {3, {1, 0, 0, 0.2f}, {0, 0}},               // normalized bytes; no coordinates: (0, 0)
        {4, {0, 1, 0, 0.4f}, {0, 0}},
        {6, {0, 0.5f, 1, 0.5f}, {0, 0}},            // the diffuse factor wins over base colour
    };
    for (const Want &want : wants) {
        SCOPED_TRACE("vertex " + std::to_string(want.vertex));
        for (int k = 0; k < 4; k++)
            EXPECT_NEAR(g_model.colours[want.vertex][k], want.colour[k], 1e-5f);
        // Texture coordinates are copied, not calculated, so they are compared exactly, while the
        // colours pass through a product or a division and get a tolerance.
        EXPECT_EQ(g_model.texcoords[want.vertex][0], want.uv[0]);
        EXPECT_EQ(g_model.texcoords[want.vertex][1], want.uv[1]);
    }
    // The flags are kept per triangle and come from the triangle's material. Each primitive has
    // one triangle here, so triangle t carries the flags of material t.
    EXPECT_EQ(g_model.triangle_blend[0], 1);
    EXPECT_EQ(g_model.triangle_unlit[0], 0);
    EXPECT_EQ(g_model.triangle_blend[1], 0);
    EXPECT_EQ(g_model.triangle_unlit[1], 1);
    EXPECT_EQ(g_model.triangles[1][0], 3);
    pack_model_free(&g_model);
}

TEST(PackModel, PicturesPngDecodedOthersEmpty)
{
    GlbWriter w;
    int pos = w.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    std::vector<uint8_t> png = png_of(2, 1, {10, 20, 30, 40, 50, 60, 70, 80});
    std::vector<uint8_t> jpeg = {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0xff, 0xd9};
    int pv = w.view(png.data(), png.size());
    int jv = w.view(jpeg.data(), jpeg.size());
    // A file of that name beside the test must not be read.
    FILE *f = fopen("glb_test_card.png", "wb");
    ASSERT_NE(f, nullptr);
    // The file holds a valid PNG. A reader that followed the image's uri would get pixels from it,
    // and the check that image 2 is empty would fail.
    fwrite(png.data(), 1, png.size(), f);
    fclose(f);
    // Material i names texture i, and the textures name images 0, 1, 2 and 9. Triangle t therefore
    // tells what became of texture t: a decoded PNG, a JPEG, an outside file and an image that
    // isn't in the list.
    std::string body =
        "\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":["
        "{\"attributes\":{\"POSITION\":" + std::to_string(pos) + "},\"material\":0},"
        "{\"attributes\":{\"POSITION\":" + std::to_string(pos) + "},\"material\":1},"
        "{\"attributes\":{\"POSITION\":" + std::to_string(pos) + "},\"material\":2},"
        "{\"attributes\":{\"POSITION\":" + std::to_string(pos) + "},\"material\":3}]}],"
        "\"materials\":[{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}}},"
        "{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":1}}},"
        "{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":2}}},"
        "{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":3}}}],"
        "\"textures\":[{\"source\":0},{\"source\":1},{\"source\":2},{\"source\":9}],"
        "\"images\":[{\"bufferView\":" + std::to_string(pv) + ",\"mimeType\":\"image/png\"},"
        "{\"bufferView\":" + std::to_string(jv) + ",\"mimeType\":\"image/jpeg\"},"
        "{\"uri\":\"glb_test_card.png\"}]";
    Read r = read(w.glb(body));
    // Removed before the first assertion on the result, which could end the test and leave the
    // file behind.
    remove("glb_test_card.png");
    ASSERT_EQ(r.ok, 1) << r.error;
    ASSERT_EQ(g_model.image_count, 3);
    ASSERT_NE(g_model.images[0].pixels, nullptr);
    EXPECT_EQ(g_model.images[0].width, 2);
    EXPECT_EQ(g_model.images[0].height, 1);
    // Two pixels of four bytes in the order they were encoded, 10 to 80 in steps of 10. Alpha is
    // neither dropped nor multiplied into the colours.
    const uint8_t *px = (const uint8_t *)g_model.images[0].pixels;
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(px[i], 10 * (i + 1)) << "byte " << i;
    // Images that give no pixels keep their place in the list with null pixels and width 0.
    // Dropping them would shift the numbers that the triangles use.
    for (int i = 1; i < 3; i++) {
        EXPECT_EQ(g_model.images[i].pixels, nullptr) << "image " << i;
        EXPECT_EQ(g_model.images[i].width, 0) << "image " << i;
    }
    // The JPEG's triangles still name it; a texture of an image past the list names none.
    int want[4] = {0, 1, 2, -1};
    for (int t = 0; t < 4; t++)
        EXPECT_EQ(g_model.triangle_images[t], want[t]) << "triangle " << t;
    pack_model_free(&g_model);
}

TEST(PackModel, IndicesOfEachWidthAndOutOfRange)
{
    GlbWriter w;
    int small = w.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    // Vertex i lies at (i, 0, 0). With 500 vertices the mesh needs indices that don't fit in a
    // byte.
    std::vector<float> many(500 * 3);
    for (int i = 0; i < 500; i++)
        many[(size_t)i * 3] = (float)i;
    int big = w.floats(many, "VEC3");
    int i8 = w.u8s({2, 1, 0}, "SCALAR");
    int i16 = w.u16s({4, 3, 2, 9, 9}, "SCALAR"); // 5 indices: one triangle, two left over
    // 499 is the last vertex of the big mesh. 70000 is past its end and doesn't fit in 16 bits
    // either, so a reader that cut it short would show a wrong index.
    int i32 = w.u32s({499, 70000, 1});
    // Floats are not an index type in glTF. The primitive is still read, but with 0 for each
    // index.
    int ifloat = w.floats({1, 2, 0}, "SCALAR");
    auto prim = [](int p, int i) {
        return "{\"attributes\":{\"POSITION\":" + std::to_string(p) + "},\"indices\":" + std::to_string(i) + "}";
    };
    std::string body = "\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[" + prim(small, i8) + "," +
                       prim(big, i16) + "," + prim(big, i32) + "," + prim(small, ifloat) + "]}]";
    Read r = read(w.glb(body));
    ASSERT_EQ(r.ok, 1) << r.error;
    // Vertices are added primitive by primitive, so the four start at 0, 3, 503 and 1003.
    ASSERT_EQ(g_model.vertex_count, 3 + 500 + 500 + 3);
    ASSERT_EQ(g_model.triangle_count, 4);
    // Each index is the file's index plus the primitive's start. Second: 4, 3, 2 plus 3 give 7, 6,
    // 5. Third, from 503: 499 gives 1002, 70000 is out of range and falls back to the primitive's
    // first vertex, 503, and 1 gives 504. Fourth: all three corners land on its first vertex,
    // 1003, a triangle without area.
    int want[4][3] = {{2, 1, 0}, {7, 6, 5}, {503 + 499, 503, 504}, {1003, 1003, 1003}};
    for (int t = 0; t < 4; t++)
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(g_model.triangles[t][k], want[t][k]) << "triangle " << t << " corner " << k;
    pack_model_free(&g_model);
}

TEST(PackModel, SkinnedVerticesWeightsNormalised)
{
    GlbWriter w;
    int pos = w.floats({1, 1, 1, 1, 1, 1, 1, 1, 1}, "VEC3");
    // These number the joints in the skin's list, not the nodes. The third vertex names joint 2,
    // past the two in the skin, but all its weights are 0.
    int joints = w.u8s({0, 1, 0, 0, 0, 1, 0, 0, 2, 1, 0, 0}, "VEC4");
    // The second vertex has weights 2 and 2, a sum of 4 once both halves are added up, so after
    // division it must equal the first with 0.5 and 0.5.
    int weights = w.floats({0.5f, 0.5f, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0}, "VEC4");
    std::vector<float> ibm(32, 0.0f);
    // Two identity matrices: in 16 floats the diagonal is at 0, 5, 10 and 15, hence the step of 5.
    // The first matrix starts at 0, the second at 16.
    for (int m = 0; m < 2; m++)
        for (int d = 0; d < 4; d++)
            ibm[(size_t)m * 16 + (size_t)d * 5] = 1;
    int ibma = w.floats(ibm, "MAT4");
    // Joints 0 and 1 are nodes 1 and 2, at (10, 0, 0) and (0, 20, 0); with identity
    // bind inverses a vertex at p goes to 0.5 (p + a) + 0.5 (p + b) = p + (5, 10, 0).
    std::string body =
        "\"nodes\":[{\"mesh\":0,\"skin\":0,\"translation\":[100,0,0]},{\"translation\":[10,0,0]},"
        "{\"translation\":[0,20,0]}],\"skins\":[{\"joints\":[1,2],\"inverseBindMatrices\":" +
        std::to_string(ibma) + "}],\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" +
        std::to_string(pos) + ",\"JOINTS_0\":" + std::to_string(joints) + ",\"WEIGHTS_0\":" + std::to_string(weights) +
        "}}]}]";
    Read r = read(w.glb(body));
    ASSERT_EQ(r.ok, 1) << r.error;
    // (1,1,1) + (5,10,0). The mesh node's own move of 100 along x is missing on purpose: in glTF a
    // skinned vertex follows its joints and not the node that holds the mesh.
    float skinned[3] = {6, 11, 1};
    for (int v = 0; v < 2; v++) {
        SCOPED_TRACE("vertex " + std::to_string(v));
        expect_near3(g_model.positions[v], skinned, "position");
        // The model stores node indices, so the skin's joints 0 and 1 have become nodes 1 and 2.
        // Code that uses the model then needs no skin list.
        EXPECT_EQ(g_model.joints[v][0], 1);
        EXPECT_EQ(g_model.joints[v][1], 2);
        EXPECT_NEAR(g_model.weights[v][0], 0.5f, 1e-6f);
        EXPECT_NEAR(g_model.weights[v][1], 0.5f, 1e-6f);
    }
    // Weights adding up to 0: the mesh node's own matrix, joint = the mesh node.
    float rigid[3] = {101, 1, 1};
    expect_near3(g_model.positions[2], rigid, "unweighted vertex");
    EXPECT_EQ(g_model.joints[2][0], 0);
    EXPECT_EQ(g_model.weights[2][0], 1.0f);
    pack_model_free(&g_model);
}

TEST(PackModel, ClipsTheirChannelsAndKeys)
{
    GlbWriter w;
    int pos = w.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    int times5 = w.floats({0, 0.25f, 0.5f, 0.75f, 1.5f}, "SCALAR");
    // A cubic spline stores three parts per key: the tangent in, the value, the tangent out. Each
    // number tells its place as key * 100 + part * 10 + component, so 213 is key 2, value,
    // component 3.
    std::vector<float> cubic;
    for (int k = 0; k < 5; k++)
        for (int part = 0; part < 3; part++)
            for (int c = 0; c < 4; c++)
                cubic.push_back((float)(k * 100 + part * 10 + c));
    int cubic_out = w.floats(cubic, "VEC4");
    int times2 = w.floats({0, 2}, "SCALAR");
    int moves = w.floats({0, 0, 0, 4, 5, 6}, "VEC3");
    int weights_out = w.floats({0, 1}, "SCALAR");
    // Clip 0 has four channels. Two can be kept; the third drives morph weights and the last names
    // no node. The sampler of clip 1 gives no interpolation, which in glTF means linear.
    std::string body =
        "\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" + std::to_string(pos) +
        "}}]}],\"animations\":["
        "{\"name\":\"Foot/Walk\",\"samplers\":[{\"input\":" + std::to_string(times5) + ",\"output\":" +
        std::to_string(cubic_out) + ",\"interpolation\":\"CUBICSPLINE\"},{\"input\":" + std::to_string(times2) +
        ",\"output\":" + std::to_string(moves) + ",\"interpolation\":\"STEP\"},{\"input\":" +
        std::to_string(times2) + ",\"output\":" + std::to_string(weights_out) + "}],"
        "\"channels\":[{\"sampler\":0,\"target\":{\"node\":0,\"path\":\"rotation\"}},"
        "{\"sampler\":1,\"target\":{\"node\":0,\"path\":\"translation\"}},"
        "{\"sampler\":2,\"target\":{\"node\":0,\"path\":\"weights\"}},"
        "{\"sampler\":1,\"target\":{\"path\":\"scale\"}}]},"
        "{\"name\":\"idle\",\"samplers\":[{\"input\":" + std::to_string(times2) + ",\"output\":" +
        std::to_string(moves) + "}],\"channels\":[{\"sampler\":0,\"target\":{\"node\":0,\"path\":\"scale\"}}]}]";
    Read r = read(w.glb(body));
    ASSERT_EQ(r.ok, 1) << r.error;
    ASSERT_EQ(g_model.clip_count, 2);
    const HeroClip &walk = g_model.clips[0];
    EXPECT_STREQ(walk.name, "Foot/Walk");
    // The clip lasts until its latest key: the rotation ends at 1.5, the translation at 2.
    EXPECT_EQ(walk.length, 2.0f);
    ASSERT_EQ(walk.channel_count, 2) << "the weights channel and the channel without a node are dropped";
    const HeroChannel &rot = walk.channels[0];
    EXPECT_EQ(rot.path, PACK_PATH_ROTATION);
    // step is set for STEP samplers alone. A cubic spline is kept as ordinary keys: its 15 output
    // elements shrink to 5, the middle part of each three, and the tangents are left out.
    EXPECT_EQ(rot.step, 0);
    ASSERT_EQ(rot.key_count, 5);
    // Four floats per key. The + 10 picks part 1, the value: key 2 must hold 210, 211, 212, 213.
    // Numbers such as 200 or 220 would mean that a tangent was taken instead.
    for (int k = 0; k < 5; k++)
        for (int c = 0; c < 4; c++)
            EXPECT_EQ(rot.values[k * 4 + c], (float)(k * 100 + 10 + c)) << "key " << k << " part " << c;
    EXPECT_EQ(rot.times[4], 1.5f);
    const HeroChannel &move = walk.channels[1];
    EXPECT_EQ(move.path, PACK_PATH_TRANSLATION);
    EXPECT_EQ(move.step, 1);
    // A translation has three floats per key, so element 5 is z of the second key.
    EXPECT_EQ(move.values[5], 6.0f);
    EXPECT_EQ(g_model.clips[1].channels[0].path, PACK_PATH_SCALE);

    // Clips are found by their whole name with case ignored. Neither a shorter nor a longer name
    // matches, and a null name finds nothing instead of being read.
    struct Find {
        const char *name;
        int want;
    } finds[] = {{"foot/walk", 0}, {"FOOT/WALK", 0}, {"IDLE", 1}, {"idl", -1}, {"idle2", -1}, {nullptr, -1}};
    for (const Find &f : finds)
        EXPECT_EQ(pack_clip_find(&g_model, f.name), f.want) << (f.name ? f.name : "(none)");
    pack_model_free(&g_model);
}

TEST(PackModel, RefusalsWithTheirLines)
{
    // One node with the mesh and 128 empty ones. The list below has 128 in total, so the two sit
    // on either side of the limit.
    std::string nodes129 = "[{\"mesh\":0}";
    for (int i = 1; i < 129; i++)
        nodes129 += ",{}";
    nodes129 += "]";
    std::string nodes128 = "[{\"mesh\":0}";
    for (int i = 1; i < 128; i++)
        nodes128 += ",{}";
    nodes128 += "]";
    // Nodes must form trees, where no node is the child of two others. In "a cycle below a root"
    // node 1 is named by both 0 and 2, so walking up from it by parents would never reach a root.
    // A loop has to be found before world matrices are built along the parents.
    struct Case {
        const char *what;
        std::vector<uint8_t> bytes;
        const char *want; // null: accepted
    } cases[] = {
        {"128 nodes", triangle_glb(nodes128), nullptr},
        {"129 nodes", triangle_glb(nodes129), "ITS HERO.GLB HAS TOO MANY NODES"},
        {"only nodes", GlbWriter().glb("\"nodes\":[{},{\"name\":\"a\"}]"), "ITS HERO.GLB HAS NO MESH"},
        {"points only", GlbWriter().glb(""), "ITS HERO.GLB HAS NO MESH"},
        {"not glTF", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, kNotGltf},
        {"empty", std::vector<uint8_t>{}, kNotGltf},
        {"version 1", GlbWriter::pack("{\"asset\":{\"version\":\"1.0\"}}", ""), kNotGltf},
        {"a cycle of two", triangle_glb("[{\"mesh\":0,\"children\":[1]},{\"children\":[0]}]"), kNotGltf},
        {"its own child", triangle_glb("[{\"mesh\":0,\"children\":[0]}]"), kNotGltf},
        {"two parents", triangle_glb("[{\"mesh\":0,\"children\":[2]},{\"children\":[2]},{}]"), kNotGltf},
        {"child past the nodes", triangle_glb("[{\"mesh\":0,\"children\":[5]}]"), kNotGltf},
        {"a cycle below a root", triangle_glb("[{\"mesh\":0,\"children\":[1]},{\"children\":[2]},{\"children\":[1]}]"),
         kNotGltf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Read r = read(c.bytes);
        if (!c.want) {
            EXPECT_EQ(r.ok, 1) << r.error;
        } else {
            EXPECT_EQ(r.ok, 0);
            EXPECT_EQ(r.error, c.want);
            // A refusal leaves nothing half read in the model. The pack_model_free below therefore
            // also runs on an all-zero model, and has to accept that.
            EXPECT_TRUE(is_zero(g_model));
        }
        pack_model_free(&g_model);
    }
}

// Views and accessors that point past the data they lie in, and buffers elsewhere.
TEST(PackModel, HostileDataRefused)
{
    // Each row replaces one part of a good file and leaves the others null, which means the
    // default: a buffer and a view of 36 bytes and an accessor of 3 positions at 12 bytes each. A
    // refusal can then be put down to that one part.
    struct Case {
        const char *what;
        const char *view;     // the position view
        const char *accessor; // the position accessor
        const char *buffer;   // null: the binary chunk
    } cases[] = {
        {"view past the buffer", "{\"buffer\":0,\"byteOffset\":0,\"byteLength\":400}", nullptr, nullptr},
        {"view starts past the buffer", "{\"buffer\":0,\"byteOffset\":36,\"byteLength\":4}", nullptr, nullptr},
        {"view offset overflows", "{\"buffer\":0,\"byteOffset\":18446744073709551600,\"byteLength\":36}", nullptr,
         nullptr},
        {"view of no buffer", "{\"buffer\":3,\"byteLength\":36}", nullptr, nullptr},
        {"huge count", nullptr, "{\"bufferView\":0,\"componentType\":5126,\"count\":4000000000,\"type\":\"VEC3\"}",
         nullptr},
        {"count past the view", nullptr, "{\"bufferView\":0,\"componentType\":5126,\"count\":4,\"type\":\"VEC3\"}",
         nullptr},
        {"accessor offset past the view", nullptr,
         "{\"bufferView\":0,\"byteOffset\":28,\"componentType\":5126,\"count\":1,\"type\":\"VEC3\"}", nullptr},
        {"accessor of no view", nullptr, "{\"bufferView\":7,\"componentType\":5126,\"count\":3,\"type\":\"VEC3\"}",
         nullptr},
        {"accessor with no view", nullptr, "{\"componentType\":5126,\"count\":100000000,\"type\":\"VEC3\"}", nullptr},
        {"bad component type", nullptr, "{\"bufferView\":0,\"componentType\":5130,\"count\":3,\"type\":\"VEC3\"}",
         nullptr},
        {"stride past the view", "{\"buffer\":0,\"byteLength\":36,\"byteStride\":16}", nullptr, nullptr},
        {"a buffer in an outside file", nullptr, nullptr, "{\"byteLength\":36,\"uri\":\"glb_test_hero.bin\"}"},
        {"a buffer longer than the chunk", nullptr, nullptr, "{\"byteLength\":4000}"},
    };
    // The outside file holds a good triangle of exactly the length the buffer names. A reader that
    // opened it would accept the model, so the refusal shows that the uri wasn't followed.
    FILE *f = fopen("glb_test_hero.bin", "wb");
    ASSERT_NE(f, nullptr);
    float tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    fwrite(tri, 1, sizeof tri, f);
    fclose(f);
    // The length is given because the floats contain zero bytes, at which a C string would end.
    std::string bin((const char *)tri, sizeof tri);
    // What must not exceed the 36 bytes: 4 positions need 48; one at offset 28 ends at 40; a
    // stride of 16 puts the end of the third at 2 * 16 + 12 = 44. The offset 18446744073709551600
    // is 16 below 2^64, so adding 36 in 64 bits wraps to 20 and looks as if it fitted, unless the
    // sum is avoided or checked.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string json = std::string("{\"asset\":{\"version\":\"2.0\"},\"buffers\":[") +
                           (c.buffer ? c.buffer : "{\"byteLength\":36}") + "],\"bufferViews\":[" +
                           (c.view ? c.view : "{\"buffer\":0,\"byteLength\":36}") + "],\"accessors\":[" +
                           (c.accessor ? c.accessor
                                       : "{\"bufferView\":0,\"componentType\":5126,\"count\":3,\"type\":\"VEC3\"}") +
                           "],\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0}}]}]}";
        // With a uri the binary chunk is left empty, so the triangle can't be found inside the
        // file either.
        Read r = read(GlbWriter::pack(json, c.buffer && strstr(c.buffer, "uri") ? "" : bin));
        EXPECT_EQ(r.ok, 0);
        EXPECT_EQ(r.error, kNotGltf);
        EXPECT_TRUE(is_zero(g_model));
        pack_model_free(&g_model);
    }
    // The loop has no fatal assertions, so this line is reached even when a row fails.
    remove("glb_test_hero.bin");
}

TEST(PackModel, DataAddressesAndJsonText)
{
    // The same triangle as base64 "data:" in a glTF JSON text: 9 floats 0 0 0 1 0 0 0 1 0.
    float tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const char *b64 = "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA";
    // 1.0f is stored as 00 00 80 3f on a little-endian machine. Elsewhere the encoded text would
    // stand for other floats, and the test stops here instead of blaming the reader.
    ASSERT_EQ(memcmp(tri + 3, "\0\0\x80\x3f", 4), 0); // the text above is of these bytes
    // Handed over as plain JSON, with no binary header or chunks around it. The reader has to tell
    // the two forms apart by their content, and the data has to come from the uri.
    std::string json = std::string("{\"asset\":{\"version\":\"2.0\"},\"buffers\":[{\"byteLength\":36,\"uri\":"
                                   "\"data:application/octet-stream;base64,") +
                       b64 + "\"}],\"bufferViews\":[{\"buffer\":0,\"byteLength\":36}],\"accessors\":[{\"bufferView\":0,"
                             "\"componentType\":5126,\"count\":3,\"type\":\"VEC3\"}],\"nodes\":[{\"mesh\":0,"
                             "\"translation\":[0,0,2]}],\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0}}]}]}";
    Read r = read(std::vector<uint8_t>(json.begin(), json.end()));
    ASSERT_EQ(r.ok, 1) << r.error;
    // Vertex 1 of the triangle, (1,0,0), moved by the node's 2 along z.
    float want[3] = {1, 0, 2};
    expect_near3(g_model.positions[1], want, "vertex 1");
    pack_model_free(&g_model);
}

TEST(PackModel, ErrorCutToTheCallersBuffer)
{
    std::vector<uint8_t> bad = {'x'};
    char small[8];
    memset(small, 'z', sizeof small);
    EXPECT_EQ(pack_model_read(bad.data(), bad.size(), &g_model, small, sizeof small), 0);
    EXPECT_STREQ(small, "ITS HER");
    // With a size of 0 not even the terminator may be written, so the old text must survive. For
    // the same reason a null buffer is allowed with that size.
    char untouched[4] = "abc";
    EXPECT_EQ(pack_model_read(bad.data(), bad.size(), &g_model, untouched, 0), 0);
    EXPECT_STREQ(untouched, "abc");
    EXPECT_EQ(pack_model_read(bad.data(), bad.size(), &g_model, nullptr, 0), 0);
}

TEST(PackImage, DamagedOrHugePicturesMakeNoPixels)
{
    // 3 by 2 pixels of 4 bytes make the 24.
    std::vector<uint8_t> png = png_of(3, 2, std::vector<uint8_t>(24, 7));
    HeroImage im;
    ASSERT_EQ(pack_image_read(png.data(), png.size(), &im), 1);
    EXPECT_EQ(im.width, 3);
    // The pixels belong to the caller. im still holds the old pointer after this, so the null
    // checks below also show that a refusal clears the record.
    free(im.pixels);
    // Cut short before the end of its pixel data (the last 16 bytes are the pixel chunk's
    // CRC and the closing chunk), or with a header claiming 60000 by 60000: no pixels, no
    // record.
    for (size_t cut = 0; cut + 16 < png.size(); cut++) {
        EXPECT_EQ(pack_image_read(png.data(), cut, &im), 0) << "cut at " << cut;
        EXPECT_EQ(im.pixels, nullptr);
    }
    std::vector<uint8_t> huge = png;
    // Width and height are the big-endian words at 16 and 20, the header's CRC at 29.
    huge[16] = 0, huge[17] = 0, huge[18] = 0xea, huge[19] = 0x60;
    huge[20] = 0, huge[21] = 0, huge[22] = 0xea, huge[23] = 0x60;
    // A chunk's CRC covers its type and its data, here 4 + 13 bytes from byte 12. It is worked out
    // anew so that the picture isn't turned away for a bad checksum before its size is looked at.
    uint32_t crc = crc32_of(&huge[12], 17);
    for (int i = 0; i < 4; i++)
        huge[29 + (size_t)i] = (uint8_t)(crc >> (24 - 8 * i));
    EXPECT_EQ(pack_image_read(huge.data(), huge.size(), &im), 0);
    EXPECT_EQ(im.pixels, nullptr);
}

TEST(PackModel, CutShortAnywhereIsNotGltf)
{
    GlbWriter w;
    int pos = w.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    int idx = w.u16s({0, 1, 2}, "SCALAR");
    std::vector<uint8_t> whole = w.glb("\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{\"attributes\":"
                                       "{\"POSITION\":" + std::to_string(pos) + "},\"indices\":" +
                                       std::to_string(idx) + "}]}]");
    // The whole file has to pass first. Only then do the refusals below come from the cut and not
    // from something else in the file.
    ASSERT_EQ(read(whole).ok, 1);
    pack_model_free(&g_model);
    // From no bytes up to one byte short, so the cuts fall in the headers, in the JSON and in the
    // binary data. None may be taken for a smaller model or end with another line.
    for (size_t cut = 0; cut < whole.size(); cut++) {
        std::vector<uint8_t> part(whole.begin(), whole.begin() + (long)cut);
        Read r = read(part);
        EXPECT_EQ(r.ok, 0) << "cut at " << cut;
        EXPECT_EQ(r.error, kNotGltf) << "cut at " << cut;
        pack_model_free(&g_model);
    }
}

// A few kilobytes of PNG can stand for megabytes of pixels, and one buffer view can be
// named by all 256 images: the decoded pictures of one model stay within 64M pixels
// (four pictures of 4096 by 4096); the images past that stay empty and are no failure.
TEST(PackModel, PicturesOfOneModelStayWithinTheirBudget)
{
    GlbWriter w;
    int pos = w.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    // A picture of one colour, 4 MB of pixels that compress to very little.
    std::vector<uint8_t> png = png_of(1024, 1024, std::vector<uint8_t>(1024 * 1024 * 4, 9));
    int pv = w.view(png.data(), png.size());
    std::string images;
    // Each image names the same view, so the file holds the picture once. Decoding it for all 256
    // would take 1 GB.
    for (int i = 0; i < 256; i++)
        images += (i ? "," : "") + std::string("{\"bufferView\":") + std::to_string(pv) + ",\"mimeType\":\"image/png\"}";
    std::string body = "\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" +
                       std::to_string(pos) + "},\"material\":0}]}],"
                       "\"materials\":[{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}}}],"
                       "\"textures\":[{\"source\":0}],\"images\":[" + images + "]";
    Read r = read(w.glb(body));
    ASSERT_EQ(r.ok, 1) << r.error;
    ASSERT_EQ(g_model.image_count, 256);
    // 64M pixels hold exactly 64 of these pictures: the first 64 in file order.
    for (int i = 0; i < 256; i++) {
        // 1024 by 1024 is 2^20 pixels and 64M is 2^26, so 64 pictures fill the budget to the last
        // pixel. The 64th must still be decoded, or the limit is off by one.
        if (i < 64) {
            EXPECT_NE(g_model.images[i].pixels, nullptr) << "image " << i;
            EXPECT_EQ(g_model.images[i].width, 1024) << "image " << i;
        } else {
            // Images past the budget look like those that can't be decoded: null pixels and no
            // size, with their place in the list kept.
            EXPECT_EQ(g_model.images[i].pixels, nullptr) << "image " << i;
            EXPECT_EQ(g_model.images[i].width, 0) << "image " << i;
        }
    }
    EXPECT_EQ(g_model.triangle_images[0], 0);
    pack_model_free(&g_model);
}

// The binary chunk's length word must leave the chunk inside the file: one that claims
// a few bytes more than follow it (here 8, one chunk header's worth, with a buffer as
// long as the claim) is a damaged file, whatever the header's total says.
TEST(PackModel, BinaryChunkPastTheFileIsNotGltf)
{
    GlbWriter w;
    int pos = w.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    std::string body = "\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" +
                       std::to_string(pos) + "}}]}]";
    // The chunk's length word and the buffer's byteLength are raised separately. In the last row
    // the buffer still fits in the real data, and the file is refused for the chunk's claim alone.
    // The first row shows that the rewriting itself does no harm.
    struct Case {
        const char *what;
        uint32_t claim_more; // bytes the chunk claims beyond what follows it
        uint32_t buffer_more;
        int ok;
    } cases[] = {
        {"as long as it is", 0, 0, 1},
        {"8 bytes more", 8, 8, 0},
        {"4 bytes more", 4, 4, 0},
        {"8 bytes more, the buffer as it is", 8, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string json = w.json(body);
        std::string wanted = "\"byteLength\":" + std::to_string(w.bin.size()) + "}]";
        size_t at = json.find(wanted);
        // The replacement depends on how the writer spells this part. If that changes, the test
        // stops here instead of going on with a file that wasn't altered.
        ASSERT_NE(at, std::string::npos);
        json.replace(at, wanted.size(), "\"byteLength\":" + std::to_string(w.bin.size() + c.buffer_more) + "}]");
        std::vector<uint8_t> bytes = GlbWriter::pack(json, w.bin);
        // Where the second chunk starts: 12 bytes of file header, 8 of the first chunk's header,
        // then the JSON padded to a multiple of 4. With 101 bytes of JSON that is 20 + 104 = 124.
        // The chunk's first word is its length.
        size_t chunk1 = 20 + ((json.size() + 3) & ~(size_t)3);
        uint32_t length;
        // Copied byte by byte through memcpy, since a vector of bytes promises no alignment for a
        // 32-bit access. The total in the file header is left as it was.
        memcpy(&length, &bytes[chunk1], 4);
        length += c.claim_more;
        memcpy(&bytes[chunk1], &length, 4);
        // The file is held in exactly its own bytes, so a read past them is seen.
        std::vector<uint8_t> exact(bytes);
        Read r = read(exact);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        if (!c.ok) {
            EXPECT_EQ(r.error, kNotGltf);
            EXPECT_TRUE(is_zero(g_model));
        }
        pack_model_free(&g_model);
    }
}

// Modelling tools write the shape keys of a mesh as sparse accessors with no view of
// their own (zeros with a few values changed). They are not read, but they don't
// make the file less of a glTF file: it is read as if they weren't there.
TEST(PackModel, SparseAccessorsWithoutViewAreNotRead)
{
    GlbWriter w;
    int pos = w.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    std::vector<uint16_t> which = {1, 0};
    std::vector<float> moved = {0, 0, 5, 0, 0, 0};
    // The views cover the first index and the first three floats: one change, which would move
    // vertex 1 by 5 along z.
    int iv = w.view(which.data(), 2);
    int vv = w.view(moved.data(), 12);
    // Added to the writer's list by hand, as an accessor with sparse data and no bufferView of its
    // own. Its number is its place in the list, the last one.
    w.accessors.push_back("{\"componentType\":5126,\"count\":3,\"type\":\"VEC3\",\"sparse\":{\"count\":1,"
                          "\"indices\":{\"bufferView\":" + std::to_string(iv) + ",\"componentType\":5123},"
                          "\"values\":{\"bufferView\":" + std::to_string(vv) + "}}}");
    int shape = (int)w.accessors.size() - 1;
    struct Case {
        const char *what;
        std::string attributes;
        int triangles;
        const char *error;
    } cases[] = {
        {"a shape key", "{\"POSITION\":" + std::to_string(pos) + "},\"targets\":[{\"POSITION\":" +
                            std::to_string(shape) + "}]", 1, ""},
        // Its values never stand in for positions: such a primitive has none.
        {"positions only sparse", "{\"POSITION\":" + std::to_string(shape) + "}", 0, "ITS HERO.GLB HAS NO MESH"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Read r = read(w.glb("\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{\"attributes\":" + c.attributes +
                            "}]}]"));
        // The expected triangle count also says whether the file is accepted: a model without
        // triangles is a refusal, with its line in error.
        EXPECT_EQ(r.ok, c.triangles ? 1 : 0);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(g_model.triangle_count, c.triangles);
        if (c.triangles) {
            EXPECT_EQ(g_model.vertex_count, 3);
            EXPECT_EQ(g_model.positions[1][0], 1.0f);
            // This would be 5 if the shape key had been added to the positions.
            EXPECT_EQ(g_model.positions[1][2], 0.0f);
        }
        pack_model_free(&g_model);
    }
}
