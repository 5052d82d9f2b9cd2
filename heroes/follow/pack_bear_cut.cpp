// Cutting the rider out of a followed polar model (see pack_bear_cut.h): faces classed by
// the boxes they lie in and the colour their picture and corners give them.
#include "heroes/follow/pack_bear_cut.h"

#include <cstdio>
#include <cstring>

#include "heroes/follow/pack_fit.h"
#include "heroes/follow/pack_follow.h"

// Reduces the followed part to its fur faces and makes a fill for the gap. bear_cut first classes
// every face it handles through in_boxes and bear_face_class, then keeps and renumbers faces,
// vertices and pictures in place, and at last scales HmZibboFill's shape to the box of the kept
// upper points. The work is done on ThePack, so its part and rest points must be ready beforehand,
// and compact vertex or picture numbers taken before the cut no longer hold after it.
FillMesh BearFill;
int32_t BearFills;

namespace {

enum { CUT_FACES = 2730 };

// The 15-bit colour of the face's picture at its mean texture coordinate; grey without one.
void picture_colour(const GamePart *p, const MadeFace *f, float *rgb)
{
    rgb[0] = rgb[1] = rgb[2] = 128;
    if (f->texture < 0 || f->texture >= p->image_count || !p->images[f->texture].pixels)
        return;
    const MadeImage &im = p->images[f->texture];
    // The high byte of a texture coordinate is the row and the low byte the column; both are
    // averaged over the three corners.
    const int32_t v = ((f->uv[0] >> 8) + (f->uv[1] >> 8) + (f->uv[2] >> 8)) / 3;
    const int32_t s = (f->uv[0] & 0xFF) + (f->uv[1] & 0xFF) + (f->uv[2] & 0xFF);
    const int32_t wide = im.width * (im.depth ? 2 : 4);
    if (v >= im.height || s / 3 >= wide)
        return;
    const uint8_t *row = im.pixels + (size_t)v * 2 * (size_t)im.width;
    const int32_t column = s / 3;
    // Two 4-bit pixels share a byte, so s / 6 is half the column: s = 33 is column 11, the high
    // half of byte 5.
    const int32_t index = im.depth ? row[column] : (column & 1 ? row[s / 6] >> 4 : row[s / 6] & 15);
    const uint16_t t = index < im.colour_count ? im.colours[index] : 0;
    rgb[0] = (float)(t & 31) * 255 / 31;
    rgb[1] = (float)(t >> 5 & 31) * 255 / 31;
    rgb[2] = (float)(t >> 10 & 31) * 255 / 31;
}

// All three corners must lie in a box of type 0 or 1, though not in the same one. A corner outside
// the compact list or the rest table fails the face.
int in_boxes(const GamePart *p, const FollowState *s, const MadeFace *f)
{
    for (int k = 0; k < 3; k++) {
        const int32_t c = f->corners[k];
        if (c < 0 || c >= p->used_count)
            return 0;
        const int32_t v = p->used_list[c];
        if (v < 0 || v >= FOLLOW_MESH_VERTS || (!map_in_box(Map, s->rest[v], 0) && !map_in_box(Map, s->rest[v], 1)))
            return 0;
    }
    return 1;
}

} // namespace

int32_t bear_face_class(const GamePart *p, const MadeFace *f, int boxed)
{
    if (!boxed)
        return 0;
    float rgb[3];
    picture_colour(p, f, rgb);
    float c[3];
    for (int a = 0; a < 3; a++) {
        const float mean = (float)(f->colours[a] + f->colours[3 + a] + f->colours[6 + a]) / 3;
        // A corner colour of 128 leaves the picture as it is: a picture value of 200 under a mean
        // of 64 becomes 100. An untextured face has 128 for its picture and so keeps its own mean.
        c[a] = rgb[a] * mean / 128;
        c[a] = c[a] > 255 ? 255 : c[a];
    }
    const float R = c[0], G = c[1], B = c[2];
    const float M = R > G ? (R > B ? R : B) : (G > B ? G : B);
    const float m = R < G ? (R < B ? R : B) : (G < B ? G : B);
    // Fur is near grey and leans warm. (200, 195, 180) passes each test, while (60, 60, 120) fails
    // the first, as 68 is less than 120.
    if (!(R + 8 >= B && G <= R + 10 && B <= G + 2 && R - G <= 0.3f * R && M - m <= 0.36f * M + 8))
        return 0;
    // The hue of a very dark face says little, so class 2 leaves the decision to bear_cut, which
    // also looks at height and picture.
    return M < 30 ? 2 : 1;
}

