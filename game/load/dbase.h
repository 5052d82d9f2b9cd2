// The asset database: the fixed table of every model the game can show, each entry a texture
// file and the model file after it, loaded on request through the load queue.
//
// Tables (dbase_tables.cpp)
//   HeroModelBank[833]        entry 0 names no files; entry 202 is the system font
//   ModeDbaseLists[646]       {file group, entry, model file, texture file} for group loads
// Loading and release
//   dbase_init_all ()                   every entry emptied without freeing (the heap is laid anew)
//   dbase_init (entry)                  pending, names and texture set cleared (model kept)
//   dbase_asload_with_anims (entry, names)   textures, then the whole model, then its mesh
//                                       animations split out; names (null-ended) says which
//                                       stay: null all, an empty list none. Nothing when the
//                                       entry is loading or loaded.
//   dbase_load_textures (entry)         textures, then the companion length of the model
//   dbase_load_textures_wait (entry)    the same, then waits for the queue and deferred frees
//   load_font ()                        the system font, waited for; then the window icon
//   dbase_release (entry)               frees all the entry holds and cancels its requests
//   dbase_texture_ptr (entry, index)    texture record index & 0xfff; null without it
//   dbase_texture_entry (entry, i)      palette record i; null without it
//   dbase_set_textures (entry, file)    builds the set from a file block the caller keeps; 0 no room
//   dbase_set (entry, model, file)      an empty entry adopts a model block the caller keeps and
//                                       builds the set; 0 when the entry isn't empty or no room
// Completion steps (the load queue calls them; block is the delivered data, entry the entry)
//   dbase_asload_with_anims_texture_callback, dbase_textures_loaded, dbase_group_textures_loaded,
//   dbase_set_data, dbase_asload_with_anims_callback
//   dbase_setup_blocks (model, names)   splits the chunks out of a model that has just arrived
// Mesh animations, by name (hash string_hash, replaced by extra_hero_anim_key for loads and
// lookups, plain for releases)
//   dbase_mesh_anim_name_load (entry, name)      the row's small node, its chunk requested when
//                                                not linked yet; null none
//   dbase_mesh_anim_name_loaded (entry, name)    the chunk's address; null not loaded
//   dbase_mesh_anim_name_release (entry, name)   the row released; null when nothing was
//   dbase_mesh_anim_name_size (entry, name)      chunk length up to whole sectors; 0 none
//   dbase_load_all_mesh_anims (entry), dbase_release_all_mesh_anims (entry)
//   dbase_mesh_anim_load / _release (entry, i), dbase_mesh_anim_rec_load (entry, row),
//   dbase_mesh_anim_rec_release (row), dbase_mesh_anim_find (model, name),
//   name_list_find (names, row), dbase_copy_block (row, image, bytes)
// On-demand chunks (row i of the model's chunk table, from 0)
//   dbase_anim_load (entry, i) -> 1 requested, dbase_anim_ptr (entry, i), dbase_anim_release (entry, i)
// Primitive-set marks
//   slotlist_mark (list)                sets the mark of every set a slot list names
//
// Models and texture files come from the archive, which mods can replace: every offset and
// count the database reads from them is checked against the block's size first, and a part
// that doesn't fit is treated as missing. Models handed in (dbase_set, dbase_setup_blocks) must
// be the data of main-heap blocks. Game thread only.
#pragma once
#include <cstdint>

#include "render/dbase_entry.h"
#include "render/textures/textureset.h"

struct DatEntry;
struct FileGroup;
struct LoadNode;
struct SmallNode;
struct PrimSet;

// One row of the asset lists: a group of exactly the entry's two files, texture first.
struct DbaseListRow {
    FileGroup *group;
    DbaseEntry *entry;
    DatEntry *model_file;
    DatEntry *texture_file;
};

// A row of a model's on-demand chunk table (16 bytes, in the model block).
struct ChunkRow {
    int32_t start;     // byte range in the model file
    int32_t end;
    int32_t block;     // HeapOffset of the loaded chunk: its 32-bit owner slot; 0 none
    int32_t pending;   // HeapOffset of the LoadNode reading it, 0 none
};
static_assert(sizeof(ChunkRow) == 16, "an on-demand chunk row is 16 bytes");

// A counted list of 56-byte rows, each naming a primitive set in its first field.
struct SlotRow {
    PrimSet *set;
    uint8_t rest[48];
};
static_assert(sizeof(SlotRow) == 56, "a slot row is 56 bytes");
struct SlotList {
    int32_t count;
    SlotRow *rows;
};

constexpr int32_t ModeDbaseListCount = 646;

extern DbaseEntry HeroModelBank[HeroModelCount];
extern DbaseListRow ModeDbaseLists[ModeDbaseListCount];

void dbase_init_all();
void dbase_init(DbaseEntry *entry);
void dbase_asload_with_anims(DbaseEntry *entry, const char *const *names);
void dbase_load_textures(DbaseEntry *entry);
void dbase_load_textures_wait(DbaseEntry *entry);
void load_font();
void dbase_release(DbaseEntry *entry);
TextureRecord *dbase_texture_ptr(DbaseEntry *entry, uint32_t index);
ClutRecord *dbase_texture_entry(DbaseEntry *entry, int32_t i);
int dbase_set_textures(DbaseEntry *entry, uint8_t *file);
int dbase_set(DbaseEntry *entry, uint8_t *model, uint8_t *file);

// Completion steps, in the load queue's callback form (data, argument = the entry).
void dbase_asload_with_anims_texture_callback(void *block, void *entry);
void dbase_textures_loaded(void *block, void *entry);
void dbase_group_textures_loaded(void *block, void *entry);
void dbase_set_data(void *block, void *entry);
void dbase_asload_with_anims_callback(void *block, void *entry);
// Rows whose range is not inside the block, out of order, or too close to the resident part are
// left unlinked and unsplit; when the small nodes run out, that row and those before it stay
// unlinked inside the model block.
void dbase_setup_blocks(void *model, const char *const *names);

SmallNode *dbase_mesh_anim_name_load(DbaseEntry *entry, const char *name);
void *dbase_mesh_anim_name_loaded(DbaseEntry *entry, const char *name);
MeshAnimRow *dbase_mesh_anim_name_release(DbaseEntry *entry, const char *name);
int32_t dbase_mesh_anim_name_size(DbaseEntry *entry, const char *name);
void dbase_load_all_mesh_anims(DbaseEntry *entry);
void dbase_release_all_mesh_anims(DbaseEntry *entry);
SmallNode *dbase_mesh_anim_load(DbaseEntry *entry, int32_t i);
SmallNode *dbase_mesh_anim_rec_load(DbaseEntry *entry, MeshAnimRow *row);
MeshAnimRow *dbase_mesh_anim_release(DbaseEntry *entry, int32_t i);
MeshAnimRow *dbase_mesh_anim_rec_release(MeshAnimRow *row);
MeshAnimRow *dbase_mesh_anim_find(void *model, const char *name);
const char *name_list_find(const char *const *names, const MeshAnimRow *row);
// A small node owning a new low block filled with the row's range of an in-memory model image
// of bytes bytes; the row is linked to it. Null when the range is outside the image, or no node
// or room.
SmallNode *dbase_copy_block(MeshAnimRow *row, const uint8_t *image, int32_t bytes);

int dbase_anim_load(DbaseEntry *entry, int32_t i);
void *dbase_anim_ptr(DbaseEntry *entry, int32_t i);
void dbase_anim_release(DbaseEntry *entry, int32_t i);

void slotlist_mark(SlotList *list);
