// The race mode: up to four heroes drive laps of a closed track round the arena centre; ten
// laps win, the race clock ends the race earlier. Levels 23 to 26 (mode kind 266, the water
// track 25 with a row of its own), variants 0 to 3 and their crystal-challenge variants 4 to 7.
//
// What lives where (all in this folder):
//   race_setup.cpp, race_premap.inc   RACESetUp, the first-init, the level records, the tables
//   race_round.cpp        InitialiseRACE, UpdateRACE, the progress measure, the winner rules
//   race_scene.cpp        the map scene's line lists and collision triangles as the mode reads them
//   race_track.cpp        lap counting, walls, line pushes, piston boxes, hero-against-hero bumps
//   race_hero.cpp         the pre-move and move hooks (driving)
//   race_actions.cpp      hero actions 91 to 98
//   race_pickup.cpp       the boost pick-ups, their spawner and the held-weapon icons
//   race_ai.cpp           the computer player (Race_HeroBot)
//   race_register.cpp     RaceRegister: the arena rows, hero actions and object types
//
// Mode state lives in the overlay (OVL_MODE(race)): a level of another mode in between puts it
// back to its first values, so the water track's tuning stays for later race levels until then.
// Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "game/level/arenadefs.h"
#include "game/level/effects.h"
#include "game/objects/nas.h"

struct HeroMotion;
struct SfxInstance;
struct SubObject;

enum : int32_t {
    RACE_LEVEL_DOT = 23,
    RACE_LEVEL_TOXIC = 24,
    RACE_LEVEL_WATER = 25,
    RACE_LEVEL_LAVA = 26,
    RACE_LAPS = 10,
    RACE_BOOST_FULL = 65536,
    RACE_BOOST_GAIN = 8192,
    RACE_BOOST_COST = 384,
    RACE_VEL_LIMIT = 51200,
};

// The mode's object types (group 0x17, and the two ripples of group 0x16).
enum : uint32_t {
    RACE_MISSILE_TYPE = 0x1701,
    RACE_PICKUP_TYPE = 0x1702,
    RACE_TNT_TYPE = 0x1703,
    RACE_EGG_TYPE = 0x1704,
    RACE_FIRE_TYPE = 0x1705,
    RACE_TAG_TYPE = 0x1706,
    RACE_VOLCANO_TYPE = 0x1707,
    RACE_SHIELD_TYPE = 0x1708,
    RACE_POOF_TYPE = 0x1709,
    RACE_BOOST_SMOKE_TYPE = 0x170A,
    RACE_GLOB_TYPE = 0x170B,
    RACE_BARREL_ROLL_TYPE = 0x170C,
    RACE_TRACK_GLOB_TYPE = 0x170D,
    RACE_DAC_TYPE = 0x170E,
    RACE_GREEN_POOF_TYPE = 0x170F,
    RACE_GREEN_BOOST_TYPE = 0x1710,
    RACE_WATER_BOOST_TYPE = 0x1711,
    RACE_RIPPLE_TYPE = 0x161D,
    RACE_INNER_RIPPLE_TYPE = 0x161E,
};

// Held weapons (bits of RaceHeroExt::items).
enum : uint32_t {
    RACE_ITEM_MISSILE = 1,
    RACE_ITEM_TNT = 2,
    RACE_ITEM_EGG = 4,
    RACE_ITEM_TAG = 16,
    RACE_ITEM_SHIELD = 32,
};

// Pad bits the mode reads.
enum : int32_t {
    RACE_PAD_RIGHT = 0x20,
    RACE_PAD_LEFT = 0x80,
    RACE_PAD_R2 = 0x200,
    RACE_PAD_DRIVE = 0x800,
    RACE_PAD_CIRCLE = 0x2000,
    RACE_PAD_JUMP = 0x4000,
    RACE_PAD_BOOST = 0x8000,
};

constexpr uint32_t RACE_HERO_EXT_TYPE = 0x10000000;
constexpr uint32_t RACE_BOT_EXT_TYPE = 0x20000000;

