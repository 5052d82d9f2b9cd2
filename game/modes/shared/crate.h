// Crates and the power-up pick-ups: object types of the common group (0x02xx) that any mode
// may place. The crate mode drops them all the time; the first boss fight reuses the crate's
// init for its own crate types. A crate rests on a 256-unit cell of the arena, can be grabbed,
// carried and thrown, kicked along the floor, set off by blasts, and breaks, explodes or opens
// when it lands or hits something. A pick-up floats down, waits 120 steps and gives the hero
// that touches it a timed power-up.
//
// Types
//   0x201 InitCrate / PlotCrate       a crate a level trigger placed
//   0x202 - / PlotCrate               a crate CreateCrate made
//   0x203 InitCrate, 0x204 -          the first boss fight's crates (its own per-step function)
//   0x205 InitCrateExplode            a sound and splinters (game/level/levelfx.h)
//   0x206 InitCratePickup / PlotPickup   a random power-up, left by a broken crate
//   0x208..0x20B Init{Shield,Boots,Anvil,Slowmo}Pickup / PlotPickup
// Records
//   CrateData                the object data extension (0x1000) as crates and pick-ups read it;
//                            the same 64 bytes as ObjectData (game/objects/nas.h)
//   HitShape                 nine words of a thrown or kicked crate's motion
// Shared state (the common game data)
//   CrateCounts[13]          [0] crates in play, [k] of kind k; [1] also loose pick-ups 18..21
//   PickupCounts[13]         [0] pick-ups in play (kinds 17..28), [k - 16] of kind k
//   CrateAstType, CrateAstType2, CratePickupAst (game/level/level.h)   rows of 0x201, 0x202, 0x206
//   HitShapes, CrateHitShapes, CrateHitShapes2, PlomSnowKickVels   the shapes by character
//   CrateWeaponCollected     the placing mode's hook for a weapon out of an opened crate
//   PlomSfxEngine            the owner of the anvil's ticking voice
// The mode that places them fills the hook and the voice's owner in its first-init, registers
// the types (CratesRegister) and runs PlomCountObjects once a step; nothing here writes a
// mode's own state.
// Calls
//   CreateCrate (x, y, z, kind, flags) -> object, or null     a 0x202 crate in state flags
//                            (0x8000: 6, rising out of the floor)
//   CrateBreak (engine)      break sound, splinters and a 0x206 pick-up inside the arena
//   BC038Release (data)      the holding hero lets go of it
//   CrateAimAtGrid (engine, motion)   a kicked crate's slide to stop on a cell centre
//   CrateHeading (hero)      the way a hero moves (its model's heading without motion)
//   CrateThrowFrom (data, engine, motion)   sets a held crate off along its holder's heading
//                            with the throw of the holder's character; the holder lets go
//   CrateKickAway (engine, motion, hitter)  a kicked crate's slide, by the kicker's character
//   CrateCollide (engine, unused, holder, with_heroes) -> the hero or solid object met, or null
//   CrateHitSolids (engine, holder) -> the solid met, or null
//   CrateHitHeroes (engine, data, bits) -> the first hero 0..3 touching it, or -1
//   PlomCountObjects ()      the census and the grid marks of the step
//   crate_grid_cell (x, z) -> the ArenaGrid index of the cell under (x, z)
//   crate_data (object)      the object's CrateData, null without one
//   CratesRegister ()        the types' functions into their places of the object-type table
//
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/objects/nas.h"

struct EngineRecord;

// Object types.
enum : uint32_t {
    CRATE_TRIGGER_TYPE = 0x0201,
    CRATE_TYPE = 0x0202,
    CRATE_BOSS_TYPE = 0x0203,
    CRATE_BOSS_TYPE2 = 0x0204,
    CRATE_EXPLODE_TYPE = 0x0205,
    CRATE_PICKUP_TYPE = 0x0206,
    SHIELD_PICKUP_TYPE = 0x0208,
    BOOTS_PICKUP_TYPE = 0x0209,
    ANVIL_PICKUP_TYPE = 0x020A,
    SLOWMO_PICKUP_TYPE = 0x020B,
};

// Kinds: crates 1..7, pick-ups and contents 17..28.
enum : uint16_t {
    CRATE_BREAKS = 1, CRATE_OPENS = 2, CRATE_BLAST_203 = 3, CRATE_ORDINARY = 4, CRATE_FUSED = 5,
    CRATE_TOUCHY = 6, CRATE_BURNING = 7,
    KIND_HEALTH = 17, KIND_SHIELD = 18, KIND_BOOTS = 19, KIND_ANVIL = 20, KIND_SLOWMO = 21,
    KIND_EIGHTWAY = 25, KIND_HOMER = 27, KIND_SHOCK = 28,
    KIND_PENGUIN = 14, // a value no counter counts
};

// reacts: what the object answers to.
enum : uint16_t {
    REACT_GRAB = 0x01, REACT_HIT = 0x02, REACT_HELD = 0x04, REACT_TOUCH = 0x08, REACT_PASS = 0x10,
    REACT_THROWN = 0x20, REACT_BLAST = 0x100,
};
// events: what happened to it since it last looked (whoever sets one writes holder).
enum : uint16_t {
    EVENT_GRABBED = 0x01, EVENT_HIT = 0x02, EVENT_THROWN = 0x04, EVENT_TOUCHED = 0x08, EVENT_BLAST = 0x100,
};

