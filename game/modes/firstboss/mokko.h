// The first boss fight: one hero (two in team play) on a floor of 7 x 7 tiles against a boss
// that follows an attack plan of stomps (the floor ripples and columns jump), floor waves (rows
// of tiles drop away as pits) and waves of minions; after the minions it stands exposed, and a
// crate that strikes it then takes 5 of its 20 health. Level 4 (mode kind 261).
//
// What lives where (all in this folder):
//   mokko_setup.cpp, firstboss_premap.inc   MOKKOSetUp, the first-init, the init, the update
//   mokko_floor.cpp       the tiles, floor waves, ripple, columns, floor cover, contour, bounds
//   mokko_dealer.cpp      the drop points, their search and the crate and health dealers
//   mokko_plan.cpp        the boss's attack plan and its per-frame states
//   mokko_minion.cpp      the minions, the explosion-range hook and the stomp box
//   mokko_hero.cpp        the hero actions 21 to 27
//   mokko_hero_collide.cpp   the collision hooks
//   mokko_ai.cpp          the computer heroes
//   mokko_register.cpp    MokkoRegister: the arena row and the object types
//   firstboss_data.cpp    the mode's state (the overlay's) and its tables
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/level/arenadefs.h"
#include "game/objects/nas.h"

struct EngineRecord;
struct SubObject;
struct AnimCursor;

enum : uint32_t {
    MOKKO_BOSS_TYPE = 0x1201,
    MOKKO_MINION_TYPE = 0x1202,
    MOKKO_COLUMN_TYPE = 0x1203,
};

enum : int32_t {
    MOKKO_LEVEL = 4,
    MOKKO_TILE_SIZE = 512,
    MOKKO_FLOOR_HALF = 1792,
    MOKKO_TILE_FRAMES = 26,
    MOKKO_BANDS = 40,
    MOKKO_COLUMNS = 20,
    MOKKO_COLUMN_LAYOUTS = 4,
    MOKKO_DROP_POINTS = 256,
    MOKKO_CRATE_MIX = 64,
    MOKKO_MINION_SLOTS = 6,
    MOKKO_PLAN_WORDS = 64,
    MOKKO_START_HEALTH = 20,
    MOKKO_HIT_DAMAGE = 5,
    MOKKO_WAVE_SFX = 502,
    MOKKO_STOMP_SFX = 501,
    MOKKO_CALL_SFX = 504,
    MOKKO_COVER_SFX = 525,
    MOKKO_COLUMN_SFX = 524,
    MOKKO_CRATE_KIND = 4,
    MOKKO_EXPLOSIVE_KIND = 5,
};

// The boss's states (MokkoBossCount).
enum : int16_t {
    MOKKO_NEXT = 0,
    MOKKO_WAIT_END = 1,
    MOKKO_STOMP = 6,
    MOKKO_CALL = 8,
    MOKKO_HIT = 9,
    MOKKO_WAIT_START = 10,
    MOKKO_WAIT_MINIONS = 11,
    MOKKO_EXPOSED = 12,
    MOKKO_COLUMN_CALL = 20,
    MOKKO_DEFEATED = 30,
};

// The boss's script labels and event codes.
enum : int32_t {
    MOKKO_LABEL_IDLE = 0,
    MOKKO_LABEL_STOMP = 3,
    MOKKO_LABEL_WAVE = 10,
    MOKKO_LABEL_CALL = 22,
    MOKKO_LABEL_COLUMN = 25,
    MOKKO_LABEL_DEFEAT = 28,
    MOKKO_LABEL_HIT = 30,
    MOKKO_LABEL_EXPOSED = 33,
    MOKKO_EVENT_END = 8,
    MOKKO_EVENT_IMPACT = 12,
    MOKKO_EVENT_SPAWN = 13,
};

enum : uint16_t {
    MOKKO_PIT = 0x100,
    MOKKO_BOSS_BEATEN = 0x2000,
    MOKKO_FIGHT_OVER = 0x8000,
    MOKKO_BOSS_DEFEAT = 0x200,
};

struct MokkoTile {
    SubObject *piece;   // null: no tile
    uint16_t pit;       // MOKKO_PIT while the drop animation runs
    uint16_t distance;  // from x 0, z 1536
    uint16_t step;      // 0 at rest, else the next entry of MokkoTileModels
    uint16_t rest_frame;
    int16_t rest_height;
    uint16_t spare;
};

