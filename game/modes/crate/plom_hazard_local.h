// Shared by the arena hazards' files (plom_hazard.cpp, plom_penguin.cpp, plom_tumbler.cpp):
// their scripts, the words they keep in their objects, and small helpers.
#pragma once
#include <cstdint>

#include "game/objects/anim.h"
#include "game/objects/nas.h"

struct DbaseEntry;
struct SubObject;

// The animation scripts (plom_hazard_data.cpp).
extern const AnimLabel PenguinAnimList[5];
extern const ScriptInit PenguinScriptInit;
extern const ScriptInit BoingScriptInit;
extern const int32_t PenguinWakeCalls; // the wake list's call that reports its end (event 8)
extern const int16_t TumblerShadowEntry; // the tumbler's shadow: asset entry and frame
extern const uint16_t TumblerShadowFrame;

// Penguin labels, states and frames.
enum : int32_t { PENGUIN_LABEL_REST = 0, PENGUIN_LABEL_WAKE = 1, PENGUIN_LABEL_SETTLE = 2 };
enum : int16_t {
    PENGUIN_START = 0, PENGUIN_ASLEEP = 1, PENGUIN_WAKING = 2, PENGUIN_SPINNING = 3, PENGUIN_STOPPED = 4,
};
constexpr int16_t PENGUIN_MODEL_ENTRY = 27;
constexpr uint16_t PENGUIN_FRAME = 0x2001, PENGUIN_SPIN_FRAME = 0x2002;
constexpr int32_t PENGUIN_SPIN_START = 2048;

// The penguin's first general word: its spin countdown and its orbit angle.
inline int32_t &penguin_countdown(NasObject *o) { return o->general[0].i[0]; }
inline int32_t &penguin_orbit(NasObject *o) { return o->general[0].i[1]; }

// One step of the spin: the orbit radius for countdown a, and the orbit angle's step for it.
int32_t penguin_spin_radius(int32_t a);
int32_t penguin_orbit_step(int32_t radius);

// Tumbler sub-states, kept in its first general word.
enum : int32_t { TUMBLER_WAITING = 0, TUMBLER_AIMING = 1, TUMBLER_FLYING = 2, TUMBLER_ENDED = 9 };
inline int32_t &tumbler_state(NasObject *o) { return o->general[0].i[0]; }
// The map point the tumbler leaps from.
constexpr int32_t TUMBLER_MAP_POINT = 2;

// The snow glints' raw extension: per sub-object a shown flag and the frames left of its phase
// (a phase drawn as n lasts n + 1 frames).
constexpr uint32_t GLINT_EXT_TYPE = 0x20000002;
constexpr int32_t GLINTS = 10;
struct GlintRecord {
    NasExtension header;
    uint8_t shown[GLINTS];
    uint8_t spare[2];
    int16_t countdown[GLINTS];
};
inline GlintRecord *glint_record(NasObject *object)
{
    return (GlintRecord *)FindExtension(object, GLINT_EXT_TYPE);
}

// Shared helpers (plom_hazard.cpp).
DbaseEntry *hazard_scene_model();            // the map scene's model, null without a scene
