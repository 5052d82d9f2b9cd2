// Converting a loaded mode text file. The file is a console memory image: words that lie in
// [base, base + size) are addresses into it, layout records come in lists ended by a record of
// kind 0 or 1, and records are 36 bytes (USA) or 28 bytes (European). Each word becomes an 8-byte
// slot and each record a 48-byte PlaceRecord in ModeTextData, with addresses turned into
// pointers into ModeTextBuffer (strings) or ModeTextData (items).
//
// What it trusts: nothing of the file. Every read is checked against the file's size, which
// itself is checked against the buffer before the file is loaded. Addresses that don't lie in
// the file stay plain values, as the console left them, except where a pointer is certain to be
// followed: a record's text or table address and the screens of the mode's own levels. A
// console address there that leads outside the file means the file is damaged or was made for
// another layout, and it is refused rather than handing the layout layer a wild pointer.
#include "game/text/modetext.h"

#include <cstdio>
#include <cstring>

#include "game/core/bytes.h"
#include "game/core/ovlsection.h"
#include "game/shell/gameinfo.h"
#include "game/load/placerecord.h"
#include "platform/data/pal.h"

const int16_t ModeTextFilesLang[14] = {-1, -1, 142, 151, 146, 141, 145, 152, 144, 143, 148, 147, 149, 150};

const uint16_t PauseMenuOffsets[ModeTextLevels] = {
#include "game/text/pause_menu_offsets.inc"
};

// Four zero bytes past the buffer: a string read from it always ends.
OVL_GAME alignas(8) uint8_t ModeTextBuffer[ModeTextBufferBytes + 4];
OVL_GAME alignas(8) uint8_t ModeTextData[ModeTextDataBytes];
const uint64_t ModeTextEmpty[ModeTextScreens] = {};
OVL_GAME const uint64_t *PauseMenuTexts[ModeTextLevels];
OVL_GAME int32_t Europe;
OVL_GAME uint32_t ModeTextBase;
OVL_GAME int32_t ModeTextSend;
OVL_GAME int32_t ModeTextLen;
OVL_GAME int32_t ModeTextLists;
OVL_GAME int32_t ModeTextRecords;
OVL_GAME static int32_t Moved[ModeTextWords];
OVL_GAME static uint8_t IsTarget[ModeTextWords];
OVL_GAME static uint8_t IsRecord[ModeTextWords];

static_assert(sizeof(PlaceRecord) == 48, "a converted record is 48 bytes");

int32_t mode_text_room(int32_t entry)
{
    for (int16_t file : ModeTextFilesLang)
        if (file >= 0 && file == entry)
            return ModeTextRoom;
    return 0;
}

static bool printable(uint8_t c, int32_t copy)
{
    if (c == '\n' || c == '\r')
        return true;
    if (copy)
        return c >= 0x20 && c != 0x7F;
    return (c >= 0x20 && c <= 0x7E) || c >= 0xF0;
}

int32_t mode_text_strings_end(const uint8_t *file, int32_t size, int32_t copy)
{
    int32_t p = 4, end = 4;
    while (p < size) {
        int32_t run = 0;
        while (p + run < size && printable(file[p + run], copy))
            run++;
        if (p + run >= size || run == 0 || file[p + run] != 0)
            break;
        p = ((p + run) & ~3) + 4;
        end = p < size ? p : size;
        while (p + 4 <= size && read_u32(file + p) == 0)
            p += 4;
    }
    return end;
}

