// The boss-fight bot's pieces, one file per boss level, and what they share.
//
//   aim_at (dx, dz) -> Right/Left/Up/Down toward (dx, dz): one button within about 22.6 degrees
//                   of an axis, else two (steer is the same rule)
//   bossbot_mokko (), bossbot_tank (), bossbot_polar (), bossbot_k7z () -> player 1's buttons
//                   on levels 4, 9, 22 and 31 while the fight is being fought
//   bossbot_*_progress () -> what that level adds to the progress number
//   bossbot_*_log ()      that level's state lines
//
// Game thread only, test runs only.
#pragma once
#include <cstdint>

enum : int32_t {
    BOT_UP = 0x10,
    BOT_RIGHT = 0x20,
    BOT_DOWN = 0x40,
    BOT_LEFT = 0x80,
    BOT_L1 = 0x0400,
    BOT_R1 = 0x0800,
    BOT_CIRCLE = 0x2000,
    BOT_CROSS = 0x4000,
    BOT_SQUARE = 0x8000,
    BOT_DIRECTIONS = 0xF0,
};

int32_t aim_at(int32_t dx, int32_t dz);
int32_t steer(int32_t dx, int32_t dz);

int32_t bossbot_mokko();
int32_t bossbot_tank();
int32_t bossbot_polar();
int32_t bossbot_k7z();

int32_t bossbot_mokko_progress();
int32_t bossbot_tank_progress();
int32_t bossbot_polar_progress();

void bossbot_mokko_log();
void bossbot_tank_log();
void bossbot_polar_log();
