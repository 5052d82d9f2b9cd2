// The sound engine's mix with every voice sounding: 24 effect notes and 24 song notes, all
// sent to the reverb (the echo preset), in the audio device's chunks of 1024 frames.
// core_share is the share of one core the mix takes at 44100 frames a second. Before it times
// anything the bench mixes the scene's first 64 chunks and compares them with the output
// recorded for it: a faster mix must sound the same to the sample, or the bench fails and
// zp_bench ends with exit code 1.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_check.h"
#include "sound/engine.h"
#include "tools/testdata/testdata.h"

namespace {

// The recorded output: FNV-1a over the first 64 chunks' samples, left then right.
constexpr uint64_t BusyMixPrint = 0x4d5799442b7da759ull;
constexpr int32_t PrintChunks = 64;

// The engine emptied and every voice started; seq holds the song (the engine reads it).
void busy_engine(std::vector<uint8_t> &header, std::vector<uint8_t> &body, std::vector<uint8_t> &seq)
{
    audio_restart();
    TdTone tone = TdBankTones[0];
    tone.reverb = 1;
    TdBank b = TdTestBank;
    b.tones = &tone;
    b.tone_count = 1;
    b.programs = 1;
    header.assign((size_t)td_vab_header_bytes(1), 0);
    body.assign((size_t)td_vab_body_bytes(b), 0);
    td_vab_write(b, header.data(), body.data());
    for (int slot = 0; slot < 2; slot++) {
        audio_bank_open(header.data(), (int32_t)header.size(), slot);
        audio_bank_load(body.data(), (int32_t)body.size(), slot);
    }
    for (int i = 0; i < 24; i++)
        audio_note_on(0, 0, 0, 48 + i, 0, 100, 100);
    // Song slot 1: 24 notes at once that hold for ever.
    std::vector<uint8_t> track;
    for (int k = 0; k < 24; k++)
        track.insert(track.end(), {0x00, 0x91, (uint8_t)(40 + k), 100});
    track.insert(track.end(), {0x83, 0xFF, 0xFF, 0x7F, 0xFF, 0x2F, 0x00});
    seq.assign(15 + track.size(), 0);
    td_seq_write(seq.data(), (int32_t)seq.size(), 480, 500000, track.data(), (int32_t)track.size());
    audio_song_open(seq.data(), (int32_t)seq.size(), 1);
    audio_song_play(1, 1, 0);
    audio_reverb_type(7);
    audio_reverb_depth(100, 100);
}

uint64_t busy_mix_print()
{
    std::vector<uint8_t> header, body, seq;
    busy_engine(header, body, seq);
    std::vector<int16_t> out(2048);
    uint64_t h = 14695981039346656037ull;
    for (int32_t c = 0; c < PrintChunks; c++) {
        audio_mix(out.data(), 1024);
        for (int16_t s : out)
            for (int32_t b = 0; b < 2; b++) {
                h ^= (uint8_t)((uint16_t)s >> (8 * b));
                h *= 1099511628211ull;
            }
    }
    audio_restart();
    return h;
}

void BM_Mix48VoicesWithReverb(benchmark::State &state)
{
    static const uint64_t print = busy_mix_print();
    if (print != BusyMixPrint) {
        char why[128];
        std::snprintf(why, sizeof why, "the mix's output changed: expected %016llx, got %016llx",
                      (unsigned long long)BusyMixPrint, (unsigned long long)print);
        bench_check_failed(state, why);
        return;
    }
    std::vector<uint8_t> header, body, seq;
    busy_engine(header, body, seq);
    std::vector<int16_t> out(2048);
    audio_mix(out.data(), 1);
    uint8_t states[24];
    audio_voice_states(states);
    for (auto _ : state) {
        audio_mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["core_share"] =
        benchmark::Counter((double)state.iterations() * 1024 / 44100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed((int64_t)state.iterations() * 1024);
    audio_restart();
}
BENCHMARK(BM_Mix48VoicesWithReverb);

} // namespace
