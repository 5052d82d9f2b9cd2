// Reading the game's own model and texture files (the format the made-model writer writes).
//
// The files come from the archive; every offset and count met is checked against the file's
// length before it is followed, and anything that leads outside counts as missing: no part,
// no frame, no points.
#include "heroes/follow/pack_parts.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/core/maths.h"
#include "game/load/dbase.h"
#include "platform/data/archive.h"

namespace {

// Byte offsets from the start of a model file, and record strides. Mesh records stand back to back
// from byte 88, 52 bytes each, so mesh 2 begins at 88 + 2 * 52 = 192. BOX_BYTES is the block
// skipped before the vertex data of a rest pose or frame, and before the pixels of a texture
// image.
enum {
    HEAD_COLOURS = 32,
    HEAD_UVS = 36,
    HEAD_POOL = 40,
    HEAD_ANIMS = 64,
    HEAD_ROWS = 68,
    HEAD_MESHES = 84,
    MESH_AT = 88,
    MESH_BYTES = 52,
    ROW_BYTES = 24,
    BOX_BYTES = 20,
};

// A view of a file's bytes that owns nothing. A read outside the file gives 0, so code that must
// tell a missing field from a true zero has to ask has() first.
struct Bytes {
    const uint8_t *b;
    int64_t len;
    // Sums are 64-bit, so offsets built from 32-bit fields do not wrap before the comparison. A
    // length of 0 passes even at the very end of the file.
    bool has(int64_t at, int64_t n) const { return b && at >= 0 && n >= 0 && at + n <= len; }
    int64_t r32(int64_t at) const { return has(at, 4) ? (int32_t)hm_rd32(b + at) : 0; }
    // The value is widened without a sign; callers that want signed coordinates cast it to
    // int16_t.
    int64_t r16(int64_t at) const { return has(at, 2) ? (int64_t)hm_rd16(b + at) : 0; }
    // Where the self-relative offset at at leads, or -1 when the field is outside.
    int64_t target(int64_t at) const { return has(at, 4) ? at + (int32_t)hm_rd32(b + at) : -1; }
};

// The strips of a mesh record: vertex and triangle sums; 0 when the list is not all inside.
int strip_sums(const Bytes &f, int64_t record, int64_t *verts, int64_t *tris)
{
    // A missing list gives -1, which the first has() of the loop turns down.
    const int64_t strips = f.target(record + 20);
    *verts = *tris = 0;
    // The walk ends at the 0xFFFF word or at the end of the file, whichever comes first. Later
    // walks over the same list test only for 0xFFFF, and since reads outside give 0 they would
    // never stop without success here first.
    for (int64_t s = strips;; s += 2) {
        if (!f.has(s, 2))
            return 0;
        const int64_t w = f.r16(s);
        // In any other word the high byte is the triangle count, and a strip of n triangles has n
        // + 2 vertices: 0x0300 adds 3 triangles and 5 vertices.
        if (w == 0xFFFF)
            return 1;
        *tris += w >> 8;
        *verts += (w >> 8) + 2;
    }
}

// Gives the record's byte offset, or -1 when the index is outside the header's count or the record
// runs past the file. Fields inside an accepted record can be read without another check.
int64_t mesh_record(const Bytes &f, int32_t mesh)
{
    if (mesh < 0 || mesh >= f.r32(HEAD_MESHES) || !f.has(MESH_AT + (int64_t)MESH_BYTES * mesh, MESH_BYTES))
        return -1;
    return MESH_AT + (int64_t)MESH_BYTES * mesh;
}

int64_t anim_row(const Bytes &f, int32_t anim)
{
    // Rows lie back to back. This file reads the frame table's offset at byte 0 of a row, the
    // frame count at 8, the mesh record at 12 and the name's hash at 16.
    const int64_t rows = f.target(HEAD_ROWS);
    if (anim < 0 || anim >= f.r32(HEAD_ANIMS) || rows < 0 || !f.has(rows + (int64_t)ROW_BYTES * anim, ROW_BYTES))
        return -1;
    return rows + (int64_t)ROW_BYTES * anim;
}

void clear(GamePart *p)
{
    memset(p, 0, sizeof *p);
    // Mesh 0 is a real mesh, so an empty part needs -1. Nothing is freed here: clearing a part
    // that still owns buffers would leak them.
    p->mesh = -1;
}

} // namespace

