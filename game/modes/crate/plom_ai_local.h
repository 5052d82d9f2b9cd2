// The computer player's shared helpers (plom_ai*.cpp only).
#pragma once
#include <cstdint>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/modes/crate/plom.h"
#include "game/modes/crate/plom_ai.h"
#include "game/shell/gameinfo.h"

// Hero fields (shots, shot cooldown, action timer) through game/hero/herofields.h.

// The team partner of a team game, -1 otherwise.
inline int32_t plom_ai_partner(int32_t h)
{
    return GameInfoState.Teams != 0 ? Heroes[h].partner : -1;
}

// A hero h may go for: another hero in play, not h's partner in a team game, with an engine.
inline bool plom_ai_rival(int32_t h, int32_t i)
{
    return i != h && i != plom_ai_partner(h) && mode_hero_in_play(i) && Heroes[i].model_engine != nullptr;
}

// The variant as the bot plays it: 0..7 by their arena, the tie-breaker (with weapons) as drains.
inline int32_t plom_ai_variant()
{
    const int32_t v = GameInfoState.LevelVariant;
    return v >= 0 && v < 8 ? (v & 3) : PLOM_DRAINS;
}

// Distance and bearing from hero h to a world point.
inline int32_t plom_ai_hero_dist(int32_t h, int32_t x, int32_t z)
{
    const LongVector &p = Heroes[h].model_engine->position;
    return mode_xz_distance(x - p.x, z - p.z);
}
inline int32_t plom_ai_bearing(int32_t h, int32_t x, int32_t z)
{
    const LongVector &p = Heroes[h].model_engine->position;
    return get_angle(x - p.x, z - p.z) & 4095;
}

// Grid samples: blocked, beyond the arena, and the kinds a bot keeps away from.
constexpr uint8_t PLOM_AI_BLOCKED = 255, PLOM_AI_OUTSIDE = 254;
inline bool plom_ai_dangerous(uint8_t s)
{
    const uint8_t k = s & 0x3F;
    return k == 6 || k == 7 || k == 20 || k == 21;
}

// The bot's frame helpers (plom_ai.cpp).
int32_t plom_ai_touching(int32_t h);
