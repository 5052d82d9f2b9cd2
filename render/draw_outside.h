// What the drawing layer asks of the parts of the program around it: extra heroes, the
// European menu-picture order and the panel's icon frames. Each answers as the game does without them (see the
// .cpp); the names and arguments are the ones those parts offer. The system font's tables,
// its texts and the image quads (texture_draw, texture_draw_quad) are game/text/systext.h.
//
// Extra heroes
//   extra_hero_face (index, w, h), extra_hero_menu_portrait (index, w, h),
//   extra_hero_portrait (sub, w, h) -> TextureHandle of an extra hero's picture, or 0
//                           (heroes/extra_faces.cpp)
//   extra_hero_dbase (sub, entry) -> the entry to draw; extra_hero_frame (sub, frame) -> frame;
//   extra_hero_shape (sub, frame, part, vertices)   may replace a morphed part's vertices
// Menu pictures (pc/data/pal.h)
//   pal_mainmenu_usa (index) -> the main-menu picture's index in the USA order
//   pal_mainmenu_picture (texture) -> the main-menu picture for the language in use
// The panel's icons
//   IconImage[10]           HUD icon frames
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "pc/data/pal.h"
#include "render/gfx.h"

struct DbaseEntry;
struct SubObject;

TextureHandle extra_hero_face(int32_t index, int32_t w, int32_t h);
TextureHandle extra_hero_menu_portrait(int32_t index, int32_t w, int32_t h);
TextureHandle extra_hero_portrait(const SubObject *sub, int32_t w, int32_t h);
DbaseEntry *extra_hero_dbase(const SubObject *sub, DbaseEntry *entry);
uint32_t extra_hero_frame(const SubObject *sub, uint32_t frame);
void extra_hero_shape(const SubObject *sub, uint32_t frame, const uint8_t *part, ShortVector *verts);

extern const uint16_t IconImage[16]; // the heroes' icon frames (game/level/enginepool.cpp)
