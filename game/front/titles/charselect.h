// The character select: each human player moves a cursor of their own over eight hero cards and
// picks with CROSS; a taken card is refused; once every human has picked, the computer players
// pick one after another, 15 frames apart, from pairs of which neither hero is taken (in the
// adventure from the adventure's tables); the chain moves on 121 frames after the last human pick.
// While hero packs are on, a third row shows up to four pack heroes at a time, scrolled by leaving
// it left or right, with arrows and counts of the packs beyond; picking one takes a base hero's
// card (its preferred one while free) and tells the extra heroes which pack hero the player plays.
//
//   CharSelect            {CharSelectInit, CharSelectUpdate, CharSelectRender}
//   CharCards[12]         the cards (0-3 top row, 4-7 bottom row, 8-11 the extra row, taken
//                         while not shown)
//   ExtraOn[4], ExtraFirst   the pack heroes on cards 8-11 and the first pack index shown
//   extra_row_show (first)   shows the packs from index first on the extra row, fills cards 8-11
//   char_select_place ()     the place list: the plain one, or with the extra row when packs
//                            exist and the rows fit the slot
//   CharSelectors[4]      one per player: picked flag, counter since the pick, card, springs
//   InitCharSelector (p), UpdateCharSelector (sel), card_step (card, step)
//   CpuPickCharacter (player) -> the card a computer player picks, or -1
//   adventure_mode_head (player) -> the hero a computer player gets in the adventure
//   ShuffleCharSelectors ()   random start cards for the humans, no two alike
//   ApproachSpeed (value, target, speed, push, brake) -> the spring's next speed
#pragma once
#include <cstdint>

struct PlaceRecord;
struct Process;
struct ProcessController;
struct SubObject;

struct CharCard {
    uint32_t flags; // bit 0 taken
    int32_t hero;
    int32_t x, y;
    int32_t scale;
    int32_t model;
    int32_t spare[2];
    const uint16_t *steps;
    int32_t voice;
    int32_t spare2;
    SubObject *frame;
};

struct CharSelector {
    uint32_t flags; // bit 0 picked
    int32_t player;
    SubObject *model, *cursor, *stand;
    int32_t speed_x, speed_y, size_x, size_y;
    int32_t counter;
    int32_t bob;
    int32_t forced;
    int32_t card;
    uint8_t animator[72];
};

extern CharCard CharCards[12];
extern CharSelector CharSelectors[4];
extern const uint8_t AdventureHeadsSolo[48];
extern const uint8_t AdventureHeadsTeam[256];
extern Process CharSelect;
extern int32_t ExtraOn[4];
extern int32_t ExtraFirst;

void CharSelectInit();
void CharSelectUpdate();
void CharSelectRender(ProcessController *runner);
void InitCharSelector(int32_t player);
void UpdateCharSelector(CharSelector *sel);
int32_t card_step(int32_t card, int32_t step);
void extra_row_show(int32_t first);
const PlaceRecord *char_select_place();
int32_t CpuPickCharacter(int32_t player);
int32_t adventure_mode_head(int32_t player);
void ShuffleCharSelectors();
int32_t ApproachSpeed(int32_t value, int32_t target, int32_t speed, int32_t push, int32_t brake);
