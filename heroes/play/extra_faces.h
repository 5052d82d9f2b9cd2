// Pictures of extra heroes that stand in for the game's own images, each answered through the
// drawing layer's texture look-up when the game is about to draw one of its images:
//   extra_hero_portrait (sub, w, h)          the portrait on a pack card of the character select
//                                            (a blank pack picture while its hero has none)
//   extra_hero_menu_portrait (image, w, h)   a base hero's portrait on other menus, for a player
//                                            who plays an extra hero in that hero's place
//   extra_hero_face (image, w, h)            a base hero's face icon on the level's panel, the same
// Each answers a texture handle, or null to let the game draw its own image. A picture is the
// pack's card picture fitted (heroes/select/pack_card.h), else the hero's face drawn from its made
// on-foot model (draw_face, extra_face_draw.cpp) at twice the size and halved. Pictures are cached per hero 1..50 until the hero is forgotten
// (extra_hero_forget_pictures, which also makes the renderer look its textures up again) or
// another size is asked.
//
//   portrait_of (n, w, h) -> hero n's cached portrait pixels (R, G, B, A bytes), null none
//   portrait_size (w, h, card, &size)        the picture's size and its face area (below)
//   draw_face (def, model, length, texture, length, out, W, H, zoom, height share, face mode) -> 1
//       the face animation's first frame turned by the face turn, its head (the top face_head of
//       its height, else 0.36) centred across with its top at 4% of the height, depth-tested,
//       textured and shaded by the vertex colours; in face mode no row at or past share x H
//   faces_halve (in, W, H, out, stride)      2 x 2 averaging weighed by alpha into W/2 x H/2
//   faces_outline (pixels, W, H)             a dark rim of 2 pixels around the visible pixels
// Texture ids: PORTRAIT + on-foot bank x 0x100000; BLANKPOR; EXTRAFAC + bank x 0x100000 +
// hero x 0x10000 + image. Game thread only.
#pragma once
#include <cstdint>

#include "render/gpu/gfx.h"

struct HeroDef;
struct SubObject;

enum : uint64_t {
    PORTRAIT_ID = 0x504F525452414954ull,  // "PORTRAIT"
    BLANK_PORTRAIT_ID = 0x424C414E4B504F52ull, // "BLANKPOR"
    FACE_ID = 0x4558545241464143ull,      // "EXTRAFAC"
};

// The size of a portrait asked at w x h: the asked size with a card, four times it without;
// the face area f x g within it (the whole when w < 57, h < 39, else scaled to 56 x 38 of w x h).
struct PortraitSize {
    int32_t width, height;
    int32_t face_width, face_height;
};

extern const int32_t MenuPortraits[8]; // the menu portrait image of each base hero 1..8

TextureHandle extra_hero_face(int32_t index, int32_t w, int32_t h);
TextureHandle extra_hero_menu_portrait(int32_t index, int32_t w, int32_t h);
TextureHandle extra_hero_portrait(const SubObject *sub, int32_t w, int32_t h);
PortraitSize portrait_size(int32_t w, int32_t h, int card);
const uint32_t *portrait_of(int32_t n, int32_t w, int32_t h);
void extra_hero_forget_pictures(int32_t n);
int draw_face(const HeroDef *def, const uint8_t *model, int32_t model_length, const uint8_t *texture,
              int32_t texture_length, uint32_t *out, int32_t width, int32_t height, float zoom, float share,
              int face_mode);
void faces_halve(const uint32_t *in, int32_t width, int32_t height, uint32_t *out, int32_t stride);
void faces_outline(uint32_t *pixels, int32_t width, int32_t height);
