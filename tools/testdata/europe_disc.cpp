// The project's European test disc, made from the USA test archive.
//
// Its files lie as the European tables say (platform/data/pal_tables.cpp): every USA entry that has a
// European counterpart in entry order, each on sectors of its own; then the language variants;
// then the three word files. The tables' kinds choose what each file is: a font (kind 1) or an
// interface (kind 2) holds the USA file's pictures in the European order, so that reordering
// puts the USA file back; the mode text files are in the European layout in every language;
// every other file is the USA file. The boot program holds the first 43 words. The sectors,
// sizes, offsets and check values that follow from this are the tables' own, and a test keeps
// the two agreeing (td_print_europe_tables writes the tables anew).
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/level/levelload.h"
#include "platform/data/pal.h"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

const char *const TdEuropeWords[PalStringCount][5] = {
#include "tools/testdata/europe_words.inc"
};

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int32_t Sector = 2048;
constexpr int32_t ProgramWords = 43, FirstFileWords = 23, ScrambledWords = 20, ThirdFileWords = 53;
constexpr int32_t ScrambledBefore = 15; // the scrambled file's words that lie in its scrambled part

uint32_t get32(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
void set32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (uint8_t)(v >> (8 * i));
}
void set16(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

int kind_of(int32_t row)
{
    return row >= 0 && row < PalFileCount ? PalFiles[row].kind : -1;
}

// A picture file's pictures: where each starts, and where the last ends.
bool pictures_of(const Bytes &f, std::vector<size_t> *at)
{
    if (f.size() < 32 || get32(f.data()) != 8)
        return false;
    uint32_t n = f[8] | f[9] << 8;
    size_t pos = get32(f.data() + 12) + 12;
    at->clear();
    for (uint32_t i = 0; i <= n; i++) {
        at->push_back(pos);
        if (i == n)
            break;
        if (pos + 20 > f.size())
            return false;
        pos += 20 + (size_t)(f[pos] | f[pos + 1] << 8) * (f[pos + 2] | f[pos + 3] << 8) * 2;
        if (pos > f.size())
            return false;
    }
    return true;
}

// The European file that the order makes into the USA file u: European picture k is the USA
// picture at the first place the order names k, or, unnamed, after the ordered ones in turn.
bool europe_pictures(const Bytes &u, const int16_t *order, int32_t count, Bytes *e)
{
    std::vector<size_t> at;
    if (!pictures_of(u, &at))
        return false;
    int32_t n = (int32_t)at.size() - 1;
    std::vector<int32_t> from;
    int32_t distinct = 0;
    std::vector<int32_t> first_place(1024, -1);
    for (int32_t j = 0; j < count; j++)
        if (order[j] >= 0 && first_place[order[j]] < 0) {
            first_place[order[j]] = j;
            distinct++;
        }
    int32_t m = n - count + distinct; // the European file's picture count
    if (m <= 0 || m > 1024)
        return false;
    int32_t unnamed = 0;
    for (int32_t k = 0; k < m; k++)
        from.push_back(first_place[k] >= 0 ? first_place[k] : count + unnamed++);
    if (count + unnamed != n)
        return false;
    size_t first = at[0];
    e->assign(u.begin(), u.begin() + (long)first);
    for (int32_t k = 0; k < m; k++)
        e->insert(e->end(), u.begin() + (long)at[from[k]], u.begin() + (long)at[from[k] + 1]);
    e->insert(e->end(), u.begin() + (long)at[n], u.end());
    set32(e->data() + 4, (uint32_t)e->size());
    set16(e->data() + 8, (uint32_t)m);
    return true;
}

// The European main-menu picture file of the USA one: USA picture j at its European number
// (PalPicturesOrder), the language versions of a picture with words copies of it (every
// language's the English words here), and every other European picture a clear 4 x 1 one.
bool europe_menu_pictures(const Bytes &u, Bytes *e)
{
    std::vector<size_t> at;
    if (!pictures_of(u, &at))
        return false;
    const int32_t n = (int32_t)at.size() - 1;
    int32_t m = 0;
    std::vector<int32_t> from(1024, -1);
    for (int32_t j = 0; j < PalPicturesCount && j < n; j++) {
        const int32_t k = PalPicturesOrder[j];
        if (k < 0 || k >= 1024)
            return false;
        from[(size_t)k] = j;
        m = k + 1 > m ? k + 1 : m;
    }
    for (int32_t j = 0; j < PalPicturesCount && j < n; j++)
        for (int32_t l = 0; l < 5 && PalPicturesLanguage[j] >= 0; l++) {
            const int32_t k = PalPicturesLanguage[j] + l;
            if (k >= 1024)
                return false;
            if (from[(size_t)k] < 0)
                from[(size_t)k] = j;
            m = k + 1 > m ? k + 1 : m;
        }
    static const uint8_t clear[20 + 4] = {1, 0, 1, 0};
    e->assign(u.begin(), u.begin() + (long)at[0]);
    for (int32_t k = 0; k < m; k++) {
        const int32_t j = from[(size_t)k];
        if (j < 0)
            e->insert(e->end(), clear, clear + sizeof clear);
        else
            e->insert(e->end(), u.begin() + (long)at[(size_t)j], u.begin() + (long)at[(size_t)j + 1]);
    }
    e->insert(e->end(), u.begin() + (long)at[(size_t)n], u.end());
    set32(e->data() + 4, (uint32_t)e->size());
    set16(e->data() + 8, (uint32_t)m);
    // The colour tables' offset (from byte 16) moves with the pictures.
    set32(e->data() + 16, get32(u.data() + 16) + (uint32_t)(e->size() - u.size()));
    return true;
}

// The interface variant of a language: the European interface with every pixel byte changed
// by the language, so that each language's pictures differ.
Bytes interface_variant(const Bytes &e, int32_t language)
{
    Bytes v = e;
    std::vector<size_t> at;
    if (!pictures_of(v, &at))
        return v;
    for (size_t i = 0; i + 1 < at.size(); i++)
        for (size_t b = at[i] + 20; b < at[i + 1]; b++)
            v[b] = (uint8_t)(v[b] ^ (0x11 * (language + 1)));
    return v;
}

int32_t mode_kind_of(int32_t entry)
{
    for (int32_t k = 0; k < MODE_KIND_COUNT; k++)
        if (ModeTextTables[0][k] == entry)
            return MODE_KIND_FIRST + k;
    return -1;
}

bool mode_text(int32_t entry, int32_t language, Bytes *out)
{
    out->assign(16384, 0);
    int32_t n = td_mode_text_europe_write(out->data(), (int32_t)out->size(), mode_kind_of(entry), language);
    out->resize((size_t)n);
    return n > 0;
}

// The European file of a USA entry, in English.
bool europe_file(int32_t e, const Bytes &usa, Bytes *out)
{
    if (mode_kind_of(e) >= 0)
        return mode_text(e, 0, out);
    if (kind_of(e) == PAL_FONT)
        return europe_pictures(usa, PalFontOrder, PalFontOrderCount, out);
    if (kind_of(e) == PAL_INTERFACE)
        return europe_pictures(usa, PalInterfaceOrder, PalInterfaceOrderCount, out);
    if (kind_of(e) == PAL_PICTURES)
        return europe_menu_pictures(usa, out);
    *out = usa;
    return true;
}

bool language_file(int32_t e, int32_t kind, int32_t language, const Bytes &english, Bytes *out)
{
    if (kind == PAL_LANG_TEXT)
        return mode_text(e, language, out);
    if (kind == PAL_LANG_INTERFACE) {
        *out = interface_variant(english, language);
        return true;
    }
    *out = english;
    return true;
}

struct Layout {
    Bytes dat;
    void put(const Bytes &f, uint32_t *sector)
    {
        *sector = (uint32_t)(dat.size() / Sector);
        dat.insert(dat.end(), f.begin(), f.end());
        dat.resize((dat.size() + Sector - 1) / Sector * Sector, 0);
    }
};

// A word file: made-up bytes (never 0), the words' five texts one after another from `from`
// (the scrambled file's last words from its plain part on), then a few more made-up bytes.
Bytes word_file(int32_t first, int32_t count, uint32_t from, uint32_t plain_from, int32_t before, PalString *rows,
                int32_t seed)
{
    Bytes f;
    uint32_t at = from;
    auto place = [&](int32_t w) {
        for (int32_t t = 0; t < 5; t++) {
            const char *text = TdEuropeWords[w][t];
            size_t n = std::strlen(text) + 1;
            if (f.size() < at + n)
                f.resize(at + n, 0);
            std::memcpy(f.data() + at, text, n);
            rows[w].offset[t] = at;
            at += (uint32_t)n;
        }
    };
    for (int32_t i = 0; i < count; i++) {
        if (i == before)
            at = plain_from;
        place(first + i);
    }
    size_t texts_end = f.size();
    f.resize(texts_end + 0x40, 0);
    // Made-up bytes everywhere the texts aren't.
    std::vector<uint8_t> used(f.size(), 0);
    for (int32_t i = 0; i < count; i++)
        for (int32_t t = 0; t < 5; t++) {
            uint32_t o = rows[first + i].offset[t];
            for (size_t k = 0; k <= std::strlen(TdEuropeWords[first + i][t]); k++)
                used[o + k] = 1;
        }
    for (size_t k = 0; k < f.size(); k++)
        if (!used[k])
            f[k] = (uint8_t)(td_byte(seed, (int32_t)k) | 1);
    return f;
}

} // namespace

