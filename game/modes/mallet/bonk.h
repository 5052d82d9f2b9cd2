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
//   bonk_hero.cpp         hero actions 64 to 72, the movement, facing and arena hooks
//   bonk_blow.cpp         the shockwave blow, the mallet blow and the hero collision
//   bonk_ai.cpp           the computer player (Bonk_HeroBot) and the speed tables
//   bonk_register.cpp     BonkRegister: the arena rows, hero actions and object types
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

// Hero actions 64 to 72 (the action table's mallet rows).
enum : int32_t {
    BONK_ACT_IDLE = 64,
    BONK_ACT_RUN = 65,
    BONK_ACT_HIT = 66,
    BONK_ACT_BACKSWING = 67,
    BONK_ACT_EXT_BACKSWING = 68,
    BONK_ACT_SWING = 69,
    BONK_ACT_RECOIL = 70,
    BONK_ACT_WINNER = 71,
    BONK_ACT_LOSER = 72,
    BONK_SWING_BUTTON = 0x8000,
    BONK_ARENA_RADIUS = 2432,
};

void SetBonkHeroIdle(int32_t hero);
void BonkHeroIdle(int32_t hero);
void SetBonkHeroRun(int32_t hero);
void BonkHeroRun(int32_t hero);
void SetBonkHeroHit(int32_t hero);
void BonkHeroHit(int32_t hero);
void SetBonkHeroBackswing(int32_t hero);
void BonkHeroBackswing(int32_t hero);
void SetBonkHeroExtBackswing(int32_t hero);
void BonkHeroExtBackswing(int32_t hero);
void SetBonkHeroSwing(int32_t hero);
void BonkHeroSwing(int32_t hero);
void SetBonkHeroSwingRecoil(int32_t hero);
void BonkHeroSwingRecoil(int32_t hero);
void SetBonkHeroWinner(int32_t hero);
void BonkHeroWinner(int32_t hero);
void SetBonkHeroLoser(int32_t hero);
void BonkHeroLoser(int32_t hero);

// Hero hooks.
void BonkPreMoveHero(int32_t hero);
void BonkHeroFacing(int32_t hero);
void BonkHeroPostMove(int32_t hero);
int32_t BONK_KeepInBounds(EngineRecord *engine);
int32_t BonkHeroTestSwing(int32_t hero);
int32_t BonkHeroKickCollision(int32_t hero); // mode_kick_collision, which the keg mode shares
void BonkHeroBounce(int32_t hero);
void BonkBounceAll();

// Blows: the ring of a charged swing, and a blow of the radius at the point that knocks back
// every hero but `hero` (-1 none) within it; flags 0x100 also hit the risen stools there.
enum : int32_t { BONK_BLOW_STOOLS = 0x100 };
void BonkSpawnShockwave(int32_t hero);
void BonkMalletHit(const LongVector *point, int32_t radius, int32_t hero, int32_t flags);

// The computer player.
enum : int32_t {
    BONK_AI_WAIT_FREE = 1,   // only targets whose wait is 0
    BONK_AI_IN_RANGE = 2,    // within BonkAIRange of the character
    BONK_AI_AHEAD = 4,       // within 800 of the hero's heading
    BONK_AI_STOOLS = 0x100,
    BONK_AI_CRATES = 0x200,
};
enum : int16_t { BONK_AI_AWAY = 1, BONK_AI_STOOL_QUICK, BONK_AI_STOOL_CHARGED, BONK_AI_CRATE_QUICK, BONK_AI_CRATE_CHARGED };

// The hero's HeroAi record as the mallet computer player lays it out (the hero code's drive
// and think words where they are).
struct BonkAiRecord {
    NasExtension header;
    NasObject *target;       // 24: the target object, null none
    int32_t hero_target;     // 32: the hero code's (-1)
    int32_t x, y, z;         // 36: where the target was when chosen
    uint16_t drive;          // 48: the hero code's: this pad is read though no person holds it
    int16_t mode;            // BONK_AI_*
    int16_t heading;         // wanted, 4096ths of a turn
    int16_t wait;            // frames before another target may be chosen
    uint32_t pad;            // the buttons built this frame
    uint8_t spare[4];
    uint16_t think, think_step; // 64: the hero code's
    uint8_t spare_b[20];
};

extern const int16_t BonkAIRange[9];
extern const int32_t BonkSteerA[40], BonkSteerB[40];
BonkAiRecord *bonk_ai_record(int32_t hero); // null without one
void Bonk_HeroBot(int32_t hero);
int32_t BonkAI_FindClosest(int32_t hero, BonkEntry **out, int32_t flags);
int32_t BonkAI_NearestEnemy(int32_t hero);
void BonkAI_Reset(int32_t hero);

// The hook of the stool's burst: a mallet blow of the radius at the point from no hero. The
// first-init points it at BonkMalletHit (tests may point it elsewhere).
typedef void (*BonkBlowFn)(const LongVector *point, int32_t radius, int32_t hero, int32_t flags);
extern BonkBlowFn BonkMalletBlow;

// The object words: state, countdown, slot (the shockwave: its current and target scales).
inline int32_t &bonk_state(NasObject *o) { return o->general[0].i[0]; }
inline int64_t &bonk_countdown(NasObject *o) { return o->general[1].l; }
inline int32_t &bonk_number(NasObject *o) { return o->general[2].i[0]; }
inline int32_t &bonk_target_scale(NasObject *o) { return o->general[2].i[1]; }

// The placeholder in the mallet mode's overlay section (game/core/ovlsection.h), which keeps it filled.
struct OverlayPlaceholder;
extern OverlayPlaceholder BonkPlaceholder;
