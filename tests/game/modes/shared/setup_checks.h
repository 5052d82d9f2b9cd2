// What the modes' set-up tests share: finding a mode kind's arena row and checking the models
// its characters wear.
//
//   setuptest::arena_row (key)            the first row of DefaultArenaDef with the key, or null
//   setuptest::expect_hero_models (m)     HeroHooks.HeroModels[1..8] are m[0..7]
#pragma once
#include <cstdint>

#include <gtest/gtest.h>

#include "game/hero/herohooks.h"
#include "game/level/levelload.h"

namespace setuptest {

inline const ArenaDef *arena_row(uint16_t key)
{
    for (const ArenaDef *a = DefaultArenaDef; a->key != ARENA_END_KEY; a++)
        if (a->key == key)
            return a;
    return nullptr;
}

inline void expect_hero_models(const uint16_t (&models)[8])
{
    for (int ch = 1; ch <= 8; ch++)
        EXPECT_EQ(HeroHooks.HeroModels[ch], models[ch - 1]) << "character " << ch;
}

} // namespace setuptest
