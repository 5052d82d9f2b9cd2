// What a level's own rules change in the common hero and panel code, handed over by the mode
// that owns the level at start-up.
//
//   hero_register_level (level, rules)   the rules of a level (0..63): HERO_LEVEL_* bits below;
//                              again for the same level replaces them; another level is ignored
//   hero_level_rules (level) -> its bits, 0 for a level no mode handed over (or outside 0..63)
//
// Filled once at start-up, before the game's data is first copied, so a restart keeps it. Game
// thread only.
#pragma once
#include <cstdint>

enum : uint32_t {
    HERO_LEVEL_TEMPO = 0x01,          // the music speeds up once two heroes or fewer are left
    HERO_LEVEL_HEALTH_DECIDES = 0x02, // nobody left in play: the most health wins
    HERO_LEVEL_BOSS_HOLDS = 0x04,     // nobody left in play: the boss has won, a draw
    HERO_LEVEL_HEALTH_THIRDS = 0x08,  // the panel's health bar shows a third of the health
    HERO_LEVEL_HEALTH_EIGHTHS = 0x10, // the panel's health bar shows an eighth of it
    HERO_LEVEL_POWER_BAR = 0x20,      // the panel's power bar reads the heroes' power
};

void hero_register_level(int32_t level, uint32_t rules);
uint32_t hero_level_rules(int32_t level);
