// What the crate mode's round, dropper and floor share (plom_round.cpp, plom_dropper.cpp,
// plom_floor.cpp).
//
//   PlomVariantRow             the per-variant values: floor level, first crates, the caps by
//                              heroes in play, the crate mix (count of kinds 3..6 among 64)
//   plom_variant_row ()        the row of the level being played (space in the crystal
//                              challenge has its own; an unknown level plays as jungle)
//   plom_level (), plom_crystal (), plom_teams ()   the game state's level, challenge, team flag
//   plom_hero_in_play (h)      hero 0..3 is played and neither out nor gone
//   plom_heroes_in_play ()     their count, kept within 1..4 (an index into the caps)
//   plom_cell_byte (x, z)      the first byte of the ArenaGrid cell under (x, z); 255 outside
//   PlomMakeCrate, PlomMakeObject   CreateCrate and CreateNAS, through which the dropper makes
//                              everything (a test may point them at its own recorder)
//   PlomReadSpaceTiles ()      the space floor from the map scene's pieces
//   PlomUpdateSpaceEdges ()    each present tile's edge piece shown beside a hole, else hidden
//   PlomMarkSpaceHoles ()      the grid cells under missing tiles marked 255
//   PlomDropEdgeCrates ()      the drains edge crates (1 when they were made)
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/modes/crate/plom.h"

struct PlomVariantRow {
    int16_t floor_level;
    uint16_t first_crates;
    uint16_t max_crates[4];
    uint16_t max_nitro[4];
    uint8_t mix[4]; // how many of kinds 3, 4, 5, 6, in that order (64 together)
};

const PlomVariantRow &plom_variant_row();
int32_t plom_level();
int32_t plom_crystal();
int32_t plom_teams();
int32_t plom_hero_in_play(int32_t hero);
int32_t plom_heroes_in_play();
int32_t plom_cell_byte(int32_t x, int32_t z);

// Where in the arena grid: the grid bytes (first byte of each cell) the dropper reads.
constexpr int32_t PLOM_ARENA_HALF = 2048;

typedef NasObject *(*PlomCrateMaker)(int32_t x, int32_t y, int32_t z, int32_t kind, int32_t flags);
typedef NasObject *(*PlomObjectMaker)(int32_t x, int32_t y, int32_t z, uint32_t type, uint32_t flags);
extern PlomCrateMaker PlomMakeCrate;
extern PlomObjectMaker PlomMakeObject;

// Sub-object flags of a shown edge piece.
constexpr uint32_t PLOM_EDGE_SHOWN = 0x1008000;

void PlomReadSpaceTiles();
void PlomUpdateSpaceEdges();
void PlomMarkSpaceHoles();
int32_t PlomDropEdgeCrates();
