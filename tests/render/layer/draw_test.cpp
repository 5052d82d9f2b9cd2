// The draw bridge: what it hands the renderer for each kind of primitive.
#include "bridge_fixture.h"
#include "game/load/dbase.h"
#include "render/layer/subobject.h"

using namespace layerfix;

// Ids are positions counted from 1, which leaves 0 free to mean none, as for texture 2 with its
// palette index 0xFFFE.
TEST_F(Bridge, UploadGivesIdsInOrder)
{
    EXPECT_EQ(set.cluts[0].palette_id, 1);
    EXPECT_EQ(set.cluts[1].palette_id, 2);
    EXPECT_EQ(set.textures[0].image_id, 1);
    EXPECT_EQ(set.textures[1].image_id, 2);
    EXPECT_EQ(set.textures[2].image_id, 3);
    EXPECT_EQ(set.textures[0].palette_id, 1);
    EXPECT_EQ(set.textures[1].palette_id, 2);
    EXPECT_EQ(set.textures[2].palette_id, 0) << "a texture without a CLUT has palette id 0";
    // u sits in the low byte and v in the high one: 0x307 is u 7, v 3, the last texel of 8 x 4.
    const uint16_t uv[4] = {0, 7, 0x300, 0x307};
    EXPECT_EQ(memcmp(set.textures[0].uv, uv, sizeof uv), 0);
}

// Corners come as top-left, top-right, bottom-left, bottom-right. The right edge lies at 10 + 8 =
// 18 on screen, while u stops at 7, the last texel. These quads carry no depth of their own and
// get z 1.
TEST_F(Bridge, FaceQuadCornersTexelsColoursAndTexture)
{
    FacePrim p = prim_of(set, 0, 0x102030);
    const uint32_t pts[4] = {point(10, 20), point(18, 20), point(10, 24), point(18, 24)};
    draw_face_quad(5, &p, pts);
    ASSERT_EQ(GfxNumTris, 2);
    // The renderer records (1, 3, 2) then (0, 1, 2).
    expect_vertex(GfxTris[0].v[0], 18, 20, 1, 7, 0, 0xFF102030, "top-right");
    expect_vertex(GfxTris[0].v[1], 18, 24, 1, 7, 3, 0xFF102030, "bottom-right");
    expect_vertex(GfxTris[0].v[2], 10, 24, 1, 0, 3, 0xFF102030, "bottom-left");
    expect_vertex(GfxTris[1].v[0], 10, 20, 1, 0, 0, 0xFF102030, "top-left");
    EXPECT_EQ(GfxTris[0].key, 5);
    EXPECT_EQ(GfxTris[0].mode, -1) << "opaque";
    const GfxTexMade *t = gfx_texture_made(GfxTris[0].texture);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->maker, TEX_DEFAULT);
    EXPECT_EQ(t->id, key_of(0, 1)) << "texel offset | palette id << 32 | image id << 48";
    EXPECT_EQ(t->texels, set.file + texels[0]);
    EXPECT_EQ(t->bits, 4);
    EXPECT_EQ(t->palette, (const uint16_t *)(set.file + set.cluts[0].offset));
    EXPECT_EQ(t->rect.width, 8);
    EXPECT_EQ(t->rect.height, 4);

    // Semi-transparent: the prim's mode; 128 grey stays 128 (the texture's own colour).
    p = prim_of(set, 1, 0x808080);
    // The flag shares a word with the colour, in the byte above it, and must not reach the vertex
    // as alpha.
    p.colour[0] |= PRIM_SEMI;
    p.mode = 2;
    draw_face_quad(6, &p, pts);
    ASSERT_EQ(GfxNumTris, 4);
    EXPECT_EQ(GfxTris[2].mode, 2);
    EXPECT_EQ(GfxTris[3].v[0].colour, 0xFF808080u) << "the code byte becomes alpha 0xFF";
    EXPECT_EQ(gfx_texture_made(GfxTris[2].texture)->bits, 8);

    // The top two bits of an image id pick the same entry but are part of the key.
    p = prim_of(set, 0);
    // 0xC001 finds the same image as 1 but makes another texture id, because the image id goes
    // into the key whole.
    p.image_id |= 0xC000;
    draw_face_quad(5, &p, pts);
    ASSERT_EQ(GfxNumTris, 6);
    EXPECT_EQ(gfx_texture_made(GfxTris[4].texture)->texels, set.file + texels[0]);
    EXPECT_EQ(gfx_texture_made(GfxTris[4].texture)->id, key_of(0, 0xC001));

    // An empty id has no texture: nothing is drawn.
    p.image_id = 77;
    draw_face_quad(5, &p, pts);
    EXPECT_EQ(GfxNumTris, 6);
}

