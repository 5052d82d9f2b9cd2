// The boss-fight bot's rules on level 31 that its tests ask one by one (bossbot_k7z.cpp).
//
// The ball phase:
//   K7ZBallView               what the bot sees: player 1's x, z and sideways speed, the
//                             boss's x, and the first normal and special ball to arrive (their
//                             crossing of player 1's line and their present x and z)
//   k7z_bot_stopping (v) -> v |v| / 112, the distance the board slides before it stops
//   k7z_bot_ball_offset (view) -> the wanted offset along x from player 1; a special ball's
//                             side is kept in K7ZDodgeSide while it comes (so that riding away
//                             from its crossing doesn't end the dodge half way)
//   k7z_bot_ball_buttons (view, tick) -> R1 with Right or Left toward the offset (none within 48
//                             of the stopping distance), Square for a normal ball in kicking reach
// The flight:
//   QXVFlightStart            player 1's flight at the start of the look-ahead
//   qxv_bot_gather (hero)     QXVThreats from the course, the flying mines and the missiles
//   qxv_bot_score (start, i, j, &end_x, &end_y) -> the weight of what QXVThreats would hit in 48
//                             steps flown toward heading 2048 + Pitches[i] and pitch Pitches[j]
//   qxv_bot_choose (start) -> the buttons of the combination with the lowest score (the one
//                             ending nearest the middle among equals)
//
// Game thread only, test runs only.
#pragma once
#include <cstdint>

struct EngineRecord;

struct K7ZBallView {
    int32_t hero_x, hero_z, speed, boss_x;
    int32_t normal, normal_cross, normal_x, normal_z;    // normal: a normal ball comes
    int32_t special, special_cross, special_x, special_z; // special: a special ball comes
};
int32_t k7z_bot_stopping(int32_t v);
int32_t k7z_bot_ball_offset(const K7ZBallView &v);
int32_t k7z_bot_ball_buttons(const K7ZBallView &v, uint32_t tick);

struct QXVFlightStart {
    int32_t x, y, heading, pitch, x_speed, y_speed, speed;
};
extern const int32_t QXVPitches[3];
void qxv_bot_gather(const EngineRecord *hero);
int64_t qxv_bot_score(const QXVFlightStart &start, int32_t i, int32_t j, int32_t *end_x, int32_t *end_y);
int32_t qxv_bot_choose(const QXVFlightStart &start);
