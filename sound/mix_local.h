// The mix's own helpers, shared by mix*.cpp and the engine's tests.
#pragma once
#include <cstdint>

#include "sound/adpcm.h"

// Decodes one 16-byte ADPCM block into 28 samples, carrying the history; returns its flags
// byte (bit 0 loop end, 1 repeat, 2 loop start).
int32_t decode_block(const uint8_t *block, int16_t *out, AdpcmHistory *h);
// One side of the mix-down: 0.7 and the soft limit above 22000 (before mute, mono and clamp).
int32_t mix_down(int32_t x);
// The mix without taking the lock (the caller holds it).
void mix_frames(int16_t *out, int32_t frames);
