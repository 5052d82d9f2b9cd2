// The draw bridge's state around primitives: owners, depth levels, clips, views, the
// background picture and the end of the game's frame.
#include <cstdlib>
#include <cstring>

#include "game/core/ovlsection.h"
#include "game/core/calltrace.h"
#include "render/screenrect.h"
#include "render/dbase_entry.h"
#include "platform/platform_host.h"
#include "render/layer/draw_local.h"
#include "render/layer/draw_outside.h"
#include "render/layer/subobject.h"
#include "render/layer/view.h"

// Holds the settings that later primitives pick up (owner marks, fixed key, depth level, clip) and
// turns viewports, the background picture and the end of a frame into renderer calls. draw_picture
// only copies pixels and points BackPixels at the copy; a clearing viewport or draw_clear drops
// that pointer, and draw_end_frame draws whatever picture is still set. The clipped and behind
// modes share FixedKey, so one has to be closed before the other is opened.
OVL_GAME ScreenRecord *ScreenRect;
OVL_GAME const uint16_t *BackPixels;
OVL_GAME int32_t BackW, BackH;
OVL_GAME MarkedIcon MarkedIcons[MaxMarkedIcons];
OVL_GAME int32_t NumMarkedIcons;

// The copy draw_picture keeps. It only grows, and it is the PC layer's own memory.
static uint16_t *PictureBuffer;
// Counted in pixels, not bytes.
static int32_t PictureCapacity;

int32_t draw_view_first_key()
{
    return RenderState.first_key;
}

int32_t draw_view_key_count()
{
    // The field holds the count less one: 4095 stands for 4096 keys.
    return RenderState.key_count_1 + 1;
}

int32_t draw_screen_width()
{
    return ScreenRect ? ScreenRect->width : 0;
}

int32_t draw_screen_height()
{
    return ScreenRect ? ScreenRect->height : 0;
}

// A bank's texture set; without the model bank an empty set, which holds no image.
static const TextureSet *bank_set(int32_t i)
{
    // A real address rather than null, so callers can compare against it or read it; no resolved
    // image ever belongs to it.
    static const TextureSet None{};
    const DbaseEntry *entry = model_bank_entry(i);
    return entry ? &entry->textures : &None;
}

const TextureSet *icon_bank()
{
    return bank_set(28);
}

const TextureSet *menu_bank()
{
    return bank_set(199);
}

const TextureSet *font_set()
{
    return bank_set(FontEntry);
}

void draw_owner(const SubObject *sub)
{
    OwnerSub = sub;
    // The model's address is mixed in so that a sub that changes model gets a new identity. Null
    // gives 0, which draw_face_id treats as never paired.
    OwnerId = sub ? (uint64_t)(uintptr_t)sub ^ ((uint64_t)(uintptr_t)sub->model * 0x9E3779B97F4A7C15ull) : 0;
    OwnerPart = 0;
    OwnerMesh = 0;
    gfx_mark_owner(OwnerId);
}

void draw_owner_part(const void *mesh)
{
    // The running count keeps two draws of one mesh under the same owner apart. draw_owner
    // restarts it, so it has to be called first.
    OwnerPart++;
    OwnerMesh = (uint64_t)(uintptr_t)mesh;
}

static int32_t depth_level(int32_t key)
{
    if ((uint32_t)key >= (uint32_t)KeyCount)
        return 1;
    // Spreads the keys over levels 1 to 64: key 0 gives 1, key 2048 gives 33, key 4095 gives 64.
    // Level 0 is what draw_depth passes for off.
    return key * 64 / KeyCount + 1;
}

void draw_depth(int32_t on)
{
    if (!on) {
        gfx_set_depth(0);
        return;
    }
    gfx_set_depth(depth_level(FixedKey >= 0 ? FixedKey : draw_view_first_key()));
}

void draw_clipped_begin(int32_t key, int32_t width, int32_t height)
{
    // There is room for one saved clip, so begin and end pairs can't be nested.
    ClipBefore = gfx_current_clip();
    gfx_set_clip(0, 0, width, height);
    // Must be set before draw_depth, which prefers FixedKey to the view's first key.
    FixedKey = key;
    draw_depth(1);
}

void draw_clipped_end()
{
    gfx_set_depth(0);
    FixedKey = -1;
    gfx_use_clip(ClipBefore);
}

void draw_behind(int32_t on)
{
    if (on) {
        // With first key 0 and 4096 keys this gives 4094, one in front of the last key, 4095.
        FixedKey = draw_view_first_key() + draw_view_key_count() - 2;
        gfx_set_depth(64);
    } else {
        FixedKey = -1;
        gfx_set_depth(0);
    }
}

static void flat_quad(int32_t key, float x0, float y0, float x1, float y1, uint32_t colour)
{
    GfxVertex v[4] = {{x0, y0, 1.0f, 0, 0, colour}, {x1, y0, 1.0f, 0, 0, colour},
                      {x0, y1, 1.0f, 0, 0, colour}, {x1, y1, 1.0f, 0, 0, colour}};
    gfx_quad(key, v, nullptr, -1);
}

