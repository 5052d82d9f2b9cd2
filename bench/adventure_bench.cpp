// A whole adventure from the titles, as its test runs it (tests/pc/adventure_run_test.cpp): the
// built program headless, unpaced and drawing nothing (--no-window --no-draw --turbo
// --adventure), until "adventure: nothing left to win". One run; its wall time is the measure
// (the target: under 10 minutes on the project's machine), "vblanks" the run's length and
// "vblanks_per_s" its pace. A run that doesn't end so is reported as an error.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib> // mkdtemp
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/bench_check.h"

extern char **environ;

namespace {

// The run's standard output goes to a file of its own; its last lines tell how it ended.
bool run_adventure(const std::string &folder, std::string *last, long *vblanks)
{
    const std::string out = folder + "/out.txt", saves = folder + "/saves";
    const char *argv[] = {ZP_PROGRAM,  "--no-window", "--no-draw", "--turbo",     "--frames", "60000000",
                          "--saves",   saves.c_str(), "--adventure", "--data",   ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT",
                          nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int spawned = posix_spawn(&pid, ZP_PROGRAM, &actions, nullptr, (char *const *)argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    FILE *f = std::fopen(out.c_str(), "r");
    if (!f)
        return false;
    char line[512];
    bool done = false;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "adventure: nothing left to win", 30) == 0)
            done = true;
        long v;
        if (std::sscanf(line, "adventure: vblank %ld", &v) == 1)
            *vblanks = v;
        *last = line;
    }
    std::fclose(f);
    return done && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_WholeAdventure(benchmark::State &state)
{
    char folder[] = "/tmp/zp-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    long vblanks = 0;
    for (auto _ : state) {
        std::string last;
        if (!run_adventure(folder, &last, &vblanks))
            bench_check_failed(state, ("the adventure didn't end with nothing left to win: " + last).c_str());
    }
    state.counters["vblanks"] = (double)vblanks;
    state.counters["vblanks_per_s"] = benchmark::Counter((double)vblanks, benchmark::Counter::kIsRate);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_WholeAdventure)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace
