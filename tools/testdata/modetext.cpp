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

// The strings of the lists from byte 4: a text is stored once, and every row that shows it
// points at that one string (a language copy's pairing goes by the English string's place, so
// a second copy of it would stay English). text_at gets each row's string offset (0 none), list
// after list; returns the end of the strings.
int32_t lay_strings(uint8_t *buf, const TdModeRow *const *lists, const int32_t *counts, int32_t n, int32_t *text_at)
{
    int32_t at = 4, k = 0;
    for (int32_t l = 0; l < n; l++)
        for (int32_t i = 0; i < counts[l]; i++, k++) {
            const char *t = lists[l][i].text;
            text_at[k] = 0;
            if (!t[0])
                continue;
            for (int32_t j = 0, m = 0; j < n && !text_at[k]; j++)
                for (int32_t r = 0; r < counts[j] && m < k; r++, m++)
                    if (text_at[m] && std::strcmp(lists[j][r].text, t) == 0) {
                        text_at[k] = text_at[m];
                        break;
                    }
            if (text_at[k])
                continue;
            const int32_t len = (int32_t)std::strlen(t);
            text_at[k] = at;
            std::memcpy(buf + at, t, (size_t)len);
            at = ((at + len) & ~3) + 4;
        }
    return at;
}

// One layout record list at `at` with its ending record; returns the byte after it.
int32_t lay_list(uint8_t *buf, int32_t europe, const TdModeRow *rows, int32_t count, const int32_t *text_at,
                 uint32_t base, int32_t at)
{
    const int32_t L = europe ? 28 : 36;
    for (int32_t i = 0; i < count; i++, at += L) {
        const TdModeRow &r = rows[i];
        uint8_t *rec = buf + at;
        const uint32_t text = text_at[i] ? base + (uint32_t)text_at[i] : 0;
        const int16_t x = r.centred ? (int16_t)-32768 : r.x;
        const int16_t scale = r.kind == 4 ? r.bottom : 4096; // a box: its bottom edge
        if (europe) {
            rec[0] = (uint8_t)r.kind;
            rec[1] = 0x81;
            put16(rec + 2, x);
            put16(rec + 4, r.y);
            put16(rec + 6, r.top);
            put16(rec + 8, scale);
            put16(rec + 10, r.style);
            put32(rec + 16, text);
            put32(rec + 20, r.colour);
            put16(rec + 24, r.model);
            put16(rec + 26, r.frame);
        } else {
            put32(rec, r.kind);
            put16(rec + 4, x);
            put16(rec + 6, r.y);
            put16(rec + 8, r.top);
            put16(rec + 10, scale);
            put16(rec + 12, r.style);
            put32(rec + 20, text);
            put32(rec + 24, r.colour);
            put16(rec + 28, r.model);
            put16(rec + 30, r.frame);
            put32(rec + 32, 0x801);
        }
    }
    return at + L; // the ending record, kind 0
}

// The strings, the list and the screen's table from byte 4; returns the end of the content and
// sets screen to the table's offset. buf is zero from 0 to the file's size.
int32_t lay_screen(uint8_t *buf, const TdModeText &spec, uint32_t base, int32_t *screen_at)
{
    int32_t text_at[16];
    const TdModeRow *const lists[1] = {spec.rows};
    int32_t at = lay_strings(buf, lists, &spec.row_count, 1, text_at);
    put32(buf + at, 1); // a plain word: the items begin here
    at += 4;
    const int32_t list = at;
    at = lay_list(buf, spec.europe, spec.rows, spec.row_count, text_at, base, at);
    *screen_at = at;
    put32(buf + at, base + (uint32_t)list);
    return at + 8; // the list address and a 0 that ends the screen's table
}

// The USA archive's pages of a kind: the start page and the rules page, each a list, and the
// two screens' tables; intro and rules get their screens' offsets.
int32_t lay_kind_pages(uint8_t *buf, int32_t kind, int32_t *intro, int32_t *rules)
{
    TdModeRow start[TdModePageRows], rule[TdModePageRows];
    const TdModeRow *const lists[2] = {start, rule};
    const int32_t counts[2] = {td_mode_start_page(kind, start), td_mode_rules_page(kind, rule)};
    int32_t text_at[2 * TdModePageRows];
    int32_t at = lay_strings(buf, lists, counts, 2, text_at);
    put32(buf + at, 1); // a plain word: the items begin here
    at += 4;
    const int32_t first = at;
    at = lay_list(buf, 0, start, counts[0], text_at, ModeTextUsaBase, at);
    const int32_t second = at;
    at = lay_list(buf, 0, rule, counts[1], text_at + counts[0], ModeTextUsaBase, at);
    *intro = at;
    put32(buf + at, ModeTextUsaBase + (uint32_t)first);
    at += 8; // and a 0 that ends the screen's table
    *rules = at;
    put32(buf + at, ModeTextUsaBase + (uint32_t)second);
    return at + 8;
}

