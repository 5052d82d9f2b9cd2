// The ring mode: four heroes on a round arena whose ring-shaped floor turns; balloons in each
// hero's colour and special balloons fall and float over it, hazard boxes land on it, and the
// heroes pop balloons by running into them. A round of 1:30 (1:25 with the relic challenge),
// won on the score. Level 27 (mode kind 259), variant 0 and its crystal-challenge variant 1.
//
// What lives where (all in this folder):
//   ring_setup.cpp, ring_premap.inc   SPINSetUp, the first-init, the level records
//   ring_round.cpp        InitialiseSPIN, UpdateSPIN, the turning floor, the drop points and
//                         the dropper's clocks
//   ring_winner.cpp       the ranking and the winner at the round's end
//   ring_rules.cpp        the balloons' and hazard boxes' rules: bursts and scores, colours,
//                         the special balloon's effects, prizes, the objects' state steps
//   ring_objects.cpp      the census, the drop-point search, the batches, CreateBalloon and
//                         CreateHazard, the arena's bounds
//   ring_balloon.cpp      PlotBalloon: drift, bob, height, shadow, the magnet's pull, the push
//                         between balloons, the bursts
//   ring_hazard.cpp       PlotHazardType: the drop-in, the strike, the prize's flight
//   ring_hero_collide.cpp the heroes' bodies, attacks and grabs against the ring's objects
//   ring_hero.cpp         the heroes' actions 51..56, the pre-move and flip hooks, the
//                         power-up's upkeep, the shadow
//   ring_ai.cpp           the computer player (the HeroBot hook) and its skill tables
//   ring_register.cpp     SpinRegister: the arena row
//
// Mode state is the overlay's (OVL_MODE(spin)); InitialiseSPIN resets what a round needs.
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/level/arenadefs.h"
#include "render/engine.h"
#include "game/objects/nas.h"

enum : int32_t {
    SPIN_LEVEL = 27,
    SPIN_DROP_POINTS = 64,
    SPIN_ARENA_OBJS = 10,
    SPIN_TURN_TOP = 13,       // the floor's top turn speed, 4096ths of a turn a frame
    SPIN_CARRY_NEAR = 896,    // the band of the floor that turns
    SPIN_CARRY_FAR = 2560,
    SPIN_GRIP = 19,           // power-up: the floor does not carry the hero
    SPIN_MAGNET = 23,         // power-up: balloons drawn to the hero
    SPIN_HAZARD_KIND = 2,
    SPIN_SPECIAL_KIND = 12,
    SPIN_COLOUR_LIMIT = 8,
    SPIN_MAGNET_LIMIT = 10,
};

enum : int32_t {
    SPIN_EFFECT_CLAIM = 4,    // the special balloon's effects
    SPIN_EFFECT_BURST = 5,
    SPIN_EFFECT_REVERSE = 6,
};

enum : uint16_t {
    SPIN_HIT_GRAB = 1,        // react and hit flags of a ring object
    SPIN_HIT_STRUCK = 2,
    SPIN_HIT_BODY = 8,
};

// A ring object's own fields (its object extension): kind 2 hazard box, 8..11 colour balloon,
// 12 special balloon; owner is a colour balloon's hero, a special balloon's preset effect or
// a hazard box's prize.
struct SpinObject {
    int16_t kind, toucher;
    uint16_t state, react, hit;
    int16_t owner;
    uint16_t angle;
    int16_t radius;
};

// The ring's object types (group 0x18) and the states of their objects.
enum : uint32_t {
    SPIN_HAZARD_TYPE = 0x1801,
    SPIN_BALLOON_TYPE = 0x1802,
};
enum : uint16_t {
    SPIN_ST_START = 0,     // takes its box and its react flags
    SPIN_ST_FLOAT = 1,     // a balloon floating, a hazard box lying on the floor
    SPIN_ST_DROP = 3,      // a balloon's drop-in
    SPIN_ST_HAZARD_IN = 6, // a hazard box growing out of the floor
    SPIN_ST_BURST = 9,     // burst or struck
    SPIN_ST_PRIZE = 12,    // a struck box's prize comes out
    SPIN_ST_FLYING = 13,   // the prize flies to its hero
};

// The object extension (0x1000) of a ring object: the common object data record with the
// ring's fields from its kind on (the kind and the toucher where every object's kind and hero
// are, so the common hit effect reads them).
struct SpinObjectData {
    NasExtension header;
    uint8_t own[16];
    SpinObject ring;
    uint8_t spare[8];
};
static_assert(sizeof(SpinObjectData) == sizeof(ObjectData) &&
                  offsetof(SpinObjectData, ring) == offsetof(ObjectData, kind) &&
                  offsetof(SpinObjectData, ring) + offsetof(SpinObject, toucher) == offsetof(ObjectData, hero),
              "a ring object's record is the object data record");

// A balloon's drift, kept in its motion record's spare words: it moves by speed against
// heading, then by speed2 against heading2.
struct SpinDrift {
    int16_t speed;
    uint16_t heading;
    int16_t speed2;
    uint16_t heading2;
};

