// Pairing the English mode texts with their translations. The language's copy of the file
// has the same screens with other strings (and often other row counts); for each screen of
// each level of the mode, the texts of both files are collected in row order with a key (their
// colour index and whether they are centred), and a weighted longest common subsequence of the
// keys decides which English text each translated one stands for.
#include <cstdlib>
#include <cstring>

#include "game/core/bytes.h"
#include "game/core/ovlsection.h"
#include "game/shell/gameinfo.h"
#include "game/text/modetext.h"
#include "platform/data/archive.h"
#include "platform/data/pal.h"
#include "platform/platform_host.h"

// Fills MapFrom and MapTo with matching string pointers, the first into ModeTextBuffer and the
// second into HeardText, so that ModeTextHeard can swap one for the other. ModeTextLanguage works
// out which mode an archive entry belongs to and hands that language's copy to mode_text_heard,
// which walks the levels and screens. For each screen, screen_strings gathers both files' texts
// into SetE and SetF, and pair_screen aligns them and appends the pairs. The English file must
// already be loaded and scanned, because ModeTextLen and ModeTextSend are read here as they stand.
OVL_GAME const char *MapFrom[ModeTextMapMax];
OVL_GAME const char *MapTo[ModeTextMapMax];
OVL_GAME int32_t MapCount;
OVL_GAME uint8_t *HeardText;
OVL_GAME int32_t HeardLen;
OVL_GAME int32_t HeardSend;
OVL_GAME static uint8_t HeardTarget[ModeTextWords];
OVL_GAME static uint8_t HeardRecord[ModeTextWords];

// The alignment's work space.
OVL_GAME static const char *SetE[ModeTextPairMax], *SetF[ModeTextPairMax];
OVL_GAME static uint16_t KeysE[ModeTextPairMax], KeysF[ModeTextPairMax];
OVL_GAME static uint16_t Run[ModeTextPairMax + 1][ModeTextPairMax + 1];

constexpr int32_t ListRecordsMax = 39;

// The lookup compares addresses, not characters: the pointer must be the very one list_strings
// recorded. Pointers from outside ModeTextBuffer, null included, come back unchanged.
const char *ModeTextHeard(const char *text)
{
    const uint8_t *p = (const uint8_t *)text;
    if (!text || p < ModeTextBuffer || p >= ModeTextBuffer + ModeTextBufferBytes)
        return text;
    for (int32_t i = 0; i < MapCount; i++)
        if (MapFrom[i] == text)
            return MapTo[i];
    return text;
}

// Appends to the n texts already gathered and returns the new count, so several lists can share
// one array. The list is an offset into the file; one that falls inside the string area adds
// nothing.
int32_t list_strings(const uint8_t *file, int32_t size, int32_t strings_end, int32_t list, const char **strings,
                     uint16_t *keys, int32_t n)
{
    if (list < strings_end || list < 0)
        return n;
    const int32_t L = Europe ? EuropeRecordBytes : UsaRecordBytes;
    for (int32_t k = 0, q = list; k < ListRecordsMax && q + L <= size; k++, q += L) {
        const uint32_t w = read_u32(file + q);
        // A European record's kind is only its first byte, so an address could pass for one:
        // 0x800B1210, stored low byte first, begins with 0x10, a valid 16. Mapping addresses to
        // 0x7FFF makes the range test below end the list.
        const uint32_t kind = !Europe ? w : mode_text_europe_address(w) ? 0x7FFF : file[q];
        if (kind < 2 || kind > 32)
            break;
        const uint32_t a = read_u32(file + q + (Europe ? 16 : 20));
        // A record without a usable text address is skipped rather than ending the list, since
        // text records may follow it.
        if (a < ModeTextBase + 4 || a >= ModeTextBase + (uint32_t)strings_end)
            continue;
        const char *text = (const char *)file + (a - ModeTextBase);
        // The bytes that pad the last string to its word belong to no string: a text that
        // starts there may have no terminator before the copy ends.
        if (!std::memchr(text, 0, (size_t)(strings_end - (int32_t)(a - ModeTextBase))))
            continue;
        // A text repeated within the screen is kept once, at its first place, so repeats don't
        // distort the alignment.
        bool seen = false;
        for (int32_t i = 0; i < n && !seen; i++)
            seen = std::strcmp(strings[i], text) == 0;
        if (seen || n >= ModeTextPairMax)
            continue;
        const int32_t centred = read_i16(file + q + (Europe ? 2 : 4)) == -32768 ? 1 : 0;
        const uint32_t colour = read_u32(file + q + (Europe ? 20 : 24));
        strings[n] = text;
        // A centred text of colour 5 gets key 0x105, an uncentred one 0x005.
        keys[n] = (uint16_t)(centred << 8 | (colour & 0xFF));
        n++;
    }
    return n;
}

// Lists and tables lie between the end of the strings and the end of the file. Only the starting
// address is checked; the readers still test that each word or record fits.
static bool item_address(uint32_t a, int32_t strings_end, int32_t size)
{
    return a >= ModeTextBase + (uint32_t)strings_end && a < ModeTextBase + (uint32_t)size;
}

// The texts of one screen: its table of up to 16 list addresses.
static int32_t screen_strings(const uint8_t *file, int32_t size, int32_t strings_end, uint32_t screen,
                              const char **strings, uint16_t *keys)
{
    int32_t n = 0;
    const int32_t table = (int32_t)(screen - ModeTextBase);
    for (int32_t i = 0; i < ModeTextScreenLists; i++) {
        const int32_t at = table + 4 * i;
        if (at + 4 > size)
            break;
        const uint32_t list = read_u32(file + at);
        // The first entry that is no item address ends the table, even before 16 lists.
        if (!item_address(list, strings_end, size))
            break;
        n = list_strings(file, size, strings_end, (int32_t)(list - ModeTextBase), strings, keys, n);
    }
    return n;
}

