// The gem mode: four heroes ride sliding mounts on a round arena (radius 2816), pick up the
// three gems lying there, carry them over their heads and throw them at a goal that swings
// like a pendulum over the far rim; a gem scores 1, 2, 3 or 5 by the zone it was thrown
// from. Heroes dash to ram each other: a rammed hero is dazed and drops its gem. Level 28
// (mode kind 267), variant 0 and its crystal-challenge variant 1 (coloured targets).
//
// What lives where (all in this folder):
//   dino_setup.cpp, gem_premap.inc   DINOSetUp, the first-init, the level records, the tables
//   dino_round.cpp        InitialiseDINO, UpdateDINO, the goal's swing and the scoring, the
//                         crystal challenge's targets, the box test of the goal
//   dino_gem.cpp          the gem (0x1901): its states, bounces, contacts and pick-up
//   dino_props.cpp        the scratch marks (0x1902) and the dash smoke (0x1903)
//   dino_hero.cpp         the hero hooks and actions 99..104, the rams
//   dino_winner.cpp       the three winner rules
//   dino_ai.cpp           the computer player
//   dino_register.cpp     DinoRegister: the arena row, actions and object types
//
// Mode state is the overlay's (OVL_MODE(dino)); InitialiseDINO resets what a round needs.
// Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "game/level/arenadefs.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"

struct EngineRecord;
struct SubObject;

enum : uint32_t {
    DINO_GEM_TYPE = 0x1901,
    DINO_SCRATCH_TYPE = 0x1902,
    DINO_SMOKE_TYPE = 0x1903,
    DINO_OWN_EXT = 0x10000000, // the gem's record, the hero's gem-mode record
    DINO_BOT_EXT = 0x20000000, // the computer player's record
};

enum : int32_t {
    DINO_LEVEL = 28,
    DINO_ARENA_RADIUS = 2816,
    DINO_GEMS = 3,
    DINO_NOBODY = 5,
    DINO_THIRD_GEM_AT = 1350,
    DINO_MARKS = 16,
};

// A gem's states.
enum : int32_t {
    GEM_LOOSE = 0,
    GEM_CARRIED = 1,
    GEM_THROWN = 2,
    GEM_FLYING = 3,
    GEM_FALLING = 4,
    GEM_KNOCKED = 5,
    GEM_WAITING = 6,
    GEM_APPEARING = 7,
};

// The mode's hero actions.
enum : uint16_t {
    DINO_ACT_IDLE = 99,
    DINO_ACT_RUN = 100,
    DINO_ACT_THROW = 101,
    DINO_ACT_DASH = 102,
    DINO_ACT_DAZED = 103,
    DINO_ACT_WINNER = 104,
};

// The game kind's bits that the mode reads.
enum : uint16_t { DINO_GEM_CHALLENGE = KIND_GEM, DINO_RELIC = KIND_RELIC, DINO_CRYSTAL = KIND_CRYSTAL };

struct DinoGem {
    NasExtension header;
    int32_t state;
    int32_t holder;       // hero 0..3, DINO_NOBODY none
    int32_t gravity;
    int32_t vertical_speed; // after a throw in 256ths
    int32_t floor;
    int32_t bounces;
    int32_t lift_time;
    int32_t no_score;
    int32_t value;
    EngineRecord *shadow;
    int32_t vx, vz;
    int16_t mass;
};

struct DinoHero {
    NasExtension header;
    int32_t daze;
    int32_t dash_cooldown;
    int32_t carrying;
    NasObject *gem;
    int32_t footstep;
};

struct DinoBot;
typedef void (*DinoThinkFn)(int32_t hero);

struct DinoBot {
    NasExtension header;
    DinoThinkFn think;
    LongVector own;
    LongVector target;
    int32_t target_gem;
    int32_t nearest_hero;
    int32_t aim;
    int32_t flee_direction;
    int32_t plan;
    int32_t plan_time;
};

enum : int32_t { DINO_PLAN_NONE = 0, DINO_PLAN_SHOOT, DINO_PLAN_RETURN, DINO_PLAN_CARRY, DINO_PLAN_FLEE };

// Globals of the overlay.
extern NasObject *DinoGem0, *DinoGem1, *DinoGem2;
extern NasObject *DinoGems[DINO_GEMS];
extern SubObject *DinoGoal;
extern uint16_t DinoScoreFlag; // the pendulum's phase
extern uint16_t DinoScoreB;    // the swing angle
extern int32_t DinoScoreDelay;
extern SubObject *DinoTargetA, *DinoTargetB, *DinoTargetC;
extern SubObject *DinoTargetObjs[3], *DinoTargetObjsB[3];
extern int32_t DinoTargetTimer, DinoScoreTimer, DinoTargetFlag, DinoTargetDelay, DinoTargetStep;
extern SubObject *DinoTargetD, *DinoTargetE;
extern int32_t DinoTargetSize[3], DinoLightSize[3]; // the pulse of each target and light
extern int32_t DinoGemTimer;