inline SpinObject *spin_object(NasObject *o)
{
    SpinObjectData *d = o ? (SpinObjectData *)FindExtension(o, EXT_OBJECT) : nullptr;
    return d ? &d->ring : nullptr;
}
inline SpinDrift *spin_drift(MotionRecord *m) { return m ? (SpinDrift *)(void *)m->spare : nullptr; }

// A colour balloon's burst: who scores and who is knocked down (-1 nobody), the burst's colour.
struct SpinBurst {
    int16_t scorer, knocked, colour;
};

struct SpinDropPoint {
    int32_t angle, radius;
};

// A piece of scenery turning with the floor at its own rate: per axis the fixed rotation, or
// (when that is 0) the floor's turn times the factor / 16.
struct SpinSlot {
    SubObject *sub;
    int16_t fixed[3];
    int16_t factor[3];
};

extern int32_t SpinTurn;
extern int16_t SpinAngle, SpinSpeed;
extern int16_t SpinDropTimer, SpinDropDelay, SpinBigDrop, SpinSlotPos, SpinDropCount, SpinDropPos;
extern int16_t SpinBalloonOwner, SpinBalloonTimer, SpinBalloonFlag;
extern int32_t SpinBestScore, SpinBestHero;
extern EngineRecord SpinSfxEngine;
extern SpinDropPoint SpinDropPoints[SPIN_DROP_POINTS];
extern SubObject *SpinArenaObjs[SPIN_ARENA_OBJS];
extern SpinSlot SpinSlots[SPIN_ARENA_OBJS];
extern const int16_t SpinDropKinds[4];
extern int16_t SpinRunSpeeds[30];

ZP_ARENA_MODE(SPIN_PREMAP, spin_shell_info, SPINSetUp);
void InitialiseSPINFirst();
void InitialiseSPIN();
void UpdateSPIN();
void FirstTriggersSPIN();

int32_t spin_round_decided();
void SpinShuffleDropPoints();
int32_t SpinFindDropPoint(int16_t *index, SpinDropPoint *out); // 1 found, 0 none
void SpinTurnArena();
void SpinDropMaster();
void SpinCountObjects();
void SpinDropObjects(int32_t count, int32_t kind);

int32_t SpinRankHeroes();
void SpinChooseWinner(int32_t hero, int32_t finish);

extern const int16_t SpinBalloonModels[4];
extern const int16_t SpinBalloonAnims[5];
extern const int16_t SpinHazardKinds[2];
extern const uint16_t SpinBalloonWeights[32];
extern void (*SpinBurstOthersHook)(int32_t toucher); // effect 5: bursts the others' balloons

SpinBurst SpinBurstRule(int32_t toucher, int32_t owner);
SpinBurst SpinBurstColour(int32_t toucher, int32_t owner); // the rule, scored and knocked down
void SpinScoreHero(int32_t hero);
void SpinKnockHero(int32_t hero);
// The model a colour balloon of owner shows now; *blink_sound the sound of a blink's first
// frame in the claim's last second (0 none).
int32_t SpinBalloonModel(int32_t owner, int32_t *blink_sound);
void SpinEffectWeights(int32_t toucher, int32_t *a, int32_t *b);
int32_t SpinEffectFor(int32_t f, int32_t a);       // draw f against weight a: effect 4..6
int32_t SpinPickEffect(int32_t toucher, int32_t preset);
void SpinApplyEffect(int32_t effect, int32_t toucher);
int32_t SpinPrizeFor(int32_t toucher, int32_t drawn, int32_t r); // r a draw of Random(32)
void SpinGivePrize(int32_t hero, int32_t prize);
void SpinBalloonStep(SpinObject *o);
void SpinHazardStep(SpinObject *o);
void SpinRestartArenaSound(int32_t sound);

// The objects (ring_objects.cpp, ring_balloon.cpp, ring_hazard.cpp). A state of -1 is the
// drop-in: 3 for a balloon, 6 for a hazard box.
NasObject *CreateBalloon(int32_t angle, int32_t radius, int32_t kind, int32_t state);
NasObject *CreateHazard(int32_t angle, int32_t radius, int32_t kind, int32_t state);
void PlotBalloon(NasObject *object);
void PlotHazardType(NasObject *object);
int32_t SPIN_KeepInBounds(EngineRecord *engine); // 1 when the engine was put back at the rim
void SpinScoreBalloon(SpinObject *o);
int32_t SpinBalloonCollide(EngineRecord *engine, MotionRecord *motion, SpinObject *o);
void SpinHitHeroes(EngineRecord *engine, SpinObject *o, uint16_t bits, int32_t hero);
void SpinDropHazard(SpinObject *o);
void SpinBurstOthers(int32_t toucher); // the special balloon's "burst the others"
NasObject *spin_object_owner(SpinObject *o); // the object whose record o is
extern const int16_t SpinBalloonSfx[4];    // the first burst sound of kinds 8..11

// The heroes' collisions with the ring's objects (ring_hero_collide.cpp).
int32_t SpinHeroKickCollision(int32_t hero);
void SpinHeroCarryCollision(int32_t hero);
int32_t SpinHero2ObjectCollision(int32_t hero, int32_t bits, int32_t unused, int32_t angle);
int32_t SpinGrabHook(int32_t hero, int32_t angle);
SpinObject *SpinHeroGrabObject(int32_t hero, int32_t angle);
void SpinTouched(int32_t hero, int32_t other);

