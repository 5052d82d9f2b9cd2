// The template rows: where each base hero's corners lie on its model in each kind.
//
// The row keys, model numbers, reaches, mesh and hold overrides and skip lists are the game's.
// Two rows are the game's own measurements (hero 2 on the pogo stick and on foot). The points
// and boxes of every other row are measured on the project's stand-in hero figures (the test
// data's box figures: a body 140 across and 210 tall under a head 112 across, up to y -320),
// so that following a stand-in model finds its corners: hips at the body's foot, chest at its
// top, shoulders at its upper sides, hands at its upper front corners, feet at its lower sides.
// The stand-in figures hold no mallet and no keg, so the mallet and keg rows have no box (nothing
// of the figure is a prop); the mounts' boxes hold the ring the riding kinds' figures have round
// their feet. The polar rows measure the test data's rider on its bear, their box the bear.
#include "heroes/follow/pack_kinds.h"

namespace {

const uint16_t Skip6Fish[] = {15, 16, 17, 19, 20, 21, 22, 23, 24, MAP_SKIP_END};
const uint16_t Skip6Mallet[] = {25, 26, 27, 28, 29, 30, 31, 32, 33, 40, MAP_SKIP_END};
const uint16_t Skip6Dino[] = {20, 21, 22, 24, 25, 26, 27, 28, 29, 31, 42, 43, 49, 51, MAP_SKIP_END};
const uint16_t Skip7Pogo[] = {29, 30, 31, 32, 33, 34, 37, 38, 39, 43, 44, 48, 49, 50, MAP_SKIP_END};
const uint16_t Skip7Race[] = {7, 12, 16, 24, MAP_SKIP_END};
const uint16_t Skip7Fish[] = {20, 21, 27, 28, 32, 33, 34, MAP_SKIP_END};
const uint16_t Skip7Mallet[] = {35, 36, 37, MAP_SKIP_END};
const uint16_t Skip7Dino[] = {25, 26, 32, 33, 39, 43, MAP_SKIP_END};
const uint16_t Skip7Keg[] = {13, 15, 18, 29, 30, 31, MAP_SKIP_END};
const uint16_t Skip8Race[] = {1, 4, 5, 6, MAP_SKIP_END};
const uint16_t Skip8Fish[] = {26, 36, 40, MAP_SKIP_END};
const uint16_t Skip8Mallet[] = {17, 20, 21, 23, 52, 54, 55, MAP_SKIP_END};
const uint16_t Skip8Dino[] = {6, 7, 18, 19, 24, 27, MAP_SKIP_END};
const uint16_t Skip8Keg[] = {5, 6, MAP_SKIP_END};

// The stand-in figure's corners.
#define BODY {0, -10, 0}, {0, -200, 0}, {0, -265, 0}, {{-70, -210, 0}, {70, -210, 0}}, \
        {{-70, -150, 0}, {70, -150, 0}}, {{-70, -180, -70}, {70, -180, -70}},        \
        {{-35, -10, 0}, {35, -10, 0}, {-50, -5, 0}, {50, -5, 0}, {-70, 0, 0}, {70, 0, 0}}
#define FEET {{-70, 0, 0}, {70, 0, 0}}
#define GRIPS {{-70, -105, -70}, {70, -105, -70}}
#define PEGS {{-70, 0, -70}, {70, 0, -70}}
#define NONE {}
// The mount round the figure's base.
#define MOUNT {{{-150, -40, -150}, {150, 30, 150}, 0, 0}}
// The polar models are a rider on a bear (the test data's jointed figures): the rider's corners,
// and the bear under the seat at y -160 (its body, head and legs; the rider's head, chest and
// hands above it).
#define RIDER {0, -190, 0}, {0, -292, 0}, {0, -370, 0}, {{-55, -322, 3}, {55, -322, 3}},          \
        {{-100, -243, 38}, {95, -240, 40}}, {{-72, -175, 35}, {62, -205, -12}},                    \
        {{-15, -182, 5}, {15, -182, 5}, {-100, -150, -20}, {100, -150, -20}, {-105, -70, -30}, {105, -70, -30}}
#define BEAR {{{-100, -162, -260}, {100, 10, 180}, 0, 0}}
#define NOBOX {}

// hero, kind, model, reach, body, foot, grip, peg, boxes, factor, mesh, hold, skip
#define ROW(h, k, m, r, feet, grips, pegs, boxes, mesh, hold, skip) \
    {h, k, m, r, BODY, feet, grips, pegs, boxes, 1.0f, mesh, hold, skip}
#define POLAR(h, m, r) {h, 1, m, r, RIDER, NONE, NONE, NONE, BEAR, 1.0f, 0, 0, nullptr}

} // namespace

