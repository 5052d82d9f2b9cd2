// The game-format writer: a MadeModel into a texture file and a model file, laid out as the
// asset database and the drawing layer read the disc's own heroes (every offset field
// self-relative unless told otherwise, numbers little-endian).
//
// The model file: the header and mesh records, the strips (one triangle each), the rest
// vertices, the texture-coordinate starts, texture words, corner-colour words per mesh, the
// colour block, the texture coordinates, then the animation table. Each animation's data
// starts on a 2048-byte sector of its own (the game loads it as a chunk by range): its frame
// table, one vertex-reference list per stored key, the keys' vertex pool and the frames'
// attachment points.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "game/core/maths.h"
#include "heroes/make/pack_made.h"

namespace {

// Checks a MadeModel, then writes it into two growing buffers, one for textures and one for the
// model. made_write drives the order: counts_fit, write_textures, write_resident, then write_anim
// for each animation, filling the table rows that write_resident reserved. Headers and tables are
// first appended as zeros and patched when the offsets are known. One points array and one corners
// array are scratch for the poses, so frame_of must come before face_corners. A failure stays in a
// buffer's flag, which made_write tests before handing out either file.
enum {
    HEAD_BYTES = 88,
    MESH_BYTES = 52,
    BOX_BYTES = 20,
    POOL_SLOTS = 16384, // a u16 vertex reference names a pool point times 4
    MAX_KEYS = 255,     // keys before the last
    SECTOR = 2048,
    MODEL_ID = 0xC160029,
};

// v truncated toward zero and held to the 16-bit range; NaN is 0.
int16_t saturate(float v)
{
    const double t = std::trunc((double)v);
    return t != t ? (int16_t)0 : t < -32768 ? (int16_t)-32768 : t > 32767 ? (int16_t)32767 : (int16_t)t;
}

// The low 16 bits of v truncated toward zero, for a float of any size (a pack's model may
// hold anything); NaN and the infinities are 0.
int16_t low16(float v)
{
    const double t = std::trunc((double)v);
    if (!std::isfinite(t))
        return 0;
    // The remainder is taken before the cast because converting an out-of-range double to an
    // integer is undefined: 70000 gives 4464, and -1 becomes 65535, read back as -1.
    double r = std::fmod(t, 65536.0); // exact, with t's sign
    r = r < 0 ? r + 65536.0 : r;
    return (int16_t)(uint16_t)(uint32_t)r;
}

void put16(GrowBuffer *b, uint32_t v)
{
    uint8_t w[2];
    hm_wr16(w, v);
    hm_put(b, w, 2);
}

void put32(GrowBuffer *b, uint32_t v)
{
    uint8_t w[4];
    hm_wr32(w, v);
    hm_put(b, w, 4);
}

// Fills a field reserved earlier. The bounds and failed tests matter because a failed hm_put
// returns an offset that has no bytes behind it.
void set32(GrowBuffer *b, int32_t at, uint32_t v)
{
    if (!b->failed && at >= 0 && at + 4 <= b->length)
        hm_wr32(b->data + at, v);
}

void set16(GrowBuffer *b, int32_t at, uint32_t v)
{
    if (!b->failed && at >= 0 && at + 2 <= b->length)
        hm_wr16(b->data + at, v);
}

// The corners of every face, in face and corner order, from a frame's points.
void face_corners(const MadeModel *m, const float *points, float *corners)
{
    for (int32_t f = 0; f < m->face_count; f++)
        for (int k = 0; k < 3; k++) {
            const int32_t c = m->faces[f].corners[k];
            const float *p = c >= 0 && c < m->point_count ? points + 3 * c : nullptr;
            for (int a = 0; a < 3; a++)
                corners[9 * f + 3 * k + a] = p ? p[a] : 0.0f;
        }
}

void frame_of(const MadeModel *m, int32_t anim, int32_t frame, float *points)
{
    // Clearing first means a point the callback leaves unset sits at the origin instead of keeping
    // its place from the previous pose.
    memset(points, 0, (size_t)m->point_count * 12);
    if (m->frame)
        m->frame(m->context, anim, frame, points);
}

// Lays down a 32-byte head, the colour tables, then each image's 20-byte record followed at once
// by its pixels; the head's counts and offsets come last.
void write_textures(const MadeModel *m, GrowBuffer *t)
{
    hm_put(t, nullptr, 32);
    set32(t, 0, 8);
    int32_t count = m->image_count > 0 && m->images ? m->image_count : 0;
    const int32_t tables = t->length;
    // A model without images still gets one: a table of 16 zero colours here and, below, a record
    // of width 1 and height 4 with 8 zero bytes.
    if (count == 0) {
        put32(t, 16);
        hm_put(t, nullptr, 32);
    }
    for (int32_t i = 0; i < count; i++) {
        const MadeImage &im = m->images[i];
        const int32_t n = im.colour_count < 0 ? 0 : im.colour_count > 256 ? 256 : im.colour_count;
        put32(t, (uint32_t)n);
        for (int32_t c = 0; c < n; c++)
            put16(t, im.colours[c]);
    }
    const int32_t heads = t->length;
    if (count == 0) {
        const int32_t at = hm_put(t, nullptr, BOX_BYTES + 8);
        set16(t, at, 1);
        set16(t, at + 2, 4);
        if (!t->failed)
            t->data[at + 6] = 2, t->data[at + 7] = 4;
        set32(t, at + 16, 1);
        count = 1;
    }
    for (int32_t i = 0; i < m->image_count && m->images; i++) {
        const MadeImage &im = m->images[i];
        const int32_t at = hm_put(t, nullptr, BOX_BYTES);
        set16(t, at, (uint32_t)im.width);
        set16(t, at + 2, (uint32_t)im.height);
        if (!t->failed)
            t->data[at + 6] = (uint8_t)(2 * im.width), t->data[at + 7] = (uint8_t)im.height;
        // Image number above, depth in bit 0: image 3 with depth set gives 7.
        set16(t, at + 12, (uint32_t)(i * 2) | (im.depth ? 1 : 0));
        set32(t, at + 16, 1);
        // A width unit is two bytes, so 64 by 32 takes 4096. The product is 64-bit so that a huge
        // size is caught and fails the buffer instead of wrapping.
        const int64_t bytes = 2 * (int64_t)(im.width > 0 ? im.width : 0) * (im.height > 0 ? im.height : 0);
        if (bytes > INT32_MAX / 2) {
            t->failed = 1;
            return;
        }
        hm_put(t, im.pixels, (int32_t)bytes);
    }
    set16(t, 8, (uint32_t)count);
    set16(t, 10, (uint32_t)count);
    hm_self(t, 12, heads);
    hm_self(t, 16, tables);
}

// The corner slots the colour words may name.
int32_t colour_sets(const MadeModel *m)
{
    return m->shared_colours ? 1 : m->mesh_count;
}

// The resident part of the model file; the offset of its animation table.
int32_t write_resident(const MadeModel *m, GrowBuffer *b, float *points, float *corners)
{
    const int32_t faces = m->face_count, meshes = m->mesh_count;
    hm_put(b, nullptr, HEAD_BYTES + MESH_BYTES * meshes);
    const int32_t strips = b->length;
    for (int32_t f = 0; f < faces; f++)
        put16(b, 0x0100u | (m->faces[f].texture < 0 ? 1u : 0u));
    put16(b, 0xFFFF);
    hm_align(b, 4);

    const int32_t rest_anim = m->rest_anim >= 0 && m->rest_anim < m->anim_count ? m->rest_anim : 0;
    frame_of(m, rest_anim, 0, points);
    face_corners(m, points, corners);
    const int32_t rest = b->length;
    put_box(b, corners, 3 * faces);
    // Vertices aren't shared: face f's corner k is vertex 3f + k, eight bytes with a zero fourth
    // word.
    for (int32_t i = 0; i < 3 * faces; i++) {
        for (int a = 0; a < 3; a++)
            put16(b, (uint16_t)low16(corners[3 * i + a]));
        put16(b, 0);
    }

    const int32_t uv_starts = b->length;
    // Only textured faces use coordinates, three each: textured, plain, textured starts at 0, 0,
    // 3. The coordinate loop further down must skip the same faces.
    for (int32_t f = 0, n = 0; f < faces; f++) {
        put16(b, m->faces[f].texture >= 0 ? (uint32_t)n : 0);
        n += m->faces[f].texture >= 0 ? 3 : 0;
    }
    hm_align(b, 4);
    const int32_t words = b->length;
    for (int32_t f = 0; f < faces; f++)
        put16(b, m->faces[f].texture >= 1 ? (uint32_t)m->faces[f].texture : 0);
    hm_align(b, 4);
    int32_t colour_words[2] = {};
    for (int32_t mesh = 0; mesh < meshes; mesh++) {
        colour_words[mesh] = b->length;
        // With 100 faces and separate colours, mesh 1's face 5 starts at slot (100 + 5) * 3 = 315.
        // The top three bits carry flags, so slots must fit in 13 bits, which counts_fit ensures.
        const int32_t base = m->shared_colours ? 0 : faces * mesh;
        for (int32_t f = 0; f < faces; f++)
            put16(b, (uint32_t)((base + f) * 3) | (m->faces[f].flags & 0xE000u));
        hm_align(b, 4);
    }
    const int32_t colours = b->length;
    for (int32_t set = 0; set < colour_sets(m); set++)
        for (int32_t f = 0; f < faces; f++) {
            const uint8_t *c = set ? m->faces[f].colours2 : m->faces[f].colours;
            for (int k = 0; k < 3; k++) {
                const uint8_t e[4] = {c[3 * k], c[3 * k + 1], c[3 * k + 2], 0};
                hm_put(b, e, 4);
            }
        }
    const int32_t uvs = b->length;
    for (int32_t f = 0; f < faces; f++)
        if (m->faces[f].texture >= 0)
            for (int k = 0; k < 3; k++)
                put16(b, m->faces[f].uv[k]);
    hm_put(b, nullptr, 4);
    hm_align(b, 4);
    const int32_t empty = hm_put(b, nullptr, 24);
    const int32_t zero = hm_put(b, nullptr, 4);
    const int32_t table = hm_put(b, nullptr, 24 * m->anim_count);

    set32(b, 0, MODEL_ID);
    for (int32_t at : {8, 16, 40, 44, 60})
        hm_self(b, at, empty);
    for (int32_t at : {24, 28, 76})
        hm_self(b, at, zero);
    hm_self(b, 32, colours);
    hm_self(b, 36, uvs);
    set32(b, 64, (uint32_t)m->anim_count);
    hm_self(b, 68, table);
    // Must be read before write_anim appends anything: this is the length of the resident part
    // alone.
    set32(b, 80, (uint32_t)b->length);
    set32(b, 84, (uint32_t)meshes);
    for (int32_t mesh = 0; mesh < meshes; mesh++) {
        const int32_t r = HEAD_BYTES + MESH_BYTES * mesh;
        set16(b, r + 8, (uint32_t)faces);
        set16(b, r + 10, 4);
        hm_self(b, r + 16, rest);
        hm_self(b, r + 20, strips);
        hm_self(b, r + 24, uv_starts);
        hm_self(b, r + 28, words);
        hm_self(b, r + 32, colour_words[mesh]);
        hm_self(b, r + 36, colours);
    }
    return table;
}

// The frames between stored keys of an animation of frames frames over points points.
int32_t key_spacing(int32_t frames, int32_t step, int32_t points)
{
    // Tries multiples of step until the keys' points fit the pool or one gap spans the animation.
    // With 61 frames, step 2 and 600 points, k = 2 allows for 32 keys, 19200 points, too many; k =
    // 4 allows for 17, 10200 points, and is returned.
    const int32_t last = frames - 1;
    int32_t k = 0;
    do
        k += step;
    while (!(k >= frames || (int64_t)(last / k + 2) * points <= POOL_SLOTS));
    return k;
}

void write_anim(const MadeModel *m, int32_t a, int32_t row, GrowBuffer *b, float *points, float *corners)
{
    const MadeAnim &an = m->anims[a];
    const int32_t frames = an.frames < 1 ? 1 : an.frames, last = frames - 1;
    const int32_t step = an.key_step < 1 ? 1 : an.key_step;
    const int32_t k = key_spacing(frames, step, m->point_count);
    // Static, so calls share this array and must not overlap.
    static int32_t keys[MAX_KEYS + 1];
    int32_t nkeys = 0;
    // Room is kept for the last frame, which is always a key. With 601 frames and k = 2 the loop
    // stops after 255 keys at 508, and the final gap runs from there to 600.
    for (int32_t f = 0; f < last && nkeys < MAX_KEYS; f += k)
        keys[nkeys++] = f;
    if (nkeys == 0 || keys[nkeys - 1] != last)
        keys[nkeys++] = last;

    hm_put(b, nullptr, 32);
    hm_align(b, SECTOR);
    const int32_t table = hm_put(b, nullptr, 4 + 16 * frames);
    static int32_t lists[MAX_KEYS + 1];
    for (int32_t i = 0; i < nkeys; i++) {
        frame_of(m, a, keys[i], points);
        face_corners(m, points, corners);
        lists[i] = b->length;
        put_box(b, corners, 3 * m->face_count);
        for (int32_t f = 0; f < m->face_count; f++)
            for (int c = 0; c < 3; c++) {
                const int32_t p = m->faces[f].corners[c];
                // Key i's points follow those of the keys before it in the pool: with 600 points,
                // key 2's point 5 is (1200 + 5) * 4 = 4820.
                put16(b, (uint32_t)((m->point_count * i + p) * 4));
            }
        hm_align(b, 4);
    }
    for (int32_t f = 0, key = 0; f < frames; f++) {
        while (key + 1 < nkeys && keys[key + 1] <= f)
            key++;
        const int32_t e = table + 4 + 16 * f;
        hm_self(b, e, lists[key]);
        // A frame on a key leaves the second list and the blend at 0. Between keys 4 and 8, frame
        // 5 gets 1 * 4096 / 4 = 1024, a quarter of the way.
        if (keys[key] != f && key + 1 < nkeys) {
            hm_self(b, e + 4, lists[key + 1]);
            set32(b, e + 8, (uint32_t)((f - keys[key]) * 4096 / (keys[key + 1] - keys[key])));
        }
    }
    const int32_t pool = b->length;
    // Each key's pose is asked for a second time, in the order the references assume, so the
    // callback must answer the same both times.
    for (int32_t i = 0; i < nkeys; i++) {
        frame_of(m, a, keys[i], points);
        for (int32_t p = 0; p < m->point_count; p++)
            for (int c = 0; c < 3; c++)
                put16(b, (uint16_t)low16(points[3 * p + c]));
    }
    set32(b, table, (uint32_t)(pool - table));
    if (m->points)
        for (int32_t f = 0; f < frames; f++) {
            MadePoint got[MADE_ROOM_POINTS];
            int32_t n = m->points(m->context, a, f, got, MADE_ROOM_POINTS);
            if (n <= 0)
                continue;
            // The callback may report more points than it was given room for; only those in got
            // are written. A frame with none keeps 0 in its fourth field.
            n = n > MADE_ROOM_POINTS ? MADE_ROOM_POINTS : n;
            const int32_t at = b->length;
            put16(b, (uint32_t)n);
            put16(b, 0);
            for (int32_t i = 0; i < n; i++) {
                put16(b, (uint16_t)got[i].x);
                put16(b, (uint16_t)got[i].y);
                put16(b, (uint16_t)got[i].z);
                put16(b, got[i].tag);
            }
            hm_self(b, table + 4 + 16 * f + 12, at);
        }
    hm_align(b, 4);
    const int32_t r = row + 24 * a;
    // Start and end are positions in the file, unlike the self-relative mesh offset below; an
    // unknown mesh number falls back to mesh 0.
    set32(b, r, (uint32_t)table);
    set32(b, r + 4, (uint32_t)b->length);
    set32(b, r + 8, (uint32_t)frames);
    const int32_t mesh = an.mesh >= 0 && an.mesh < m->mesh_count ? an.mesh : 0;
    hm_self(b, r + 12, HEAD_BYTES + MESH_BYTES * mesh);
    set32(b, r + 16, string_hash(an.name ? an.name : ""));
}

// The buffer shrunk to its length (at least one byte) and handed out.
uint8_t *hand_out(GrowBuffer *b, int32_t *length)
{
    // A failed shrink keeps the old block. Clearing b passes ownership to the caller, who must
    // free the block.
    uint8_t *p = (uint8_t *)realloc(b->data, (size_t)(b->length > 0 ? b->length : 1));
    if (!p)
        p = b->data;
    *length = b->length;
    *b = {};
    return p;
}

int counts_fit(const MadeModel *m)
{
    if (m->face_count < 1 || m->face_count > MADE_MAX_FACES || m->point_count < 1 ||
        m->point_count > MADE_MAX_POINTS || !m->faces)
        return 0;
    if (m->mesh_count < 1 || m->mesh_count > 2 || m->anim_count < 0 || m->anim_count > MADE_MAX_ANIMS ||
        (m->anim_count > 0 && !m->anims) || m->image_count < 0)
        return 0;
    // A colour word has 13 bits for the slot: 1365 faces with two sets use 8190 and pass this
    // test, 1366 use 8196 and fail.
    const int32_t slots = m->face_count * 3 * (m->shared_colours ? 1 : m->mesh_count);
    if (slots >= 8192)
        return 0;
    // A corner that names no point would make a reference outside its key's points.
    for (int32_t f = 0; f < m->face_count; f++)
        for (int k = 0; k < 3; k++)
            if (m->faces[f].corners[k] < 0 || m->faces[f].corners[k] >= m->point_count)
                return 0;
    return 1;
}

} // namespace

