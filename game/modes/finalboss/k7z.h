// The final boss fight: level 31 (mode kind 268), one level load in two phases. First the
// flight: the heroes fly through a course of rocks, asteroids, mines and spinners behind the
// boss until they reach the course's end marker. Then the ball phase: on a small square arena
// the heroes guard their goal line on hover boards, kick balls through the boss's line and
// dodge its missiles; the boss stands in hero record 3 and runs a step program and a
// controller. The engine runs the round as a boss fight (game kind 0x100).
//
// What lives where (all in this folder):
//   k7z_setup.cpp, finalboss_premap.inc   K7ZSetUp, first-init, init, the per-frame dispatch,
//                          the phase switch, the phase objects; the records and tables
//   k7z_arena.cpp        pillars, walls (0x1B05), launch slots, the ball pacer
//   k7z_ball.cpp         the ball (0x1B01), the missiles (0x1B02, 0x1B03), the explosion
//                        (0x1B04), the heroes' and the boss's contact with balls
//   k7z_hero.cpp         the ball phase's hero hooks and actions 38 to 46
//   k7z_boss.cpp         the boss's set-up, step program and controller; the camera
//   qxv_flight.cpp       the flight's hero hooks, actions 47 to 50, the course and its end
//   k7z_register.cpp     K7ZRegister: the arena row, the hero actions and the object types
//
// Mode state is the overlay's (OVL_MODE(k7z)). Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "game/hero/hero.h"
#include "game/level/arenadefs.h"
#include "game/objects/nas.h"

struct CameraRecord;
struct SubObject;

enum : uint32_t {
    K7Z_BALL_TYPE = 0x1B01,
    K7Z_MISSILE_TYPE = 0x1B02,
    K7Z_FIRST_MISSILE_TYPE = 0x1B03,
    K7Z_EXPLODE_TYPE = 0x1B04,
    K7Z_DEAD_WALL_TYPE = 0x1B05,
    QXV_ROLL_TYPE = 0x1C01,
    QXV_BOSS_TYPE = 0x1C02,
    QXV_CAMERA_TYPE = 0x1C03,
    QXV_NITRO_MISSILE_TYPE = 0x1C04,
    QXV_NITRO_MINE_TYPE = 0x1C05,
    QXV_SPIRAL_SAT_TYPE = 0x1C06,
    QXV_LASER_TYPE = 0x1C07,
    QXV_MINE_SFX_TYPE = 0x1C08,
    QXV_SMOKE_TYPE = 0x1C09,
};

enum : int32_t {
    K7Z_LEVEL = 31,
    K7Z_KIND = 268,
    K7Z_FLOOR = 10240,
    K7Z_BOSS = 3,
    K7Z_ARENA_GROUP = 99,
    K7Z_PHASE_ID = 97,
    K7Z_NEVER_ID = 98,
    K7Z_NORMAL_BALL = 1,
    K7Z_SPECIAL_BALL = 2,
    K7Z_DECIDED = 0x801,   // ExitFlags: the round is decided or finished
    K7Z_REPLAY = 0x200,    // ExitFlags: a replay of the level
    K7Z_HOLD = 0x4000000,  // PauseBits: the level holds its objects
    K7Z_BOSS_KIND = 0x100, // GameKind: a boss fight
    K7Z_BEATEN = 0x2000,   // BossState.status
    K7Z_FIGHT_OVER = 0x8000,
    K7Z_NO_HARM = 1,       // CheatFlags
    K7Z_END_FIGHT = 8,
};

// Ball states.
enum : uint16_t { K7Z_BALL_WAIT = 0, K7Z_BALL_ROLL = 1, K7Z_BALL_LAUNCH = 6, K7Z_BALL_AIR = 8, K7Z_BALL_OUT = 10, K7Z_BALL_SERVED = 12 };

