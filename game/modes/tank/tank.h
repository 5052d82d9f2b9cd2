// The tank mode: each hero drives a tank on a small arena of square cells of 512 units,
// shoots, lays mines and takes damage until one is left or the clock runs out. Mode kind 262,
// levels 5 to 9 (SWAMP, DESERT, JUNGLE, METAL and the boss level BIG BAD FOX), variants 0 to 4
// and the crystal-challenge variants 5 to 8.
//
// What lives where (all in this folder):
//   tank_setup.cpp, tank_premap.inc   TA_SetUp, TA_PreInitLevel, the level records and tables
//   tank_data.cpp         the arenas' maps and the mode's fixed tables
//   tank_round.cpp        TA_InitLevel, TA_UpdateLevel, the quit hook, the grid, the registries
//   tank_hero.cpp         TA_InitHero, hero actions 105 to 112, damage, the round's end
//   tank_drive.cpp        cell movement, free steering, the boat, the turn, TA_MoveHero
//   tank_weapons.cpp      the weapon step, the basic weapon, the gun animation, effects
//   tank_shots.cpp        the shots, rockets, lobbed bombs, explosions and the shot mover
//   tank_props.cpp, tank_totem.cpp, tank_mines.cpp, tank_pickups.cpp (tank_objects.h)
//                         the arenas' props, the mines and the pick-ups
//   tank_ai.cpp (tank_ai.h)   the computer player
//   tank_boss.cpp, tank_brothers.cpp (tank_boss.h)   the boss level's tank, turrets, brothers
//   tank_register.cpp     the arena row, hero actions and object types
//
// Mode state is the overlay's (OVL_MODE(tank)); TA_InitLevel resets what a round needs. Game
// thread only.
#pragma once
#include <cstdint>

#include "game/level/arenadefs.h"
#include "game/objects/nas.h"

struct SfxInstance;
struct Trigger;

// The mode's object types (group 0x13).
enum : uint32_t {
    TANK_SHELL_TYPE = 0x1301,
    TANK_ROCKET_TYPE = 0x1302,
    TANK_MINE_TYPE = 0x1303,
    TANK_EXPLOSION_TYPE = 0x1306,
    TANK_DROP_TYPE = 0x1308,
    TANK_GENERATOR_TYPE = 0x1309,
    TANK_LOBBER_TYPE = 0x130B,
    TANK_LASER_TYPE = 0x130C,
    TANK_FLAME_TYPE = 0x130D,
    TANK_FLUBBER_TYPE = 0x130E,
    TANK_SWIRL_TYPE = 0x130F,
    TANK_PILLARS_TYPE = 0x1310,
    TANK_BOSS_TYPE = 0x1313,
    TANK_PERISCOPE_TYPE = 0x1318,
    TANK_TOTEM_TYPE = 0x131A,
    TANK_WATER_MINE_TYPE = 0x131D,
    TANK_QEL_TYPE = 0x131E,
    TANK_ZUK_TYPE = 0x131F,
    TANK_WAKE_TYPE = 0x1320,
    TANK_FORCE_FIELD_TYPE = 0x1321,
    TANK_TORPEDO_TYPE = 0x1322,
};

enum : int32_t {
    TANK_LEVEL_SWAMP = 5,
    TANK_LEVEL_DESERT = 6,
    TANK_LEVEL_JUNGLE = 7,
    TANK_LEVEL_METAL = 8,
    TANK_LEVEL_BOSS = 9,
    TANK_CELL = 512,
    TANK_MAP_CELLS = 72,
    TANK_MAP_BYTES = 80,
    TANK_OBJECTS = 8,
    TANK_MINES = 8,
    TANK_PICKUPS = 3,
    TANK_START_HEALTH = 99,
};

// Weapon kinds.
enum : int32_t {
    TANK_SHELL = 0,
    TANK_ROCKETS = 2,
    TANK_LOBBER = 3,
    TANK_FLAMER = 8,
    TANK_SWIRLY = 9,
    TANK_FLUBBER = 10,
    TANK_LASER = 11,
};

