// Views and the drawing state, as the game sets them before it draws.
//
// Records
//   Viewport          clip and view rectangles in the 640 x 480 virtual screen, the projection
//                     centre, the band of ordering-table keys, the object depth offset, the
//                     clear colour and flag (44 bytes)
//   RenderStateRecord the drawing state that the whole drawing layer shares (see below)
// Globals
//   GameViewport, MainViewport   the level's scene view and the full-screen one
//   HudViewport, SceneViewport   the HUD models' view and the scripted scenes' (full screen;
//                                a scene row sets its clear flag)
//   RenderState                  the drawing state
//   CurrentViewport, CurrentCamera   the view and camera of the last gfx_set_viewport
//   PrimDepthTest, GameSceneCounts   cleared by the game scene's drawing before it draws
// Calls
//   gfx_set_viewport (view, camera) -> the view's object depth offset: maps the view onto
//                     the game screen (x by the screen width / 640, y halved), widens a
//                     full-width view into the wide strips, builds the camera's projection for
//                     the view's window, clears or frames the view through the draw bridge,
//                     loads the camera's view into the projection and resets the depth bias
//                     and the colour fade
//   draw_init ()      the scaled-billboard matrix becomes the unit matrix
//   screen_width ()   the game screen's width in pixels (512 before a screen is set)
//
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/core/geometry.h"

struct CameraRecord;
struct DbaseEntry;
struct EngineRecord;

struct Viewport {
    int16_t clip_x0, clip_y0, clip_x1, clip_y1;
    int16_t view_x0, view_y0, view_x1, view_y1;
    int32_t centre_x, centre_y;
    int32_t ot_start, ot_length;  // first key and key count
    uint32_t depth_offset;        // added to the depth bias of objects
    uint16_t clear_red, clear_green; // colour bytes (the low 8 bits count)
    uint8_t clear_blue;
    uint8_t clear_flag;           // non-zero: the view is cleared to the colour first
};
static_assert(offsetof(Viewport, centre_x) == 16 && offsetof(Viewport, depth_offset) == 32 &&
                  offsetof(Viewport, clear_red) == 36 && offsetof(Viewport, clear_blue) == 40 &&
                  offsetof(Viewport, clear_flag) == 41,
              "the map scene's environment record copies into these places");
static_assert(sizeof(Viewport) == 44, "a viewport record is 44 bytes");

struct RenderStateRecord {
    DbaseEntry *entry;            // the model being drawn: its colour and uv tables, its textures
    EngineRecord *engine;         // the engine eng_render_subs draws
    const LongVector *far_colour; // the colour that recoloured copies fade toward (x16)
    int32_t fade_factor;          // how far they fade, in 4096ths
    Viewport *view;               // the current view
    int32_t fade;                 // colour fade level, 0 none .. 4096 black; 0 after each view
    int16_t left, right, bottom;  // the culling area in game-screen pixels
    int32_t centre_x, centre_y;   // the view centre (640 x 480 units)
    int32_t offset_x, offset_y;   // where screen-fixed pieces are placed from (640 x 480 units)
    int32_t depth_offset;         // the view's object depth offset
    ShortVector scratch;          // corner projection
    int32_t first_key;            // the view's band of ordering-table keys: its first key
    int16_t depth_bias;
    int16_t key_count_1;          // and its key count - 1
    CameraRecord *camera;         // the view's camera
    Matrix billboard;             // the scaled-billboard matrix (unit after draw_init)
    Matrix engine_matrix;         // built by gfx_object_matrix
};
extern const LongVector FarColor; // black: the fade's far colour

extern Viewport GameViewport;
extern Viewport MainViewport;
extern Viewport HudViewport;
extern Viewport SceneViewport;
extern RenderStateRecord RenderState;
extern int32_t PrimDepthTest;
extern int32_t GameSceneCounts[2];

extern Viewport *CurrentViewport;
extern CameraRecord *CurrentCamera;

int32_t gfx_set_viewport(Viewport *view, CameraRecord *camera);
void draw_init();
int32_t screen_width();
