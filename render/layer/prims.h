// The primitive pools: ready-made FacePrim copies of model parts, double-buffered by frame
// parity, and the sprite prims of single-quad map pieces.
//
// Pools
//   PrimCounts, DefaultLevelConfig   {sets, links, nodes}: 128, 512, 32 (a scene's own
//                              counts are in its level config, game/level/scene.h)
//   prims_init (counts)      a new layout (level, scene, restart): the draw heap laid afresh over
//                            the arena's last 16 MiB, then the three pools from the main heap
//                            (and makes prims_empty_back the main heap's MalGiveBackRoom)
//   prims_forget ()          the heaps were laid again (game/shell/shell_heap.cpp): every pool
//                            and list is forgotten; nothing is freed
//   prims_update ()          once per displayed frame, right after FrameCount advances: copies
//                            left over at 16 consecutive updates of their half are given back
//   prims_empty ()           every copy of every set, both halves
//   prims_empty_back ()      every copy of the half the current frame does not draw into
//   model_prims_begin (part, flags) -> the part's FacePrim copy for this drawing (one per face),
//                            null when no set, node, link or draw-heap room can be had
// Building copies (the model part is a part record of a loaded model: link at 0, face count at
// 8, strips at 0x14, uv indices 0x18, texture words 0x1C, colour words 0x20, each offset from its
// own field; colour and uv tables and the texture set from RenderState's entry)
//   face_prim_alloc (part, list, other, part, rewrite colours), primnode_alloc (part, list)
//   prim_write_uvs (part, copy), faces_write_colors (part, copy),
//   faces_write_uvs_colors (part, copy), faces_write_colors_dq (part, copy, -, flags)
// List steps
//   primlist_reset (list, kind), primlist_release (list, kind), primlist_clear (list),
//   primlist_pop (list), primlist_pop_b (list), primnodes_free (chain),
//   primset_alloc (part, kind), primset_invalidate (part)
// Sprite prims
//   primpool_init (count), new_sprim () -> body or null, release_sprim (body), primpool_age (),
//   primpool_release_all (), primpool_free ()
//   prim_create_entity_single (entity, body)       fills a body once from a single-quad entity
//   prim_colour_poly (entity, body, -, flags)      its colours and mode again, each frame
//
// Every shortage is silent: the caller checks for null. Game thread only.
#pragma once
#include <cstdint>

#include "render/layer/draw.h"

struct PrimCounts {
    int32_t sets;
    int32_t links;
    int32_t nodes;
};

// Nodes of a PrimList: a PrimNode (copies inside) or a PrimLink (a draw-heap block); both
// start with the chain link.
struct PrimEntry {
    PrimEntry *next;
};
struct PrimNode {
    PrimEntry link;
    FacePrim prims[2];
};
struct PrimLink {
    PrimEntry link;
    FacePrim *block; // owner slot of the draw-heap block of face-count prims, null none
};

struct PrimList {
    int32_t age;      // consecutive updates with copies left over
    PrimEntry *head;
    PrimEntry *tail;
    PrimEntry *spare; // the first node not reused since the last update
    PrimEntry *last;  // the last node reused, null when none yet
};

enum : int32_t { PRIM_PLAIN = 0, PRIM_RECOLOURED = 1 };

struct PrimSet {
    PrimSet *next;
    PrimList lists[2][2]; // [half: even, odd frames][PRIM_PLAIN, PRIM_RECOLOURED]
    int16_t kind;         // 1: more than 2 faces (PrimLink copies), 0: PrimNode copies
    int16_t release;      // 1 once the part's model is released
};

struct SpritePrim {
    SpritePrim *next;
    int32_t countdown;
    FacePrim body;
};

struct PrimPoolRecord {
    SpritePrim *free;
    SpritePrim *block;
    SpritePrim *aging;
    int32_t count; // records in the block
};

extern const PrimCounts DefaultLevelConfig;
extern PrimCounts PrimsConfig;   // the counts of the last layout
extern int32_t PrimsGeneration;  // layouts made so far
extern PrimSet *PrimSetPool, *PrimSetFree, *PrimSetList;
extern PrimNode *PrimNodePool;
extern PrimLink *PrimLinkPool;
extern PrimEntry *PrimNodeFree, *PrimLinkFree;
extern PrimPoolRecord PrimPool;

// Pools
void prims_init(const PrimCounts *counts);
void prims_forget();
void prims_update();
void prims_empty();
void prims_empty_back();
FacePrim *model_prims_begin(uint8_t *part, uint32_t flags);

// Building copies
FacePrim *face_prim_alloc(uint8_t *part, PrimList *list, PrimList *other, uint8_t *part2, int32_t rewrite_colours);
FacePrim *primnode_alloc(uint8_t *part, PrimList *list);
void prim_write_uvs(const uint8_t *part, FacePrim *copy);
void faces_write_colors(const uint8_t *part, FacePrim *copy);
void faces_write_uvs_colors(const uint8_t *part, FacePrim *copy);
void faces_write_colors_dq(const uint8_t *part, FacePrim *copy, int32_t unused, uint32_t flags);

// List steps
void primlist_reset(PrimList *list, int32_t kind);
void primlist_release(PrimList *list, int32_t kind);
void primlist_clear(PrimList *list);
PrimEntry *primlist_pop(PrimList *list);
PrimEntry *primlist_pop_b(PrimList *list);
void primnodes_free(PrimEntry *chain);
PrimSet *primset_alloc(uint8_t *part, int32_t kind);
void primset_invalidate(uint8_t *part);

// Sprite prims
void primpool_init(int32_t count);
FacePrim *new_sprim();
void release_sprim(FacePrim *body);
void primpool_age();
void primpool_release_all();
void primpool_free();
void prim_create_entity_single(const uint8_t *entity, FacePrim *body);
void prim_colour_poly(const uint8_t *entity, FacePrim *body, int32_t unused, uint32_t flags);