// A floor-wave row: ten words as the patterns store them, the last four the run's.
struct MokkoWaveRow {
    int16_t column, row, period, delay, column_step, row_step;
    int16_t cur_column, cur_row, countdown, running;
};
static_assert(sizeof(MokkoWaveRow) == 20, "a floor-wave row is 20 bytes");

struct MokkoColumn {
    SubObject *piece; // null: none
    uint16_t moving;
    int16_t rest_height, speed, limit, pull;
};

struct MokkoBossRecord {
    NasObject *object;
    EngineRecord *engine;
    SubObject *sub;
    AnimCursor *cursor;
    int16_t hit; // set by a crate that strikes the boss, cleared at the end of each frame
    int16_t spare;
};

struct MokkoMinionSlot {
    NasObject *object; // null: free
    EngineRecord *engine;
    SubObject *sub;
    void *motion;
    AnimCursor *cursor;
    NasObject *crate;
    int16_t id;        // 20 + slot
    int16_t recovery;
    int32_t start[3];
};

// The mode's hero actions (rows 21 to 27).
enum : uint16_t {
    HERO_ACT_MK_HIT = 21, HERO_ACT_MK_PICKUP, HERO_ACT_MK_HOLD, HERO_ACT_MK_CARRY, HERO_ACT_MK_THROW,
    HERO_ACT_MK_DEAD, HERO_ACT_MK_WINNER,
};
constexpr int32_t MK_THROW_VEC_ROWS = 22;

// The state (the overlay's; InitialiseMOKKO resets what a round needs).
extern MokkoTile MokkoTiles[8][8];
extern MokkoWaveRow *MokkoFloorWaveCur;
extern int16_t MokkoFloorState[MOKKO_BANDS];
extern uint16_t MokkoFloorDepth, MokkoWaveFlag;
extern MokkoColumn MokkoColumns[MOKKO_COLUMNS];
extern SubObject *MokkoFloorObj;
extern int16_t MokkoFloorSink;
extern EngineRecord MokkoSfxEngine; // a copy of the engine template: the owner of the cover's looping voice
extern int32_t MokkoFloorTimer;
extern int32_t MokkoDropPoints[MOKKO_DROP_POINTS][2];
extern uint16_t MokkoDropPos;
extern uint8_t MokkoCrateMix[MOKKO_CRATE_MIX];
extern uint16_t MokkoCrateMixPos;
extern int16_t MokkoCrateTimer;
extern uint16_t MokkoMaxCrates[2];
extern int16_t MokkoPickupActive, MokkoPickupTimer;
extern uint16_t MokkoPickupDelay;
extern MokkoBossRecord MokkoBoss;
extern int16_t MokkoBossCount;
extern int32_t MokkoBossFlag;
extern uint16_t MokkoBossRate, MokkoAttackPos, MokkoAttackWave;
extern int16_t MokkoAttackDelay;
extern MokkoMinionSlot MokkoMinionSlots[MOKKO_MINION_SLOTS];
extern int32_t MokkoBossLabel; // the label the plan last sent the boss's script to
extern struct SfxInstance *MokkoStraySfx; // the looping voice of power-up 20, null none

// The tables.
extern const uint16_t MokkoTileModels[MOKKO_TILE_FRAMES];
extern MokkoWaveRow *const MokkoFloorWaves[4];
extern const int16_t MokkoColumnHeights[MOKKO_COLUMN_LAYOUTS][24];
extern const int16_t MokkoPickupRates[32];
extern const uint16_t MokkoBossRates[32];
extern const uint16_t MokkoAttackPlan[MOKKO_PLAN_WORDS];
extern const int16_t MokkoBossRandomAnims[8];
extern const int16_t MokkoAiSkill[32], MokkoAiSkillAlt[32];
extern const int16_t MKHeroThrowVecs[MK_THROW_VEC_ROWS][3]; // the pick-up flash's scales

extern const PreLoadRecord MOKKO_PREMAP;
extern const PrimCounts mokko_shell_info;

// Set-up and level hooks.
void MOKKOSetUp();
void InitialiseMOKKOFirst();
void InitialiseMOKKO();
void UpdateMOKKO();
void FirstTriggersMOKKO();
void MokkoRegister();
int32_t mokko_retry_count(); // the level's retry count, 0 to 31

