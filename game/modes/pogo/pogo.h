// The pogo painting mode: up to four heroes hop on pogo sticks over a floor of 8 x 8 tiles;
// every landing paints the tile in the hero's colour and banking turns painted tiles into
// points. Levels 10 to 13 (mode kind 263), variants 0..3 and their crystal-challenge
// versions 4..7: 10 the plain game with zap arrows, 11 the moving kerb ring whose colours
// close enclosures, 12 the bouncing enemy with its explosive and cross tiles, 13 the roaming
// padlock and the own-tile rule. A round of 1:30 on the round clock.
//
// What lives where (all in this folder):
//   pogo_setup.cpp, pogo_premap.inc   POGOSetUp, the first-init, the level records, the AI tables
//   pogo_round.cpp        InitialisePOGO, UpdatePOGO, spawning, the free-tile draw, quality
//   pogo_tiles.cpp        the grid: claims, timed states, blasts, zaps, banking, the score
//   pogo_islands.cpp      enclosures, stealing, the level-13 freeze, the tile pictures
//   pogo_kerb.cpp         the kerb ring of level 11
//   pogo_winner.cpp       the winner hook and the challenge rules
//   pogo_hero.cpp         the pre- and post-move hooks, the hop, actions 57 to 63
//   pogo_objects.cpp      zap arrows, power-ups, bankers, mushrooms, the padlock, rockets,
//                         tazer beams, the claim of a tile's object, firing
//   pogo_jev.cpp          the bouncing enemy of level 12
//   pogo_data.cpp         the overlay's globals, the hop and delay tables
//   pogo_ai.cpp           the computer player (PogoAI_Poll)
//   pogo_register.cpp     PogoRegister: the arena row, hero actions and object types
//
// Grid: column c goes with x, row r with z; tile (c, r) spans x from 512 c - 2048 and z from
// 512 r - 2048, its centre (512 c - 1792, 512 r - 1792). PogoGrid holds the tiles in the order
// c * 8 + r. Mode state is the overlay's (OVL_MODE(pogo)); InitialisePOGO resets what a round
// needs. Game thread only.
#pragma once
#include <cstdint>

#include "game/level/arenadefs.h"
#include "game/objects/nas.h"

struct SubObject;
struct Matrix;

enum : uint32_t {
    POGO_PICKUP_TYPE = 0x1401,
    POGO_POWERUP_TYPE = 0x1402,
    POGO_BANKER_TYPE = 0x1403,
    POGO_PROJECTILE_TYPE = 0x1404,
    POGO_TAZER_TYPE = 0x1405,
    POGO_JEV_TYPE = 0x1406,
    POGO_MUSHROOM_TYPE = 0x1407,
    POGO_PADLOCK_TYPE = 0x1408,
};

enum : int32_t {
    POGO_FIRST_LEVEL = 10,
    POGO_PAINTER = 10,
    POGO_AGOGO = 11,
    POGO_LOCO = 12,
    POGO_PADLOCK = 13,
    POGO_TILE = 512,
    POGO_HALF = 2048,
    POGO_ROUND_OFF = 0x4000000, // PauseBits: the result is being shown
};

// Tile states.
enum : int16_t {
    TILE_DELAYED = 0,
    TILE_NORMAL = 1,
    TILE_FIZZLE = 3,
    TILE_TNT = 5,
    TILE_NITRO = 6,
    TILE_CROSS = 7,
    TILE_LOCKED = 10,
};
enum : int16_t { TILE_OWNER_NONE = -1, TILE_OWNER_ENEMY = 5 };
enum : uint16_t { TILE_FLAG_TAKEN = 0x10 };

