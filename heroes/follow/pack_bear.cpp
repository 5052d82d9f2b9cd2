// Taking the polar bear out of hero 1's polar model: every strip judged bear or rider by where
// its points lie, what its texture words name and its corner colours; the bear's triangles
// kept with both colour sets (blue ones repainted as fur), its points sorted into the seat, the
// back and the rider's groups, its back's hole filled.
#include "heroes/follow/pack_bear.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/load/dbase.h"
#include "heroes/follow/pack_parts.h"
#include "platform/data/archive.h"

// Builds one shared record, TheBear, from a model file and then answers for its seat and its
// animated points. bear_load fetches the files once and hands them to bear_take, which reads the
// strips, copies the bear's faces and images over, and measures the seat and the point groups. A
// failed check goes through bear_fail, which leaves the record zeroed. ride_seat loads on demand,
// while zibbo_at reads whatever the record holds. The record and the static work arrays are shared
// between calls, so one thread must do all of this.
Bear TheBear;
const char *const RideNames[RIDE_ANIMS] = {"FALL", "RUN", "BREATHE", "PUSH", "TAUNT", "LIGHT", "WIN"};
const int32_t RideLoops[RIDE_ANIMS] = {0, 1, 1, 0, 0, 1, 0};

namespace {

// Set as soon as a load starts, so a refusal is remembered too and bear_load answers 0 from then
// on without reading the files again. bear_reset clears it.
int BearTried;
// Mesh 0's points as the part reader gave them. strip_is_bear tests these, while the seat and the
// groups are measured on B.points.
float Rest[BEAR_VERTS][3];

struct StripRun {
    int32_t first, count, textured;
};

// Frees both parts, the images already moved to the bear and the model, then zeroes the record so
// that no count or pointer outlives its memory. BearTried lies outside the record and stays set.
int bear_fail(GamePart *a, GamePart *b)
{
    printf("bonus: Zibbo's polar model has no bear to ride\n");
    hm_part_free(a);
    hm_part_free(b);
    made_images_free(TheBear.images, TheBear.image_count);
    free(TheBear.model);
    memset(&TheBear, 0, sizeof TheBear);
    return 0;
}

// The strips of a strip list: their first vertex, vertex count and texturing; -1 past the
// strip or vertex limit.
int32_t strip_runs(const uint8_t *list, int32_t bytes, StripRun *out, int32_t *verts)
{
    int32_t n = 0, v = 0;
    for (int32_t at = 0; at + 2 <= bytes; at += 2) {
        const uint32_t w = hm_rd16(list + at);
        if (w == 0xFFFF)
            break;
        if (n >= BEAR_STRIPS)
            return -1;
        // The high byte plus two is the vertex count and a clear low bit means textured: 0x0300 is
        // a textured strip of 5 vertices, so 3 faces. Vertices are numbered in running order, so
        // first is the sum of the counts before it.
        out[n++] = {v, (int32_t)(w >> 8) + 2, !(w & 1)};
        v += (int32_t)(w >> 8) + 2;
        if (v > BEAR_VERTS)
            return -1;
    }
    *verts = v;
    return n;
}

// The top bit chooses which low nine bits count as bear: 0x0201 gives 1 and passes, 0x800C gives
// 12 and passes, but 0x000C gives 12 without the top bit and fails.
int word_is_bear(uint16_t word)
{
    return word < 0x8000 ? (word & 0x1FF) <= 1 : (word & 0x1FF) == 12;
}

// Whether a strip of the mesh is the bear's.
int strip_is_bear(const GamePart &p, const StripRun &s, int32_t first_face)
{
    // One point outside the limits refuses the whole strip. With y growing downward, below -215
    // means too high up.
    for (int32_t i = s.first; i < s.first + s.count; i++)
        if (std::fabs(Rest[i][0]) > 110 || Rest[i][1] < -215)
            return 0;
    float sum[3] = {};
    const int32_t faces = s.count - 2;
    for (int32_t f = first_face; f < first_face + faces; f++) {
        if (s.textured && !word_is_bear(p.words[f]))
            return 0;
        for (int k = 0; k < 9; k++)
            sum[k % 3] += p.faces[f].colours[k];
    }
    const float n = (float)(3 * faces);
    const float r = sum[0] / n, g = sum[1] / n, b = sum[2] / n;
    // The mean colour must be neither reddish nor bluish. With g at 110 the red limit is 1.6 * 110
    // + 10 = 186, so r = 200 is refused.
    return !(r > 1.6f * g + 10 || b > r + 10);
}

// A blue face of the rider's saddle cloth that the bear's fur is painted over.
int face_is_blue(const MadeFace &m, const MadeImage *images, int32_t image_count)
{
    int32_t sum[3] = {};
    for (int k = 0; k < 9; k++)
        sum[k % 3] += m.colours[k];
    // The sums cover three corners, so 119 asks for a mean blue of about 40. A mean of (40, 40,
    // 80) is blue because 80 > 70; (50, 50, 80) is not, as 80 > 80 fails.
    if (sum[2] > 119 && sum[2] / 3 > sum[0] / 3 + 30 && sum[2] / 3 > sum[1] / 3 + 30)
        return 1;
    if (m.texture < 0 || m.texture >= image_count || !images[m.texture].pixels)
        return 0;
    const MadeImage &im = images[m.texture];
    const int32_t u = ((m.uv[0] & 0xFF) + (m.uv[1] & 0xFF) + (m.uv[2] & 0xFF)) / 3;
    const int32_t v = ((m.uv[0] >> 8) + (m.uv[1] >> 8) + (m.uv[2] >> 8)) / 3;
    // The width is in 16-bit units, each holding two 8-bit or four 4-bit pixels: 32 units are 64
    // or 128 columns.
    const int32_t wide = im.width * (im.depth ? 2 : 4);
    if (u >= wide || v >= im.height)
        return 0;
    const uint8_t *row = im.pixels + (size_t)v * 2 * (size_t)im.width;
    // In the 4-bit form an even column is the low half of its byte and an odd one the high half.
    const int32_t index = im.depth ? row[u] : (u & 1 ? row[u / 2] >> 4 : row[u / 2] & 15);
    if (index >= im.colour_count)
        return 0;
    const uint16_t t = im.colours[index];
    const int32_t r = (t & 31) * 255 / 31, g = (t >> 5 & 31) * 255 / 31, b5 = t >> 10 & 31, b = b5 * 255 / 31;
    return b5 >= 11 && b > r + 50 && b > g + 50;
}

// A full group drops further vertices without a word, so count stays a valid bound for v.
void group_add(BodyGroup *g, int32_t v)
{
    if (g->count < BEAR_GROUP)
        g->v[g->count++] = (int16_t)v;
}

void list_add(BearList *l, int32_t v)
{
    if (l->count < BEAR_VERTS)
        l->v[l->count++] = (int16_t)v;
}

// 625 is 25 squared: a ball of radius 25, tested without a square root.
int near(const float *p, float x, float y, float z)
{
    const float dx = p[0] - x, dy = p[1] - y, dz = p[2] - z;
    return dx * dx + dy * dy + dz * dz < 625;
}

// The rider's body groups from one rider vertex.
void sort_rider(int32_t v)
{
    const float *p = TheBear.points[v];
    Bear &b = TheBear;
    // The tests are independent, so one vertex may join several groups. The band from y -250 to
    // -225 belongs to neither trunk group.
    if (std::fabs(p[0]) < 45 && p[1] > -225 && p[1] < -150)
        group_add(&b.body[BODY_LOW], v);
    if (std::fabs(p[0]) < 45 && p[1] > -335 && p[1] < -250)
        group_add(&b.body[BODY_TOP], v);
    // The rows must keep the order of the enum from BODY_SHOULDER_A on, since j is added to it to
    // pick the group.
    static const float Joints[6][3] = {{-55, -322, 3}, {-100, -243, 38}, {-72, -175, 35},
                                       {55, -322, 3},  {95, -240, 40},   {62, -205, -12}};
    for (int j = 0; j < 6; j++)
        if (near(p, Joints[j][0], Joints[j][1], Joints[j][2]))
            group_add(&b.body[BODY_SHOULDER_A + j], v);
}

} // namespace

