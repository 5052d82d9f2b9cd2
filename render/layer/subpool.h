// The sub-object pool and the engines' sub-object lists.
//
// Pool
//   subpool_init (count)            count sub-objects (208 bytes each) from the main heap as the
//                                   free pool; an empty pool when the heap has no room
//   subpool_free ()                 gives the pool's block back and forgets the pool
//   SubPoolFree                     sub-objects left in the pool
// Lists (each piece taken is a copy of SubEngineTemplate, render/layer/subobject.h)
//   eng_add_subs (engine, n), eng_add_subs_n (engine, n) -> taken
//                                   up to n pieces appended to the engine's list and counted in
//                                   its sub_count; 0 when the pool is empty
//   subs_alloc_list (first, last, n) -> taken   the same for a bare list held in two slots
//   kill_subs (first)               each piece's release callback, then its callbacks and flags
//                                   cleared; the records stay where they are
//   subs_release (first, last)      kill_subs, then the chain goes back to the pool
//   subs_init_array (engine or null, n, array)   n (at least 1) template copies laid over a
//                                   caller's array, linked in order; with an engine they become
//                                   its list
//   eng_release_subs (engine)       subs_release of its list; the list and count cleared
//   sub_nth (n, first)              the piece n links after first
// Engines
//   eng_kill (engine)               calls its release function
//   eng_render (engine)             calls its render function
//   eng_release_subs_sfx (engine)   the default release: stops the engine's voice, releases its
//                                   pieces, clears the list and the count
//   eng_render_subs (engine)        the default render: RenderState's engine := it; when visible
//                                   (0x8000) with pieces, the engine matrix (gfx_object_matrix),
//                                   then each piece's draw callback under its owner mark
// Default callbacks
//   draw_object (sub, matrix, flags) (render/layer/model.h), sub_release_none (sub)
//
// Game thread only.
#pragma once
#include <cstdint>

#include "render/engine.h"
#include "render/layer/model.h"
#include "render/layer/subobject.h"

extern int32_t SubPoolFree;

void subpool_init(int32_t count);
void subpool_free();

int32_t eng_add_subs(EngineRecord *engine, int32_t n);
int32_t eng_add_subs_n(EngineRecord *engine, int32_t n);
int32_t subs_alloc_list(SubObject **first, SubObject **last, int32_t n);
void kill_subs(SubObject *first);
void subs_release(SubObject *first, SubObject *last);
void subs_init_array(EngineRecord *engine, int32_t n, SubObject *array);
void eng_release_subs(EngineRecord *engine);
SubObject *sub_nth(int32_t n, SubObject *first);

void eng_kill(EngineRecord *engine);
void eng_render(EngineRecord *engine);
void eng_release_subs_sfx(EngineRecord *engine);
void eng_render_subs(EngineRecord *engine);

void sub_release_none(SubObject *sub);