struct PogoTile {
    NasObject *object;    // what stands on the tile, null none
    SubObject *map_piece; // the tile's piece of the map scene, null none
    int16_t owner;        // -1, 0..3, 5 the enemy's special tiles
    uint16_t flags;       // TILE_FLAG_TAKEN
    int16_t occupancy;    // 0, hero + 1, 5 the enemy; rebuilt every frame
    int16_t reservation;  // 0, hero + 1 (5 the enemy)
    int16_t state;        // TILE_*
    int16_t timer;
    int16_t previous_owner;
    uint8_t note;
    uint8_t spare;
    uint16_t picture;     // what the tile shows (Tile_Update)
    uint16_t colour;      // the colour word it shows
    uint16_t pending_picture; // not yet written into the piece's primitives, 0 none
    uint16_t pending_colour;
};

// Powers.
enum : int16_t {
    POWER_NONE = 0,
    POWER_ROCKET = 1,
    POWER_FOUR_WAY = 2,
    POWER_TAZER = 3,
    POWER_STEAL = 4,
    POWER_QUICK = 5,
    POWER_FREEZE = 6,
};
// Collectable kinds (the object's kind word): 1..5 the powers above, then these.
enum : int16_t { KIND_ZAP = 7, KIND_ZAP_TWO = 8, KIND_BANKER = 10, KIND_MUSHROOM = 11 };

struct PogoPlayer {
    uint8_t flags;       // bit 0: holds the crystal
    int16_t power;
    int16_t power_timer;
    int32_t counter;     // frames spent dazed
    NasObject *tazer_beam;
    int16_t hop_frame;
    int32_t double_speed;
    uint8_t ready;       // 1 when the hero may choose its next tile
};

struct PogoAIPlayer {
    int32_t enclose_table;
    int32_t landed;
    int32_t enclose_start;
    int32_t enclose_count;
    int32_t enclose_total;
};

// The mode's globals.
extern PogoTile PogoGrid[64];
extern PogoPlayer PogoPlay[4];
extern PogoAIPlayer PogoAIPlay[4];
extern int32_t PogoBounceCount[4];
extern int16_t pickup_spawn_time, powerup_spawn_time;
extern int32_t number_of_pickups, number_of_powerups, MushroomCount;
extern NasObject *PogoJevNas, *PogoPadlockNas;
extern SubObject *PogoKerbObj;
extern int32_t PogoLevelIndex, PogoAiQualityIndex;
extern int32_t OskoSmokeFrame, VadrikSmokeFrame;
extern int32_t KerbStep, KerbDelay, KerbTimer, KerbPeriod, KerbCount, KerbMode, KerbClockSecond, KerbDir;
extern int32_t TileScan0[8], TileScan1[8], TileScan2[8], TileScan3[8];
extern int32_t PogoJetFrame[4];
// The bouncing enemy's: its target cell (-1..8), speeds, yaw to face, direction (0 row - 2,
// 1 column - 2, 2 row + 2, 3 column + 2), landings in its pattern, the pattern's parameter,
// the frame of its bounce (0..13) and its place in the pattern table.
extern int32_t JevTileX, JevTileZ, JevSpeedX, JevSpeedZ, JevAngle, JevDir, JevSteps, JevWait, JevBounce, JevFrame;

// Tables.
extern const int32_t PogoTilesLow[9], PogoTilesHigh[9], PogoTilesMid[9], PogoHeroHeights[9];
extern const int32_t PickupsWanted[4], PickupsMax[4], PowerupsWanted[4], PowerupsMax[4];
extern const int32_t PogoObjectTimes[40], PogoAiTimers[40], TileLockTimes[40];
extern const uint16_t PogoHeroModels[10];
extern const int16_t PogoHookTableC[24];
extern const int16_t PogoAiBotTweak[10];
// By level 10..13 (row L - 10): skill, skill with teams, team skill, quality, round tweaks,
// round tweaks with teams; the human tweaks are the mode's own copies (the quality init
// writes into them).
extern const int16_t PogoAiSkill[4][10], PogoAiSkillTeams[4][10], PogoAiTeamSkill[4][6], PogoAiQuality[4][6];
extern const int16_t PogoAiRound[4][16], PogoAiRoundAlt[4][12];
extern int16_t PogoAiHuman[4][10], PogoAiHumanAlt[4][10];

extern const PreLoadRecord POGO_PREMAP;
extern const PrimCounts POGO_shell_info;