int ride_loops(int32_t anim)
{
    // 0x59 has bits 0, 3, 4 and 6 set, the one-shot animations; bits 1, 2 and 5 are clear, so RUN,
    // BREATHE and LIGHT loop.
    return anim >= 0 && anim < RIDE_ANIMS && !(0x59 >> anim & 1);
}

void bear_reset()
{
    made_images_free(TheBear.images, TheBear.image_count);
    free(TheBear.model);
    memset(&TheBear, 0, sizeof TheBear);
    BearTried = 0;
}

// The model must not be the one the bear already holds, because bear_reset frees that first.
int bear_take(uint8_t *model, int32_t length, const uint8_t *texture, int32_t texture_length)
{
    bear_reset();
    BearTried = 1;
    Bear &B = TheBear;
    GamePart a, b;
    memset(&a, 0, sizeof a);
    memset(&b, 0, sizeof b);
    // Stored before the first check so that bear_fail frees it on every refusal.
    B.model = model;
    B.model_length = length;
    TexSetView view;
    if (!model || !texture || !tex_set(texture, texture_length, &view) || length < 88 ||
        (int32_t)hm_rd32(model + 84) < 2)
        return bear_fail(&a, &b);
    const uint8_t *list0 = nullptr, *list1 = nullptr;
    const int32_t bytes0 = hm_strip_list(model, length, 0, &list0), bytes1 = hm_strip_list(model, length, 1, &list1);
    static StripRun runs[BEAR_STRIPS];
    int32_t verts = 0;
    const int32_t strips = bytes0 > 0 ? strip_runs(list0, bytes0, runs, &verts) : -1;
    // Equal strip lists make face f of mesh 0 and face f of mesh 1 the same triangle, which lets
    // their colours be paired by index below.
    if (strips < 0 || bytes1 != bytes0 || memcmp(list0, list1, (size_t)bytes0) != 0)
        return bear_fail(&a, &b);
    B.vertex_count = verts;
    // Mesh 0 with its images, mesh 1 for its colours: the reader takes a copy of the file each.
    uint8_t *copy0 = (uint8_t *)malloc((size_t)length), *copy1 = (uint8_t *)malloc((size_t)length);
    if (!copy0 || !copy1) {
        free(copy0);
        free(copy1);
        return bear_fail(&a, &b);
    }
    memcpy(copy0, model, (size_t)length);
    memcpy(copy1, model, (size_t)length);
    const int got0 = hm_file_part_faces(copy0, length, texture, texture_length, 0, ride_keep, nullptr, nullptr, &a);
    const int got1 = hm_file_part_faces(copy1, length, nullptr, 0, 1, ride_keep, nullptr, nullptr, &b);
    if (!got0 || !got1 || a.vertex_count != verts || b.face_count != a.face_count)
        return bear_fail(&a, &b);
    memcpy(Rest, a.points, sizeof(float) * 3 * (size_t)verts);

    static uint8_t in_bear[BEAR_VERTS];
    static int16_t image_of[PART_IMAGES];
    memset(in_bear, 0, sizeof in_bear);
    memset(B.map, 0xFF, sizeof B.map);
    for (int32_t i = 0; i < PART_IMAGES; i++)
        image_of[i] = -1;
    // f0 moves on past refused strips too, which keeps it in step with a.faces. It must advance
    // before s, as it needs the count of the strip just left.
    for (int32_t s = 0, f0 = 0; s < strips; f0 += runs[s].count - 2, s++) {
        if (!strip_is_bear(a, runs[s], f0))
            continue;
        for (int32_t i = runs[s].first; i < runs[s].first + runs[s].count; i++)
            in_bear[i] = 1;
        for (int32_t f = f0; f < f0 + runs[s].count - 2 && B.face_count < BEAR_FACES; f++) {
            MadeFace m = a.faces[f];
            for (int k = 0; k < 9; k++)
                m.colours2[k] = b.faces[f].colours[k];
            for (int k = 0; k < 3; k++) {
                // The corner goes from a's compact number to the mesh vertex and then to the
                // bear's own number, given at first use. Mesh vertices 40, 41, 42 become 0, 1, 2;
                // a next face on 41, 42, 43 reuses 1 and 2 and adds 3.
                const int32_t v = a.used_list[m.corners[k]];
                if (B.map[v] < 0) {
                    B.map[v] = (int16_t)B.used_count;
                    B.used[B.used_count++] = (int16_t)v;
                }
                m.corners[k] = B.map[v];
            }
            if (m.texture >= 0 && image_of[m.texture] < 0 && B.image_count < BEAR_IMAGES) {
                image_of[m.texture] = (int16_t)B.image_count;
                B.images[B.image_count++] = a.images[m.texture];
                // The pixels now belong to the bear, and clearing the pointer keeps hm_part_free
                // from freeing them with a. Once BEAR_IMAGES are taken, faces with a further image
                // get texture -1.
                a.images[m.texture].pixels = nullptr;
            }
            m.texture = m.texture >= 0 ? image_of[m.texture] : -1;
            // Asked after the texture is renumbered, because the picture is looked up in the
            // bear's images and not in a's.
            if (face_is_blue(m, B.images, B.image_count)) {
                m.texture = -1;
                for (int k = 0; k < 3; k++) {
                    m.colours[3 * k] = 214, m.colours[3 * k + 1] = 208, m.colours[3 * k + 2] = 196;
                    m.colours2[3 * k] = m.colours2[3 * k + 1] = m.colours2[3 * k + 2] = 58;
                }
            }
            B.faces[B.face_count++] = m;
        }
    }
    for (int32_t i = 0; i < RIDE_ANIMS; i++) {
        B.anims[i] = hm_model_anim(&a, RideNames[i], &B.anim_frames[i]);
        if (B.anims[i] < 0)
            return bear_fail(&a, &b);
    }
    if (file_frame(model, length, B.anims[RIDE_BREATHE], 0, &B.points[0][0], BEAR_VERTS) != verts)
        return bear_fail(&a, &b);

    int seated = 0;
    double low_z = 0;
    for (int32_t v = 0; v < verts; v++) {
        const float *p = B.points[v];
        const float ax = std::fabs(p[0]);
        if (in_bear[v]) {
            // The seat is the bear's highest point near the middle, hence the smallest y; seated
            // marks that seat_height holds a real value.
            if (ax < 30 && p[2] > -40 && p[2] < 60 && (!seated || p[1] < B.seat_height)) {
                B.seat_height = p[1];
                seated = 1;
            }
            if (p[1] < -110 && ax < 70 && p[2] > -90 && p[2] < 110)
                list_add(&B.back, v);
        } else {
            if (p[1] > -225 && ax < 110) {
                list_add(&B.low, v);
                low_z += p[2];
            } else if (p[1] <= -400) {
                list_add(&B.top, v);
            }
            sort_rider(v);
        }
    }
    // Below these counts the split is taken as failed. It also guarantees a nonzero low.count for
    // the mean z below.
    if (B.face_count < 64 || B.low.count < 8 || B.top.count < 4 || !seated || B.back.count < 8)
        return bear_fail(&a, &b);
    // A missing body group clears rider_found but does not refuse the bear.
    B.rider_found = B.body[BODY_LOW].count > 3 && B.body[BODY_TOP].count > 3;
    for (int j = BODY_SHOULDER_A; j < BODY_GROUPS; j++)
        B.rider_found &= B.body[j].count > 1;
    B.seat_z = (float)(low_z / B.low.count);
    hm_fill_make(&B.fill, &HmZibboFill, &B.points[0][0], B.used, B.used_count, B.faces, B.face_count);
    B.loaded = 1;
    hm_part_free(&a);
    hm_part_free(&b);
    printf("bonus: the bear from Zibbo's polar model, %d faces, %d images, its back filled with %d%s\n",
           B.face_count, B.image_count, B.fill.face_count, B.rider_found ? "" : " (Zibbo's body not found in it)");
    return 1;
}