void find_records(const uint8_t *file, int32_t size, uint32_t base, int32_t start, uint8_t *targets, uint8_t *records,
                  int32_t count)
{
    std::memset(targets, 0, ModeTextWords);
    std::memset(records, 0, ModeTextWords);
    if (size > ModeTextWords * 4)
        size = ModeTextWords * 4;
    start &= ~3;
    for (int32_t o = start; o + 4 <= size; o += 4) {
        const uint32_t v = read_u32(file + o);
        if ((v & 3) == 0 && v >= base + (uint32_t)start && v < base + (uint32_t)size)
            targets[(v - base) / 4] = 1;
    }
    const int32_t L = Europe ? EuropeRecordBytes : UsaRecordBytes;
    for (int32_t o = start; o + L <= size; o += 4) {
        if (!targets[o / 4])
            continue;
        int32_t n = 0;
        for (int32_t q = o; q + L <= size; q += L) {
            const uint32_t w = read_u32(file + q);
            if (Europe && mode_text_europe_address(w))
                break;
            const uint32_t kind = Europe ? file[q] : w;
            if (kind > 32)
                break;
            if (kind < 2) {
                if (n == 0)
                    break;
                if (count)
                    ModeTextLists++;
                for (int32_t r = o; r <= q; r += L) {
                    if (count && r < q && !records[r / 4])
                        ModeTextRecords++;
                    records[r / 4] = 1;
                }
                break;
            }
            n++;
        }
    }
}

static bool console_address(uint32_t w)
{
    return w >= 0x80000000u && w < 0x80200000u;
}

static bool in_file(uint32_t w, int32_t size)
{
    return w >= ModeTextBase && w < ModeTextBase + (uint32_t)size;
}

// A word as the game reads it: a pointer into the buffer or the converted items, or the value.
static uint64_t convert_word(uint32_t w, int32_t size)
{
    if (!in_file(w, size))
        return w;
    const int32_t r = (int32_t)(w - ModeTextBase);
    if (r < ModeTextSend || Moved[r / 4] == -1)
        return (uint64_t)(uintptr_t)(ModeTextBuffer + r);
    return (uint64_t)(uintptr_t)(ModeTextData + Moved[r / 4]);
}

static void convert_record(const uint8_t *f, int32_t size, PlaceRecord *out)
{
    std::memset(out, 0, sizeof *out);
    const uint8_t *fields = f + (Europe ? 2 : 4);
    out->kind = Europe ? f[0] : (int32_t)read_u32(f);
    out->x = read_i16(fields);
    out->y = read_i16(fields + 2);
    out->z = read_i16(fields + 4);
    out->scale = read_i16(fields + 6);
    out->rx = read_i16(fields + 8);
    out->ry = read_i16(fields + 10);
    out->rz = read_i16(fields + 12);
    const uint8_t *rest = f + (Europe ? 16 : 20);
    out->data = (const void *)(uintptr_t)convert_word(read_u32(rest), size);
    out->colour = (int32_t)read_u32(rest + 4);
    out->model = read_i16(rest + 8);
    out->frame = read_i16(rest + 10);
    if (!Europe) {
        out->flags = read_u32(rest + 12);
        return;
    }
    out->model = (int16_t)pal_mode_text_model(out->model);
    const uint16_t frame = (uint16_t)out->frame;
    if (out->model == 202 && (frame >> 8) >= 0x30 && (frame >> 8) <= 0x3F)
        out->frame = (int16_t)(pal_mode_text_glyph(frame & 0xFFF) | 0x3000);
    out->flags = (uint32_t)((f[1] & 0x80) << 4) | (f[1] & 0x7F);
}

static void show_none()
{
    for (const uint64_t *&t : PauseMenuTexts)
        t = ModeTextEmpty;
}

static int32_t refuse(const char *why, int32_t a, int32_t b)
{
    std::printf("mode text: ");
    std::printf(why, a, b);
    std::printf("; the file is not used\n");
    show_none();
    std::memset(ModeTextBuffer, 0, sizeof ModeTextBuffer);
    return 0;
}

// The root table of a level: 0 when it has none, -1 when it doesn't lie at an item of the file.
static int32_t root_item(uint32_t r, int32_t size)
{
    if (r == 0)
        return 0;
    if ((int64_t)r < ModeTextSend || (int64_t)r + 4 > size || (r & 3) || Moved[r / 4] == -1)
        return -1;
    return 1;
}

