// An asset-database entry as the drawing layer reads it: the model block it draws and the
// texture set it takes images from, and the mesh-animation rows inside a model. The database
// that fills and loads them is game/load/dbase.h.
//
//   DbaseEntry        one entry: its two archive rows, the request in flight, the model
//                     block, the texture set, the animations it keeps
//   MeshAnimRow       a model's mesh-animation row (24 bytes, in the model block)
//   HeroModelCount    entries of the database's table; FontEntry the system font's
#pragma once
#include <cstdint>

#include "render/textures/textureset.h"

struct DatEntry;
struct LoadNode;

constexpr int32_t HeroModelCount = 833;
constexpr int32_t FontEntry = 202;

struct DbaseEntry {
    DatEntry *model_file;
    DatEntry *texture_file;         // the archive row just before the model's
    LoadNode *pending;              // the request in flight, null when none
    uint8_t *model;                 // owner slot of the model block, null while not loaded
    TextureSet textures;
    const char *const *anim_names;  // mesh animations to keep when the model arrives
    uint8_t room_told;              // 1 once a failed room check of this load said so
    int32_t prims_generation;       // the primitive-pool layout model drawing last checked
                                    // the model's part links under (render/layer/model_frame.cpp)
};

// A mesh-animation row of a model (24 bytes, in the model block).
struct MeshAnimRow {
    int32_t start;     // byte range of the chunk in the model file
    int32_t end;
    int32_t frames;
    int32_t spare;     // not read by the engine
    uint32_t hash;     // string_hash of the animation's name
    int32_t node;      // HeapOffset of the SmallNode owning the loaded chunk, 0 none
};
static_assert(sizeof(MeshAnimRow) == 24, "a mesh-animation row is 24 bytes");
