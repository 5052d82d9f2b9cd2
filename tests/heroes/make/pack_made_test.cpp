// The game-format writer: the byte layout of a small model worked out by hand, the key spacing
// of long animations, the counts it refuses, texture and colour words, attachment points, and
// the HPV1 dump.
#include "heroes/make/pack_made.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "game/core/maths.h"

namespace {

// The cast keeps the sign, which matters because many offsets in both files count from their own
// field and may point backwards: -168 stored at 256 leads to 256 - 168 = 88.
int32_t i32(const uint8_t *f, int32_t at)
{
    return (int32_t)hm_rd32(f + at);
}

int32_t u16(const uint8_t *f, int32_t at)
{
    return (int32_t)hm_rd16(f + at);
}

// Casting through int16_t makes the top bit a sign, so the word 0xFFD8 reads back as -40.
// Coordinates and box words need this, while references, counts and flag words go through u16.
int32_t s16(const uint8_t *f, int32_t at)
{
    return (int16_t)hm_rd16(f + at);
}

// Points of a frame: point p of frame f of animation a at (p + 10 f + 100 a, -p, 2.7 p - f).
void lined_points(void *ctx, int32_t a, int32_t f, float *out)
{
    // The context is a pointer to the point count, so it has to hold the same number as the
    // model's point_count. A larger value here would write past the buffer the writer passes in.
    const int32_t n = *(const int32_t *)ctx;
    for (int32_t p = 0; p < n; p++) {
        out[3 * p] = (float)(p + 10 * f + 100 * a);
        out[3 * p + 1] = (float)-p;
        // The 2.7 factor gives fractions of both signs, and every coordinate names its point,
        // frame and animation. A value read back from the wrong slot therefore shows up as a wrong
        // number.
        out[3 * p + 2] = 2.7f * (float)p - (float)f;
    }
}

// Runs one write and owns its two outputs until the end of the scope. A refused write leaves both
// pointers null, which free accepts, so tests can build one without checking ok first.
struct Written {
    uint8_t *tex = nullptr, *file = nullptr;
    int32_t tex_len = 0, file_len = 0;
    int ok = 0;
    explicit Written(const MadeModel &m) { ok = made_write(&m, &tex, &tex_len, &file, &file_len); }
    ~Written()
    {
        free(tex);
        free(file);
    }
};

// Texture -1 marks the face as untextured. Flags, texture coordinates and both colour sets stay
// zero from the initializer, so a test sets just what it looks at.
MadeFace plain_face(int32_t a, int32_t b, int32_t c)
{
    MadeFace f = {};
    f.corners[0] = a, f.corners[1] = b, f.corners[2] = c;
    f.texture = -1;
    return f;
}

// One untextured face over three points, one mesh, no images, one animation of one frame.
TEST(MadeWrite, SmallModelLayout)
{
    MadeFace face = plain_face(0, 1, 2);
    for (int k = 0; k < 9; k++)
        face.colours[k] = (uint8_t)(10 + k);
    // The array is static so that the frame callback below can use it without a capture; a lambda
    // that captures doesn't convert to a plain function pointer.
    static const float pts[9] = {10.9f, -20.9f, 30, -40, 50, 60, 70, 80, -90};
    MadeAnim anim = {"REST", 1, 0, 1};
    MadeModel m = {};
    m.faces = &face, m.face_count = 1, m.mesh_count = 1;
    m.anims = &anim, m.anim_count = 1, m.point_count = 3;
    m.frame = [](void *, int32_t, int32_t, float *out) { memcpy(out, pts, sizeof pts); };
    Written w(m);
    ASSERT_EQ(w.ok, 1);
    const uint8_t *f = w.file;
    // The pool starts at 2096 and holds 3 points of 6 bytes, which ends at 2114; rounded up to a
    // multiple of 4 that is 2116.
    ASSERT_EQ(w.file_len, 2116);
    EXPECT_EQ(hm_rd32(f), 0xC160029u);
    // Most of these words are offsets counted from their own position: 168 at 32 leads to the
    // colours at 200, and 176 at 68 leads to the animation table at 244. The row there differs, as
    // 2048 and 2116 are the chunk's start and end counted from the start of the file.
    struct Field {
        int32_t at, value;
    } head[] = {{8, 208}, {16, 200}, {24, 216}, {28, 212}, {32, 168}, {36, 176}, {40, 176}, {44, 172},
                {60, 156}, {64, 1},   {68, 176}, {76, 164}, {80, 268}, {84, 1},   {88 + 16, 40},
                {88 + 20, 32}, {88 + 24, 76}, {88 + 28, 76}, {88 + 32, 76}, {88 + 36, 76},
                {2048, 48}, {2052, 16}, {2056, 0}, {2060, 0}, {2064, 0}, {244, 2048}, {248, 2116},
                {252, 1}, {256, -168}, {264, 0}};
    for (const Field &h : head)
        EXPECT_EQ(i32(f, h.at), h.value) << "model file +" << h.at;
    // The animation's row starts at 244, so its +16 holds the hash of its name. Its +12 is the
    // word at 256 that leads back to the mesh record at 88.
    EXPECT_EQ(i32(f, 260), (int32_t)string_hash("REST"));
    EXPECT_EQ(u16(f, 88 + 8), 1);
    EXPECT_EQ(u16(f, 88 + 10), 4);
    // The strip list holds one word per face and ends with 0xFFFF. Here that is 0x0101 for the
    // single untextured face, then the end mark.
    EXPECT_EQ(u16(f, 140), 0x0101);
    EXPECT_EQ(u16(f, 142), 0xFFFF);
    // The box: min x, max y, min z, max x, min y, max z, centre, radius (truncated).
    const int32_t box[10] = {-40, 80, -90, 70, -20, 60, 15, 29, -15, 105};
    for (int k = 0; k < 10; k++)
        EXPECT_EQ(s16(f, 144 + 2 * k), box[k]) << "rest box word " << k;
    // The rest mesh stores points per corner, in four words with the last one zero, so a corner is
    // 8 bytes. The pool further down stores the same points in three words each.
    const int32_t corners[12] = {10, -20, 30, 0, -40, 50, 60, 0, 70, 80, -90, 0};
    for (int k = 0; k < 12; k++)
        EXPECT_EQ(s16(f, 164 + 2 * k), corners[k]) << "rest corner word " << k;
    EXPECT_EQ(u16(f, 188), 0) << "texture-coordinate start";
    EXPECT_EQ(u16(f, 192), 0) << "texture word";
    EXPECT_EQ(u16(f, 196), 0) << "corner-colour word";
    // A colour entry takes four bytes, three of colour and a zero, and a face owns three entries
    // in a row.
    for (int k = 0; k < 3; k++)
        for (int c = 0; c < 4; c++)
            EXPECT_EQ(f[200 + 4 * k + c], c < 3 ? 10 + 3 * k + c : 0) << "colour entry " << k << "." << c;
    for (int32_t at = 212; at < 244; at++)
        EXPECT_EQ(f[at], 0) << "zero byte " << at;
    // The key's list starts at 2052 + 16 = 2068 with a 20-byte box, and one u16 reference per
    // corner follows. A reference is four times the pool slot, so slots 0, 1 and 2 give 0, 4 and
    // 8.
    for (int k = 0; k < 3; k++)
        EXPECT_EQ(u16(f, 2068 + 20 + 2 * k), 4 * k) << "key reference " << k;
    // The index k + k / 3 skips the zero fourth word of each expected corner: pool word 3, point
    // 1's x, is compared with corners[4].
    for (int k = 0; k < 9; k++)
        EXPECT_EQ(s16(f, 2096 + 2 * k), corners[k + k / 3]) << "pool word " << k;

    const uint8_t *t = w.tex;
    // A model without images still gets a texture file with one texture in it: its head is at 12 +
    // 56 = 68 and takes 20 bytes, and 8 bytes of pixels end the file at 96. The 268 at +20 repeats
    // the model file's word at 80.
    ASSERT_EQ(w.tex_len, 96);
    const Field tex[] = {{0, 8}, {4, 96}, {12, 56}, {16, 16}, {20, 268}, {24, 0}, {28, 0}, {32, 16}, {84, 1}};
    for (const Field &h : tex)
        EXPECT_EQ(i32(t, h.at), h.value) << "texture file +" << h.at;
    EXPECT_EQ(u16(t, 8), 1);
    EXPECT_EQ(u16(t, 10), 1);
    EXPECT_EQ(u16(t, 68), 1);
    EXPECT_EQ(u16(t, 70), 4);
    EXPECT_EQ(t[74], 2);
    EXPECT_EQ(t[75], 4);
    EXPECT_EQ(u16(t, 80), 0);
}

// Keys of long animations: every key's points fit the 16,384 slots u16 references can name.
TEST(MadeWrite, KeySpacing)
{
    // A reference is four times a slot in 16 bits, so 65536 / 4 = 16384 slots can be named. The
    // spacing starts at the wanted step and grows until (last frame / spacing + 2) x points fits.
    struct Case {
        int32_t frames, step, points;
        std::vector<int32_t> keys; // frames with their own vertex list (the rest blend)
    } cases[] = {
        {40, 1, 300, {}},             // every frame a key
        {128, 1, 8192, {0, 127}},     // (127 / k + 2) x 8192 fits only once k reaches 128
        {10, 4, 3, {0, 4, 8, 9}},     // the last frame is always a key
        {10, 0, 3, {}},               // a step below 1 counts as 1
        {1, 1, 3, {0}},
        {128, 1, 1000, {}},           // (127 + 2) x 1000 > 16384 ... spacing 8: (15 + 2) x 1000 > 16384, 9: 16 x 1000
    };
    // The long key lists are filled in here. Case 0 needs (39 + 2) x 300 = 12300 slots, which
    // fits, so its step of 1 stands and all 40 frames are keys.
    cases[0].keys.clear();
    for (int32_t f = 0; f < 40; f++)
        cases[0].keys.push_back(f);
    for (int32_t f = 0; f < 10; f++)
        cases[3].keys.push_back(f);
    // With a spacing of 9 the keys are 0, 9, ... 126, and the last frame, 127, is added as a key
    // of its own. That makes 16 keys of 1000 points, 16000 slots in all.
    for (int32_t f = 0; f < 127; f += 9)
        cases[5].keys.push_back(f);
    cases[5].keys.push_back(127);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames, step " + std::to_string(c.step) + ", " +
                     std::to_string(c.points) + " points");
        // Corner 1 is the last point, so its reference is the largest one a key holds. For the
        // 8192-point case the second key's is 4 x (8192 + 8191) = 65532, which still fits 16 bits.
        std::vector<MadeFace> faces(1, plain_face(0, c.points - 1, c.points / 2));
        MadeAnim anim = {"RUN", c.frames, 0, c.step};
        int32_t n = c.points;
        MadeModel m = {};
        m.faces = faces.data(), m.face_count = 1, m.mesh_count = 1;
        m.anims = &anim, m.anim_count = 1, m.point_count = n;
        m.frame = lined_points, m.context = &n;
        Written w(m);
        ASSERT_EQ(w.ok, 1);
        const uint8_t *f = w.file;
        // The word at 68 is relative to itself, but the row's first word is the chunk's place from
        // the start of the file, so nothing is added to it. Chunks start on 2048-byte boundaries.
        const int32_t table = i32(f, 68) + 68, chunk = i32(f, table);
        EXPECT_EQ(chunk % 2048, 0);
        // Key lists in order of their offsets: frame entry L's +0 names the last key at or before L.
        std::vector<int32_t> keys;
        int32_t last_list = -1;
        for (int32_t L = 0; L < c.frames; L++) {
            // The chunk opens with the 4-byte offset of its pool, and the frame entries follow at
            // 16 bytes each. Frames between two keys share the earlier key's list, so a list not
            // seen on the frame before means a new key.
            const int32_t e = chunk + 4 + 16 * L, list = e + i32(f, e);
            if (list != last_list)
                keys.push_back(L), last_list = list;
            const int32_t next = i32(f, e + 4), blend = i32(f, e + 8);
            // A frame that is itself a key has nothing to blend toward, so its next offset and its
            // blend are both zero. The other frames must name a next key, which exists because the
            // last frame is a key.
            if (keys.back() == L) {
                EXPECT_EQ(next, 0) << "frame " << L;
                EXPECT_EQ(blend, 0) << "frame " << L;
            } else {
                EXPECT_NE(next, 0) << "frame " << L << " has no next key";
            }
        }
        EXPECT_EQ(keys, c.keys);
        // Key i's references point at pool slots p + points x i.
        const int32_t pool = chunk + i32(f, chunk);
        for (size_t i = 0; i < keys.size(); i++) {
            const int32_t e = chunk + 4 + 16 * keys[i], list = e + i32(f, e);
            const int32_t ref = u16(f, list + 20 + 2); // corner 1, point points - 1
            EXPECT_EQ(ref, 4 * (c.points * (int32_t)i + c.points - 1)) << "key " << i;
            // Dividing the reference by 4 gives the slot, and a slot is three 16-bit words:
            // reference 20 is slot 5, which lies 30 bytes into the pool.
            const int32_t at = pool + 2 * (ref / 4 * 3);
            // This is lined_points worked out for the last point of animation 0, so it proves that
            // the key's slots hold that key's own frame and not a neighbour's.
            EXPECT_EQ(s16(f, at), c.points - 1 + 10 * keys[i]) << "key " << i << "'s pool point x";
        }
    }
}

