// A whole level load from the test archive: the level-load process's init and every stage
// (quick load, as --skip-loading runs it) of the titles, with the heroes' models, the panel and
// the font read through the load queue. "heap_bytes" is the main heap in use once loaded.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/level/levelload.h"
#include "game/load/loader.h"
#include "game/shell/gameinfo.h"
#include "game/shell/process.h"
#include "pc/overlays.h"
#include "pc/platform.h"
#include "pc/settings.h"

namespace {

const char *archive_path()
{
    static char path[1100];
    const char *dir = std::getenv("ZP_TESTDATA_DIR");
#ifdef ZP_TESTDATA_DIR
    if (!dir)
        dir = ZP_TESTDATA_DIR;
#endif
    std::snprintf(path, sizeof path, "%s/usa/ZIBBPLOM.DAT", dir ? dir : ".");
    return path;
}

void BM_LevelLoad(benchmark::State &state)
{
    DataPath = archive_path();
    overlays_init();
    maths_init();
    settings_defaults();
    settings()->skip_loading = 1;
    mal_init(&MainHeap, HeapArena + MAL_MAIN_START, MAL_MAIN_BYTES);
    init_file();
    int64_t used = 0;
    for (auto _ : state) {
        ResetGameState();
        GameInfoState.LevelNumber = (int16_t)state.range(0);
        FirstBootDone = 0;
        process_control_init(&ProcessControl, nullptr);
        process_control_init(&LoadingControl, nullptr);
        InitLevelLoad();
        UpdateLevelLoad();
        loader_drain();
        if (LevelLoadStage != 9)
            state.SkipWithError("the level didn't load");
        mal_count_free(&MainHeap);
        used = (int64_t)MAL_MAIN_BYTES - MalFreeBytes;
        QuitLevelLoad();
    }
    state.counters["heap_bytes"] = (double)used;
}
BENCHMARK(BM_LevelLoad)->Arg(5)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace
