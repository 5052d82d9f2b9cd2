// Texture packs and dumps as the atlas reaches them: pictures that replace a game texture,
// named by the 64-bit hash of its texels and palette, and the dump of every texture made.
//
//   texpack_active () -> 1 when an active pack or mod replaces a texture (the atlas is then
//                        8192 texels square)
//   texpack_has (hash) -> 1 when one has a picture for the hash
//   texpack_drop (hash)  the packs forget the hash for the rest of the run (its picture proved
//                        unusable)
//   texpack_generation () -> counted up whenever the packs' set of pictures changes
//   texpack_load (hash, &w, &h) -> RGBA texels (alpha 0, 128 or 255) the caller frees with
//                        free (), or null: no picture, or one refused (not a PNG, a side
//                        outside 1..2048, not decodable; logged on standard error)
//   texpack_dump_to (folder)  --dump-textures: makes the folder (and its parents) and turns
//                        dumping on; a folder that can't be made (or a name above 1022
//                        characters) is logged and leaves dumping off
//   texpack_dumping () -> 1 while dumping is on
//   texpack_dump (hash, texels, w, h, row pitch in bytes, scroll row)   one dumped picture,
//                        "<folder>/%016llx.png", unscrolled by the scroll row; a file already
//                        there is never replaced
//   texpack_png (rgba, w, h, &len) -> the bytes of an RGBA PNG file of the texels (len of
//                        them), freed with free (); null when it can't be encoded
//
// AtlasPacks: the same calls as one record, which the atlas goes through; atlas_use_packs
// (record or null) puts another in place (tests), null puts these back.
#pragma once
#include <cstddef>
#include <cstdint>

int32_t texpack_active();
int32_t texpack_has(uint64_t hash);
void texpack_drop(uint64_t hash);
int32_t texpack_generation();
uint8_t *texpack_load(uint64_t hash, int32_t *w, int32_t *h);
void texpack_dump_to(const char *folder);
int32_t texpack_dumping();
void texpack_dump(uint64_t hash, const uint8_t *texels, int32_t w, int32_t h, int32_t pitch, int32_t scroll);
void *texpack_png(const uint8_t *rgba, int32_t w, int32_t h, size_t *len);

struct AtlasPacks {
    int32_t (*active)();
    int32_t (*has)(uint64_t hash);
    void (*drop)(uint64_t hash);
    uint8_t *(*load)(uint64_t hash, int32_t *w, int32_t *h);
    int32_t (*dumping)();
    void (*dump)(uint64_t hash, const uint8_t *texels, int32_t w, int32_t h, int32_t pitch, int32_t scroll);
};

void atlas_use_packs(const AtlasPacks *packs);
