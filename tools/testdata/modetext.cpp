// Mode text files in the console's memory-image form, both record layouts: strings from byte 4,
// then the layout record lists, the screen tables and the levels' root tables at the offsets the
// game's tables name (the USA disc's, or the converted archive's roots).
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "game/level/levelexit.h"
#include "game/text/modetext.h"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

const uint16_t EuropeRoots[5][45] = {
#include "pc/data/pal_mode_roots.inc"
};

void put32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v, p[1] = (uint8_t)(v >> 8), p[2] = (uint8_t)(v >> 16), p[3] = (uint8_t)(v >> 24);
}

void put16(uint8_t *p, int32_t v)
{
    p[0] = (uint8_t)v, p[1] = (uint8_t)(v >> 8);
}

} // namespace

uint16_t td_mode_text_root(const TdModeText &spec)
{
    return spec.europe ? EuropeRoots[spec.language][spec.level] : PauseMenuOffsets[spec.level];
}

namespace {

// The strings, the list and the screen's table from byte 4; returns the end of the content and
// sets screen to the table's offset. buf is zero from 0 to the file's size. A text is stored
// once, and every row that shows it points at that one string (a language copy's pairing goes
// by the English string's place, so a second copy of it would stay English).
int32_t lay_screen(uint8_t *buf, const TdModeText &spec, uint32_t base, int32_t *screen_at)
{
    const int32_t L = spec.europe ? 28 : 36;
    int32_t at = 4;
    int32_t text_at[16];
    for (int32_t i = 0; i < spec.row_count; i++) {
        const char *t = spec.rows[i].text;
        const int32_t n = (int32_t)std::strlen(t);
        text_at[i] = 0;
        for (int32_t j = 0; j < i && t[0]; j++)
            if (text_at[j] && std::strcmp(spec.rows[j].text, t) == 0)
                text_at[i] = text_at[j];
        if (!t[0] || text_at[i])
            continue;
        text_at[i] = at;
        std::memcpy(buf + at, t, (size_t)n);
        at = ((at + n) & ~3) + 4;
    }
    put32(buf + at, 1); // a plain word: the items begin here
    at += 4;
    const int32_t list = at;
    for (int32_t i = 0; i < spec.row_count; i++, at += L) {
        const TdModeRow &r = spec.rows[i];
        uint8_t *rec = buf + at;
        const uint32_t text = text_at[i] ? base + (uint32_t)text_at[i] : 0;
        const int16_t x = r.centred ? (int16_t)-32768 : r.x;
        if (spec.europe) {
            rec[0] = (uint8_t)r.kind;
            rec[1] = 0x81;
            put16(rec + 2, x);
            put16(rec + 4, r.y);
            put16(rec + 8, 4096);
            put32(rec + 16, text);
            put32(rec + 20, r.colour);
            put16(rec + 24, r.model);
            put16(rec + 26, r.frame);
        } else {
            put32(rec, r.kind);
            put16(rec + 4, x);
            put16(rec + 6, r.y);
            put16(rec + 10, 4096);
            put32(rec + 20, text);
            put32(rec + 24, r.colour);
            put16(rec + 28, r.model);
            put16(rec + 30, r.frame);
            put32(rec + 32, 0x801);
        }
    }
    at += L; // the ending record, kind 0
    *screen_at = at;
    put32(buf + at, base + (uint32_t)list);
    return at + 8; // the list address and a 0 that ends the screen's table
}

} // namespace

int32_t td_mode_text_write(uint8_t *buf, int32_t room, const TdModeText &spec)
{
    const uint32_t base = spec.europe ? 0x800AECB0u : 0x800AEC60u;
    const int32_t root = td_mode_text_root(spec);
    const int32_t size = root + 4 * 9;
    if (room < size || spec.row_count > 16)
        return 0;
    std::memset(buf, 0, (size_t)size);
    int32_t screen = 0;
    if (lay_screen(buf, spec, base, &screen) > root)
        return 0;
    put32(buf + root, base + (uint32_t)screen);
    return size;
}

int32_t td_mode_text_kind_write(uint8_t *buf, int32_t room, int32_t kind)
{
    int32_t first = 0, size = 0;
    for (int32_t level = 0; level < ModeTextLevels; level++) {
        const int32_t root = PauseMenuOffsets[level];
        if (level_mode_kind(level) != kind || !root)
            continue;
        first = first && first < root ? first : root;
        size = size > root + 4 * 9 ? size : root + 4 * 9;
    }
    if (!size || room < size)
        return 0;
    std::memset(buf, 0, (size_t)size);
    const TdModeText spec = {0, 0, 0, TdModeRowsEnglish, TdModeRowCount};
    int32_t screen = 0;
    if (lay_screen(buf, spec, ModeTextUsaBase, &screen) > first)
        return 0;
    for (int32_t level = 0; level < ModeTextLevels; level++)
        if (level_mode_kind(level) == kind && PauseMenuOffsets[level])
            put32(buf + PauseMenuOffsets[level], ModeTextUsaBase + (uint32_t)screen);
    return size;
}