// Slot states.
enum : int16_t { K7Z_SLOT_DOWN = 0, K7Z_SLOT_LOWERING = 1, K7Z_SLOT_RAISING = 2, K7Z_SLOT_UP = 3 };

// Hero actions: the ball phase's rows 38..46, the flight's 47..50.
enum : uint16_t {
    K7Z_ACT_ENTER = 38, K7Z_ACT_IDLE, K7Z_ACT_MOVE, K7Z_ACT_TAUNT, K7Z_ACT_HIT, K7Z_ACT_KICK, K7Z_ACT_WINNER,
    K7Z_ACT_DIE, K7Z_ACT_DEAD,
    QXV_ACT_FLY = 47, QXV_ACT_DEAD, QXV_ACT_HIT, QXV_ACT_WINNER,
};

struct K7ZPillar {
    int16_t x, z, radius;
};

struct K7ZSlotRec {
    SubObject *sub;
    int16_t frame;
    int16_t serve_timer;
};

struct K7ZSlot {
    SubObject *sub;
    NasObject *missile; // the missile it holds, null none
    int16_t aim;
    int16_t state;      // K7Z_SLOT_*
    int32_t rest_y, low_y;
    uint32_t sound;     // the move sound has been started
};

struct K7ZStep {
    int16_t kind, flag, frames;
};

// The ball's own words: the object data record's kind, owner (hero) and state, its flags;
// the spare bytes hold the landed flag, the kick guard and the state timer.
inline ObjectData *k7z_data(NasObject *o) { return o ? (ObjectData *)o->data_ext : nullptr; }
inline int16_t &k7z_landed(ObjectData *d) { return *(int16_t *)&d->spare[0]; }
inline int16_t &k7z_guard(ObjectData *d) { return *(int16_t *)&d->spare[2]; }
inline int16_t &k7z_timer(ObjectData *d) { return *(int16_t *)&d->spare[4]; }
// The ball's motion words: h_speed speed, h_accel acceleration, h_drag deceleration, h_top
// target speed, v_* the vertical ones; spare[0] the heading, spare[1] the second heading.
inline int16_t &k7z_heading(MotionRecord *m) { return m->spare[0]; }
inline int16_t &k7z_heading2(MotionRecord *m) { return m->spare[1]; }
MotionRecord *k7z_motion(NasObject *o);

// Mode state (k7z_*.cpp).
extern int16_t K7ZBallPhase;
extern int32_t QXVStarted, QXVBossDead;
extern NasObject *K7ZHeadOfBalls, *K7ZHeadOfBalls2;
extern NasObject *K7ZBossNas;
extern const K7ZPillar *K7ZPillarList;
extern int16_t K7ZWallsHit;
extern int32_t K7ZDeadWallUp;
extern K7ZSlotRec K7ZSlotRecs[4];
extern K7ZSlot K7ZSlots[4];
extern SubObject *K7ZPhaseObject;
extern uint16_t K7ZBallClock;
extern int16_t K7ZBallDelay;
extern int16_t K7ZBossAimDelay;
extern int16_t K7ZHeroSpeed[5], K7ZHeroPlaced[5];
extern int32_t K7ZHeroBoxes[4][10];
extern int16_t K7ZHeroPushTimer;
extern int16_t K7ZBossStep, K7ZBossStepKind, K7ZBossStepFlag, K7ZBossStepTimer;
extern int16_t K7ZMissileCount, K7ZMissileDelay, K7ZBossShooting, K7ZBossAnimTimer;
extern int32_t K7ZBossClock;
extern uint16_t K7ZBossPad;
extern int32_t QXVSpeedScale, QXVAsteroidTimer, QXVHeroesDown, QXVHeroesAlive, QXVBossHitTimer;
extern int32_t QXVHeroSteer[4];
extern NasObject *QXVCameraNas, *QXVCameraNasB, *QXVLasers;

