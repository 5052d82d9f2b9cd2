// Images as screen quads: the font's glyphs, the drawing layer's sprites and the HUD's
// three-part sprite. Positions come in 640 x 480 units and reach the bridge in screen pixels
// (x scaled by the screen's width, y halved); depths are added to the view's first key.
#include "game/core/geometry.h"
#include "game/core/ovlsection.h"
#include "game/load/dbase.h"
#include "game/shell/shell.h"
#include "game/text/systext.h"
#include "render/layer/draw.h"
#include "render/textures/textureset.h"
#include "render/layer/view.h"

// Turns images into textured quads: positions are scaled to screen pixels, corner colours are
// dimmed by the current fade, and a FacePrim goes to draw_face_quad at first_key plus depth.
// texture_draw and texture_draw_quad meet in image_quad, which applies GlyphNum / GlyphDen and
// calls image_quad_px; DrawSpriteTriple calls texture_draw_quad three times. texture_draw_3d
// projects its own corners and fills its own prim. Both paths pass keep_quad just before drawing,
// so the record follows draw order.
OVL_GAME int32_t GlyphNum = 1;
OVL_GAME int32_t GlyphDen = 1;
OVL_GAME int32_t ImageQuadsKept;
OVL_GAME ImageQuadCall ImageQuads[ImageQuadRoom];
// Counts the quads offered since image_quads_keep was last called, so it can exceed ImageQuadRoom;
// readers of ImageQuads must stop at the smaller of the two.
OVL_GAME int32_t ImageQuadCount;

// The entries are texture numbers for dbase_texture_ptr, not coordinates.
const uint16_t SpriteTripleUVs[4][3] = {
    {0x3027, 0x3028, 0x3029},
    {0x302A, 0x302B, 0x302C},
    {0x302A, 0x302B, 0x302C},
    {0x302A, 0x302B, 0x302C},
};

uint32_t text_fade(uint32_t colour)
{
    // A fade of 0 keeps colours whole and 4096 makes them black. With fade 1024, keep is 3072 and
    // a channel of 200 becomes 200 * 3072 >> 12 = 150. The top byte holds drawing flags, so it
    // passes through undimmed.
    const int32_t keep = 4096 - RenderState.fade;
    uint32_t out = colour & 0xFF000000u;
    for (int32_t shift = 0; shift < 24; shift += 8)
        out |= (uint32_t)(((int32_t)((colour >> shift) & 0xFF) * keep) >> 12 & 0xFF) << shift;
    return out;
}

static void image_quad(const TextureRecord *image, uint32_t xy, int32_t depth, const uint32_t c[4]);

void image_quads_keep(int32_t on)
{
    // Switching the record either on or off restarts the count; old entries stay in ImageQuads
    // until they are overwritten.
    ImageQuadsKept = on;
    ImageQuadCount = 0;
}

// While the tests ask for it, each quad as it is handed to the bridge.
static void keep_quad(const TextureRecord *image, uint32_t xy, int32_t depth, const uint32_t points[4],
                      const uint32_t colours[4], const FacePrim &prim)
{
    if (!ImageQuadsKept)
        return;
    if (ImageQuadCount < ImageQuadRoom) {
        ImageQuadCall &q = ImageQuads[ImageQuadCount];
        q.image = image;
        q.xy = xy;
        q.depth = depth;
        q.key = RenderState.first_key + depth;
        for (int32_t i = 0; i < 4; i++) {
            q.x[i] = (int16_t)(points[i] & 0xFFFF);
            q.y[i] = (int16_t)(points[i] >> 16);
            q.colours[i] = colours[i];
        }
        q.prim = prim;
    }
    // Counting goes on after the table is full, so a test can see how many quads were dropped, and
    // stops at the largest int32_t instead of overflowing.
    if (ImageQuadCount < 0x7FFFFFFF)
        ImageQuadCount++;
}

static int32_t width_now()
{
    // A null ScreenRect and a width of zero or less both give 0, which the callers take as a sign
    // to draw nothing before they divide by the width.
    return ScreenRect && ScreenRect->width > 0 ? ScreenRect->width : 0;
}

// One quad of an image: corners from xy at the image's size x GlyphNum / GlyphDen, a colour
// per corner (c[0]'s top byte sets semi-transparency and blend), handed to the bridge's face
// quad (and kept for the tests when they ask).
void image_quad_px(const TextureRecord *image, int32_t X, int32_t Y, int32_t w, int32_t h, int32_t depth,
                   const uint32_t c[4], uint32_t xy)
{
    FacePrim prim{};
    for (int32_t i = 0; i < 4; i++)
        prim.colour[i] = text_fade(c[i]) & 0xFFFFFF;
    // The mask above removed the top byte, so its meaning is put back here: bit 31 becomes
    // 0x2000000 in the first corner's colour, and bits 24 and 25 become the mode. A c[0] of
    // 0x82808080 sets the flag and gives mode 2.
    if (c[0] & 0x80000000u)
        prim.colour[0] |= 0x2000000u;
    prim.mode = (int32_t)(c[0] >> 24 & 3);
    for (int32_t i = 0; i < 4; i++)
        prim.uv[i] = image->uv[i];
    prim.image_id = image->image_id;
    prim.palette_id = image->palette_id;
    // The corners run left to right, then top to bottom, and the far edges are inclusive: w = 16
    // at X = 10 spans 10 to 25.
    const uint32_t points[4] = {text_xy(X, Y), text_xy(X + w - 1, Y), text_xy(X, Y + h - 1),
                                text_xy(X + w - 1, Y + h - 1)};
    uint32_t kept[4];
    // Unlike the prim's colours, the recorded ones keep their top byte.
    for (int32_t i = 0; i < 4; i++)
        kept[i] = text_fade(c[i]);
    keep_quad(image, xy, depth, points, kept, prim);
    draw_face_quad(RenderState.first_key + depth, &prim, points);
}