int ride_keep(void *, const float *, int32_t, int32_t)
{
    return 1;
}

// Works on a half-built part too, because clear() nulls the pointers before building starts. The
// model file goes with the part, so its pointer is dead afterwards.
void hm_part_free(GamePart *p)
{
    made_images_free(p->images, p->image_count);
    free(p->file);
    free(p->points);
    free(p->used);
    free(p->faces);
    free(p->used_list);
    free(p->words);
    clear(p);
}

// Fills the view with pointers into the file, so the view must not outlive it.
int tex_set(const uint8_t *file, int32_t length, TexSetView *v)
{
    memset(v, 0, sizeof *v);
    const Bytes f = {file, length};
    // At least 32 bytes are required, which puts all the header fields read below inside the file.
    if (length <= 31 || f.r32(0) != 8)
        return 0;
    const int64_t images = f.r16(8), tables = f.r16(10);
    if (images > TEX_SET_MAX || tables > TEX_SET_MAX)
        return 0;
    // Tables follow one another: a 32-bit entry count, then that many 16-bit entries. One of 16
    // entries takes 4 + 32 = 36 bytes, so the next is found only by walking this one.
    int64_t at = f.target(16);
    for (int64_t i = 0; i < tables; i++) {
        if (!f.has(at, 4))
            return 0;
        const int64_t n = f.r32(at);
        if (n < 0 || !f.has(at + 4, 2 * n))
            return 0;
        v->tables[i] = file + at + 4;
        v->table_sizes[i] = (int32_t)n;
        at += 4 + 2 * n;
    }
    at = f.target(12);
    for (int64_t i = 0; i < images; i++) {
        if (!f.has(at, BOX_BYTES))
            return 0;
        // Two bytes for each unit of width times height: an 8 by 4 image has 64 bytes after its
        // 20-byte head, and the next image starts 84 bytes on.
        const int64_t bytes = 2 * f.r16(at) * f.r16(at + 2);
        if (!f.has(at + BOX_BYTES, bytes))
            return 0;
        v->heads[i] = file + at;
        at += BOX_BYTES + bytes;
    }
    // The counts are set last, so a view from a failed call holds zero images and zero tables even
    // if some pointers were filled in.
    v->image_count = (int32_t)images;
    v->table_count = (int32_t)tables;
    return 1;
}

// Images are shared by their pair of image and table: sources and tables run parallel to images
// and are searched before a new one is made.
int32_t face_image(MadeImage *images, int32_t *count, int32_t room, const TexSetView *v, uint16_t word,
                   int16_t *sources, int16_t *tables)
{
    int32_t image, table;
    // Below 0x8000 the low nine bits pick the image, and the image's own head names its table:
    // 0x0403 is image 3. From 0x8000 up they pick the table, for the set's last image: 0x8005 is
    // table 5.
    if (word < 0x8000) {
        image = word & 0x1FF;
        table = image < v->image_count ? (int32_t)(hm_rd16(v->heads[image] + 12) >> 1) : -1;
    } else {
        image = v->image_count - 1;
        table = word & 0x1FF;
    }
    for (int32_t i = 0; i < *count; i++)
        if (sources[i] == image && tables[i] == table)
            return i;
    // Tested after the search, so an image already made is still found when the room is used up.
    // An empty set gives image -1 for high words, which stops here.
    if (*count >= room || image < 0 || image >= v->image_count || table < 0 || table >= v->table_count)
        return -1;
    const uint8_t *head = v->heads[image];
    MadeImage &m = images[*count];
    memset(&m, 0, sizeof m);
    m.width = (int32_t)hm_rd16(head), m.height = (int32_t)hm_rd16(head + 2);
    m.depth = (int32_t)(hm_rd16(head + 12) & 1);
    // At most 256 colours are copied, however long the table is.
    m.colour_count = v->table_sizes[table] < 256 ? v->table_sizes[table] : 256;
    for (int32_t c = 0; c < m.colour_count; c++)
        m.colours[c] = (uint16_t)hm_rd16(v->tables[table] + 2 * c);
    const size_t bytes = (size_t)2 * m.width * m.height;
    // malloc(0) may answer null, which would look like a failure, so an empty image asks for one
    // byte.
    m.pixels = (uint8_t *)malloc(bytes ? bytes : 1);
    if (!m.pixels)
        return -1;
    memcpy(m.pixels, head + BOX_BYTES, bytes);
    sources[*count] = (int16_t)image;
    tables[*count] = (int16_t)table;
    // The count rises only once the slot is complete; a failed allocation leaves it unchanged and
    // the slot is reused.
    return (*count)++;
}

