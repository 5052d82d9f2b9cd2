// The archive rows the game names for pictures, sound banks and music files, and their content.
//
// The rows come from the game's own tables: the intro's picture steps, the titles' two effect
// banks, the scripted scenes' cue banks (game/level/scene_rows.inc), and the music table's
// music files and effect banks, the modes' common effect banks and the heroes' effect banks
// (sound/music_table.inc, sound/music.h, sound/music_banks.inc), and the modes' text files
// (ModeTextTables, each with the root tables of its kind's levels). A picture is an uncompressed 16-bit picture of TdPictureWidth by
// TdPictureHeight, the intro's title cards (intro_cards.cpp); a bank is the row's set of the game's sounds
// (td_sfx_bank_write); a music file the project's tunes (td_music_row_write); a mode text file
// is td_mode_text_kind_write's.
#include <cstring>

#include "game/level/intro.h"
#include "game/level/levelload.h"
#include "platform/data/archive.h"
#include "sound/music.h"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {


struct Named {
    uint8_t of[DatIndexCount];
    int16_t mode_kind[DatIndexCount]; // of a mode text row
};

void mark(Named &n, int32_t row, uint8_t kind)
{
    if (row >= 0 && row < DatIndexCount)
        n.of[row] = kind;
}

const Named &named()
{
    static Named n;
    static int filled = 0;
    if (filled)
        return n;
    for (const IntroStep &s : IntroSteps)
        if (s.kind == INTRO_PICTURE && s.picture)
            mark(n, (int32_t)(s.picture - &DatIndex[0]), TdRowPicture);
    mark(n, TitlesSfxBankEntry, TdRowBank);
    mark(n, TITLES_SFX_BANK, TdRowBank);
    for (const TdCueNums &c : TdSceneCues)
        mark(n, c.bank, TdRowBank);
    for (const MusicRow &m : MusicTable) {
        mark(n, m.music, TdRowMusic);
        mark(n, m.bank, TdRowBank);
        mark(n, m.bank_0x80, TdRowBank);
    }
    for (const auto &kind : LevelSfxBanks)
        for (int16_t b : kind)
            mark(n, b, TdRowBank);
    mark(n, MUSIC_COMMON_BANK_TITLES_HUB, TdRowBank);
    mark(n, MUSIC_COMMON_BANK_CHALLENGE, TdRowBank);
    mark(n, MUSIC_COMMON_BANK, TdRowBank);
    // Every language's table names the same files; each holds its kind's levels' screens.
    for (const auto &language : ModeTextTables)
        for (int32_t k = 0; k < MODE_KIND_COUNT; k++)
            if (language[k] >= 0 && language[k] < DatIndexCount) {
                mark(n, language[k], TdRowModeText);
                n.mode_kind[language[k]] = (int16_t)(MODE_KIND_FIRST + k);
            }
    filled = 1;
    return n;
}

} // namespace

int32_t td_named_kind(int32_t row) { return row >= 0 && row < DatIndexCount ? named().of[row] : 0; }

int32_t td_picture_write(uint8_t *buf, int32_t room, int32_t row)
{
    const int32_t w = TdPictureWidth, h = TdPictureHeight, bytes = 18 + w * h * 2;
    if (room < bytes)
        return 0;
    memset(buf, 0, 18);
    buf[2] = 2; // uncompressed true colour
    td_put16(buf, 12, w);
    td_put16(buf, 14, h);
    buf[16] = 16;
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++)
            td_put16(buf, 18 + 2 * (y * w + x), td_picture_pixel(row, x, y));
    return bytes;
}

int32_t td_named_write(uint8_t *buf, int32_t room, int32_t row)
{
    switch (td_named_kind(row)) {
    case TdRowPicture:
        return td_picture_write(buf, room, row);
    case TdRowBank:
        return td_sfx_bank_write(buf, room, row);
    case TdRowModeText:
        return td_mode_text_kind_write(buf, room, named().mode_kind[row]);
    case TdRowMusic:
        return td_music_row_write(buf, room, row);
    default:
        return 0;
    }
}
