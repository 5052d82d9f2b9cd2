// The sub-object pool and the engines' sub-object lists.
//
// Pool
//   subpool_init (count)            count sub-objects (208 bytes each) from the main heap as the
//                                   free pool; an empty pool when the heap has no room
//   subpool_free ()                 gives the pool's block back and forgets the pool
//   SubPoolFree                     sub-objects left in the pool
// Lists (each piece taken is a copy of SubEngineTemplate, game/objects/nas.h)
//   eng_add_subs (engine, n), eng_add_subs_n (engine, n) -> taken
//                                   up to n pieces appended to the engine's list and counted in
//                                   its sub_count; 0 when the pool is empty
//   subs_alloc_list (first, last, n) -> taken   the same for a bare list held in two slots
//   subs_release (first, last)      runs each piece's release callback, then returns the chain
//                                   to the pool
// Engines
//   eng_kill (engine)               calls its release function
//   eng_render (engine)             calls its render function
//   eng_release_subs_sfx (engine)   the default release: stops the engine's voice, releases its
//                                   pieces, clears the list and the count
//   eng_render_subs (engine)        the default render: when visible (0x8000), each piece's draw
//                                   callback with the engine's matrix and flags
// Default callbacks
//   draw_object (sub, matrix, flags), sub_release_none (sub)
//
// A stand-in until the drawing layer lands: the pool and lists are real, nothing is drawn yet.
// Game thread only.
#pragma once
#include <cstdint>

#include "game/load/engine.h"
#include "render/subobject.h"

extern int32_t SubPoolFree;

void subpool_init(int32_t count);
void subpool_free();

int32_t eng_add_subs(EngineRecord *engine, int32_t n);
int32_t eng_add_subs_n(EngineRecord *engine, int32_t n);
int32_t subs_alloc_list(SubObject **first, SubObject **last, int32_t n);
void subs_release(SubObject *first, SubObject *last);

void eng_kill(EngineRecord *engine);
void eng_render(EngineRecord *engine);
void eng_release_subs_sfx(EngineRecord *engine);
void eng_render_subs(EngineRecord *engine);

void draw_object(SubObject *sub, const Matrix *matrix, uint32_t flags);
void sub_release_none(SubObject *sub);