int td_europe_picture_row(int32_t row)
{
    int k = kind_of(row);
    return k == PAL_FONT || k == PAL_INTERFACE || k == PAL_PICTURES;
}

int td_europe_blank(int32_t row, int32_t i)
{
    return kind_of(row) == PAL_INTERFACE && i >= 34 && i < 38;
}

int td_europe_font_repeat(int32_t row, int32_t i)
{
    return kind_of(row) == PAL_FONT && i == 28;
}

int td_europe_disc_make(const char *usa, TdEuropeDisc *disc)
{
    std::memset(disc, 0, sizeof *disc);
    std::FILE *in = std::fopen(usa, "rb");
    if (!in)
        return 0;
    Layout lay;
    bool ok = true;
    std::vector<Bytes> english(PalFileCount);
    for (int32_t e = 0; ok && e < PalFileCount; e++) {
        PalFile &row = disc->files[e];
        row.kind = PalFiles[e].kind;
        if (row.kind == PAL_EMPTY)
            continue;
        Bytes u((size_t)DatIndex[e].size);
        ok = std::fseek(in, (long)DatIndex[e].sector * Sector, SEEK_SET) == 0 &&
             std::fread(u.data(), 1, u.size(), in) == u.size() && europe_file(e, u, &english[e]);
        if (!ok)
            std::fprintf(stderr, "make-test-data: the European file of entry %d can't be made\n", e);
        uint32_t sector = 0;
        lay.put(english[e], &sector);
        row.sector = (int32_t)sector;
        row.size = (uint32_t)english[e].size();
    }
    std::fclose(in);
    for (int32_t i = 0; ok && i < PalLanguageFileCount; i++) {
        PalLanguageFile &l = disc->languages[i];
        l.entry = PalLanguageFiles[i].entry;
        l.kind = PalLanguageFiles[i].kind;
        for (int32_t v = 0; ok && v < 4; v++) {
            Bytes f;
            ok = language_file(l.entry, l.kind, v + 1, english[l.entry], &f);
            lay.put(f, &l.variant[v].sector);
            l.variant[v].size = (uint32_t)f.size();
        }
    }
    // The words: 43 in the boot program, then the three word files.
    PalString *w = disc->strings;
    Bytes exe = word_file(0, ProgramWords, 0x800, 0, -1, w, 4000);
    exe.resize((exe.size() + Sector - 1) / Sector * Sector, 0x5E);
    struct File {
        int32_t first, count, overlay, scrambled;
        uint32_t from, plain_from;
        int32_t before;
    } files[3] = {
        {ProgramWords, FirstFileWords, 991, 0, 0x100, 0, -1},
        {ProgramWords + FirstFileWords, ScrambledWords, 721, 1, 0x200, PalScrambledBytes + 0x40, ScrambledBefore},
        {ProgramWords + FirstFileWords + ScrambledWords, ThirdFileWords, -2, 0, 0, 0, -1},
    };
    for (int32_t i = 0; i < ProgramWords; i++) {
        w[i].source = -1;
        w[i].source_size = (uint32_t)exe.size();
        w[i].overlay = -1;
    }
    for (const File &f : files) {
        Bytes b = word_file(f.first, f.count, f.from, f.plain_from, f.before, w, 4001 + f.overlay);
        if (f.scrambled)
            for (size_t k = 0; k < b.size() && k < (size_t)PalScrambledBytes; k++)
                b[k] ^= TdEuropeKey[k & 1];
        uint32_t sector = 0;
        lay.put(b, &sector);
        for (int32_t i = f.first; i < f.first + f.count; i++) {
            w[i].source = (int32_t)sector;
            w[i].source_size = (uint32_t)b.size();
            w[i].overlay = f.overlay;
            w[i].scrambled = f.scrambled;
        }
    }
    if (!ok)
        return 0;
    disc->dat_size = lay.dat.size();
    disc->dat = (uint8_t *)std::malloc(lay.dat.size());
    disc->exe_size = (uint32_t)exe.size();
    disc->exe = (uint8_t *)std::malloc(exe.size());
    if (!disc->dat || !disc->exe) {
        td_europe_disc_free(disc);
        return 0;
    }
    std::memcpy(disc->dat, lay.dat.data(), lay.dat.size());
    std::memcpy(disc->exe, exe.data(), exe.size());
    disc->dat_crc = (uint32_t)crc32(0L, disc->dat, (uInt)disc->dat_size);
    disc->exe_crc = (uint32_t)crc32(0L, disc->exe, disc->exe_size);
    return 1;
}