// Set-up and level hooks.
void POGOSetUp();
void InitialisePOGOFirst();
void InitialisePOGO();
void UpdatePOGO();
void FirstTriggersPOGO();
int32_t GetPogoContour(EngineRecord *engine);
void PogoRegister();
void POGO_InitHero(int32_t hero);
void PogoCreateShadow(int32_t hero);
void PogoQuality_Init();
void PogoQualityIndices();
void PogoPickups_Poll();
void PogoPowerups_Poll();
int32_t FindFreeSquare(int32_t *column, int32_t *row);
int32_t pogo_level();        // 10..13 (the level number, held there)
int32_t pogo_round_over();   // exit flags 0x801
int32_t pogo_crystal();
int32_t pogo_relic();
uint32_t pogo_clock();       // the round clock's m:ss (BCD)

// The grid.
inline int32_t pogo_on_floor(int32_t c, int32_t r) { return c >= 0 && c < 8 && r >= 0 && r < 8; }
inline PogoTile &pogo_tile(int32_t c, int32_t r) { return PogoGrid[c * 8 + r]; }
int32_t pogo_column_of(int32_t x); // may be off the floor
int32_t pogo_row_of(int32_t z);
int32_t pogo_tile_centre(int32_t n); // 512 n - 1792
int32_t pogo_special(const PogoTile &t); // TNT, nitro or cross
int32_t pogo_hero_tile(int32_t hero, int32_t *c, int32_t *r); // 1 on the floor
void PogoSnapHero(int32_t hero);
void PogoClearReservations(int32_t value);
void PogoGrid_Init();
void PogoOccupancy();
void PogoTileTimers();
void Set_Tile_Under_Player(int32_t hero, int32_t landed);
void PogoClaimTile(int32_t hero, int32_t c, int32_t r);
void Tile_Update(int32_t c, int32_t r);
// The number a map piece's model data starts with (a tile's 10 (column + 1) + 7 - row, the kerb
// ring's PogoKerbPiece), -1 when it has none.
int32_t pogo_piece_word(const SubObject *piece);
// The tile's picture refreshed, and on level 11 its four neighbours' too (a level-11 picture
// shows which neighbours share its owner).
void Tile_UpdateAround(int32_t column, int32_t row);
void Tile_UpdateAll();
// The render function of every tile's map piece: its quad, and once both of its primitives
// are made, the picture and colour word Tile_Update last set written into them.
void psxpogo_render_tile(SubObject *piece, const Matrix *matrix, uint32_t flags);
void Tile_FireTnt(int32_t c, int32_t r);
void Tile_FireNitro(int32_t c, int32_t r);
void ZapInDir(int32_t c, int32_t r, int32_t dx, int32_t dz, int32_t hero);
void ZapFourWays(int32_t c, int32_t r, int32_t hero);
int32_t Bank_Tiles(int32_t hero);
void Handle_Score(int32_t hero, int32_t c, int32_t r, int32_t count);
int32_t Tiles_CheckForIslands(int32_t hero);
void Tiles_FloodFillIslandMap(int32_t *map, int32_t hero);
void Island_FloodFill(int32_t c, int32_t r, int32_t hero, int32_t *map);
int32_t Tiles_CountUnflagged(int32_t *map, int32_t hero, int32_t claim);
void Tiles_PlayerIsStealing(int32_t thief, int32_t victim);
void PogoFour_FreezeMyTiles(int32_t hero);
void PogoFour_UnfreezeMyTiles(int32_t hero);
void PogoFour_PlayerHasStoodOnOwnTile(int32_t hero);
int32_t PogoCountTiles(int32_t hero);

// The kerb ring (level 11).
extern const uint16_t KerbIndexA[32], KerbIndexB[32];
int32_t PogoKerbColour(int32_t stone, int32_t step); // ((stone + 4 - step) mod 32) div 8
void PogoKerb_Init();
void PogoKerb_Poll();
void PogoKerb_Scan();
int32_t PogoKerbStoneOf(int32_t c, int32_t r, int32_t side); // side 0 west, 1 east, 2 north, 3 south; -1 none