// Asset entries of the shared models.
constexpr int16_t PICKUP_MODEL_ENTRY = 23, CRATE_MODEL_ENTRY = 24;

struct CrateData {
    NasExtension header;
    uint8_t own[16];
    uint16_t kind;          // its low byte is the object's ArenaGrid mark
    int16_t holder;         // hero 0..3 that holds, threw, kicked or last touched it; -1 none; 6 a hit from nobody
    int16_t second;         // -1, left as it starts
    int16_t state;
    uint16_t reacts;        // REACT_*
    uint16_t events;        // EVENT_*
    int16_t ignore_frames;  // a kicked crate ignores heroes this long
    int16_t timer;          // fuse, life or display countdown
    uint16_t contents;      // what an opening crate releases: 17, 25, 27, 28
    uint8_t spare[6];
};
static_assert(sizeof(CrateData) == sizeof(ObjectData) && offsetof(CrateData, kind) == offsetof(ObjectData, kind) &&
                  offsetof(CrateData, holder) == offsetof(ObjectData, hero) &&
                  offsetof(CrateData, state) == offsetof(ObjectData, state) &&
                  offsetof(CrateData, reacts) == offsetof(ObjectData, flags) && offsetof(CrateData, events) == 50 &&
                  offsetof(CrateData, ignore_frames) == 52 && offsetof(CrateData, timer) == 54 &&
                  offsetof(CrateData, contents) == 56,
              "a crate's record is the object data record");

// A thrown or kicked crate's motion: ground then vertical (a kick's shape uses the first four).
struct HitShape {
    int16_t h_speed, h_top, h_accel, h_drag;
    int16_t v_speed, v_top, v_accel, v_decel;
    int16_t rising; // -1 rising, 0 falling
};

constexpr int32_t CRATE_COUNTERS = 13;
// Crate states (CrateData::state), which the modes and their computer players read too.
enum : int16_t {
    CS_START = 0, CS_REST = 1, CS_HELD = 2, CS_RESTART = 3, CS_DROPPED = 4, CS_FALLS = 5, CS_RISES = 6,
    CS_GROWS = 7, CS_FLYING = 8, CS_HIT = 9, CS_SET_OFF = 10, CS_SLIDING = 11, CS_OPEN_TO_HITTER = 12,
    CS_TO_HITTER = 13, CS_OPEN_FLOATING = 14, CS_FLOATING = 15, CS_VANISHING = 16, CS_HELD2 = 19,
    CS_SINKING = 99,
};

extern uint16_t CrateCounts[CRATE_COUNTERS];
extern uint16_t PickupCounts[CRATE_COUNTERS];
extern int32_t CrateAstType, CrateAstType2;
// A weapon (25, 27, 28) taken out of an opened crate by hero: the mode that places such crates
// gives it (null: the weapon is lost with the crate). Set by the mode's first-init.
typedef void (*CrateWeaponFn)(NasObject *crate, int32_t hero, int32_t kind);
extern CrateWeaponFn CrateWeaponCollected;
// The owner of the anvil's ticking voice (the anvil pick-up starts it; the holder's mode ends
// it): a copy of the engine template, made by the mode's first-init.
extern EngineRecord PlomSfxEngine;

extern const HitShape HitShapes[10];          // HitShape0 .. HitShape9
extern const HitShape *const CrateHitShapes[10];  // throws by character row 0..9
extern const HitShape *const CrateHitShapes2[10]; // kicks by character row 0..9
extern const HitShape *const PlomSnowKickVels[10];
extern const uint16_t PlomPickupModels[4];    // frames of kinds 18..21
extern const uint16_t PlomTickingCrateModels[3];

NasObject *CreateCrate(int32_t x, int32_t y, int32_t z, int32_t kind, int32_t flags);
void InitCrate(NasObject *object);
void PlotCrate(NasObject *object);
void InitCratePickup(NasObject *object);
void InitShieldPickup(NasObject *object);
void InitBootsPickup(NasObject *object);
void InitAnvilPickup(NasObject *object);
void InitSlowmoPickup(NasObject *object);
void PlotPickup(NasObject *object);
void CrateBreak(EngineRecord *engine);
void BC038Release(CrateData *data);
void CrateAimAtGrid(EngineRecord *engine, MotionRecord *motion);
int16_t CrateHeading(int32_t hero);
void CrateThrowFrom(CrateData *data, EngineRecord *engine, MotionRecord *motion);
void CrateKickAway(EngineRecord *engine, MotionRecord *motion, int32_t hitter);
NasObject *CrateCollide(EngineRecord *engine, void *unused, int32_t holder, int32_t with_heroes);
NasObject *CrateHitSolids(EngineRecord *engine, int32_t holder);
int32_t CrateHitHeroes(EngineRecord *engine, CrateData *data, uint16_t bits);
void PlomCountObjects();

int32_t crate_grid_cell(int32_t x, int32_t z);
void CratesRegister();

inline CrateData *crate_data(NasObject *object)
{
    return object ? (CrateData *)FindExtension(object, EXT_OBJECT) : nullptr;
}
