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
//   TitlesCamera, LangModeTypeTexts, AnimateTitlesBackdrop (), RenderTitlesBackdropAndMenu (),
//   MenuChainNext (), MenuChainBack ()   what the cup menu uses of the title menus
//
// The title menus come later; until then the titles wait for a level asked for on the
// command line, the hook sets only the centre, the chain calls and the backdrop do nothing
// and the mode names are the English ones.
#pragma once
#include <cstdint>

struct CameraRecord;
struct Viewport;

void TitlesCheckIdle();
Viewport *TitlesCameraHook(CameraRecord *camera, int32_t first);

// The title menus, as their screens reach them.
extern CameraRecord TitlesCamera;                 // the camera the title menus draw with
extern const char *const LangModeTypeTexts[5][14]; // mode names by language and kind - 257
void AnimateTitlesBackdrop();                     // sways the titles backdrop
void RenderTitlesBackdropAndMenu();               // the backdrop and the current menu page
void MenuChainNext();                             // MenuProcessControl one screen along the chain
void MenuChainBack();                             // ... one screen back
