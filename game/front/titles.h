// The title screens, as the level camera reaches them.
//
//   TitlesCameraHook (camera, first) -> &GameViewport   the camera of camera mode 3: on the
//                              first call it places the camera from the titles scene's path 1;
//                              every call sets the scene view's centre y to 240
//
//   TitlesCamera, LangModeTypeTexts, AnimateTitlesBackdrop (), RenderTitlesBackdropAndMenu (),
//   MenuChainNext (), MenuChainBack ()   what the cup menu uses of the title menus
//
// The titles come with the menus; until then the hook sets only the centre, the chain calls
// and the backdrop do nothing and the mode names are the English ones.
#pragma once
#include <cstdint>

struct CameraRecord;
struct Viewport;

Viewport *TitlesCameraHook(CameraRecord *camera, int32_t first);

// The title menus, as their screens reach them.
extern CameraRecord TitlesCamera;                 // the camera the title menus draw with
extern const char *const LangModeTypeTexts[5][14]; // mode names by language and kind - 257
void AnimateTitlesBackdrop();                     // sways the titles backdrop
void RenderTitlesBackdropAndMenu();               // the backdrop and the current menu page
void MenuChainNext();                             // MenuProcessControl one screen along the chain
void MenuChainBack();                             // ... one screen back
