// The keg mode: heroes lay trails of burning coal in a round arena while they hold the drop
// button; two fires circle the rim and light any coal they touch, and the flame runs along the
// trail, blowing up the barrels it passes for the hero who laid that coal, more for each further
// barrel of one chain. A pick-up gives one detonation around the hero; in the crystal challenge
// an egg circles the rim and pounces on humans. Judged by the challenge winner rules. Level 30
// (mode kind 269), variant 0 and its crystal-challenge variant 1.
//
// What lives where (all in this folder):
//   keg_setup.cpp, keg_premap.inc   CHASESetUp, the first-init, the level records, the tables
//   keg_round.cpp      InitialiseCHASE, UpdateCHASE, the hero's start, the arena rule
//   keg_score.cpp      the coal grid, dropping coal, chain scoring, hits on heroes
//   keg_barrel.cpp     barrels, the barrel generator, coal and the circle fires
//   keg_flame.cpp      flames, their spreading and the heroes' flame sounds
//   keg_pickup.cpp     the pick-up generator, the pick-up and the egg
//   keg_move.cpp       the movement hooks and the collision step
//   keg_hero.cpp       the eleven hero actions (113..123)
//   keg_ai.cpp         the computer player (Chase_HeroBot)
//   keg_register.cpp   ChaseRegister: the arena row, the actions and the object types
//
// Mode state is the overlay's (OVL_MODE(chase)); InitialiseCHASE resets what a round needs.
// Objects keep their own words in their three general words (chase_word). Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "game/level/arenadefs.h"
#include "game/objects/nas.h"

struct Trigger;

// The mode's object types (group 0x1D).
enum : uint32_t {
    CHASE_BARREL_TYPE = 0x1D01,
    CHASE_COAL_TYPE = 0x1D02,
    CHASE_PU_GENERATOR_TYPE = 0x1D03,
    CHASE_PICKUP_TYPE = 0x1D04,
    CHASE_FLAME_TYPE = 0x1D05,
    CHASE_BARREL_GENERATOR_TYPE = 0x1D06,
    CHASE_FIRE_TYPE = 0x1D07,
    CHASE_EGG_TYPE = 0x1D08,
    CHASE_FLAME_SFX_TYPE = 0x1D09,
};

enum : int32_t {
    CHASE_LEVEL = 30,
    CHASE_GRID_SIDE = 40,
    CHASE_CELL_SHIFT = 7,        // 128-unit cells
    CHASE_GRID_HALF = 2560,      // the grid covers -2560 .. 2559 on x and z
    CHASE_GRID_LIMIT = 2559,
    CHASE_BARREL_SLOTS = 8,
    CHASE_ARENA_RADIUS = 2360,
    CHASE_ARENA_SHRINK = 1668,
    CHASE_CHAIN_MOST = 10,
    CHASE_FLAME_BURN = 10,       // the flame state while a flame burns
    CHASE_DROP_RESET = 15,       // frames before the chain count resets after dropping stops
    CHASE_ROUND_OFF = 0x4000000, // PauseBits: the result is being shown
};

// Hero action rows 113..123.
enum : uint16_t {
    CHASE_ACT_IDLE = 113, CHASE_ACT_RUN, CHASE_ACT_HIT, CHASE_ACT_LOSE, CHASE_ACT_WINNER, CHASE_ACT_DIE,
    CHASE_ACT_DEAD, CHASE_ACT_JUMP, CHASE_ACT_DROP, CHASE_ACT_FALL, CHASE_ACT_LAND,
};

// Pad bits the mode reads.
enum : uint32_t {
    CHASE_PAD_DROP = 0x8000,
    CHASE_PAD_DETONATE = 0x2000 | 0x0800 | 0x0200,
    CHASE_PAD_JUMP = 0x4000,
};

// The computer player's modes.
enum : int32_t {
    CHASE_BOT_PAUSE = 1, CHASE_BOT_WANDER = 4, CHASE_BOT_PICKUP = 5, CHASE_BOT_BARREL = 6,
    CHASE_BOT_OUT = 7, CHASE_BOT_RIM = 8,
};

struct ChaseHeroRecord {
    int32_t alive;  // 1 from the start, 0 once dead
    int32_t pickup; // 0 none, 1 or 2
};

// A computer hero's record.
struct ChaseBotRecord {
    int32_t mode;       // CHASE_BOT_*
    int32_t countdown;  // frames
    uint32_t pad;       // built this frame
    int32_t x, z;       // the target point
    int32_t heading;    // wanted, 4096ths of a turn
    NasObject *barrel;  // the barrel it goes for
    NasObject *pickup;  // the pick-up it goes for
    int32_t burning;    // 2 each frame one of its flames burns, counted down here
    int32_t spare;
};

