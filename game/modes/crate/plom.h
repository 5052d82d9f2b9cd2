// The crate mode: up to four heroes pick up, carry and throw crates at each other; a hero hit
// loses health, a hero at 0 health is out, and the last hero standing (or the one with the
// most health when the round is ended) wins. Levels 0..3 (jungle, space, snow, drains), their
// crystal-challenge variants 4..7 and the two-hero tie-breaker (level 32, variant 8).
//
// What lives where (all in this folder):
//   crate*.cpp, pickup.cpp   the shared crates and pick-ups (crate.h)
//   crate_setup.cpp          PLOMSetUp, the hooks, PlomWorldInfo, the pre-load record
//   plom_premap.inc          the mode's asset entries, level records and trigger lookup
//   plom_round.cpp           InitialisePLOM, UpdatePLOM, FinishPlomLevel, the drop points
//   plom_dropper.cpp         PlomCrateMaster: crates, health rain, power-ups, edge crates
//   plom_floor.cpp           the space floor and the snow movement
//   plom_hero*.cpp           hero actions 12..20 and the collision hooks
//   plom_powerup*.cpp        power-ups and the weapons' missiles (0x1103..0x1106)
//   plom_hazard*.cpp         the penguin, snow glints, tumbler and boing (0x1101, 0x1102, 0x1107, 0x1108)
//   plom_ai*.cpp             the computer player
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/level/arenadefs.h"
#include "game/modes/shared/crate.h"
#include "game/modes/shared/mode_geometry.h"

struct Trigger;

struct AmbienceTable;
struct EngineRecord;
struct NasObject;

// The mode's object types (group 0x11).
enum : uint32_t {
    PLOM_GLINT_TYPE = 0x1101,
    PLOM_PENGUIN_TYPE = 0x1102,
    PLOM_EIGHTWAY_TYPE = 0x1103,
    PLOM_HOMER_TYPE = 0x1104,
    PLOM_SHOX_TYPE = 0x1105,
    PLOM_MISSILE_EXPLODE_TYPE = 0x1106,
    PLOM_TUMBLER_TYPE = 0x1107,
    PLOM_BOING_TYPE = 0x1108,
};

// Variants (LevelVariant) and levels.
enum : int32_t {
    PLOM_JUNGLE = 0, PLOM_SPACE = 1, PLOM_SNOW = 2, PLOM_DRAINS = 3, PLOM_TIEBREAK_LEVEL = 32,
    PLOM_TIEBREAK_VARIANT = 8, PLOM_VARIANTS = 9,
};

// The power-up marker left for one step after passing the anvil on or running out of shots.
constexpr int16_t POWERUP_MARKER = 30;

// A space floor tile (512 units square, [(x + 2048) >> 9][(z + 2048) >> 9]).
struct PlomSpaceTile {
    struct SubObject *floor;   // its floor piece, null none
    struct SubObject *edge;    // its edge piece, null none
    uint8_t flags;             // bit 0: a hole
    uint8_t spare;
    uint16_t frame;            // the floor piece's frame, 0 once gone
};

// Mode state (the overlay's data).
extern int16_t PlomCrateTimer, PlomPickupTimer, PlomPowerupTimer, PlomRainCount, PlomRainDelay, PlomRainTimer;
extern int32_t PlomTumblerTimer;
extern int16_t PlomAIVictim;
extern int32_t PlomDropPoints[256][2];
extern uint16_t PlomDropPos;
extern uint8_t PlomCrateMix[64];
extern uint16_t PlomCrateMixPos;
extern uint16_t PlomFirstCrates;
extern uint16_t PlomMaxCrates[4], PlomMaxNitro[4];
extern NasObject *PlomDrainsEdges[4];
extern NasObject *PlomCrateList;
extern uint16_t PlomDrainsEdgePos;
extern const uint8_t PlomDrainsEdgeCrates[18];
extern PlomSpaceTile PlomSpaceTiles[8][8];
extern EngineRecord *PlomPenguinEng;
extern CrateData *PlomPenguinObj;

// The mode's hero actions and object types handed to the engine's tables (plom_register.cpp).
void PlomRegister();

// Set-up and round (plom_setup.cpp, plom_round.cpp, plom_dropper.cpp, plom_floor.cpp); the
// mode's entries in the arena definitions.
ZP_ARENA_MODE(PLOM_PREMAP, plom_shell_info, PLOMSetUp);
void InitialisePLOMFirst();
void InitialisePLOM();
void UpdatePLOM();
void FirstTriggersPLOM();
int32_t GetPlomContour(EngineRecord *engine);
int32_t PLOM_KeepInBounds(EngineRecord *engine);
void PlomTriggersInArena(Trigger *array, int32_t count);
void FinishPlomLevel();
void PlomDrawView();
int32_t PlomSpacePadHook(int32_t hero);
void PlomShuffleDropPoints();
int32_t *PlomFindDropPoint(uint16_t *pos);
void PlomDropCrates(int32_t n);
void PlomCrateMaster();
// A weapon taken out of a drains edge crate (the crates' CrateWeaponCollected): the hero gets
// it, the power-up timer restarts and the other edge crates still waiting vanish.
void PlomWeaponCollected(NasObject *crate, int32_t hero, int32_t kind);
void PlomSpaceBreakTile(int32_t x, int32_t y, int32_t z, int32_t zero, int32_t hero, int32_t kind);
void PlomSnowMoveHero(int32_t hero);
int32_t plom_round_running(); // 1 while the round is neither decided nor over
extern const AmbienceTable PlomJungleAmbience, PlomDrainsAmbience;
extern const int16_t PlomSnowRunSpeeds[30]; // three per character row 0..9