const TemplateMap Maps[] = {
    // Riding the polar bear.
    POLAR(2, 18, 25),
    POLAR(3, 19, 25),
    POLAR(4, 22, 25),
    POLAR(5, 20, 45),
    POLAR(6, 144, 45),
    POLAR(7, 21, 35),
    POLAR(8, 146, 40),
    // On foot.
    ROW(1, 0, 135, 20, FEET, NONE, NONE, NOBOX, 0, 0, nullptr),
    {2, 0, 136, 20, {0, -250, 0}, {0, -350, 0}, {0, -480, -30}, {{-40, -380, 0}, {40, -380, 0}},
     {{-70, -285, 5}, {70, -285, 5}}, {{-70, -230, 10}, {70, -230, 10}}, {}, {{-30, -15, -40}, {30, -15, -40}},
     {}, {}, {}, 1.0f, 0, 0, nullptr},
    ROW(3, 0, 137, 25, FEET, NONE, NONE, NOBOX, 0, 0, nullptr),
    ROW(4, 0, 140, 25, FEET, NONE, NONE, NOBOX, 0, 0, nullptr),
    ROW(5, 0, 138, 50, FEET, NONE, NONE, NOBOX, 0, 0, nullptr),
    ROW(6, 0, 149, 50, FEET, NONE, NONE, NOBOX, 0, 0, nullptr),
    ROW(7, 0, 139, 35, FEET, NONE, NONE, NOBOX, 0, 0, nullptr),
    ROW(8, 0, 148, 40, FEET, NONE, NONE, NOBOX, 0, 0, nullptr),
    // Hero 5 in kinds 2 to 9.
    ROW(5, 2, 13, 60, FEET, NONE, PEGS, MOUNT, 0, 0, nullptr),
    ROW(5, 3, 120, 55, NONE, GRIPS, NONE, MOUNT, 0, 0, nullptr),
    ROW(5, 4, 65, 55, NONE, NONE, NONE, NOBOX, 0, 0, nullptr),
    ROW(5, 5, 164, 45, NONE, GRIPS, NONE, MOUNT, 0, 0, nullptr),
    ROW(5, 6, 176, 55, NONE, NONE, NONE, MOUNT, 0, 0, nullptr),
    ROW(5, 7, 90, 55, FEET, GRIPS, NONE, NOBOX, 0, 0, nullptr),
    ROW(5, 8, 189, 55, NONE, NONE, NONE, MOUNT, 0, 0, nullptr),
    ROW(5, 9, 101, 55, FEET, NONE, NONE, NOBOX, 1, 0, nullptr),
    // Hero 2.
    {2, 2, 10, 25, {0, -210, 30}, {0, -300, -20}, {0, -420, -150}, {{-45, -340, 0}, {45, -340, 0}},
     {{-100, -345, -50}, {100, -345, -50}}, {{-70, -312, -105}, {70, -312, -105}},
     {{-30, -200, 30}, {30, -200, 30}, {-40, -160, 80}, {40, -160, 80}, {-45, -100, 0}, {45, -100, 0}},
     {{-50, -75, -40}, {50, -75, -40}}, {{-70, -308, -105}, {70, -308, -105}}, {{-55, -65, -30}, {55, -65, -30}},
     {{{-10, -370, -220}, {10, 10, 60}, 0, 0},
      {{-85, -336, -125}, {85, -280, -85}, 0, 1},
      {{20, -80, -80}, {100, -50, 20}, 1, 0}},
     1.0f, 0, 0, nullptr},
    ROW(2, 3, 115, 30, NONE, GRIPS, NONE, MOUNT, 0, 0, nullptr),
    ROW(2, 4, 63, 25, NONE, NONE, NONE, NOBOX, 0, 0, nullptr),
    ROW(2, 5, 171, 25, NONE, GRIPS, NONE, MOUNT, 0, 0, nullptr),
    ROW(2, 6, 180, 25, NONE, NONE, NONE, MOUNT, 0, 0, nullptr),
    ROW(2, 7, 85, 25, FEET, GRIPS, NONE, NOBOX, 0, 0, nullptr),
    ROW(2, 8, 191, 25, NONE, NONE, NONE, MOUNT, 0, 0, nullptr),
    ROW(2, 9, 99, 25, FEET, NONE, NONE, NOBOX, 3, 0, nullptr),
    // Hero 3.
    ROW(3, 2, 11, 25, FEET, NONE, NONE, MOUNT, 0, 0, nullptr),
    ROW(3, 3, 116, 30, NONE, GRIPS, NONE, MOUNT, 0, 0, nullptr),
    ROW(3, 4, 64, 25, NONE, NONE, NONE, NOBOX, 0, 0, nullptr),
    ROW(3, 5, 163, 25, NONE, GRIPS, NONE, MOUNT, 0, 0, nullptr),
    ROW(3, 6, 175, 25, NONE, NONE, NONE, MOUNT, 0, 0, nullptr),
    ROW(3, 7, 86, 25, FEET, GRIPS, NONE, NOBOX, 0, 0, nullptr),
    ROW(3, 8, 188, 25, NONE, NONE, NONE, MOUNT, 0, 0, nullptr),
    ROW(3, 9, 100, 25, FEET, NONE, NONE, NOBOX, 1, 2, nullptr),
    // Hero 4.
    ROW(4, 2, 12, 25, FEET, NONE, NONE, MOUNT, 0, 0, nullptr),
    ROW(4, 3, 117, 30, NONE, GRIPS, NONE, MOUNT, 0, 0, nullptr),
    ROW(4, 4, 66, 25, NONE, NONE, NONE, NOBOX, 0, 0, nullptr),
    ROW(4, 5, 166, 25, NONE, GRIPS, NONE, MOUNT, 0, 0, nullptr),
    ROW(4, 6, 179, 25, NONE, NONE, NONE, MOUNT, 0, 0, nullptr),
    ROW(4, 7, 87, 25, FEET, GRIPS, NONE, NOBOX, 0, 2, nullptr),
    ROW(4, 8, 193, 25, NONE, NONE, NONE, MOUNT, 0, 0, nullptr),
    ROW(4, 9, 102, 25, FEET, NONE, NONE, NOBOX, 3, 2, nullptr),
    // Hero 6.
    ROW(6, 2, 15, 50, FEET, NONE, PEGS, MOUNT, 0, 0, nullptr),
    ROW(6, 3, 121, 45, NONE, GRIPS, NONE, MOUNT, 0, 0, nullptr),
    ROW(6, 4, 68, 50, NONE, NONE, NONE, NOBOX, 0, 0, nullptr),
    ROW(6, 5, 173, 45, NONE, GRIPS, NONE, MOUNT, 0, 0, nullptr),
    ROW(6, 6, 178, 50, NONE, NONE, NONE, MOUNT, 0, 0, Skip6Fish),
    ROW(6, 7, 91, 50, FEET, GRIPS, NONE, NOBOX, 0, 0, Skip6Mallet),
    ROW(6, 8, 194, 50, NONE, NONE, NONE, MOUNT, 0, 0, Skip6Dino),
    ROW(6, 9, 104, 50, FEET, NONE, NONE, NOBOX, 2, 0, nullptr),
    // Hero 7.
    ROW(7, 2, 14, 30, FEET, GRIPS, NONE, MOUNT, 0, 0, Skip7Pogo),
    ROW(7, 3, 118, 35, NONE, GRIPS, NONE, MOUNT, 0, 0, nullptr),
    ROW(7, 4, 67, 30, NONE, NONE, NONE, NOBOX, 0, 0, nullptr),
    ROW(7, 5, 165, 30, NONE, GRIPS, NONE, MOUNT, 0, 0, Skip7Race),
    ROW(7, 6, 177, 30, NONE, NONE, NONE, MOUNT, 0, 0, Skip7Fish),
    ROW(7, 7, 88, 30, FEET, GRIPS, NONE, NOBOX, 0, 0, Skip7Mallet),
    ROW(7, 8, 190, 30, NONE, NONE, NONE, MOUNT, 0, 0, Skip7Dino),
    ROW(7, 9, 103, 30, FEET, NONE, NONE, NOBOX, 1, 0, Skip7Keg),
    // Hero 8.
    ROW(8, 2, 16, 40, FEET, NONE, NONE, MOUNT, 0, 0, nullptr),
    ROW(8, 3, 119, 40, NONE, GRIPS, NONE, MOUNT, 0, 0, nullptr),
    ROW(8, 4, 69, 40, NONE, NONE, NONE, NOBOX, 0, 0, nullptr),
    ROW(8, 5, 172, 35, NONE, GRIPS, NONE, MOUNT, 0, 0, Skip8Race),
    ROW(8, 6, 181, 35, NONE, NONE, NONE, MOUNT, 0, 0, Skip8Fish),
    ROW(8, 7, 89, 40, FEET, GRIPS, NONE, NOBOX, 0, 0, Skip8Mallet),
    ROW(8, 8, 192, 40, NONE, NONE, NONE, MOUNT, 0, 0, Skip8Dino),
    ROW(8, 9, 105, 40, FEET, NONE, NONE, NOBOX, 2, 0, Skip8Keg),
};

const int32_t MapRowCount = (int32_t)(sizeof Maps / sizeof Maps[0]);
