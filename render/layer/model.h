// Model drawing: one frame of a model for one sub-object, through the view that
// gfx_set_viewport and the piece's transform have loaded.
//
// A frame number names a mesh-animation frame (kinds 0x1000, 0x4000: bits 7-11 the
// animation, bits 0-6 the frame), a sub-model (0x2000, record 1 up to the count), a screen
// sprite (0x3000, a texture of the entry's set) or a map entity (0x5000); 0xFFFF draws
// nothing and any other kind prints "UNKNOWN FRAME NUM %X\n".
//
// Model data comes from files that a mod may replace: every count and offset of a part
// (its strip list, vertices, face count, reference lists and position tables) is checked
// against the block it lies in before anything of the part is drawn. A part that does not
// fit (more triangles than faces, vertices past its block, more than MORPH_VERTS vertices to
// morph) draws nothing.
//
//   draw_object (sub, matrix, flags)      the default draw callback of sub-objects
//   draw_object_model (frame, model, flags, sub)   one frame (sub may be null)
//   bbox_visible (box)                    whether a part's 20-byte box can be seen
//   ModelPart, model_part (record, in, part)   a part record checked against its block
//   draw_verts (copy, part, verts)        projects the part's strips and sends its triangles
//   morph_copy_verts, morph_blend_verts, morph_light_colors   fill MorphVerts for a part
//   draw_model_set_entry (frame, model, flags), draw_map_entity (frame, model, flags),
//   draw_model_entry (part, flags), draw_morph_model (part, verts, flags)
//                                         the single cases: visibility test (unless 0x1000000;
//                                         none for morphed vertices), copy, strips
//
// Menu models with language variants (the main-menu model, entry 198, and the icon bank, entry
// 28): while the archive's language is not English, the variant read from the converted
// archive (files 311 and 313) is drawn in place of the loaded block. A variant is taken only
// when it is at least 140 bytes long and its identity word and sub-model count equal the
// loaded block's; the main menu's sub-models wider than the English ones are shrunk to their
// width. It is read again when the language changes, and its part links are dropped when the
// loaded block or the pools' layout changes.
//   HeardModels[2]                        {variant, the block it was made for, language,
//                                         PrimsGeneration}; the variant's memory is malloc's
//   heard_model_variant (entry) -> the variant to draw instead of the entry's block, or null
//   heard_models_reset ()                 frees both variants and forgets the records
//   model_clear_links (model, release)    clears the part links of a model's sub-models and
//                                         mesh-animation parts (release: their sets first get
//                                         their release flag)
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "game/core/span.h"
#include "render/layer/draw.h"
#include "render/layer/draw_outside.h"
#include "render/layer/prims.h"
#include "render/layer/subobject.h"

constexpr int32_t MORPH_VERTS = 8192;
extern ShortVector MorphVerts[MORPH_VERTS];

// Draw flags besides the sub-object flags they share.
enum : uint32_t {
    DRAW_ALL_SEMI = 0x1, // every face semi-transparent, mode from bits 5-6
};

struct ModelPart {
    uint8_t *record;
    BlockSpan in;               // the block the record lies in
    int32_t faces;              // face count
    const uint8_t *box;         // 20 bytes: min x, y, z, max x, y, z, centre x, y, z, radius
    const ShortVector *verts;   // the geometry's vertices (nverts of them), null when not asked
    const uint8_t *strips;      // {flags, count} pairs up to the 0xFF count
    int32_t tris, nverts;       // triangles of all strips, and the vertices they use
};

// 1 and the part when its strips fit its face count and, with geometry, its box and vertices
// lie in `in`; 0 otherwise.
int model_part(uint8_t *record, const BlockSpan *in, int geometry, ModelPart *out);

void draw_object(SubObject *sub, const Matrix *matrix, uint32_t flags);
void draw_object_model(uint32_t frame, void *model, uint32_t flags, SubObject *sub);
int bbox_visible(const uint8_t *box);
void draw_verts(const FacePrim *copy, const ModelPart *part, const ShortVector *verts);

// A table of 6-byte {i16 x, y, z} positions and the entries that lie in its block.
struct PositionTable {
    const uint8_t *base;
    uint32_t count;
};
// Each answers 0 (MorphVerts partly written, nothing to draw) when a reference or list leads
// outside its block or the part has more than MORPH_VERTS vertices.
int morph_copy_verts(const ModelPart *part, const uint8_t *refs, const BlockSpan *refs_in,
                     const PositionTable *positions, ShortVector *out);
int morph_blend_verts(int32_t amount, const ModelPart *part, const uint8_t *refs_a, const uint8_t *refs_b,
                      const BlockSpan *refs_in, const PositionTable *positions);
void morph_light_colors(int32_t amount, const ModelPart *part, const ShortVector *a, const ShortVector *b);

void draw_model_set_entry(uint32_t frame, void *model, uint32_t flags);
void draw_map_entity(uint32_t frame, void *model, uint32_t flags);
void draw_model_entry(const ModelPart *part, uint32_t flags);
void draw_morph_model(const ModelPart *part, const ShortVector *verts, uint32_t flags);

struct DbaseEntry;
struct HeardModel {
    uint8_t *variant;   // null when none (not read, or refused)
    const void *model;  // the entry's block the record was made for
    int32_t language;
    int32_t generation; // PrimsGeneration then
};
extern HeardModel HeardModels[2];
uint8_t *heard_model_variant(DbaseEntry *entry);
void heard_models_reset();
void model_clear_links(uint8_t *model, int release);