// The hero fields the mode uses (icon, flash step, recovery, shots, ...) are reached through
// game/hero/herofields.h.

// Power-up numbers.
enum : int16_t {
    PLOM_SHIELD = 18, PLOM_BOOTS = 19, PLOM_ANVIL = 20, PLOM_SLOWMO = 21, PLOM_EIGHTWAY = 25, PLOM_HOMER = 27,
    PLOM_SHOCK = 28,
};

// Hero actions 12..20 and the collision hooks (plom_hero*.cpp).
//   PlomHero2ObjectCollision (hero, bits, box, cone) -> 1 when an object with reacts & bits was
//                        met by the attack box (holder := hero, events |= bits); box unused
//   PlomHeroGrabObject (hero, cone) -> the object grabbed (holder := hero, events |= 0x01)
//   PlomGrabHook (hero, cone) -> 1 when something was grabbed
//   PlomHeroKickCollision (hero) -> 1 when anything was pushed
//   PlomPickupScales[23][3]   the pick-up flash per step: width, height, width (times 256 the
//                        scale, 4096 = 1); a row starting with 0 hides it
void SetPlomHeroLoser(int32_t hero);
void PlomHeroLoser(int32_t hero);
void SetPlomHeroHit(int32_t hero);
void PlomHeroHit(int32_t hero);
void SetPlomHeroPickup(int32_t hero);
void PlomHeroPickup(int32_t hero);
void SetPlomHeroHold(int32_t hero);
void PlomHeroHold(int32_t hero);
void SetPlomHeroCarry(int32_t hero);
void PlomHeroCarry(int32_t hero);
void SetPlomHeroThrow(int32_t hero);
void PlomHeroThrow(int32_t hero);
void SetPlomHeroBigWeight(int32_t hero);
void PlomHeroBigWeight(int32_t hero);
void SetPlomHeroDead(int32_t hero);
void PlomHeroDead(int32_t hero);
void SetPlomHeroWinner(int32_t hero);
void PlomHeroWinner(int32_t hero);
int32_t PlomHero2ObjectCollision(int32_t hero, int32_t bits, int32_t box, int32_t cone);
CrateData *PlomHeroGrabObject(int32_t hero, int32_t cone);
int32_t PlomGrabHook(int32_t hero, int32_t cone);
int32_t PlomHeroKickCollision(int32_t hero);
void PlomHeroCarryCollision(int32_t hero);
extern const uint8_t PlomPickupScales[23][3];

// Power-ups and weapons (plom_powerup*.cpp).
void PlomGivePowerup(int32_t hero, int32_t kind);
int32_t PlomFirePowerup(int32_t hero);
void PlomHero_ExtraEffects(int32_t hero);
void PlomHeroesTouched(int32_t a, int32_t b);
int32_t PlomMissileHitTest(int32_t x, int32_t y, int32_t z, int32_t reach, int32_t owner, uint16_t bits);
void InitPlom8way(NasObject *object);
void PlotPlom8way(NasObject *object);
void InitPlomHomer(NasObject *object);
void PlotPlomHomer(NasObject *object);
void InitPlomShox(NasObject *object);
void PlotPlomShox(NasObject *object);
void InitMissileExplode(NasObject *object);
void PlotMissileExplode(NasObject *object);
extern int32_t RoundWinner; // the hero whose shot is being made (also the ball mode's collector)

// Arena hazards (plom_hazard*.cpp).
void InitSnowGlint(NasObject *object);
void PlotSnowGlint(NasObject *object);
void InitPlomPenguin(NasObject *object);
void PlotPlomPenguin(NasObject *object);
void PlomPenguinPush(EngineRecord *engine);
// The snow marks: the centre cells (columns and rows 8..11) 240, the cells within 128 of the
// penguin bit 0x40 (the penguin's init, and the snow arena's update every frame).
void PlomPenguinMarkGrid();
void InitTumbler(NasObject *object);
void PlotTumbler(NasObject *object);
void PlomTumblerAim(EngineRecord *engine, MotionRecord *motion, int32_t hero);
void InitBoing(NasObject *object);
void PlotBoing(NasObject *object);

// The computer player (plom_ai*.cpp).
void Plom_HeroBot(int32_t hero);
int32_t PlomAI_PickVictim(int32_t hero);
int32_t PlomAI_ChooseTarget(int32_t hero);
int32_t PlomAI_EscapeAngle(int32_t hero);
void PlomAI_ScanAhead(int32_t hero);
int32_t PlomAI_HazardAhead(int32_t hero);
int32_t PlomAI_AvoidAhead(int32_t hero);
int32_t PlomAI_NearestEnemy(int32_t hero);
CrateData *PlomHeroObjectAhead(int32_t hero, uint16_t bits);

// The computer players' tuning tables by arena are in plom_ai.h.

// The placeholder in the crate mode's overlay section (game/core/ovlsection.h), which keeps it filled.
struct OverlayPlaceholder;
extern OverlayPlaceholder PlomPlaceholder;
