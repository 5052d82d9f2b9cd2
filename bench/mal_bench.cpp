// The game heap's speed: taking and freeing blocks, the free-list walk, and compaction.
// "per_op" is the time of one allocation, one free or one block moved.
#include <benchmark/benchmark.h>

#include "game/core/mal.h"

namespace {

constexpr int MaxBlocks = 8192;
void *Slots[MaxBlocks]; // owner slots in static storage, within reach of the arena

benchmark::Counter per_op(double ops)
{
    return benchmark::Counter(ops, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

uint32_t block_bytes(int i) { return 16 + (uint32_t)(i * 37 % 61) * 16; } // 16 to 976 bytes

void lay_main_heap() { mal_init(&MainHeap, HeapArena + MAL_MAIN_START, MAL_MAIN_BYTES); }

// n owned blocks taken low, then freed in order (each free merges with the one below).
void BM_OwnedLowThenFree(benchmark::State &state)
{
    int n = (int)state.range(0);
    lay_main_heap();
    for (auto _ : state) {
        for (int i = 0; i < n; i++)
            mal_alloc_owned_low(block_bytes(i), &Slots[i], &MainHeap, 0);
        for (int i = 0; i < n; i++)
            mal_free(Slots[i], &MainHeap);
    }
    state.counters["per_op"] = per_op(2.0 * n);
}
BENCHMARK(BM_OwnedLowThenFree)->Arg(64)->Arg(1024);

// As above, but the odd blocks go first: the free list grows to n / 2 holes, and each free
// walks it to insert by size.
void BM_FreeIntoFragmentedList(benchmark::State &state)
{
    int n = (int)state.range(0);
    lay_main_heap();
    for (auto _ : state) {
        for (int i = 0; i < n; i++)
            mal_alloc_owned_low(block_bytes(i), &Slots[i], &MainHeap, 0);
        for (int i = 1; i < n; i += 2)
            mal_free(Slots[i], &MainHeap);
        for (int i = 0; i < n; i += 2)
            mal_free(Slots[i], &MainHeap);
    }
    state.counters["per_op"] = per_op(2.0 * n);
}
BENCHMARK(BM_FreeIntoFragmentedList)->Arg(64)->Arg(1024);

// A fixed block from the high end and its free, on a compact heap (the common load case,
// with mal_alloc's full compaction finding nothing to move).
void BM_AllocFixedFree(benchmark::State &state)
{
    lay_main_heap();
    for (auto _ : state) {
        void *p = mal_alloc(2048, &MainHeap);
        benchmark::DoNotOptimize(p);
        mal_free(p, &MainHeap);
    }
    state.counters["per_op"] = per_op(2);
}
BENCHMARK(BM_AllocFixedFree);

// Taking past k small holes: the first fit is found only at the end of the list.
void BM_TakePastHoles(benchmark::State &state)
{
    int k = (int)state.range(0);
    lay_main_heap();
    for (int i = 0; i < 2 * k; i++) {
        MalBlock *b = mal_take_low(64, &MainHeap);
        b->owner = -1;
        Slots[i] = mal_data(b);
    }
    for (int i = 0; i < 2 * k; i += 2)
        mal_free(Slots[i], &MainHeap); // k holes of 16 words, kept apart by fixed blocks
    for (auto _ : state) {
        MalBlock *b = mal_take_low(256, &MainHeap);
        b->owner = -1;
        mal_free(mal_data(b), &MainHeap);
    }
    state.counters["per_op"] = per_op(2);
}
BENCHMARK(BM_TakePastHoles)->Arg(16)->Arg(256)->Arg(2048);

// Full compaction of n owned blocks of which every other one was freed: n / 2 blocks move.
void BM_CompactHoles(benchmark::State &state)
{
    int n = (int)state.range(0);
    int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lay_main_heap();
        for (int i = 0; i < n; i++)
            mal_alloc_owned_low(block_bytes(i), &Slots[i], &MainHeap, 0);
        for (int i = 0; i < n; i += 2)
            mal_free(Slots[i], &MainHeap);
        state.ResumeTiming();
        mal_compact(&MainHeap);
        for (int i = 1; i < n; i += 2)
            bytes += block_bytes(i);
    }
    state.SetBytesProcessed(bytes);
    state.counters["per_op"] = per_op(n / 2);
}
BENCHMARK(BM_CompactHoles)->Arg(64)->Arg(1024)->Arg(8192);

// The per-frame step on a heap with nothing to move: what every displayed frame pays.
void BM_UpdateCompactHeap(benchmark::State &state)
{
    lay_main_heap();
    for (int i = 0; i < 1024; i++)
        mal_alloc_owned_low(block_bytes(i), &Slots[i], &MainHeap, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(mal_update(&MainHeap));
    state.counters["per_op"] = per_op(1);
}
BENCHMARK(BM_UpdateCompactHeap);

} // namespace
