// The ball mode: four heroes guard the four sides of a square arena against balls launched
// from its corners; a ball across a side costs that side's hero a goal, a hero without goals
// is out and its side closes, and the last hero in play wins. Levels 14 to 17 (mode kind 264):
// the plain arena, the beach (slower balls, catching and throwing), the boss arena (the boss
// rises and fires balls, pick-ups at the posts) and the sky (a round tilting floor).
//
// What lives where (all in this folder):
//   ark_setup.cpp, ball_premap.inc  AR_SetUp, the first-init, the level records, the tables
//   ark_round.cpp      AR_InitLevel, AR_UpdateLevel, the goal rule, finish-round, contours
//   ark_ball.cpp       the ball (0x1501): its states, Vobb's shot
//   ark_bounds.cpp     the variants' bound tests, the circle geometry, pushes, solids
//   ark_pacer.cpp      the release pacer, the arena pieces, the tilting floor, the corners
//   ark_objects.cpp    pick-ups, the repulse ring, flashes, walls, seaweed and the boss
//   ark_hero.cpp       the hero hooks: boards, movement, bounds, the body against balls
//   ark_hero_actions.cpp   the actions 28 to 37
//   ark_ai.cpp         the computer player
//   ark_register.cpp   ArkRegister: the arena row, the actions and the object types
//
// Mode state is the overlay's (OVL_MODE(arken)); AR_InitLevel resets what a round needs.
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/core/geometry.h"
#include "game/hero/hero.h"
#include "game/level/arenadefs.h"
#include "game/objects/nas.h"

enum : uint32_t {
    ARK_BALL_TYPE = 0x1501,
    ARK_PICKUP_TYPE = 0x1502,
    ARK_RING_TYPE = 0x1503,
    ARK_FLASH_TYPE = 0x1504,
    ARK_DEAD_WALL_TYPE = 0x1505,
    ARK_VB_DEAD_WALL_TYPE = 0x1506,
    ARK_VOBB_TYPE = 0x1507,
    ARK_SEAWEED_TYPE = 0x1508,
    ARK_LASER_WALL_TYPE = 0x1509,
};

enum : int32_t {
    ARK_LEVEL_BALLS = 14,
    ARK_LEVEL_BEACH = 15,
    ARK_LEVEL_VOBBO = 16,
    ARK_LEVEL_SKY = 17,
    ARK_KIND = 264,
    ARK_BALL_KIND = 1,
    ARK_RED_BALL_KIND = 2,
    ARK_VOBB_KIND = 14,
    ARK_PICKUP_KIND = 18,
    ARK_GOAL_LINE = 2176,
    ARK_MAX_BALLS = 8,
};

// Ball states (the object record's state).
enum : uint16_t {
    BALL_WAIT = 0,
    BALL_ROLL = 1,
    BALL_HELD = 2,
    BALL_FALL = 4,
    BALL_LAUNCHED = 6,
    BALL_HOP = 8,
    BALL_LAUNCHER = 12,
    BALL_LEAVE = 17,
    BALL_DONE = 18,
    BALL_OFF_ROUND = 99,
};

enum : uint32_t {
    BALL_HELD_FLAG = 0x80,
    BALL_LANDED_FLAG = 0x400,
    ARK_HOLD_FLAG = 0x4000000, // PauseBits: the level holds its objects
    ARK_DECIDED = 0x801,       // ExitFlags: the round is decided or finished
};

// Hero actions (rows 28..37).
enum : uint16_t {
    ARK_ACT_IDLE = 28, ARK_ACT_MOVE, ARK_ACT_TAUNT, ARK_ACT_KICK, ARK_ACT_RED_KICK, ARK_ACT_GRAB,
    ARK_ACT_WINNER, ARK_ACT_LOSE, ARK_ACT_DIE, ARK_ACT_DEAD,
};

// A corner post or circle: {x, z, radius}.
struct ArkPost {
    int16_t x, z, radius;
};

// An arena piece of the map scene.
struct ArkPiece {
    SubObject *a, *b;
    int32_t a0, a1, b0, b1;
    int16_t counter, timer;
};

// A failing corner of the sky floor.
struct ArkCorner {
    int32_t drop, velocity, limit, push_up, push_down, direction;
    int16_t state, timer;
};

