// The busiest sound scene the sound tests and the mix bench play: the engine emptied, then every
// voice sounding, 24 effect notes of one tone (bank slot 0) and 24 held notes of a song (slot 1,
// the same bank), all sent to the reverb's echo preset. The bank's bytes and the song stay in the
// caller's vectors while the engine reads them.
#pragma once
#include <cstdint>
#include <vector>

#include "sound/engine.h"
#include "tools/testdata/testdata.h"

inline void td_busy_sound_start(std::vector<uint8_t> &header, std::vector<uint8_t> &body, std::vector<uint8_t> &seq)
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
    for (int32_t slot = 0; slot < 2; slot++) {
        audio_bank_open(header.data(), (int32_t)header.size(), slot);
        audio_bank_load(body.data(), (int32_t)body.size(), slot);
    }
    for (int32_t i = 0; i < 24; i++)
        audio_note_on(0, 0, 0, 48 + i, 0, 100, 100);
    // The song: 24 notes at once that hold for ever.
    std::vector<uint8_t> track;
    for (int32_t k = 0; k < 24; k++)
        track.insert(track.end(), {0x00, 0x91, (uint8_t)(40 + k), 100});
    track.insert(track.end(), {0x83, 0xFF, 0xFF, 0x7F, 0xFF, 0x2F, 0x00});
    seq.assign(15 + track.size(), 0);
    td_seq_write(seq.data(), (int32_t)seq.size(), 480, 500000, track.data(), (int32_t)track.size());
    audio_song_open(seq.data(), (int32_t)seq.size(), 1);
    audio_song_play(1, 1, 0);
    audio_reverb_type(7);
    audio_reverb_depth(100, 100);
}
