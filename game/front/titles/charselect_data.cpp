// The character select's cards, pick animations and place lists.
#include <cstdint>

#include "game/core/ovlsection.h"
#include "game/front/titles/charselect.h"
#include "game/level/enginepool.h"

#include "game/front/titles/charselect_heads.inc"

// Holds the cards that players choose from, the steps their models play after a pick, and the
// records that lay out both slots. The screen's code finds subs by their position in these lists,
// so records can't be moved or inserted freely: in the first list 0 to 3 are the cursors, 12 to 19
// the card frames, 20 and 21 the title and its box, 24 and 25 the two swaying models.
#define STEPS(name, n, w) static const uint16_t name[] = {0, 0x8011, n, w, 0x8000}
STEPS(CharSelectSteps0, 0x20, 0x4380);
STEPS(CharSelectSteps1, 0x14, 0x4200);
STEPS(CharSelectSteps2, 0x16, 0x4280);
STEPS(CharSelectSteps3, 0x20, 0x4300);
STEPS(CharSelectSteps4, 0x16, 0x4400);
STEPS(CharSelectSteps5, 0x14, 0x4480);
STEPS(CharSelectSteps6, 0x20, 0x4500);
STEPS(CharSelectSteps7, 0x20, 0x4580);
#undef STEPS

// The x and y of a card match its FRAME below, and its portrait sits 8 further in both ways.
// CharSelectInit fills in the last field. The four extra cards start taken and have a voice of -1,
// which pick doesn't play.
OVL_MODE(title) CharCard CharCards[12] = {
    {0, 1, 142, 32, 52428, 199, {0, 0}, CharSelectSteps2, 910, 0, nullptr},
    {0, 2, 232, 32, 52428, 199, {0, 0}, CharSelectSteps1, 911, 0, nullptr},
    {0, 5, 322, 32, 39321, 199, {0, 0}, CharSelectSteps6, 916, 0, nullptr},
    {0, 7, 412, 32, 39321, 199, {0, 0}, CharSelectSteps4, 914, 0, nullptr},
    {0, 3, 142, 132, 52428, 199, {0, 0}, CharSelectSteps3, 913, 0, nullptr},
    {0, 4, 232, 132, 39321, 199, {0, 0}, CharSelectSteps0, 912, 0, nullptr},
    {0, 6, 322, 132, 39321, 199, {0, 0}, CharSelectSteps7, 917, 0, nullptr},
    {0, 8, 412, 132, 39321, 199, {0, 0}, CharSelectSteps5, 915, 0, nullptr},
    {1, 0, 142, 232, 39321, 0, {0, 0}, nullptr, -1, 0, nullptr},
    {1, 0, 232, 232, 39321, 0, {0, 0}, nullptr, -1, 0, nullptr},
    {1, 0, 322, 232, 39321, 0, {0, 0}, nullptr, -1, 0, nullptr},
    {1, 0, 412, 232, 39321, 0, {0, 0}, nullptr, -1, 0, nullptr},
};

#define LANG(name, text) static const char *const name[5] = {text, text, text, text, text}
LANG(LangCharacterSelect, "CHARACTER SELECT");
#undef LANG

#define SPRITE(x, y, frame) {6, x, y, 0, 4096, 0, 0, 0, nullptr, 0, 199, frame, 0}
// Turns a corner into the left, right, top and bottom a kind 4 record holds: FRAME(142, 32, 9)
// spans 142 to 228 and 32 to 118.
#define FRAME(x, y, t) {4, x, (x) + 86, y, (y) + 86, t, 0, 0, nullptr, 0, 0, 0, 0}
#define BOX(l, r, t, b, s) {4, l, r, t, b, s, 0, 0, nullptr, 0, 0, 0, 0}

// kind, x, y, z, scale, rx, ry, rz, data, colour, model, frame, flags
extern const PlaceRecord CharSelectPlace[] = {
    SPRITE(0, 0, 12405), SPRITE(0, 0, 12407), SPRITE(0, 0, 12409), SPRITE(0, 0, 12389),
    SPRITE(150, 40, 12395), SPRITE(240, 40, 12391), SPRITE(330, 40, 12403), SPRITE(420, 40, 12397),
    SPRITE(150, 140, 12393), SPRITE(240, 140, 12411), SPRITE(330, 140, 12401), SPRITE(420, 140, 12399),
    FRAME(142, 32, 9), FRAME(232, 32, 9), FRAME(322, 32, 9), FRAME(412, 32, 9),
    FRAME(142, 132, 10), FRAME(232, 132, 10), FRAME(322, 132, 10), FRAME(412, 132, 10),
    {14, (int16_t)0x8000, 278, 0, 4096, 0, 0, 0, LangCharacterSelect, 0, 0, 0, 0},
    BOX(-10, 650, 274, 310, 1), BOX(0, 700, 40, 110, 7), BOX(0, 700, 140, 210, 8),
    {6, 80, 110, 0, 1228, 0, 0, 0, nullptr, 0, 199, 8203, 0},
    {6, 560, 190, 0, 1228, 0, 0, 0, nullptr, 0, 199, 8204, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0},
};

// The first four records have no model until pick sets one; the next four are the stands, at the
// same x as their player's model.
extern const PlaceRecord CharSelectModelsPlace[] = {
    {7, -510, 420, 0, 4096, 0, 0, 0, nullptr, 0, 0, 0, 0}, {7, -170, 420, 0, 4096, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {7, 170, 420, 0, 4096, 0, 0, 0, nullptr, 0, 0, 0, 0},  {7, 510, 420, 0, 4096, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {7, -510, 420, 0, 2048, 0, 0, 0, nullptr, 0, 199, 8194, 0},
    {7, -170, 420, 0, 2048, 0, 0, 0, nullptr, 0, 199, 8195, 0},
    {7, 170, 420, 0, 2048, 0, 0, 0, nullptr, 0, 199, 8196, 0},
    {7, 510, 420, 0, 2048, 0, 0, 0, nullptr, 0, 199, 8197, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0},
};