// A hero's race record (400 bytes), reached through the hero object's data link.
struct RaceHeroExt {
    NasExtension header;
    int32_t dazeTimer;
    int32_t kickTimer;
    uint32_t items;
    int32_t spare_a;
    EngineRecord *itemIcon;
    int32_t oilHeading, oilTimer, oilSpeed;
    int32_t tagGuard;
    int32_t crossing; // -1..1
    int32_t laps;
    int32_t runFrames;
    int32_t fireCount;
    int32_t boostSmokeDelay, poofDelay;
    int32_t fallAngle;
    int32_t boostMeter; // 0..65536
    int32_t fallVel, fallGravity, fallFloor, bounceFactor, bounceFlags, bounceReset, bounceCount;
    int32_t boostSoundOn, driveSoundOn;
    SfxInstance *boostVoice;
    int32_t shieldOn;
    int32_t spare_b;
    NasObject *shieldFx;
    int32_t jumpPhase;
    int32_t velX, velZ; // 1/256 units a frame
    int32_t fallPhase;
    int32_t started;
    int32_t driveSpeed, coastDecel, boostSpeed, boostAccel, driveAccel, turnStep;
    int32_t restitution; // 256 = 1.0
    int32_t toxicTimer, toxicTick;
    int32_t lastCross; // 1 forward, 0 backward, -1 none
    uint8_t spare[400 - 220];
};
static_assert(sizeof(RaceHeroExt) == 400, "the race record is 400 bytes");

typedef void (*RaceSteerFn)(int32_t hero);

// A computer hero's race record (56 bytes): its steering behaviour.
struct RaceBotExt {
    NasExtension header;
    RaceSteerFn steer;
    uint8_t spare[24];
};
static_assert(sizeof(RaceBotExt) == 56, "the race computer record is 56 bytes");

// Tuning (the overlay's; level 25 rewrites it).
extern int32_t RaceAccel, RaceMoveTune1, RaceDecel, RaceMoveTune4, RaceJumpVel, RaceMoveTune5;
extern int32_t RaceFloorLevel;
extern int32_t RaceStartDelay, RaceTimer, RaceOver;
extern int32_t RaceSteer[4];
extern int32_t RaceBarrelRollTimer;

// Pick-up state.
struct RacePickupSlot {
    int32_t angle;
    int32_t taken;
};
extern int32_t RacePickupTimer, RacePickupCount, RacePickupHeroCount, RaceEggCount, RaceTagTimer, RaceTagTime;
extern RacePickupSlot RacePickupSlots[16];
extern NasObject *RacePickups; // the group of live pick-ups
extern NasObject *RaceObjects; // the group of the track's moving hazards

extern const uint16_t RaceHeroModels[10], RaceHeroModelsWater[10];
extern int16_t RaceJumpTable[24]; // the RunSpeeds rows: zero unless RaceResetJumps fills them
extern const int32_t RaceSteerSpeeds[11], RaceSteerAngles[11];
extern const PreLoadRecord RACE_PREMAP;
extern const PrimCounts race_shell_info;

// Set-up and level hooks.
void RACESetUp();
void InitialiseRACEFirst();
void InitialiseRACE();
void UpdateRACE();
void FirstTriggersRACE();
void RaceRegister();
const int16_t *race_skill_table(int32_t level, int32_t teams); // the track's Skill or SkillAlt row
// Functions of the mode that none of its rules call: two that do nothing, one that gives 0, the
// fill of RaceJumpTable with {RaceJumpVel, 40, 56} in each row, and the motion set-up of one hero
// at the race's start (on the water track it writes the water tuning into the globals first).
void RaceInitStub();
void RaceRestartLevel();
int32_t RaceAlwaysZero();
void RaceResetJumps();
void RaceInitHeroMove(int32_t hero);

// Helpers of every part.
int32_t race_level();
RaceHeroExt *race_ext(int32_t hero);    // null without one (hero 0..3)
RaceBotExt *race_bot_ext(int32_t hero); // null without one
int32_t race_is_cpu(int32_t hero);
void race_sfx(int32_t sound);
void race_sfx_at(int32_t sound, EngineRecord *engine); // on the engine's voice at its position
int32_t race_decided();                 // the exit flags hold 1 or 0x800
void race_end_draw(); // unless decided: the race ends at once as a draw (a crystal-challenge hit)