int bear_load()
{
    if (BearTried)
        return TheBear.loaded;
    BearTried = 1;
    const DbaseEntry &e = HeroModelBank[BEAR_ENTRY];
    int32_t length = 0, tex_length = 0;
    uint8_t *model = e.model_file ? archive_own_file((int32_t)(e.model_file - DatIndex), &length) : nullptr;
    uint8_t *tex = e.texture_file ? archive_own_file((int32_t)(e.texture_file - DatIndex), &tex_length) : nullptr;
    // A file that could not be had goes in as null and is refused there. The model is bear_take's
    // from here on, so just the texture is freed.
    const int ok = bear_take(model, length, tex, tex_length);
    free(tex);
    return ok;
}

// Both outputs are left untouched when the answer is 0.
int ride_seat(float *height, float *z)
{
    if (!bear_load())
        return 0;
    *height = TheBear.seat_height;
    *z = TheBear.seat_z;
    return 1;
}

void zibbo_at(int32_t anim, float time, float *out)
{
    static float G[BEAR_VERTS][3];
    const Bear &B = TheBear;
    const int32_t n = B.vertex_count;
    // Without a bear the record is zeroed, so n is 0 and nothing is written to out.
    if (anim < 0 || anim >= RIDE_ANIMS || !B.loaded) {
        memcpy(out, B.points, sizeof(float) * 3 * (size_t)n);
        return;
    }
    const int32_t frames = B.anim_frames[anim] > 0 ? B.anim_frames[anim] : 1;
    const double t = std::isfinite(time) ? (double)time : 0;
    const double whole = std::floor(t);
    const float frac = (float)(t - whole);
    int32_t e, next;
    if (ride_loops(anim)) {
        // Negative times wrap as well: with 10 frames, -0.25 has floor -1 and fraction 0.75, so
        // frame 9 is blended three quarters of the way to frame 0.
        const double m = std::fmod(whole, (double)frames);
        e = (int32_t)(m < 0 ? m + frames : m);
        next = (e + 1) % frames;
    } else {
        // Clamped as a double before the cast, so a huge time cannot overflow the integer. With 10
        // frames, 12.5 gives e = next = 9 and no blend.
        e = whole < 0 ? 0 : whole > frames - 1 ? frames - 1 : (int32_t)whole;
        next = e + 1 < frames ? e + 1 : frames - 1;
    }
    if (file_frame(B.model, B.model_length, B.anims[anim], e, out, BEAR_VERTS) != n) {
        memcpy(out, B.points, sizeof(float) * 3 * (size_t)n);
        return;
    }
    if (frac <= 0 || next == e)
        return;
    // If the second frame cannot be read, out keeps frame e unblended.
    if (file_frame(B.model, B.model_length, B.anims[anim], next, &G[0][0], BEAR_VERTS) != n)
        return;
    for (int32_t i = 0; i < n; i++)
        hm_mix(out + 3 * i, out + 3 * i, G[i], frac);
}
