// The test archive's own sounds as the engine reads them: each bank row opens as a bank whose
// tones carry the sound numbers the game plays there, each tuned to sound its key at note 60; each
// music row holds songs 0 to 2 at the base tempo of every level that names it.
#include <cmath>
#include <vector>

#include "platform/data/archive.h"
#include "sound/music.h"
#include "sound_fixture.h"

namespace {

using namespace sndfix;

int32_t word(const std::vector<uint8_t> &b, size_t at)
{
    return at + 4 <= b.size() ? (int32_t)(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24) : -1;
}

// The row's file as the test archive holds it (before its made-up last bytes).
std::vector<uint8_t> row_file(int32_t row)
{
    const int32_t room = DatIndex[row].size - TdEdgeBytes;
    std::vector<uint8_t> buf((size_t)(room > 0 ? room : 0));
    const int32_t bytes = room > 0 ? td_named_write(buf.data(), room, row) : 0;
    buf.resize((size_t)bytes);
    return buf;
}

// Opens a bank file into the engine; its slot or -1.
int32_t open_bank_file(const std::vector<uint8_t> &file, size_t header_end)
{
    const int32_t body = word(file, 0), header = word(file, 4);
    if (body < 0 || header <= body || (size_t)header >= header_end || header_end > file.size())
        return -1;
    const int32_t slot = audio_bank_open(file.data() + header, (int32_t)(header_end - header), 0x8000);
    if (slot < 0 || audio_bank_load(file.data() + body, header - body, slot) < 0)
        return -1;
    return slot;
}

// The tone of the slot's bank whose key bytes carry the sound, as 32 bytes; empty when none.
std::vector<uint8_t> tone_of(int32_t slot, int32_t sound)
{
    uint8_t prog[16], tone[32];
    for (int32_t p = 0; p < 16; p++) {
        if (audio_bank_program(slot, p, prog) < 0)
            break;
        for (int32_t t = 0; t < prog[0] && t < 16; t++)
            if (audio_bank_tone(slot, p, t, tone) == 0 && (tone[6] | tone[7] << 8) == sound)
                return std::vector<uint8_t>(tone, tone + 32);
    }
    return {};
}

class ArchiveSounds : public Engine {};

// Sounds the game plays from each kind of bank: the menus', the countdown's and round end's, the
// crates', pick-ups' and weapons', the heroes' hits on crates, and a character's hurt sounds.
TEST_F(ArchiveSounds, TheBankRowsHoldTheGamesSounds)
{
    struct Case {
        int32_t row;
        std::vector<int32_t> sounds;
    };
    const std::vector<int32_t> arena = {400,  402,  900,  411,  412,  420,  421,  422,  423,  431,  450,
                                        1000, 1004, 1008, 1013, 1017, 1018, 1050, 1051, 1052, 1053, 1055,
                                        1056, 1057, 1090, 1091, 1092, 1093, 1106, 1107, 1108, 1109};
    const Case cases[] = {
        {274, {400, 402, 900, 950, 955, 960, 965}}, // the titles
        {273, {400, 402, 900}},
        {278, arena}, // the modes' common banks
        {277, arena},
        {212, {1, 4, 5, 6, 7, 13}},      // character 1 in the crate levels
        {211, {101, 104, 105, 106, 107, 113}}, // character 3
        {210, {151, 154, 155, 156, 157, 163}}, // character 4
        {167, {1020, 1021, 1027}},               // the jungle's birds
        {451, {1095, 1100, 1101, 1116, 1117, 1127, 1180, 1184}}, // the ice-push levels' own
        {448, {1102, 1105, 1123, 1126, 1130, 1132}},
        // The tank levels' own: the mines' blast and beep, a pick-up coming, landing and
        // collected, the helicopter, DESERT FOX's periscope, JUNGLE FOX's totem, METAL FOX's
        // pillars, the boss tank's phases, the brothers' and the rocket launchers'.
        {MusicTable[5].bank, {1258, 1259, 1200, 1203, 1204, 1207, 1166, 1256, 1311, 450, 1270}},
        {MusicTable[6].bank, {1258, 1259, 1200, 1204, 1166, 1256, 1270, 1276}},
        {MusicTable[7].bank, {1258, 1259, 1200, 1204, 1311, 1270, 1282, 1283, 1284, 1285, 1287}},
        {MusicTable[8].bank, {1258, 1259, 1200, 1203, 1166, 1256, 450, 1281}},
        {MusicTable[9].bank, {1258, 1259, 1200, 1166, 1256, 600, 601, 602, 603, 604, 605, 606, 608, 609, 1314}},
    };
    for (const Case &c : cases) {
        audio_reset();
        const std::vector<uint8_t> file = row_file(c.row);
        ASSERT_FALSE(file.empty()) << "row " << c.row << " holds no bank";
        const int32_t slot = open_bank_file(file, file.size());
        ASSERT_GE(slot, 0) << "row " << c.row;
        for (int32_t sound : c.sounds)
            EXPECT_EQ(tone_of(slot, sound).size(), 32u) << "row " << c.row << " lacks sound " << sound;
    }
}

// Every sound of every bank row, played at note 60 (the game's pitch 7680), reads its wave at the
// rate that sounds its key: step = 4096 x 2^((tuning / 128 + 60 - centre) / 12) against
// 4096 x rate / 44100 x 2^((key - wave's key) / 12).
TEST_F(ArchiveSounds, EverySoundIsTunedToItsKey)
{
    int32_t rows = 0;
    for (int32_t row = 0; row < DatIndexCount; row++) {
        if (td_named_kind(row) != TdRowBank)
            continue;
        rows++;
        audio_reset();
        const std::vector<uint8_t> file = row_file(row);
        const int32_t slot = file.empty() ? -1 : open_bank_file(file, file.size());
        ASSERT_GE(slot, 0) << "row " << row << " holds no bank that opens";
        TdSfxSound set[TdSfxSetMax];
        const int32_t n = td_sfx_set(row, set);
        ASSERT_GT(n, 0) << "row " << row;
        for (int32_t i = 0; i < n; i++) {
            const std::vector<uint8_t> t = tone_of(slot, set[i].sound);
            ASSERT_EQ(t.size(), 32u) << "row " << row << " lacks sound " << set[i].sound;
            const TdVoiceWave &w = TdVoiceWaves[set[i].wave];
            const double step = 4096.0 * std::pow(2.0, (t[5] / 128.0 + 60 - t[4]) / 12.0);
            const double want = 4096.0 * w.rate / 44100.0 * std::pow(2.0, (set[i].key - w.key) / 12.0);
            EXPECT_NEAR(step / want, 1.0, 0.003) << "row " << row << " sound " << set[i].sound;
            EXPECT_LT(step, 16383.0) << "row " << row << " sound " << set[i].sound << " above the top step";
        }
    }
    EXPECT_GT(rows, 40) << "the banks the game names";
}

// Each music row: a bank, and songs 0 to 2 (all the game asks for) at the base tempo of every
// level of the music table that names the row.
TEST_F(ArchiveSounds, EveryMusicRowHoldsThreeSongsAtItsLevelsTempo)
{
    for (int32_t level = 0; level < MUSIC_LEVELS; level++) {
        const int32_t row = MusicTable[level].music;
        const std::vector<uint8_t> file = row_file(row);
        ASSERT_GT(file.size(), 28u) << "level " << level << " row " << row;
        const int32_t body = word(file, 0), header = word(file, 4);
        EXPECT_EQ(body, 28) << "row " << row;
        int32_t first_song = (int32_t)file.size();
        for (int32_t s = 0; s < 5; s++)
            first_song = std::min(first_song, word(file, 8 + 4 * s));
        audio_reset();
        EXPECT_GE(open_bank_file(file, (size_t)first_song), 0) << "row " << row;
        EXPECT_GT(first_song, header);
        for (int32_t s = 0; s < 3; s++) {
            const int32_t at = word(file, 8 + 4 * s);
            ASSERT_TRUE(at > header && (size_t)at + 15 <= file.size()) << "row " << row << " song " << s;
            EXPECT_EQ(std::string((const char *)file.data() + at, 4), "pQES") << "row " << row << " song " << s;
            const int32_t tempo = file[at + 10] << 16 | file[at + 11] << 8 | file[at + 12];
            EXPECT_EQ(tempo, 60000000 / MusicTable[level].tempo) << "level " << level << " song " << s;
        }
    }
}

} // namespace
