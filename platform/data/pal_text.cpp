// What the game's texts ask of a converted European archive at run time: the translation of
// the game's English texts through the archive's word table, the accented glyphs of the
// European font, and the mode texts' base address, roots, models and glyph codes.
//
// The word table's state (NumWords, WordSet, WordLetters, Languages) is the archive's, made
// when it was opened; every text drawn is looked up again, so a change of language in the
// settings shows in the next text. Nothing here allocates: a translation points into the word
// table, which lives for the run.
//
// The calls that the drawing makes for every text read the archive's state as it is and don't
// open the archive: the loader has opened it before any text or font is drawn, and until it is
// open nothing is known to be European (so everything stays as the USA game has it).
#include <cstring>

#include "platform/data/archive.h"
#include "platform/data/pal.h"
#include "platform/data/pal_tables.h"
#include "platform/platform_host.h"
#include "platform/settings.h"

const char *Seconds[PalSecondCount];

namespace {

constexpr uint32_t PalModeTextBase = 0x800AECB0u;

// Per language, the root offsets of the levels' screens in that language's mode text files.
const uint16_t PalModeTextRoots[5][45] = {
#include "platform/data/pal_mode_roots.inc"
};

struct ModelPair {
    int16_t europe, usa;
};
constexpr int32_t PalModeTextModelCount = 10;
const ModelPair PalModeTextModels[PalModeTextModelCount] = {
    {61, 55}, {62, 56}, {85, 79}, {89, 83}, {98, 92}, {128, 122}, {136, 130}, {176, 170}, {202, 196}, {207, 202},
};

// An accented character of the European font: the page, its ISO 8859-1 code, its flags for
// the font's flag table (4: drawn raised), and its picture in the European font file.
struct PalGlyph {
    uint8_t page, code, flags, zero;
    int16_t picture;
};
constexpr int32_t PalGlyphCount = 64;
const PalGlyph PalGlyphs[PalGlyphCount] = {
    {0, 161, 0, 0, 113}, {0, 191, 0, 0, 114}, {0, 199, 0, 0, 121}, {0, 196, 4, 0, 122}, {0, 220, 4, 0, 123},
    {0, 193, 4, 0, 124}, {0, 201, 4, 0, 125}, {0, 205, 4, 0, 126}, {0, 211, 4, 0, 127}, {0, 218, 4, 0, 128},
    {0, 209, 4, 0, 129}, {0, 192, 4, 0, 130}, {0, 200, 4, 0, 131}, {0, 204, 4, 0, 132}, {0, 210, 4, 0, 133},
    {0, 217, 4, 0, 134}, {0, 214, 4, 0, 135}, {0, 231, 0, 0, 121}, {0, 228, 4, 0, 122}, {0, 225, 4, 0, 124},
    {0, 233, 4, 0, 125}, {0, 237, 4, 0, 126}, {0, 243, 4, 0, 127}, {0, 250, 4, 0, 128}, {0, 241, 4, 0, 129},
    {0, 224, 4, 0, 130}, {0, 242, 4, 0, 133}, {0, 236, 4, 0, 132}, {0, 232, 4, 0, 131}, {0, 249, 4, 0, 134},
    {0, 246, 4, 0, 135},
    {1, 191, 0, 0, 111}, {1, 161, 0, 0, 112}, {1, 196, 4, 0, 136}, {1, 220, 4, 0, 137}, {1, 193, 4, 0, 138},
    {1, 201, 4, 0, 139}, {1, 205, 4, 0, 140}, {1, 211, 4, 0, 141}, {1, 218, 4, 0, 142}, {1, 209, 4, 0, 143},
    {1, 203, 4, 0, 151}, {1, 235, 4, 0, 151}, {1, 214, 4, 0, 149}, {1, 246, 4, 0, 149}, {1, 199, 4, 0, 150},
    {1, 231, 4, 0, 150}, {1, 192, 4, 0, 144}, {1, 200, 4, 0, 145}, {1, 204, 4, 0, 146}, {1, 210, 4, 0, 147},
    {1, 217, 4, 0, 148}, {1, 228, 4, 0, 136}, {1, 225, 4, 0, 138}, {1, 233, 4, 0, 139}, {1, 237, 4, 0, 140},
    {1, 243, 4, 0, 141}, {1, 250, 4, 0, 142}, {1, 241, 4, 0, 143}, {1, 224, 4, 0, 144}, {1, 232, 4, 0, 145},
    {1, 236, 4, 0, 146}, {1, 242, 4, 0, 147}, {1, 249, 4, 0, 148},
};

// Texts of the game whose wording the word table doesn't have, and the word they are.
struct PalAlias {
    const char *text;
    int32_t word;
};
constexpr int32_t PalAliasCount = 3;
const PalAlias PalAliases[PalAliasCount] = {
    {"WARNING\r30MEMORY CARD IS UNFORMATTED\nINSERT FORMATTED MEMORY CARD\nINTO MEMORY CARD SLOT 1\n\r35PRESS "
     "\xFE BUTTON TO EXIT",
     51},
    {"PRESS \xFC BUTTON TO FORCE VICTORY", 42},
    {"complete each warp room to\nunlock further levels", 81},
};

bool has_letter(const char *text)
{
    for (const unsigned char *s = (const unsigned char *)text; *s; s++)
        if ((*s >= 'A' && *s <= 'Z') || (*s >= 'a' && *s <= 'z'))
            return true;
    return false;
}

bool word_matches(int32_t w, const char *text, const char *key, int32_t mode)
{
    switch (mode) {
    case 0: return std::strcmp(WordSet[w][0], text) == 0;
    case 1:
    case 3: return std::strcmp(WordLetters[w], key) == 0;
    case 2: return std::strlen(key) >= 5 && std::strcmp(WordLetters[w], key + 5) == 0;
    default: return false;
    }
}

} // namespace