// Equal keys weigh 3 and equal colours with different centring 2. Different colours give 0, which
// pair_screen never pairs.
static int32_t score(int32_t i, int32_t j)
{
    if (KeysE[i] == KeysF[j])
        return 3;
    return (KeysE[i] & 0xFF) == (KeysF[j] & 0xFF) ? 2 : 0;
}

static void pair_screen(int32_t nE, int32_t nF)
{
    // Filled from the end backward: Run[i][j] is the best total for the texts from i and j on, and
    // the extra row and column hold the zeros of an exhausted side. The largest total, 96 * 3 =
    // 288, fits 16 bits.
    for (int32_t i = nE; i >= 0; i--)
        for (int32_t j = nF; j >= 0; j--) {
            if (i == nE || j == nF) {
                Run[i][j] = 0;
                continue;
            }
            int32_t best = Run[i + 1][j] > Run[i][j + 1] ? Run[i + 1][j] : Run[i][j + 1];
            const int32_t s = score(i, j);
            if (s && s + Run[i + 1][j + 1] > best)
                best = s + Run[i + 1][j + 1];
            Run[i][j] = (uint16_t)best;
        }
    // Walks forward along one best path. With English keys 0x105, 0x003 and translated keys 0x105,
    // 0x007, 0x003 the total is 6: the first texts pair, 0x007 is stepped over, and the two 0x003
    // texts pair.
    for (int32_t i = 0, j = 0; i < nE && j < nF;) {
        const int32_t s = score(i, j);
        if (s && s + Run[i + 1][j + 1] == Run[i][j]) {
            // An English string shared by several screens keeps the translation found first; both
            // sides still advance.
            bool known = false;
            for (int32_t k = 0; k < MapCount && !known; k++)
                known = MapFrom[k] == SetE[i];
            if (!known && MapCount < ModeTextMapMax) {
                MapFrom[MapCount] = SetE[i];
                MapTo[MapCount] = SetF[j];
                MapCount++;
            }
            i++;
            j++;
        } else if (Run[i][j + 1] <= Run[i + 1][j]) {
            i++;
        } else {
            j++;
        }
    }
}

// MapTo points into HeardText, so the pair count must drop to zero together with the freed copy.
static void forget_copy()
{
    std::free(HeardText);
    HeardText = nullptr;
    HeardLen = HeardSend = 0;
    MapCount = 0;
}

// Takes ownership of the copy: it is freed on refusal, else kept until the next forget_copy. It
// must not be the current HeardText, which is freed before anything is read.
void mode_text_heard(uint8_t *copy, int32_t size, int32_t mode)
{
    forget_copy();
    uint32_t base = 0;
    const uint16_t *roots_e = nullptr, *roots_f = nullptr;
    if (!copy || !pal_mode_text(0, &base, &roots_e) ||
        !pal_mode_text(archive_language(), &base, &roots_f) || mode < 0 || mode >= 14) {
        std::free(copy);
        return;
    }
    HeardText = copy;
    HeardLen = size < ModeTextBufferBytes ? (size > 0 ? size : 0) : ModeTextBufferBytes;
    HeardSend = mode_text_strings_end(HeardText, HeardLen, 1);
    // This one base turns addresses into offsets for both files below.
    ModeTextBase = base;
    find_records(HeardText, HeardLen, base, HeardSend, HeardTarget, HeardRecord, 0);
    const int32_t sizeE = ModeTextLen, sizeF = HeardLen;
    for (int32_t level = 0; level < ModeTextLevels; level++) {
        const int32_t re = roots_e[level], rf = roots_f[level];
        if (level_mode_kind(level) != MODE_KIND_FIRST + mode || re == 0 || rf == 0)
            continue;
        for (int32_t h = 0; h < ModeTextScreens; h++) {
            // A root slot past either file's end finishes the level, as later slots lie further
            // on; a bad screen address skips just that screen.
            if (re + 4 * h + 4 > sizeE || rf + 4 * h + 4 > sizeF)
                break;
            const uint32_t se = read_u32(ModeTextBuffer + re + 4 * h);
            const uint32_t sf = read_u32(HeardText + rf + 4 * h);
            if (!item_address(se, ModeTextSend, sizeE) || !item_address(sf, HeardSend, sizeF))
                continue;
            const int32_t nE = screen_strings(ModeTextBuffer, sizeE, ModeTextSend, se, SetE, KeysE);
            const int32_t nF = screen_strings(HeardText, sizeF, HeardSend, sf, SetF, KeysF);
            pair_screen(nE, nF);
        }
    }
}

void ModeTextLanguage(const void *entry)
{
    HostCalls.savestate_drop(); // a save state would keep pointers into the copy about to be freed
    // Runs before the tests below, so a switch to English or to a file of no mode also clears the
    // old pairs.
    forget_copy();
    const DatEntry *file = (const DatEntry *)entry;
    if (!file || archive_language() == 0 || !pal_mode_text(0, nullptr, nullptr) ||
        !pal_mode_text(archive_language(), nullptr, nullptr))
        return;
    if (file < DatIndex || file >= DatIndex + DatIndexCount)
        return;
    const int32_t index = (int32_t)(file - DatIndex);
    int32_t mode = -1;
    for (int32_t m = 0; m < 14; m++)
        if (ModeTextFilesLang[m] == index)
            mode = m;
    if (mode < 0)
        return;
    int32_t size = 0;
    uint8_t *copy = archive_language_copy(index, &size);
    if (copy)
        mode_text_heard(copy, size, mode);
}
