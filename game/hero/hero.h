// The heroes' records: five HeroSlot records, 0 to 3 the players' heroes (index = player =
// pool slot) and 4 spare (the boss fights keep a boss there), the two extension records every
// hero gets, and the level-start and level-end routines of the hero code.
//
// Records
//   HeroSlot (152 bytes)      engines, motion, cursor and AI records, queued hit, action,
//                             character, status, health, timers, score, power-up, attacks
//   HeroMotion (96 bytes)     extension 0x400000F0: speeds, direction, move mode, axis
//                             velocities, the jump and fall
//   HeroAi (88 bytes)         extension 0x400000F4: the modes' computer players' record
//   BossRecord (12 bytes)     the boss's hero-like record in a boss fight
// State beside the records
//   Heroes[5], HeroesInPlay, HeroesSidelined (4 each after InitialiseHeroes), FinalHeroesTempo,
//   HeroLastHarm[4], BossState, AiPlayerSkill[4][3] (skill, second word, tweak; 16 at start),
//   the victory animation banks A and B (HeroAnim*), ArenaGrid (20 x 20 cells)
//   HeroSide[9]               the side (1 or 2) of each character 1..8, -1 for 0
// Calls
//   InitialiseHeroes ()       builds heroes 0..3 for a level (after the mode's FirstInit set the
//                             hooks); heroes become objects on the camera list
//   ReleaseHeroAnims ()       the victory animations of banks A and B released (level end)
//   ResetHeroGlobals ()       BossState: mode words and status 0, health 20, timer 0
//   DebugNasStatus (o, v)     does nothing; HeroCopyPosStub () returns 0
//   HeroesLetGo (data_ext)    a hero 0..3 that holds the object of that data extension lets go
//                             of it (a kill of the object, through NasHeroCalls)
//   hero_model_engine (h), hero_status (h)   h 0..4: the model engine (or null), the status
//   (SetLevelCameraMode, which the hero code also runs at each level start, is the level's:
//   game/level/level.h)
//
// The state fingerprint hashes each player hero's last 64 bytes, from the current action to
// the record's end (HERO_TAIL_FROM). Pointers are the PC's 8 bytes, so the record keeps the
// console's field order with wider links; every offset below is fixed. Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "render/engine.h"

struct DbaseEntry;
struct NasObject;
struct SubObject;

// Status bits.
enum : uint16_t {
    HERO_NO_ATTACK = 0x0010,   // the attack button is ignored
    HERO_SKIP = 0x0040,        // the hero step skips the hero entirely
    HERO_HIDDEN = 0x0080,      // engines' flags cleared each frame, nothing else runs
    HERO_WINNER = 0x0200,
    HERO_LOSER = 0x0400,
    HERO_DROPPING = 0x0800,    // from this value up: not alive for the boxes and the winner rule
    HERO_NOT_PLAYED = 0x1000,  // character 9
    HERO_OUT = 0x2000,         // knocked out or fallen: sidelined
    HERO_GONE = 0x8000,        // left the arena: hidden and off the camera list
    HERO_BUSY_BITS = 0xEF00,   // pad cleared and queued hits dropped each frame
    HERO_RESULT_BITS = 0xFA00, // has a result or is out
};

// Pose flags.
enum : uint16_t {
    POSE_NO_TURN = 0x0001,     // skip this frame's facing turn (the facing step clears it)
    POSE_NO_CAMERA_TURN = 0x0002, // the victory sequence doesn't turn the hero to the camera
    POSE_SCALED = 0x0004,      // the model engine's scale changed; the idle action restores it
    POSE_FLOOR_STOP = 0x0008,  // never drops below the floor level
};

constexpr int16_t HERO_FULL_HEALTH = 20;
constexpr int16_t HERO_IDLE_START = 600;
constexpr uint16_t HERO_NOT_PLAYED_CHARACTER = 9;

