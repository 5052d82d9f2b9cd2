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
#include "platform/data/pal_mode_roots.inc"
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

// A kind's words in one language: its name (the level select's name of its mode kind, or the
// boss fight's), three lines of how it is played (the start page shows the first two, the rules
// page all three), and the two pages' accept lines, which show the accept button's picture
// (byte 252), the button that turns the pages. Language 0 is English, then French, German,
// Italian and Spanish; the European disc's copies keep each row's place, colour and centring, so
// that every English row pairs with its translation.
struct KindWords {
    int32_t kind;
    const char *name[5], *how[5][3];
};
const char *const AcceptStart[5] = {"PRESS \xFC TO START", "APPUIE SUR \xFC POUR JOUER", "DRUECKE \xFC ZUM START",
                                     "PREMI \xFC PER INIZIARE", "PULSA \xFC PARA EMPEZAR"};
const char *const AcceptRules[5] = {"PRESS \xFC TO GO ON", "APPUIE SUR \xFC POUR CONTINUER", "DRUECKE \xFC FUER WEITER",
                                     "PREMI \xFC PER CONTINUARE", "PULSA \xFC PARA SEGUIR"};
#define SAME(n) {n, n, n, n, n}
const KindWords Words[] = {
    {259, SAME("MEDIEVAL MAYHEM"),
     {{"BURST THE BALLOONS", "OF YOUR OWN COLOUR", "STRIKE THE BOXES FOR POWER-UPS"},
      {"FAIS ECLATER LES BALLONS", "DE TA COULEUR", "FRAPPE LES BOITES A BONUS"},
      {"LASS DIE BALLONS PLATZEN", "IN DEINER FARBE", "TRIFF DIE KISTEN FUER EXTRAS"},
      {"FAI SCOPPIARE I PALLONCINI", "DEL TUO COLORE", "COLPISCI LE CASSE PER I BONUS"},
      {"REVIENTA LOS GLOBOS", "DE TU COLOR", "GOLPEA LAS CAJAS PARA MEJORAS"}}},
    {260, SAME("CRATE CRUSH"),
     {{"PICK UP THE CRATES", "AND THROW THEM AT THE OTHERS", "THE LAST HERO STANDING WINS"},
      {"RAMASSE LES CAISSES", "ET LANCE-LES SUR LES AUTRES", "LE DERNIER DEBOUT GAGNE"},
      {"HEB DIE KISTEN AUF", "UND WIRF SIE AUF DIE ANDEREN", "WER ZULETZT STEHT GEWINNT"},
      {"RACCOGLI LE CASSE", "E LANCIALE CONTRO GLI ALTRI", "VINCE L'ULTIMO IN PIEDI"},
      {"RECOGE LAS CAJAS", "Y LANZALAS A LOS DEMAS", "GANA EL ULTIMO EN PIE"}}},
    {261, {"BOSS FIGHT", "COMBAT DE BOSS", "BOSSKAMPF", "SCONTRO COL BOSS", "COMBATE FINAL"},
     {{"THROW THE CRATES", "AT THE BOSS", "KEEP CLEAR OF THE PITS"},
      {"LANCE LES CAISSES", "SUR LE BOSS", "EVITE LES TROUS"},
      {"WIRF DIE KISTEN", "AUF DEN BOSS", "MEIDE DIE GRUBEN"},
      {"LANCIA LE CASSE", "CONTRO IL BOSS", "STAI LONTANO DALLE FOSSE"},
      {"LANZA LAS CAJAS", "AL JEFE", "EVITA LOS FOSOS"}}},
    {262, SAME("TANK WARS"),
     {{"DRIVE YOUR TANK", "AND SHOOT THE OTHERS", "PICK UP WEAPONS ON THE WAY"},
      {"CONDUIS TON TANK", "ET TIRE SUR LES AUTRES", "RAMASSE DES ARMES EN ROUTE"},
      {"FAHR DEINEN PANZER", "UND SCHIESS AUF DIE ANDEREN", "SAMMLE UNTERWEGS WAFFEN"},
      {"GUIDA IL TUO CARRO", "E SPARA AGLI ALTRI", "RACCOGLI ARMI PER STRADA"},
      {"CONDUCE TU TANQUE", "Y DISPARA A LOS DEMAS", "RECOGE ARMAS POR EL CAMINO"}}},
    {263, SAME("POGO PANDEMONIUM"),
     {{"HOP TO PAINT THE TILES", "IN YOUR COLOUR", "THE MOST TILES WINS"},
      {"SAUTE POUR PEINDRE LES DALLES", "DE TA COULEUR", "LE PLUS DE DALLES GAGNE"},
      {"SPRING UND MALE DIE FLIESEN", "IN DEINER FARBE", "DIE MEISTEN FLIESEN GEWINNEN"},
      {"SALTA E DIPINGI LE PIASTRELLE", "DEL TUO COLORE", "VINCE CHI NE HA DI PIU"},
      {"SALTA Y PINTA LAS BALDOSAS", "DE TU COLOR", "GANA QUIEN TENGA MAS"}}},
    {264, SAME("VIZIRAVIV"),
     {{"KEEP THE BALLS", "OUT OF YOUR GOAL", "THE LAST HERO WITH GOALS WINS"},
      {"GARDE LES BALLES", "HORS DE TES BUTS", "LE DERNIER AVEC DES BUTS GAGNE"},
      {"HALTE DIE BAELLE", "AUS DEINEM TOR", "WER ZULETZT TORE HAT GEWINNT"},
      {"TIENI LE PALLE", "FUORI DALLA TUA PORTA", "VINCE L'ULTIMO CON LE PORTE"},
      {"MANTEN LAS BOLAS", "FUERA DE TU PORTERIA", "GANA EL ULTIMO CON PORTERIA"}}},
    {265, SAME("POLAR PUSH"),
     {{"PUSH THE OTHERS", "OFF THE ICE", "THE LAST HERO ON THE ICE WINS"},
      {"POUSSE LES AUTRES", "HORS DE LA GLACE", "LE DERNIER SUR LA GLACE GAGNE"},
      {"SCHIEB DIE ANDEREN", "VOM EIS", "DER LETZTE AUF DEM EIS GEWINNT"},
      {"SPINGI GLI ALTRI", "FUORI DAL GHIACCIO", "VINCE L'ULTIMO SUL GHIACCIO"},
      {"EMPUJA A LOS DEMAS", "FUERA DEL HIELO", "GANA EL ULTIMO EN EL HIELO"}}},
    {266, SAME("ZIBBO DASH"),
     {{"RACE ROUND THE TRACK", "FOR TEN LAPS", "PICK UP BOOSTS AND MISSILES"},
      {"FAIS LA COURSE SUR LA PISTE", "PENDANT DIX TOURS", "PRENDS TURBOS ET MISSILES"},
      {"FAHR UM DIE STRECKE", "ZEHN RUNDEN LANG", "SAMMLE TURBOS UND RAKETEN"},
      {"CORRI SULLA PISTA", "PER DIECI GIRI", "PRENDI TURBO E MISSILI"},
      {"CORRE EN LA PISTA", "DURANTE DIEZ VUELTAS", "COGE TURBOS Y MISILES"}}},
    {267, SAME("MEDIEVAL MAYHEM"),
     {{"THROW THE GEMS", "INTO THE GOAL", "THE MOST GEMS WINS"},
      {"LANCE LES GEMMES", "DANS LE BUT", "LE PLUS DE GEMMES GAGNE"},
      {"WIRF DIE EDELSTEINE", "INS TOR", "DIE MEISTEN STEINE GEWINNEN"},
      {"LANCIA LE GEMME", "NELLA PORTA", "VINCE CHI HA PIU GEMME"},
      {"LANZA LAS GEMAS", "A LA PORTERIA", "GANA QUIEN TENGA MAS GEMAS"}}},
    {268, {"BOSS FIGHT", "COMBAT DE BOSS", "BOSSKAMPF", "SCONTRO COL BOSS", "COMBATE FINAL"},
     {{"FLY TO THE END", "THEN BEAT THE BOSS", "DODGE ITS MISSILES"},
      {"VOLE JUSQU'AU BOUT", "PUIS BATS LE BOSS", "EVITE SES MISSILES"},
      {"FLIEG BIS ZUM ENDE", "UND BESIEGE DEN BOSS", "WEICH SEINEN RAKETEN AUS"},
      {"VOLA FINO ALLA FINE", "POI BATTI IL BOSS", "SCHIVA I SUOI MISSILI"},
      {"VUELA HASTA EL FINAL", "Y VENCE AL JEFE", "ESQUIVA SUS MISILES"}}},
    {269, SAME("MEDIEVAL MAYHEM"),
     {{"ROLL THE BARRELS", "AT THE OTHERS", "KEEP CLEAR OF THE FIRES"},
      {"ROULE LES TONNEAUX", "VERS LES AUTRES", "EVITE LES FEUX"},
      {"ROLL DIE FAESSER", "AUF DIE ANDEREN", "MEIDE DAS FEUER"},
      {"FAI ROTOLARE I BARILI", "CONTRO GLI ALTRI", "STAI LONTANO DAL FUOCO"},
      {"RUEDA LOS BARRILES", "HACIA LOS DEMAS", "EVITA EL FUEGO"}}},
    {270, SAME("MEDIEVAL MAYHEM"),
     {{"SWING YOUR MALLET", "AND KNOCK THE OTHERS DOWN", "THE MOST HITS WINS"},
      {"FRAPPE AVEC TON MAILLET", "ET RENVERSE LES AUTRES", "LE PLUS DE COUPS GAGNE"},
      {"SCHWING DEINEN HAMMER", "UND HAU DIE ANDEREN UM", "DIE MEISTEN TREFFER GEWINNEN"},
      {"AGITA IL TUO MARTELLO", "E ABBATTI GLI ALTRI", "VINCE CHI COLPISCE DI PIU"},
      {"BLANDE TU MAZO", "Y DERRIBA A LOS DEMAS", "GANA QUIEN GOLPEE MAS"}}},
};
#undef SAME

