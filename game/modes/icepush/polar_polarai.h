// The ice-push computer player (polar_polarai*.cpp). Polar_HeroBot, the HeroBot hook, clears
// the AI's pad word, makes the frame's decision (DoChooseNewAction: the danger words of every
// hero, the open beam, the chance tests of an idle AI, the reactions to others' and its own
// dangers), runs the state's action and hands the pad word and stick angle to the hero's pad,
// so the computer hero moves by a person's rules.
//
//   PolarAIChances[9][8]    chance thresholds out of 4096, row by use, column character - 1
//   PolarAttackOdds[36], PolarRollOdds[36]   by skill
//   PolarRayHit (origin, point, circle, out) -> 1 when the line from origin away from point
//                           meets the circle (cx, cz relative to origin, radius), or origin
//                           lies inside it
//   polar_ai_pad_angle (bits) -> the stick angle of the direction bits, -1 none
//   polar_ai_reset (hero)   the pad word, steer countdown and angle at a round's start
// Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"

enum : int32_t {
    POLAR_AI_ATTACK = 1, POLAR_AI_BEAM = 2, POLAR_AI_PAUSE = 4, POLAR_AI_IDLE = 5,
    POLAR_AI_FLEE = 6, POLAR_AI_CHASE = 7, POLAR_AI_HUNT = 8, POLAR_AI_WANDER = 9,
    POLAR_AI_KEEP_AWAY = 10, POLAR_AI_MIDDLE = 11, POLAR_AI_ICE_WALK = 12, POLAR_AI_GET_BOMB = 13,
    POLAR_AI_FLEEING = 1, POLAR_AI_NEAREST = 2,
    POLAR_AI_WALRUS = 5, // the threat index of the walrus
};
// Danger bits of PolarAIFlags.
enum : int32_t {
    POLAR_DANGER_EDGE = 0x1, POLAR_DANGER_WEIGHT = 0x2, POLAR_DANGER_GROW = 0x4,
    POLAR_DANGER_SHRINK = 0x8, POLAR_DANGER_TRANSMUTE = 0x20, POLAR_DANGER_SPARKS = 0x40,
    POLAR_DANGER_DAZED = 0x80, POLAR_DANGER_WALRUS = 0x100, POLAR_DANGER_SNOWBALL = 0x200,
    POLAR_DANGER_BOMB = 0x400, POLAR_DANGER_HIT = 0x800,
};

extern const int16_t PolarAIChances[9][8];
extern const int16_t PolarAttackOdds[36], PolarRollOdds[36];
extern const int16_t PolarMeltOffsets[8];
extern int32_t PolarAIFlags[4];
extern int32_t PolarAIBeam; // 1 beam closed, 2 open
extern int32_t PolarAIPad[4], PolarAISteer[4], PolarAIAngle[4];

struct PolarCircle {
    int32_t x, z, radius; // centre relative to the ray's origin
};
int32_t PolarRayHit(const LongVector *origin, const LongVector *point, const PolarCircle *circle, LongVector *out);
int32_t polar_ai_pad_angle(int32_t bits);
void polar_ai_reset(int32_t hero);

void DoChooseNewAction(int32_t hero);
int32_t FindClosetPlayer(int32_t hero, int32_t *distance2);
int32_t PolarAI_PickVictim(int32_t hero);
int32_t PolarAI_TeamChoice(int32_t hero);
int32_t PolarAI_ShotBlocked(int32_t hero);
void PolarAI_TryAttack(int32_t hero);
void PolarAI_StartAttack(int32_t hero);
void PolarAI_SteerToTarget(int32_t hero);
int32_t IsPlayerInRange(int32_t hero, int32_t other);
int32_t EnsureMateNotObstructingMate(int32_t hero);
// The taunt: a riding hero of characters 1 to 4 or 7, idle while its player wanders or flees
// once the level has run 210 frames, plays its character's taunt once; 1 when it started it.
int32_t PolarHeroAnimState(int32_t hero);
int32_t polar_ai_chance(int32_t hero, int32_t row); // 1 when Random(4096) is below the row's threshold
void polar_ai_set_state(int32_t hero, int32_t state);

int32_t TestAttackChance(int32_t hero);
int32_t TestHuntChance(int32_t hero);
int32_t TestWanderChance(int32_t hero);
int32_t TestChaseChance(int32_t hero);
int32_t TestChaseChanceAI(int32_t hero);
int32_t TestBombChanceAI(int32_t hero);

void PolarAI_DoAttack(int32_t hero);
void PolarAI_DoBeam(int32_t hero);
void PolarEmptyStub5(int32_t hero);
void PolarAI_AvoidMelt(int32_t hero);
void PolarAI_DoChase(int32_t hero);
void PolarAI_DoHunt(int32_t hero);
void PolarAI_DoWander(int32_t hero);
void PolarAI_AvoidBomber(int32_t hero);
void PolarAI_DoChaseBomber(int32_t hero);
void PolarAI_DoIceWalk(int32_t hero);
void DoGetBomb(int32_t hero);