// The floor.
int32_t mokko_tile_index(int32_t x, int32_t z, int32_t *column, int32_t *row); // 0 off the floor
void MokkoInitTiles();
void MokkoUpdateFloor();
void MokkoFloorWave();
void MokkoStartFloorWave(int32_t n);
void MokkoSetColumns(int32_t layout);
void MokkoStartColumns();
void MokkoStartRipple();
int32_t GetMokkoContour(EngineRecord *engine);
int32_t MOKKO_KeepInBounds(EngineRecord *engine);
void MokkoHeroCheckPit(int32_t hero);

// The dealers.
void MokkoShuffleDropPoints();
const int32_t *MokkoFindDropPoint(); // the chosen point (x, z) or null
void MokkoShuffleCrateMix();
void MokkoCrateMaster();

// The crates.
NasObject *CreateMKCrate(int32_t x, int32_t y, int32_t z, int32_t kind); // null when not made
void PlotMKCrate(NasObject *object);
// What a crate in motion meets (heroes but its holder when asked, the boss, the solids), or null;
// striking the boss sets its hit flag.
NasObject *MKCrateCollide(EngineRecord *engine, int32_t holder, int32_t with_heroes);

// The boss.
void MokkoBossNextCommand();
void MokkoBossStep(int32_t event); // one frame of the boss's states on the script's event code
void MokkoBossGoto(int32_t label);
void InitMokkoBoss(NasObject *object);
void PlotMokkoBoss(NasObject *object);
int32_t mokko_minions_alive();
void MokkoSpawnWave(int32_t wave);
void InitMokkoColumn(NasObject *object);
int32_t MokkoStompPoint(int32_t *x, int32_t *z, int32_t *radius); // 1 in the stomp, with its box

// The hero actions, the collision hooks and the computer heroes.
void SetMKHeroHit(int32_t hero);
void MKHeroHit(int32_t hero);
void SetMKHeroPickup(int32_t hero);
void MKHeroPickup(int32_t hero);
void SetMKHeroHold(int32_t hero);
void MKHeroHold(int32_t hero);
void SetMKHeroCarry(int32_t hero);
void MKHeroCarry(int32_t hero);
void SetMKHeroThrow(int32_t hero);
void MKHeroThrow(int32_t hero);
void SetMKHeroDead(int32_t hero);
void MKHeroDead(int32_t hero);
void SetMKHeroWinner(int32_t hero);
void MKHeroWinner(int32_t hero);
int32_t MokkoHero2ObjectCollision(int32_t hero, int32_t event, int32_t ignored, int32_t angle);
NasObject *MokkoHeroGrabObject(int32_t hero, int32_t angle);
int32_t MokkoGrabHook(int32_t hero, int32_t angle);
int32_t MokkoHeroKickCollision(int32_t hero);
void MokkoHeroCarryCollision(int32_t hero);
// The computer heroes: fetch a crate, throw it at the nearest minion or, while the boss stands
// exposed, at the boss; kick crates lying between them and the boss.
void MokkoHeroBot(int32_t hero);

// The minions.
void MokkoInitMinionSlots();
NasObject *CreateMokkoMinion(int32_t x, int32_t y, int32_t z, int32_t delay); // null when not made
void PlotMokkoMinion(NasObject *object);
int32_t mokko_minion_slot(const NasObject *object); // -1 for no minion of the slots
NasObject *MokkoMinionFindCrate(int32_t slot);
int32_t MokkoPickSpawnPoint(EngineRecord *engine);
NasObject *MokkoMinionObjectAhead(int32_t slot, int32_t angle);
void MokkoMinionKick(int32_t slot);
NasObject *MokkoHitSolids(EngineRecord *engine, uint16_t event, int32_t ignored, int32_t slot);
// The explosion-range hook: knocks back the minions within radius of the blast.
void MokkoExploRange(NasObject *object, int32_t radius, int32_t holder, uint32_t extra);
void PlotMokkoColumn(NasObject *object);

// The placeholder in the first boss fight's overlay section (game/core/ovlsection.h), which keeps it filled.
struct OverlayPlaceholder;
extern OverlayPlaceholder MokkoPlaceholder;
