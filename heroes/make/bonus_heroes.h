// The bonus-hero registry: for each bonus hero n = 1..50 the game-format files made for it,
// whether it was tried and made, and the lending of those files to the data archive, so that the
// game's own loader reads them as if they were on the disc. Hero n's model of kind k is asset
// entry 272 + 11n + k; its texture and model files are archive entries 970 + 22n + 2k and the
// one after. A kind that was not made is lent nothing; questions about it get the on-foot files.
//
// Making and lending
//   bonus_heroes_files ()         (the mods layer, with every lending cleared before and the
//                                 archive laid out after) while extra heroes are on: the pack
//                                 slots scanned, then hero_files of every hero
//   hero_files (n)                makes hero n once ("bonus heroes: %s is made: a model ..." or
//                                 "... isn't made (its pack)") and lends its files
//   bonus_heroes_make_one (n)     hero_files (n), then the archive laid out again
//   bonus_heroes_forget (n)       un-lends and frees hero n's files: it is untried again
// Questions (0 or null for n outside 1..50; those marked * also while extra heroes are off)
//   bonus_heroes_have (n)         1 when hero n was made
//   bonus_heroes_made (n, k)      1 when its kind k was made
//   bonus_heroes_bank (n, k) *    272 + 11n + k; the on-foot bank 272 + 11n when hero n was made
//                                 without kind k; 0 for k above 10
//   bonus_heroes_texture (n, k, &size), bonus_heroes_model (n, k)   heap copies (free()) of the
//                                 kind's files (kind 0's when k was not made), null when not made
//   bonus_heroes_card (n, &w, &h, &h2)   the card's RGBA pixels (borrowed) or null
//   bonus_heroes_voice (n, code)  plays voice code 2..9 (2 laugh, 3 yelp, 4 jump, 5 land, 6 thud,
//                                 7 throw, 8 name, 9 fire); laugh and name share one voice slot
//   extra_hero_kind_name (k)      the log phrase of kind k ("on foot"), "" beyond 10
//   bonus_heroes_entry (n, k), bonus_heroes_row (n, k)   the asset entry and the texture row
// The switch
//   extra_heroes_on ()            1 when a player's extra hero is set, the settings' switch is on,
//                                 or the enabled mods hold a hero pack
// Game thread only.
#pragma once
#include <cstdint>

#include "heroes/follow/pack_follow.h"
#include "heroes/make/pack_slots.h"

enum {
    BONUS_FIRST_BANK = 272,   // + 11n + k
    BONUS_FIRST_ROW = 970,    // + 22n + 2k texture, + 1 model
};

extern MadeFiles Made[PACK_SLOTS + 1];
extern int32_t BonusHave[PACK_SLOTS + 1];
extern int32_t Tried[PACK_SLOTS + 1];

int32_t extra_heroes_on();
void bonus_heroes_files();
void hero_files(int32_t n);
void bonus_heroes_make_one(int32_t n);
void bonus_heroes_forget(int32_t n);
int32_t bonus_heroes_have(int32_t n);
int32_t bonus_heroes_made(int32_t n, int32_t k);
int32_t bonus_heroes_bank(int32_t n, int32_t k);
uint8_t *bonus_heroes_texture(int32_t n, int32_t k, int32_t *size);
uint8_t *bonus_heroes_model(int32_t n, int32_t k);
const uint32_t *bonus_heroes_card(int32_t n, int32_t *width, int32_t *height, int32_t *height2);
void bonus_heroes_voice(int32_t n, int32_t code);
const char *extra_hero_kind_name(int32_t k);
int32_t bonus_heroes_entry(int32_t n, int32_t k);
int32_t bonus_heroes_row(int32_t n, int32_t k);
