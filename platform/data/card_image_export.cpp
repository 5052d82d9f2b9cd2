// Exporting the four slots as the game's save on a memory-card image: a card that is there
// is updated (its other saves kept), else a new card is formatted as the console's card
// manager lays one out. The card is written whole to its ".new" file and renamed over the
// old one, so a failure leaves the old card as it was.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/data/card.h"
#include "platform/data/card_image.h"
#include "platform/data/card_image_local.h"
#include "platform/data/data_calls.h"
#include "platform/data/files.h"

namespace {

constexpr int TitleAt = 4, TitleChars = 32, IconPaletteAt = 96, IconPicturesAt = 128;

const char Marks[] = "!\"#$%()*+,-./:;?";
const uint16_t MarkCodes[16] = {0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8169, 0x816A, 0x8196,
                                0x817B, 0x8143, 0x817C, 0x8144, 0x815E, 0x8146, 0x8147, 0x8148};

uint16_t full_width(char c)
{
    if (c >= 'A' && c <= 'Z')
        return (uint16_t)(0x8260 + (c - 'A'));
    if (c >= '0' && c <= '9')
        return (uint16_t)(0x824F + (c - '0'));
    if (c >= 'a' && c <= 'z')
        return (uint16_t)(0x8281 + (c - 'a'));
    for (int i = 0; i < 16; i++)
        if (c == Marks[i])
            return MarkCodes[i];
    return 0x8140;
}

// A frame's check byte, put in place.
void seal(uint8_t *frame)
{
    frame[127] = card_frame_check(frame);
}

// A card as the console formats one: no saves, no broken frames.
void format_card(uint8_t *card)
{
    std::memset(card, 0, CardImageBytes);
    card[0] = 'M';
    card[1] = 'C';
    seal(card);
    for (int k = 1; k < 16; k++) {
        uint8_t *frame = card + k * CardFrameBytes;
        card_put32(frame, CardFree);
        frame[8] = frame[9] = 0xFF;
        seal(frame);
    }
    for (int k = 16; k < 36; k++) {
        uint8_t *frame = card + k * CardFrameBytes;
        card_put32(frame, 0xFFFFFFFF);
        frame[8] = frame[9] = 0xFF;
        seal(frame);
    }
    std::memcpy(card + 63 * CardFrameBytes, card, CardFrameBytes);
}

// The directory frame the save goes into: the game's own save when the card has it, else the
// first free one; 0 when the card is full.
int frame_for(const uint8_t *card, const char *name)
{
    for (int k = 1; k < 16; k++) {
        const uint8_t *frame = card + k * CardFrameBytes;
        if (frame[0] == CardInUse && std::memcmp(frame + 10, name, std::strlen(name) + 1) == 0)
            return k;
    }
    for (int k = 1; k < 16; k++) {
        uint8_t state = card[k * CardFrameBytes];
        if (state == 0 || state == CardFree)
            return k;
    }
    return 0;
}

// The card at path: 1 an existing card (read into card), 0 no file (card formatted), -1 some
// other file.
int load_card(const char *path, uint8_t *card)
{
    struct stat st;
    if (stat(path, &st) != 0) {
        if (errno != ENOENT)
            return -1;
        format_card(card);
        return 0;
    }
    if (!S_ISREG(st.st_mode) || (size_t)st.st_size != CardImageBytes)
        return -1;
    std::FILE *f = std::fopen(path, "rb");
    bool read = f && std::fread(card, 1, CardImageBytes, f) == CardImageBytes;
    if (f)
        std::fclose(f);
    return read && card[0] == 'M' && card[1] == 'C' ? 1 : -1;
}

} // namespace