static void image_quad(const TextureRecord *image, uint32_t xy, int32_t depth, const uint32_t c[4])
{
    const int32_t width = width_now();
    // The casts to int16_t restore the sign of each half, so an image may start left of or above
    // the screen.
    const int32_t x = (int16_t)(xy & 0xFFFF), y = (int16_t)(xy >> 16);
    // Only the position is scaled to the screen; the size is already in pixels. At width 512 an x
    // of 320 becomes 256, while an image 16 wide stays 16 at a ratio of 1 / 1. GlyphDen must not
    // be 0.
    image_quad_px(image, x * width / 640, y / 2, image->width * GlyphNum / GlyphDen, image->height * GlyphNum / GlyphDen,
                  depth, c, xy);
}

int32_t texture_draw(const TextureRecord *image, uint32_t xy, int32_t depth, uint32_t colour)
{
    const int32_t width = width_now();
    if (!image || !width)
        return 0;
    const uint32_t c[4] = {colour, colour, colour, colour};
    image_quad(image, xy, depth, c);
    // Converts the width back to 640-wide units for the caller: 17 pixels at screen width 512 give
    // 16 * 640 / 512 = 20.
    return (image->width - 1) * 640 / width;
}

void texture_draw_quad(const TextureRecord *image, uint32_t xy, int32_t depth, uint32_t c0, uint32_t c1, uint32_t c2,
                       uint32_t c3)
{
    if (!image || !width_now())
        return;
    const uint32_t c[4] = {c0, c1, c2, c3};
    image_quad(image, xy, depth, c);
}

int32_t texture_draw_3d(const TextureRecord *image, int32_t x, int32_t y, int32_t depth, uint32_t colour,
                        uint32_t colour2)
{
    const int32_t width = width_now();
    if (!image || !width)
        return 0;
    // A square of 256 units around x, y, whatever the image's size. The corner order must match
    // that of image_quad_px, because the uv entries are paired with corners by index.
    const ShortVector corners[4] = {{(int16_t)(x - 128), (int16_t)(y - 128), 0, 0},
                                    {(int16_t)(x + 128), (int16_t)(y - 128), 0, 0},
                                    {(int16_t)(x - 128), (int16_t)(y + 128), 0, 0},
                                    {(int16_t)(x + 128), (int16_t)(y + 128), 0, 0}};
    uint32_t points[4];
    for (int32_t i = 0; i < 4; i++)
        project_xy(&corners[i], &points[i]);
    FacePrim prim{};
    prim.colour[0] = prim.colour[1] = text_fade(colour) & 0xFFFFFF;
    prim.colour[2] = prim.colour[3] = text_fade(colour2) & 0xFFFFFF;
    if (colour & 0x80000000u)
        prim.colour[0] |= 0x2000000u;
    prim.mode = (int32_t)(colour >> 24 & 3);
    for (int32_t i = 0; i < 4; i++)
        prim.uv[i] = image->uv[i];
    prim.image_id = image->image_id;
    prim.palette_id = image->palette_id;
    // The recorded xy is the position before projection, and the recorded colours are the prim's
    // own, with the 0x2000000 flag instead of the top byte.
    keep_quad(image, text_xy(x, y), depth, points, prim.colour, prim);
    draw_face_quad(RenderState.first_key + depth, &prim, points);
    return (image->width - 1) * 640 / width;
}

void DrawSpriteTriple(int32_t x, int32_t y, uint32_t top, uint32_t bottom, int32_t row)
{
    const int32_t width = width_now();
    if (!width || row < 0 || row > 3)
        return;
    // Any x this low asks for centring. At width 512, 120960 / 512 is 236, so x becomes 320 - 118
    // = 202.
    if (x <= -16385)
        x = 320 - (120960 / width) / 2;
    // The parts are 63 pixels apart, turned into 640-wide units (63 * 640 = 40320). At width 512
    // the offsets are 78 and 157.
    const int32_t at[3] = {x, x + 40320 / width, x + 80640 / width};
    for (int32_t i = 0; i < 3; i++)
        texture_draw_quad(dbase_texture_ptr(&HeroModelBank[SpriteTripleEntry], SpriteTripleUVs[row][i]),
                          text_xy(at[i], y), 0, top, top, bottom, bottom);
}
