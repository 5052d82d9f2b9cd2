// Converted (European-form) test archives: their own layout, language
// variants, a word table and the trailer, all made up.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

// Builds made-up archives whose directory sits at the end of the file. A file's size follows from
// its entry number alone, and the layout packs those sizes into whole sectors. The writer then
// puts down file data, language variants, the word table, and last the directory rows with the
// trailer, each starting on a sector boundary. One running byte offset links these steps, so their
// order fixes the sector numbers recorded in the tables. Entry 0 comes to 1 + 3001 = 3002 bytes.
int32_t td_europe_size(int32_t entry)
{
    if (entry < 0 || entry >= DiscFileCount)
        return 0; // the spare rows
    if (entry % 97 == 50)
        return 0; // a file the European disc doesn't have: written empty
    if (entry % 61 == 7)
        return 4 * SectorBytes; // a few that fill their sectors exactly
    return 1 + (int32_t)(((uint32_t)entry * 7919u + 3001u) % 61440u);
}

// Start sectors are a running sum of sizes rounded up to sectors. An empty file adds nothing, so
// it shares its start sector with the row after it.
void td_europe_layout(int32_t files, DatEntry *rows)
{
    int32_t at = 0;
    for (int32_t e = 0; e < files; e++) {
        int32_t size = td_europe_size(e);
        rows[e] = {at, size};
        at += (size + SectorBytes - 1) / SectorBytes;
    }
}

// The language goes above the entry's low 16 bits, so entries below 0x10000 don't collide across
// languages.
uint8_t td_variant_byte(int32_t entry, int32_t language, int32_t offset)
{
    return td_byte(entry + language * 0x10000, offset ^ 0x55);
}

// Packs five terminated strings a word and returns the bytes used. A left-out text still takes its
// terminator, which keeps language l of word w at string 5 * w + l. Filling stops before the first
// string that doesn't fit.
int32_t td_make_words(char *buf, int32_t cap, int32_t words)
{
    static const char *const Lang[5] = {"ITEM", "OBJET", "DING", "COSA", "CASA"};
    int32_t n = 0;
    for (int32_t w = 0; w < words; w++) {
        for (int l = 0; l < 5; l++) {
            char text[32] = "";
            // Every tenth word has no Spanish text, every seventh no French.
            if (!(l == 4 && w % 10 == 9) && !(l == 1 && w % 7 == 3))
                std::snprintf(text, sizeof text, "%s %03d", Lang[l], w);
            int32_t len = (int32_t)std::strlen(text) + 1;
            if (n + len > cap)
                return n;
            std::memcpy(buf + n, text, (size_t)len);
            n += len;
        }
    }
    return n;
}

static void put32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}

// TdReal picks the value that matches the written data; anything else goes into the trailer as
// given, even if it disagrees.
static int32_t field(int32_t given, int32_t real)
{
    return given == TdReal ? real : given;
}

// The trailer's fields for a version, last byte at the end of out (32 bytes).
static int fill_trailer(uint8_t out[32], int32_t version, uint32_t hash, int32_t word_sector,
                        int32_t word_size, int32_t languages, int32_t files)
{
    put32(out, hash);
    put32(out + 4, (uint32_t)word_sector);
    put32(out + 8, (uint32_t)word_size);
    put32(out + 12, (uint32_t)languages);
    put32(out + 16, (uint32_t)files);
    put32(out + 20, (uint32_t)version);
    std::memcpy(out + 24, "ZPUSAIDX", 8);
    // Trailer length by version, counted back from the end: 16 bytes hold the file count, version
    // and mark, 20 add the language count, 28 the word table's sector and size, 32 the hash.
    static const int Bytes[7] = {32, 16, 20, 28, 28, 28, 32};
    return version >= 1 && version <= 6 ? Bytes[version] : 32;
}