void draw_viewport(int32_t key, int32_t x, int32_t y, int32_t width, int32_t height, int32_t clear, uint32_t colour)
{
    key = draw_key(key);
    if (key < 0)
        return; // not even the clip changes
    int32_t screen_w = draw_screen_width();
    // Only a viewport that covers the full screen width is widened. On a 640 screen with an extra
    // of 80, x 0 and width 640 fill from -80 to 720.
    int32_t extra = screen_w > 0 && x <= 0 && x + width >= screen_w ? gfx_view_extra() : 0;
    gfx_mark(0, 0);
    gfx_set_clip(x, y, width, height);
    if (clear) {
        BackPixels = nullptr;
        // One key farther than the viewport's own, so the fill lies behind primitives at that key.
        // It bypasses draw_key, so 4095 + 1 is not dropped.
        flat_quad(key + 1, (float)(x - extra), (float)y, (float)(x + width + extra), (float)(y + height),
                  (colour & 0xFFFFFF) | PRIM_OPAQUE);
    } else if (extra > 0) {
        // Without a clear only the margins beside the screen are painted black; the picture area
        // is left alone.
        flat_quad(KeyBackground, (float)(x - extra), (float)y, (float)x, (float)(y + height), PRIM_OPAQUE);
        flat_quad(KeyBackground, (float)(x + width), (float)y, (float)(x + width + extra), (float)(y + height),
                  PRIM_OPAQUE);
    }
}

void draw_picture(const uint16_t *pixels)
{
    int32_t w = draw_screen_width(), h = draw_screen_height();
    if (!pixels || w <= 0 || h <= 0)
        return;
    int32_t need = w * h;
    if (need > PictureCapacity) {
        // Has to come before realloc, which may move the block that BackPixels points into.
        HostCalls.savestate_drop();
        uint16_t *grown = (uint16_t *)realloc(PictureBuffer, (size_t)need * 2);
        if (!grown)
            return; // no room: the background stays as it was
        // Stored only after success: a failed realloc leaves the old block valid, so the buffer
        // and its capacity still agree.
        PictureBuffer = grown;
        PictureCapacity = need;
    }
    memcpy(PictureBuffer, pixels, (size_t)need * 2);
    BackPixels = PictureBuffer;
    BackW = w;
    BackH = h;
}

void draw_clear()
{
    call_trace("draw_clear"); // the frame-order tests follow it
    BackPixels = nullptr;
    gfx_clear(0, 0, 0);
}

// Whether every row's pixel at column x equals the first row's, bit 15 aside.
static int column_uniform(int32_t x)
{
    uint16_t first = BackPixels[x] & 0x7FFF;
    for (int32_t row = 1; row < BackH; row++)
        if ((BackPixels[row * BackW + x] & 0x7FFF) != first)
            return 0;
    return 1;
}


void draw_end_frame()
{
    call_trace("draw_end_frame"); // the frame-order tests follow it
    int32_t sw = draw_screen_width(), sh = draw_screen_height();
    if (BackPixels && ScreenRect) {
        TextureHandle tex = gfx_texture(0, (const uint8_t *)BackPixels, BackW, BackH, 16, nullptr);
        if (tex) {
            const uint32_t grey = 0xFF808080u;
            float fw = (float)sw, fh = (float)sh;
            gfx_mark(0, 0);
            GfxVertex v[4] = {{0, 0, 1.0f, 0, 0, grey}, {fw, 0, 1.0f, (float)BackW, 0, grey},
                              {0, fh, 1.0f, 0, (float)BackH, grey}, {fw, fh, 1.0f, (float)BackW, (float)BackH, grey}};
            gfx_quad(KeyBackground, v, tex, -1);
            int32_t extra = gfx_view_extra();
            // A strip stretches the edge column sideways, so it is drawn only when that column has
            // a single colour from top to bottom.
            if (extra > 0 && column_uniform(0)) {
                GfxVertex s[4] = {{(float)-extra, 0, 1.0f, 0.5f, 0, grey}, {0, 0, 1.0f, 0.5f, 0, grey},
                                  {(float)-extra, fh, 1.0f, 0.5f, (float)BackH, grey},
                                  {0, fh, 1.0f, 0.5f, (float)BackH, grey}};
                gfx_quad(KeyBackStrip, s, tex, -1);
            }
            if (extra > 0 && column_uniform(BackW - 1)) {
                // Half a texel inside the right edge is the centre of the last column: 639.5 for a
                // width of 640.
                float u = (float)BackW - 0.5f, x1 = fw + (float)extra;
                GfxVertex s[4] = {{fw, 0, 1.0f, u, 0, grey}, {x1, 0, 1.0f, u, 0, grey},
                                  {fw, fh, 1.0f, u, (float)BackH, grey}, {x1, fh, 1.0f, u, (float)BackH, grey}};
                gfx_quad(KeyBackStrip, s, tex, -1);
            }
        }
    }
    if (ScreenRect)
        gfx_set_screen(sw, sh);
    gfx_end_frame();
}

void draw_mark_icon(const SubObject *sub)
{
    if (!sub || !sub->model || (sub->frame & 0xF000) != FRAME_SPRITE)
        return;
    MarkedIcon icon = {&sub->model->textures, sub->frame & 0xFFF};
    // A repeated icon takes no second slot; once the list is full, new ones are ignored.
    for (int32_t i = 0; i < NumMarkedIcons; i++)
        if (MarkedIcons[i].set == icon.set && MarkedIcons[i].index == icon.index)
            return;
    if (NumMarkedIcons < MaxMarkedIcons)
        MarkedIcons[NumMarkedIcons++] = icon;
}

void draw_reset()
{
    // -1 means no fixed key; 0 would send every primitive to key 0.
    FixedKey = -1;
    FaceList = nullptr;
    FaceCount = FaceKeep = 0;
    Mirrored = 0;
    OwnerSub = nullptr;
    OwnerId = 0;
    OwnerPart = 0;
    OwnerMesh = 0;
    ClipBefore = 0;
    DrawingSprite = 0;
    BackPixels = nullptr;
    BackW = BackH = 0;
    NumMarkedIcons = 0;
    memset(MarkedIcons, 0, sizeof MarkedIcons);
    memset(Joins, 0, sizeof Joins);
    memset(Edges, 0, sizeof Edges);
}