// The ball's object record: kind, last touch (hero), its second word, state, flags, then
// the untouchable count and the counter.
inline ObjectData *ark_data(NasObject *o) { return o ? (ObjectData *)o->data_ext : nullptr; }
inline int16_t &ark_untouchable(ObjectData *d) { return *(int16_t *)&d->spare[0]; }
inline int16_t &ark_counter(ObjectData *d) { return *(int16_t *)&d->spare[2]; }
inline int16_t &ark_powerup_kind(ObjectData *d) { return *(int16_t *)&d->spare[4]; }
// The ball's motion record: heading, push, push heading, hold countdown after the hop words.
inline uint16_t &ark_heading(MotionRecord *m) { return *(uint16_t *)&m->spare[0]; }
inline int16_t &ark_push(MotionRecord *m) { return m->spare[1]; }
inline uint16_t &ark_push_heading(MotionRecord *m) { return *(uint16_t *)&m->spare[2]; }
inline int16_t &ark_hold(MotionRecord *m) { return m->spare[3]; }
MotionRecord *ark_motion(NasObject *o);
// The two spare words of the mode's other objects.
inline int32_t &ark_slot(NasObject *o) { return o->general[1].i[0]; }
inline int32_t &ark_life(NasObject *o) { return o->general[1].i[1]; }

// Mode state.
extern int32_t ArkSidePlayer0, ArkSidePlayer1, ArkSidePlayer2, ArkSidePlayer3;
extern const ArkPost *ArkPosts, *ArkCircles;
extern const LongVector *ArkBumpers;
extern int32_t (*ArkBounceOnBounds)(EngineRecord *engine, int32_t heading);
extern int32_t (*ArkTestOutOfBounds)(EngineRecord *engine, NasObject *object, int32_t wide);
extern int32_t (*ArkTestLaunchBounds)(EngineRecord *engine);
extern uint16_t ArkWallFlags;
extern int16_t ArkFloorState;
extern int32_t ArkBallTimer;
extern int16_t ArkBallCount;
extern int32_t ArkDeadWalls;
extern EngineRecord ArkCornerEngine, ArkDieEngine;
extern NasObject *HeadOfBalls, *HeadOfBalls2;
extern int16_t NVobbState, ArkBotSkill, CrateMasterWordC, ArkRedKickTimer, ArkPickupBounce;
extern uint16_t CrateMasterWordA, CrateMasterWordB, ArkPickupCount;
extern int32_t CrateMasterState, CrateMasterTimer, CrateMasterCount, CrateMasterNext;
extern ObjectData *ArkNVobb;
extern EngineRecord *ArkBallSpawner;
extern int32_t ArkFloorTiltX, ArkFloorTiltZ;
extern ArkPiece FloorLinks[4], ArkGoals[4], ArkDoorsA[4], ArkDoorsB[4], ArkWallObjects[4];
extern SubObject *FloorObjectsA[10], *FloorObjectsB[10];
extern ArkCorner ArkWalls[4];
extern uint16_t ArkHeroSpeed[4];
extern int16_t ArkHeroSpeedDelta[4];
extern int32_t ArkHeroBoxes[4][10];
extern int16_t ArkLauncherTimer[4]; // the corner launchers' cooldowns

// Tables.
extern const LongVector ArkHeroStarts[4];
extern const ArkPost ArkBallsPosts[4], ArkVobboPosts[4], ArkSkyPosts[4];
extern const LongVector ArkBallsBumpers[4], ArkVobboBumpers[4], ArkSkyBumpers[4];
extern const ArkPost ArkBallsCircles[4], ArkSkyCircles[4];
extern const int16_t BallSpeedTable[10][10];
extern const int8_t BallSpeedFrames[4][2];
extern const int16_t BallFramesA[4], BallFramesB[6], BallFramesC[4];
extern const uint16_t ArkHeroModels[10];
extern const int16_t CrateMasterTimes[6];
extern const int16_t CrateMasterSpotsX[18], CrateMasterSpotsZ[18];
extern const int8_t ArkPickupSpots[17];
extern const int16_t ArkKickFrames[4];
extern const int16_t ArkAimAngles[33];
extern const int16_t ArkBallsAiSkill[10], ArkBallsAiSkillAlt[10], ArkBallsAiTeamSkill[6], ArkBallsAiHumanRoundTweak[12];
extern const int16_t ArkBeachAiSkill[10], ArkBeachAiSkillAlt[10], ArkBeachAiTeamSkill[6], ArkBeachAiHumanRoundTweak[12];
extern const int16_t ArkVobboAiSkill[10], ArkVobboAiSkillAlt[10], ArkVobboAiTeamSkill[6], ArkVobboAiHumanRoundTweak[12];
extern const int16_t ArkSkyAiSkill[10], ArkSkyAiSkillAlt[10], ArkSkyAiTeamSkill[6], ArkSkyAiHumanRoundTweak[12];
extern const int16_t ArkAiSixteens[10];

