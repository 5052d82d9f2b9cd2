// The in-level process: the start, step, drawing and end of a loaded level.
//
// Process
//   RetryProcess          {InitRetry, UpdateGame, RenderGame, QuitGame}; entered from the
//                         level loader (fade step 768), or again for a replay
// State
//   GameFrameCount        steps played in any level (game/core/gameframes.h)
//   GameSceneFade         0..4096, the game scene's own fade, combined with the screen fade
//   RenderHook            the level's drawing; RenderGameScene unless the mode sets another
// Calls
//   UpdateSecretLevel ()  level 36 marks the secret room seen (1); more than 24 trophies
//                         open it (2)
//   SetReturnGateway ()   the next hub visit starts at gateway 10
//   RenderGameScene ()    the default drawing: scene through GameViewport and MainCamera,
//                         then the HUD and labels over it
//   SetGameViewport () -> the combined fade, which it also makes the drawing fade, after
//                         setting GameViewport with MainCamera
#pragma once
#include <cstdint>

#include "game/core/gameframes.h"

struct Process;
struct ProcessController;

extern Process RetryProcess;
extern int32_t GameSceneFade;
extern void (*RenderHook)();

void InitRetry();
void UpdateGame();
void RenderGame(ProcessController *runner); // runner unused: the menus are drawn through MenuProcessControl
void QuitGame();

void UpdateSecretLevel();
void SetReturnGateway();
void RenderGameScene();
int32_t SetGameViewport();
