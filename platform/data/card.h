// The memory-card layer the game's save menus see: the four save slots in
// memory, loaded from and written to the slot files, with the card's status
// word as the console's card library reported it; the check that a save from
// outside could have been made by the game; the Adventure completion count.
//
// Slots
//   card_init ()               loads the four slots; returns CardSaveSum
//   card_save ()               writes every slot that isn't empty; returns CardSaveSum
//   card_reset ()              CardStatus back to 18 after a failed save was shown
//   card_clear_slot (slot)     marks a slot empty
// Checks and counts
//   card_check (record, size, text, text size)   1 when the game could have written it
//   count_completion (game)    the Adventure completion count, also in CompletionBcd
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/shell/gameinfo.h"

// One save, stored byte for byte in slot files and memory-card images (little-endian).
struct SaveSlot {
    uint8_t HeroChoice[4]; // from the game; the whole word is 0 when the slot is empty
    uint8_t CpuPlayers[4]; // from the game
    GameInfo Game;         // the whole game state as it was saved
};
static_assert(sizeof(SaveSlot) == 404, "a save slot is 404 bytes");
static_assert(offsetof(SaveSlot, HeroChoice) == 0 && offsetof(SaveSlot, CpuPlayers) == 4 &&
                  offsetof(SaveSlot, Game) == 8,
              "a save slot holds the game state from its byte 8");

// CardStatus bits as the save menus read them.
enum : uint32_t {
    CARD_PRESENT = 0x02,
    CARD_USABLE = 0x10,
    CARD_WRITE_FAILED = 0x100,
    CARD_OK = CARD_PRESENT | CARD_USABLE,      // 18
    CARD_FAILED = CARD_OK | CARD_WRITE_FAILED, // 274
};

extern SaveSlot CardSlots[4];  // slot 1 first
extern uint32_t CardSaveSum;   // wrapping sum of the slots' 404 words; the menus redraw when it moves
extern uint32_t CardStatus;    // CARD_OK, or CARD_FAILED after a failed card_save
extern uint32_t CompletionBcd; // the last completion count as four BCD digits

// A slot that can't be read becomes empty (all zeros). CardStatus := 18.
uint32_t card_init();
// CardStatus := 18, or 274 when a write failed; empty slots' files stay as they are.
uint32_t card_save();
void card_reset();
// Nothing for a slot outside 0..3.
void card_clear_slot(int slot);
// record: a SaveSlot's bytes as found (any alignment). Size 0 passes without reading it.
// On 0 the reason is written into text, cut to text_size with its terminator; text may be
// null when text_size is 0.
int card_check(const void *record, size_t size, char *text, size_t text_size);
int count_completion(const GameInfo *game);
