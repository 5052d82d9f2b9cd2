// The renderer as the rest of the program reaches it: the GPU renderer on SDL's GPU interface
// (Vulkan), its switches from the command line, and what the clock and the host ask of it.
//
// Switches (start-up, from the command line)
//   gfx_draw_every (n)      draw only every n-th game step (0 or 1: every step)
//   gfx_draws_every ()      the n in force, at least 1
//   gfx_draw_unseen (on), GfxUnseen   --no-draw in a run without a window: no picture is ever
//                           made, so model drawing places and colours no vertices and hands no
//                           triangles on (render/layer/model.cpp, prims.cpp, screenpieces.cpp); the
//                           pools, part links, frame look-ups and the game's own draw hooks run
//                           as ever, so the game's state is the same step for step
//   gfx_without_depth_clamp ()   --depth-clip: the device clips depth instead of clamping it;
//                           before gfx_init
//   gfx_pretend_cap (n)     --pretend-cap: at the unlimited rate, pictures as if the display
//                           showed n a second (0 off)
//   gfx_pace_log ()         --pace-log: every 600 pictures a "pace: " line on the game's time
//                           against the real time
// What the clock and the platform ask of it
//   gfx_present ()          one picture slot of the vertical-blank wait: while pictures are
//                           drawn between steps (60, 120 or unlimited) one picture part of the
//                           way from the previous step; at 30 nothing (the step drew its own)
//   gfx_step_at (deadline)  the performance-counter time at which the next game step is due
//   gfx_unlimited_rate () -> pictures a second at the unlimited setting: the display's rate
//                           with vsync when known, else 500 (and 500 without a renderer)
//   gfx_screenshot (path)   the next picture drawn is saved as a PNG file at path, at the
//                           target's size (the text must stay valid until then)
//   gfx_forget_textures ()  every cached texture id is looked up again at its next use
//
// What the benches ask of it
//   gfx_unpaced (on, shown) from now on every picture is drawn when asked, at once (none dropped
//                           for a display slower than the picture rate) and finished on the GPU
//                           before the call that drew it returns, so that its time is all of the
//                           renderer's work on it; with shown 0 the window is left out (its copy
//                           and its pace are the window system's), with 1 it shows the picture
//                           when it has an image free, never waited for; on 0: paced again
//   gfx_picture_draws () -> the draw calls of the last picture drawn
//
// What the host asks of it
//   GfxConfig (VideoSettings)   the nine video settings, in this order, that the host hands over
//   gfx_init (window, video) -> 1, or 0 when the renderer can't be made on the window (the
//                           host then runs without one); no GPU device at all is fatal
//   gfx_configure (video)   applies changed video settings to the running renderer
//   gfx_window_point (x, y, gx, gy) -> 1 when the window point (window units) lies on the game
//                           picture; gx, gy get it in the game's centred 640 x 480 space (0, 0 the
//                           middle; beyond +-320 in a wide view's side strips) either way; 0 also
//                           without a renderer
//   gfx_window_resized ()   the window's pixel size or the picture's area changed
//   gfx_quit ()             the window is about to close: waits for the GPU and releases the
//                           renderer (a later gfx_init may make it again on another window)
//
// Without a window (--no-window, or a window or renderer that couldn't start) nothing of the
// renderer exists: every call above is a safe no-op, and only the recording below is kept.
// Game thread only.
#pragma once
#include <cstdint>

struct GfxVertex;

void gfx_draw_every(int32_t n);
int32_t gfx_draws_every();
void gfx_draw_unseen(int32_t on);
extern int32_t GfxUnseen; // a start-up switch: a restart keeps it
void gfx_without_depth_clamp();
void gfx_pretend_cap(int32_t n);
void gfx_pace_log();

void gfx_present();
void gfx_step_at(uint64_t deadline);
int32_t gfx_unlimited_rate();
void gfx_screenshot(const char *path);
void gfx_forget_textures();
void gfx_unpaced(int32_t on, int32_t shown);
int32_t gfx_picture_draws();
struct SDL_Window;
struct VideoSettings {
    int32_t render_w, render_h, vsync, fps, antialias, smooth, widescreen, upscale, icons;
};
typedef VideoSettings GfxConfig;
int32_t gfx_init(SDL_Window *window, const GfxConfig *video);
void gfx_configure(const GfxConfig *video);
int32_t gfx_window_point(float x, float y, float *gx, float *gy);
void gfx_window_resized();
void gfx_quit();

extern int32_t GfxShotsAsked;     // screenshots asked for so far
extern const char *GfxLastShot;   // the path of the last one, or null

