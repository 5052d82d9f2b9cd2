// What the draw bridge asks of the parts of the program around it that have not come yet:
// extra heroes' pictures, the European menu-picture order, button-prompt art and the system
// font's and the panel's tables. Each answers as the game does without them (see the .cpp).
//
//   extra_hero_face (index, w, h), extra_hero_menu_portrait (index, w, h),
//   extra_hero_portrait (sub, w, h) -> TextureHandle of an extra hero's picture, or 0
//   pal_mainmenu_usa (index) -> the main-menu picture's index in the USA order
//   prompts_art (button, w, h, target height, out w, out h, out id) -> RGBA picture or null
//   SysFontLookUp[2][256]   glyph per character, 0xFFFF none; IconImage[10] HUD icon frames
#pragma once
#include <cstdint>

#include "render/gfx.h"

struct SubObject;

TextureHandle extra_hero_face(int32_t index, int32_t w, int32_t h);
TextureHandle extra_hero_menu_portrait(int32_t index, int32_t w, int32_t h);
TextureHandle extra_hero_portrait(const SubObject *sub, int32_t w, int32_t h);
int32_t pal_mainmenu_usa(int32_t index);
const uint8_t *prompts_art(int32_t button, int32_t w, int32_t h, int32_t target_height, int32_t *art_w,
                           int32_t *art_h, uint64_t *art_id);
extern uint16_t SysFontLookUp[2][256];
extern uint16_t IconImage[10];

// Stand-in until the window takes an icon: keeps the last one (RGBA, 16 x 16) in HostIcon.
void host_set_icon(const uint8_t *pixels, int32_t width, int32_t height);
extern uint8_t HostIcon[16 * 16 * 4];
extern int32_t HostIconSets;
