// The boss-fight bot's state: its record lies in the room the game keeps for it in the common
// game data (BossBotRoom, game/shell/botstate.h), so a restart puts it back to 0 with the rest
// of the game (the bot itself is bossbot*.cpp). Each name below is the record's field.
//
//   BotTicks                    calls of the bot's step
//   BossBotBeaten               a boss fight was won (the run ends once the game has left it)
//   BossBotLog                  player 1's health at the last step; the tank map printed once
//   MokkoBot                    level 4: the crate being fetched, the crate given up, the unstick
//   FoxBot                      level 9: the sideways sweep
//   BearBot                     level 22: the boss's last x, the floe's centre, the dodge side,
//                               the floe stage that centre belongs to
//   QXVThreatCount, QXVThreats  level 31: the threats gathered in the flight
//   K7ZDodgeSide                level 31: the side of a special ball's crossing being ridden to
//                               (+1 toward +x, -1 toward -x, 0 none)
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/shell/botstate.h"

struct NasObject;

struct BossBotLogState {
    int32_t hurt_last; // player 1's health at the previous step
    uint8_t map_shown; // the tank map was printed
};

struct MokkoBotState {
    NasObject *crate;      // MokkoCrate: the crate being fetched
    int32_t crate_since;   // MokkoCrateSince
    int32_t crate_until;   // MokkoCrateUntil
    NasObject *left;       // MokkoCrateLeft: a crate given up
    int32_t left_until;    // MokkoCrateLeftUntil
    int32_t last_x, last_z, check_at, unstick_until, side; // the unstick step
};

struct FoxBotState {
    int32_t sweep, sweep_dir, last_x, last_z; // FoxSweep, FoxSweepDir, FoxLastX, FoxLastZ
};

struct BearBotState {
    int32_t last_x;       // BearLastX: the boss's x at the previous step
    int32_t mid_x, mid_z; // BearMidX, BearMidZ: the floe's centre
    int32_t side;         // BearSide: the chosen dodge side
    int32_t map_seen;     // BearMapSeen: the floe stage the centre belongs to
};

// One threat of the flight: a sphere (radius2 above 0) or a box of a course piece, in the
// piece's frame turned by `turn` about z (x0..x1 across, y0 the top to y1 the bottom, z0..z1
// deep).
struct QXVThreatBox {
    int32_t x0, y0, z0, x1, y1, z1;
};
struct QXVThreat {
    int32_t x, y, z;
    int64_t radius2;         // squared radius; 0 for a box
    uint8_t boxed;           // box holds the piece's box
    QXVThreatBox box;
    int32_t turn, turn_step; // its turn angle and turn per step
    int32_t closing;         // units it comes closer per step
    uint8_t homing;          // a missile that steers toward the hero while ahead
    uint8_t hit;             // already hit in the current simulation
    int32_t weight;
};
constexpr int32_t QXV_MAX_THREATS = 64;

struct BossBotState {
    uint32_t ticks;
    uint8_t beaten;
    BossBotLogState log;
    MokkoBotState mokko;
    FoxBotState fox;
    BearBotState bear;
    int32_t qxv_threat_count;
    QXVThreat qxv_threats[QXV_MAX_THREATS];
    int32_t k7z_dodge_side;
};
static_assert(sizeof(BossBotState) <= BOSS_BOT_ROOM_BYTES, "the boss-fight bots' state fits the game's room");
static_assert(alignof(BossBotState) <= 16, "the room's alignment holds the record");

inline BossBotState &BossBotData = *reinterpret_cast<BossBotState *>(BossBotRoom);
inline uint32_t &BotTicks = BossBotData.ticks;
inline uint8_t &BossBotBeaten = BossBotData.beaten;
inline BossBotLogState &BossBotLog = BossBotData.log;
inline MokkoBotState &MokkoBot = BossBotData.mokko;
inline FoxBotState &FoxBot = BossBotData.fox;
inline BearBotState &BearBot = BossBotData.bear;
inline int32_t &QXVThreatCount = BossBotData.qxv_threat_count;
inline QXVThreat (&QXVThreats)[QXV_MAX_THREATS] = BossBotData.qxv_threats;
inline int32_t &K7ZDodgeSide = BossBotData.k7z_dodge_side;