struct HeroSlot {
    NasObject *object;          // pool slot = hero index
    EngineRecord *model_engine; // variant 1: position = hero position, yaw = facing
    SubObject *model_part;      // model engine's first sub-object: model and frame
    EngineRecord *shadow_engine; // variant 2
    EngineRecord *prop_engine;  // variant 3, one sub-object of the props model, hidden at start
    EngineRecord *ghost_engine; // variant 3, four sub-objects: shoot flash, angel, sparkles
    struct HeroMotion *motion;  // the motion record
    struct AnimCursor *anim_cursor; // script cursor (AllocExt400): the animation sequence cursor
    struct HeroAi *ai;          // the computer player's record
    void *held_object;          // data extension of the held object, null none (KillNAS clears)
    int64_t hit_source;         // queued hit's source (callers pass null)
    uint16_t action;            // row of HeroActionTable
    uint16_t character;         // 1..8; 0 none; 9 not played
    int16_t partner;            // team partner, -1 none
    uint16_t status;            // HERO_* bits
    uint16_t pose_flags;        // POSE_*; the modes use the other bits
    int16_t health;             // 20 at start, never below 0 after the hit step
    int16_t hit_attacker;       // queued hit's attacker, -1 none
    uint16_t hit_damage;        // queued hit's damage (1/256 points); a later hit must beat it
    uint16_t damage_carry;      // low byte: fraction of a point carried from earlier hits
    uint16_t hit_flags;         // queued hit's flags
    int16_t hit_sound;          // sound played when the queued hit lands, 0 none
    int16_t reserved;           // 20 at start
    int16_t flash_timer;        // blinking after a hit; no attack hits while it counts
    uint16_t stun_strength;     // strength class (flags & 0x0300) of the hit that stunned
    int16_t stun_timer;         // set by the modes' hit actions, counted by the hero step
    int16_t hold_timer;         // pad ignored and facing turn skipped while not 0
    uint16_t previous_action;
    int16_t idle_countdown;     // 600 at start
    int16_t score;
    int16_t shown_score;        // as the panel counts it up
    int16_t grab_wait;          // 0 at start, 5 once the pick-up test ran without a press
    uint16_t sequence;          // animation sequence playing
    int16_t powerup;            // 0 none; 18 absorbs a hit, 19 faster, 21 every second frame
    int16_t powerup_timer;
    int16_t powerup_words[4];   // the modes'
    int16_t action_frame;       // frame counter of the attack or carry action
    int16_t attack_cooldown;
    int16_t attack_fatigue;     // +15 an attack, at most 40
    int16_t kick_word;          // the ball modes'
};
static_assert(sizeof(HeroSlot) == 152, "a hero record is 152 bytes");
static_assert(offsetof(HeroSlot, model_engine) == 8 && offsetof(HeroSlot, shadow_engine) == 24 &&
                  offsetof(HeroSlot, ghost_engine) == 40 && offsetof(HeroSlot, motion) == 48 &&
                  offsetof(HeroSlot, anim_cursor) == 56 && offsetof(HeroSlot, ai) == 64 &&
                  offsetof(HeroSlot, held_object) == 72 && offsetof(HeroSlot, hit_source) == 80 &&
                  offsetof(HeroSlot, action) == 88 && offsetof(HeroSlot, character) == 90 &&
                  offsetof(HeroSlot, partner) == 92 && offsetof(HeroSlot, status) == 94 &&
                  offsetof(HeroSlot, pose_flags) == 96 && offsetof(HeroSlot, health) == 98 &&
                  offsetof(HeroSlot, hit_attacker) == 100 && offsetof(HeroSlot, hit_damage) == 102 &&
                  offsetof(HeroSlot, damage_carry) == 104 && offsetof(HeroSlot, hit_flags) == 106 &&
                  offsetof(HeroSlot, hit_sound) == 108 && offsetof(HeroSlot, reserved) == 110 &&
                  offsetof(HeroSlot, flash_timer) == 112 && offsetof(HeroSlot, stun_strength) == 114 &&
                  offsetof(HeroSlot, stun_timer) == 116 && offsetof(HeroSlot, hold_timer) == 118 &&
                  offsetof(HeroSlot, previous_action) == 120 && offsetof(HeroSlot, idle_countdown) == 122 &&
                  offsetof(HeroSlot, score) == 124 && offsetof(HeroSlot, shown_score) == 126 &&
                  offsetof(HeroSlot, grab_wait) == 128 && offsetof(HeroSlot, sequence) == 130 &&
                  offsetof(HeroSlot, powerup) == 132 && offsetof(HeroSlot, powerup_timer) == 134 &&
                  offsetof(HeroSlot, powerup_words) == 136 && offsetof(HeroSlot, action_frame) == 144 &&
                  offsetof(HeroSlot, attack_cooldown) == 146 && offsetof(HeroSlot, attack_fatigue) == 148 &&
                  offsetof(HeroSlot, kick_word) == 150,
              "hero record field offsets");