int hm_file_part_faces(uint8_t *file, int32_t length, const uint8_t *texture, int32_t texture_length,
                       int32_t mesh, PartKeepFn keep, PartFaceFn face, void *ctx, GamePart *p)
{
    clear(p);
    // Ownership is taken before any check, so each failing path frees the file through
    // hm_part_free.
    p->file = file;
    p->file_length = length;
    const Bytes f = {file, length};
    const int64_t record = mesh_record(f, mesh);
    int64_t verts, tris;
    if (record < 0 || !strip_sums(f, record, &verts, &tris) || !keep) {
        hm_part_free(p);
        return 0;
    }
    // Vertices past the file's rest block are not the mesh's: strips that need them are dropped.
    const int64_t rest = f.target(record + 16) + BOX_BYTES;
    // A vertex takes eight bytes, so 100 bytes left in the file hold 12 whole ones.
    const int64_t held = f.has(rest, 0) ? (length - rest) / 8 : 0;
    verts = verts < held ? verts : held;
    tris = tris > 0 ? tris : 1;
    p->mesh = mesh;
    p->vertex_count = (int32_t)verts;
    p->points = (float *)malloc((size_t)(verts > 0 ? verts : 1) * 12);
    p->used = (uint8_t *)calloc((size_t)(verts > 0 ? verts : 1), 1);
    p->faces = (MadeFace *)calloc((size_t)tris, sizeof(MadeFace));
    p->used_list = (int16_t *)malloc((size_t)(verts > 0 ? verts : 1) * 2);
    p->words = (uint16_t *)calloc((size_t)tris, 2);
    int32_t *compact = (int32_t *)malloc((size_t)(verts > 0 ? verts : 1) * 4);
    // One test after all the allocations lets a single path release them. The vertex limit is
    // there because used_list stores vertex numbers as int16_t.
    if (!p->points || !p->used || !p->faces || !p->used_list || !p->words || !compact || verts > 32767) {
        free(compact);
        hm_part_free(p);
        return 0;
    }
    for (int64_t i = 0; i < verts; i++) {
        // compact maps a mesh vertex to its compact point number; -1 means no kept triangle has
        // used it yet.
        compact[i] = -1;
        for (int a = 0; a < 3; a++)
            p->points[3 * i + a] = (float)(int16_t)f.r16(rest + 8 * i + 2 * a);
    }
    TexSetView view;
    const int textures = texture && tex_set(texture, texture_length, &view);
    // Old entries do no harm: face_image looks only at slots below image_count, which starts at 0,
    // and writes a slot before counting it.
    static int16_t tables[PART_IMAGES];
    const int64_t strips = f.target(record + 20), uv_starts = f.target(record + 24);
    const int64_t words = f.target(record + 28), colour_words = f.target(record + 32);
    const int64_t colours = f.target(HEAD_COLOURS), uvs = f.target(HEAD_UVS);
    // v counts vertices and t triangles over the whole mesh. The texture word and its run also
    // carry on from one strip into the next.
    int64_t v = 0, t = 0, next_word = 0, run = 0;
    uint16_t word = 0;
    for (int64_t s = strips; f.r16(s) != 0xFFFF; s += 2) {
        const int64_t w = f.r16(s), n = w >> 8;
        const int32_t textured = !(w & 1);
        // A strip needing vertices the file does not hold is dropped without asking keep.
        const int answer = v + n + 2 <= verts ? keep(ctx, p->points + 3 * v, (int32_t)(n + 2), textured) : 0;
        for (int64_t l = 0; l < n; l++) {
            // A word serves its own triangle plus the number in bits 9 to 14: 0x0403 has 2 there
            // and covers three triangles. This must run for dropped and untextured triangles too,
            // or later ones would get the wrong word.
            if (run == 0) {
                word = (uint16_t)f.r16(words + 2 * next_word++);
                run = word >> 9 & 0x3F;
            } else {
                run--;
            }
            // An answer of 2 or more with no face callback drops the triangles.
            if (!answer || (answer >= 2 && (!face || !face(ctx, (int32_t)(v + l), (int32_t)(v + l + 1),
                                                            (int32_t)(v + l + 2)))))
                continue;
            p->words[p->face_count] = textured ? word : 0;
            MadeFace &m = p->faces[p->face_count++];
            memset(&m, 0, sizeof m);
            m.texture = textured && textures
                            ? face_image(p->images, &p->image_count, PART_IMAGES, &view, word, p->image_sources, tables)
                            : -1;
            // The top three bits are flags and the low 13 index four-byte colour entries: 0x2005
            // is flag 0x2000 with the entry at byte 20.
            const int64_t cw = f.r16(colour_words + 2 * (t + l));
            m.flags = (uint16_t)(cw & 0xE000);
            // Every other triangle of a strip winds the opposite way, and bit 3 of the strip word
            // flips which ones. With d 0 the corners are l, l + 1, l + 2; with d 1 the last two
            // swap, and pick swaps texture coordinates and colours to match.
            const int64_t d = (l ^ (w >> 3)) & 1;
            const int64_t corner[3] = {v + l, v + l + d + 1, v + l - d + 2};
            const int64_t pick[3] = {0, d + 1, 2 - d};
            const int64_t start = f.r16(uv_starts + 2 * (t + l));
            for (int k = 0; k < 3; k++) {
                const int64_t c = corner[k];
                // Points are numbered in order of first use, so used_list is the reverse of
                // compact.
                if (compact[c] < 0) {
                    compact[c] = p->used_count;
                    p->used[c] = 1;
                    p->used_list[p->used_count++] = (int16_t)c;
                }
                m.corners[k] = compact[c];
                m.uv[k] = (uint16_t)f.r16(uvs + 2 * (start + pick[k]));
                const int64_t e = colours + 4 * ((cw & 0x1FFF) + pick[k]);
                for (int a = 0; a < 3; a++)
                    m.colours[3 * k + a] = m.colours2[3 * k + a] = f.has(e + a, 1) ? f.b[e + a] : 0;
            }
        }
        // Dropped strips advance the counters as well, since the per-triangle lists cover the
        // whole mesh.
        v += n + 2;
        t += n;
    }
    free(compact);
    if (p->face_count == 0) {
        hm_part_free(p);
        return 0;
    }
    return 1;
}

