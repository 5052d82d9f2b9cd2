// What crate.cpp, crate_plot*.cpp and pickup.cpp share: sounds, frames, the slide's target
// words in the motion record, and the small steps (snap, explode, open, release) of the
// crate's state machine.
#pragma once
#include <cstdint>

#include "game/hero/hero.h"
#include "game/modes/shared/crate.h"
#include "game/modes/shared/mode_geometry.h"

struct EngineRecord;
struct MotionRecord;
struct NasObject;

// Sounds.
enum : int32_t {
    SFX_CRATE_GROWS = 1018,
    SFX_FUSE_TICK = 1008,
    SFX_KICKED = 1017,
    SFX_PICKUP_APPEARS = 1055,
    SFX_PICKUP_LANDS = 1056,
    SFX_SHIELD = 1051,
    SFX_BOOTS = 1052,
    SFX_SLOWMO = 1053,
    SFX_ANVIL = 1050,
    SFX_ANVIL_TICK = 1106,
    SFX_HEALTH = 450,
};

// Model frames.
enum : uint16_t {
    FRAME_FRUIT = 0x2018, // the first of the 14 fruit frames
    FRAME_EIGHTWAY = 0x200B,
    FRAME_HOMER = 0x200F,
    FRAME_SHOCK = 0x200C,
    ICON_SHIELD = 0x200D,
    ICON_ANVIL = 0x2011,
};

constexpr int32_t CRATE_SPIN = 113;        // a spinning item's turn a step
constexpr uint32_t CRATE_BOX_MASK = 0x50;  // the box crates and pick-ups take from their model
constexpr int32_t FULL_SCALE = 4096;

// A sliding crate's target and direction code, in the motion record's spare words.
inline int16_t &slide_target_x(MotionRecord *m) { return m->spare[0]; }
inline int16_t &slide_target_z(MotionRecord *m) { return m->spare[1]; }
inline int16_t &slide_direction(MotionRecord *m) { return m->spare[2]; }
// One step of a slide: the speed eased toward its top, the crate moved along its heading;
// true once it has stopped or reached (or passed) its target.
bool crate_slide_step(EngineRecord *e, MotionRecord *m);

inline int32_t cell_centre(int32_t v) { return (v & ~0xFF) | 0x80; }
inline bool is_hero(int32_t h) { return h >= 0 && h <= 4; }

// The frame and the reaction bits of a crate kind (the bits it gets at rest, and the extras
// it gets when made); kinds outside 1..7 look like the ordinary crate and get nothing.
uint16_t crate_kind_frame(int32_t kind);
uint16_t crate_kind_reacts(int32_t kind);
uint16_t crate_kind_extras(int32_t kind);

MotionRecord *crate_motion(NasObject *object);
void crate_snap(EngineRecord *engine);
void crate_mark_grid(EngineRecord *engine, uint16_t kind);
void crate_count(uint16_t kind);
void crate_play(int32_t sound, EngineRecord *at);
void crate_play_own(int32_t sound, EngineRecord *engine); // on the engine's own voice
void crate_set_frame(EngineRecord *engine, int16_t entry, uint16_t frame);
void crate_show(EngineRecord *engine, bool shown);
void crate_set_scale(EngineRecord *engine, int32_t x, int32_t y, int32_t z);
int32_t crate_out_of_arena(EngineRecord *engine); // the mode's KeepInBounds hook, 0 without

// Ending steps; each leaves the object ended (the crate's trigger spent) except crate_open.
void crate_explode(NasObject *object, CrateData *data, int32_t spare_holder);
void crate_break(NasObject *object, CrateData *data);
void crate_end(NasObject *object);
// The wood sound and splinters of an opening crate, then state 14 (its contents float).
void crate_open(NasObject *object, CrateData *data);
void crate_start_fuse(CrateData *data, int32_t fuse);
void crate_collect(NasObject *object, CrateData *data, int32_t hero);

// The states of an opened crate and after (crate_plot_open.cpp); 1 when the state was one.
int32_t crate_plot_open(NasObject *object, CrateData *data);
