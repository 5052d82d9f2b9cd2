// The sound engine's mix with every voice sounding: 24 effect notes and 24 song notes, all
// sent to the reverb (the echo preset), in the audio device's chunks of 1024 frames.
// core_share is the share of one core the mix takes at 44100 frames a second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "sound/engine.h"
#include "tools/testdata/testdata.h"

namespace {

void BM_Mix48VoicesWithReverb(benchmark::State &state)
{
    audio_restart();
    TdTone tone = TdBankTones[0];
    tone.reverb = 1;
    TdBank b = TdTestBank;
    b.tones = &tone;
    b.tone_count = 1;
    b.programs = 1;
    std::vector<uint8_t> header((size_t)td_vab_header_bytes(1)), body((size_t)td_vab_body_bytes(b));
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
    std::vector<uint8_t> seq(15 + track.size());
    td_seq_write(seq.data(), (int32_t)seq.size(), 480, 500000, track.data(), (int32_t)track.size());
    audio_song_open(seq.data(), (int32_t)seq.size(), 1);
    audio_song_play(1, 1, 0);
    audio_reverb_type(7);
    audio_reverb_depth(100, 100);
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