// Writes 20 bytes: lowest x, highest y, lowest z, highest x, lowest y, highest z, the centre, and
// the half-diagonal as radius, so half sizes 3, 4 and 12 give 13. Needs at least one point, or the
// starting limits are written reversed.
void put_box(GrowBuffer *b, const float *c, int32_t count)
{
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (int32_t i = 0; i < count; i++)
        for (int a = 0; a < 3; a++) {
            lo[a] = c[3 * i + a] < lo[a] ? c[3 * i + a] : lo[a];
            hi[a] = c[3 * i + a] > hi[a] ? c[3 * i + a] : hi[a];
        }
    float centre[3], half[3];
    for (int a = 0; a < 3; a++) {
        centre[a] = (lo[a] + hi[a]) / 2;
        half[a] = (hi[a] - lo[a]) / 2;
    }
    const float radius = sqrtf(half[0] * half[0] + half[1] * half[1] + half[2] * half[2]);
    const int16_t box[10] = {saturate(lo[0]),     saturate(hi[1]),     saturate(lo[2]), saturate(hi[0]),
                             saturate(lo[1]),     saturate(hi[2]),     saturate(centre[0]),
                             saturate(centre[1]), low16(centre[2]),    low16(radius)};
    for (int16_t v : box)
        put16(b, (uint16_t)v);
}

