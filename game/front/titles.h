// The title screens, as the level framework and the level camera reach them.
//
//   TITLES_PREMAP, titles_shell_info, TitlesSetUp ()   the titles' arena entries (the
//                              set-up makes TitlesCheckIdle the level's Update hook)
//   TitlesCheckIdle ()         while the setting `mode` is 0 or more the titles start that
//                              level at once, named "TESTING", for one player, with each
//                              non-zero `heroes` setting as that player's hero and the
//                              `level_flags` bits added to the game kind; `mode` is then -1
//   TitlesCameraHook (camera, first) -> &GameViewport   the camera of camera mode 3: on the
//                              first call it places the camera from the titles scene's path 1;
//                              every call sets the scene view's centre y to 240
//
// The title menus come later; until then the titles wait for a level asked for on the
// command line, and the hook sets only the centre.
#pragma once
#include <cstdint>

struct CameraRecord;
struct Viewport;

void TitlesCheckIdle();
Viewport *TitlesCameraHook(CameraRecord *camera, int32_t first);
