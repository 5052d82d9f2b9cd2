// Screen items: panels, frames, flat and shaded quads.
#include "game/text/screenitems.h"

#include <cstring>

#include "game/text/systext.h"
#include "render/layer/draw.h"
#include "render/layer/prims.h"
#include "render/layer/view.h"
#include "render/layer/xform.h"

// Draws rectangles, panels and their frames by reducing them to four-cornered quads. Flat shapes
// go through quad_of to draw_gouraud_quad, which works out colours, screen points and a depth key
// and passes them to draw_plain_quad. The sub-object functions first rebuild the item's
// description from the record's bytes, and place sets the depth bias and transform. RenderState is
// shared by all of them: its offsets and bias, and for quads not fixed to the screen the loaded
// transform, must be set before a quad is drawn.
uint32_t calc_rgbcode_packed(uint32_t colour)
{
    return calc_rgbcode((int32_t)(colour >> 16 & 0xFF), (int32_t)(colour >> 8 & 0xFF), (int32_t)(colour & 0xFF));
}

// Returns 0 only for an invisible quad; one dropped for its depth key still returns 1.
int32_t draw_gouraud_quad(const ShadedQuad *quad, uint32_t flags)
{
    if (!(flags & SUB_VISIBLE))
        return 0;
    uint32_t colours[4], xy[4];
    for (int32_t k = 0; k < 4; k++) {
        const auto &c = quad->colour[k];
        colours[k] = calc_rgbcode(c.b, c.g, c.r); // blue first; red comes out in the low byte
    }
    uint32_t key0 = 0;
    if (flags & SUB_SCREEN) {
        const int32_t w = screen_width();
        for (int32_t k = 0; k < 4; k++) {
            // Screen quads are given in 640 x 480 units and halved vertically: with no offset, on
            // a 512-wide screen, (320, 100) becomes (256, 50). key0 stays 0, so the bias alone
            // sets their depth.
            int32_t x = (RenderState.offset_x + quad->corner[k].x) * w / 640;
            int32_t y = (RenderState.offset_y + quad->corner[k].y) / 2;
            xy[k] = (uint32_t)(uint16_t)x | (uint32_t)(uint16_t)y << 16;
        }
    } else {
        ProjectedPoint p[3];
        for (int32_t k = 0; k < 3; k++) {
            ShortVector v = {quad->corner[k].x, quad->corner[k].y, quad->corner[k].z, 0};
            project_point(&v, &p[k]);
            xy[k] = (uint32_t)(uint16_t)p[k].screen_x | (uint32_t)(uint16_t)p[k].screen_y << 16;
        }
        ShortVector v3 = {quad->corner[3].x, quad->corner[3].y, quad->corner[3].z, 0};
        project_xy(&v3, &xy[3]);
        // The first three corners decide the order; the fourth adds only its screen position.
        key0 = points_order(&p[0], &p[1], &p[2]);
    }
    // Made unsigned so that a negative key turns into a huge one and fails the same upper test.
    const uint32_t k = (uint32_t)((RenderState.depth_bias + (int32_t)key0) / 2);
    if (k < (uint32_t)(int32_t)RenderState.key_count_1) {
        // The mode is bits 5 and 6, read only when bit 0 or 5 is set: 0x01 gives 0, 0x20 gives 1,
        // 0x60 gives 3, and 0x40 alone gives -1.
        const int32_t mode = (flags & 0x21) ? (int32_t)((flags >> 5) & 3) : -1;
        draw_plain_quad((int32_t)k + RenderState.first_key, xy, colours, mode);
    }
    return 1;
}

// x0 and x1 of a rectangle, centred when x0 carries the centring code.
static void resolve_x(const ScreenRectItem *r, int screen_centre, int32_t *x0, int32_t *x1)
{
    *x0 = r->x0;
    *x1 = r->x1;
    // The top bits 10 mark centring; a small negative such as -10 (0xFFF6) has 11 and stays a
    // plain coordinate. When centred, x1 is the width and the low 14 bits the centre: 0x8000 + 200
    // with x1 = 100 spans 150 to 250.
    if (((uint16_t)r->x0 & 0xC000) != 0x8000)
        return;
    const int32_t width = r->x1;
    int32_t centre = (uint16_t)r->x0 & 0x3FFF;
    // The drawing offset is taken off here because it is added again later, which puts the centre
    // at 320.
    if (screen_centre || centre == 0)
        centre = 320 - RenderState.offset_x;
    *x0 = centre - width / 2;
    *x1 = *x0 + width;
}

// A panel touching a screen edge runs on into the wide strip.
static void widen(int32_t *x0, int32_t *x1, uint32_t flags)
{
    if (!(flags & SUB_SCREEN))
        return;
    // Converts the strip from pixels to 640 units: 40 pixels at width 320 are 80 units.
    const int32_t extra = gfx_view_extra() * 640 / screen_width();
    if (extra <= 0)
        return;
    if (*x0 + RenderState.offset_x < 1)
        *x0 -= extra;
    if (RenderState.offset_x + *x1 > 639)
        *x1 += extra;
}

static void quad_of(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t z, uint32_t colour, uint32_t flags)
{
    ShadedQuad q{};
    const int32_t xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    for (int32_t k = 0; k < 4; k++) {
        q.corner[k] = {(int16_t)xs[k], (int16_t)ys[k], (int16_t)z, 0};
        q.colour[k] = {(uint8_t)colour, (uint8_t)(colour >> 8), (uint8_t)(colour >> 16), 0};
    }
    // The callers have already tested visibility, often in another flag word, so it is set here or
    // the quad would be skipped.
    draw_gouraud_quad(&q, flags | SUB_VISIBLE);
}

