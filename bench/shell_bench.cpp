// The shell's frame: one game step and one displayed frame of the module loop with no level
// loaded (the engine waiting on the level loader), as shell_update + shell_render_dcache.
// The budget is VSyncRate vertical blanks (33 ms); the engine's own share should be tiny.
#include <benchmark/benchmark.h>

#include "game/shell/shell.h"
#include "pc/host/platform.h"

namespace {

void BM_ShellFrame(benchmark::State &state)
{
    DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
    shell_init_heap();
    shell_start_engine();
    LogLevelLast = 40; // the titles' level line is not part of the measure
    for (auto _ : state) {
        shell_update();
        shell_render_dcache();
    }
    state.counters["frames"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShellFrame);

} // namespace