// Each kind's name (the level select's name of its mode kind, or the boss fight's), and two
// lines of how it is played: the start page shows the first two, the rules page all three.
struct KindWords {
    int32_t kind;
    const char *name, *how[3];
};
const KindWords Words[] = {
    {259, "MEDIEVAL MAYHEM", {"BURST THE BALLOONS", "OF YOUR OWN COLOUR", "STRIKE THE BOXES FOR POWER-UPS"}},
    {260, "CRATE CRUSH", {"PICK UP THE CRATES", "AND THROW THEM AT THE OTHERS", "THE LAST HERO STANDING WINS"}},
    {261, "BOSS FIGHT", {"THROW THE CRATES", "AT THE BOSS", "KEEP CLEAR OF THE PITS"}},
    {262, "TANK WARS", {"DRIVE YOUR TANK", "AND SHOOT THE OTHERS", "PICK UP WEAPONS ON THE WAY"}},
    {263, "POGO PANDEMONIUM", {"HOP TO PAINT THE TILES", "IN YOUR COLOUR", "THE MOST TILES WINS"}},
    {264, "VIZIRAVIV", {"KEEP THE BALLS", "OUT OF YOUR GOAL", "THE LAST HERO WITH GOALS WINS"}},
    {265, "POLAR PUSH", {"PUSH THE OTHERS", "OFF THE ICE", "THE LAST HERO ON THE ICE WINS"}},
    {266, "ZIBBO DASH", {"RACE ROUND THE TRACK", "FOR TEN LAPS", "PICK UP BOOSTS AND MISSILES"}},
    {267, "MEDIEVAL MAYHEM", {"THROW THE GEMS", "INTO THE GOAL", "THE MOST GEMS WINS"}},
    {268, "BOSS FIGHT", {"FLY TO THE END", "THEN BEAT THE BOSS", "DODGE ITS MISSILES"}},
    {269, "MEDIEVAL MAYHEM", {"ROLL THE BARRELS", "AT THE OTHERS", "KEEP CLEAR OF THE FIRES"}},
    {270, "MEDIEVAL MAYHEM", {"SWING YOUR MALLET", "AND KNOCK THE OTHERS DOWN", "THE MOST HITS WINS"}},
};

const KindWords &words_of(int32_t kind)
{
    for (const KindWords &w : Words)
        if (w.kind == kind)
            return w;
    return Words[1];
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

namespace {

// A page: the box, the name, the lines and the accept line; the rows' y are from the menu's top
// (112), the box 40 to 264 below it and 448 of the screen's 512 pixels wide.
int32_t page_rows(const KindWords &w, int32_t lines, const char *accept, TdModeRow *rows)
{
    int32_t n = 0;
    rows[n++] = {4, 0, 448, 1, "", 0, 0, 0, 40, 264, 0};
    rows[n++] = {3, 0, 60, 1, w.name, 1, 0, 0, 0, 0, 0};
    for (int32_t i = 0; i < lines; i++)
        rows[n++] = {3, 0, (int16_t)(108 + 40 * i), 1, w.how[i], 0, 0, 0, 0, 0, 0};
    rows[n++] = {3, 0, 232, 1, accept, 4, 0, 0, 0, 0, 0};
    return n;
}

} // namespace

// The start page closes on the accept button (Cross), whose picture the text shows (byte 252).
int32_t td_mode_start_page(int32_t kind, TdModeRow *rows)
{
    return page_rows(words_of(kind), 2, "PRESS \xFC TO START", rows);
}

int32_t td_mode_rules_page(int32_t kind, TdModeRow *rows)
{
    return page_rows(words_of(kind), 3, "PRESS \xFC TO GO ON", rows);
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
    int32_t intro = 0, rules = 0;
    if (lay_kind_pages(buf, kind, &intro, &rules) > first)
        return 0;
    // Every kind of play's intro pages (screens 0, 2, 4, 6, 8) are the start page, its rules
    // (1, 3, 5, 7) the rules page.
    for (int32_t level = 0; level < ModeTextLevels; level++)
        if (level_mode_kind(level) == kind && PauseMenuOffsets[level])
            for (int32_t screen = 0; screen < 9; screen++)
                put32(buf + PauseMenuOffsets[level] + 4 * screen,
                      ModeTextUsaBase + (uint32_t)(screen % 2 ? rules : intro));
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
