// Viewports and the drawing state, as the game sets them before it draws.
//
// Records
//   Viewport          clip and view rectangles in the 640 by 480 virtual screen, centre,
//                     ordering-table range, object depth offset, clear colour and flag (44 bytes)
//   RenderStateRecord the current drawing state: fade level, screen offset, ordering-table start
// Globals
//   GameViewport, MainViewport   the level's scene viewport and the full-screen one
//   HudViewport, SceneViewport   the HUD models' viewport and the scripted scenes' (full screen;
//                                a scene row sets its clear flag)
//   RenderState                  fade 0 (none) .. 4096 (black)
//   PrimDepthTest, GameSceneCounts   cleared by the game scene's drawing before it draws
// Calls
//   gfx_set_viewport (viewport, camera)   makes both current for the drawing that follows
//
// The drawing layer proper comes later: until then gfx_set_viewport only
// remembers which viewport and camera are current.
#pragma once
#include <cstddef>
#include <cstdint>

struct CameraRecord;

struct Viewport {
    int16_t clip_x0, clip_y0, clip_x1, clip_y1;
    int16_t view_x0, view_y0, view_x1, view_y1;
    int32_t centre_x, centre_y;
    int32_t ot_start, ot_length;
    uint32_t depth_offset;  // added to the depth of objects
    uint16_t clear_red, clear_green;
    uint8_t clear_blue;
    uint8_t clear_flag;     // non-zero: the frame is cleared to the colour first
};
static_assert(offsetof(Viewport, centre_x) == 16 && offsetof(Viewport, depth_offset) == 32 &&
                  offsetof(Viewport, clear_red) == 36 && offsetof(Viewport, clear_blue) == 40 &&
                  offsetof(Viewport, clear_flag) == 41,
              "the map scene's environment record copies into these places");
static_assert(sizeof(Viewport) == 44, "a viewport record is 44 bytes");

struct RenderStateRecord {
    int32_t fade;              // 0 no fade .. 4096 fully faded
    int32_t offset_x, offset_y; // screen offset of what is drawn
    int32_t ot_start;          // depth of the front-most ordering slot
};

extern Viewport GameViewport;
extern Viewport MainViewport;
extern Viewport HudViewport;
extern Viewport SceneViewport;
extern RenderStateRecord RenderState;
extern int32_t PrimDepthTest;
extern int32_t GameSceneCounts[2];

// The viewport and camera made current by the last gfx_set_viewport; null before the first.
extern Viewport *CurrentViewport;
extern CameraRecord *CurrentCamera;

void gfx_set_viewport(Viewport *viewport, CameraRecord *camera);
