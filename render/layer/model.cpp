// Model parts: checking a part against its block, the visibility test and the strips.
#include "render/layer/model.h"

#include "game/core/ovlsection.h"
#include "render/camera_record.h"
#include "render/gpu/gfx.h"
#include "render/layer/navigate.h"
#include "render/layer/view.h"

// Checks a part record against its block, tests whether its box can be seen, and sends its strips
// as triangles. The two frame-number functions find a record and pass it through draw_record,
// model_part and draw_model_entry to draw_verts; draw_morph_model joins at the copying step with
// the caller's vertices. draw_verts does no bounds checks of its own and relies on those of
// model_part. The view and depth bias must be loaded beforehand.
OVL_GAME ShortVector MorphVerts[MORPH_VERTS];

// Part record fields.
enum : uint32_t {
    PART_FACES = 0x08,
    PART_GEOMETRY = 0x10,
    PART_STRIPS = 0x14,
    PART_BYTES = 0x30, // the fields drawing reads, up to the last further-block offset
    BOX_BYTES = 20,
};

// Fills a local part and copies it to out only on success, so a refused record leaves out
// untouched. Without geometry, box and verts stay null.
int model_part(uint8_t *record, const BlockSpan *in, int geometry, ModelPart *out)
{
    if (!record || !span_holds(in, record, PART_BYTES) || ((uintptr_t)record & 3))
        return 0;
    ModelPart p{};
    p.record = record;
    p.in = *in;
    p.faces = (uint16_t)read_i16(record + PART_FACES);
    p.strips = span_follow(in, record + PART_STRIPS, 2, 1);
    if (!p.strips || p.faces == 0)
        return 0;
    // Walk the strip list to its end mark; every pair must lie in the block.
    int64_t tris = 0, verts = 0;
    // Both bytes of a pair are checked before either is read, and reaching the end mark here is
    // what lets draw_verts walk the list freely.
    for (const uint8_t *s = p.strips;; s += 2) {
        if (!span_holds(in, s, 2))
            return 0;
        if (s[1] == 0xFF)
            break;
        tris += s[1];
        // Strips share no vertices: counts of 4 and 2 make 6 triangles from 6 + 4 = 10 vertices.
        verts += s[1] + 2;
    }
    // One prim per triangle: a strip list with more triangles than the part has faces
    // would run past the part's copy.
    if (tris > p.faces)
        return 0;
    p.tris = (int32_t)tris;
    p.nverts = (int32_t)verts;
    if (geometry) {
        p.box = span_follow(in, record + PART_GEOMETRY, BOX_BYTES, 2);
        if (!p.box)
            return 0;
        uint64_t at = (uint64_t)(p.box - in->base) + BOX_BYTES;
        // Tested in 64 bits before the cast, which would otherwise cut a huge size down to one
        // that seems to fit.
        if ((uint64_t)verts * sizeof(ShortVector) > UINT32_MAX ||
            !span_at(in, at, (uint32_t)(verts * sizeof(ShortVector))))
            return 0;
        p.verts = (const ShortVector *)(in->base + at);
    }
    *out = p;
    return 1;
}

// Rejects by the sphere first, then by the corners. One corner on the screen is enough to accept;
// otherwise the box is hidden when all eight are behind or beyond the same tested edge. A box that
// spans the screen with no corner on it therefore counts as visible.
int bbox_visible(const uint8_t *box)
{
    int16_t b[10];
    for (int32_t i = 0; i < 10; i++)
        b[i] = read_i16(box + 2 * i);
    const int32_t left = RenderState.left, right = RenderState.right, bottom = RenderState.bottom;
    const CameraRecord *cam = RenderState.camera;

    // The bounding sphere.
    ShortVector c = {b[6], b[7], b[8], 0};
    ProjectedPoint pc;
    project_point(&c, &pc);
    // A depth above 1 also keeps the divisions below from dividing by zero; where this test is
    // skipped, the corners decide alone.
    if (cam && pc.depth > 1 && b[9] < 1024) {
        int64_t r = (int64_t)b[9] * cam->projection;
        // The radius on the screen: radius 96, projection 512, scale 4096 and depth 1024 give 64.
        // The product can pass 32 bits.
        int64_t rx = (int64_t)cam->rs.scale.x * r / ((int64_t)pc.depth * 3072);
        int64_t ry = (int64_t)cam->rs.scale.y * r / ((int64_t)pc.depth * 3072);
        if (pc.screen_x + rx < left || pc.screen_x - rx > right || pc.screen_y + ry < 0 ||
            pc.screen_y - ry > bottom)
            return 0;
    }

    // The corners.
    int32_t behind = 0, all_right = 1, all_left = 1, all_below = 1;
    for (int32_t k = 0; k < 8; k++) {
        // The bits of k choose minimum or maximum for each axis: k = 5 takes the maximum x,
        // minimum y and maximum z.
        ShortVector v = {b[(k & 1) ? 3 : 0], b[(k & 2) ? 4 : 1], b[(k & 4) ? 5 : 2], 0};
        ProjectedPoint p;
        project_point(&v, &p);
        if (p.depth >= 1) {
            if (p.screen_x >= left && p.screen_x < right && p.screen_y >= 0 && p.screen_y < bottom)
                return 1;
        } else {
            behind++;
        }
        all_right &= p.screen_x > right;
        all_left &= p.screen_x < left;
        all_below &= p.screen_y > bottom;
    }
    if (behind == 8)
        return 0;
    return !(all_right || all_left || all_below);
}