// Tables (k7z_setup.cpp, k7z_arena.cpp, k7z_boss.cpp).
extern const K7ZPillar K7ZPillars[5];
extern const LongVector K7ZHeroStarts[4];
extern const LongVector K7ZBallStarts[2];
extern const K7ZStep K7ZBossSteps[22];
extern const int16_t K7ZBossAiSkill[32], K7ZBossAiSkillAlt[32], K7ZAiSkill[32], K7ZAiSkillAlt[32];
extern const int16_t K7ZAimAngles[32];
extern const int16_t K7ZExplodeScales[6][3];
extern const uint16_t K7ZHeroModels[10];

extern const PreLoadRecord K7Z_PREMAP;
extern const PrimCounts k7z_shell_info;

// Set-up, phases and dispatch.
void K7ZSetUp();
void InitialiseK7ZFirst();
void InitialiseK7Z();
void UpdateK7Z();
int32_t GetK7ZContour(EngineRecord *engine);
void K7ZShowPhaseObjects(int32_t phase);
void K7ZSwitchToBalls();
void K7ZRegister();
int32_t k7z_teams();
int32_t k7z_decided();
int32_t k7z_in_play(int32_t hero); // hero 0..3 in the game and not out or done
int32_t k7z_sub_id(const SubObject *s);    // the map piece's id (-1 none)
int32_t k7z_sub_group(const SubObject *s); // the map piece's group (-1 none)
int32_t k7z_tweak();                       // the level's tweak index 0..31

// The ball arena.
int32_t K7Z_KeepInBounds(EngineRecord *engine);
int32_t K7Z_BA_BounceOnBounds(EngineRecord *engine, int32_t heading);
int32_t K7Z_BA_TestLaunchBounds(EngineRecord *engine);
void K7ZLineToCircleTest(LongVector *point, int32_t heading, int32_t cx, int32_t cz, int32_t radius);
void K7ZInitSlots();
void K7ZUpdateSlots();
void K7ZBallMaster();
int32_t k7z_ball_count();
void InitK7ZDeadWall(NasObject *o);
void PlotK7ZDeadWall(NasObject *o);

// Balls, missiles, explosions.
void InitK7ZBall(NasObject *o);
void PlotK7ZBall(NasObject *o);
void InitK7Zmissile(NasObject *o);
void PlotK7Zmissile(NasObject *o);
void InitK7Zfirstmissile(NasObject *o);
void PlotK7Zfirstmissile(NasObject *o);
void InitK7ZmissileExplode(NasObject *o);
void PlotK7ZmissileExplode(NasObject *o);
int32_t K7ZHeroBallCollision(int32_t hero);
int32_t TestK7ZObjectObstacles(EngineRecord *engine, NasObject *ball);
int32_t K7ZMissileHitTest(int32_t x, int32_t y, int32_t z, int32_t margin, uint32_t mask);
void K7ZSpawnExplosion(int32_t x, int32_t y, int32_t z, int32_t tag);
int32_t k7z_reflect(int32_t heading, int32_t normal, int32_t rolling); // the bounce's new heading
int32_t &k7z_missile_slot(NasObject *o);
int32_t &k7z_missile_launched(NasObject *o);

// Ball-phase heroes.
void K7ZInitHero(int32_t hero);
void K7ZPlaceHero(int32_t hero);
void K7ZPreMoveHero(int32_t hero);
void K7ZMoveHero(int32_t hero);
void K7ZInitShadow(int32_t hero);
void K7ZUpdateShadow(int32_t hero);
void K7ZHeroEngineUpdate(int32_t hero);
int32_t K7ZHeroPushTeammate(int32_t hero);
int32_t K7ZHeroRad2ObjectCollision(int32_t hero, int32_t radius);
int32_t k7z_side_speed(int32_t speed, uint32_t held, int32_t touching); // the board's new speed
void SetK7ZHeroEnter(int32_t h);
void K7ZHeroEnter(int32_t h);
void SetK7ZHeroIdle(int32_t h);
void K7ZHeroIdle(int32_t h);
void SetK7ZHeroMove(int32_t h);
void K7ZHeroMove(int32_t h);
void SetK7ZHeroTaunt(int32_t h);
void K7ZHeroTaunt(int32_t h);
void SetK7ZHeroHit(int32_t h);
void K7ZHeroHit(int32_t h);
void SetK7ZHeroKick(int32_t h);
void K7ZHeroKick(int32_t h);
void SetK7ZHeroWinner(int32_t h);
void K7ZHeroWinner(int32_t h);
void SetK7ZHeroDie(int32_t h);
void K7ZHeroDie(int32_t h);
void SetK7ZHeroDead(int32_t h);
void K7ZHeroDead(int32_t h);
void k7z_lean_snap(int32_t hero);
int32_t k7z_lean_step(int32_t hero);

