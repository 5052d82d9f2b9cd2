// The mode kind and variant of every level, and the lookup of a level's kind.
#include "game/shell/gameinfo.h"

const ModeType ModeTypes[MODE_TYPE_COUNT] = {
    {260, 0, 4}, {260, 1, 5}, {260, 2, 6}, {260, 3, 7},                 // 0..3
    {261, 0, 0},                                                        // 4
    {262, 0, 5}, {262, 1, 6}, {262, 2, 7}, {262, 3, 8}, {262, 4, 4},    // 5..9
    {263, 0, 4}, {263, 1, 5}, {263, 2, 6}, {263, 3, 7},                 // 10..13
    {264, 0, 4}, {264, 1, 5}, {264, 2, 6}, {264, 3, 7},                 // 14..17
    {265, 0, 6}, {265, 1, 9}, {265, 2, 8}, {265, 3, 7}, {265, 4, 4},    // 18..22
    {266, 0, 6}, {266, 1, 4}, {266, 2, 7}, {266, 3, 5},                 // 23..26
    {259, 0, 1}, {267, 0, 1}, {270, 0, 1}, {269, 0, 1}, {268, 0, 1},    // 27..31
    {260, 8, 8},                                                        // 32
    {258, 0, 0}, {258, 1, 1}, {258, 2, 2}, {258, 3, 3}, {258, 4, 4},    // 33..37
    {258, 13, 13}, {258, 14, 14},                                       // 38, 39
    {257, 0, 0}, {257, 0, 0}, {257, 0, 0},                              // 40..42
    {258, 3, 3},                                                        // 43
    {265, 5, 5},                                                        // 44
};

// The level loader places a level by this table; every other caller asks its kind here.
int32_t level_mode_kind(int32_t level)
{
    if (level < 0 || level >= MODE_TYPE_COUNT)
        return 0;
    return ModeTypes[level].kind;
}
