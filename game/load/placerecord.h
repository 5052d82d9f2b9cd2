// One row of a screen layout: the engine slots lay their items from lists of these
// (game/level/enginepool.h), and the mode text's records are converted into them.
//
// Row kinds: 2 and 19 on nothing; 3, 11, 14 flashing text (11 placed in 3-D, 14 a text by
// language); 4, 12, 16, 18 a box (12 in 3-D, 16 at depth 200, 18 a width by language); 5 a
// scripted model; 6, 7, 15, 17 a model frame (7 in 3-D, 15 and 17 at fixed depths 100 and 90);
// 8, 9 a player's hero icon; 10 an animated model frame; 13 a condition on the rows after it.
#pragma once
#include <cstdint>

// One row of a screen layout.
struct PlaceRecord {
    int32_t kind;        // what the row makes; 1 or less ends the list
    int16_t x, y, z;     // 640 x 480 screen units, depth (a box: left, right or width, top)
    int16_t scale;       // 4096 = 1.0 (a box: bottom)
    int16_t rx, ry, rz;  // rotation (a box: its style in rx; kind 12 its z in ry)
    const void *data;    // a text, or a table of texts or widths by language
    int32_t colour;      // a text's PosFlashes row; kind 10 its frame count
    int16_t model;       // HeroModelBank entry
    int16_t frame;       // frame; kind 5 the script; kinds 8, 9 the player
    uint16_t flags;      // kind 5 the script's owner value; kind 10 animation bits; kind 13 the condition
};
