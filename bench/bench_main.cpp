// zp_bench's main: Google Benchmark's own run of the benches asked for, then exit code 1 when a
// bench's check of what it measures failed (bench_check.h), 0 otherwise.
#include <cstdio>

#include "bench/bench_check.h"
#include "game/front/frontscreens.h"
#include "pc/hookup.h"

namespace {
int32_t Failed;
}

void bench_check_failed(benchmark::State &state, const char *why)
{
    Failed++;
    std::fprintf(stderr, "zp_bench: a check failed: %s\n", why);
    state.SkipWithError(why);
}

int32_t bench_checks_failed()
{
    return Failed;
}

int main(int argc, char **argv)
{
    hook_up_layers(); // as the program's start-up does
    FrontRegisterScreens(); // the front's part of the engine's tables, the same way
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (Failed) {
        std::fprintf(stderr, "zp_bench: %d check%s of what was measured failed\n", (int)Failed, Failed == 1 ? "" : "s");
        return 1;
    }
    return 0;
}
