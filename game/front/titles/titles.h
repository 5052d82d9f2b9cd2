// The titles level (levels 40, 41 and 42), as the level framework and the level camera reach it.
//
//   TITLES_PREMAP, titles_shell_info, TitlesSetUp ()   the titles' arena entries; the set-up
//                              installs the hooks below (the camera hook as the level camera's
//                              titles follow)
//   TitlesPreInitLevel ()      no heroes in the level, and the game kind's titles bit 0x200
//   TitlesInitLevel ()         the backdrop in slot 1, the camera, and the first screen: the
//                              cup menu at 42, the level select at 41, at 40 the main menu (or
//                              the launcher pages when they are in use)
//   TitlesUpdateLevel ()       the button-sequence cheats
//   TitlesEmptyHook ()         the level draws nothing itself: the menus draw themselves
//   TitlesCheckIdle ()         run by the main menu each frame: a level asked for on the command
//                              line (setting `mode` 0 or more) starts at once, named "TESTING";
//                              else after 901 idle frames the attract sequence runs its next
//                              demo (levels 10 and 14, 900 frames) or the introduction scene
//   TitlesCameraHook (camera, first) -> &GameViewport   the camera of camera mode 3: on the
//                              first call it places the camera from the titles scene's path 1;
//                              every call sets the scene view's centre y to 240
//   TitlesCamFromPath (camera, id) -> the distance, 0 when the scene has no such path
//
//   TitlesCamera, LangModeTypeTexts, the backdrop and the chain (game/front/titles/menus.h)
#pragma once
#include <cstdint>

#include "game/front/titles/menus.h"

struct CameraRecord;
struct Viewport;

void TitlesSetUp();
void TitlesPreInitLevel();
void TitlesInitLevel();
void TitlesUpdateLevel();
void TitlesEmptyHook();
void TitlesCheckIdle();
Viewport *TitlesCameraHook(CameraRecord *camera, int32_t first);
int32_t TitlesCamFromPath(CameraRecord *camera, int32_t id);

extern const char *const LangModeTypeTexts[5][14]; // mode names by language and kind - 257