// A key must lie in 0 to 4095 or the primitive is dropped. A fixed key replaces it before that
// check, so key 5000 with fixed 7 is drawn at 7. Only -1 means no fixed key here; 0 is used like
// 7.
TEST_F(Bridge, KeyRule)
{
    struct Case {
        int32_t fixed, key, expect; // expect -1: dropped
    } cases[] = {{-1, 5, 5}, {-1, 4095, 4095}, {-1, 4096, -1}, {-1, -1, -1}, {-1, 5000, -1},
                 {7, 5000, 7}, {0, -1, 0}, {7, 3, 7}};
    const uint32_t pts[4] = {point(0, 0), point(4, 0), point(0, 4), point(4, 4)};
    const uint32_t cols[4] = {1, 2, 3, 4};
    for (const Case &c : cases) {
        gfx_record_reset();
        FixedKey = c.fixed;
        FacePrim p = prim_of(set, 0);
        draw_face_quad(c.key, &p, pts);
        draw_plain_quad(c.key, pts, cols, -1);
        draw_line(c.key, pts[0], pts[1], 1, 2);
        // Depth 2 is beyond the 1.0 that mesh primitives are tested against, so only the key can
        // drop them here.
        ProjectedPoint a = projected(0, 0, 2), b = projected(4, 0, 2), d = projected(0, 4, 2);
        draw_mesh_tri(c.key, &p, &a, &b, &d, 0, 0, 0);
        draw_mesh_quad(c.key, &p, &a, &b, &d, &d);
        if (c.expect < 0) {
            EXPECT_EQ(GfxNumTris, 0) << "fixed " << c.fixed << " key " << c.key << ": expected nothing";
            continue;
        }
        // The face quad, plain quad, line and mesh quad give 2 triangles each and the mesh
        // triangle 1: 4 x 2 + 1 = 9.
        ASSERT_EQ(GfxNumTris, 9) << "fixed " << c.fixed << " key " << c.key;
        for (int32_t i = 0; i < GfxNumTris; i++)
            EXPECT_EQ(GfxTris[i].key, c.expect) << "fixed " << c.fixed << " key " << c.key << " triangle " << i;
    }
}

TEST_F(Bridge, PlainQuadsAndLines)
{
    // Both coordinates are packed into one word, so -3 has to come back with its sign.
    const uint32_t pts[4] = {point(-3, 1), point(5, 1), point(-3, 9), point(5, 9)};
    // The 0x01 above corner 0's colour is thrown away and replaced by alpha 0xFF.
    const uint32_t cols[4] = {0x01000011, 0x22, 0x33, 0x44};
    draw_plain_quad(9, pts, cols, 3);
    ASSERT_EQ(GfxNumTris, 2);
    expect_vertex(GfxTris[1].v[0], -3, 1, 1, 0, 0, 0xFF000011, "corner 0");
    expect_vertex(GfxTris[0].v[1], 5, 9, 1, 0, 0, 0xFF000044, "corner 3");
    EXPECT_EQ(GfxTris[0].texture, nullptr);
    EXPECT_EQ(GfxTris[0].mode, 3) << "mode unchanged";

    // A line goes out as a quad one pixel high. Each lower corner repeats the colour of the end
    // above it, so the colour runs only along the line.
    draw_line(9, point(2, 3), point(12, 7), 0xAA, 0xBB);
    ASSERT_EQ(GfxNumTris, 4);
    // corners a, b, a one row lower, b one row lower: tri (1, 3, 2) then (0, 1, 2)
    expect_vertex(GfxTris[2].v[0], 12, 7, 1, 0, 0, 0xFF0000BB, "b");
    expect_vertex(GfxTris[2].v[1], 12, 8, 1, 0, 0, 0xFF0000BB, "b lower");
    expect_vertex(GfxTris[2].v[2], 2, 4, 1, 0, 0, 0xFF0000AA, "a lower");
    expect_vertex(GfxTris[3].v[0], 2, 3, 1, 0, 0, 0xFF0000AA, "a");
    EXPECT_EQ(GfxTris[2].mode, -1);
}

