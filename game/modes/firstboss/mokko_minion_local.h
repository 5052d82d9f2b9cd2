// The minions' records as their code and its tests read them: the object data (the crates'
// record, with the minion's own words in its first bytes), the motion words, the states and the
// labels of the minions' script.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/modes/firstboss/mokko.h"
#include "game/modes/shared/crate.h"

// A wave's row: where a minion starts and its delay (a negative delay ends the list).
struct MokkoMinionRow {
    int32_t x, y, z;
    int16_t delay, spare;
};
static_assert(sizeof(MokkoMinionRow) == 16, "a wave row is 16 bytes");

struct MokkoMinionData {
    NasExtension header;
    NasObject *target;    // a crate or a hero's object; null none
    int16_t countdown;    // the start delay, then the appearing count
    int16_t carry;        // frames of carrying left
    int16_t spawn;        // the spawn point it walks to
    int16_t throw_at;     // the hero it carries toward
    uint16_t kind;        // its id, 20 + slot
    int16_t holder;
    int16_t second;
    int16_t state;
    uint16_t reacts;      // 0x02 and 0x100 while it may be hit
    uint16_t events;      // 0x02 kicked or struck, 0x100 caught in a blast
    int16_t ignore_frames;
    int16_t timer;
    uint16_t contents;
    uint8_t spare[6];
};
static_assert(sizeof(MokkoMinionData) == sizeof(CrateData) &&
                  offsetof(MokkoMinionData, kind) == offsetof(CrateData, kind) &&
                  offsetof(MokkoMinionData, state) == offsetof(CrateData, state) &&
                  offsetof(MokkoMinionData, reacts) == offsetof(CrateData, reacts) &&
                  offsetof(MokkoMinionData, events) == offsetof(CrateData, events),
              "a minion's data is the crates' record");

// The motion extension's words (a MotionRecord's place).
struct MokkoMinionMotion {
    NasExtension header;
    uint8_t rising, spare_byte;
    int16_t h_speed, h_accel, h_drag, h_top;
    int16_t v_speed, v_accel, v_decel, v_top;
    int16_t speed, heading, knock_speed, knock_heading;
    int16_t spare[7];
};
static_assert(sizeof(MokkoMinionMotion) == sizeof(MotionRecord) &&
                  offsetof(MokkoMinionMotion, v_top) == offsetof(MotionRecord, v_top),
              "the minion's motion is a motion record");

enum : int16_t {
    MINION_CHOOSE = 0, MINION_WAITING = 1, MINION_APPEARS = 2, MINION_FALLS = 3, MINION_LANDS = 4,
    MINION_SPIN = 6, MINION_FETCH = 7, MINION_PICKUP = 8, MINION_CARRY = 9, MINION_THROW = 10,
    MINION_KNOCKED = 11, MINION_DROPS = 12, MINION_HOME = 13,
};

enum : int32_t {
    MINION_LABEL_IDLE = 0, MINION_LABEL_WALK = 1, MINION_LABEL_FALL = 3, MINION_LABEL_LAND = 4,
    MINION_LABEL_PICKUP = 7, MINION_LABEL_CARRY = 9, MINION_LABEL_THROW = 10, MINION_LABEL_KNOCKED = 13,
    MINION_LABEL_SPIN = 16,
    MINION_EVENT_RECOVER = 9, MINION_EVENT_THROW = 16,
};

extern const MokkoMinionRow *const MokkoMinionWaves[6];
extern const int32_t MokkoSpawnPoints[5][2];
extern const int16_t MokkoMinionSfx[4];

MokkoMinionData *mokko_minion_data(NasObject *object);
// One frame of a minion's states on its script's event code (PlotMokkoMinion's body).
void MokkoMinionStep(int32_t slot, int32_t event);
