// Texture sets: records built from a loaded texture file, kept in the main heap.
//
// A set is built in two passes over the file: the first only checks that every texture and
// palette block the counts announce lies inside the file, the second fills the records. A file
// that fails the check gives an empty set (no records) that still keeps the file block, so that
// the asset database owns and frees it the same way as a good one. A texture's palette index
// that names no palette of the file becomes "none" (0x7FFF), and a language group that runs
// past the last texture is cut to the textures there are.
#include "render/textures/textureset.h"

#include <cstring>

#include "game/core/bytes.h"
#include "game/core/mal.h"
#include "render/layer/draw.h"

namespace {

constexpr uint32_t HeaderBytes = 0x20;   // the file's header words that the set reads
constexpr uint32_t TexHeaderBytes = 20;  // a texture block's header, before its texels
constexpr uint16_t NoClut = 0x7FFF;
constexpr int32_t ReservedBytes = 1448;

// Byte position of a list whose offset is held at `field`, counted from that field; -1 when it
// lies outside the file.
int64_t list_at(const uint8_t *file, uint32_t bytes, uint32_t field)
{
    int64_t at = (int64_t)field + read_i32(file + field);
    return at >= 0 && at <= (int64_t)bytes ? at : -1;
}

// Walks the texture list; fills out when given. 0 when a block doesn't fit in the file.
int walk_textures(const uint8_t *file, uint32_t bytes, int32_t count, int32_t cluts, TextureRecord *out)
{
    int64_t at = list_at(file, bytes, 0x0C);
    if (at < 0)
        return 0;
    for (int32_t i = 0; i < count; i++) {
        if (at + TexHeaderBytes > bytes)
            return 0;
        const uint8_t *h = file + at;
        uint32_t w16 = read_u16(h), rows = read_u16(h + 2);
        int64_t texel_bytes = (int64_t)w16 * rows * 2;
        if (at + TexHeaderBytes + texel_bytes > bytes)
            return 0;
        if (out) {
            TextureRecord &r = out[i];
            uint16_t mode = read_u16(h + 0x0C);
            r.eight_bit = mode & 1;
            r.clut = mode >> 1;
            if (r.clut != NoClut && r.clut >= cluts)
                r.clut = NoClut;
            uint32_t w = r.eight_bit ? w16 * 2 : w16 * 4;
            r.width = (int16_t)(w > 0x7FFF ? 0x7FFF : w);
            r.height = (int16_t)(rows > 0x7FFF ? 0x7FFF : rows);
            r.carried = read_i32(h + 0x08);
            r.max_u = (uint8_t)(w == 0 ? 0 : w - 1 > 255 ? 255 : w - 1);
            r.max_v = (uint8_t)(rows == 0 ? 0 : rows - 1 > 255 ? 255 : rows - 1);
            r.group_flags = read_u16(h + 0x0E);
            int32_t group = read_i32(h + 0x10);
            r.group_count = group < 0 ? 0 : group > count - i ? count - i : group;
            r.image_id = 0;
            r.palette_id = 0;
            memset(r.uv, 0, sizeof r.uv);
            r.texels = (int32_t)(at + TexHeaderBytes);
            r.scroll_rows = 0;
        }
        at += TexHeaderBytes + texel_bytes;
    }
    return 1;
}

// Walks the palette list; fills out when given. 0 when a block doesn't fit in the file.
int walk_cluts(const uint8_t *file, uint32_t bytes, int32_t count, ClutRecord *out)
{
    int64_t at = list_at(file, bytes, 0x10);
    if (at < 0)
        return 0;
    for (int32_t i = 0; i < count; i++) {
        if (at + 4 > bytes)
            return 0;
        uint32_t n = read_u16(file + at);
        if (at + 4 + (int64_t)n * 2 > bytes)
            return 0;
        if (out) {
            out[i].colours = (uint16_t)n;
            out[i].palette_id = 0;
            out[i].offset = (int32_t)(at + 4);
        }
        at += 4 + (int64_t)n * 2;
    }
    return 1;
}

// The reserved list: one 1448-byte record in the main heap per value, the value stored in it.
// A list that doesn't fit in the file, or records the heap has no room for, reserve nothing.
void take_reserved(TextureSet *set, uint32_t bytes)
{
    if (!read_i32(set->file + 0x1C))
        return;
    int64_t at = list_at(set->file, bytes, 0x1C);
    if (at < 0 || at + 4 > bytes)
        return;
    int32_t n = read_i32(set->file + at);
    if (n <= 0 || at + 4 + (int64_t)n * 4 > bytes || (int64_t)n * ReservedBytes > MAL_MAIN_BYTES)
        return;
    uint8_t *block = (uint8_t *)mal_alloc((uint32_t)(n * ReservedBytes), &MainHeap);
    if (!block)
        return;
    memset(block, 0, (size_t)n * ReservedBytes);
    for (int32_t k = 0; k < n; k++)
        memcpy(block + k * ReservedBytes, set->file + at + 4 + 4 * k, 4);
    set->reserved = block;
    set->reserved_count = n;
}

} // namespace