int card_export_block(uint8_t *block, int european)
{
    std::memset(block, 0, CardBlockBytes);
    block[0] = 'S';
    block[1] = 'C';
    block[2] = european ? 0x11 : 0x12;
    block[3] = 1;

    char title[64];
    int counts[4];
    for (int n = 0; n < 4; n++) {
        const SaveSlot &s = CardSlots[n];
        bool used = (s.HeroChoice[0] | s.HeroChoice[1] | s.HeroChoice[2] | s.HeroChoice[3]) != 0;
        counts[n] = used ? count_completion(&s.Game) % 1000 : 0;
    }
    std::snprintf(title, sizeof title, "ZIBBO PLOM %%%03d %%%03d %%%03d %%%03d", counts[0], counts[1], counts[2],
                  counts[3]);
    size_t length = std::strlen(title);
    for (int i = 0; i < TitleChars; i++) {
        uint16_t code = full_width(i < (int)length ? title[i] : ' ');
        block[TitleAt + 2 * i] = (uint8_t)(code >> 8);
        block[TitleAt + 2 * i + 1] = (uint8_t)code;
    }

    uint8_t pictures[256];
    uint16_t palette[16];
    if (DataGameCalls.save_icon_frames(pictures, palette)) {
        std::memcpy(block + IconPaletteAt, palette, sizeof palette);
        std::memcpy(block + IconPicturesAt, pictures, sizeof pictures);
    }

    int used = 0;
    const uint8_t *slots = (const uint8_t *)CardSlots;
    for (int n = 0; n < 4; n++) {
        const uint8_t *in = slots + n * CardUsaRecord;
        used += read_u32(in) != 0;
        if (!european) {
            std::memcpy(block + CardRecordsAt + n * CardUsaRecord, in, CardUsaRecord);
            continue;
        }
        uint8_t *out = block + CardRecordsAt + n * CardEuropeRecord;
        std::memcpy(out, in, CardEuropeGap);
        std::memcpy(out + CardEuropeGap + 8, in + CardEuropeGap, CardUsaRecord - CardEuropeGap);
        if (read_u32(in) != 0)
            out[41] = 50; // the European game runs at 50 frames a second
    }
    int marker = european ? CardEuropeMarker : CardUsaMarker;
    block[marker] = european ? 2 : 1;
    card_put32(block + marker + 12, card_sum(block, CardRecordsAt, marker));
    return used;
}

const char *card_export(const char *path, int european, char *message, size_t size)
{
    if (message && size)
        message[0] = 0;
    if (!path)
        return "THE CARD CAN'T BE WRITTEN";
    uint8_t *card = (uint8_t *)std::malloc(CardImageBytes);
    if (!card)
        return "OUT OF MEMORY";
    int existing = load_card(path, card);
    if (existing < 0) {
        std::free(card);
        return "THAT FILE ISN'T A PS1 MEMORY CARD";
    }
    const char *name = CardNames[european ? 1 : 0];
    int k = frame_for(card, name);
    if (k == 0) {
        std::free(card);
        return "THE CARD IS FULL: IT NEEDS ONE FREE BLOCK";
    }
    uint8_t *frame = card + k * CardFrameBytes;
    std::memset(frame, 0, CardFrameBytes);
    card_put32(frame, CardInUse);
    card_put32(frame + 4, (uint32_t)CardBlockBytes);
    frame[8] = frame[9] = 0xFF;
    std::memcpy(frame + 10, name, std::strlen(name));
    seal(frame);
    int used = card_export_block(card + k * CardBlockBytes, european);
    if (used == 0) {
        std::free(card);
        return "THERE ARE NO SAVES TO EXPORT";
    }
    FilesPart whole = {card, CardImageBytes};
    int written = files_write_atomic(path, ".new", &whole, 1, 1);
    std::free(card);
    if (!written)
        return "THE CARD CAN'T BE WRITTEN";
    card_say(message, size, "EXPORTED %d %s FOR THE %s GAME%s", used, used == 1 ? "SAVE" : "SAVES",
        european ? "EUROPEAN" : "USA", existing ? ", ONTO THAT CARD" : "");
    std::printf("card export: %s: %s\n", path, message ? message : "");
    return nullptr;
}