// Progress and the winner rules.
int32_t RaceTrackAngle(int32_t hero);   // (1324 - get_angle (x, z)) mod 4096
int32_t RaceProgress(int32_t hero);
void RaceChooseWinner(int32_t hero, int32_t flags);
void RaceChooseWinnerTeam(int32_t hero, int32_t flags);

// The map scene as the mode reads it (race_scene.cpp).
struct RaceLine {
    int32_t x1, y1, z1, x2, y2, z2, length, angle;
};
struct RaceTriangle {
    int16_t v[3][3];
    int16_t nx, nz;
    int16_t spare;
};
static_assert(sizeof(RaceLine) == 32 && sizeof(RaceTriangle) == 24, "scene record sizes");
int32_t race_line_lists();                               // 0 without line data
const RaceLine *race_line_list(int32_t n, int32_t *count); // null when the list isn't there
const RaceTriangle *race_piece_triangles(const SubObject *piece, int32_t *count);
SubObject *race_scene_piece(int32_t i); // piece i of the map scene, null past the last
int32_t race_scene_pieces();

// SPLASH DASH's pistons (race_piston.cpp).
enum : int32_t { RACE_PISTONS = 6 };
struct RacePiston {
    int32_t height; // the piece shows mesh frame 0x4000 + height
    int32_t state;  // 0 down, 1 rising, 2 falling, 3 holding at the top
    int32_t one;
    SubObject *piece;
    int32_t start, hold, active;
};
struct RacePistonStep {
    int32_t hold, start, spare; // start -1: the piston stays down
};
struct RacePistonPattern {
    const RacePistonStep *steps;
    int32_t duration;
};
extern RacePiston RacePistons[RACE_PISTONS];
extern int32_t RacePistonLimit, RacePatternTime;
extern const RacePistonPattern RacePistonPatterns[6];
int32_t RacePistonPatternStep(const RacePistonPattern *patterns, int32_t index); // 1 at the pattern's end
void MaintainCentre();
extern SubObject *RaceSpinnerBoxes[RACE_PISTONS];
// A piece's collision box against a point: the outcode (1 past max x, 2 before min x, 4 before
// min z, 8 past max z, 16 above the top; the point turned into the piece's frame) when the point
// lies within 256 (mode 2: 512) of a face, a corner or the top, else -1; a piece without a box
// gives 0. In mode 0 the target moves out to 256 from the box.
int32_t RaceXZBoxToSphere(SubObject *piece, const LongVector *point, int32_t mode, LongVector *target);
void race_piston_pushes(int32_t hero, LongVector *p); // the move's piston step, p the working point
int32_t RaceAI_SpinnerBrake(int32_t hero);              // the jump at pistons; 1 when cross was set

// TOXIC DASH's barrels (race_barrel.cpp).
enum : int32_t { RACE_BARRELS_MAX = 32 };
struct RaceBarrelFields {
    int32_t velX, velZ;       // 1/256 units, kept from the last bump
    int32_t frame_a, frame_b; // cleared each frame
    int16_t pair[2];          // 0x0500, 0x0500
    int16_t mass;             // 128
    int16_t spare_a;
    SubObject *piece;
    int32_t state; // 1 on the track, 2 waiting to come back
    LongVector home;
    int32_t respawn;
};
struct RaceBarrel : RaceBarrelFields {
    uint8_t spare[128 - sizeof(RaceBarrelFields)];
};
static_assert(sizeof(RaceBarrel) == 128, "a barrel's record is 128 bytes");
extern RaceBarrel RaceBarrels[RACE_BARRELS_MAX];
extern int32_t RaceBarrelCount;
void RaceInitBarrels();   // the scene's barrel pieces, with the log line of their count
void RaceUpdateBarrels(); // once a frame on level 24
int32_t RaceBarrelHitHero(RaceBarrel *barrel); // 1 when a hero touched it
void RaceBarrelBump(int32_t hero, RaceBarrel *barrel);
// The barrel's piece pushed out to 384 from every other barrel on the track nearer than that
// (no rule calls it); 1 when it moved.
int32_t RaceBarrelSpaceFree(RaceBarrel *barrel);
void RaceAI_AvoidBarrels(int32_t hero);