void bear_cut()
{
    FollowState *s = &ThePack;
    GamePart *p = &s->part;
    static int16_t new_of[FOLLOW_MESH_VERTS], was[FOLLOW_MESH_VERTS];
    static uint8_t fur[CUT_FACES];
    uint8_t fur_picture[PART_IMAGES] = {};
    const int32_t used = p->used_count < FOLLOW_MESH_VERTS ? p->used_count : FOLLOW_MESH_VERTS;
    // used_list is rewritten while faces are still being read, so the old numbers are looked up in
    // this copy.
    memcpy(was, p->used_list, sizeof(int16_t) * (size_t)(used > 0 ? used : 0));
    for (int32_t i = 0; i < FOLLOW_MESH_VERTS; i++)
        new_of[i] = -1;
    if (p->used)
        memset(p->used, 0, (size_t)(p->vertex_count > 0 ? p->vertex_count : 0));
    const int32_t faces = p->face_count < CUT_FACES ? p->face_count : CUT_FACES;
    for (int32_t f = 0; f < faces; f++) {
        fur[f] = (uint8_t)bear_face_class(p, &p->faces[f], in_boxes(p, s, &p->faces[f]));
        // This pass must finish before any face is kept: a dark face may come ahead of the light
        // one that marks their common picture as fur.
        if (fur[f] == 1 && p->faces[f].texture >= 0 && p->faces[f].texture < PART_IMAGES)
            fur_picture[p->faces[f].texture] = 1;
    }
    int32_t kept = 0, count = 0, low = 0;
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    double bright = 0;
    for (int32_t f = 0; f < faces; f++) {
        MadeFace face = p->faces[f];
        int keep = fur[f] == 1;
        if (fur[f] == 2) {
            float y = 0;
            for (int k = 0; k < 3; k++)
                y += s->rest[was[face.corners[k]]][1];
            // Dark faces stay if their mean height is not above y -170 and they have no picture or
            // share one with light fur.
            keep = y / 3 >= -170 &&
                   (face.texture < 0 || (face.texture < PART_IMAGES && fur_picture[face.texture]));
        }
        if (!keep)
            continue;
        for (int k = 0; k < 3; k++) {
            const int32_t old = face.corners[k];
            // A vertex gets its new number at first use, so it enters the list, the used flags and
            // the box once however many faces share it.
            if (new_of[old] < 0) {
                const int32_t v = was[old];
                new_of[old] = (int16_t)count;
                p->used_list[count++] = (int16_t)v;
                p->used[v] = 1;
                const float *q = s->rest[v];
                // Just points higher than y -60 shape the box; low counts them and also tells when
                // lo and hi are still unset.
                if (q[1] < -60) {
                    for (int a = 0; a < 3; a++) {
                        lo[a] = low == 0 || q[a] < lo[a] ? q[a] : lo[a];
                        hi[a] = low == 0 || q[a] > hi[a] ? q[a] : hi[a];
                    }
                    low++;
                }
            }
            face.corners[k] = new_of[old];
            // 384 is 3 * 128, so a corner of colour 128 throughout adds 1 and the mean over all
            // corners becomes a brightness.
            bright += (face.colours[3 * k] + face.colours[3 * k + 1] + face.colours[3 * k + 2]) / 384.0;
        }
        // kept cannot pass f, so writing in place does not touch a face still to be read.
        p->faces[kept++] = face;
    }
    p->face_count = kept;
    p->used_count = count;
    // Pictures no kept face shows are freed; the rest move down in order.
    int16_t image_new[PART_IMAGES];
    uint8_t shown[PART_IMAGES] = {};
    for (int32_t f = 0; f < kept; f++)
        if (p->faces[f].texture >= 0 && p->faces[f].texture < PART_IMAGES)
            shown[p->faces[f].texture] = 1;
    int32_t images = 0;
    for (int32_t i = 0; i < p->image_count; i++) {
        image_new[i] = -1;
        if (!shown[i]) {
            made_images_free(&p->images[i], 1);
            continue;
        }
        image_new[i] = (int16_t)images;
        p->images[images] = p->images[i];
        p->image_sources[images] = p->image_sources[i];
        // The moved picture now has its pixels in the new slot; clearing the old pointer leaves
        // them one owner.
        if (images != i)
            p->images[i].pixels = nullptr;
        images++;
    }
    p->image_count = images;
    for (int32_t f = 0; f < kept; f++)
        if (p->faces[f].texture >= 0)
            p->faces[f].texture = p->faces[f].texture < PART_IMAGES ? image_new[p->faces[f].texture] : -1;

    BearFills = 0;
    BearFill.point_count = BearFill.face_count = 0;
    // The old fill is emptied above, so returning here leaves no fill rather than the last one.
    if (kept < 1 || low < 8)
        return;
    const float brightness = (float)(bright / (3.0 * kept));
    const FillShape &z = HmZibboFill;
    float mid[3], half[3];
    for (int a = 0; a < 3; a++) {
        mid[a] = (lo[a] + hi[a]) / 2;
        half[a] = (hi[a] - lo[a]) / 2;
    }
    FillShape shape;
    // Kept points whose box has its middle at (0, -136.5, -43.5) and half sizes 83, 73.5 and 197.5
    // give HmZibboFill's own centre and radii; other boxes shift and stretch it.
    shape.centre[0] = mid[0] + z.centre[0];
    shape.centre[1] = mid[1] + z.centre[1] + 136.5f;
    shape.centre[2] = mid[2] + z.centre[2] + 43.5f;
    shape.radii[0] = half[0] * z.radii[0] / 83;
    shape.radii[1] = half[1] * z.radii[1] / 73.5f;
    shape.radii[2] = half[2] * z.radii[2] / 197.5f;
    // The limit's distance from the centre stretches with the vertical radius: a half height of
    // 147 doubles both.
    shape.anchor_limit = shape.centre[1] + (z.anchor_limit - z.centre[1]) * shape.radii[1] / z.radii[1];
    shape.colour_scale = brightness / 0.85f;
    shape.cover_test = 1;
    hm_fill_make(&BearFill, &shape, &s->rest[0][0], p->used_list, p->used_count, p->faces, p->face_count);
    printf("hero packs: the polar bear %d faces, its box (%.0f %.0f %.0f) to (%.0f %.0f %.0f), lit %.2f, filled "
           "with %d\n",
           kept, lo[0], lo[1], lo[2], hi[0], hi[1], hi[2], brightness, BearFill.face_count);
}
