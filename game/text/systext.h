// The system font: every text the game draws on screen, in two sizes of one bitmap font whose
// glyphs are the images of asset-database entry 202.
//
// Coordinates: x in a 640-unit-wide space, y in a 480-line space; the drawing layer gets x
// scaled to the screen's pixel width (ScreenRect) and y halved. Font widths are screen pixels.
// A 16-bit x from 0x8000 to 0xBFFF asks for centring: each line is centred on x & 0x3FFF (320
// when that is 0). Colours are 0xBBGGRR with a top byte for the drawing layer (bit 31
// semi-transparent, bits 24-25 the blend mode); every colour drawn is dimmed by the drawing
// state's fade first.
//
// Tables (FontPage chooses the page: 0 large, 1 small; callers set it before drawing)
//   SysFontLookUp[2][256]   glyph of each character (0x3000 + image), 0xFFFF none
//   SysFontWidth[2][256]    advance in screen pixels; entry 0 is the page's line height
//   SysFontFlags[2][256]    GLYPH_ICON own colours, GLYPH_BACK drawn over the previous
//                           character (no advance), GLYPH_RAISED drawn higher
//   InitSysFont ()          fills the tables (then the European archive's accented glyphs)
//   InitSysFontModel ()     InitSysFont, page 0, the font's entry (the level's object start)
// Texts
//   DrawSysText (x, y, text, colour1, colour2, flash)   translated (mode texts, then the
//                           archive's words), shrunk to the room of the English text; colour1
//                           on the glyphs' top corners, colour2 on the bottom ones; a newline
//                           goes down a line, a carriage return and two digits nn moves the pen
//                           nn units down (nn above 50: nn - 50 up); nothing without a screen
//   TextAlignX (x, text) -> the first line's start x for a centring x, else x
//   TextWidth (x, text) -> x - half the first line's width (640 units)
//   SysGetLen (text) -> the translated first line's width in screen pixels
//   SysGetLenScaled (text, num, den), DrawSysTextScaled (x, y, text, colour, num, den)
//                           one untranslated line at num/den; the width in 640 units
//                           (0 and nothing drawn without a screen or the font's images)
//   SysPrintAt3d (pos, text, colour1, colour2)   quads in the plane z = 0 of the transform
//   TextFlashColour (colour1, colour2)   the flash applied in place (the flashing items)
//   text_flash_factor () -> 0..20, from FrameCount
// Images (the text's glyphs and the sprites of the drawing layer)
//   texture_draw (image, xy, depth, colour) -> (image width - 1) in 640 units: a flat quad at
//                           its size x GlyphNum / GlyphDen; xy packs x (low 16) and y (high 16)
//   texture_draw_quad (image, xy, depth, c0, c1, c2, c3)   a colour per corner (TL, TR, BL, BR)
//   texture_draw_3d (image, x, y, depth, colour1, colour2) -> as texture_draw; a 256-unit
//                           square about (x, y) projected through the current transform
//   DrawSpriteTriple (x, y, top, bottom, row)   the three images of SpriteTripleUVs[row] of
//                           entry 28; x -16385 or less centres the whole
//   Depths are added to the drawing state's first key. No screen: nothing drawn, 0.
//   image_quads_keep (on)   tests: from now on (or no longer) each quad handed to the bridge
//                           is also kept in ImageQuads (up to ImageQuadRoom, then only counted
//                           in ImageQuadCount); the count starts again at 0
// Panels behind translated texts
//   text_fit_panel (x0, x1, y0, y1, flags)   with flags bit 0x10000000 widens x0..x1 to 12
//                           units beyond every translated text the last frame drew over it
// The log of untranslated texts
//   log_untranslated (text)   with ZIBBOPLOM_LOG_UNTRANSLATED set and a language other than
//                           English: "untranslated: %s" once per text (2048 remembered)
//   log_untranslated_reset ()   tests only: the variable is read again, nothing remembered
//
// Game thread only.
#pragma once
#include <cstdint>

#include "render/layer/draw.h"

struct DbaseEntry;
struct TextureRecord;
struct ShortVector;

