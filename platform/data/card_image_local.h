// What the card image's files share: the save's layout on a card block.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/core/bytes.h"

constexpr int CardFrameBytes = 128;
constexpr int CardRecordsAt = 512;              // the four records in a save block
constexpr int CardUsaRecord = 404;              // a SaveSlot
constexpr int CardEuropeRecord = 412;           // the European game's longer form
constexpr int CardUsaMarker = 2128;             // marker byte 1; the sum 12 bytes after it
constexpr int CardEuropeMarker = 2160;          // marker byte 2; the sum 12 bytes after it
constexpr int CardEuropeGap = 232;              // where the European record's 8 more bytes are
constexpr uint32_t CardInUse = 0x51;            // a directory entry: the first block of a save
constexpr uint32_t CardFree = 0xA0;

extern const char *const CardNames[2]; // the save's name: [0] USA, [1] European

// Writes a report into message (size bytes, cut to fit); nothing when message is null.
void card_say(char *message, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));

inline void card_put32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}

// The wrapping sum of the u32 words from `from` up to (not including) `to`.
inline uint32_t card_sum(const uint8_t *block, int from, int to)
{
    uint32_t sum = 0;
    for (int at = from; at + 4 <= to; at += 4)
        sum += read_u32(block + at);
    return sum;
}

// The XOR of a directory frame's bytes 0 to 126, as its byte 127 holds it.
inline uint8_t card_frame_check(const uint8_t *frame)
{
    uint8_t x = 0;
    for (int i = 0; i < CardFrameBytes - 1; i++)
        x ^= frame[i];
    return x;
}
