// Texture sets: records built from a loaded texture file, kept in the main heap.
//
// A set is built in two passes over the file: the first only checks that every texture and
// palette block the counts announce lies inside the file, the second fills the records. A file
// that fails the check gives an empty set (no records) that still keeps the file block, so that
// the asset database owns and frees it the same way as a good one. A texture's palette index
// that names no palette of the file becomes "none" (0x7FFF), and a language group that runs
// past the last texture is cut to the textures there are.
#include "render/textureset.h"

#include <cstring>

#include "game/core/bytes.h"
#include "game/core/mal.h"

namespace {

constexpr uint32_t HeaderBytes = 0x20;   // the file's header words that the set reads
constexpr uint32_t TexHeaderBytes = 20;  // a texture block's header, before its texels
constexpr uint16_t NoClut = 0x7FFF;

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
    int32_t anim = read_i32(file + 0x18);
    if (good && anim > 0 && (int64_t)anim + 8 <= bytes)
        set->anim_table = file + anim;
    if (textures)
        walk_textures(file, bytes, textures, cluts, set->textures);
    if (cluts)
        walk_cluts(file, bytes, cluts, set->cluts);
    return 1;
}

void textureset_upload(TextureSet *set)
{
    // Image and palette ids are the renderer's to give; they come with it and stay 0 until then.
    // The uv words are the game's own, so that primitives can copy them straight from a record.
    for (int32_t i = 0; i < set->texture_count; i++) {
        TextureRecord &r = set->textures[i];
        uint16_t u = r.max_u, v = (uint16_t)(r.max_v << 8);
        r.uv[0] = 0;
        r.uv[1] = u;
        r.uv[2] = v;
        r.uv[3] = (uint16_t)(u | v);
    }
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
    // The renderer's ids are forgotten with it; there are none yet.
    if (set->textures)
        mal_free(set->textures, &MainHeap);
    if (set->cluts)
        mal_free(set->cluts, &MainHeap);
    if (owns_file(set))
        mal_free(set->file, &MainHeap);
    textureset_clear(set);
}

// A stand-in until the font's save-icon textures are read here: no icon is given, and an
// exported card's save shows none.
int save_icon_frames(uint8_t *, uint8_t *)
{
    return 0;
}

void save_icon_to_window()
{
    // The icon is built from the font's save-icon textures once the host has a window to put it
    // on; there is no window yet, so there is nothing to do.
}