int32_t best_word(const char *text, const char *key, int32_t mode, int32_t skip)
{
    if (!text || !key || !WordSet || !WordLetters)
        return -1;
    // The words' preferred overlays are the conversion's; a table of another build's words
    // doesn't line up with them.
    const bool prefer = NumWords == PalStringCount;
    const int32_t loaded = prefer ? HostCalls.overlay_loaded() : -1;
    int32_t first = -1, always = -1;
    for (int32_t w = 0; w < NumWords; w++) {
        if (!word_matches(w, text, key, mode) || skip-- > 0)
            continue;
        if (first < 0)
            first = w;
        if (!prefer)
            break;
        int32_t overlay = PalStrings[w].overlay;
        if (loaded >= 0 && overlay == loaded)
            return w;
        if (always < 0 && (overlay == 991 || overlay == -1))
            always = w;
    }
    return always >= 0 ? always : first;
}

int32_t pal_text_second(const char *text)
{
    int32_t slot = PalSecondCount - 1;
    for (int32_t i = 0; i < PalSecondCount; i++) {
        if (!Seconds[i] || Seconds[i] == text) {
            slot = i;
            break;
        }
    }
    Seconds[slot] = text;
    return slot;
}

const char *pal_text(const char *text)
{
    if (!text || NumWords <= 0 || !Converted)
        return text;
    const int32_t language = settings()->language;
    if (language < 1 || language > 4 || !Languages || !has_letter(text))
        return text;
    int32_t skip = 0;
    for (const char *s : Seconds)
        if (s && s == text)
            skip = 1;

    int32_t w = best_word(text, text, 0, skip);
    if (w < 0) {
        char key[WordKeyBytes];
        archive_word_key(text, key);
        const size_t len = std::strlen(key);
        if (len > 0)
            w = best_word(text, key, 1, skip);
        if (w < 0 && len > 5 && std::strncmp(key, "PRESS", 5) == 0)
            w = best_word(text, key, 2, skip);
        if (w < 0 && len > 6 && std::strcmp(key + len - 6, "BATTLE") == 0) {
            key[len - 6] = 0;
            w = best_word(text, key, 3, skip);
        }
        for (int32_t a = 0; w < 0 && NumWords == PalStringCount && a < PalAliasCount; a++)
            if (PalAliases[a].word <= 138 && std::strcmp(text, PalAliases[a].text) == 0)
                w = PalAliases[a].word;
    }
    if (w < 0)
        return text;
    const char *t = WordSet[w][language];
    return t && t[0] ? t : text;
}

int32_t pal_font_glyphs(uint16_t *glyphs, uint8_t *flags)
{
    if (!Converted || !glyphs || !flags)
        return 0;
    for (const PalGlyph &g : PalGlyphs) {
        glyphs[g.page * 256 + g.code] = (uint16_t)(g.picture | 0x3000);
        flags[g.page * 256 + g.code] = g.flags;
    }
    return PalGlyphCount;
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

int32_t pal_mode_text_glyph(int32_t code)
{
    if (code < 0)
        return 109;
    constexpr int32_t n = (int32_t)(sizeof PalFontOrder / sizeof PalFontOrder[0]);
    for (int32_t i = 0; i < n; i++)
        if (PalFontOrder[i] == code)
            return i;
    // reorder puts the pictures the order leaves out after the named ones, in their order.
    int32_t left_out = 0;
    for (int32_t c = 0; c < code; c++) {
        bool named = false;
        for (int32_t i = 0; i < n && !named; i++)
            named = PalFontOrder[i] == c;
        left_out += !named;
    }
    return n + left_out;
}