// Needs one prim in copy for each face and nverts vertices in verts.
void draw_verts(const FacePrim *copy, const ModelPart *part, const ShortVector *verts)
{
    if (GfxUnseen)
        return; // nothing would show the triangles
    draw_owner_part(part->strips);
    const uint32_t key_last = (uint32_t)(int32_t)RenderState.key_count_1;
    int32_t face = 0, vi = 0;
    for (const uint8_t *s = part->strips; s[1] != 0xFF; s += 2) {
        const int plain = s[0] & 1;
        ProjectedPoint p[3];
        project_point(&verts[vi], &p[0]);
        project_point(&verts[vi + 1], &p[1]);
        vi += 2;
        // face and vi advance for skipped triangles too, so each prim stays paired with its own
        // triangle.
        for (int32_t t = 0; t < s[1]; t++, face++, vi++) {
            project_point(&verts[vi], &p[2]);
            const uint16_t w = (uint16_t)verts[vi].pad;
            const uint32_t key0 = points_order(&p[0], &p[1], &p[2]);
            const uint32_t k = (uint32_t)((RenderState.depth_bias + (int32_t)key0) / 2);
            // k is unsigned, so a negative key becomes huge and fails the same test as one that is
            // too far: bias -20 with key0 10 gives -5, and the triangle is dropped.
            if (!(plain && key0 == 0) && k < key_last) {
                int32_t front = 0, back = 0;
                // Flags in the third vertex's pad: 2 skips the facing test, 1 reverses it. A
                // facing of 500 gives front 1, back 0 for pad 0, but front -1, back 1 for pad 1.
                if (!(w & 2)) {
                    const int32_t facing = points_facing(&p[0], &p[1], &p[2]);
                    front = (w & 1) ? -1 : 1;
                    back = (w & 1) ? facing > 0 : facing <= 0;
                }
                const int32_t key = (int32_t)k + RenderState.first_key;
                if (plain)
                    draw_mesh_tri_plain(key, &copy[face], &p[0], &p[1], &p[2], face, front, back);
                else
                    draw_mesh_tri(key, &copy[face], &p[0], &p[1], &p[2], face, front, back);
            }
            // Slides the window by one vertex, so no vertex of a strip is projected twice.
            p[0] = p[1];
            p[1] = p[2];
        }
    }
}

void draw_model_entry(const ModelPart *part, uint32_t flags)
{
    if (!part->verts)
        return;
    // Tested before model_prims_begin, so a hidden part takes no copy.
    if (!(flags & SUB_NO_CULL) && !bbox_visible(part->box))
        return;
    FacePrim *copy = model_prims_begin(part->record, flags);
    if (copy)
        draw_verts(copy, part, part->verts);
}

// Uses neither the part's box nor its own vertices, so a part checked without geometry will do.
// verts must hold nverts entries.
void draw_morph_model(const ModelPart *part, const ShortVector *verts, uint32_t flags)
{
    if (part->nverts > MORPH_VERTS)
        return;
    FacePrim *copy = model_prims_begin(part->record, flags);
    if (copy)
        draw_verts(copy, part, verts);
}

static void draw_record(uint8_t *record, const BlockSpan *in, uint32_t flags)
{
    ModelPart part;
    if (model_part(record, in, 1, &part))
        draw_model_entry(&part, flags);
}

void draw_model_set_entry(uint32_t frame, void *model, uint32_t flags)
{
    BlockSpan in;
    // The kind bits are replaced, so 0x5003 also means sub-model 3 here.
    uint8_t *record = model_frame_record(FRAME_SUBMODEL | (frame & 0xFFF), model, &in);
    if (record)
        draw_record(record, &in, flags);
}

void draw_map_entity(uint32_t frame, void *model, uint32_t flags)
{
    BlockSpan in;
    uint8_t *record = model_frame_record(FRAME_ENTITY | (frame & 0xFFF), model, &in);
    if (record)
        draw_record(record, &in, flags);
}
