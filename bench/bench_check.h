// A bench's check of what it measures (its output, the state it reached). A failed check skips
// the bench with the reason, as Google Benchmark shows it, and makes zp_bench's run end with
// exit code 1 once every bench asked for has run (bench_main.cpp), so a script or a person
// running the benches sees it. A bench that can't run here (no display, no test data) only skips.
//   bench_check_failed (state, why)    why is shown as given
//   bench_checks_failed () -> the checks that failed in this run
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>

void bench_check_failed(benchmark::State &state, const char *why);
int32_t bench_checks_failed();
