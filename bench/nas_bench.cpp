// The object pass of one frame: 500 live objects, each with its main engine, an object data
// record and a motion record, walked over the active list with each object's update called.
// The updates move their engines, and every frame about one object in 32 ends itself and makes
// a new one in its place (kills and creates through the pool and the extension heap). The
// frame's budget is 33 ms; the object pass should take a small share of it.
#include <benchmark/benchmark.h>

#include "game/core/mal.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "render/layer/subpool.h"

namespace {

constexpr int32_t Objects = 500;
constexpr uint32_t T_MOVER = 0x0210;

// The countdown before the object ends itself, in its first general word.
void mover_init(NasObject *o)
{
    MotionRecord *m = AddMotion(o);
    o->data_ext = AddObject(o);
    if (!m || !o->data_ext || (o->error & 1)) {
        KillNAS(o);
        return;
    }
    const int32_t slot = (int32_t)(o - NasPool);
    m->h_speed = (int16_t)(slot % 17 - 8);
    m->v_speed = (int16_t)(slot % 5 - 2);
    o->general[0].i[0] = 1 + (slot * 7 + o->first_engine->position.x) % 64;
}

void mover_update(NasObject *o)
{
    MotionRecord *m = (MotionRecord *)FindExtension(o, EXT_MOTION);
    EngineRecord *e = o->first_engine;
    e->position.x += m->h_speed;
    e->position.z += m->v_speed;
    if (--o->general[0].i[0] <= 0) {
        const int32_t x = e->position.x & 1023, z = e->position.z & 1023;
        KillNAS(o);
        CreateNAS(x, 0, z, T_MOVER, NAS_CREATE_DEFAULT);
    }
}

const AstEntry BenchTable[] = {
    {0x0001, NullProc, NullProc},
    {0x0000, NullProc, NullProc},
    {T_MOVER, mover_init, mover_update},
};

// One object pass: each object's update in active order, the next link read before the call
// (an update may end its object). Objects made during the pass are appended behind the tail it
// started from and wait for the next frame.
void object_pass()
{
    NasObject *last = NASActiveTail;
    for (NasObject *o = NASActiveHead; o;) {
        NasObject *next = o->active_next;
        const bool end = o == last;
        if (o->status & NAS_ALIVE)
            o->update(o);
        if (end)
            break;
        o = next;
    }
}

void BM_ObjectPass(benchmark::State &state)
{
    mal_init(&MainHeap, HeapArena + MAL_MAIN_START, MAL_MAIN_BYTES);
    SetNasDefaults();
    subpool_init(1024);
    InitNasHeap(200 * 1024);
    FirstNas = 4;
    NasPoolUsed = NasPoolSlots = 4 + Objects + 16;
    nas_pool_alloc();
    ClearAllNasPool();
    ResetNasLists();
    ASTTable = BenchTable;
    ASTCount = 3;
    for (int32_t i = 0; i < Objects; i++)
        CreateNAS(i * 13 % 1024, 0, i * 29 % 1024, T_MOVER, NAS_CREATE_DEFAULT);
    int32_t live = 0;
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        live++;
    if (live != Objects)
        state.SkipWithError("the objects could not all be made");

    for (auto _ : state)
        object_pass();

    live = 0;
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        live++;
    state.counters["live"] = live;
    state.counters["objects"] = benchmark::Counter((double)state.iterations() * Objects, benchmark::Counter::kIsRate);
    KillEveryNas();
    ASTTable = EngineASTTable;
    ASTCount = AST_TABLE_ROWS;
}
BENCHMARK(BM_ObjectPass);

} // namespace