// The boss of the ball phase.
void K7ZInitBoss();
void K7ZUpdateBoss();
void K7Z_HeroBot(uint16_t *pad);
int32_t PickK7ZPlayer(int32_t hero);
int32_t K7ZBotAimA(int32_t hero, const LongVector *position, LongVector *out, int32_t heading);
int32_t K7ZBotAimB(int32_t hero, const LongVector *position, LongVector *out, int32_t heading);
int32_t K7ZBotCanHit(int32_t hero, int32_t target, int32_t range, int32_t low, int32_t high, int32_t allow);
int32_t K7ZNextBall(int32_t kind, int32_t *cross_x, int32_t *ball_x, int32_t *ball_z);
extern const LongVector K7ZAimEdgesA[4][2], K7ZAimEdgesB[4][2];
void k7z_step_program(); // the step program's part of the boss update
void K7ZCameraFollow(CameraRecord *camera);

// The flight.
void QXVPreMoveHero(int32_t hero);
void QXVMoveHero(int32_t hero);
int32_t QXV_KeepInBounds(EngineRecord *engine);
void QXVHeroFacing(int32_t hero);
void QXVNoShadow(int32_t hero);
void QXVInitHero(int32_t hero);
void QXVResetHeroes();
void QXVHeroCollide(int32_t hero);
extern int32_t QXVHeroTilt[4], QXVHeroVelY[4];
void QXVInit();
void QXVUpdate();
void QXVInitAsteroids();
void QXVUpdateAsteroids();
bool qxv_level_running();        // the level flags word holds nothing but the demo banner
int32_t qxv_kind(const SubObject *s);    // a course piece's kind (the id's low byte)
int32_t qxv_special(const SubObject *s); // its special byte (the group's low byte)
int32_t qxv_reference_hero();    // hero 0, or hero 1 in team play while hero 0 is out
bool qxv_heroes_gone();          // hero 0 out (both out in team play)

// The course's records: an orbiting asteroid or big mine, a spinner.
struct QXVAsteroid {
    int32_t x, y, z, angle, hit, passed, lasers, big, reach, radius_sq;
};
struct QXVMine {
    int32_t zero, angle, y, hit;
};
constexpr int32_t QXV_ASTEROIDS = 256, QXV_MINES = 64;
constexpr uint16_t QXV_BIG_MINE_FRAME = 20482;
// The effects of the flight (the model set's effect scripts by kind).
enum : int32_t { QXV_FX_BURST = 0, QXV_FX_MINE = 1, QXV_FX_GLOW = 2, QXV_FX_LASER = 3, QXV_FX_BIG = 4, QXV_FX_WRECK = 5 };
extern QXVAsteroid QXVAsteroids[QXV_ASTEROIDS];
extern QXVMine QXVMines[QXV_MINES];
extern int32_t QXVAsteroidCount, QXVMineCount;
void QXVAsteroidHitHero(SubObject *s, int32_t record);
void QXVMineHitHero(SubObject *s, int32_t spinner);
void QXVTurnAsteroid(SubObject *s);

