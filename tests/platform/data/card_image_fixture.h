// Memory-card images for the tests, written here from the card's published layout (not by
// the code under test): a formatted card, the game's save put in a directory frame with its
// block, and a save the game could have made.
//
//   valid_save (level, heroes)   a new game standing in a warp room, with its hero choices
//   Card                         bytes (128 KiB, formatted), put_save (frame, european, slots)
//   save_block (european, slots) the 8 KiB block alone, as a single-save file holds it
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/shell/gameinfo.h"
#include "platform/data/card.h"

namespace cardfix {

inline SaveSlot valid_save(uint8_t hero = 1)
{
    SaveSlot s;
    std::memset(&s, 0, sizeof s);
    InitGameOptions();
    InitGameState(&s.Game);
    s.Game.LevelNumber = 33;
    s.Game.HeroChoice[0] = hero;
    std::memcpy(s.HeroChoice, s.Game.HeroChoice, 4);
    std::memcpy(s.CpuPlayers, s.Game.CpuPlayers, 4);
    return s;
}

inline void put32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (uint8_t)(v >> (8 * i));
}

inline uint8_t xor127(const uint8_t *frame)
{
    uint8_t x = 0;
    for (int i = 0; i < 127; i++)
        x ^= frame[i];
    return x;
}

// The save block: "SC", the four records (a null slot is empty), the marker and the sum.
inline std::vector<uint8_t> save_block(bool european, const SaveSlot *const slots[4])
{
    std::vector<uint8_t> b(8192, 0);
    b[0] = 'S';
    b[1] = 'C';
    b[2] = european ? 0x11 : 0x12;
    b[3] = 1;
    const int record = european ? 412 : 404;
    for (int n = 0; n < 4; n++) {
        if (!slots[n])
            continue;
        const uint8_t *in = (const uint8_t *)slots[n];
        uint8_t *out = b.data() + 512 + n * record;
        if (european) {
            std::memcpy(out, in, 232);
            std::memset(out + 232, 0x77, 8); // what the European game keeps there
            std::memcpy(out + 240, in + 232, 172);
            out[41] = 50;
            out[52] = 2; // German
        } else {
            std::memcpy(out, in, 404);
        }
    }
    const int marker = european ? 2160 : 2128;
    b[(size_t)marker] = european ? 2 : 1;
    uint32_t sum = 0;
    for (int at = 512; at < marker; at += 4)
        sum += (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
    put32(b.data() + marker + 12, sum);
    return b;
}

struct Card {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(131072, 0);
    Card()
    {
        bytes[0] = 'M';
        bytes[1] = 'C';
        bytes[127] = xor127(bytes.data());
        for (int k = 1; k < 16; k++) {
            uint8_t *f = frame(k);
            put32(f, 0xA0);
            f[8] = f[9] = 0xFF;
            f[127] = xor127(f);
        }
        std::memcpy(bytes.data() + 63 * 128, bytes.data(), 128);
    }
    uint8_t *frame(int k) { return bytes.data() + 128 * k; }
    // Frame k in use by a save of that name, its block k holding block.
    void put(int k, const char *name, const std::vector<uint8_t> &block)
    {
        uint8_t *f = frame(k);
        std::memset(f, 0, 128);
        put32(f, 0x51);
        put32(f + 4, 8192);
        f[8] = f[9] = 0xFF;
        std::memcpy(f + 10, name, std::strlen(name));
        f[127] = xor127(f);
        std::memcpy(bytes.data() + 8192 * k, block.data(), 8192);
    }
    void put_save(int k, bool european, const SaveSlot *const slots[4])
    {
        put(k, european ? "BEQTRE-37915" : "BAQTRV-61823", save_block(european, slots));
    }
};

} // namespace cardfix