void td_europe_disc_free(TdEuropeDisc *disc)
{
    std::free(disc->dat);
    std::free(disc->exe);
    disc->dat = disc->exe = nullptr;
}

int td_write_europe_disc(const char *outdir)
{
    std::string out = outdir, usa = out + "/usa/ZIBBPLOM.DAT", dir = out + "/europe-disc";
    TdEuropeDisc disc;
    if (!td_europe_disc_make(usa.c_str(), &disc))
        return 0;
    mkdir(dir.c_str(), 0755);
    bool ok = true;
    const struct {
        std::string path;
        const uint8_t *data;
        uint64_t size;
    } files[2] = {{dir + "/ZIBBPLOM.DAT", disc.dat, disc.dat_size}, {dir + "/QTRE_379.15", disc.exe, disc.exe_size}};
    for (const auto &f : files) {
        TdPart part;
        ok = ok && td_part_open(&part, f.path.c_str()) &&
             td_part_finish(&part, f.path.c_str(), td_write_at(part.fd, f.data, (size_t)f.size, 0));
    }
    td_europe_disc_free(&disc);
    // The image: the archive in its folder and the boot program in the root, both linked in.
    std::string root = out + "/europe-disc-root", iso = out + "/europe-disc.iso";
    std::string command = "rm -rf '" + root + "' && mkdir -p '" + root + "/ZIBBPLOM' && ln -s '" + dir +
                          "/ZIBBPLOM.DAT' '" + root + "/ZIBBPLOM/ZIBBPLOM.DAT' && ln -s '" + dir +
                          "/QTRE_379.15' '" + root + "/QTRE_379.15' && genisoimage -quiet -f -o '" + iso +
                          ".part' '" + root + "' 2>/dev/null && mv '" + iso + ".part' '" + iso + "'";
    ok = ok && std::system(command.c_str()) == 0;
    if (!ok)
        std::fprintf(stderr, "make-test-data: the European test disc can't be written in %s\n", outdir);
    return ok;
}

