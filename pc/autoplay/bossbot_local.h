// The boss-fight bot's pieces, one file per boss level, and what they share.
//
//   aim_at (dx, dz) -> Right/Left/Up/Down toward (dx, dz): one button within about 22.6 degrees
//                   of an axis, else two (steer is the same rule)
//   bossbot_mokko (), bossbot_tank (), bossbot_polar (), bossbot_k7z () -> player 1's buttons
//                   on levels 4, 9, 22 and 31 while the fight is being fought
//   bossbot_*_progress () -> what that level adds to the progress number
//   bossbot_*_log ()      that level's state lines
//   bot_distance (dx, dz) -> the flat distance, int_sqrt's, without wrapping on far offsets
//
// Level 4 (bossbot_mokko.cpp; rows are 0 to 6 here, the floor's table keeps them one up):
//   mokko_standable (column, row) -> 1 for a tile on the floor that is no pit and at rest
//   mokko_wave_covers (column, row, steps) -> 1 when a running floor-wave row is on the tile
//                   now or reaches it within that many of its own steps
//   mokko_dodge (x, z, &buttons) -> 1 when player 1 at (x, z) must leave its tile and a
//                   neighbour fits, the buttons heading for it; 0 otherwise (the rules
//                   below it then decide)
//   mokko_choose_crate (x, z) -> the crate to fetch, or null: the choice held for 90 ticks,
//                   given up after 150 and then skipped for 600
//   throw_at (hero, target, open) -> the buttons that line a held crate up and throw it
//   bossbot_mokko_minion_alive () -> 1 while a minion slot holds a live minion
//
// Level 9 (bossbot_tank.cpp):
//   fox_target () -> the target's engine by TankBossStatus, or null
//   tank_move (dx, dz, x, z) -> the movement buttons toward a target dx, dz away from player 1
//                   at (x, z) (the sweep's memories in FoxBot)
//   tank_aim (dx, dz, heading) -> L1/R1 turning toward the target, Square when lined up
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

struct EngineRecord;
struct NasObject;

int32_t aim_at(int32_t dx, int32_t dz);
int32_t steer(int32_t dx, int32_t dz);
int32_t bot_distance(int64_t dx, int64_t dz);

int32_t mokko_standable(int32_t column, int32_t row);
int32_t mokko_wave_covers(int32_t column, int32_t row, int32_t steps);
int32_t mokko_dodge(int32_t x, int32_t z, int32_t *buttons);
NasObject *mokko_choose_crate(int32_t x, int32_t z);
int32_t throw_at(const EngineRecord *hero, const EngineRecord *target, int32_t open);
int32_t bossbot_mokko_minion_alive();

const EngineRecord *fox_target();
int32_t tank_move(int32_t dx, int32_t dz, int32_t x, int32_t z);
int32_t tank_aim(int32_t dx, int32_t dz, int32_t heading);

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
