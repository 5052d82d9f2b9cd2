// Shared by the pause menu's sources (not part of its interface).
#pragma once
#include <cstdint>

uint32_t pause_pressed(int32_t pad);
int32_t pause_soft_reset(int32_t pad);
int32_t pause_options();
int32_t pause_rules_pages();
int32_t pause_intro_pages();
int32_t pause_battle_end();
int32_t pause_adventure_end();
