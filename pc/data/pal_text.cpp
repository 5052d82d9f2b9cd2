// What the game's texts ask of a converted European archive at run time.
//
// The mode texts' base address, roots and model numbers are built here. The word table's
// translation, the accented glyphs and the European glyph order come with the European
// language support; until then their calls are stand-ins that change nothing: every text
// stays English, the font keeps its own glyphs and glyph codes keep their numbers.
#include "pc/data/archive.h"
#include "pc/data/pal.h"

namespace {

constexpr uint32_t PalModeTextBase = 0x800AECB0u;

// Per language, the root offsets of the levels' screens in that language's mode text files.
const uint16_t PalModeTextRoots[5][45] = {
#include "pc/data/pal_mode_roots.inc"
};

struct ModelPair {
    int16_t europe, usa;
};
const ModelPair PalModeTextModels[10] = {{61, 55},   {62, 56},   {85, 79},   {89, 83},   {98, 92},
                                         {128, 122}, {136, 130}, {176, 170}, {202, 196}, {207, 202}};

} // namespace

// Stand-in: the word table's translation comes with the European language support.
const char *pal_text(const char *text)
{
    return text;
}

// Stand-in: the accented glyphs come with the European language support.
int32_t pal_font_glyphs(uint16_t *, uint8_t *)
{
    return 0;
}

int32_t pal_mode_text(int32_t language, uint32_t *base, const uint16_t **roots)
{
    if (language < 0 || language > 4 || !archive_from_europe())
        return 0;
    if (base)
        *base = PalModeTextBase;
    if (roots)
        *roots = PalModeTextRoots[language];
    return 1;
}

int32_t pal_mode_text_model(int32_t model)
{
    for (const ModelPair &p : PalModeTextModels)
        if (p.europe == model)
            return p.usa;
    return model;
}

// Stand-in: the European font's order comes with the conversion's tables; a code keeps its
// number.
int32_t pal_mode_text_glyph(int32_t code)
{
    return code < 0 ? 109 : code;
}
