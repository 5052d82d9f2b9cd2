// Level 21's bombs (polar_bombs.cpp): the bomb maker (0x160E), a bomb lying on the ice or
// carried (0x160F, on the PolarBomb group), a thrown bomb (0x160D) and its hits.
//   polar_bombs_init ()            the round's start: groups and carried bombs cleared, the throw hook
//   PolarThrowBomb (hero)          the throw of action 83: a thrown bomb D ahead of the hero
//   PolarBombHitHeroes (bomb, r2)  the first hero (0..3) within squared reach r2 is hit; 1 when one was
//   PolarBombOwnerEngine (bomb)    the first hero within 300 of a lying bomb is its carrier; 1 when found
//   polar_bomb_maker ()            the maker's record, null when there is no live maker
//   polar_bomb_barred (hero)       1 while the transmuter's weight or sparks are carried by the hero
//   polar_bomb_on_ice (at)         the first bomb of the group lying on the ice: its place into at, 1;
//                                  0 when none lies there (the computer player's bomb hook)
#pragma once
#include <cstdint>

#include "game/modes/icepush/polar.h"

enum : uint32_t {
    POLAR_THROWN_BOMB_TYPE = 0x160D,
    POLAR_LYING_BOMB_TYPE = 0x160F,
};
enum : int32_t { BOMB_MAKER_WAITING = 0, BOMB_MAKER_DROP = 2 };
constexpr int64_t POLAR_BOMB_DIRECT_REACH2 = 90000, POLAR_BOMB_BLAST_REACH2 = 220900;

struct BombMakerRecord {
    NasExtension header;
    int32_t state, timer, word, live;
};
struct LyingBombRecord {
    NasExtension header;
    int32_t state;   // 0 lying, 1 carried
    int32_t carrier; // hero index, -1 none
};
struct ThrownBombRecord {
    NasExtension header;
    int32_t state; // 0 flying, 1 exploding
    int32_t counter;
    int32_t owner;
    LongVector target, start;
    ArcRecord arc;
};

// A character's throw: its call, the arc's horizontal speed and the distance (by character 0..8).
struct PolarThrowRow {
    int32_t call, speed, distance;
};
extern const PolarThrowRow PolarThrowRows[9];

extern NasObject *PolarBomb;           // the lying and carried bombs' group
extern NasObject *PolarCarriedBomb[4]; // per hero the bomb it carries, null none

void InitBombMaker(NasObject *object);
void PlotBombMaker(NasObject *object);
void InitBombGFX(NasObject *object);
void PlotBombGFX(NasObject *object);
void InitPolarBomb(NasObject *object);
void PlotPolarBomb(NasObject *object);
void PolarThrowBomb(int32_t hero);
int32_t PolarBombHitHeroes(NasObject *bomb, int64_t reach2);
int32_t PolarBombOwnerEngine(NasObject *bomb);
BombMakerRecord *polar_bomb_maker();
int32_t polar_bomb_barred(int32_t hero);
int32_t polar_bomb_on_ice(LongVector *at);
void polar_bombs_init();
