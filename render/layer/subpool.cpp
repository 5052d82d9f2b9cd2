// The sub-object pool, the engines' sub-object lists and their drawing.
#include "render/layer/subpool.h"

#include <cstring>

#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "render/layer/draw.h"
#include "render/layer/draw_outside.h"
#include "render/layer/prims.h"
#include "render/layer/view.h"
#include "render/layer/xform.h"
#include "sound/sound.h"

// Hands out fixed-size sub-objects from one heap block through a free list and keeps them in
// doubly linked lists that engines own. A piece leaves the head of the free list as a copy of the
// template, joins the tail of a list and goes back to the head on release, with SubPoolFree
// following each move. Until subpool_init has laid a pool, requests for pieces take nothing.
// Drawing walks an engine's list with one matrix built for the whole engine.
OVL_GAME static SubObject *SubPoolBlock; // the pool's block in the main heap, null when none
OVL_GAME static SubObject *SubFreeList;  // linked through next
OVL_GAME int32_t SubPoolFree;
OVL_GAME SubObject SubEngineTemplate;

// The main heap is laid afresh before every level load, which drops an older pool's block
// with it, so the pool is simply laid again here.
void subpool_init(int32_t count)
{
    // Cleared ahead of both early returns, so a count of 0 or a failed allocation leaves an empty
    // pool, not stale pointers.
    SubPoolBlock = nullptr;
    SubFreeList = nullptr;
    SubPoolFree = 0;
    if (count <= 0)
        return;
    SubObject *pool = (SubObject *)mal_alloc((uint32_t)count * sizeof(SubObject), &MainHeap);
    if (!pool)
        return;
    std::memset((void *)pool, 0, (size_t)count * sizeof(SubObject));
    // Linked from the back so that pieces are handed out in address order: with count 3 the head
    // ends as pool[0], then pool[1], pool[2].
    for (int32_t i = count - 1; i >= 0; i--) {
        pool[i].next = SubFreeList;
        SubFreeList = &pool[i];
    }
    SubPoolBlock = pool;
    SubPoolFree = count;
}

// Runs no release callbacks. Pieces still in engine lists lie inside this block, so those lists
// must be released first.
void subpool_free()
{
    if (SubPoolBlock)
        mal_free(SubPoolBlock, &MainHeap);
    SubPoolBlock = nullptr;
    SubFreeList = nullptr;
    SubPoolFree = 0;
}

// Appends at the tail; an empty list needs both slots null, since *last alone decides whether
// *first is set. A short pool gives a partial result: n 5 with 2 pieces free links 2 and returns
// 2.
int32_t subs_alloc_list(SubObject **first, SubObject **last, int32_t n)
{
    int32_t taken = 0;
    while (taken < n && SubFreeList) {
        SubObject *s = SubFreeList;
        // The free list must move on before the template copy overwrites this piece's next.
        SubFreeList = s->next;
        SubPoolFree--;
        std::memcpy((void *)s, &SubEngineTemplate, sizeof *s);
        s->next = nullptr;
        s->prev = *last;
        if (*last)
            (*last)->next = s;
        else
            *first = s;
        *last = s;
        taken++;
    }
    return taken;
}

int32_t eng_add_subs(EngineRecord *engine, int32_t n)
{
    int32_t taken = subs_alloc_list(&engine->first_sub, &engine->last_sub, n);
    engine->sub_count = (uint16_t)(engine->sub_count + taken);
    return taken;
}

int32_t eng_add_subs_n(EngineRecord *engine, int32_t n)
{
    return eng_add_subs(engine, n);
}

// Touches neither the links nor the free list, so it also suits pieces that lie in a caller's
// array. A release callback must leave next intact, as it is read afterwards.
void kill_subs(SubObject *first)
{
    for (SubObject *s = first; s; s = s->next) {
        if (s->release)
            s->release(s);
        s->draw = nullptr;
        s->release = nullptr;
        s->flags = 0;
    }
}

// Walks to the null next; the second argument is not used. Only pool pieces may come here, since
// each one joins the free list.
void subs_release(SubObject *first, SubObject *)
{
    for (SubObject *s = first; s;) {
        SubObject *next = s->next; // read first: the piece goes back to the pool below
        if (s->release)
            s->release(s);
        s->draw = nullptr;
        s->release = nullptr;
        s->flags = 0;
        s->prev = nullptr;
        s->next = SubFreeList;
        SubFreeList = s;
        SubPoolFree++;
        s = next;
    }
}

// A count of 0 or less lays one piece (callers always ask for at least one).
void subs_init_array(EngineRecord *engine, int32_t n, SubObject *array)
{
    if (n < 1)
        n = 1;
    for (int32_t i = 0; i < n; i++) {
        std::memcpy((void *)&array[i], &SubEngineTemplate, sizeof array[i]);
        array[i].prev = i > 0 ? &array[i - 1] : nullptr;
        array[i].next = i + 1 < n ? &array[i + 1] : nullptr;
    }
    // The engine's previous list is overwritten, not released.
    if (engine) {
        engine->first_sub = array;
        engine->last_sub = &array[n - 1];
        engine->sub_count = (uint16_t)n;
    }
}

void eng_release_subs(EngineRecord *engine)
{
    subs_release(engine->first_sub, engine->last_sub);
    engine->first_sub = engine->last_sub = nullptr;
    engine->sub_count = 0;
}

// An n of 0 or less gives first itself; running past the end gives null.
SubObject *sub_nth(int32_t n, SubObject *first)
{
    for (; first && n > 0; n--)
        first = first->next;
    return first;
}

void eng_kill(EngineRecord *engine)
{
    if (engine->release)
        engine->release(engine);
}

void eng_render(EngineRecord *engine)
{
    if (engine->render)
        engine->render(engine);
}

void eng_release_subs_sfx(EngineRecord *engine)
{
    if (engine->sound_voice)
        StopSfx((SfxVoice *)engine->sound_voice);
    eng_release_subs(engine);
}

void eng_render_subs(EngineRecord *engine)
{
    // Set even for an engine that is hidden or has no pieces.
    RenderState.engine = engine;
    if (!(engine->flags & ENG_VISIBLE) || !engine->first_sub)
        return;
    const Matrix *m = gfx_object_matrix(engine->flags, &engine->position, &engine->rs);
    // next is read after the draw callback, so a callback must not release its own piece.
    for (SubObject *s = engine->first_sub; s; s = s->next)
        if (s->draw) {
            draw_owner(s);
            s->draw(s, m, engine->flags);
            draw_owner(nullptr);
        }
}

void sub_release_none(SubObject *)
{
}
