// The podium (level 43): the closing scene of a tournament. The players are ranked by their
// tournament points, their heroes stand on the steps (tied players share a height or stand
// together on the ground), the camera flies along the scene's paths 1 and 2 while the
// winner's cheer sounds, the trophy grows, fireworks burst, a panel of icons and points slides
// in and out, and the level ends into the titles. CROSS only cuts the scores short.
//
// Level hooks (PodiumSetUp installs them for level 43 from the hub's set-up)
//   InitialisePodiumFirst ()   models queued, no hero in play, the ranking and the tie layout,
//                              the podium's scene (entry 205) for the load
//   InitialisePodium ()        the podium camera, the heroes on their steps, the score panel
//   UpdatePodium ()            CROSS in the scores' phase, the exit, the fireworks
//   PodiumCamera (wanted, first)   camera mode 4: the flights, the pauses and the panel's
//                              moves (the level camera eases toward the wanted camera); the
//                              scene view's centre y 350
//   PodiumClearPicture ()      before the scene: the picture cleared to black when nothing
//                              (the scene's own background) clears it
//   PodiumRenderScene ()       after the scene: its marks and the score panel (slot 6)
// Ranking
//   PodiumRankPlayers ()       GameInfo's podium order: a stable sort of the players by their
//                              tournament points, highest first
//   PodiumFindTies () -> the first place's points; PodiumTies the row of PodiumSpawns
//   PodiumSpawns[8][4]         the tie layouts: per place x, z, step (1 the ground, 2 to 4 a
//                              block) and the loser flag
// Objects
//   PODIUM_HERO_TYPE (0x1F01)  a hero on its step: plays its move, waits, plays it again
//   PODIUM_TROPHY_TYPE (0x1F02)   the trophy, made by the scene's triggers: hidden, growing,
//                              grown, swaying
//   PodiumRegister ()          the two types' rows, handed over at start-up
// Asked of the extra heroes through extra_call_podium and extra_call_load
// (game/core/extra_calls.h).
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/objects/anim.h"

struct CameraRecord;
struct NasObject;

constexpr uint32_t PODIUM_HERO_TYPE = 0x1F01;
constexpr uint32_t PODIUM_TROPHY_TYPE = 0x1F02;
constexpr int32_t PODIUM_LEVEL = 43;
constexpr int32_t PODIUM_SCENE_ENTRY = 205;

struct PodiumSpawn {
    int32_t x, z;
    uint8_t step;  // 1 on the ground, 2 to 4 on a block
    uint8_t loser; // 1: the losing animations
};

// The camera's phases.
enum : int32_t {
    PODIUM_FIRST_FLIGHT = 0,
    PODIUM_PAUSE = 1,
    PODIUM_SECOND_FLIGHT = 2,
    PODIUM_SCORES = 3,
    PODIUM_SCORES_GO = 4,
    PODIUM_SCORES_LEAVING = 5,
    PODIUM_DONE = 100,
};

extern const PodiumSpawn PodiumSpawns[8][4];
extern const int32_t PodiumWinSfx[9];
extern const int32_t PodiumHeroAnims[5], PodiumHeroX[5];
extern const int16_t PodiumHeroModels[9];
extern const ScriptInit *const PodiumHeroScripts[9];
extern const char *const PodiumAnimNames[5];

extern int32_t PodiumState, PodiumReady, PodiumCamTimer, PodiumCamState, PodiumCamAt[3];
extern int32_t PodiumTies, PodiumCheerTimer, PodiumCheerKind;
extern NasObject *PodiumHeroNas[4];
extern NasObject *PodiumTrophyObj;
extern char PodiumScore1[4], PodiumScore2[4], PodiumScore3[4], PodiumScore4[4];

void PodiumSetUp();
void PodiumRegister();

void InitialisePodiumFirst();
void InitialisePodium();
void UpdatePodium();
void PodiumCamera(CameraRecord *wanted, int32_t first);
void PodiumClearPicture();
void PodiumRenderScene();

void PodiumRankPlayers();
int32_t PodiumFindTies();
void PodiumSpawnHero(int32_t place, const PodiumSpawn *spawn);
void PodiumInitScript(int32_t place, int32_t hero);
void PodiumShowScores();
void PodiumCheer();
void PodiumReleaseTrophy();
void PodiumScoresDown();
void PodiumScoresUp();

void InitPodiumOdo(NasObject *object);
void PlotPodiumOdo(NasObject *object);
void InitPodiumTrophy(NasObject *object);
void PlotPodiumTrophy(NasObject *object);