// Three things can hold a mesh triangle back: depth, facing and the face filter. A single corner
// deeper than 1.0 is enough to pass the depth check, so a triangle reaching past the limit is sent
// whole.
TEST_F(Bridge, MeshTrianglesDepthCullingMirroringAndFilter)
{
    FacePrim p = prim_of(set, 0, 0x405060);
    ProjectedPoint a = projected(1.5f, 2, 1.0f), b = projected(9, 2, 1.0f), c = projected(1.5f, 7.25f, 1.0f);
    std::vector<uint16_t> pic(512 * 240, 1);
    draw_picture(pic.data());
    ASSERT_NE(BackPixels, nullptr);
    draw_mesh_tri(3, &p, &a, &b, &c, 0, 1, 0);
    EXPECT_EQ(GfxNumTris, 0) << "every corner at depth 1.0: dropped";
    EXPECT_EQ(BackPixels, nullptr) << "the background is forgotten even so";
    c.float_depth = 1.01f;
    draw_mesh_tri(3, &p, &a, &b, &c, 4, 1, 0);
    ASSERT_EQ(GfxNumTris, 1) << "one corner at 1.01 is enough";
    expect_vertex(GfxTris[0].v[0], 1.5f, 2, 1.0f, 0, 0, 0xFF405060, "corner 0");
    expect_vertex(GfxTris[0].v[2], 1.5f, 7.25f, 1.01f, 0, 3, 0xFF405060, "corner 2");
    EXPECT_EQ(GfxTris[0].face, 1);
    EXPECT_EQ(GfxTris[0].facing, 1);
    EXPECT_EQ(GfxTris[0].hidden, 0);
    EXPECT_EQ(GfxTris[0].mark_face, 4) << "the face number is the index";

    struct Case {
        // Mirroring negates a nonzero front and flips back with it: -1 and 1 become 1 and 0, a
        // front face. A front of 0 is two-sided and both values stay. After that a set back flag
        // drops the triangle, unless stepping is on; then it is sent with hidden set.
        int32_t mirrored, stepping, front, back;
        int sent, facing, hidden;
    } cases[] = {
        {0, 0, 1, 1, 0, 0, 0},  // back-facing, not interpolating: dropped
        {0, 1, 1, 1, 1, 1, 1},  // interpolating: sent for the renderer to cull
        {1, 0, 1, 0, 0, 0, 0},  // mirrored: the front faced now shows its back
        {1, 0, -1, 1, 1, 1, 0}, // mirrored back face becomes a front face
        {1, 0, 0, 0, 1, 0, 0},  // two-sided: unchanged
        {1, 1, 0, 1, 1, 0, 1},  // two-sided keeps its back-facing flag
    };
    for (const Case &k : cases) {
        gfx_record_reset();
        GfxSettings.stepping = k.stepping;
        draw_mirrored(k.mirrored);
        draw_mesh_tri(3, &p, &a, &b, &c, 0, k.front, k.back);
        ASSERT_EQ(GfxNumTris, k.sent) << "mirrored " << k.mirrored << " stepping " << k.stepping << " front "
                                      << k.front << " back " << k.back;
        if (k.sent) {
            EXPECT_EQ(GfxTris[0].facing, k.facing) << "front " << k.front << " back " << k.back;
            EXPECT_EQ(GfxTris[0].hidden, k.hidden) << "front " << k.front << " back " << k.back;
        }
    }
    // Mirroring stays on until it is changed, so it is put back before the filter cases.
    draw_mirrored(0);

    // Pairs of first and last face, both included: 2 to 4, and 8 alone. The count handed to
    // draw_face_list is of pairs, not of numbers.
    const int16_t ranges[4] = {2, 4, 8, 8};
    for (int keep = 0; keep < 2; keep++) {
        draw_face_list(ranges, 2, keep);
        for (int32_t face : {1, 2, 3, 4, 5, 8, 9}) {
            gfx_record_reset();
            draw_mesh_tri_plain(3, &p, &a, &b, &c, face, 0, 0);
            // With keep 1 only listed faces are drawn, with keep 0 only the others: face 3 needs
            // keep 1, face 5 needs keep 0.
            int in = (face >= 2 && face <= 4) || face == 8;
            EXPECT_EQ(GfxNumTris, in == keep ? 1 : 0) << "keep " << keep << " face " << face;
            if (GfxNumTris) {
                EXPECT_EQ(GfxTris[0].texture, nullptr) << "plain: no texture";
            }
        }
    }
    // The filter outlasts the calls it was set for; an empty list with keep 0 lets faces through
    // again.
    draw_face_list(nullptr, 0, 0);
}

