// What the hero code calls in the modules around it: the extra heroes of hero packs
// (heroes/extra_start.cpp); the panel is reached through HeroPanelCalls (game/hero/heropanel.h).
//
//   extra_heroes_start ()   builds the extra heroes' play records for the level's heroes
//
// The extra heroes' calls that the modes' rules make go through ExtraHeroCalls, which the PC
// layer fills at start-up (pc/startup.cpp, from heroes/extra_which.h and heroes/bonus_heroes.h);
// while a slot is null the game plays on as with no extra hero:
//   of (player)         the extra hero 1..50 the player 0..3 plays in a base hero's place, 0 none
//   voice (n, code)     extra hero n's own voice `code` (2 laugh .. 9, bonus_heroes_voice)
#pragma once
#include <cstdint>

struct ExtraHeroCallsRecord {
    int32_t (*of)(int32_t player);
    void (*voice)(int32_t n, int32_t code);
};
extern ExtraHeroCallsRecord ExtraHeroCalls;

void extra_heroes_start();