extern const PreLoadRecord ARKENOID_PREMAP;
extern const PrimCounts arkenoid_shell_info;

// Set-up and level hooks.
void AR_SetUp();
void AR_PreInitLevel();
void AR_InitLevel();
void AR_UpdateLevel();
void AR_EarliestTriggers();
void AR_Triggers(struct Trigger *array, int32_t count);
void FinishArkLevel();
int32_t GetArkContour(EngineRecord *engine);
int32_t GetArkPIContour(EngineRecord *engine);
void ArkRegister();

// The round.
int32_t ark_level();                 // 14..17 (other levels play as 14)
int32_t ark_decided();               // the round is decided
int32_t ark_crystal();               // the crystal challenge
int32_t ark_teams();
int32_t ark_in_play(int32_t hero);   // hero 0..3 in play
int32_t ark_side_of(int32_t hero);   // 0 south, 1 north, 2 east, 3 west
int32_t ark_side_hero(int32_t side);
int32_t ark_start_goals();
void ArkGoalRule(int32_t hero, NasObject *ball);
void ArkLastStand();
void ArkCensus();
int32_t ark_ball_count();            // balls on HeadOfBalls
void ark_stop_voice(EngineRecord *e); // the engine's own voice, when it still plays
extern int32_t ArkRoundWinner;       // the hero who took the last pick-up

// Balls.
void InitBall(NasObject *object);
void PlotBall(NasObject *object);
NasObject *ArkSpawnBall();
int32_t AR_BA_BounceOnBounds(EngineRecord *engine, int32_t heading);
int32_t AR_PI_BounceOnBounds(EngineRecord *engine, int32_t heading);
int32_t AR_BA_TestOutOfBounds(EngineRecord *engine, NasObject *object, int32_t wide);
int32_t AR_VB_TestOutOfBounds(EngineRecord *engine, NasObject *object, int32_t wide);
int32_t AR_PI_TestOutOfBounds(EngineRecord *engine, NasObject *object, int32_t wide);
int32_t AR_BA_TestLaunchBounds(EngineRecord *engine);
int32_t AR_PI_TestLaunchBounds(EngineRecord *engine);
void LineToCircleTest(LongVector *point, int32_t heading, int32_t cx, int32_t cz, int32_t radius);
void CalcArkInfluence(MotionRecord *motion);
int32_t TestArkObjectObstacles(EngineRecord *engine, NasObject *object);
void AlignGrabBall(EngineRecord *engine, MotionRecord *motion, NasObject *object);
int32_t ark_ball_radius(EngineRecord *engine);
int64_t ark_root(int64_t n); // the whole square root (the 4.12 routine's where it reaches)
void ArkDoorBlink(int32_t side);
// A side closes: its dead-wall bit (0x01 S, 0x02 N, 0x08 E, 0x04 W) is set in ArkWallFlags,
// its back door shows when back_door is set, and the wall-closing sound plays once a round.
void ArkCloseSide(int32_t side, int32_t back_door);
uint16_t ark_dead_bit(int32_t side);

// Release and arena pieces.
void ArkCrateMaster();
void InitARKfloor();
void UpdateArkFloor();
void HandleCornerFailure();
void Create_ArkPickup();
void ArkHeroRad2ObjectRepel(int32_t hero, int32_t radius);
void Plot_Ark_Pickup(NasObject *object);
void Init_RepulseRing(NasObject *object);
void Plot_RepulseRing(NasObject *object);
void Init_ArkCameraFlash(NasObject *object);
void Plot_ArkCameraFlash(NasObject *object);
void Init_ArkDeadWall(NasObject *object);
void Init_VBArkDeadWall(NasObject *object);
void Plot_ArkDeadWall(NasObject *object);
void Init_N_Vobb(NasObject *object);
void Plot_N_Vobb(NasObject *object);
void Init_seaweed(NasObject *object);
void Plot_seaweed(NasObject *object);
void Init_ArkLaserWall(NasObject *object);
void Plot_ArkLaserWall(NasObject *object);