// The course pieces' box tests (qxv_boxes.cpp). A piece's box is the first box of its point
// list whose two top flag bits are 0, in the piece's frame: x0..x1 across, y0 (the top) to y1
// (the bottom), z0..z1 deep.
struct QXVBox {
    int32_t x0, y1, z0, x1, y0, z1;
};
bool qxv_piece_box(const SubObject *s, QXVBox *out); // false (and the message) without one
// A point against the piece's box turned with its z rotation: -1 outside, 1 inside, else (beside
// one face, nearer than 384, or 512 in mode 2) the distance from the box's centre taken 128
// higher; mode 0 also pushes the point out of that reach into out.
int32_t QXVBoxToSphere(SubObject *s, const LongVector *point, int32_t mode, LongVector *out);
bool qxv_laser_in_box(const QXVBox &b, int64_t dx, int64_t dy, int64_t dz); // dx..dz: laser less piece
int32_t QXVLaserHitBox(SubObject *s); // 1 when a laser flew into the box (and is spent)
void SetQXVHeroFly(int32_t h);
void QXVHeroFly(int32_t h);
void SetQXVHeroDead(int32_t h);
void QXVHeroDead(int32_t h);
void SetQXVHeroHit(int32_t h);
void QXVHeroHit(int32_t h);
void SetQXVHeroWinner(int32_t h);
void QXVHeroWinner(int32_t h);
void InitNitroBoss(NasObject *o);
void InitNitroMissile(NasObject *o);
void PlotNitroMissile(NasObject *o);
int32_t qxv_missile_state(NasObject *o); // a missile's state: 0 while it homes, 1 once it has passed
void InitNitroMine(NasObject *o);
void InitSpiralSat(NasObject *o);
void PlotSpiralSat(NasObject *o);
void InitMineSFX(NasObject *o);
void PlotMineSFX(NasObject *o);
void PlotNitroMine(NasObject *o);
void QXVBossFollowPath(NasObject *boss);
// The way the boss faces on its path at `key` (the key the path time has reached): from the
// next key back to it, or, when it holds, from it back to the one before; false when there is
// none (a holding first key, or two keys at one place).
bool qxv_path_way(const uint8_t *track, const uint8_t *key, LongVector *way);
int32_t qxv_turn_toward(int32_t angle, int32_t to, int32_t part); // a part of the 12-bit way
extern int32_t QXVBossPathPos, QXVSparkAlpha;
void PlotNitroBoss(NasObject *o);
void InitDummyCamera(NasObject *o);
void PlotDummyCamera(NasObject *o);
void InitAsteroidRoll(NasObject *o);
void PlotAsteroidRoll(NasObject *o);
void InitNitroSmokeBoost(NasObject *o);
void PlotNitroSmokeBoost(NasObject *o);
NasObject *qxv_smoke_at(int32_t x, int32_t y, int32_t z); // a smoke puff made there (null none)
void InitLaserShoot(NasObject *o);
void PlotLaserShoot(NasObject *o);
int32_t qxv_damage_big(int32_t tweak);

// The flight's drawing (qxv_render.cpp): the render hook and the speed streaks.
struct QXVSpark {
    int32_t x, y, z, x1, y1, spare;
};
constexpr int32_t QXV_SPARKS = 128;
extern int32_t QXVSparkScale;
void QXVInitCamera();
void QXVInitSparks(SubObject *sub);
void QXVDrawSparks(SubObject *sub, const Matrix *matrix, uint32_t flags);
int32_t qxv_spark_scale_step(int32_t scale, int32_t alpha); // 32 toward alpha, not past it
int32_t qxv_spark_grey(int32_t z, int32_t fade);             // a streak's grey at depth z
void qxv_register_drawing();                                 // the streaks' effect takes its calls
int32_t qxv_damage_small(int32_t tweak);

// The placeholder in the final boss fight's overlay section (game/core/ovlsection.h), which keeps it filled.
struct OverlayPlaceholder;
extern OverlayPlaceholder K7zPlaceholder;
