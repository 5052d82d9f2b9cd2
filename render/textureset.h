// Texture sets: a loaded texture file and the records the drawing layer builds from it.
//
// Records and sizes
//   TextureSet, TextureRecord (40 bytes), ClutRecord (8 bytes)
//   textureset_mem_size (file, bytes)   heap bytes a set of this file needs: 40 per texture,
//                                       8 per palette, plus 176; 176 for a file too short to
//                                       hold its counts
// Building and releasing
//   textureset_clear (set)              counts 0, every pointer null; frees nothing
//   textureset_init (set, file, bytes)  keeps the file and builds the records in two owned low
//                                       blocks of the main heap; 1 when built (a malformed file
//                                       gives an empty set that still keeps the file), 0 when
//                                       the blocks can't be taken (the set is left clear)
//   textureset_upload (set)             hands the set to the renderer (uv words filled here)
//   texture_release_loading_mem (set)   the set's file field becomes the file block's owner
//   textureset_release (set)            frees the records and the file block the set owns,
//                                       then clears the set
// Pictures
//   tga_convert (file, bytes, width, height) -> a new fixed main-heap block of the picture in
//                                       the game's 15-bit layout, cropped to width x height (the
//                                       caller frees it); null for a file too short for its
//                                       pixels or without room
// Window icon
//   save_icon_to_window ()              the window icon from the system font's save-icon
//                                       textures; nothing while there is no window
//
// The texture file (little-endian, offsets from its first byte): u16 texture count at 8, u16
// palette count at 10, the texture and palette lists at 12 and 16 (offsets from the field that
// holds them), the companion length at 20 (how much of the model file a textures-first load
// reads), the animation table at 24 (from the file's start, 0 none). Every offset and count is
// checked against the file's bytes before it is followed: texture files come from the archive,
// which mods can replace. Records keep byte offsets into the file, never pointers, because the
// file block moves with compaction once the set owns it. Game thread only.
#pragma once
#include <cstdint>

struct TextureRecord {
    uint16_t eight_bit;   // 1: 8-bit texels with a 256-colour palette; 0: 4-bit with 16
    uint16_t clut;        // palette index in the file, 0x7FFF none
    int16_t width;        // texels
    int16_t height;       // rows
    int32_t carried;      // the file's word at 8 of the texture header; no drawing code reads it
    uint8_t max_u;        // width - 1
    uint8_t max_v;        // height - 1
    uint16_t group_flags; // bit 1: head of a language group
    int32_t group_count;  // records in the language group, head included
    uint16_t image_id;    // the renderer's ids, 0 = none
    uint16_t palette_id;
    uint16_t uv[4];       // (0,0), (max u,0), (0,max v), (max u,max v), u in the low byte
    int32_t texels;       // offset of the texels from the file's start
    int32_t scroll_rows;  // 0 = not scrolling
};
static_assert(sizeof(TextureRecord) == 40, "a texture record is 40 bytes");
static_assert(__builtin_offsetof(TextureRecord, carried) == 8 && __builtin_offsetof(TextureRecord, max_u) == 12 &&
                  __builtin_offsetof(TextureRecord, group_count) == 16 &&
                  __builtin_offsetof(TextureRecord, image_id) == 20 && __builtin_offsetof(TextureRecord, uv) == 24 &&
                  __builtin_offsetof(TextureRecord, texels) == 32 &&
                  __builtin_offsetof(TextureRecord, scroll_rows) == 36,
              "texture record fields keep the layout the game's primitives copy from");

struct ClutRecord {
    uint16_t colours;    // colour count
    uint16_t palette_id; // the renderer's id, 0 = none
    int32_t offset;      // of the colours from the file's start
};
static_assert(sizeof(ClutRecord) == 8, "a palette record is 8 bytes");

struct TextureSet {
    int32_t texture_count;
    int32_t clut_count;
    TextureRecord *textures; // owned block (the field is its owner slot), null when none
    ClutRecord *cluts;       // owned block, null when none
    uint8_t *file;           // the texture file; its owner slot after texture_release_loading_mem
    int32_t model_length;    // the companion length from the file's header
    uint8_t *anim_table;     // into the file as it lay at init; users form it again from the file
    int32_t reserved_count;  // reserved records (not taken yet: nothing reads them)
    uint8_t *reserved;
};
static_assert(sizeof(TextureSet) == 64, "a texture set is 64 bytes");

int32_t textureset_mem_size(const uint8_t *file, uint32_t bytes);
void textureset_clear(TextureSet *set);
int textureset_init(TextureSet *set, uint8_t *file, uint32_t bytes);
void textureset_upload(TextureSet *set);
void texture_release_loading_mem(TextureSet *set);
uint16_t *tga_convert(const uint8_t *file, int32_t bytes, int32_t width, int32_t height);
void textureset_release(TextureSet *set);
void save_icon_to_window();
