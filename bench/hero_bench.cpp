// One hero step of four heroes in a loaded level (level 5 of the test archive, quick load):
// the queued hits, the counting, the timers, the movement hooks and the shadows of heroes 0 to
// 3, and the winner rule. A hit is queued on each hero every 64 steps so that the hit path
// runs; the no-death cheat keeps all four in play.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/hero/herohooks.h"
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

void BM_HeroStep(benchmark::State &state)
{
    DataPath = archive_path();
    overlays_init();
    maths_init();
    settings_defaults();
    settings()->skip_loading = 1;
    mal_init(&MainHeap, HeapArena + MAL_MAIN_START, MAL_MAIN_BYTES);
    init_file();
    ResetGameState();
    GameInfoState.LevelNumber = 5;
    FirstBootDone = 0;
    process_control_init(&ProcessControl, nullptr);
    process_control_init(&LoadingControl, nullptr);
    InitLevelLoad();
    UpdateLevelLoad();
    loader_drain();
    if (LevelLoadStage != 9 || !Heroes[3].model_engine) {
        state.SkipWithError("the level or its heroes didn't load");
        return;
    }
    GameInfoState.GameKind = 1;
    GameInfoState.CheatFlags = 0x0002;
    int32_t n = 0;
    for (auto _ : state) {
        if ((++n & 63) == 0)
            for (int32_t h = 0; h < 4; h++)
                HeroTakeHit(h, 0, (h + 1) & 3, 0x0001, 0);
        ProcessHeroes();
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    QuitLevelLoad();
}
BENCHMARK(BM_HeroStep)->Unit(benchmark::kNanosecond);

} // namespace