extern const uint16_t DinoHeroModels[10];
extern const int32_t DinoSteerTable[17];
extern const int16_t DinoAiSkill[10], DinoAiSkillAlt[10], DinoAiTeamSkill[6], DinoAiHumanRoundTweak[12];
extern const int16_t DinoAiBotTweak[10], DinoAiHumanTweak[42];
extern const int32_t DinoWanderAngles[8];

extern const PreLoadRecord DINO_PREMAP;
extern const PrimCounts dino_shell_info;

// Set-up and level hooks.
void DINOSetUp();
void InitialiseDINOFirst();
void InitialiseDINO();
void UpdateDINO();
void FirstTriggersDINO();
void DinoRegister();

// The round.
void DinoFindTargets();
void DinoUpdateTargets();
void DinoScoreGems();
// The point against the piece's first collision box (its six words x0, y1, z0, x1, y0, z1 in the
// piece's frame, turned with the piece's yaw; heights not looked at): -1 when the point is 384
// or more outside the box (512 in mode 2), else its distance from the box's centre; mode 0 also
// moves `out` out of the box by the overlap and 8. A piece without a box prints the line and
// answers 0.
int32_t DinoXZBoxToSphere(SubObject *piece, const LongVector *point, int32_t mode, LongVector *out);
int32_t dino_zone_value(const LongVector *point); // 5, 3, 2 or 1 by the zone
int32_t dino_crystal();
int32_t dino_relic();
int32_t dino_teams();

// Gems.
DinoGem *dino_gem(NasObject *gem);
void dino_gem_set_state(NasObject *gem, int32_t state);
void InitDinoGem(NasObject *object);
void PlotDinoGem(NasObject *object);
void DinoGemPhysics(NasObject *object);
int32_t DinoGemCarrier(NasObject *object);

// Scratch marks and smoke.
void InitDinoScratch(NasObject *object);
void PlotDinoScratch(NasObject *object);
void InitDinoSmoke(NasObject *object);
void PlotDinoSmoke(NasObject *object);

// Heroes.
DinoHero *dino_hero(int32_t hero);
void DinoInitHero(int32_t hero);
void DinoPreMoveHero(int32_t hero);
void DinoMoveHero(int32_t hero);
void DinoHeroFacing(int32_t hero);
int32_t DinoKeepInArena(int32_t hero);
void dino_bring_into_arena(int32_t hero); // a start point beyond the rim put back on it
int32_t DinoHeroCollide(int32_t hero);
int32_t DinoHeroTestShoot(int32_t hero);
int32_t dino_stick_pushed(int32_t hero);
void dino_elastic(int32_t m, int32_t n, int32_t &p, int32_t &q);
void SetDinoHeroIdle(int32_t hero);
void DinoHeroIdle(int32_t hero);
void SetDinoHeroRun(int32_t hero);
void DinoHeroRun(int32_t hero);
void SetDinoHeroShoot(int32_t hero);
void DinoHeroShoot(int32_t hero);
void SetDinoHeroSlide(int32_t hero);
void DinoHeroSlide(int32_t hero);
void SetDinoHeroDazed(int32_t hero);
void DinoHeroDazed(int32_t hero);
void SetDinoHeroWinner(int32_t hero);
void DinoHeroWinner(int32_t hero);
extern const struct HeroVictorySeq DinoVictorySeqs[4];

// Winner rules.
void DinoChooseWinner(int32_t hero, int32_t finish);
void DinoChooseWinnerScore(int32_t hero, int32_t finish);
void DinoChooseWinnerPuffs(int32_t hero, int32_t finish);
void DinoChooseWinnerTeam(int32_t hero, int32_t finish);

// The computer player.
DinoBot *dino_bot(int32_t hero);
void Dino_HeroBot(int32_t hero);
void DinoAI_Think(int32_t hero);
void DinoAI_ChaseGem(int32_t hero);
void DinoAI_GuardGem(int32_t hero);
void DinoAI_ShootGem(int32_t hero);
void DinoAI_CarryGem(int32_t hero);
void DinoAI_ReturnGem(int32_t hero);
void DinoAI_Wander(int32_t hero);
void DinoUnusedStub(int32_t hero);
int32_t DinoAI_NearestGem(int32_t hero);
int32_t DinoAI_PickGem(int32_t hero);
int32_t DinoAI_PickVictim(int32_t hero);
int32_t DinoAI_ShotBlocked(int32_t hero);
void DinoAI_SteerToTarget(int32_t hero);
int32_t DinoRayHit(const LongVector *start, const LongVector *ray, const LongVector *centre, int32_t radius);
int32_t DinoRayHitB(const LongVector *start, const LongVector *ray, const LongVector *centre, int32_t radius,
                    LongVector *hit);
int32_t DinoGetLevelPoint(const LongVector *point, int32_t zone);

// The object words of the scratch marks and the smoke: the hero they follow.
inline int32_t &dino_object_hero(NasObject *o) { return o->general[0].i[0]; }

// The placeholder in the gem mode's overlay section (game/core/ovlsection.h), which keeps it filled.
struct OverlayPlaceholder;
extern OverlayPlaceholder DinoPlaceholder;