extern NasObject *ChaseGrid[CHASE_GRID_SIDE * CHASE_GRID_SIDE];
extern NasObject *ChaseBarrels[CHASE_BARREL_SLOTS];
extern int32_t ChaseBarrelCount;
extern NasObject *ChasePickup;
extern int32_t ChaseRoundOver;
extern int32_t ChaseArenaRadius, ChaseArenaShrink;
extern ChaseHeroRecord ChaseHeroState[4];
extern NasObject *ChaseHeroCoal[4];
extern LongVector ChaseHeroDropPoint[4]; // where the hero stood when it dropped its last coal
extern int32_t ChaseHeroSpeed[4];
extern int32_t ChaseFlameObj[4];
extern int32_t ChaseFlameState[4];
extern int32_t ChaseFlameSfxHandle[4];
extern EngineRecord *ChaseFlameTimer[4];
extern ChaseBotRecord ChaseHeroSlots[4];
extern int16_t ChaseRunSpeeds[30]; // {slow, fast, boost} by character row 0..9

extern const uint16_t ChaseHeroModels[10];
extern const int16_t ChaseHitSfx[8][4];
extern const int16_t ChaseBarrelSfx[4], ChaseFlameSfx[4], ChaseChainSfx[4];
extern const int16_t ChaseSpawnOffsets[8][3];
extern const int16_t CircleFireOffsets[8][2];
extern const uint16_t ChaseHeroShadowModels[8], ChaseHeroShadowSizes[8];
extern const int16_t ChaseAiSkill[10], ChaseAiSkillAlt[10], ChaseAiTeamSkill[6];
extern const int16_t ChaseAiBotTweak[10], ChaseAiHumanTweak[10], ChaseAiHumanRoundTweak[12];

extern const PreLoadRecord CHASE_PREMAP;
extern const PrimCounts chase_shell_info;

// Set-up and level hooks.
void CHASESetUp();
void InitialiseCHASEFirst();
void InitialiseCHASE();
void UpdateCHASE();
void ChaseStopHeroSfx();
void ChaseTriggers(Trigger *array, int32_t count);
void FirstTriggersCHASE();
void FinishChaseLevel();
void ChaseRegister();

// The round (keg_round.cpp).
void ChaseInitHero(int32_t hero);
int32_t CHASE_KeepInBounds(EngineRecord *engine);
int32_t chase_alive(int32_t hero);
int32_t chase_relic();
int32_t chase_round_off();
int32_t chase_hero_index(int32_t hero);
int32_t chase_angle(int64_t dx, int64_t dz); // get_angle, for differences of any size
void chase_move_along(LongVector &p, int32_t angle, int64_t distance); // distance toward the angle

// The coal grid and the scoring (keg_score.cpp).
int32_t chase_cell(int32_t x, int32_t z); // the grid index, -1 outside the square
void chase_grid_put(NasObject *coal);     // into its cell; a coal already there is killed
void chase_grid_clear(NasObject *coal);   // its cell emptied when it holds this coal
NasObject *ChaseSpawnCoal(int32_t hero);
int32_t CoalChainHit(const LongVector &point, int32_t hero, int32_t base, int32_t half, int32_t *delay);
void ChaseHitHeroesNear(const LongVector &point, int32_t hero, int32_t half);
int32_t chase_may_hit(int32_t hero);
void chase_hit_hero(int32_t hero);
void chase_add_points(int32_t hero, int32_t points);

