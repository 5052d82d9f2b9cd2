// Level requirements and award counts.
//
//   CountTrophies (game)   the sum of the record's 33 trophy bytes (byte values, so a byte
//                          above 1 counts more than once)
//
// The requirements table and its checks come with the requirements module.
#pragma once
#include <cstdint>

struct GameInfo;

int32_t CountTrophies(const GameInfo *game);
