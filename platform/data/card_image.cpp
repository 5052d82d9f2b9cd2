// Importing the game's save from a memory-card image or a single save file.
//
// The file comes from outside, so it is taken only as far as it is known: a card must be
// exactly 128 KiB with "MC" at its start, a single save exactly 8 KiB with "SC"; the save's
// directory frame must carry the right check byte; every record is checked with card_check
// before anything is written. Only then are the slot files written, each old one copied
// into "before-import" first, so an import never loses a save it replaces.
#include "platform/data/card_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/data/card.h"
#include "platform/data/card_image_local.h"
#include "platform/data/files.h"
#include "platform/data/saves.h"

const char *const CardNames[2] = {"BAQTRV-61823", "BEQTRE-37915"};

void card_say(char *message, size_t size, const char *format, ...)
{
    if (!message || !size)
        return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, size, format, args);
    va_end(args);
}

namespace {

constexpr int NameLength = 12;

// The whole file when it is one of the two sizes a card image can have; else only its size.
// null when it can't be read.
uint8_t *load(const char *path, size_t *size)
{
    // Only a plain file is read, and a pipe or a device under the name can't hold the game up.
    int64_t length;
    int fd = path ? files_open_plain(path, INT64_MAX, &length) : -1;
    if (fd < 0)
        return nullptr;
    *size = (size_t)length;
    bool wanted = *size == CardImageBytes || *size == CardBlockBytes;
    uint8_t *bytes = (uint8_t *)std::malloc(wanted ? *size : 1);
    if (bytes && wanted && !files_read_all(fd, bytes, *size)) {
        std::free(bytes);
        bytes = nullptr;
    }
    close(fd);
    return bytes;
}

// The save block on a card and its game (0 USA, 1 European); null when there is none.
const uint8_t *find_on_card(const uint8_t *card, int *european)
{
    for (int k = 1; k < 16; k++) {
        const uint8_t *frame = card + k * CardFrameBytes;
        // A frame whose check byte is wrong is damaged: whatever it says isn't taken.
        if (read_u32(frame) != CardInUse || card_frame_check(frame) != frame[127])
            continue;
        for (int g = 0; g < 2; g++) {
            if (std::memcmp(frame + 10, CardNames[g], NameLength) == 0) {
                *european = g;
                return card + k * CardBlockBytes;
            }
        }
    }
    return nullptr;
}

// Record n of the block as a SaveSlot; false with the reason when card_check refuses it.
bool take_record(const uint8_t *block, int european, int n, SaveSlot *slot, char *reason, size_t size)
{
    uint8_t *out = (uint8_t *)slot;
    const uint8_t *in = block + CardRecordsAt + n * (european ? CardEuropeRecord : CardUsaRecord);
    std::memset(out, 0, CardUsaRecord);
    if ((in[0] | in[1] | in[2] | in[3]) == 0)
        return true; // an empty slot
    if (european) {
        std::memcpy(out, in, CardEuropeGap);
        std::memcpy(out + CardEuropeGap, in + CardEuropeGap + 8, CardUsaRecord - CardEuropeGap);
        std::memset(out + 52, 0, 4); // the language: the game here keeps it in its settings
        out[41] = 60;                // and runs at 60 frames a second
    } else {
        std::memcpy(out, in, CardUsaRecord);
    }
    return card_check(out, CardUsaRecord, reason, size) != 0;
}

bool slot_used(const SaveSlot &slot)
{
    return (slot.HeroChoice[0] | slot.HeroChoice[1] | slot.HeroChoice[2] | slot.HeroChoice[3]) != 0;
}

// Copies slot n's file into "before-import" when there is one; false when it is there and
// couldn't be copied (the slot must then not be written over).
bool keep_old(int n)
{
    char old[1100], folder[1100], copy[1200];
    const char *saves = saves_folder();
    std::snprintf(old, sizeof old, "%sslot%d.sav", saves, n + 1);
    struct stat st;
    if (stat(old, &st) != 0)
        return true;
    std::snprintf(folder, sizeof folder, "%sbefore-import", saves);
    mkdir(folder, 0755);
    std::snprintf(copy, sizeof copy, "%s/slot%d.sav", folder, n + 1);
    return files_copy(old, copy, ".new", 1) != 0;
}

} // namespace

const char *card_import(const char *path, char *message, size_t size)
{
    if (message && size)
        message[0] = 0;
    if (!saves_folder()[0])
        return "THERE'S NOWHERE TO KEEP SAVES";
    size_t length = 0;
    uint8_t *bytes = load(path, &length);
    if (!bytes)
        return "THE FILE CAN'T BE READ";
    const uint8_t *block = nullptr;
    int european = 0;
    if (length == CardImageBytes && bytes[0] == 'M' && bytes[1] == 'C') {
        block = find_on_card(bytes, &european);
    } else if (length == CardBlockBytes && bytes[0] == 'S' && bytes[1] == 'C') {
        block = bytes;
        european = read_u32(bytes + CardUsaMarker + 12) != card_sum(bytes, CardRecordsAt, CardUsaMarker);
    }
    if (!block) {
        std::free(bytes);
        return length == CardImageBytes ? "NO ZIBBO PLOM SAVE ON THIS CARD" : "THAT ISN'T A PS1 MEMORY CARD";
    }

    SaveSlot slots[4];
    int used = 0;
    for (int n = 0; n < 4; n++) {
        char reason[64];
        if (!take_record(block, european, n, &slots[n], reason, sizeof reason)) {
            card_say(message, size, "slot %d: %s", n + 1, reason);
            std::printf("card import: %s's slot %d isn't a save the game could make: %s\n", path, n + 1, reason);
            std::free(bytes);
            return "A SAVE ON IT ISN'T ONE THE GAME COULD MAKE";
        }
        used += slot_used(slots[n]);
    }
    std::free(bytes);
    if (used == 0)
        return "ITS ZIBBO PLOM SAVE HAS NO GAMES IN IT";

    for (int n = 0; n < 4; n++) {
        if (!slot_used(slots[n]))
            continue; // an empty slot leaves its file as it is
        // Writing over a slot whose old file couldn't be kept would lose that save for good.
        if (!keep_old(n) || !saves_write(n, &slots[n], CardUsaRecord))
            return "THE SAVES CAN'T BE WRITTEN";
    }
    card_say(message, size, "IMPORTED %d %s FROM THE %s GAME", used, used == 1 ? "SAVE" : "SAVES",
        european ? "EUROPEAN" : "USA");
    std::printf("card import: %s: %s\n", path, message ? message : "");
    return nullptr;
}
