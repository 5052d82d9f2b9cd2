// Making a pack hero: the test figure grown to the most vertices a pack may have (4096) made
// whole from its files (hero.glb read, skinned, its on-foot model with smoothed normals, every
// later kind tried over the test archive), and a made hero's eleven kinds loaded back from the
// hero cache, which is what every later start does instead.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "heroes/follow/pack_follow.h"
#include "heroes/make/pack_make.h"
#include "heroes/make/pack_slots.h"
#include "platform/data/archive.h"
#include "platform/data/herocache.h"
#include "platform/data/mods.h"
#include "pc/host/platform.h"
#include "tools/testdata/heropack.h"

namespace {

std::string Root;

bool set_up()
{
    if (!Root.empty())
        return true;
    char name[] = "/tmp/pack_make_bench.XXXXXX";
    if (!mkdtemp(name))
        return false;
    Root = name;
    std::atexit([] { std::filesystem::remove_all(Root); });
    setenv("ZIBBOPLOM_USER_FOLDER", Root.c_str(), 1);
    DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
    TdHeroPack form;
    form.extra_vertices = 4096 - TdHeroBones * TdHeroBoxVertices;
    if (!td_write_hero_pack((Root + "/mods/big/heroes/blue_fox").c_str(), form))
        return false;
    mods_only_in((Root + "/mods").c_str());
    mods_turn_on("big");
    mods_scan();
    pack_heroes_scan();
    return HeroDefs[1] != nullptr;
}

void free_files(MadeFiles &files)
{
    for (MadeFileSet &f : files.kinds) {
        std::free(f.texture);
        std::free(f.model);
    }
    files = {};
}

void BM_MakeAPackOf4096Vertices(benchmark::State &state)
{
    if (!set_up()) {
        state.SkipWithError("no pack");
        return;
    }
    setenv("ZIBBOPLOM_HERO_CACHE", "0", 1);
    // The making's log lines go nowhere while it is timed.
    std::fflush(stdout);
    const int out = dup(1);
    std::FILE *null = std::fopen("/dev/null", "w");
    if (null)
        dup2(fileno(null), 1);
    for (auto _ : state) {
        MadeFiles files = {};
        benchmark::DoNotOptimize(make_pack(0, &files));
        free_files(files);
    }
    std::fflush(stdout);
    dup2(out, 1);
    close(out);
    if (null)
        std::fclose(null);
    unsetenv("ZIBBOPLOM_HERO_CACHE");
}
BENCHMARK(BM_MakeAPackOf4096Vertices)->Unit(benchmark::kMillisecond);

void BM_LoadElevenKindsFromTheCache(benchmark::State &state)
{
    if (!set_up()) {
        state.SkipWithError("no pack");
        return;
    }
    herocache_reset();
    const uint64_t key = herocache_key(0x1234);
    uint8_t *firsts[11], *seconds[11];
    int32_t fs[11], ss[11];
    for (int k = 0; k < 11; k++) {
        fs[k] = 40000;
        ss[k] = 300000;
        firsts[k] = (uint8_t *)std::calloc(1, (size_t)fs[k]);
        seconds[k] = (uint8_t *)std::calloc(1, (size_t)ss[k]);
    }
    herocache_save(key, 11, firsts, fs, seconds, ss);
    for (int k = 0; k < 11; k++) {
        std::free(firsts[k]);
        std::free(seconds[k]);
    }
    for (auto _ : state) {
        if (!herocache_load(key, 11, firsts, fs, seconds, ss)) {
            state.SkipWithError("not loaded");
            break;
        }
        for (int k = 0; k < 11; k++) {
            std::free(firsts[k]);
            std::free(seconds[k]);
        }
    }
}
BENCHMARK(BM_LoadElevenKindsFromTheCache)->Unit(benchmark::kMillisecond);

} // namespace