const KindWords &words_of(int32_t kind)
{
    for (const KindWords &w : Words)
        if (w.kind == kind)
            return w;
    return Words[1];
}

// A page: the box, the name, the lines and the accept line; the rows' y are from the menu's top
// (112), the box 40 to 264 below it and 448 of the screen's 512 pixels wide.
int32_t page_rows(const KindWords &w, int32_t language, int32_t lines, const char *accept, TdModeRow *rows)
{
    int32_t n = 0;
    rows[n++] = {4, 0, 448, 1, "", 0, 0, 0, 40, 264, 0};
    rows[n++] = {3, 0, 60, 1, w.name[language], 1, 0, 0, 0, 0, 0};
    for (int32_t i = 0; i < lines; i++)
        rows[n++] = {3, 0, (int16_t)(108 + 40 * i), 1, w.how[language][i], 0, 0, 0, 0, 0, 0};
    rows[n++] = {3, 0, 232, 1, accept, 4, 0, 0, 0, 0, 0};
    return n;
}

// A kind's pages in a layout at its base: the start page and the rules page, each a list, and
// the two screens' tables; intro and rules get their screens' offsets.
int32_t lay_kind_pages(uint8_t *buf, int32_t kind, int32_t europe, int32_t language, uint32_t base, int32_t *intro,
                       int32_t *rules)
{
    const KindWords &w = words_of(kind);
    TdModeRow start[TdModePageRows], rule[TdModePageRows];
    const TdModeRow *const lists[2] = {start, rule};
    const int32_t counts[2] = {page_rows(w, language, 2, AcceptStart[language], start),
                               page_rows(w, language, 3, AcceptRules[language], rule)};
    int32_t text_at[2 * TdModePageRows];
    int32_t at = lay_strings(buf, lists, counts, 2, text_at);
    put32(buf + at, 1); // a plain word: the items begin here
    at += 4;
    const int32_t first = at;
    at = lay_list(buf, europe, start, counts[0], text_at, base, at);
    const int32_t second = at;
    at = lay_list(buf, europe, rule, counts[1], text_at + counts[0], base, at);
    *intro = at;
    put32(buf + at, base + (uint32_t)first);
    at += 8; // and a 0 that ends the screen's table
    *rules = at;
    put32(buf + at, base + (uint32_t)second);
    return at + 8;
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


// The start page closes on the accept button (Cross), whose picture the text shows (byte 252).
int32_t td_mode_start_page(int32_t kind, int32_t language, TdModeRow *rows)
{
    if (language < 0 || language > 4)
        return 0;
    return page_rows(words_of(kind), language, 2, AcceptStart[language], rows);
}

int32_t td_mode_rules_page(int32_t kind, int32_t language, TdModeRow *rows)
{
    if (language < 0 || language > 4)
        return 0;
    return page_rows(words_of(kind), language, 3, AcceptRules[language], rows);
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
    if (lay_kind_pages(buf, kind, 0, 0, ModeTextUsaBase, &intro, &rules) > first)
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
// base, the kind's start and rules pages in the language as every level's screens (as the USA
// file's), each level's root at the language's European root.
int32_t td_mode_text_europe_write(uint8_t *buf, int32_t room, int32_t kind, int32_t language)
{
    if (language < 0 || language > 4)
        return 0;
    constexpr uint32_t Base = 0x800AECB0u;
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
    int32_t intro = 0, rules = 0;
    if (lay_kind_pages(buf, kind, 1, language, Base, &intro, &rules) > first)
        return 0;
    for (int32_t level = 0; level < ModeTextLevels; level++)
        if (level_mode_kind(level) == kind && EuropeRoots[language][level] && PauseMenuOffsets[level])
            for (int32_t screen = 0; screen < 9; screen++)
                put32(buf + EuropeRoots[language][level] + 4 * screen, Base + (uint32_t)(screen % 2 ? rules : intro));
    return size;
}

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