// Objects (keg_barrel.cpp, keg_flame.cpp, keg_pickup.cpp).
int32_t BarrelNearHero(int32_t x, int32_t z, int32_t r);
int32_t chase_barrel_at(int32_t x, int32_t z); // 1: a barrel of the slots stands exactly on the point
int32_t chase_barrel_points(const NasObject *barrel); // 20, 10 or 0 (an ordinary barrel)
int32_t chase_barrel_standing(const NasObject *barrel); // grown and not exploding
void chase_puff(const LongVector &at, int32_t effect, DbaseEntry *model);
void CoalFlameSpread(NasObject *flame);
void InitBarrelCH(NasObject *object);
void PlotBarrelCH(NasObject *object);
void InitCoal(NasObject *object);
void PlotCoal(NasObject *object);
void InitPUGenerator_CH(NasObject *object);
void PlotPUGenerator_CH(NasObject *object);
void InitPickupCH(NasObject *object);
void PlotPickupCH(NasObject *object);
void InitCoalFlame(NasObject *object);
void PlotCoalFlame(NasObject *object);
void InitBarrelGenerator(NasObject *object);
void PlotBarrelGenerator(NasObject *object);
void InitCircleFire(NasObject *object);
void PlotCircleFire(NasObject *object);
void InitEgg(NasObject *object);
void PlotEgg(NasObject *object);
void InitCoalFlameSFX(NasObject *object);
void PlotCoalFlameSFX(NasObject *object);
NasObject *chase_make_flame(int32_t x, int32_t z, int32_t owner, int32_t counter, int32_t tx, int32_t tz);
int32_t chase_neighbour(const LongVector &p, int32_t k, int32_t *x, int32_t *z); // inside the grid

// Movement hooks (keg_move.cpp).
void ChasePreMoveHero(int32_t hero);
void ChaseMoveHero(int32_t hero);
int32_t ChaseHeroKickCollision(int32_t hero); // the mallet mode's step (mode_kick_collision)
int32_t ChaseHeroTestJump(int32_t hero);
int32_t ChaseNoKick(int32_t hero);
int32_t ChaseHeroTestRun(int32_t hero);
void ChaseHero_ExtraEffects(int32_t hero);
void ChaseDetonate(int32_t hero);

// Hero actions (keg_hero.cpp).
void SetChaseHeroIdle(int32_t hero);
void ChaseHeroIdle(int32_t hero);
void SetChaseHeroRun(int32_t hero);
void ChaseHeroRun(int32_t hero);
void SetChaseHeroHit(int32_t hero);
void ChaseHeroHit(int32_t hero);
void SetChaseHeroLose(int32_t hero);
void ChaseHeroLose(int32_t hero);
void SetChaseHeroWinner(int32_t hero);
void ChaseHeroWinner(int32_t hero);
void SetChaseHeroDie(int32_t hero);
void ChaseHeroDie(int32_t hero);
void SetChaseHeroDead(int32_t hero);
void ChaseHeroDead(int32_t hero);
void SetChaseHeroJump(int32_t hero);
void ChaseHeroJump(int32_t hero);
void SetChaseHeroDrop(int32_t hero);
void ChaseHeroDrop(int32_t hero);
void SetChaseHeroFall(int32_t hero);
void ChaseHeroFall(int32_t hero);
void SetChaseHeroLand(int32_t hero);
void ChaseHeroLand(int32_t hero);
void chase_hide_icon(int32_t hero);

// The computer player (keg_ai.cpp).
void Chase_HeroBot(int32_t hero);
void ChaseAI_ChooseTarget(int32_t hero);
void ChaseAI_AngleTo(int32_t hero, const EngineRecord *target);
void chase_bot_reset(int32_t hero);

// An object's own words 0..5 (its three general words, two halves each).
inline int32_t &chase_word(NasObject *o, int32_t k) { return o->general[(k >> 1) % 3].i[k & 1]; }
inline int32_t chase_word(const NasObject *o, int32_t k) { return o->general[(k >> 1) % 3].i[k & 1]; }

// The words by object.
enum : int32_t {
    // barrel
    BARREL_CLAIM = 0, BARREL_GROWING = 1, BARREL_SCALE = 2, BARREL_EXPLODING = 3, BARREL_SLOT = 4,
    // coal
    COAL_OWNER = 0, COAL_LIFE = 1, COAL_FALLING = 2, COAL_FALL_SPEED = 3,
    // flame
    FLAME_COUNTER = 0, FLAME_TX = 1, FLAME_TZ = 2, FLAME_OWNER = 3, FLAME_LIFE = 4,
    // egg
    EGG_STATE = 0, EGG_STEP = 1, EGG_SPEED = 2, EGG_POUNCE = 3, EGG_ANGLE = 4, EGG_COUNTDOWN = 5,
    // pick-up
    PICKUP_SPEED = 0, PICKUP_KIND = 1,
    // generators, the fire, the flame sound
    GEN_COUNTDOWN = 0, FIRE_ANGLE = 0, SFX_HERO = 0,
};

enum : int32_t { EGG_ARRIVING = 8, EGG_CIRCLING = 41, EGG_POUNCING = 39 };

// The placeholder in the keg mode's overlay section (game/core/ovlsection.h), which keeps it filled.
struct OverlayPlaceholder;
extern OverlayPlaceholder ChasePlaceholder;