// The winner rules.
void PogoHeroChooseWinner(int32_t hero, int32_t finish);
void PogoWinner_Crystal(int32_t hero, int32_t finish);
void PogoWinner_CrystalOther(int32_t hero, int32_t finish);
void PogoWinner_Gem(int32_t hero, int32_t finish);
void PogoWinner_Relic(int32_t hero, int32_t finish);

// Hero actions 57 to 63.
enum : int32_t {
    POGO_ACT_IDLE = 57,
    POGO_ACT_HOP = 58,
    POGO_ACT_DAZED = 59,
    POGO_ACT_WINNER = 60,
    POGO_ACT_LOSER = 61,
    POGO_ACT_TIED = 62,
    POGO_ACT_TAZING = 63,
};
enum : int32_t {
    POGO_PAD_UP = 0x10,
    POGO_PAD_RIGHT = 0x20,
    POGO_PAD_DOWN = 0x40,
    POGO_PAD_LEFT = 0x80,
    POGO_PAD_FIRE = 0x8000,
    POGO_DAZED_BIT = 0x800,
};
void SetHeroPogoIdle(int32_t hero);
void HeroPogoIdle(int32_t hero);
void SetHeroPogo(int32_t hero);
void HeroPogo(int32_t hero);
void SetHeroPogoDazed(int32_t hero);
void HeroPogoDazed(int32_t hero);
void SetHeroPogoWinner(int32_t hero);
void HeroPogoWinner(int32_t hero);
void SetHeroPogoLoser(int32_t hero);
void HeroPogoLoser(int32_t hero);
void SetHeroPogoTied(int32_t hero);
void HeroPogoTied(int32_t hero);
void SetHeroPogoTazing(int32_t hero);
void HeroPogoTazing(int32_t hero);
void PreMovePOGO(int32_t hero);
void PostMovePOGO(int32_t hero);
void PogoHero_ExtraEffects(int32_t hero);
int32_t TestHeroPogo(int32_t hero);
int32_t TestHeroPogoDazed(int32_t hero);
int32_t pogo_step_speed(int32_t character, int32_t quick);
int32_t pogo_is_cpu(int32_t hero);
void PogoDropPower(int32_t hero);
void PogoPlaySfx(int32_t sound, const EngineRecord *at);
// The heroes' looks (pogo_effects.cpp): the puffs at a hero (dust, the rocket smoke of
// characters 3 and 4, the tail smoke of 7 and 8, the tazer ring 64 higher); the hop picture of
// a character at a hop frame, and showing it on the model (with the character's puff at its
// effect picture); the exhaust picture word of character 3 or 4 (4's for any other) and the
// exhaust's height scale by its frame index.
void AddSomeDust(int32_t hero);
void AddOskoSmoke(int32_t hero);
void AddSkarbSmoke(int32_t hero);
void AddTazerRing(int32_t hero);
uint16_t PogoHopPicture(int32_t character, int32_t frame);
void PogoShowHopPicture(int32_t hero, int32_t frame);
int32_t &PogoExhaustPicture(int32_t character);
int32_t PogoExhaustHeight(int32_t index);