int hm_game_part_faces(int32_t entry, int32_t mesh, PartKeepFn keep, PartFaceFn face, void *ctx, GamePart *p)
{
    clear(p);
    // Entry 0 is refused along with anything outside the bank.
    if (entry < 1 || entry >= HeroModelCount || !HeroModelBank[entry].model_file)
        return 0;
    int32_t length = 0, tex_length = 0;
    uint8_t *file = archive_own_file((int32_t)(HeroModelBank[entry].model_file - DatIndex), &length);
    if (!file)
        return 0;
    uint8_t *tex = HeroModelBank[entry].texture_file
                       ? archive_own_file((int32_t)(HeroModelBank[entry].texture_file - DatIndex), &tex_length)
                       : nullptr;
    // The model file now belongs to the part. The texture file can be freed right after, because
    // face_image copies pixels and colours out of it.
    const int ok = hm_file_part_faces(file, length, tex, tex_length, mesh, keep, face, ctx, p);
    free(tex);
    return ok;
}

int hm_game_part_of(int32_t entry, int32_t mesh, PartKeepFn keep, void *ctx, GamePart *p)
{
    // With no face callback, a keep that answers 2 drops the strip.
    return hm_game_part_faces(entry, mesh, keep, nullptr, ctx, p);
}

int hm_game_part(int32_t entry, PartKeepFn keep, void *ctx, GamePart *p)
{
    return hm_game_part_faces(entry, 0, keep, nullptr, ctx, p);
}