// Pad bits.
enum : int32_t {
    TANK_PAD_UP = 0x10,
    TANK_PAD_RIGHT = 0x20,
    TANK_PAD_DOWN = 0x40,
    TANK_PAD_LEFT = 0x80,
    TANK_PAD_DIRS = 0xF0,
    TANK_PAD_L2 = 0x100,
    TANK_PAD_R2 = 0x200,
    TANK_PAD_L1 = 0x400,
    TANK_PAD_R1 = 0x800,
    TANK_PAD_TRIANGLE = 0x1000,
    TANK_PAD_CIRCLE = 0x2000,
    TANK_PAD_CROSS = 0x4000,
    TANK_PAD_SQUARE = 0x8000,
};

// Hero actions 105 to 112 (the action table's tank rows).
enum : int32_t {
    TANK_ACT_RECOIL = 105,
    TANK_ACT_DIE = 106,
    TANK_ACT_DEAD = 107,
    TANK_ACT_IDLE = 108,
    TANK_ACT_MINELAY = 109,
    TANK_ACT_MOVE = 110,
    TANK_ACT_TURN = 111,
    TANK_ACT_VICTORY = 112,
};

// Animation sequences of the tank characters.
enum : int32_t { TANK_SEQ_RECOIL = 87, TANK_SEQ_DIE = 88, TANK_SEQ_DRIVE = 89, TANK_SEQ_TAUNT = 90,
                 TANK_SEQ_MINE = 91, TANK_SEQ_FIRE = 93 };

// A hero's tank.
struct TankPlayer {
    int32_t health;
    int32_t startFacing;
    int32_t facing;     // 0 -z, 1 -x, 2 +z, 3 +x
    int32_t weaponKind;
    int32_t ammo;
    int32_t fireDelay;
    NasObject *weaponNas[3]; // live main-weapon objects; TANK_NO_SLOT a slot the tank may not use
    int32_t mines;
    int32_t mineDelay;
    int32_t x, y, z;
    int32_t hullSfx;
    int32_t turretSfx;
    int32_t turretTurnFrames;
    int32_t fireSfx;
    int32_t flameTag;
    int32_t turnFrames;
    int32_t turnStep;
    SfxInstance *turretVoice;
    SfxInstance *fireVoice;
    int32_t aimAngle;   // -1 none
    int32_t speed;
    int32_t velX;
    int32_t bounceVel;
    int32_t velZ;
    int32_t idleFrames;
    int32_t tauntCount;
    int32_t firing;     // -1 ready, else the kind whose firing animation plays
    const int32_t *fireAnim;
    int32_t tauntDelay;
    int32_t startFacing2, startFacing3;
    int32_t lean;
    int32_t shieldDelay;
    int32_t out;
};

// The arena grid: Zuk's recoil frames, then the move map and the shot map.
struct TankGridRecord {
    int32_t zukRecoil[31];
    uint8_t move[TANK_MAP_CELLS];
    uint8_t shot[TANK_MAP_CELLS];
};

// The data record of shots and flying objects (extension 0x10000000).
constexpr uint32_t TANK_EXT_DATA = 0x10000000;
struct TankShotData {
    NasExtension header;
    int32_t velX, velY, velZ;
    int32_t range;
    int32_t owner; // -1 none
    int32_t live;  // 1 on the frame it was made
    uint8_t spare[72 - 24 - 24];
};
static_assert(sizeof(TankShotData) == 72, "a shot's data record is 72 bytes");

inline NasObject *const TANK_NO_SLOT = (NasObject *)(uintptr_t)0xffeeeeffu;

extern TankPlayer TA_players[4];
extern TankGridRecord TankGrid;
extern int32_t TankMapWidth, TankMapHeight, TankArenaMaxX, TankArenaMaxZ;
extern NasObject *TankMapNas[TANK_MAP_CELLS];
extern NasObject *TankObjects[TANK_OBJECTS];
extern NasObject *TankMines[TANK_MINES];
extern NasObject *PU_TA_list[TANK_PICKUPS];
extern int32_t TankBotForceField[4];
extern int32_t TankLevelOver, TankCountdown, TankPendingSfx, TankPillarSfxDelay, TankDropDelay, TankShotBounce;
extern EngineRecord *TankCountdownEng;
extern int32_t PillarWave, TankBossStartStatus, TankBossSightedHero, TankBossRocketDelay, TankBossStatus;