// The heroes (ring_hero.cpp): hooks, and actions 51..56 (HERO_ACT_RING on), each an enter and
// a per-frame function.
extern const int16_t SpinShadowModels[4];  // the shadow (entry 25) under heroes 0..3
extern const int16_t SpinHitSfx[4];        // the knock-down sound of heroes 0..3
extern const int32_t SpinLandSfx[8];       // the landing sound by character 1..8
extern const int16_t SpinEffectHeights[4]; // the power-up's height by character 1..4
extern int16_t SpinHitDone[4];             // 1 from a knock-down's landing until on the floor
extern uint8_t SpinHeroMarks[4];           // bit 0: the hero has taken its end pose
void SpinPreMoveHero(int32_t hero);
int32_t SpinHeroTestFlip(int32_t hero);
int32_t SpinNoAttack(int32_t hero);
void SpinHero_ExtraEffects(int32_t hero);
void SpinCreateShadow(int32_t hero);
void SetSpinHeroHit(int32_t hero);
void SpinHeroHit(int32_t hero);
void SetSpinHeroFlip(int32_t hero);
void SpinHeroFlip(int32_t hero);
void SetSpinHeroFall(int32_t hero);
void SpinHeroFall(int32_t hero);
void SetSpinHeroWinner(int32_t hero);
void SpinHeroWinner(int32_t hero);
void SetSpinHeroLose(int32_t hero);
void SpinHeroLose(int32_t hero);
void SetSpinHeroDead(int32_t hero);
void SpinHeroDead(int32_t hero);

// The computer player. Its record is the hero's HeroAi record (the hero code's target, drive
// and think words where they are); its states:
enum : uint16_t {
    SPIN_AI_DECIDE = 1,       // 0 and any state not below decide too
    SPIN_AI_OBJECT = 2,       // go for the target object
    SPIN_AI_HERO = 3,         // go for the target hero
    SPIN_AI_RECOVER = 6,      // knocked down: wait until idle
    SPIN_AI_FLIP = 13,        // flip at an object
    SPIN_AI_TAUNT = 21,
};
enum : uint32_t {
    SPIN_AI_TAUNT_BUTTON = 0x1000,
    SPIN_AI_FLIP_BUTTON = 0x4000,
    SPIN_AI_STRIKE_BUTTON = 0x8000,
};
struct SpinAiRecord {
    NasExtension header;
    NasObject *target;        // 24: the target object, null none
    int32_t target_hero;      // 32: -1 none (the hero code's target word)
    uint16_t state;           // 36: SPIN_AI_*
    uint16_t cleared;         // 38: set to 0 when a target is taken
    int16_t spare;            // 40: the spare countdown
    int16_t taunt_wait;       // 42: the taunt cooldown
    uint16_t angle;           // 44: the wanted stick angle
    int16_t hold_off;         // 46: written only outside the mode
    uint16_t drive;           // 48: the hero code's: the pad is read though no person holds it
    int16_t wait;             // 50
    uint32_t buttons;         // 52: the buttons to hold this frame
    uint8_t spare_a[8];
    uint16_t think, think_step; // 64: the hero code's
    uint8_t spare_b[20];
};

extern const int16_t SpinAiSkill[32], SpinAiSkillAlt[32], SpinAiTeamSkill[6], SpinAiHumanRoundTweak[12],
    SpinAiBotTweak[10], SpinAiHumanTweak[10];

SpinAiRecord *spin_ai_record(int32_t hero); // null without one
void Spin_HeroBot(int32_t hero);
int32_t SpinAI_ChooseTarget(int32_t hero);
int32_t SpinAI_PickPlayer(int32_t hero);
int32_t SpinAI_NearestEnemy(int32_t hero);
NasObject *SpinHeroObjectNear(int32_t hero, uint16_t mask, int32_t range);
// The weights of target choice (heroes, own balloons, hazard boxes, special balloons) for a
// hero of skill s holding power-up, by the claim: 0 none, 1 the hero's own, 2 another's.
struct SpinAiWeights {
    int32_t heroes, balloons, hazards, specials;
};
SpinAiWeights SpinAI_Weights(int32_t skill, int32_t powerup, int32_t claim);
// The aim for a point: *direct the direction from (hx, hz) to the point after the floor's
// turn is allowed for (the point turned about the centre, written back), *led the direction
// to steer; grip: the hero holds the grip, air: the hero is off the floor.
void SpinAI_Aim(int32_t hx, int32_t hz, int32_t *ax, int32_t *az, int32_t k, int32_t grip, int32_t air,
                int32_t *direct, int32_t *led);
// The direction of (x, z) from the centre, for points however far off.
int32_t spin_direction_of(int64_t x, int64_t z);

void SpinRegister();

// The placeholder in the ring mode's overlay section (game/core/ovlsection.h), which keeps it filled.
struct OverlayPlaceholder;
extern OverlayPlaceholder SpinPlaceholder;