// Objects.
inline int16_t &pogo_state(NasObject *o) { return o->general[0].s[0]; }
inline int16_t &pogo_kind(NasObject *o) { return o->general[0].s[1]; }
inline int16_t &pogo_dir(NasObject *o) { return o->general[0].s[2]; }
inline int64_t &pogo_timer(NasObject *o) { return o->general[1].l; }
inline int64_t &pogo_second(NasObject *o) { return o->general[2].l; }
void Init_PogoPickup(NasObject *o);
void Plot_PogoPickup(NasObject *o);
void Init_PogoPowerup(NasObject *o);
void Plot_PogoPowerup(NasObject *o);
void Init_PogoBanker(NasObject *o);
void Plot_PogoBanker(NasObject *o);
void Init_PogoProjectile(NasObject *o);
void Plot_PogoProjectile(NasObject *o);
void Init_PogoTazer(NasObject *o);
void Plot_PogoTazer(NasObject *o);
// The enemy's edge rule: its target cell (JevTileX, JevTileZ) brought back onto the ring of
// cells -1..8, and JevDir turned at the ring's edges and corners.
void Jev_ChangeDirOnEdge();
void Init_PogoVorrikJev(NasObject *o);
void Plot_PogoVorrikJev(NasObject *o);
void Init_PogoMushroom(NasObject *o);
void Plot_PogoMushroom(NasObject *o);
void Init_PogoPadlock(NasObject *o);
void Plot_PogoPadlock(NasObject *o);
void Pogo_SpawnPuffAt(const EngineRecord *e, int32_t variant);
// An object's floor shadow (its second engine, picture 0x2029; null when none could be had),
// and the step that keeps it under the object: scale full - per x the height above the floor.
EngineRecord *Pogo_AddShadow(NasObject *o);
void Pogo_FollowShadow(NasObject *o, int32_t full, int32_t per);
void Pickup_Claim(int32_t c, int32_t r, int32_t hero);
int32_t Pickup_IsClaimable(int32_t hero, int32_t c, int32_t r);
int32_t PogoPadlock_IsHere(int32_t c, int32_t r);
int32_t TestHeroPogoShoot(int32_t hero);
NasObject *CreatePickupOnTile(int32_t c, int32_t r, int32_t kind);
NasObject *CreatePowerupOnTile(int32_t c, int32_t r, int32_t kind);
// A rocket of kind 1..3 at (x, floor - height, z) flying along direction (0, 1024, 2048 or
// 3072; others are taken to their quarter) from shooter 0..3, or 5 the enemy (it hits anyone).
NasObject *Create_PogoProjectile(int32_t kind, int32_t x, int32_t z, int32_t height, int32_t shooter, uint16_t direction);
void Pogo_SpawnPuff(const LongVector *position, int32_t variant);
uint16_t pogo_kind_picture(int32_t kind);

// The computer player.
enum : int16_t {
    POGO_AI_CHOOSE = 1,
    POGO_AI_WANDER = 3,
    POGO_AI_COLLECT = 4,
    POGO_AI_ENCLOSE = 5,
    POGO_AI_ENCIRCLE = 6,
    POGO_AI_LINE = 7,
};
// The hero's AI record as the pogo computer player lays it out.
struct PogoAiRecord {
    NasExtension header;
    int32_t target_column, target_row;
    int32_t target_hero;     // 32: the hero code's (-1)
    int16_t state;
    int16_t shoot_delay;
    int16_t search_delay;
    uint8_t spare_a[6];
    uint16_t drive;          // 48: the hero code's
    uint8_t spare_b[2];
    int32_t pad;             // the buttons built this frame
    uint8_t spare_c[8];
    uint16_t think, think_step; // 64: the hero code's
    uint8_t spare_d[20];
};
extern const int32_t EncloseStepsOdd[8][2], EncloseStepsEven[8][2];
PogoAiRecord *pogo_ai_record(int32_t hero);
void PogoAI_Poll(int32_t hero);
int32_t PogoAI_CanPlayerShootAnyone(int32_t hero);
int32_t PogoAI_CanPlayerShootAnyoneFourWays(int32_t hero);
int32_t PogoAI_PrimeDirective(int32_t hero);
int32_t PogoAI_RadialSearch(int32_t hero, int32_t *c, int32_t *r);
int32_t PogoAI_ClaimingThisTileWillEncircle(int32_t hero, int32_t c, int32_t r);
int32_t PogoAI_StartEncircling(int32_t hero);
int32_t PogoAI_StartEnclosing(int32_t hero);
int32_t PogoAI_ScanForClosestPickup(int32_t hero, int32_t *c, int32_t *r);
int32_t PogoAI_MoveTowardsTarget(int32_t hero);

// The placeholder in the pogo mode's overlay section (game/core/ovlsection.h), which keeps it filled.
struct OverlayPlaceholder;
extern OverlayPlaceholder PogoPlaceholder;