// Tables (tank_data.cpp).
extern const uint8_t TankSwampMap[TANK_MAP_BYTES], TankDesertMap[TANK_MAP_BYTES], TankDesertMapAlt[TANK_MAP_BYTES],
    TankJungleMap[TANK_MAP_BYTES], TankMetalMap[TANK_MAP_BYTES], TankBossMap[TANK_MAP_BYTES];
extern const int32_t TankZukRecoil[31];
extern const uint16_t TankHeroModels[10];
extern const int32_t TankHeroSpeeds[8];
extern const int16_t TankMineSfx[4], TankForceFieldSfx[4], TankTauntSfx[8], TankRecoilSfx[8][4];
extern const int16_t TankHullSfx[4], TankTurretSfx[4], TankTurnSfx[4], TankHoverSfx[4];
extern const int32_t TankSteerAngles[11];
extern const int32_t TankShellFireAnim[13], TankLaserFireAnim[13], TankSwirlyFireAnim[13], TankFlubberFireAnim[13],
    TankFlamerFireAnim[13], TankRocketFireAnim[40], TankSwampLaserFireAnim[13], TankSwampSwirlyFireAnim[13],
    TankSwampFlubberFireAnim[13], TankSwampFlamerFireAnim[13];
extern const int32_t TankSwampSwirlyTurret[7], TankSwampLaserTurret[7], TankSwampFlubberTurret[7],
    TankSwampFlamerTurret[7];
extern const int32_t TankRocketAngles[2];

extern const PreLoadRecord TANK_PREMAP;
extern const PrimCounts tank_shell_info;

// Set-up and level hooks.
void TA_SetUp();
void TA_PreInitLevel();
void TA_InitLevel();
void TA_UpdateLevel();
void TA_StopHeroSfx();
void TA_EarliestTriggers();
void TA_Triggers(Trigger *array, int32_t count);
void TA_CreateShadow(int32_t hero);
void TankRegister();

// Which arena the level is, and the challenge bits.
int32_t tank_level();
int32_t tank_crystal(); // the 0x80 challenge
int32_t tank_human(int32_t hero);
int32_t tank_skill(int32_t hero); // the first computer skill value
int32_t tank_hero_in_play(int32_t hero);
// An object of a type whose code is there (an arena prop, mine or pick-up type without code yet
// makes nothing); null when none was made.
NasObject *tank_make(int32_t x, int32_t y, int32_t z, uint32_t type);

// The grid.
int32_t tank_cell_index(int32_t x, int32_t z); // -1 outside the grid's bytes
uint8_t tank_cell_code(int32_t cx, int32_t cz); // a blocked cell's centre code
NasObject *GetTankMapCell(int32_t x, int32_t z);
void SetTankMapCell(int32_t x, int32_t z);
void SetTankMapCellNas(NasObject *object);
void ClearTankMapCell(int32_t x, int32_t z);
void KillTankMapCell(int32_t x, int32_t z);
int32_t GetSandbagValueMiss(int32_t x, int32_t z); // the move map's byte (0 outside)
int32_t GetSandbagValueTank(int32_t x, int32_t z); // the shot map's byte (0 outside)

// Registries.
void tank_list_add(NasObject **list, int32_t n, NasObject *object);
void tank_list_remove(NasObject **list, int32_t n, NasObject *object);
void AddTankObject(NasObject *object);
void RemoveTankObject(NasObject *object);
void ClearTankObjects();
NasObject *FindTankObjectNear(int32_t x, int32_t z, int32_t r);

// The hero (tank_hero.cpp).
void TA_InitHero(int32_t hero);
void DamageTankHero(int32_t hero, int32_t amount);
void DamageTankHeroesNear(int32_t x, int32_t z, int32_t r, int32_t amount);
int32_t CheckTankHeroWon(int32_t hero);
void FinishTankLevel();
void SetQelZukMode(int32_t hero, int32_t action);
void AnimateTank(int32_t hero);
void tank_stop_loops(int32_t hero);
void tank_link_hud(int32_t hero); // the panel's weapon icons read the tank's weapon, shots, mines
void tank_play_at(int32_t sound, const EngineRecord *engine);