int32_t ModeTextTranslate(int32_t size, int32_t kind)
{
    uint32_t base = ModeTextUsaBase;
    const uint16_t *roots = PauseMenuOffsets;
    Europe = pal_mode_text(0, &base, &roots) ? 1 : 0;
    ModeTextBase = base;
    ModeTextLists = ModeTextRecords = 0;
    for (int32_t &m : Moved)
        m = -1;
    if (size > ModeTextBufferBytes || size < 0)
        return refuse("the file has %d bytes, more than the %d it may have", size, ModeTextBufferBytes);
    std::memset(ModeTextBuffer + size, 0, sizeof ModeTextBuffer - (size_t)size);
    ModeTextSend = mode_text_strings_end(ModeTextBuffer, size, 0);
    ModeTextLen = size;
    if (ModeTextSend + 4 > size)
        return refuse("the file of %d bytes ends in its strings (at %d): it has no layouts", size, ModeTextSend);
    find_records(ModeTextBuffer, size, base, ModeTextSend, IsTarget, IsRecord, 1);
    const int32_t L = Europe ? EuropeRecordBytes : UsaRecordBytes;
    int32_t out = 0;
    for (int32_t o = ModeTextSend; o + 4 <= size;) {
        Moved[o / 4] = out;
        if (IsRecord[o / 4]) {
            out += 48;
            o += L;
        } else {
            out += 8;
            o += 4;
        }
    }
    if (out > ModeTextDataBytes)
        return refuse("the converted layouts take %d bytes, more than the %d there is room for", out,
                      ModeTextDataBytes);
    // Every record's text or table address that names console memory must lie in the file.
    for (int32_t o = ModeTextSend; o + 4 <= size;) {
        if (!IsRecord[o / 4]) {
            o += 4;
            continue;
        }
        const uint32_t a = read_u32(ModeTextBuffer + o + (Europe ? 16 : 20));
        if (console_address(a) && !in_file(a, size))
            return refuse("the record at %d leads to 0x%X, outside the file", o, (int32_t)a);
        o += L;
    }
    // The mode's own levels must find their screens in the file.
    for (int32_t level = 0; kind && level < ModeTextLevels; level++) {
        if (level_mode_kind(level) != kind || roots[level] == 0)
            continue;
        const uint32_t r = roots[level];
        if (root_item(r, size) < 0 || r + 4 * ModeTextScreens > (uint32_t)size)
            return refuse("level %d's screens at %d lie outside the file", level, (int32_t)r);
        for (int32_t h = 0; h < ModeTextScreens; h++) {
            const uint32_t s = read_u32(ModeTextBuffer + r + 4 * h);
            if (console_address(s) && !in_file(s, size))
                return refuse("level %d's screen %d leads outside the file", level, h);
        }
    }
    // A table read past the last item (a root or screen near the file's end) meets zeros, the
    // end of a table, not what the previous file's conversion left there.
    std::memset(ModeTextData + out, 0, (size_t)(ModeTextDataBytes - out));
    for (int32_t o = ModeTextSend; o + 4 <= size;) {
        uint8_t *at = ModeTextData + Moved[o / 4];
        if (IsRecord[o / 4]) {
            convert_record(ModeTextBuffer + o, size, (PlaceRecord *)at);
            o += L;
        } else {
            const uint64_t slot = convert_word(read_u32(ModeTextBuffer + o), size);
            std::memcpy(at, &slot, 8);
            o += 4;
        }
    }
    for (int32_t level = 0; level < ModeTextLevels; level++) {
        const uint32_t r = roots[level];
        PauseMenuTexts[level] =
            root_item(r, size) > 0 ? (const uint64_t *)(ModeTextData + Moved[r / 4]) : ModeTextEmpty;
    }
    return 1;
}