// A European mode text file of a mode kind in a language: the 28-byte layout at the European
// base, the language's rows as the first screen of every level of that kind, each level's root
// at the language's European root.
int32_t td_mode_text_europe_write(uint8_t *buf, int32_t room, int32_t kind, int32_t language)
{
    if (language < 0 || language > 4)
        return 0;
    int32_t first = 0, size = 0;
    for (int32_t level = 0; level < ModeTextLevels; level++) {
        const int32_t root = EuropeRoots[language][level];
        if (level_mode_kind(level) != kind || !root || !PauseMenuOffsets[level])
            continue;
        first = first && first < root ? first : root;
        size = size > root + 4 * 9 ? size : root + 4 * 9;
    }
    if (!size || room < size)
        return 0;
    std::memset(buf, 0, (size_t)size);
    const TdModeText spec = {1, language, 0, TdModeRowsEurope[language], TdModeRowCount};
    int32_t screen = 0;
    if (lay_screen(buf, spec, 0x800AECB0u, &screen) > first)
        return 0;
    for (int32_t level = 0; level < ModeTextLevels; level++)
        if (level_mode_kind(level) == kind && EuropeRoots[language][level] && PauseMenuOffsets[level])
            put32(buf + EuropeRoots[language][level], 0x800AECB0u + (uint32_t)screen);
    return size;
}

// The European disc's rows in its five languages; its model 207 is the USA disc's 202.
const TdModeRow TdModeRowsEurope[5][TdModeRowCount] = {
    {{3, 0, 100, 1, "WELL DONE", 1, 0, 0},
     {3, 100, 200, 0, "PRESS START", 2, 0, 0},
     {6, 300, 260, 0, "", 0, 207, 0x3005},
     {3, 100, 300, 0, "PRESS START", 2, 0, 0}},
    {{3, 0, 100, 1, "BIEN JOUE", 1, 0, 0},
     {3, 100, 200, 0, "APPUIE SUR START", 2, 0, 0},
     {6, 300, 260, 0, "", 0, 207, 0x3005},
     {3, 100, 300, 0, "APPUIE SUR START", 2, 0, 0}},
    {{3, 0, 100, 1, "GUT GEMACHT", 1, 0, 0},
     {3, 100, 200, 0, "DRUECKE START", 2, 0, 0},
     {6, 300, 260, 0, "", 0, 207, 0x3005},
     {3, 100, 300, 0, "DRUECKE START", 2, 0, 0}},
    {{3, 0, 100, 1, "BEN FATTO", 1, 0, 0},
     {3, 100, 200, 0, "PREMI START", 2, 0, 0},
     {6, 300, 260, 0, "", 0, 207, 0x3005},
     {3, 100, 300, 0, "PREMI START", 2, 0, 0}},
    {{3, 0, 100, 1, "BIEN HECHO", 1, 0, 0},
     {3, 100, 200, 0, "PULSA START", 2, 0, 0},
     {6, 300, 260, 0, "", 0, 207, 0x3005},
     {3, 100, 300, 0, "PULSA START", 2, 0, 0}},
};

// The standard files: level 4's screens (mode kind 261) in the USA layout and in the
// converted archive's layout, English and French.
const TdModeRow TdModeRowsEnglish[TdModeRowCount] = {
    {3, 0, 100, 1, "WELL DONE", 1, 0, 0},
    {3, 100, 200, 0, "PRESS START", 2, 0, 0},
    {6, 300, 260, 0, "", 0, 202, 0x3005},
    {3, 100, 300, 0, "PRESS START", 2, 0, 0},
};
const TdModeRow TdModeRowsFrench[TdModeRowCount + 1] = {
    {3, 0, 100, 1, "BIEN JOUE", 1, 0, 0},
    {3, 0, 140, 1, "BRAVO", 3, 0, 0},
    {3, 100, 200, 0, "APPUIE SUR START", 2, 0, 0},
    {6, 300, 260, 0, "", 0, 202, 0x3005},
    {3, 100, 300, 0, "APPUIE SUR START", 2, 0, 0},
};

int td_write_mode_text_set(const char *outdir)
{
    char path[1100];
    std::snprintf(path, sizeof path, "%s/modetext", outdir);
    mkdir(path, 0755);
    static uint8_t buf[16384];
    const struct {
        const char *name;
        TdModeText spec;
    } files[3] = {
        {"usa-261.bin", {0, 0, TdModeLevel, TdModeRowsEnglish, TdModeRowCount}},
        {"europe-261-0.bin", {1, 0, TdModeLevel, TdModeRowsEnglish, TdModeRowCount}},
        {"europe-261-1.bin", {1, 1, TdModeLevel, TdModeRowsFrench, TdModeRowCount + 1}},
    };
    for (const auto &f : files) {
        const int32_t bytes = td_mode_text_write(buf, sizeof buf, f.spec);
        std::snprintf(path, sizeof path, "%s/modetext/%s", outdir, f.name);
        TdPart part;
        if (!bytes || !td_part_open(&part, path))
            return 0;
        if (!td_part_finish(&part, path, td_write_at(part.fd, buf, (size_t)bytes, 0)))
            return 0;
    }
    return 1;
}