// TOXIC DASH's central glob and track globs (race_glob.cpp).
struct RaceGlobRec { // 48 bytes
    NasExtension header;
    int32_t state; // 0 swelling, 1 throwing, 2 settling, 3 waiting
    int32_t counter, wait;
    uint8_t spare[48 - sizeof(NasExtension) - 12];
};
static_assert(sizeof(RaceGlobRec) == 48, "the central glob's record is 48 bytes");
struct RaceTrackGlobRec { // 160 bytes
    NasExtension header;
    int32_t state; // 0 flying, 1 sitting, 2 rolling round, 3 rolling off
    int32_t life;
    ArcRecord arc;
    LongVector start, target;
    EngineRecord *shadow;
    uint8_t spare[160 - sizeof(NasExtension) - 8 - sizeof(ArcRecord) - 2 * sizeof(LongVector) - sizeof(EngineRecord *)];
};
static_assert(sizeof(RaceTrackGlobRec) == 160, "a track glob's record is 160 bytes");
extern int32_t RaceTrackGlobCount; // 0, 1, 2: the next track glob's landing point
void InitGlob(NasObject *object);
void PlotGlob(NasObject *object);
void InitTrackGlob(NasObject *object);
void PlotTrackGlob(NasObject *object);

// The egg and the rolling barrel (race_egg.cpp).
struct RaceEggRec { // 72 bytes
    NasExtension header;
    int32_t owner, state, speed, wanted, phase;
    int32_t spare_a;
    EngineRecord *shadow;
    uint8_t spare[72 - sizeof(NasExtension) - 24 - sizeof(EngineRecord *)];
};
static_assert(sizeof(RaceEggRec) == 72, "the egg's record is 72 bytes");
struct RaceBarrelRollRec { // 144 bytes
    NasExtension header;
    ArcRecord arc;
    LongVector start, target;
    EngineRecord *shadow;
    uint8_t spare[144 - sizeof(NasExtension) - sizeof(ArcRecord) - 2 * sizeof(LongVector) - sizeof(EngineRecord *)];
};
static_assert(sizeof(RaceBarrelRollRec) == 144, "the rolling barrel's record is 144 bytes");
void InitDinoEgg(NasObject *object);
void PlotDinoEgg(NasObject *object);
void race_egg_owner(NasObject *egg, int32_t hero); // null egg: nothing
int32_t RaceReflectAngle(int32_t yaw, int32_t wall);  // the yaw of the travel mirrored in the wall
int32_t RaceDazeHeroNear(const LongVector *p);        // the hero within 158 dazed, or -1
void InitBarrelRoll(NasObject *object);
void PlotBarrelRoll(NasObject *object);
void RaceSpawnBarrelRolls();

// Track, laps and collisions (race_track.cpp).
void RaceCountLaps(int32_t hero);
int32_t RaceTriHeight(const LongVector *p, const RaceTriangle *t, const SubObject *piece);
int32_t RaceFloorHeight(LongVector *p, int32_t *out_angle);
int32_t RaceTrackCollide(LongVector *p, LongVector *out, int32_t radius, int32_t list, int32_t flags);
int32_t RaceHeroCollide(int32_t hero);
void RaceHeroesBump(int32_t a, int32_t b);
int32_t RaceKeepOnTrack(int32_t hero, int32_t side);
// Track functions that none of the rules call:
//   RaceFindNode     the last line of a line list whose start lies at a smaller and whose end at
//                    a greater angle round the origin than the point; out := minus its normal
//                    angle; its index, -1 for none, 0 when the list isn't there
//   RaceMovesSwap    the bump's exchange (restitution 1.0) of two motion records' velocities
//   RaceDist2        the squared distance in three dimensions (held at INT64_MAX when far)
//   RacePolarOf      out := {distance from the origin, get_angle (x, z)}
//   RaceToCell       v / 512, rounded toward zero
int32_t RaceFindNode(const LongVector *p, int32_t list, int32_t *out);
// The line pushes in the frame of a turning piece (race_turning.cpp): B between two line lists
// `step` thirtieths of the way, in the piece's frame; C against one list, in the frame of three
// angles about the origin. Result 1 when pushed; out := {push x, normal angle, push z} of the
// last push, in the world.
int32_t RaceTrackCollideB(LongVector *p, LongVector *out, int32_t radius, int32_t list_a, int32_t list_b, int32_t step,
                          const SubObject *piece);
