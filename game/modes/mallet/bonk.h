// The mallet mode: stools rise out of the floor of a round arena and the heroes score by
// swinging their mallets at them; two crates rise now and then and give a power-up when
// smashed. A round of 1:30 in five stages, judged by the challenge winner rules. Level 29
// (mode kind 270), variant 0 and its crystal-challenge variant 1.
//
// What lives where (all in this folder):
//   bonk_setup.cpp, mallet_premap.inc   BONKSetUp, the first-init, the level records, the tables
//   bonk_round.cpp        InitialiseBONK, UpdateBONK, the stool master (stages, specials)
//   bonk_score.cpp        the scoring of a stool, the crates' power-ups and their icon
//   bonk_stool.cpp        the stool (0x1A01) and the crate (0x1A04), free places, puffs
//   bonk_props.cpp        the shockwave (0x1A03) and the flag (0x1A02)
//   bonk_register.cpp     BonkRegister: the arena rows and object types
//
// Mode state is the overlay's (OVL_MODE(bonk)); InitialiseBONK resets what a round needs.
// Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "game/level/arenadefs.h"
#include "game/objects/nas.h"

// The mode's object types (group 0x1A).
enum : uint32_t {
    BONK_STOOL_TYPE = 0x1A01,
    BONK_FLAG_TYPE = 0x1A02,
    BONK_SHOCKWAVE_TYPE = 0x1A03,
    BONK_CRATE_TYPE = 0x1A04,
};

enum : int32_t {
    BONK_LEVEL = 29,
    BONK_STOOL_KIND = 256,
    BONK_CRATE_KIND = 512,
    BONK_STOOL_SLOTS = 10,
    BONK_CRATE_SLOTS = 3,
    BONK_STAGES = 5,
    BONK_LAST_STAGE = 4,
    BONK_POWERUP_SPEED = 0,
    BONK_POWERUP_SHOCKWAVE = 1,
    BONK_POWERUP_NONE = 3,
    BONK_SPEED_FRAMES = 180,
    BONK_ROUND_OFF = 0x4000000, // PauseBits: the result is being shown
};

// Stool and crate states (the object's state word).
enum : int32_t {
    BONK_PLACE = 0,
    BONK_RETIRED = 1,
    BONK_BELOW = 2,
    BONK_SMASHED = 4,
    BONK_BURST = 5,
    BONK_DONE = 6,
    BONK_RISING = 10,
    BONK_UP = 12,
    BONK_WOBBLE_1 = 13,
    BONK_WOBBLE_2 = 14,
};

// A stool or crate slot: its kind, its object (null free) and the computer players' wait.
struct BonkEntry {
    int32_t kind;
    NasObject *object;
    int32_t wait;
};

// A hero's mallet record.
struct BonkSlot {
    BonkEntry *target;  // chosen during the backswing, null none
    int32_t charged;    // the extended backswing's charge
    int32_t powerup;    // BONK_POWERUP_*
    int32_t speed_left; // frames of the speed power-up
    int32_t spare;
};

extern BonkEntry BonkEntries[BONK_STOOL_SLOTS];
extern int32_t BonkEntryCur;
extern BonkEntry BonkEnts[BONK_CRATE_SLOTS];
extern int32_t BonkEntCur;
extern int32_t BonkCrateTimer; // the stage
extern int32_t BonkCrateDelay; // frames left of the stage
extern int32_t BonkCrateCount; // frames before another stool may be made
extern int32_t BonkRoundTimer; // frames before the next special stool
extern int32_t BonkRoundState; // special stools made
extern int32_t BonkSkill;
extern BonkSlot BonkSlots[4];

extern const int32_t BonkEntryCount[BONK_STAGES];
extern const int32_t BonkStoolCount[BONK_STAGES];
extern const int32_t BonkRoundTime[BONK_STAGES];
extern const int32_t BonkStoolHeights[BONK_STAGES];
extern const int32_t BonkStoolTable[BONK_STAGES];
extern const int32_t BonkStoolFrames[40];
extern const int32_t BonkCrateFrames[40];
extern const uint16_t BonkHeroModels[10];
extern const int16_t BonkPowerupTimes[9];
extern const int16_t BonkShockwaveSfx[4], BonkBackswingSfx[4], BonkSwingSfx[4], BonkSwingHitSfx[4], BonkTargetSfx[4];
extern const int16_t BonkStoolSfx[4], BonkObjectSfx[4];
extern const int16_t BonkAiSkill[10], BonkAiSkillAlt[10], BonkAiTeamSkill[6];
extern const int16_t BonkAiHumanRoundTweak[12], BonkAiHumanRoundTweakAlt[12];

extern const PreLoadRecord BONK_PREMAP;
extern const PrimCounts bonk_shell_info;

// Set-up and level hooks.
void BONKSetUp();
void InitialiseBONKFirst();
void InitialiseBONK();
void UpdateBONK();
void FirstTriggersBONK();
void BonkRegister();

// The round.
void BonkCrateMaster();
void BonkSetSkill();
int32_t bonk_round_off();   // the result is being shown
int32_t bonk_relic();       // a relic challenge
int32_t bonk_stool_state(const NasObject *object);
int32_t bonk_stool_risen(const NasObject *object); // states 12, 13, 14 (a crate: 12)
int32_t bonk_stool_special(const NasObject *object); // shows the special sub-model

// Scoring and power-ups.
int32_t BonkStoolPoints(const NasObject *stool);  // what a hit scores now, 0 when not risen
void BonkScoreStool(int32_t hero, NasObject *stool);
void BonkSmashCrate(int32_t hero, NasObject *crate);
void BonkGivePowerup(int32_t hero, int32_t kind);
void BonkHidePowerup(int32_t hero);
void BonkHero_ExtraEffects(int32_t hero);

// Objects.
int32_t BonkAI_PickEntry(int32_t *x, int32_t *z);
void Bonk_SpawnPuff(const LongVector *point, int32_t effect);
void BonkKeepInBoundsB(EngineRecord *engine);
void InitBonkStool(NasObject *object);
void PlotBonkStool(NasObject *object);
void InitBonkCrate(NasObject *object);
void PlotBonkCrate(NasObject *object);
void InitBonkShockwave(NasObject *object);
void PlotBonkShockwave(NasObject *object);
void InitBonkFlag(NasObject *object);
void PlotBonkFlag(NasObject *object);

// The hook of the stool's burst: a mallet blow of the radius at the point from no hero. The
// heroes' blow comes with the mode's hero actions; until then nothing is knocked back.
typedef void (*BonkBlowFn)(const LongVector *point, int32_t radius, int32_t hero, int32_t flags);
extern BonkBlowFn BonkMalletBlow;

// The object words: state, countdown, slot (the shockwave: its current and target scales).
inline int32_t &bonk_state(NasObject *o) { return o->general[0].i[0]; }
inline int64_t &bonk_countdown(NasObject *o) { return o->general[1].l; }
inline int32_t &bonk_number(NasObject *o) { return o->general[2].i[0]; }
inline int32_t &bonk_target_scale(NasObject *o) { return o->general[2].i[1]; }