void td_print_europe_tables(const TdEuropeDisc *d, std::FILE *o)
{
    std::fprintf(o, "%s",
                 "// The European disc's tables: its layout, its language files, its words and its pictures' order.\n"
                 "//\n"
                 "// The two picture orders and the counts are the disc's own. Everything else was measured from\n"
                 "// the European disc, which this project has not got: the values below are this project's own\n"
                 "// European test disc's (tools/testdata/europe_disc.cpp), whose files are the USA test archive's.\n"
                 "// The kinds choose which files are fonts, interfaces and missing; the sectors, sizes, word\n"
                 "// offsets and check values follow from the test disc, and `make-test-data --europe-tables OUTDIR`\n"
                 "// writes this file anew when the test data changes.\n"
                 "#include \"platform/data/pal_tables.h\"\n\n");
    std::fprintf(o, "const uint64_t PalDatSize = %lluull;\nconst uint32_t PalDatCrc = 0x%08Xu;\n",
                 (unsigned long long)d->dat_size, d->dat_crc);
    std::fprintf(o, "const uint32_t PalExeSize = %uu;\nconst uint32_t PalExeCrc = 0x%08Xu;\n", d->exe_size, d->exe_crc);
    std::fprintf(o, "const uint8_t PalScrambleKey[2] = {0x%02X, 0x%02X};\n\n", TdEuropeKey[0], TdEuropeKey[1]);
    std::fprintf(o, "// 0 to 27, 16 again, 29 to 46, 50 to 98, 107 to 115, 117, 116, 118, 119.\n"
                    "const int16_t PalFontOrder[PalFontOrderCount] = {\n");
    for (int32_t i = 0; i < PalFontOrderCount; i += 16) {
        std::fprintf(o, "   ");
        for (int32_t k = i; k < i + 16 && k < PalFontOrderCount; k++)
            std::fprintf(o, " %d,", PalFontOrder[k]);
        std::fprintf(o, "\n");
    }
    std::fprintf(o, "};\n\n// 0 to 33, four blanks, 34 to 41.\nconst int16_t PalInterfaceOrder[PalInterfaceOrderCount] = {\n");
    for (int32_t i = 0; i < PalInterfaceOrderCount; i += 16) {
        std::fprintf(o, "   ");
        for (int32_t k = i; k < i + 16 && k < PalInterfaceOrderCount; k++)
            std::fprintf(o, " %d,", PalInterfaceOrder[k]);
        std::fprintf(o, "\n");
    }
    std::fprintf(o, "};\n\n// {sector, size, kind} per USA entry.\nconst PalFile PalFiles[PalFileCount] = {\n");
    for (int32_t e = 0; e < PalFileCount; e++)
        std::fprintf(o, "    {%d, %u, %d, {}}, // %03X\n", d->files[e].sector, d->files[e].size, d->files[e].kind, e);
    std::fprintf(o, "};\n\n// {entry, kind, 0, {French, German, Italian, Spanish: {sector, size}}}.\n"
                    "const PalLanguageFile PalLanguageFiles[PalLanguageFileCount] = {\n");
    for (const PalLanguageFile &l : d->languages) {
        std::fprintf(o, "    {%u, %u, 0, {", l.entry, l.kind);
        for (int32_t v = 0; v < 4; v++)
            std::fprintf(o, "%s{%u, %u}", v ? ", " : "", l.variant[v].sector, l.variant[v].size);
        std::fprintf(o, "}},\n");
    }
    std::fprintf(o, "};\n\n// {source, source size, {English, French, German, Italian, Spanish}, overlay, scrambled}:\n"
                    "// 43 words of the boot program, 23 of the first word file, 20 of the scrambled one, 53 of the\n"
                    "// third.\nconst PalString PalStrings[PalStringCount] = {\n");
    for (int32_t i = 0; i < PalStringCount; i++) {
        const PalString &s = d->strings[i];
        std::fprintf(o, "    {%d, %u, {%u, %u, %u, %u, %u}, %d, %d}, // ", s.source, s.source_size, s.offset[0],
                     s.offset[1], s.offset[2], s.offset[3], s.offset[4], s.overlay, s.scrambled);
        for (const char *p = TdEuropeWords[i][0]; *p; p++)
            std::fputc((uint8_t)*p >= 0x20 && (uint8_t)*p < 0x7F ? *p : ' ', o);
        std::fprintf(o, "\n");
    }
    std::fprintf(o, "};\n");
}
