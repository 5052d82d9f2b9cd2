// Level 22's boss fight: the boss machine (0x1619) that circles far out behind the floe carrying
// the bear boss (0x1622), throws waves of polar bears (0x161B) onto the floe, drops a sniper
// rifle between waves and answers a hit with a big missile (0x1621) that breaks the floe down a
// stage; the bears chase, charge and fire missiles (0x161C) at the heroes. Three empty types
// (0x161A, 0x161F, and 0x1620 the camera marker) belong to the level too.
//
//   polar_boss.cpp        the boss, the bear boss, the big missile, the empty types, the round
//                         start's hook and the questions the test player and the fight log ask
//   polar_boss_bears.cpp  the thrown bears and their missiles, the bears' motion step
//   icepush_boss.inc      the frames and animation lengths of the fight's figures
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_sniper.h"

struct DbaseEntry;
struct HeroMotion;

enum : uint32_t {
    POLAR_BOSS_TYPE = 0x1619,
    POLAR_ROCK_TYPE = 0x161A,
    POLAR_HULKRIM_TYPE = 0x161B,
    POLAR_BEAR_MISSILE_TYPE = 0x161C,
    POLAR_BOSS_TRANSMUTER_TYPE = 0x161F,
    POLAR_BEAR_CAM_TYPE = 0x1620,
    POLAR_BIG_MISSILE_TYPE = 0x1621,
    POLAR_BEAR_BOSS_TYPE = 0x1622,
};

enum : int32_t {
    POLAR_BOSS_ENTRY = 145, // the boss level's model set (HeroModelBank)
    POLAR_BOSS_HEALTH = 20,
    POLAR_BOSS_METER = 255, // hero 3's meter: the boss's strength
    // Floe stages, by bossmapsub's frame number.
    POLAR_STAGE_A = 0x2008, POLAR_STAGE_B = 0x2009, POLAR_STAGE_C = 0x200A, POLAR_STAGE_WHOLE = 0x5003,
};

// The boss's states.
enum : int32_t {
    PBOSS_CIRCLING = 5, PBOSS_ATTACKING = 6, PBOSS_WAITING = 7, PBOSS_BEATEN = 8, PBOSS_GLOATING = 9,
    PBOSS_DONE = 10,
};

// A bear's states.
enum : int32_t {
    BEAR_WALK = 0, BEAR_CHARGE = 1, BEAR_RECOVER = 2, BEAR_WAITING = 3, BEAR_FLYING = 4, BEAR_AIMING = 5,
    BEAR_HOLDING = 6, BEAR_SINKING = 7, BEAR_IDLE = 8, BEAR_IN_WATER = 9,
};

// An animation of the fight's figures, in frames (their labels' lengths are the data's; see
// icepush_boss.inc): the label playing and its frame.
struct PolarAnim {
    int32_t label, frame;
};

// The boss's record (extension 0x10000000).
struct PolarBossRecord {
    NasExtension header;
    int32_t state;
    PolarAnim cursor;
    int32_t randomWait;
    int32_t pathAngle;
    int32_t ready;
    int32_t thrown;
    int32_t phase;
    int32_t hit;
    NasObject *bearBoss;
    NasObject *bearCam;
    int32_t speed;
    int32_t gloats;
};

// The bear boss's record (extension 0x10000000): its animation.
struct BearBossRecord {
    NasExtension header;
    PolarAnim cursor;
};

// A thrown bear's record (extension 0x10000000); its push body is a HeroMotion (extension
// 0x20000000) and its reflection its second drawable.
struct HulkrimRecord {
    NasExtension header;
    int32_t state;
    int32_t retarget;
    int32_t fireIn; // the fire timer (the third word, which the fight log reads)
    int32_t heading;
    PolarAnim cursor;
    LongVector target, start;
    ArcRecord arc;
    int32_t throwAngle;
    NasObject *bearCam;
    EngineRecord *missileInHand;
    int32_t targetHero;
    int32_t beepTimer, beepCount;
    int32_t smokeTimer;
    int32_t water;
    int32_t onCamera; // 1 while the bear cam is on the camera list
    // Read by the heroes' collision step and the floe's tilt: a stunned bear (non-zero) is no
    // body for the heroes, and an impact weight (non-zero) weighs the tilt's centre and fades by
    // 200 / 256 a frame. Nothing in the fight sets them, so every bear on the ice is a body and
    // weighs by its position alone; they start at 0.
    int32_t stunned;
    int32_t impact;
};

