// Dumps of made models: while a dump folder is set, each model the writer makes is also kept
// as an HPV1 file, a plain format a viewer outside the game can read (little-endian, no
// padding): "HPV1", the images as R, G, B, A pixels, the faces, and every frame of every
// animation as rounded 16-bit points. A dump is written whole under a temporary name made new
// and then put in place, so a link planted at its name is replaced, never written through.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "heroes/make/pack_made.h"
#include "platform/data/files.h"

MadeDump Dumps[MADE_DUMPS];
int32_t DumpCount;

static const char *DumpFolder;

void bonus_heroes_dump_to(const char *folder)
{
    DumpFolder = folder;
}

const char *bonus_heroes_dump_folder()
{
    return DumpFolder;
}

namespace {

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

int16_t rounded(float v)
{
    const double r = std::nearbyint((double)v);
    return r != r ? (int16_t)0 : r < -32768 ? (int16_t)-32768 : r > 32767 ? (int16_t)32767 : (int16_t)r;
}

void put_image(GrowBuffer *b, const MadeImage &im)
{
    const int32_t per_unit = im.depth ? 2 : 4;
    const int32_t w = im.width > 0 ? im.width : 0, h = im.height > 0 ? im.height : 0;
    put16(b, (uint32_t)(w * per_unit));
    put16(b, (uint32_t)h);
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w * per_unit; x++) {
            uint32_t index = 0;
            if (im.pixels) {
                const uint8_t byte = im.pixels[(size_t)y * 2 * w + (im.depth ? x : x / 2)];
                index = im.depth ? byte : (x & 1) ? byte >> 4 : byte & 15;
            }
            const int32_t n = im.colour_count < 256 ? im.colour_count : 256;
            const uint16_t c = (int32_t)index < n ? im.colours[index] : 0;
            const uint8_t px[4] = {(uint8_t)((c & 31) * 255 / 31), (uint8_t)((c >> 5 & 31) * 255 / 31),
                                   (uint8_t)((c >> 10 & 31) * 255 / 31), (uint8_t)(c ? 255 : 0)};
            hm_put(b, px, 4);
        }
}

} // namespace

int made_dump_to(const MadeModel *m, const char *path)
{
    GrowBuffer b = {};
    hm_put(&b, "HPV1", 4);
    const int32_t images = m->images ? m->image_count : 0;
    put32(&b, (uint32_t)images);
    for (int32_t i = 0; i < images; i++)
        put_image(&b, m->images[i]);
    put32(&b, (uint32_t)m->face_count);
    for (int32_t i = 0; i < m->face_count; i++) {
        const MadeFace &face = m->faces[i];
        for (int k = 0; k < 3; k++)
            put32(&b, (uint32_t)face.corners[k]);
        put32(&b, (uint32_t)face.texture);
        for (int k = 0; k < 3; k++)
            put16(&b, face.uv[k]);
        hm_put(&b, face.colours, 9);
        const uint8_t top = (uint8_t)(face.flags >> 15);
        hm_put(&b, &top, 1);
    }
    put32(&b, (uint32_t)m->point_count);
    put32(&b, (uint32_t)m->anim_count);
    float *points = (float *)calloc((size_t)(m->point_count > 0 ? m->point_count : 1), 12);
    for (int32_t a = 0; a < m->anim_count && points; a++) {
        const MadeAnim &an = m->anims[a];
        char name[32] = {};
        if (an.name)
            strncpy(name, an.name, 31);
        hm_put(&b, name, 32);
        const int32_t frames = an.frames < 1 ? 1 : an.frames;
        put32(&b, (uint32_t)frames);
        for (int32_t fr = 0; fr < frames; fr++) {
            memset(points, 0, (size_t)m->point_count * 12);
            if (m->frame)
                m->frame(m->context, a, fr, points);
            for (int32_t p = 0; p < 3 * m->point_count; p++)
                put16(&b, (uint16_t)rounded(points[p]));
        }
    }
    const FilesPart whole = {b.data, (size_t)b.length};
    const int ok = points && !b.failed && files_write_atomic(path, ".part", &whole, 1, 1);
    free(points);
    hm_free(&b);
    return ok;
}

void made_dump(const MadeModel *m, const uint8_t *file)
{
    if (!DumpFolder || DumpCount >= MADE_DUMPS)
        return;
    MadeDump &d = Dumps[DumpCount];
    if (snprintf(d.path, sizeof d.path, "%s/made%d.hpv", DumpFolder, DumpCount) >= (int)sizeof d.path)
        return;
    if (!made_dump_to(m, d.path))
        return;
    d.file = file;
    DumpCount++;
}