enum : uint8_t {
    GLYPH_ICON = 1,
    GLYPH_BACK = 2,
    GLYPH_RAISED = 4,
};
constexpr uint16_t NoGlyph = 0xFFFF;
constexpr int32_t TextFitMax = 64;
constexpr int32_t UntranslatedMax = 2048;
constexpr int32_t SpriteTripleEntry = 28;

// One image quad as it was handed to the bridge (kept for tests, see image_quads_keep).
struct ImageQuadCall {
    const TextureRecord *image;
    uint32_t xy;         // the caller's packed position (texture_draw_3d: its x and y)
    int32_t depth;       // the caller's depth
    int32_t key;         // the key handed on: the first key + depth
    int32_t x[4], y[4];  // corners in screen pixels: top left, top right, bottom left, bottom right
    uint32_t colours[4]; // after the fade, with their top bytes (texture_draw_3d: as handed on)
    FacePrim prim;       // as handed on
};
constexpr int32_t ImageQuadRoom = 256;

struct TextBox {
    int16_t left, right, top, bottom; // 640 x 480 units
};

extern uint16_t SysFontLookUp[2][256];
extern uint8_t SysFontWidth[2][256];
extern uint8_t SysFontFlags[2][256];
extern int32_t FontPage;
extern DbaseEntry *sysfont_dbase;
extern int32_t GlyphNum, GlyphDen;
extern TextBox TextFitOne;
extern TextBox TextFitNow[TextFitMax], TextFitLast[TextFitMax];
extern int32_t TextFitNumNow, TextFitNumLast, TextFitFrame;
extern const uint16_t SpriteTripleUVs[4][3];
extern int32_t ImageQuadsKept;
extern ImageQuadCall ImageQuads[ImageQuadRoom];
extern int32_t ImageQuadCount;

void InitSysFont();
void InitSysFontModel();

void DrawSysText(int32_t x, int32_t y, const char *text, uint32_t colour, uint32_t colour2, int32_t flash);
int16_t TextAlignX(int32_t x, const char *text);
int32_t TextWidth(int32_t x, const char *text);
int32_t SysGetLen(const char *text);
int32_t SysGetLenScaled(const char *text, int32_t num, int32_t den);
int32_t DrawSysTextScaled(int32_t x, int32_t y, const char *text, uint32_t colour, int32_t num, int32_t den);
void SysPrintAt3d(const ShortVector *position, const char *text, uint32_t colour, uint32_t colour2);
void TextFlashColour(uint32_t *colour, uint32_t *colour2);
int32_t text_flash_factor();

int32_t texture_draw(const TextureRecord *image, uint32_t xy, int32_t depth, uint32_t colour);
void texture_draw_quad(const TextureRecord *image, uint32_t xy, int32_t depth, uint32_t c0, uint32_t c1, uint32_t c2,
                       uint32_t c3);
int32_t texture_draw_3d(const TextureRecord *image, int32_t x, int32_t y, int32_t depth, uint32_t colour,
                        uint32_t colour2);
void DrawSpriteTriple(int32_t x, int32_t y, uint32_t top, uint32_t bottom, int32_t row);
void image_quads_keep(int32_t on);

void text_fit_panel(int16_t *x0, int16_t *x1, int16_t y0, int16_t y1, uint32_t flags);
void text_fit_roll();
void log_untranslated(const char *text);
void log_untranslated_reset(); // the switch read again, nothing remembered (tests)

// Inner helpers the font's files share.
int32_t text_is_centring(int32_t x);
int32_t text_centre(int32_t x);
uint32_t text_fade(uint32_t colour);
const TextureRecord *font_image(uint16_t glyph);
// A flat quad of an image at screen pixels (X, Y), w x h, a colour per corner; xy is recorded.
void image_quad_px(const TextureRecord *image, int32_t X, int32_t Y, int32_t w, int32_t h, int32_t depth,
                   const uint32_t c[4], uint32_t xy);
inline uint32_t text_xy(int32_t x, int32_t y)
{
    return (uint32_t)(uint16_t)x | (uint32_t)(uint16_t)y << 16;
}
