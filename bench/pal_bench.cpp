// Converting the European test disc's archive (94 MB: read twice, written once) from its file
// into a temporary folder, the work a European player's first start does once; and reordering
// an interface picture file, which a language change does for each interface entry.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/pal.h"

namespace {

void BM_ConvertTheEuropeanTestDisc(benchmark::State &state)
{
    char name[] = "/tmp/pal_bench.XXXXXX";
    if (!mkdtemp(name)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string from = ZP_TESTDATA_DIR "/europe-disc/ZIBBPLOM.DAT", to = std::string(name) + "/ZIBBPLOM.DAT";
    for (auto _ : state) {
        const char *error = pal_convert_file(from.c_str(), to.c_str(), nullptr);
        if (error) {
            state.SkipWithError(error);
            break;
        }
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)PalDatSize * 2);
    std::filesystem::remove_all(name);
}
BENCHMARK(BM_ConvertTheEuropeanTestDisc)->Unit(benchmark::kMillisecond);

void BM_ReorderAnInterfaceFile(benchmark::State &state)
{
    // 42 pictures of 32 x 32 behind a 32-byte head.
    std::vector<uint8_t> f(32 + 42 * (20 + 32 * 32 * 2), 0);
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; i++)
            f[at + i] = (uint8_t)(v >> (8 * i));
    };
    put(0, 8, 4);
    put(4, (uint32_t)f.size(), 4);
    put(8, 42, 2);
    put(12, 20, 4);
    for (size_t p = 0, at = 32; p < 42; p++, at += 20 + 32 * 32 * 2) {
        put(at, 32, 2);
        put(at + 2, 32, 2);
    }
    for (auto _ : state) {
        int32_t size = 0;
        uint8_t *m = pal_reorder(f.data(), (int32_t)f.size(), PalInterfaceOrder, PalInterfaceOrderCount, &size);
        benchmark::DoNotOptimize(m);
        std::free(m);
    }
}
BENCHMARK(BM_ReorderAnInterfaceFile);

} // namespace
