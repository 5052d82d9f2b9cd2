// What the drawing layer asks of the parts of the program around it that have not come yet:
// extra heroes, the European menu-picture order, the system font's tables
// and texts, sprites at their own size and the wide view's side scenery. Each
// answers as the game does without them (see the .cpp); the names and arguments are the ones
// those parts offer.
//
// Extra heroes
//   extra_hero_face (index, w, h), extra_hero_menu_portrait (index, w, h),
//   extra_hero_portrait (sub, w, h) -> TextureHandle of an extra hero's picture, or 0
//   extra_hero_dbase (sub, entry) -> the entry to draw; extra_hero_frame (sub, frame) -> frame;
//   extra_hero_shape (sub, frame, part, vertices)   may replace a morphed part's vertices
// Menu pictures
//   pal_mainmenu_usa (index) -> the main-menu picture's index in the USA order
//   pal_mainmenu_picture (texture) -> the main-menu picture for the language in use
// The system font and its texts
//   SysFontLookUp[2][256]   glyph per character, 0xFFFF none; IconImage[10] HUD icon frames
//   FontPage, DrawSysText, SysPrintAt3d, menu_mouse_drawn, TextFlashColour, text_fit_panel
//   texture_draw_quad (image, xy, depth, c0, c1, c2, c3) -> (image width - 1) * 640 / screen
//                           width: one image with a colour per corner (top left, top right,
//                           bottom left, bottom right); kept in TextureQuads (up to
//                           TextureQuadRoom, then only counted), not drawn, until the font comes
// Sprites
//   texture_draw (texture, position, key, colour)   a texture at its own size, position in
//                           640 x 480 units (x low, y high), through draw_face_quad
// Wide view
//   wide_scenery_hides (scene, piece), wide_scenery_piece_faces (scene, piece),
//   wide_scenery_draw (scene, view matrix)
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "render/gfx.h"

struct DbaseEntry;
struct MapSceneRecord;
struct SubObject;
struct TextureRecord;

TextureHandle extra_hero_face(int32_t index, int32_t w, int32_t h);
TextureHandle extra_hero_menu_portrait(int32_t index, int32_t w, int32_t h);
TextureHandle extra_hero_portrait(const SubObject *sub, int32_t w, int32_t h);
DbaseEntry *extra_hero_dbase(const SubObject *sub, DbaseEntry *entry);
uint32_t extra_hero_frame(const SubObject *sub, uint32_t frame);
void extra_hero_shape(const SubObject *sub, uint32_t frame, const uint8_t *part, ShortVector *verts);

int32_t pal_mainmenu_usa(int32_t index);
int32_t pal_mainmenu_picture(int32_t texture);
extern uint16_t SysFontLookUp[2][256];
extern uint16_t IconImage[10];

extern int32_t FontPage;
void DrawSysText(int32_t x, int32_t y, const char *text, uint32_t colour, uint32_t colour2, int32_t flash);
void SysPrintAt3d(const ShortVector *position, const char *text, uint32_t colour, uint32_t colour2);
void menu_mouse_drawn(const void *owner, int32_t x, int32_t y, const char *text);
void TextFlashColour(uint32_t *colour, uint32_t *colour2);
void text_fit_panel(int16_t *x0, int16_t *x1, int16_t y0, int16_t y1, uint32_t flags);

void texture_draw(const TextureRecord *texture, uint32_t position, int32_t key, uint32_t colour);

int32_t wide_scenery_hides(const MapSceneRecord *scene, const SubObject *piece);
void wide_scenery_piece_faces(const MapSceneRecord *scene, const SubObject *piece);
void wide_scenery_draw(const MapSceneRecord *scene, const Matrix *view);

int32_t texture_draw_quad(const TextureRecord *image, uint32_t xy, int32_t depth, uint32_t c0, uint32_t c1,
                          uint32_t c2, uint32_t c3);
struct TextureQuadCall {
    const TextureRecord *image;
    uint32_t xy;
    int32_t depth;
    uint32_t colours[4];
};
constexpr int32_t TextureQuadRoom = 64;
extern TextureQuadCall TextureQuads[TextureQuadRoom];
extern int32_t TextureQuadCount;