void SetTankHeroRecoil(int32_t hero);
void TankHeroRecoil(int32_t hero);
void SetTankHeroDie(int32_t hero);
void TankHeroDie(int32_t hero);
void SetTankHeroDead(int32_t hero);
void TankHeroDead(int32_t hero);
void SetTankHeroIdle(int32_t hero);
void TankHeroIdle(int32_t hero);
void SetTankHeroMinelay(int32_t hero);
void TankHeroMinelay(int32_t hero);
void SetTankHeroMove(int32_t hero);
void TankHeroMove(int32_t hero);
void SetTankHeroTurn(int32_t hero);
void TankHeroTurn(int32_t hero);
void SetTankHeroVictory(int32_t hero);
void TankHeroVictory(int32_t hero);

// Driving (tank_drive.cpp).
void TA_PreMoveHero(int32_t hero);
void TA_MoveHero(int32_t hero);
int32_t TA_KeepInBounds(EngineRecord *engine);
int32_t TankMoveFindHero(int32_t self, int32_t x, int32_t z, int32_t r);
int32_t tank_hero_present(int32_t hero);
void TankHeroCellMove(int32_t hero);
void TankHeroGridMove(int32_t hero);
void TankHeroSteerMove(int32_t hero);
void TankHeroTurnAnticlockwise(int32_t hero, TankPlayer *p, int32_t facing);
void TankHeroTurnClockwise(int32_t hero, TankPlayer *p, int32_t facing);
void tank_bump(EngineRecord *engine);
// Where each tank was left at the end of its last step (the move hook's still test).
extern LongVector TankLastPos[4];
// The totem's top and bottom parts on JUNGLE FOX (null until the arena props are made).
extern NasObject *TankTotemParts[2];

// Weapons (tank_weapons.cpp).
void UpdateTankHeroWeapons(int32_t hero);
void ResetToBasicWeapon(int32_t hero);
void AnimateTankTurret(int32_t hero);
NasObject *TankSpawnBit1605Nas(const LongVector *position, int32_t kind);
void TankSpawnBit1605(const LongVector *position, int32_t kind);
void KillTankMainWeaponNas(NasObject *object, int32_t hero);
SubObject *tank_sub(int32_t hero, int32_t n); // 0 driver, 1 gun, 2 hull; null none

// Shots (tank_shots.cpp).
TankShotData *tank_shot_data(NasObject *object);
int32_t MoveTankShot(NasObject *object, int32_t damage, uint32_t spawnType, int32_t effectKind);
int32_t MissileCollideWithPickup(EngineRecord *engine);
int32_t TankRocketFindHero(int32_t x, int32_t z, int32_t r);
NasObject *TankRocketNear(int32_t x, int32_t z);
void TankRocketKillCell(int32_t x, int32_t z);
void InitShell(NasObject *object);
void PlotShell(NasObject *object);
void InitRocketTA(NasObject *object);
void PlotRocketTA(NasObject *object);
void InitShellExplosion(NasObject *object);
void PlotShellExplosion(NasObject *object);
void InitLobber_TA(NasObject *object);
void PlotLobber_TA(NasObject *object);
void InitLaserBitTA(NasObject *object);
void PlotLaserBitTA(NasObject *object);
void InitFlamerBitTA(NasObject *object);
void PlotFlamerBitTA(NasObject *object);
void InitFlubberTA(NasObject *object);
void PlotFlubberTA(NasObject *object);
void InitSwirlyTA(NasObject *object);
void PlotSwirlyTA(NasObject *object);

// Hooks for the arena objects, mines and the boss level (null until their code comes): a mine
// set off by one laid on it, a bomb that lands on the boss level.
extern void (*TankMineTrigger)(NasObject *mine);
extern void (*TankBombToBoss)(NasObject *bomb);
// The boss level's brothers: their animation pointers (into a frame list after its first word)
// and state words; the boss level's own code runs them.
extern const int32_t *QelAnimPtr, *ZukAnimPtr;
extern int32_t QelState, ZukState;

// The computer player (tank_ai.cpp).
void TA_HeroBot(int32_t hero);
void TankBotReset(int32_t hero);

// The placeholder in the tank mode's overlay section (game/core/ovlsection.h), which keeps it filled.
struct OverlayPlaceholder;
extern OverlayPlaceholder TankPlaceholder;
