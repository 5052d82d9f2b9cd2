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
// Image and palette ids
//   Images (16384), Palettes (65536)    ImageRef {set, index}; id 0 is never handed out
//   tex_image_id (set, index), tex_palette_id (set, clut)   the next free id from NextImage /
//                                       NextPalette upward, wrapping to 1; 0 when all are taken
//   textureset_upload_cluts (set)       palette ids alone; texture_upload_anim (record, -, set)
//                                       one record's image id, language member, uvs, palette id
// Animation
//   texture_update_anims (set)          one step of its animated and scrolling textures
//   texture_update_scroll (entry, set)  one scrolling entry
// Colours and pictures
//   calc_rgbcode (blue, green, red)     red low, blue in bits 16-23, dimmed by RenderState's fade
//   tga_convert (picture, bytes, max w, max h) -> main-heap block of 15-bit pixels, or null
// Window icon and card export
//   save_icon_to_window ()              the window icon from the system font's save-icon textures
//   save_icon_frames (pixels, palette)  1 with both 16 x 16 frames (256 bytes) and 16 colours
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
void textureset_release(TextureSet *set);
void save_icon_to_window();
int save_icon_frames(uint8_t *pixels, uint16_t *palette);

struct ImageRef {
    const TextureSet *set; // null: free
    int32_t index;
};
constexpr int32_t NumImages = 16384;
constexpr int32_t NumPalettes = 65536;
extern ImageRef Images[NumImages];
extern ImageRef Palettes[NumPalettes];
extern int32_t NextImage, NextPalette;

uint16_t tex_image_id(const TextureSet *set, int32_t index);
uint16_t tex_palette_id(const TextureSet *set, int32_t clut);
void textureset_upload_cluts(TextureSet *set);
void texture_upload_anim(TextureRecord *record, int32_t unused, TextureSet *set);
void texture_update_anims(TextureSet *set);
void texture_update_scroll(uint8_t *entry, TextureSet *set);
uint32_t calc_rgbcode(int32_t blue, int32_t green, int32_t red);
uint16_t *tga_convert(const uint8_t *picture, uint32_t bytes, int32_t max_width, int32_t max_height);
// 1 when the set's animation table (at the file's offset 0x18) and every entry, frame table
// and frame it names lie inside the file's bytes and name textures of the set (textureset_init).
int textureset_anims_fit(const TextureSet *set, uint32_t bytes);
// Both id tables emptied, NextImage and NextPalette at 1 (start and restart).
void textureset_ids_reset();