// Frees the pixels only, not the images array, and nulls each pointer so a second call frees
// nothing twice.
void made_images_free(MadeImage *images, int32_t count)
{
    for (int32_t i = 0; images && i < count; i++) {
        free(images[i].pixels);
        images[i].pixels = nullptr;
    }
}

int made_write(const MadeModel *m, uint8_t **texture, int32_t *texture_length, uint8_t **file,
               int32_t *file_length)
{
    *texture = *file = nullptr;
    *texture_length = *file_length = 0;
    if (!m)
        return 0;
    // The counts aren't checked yet, so one out of range gets a token size rather than a product
    // that could overflow; counts_fit then refuses it.
    const int32_t point_bytes = m->point_count > 0 && m->point_count <= MADE_MAX_POINTS ? m->point_count * 12 : 12;
    const int32_t face_bytes = m->face_count > 0 && m->face_count <= MADE_MAX_FACES ? m->face_count * 36 : 36;
    float *points = (float *)malloc((size_t)point_bytes);
    float *corners = (float *)malloc((size_t)face_bytes);
    if (!points || !corners || !counts_fit(m)) {
        free(points);
        free(corners);
        return 0;
    }
    for (int32_t a = 0; a < m->anim_count; a++)
        if (m->anims[a].frames > MADE_MAX_FRAMES) {
            printf("bonus: a made model's %s has %d frames, more than a frame's number can name (%d)\n",
                   m->anims[a].name ? m->anims[a].name : "", m->anims[a].frames, MADE_MAX_FRAMES);
            free(points);
            free(corners);
            return 0;
        }
    GrowBuffer t = {}, b = {};
    write_textures(m, &t);
    hm_align(&t, 4);
    set32(&t, 4, (uint32_t)t.length);
    const int32_t table = write_resident(m, &b, points, corners);
    set32(&t, 20, (uint32_t)b.length);
    for (int32_t a = 0; a < m->anim_count; a++)
        write_anim(m, a, table, &b, points, corners);
    free(points);
    free(corners);
    if (t.failed || b.failed) {
        hm_free(&t);
        hm_free(&b);
        return 0;
    }
    *texture = hand_out(&t, texture_length);
    *file = hand_out(&b, file_length);
    // Comes after hand_out because the dump records the file's address, which the shrink may
    // change.
    made_dump(m, *file);
    return 1;
}