constexpr int32_t HERO_TAIL_FROM = offsetof(HeroSlot, action); // 88
constexpr int32_t HERO_TAIL_BYTES = 64;                        // from there to the record's end

// Motion record flags.
enum : uint8_t {
    MOTION_JUMP_CUT = 0x01, // a human's jump is cut short when the jump button is let go
    MOTION_SINK = 0x10,     // falling: the engine stays at the floor and the model part sinks
};

constexpr uint32_t HERO_MOTION_TYPE = 0x400000F0;
constexpr uint32_t HERO_AI_TYPE = 0x400000F4;

struct HeroMotion {
    NasExtension header;
    int32_t speed;            // ground speed, set by the pre-move step each frame
    int32_t push_speed;       // knock-back; the default move loses 4 a frame
    uint16_t direction;       // wanted direction 0..4095
    uint16_t push_direction;
    uint16_t facing_target;   // the direction rounded to one of eight
    uint8_t speed_gear;       // column of the run speed table; 1 at start
    uint8_t motion_flags;     // MOTION_*; 3 at start
    uint8_t move_mode;        // 2, 3 axis-wise; 9 no horizontal move; other: along the direction
    uint8_t may_move;         // 0 while an action holds the hero in place
    int16_t mass;             // the modes' hero contacts (0: takes part in no exchange); 256 at start
    int32_t x_velocity;       // move modes 2 and 3
    int32_t x_target;         // mode 3: velocity aimed at; mode 2: the most speed
    int16_t x_step_up;
    int16_t x_step_down;
    uint16_t x_reverse;       // mode 2: nonzero moves toward negative x
    uint8_t spare_b[2];
    int32_t vertical_speed;   // rising speed while rising, falling speed while falling
    int32_t top_fall_speed;   // 0: on the ground
    int16_t gravity;
    int16_t rise_slowing;
    uint16_t rising;          // nonzero while going up
    uint8_t spare_c[2];
    int32_t z_velocity;
    int32_t z_target;
    int16_t z_step_up;
    int16_t z_step_down;
    uint16_t z_reverse;
    uint8_t spare_d[2];
    uint16_t mode_word;       // the modes'; 0xFFFF at start
    uint8_t spare_e[2];
};
static_assert(sizeof(HeroMotion) == 96, "the hero motion record is 96 bytes");
static_assert(offsetof(HeroMotion, speed) == 24 && offsetof(HeroMotion, push_speed) == 28 &&
                  offsetof(HeroMotion, direction) == 32 && offsetof(HeroMotion, push_direction) == 34 &&
                  offsetof(HeroMotion, facing_target) == 36 && offsetof(HeroMotion, speed_gear) == 38 &&
                  offsetof(HeroMotion, motion_flags) == 39 && offsetof(HeroMotion, move_mode) == 40 &&
                  offsetof(HeroMotion, may_move) == 41 && offsetof(HeroMotion, mass) == 42 &&
                  offsetof(HeroMotion, x_velocity) == 44 &&
                  offsetof(HeroMotion, x_target) == 48 && offsetof(HeroMotion, x_step_up) == 52 &&
                  offsetof(HeroMotion, x_step_down) == 54 && offsetof(HeroMotion, x_reverse) == 56 &&
                  offsetof(HeroMotion, vertical_speed) == 60 && offsetof(HeroMotion, top_fall_speed) == 64 &&
                  offsetof(HeroMotion, gravity) == 68 && offsetof(HeroMotion, rise_slowing) == 70 &&
                  offsetof(HeroMotion, rising) == 72 && offsetof(HeroMotion, z_velocity) == 76 &&
                  offsetof(HeroMotion, z_target) == 80 && offsetof(HeroMotion, z_step_up) == 84 &&
                  offsetof(HeroMotion, z_step_down) == 86 && offsetof(HeroMotion, z_reverse) == 88 &&
                  offsetof(HeroMotion, mode_word) == 92,
              "hero motion record field offsets");

