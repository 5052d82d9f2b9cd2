// The load queue's speed: one level's files read from the test archive through the queue and
// drained with the load points' loop (the files of ten asset entries plus one six-file level
// group, split into one block per file). "bytes_per_second" counts the files' bytes.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "game/load/loader.h"
#include "game/core/mal.h"
#include "level_fixture.h"

namespace {

struct BankFiles {
    int32_t model, texture;
};
const BankFiles Bank[] = {
#include "game/load/model_bank.inc"
};

void *Slots[32]; // owner slots in static storage, within reach of the arena
const GroupMember NoMembers[] = {{nullptr, nullptr, nullptr}};
FileGroupRecord Level = {&FileGroups[646], NoMembers};

// The test archive that the build writes, or none when it isn't there.
const char *existing_archive()
{
    const char *path = benchfix::archive_path();
    std::FILE *f = std::fopen(path, "rb");
    if (!f)
        return nullptr;
    std::fclose(f);
    return path;
}

void BM_LevelThroughTheQueue(benchmark::State &state)
{
    DataPath = existing_archive();
    if (!DataPath) {
        state.SkipWithError("no test archive (set ZP_TESTDATA_DIR to the build's testdata folder)");
        return;
    }
    init_file();
    int64_t bytes = Level.group->total;
    for (int e = 11; e <= 20; e++)
        bytes += DatIndex[Bank[e].model].size + DatIndex[Bank[e].texture].size;
    for (auto _ : state) {
        mal_init(&MainHeap, HeapArena + MAL_MAIN_START, MAL_MAIN_BYTES);
        int n = 0;
        for (int e = 11; e <= 20; e++) {
            load_file(&DatIndex[Bank[e].texture], &Slots[n++]);
            load_file(&DatIndex[Bank[e].model], &Slots[n++]);
        }
        queue_group_load(&Level);
        loader_drain();
        benchmark::DoNotOptimize(Slots[n - 1]);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["files_per_second"] = benchmark::Counter(26.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LevelThroughTheQueue)->Unit(benchmark::kMillisecond);

} // namespace