int32_t hm_strip_list(const uint8_t *file, int32_t length, int32_t mesh, const uint8_t **list)
{
    const Bytes f = {file, length};
    const int64_t record = mesh_record(f, mesh);
    int64_t verts, tris;
    *list = nullptr;
    if (record < 0 || !strip_sums(f, record, &verts, &tris))
        return 0;
    const int64_t at = f.target(record + 20);
    int64_t end = at;
    while (f.r16(end) != 0xFFFF)
        end += 2;
    *list = file + at;
    // The end word is counted: two strips give 6 bytes.
    return (int32_t)(end + 2 - at);
}

int32_t hm_anim_mesh(const uint8_t *file, int32_t length, int32_t anim)
{
    const Bytes f = {file, length};
    const int64_t row = anim_row(f, anim);
    const int64_t record = row < 0 ? -1 : f.target(row + 12);
    // The row holds an offset, not an index, so it must land exactly on a record: 192 gives (192 -
    // 88) / 52 = 2, while 193 is refused.
    if (record < MESH_AT || (record - MESH_AT) % MESH_BYTES != 0 || (record - MESH_AT) / MESH_BYTES >= f.r32(HEAD_MESHES))
        return -1;
    return (int32_t)((record - MESH_AT) / MESH_BYTES);
}

int32_t file_frame(const uint8_t *file, int32_t length, int32_t anim, int32_t frame, float *out, int32_t room)
{
    const Bytes f = {file, length};
    const int64_t row = anim_row(f, anim);
    if (row < 0 || frame < 0 || frame >= f.r32(row + 8))
        return 0;
    // The table's offset counts from the start of the file. Entries of 16 bytes follow a 4-byte
    // word, so frame 2 is at table + 36.
    const int64_t table = f.r32(row), e = table + 4 + 16 * (int64_t)frame;
    if (!f.has(table, 4) || !f.has(e, 16))
        return 0;
    // An entry names two index lists and a weight between them. With weight 0 the second field is
    // not followed and the first list serves as both.
    const int64_t a = f.target(e), h = f.r32(e + 8);
    const int64_t b = h != 0 ? f.target(e + 4) : a;
    // A nonzero first word leads to the table's own point pool, relative to the table; otherwise
    // the header's pool is used.
    const int64_t pool = f.r32(table) != 0 ? table + f.r32(table) : f.target(HEAD_POOL);
    int64_t verts, tris;
    const int64_t record = f.target(row + 12);
    if (!f.has(record, MESH_BYTES) || !strip_sums(f, record, &verts, &tris))
        return 0;
    const int64_t n = verts < room ? verts : room;
    if (!f.has(a + BOX_BYTES, 2 * n) || !f.has(b + BOX_BYTES, 2 * n))
        return 0;
    for (int64_t i = 0; i < n; i++) {
        // The low two bits of an index are dropped before it is scaled to six-byte points: 13
        // becomes point 3, at byte 18 of the pool.
        const int64_t pa = pool + 6 * (f.r16(a + BOX_BYTES + 2 * i) >> 2);
        const int64_t pb = pool + 6 * (f.r16(b + BOX_BYTES + 2 * i) >> 2);
        if (!f.has(pa, 6) || !f.has(pb, 6))
            return 0;
        for (int k = 0; k < 3; k++) {
            const int32_t va = (int16_t)f.r16(pa + 2 * k), vb = (int16_t)f.r16(pb + 2 * k);
            // The weight is in 4096ths: from 10 to 20 with weight 2048 gives 10 + (20480 >> 12) =
            // 15. The product is 64-bit so a large weight cannot overflow it.
            out[3 * i + k] = (float)(va + (int32_t)(((int64_t)(vb - va) * h) >> 12));
        }
    }
    // The full count is returned even when room cut the writing short, so callers can compare
    // sizes.
    return (int32_t)verts;
}

