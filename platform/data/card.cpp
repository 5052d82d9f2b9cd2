// The memory-card layer: the game's four save slots in memory, kept in the
// slot files (saves.cpp), the card status word the save menus read, the check
// of saves that come from outside, and the Adventure completion count.
//
// The menus work on CardSlots and call card_save after filling one; the status
// word and the slots' sum are what the console's card library gave them, so
// the menus run unchanged: 18 is a present, usable card, 274 adds "the last
// write failed", and a new sum makes them redraw their slot panels.
//
// Every save that comes from outside (a memory-card image, an online host,
// the --check-save tool) passes card_check before the game sees it: each
// field the game reads as an index or a count must lie where the game itself
// could have put it, so that a made-up save can't send the game's tables out
// of range.
#include "platform/data/card.h"

#include <cstdio>
#include <cstring>

#include "platform/data/data_calls.h"
#include "platform/data/saves.h"

SaveSlot CardSlots[4];
uint32_t CardSaveSum;
uint32_t CardStatus;
uint32_t CompletionBcd;

namespace {

constexpr int SlotBytes = (int)sizeof(SaveSlot);

uint32_t slots_sum()
{
    const uint8_t *p = (const uint8_t *)CardSlots;
    uint32_t sum = 0;
    for (size_t i = 0; i < sizeof CardSlots; i += 4)
        sum += (uint32_t)p[i] | (uint32_t)p[i + 1] << 8 | (uint32_t)p[i + 2] << 16 | (uint32_t)p[i + 3] << 24;
    return sum;
}

bool slot_empty(int n)
{
    const uint8_t *head = CardSlots[n].HeroChoice;
    return (head[0] | head[1] | head[2] | head[3]) == 0;
}

// Little-endian readers of the record under check, by offset into the SaveSlot.
struct Record {
    const uint8_t *p;
    uint32_t byte(int at) const { return p[at]; }
    uint32_t half(int at) const { return (uint32_t)p[at] | (uint32_t)p[at + 1] << 8; }
    int32_t signed_half(int at) const { return (int16_t)half(at); }
    uint32_t word(int at) const { return half(at) | half(at + 2) << 16; }
};

bool teammate_ok(uint32_t b)
{
    return b <= 3 || b == 255;
}

// The reason the record fails, or null when it could have been written by the game.
const char *check(const Record &r)
{
    if (r.word(0) == 0)
        return "it's marked empty";
    if (r.byte(40) != 0)
        return "its name doesn't end";
    if (r.word(52) != 0)
        return "its language";
    int level = r.signed_half(60);
    if (level < 33 || level > 39)
        return "its game mode isn't a warp room";
    if (r.byte(41) != 60 && r.byte(41) != 50)
        return "its frame rate";
    uint32_t players = r.byte(46);
    if (players != 1 && players != 2)
        return "how many players";
    if (r.byte(48) > 6 || r.byte(49) > 3)
        return "its cup";
    if (r.byte(62) > 6 || r.byte(63) > 3)
        return "its battle arena";
    if (r.half(64) > 2)
        return "its difficulty";
    if (r.signed_half(74) < -1 || r.signed_half(74) > 3)
        return "its cup's leader";
    if (r.half(80) > 3 || r.half(82) > 3)
        return "its teams";
    uint32_t teams = r.word(116);
    if (teams != (players == 2 ? 1u : 0u))
        return "its teams";
    if (r.byte(104) > 15)
        return "its winner";
    if (r.byte(106) > 9)
        return "its warp room";
    uint32_t gateway = r.byte(107);
    if (r.word(108) != 0 && gateway == 255)
        return "where its hero comes back to";
    if (r.word(232) > 2)
        return "how far its Adventure is";
    if (r.word(216) > 100 || r.word(220) > 100)
        return "its volumes";
    for (int i = 32; i < 40; i++)
        if (r.byte(i) != 0 && (r.byte(i) < 32 || r.byte(i) > 126))
            return "its name";
    for (int p = 0; p < 4; p++) {
        if (r.byte(84 + p) < 1 || r.byte(84 + p) > 8)
            return "its heroes";
        if (r.byte(88 + p) < 1 || r.byte(88 + p) > 9)
            return "its heroes in play";
        if (!teammate_ok(r.byte(92 + p)) || !teammate_ok(r.byte(96 + p)) ||
            (r.byte(92 + p) == 255 && teams != 0))
            return "its teammates";
        if (r.byte(175 + p) > 3)
            return "its players' standings";
    }
    for (int l = 0; l < 33; l++) {
        bool boss = l == 4 || l == 9 || l == 22 || l == 31; // their skill rises after every fight
        if (r.byte(179 + l) > (boss ? 31u : 3u))
            return "a game's skill";
    }
    if (gateway != 255 && (gateway > 11 || !DataGameCalls.warp_room_has(level, gateway + 1)))
        return "where its hero stands";
    return nullptr;
}

} // namespace

uint32_t card_init()
{
    for (int n = 0; n < 4; n++)
        if (!saves_read(n, &CardSlots[n], SlotBytes))
            std::memset(&CardSlots[n], 0, sizeof CardSlots[n]); // empty, with nothing stale left in it
    CardSaveSum = slots_sum();
    CardStatus = CARD_OK;
    return CardSaveSum;
}

uint32_t card_save()
{
    CardStatus = CARD_OK;
    for (int n = 0; n < 4; n++)
        if (!slot_empty(n) && !saves_write(n, &CardSlots[n], SlotBytes))
            CardStatus = CARD_FAILED;
    CardSaveSum = slots_sum();
    return CardSaveSum;
}

void card_reset()
{
    CardStatus = CARD_OK;
}

void card_clear_slot(int slot)
{
    if (slot >= 0 && slot < 4)
        std::memset(&CardSlots[slot], 0, 8);
}

int card_check(const void *record, size_t size, char *text, size_t text_size)
{
    const char *reason = nullptr;
    if (size != 0) {
        if (size != sizeof(SaveSlot) || !record)
            reason = "its size";
        else
            reason = check(Record{(const uint8_t *)record});
    }
    if (text && text_size > 0)
        std::snprintf(text, text_size, "%s", reason ? reason : "");
    return reason == nullptr;
}

int count_completion(const GameInfo *game)
{
    int count = 0;
    for (int l = 0; l < 33; l++) {
        count += (game->Trophies[l] != 0) + (game->Relics[l] != 0) + (game->Gems[l] != 0) +
                 (game->Crystals[l] != 0);
        if (game->Relics[l] >= 2)
            count += 2; // a platinum relic
        if (game->BossesBeaten[l] != 0)
            count += 8;
    }
    CompletionBcd = (uint32_t)(count / 1000 % 10 * 4096 + count / 100 % 10 * 256 + count / 10 % 10 * 16 +
                               count % 10);
    return count;
}