// ---- What the draw bridge hands the renderer ----
//
// Triangles and quads of one game step
//   gfx_tri (key, v[3], texture, mode)           one triangle (mode -1 opaque, 0..3 blend)
//   gfx_face_tri (key, v[3], texture, mode, facing, hidden)   a model face: facing 0 two-sided
//                                                else the front winding's sign; hidden: it
//                                                showed its back at this step
//   gfx_quad (key, v[4], texture, mode)          two triangles, (1, 3, 2) then (0, 1, 2)
//   gfx_mark (face id, index), gfx_mark_owner (owner id)   identity of the triangles that follow
//   gfx_set_clip (x, y, w, h) -> clip index, gfx_current_clip (), gfx_use_clip (index)
//   gfx_set_depth (level 0 or 1..64), gfx_clear (r, g, b), gfx_set_screen (w, h)
//   gfx_end_frame ()                             the step's triangles become the shown frame:
//                                                matched, sorted and (at 30 a second) drawn
//   gfx_begin_frame ()                           empties the lists (gfx_end_frame does it too)
// Settings the bridge asks about
//   gfx_stepping (), gfx_smooth (), gfx_sharp_icons (), gfx_view_extra (), gfx_target_height ()
// Textures: each maker takes a 64-bit id, texels, width, height, bits (4, 8, 16), palette
//   gfx_texture, gfx_texture_plain, gfx_texture_sharp, gfx_texture_icon,
//   gfx_texture_joined (.., neighbours[4]), gfx_texture_scrolled (id, rows, texels, scroll row,
//   .., neighbours[4] or null), gfx_texture_art (id, rgba, pixel w, h, texel w, h)
//   -> TextureHandle, 0 when it can't be made
//
// Every triangle is recorded into GfxTris with the clip, depth level and marks in force (GfxShown
// after gfx_end_frame). While the renderer is up (its atlas exists) each texture maker is the
// atlas's maker of the same name (atlas.h) and gfx_smooth, gfx_sharp_icons are the atlas's
// settings; without it a maker answers with a record of its own (GfxTexRect plus what it was
// made from, GfxTexMade). gfx_forget_textures forgets the records and the atlas's ids (the atlas
// keeps its textures). The settings are plain values (GfxSettings): the renderer's own while it
// is up; without it tests may set them.

// A texture's rectangle in the atlas as the renderer hands it out.
struct GfxTexRect {
    float u_offset, v_offset;
    float u_scale, v_scale;
    int32_t point_sampled;
    int32_t width, height;
    uint32_t joined; // bit 1 left, 2 right, 4 top, 8 bottom
};
typedef const GfxTexRect *TextureHandle;

struct TextureNeighbour {
    const uint8_t *texels; // null: no neighbour on that side
    const uint16_t *palette;
    int32_t width, height, bits;
};

void gfx_tri(int32_t key, const GfxVertex v[3], TextureHandle texture, int32_t mode);
void gfx_face_tri(int32_t key, const GfxVertex v[3], TextureHandle texture, int32_t mode, int32_t facing,
                  int32_t hidden);
void gfx_quad(int32_t key, const GfxVertex v[4], TextureHandle texture, int32_t mode);
void gfx_mark(uint64_t face_id, int32_t index);
void gfx_mark_owner(uint64_t owner_id);
int32_t gfx_set_clip(int32_t x, int32_t y, int32_t width, int32_t height);
int32_t gfx_current_clip();
void gfx_use_clip(int32_t index);
void gfx_set_depth(int32_t level);
void gfx_clear(uint8_t red, uint8_t green, uint8_t blue);
void gfx_set_screen(int32_t width, int32_t height);
void gfx_end_frame();
void gfx_begin_frame();

int32_t gfx_stepping();
int32_t gfx_smooth();
int32_t gfx_sharp_icons();
int32_t gfx_view_extra();
int32_t gfx_target_height();

TextureHandle gfx_texture(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                          const uint16_t *palette);
TextureHandle gfx_texture_plain(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                const uint16_t *palette);
TextureHandle gfx_texture_sharp(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                const uint16_t *palette);
TextureHandle gfx_texture_icon(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                               const uint16_t *palette);
TextureHandle gfx_texture_joined(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                 const uint16_t *palette, const TextureNeighbour neighbours[4]);
TextureHandle gfx_texture_scrolled(uint64_t id, const uint8_t *rows, const uint8_t *texels, int32_t scroll,
                                   int32_t w, int32_t h, int32_t bits, const uint16_t *palette,
                                   const TextureNeighbour *neighbours);
TextureHandle gfx_texture_art(uint64_t id, const uint8_t *rgba, int32_t pixel_w, int32_t pixel_h, int32_t texel_w,
                              int32_t texel_h);