// The blend of a frame between keys: (L - key) x 4096 / (next - key).
TEST(MadeWrite, BlendBetweenKeys)
{
    MadeFace face = plain_face(0, 1, 2);
    MadeAnim anim = {"HOP", 10, 0, 4};
    int32_t n = 3;
    MadeModel m = {};
    m.faces = &face, m.face_count = 1, m.mesh_count = 1, m.anims = &anim, m.anim_count = 1;
    m.point_count = n, m.frame = lined_points, m.context = &n;
    Written w(m);
    ASSERT_EQ(w.ok, 1);
    const int32_t chunk = i32(w.file, i32(w.file, 68) + 68);
    // The keys are 0, 4, 8 and 9. Frame 5 is one of four steps from 4 to 8, so its blend is 1 x
    // 4096 / 4 = 1024. Frame 9 is zero because the last frame is a key.
    const int32_t blends[10] = {0, 1024, 2048, 3072, 0, 1024, 2048, 3072, 0, 0};
    for (int32_t L = 0; L < 10; L++)
        EXPECT_EQ(i32(w.file, chunk + 4 + 16 * L + 8), blends[L]) << "frame " << L;
}

// What the writer refuses: both outputs null.
TEST(MadeWrite, RefusesCountsOutOfRange)
{
    // The limits come from the width of the fields. A face takes three colour entries, and the
    // index has 13 bits: 2730 x 3 = 8190 fits, 2731 x 3 = 8193 does not. Separate colours for two
    // meshes double the need, and sharing them removes the doubling. For points, two keys' worth
    // must fit 16384 slots, so 8192 is the most.
    struct Case {
        const char *what;
        int32_t faces, points, meshes, shared, frames;
        int ok;
    } cases[] = {
        {"no faces", 0, 3, 1, 0, 1, 0},
        {"2730 faces", 2730, 3, 1, 0, 1, 1},
        {"2731 faces", 2731, 3, 1, 0, 1, 0},
        {"no points", 1, 0, 1, 0, 1, 0},
        {"8193 points", 1, 8193, 1, 0, 1, 0},
        {"8192 points", 1, 8192, 1, 0, 1, 1},
        {"two meshes of 1365 faces: 8190 slots", 1365, 3, 2, 0, 1, 1},
        {"two meshes of 1366 faces: 8196 slots", 1366, 3, 2, 0, 1, 0},
        {"1366 faces sharing their colours", 1366, 3, 2, 1, 1, 1},
        {"128 frames", 1, 3, 1, 0, 128, 1},
        {"129 frames", 1, 3, 1, 0, 129, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The vector keeps at least one face even for the case with none, so the pointer is valid
        // and it is the count that has to cause the refusal.
        std::vector<MadeFace> faces((size_t)(c.faces > 0 ? c.faces : 1), plain_face(0, 1, 2));
        MadeAnim anim = {"LONG", c.frames, 0, 1};
        int32_t n = c.points;
        MadeModel m = {};
        m.faces = faces.data(), m.face_count = c.faces, m.mesh_count = c.meshes, m.shared_colours = c.shared;
        m.anims = &anim, m.anim_count = 1, m.point_count = c.points;
        m.frame = lined_points, m.context = &n;
        // The write happens in the constructor of Written, so the capture has to begin before that
        // object is made.
        testing::internal::CaptureStdout();
        Written w(m);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(w.ok, c.ok);
        EXPECT_EQ(w.file == nullptr, !c.ok);
        EXPECT_EQ(w.tex == nullptr, !c.ok);
        // Too many frames is the one refusal here that prints a line, and the line names the
        // animation. The other refusals, and the writes that succeed, must print nothing.
        if (c.frames > 128)
            EXPECT_EQ(log, "bonus: a made model's LONG has 129 frames, more than a frame's number can name (128)\n");
        else
            EXPECT_EQ(log, "");
    }
}

// Texture words, strip words, coordinates and the colour lists of two meshes.
TEST(MadeWrite, TextureAndColourWords)
{
    MadeFace faces[3] = {plain_face(0, 1, 2), plain_face(2, 1, 0), plain_face(1, 2, 0)};
    // Face 1 stays untextured between two textured ones. This shows whether the per-face lists
    // keep their places while the coordinate list skips a face.
    faces[0].texture = 0, faces[2].texture = 1;
    faces[0].uv[0] = 0x0102, faces[0].uv[1] = 0x0304, faces[0].uv[2] = 0x0506;
    faces[2].uv[0] = 0x0A0B, faces[2].uv[1] = 0x0C0D, faces[2].uv[2] = 0x0E0F;
    // Bits 13 to 15 of a colour word carry the face's flags, above the 13-bit index, so these
    // flags must come through without touching the index.
    faces[1].flags = 0xA000;
    for (int f = 0; f < 3; f++)
        for (int k = 0; k < 9; k++)
            faces[f].colours[k] = (uint8_t)(f * 10 + k), faces[f].colours2[k] = (uint8_t)(100 + f * 10 + k);
    // Neither image has a pixel pointer. The write must still succeed and give each image a pixel
    // block of its full size, which the length checks at the end of the loop rely on.
    static MadeImage images[2] = {};
    images[0].width = 4, images[0].height = 8, images[0].depth = 1, images[0].colour_count = 2;
    images[1].width = 2, images[1].height = 4, images[1].depth = 0, images[1].colour_count = 16;
    MadeAnim anim = {"A", 1, 1, 1};
    int32_t n = 3;
    for (int shared = 0; shared < 2; shared++) {
        SCOPED_TRACE(shared ? "shared colours" : "a colour set per mesh");
        MadeModel m = {};
        m.faces = faces, m.face_count = 3, m.mesh_count = 2, m.shared_colours = shared;
        m.images = images, m.image_count = 2, m.anims = &anim, m.anim_count = 1;
        m.point_count = 3, m.frame = lined_points, m.context = &n;
        Written w(m);
        ASSERT_EQ(w.ok, 1);
        const uint8_t *f = w.file;
        // The first mesh record is at 88 and the next one follows 52 bytes later. Its list offsets
        // count from their own fields, hence the 88 + 20 on both sides of the sum.
        const int32_t strips = 88 + 20 + i32(f, 88 + 20);
        // The low byte tells textured faces (0x0100) from untextured ones (0x0101), and 0xFFFF
        // closes the list.
        EXPECT_EQ(u16(f, strips), 0x0100);
        EXPECT_EQ(u16(f, strips + 2), 0x0101);
        EXPECT_EQ(u16(f, strips + 4), 0x0100);
        EXPECT_EQ(u16(f, strips + 6), 0xFFFF);
        const int32_t starts = 88 + 24 + i32(f, 88 + 24), words = 88 + 28 + i32(f, 88 + 28);
        // A start is an index into the packed coordinate list. Face 0 uses entries 0 to 2, face 1
        // has no coordinates and writes 0, and face 2 begins at 3.
        EXPECT_EQ(u16(f, starts), 0);
        EXPECT_EQ(u16(f, starts + 2), 0);
        EXPECT_EQ(u16(f, starts + 4), 3);
        EXPECT_EQ(u16(f, words), 0) << "texture 0";
        // An untextured face writes 0, the same word as texture 0, so this list can't tell the two
        // apart; the strip word does that.
        EXPECT_EQ(u16(f, words + 2), 0) << "untextured";
        EXPECT_EQ(u16(f, words + 4), 1);
        const int32_t uvs = 36 + i32(f, 36);
        const int32_t want_uv[6] = {0x0102, 0x0304, 0x0506, 0x0A0B, 0x0C0D, 0x0E0F};
        for (int k = 0; k < 6; k++)
            EXPECT_EQ(u16(f, uvs + 2 * k), want_uv[k]) << "texture coordinate " << k;
        const int32_t colours = 32 + i32(f, 32);
        for (int32_t mesh = 0; mesh < 2; mesh++) {
            const int32_t list = 88 + 52 * mesh + 32 + i32(f, 88 + 52 * mesh + 32);
            for (int32_t face = 0; face < 3; face++) {
                const int32_t word = u16(f, list + 2 * face);
                // With a colour set per mesh, mesh 1's entries come after all of mesh 0's: its
                // face 2 starts at 3 x (3 + 2) = 15. With shared colours both meshes use 6 for
                // that face.
                const int32_t index = shared ? 3 * face : 3 * (3 * mesh + face);
                EXPECT_EQ(word, index | (face == 1 ? 0xA000 : 0)) << "mesh " << mesh << " face " << face;
                // The mask removes the flag bits before the word is used as an index. For mesh 1's
                // face 1 with its own colours the word is 0xA00C, and 0xA00C & 0x1FFF = 12.
                const uint8_t *c = f + colours + 4 * (word & 0x1FFF);
                const uint8_t *want = mesh && !shared ? faces[face].colours2 : faces[face].colours;
                for (int k = 0; k < 9; k++)
                    EXPECT_EQ(c[k + k / 3], want[k]) << "mesh " << mesh << " face " << face << " byte " << k;
            }
        }
        // The animation names mesh 1's record.
        const int32_t row = 68 + i32(f, 68);
        // The row's +12 leads to the mesh record the animation draws. This one asks for mesh 1, so
        // it must arrive at the second record, 52 bytes after the first.
        EXPECT_EQ(row + 12 + i32(f, row + 12), 88 + 52);
        // The texture file: two tables, two heads with their table number and depth.
        const uint8_t *t = w.tex;
        EXPECT_EQ(u16(t, 8), 2);
        EXPECT_EQ(u16(t, 10), 2);
        // Each colour table has an 8-byte entry here that starts with its colour count, so the
        // counts 2 and 16 lie 8 bytes apart.
        const int32_t tables = 16 + i32(t, 16);
        EXPECT_EQ(i32(t, tables), 2);
        EXPECT_EQ(i32(t, tables + 8), 16);
        // Image widths count 16-bit words, so the first image's pixels take 2 x 4 x 8 = 64 bytes
        // after its 20-byte head, and the second head follows directly.
        const int32_t head0 = 12 + i32(t, 12), head1 = head0 + 20 + 2 * 4 * 8;
        // Both values fit the table number doubled plus the depth: table 0 with depth 1 gives 1,
        // and table 1 with depth 0 gives 2.
        EXPECT_EQ(u16(t, head0 + 12), 1);
        EXPECT_EQ(t[head0 + 6], 8);
        EXPECT_EQ(t[head0 + 7], 8);
        EXPECT_EQ(u16(t, head1 + 12), 2);
        EXPECT_EQ(u16(t, head1), 2);
        EXPECT_EQ(w.tex_len, head1 + 20 + 2 * 2 * 4);
        EXPECT_EQ(i32(t, 4), w.tex_len);
    }
}

// A points callback that has none for a frame leaves its entry's +12 at 0; others point at lists.
TEST(MadeWrite, AttachmentPoints)
{
    MadeFace face = plain_face(0, 1, 2);
    MadeAnim anims[2] = {{"A", 3, 0, 1}, {"B", 1, 0, 1}};
    int32_t n = 3;
    MadeModel m = {};
    m.faces = &face, m.face_count = 1, m.mesh_count = 1, m.anims = anims, m.anim_count = 2;
    m.point_count = 3, m.frame = lined_points, m.context = &n;
    // The point count depends on both frame and animation: A gives 1, 0 and 3 points, B gives 2. A
    // list attached to the wrong frame or animation then has the wrong length. None of them comes
    // near the room of 8.
    m.points = [](void *, int32_t a, int32_t f, MadePoint *out, int32_t room) -> int32_t {
        EXPECT_EQ(room, 8);
        if (f == 1)
            return 0;
        for (int32_t i = 0; i < f + 1 + a; i++)
            out[i] = {(int16_t)(i + 1), (int16_t)(-10 * f), (int16_t)a, (uint16_t)(0x8000 | i)};
        return f + 1 + a;
    };
    Written w(m);
    ASSERT_EQ(w.ok, 1);
    const uint8_t *f = w.file;
    const int32_t rows = 68 + i32(f, 68);
    for (int32_t a = 0; a < 2; a++)
        for (int32_t fr = 0; fr < anims[a].frames; fr++) {
            SCOPED_TRACE("animation " + std::to_string(a) + " frame " + std::to_string(fr));
            // Rows are 24 bytes and start with their chunk's place in the file. The attachment
            // offset is the last of the four words in a frame's entry, and it counts from itself
            // when it isn't zero.
            const int32_t chunk = i32(f, rows + 24 * a), field = chunk + 4 + 16 * fr + 12;
            if (fr == 1) {
                EXPECT_EQ(i32(f, field), 0);
                continue;
            }
            const int32_t list = field + i32(f, field);
            // The row's second word is the end of its chunk. The list has to start before it, or
            // loading this chunk alone would not bring the points along.
            ASSERT_LT(list, i32(f, rows + 24 * a + 4));
            // A list opens with two counts, points and then boxes, the second being zero here.
            // Points follow at 8 bytes each: x, y, z and a mask.
            EXPECT_EQ(u16(f, list), fr + 1 + a);
            EXPECT_EQ(u16(f, list + 2), 0);
            for (int32_t i = 0; i < fr + 1 + a; i++) {
                EXPECT_EQ(s16(f, list + 4 + 8 * i), i + 1);
                EXPECT_EQ(s16(f, list + 6 + 8 * i), -10 * fr);
                EXPECT_EQ(u16(f, list + 10 + 8 * i), 0x8000 | i);
            }
        }
}

// The rest mesh is frame 0 of the rest animation; out of range means animation 0.
TEST(MadeWrite, RestAnimation)
{
    MadeFace face = plain_face(0, 1, 2);
    MadeAnim anims[2] = {{"A", 2, 0, 1}, {"B", 2, 0, 1}};
    int32_t n = 3;
    const struct {
        int32_t rest, x; // rest corner 0's x: 100 a
    } cases[] = {{0, 0}, {1, 100}, {-1, 0}, {2, 0}};
    for (const auto &c : cases) {
        MadeModel m = {};
        m.faces = &face, m.face_count = 1, m.mesh_count = 1, m.anims = anims, m.anim_count = 2;
        m.point_count = 3, m.frame = lined_points, m.context = &n, m.rest_anim = c.rest;
        Written w(m);
        ASSERT_EQ(w.ok, 1);
        // The rest mesh starts with its 20-byte box, so corner 0's x is at +20. Point 0 has x = 10
        // f + 100 a, so 100 means animation 1 at frame 0; its frame 1 would give 110.
        const int32_t rest = 88 + 16 + i32(w.file, 88 + 16);
        EXPECT_EQ(s16(w.file, rest + 20), c.x) << "rest animation " << c.rest;
    }
}

// The box of no points and of points past the 16-bit range.
TEST(MadeWrite, Boxes)
{
    // The words saturate or wrap depending on their place. In the second case the extreme 70000
    // stops at 32767, but the centre's z, 35000, keeps its low 16 bits and reads -30536. The
    // radius, about 53150.7, is truncated and then kept the same way.
    struct Case {
        const char *what;
        std::vector<float> points;
        int16_t box[10];
    } cases[] = {
        {"two points", {-3.5f, 2, 1, 5.5f, -6, 7}, {-3, 2, 1, 5, -6, 7, 1, -2, 4, 6}},
        {"beyond the range", {-40000, 0, 0, 40000, 0, 70000}, {-32768, 0, 0, 32767, 0, 32767, 0, 0, 35000 - 65536, (int16_t)(uint16_t)(53150 & 0xFFFF)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GrowBuffer b = {};
        put_box(&b, c.points.data(), (int32_t)c.points.size() / 3);
        ASSERT_EQ(b.length, 20);
        for (int k = 0; k < 10; k++)
            EXPECT_EQ((int16_t)hm_rd16(b.data + 2 * k), c.box[k]) << "word " << k;
        hm_free(&b);
    }
}

// Points far outside the 16-bit range, and points that are no number at all (a pack's model may
// hold them): a rest corner and a pool point keep the low 16 bits of the coordinate truncated
// toward zero, whatever its size; NaN and the infinities write 0. The dump saturates, NaN 0.
TEST(MadeWrite, CoordinatesOfAnySize)
{
    const float inf = INFINITY, nan = NAN;
    // Truncation comes before the cut to 16 bits: 40000.9 becomes 40000 and then -25536. 1e10 is
    // exact as a float and leaves 58368 after division by 65536, which reads as -7168. A float as
    // large as 3e38 is a multiple of a high power of two, so its low bits are zero.
    struct Case {
        float v;
        int16_t word;
    } cases[] = {
        {40000.9f, (int16_t)(40000 - 65536)},
        {-40000.9f, (int16_t)(65536 - 40000)},
        {1e10f, (int16_t)(uint16_t)(10000000000ll % 65536)},   // past 32 bits
        {-1e10f, (int16_t)(uint16_t)(65536 - 10000000000ll % 65536)},
        {3e38f, 0},                                              // a multiple of 65536
        {nan, 0},
        {inf, 0},
        {-inf, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.v));
        // The frame callback can't capture, so the value reaches it through a static, which has to
        // be set again in each pass before the model is written or dumped.
        static float v;
        v = c.v;
        MadeFace face = plain_face(0, 1, 2);
        MadeAnim anim = {"A", 1, 0, 1};
        MadeModel m = {};
        m.faces = &face, m.face_count = 1, m.mesh_count = 1, m.anims = &anim, m.anim_count = 1;
        m.point_count = 3;
        m.frame = [](void *, int32_t, int32_t, float *out) {
            for (int k = 0; k < 9; k++)
                out[k] = k == 4 ? v : 1.0f; // point 1's y
        };
        Written w(m);
        ASSERT_EQ(w.ok, 1);
        const int32_t rest = 88 + 16 + i32(w.file, 88 + 16);
        // Rest corners are 8 bytes, so corner 1's y is 8 + 2 past the box. Pool points are 6
        // bytes, which makes it 6 + 2 in the check below.
        EXPECT_EQ(s16(w.file, rest + 20 + 8 + 2), c.word) << "rest corner 1's y";
        const int32_t chunk = i32(w.file, 68 + i32(w.file, 68));
        EXPECT_EQ(s16(w.file, chunk + i32(w.file, chunk) + 6 + 2), c.word) << "pool point 1's y";
        const std::string path = testing::TempDir() + "made_coordinates.hpv";
        ASSERT_EQ(made_dump_to(&m, path.c_str()), 1);
        FILE *fp = fopen(path.c_str(), "rb");
        ASSERT_NE(fp, nullptr);
        // The buffer is larger than the 106 bytes expected, so a dump that is too long fails the
        // size check instead of being cut to the right length.
        std::vector<uint8_t> d(256);
        d.resize(fread(d.data(), 1, d.size(), fp));
        fclose(fp);
        remove(path.c_str());
        ASSERT_EQ(d.size(), 8u + 4 + 32 + 8 + 36 + 18);
        const int16_t dumped = s16(d.data(), 88 + 8);
        // NaN is the one value that differs from itself, so the first test picks it out. The other
        // cases all lie outside the 16-bit range and must stop at the nearer limit, infinities
        // included.
        EXPECT_EQ(dumped, c.v != c.v ? 0 : c.v > 0 ? 32767 : -32768) << "the dump's point 1 y (saturated)";
    }
    // The box of such points: the extremes saturate, the centre's z and the radius keep their
    // low 16 bits (0 once they are no number).
    struct BoxCase {
        // In the second case 3e38 + 3.2e38 is more than a float can hold, so the centre's z is no
        // longer finite and is written as 0. In the third the NaN point is passed over, which
        // leaves a box around the single point (2, 4, 6) with radius 0.
        const char *what;
        std::vector<float> points;
        int16_t box[10];
    } boxes[] = {
        {"past 32 bits", {0, 0, -1e10f, 0, 0, 1e10f}, {0, 0, -32768, 0, 0, 32767, 0, 0, 0,
                                                      (int16_t)(uint16_t)(10000000000ll % 65536)}},
        {"centre past the float range", {0, 0, 3e38f, 0, 0, 3.2e38f}, {0, 0, 32767, 0, 0, 32767, 0, 0, 0, 0}},
        {"NaN points are no extremes", {nan, nan, nan, 2, 4, 6}, {2, 4, 6, 2, 4, 6, 2, 4, 6, 0}},
    };
    for (const BoxCase &c : boxes) {
        SCOPED_TRACE(c.what);
        GrowBuffer b = {};
        put_box(&b, c.points.data(), (int32_t)c.points.size() / 3);
        ASSERT_EQ(b.length, 20);
        for (int k = 0; k < 10; k++)
            EXPECT_EQ((int16_t)hm_rd16(b.data + 2 * k), c.box[k]) << "word " << k;
        hm_free(&b);
    }
}

// Models with counts, corners, images and animations out of every range, and frames of NaN
// and huge points: each write is refused with both outputs null, or gives two files whose own
// length fields tell their lengths (the sanitizer build checks that nothing is touched
// outside them).
TEST(MadeWrite, HostileModels)
{
    // The seed is fixed and the generator wraps in 32 bits, so a round number in a failure message
    // names the same model on every run.
    uint32_t seed = 7;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    // These are values at and just past the limits, with negatives and the ends of the 32-bit
    // range, where adding or multiplying counts could overflow.
    const int32_t odd[] = {0, 1, 2, 3, -1, 128, 129, 8192, 8193, 2730, 2731, INT32_MAX, INT32_MIN, 32, 33, 65536};
    auto pick = [&] { return odd[next() % 16]; };
    std::vector<MadeFace> faces(3000);
    MadeImage images[3];
    MadeAnim anims[40];
    int written = 0;
    for (int32_t round = 0; round < 2000; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (MadeFace &f : faces) {
            f = {};
            f.texture = (int32_t)(next() % 5) - 2;
            f.flags = (uint16_t)next();
            // A corner goes astray about once in 400 draws. With a few dozen faces many models
            // keep all their corners in range, so both the refusing and the writing path get
            // exercised.
            for (int k = 0; k < 3; k++)
                f.corners[k] = next() % 400 ? (int32_t)(next() % 3) : pick();
        }
        for (MadeImage &im : images) {
            im = {};
            im.width = (int32_t)(next() % 9) - 1, im.height = (int32_t)(next() % 9) - 1;
            im.depth = (int32_t)(next() % 3), im.colour_count = pick();
        }
        for (MadeAnim &a : anims)
            a = {next() % 4 ? "N" : nullptr, next() % 2 ? (int32_t)(next() % 10) : pick(), pick(), pick()};
        MadeModel m = {};
        m.faces = faces.data();
        // An odd count can be far larger than the 3000 faces that exist, so the count must be
        // judged before the faces are read. The same goes for the 40 animations below.
        m.face_count = next() % 4 ? (int32_t)(next() % 50) : pick();
        m.point_count = next() % 4 ? 3 + (int32_t)(next() % 60) : pick();
        m.mesh_count = next() % 3 ? 1 + (int32_t)(next() % 2) : pick();
        m.shared_colours = (int32_t)(next() % 2);
        m.images = next() % 8 ? images : nullptr;
        m.image_count = (int32_t)(next() % 4) - (next() % 8 == 0);
        m.anims = anims;
        m.anim_count = next() % 2 ? (int32_t)(next() % 4) : pick();
        m.rest_anim = pick();
        // The callback sets point 0 and leaves the rest of the buffer as it finds it.
        m.frame = [](void *, int32_t, int32_t f, float *out) { out[0] = NAN, out[1] = 1e30f, out[2] = (float)f; };
        // It fills the room it was given but reports 1000 points on every third frame, so the
        // writer has to hold the reported count to the room it offered.
        m.points = [](void *, int32_t, int32_t f, MadePoint *out, int32_t room) -> int32_t {
            for (int32_t i = 0; i < room; i++)
                out[i] = {1, 2, 3, 4};
            return f % 3 ? 0 : 1000;
        };
        testing::internal::CaptureStdout();
        Written w(m);
        testing::internal::GetCapturedStdout();
        if (!w.ok) {
            EXPECT_EQ(w.file, nullptr);
            EXPECT_EQ(w.tex, nullptr);
            continue;
        }
        written++;
        ASSERT_GE(w.tex_len, 32);
        EXPECT_EQ(i32(w.tex, 4), w.tex_len);
        const int32_t resident = i32(w.file, 80), count = i32(w.file, 64);
        EXPECT_EQ(i32(w.tex, 20), resident);
        // The last animation's row gives the end of its chunk, which must be the end of the file.
        // Without animations the file stops at the resident length stored at 80.
        const int32_t end = count > 0 ? i32(w.file, 68 + i32(w.file, 68) + 24 * (count - 1) + 4) : resident;
        EXPECT_EQ(end, w.file_len);
    }
    // A writer that refused everything would pass all the checks above, so a minimum number of
    // written models is asked for.
    EXPECT_GT(written, 100) << "too few of the models were good enough to write";
}

// The HPV1 dump: images as R, G, B, A, faces of 32 bytes, every frame rounded.
TEST(MadeDump, ViewerFile)
{
    MadeFace face = plain_face(0, 1, 2);
    face.texture = 0;
    face.flags = 0x8000;
    face.uv[0] = 0x1234;
    for (int k = 0; k < 9; k++)
        face.colours[k] = (uint8_t)(k + 1);
    MadeImage image = {};
    image.width = 1, image.height = 1, image.depth = 0, image.colour_count = 3;
    image.colours[1] = 31, image.colours[2] = 0x8000 | 31 << 10 | 16 << 5;
    // At depth 0 a byte holds two pixels, low half first: 0x21 is pixel 1 and then 2, 0x0F is 15
    // and then 0. One 16-bit word of width is therefore four pixels.
    uint8_t pixels[2] = {0x21, 0x0F}; // pixels 1, 2, 15 (beyond the table), 0
    image.pixels = pixels;
    MadeAnim anim = {"WAVE", 2, 0, 1};
    MadeModel m = {};
    m.faces = &face, m.face_count = 1, m.mesh_count = 1, m.images = &image, m.image_count = 1;
    m.anims = &anim, m.anim_count = 1, m.point_count = 3;
    m.frame = [](void *, int32_t, int32_t f, float *out) {
        for (int k = 0; k < 9; k++)
            out[k] = 1.5f * (float)k + 0.6f * (float)f - 0.2f;
    };
    const std::string path = testing::TempDir() + "made_dump_test.hpv";
    ASSERT_EQ(made_dump_to(&m, path.c_str()), 1);
    FILE *fp = fopen(path.c_str(), "rb");
    ASSERT_NE(fp, nullptr);
    std::vector<uint8_t> d(4096);
    d.resize(fread(d.data(), 1, d.size(), fp));
    fclose(fp);
    remove(path.c_str());
    // The parts in order are the 8-byte head, 4 bytes of image size, 4 pixels of 4 bytes, the face
    // count, one 32-byte face, the point and animation counts, 36 bytes of name and frame count,
    // and two frames of 18 bytes.
    ASSERT_EQ(d.size(), 8u + 4 + 16 + 4 + 32 + 8 + 36 + 2 * 18);
    EXPECT_EQ(memcmp(d.data(), "HPV1", 4), 0);
    EXPECT_EQ(i32(d.data(), 4), 1);
    EXPECT_EQ(u16(d.data(), 8), 4);
    EXPECT_EQ(u16(d.data(), 10), 1);
    // Five-bit channels are scaled to 255 and truncated: 31 gives 255, and 16 x 255 / 31 = 131.6
    // gives 131. The pixel past the colour table and the one using the zero colour come out with
    // all four bytes zero.
    const uint8_t want_px[16] = {255, 0, 0, 255, 0, 131, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 16; k++)
        EXPECT_EQ(d[12 + k], want_px[k]) << "pixel byte " << k;
    EXPECT_EQ(i32(d.data(), 28), 1);
    // In a face the corners come first, then the texture at +12, three texture coordinates from
    // +16 and nine colour bytes from +22. The last byte is 1 for this face, whose flags are
    // 0x8000.
    const uint8_t *fc = d.data() + 32;
    EXPECT_EQ(i32(fc, 4), 1);
    EXPECT_EQ(i32(fc, 12), 0);
    EXPECT_EQ(u16(fc, 16), 0x1234);
    EXPECT_EQ(fc[22], 1);
    EXPECT_EQ(fc[30], 9);
    EXPECT_EQ(fc[31], 1);
    EXPECT_EQ(i32(d.data(), 64), 3);
    EXPECT_EQ(i32(d.data(), 68), 1);
    EXPECT_EQ(std::string((const char *)d.data() + 72), "WAVE");
    EXPECT_EQ(i32(d.data(), 104), 2);
    // The dump rounds to the nearest whole number, unlike the game file, which truncates: 2.8
    // gives 3 here and would give 2 there.
    const int32_t want[2][3] = {{0, 1, 3}, {0, 2, 3}}; // -0.2, 1.3, 2.8; 0.4, 1.9, 3.4
    for (int f = 0; f < 2; f++)
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(s16(d.data(), 108 + 18 * f + 2 * k), want[f][k]) << "frame " << f << " word " << k;
}

// A model of one face and one animation of one frame, its three points on a line.
struct LinedFace {
    MadeFace face = plain_face(0, 1, 2);
    MadeAnim anim = {"A", 1, 0, 1};
    int32_t n = 3;
    MadeModel m = {};
    // The model points at the face, animation and count inside this same object, so it is usable
    // just as long as the object lives.
    LinedFace()
    {
        m.faces = &face, m.face_count = 1, m.mesh_count = 1, m.anims = &anim, m.anim_count = 1;
        m.point_count = 3, m.frame = lined_points, m.context = &n;
    }
    // A copy's model would still point into the object it was copied from, so copying is ruled
    // out.
    LinedFace(const LinedFace &) = delete;
    LinedFace &operator=(const LinedFace &) = delete;
};

// Dumps while a folder is set: numbered files, remembered with their model files; none without.
TEST(MadeDump, FolderDumps)
{
    LinedFace one;
    const MadeModel &m = one.m;
    // The count and the list of dumps are shared by the whole program, and writes in other tests
    // may have changed them, so the test starts from zero.
    DumpCount = 0;
    {
        Written w(m);
        EXPECT_EQ(DumpCount, 0) << "dumped without a folder";
    }
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // string literal.
    char made[] = "/tmp/made_dump_XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    const std::string folder = made;
    bonus_heroes_dump_to(folder.c_str());
    {
        Written a(m), b(m);
        // The folder is unset before the first check that can leave the test early, so a failure
        // here doesn't make later tests write dumps.
        bonus_heroes_dump_to(nullptr);
        ASSERT_EQ(DumpCount, 2);
        for (int32_t i = 0; i < 2; i++) {
            EXPECT_EQ(std::string(Dumps[i].path), folder + "/made" + std::to_string(i) + ".hpv");
            FILE *fp = fopen(Dumps[i].path, "rb");
            EXPECT_NE(fp, nullptr);
            if (fp)
                fclose(fp);
            remove(Dumps[i].path);
        }
        // Each dump is remembered with the address of the model file it belongs to. The comparison
        // has to stay inside this block, because a and b free those files at its end.
        EXPECT_EQ(Dumps[0].file, a.file);
        EXPECT_EQ(Dumps[1].file, b.file);
    }
    // The remembered addresses are stale once a and b are gone, so the list is emptied again. The
    // folder can be removed because the loop has already deleted its files, and rmdir needs it
    // empty.
    DumpCount = 0;
    rmdir(made);
}

// A link planted at a dump's name, to a file or to nowhere: the dump takes the name, and what the
// link named is left as it was (written through, it would have been emptied, or made).
TEST(MadeDump, ALinkAtTheNameIsNeverWrittenThrough)
{
    LinedFace one;
    const MadeModel &m = one.m;
    char made[] = "/tmp/made_link_XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    const std::string folder = made, victim = folder + "/victim.txt", nowhere = folder + "/nowhere.txt";
    FILE *f = fopen(victim.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("the player's own file", f);
    fclose(f);
    struct Case {
        const char *what;
        std::string target;
    } cases[] = {{"a link to a file", victim}, {"a link to nothing yet", nowhere}};
    for (const Case &c : cases) {
        const std::string path = folder + "/made.hpv";
        ASSERT_EQ(symlink(c.target.c_str(), path.c_str()), 0) << c.what;
        EXPECT_EQ(made_dump_to(&m, path.c_str()), 1) << c.what;
        struct stat st;
        // lstat describes the name itself and doesn't follow a link, so a link left in place would
        // show as one. stat would report on the target instead.
        ASSERT_EQ(lstat(path.c_str(), &st), 0) << c.what;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << c.what << ": expected the dump at the name, got the link";
        char head[5] = {};
        f = fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(fread(head, 1, 4, f), 4u);
        fclose(f);
        EXPECT_STREQ(head, "HPV1") << c.what;
        // The name must be free before the next case, since symlink fails on a name that exists.
        remove(path.c_str());
    }
    char text[64] = {};
    f = fopen(victim.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_GT(fread(text, 1, sizeof text - 1, f), 0u);
    fclose(f);
    EXPECT_STREQ(text, "the player's own file") << "the link's target was written";
    // The second link pointed at a file that didn't exist. Opening the link for writing would have
    // created it, so its absence shows the link wasn't followed.
    EXPECT_NE(access(nowhere.c_str(), F_OK), 0) << "a file was made where the link points";
    remove(victim.c_str());
    rmdir(made);
}

} // namespace

namespace {

// The makers' small helpers, by hand.
TEST(MadeHelpers, TurnsMixesAndSmoothing)
{
    const float centre[3] = {1, 2, 3}, p[3] = {2, 2, 3}; // one unit along +x from the centre
    const float quarter = 1.5707963f;
    // The point lies one unit along +x from the centre, so a quarter turn moves that unit onto
    // another axis. About z it becomes +y: (1, 2 + 1, 3) = (1, 3, 3).
    struct Case {
        void (*turn)(float *, const float *, const float *, float);
        const float *point;
        float want[3];
    } cases[] = {
        {hm_turn_z, p, {1, 3, 3}},  // x toward y
        {hm_turn_y, p, {1, 2, 2}},  // x toward -z
        {hm_turn_x, p, {2, 2, 3}},  // on the axis: unmoved
    };
    for (const Case &c : cases) {
        float out[3];
        c.turn(out, c.point, centre, quarter);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(out[k], c.want[k], 1e-5) << "axis " << k;
    }
    // The first point lies on the x axis and can't show which way hm_turn_x goes. This one can: +z
    // turns to -y, so the result is (1, 2 - 1, 3).
    const float q[3] = {1, 2, 4}; // one unit along +z
    float out[3];
    hm_turn_x(out, q, centre, quarter);
    EXPECT_NEAR(out[1], 1, 1e-5);
    EXPECT_NEAR(out[2], 3, 1e-5);
    const float a[3] = {0, 10, -4}, b[3] = {10, 20, 4};
    hm_mix(out, a, b, 0.25f);
    EXPECT_FLOAT_EQ(out[0], 2.5f);
    EXPECT_FLOAT_EQ(out[1], 12.5f);
    EXPECT_FLOAT_EQ(out[2], -2);
    EXPECT_FLOAT_EQ(hm_smooth(0, 4, 1), 0.15625f); // t = 1/4: t t (3 - 2 t)
    EXPECT_FLOAT_EQ(hm_smooth(0, 4, -1), 0);
    EXPECT_FLOAT_EQ(hm_smooth(0, 4, 9), 1);
    // The matrix is stored row by row. Turning multiplies by the rows, so x = -1 x 2 = -2; turning
    // back multiplies by the columns, so x = 1 x 2 = 2. For a pure rotation that is the inverse.
    const float m[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1}, v[3] = {1, 2, 3};
    hm_turned(out, m, v);
    EXPECT_FLOAT_EQ(out[0], -2);
    EXPECT_FLOAT_EQ(out[1], 1);
    hm_unturned(out, m, v);
    EXPECT_FLOAT_EQ(out[0], 2);
    EXPECT_FLOAT_EQ(out[1], -1);
}

// A growing buffer: 4096 first, doubling, zeros for a null source, offsets of what went in.
TEST(MadeHelpers, GrowBuffer)
{
    GrowBuffer b = {};
    EXPECT_EQ(hm_put(&b, "ab", 2), 0);
    EXPECT_EQ(b.capacity, 4096);
    // The return value is the offset where the bytes begin, here just after the two letters. The
    // new length of 5002 is more than 4096, so the capacity doubles once.
    EXPECT_EQ(hm_put(&b, nullptr, 5000), 2);
    EXPECT_EQ(b.capacity, 8192);
    EXPECT_EQ(b.data[2], 0);
    hm_align(&b, 4);
    EXPECT_EQ(b.length, 5004);
    // A second call changes nothing, since 5004 is already a multiple of 4.
    hm_align(&b, 4);
    EXPECT_EQ(b.length, 5004);
    // The word stored is the target minus the field's own place: 100 - 8 = 92, and for a target
    // behind the field 4 - 16 = -12. This is the kind of offset the file tests above follow.
    hm_self(&b, 8, 100);
    EXPECT_EQ((int32_t)hm_rd32(b.data + 8), 92);
    hm_self(&b, 16, 4);
    EXPECT_EQ((int32_t)hm_rd32(b.data + 16), -12);
    hm_free(&b);
}

// The best fit of a turned and moved set recovers the turn and both centres; points outside
// the list don't count, and an empty list is the identity.
TEST(MadeHelpers, FitRecoversATurn)
{
    // A quarter turn about z (x -> y), then a shift of (5, -7, 11).
    const float from[15] = {0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 30, 999, 999, 999};
    float to[15];
    for (int p = 0; p < 5; p++) {
        to[3 * p] = -from[3 * p + 1] + 5;
        to[3 * p + 1] = from[3 * p] - 7;
        to[3 * p + 2] = from[3 * p + 2] + 11;
    }
    to[12] = to[13] = to[14] = -500; // not listed
    const int16_t list[4] = {0, 1, 2, 3};
    HmFit fit;
    hm_fit(from, to, list, 4, &fit);
    const float turn[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    for (int k = 0; k < 9; k++)
        EXPECT_NEAR(fit.m[k], turn[k], 1e-5) << "matrix element " << k;
    // These are plain averages over the four listed points: 10 / 4, 20 / 4 and 30 / 4, and for the
    // moved set -5 + 5, 2.5 - 7 and 7.5 + 11.
    const float from_c[3] = {2.5f, 5, 7.5f}, to_c[3] = {0, -4.5f, 18.5f};
    for (int k = 0; k < 3; k++) {
        EXPECT_NEAR(fit.from[k], from_c[k], 1e-4);
        EXPECT_NEAR(fit.to[k], to_c[k], 1e-4);
    }
    const float p[3] = {1, 2, 3};
    float out[3];
    // The point is taken relative to the first centre, turned, and placed at the second. That
    // equals the turn and shift that built the set: (-2 + 5, 1 - 7, 3 + 11) = (3, -6, 14).
    hm_moved(out, &fit, p);
    EXPECT_NEAR(out[0], 3, 1e-4);
    EXPECT_NEAR(out[1], -6, 1e-4);
    EXPECT_NEAR(out[2], 14, 1e-4);
    // The same fit object is used again, so the empty list has to overwrite the earlier turn and
    // centres and not merely leave them alone.
    hm_fit(from, to, list, 0, &fit);
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int k = 0; k < 9; k++)
        EXPECT_EQ(fit.m[k], identity[k]);
    EXPECT_EQ(fit.from[0], 0);
    EXPECT_EQ(fit.to[2], 0);
}

} // namespace