// The computer players' record; the hero code sets it at the start and reads only the drive word.
struct HeroAi {
    NasExtension header;
    uint8_t own_a[8];         // 0
    int32_t target;           // -1
    uint8_t own_b[12];        // 0
    uint16_t drive;           // 0; while not 0 the pre-move step reads the pad even when none is connected
    uint8_t own_c[14];        // 0
    uint16_t think;           // 30 + Random(60)
    uint16_t think_step;      // 8
    uint8_t own_d[16];        // 0
    uint8_t spare[4];         // not set
};
static_assert(sizeof(HeroAi) == 88, "the hero AI record is 88 bytes");
static_assert(offsetof(HeroAi, target) == 32 && offsetof(HeroAi, drive) == 48 && offsetof(HeroAi, think) == 64 &&
                  offsetof(HeroAi, think_step) == 66 && offsetof(HeroAi, own_d) == 68,
              "hero AI record field offsets");

extern HeroSlot Heroes[5];
extern int32_t HeroesInPlay;     // counted in play (not out) in the current frame
extern int32_t HeroesSidelined;  // out but present in the current frame
extern int16_t FinalHeroesTempo; // 1 once the music sped up for the last heroes
extern int16_t HeroLastHarm[4];  // damage of the last hit that landed
extern int16_t AiPlayerSkill[4][3]; // per hero: skill, second word, tweak

extern const int8_t HeroSide[9]; // the side (1 or 2) of each character 1..8; -1 for 0

// Victory animation banks A and B (started by the winners, released at the level's end).
extern int16_t HeroAnimHeroA, HeroAnimHeroB;   // -1 none
extern uint16_t HeroAnimSeqA, HeroAnimSeqB;    // sequence to start once loaded
extern const char *HeroAnimNameA, *HeroAnimNameB; // null none
extern DbaseEntry *HeroAnimDbaseA, *HeroAnimDbaseB; // asset entry loaded for, null none

// h is 0 to 4.
inline EngineRecord *hero_model_engine(int32_t h) { return Heroes[h].model_engine; }
inline uint16_t hero_status(int32_t h) { return Heroes[h].status; }

// 12 bytes, as the boss modes keep it.
struct BossRecord {
    int16_t mode_words[2]; // the boss modes' own
    uint16_t status;       // hero status bits: 0x8000 gone (the fight is won), 0x2000 out,
                           // 0x0200 winner
    int16_t health;
    int16_t timer;         // counted down by the hero step
    int16_t spare;
};
static_assert(sizeof(BossRecord) == 12, "the boss record is 12 bytes");

// The running boss fight's hero-like record (game state: a restart puts it back).
extern BossRecord BossState;

constexpr int32_t ARENA_GRID_SIDE = 20;
extern uint16_t ArenaGrid[ARENA_GRID_SIDE * ARENA_GRID_SIDE];

// Queues a hit for the next hero step (game/hero/herohooks.h); HeroesAllOut likewise.
void HeroTakeHit(int32_t hero, int64_t source, int32_t attacker, uint32_t flags, int32_t sound);
extern int32_t HeroesAllOut;

void InitialiseHeroes();
void ReleaseHeroAnims();
void ResetHeroGlobals();
void DebugNasStatus(NasObject *object, int32_t value);
int32_t HeroCopyPosStub();
void HeroesLetGo(void *data_ext);