int32_t RaceTrackCollideC(LongVector *p, LongVector *out, int32_t radius, int32_t list, const ShortVector *angles);
// Quaternions in 4.12 (race_quat.cpp), which no rule uses: from three angles (the x-y-z order of
// matrix_rotation_xyz), from a 4.12 unit axis and an angle, and normalised (0 for a zero one,
// left as it was).
struct RaceQuat {
    int32_t x, y, z, w;
};
void RaceEulerToQuat(const ShortVector *angles, RaceQuat *out);
void RaceAxisAngleToQuat(const LongVector *axis, int32_t angle, RaceQuat *out);
int32_t RaceQuatNormalize(RaceQuat *q);
void RaceMovesSwap(HeroMotion *a, HeroMotion *b);
int64_t RaceDist2(const LongVector *a, const LongVector *b);
void RacePolarOf(const LongVector *p, int32_t out[2]);
int32_t RaceToCell(int32_t v);

// Driving (race_hero.cpp).
void RaceInitHero(int32_t hero);
void RacePreMoveHero(int32_t hero);
void RaceMoveHero(int32_t hero);
void race_hero_setup(int32_t hero); // init step 7 for one hero

// Hero actions 91 to 98.
enum : int32_t {
    RACE_ACT_IDLE = 91,
    RACE_ACT_RUN = 92,
    RACE_ACT_DAZED = 93,
    RACE_ACT_JUMP = 94,
    RACE_ACT_KICK = 95,
    RACE_ACT_OILED = 96,
    RACE_ACT_OFFTRACK = 97,
    RACE_ACT_WINNER = 98,
};
void SetRaceHeroIdle(int32_t hero);
void RaceHeroIdle(int32_t hero);
void SetRaceHeroRun(int32_t hero);
void RaceHeroRun(int32_t hero);
void SetRaceHeroDazed(int32_t hero);
void RaceHeroDazed(int32_t hero);
void SetRaceHeroJump(int32_t hero);
void RaceHeroJump(int32_t hero);
void SetRaceHeroKick(int32_t hero);
void RaceHeroKick(int32_t hero);
void SetRaceHeroOiled(int32_t hero);
void RaceHeroOiled(int32_t hero);
void SetRaceHeroOffTrack(int32_t hero);
void RaceHeroOffTrack(int32_t hero);
void SetRaceHeroWinner(int32_t hero);
void RaceHeroWinner(int32_t hero);
void race_daze(int32_t hero); // dazed unless already dazed

// The actions' small tests and steps (race_moves.cpp); the tests give 1 when they switched the
// hero's action (RaceHeroTestOil: when the hero lies in zone 2 or 3 of the map scene).
int32_t RaceHeroTestJump(int32_t hero);  // level 25: cross (newly pressed for a person) jumps
int32_t TestRaceHeroWon(int32_t hero);   // a winner not yet in action 98 goes there
int32_t RaceHeroTestIdle(int32_t hero);  // no arrow (0xF0) held: driving
int32_t RaceHeroTestRun(int32_t hero);   // square newly pressed: the run
int32_t RaceHeroTestOil(int32_t hero);
// A bounce record (the pick-up's, and a fall's from RaceHeroExt::fallVel on): vertical speed in
// 1/256 units, gravity, floor height, factor (256 = 1.0), flags (1 reverse the speed, 2 by the
// factor, 4 to -reset) and the reset speed.
struct RaceBounce {
    int32_t speed, gravity, floor, factor, flags, reset;
};
int32_t RaceBounceObject(EngineRecord *e, RaceBounce *b); // one step; 1 when it bounced
int32_t RaceJumpUp(int32_t hero);      // a dazed hero's vertical step; 1 falling below the floor
int32_t RaceFallToFloor(int32_t hero); // the step; rising above the floor puts it on it (1)
int32_t RaceFloorY();                  // RaceFloorLevel
int32_t RacePadAngle(int32_t pad);     // the arrows' angle: diagonals first, 0 for none
// The record's x and z velocity words eased toward its target words (by the step up, the step
// down toward a target 0) without overshooting; the point moves by the velocities / 256.
void RaceEaseCamStep(HeroMotion *m, LongVector *point);
void race_make_behind(int32_t hero, uint32_t type, int32_t distance);