// Heroes.
void AR_InitHero(int32_t hero);
void AR_InitShadow(int32_t hero);
void AR_UpdateShadow(int32_t hero);
void AR_PreMoveHero(int32_t hero);
void AR_PI_PreMoveHero(int32_t hero);
void AR_MoveHero(int32_t hero);
void AR_PI_MoveHero(int32_t hero);
int32_t AR_KeepInBounds(EngineRecord *engine);
int32_t AR_PI_KeepInBounds(EngineRecord *engine);
void ArkHeroEngineUpdate(int32_t hero);
// The named point of that mask on the hero's body (its model's second part) in the world, else
// the hero's position: mask 1 the body's point, 4 the hand.
LongVector ark_body_point(int32_t hero, uint32_t mask);
void ArkHero2ObjectCollision(int32_t hero);
int32_t ArkHeroModeCheck(int32_t hero);
int32_t ArkHeroRad2ObjectCollision(int32_t hero, int32_t radius, int32_t red);
void FreeGrabbedObject(int32_t hero, int32_t throw_it);
int16_t &ark_grab_timer(HeroSlot &h);
int16_t &ark_death_countdown(HeroSlot &h);
void SetArkHeroIdle(int32_t h);
void ArkHeroIdle(int32_t h);
void SetArkHeroMove(int32_t h);
void ArkHeroMove(int32_t h);
void SetArkHeroTaunt(int32_t h);
void ArkHeroTaunt(int32_t h);
void SetArkHeroKick(int32_t h);
void ArkHeroKick(int32_t h);
void SetArkHeroRedKick(int32_t h);
void ArkHeroRedKick(int32_t h);
void SetArkHeroGrab(int32_t h);
void ArkHeroGrab(int32_t h);
void SetArkHeroWinner(int32_t h);
void ArkHeroWinner(int32_t h);
void SetArkHeroLose(int32_t h);
void ArkHeroLose(int32_t h);
void SetArkHeroDie(int32_t h);
void ArkHeroDie(int32_t h);
void SetArkHeroDead(int32_t h);
void ArkHeroDead(int32_t h);

// The computer player's record: the hero's AI record with the mode's words in its free bytes.
struct ArkAiRecord {
    NasExtension header;
    int32_t home_x, home_z;
    int32_t target;       // -1 none
    uint16_t state;       // 0/1 choose home, 3 track, 4 go home, 5 wait, 20 off, 21 taunt
    int16_t wait;
    uint16_t hold;        // level 15: frames left of a grab
    int16_t grab_hold;    // the grab action keeps it at 2 while Cross is held
    uint16_t stick;
    int16_t timer;
    uint16_t drive;       // the hero code's
    uint8_t spare_a[2];
    uint32_t pad;
    uint8_t spare_b[8];
    uint16_t think, think_step; // the hero code's
    uint8_t spare_c[20];
};
static_assert(sizeof(ArkAiRecord) == sizeof(HeroAi), "the bot's record is the hero's AI record");
static_assert(offsetof(ArkAiRecord, target) == offsetof(HeroAi, target) &&
                  offsetof(ArkAiRecord, drive) == offsetof(HeroAi, drive) &&
                  offsetof(ArkAiRecord, think) == offsetof(HeroAi, think),
              "the bot's record keeps the hero code's words in place");
inline ArkAiRecord *ark_ai(int32_t hero) { return hero >= 0 && hero < 4 ? (ArkAiRecord *)Heroes[hero].ai : nullptr; }

// The computer player.
void Ark_HeroBot(int32_t hero);
int32_t ArkBotAimA(int32_t hero, const LongVector *point, LongVector *out, int32_t heading);
int32_t ArkBotAimB(int32_t hero, const LongVector *point, LongVector *out, int32_t heading);
int32_t ark_segment_cross(int32_t px, int32_t pz, int32_t heading, int32_t x1, int32_t z1, int32_t x2, int32_t z2,
                          int32_t *ox, int32_t *oz);
int32_t PickArkPlayer(int32_t hero);
int32_t ArkBotCanHit(int32_t hero, int32_t target, int32_t reach, int32_t low, int32_t high, int32_t loose);
int32_t ArkBallComingAtHero(int32_t hero);

// The placeholder in the ball mode's overlay section (game/core/ovlsection.h), which keeps it filled.
struct OverlayPlaceholder;
extern OverlayPlaceholder ArkenPlaceholder;