void draw_panel_frame(const ScreenRectItem *rect, uint32_t colour, uint32_t flags, int32_t wx, int32_t wy)
{
    int32_t x0, x1;
    resolve_x(rect, 1, &x0, &x1);
    int16_t fx0 = (int16_t)x0, fx1 = (int16_t)x1;
    text_fit_panel(&fx0, &fx1, rect->y0, rect->y1, flags);
    x0 = fx0;
    x1 = fx1;
    // Widening comes after the fit, so that the edge tests see the final edges.
    widen(&x0, &x1, flags);
    const int32_t y0 = rect->y0, y1 = rect->y1, z = rect->z;
    quad_of(x0 - wx, y0, x0, y1, z, colour, flags);
    quad_of(x1, y0, x1 + wx, y1, z, colour, flags);
    // The top and bottom bars include the corners and the side bars stop at y0 and y1, so no
    // corner is drawn twice. With x 100 to 200 and wx 2, the top bar runs from 98 to 202.
    quad_of(x0 - wx, y0 - wy, x1 + wx, y0, z, colour, flags);
    quad_of(x0 - wx, y1, x1 + wx, y1 + wy, z, colour, flags);
}

void draw_panel_rect(const PanelItem *panel, uint32_t flags)
{
    // Fill and frame each have their own flags and visibility, so a panel may show either one
    // alone.
    const uint32_t combined = flags | panel->fill_flags;
    if (panel->fill_flags & SUB_VISIBLE) {
        int32_t x0, x1;
        resolve_x(&panel->rect, 0, &x0, &x1);
        int16_t fx0 = (int16_t)x0, fx1 = (int16_t)x1;
        text_fit_panel(&fx0, &fx1, panel->rect.y0, panel->rect.y1, combined);
        x0 = fx0;
        x1 = fx1;
        widen(&x0, &x1, combined);
        quad_of(x0, panel->rect.y0, x1, panel->rect.y1, panel->rect.z, panel->fill_colour, combined);
    }
    if (panel->frame_flags & SUB_VISIBLE)
        draw_panel_frame(&panel->rect, panel->frame_colour, flags | panel->frame_flags, panel->frame_x,
                         panel->frame_y);
}

void draw_flat_rect(const ScreenRectItem *rect, uint32_t colour, uint32_t flags)
{
    int32_t x0, x1;
    resolve_x(rect, 0, &x0, &x1);
    quad_of(x0, rect->y0, x1, rect->y1, rect->z, colour, flags);
}

// The description starts with the first word of the model field; the rest follows the field.
static void sub_bytes(const SubObject *sub, void *out, size_t bytes)
{
    const uint8_t *base = (const uint8_t *)sub;
    memcpy(out, base + offsetof(SubObject, model), 4);
    // Skips the whole pointer, not just the 4 bytes taken: where pointers have 8 bytes, the
    // description's byte 4 comes from model + 8.
    memcpy((uint8_t *)out + 4, base + offsetof(SubObject, model) + sizeof(void *), bytes - 4);
}

void sub_panel(const SubObject *sub, PanelItem *out)
{
    sub_bytes(sub, out, sizeof *out);
}

void sub_quad(const SubObject *sub, ShadedQuad *out)
{
    sub_bytes(sub, out, sizeof *out);
}
// 44 is what remains of a 48-byte quad after its first word, and 8 the size of the pointer; a
// shorter record would let sub_quad read past its end.
static_assert(offsetof(SubObject, model) + 8 + 44 <= sizeof(SubObject), "a quad piece's bytes lie in the record");

// Depth bias and, unless screen-fixed, the piece's transform, as model pieces get them.
static void place(SubObject *sub, const Matrix *matrix)
{
    // Written for every piece, so one without a fixed depth doesn't inherit the bias of the piece
    // before it.
    RenderState.depth_bias = (sub->flags & SUB_FIXED_DEPTH) ? sub->fixed_depth : 0;
    if (sub->flags & SUB_SCREEN)
        return;
    gfx_load_xform(sub, matrix, nullptr);
}

void draw_nas_model(SubObject *sub, const Matrix *matrix, uint32_t)
{
    if (!(sub->flags & SUB_VISIBLE))
        return;
    place(sub, matrix);
    PanelItem panel;
    sub_panel(sub, &panel);
    // Only the screen bit is handed on; the other drawing flags come from the panel's own fill and
    // frame words.
    draw_panel_rect(&panel, sub->flags & SUB_SCREEN);
}

void draw_nas_model_flags(SubObject *sub, const Matrix *matrix, uint32_t flags)
{
    if (!(sub->flags & SUB_VISIBLE))
        return;
    place(sub, matrix);
    ShadedQuad quad;
    sub_quad(sub, &quad);
    // The caller's SUB_SCREEN is masked out because place looked only at the piece's own bit;
    // otherwise a piece with a loaded transform could be drawn as a screen quad.
    draw_gouraud_quad(&quad, sub->flags | (flags & ~SUB_SCREEN));
}

// Does the same set-up without drawing or testing visibility, and returns the combined flags for
// the caller to use.
uint32_t draw_nas_model_ret(SubObject *sub, const Matrix *matrix, uint32_t flags)
{
    place(sub, matrix);
    return sub->flags | (flags & ~SUB_SCREEN);
}