int32_t textureset_mem_size(const uint8_t *file, uint32_t bytes)
{
    if (!file || bytes < HeaderBytes)
        return 176;
    return 40 * read_u16(file + 8) + 8 * read_u16(file + 10) + 176;
}

void textureset_clear(TextureSet *set)
{
    memset(set, 0, sizeof *set);
}

int textureset_init(TextureSet *set, uint8_t *file, uint32_t bytes)
{
    textureset_clear(set);
    if (!file)
        return 1;
    if (bytes < HeaderBytes) {
        set->file = file;
        return 1;
    }
    int32_t textures = read_u16(file + 8), cluts = read_u16(file + 10);
    int good = walk_textures(file, bytes, textures, cluts, nullptr) && walk_cluts(file, bytes, cluts, nullptr);
    if (!good)
        textures = cluts = 0;
    if (textures && !mal_alloc_owned_low((uint32_t)textures * sizeof(TextureRecord), &set->textures, &MainHeap, 0))
        return 0;
    if (cluts && !mal_alloc_owned_low((uint32_t)cluts * sizeof(ClutRecord), &set->cluts, &MainHeap, 0)) {
        if (set->textures)
            mal_free(set->textures, &MainHeap); // clears the slot
        return 0;
    }
    set->file = file;
    set->texture_count = textures;
    set->clut_count = cluts;
    int32_t length = read_i32(file + 0x14);
    set->model_length = length < 0 ? 0 : length;
    if (textures)
        walk_textures(file, bytes, textures, cluts, set->textures);
    if (cluts)
        walk_cluts(file, bytes, cluts, set->cluts);
    int32_t anim = read_i32(file + 0x18);
    if (good && anim > 0 && textureset_anims_fit(set, bytes))
        set->anim_table = file + anim;
    if (good)
        take_reserved(set, bytes);
    return 1;
}

void texture_release_loading_mem(TextureSet *set)
{
    if (set->file)
        mal_set_owner(set->file, &set->file);
}

// 1 when the set's file is a main-heap block owned by the set's file field. A file that a
// caller keeps (outside the heap, or owned by someone else) is not the set's to free.
static int owns_file(TextureSet *set)
{
    uint8_t *f = set->file;
    if (!f || !MainHeap.first || f < (uint8_t *)mal_data(MainHeap.first) || f >= (uint8_t *)MainHeap.end)
        return 0;
    return mal_header(f)->owner == heap_offset(&set->file);
}

void textureset_release(TextureSet *set)
{
    tex_release_ids(set);
    set->anim_table = nullptr;
    if (set->reserved)
        mal_free(set->reserved, &MainHeap);
    if (set->textures)
        mal_free(set->textures, &MainHeap);
    if (set->cluts)
        mal_free(set->cluts, &MainHeap);
    if (owns_file(set))
        mal_free(set->file, &MainHeap);
    textureset_clear(set);
}