int hm_model_at(const GamePart *p, int32_t anim, float time, float *out)
{
    static float *second;
    static int32_t second_room;
    const Bytes f = {p->file, p->file_length};
    const int64_t row = anim_row(f, anim);
    if (row < 0 || p->vertex_count <= 0)
        return 0;
    const int64_t frames = f.r32(row + 8);
    if (frames < 1)
        return 0;
    // Clamped in double, where every frame number is exact; a time that is no number is 0.
    const double last = (double)(frames - 1);
    double at = time > 0 ? (double)time : 0;
    at = at > last ? last : at;
    const int32_t c = (int32_t)std::floor(at);
    // Also turns down an animation drawn for a mesh of another size. out may be partly written
    // when this fails.
    if (file_frame(p->file, p->file_length, anim, c, out, p->vertex_count) != p->vertex_count)
        return 0;
    const float frac = (float)(at - (double)c);
    // A whole time or the last frame needs no second frame. Time 2.25 goes on to mix a quarter of
    // frame 3 into frame 2.
    if (frac <= 0 || c + 1 >= frames)
        return 1;
    if (second_room < p->vertex_count) {
        float *grown = (float *)realloc(second, (size_t)p->vertex_count * 12);
        // When growing fails the old buffer stays valid, and out already holds the earlier frame,
        // which is used unblended.
        if (!grown)
            return 1;
        second = grown;
        second_room = p->vertex_count;
    }
    if (file_frame(p->file, p->file_length, anim, c + 1, second, p->vertex_count) != p->vertex_count)
        return 1;
    for (int32_t i = 0; i < p->vertex_count; i++)
        hm_mix(out + 3 * i, out + 3 * i, second + 3 * i, frac);
    return 1;
}

int32_t hm_model_anim(const GamePart *p, const char *name, int32_t *frames)
{
    const Bytes f = {p->file, p->file_length};
    const uint32_t hash = string_hash(name);
    if (frames)
        *frames = 0;
    // Names are matched by hash alone and the first match wins. Rows are contiguous, so once one
    // leaves the file no later one can fit.
    for (int32_t a = 0; a < f.r32(HEAD_ANIMS) && a < 4096; a++) {
        const int64_t row = anim_row(f, a);
        if (row < 0)
            break;
        if ((uint32_t)f.r32(row + 16) == hash) {
            if (frames)
                *frames = (int32_t)f.r32(row + 8);
            return a;
        }
    }
    return -1;
}

int32_t hm_file_points(const uint8_t *file, int32_t length, int32_t anim, int32_t frame, MadePoint *out,
                       int32_t room)
{
    const Bytes f = {file, length};
    const int64_t row = anim_row(f, anim);
    if (row < 0 || frame < 0 || frame >= f.r32(row + 8))
        return 0;
    // The last field of the frame's entry leads to its points; 0 there means it has none.
    const int64_t field = f.r32(row) + 4 + 16 * (int64_t)frame + 12;
    if (!f.has(field, 4) || f.r32(field) == 0)
        return 0;
    const int64_t list = f.target(field), count = f.r16(list);
    if (!f.has(list, 4))
        return 0;
    int32_t n = 0;
    // A list cut off by the file's end gives the whole points before the cut.
    for (; n < count && n < room && f.has(list + 4 + 8 * n, 8); n++) {
        const int64_t at = list + 4 + 8 * n;
        out[n] = {(int16_t)f.r16(at), (int16_t)f.r16(at + 2), (int16_t)f.r16(at + 4), (uint16_t)f.r16(at + 6)};
    }
    return n;
}

int32_t hm_bank_frames(int32_t entry, const char *name)
{
    if (entry < 1 || entry >= HeroModelCount || !HeroModelBank[entry].model_file)
        return 0;
    GamePart p;
    clear(&p);
    p.file = archive_own_file((int32_t)(HeroModelBank[entry].model_file - DatIndex), &p.file_length);
    if (!p.file)
        return 0;
    int32_t frames;
    hm_model_anim(&p, name, &frames);
    // Only the file was put into this temporary part, so a plain free is enough.
    free(p.file);
    return frames;
}