// A bear missile's record (extension 0x10000000).
struct PolarMissileRecord {
    NasExtension header;
    int32_t frames;
    LongVector track;
    int32_t slot; // its entry in PolarMissiles, -1 none
};

// The big missile's record (extension 0x10000000).
struct BigMissileRecord {
    NasExtension header;
    LongVector start, target;
    ArcRecord arc;
};

extern NasObject *HulkrimNas; // the boss, whose animation event throws the waiting bears

// Object functions.
void InitPolarBoss(NasObject *object);
void PlotPolarBoss(NasObject *object);
void InitBearBoss(NasObject *object);
void PlotBearBoss(NasObject *object);
void InitBigMissile(NasObject *object);
void PlotBigMissile(NasObject *object);
void InitHulkrim(NasObject *object);
void PlotHulkrim(NasObject *object);
void InitPolarMissile(NasObject *object);
void PlotPolarMissile(NasObject *object);
void InitRockProjectile(NasObject *object);
void PlotRockProjectile(NasObject *object);
void InitBossTransmuter(NasObject *object);
void PlotBossTransmuter(NasObject *object);
void InitBearCam(NasObject *object);
void PlotBearCam(NasObject *object);

// The round start's hook on level 22: the boss.
void polar_boss_start();
// The boss's record, null without a live boss.
PolarBossRecord *polar_boss();
// What the rifle and its missile read and change of the fight (PolarSniperHooks.boss): 1 with
// *out filled in, 0 without a live boss.
int32_t polar_boss_for_sniper(PolarSniperBoss *out);
// An animation label for the boss (figure 0) or the bear boss (figure 1), by their object.
void polar_boss_label(NasObject *object, int32_t label);

// For the test player, the fight's progress and its log.
int32_t CountBears();
NasObject *PolarFirstBear();
int32_t PolarBearState(NasObject *object);
int32_t PolarBearFireIn(NasObject *object);
int32_t PolarHeroMeter(int32_t hero);
int32_t PolarBossBodyAim(int32_t *y);
int32_t HulkrimOffIce(int32_t x, int32_t y, int32_t z);
void HulkrimEaseCam(HeroMotion *body, LongVector *position);

// The rules the fight's objects share.
int32_t polar_boss_edge_inside(int32_t px, int32_t pz, int32_t ex, int32_t ez, int32_t a);
int32_t polar_boss_zone_inside(int32_t x, int32_t z, int32_t zone);
int32_t polar_boss_humans_out(); // every human is out (the leader of the first team and partner, else hero 0)
int32_t polar_boss_hero_out(int32_t hero);
int32_t polar_boss_water_threshold(int32_t n); // Random(4096) below it puts a bear in the water
int32_t polar_bear_mass(int32_t skill);
int32_t polar_bear_beep(int32_t fire_in); // the beep timer's next value
// The direction of `to` seen from `from` (get_angle of the difference, worked in 64 bits: points
// of damaged data may lie at the ends of 32 bits).
int32_t polar_boss_direction(const LongVector &from, const LongVector &to);
// One frame of an animation of a figure (0 the boss, 1 the bear boss, 2 a bear): the event (1 at
// the label's throw frame, else 0); *ended set to 1 on the frame a label that doesn't loop ends.
int32_t polar_anim_run(int32_t figure, PolarAnim *a, int32_t *ended);
void polar_anim_start(PolarAnim *a, int32_t label);
uint16_t polar_anim_frame(int32_t figure, int32_t label); // the frame a label shows, 0 none
DbaseEntry *polar_boss_scene_model();                    // the map scene's model, null none