// Stricter than the triangle: one corner at 1.0 or nearer drops the whole quad, though the other
// three lie at 2.
TEST_F(Bridge, MeshQuadNeedsEveryCornerBeyondDepthOne)
{
    FacePrim p = prim_of(set, 0);
    ProjectedPoint q[4] = {projected(0, 0, 2), projected(8, 0, 2), projected(0, 4, 2), projected(8, 4, 1.0f)};
    draw_mesh_quad(3, &p, &q[0], &q[1], &q[2], &q[3]);
    EXPECT_EQ(GfxNumTris, 0) << "corner 3 at 1.0";
    EXPECT_EQ(OwnerPart, 0) << "a dropped quad uses no part number";
    q[3].float_depth = 1.5f;
    draw_mesh_quad(3, &p, &q[0], &q[1], &q[2], &q[3]);
    ASSERT_EQ(GfxNumTris, 2);
    expect_vertex(GfxTris[0].v[1], 8, 4, 1.5f, 7, 3, 0xFF808080, "corner 3");
    EXPECT_EQ(OwnerPart, 1);
}

TEST_F(Bridge, OwnerAndFaceMarks)
{
    static DbaseEntry entry;
    static SubObject sub;
    // The model goes into the owner id along with the sub-object, so the same sub-object showing
    // another model counts as another owner.
    sub.model = &entry;
    draw_owner(&sub);
    const uint64_t owner = (uint64_t)(uintptr_t)&sub ^ ((uint64_t)(uintptr_t)&entry * 0x9E3779B97F4A7C15ull);
    EXPECT_EQ(OwnerId, owner);
    FacePrim p = prim_of(set, 0);
    p.image_id = 99; // no texture: dropped, but its part number is used up
    const uint32_t pts[4] = {point(0, 0), point(4, 0), point(0, 4), point(4, 4)};
    // This quad takes part 1 although nothing is drawn, so the next one is part 2 whether or not
    // this texture is found. A mesh quad dropped for its depth takes no number.
    draw_face_quad(1, &p, pts);
    p = prim_of(set, 0);
    draw_face_quad(1, &p, pts);
    ASSERT_EQ(GfxNumTris, 2);
    EXPECT_EQ(GfxTris[0].mark_object, owner * 31 + 2 + 1) << "part 2";
    EXPECT_EQ(GfxTris[0].mark_owner, owner);
    EXPECT_EQ(GfxTris[0].mark_face, 0);
    EXPECT_EQ(GfxTris[1].mark_face, 1) << "the quad's second triangle counts on";
    static uint8_t mesh[4];
    // From here the mesh's address is mixed into the object mark, on top of the part number, which
    // goes on to 3. The sums wrap at 64 bits.
    draw_owner_part(mesh);
    ProjectedPoint a = projected(0, 0, 2), b = projected(4, 0, 2), c = projected(0, 4, 2);
    draw_mesh_tri(1, &p, &a, &b, &c, 12, 0, 0);
    ASSERT_EQ(GfxNumTris, 3);
    EXPECT_EQ(GfxTris[2].mark_object, owner * 31 + 3 + (uint64_t)(uintptr_t)mesh * 0xC2B2AE3D27D4EB4Full + 1);
    // A mesh triangle carries the face index it was given, while a face quad numbers its two
    // triangles 0 and 1.
    EXPECT_EQ(GfxTris[2].mark_face, 12);
    draw_owner(nullptr);
    // Without an owner both marks are 0, even though a mesh and part numbers were in use just
    // before.
    draw_mesh_tri(1, &p, &a, &b, &c, 12, 0, 0);
    EXPECT_EQ(GfxTris[3].mark_object, 0u) << "no owner: face id 0";
    EXPECT_EQ(GfxTris[3].mark_owner, 0u);
}
