// The system font's tables: two pages of 256 characters (large and small), their glyphs,
// advances and flags, as the game sets them when a level's object system starts.
#include "game/core/ovlsection.h"
#include "game/load/dbase.h"
#include "game/text/systext.h"
#include "platform/data/pal.h"

OVL_GAME uint16_t SysFontLookUp[2][256];
OVL_GAME uint8_t SysFontWidth[2][256];
OVL_GAME uint8_t SysFontFlags[2][256];
OVL_GAME int32_t FontPage;
OVL_GAME DbaseEntry *sysfont_dbase;

// Until a level sets the font up no character has a glyph (the drawing layer reads the button
// characters' glyphs to find prompt pictures, and glyph 0 is a real image).
__attribute__((constructor)) static void sysfont_lookup_empty()
{
    for (auto &page : SysFontLookUp)
        for (uint16_t &glyph : page)
            glyph = NoGlyph;
}

namespace {

struct PageSpec {
    uint8_t default_width, line_height;
    uint16_t digits, letters, at;
    const char *punct;          // characters with glyphs of their own
    const uint16_t *punct_glyphs;
    const char *narrow;         // characters whose width differs
    const uint8_t *narrow_widths;
    uint8_t icon_flags;
};

const uint16_t LargePunct[] = {0x3058, 0x305D, 0x3056, 0x3055, 0x305B, 0x3054, 0x3057,
                               0x305E, 0x305F, 0x305A, 0x3059, 0x305C};
const uint8_t LargeWidths[] = {48, 12, 13, 9, 9};
const uint16_t SmallPunct[] = {0x3028, 0x302C, 0x3029, 0x3027, 0x302E, 0x3026, 0x302D, 0x302A, 0x302B, 0x3029};
const uint8_t SmallWidths[] = {24, 6, 6, 6, 6, 4, 6};

const PageSpec Pages[2] = {
    {16, 20, 0x3030, 0x303A, 0x302F, "!%',-.:<>+=?", LargePunct, "\t '.,", LargeWidths, GLYPH_ICON},
    {11, 10, 0x301C, 0x3002, 0x3000, "!%',-.:<>`", SmallPunct, "\t !',.`", SmallWidths, GLYPH_ICON | GLYPH_RAISED},
};

// The four button pictures that texts embed (characters 252 to 255).
const uint16_t ButtonGlyphs[4] = {0x3066, 0x3062, 0x3065, 0x3064};

} // namespace

void InitSysFont()
{
    for (int32_t page = 0; page < 2; page++) {
        const PageSpec &s = Pages[page];
        uint16_t *look = SysFontLookUp[page];
        uint8_t *width = SysFontWidth[page];
        for (int32_t c = 0; c < 256; c++) {
            look[c] = NoGlyph;
            width[c] = s.default_width;
            SysFontFlags[page][c] = 0;
        }
        width[0] = s.line_height;
        for (int32_t i = 0; s.narrow[i]; i++)
            width[(uint8_t)s.narrow[i]] = s.narrow_widths[i];
        for (int32_t d = 0; d < 10; d++)
            look['0' + d] = (uint16_t)(s.digits + d);
        for (int32_t l = 0; l < 26; l++)
            look['A' + l] = look['a' + l] = (uint16_t)(s.letters + l);
        look['@'] = s.at;
        for (int32_t i = 0; s.punct[i]; i++)
            look[(uint8_t)s.punct[i]] = s.punct_glyphs[i];
        for (int32_t b = 0; b < 4; b++) {
            look[252 + b] = ButtonGlyphs[b];
            width[252 + b] = 32;
            SysFontFlags[page][252 + b] = s.icon_flags;
        }
    }
    pal_font_glyphs(&SysFontLookUp[0][0], &SysFontFlags[0][0]);
}

void InitSysFontModel()
{
    InitSysFont();
    FontPage = 0;
    sysfont_dbase = &HeroModelBank[FontEntry];
}

const TextureRecord *font_image(uint16_t glyph)
{
    if (glyph == NoGlyph)
        return nullptr;
    return dbase_texture_ptr(sysfont_dbase, glyph);
}