// Pick-ups (race_pickup.cpp).
void RacePickupMaster();
void RacePickupRespawn();
void RaceHeroUsePickup(int32_t hero);
void InitRacePickUp(NasObject *object);
void PlotRacePickUp(NasObject *object);
void InitRaceMissile(NasObject *object);
void PlotRaceMissile(NasObject *object);
void InitRaceShield(NasObject *object);
void PlotRaceShield(NasObject *object);
void InitTNTCrate(NasObject *object);
void PlotTNTCrate(NasObject *object);
void InitRaceTag(NasObject *object);
void PlotRaceTag(NasObject *object);
void InitRaceFire(NasObject *object);
void PlotRaceFire(NasObject *object);
void InitRaceVolcano(NasObject *object);
void PlotRaceVolcano(NasObject *object);
void InitDac(NasObject *object);
void PlotDac(NasObject *object);
void InitRaceSmokePoof(NasObject *object);       // 0x1709
void InitRaceSmokeBoost(NasObject *object);      // 0x170A
void InitRaceGreenSmokePoof(NasObject *object);  // 0x170F
void InitRaceGreenSmokeBoost(NasObject *object); // 0x1710
void InitRaceSmokeBoostWater(NasObject *object); // 0x1711
void PlotRaceSmoke(NasObject *object);           // every smoke object: its script
void InitRippled(NasObject *object);
void PlotRippled(NasObject *object);
void InitInnerRipple(NasObject *object);
void PlotInnerRipple(NasObject *object);
int32_t race_pickup_kind(const NasObject *object);
// The missile firing of RaceHeroUsePickup (the held item left alone).
void RaceFireMissile(int32_t hero);
// The first hero in hero order within `radius` of the point horizontally and less than 512 away
// in height; -1 for none (the pick-ups' touch).
int32_t RaceHeroNear(const LongVector *p, int32_t radius);
// The first hero other than `hero` within `radius` horizontally; -1 for none.
int32_t RaceOtherHeroNear(const LongVector *p, int32_t hero, int32_t radius);
// While fireCount is above 0, square newly pressed makes a fire (0x1705) at the hero, its owner
// the hero (no rule calls it); 1 when it did.
int32_t RaceHeroBreatheFire(int32_t hero);
int32_t race_free_slot(int32_t r); // the slot search from r, -1 none free

// The computer player (race_ai.cpp).
void Race_HeroBot(int32_t hero);
void RaceAI_Think(int32_t hero);
void RaceAI_SteerAhead(int32_t hero);
void RaceAI_FollowTrack(int32_t hero);
void RaceAI_ChasePickup(int32_t hero);
void RaceAI_SteerAtVictim(int32_t hero);
void RaceAI_UseAimedWeapon(int32_t hero);
void RaceAI_UseCloseWeapon(int32_t hero);
int32_t RaceAI_PickVictim(int32_t hero);
int32_t RaceRayHit(const LongVector *start, const LongVector *v, const int16_t target[3]);
NasObject *RacePickupAhead(int32_t hero);
NasObject *RaceNearestPickup(int32_t hero); // the live pick-up nearest horizontally, or null
// Steering toward a point as the chase does (right past 500, left below -501) with R1.
void RaceAI_SteerTo(int32_t hero, const LongVector *point);
// The victim choice's weight of a candidate: -1 when it is out, else its tweak x 524288 / S (S
// the sum of the tweaks x 128 of the heroes other than `hero` still in; 0 when S is 0).
int32_t RaceAI_TargetShare(int32_t hero, int32_t candidate);
// The point 64 ahead near a piston box (any outcode but -1 in mode 1): circle and left; 1 then.
int32_t RaceAI_DodgeSpinners(int32_t hero);
void RaceAI_AvoidObjects(int32_t hero); // steering round the nearest of RaceObjects ahead
uint32_t &race_bot_pad(int32_t hero); // the pad word the computer player builds

// The placeholder in the race mode's overlay section (game/core/ovlsection.h), which keeps it filled.
struct OverlayPlaceholder;
extern OverlayPlaceholder RacePlaceholder;
