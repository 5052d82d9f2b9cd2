// The tables that place a level (its mode kind and variant are game/shell/modetypes.cpp's): its arena definition, its mode's
// overlay, text file and file group, and the panel's model of each language.
#include "game/core/ovlsection.h"
#include "game/level/arenadefs.h"
#include "game/level/levelload.h"

// The rows leave their pre-load record, pool sizes and set-up to the mode, which hands them over
// at start-up (arena_register_mode); the titles' and the hub's are the front's.
OVL_GAME ArenaDef DefaultArenaDef[] = {
    {260, 26, 0, 18, 105, nullptr, nullptr, nullptr},
    {1, 26, 0, 18, 105, nullptr, nullptr, nullptr},
    {2, 26, 0, 18, 105, nullptr, nullptr, nullptr},
    {3, 26, 0, 18, 105, nullptr, nullptr, nullptr},
    {261, 40, 0, 24, 160, nullptr, nullptr, nullptr},
    {262, 160, 0, 56, 300, nullptr, nullptr, nullptr},
    {263, 50, 0, 38, 230, nullptr, nullptr, nullptr},
    {264, 40, 0, 32, 160, nullptr, nullptr, nullptr},
    {265, 100, 0, 25, 200, nullptr, nullptr, nullptr},
    {20, 40, 0, 15, 130, nullptr, nullptr, nullptr},
    {21, 60, 0, 15, 140, nullptr, nullptr, nullptr},
    {18, 60, 0, 20, 140, nullptr, nullptr, nullptr},
    {22, 60, 0, 20, 120, nullptr, nullptr, nullptr},
    {266, 100, 0, 30, 130, nullptr, nullptr, nullptr},
    {25, 100, 0, 30, 100, nullptr, nullptr, nullptr},
    {257, 4, 0, 4, 64, nullptr, nullptr, nullptr},
    {258, 100, 0, 32, 300, nullptr, nullptr, nullptr},
    {259, 30, 0, 32, 120, nullptr, nullptr, nullptr},
    {267, 30, 0, 30, 200, nullptr, nullptr, nullptr},
    {270, 30, 0, 18, 100, nullptr, nullptr, nullptr},
    {268, 100, 0, 30, 150, nullptr, nullptr, nullptr},
    {269, 100, 0, 60, 250, nullptr, nullptr, nullptr},
    {ARENA_END_KEY, 0, 0, 0, 0, nullptr, nullptr, nullptr},
};

// By kind - 257.
const int16_t ModeOverlayFiles[MODE_KIND_COUNT] = {
    722, 721, 720, 728, 727, 726, 725, 724, 487, 723, 719, 717, 716, 718,
};

const int16_t LangPanelModels[LANGUAGE_COUNT] = {29, 30, 31, 32, 33};

// Every language loads the English files; the other languages come from the archive's copies.
const int16_t ModeTextTables[LANGUAGE_COUNT][MODE_KIND_COUNT] = {
    {-1, -1, 142, 151, 146, 141, 145, 152, 144, 143, 148, 147, 149, 150},
    {-1, -1, 142, 151, 146, 141, 145, 152, 144, 143, 148, 147, 149, 150},
    {-1, -1, 142, 151, 146, 141, 145, 152, 144, 143, 148, 147, 149, 150},
    {-1, -1, 142, 151, 146, 141, 145, 152, 144, 143, 148, 147, 149, 150},
    {-1, -1, 142, 151, 146, 141, 145, 152, 144, 143, 148, 147, 149, 150},
};

const FileGroupRecord *const ModeFileGroups[MODE_TYPE_COUNT] = {
#include "game/level/mode_files.inc"
};

int32_t arena_register_mode(uint16_t key, const PreLoadRecord *preload, const PrimCounts *config, void (*setup)())
{
    int32_t rows = 0;
    for (ArenaDef *row = DefaultArenaDef; row->key != ARENA_END_KEY; row++) {
        if (row->key != key)
            continue;
        row->preload = preload;
        row->config = config;
        row->setup = setup;
        rows++;
    }
    return rows;
}