int td_write_europe(const char *path, const TdEurope &form)
{
    if (form.files < 1 || form.files > DatIndexCount || form.language_count < 0)
        return 0;
    TdPart part;
    if (!td_part_open(&part, path))
        return 0;
    int32_t langs = form.version >= 2 ? form.language_count : 0;
    int32_t word_size = form.version >= 3 ? form.words_size : 0;
    // Eight bytes a file row, twenty a language row, and room for the longest trailer. Zeroed
    // memory leaves absent variants as 0.
    size_t table_bytes = (size_t)form.files * 8 + (size_t)langs * 20 + 32;
    uint8_t *table = (uint8_t *)std::calloc(1, table_bytes);
    DatEntry *rows = (DatEntry *)std::calloc((size_t)form.files, sizeof(DatEntry));
    int ok = table && rows;
    if (ok)
        td_europe_layout(form.files, rows);
    int64_t at = 0;
    for (int32_t e = 0; ok && e < form.files; e++) {
        ok = td_write_edges(part.fd, (int64_t)rows[e].sector * SectorBytes, rows[e].size, e, 0);
        at = ((int64_t)rows[e].sector + (rows[e].size + SectorBytes - 1) / SectorBytes) * SectorBytes;
    }
    for (int32_t i = 0; ok && i < langs; i++) {
        const TdLanguage &l = form.languages[i];
        uint8_t *row = table + (size_t)form.files * 8 + (size_t)i * 20;
        // Entry in the low 24 bits, kind in the top 8: {141, 1} gives 0x0100008D.
        put32(row, (uint32_t)(l.entry & 0xFFFFFF) | (uint32_t)l.kind << 24);
        int known = l.entry >= 0 && l.entry < form.files;
        int32_t size = known ? rows[l.entry].size : 0;
        for (int32_t lang = 1; ok && lang <= 4; lang++) {
            // Bit lang - 1 marks a variant, so 0x5 writes languages 1 and 3.
            if (!(l.present & (1 << (lang - 1))))
                continue;
            if (!known) {
                put32(row + lang * 4, (uint32_t)lang); // points at data, but no row of its own
                continue;
            }
            put32(row + lang * 4, (uint32_t)(at / SectorBytes));
            // Supplied data may be shorter than the entry but not longer, since the offset
            // advances by the entry's size.
            if (l.entry == form.variant_entry && form.variant_data)
                ok = form.variant_bytes >= 0 && form.variant_bytes <= size &&
                     td_write_at(part.fd, form.variant_data, (size_t)form.variant_bytes, at);
            else
                ok = td_write_edges(part.fd, at, size, l.entry, lang);
            at += (int64_t)(size + SectorBytes - 1) / SectorBytes * SectorBytes;
        }
    }
    int32_t word_sector = word_size > 0 ? (int32_t)(at / SectorBytes) : 0;
    if (ok && word_size > 0) {
        ok = td_write_at(part.fd, form.words, (size_t)word_size, at);
        at += (word_size + SectorBytes - 1) / SectorBytes * SectorBytes;
    }
    for (int32_t e = 0; ok && e < form.files; e++) {
        // Replacement rows change just the directory; the data stays where the computed layout put
        // it.
        const DatEntry &r = form.rows ? form.rows[e] : rows[e];
        put32(table + e * 8, (uint32_t)r.sector);
        put32(table + e * 8 + 4, (uint32_t)r.size);
    }
    if (ok) {
        uint8_t tail[32];
        int bytes = fill_trailer(tail, form.version, form.hash,
                                 field(form.word_sector_field, word_sector),
                                 field(form.word_size_field, word_size),
                                 field(form.languages_field, langs), field(form.files_field, form.files));
        size_t rows_bytes = (size_t)form.files * 8 + (size_t)langs * 20;
        // Short trailers drop their leading fields, so the kept tail follows the rows directly and
        // the mark ends the file.
        std::memcpy(table + rows_bytes, tail + 32 - bytes, (size_t)bytes);
        ok = td_write_at(part.fd, table, rows_bytes + (size_t)bytes, at);
    }
    std::free(table);
    std::free(rows);
    return td_part_finish(&part, path, ok);
}

int td_write_trailer_only(const char *path, int32_t length, int32_t version, int32_t files,
                          int32_t languages)
{
    if (length < 0)
        return 0;
    TdPart part;
    if (!td_part_open(&part, path))
        return 0;
    uint8_t tail[32];
    fill_trailer(tail, version, 0, 0, 0, languages, files);
    // A file under 32 bytes keeps the trailer's end: length 10 holds two version bytes and the
    // mark. The version doesn't shorten this trailer.
    int32_t bytes = length < 32 ? length : 32;
    int ok = ftruncate(part.fd, length) == 0 &&
             td_write_at(part.fd, tail + 32 - bytes, (size_t)bytes, length - bytes);
    return td_part_finish(&part, path, ok);
}

// The standard set's language rows: the mode texts, a sound bank, the interface
// and menu pictures, and one text with only French and Italian variants.
const TdLanguage TdEuropeLanguages[TdEuropeLanguageCount] = {
    {141, 1}, {142, 1}, {143, 1}, {144, 1}, {145, 1}, {146, 1}, {147, 1},
    {148, 1}, {149, 1}, {150, 1, 0x5}, {151, 1}, {152, 1}, {273, 2},
    {311, 4}, {312, 3}, {313, 4},
};

int td_write_europe_set(const char *outdir)
{
    char path[1100];
    static char words[TdEuropeWordCount * 5 * 16];
    TdEurope v1;
    v1.version = 1;
    TdEurope v6;
    v6.languages = TdEuropeLanguages;
    v6.language_count = TdEuropeLanguageCount;
    v6.words = words;
    v6.words_size = td_make_words(words, (int32_t)sizeof words, TdEuropeWordCount);
    const TdEurope *const set[2] = {&v1, &v6};
    for (const TdEurope *s : set) {
        std::snprintf(path, sizeof path, "%s/europe-v%d", outdir, s->version);
        // The result is ignored, so an existing directory doesn't stop the set.
        mkdir(path, 0755);
        std::snprintf(path, sizeof path, "%s/europe-v%d/ZIBBPLOM.DAT", outdir, s->version);
        if (!td_write_europe(path, *s))
            return 0;
    }
    return 1;
}
