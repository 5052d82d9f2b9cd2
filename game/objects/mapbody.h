// The current map scene's body, as the level's objects read it in place in the scene's model
// block: the block's header word at 0x18 leads to the scene's header table, whose word at 4
// leads to the 40-byte body; the body's words are self-relative offsets of the scene's lists.
//
//   map_body_list (span, word) -> list   the list that the body's word at byte `word` leads to
//                                (its first 4 bytes in the block, 4-aligned), with the block's
//                                span in *span; null when no scene is loaded, or the header,
//                                table, body or list don't lie in the block, or the word is 0
//   MAP_BODY_TRIGGERS, MAP_BODY_ZONES    the words of the marker list and the zone list
//
// The block comes from a file that a mod may replace: every step is checked against its span
// (game/core/span.h). Game thread only.
#pragma once
#include <cstdint>

#include "game/core/span.h"

enum : uint32_t {
    MAP_BODY_TRIGGERS = 16,
    MAP_BODY_ZONES = 20,
};

uint8_t *map_body_list(BlockSpan *span, uint32_t word);
