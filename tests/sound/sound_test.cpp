// The game's side: effect banks loaded and mapped, PlaySfx and its instances, distance and
// stereo, pause, the music's song changes, volume, duck and tempo, and damaged bank and music
// files.
#include "game/camera/camera.h"
#include "game/core/mal.h"
#include "game/level/levelexit.h"
#include "game/shell/gameinfo.h"
#include "sound/sound.h"
#include "sound_fixture.h"
#include "tools/testdata/testdata_local.h"

namespace {
using namespace sndfix;

// Sets up the game's side of the sound over the emptied engine: a fresh heap for loaded files,
// both volumes at 100, stereo on and level 0. The expected volumes and tempos in the tests below
// are worked out from these values.
class GameSound : public Engine {
protected:
    void SetUp() override
    {
        Engine::SetUp();
        // The heap takes the second megabyte of HeapArena. It is set up anew for each test, so the
        // blocks a test leaves allocated need no freeing.
        mal_init(&MainHeap, HeapArena + (1 << 20), 1 << 20);
        sound_init();
        GameOptions.music_volume = 100;
        GameOptions.effects_volume = 100;
        GameOptions.stereo = 1;
        GameInfoState.LevelNumber = 0;
    }
    void TearDown() override
    {
        sound_init();
        // The bank rows hold pointers into heap blocks that the next SetUp hands out again, so
        // rows and entries are wiped here.
        std::memset(SfxBanks, 0, sizeof SfxBanks);
        std::memset(SlotEntries, 0, sizeof SlotEntries);
        Engine::TearDown();
    }
    // A file in a fixed heap block, as the loader delivers it.
    uint8_t *block(const std::vector<uint8_t> &file)
    {
        uint8_t *b = (uint8_t *)mal_alloc((uint32_t)file.size(), &MainHeap);
        std::memcpy(b, file.data(), file.size());
        return b;
    }
    std::vector<uint8_t> bank_file(const TdBank &b = TdTestBank)
    {
        std::vector<uint8_t> f((size_t)td_bank_file_bytes(b));
        td_bank_file_write(b, f.data(), (int32_t)f.size());
        return f;
    }
    // Loads a bank file into a row and completes its upload.
    void load_bank(SfxBankRow *row, const std::vector<uint8_t> &file)
    {
        // vab_loaded gets only the block and the row, so the file's length has to be in the row
        // before the call.
        row->file_bytes = (int32_t)file.size();
        vab_loaded(block(file), row);
        // Completes the pending upload. Until this call the bank's sounds stay unmapped and
        // PlaySfx refuses them.
        vab_transfer_check();
    }
};

TEST_F(GameSound, ABanksSoundsAreMappedOneStepAfterItArrives)
{
    std::vector<uint8_t> f = bank_file();
    SfxBanks[0].file_bytes = (int32_t)f.size();
    vab_loaded(block(f), &SfxBanks[0]);
    EXPECT_EQ(vab_loading(), 1) << "the upload is pending";
    EXPECT_EQ(SfxTable[1][1], 0xFF) << "not mapped before the upload completes";
    EXPECT_EQ(PlaySfx(1, nullptr, nullptr, 4096, 7680, 0), nullptr);
    vab_transfer_check();
    EXPECT_EQ(vab_loading(), 0);
    EXPECT_EQ(SfxBanks[0].slot, 0);
    EXPECT_EQ(std::memcmp(SfxBanks[0].header, "pBAV", 4), 0) << "the block now begins with the header";
    // Indexed by sound number: the bank's row, then its tone byte. 0xFF marks a sound that no bank
    // carries, as sound 0 here.
    const uint8_t want[4][2] = {{0xFF, 0xFF}, {0, 0x10}, {0, 0x11}, {0, 0x20}};
    for (int n = 0; n < 4; n++)
        EXPECT_TRUE(SfxTable[n][0] == want[n][0] && SfxTable[n][1] == want[n][1])
            << "sound " << n << ": bank " << (int)SfxTable[n][0] << ", tone " << (int)SfxTable[n][1];

    // A second bank that also carries sound 2: the later one wins.
    TdTone tones[1] = {TdBankTones[1]};
    tones[0].sound = 2;
    TdBank b = TdTestBank;
    b.tones = tones;
    b.tone_count = 1;
    b.programs = 2;
    // b.tones points at this array and the file is written only on the next line, so the change
    // still reaches it. Program 1 is why the bank needs two programs.
    tones[0].program = 1;
    load_bank(&SfxBanks[1], bank_file(b));
    EXPECT_EQ(SfxTable[2][0], 1) << "sound 2 from the bank loaded last";
    // Sound 2 becomes empty and does not fall back to the first bank's tone, though that bank is
    // still open. Sound 1, mapped from the first bank, is untouched.
    sfx_bank_close(&SfxBanks[1]);
    EXPECT_EQ(SfxTable[2][1], 0xFF) << "closing a bank empties its sounds";
    EXPECT_EQ(SfxTable[1][1], 0x10);
}

TEST_F(GameSound, EffectsTakeInstancesAndVoices)
{
    load_bank(&SfxBanks[0], bank_file());
    SfxInstance *slot = nullptr;
    // The slot's address stays with the instance, which clears the slot through it when it is
    // freed. The variable must therefore outlive the effect.
    SfxInstance *first = PlaySfx(1, &slot, nullptr, 4096, 7680, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(slot, first);
    EXPECT_EQ(first->voice, -1) << "keyed on at the next update";
    sfx_update_all();
    EXPECT_EQ(first->voice, 0);
    EXPECT_EQ(Voices[0].state, V_ATTACK);
    // 4096 x 100 x 127 / 409600 = 127, and 127 x 129 = 16383, the full voice volume.
    EXPECT_EQ(Voices[0].cur_l, 16383) << "4096 at effects volume 100: 127";
    EXPECT_EQ(SfxVoiceMask, 1u) << "the voice is held";
    // Playing into a slot that still holds an effect stops that effect within the call: its voice
    // is released and its bit leaves the mask before any update runs.
    SfxInstance *second = PlaySfx(2, &slot, nullptr, 4096, 7680, 0);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(slot, second) << "the slot holds the new one";
    EXPECT_EQ(Voices[0].state, V_RELEASE) << "the older one was stopped";
    EXPECT_EQ(SfxVoiceMask, 0u);
    EXPECT_EQ(PlaySfx(0, nullptr, nullptr, 4096, 7680, 0), nullptr) << "no sound 0";
    EXPECT_EQ(PlaySfx(0x8001, nullptr, nullptr, 4096, 7680, 0), nullptr) << "bit 15";
    // The second effect and these 23 make 24 instances in use; the first was stopped and no longer
    // counts. They pass no slot, so none of them replaces another.
    for (int i = 1; i < 24; i++)
        ASSERT_NE(PlaySfx(3, nullptr, nullptr, 4096, 7680, 0), nullptr) << i;
    EXPECT_EQ(PlaySfx(3, &slot, nullptr, 4096, 7680, 0), nullptr) << "a 25th";
    EXPECT_EQ(slot, second) << "a refused effect leaves the slot as it was";
    sfx_update_all();
    // This call alone does not empty the pool: the instances are freed, and their owners' slots
    // cleared, by the update after it.
    sfx_all_off();
    sfx_update_all();
    EXPECT_EQ(SfxVoicePool.active_head, nullptr) << "after sfx_all_off the next update frees them all";
    EXPECT_EQ(slot, nullptr) << "and clears their owners' slots";
}

TEST_F(GameSound, PauseMutesAndResumeRestoresEffectVolume0StillPlays)
{
    load_bank(&SfxBanks[0], bank_file());
    SfxInstance *s = PlaySfx(1, nullptr, nullptr, 2048, 7680, 0);
    sfx_update_all();
    sfx_pause_all();
    sfx_update_all();
    EXPECT_EQ(Voices[s->key.voice].target_l, 0) << "muted";
    sfx_update_all();
    EXPECT_EQ(Voices[s->key.voice].target_l, 0) << "held at 0 every step";
    sfx_resume_all();
    sfx_update_all();
    // Evaluated from left to right in whole numbers: 2048 x 100 x 127 / 409600 = 63.5, cut to 63,
    // and 63 x 129 = 8127.
    EXPECT_EQ(Voices[s->key.voice].target_l, 2048 * 100 * 127 / 409600 * 129) << "its volume again";
    // Both flags must be gone after one update, or the effect would be muted or restored again at
    // later steps.
    EXPECT_EQ(s->flags & (SFX_MUTED | SFX_UNMUTE), 0u);

    GameOptions.effects_volume = 0;
    SfxInstance *quiet = PlaySfx(2, nullptr, nullptr, 4096, 7680, 0);
    sfx_update_all();
    ASSERT_NE(quiet->key.voice, -1) << "a voice is taken at volume 0";
    EXPECT_EQ(Voices[quiet->key.voice].cur_l, 0);
}

TEST_F(GameSound, DistanceAndStereoFollowTheListener)
{
    // 4096 stands for 1.0, so view coordinates equal world coordinates, and a point with x and y
    // at 0 lands on the screen centre set below.
    const Matrix identity = {{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}}, {0, 0, 0}};
    view_set_rotation(&identity);
    view_set_translation(&identity);
    view_set_centre(256, 120);
    view_set_distance(1000);
    MainCamera.position = {0, 0, 0};
    LongVector ahead = {0, 0, 100};
    uint32_t v = sfx_position_volume(&ahead);
    // The left volume is in the low 16 bits and the right in the high 16. Stereo at the centre
    // gives each side 4096 x 3 / 4 = 3072; mono gives both the whole 4096.
    EXPECT_EQ(v & 0xFFFF, 3072u) << "centre of the screen, stereo: 3/4 of the capped gain";
    EXPECT_EQ(v >> 16, 3072u);
    GameOptions.stereo = 0;
    v = sfx_position_volume(&ahead);
    EXPECT_EQ(v, 4096u | 4096u << 16) << "mono";

    // Offsets from the listener. Along x the gain is still full at 1024 and gone at 2560; 1792
    // lies midway, so about half of 4096 is expected. Along y it is gone at 4608, and along z it
    // has all but gone at 10239.
    struct Case {
        LongVector view;
        int32_t want, slack;
    } cases[] = {
        {{0, 0, 0}, 4096, 0},       {{1024, 4096, 3840}, 4096, 0}, {{2560, 0, 0}, 0, 0},
        {{-3000, 0, 0}, 0, 0},      {{0, 4608, 0}, 0, 0},          {{1792, 0, 0}, 2048, 20},
        {{0, 0, 10239}, 1, 20},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(sfx_distance_volume(&c.view, SfxDistanceCurve), c.want, c.slack)
            << c.view.x << "," << c.view.y << "," << c.view.z;
    EXPECT_EQ(sfx_pan(-5, 1000), 1000u) << "left of the screen";
    EXPECT_EQ(sfx_pan(600, 1000), 1000u << 16);
}

// Builds a music file of the test bank and two songs. It is kept as plain bytes so that a test can
// damage a copy and load that instead.
class Music : public GameSound {
protected:
    void SetUp() override
    {
        GameSound::SetUp();
        // Key 60 on at velocity 100, off after 0x83 0x60 = 3 x 128 + 96 = 480 song ticks (a
        // quarter note), and the end of track another quarter later.
        const uint8_t track[] = {0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x83, 0x60, 0xFF, 0x2F, 0x00};
        uint8_t seq[64];
        int32_t seq_bytes = td_seq_write(seq, sizeof seq, 480, 500000, track, sizeof track);
        const uint8_t *songs[2] = {seq, seq};
        int32_t sizes[2] = {seq_bytes, seq_bytes};
        file.resize(8192);
        file.resize((size_t)td_music_file_write(TdTestBank, songs, sizes, 2, file.data(), 8192));
    }
    void load(const std::vector<uint8_t> &f)
    {
        CurrentMusic.file_bytes = (int32_t)f.size();
        music_set_data(block(f), &CurrentMusic);
    }
    std::vector<uint8_t> file;
};

TEST_F(Music, ASongChangesAfterItsFadeAndFollowsVolumeAndDuck)
{
    load(file);
    ASSERT_EQ(CurrentMusic.slot, 0);
    EXPECT_EQ(std::memcmp(CurrentMusic.data, "pBAV", 4), 0) << "trimmed to the header";
    music_request(0);
    music_update();
    EXPECT_EQ(MusicCur, 0) << "none played: it opens at the next step";
    EXPECT_EQ(Seqs[0].playing, 1);
    EXPECT_EQ(Seqs[0].vol_l, 127);
    music_update();
    music_request(0);
    music_update();
    EXPECT_EQ(MusicStopDelay, 0) << "asking for the song that plays does nothing";

    // The update that sees the request starts the fade and sets the delay to 10. Nine more updates
    // keep song 0, and the tenth opens song 1.
    music_request(1);
    music_update();
    EXPECT_EQ(MusicStopDelay, 10);
    EXPECT_EQ(Seqs[0].fade_ticks, 20) << "the old song fades over 20 ticks";
    for (int i = 0; i < 9; i++) {
        music_update();
        EXPECT_EQ(MusicCur, 0) << "step " << i;
    }
    music_update();
    EXPECT_EQ(MusicCur, 1) << "the new song 10 steps after the request";
    EXPECT_DOUBLE_EQ(Seqs[0].fade_level, 1.0) << "opened anew";

    GameOptions.music_volume = 0;
    music_update();
    EXPECT_EQ(Seqs[0].vol_l, 0) << "music volume 0 at the next step";
    GameOptions.music_volume = 100;
    // Despite its name, this call lowers the music: at music volume 100 the song goes from 127 to
    // 85 and stays there until music_duck_off.
    music_flag_restart();
    music_update();
    EXPECT_EQ(Seqs[0].vol_l, 85) << "ducked";
    music_duck_off();
    music_update();
    EXPECT_EQ(Seqs[0].vol_l, 127);

    music_request(-1);
    music_update();
    for (int i = 0; i < 10; i++)
        music_update();
    EXPECT_EQ(MusicCur, -1) << "faded out and left silent";
    // With no song current there is nothing to fade, so the request skips the ten-step delay.
    music_request(0);
    music_update();
    EXPECT_EQ(MusicCur, 0) << "at the next step: no second fade";

    // 154 x 110 / 100 = 169.4, cut to 169. The ramp advances with the mixer's ticks of 735 frames,
    // so mix must run for all 240 of them; music_update would not move it.
    music_set_tempo(110, 240);
    mix(735 * 240);
    EXPECT_NEAR(Seqs[0].bpm, 169.0, 1e-6) << "110 percent of level 0's 154";
    music_stop();
    EXPECT_EQ(Seqs[0].open, 0);
}

TEST_F(Music, DamagedMusicAndBankFilesStaySilent)
{
    struct Case {
        const char *what;
        // Byte offsets into the file: the word at 0 is the body's offset, at 4 the header's, and
        // at 8 the first song's.
        int32_t at, value; // a word of the file changed
        int32_t cut;       // bytes taken off the end
        bool bank;         // the bank still opens
        bool song0;        // song 0 still found (a file whose bank lies outside it keeps none)
    } cases[] = {
        {"body offset negative", 0, -4, 0, false, false},
        {"header offset past the file", 4, 1 << 20, 0, false, false},
        {"body after the header", 0, 5000, 0, false, false},
        {"a song before the header", 8, 28, 0, true, false},
        {"a song past the file", 8, 1 << 24, 0, true, false},
        {"the header's tables cut off", 0, 28, 4000, false, false},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> f = file;
        td_put32(f.data(), c.at, c.value);
        // The subtraction is unsigned, so a cut must never exceed the file's size.
        f.resize(f.size() - (size_t)c.cut);
        // Drops the previous case's bank and song state, so the slot checked below comes from this
        // file alone.
        audio_restart();
        music_init();
        // Googletest allows one stdout capture at a time, so it is ended right after the load,
        // before any check can print.
        testing::internal::CaptureStdout();
        load(f);
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(CurrentMusic.slot >= 0, c.bank) << c.what << ": " << log;
        EXPECT_EQ(CurrentMusic.songs[0] != nullptr, c.song0) << c.what;
        if (!c.bank) {
            // rfind from position 0 matches only at the start, so this asks whether the log begins
            // with the prefix.
            EXPECT_EQ(log.rfind("sound: ", 0), 0u) << c.what;
        }
        // A refused file is still asked to play and mixed for 2000 frames. No value is checked:
        // the case passes by getting through without a crash.
        music_request(0);
        music_update();
        mix(2000);
        music_free();
    }

    struct BankCase {
        const char *what;
        int32_t at, value;
    } banks[] = {
        {"body offset negative", 0, -1}, {"header offset past the file", 4, 1 << 20},
        {"body after the header", 0, 2000}, {"header offset cut into the tables", 4, 4000},
    };
    for (const BankCase &c : banks) {
        std::vector<uint8_t> f = bank_file();
        td_put32(f.data(), c.at, c.value);
        testing::internal::CaptureStdout();
        load_bank(&SfxBanks[0], f);
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(SfxBanks[0].slot, -1) << c.what;
        EXPECT_EQ(SfxTable[1][1], 0xFF) << c.what << ": nothing mapped";
        // A refused bank must not leave an upload pending, or the game would go on waiting for it.
        EXPECT_EQ(vab_loading(), 0) << c.what;
        EXPECT_EQ(log.rfind("sound: ", 0), 0u) << c.what << ": " << log;
        EXPECT_EQ(PlaySfx(1, nullptr, nullptr, 4096, 7680, 0), nullptr);
        sfx_bank_close(&SfxBanks[0]);
    }
}

// The level's bank, the mode's common one, then one per player's hero: four players on the
// same hero make the sixth request the last accepted. (No loader runs here: the requests are
// refused by the empty queue, but their rows and entries are recorded first.)
TEST_F(GameSound, ALevelsEffectBanksAreItsOwnTheModesAndTheHeroes)
{
    GameInfoState.LevelNumber = 0;
    GameInfoState.GameKind = 0;
    for (uint8_t &h : GameInfoState.HeroChoice)
        h = 3;
    int32_t kind = level_mode_kind(0);
    testing::internal::CaptureStdout();
    music_play_level(0, 259);
    // The level's bank, the common one and four heroes' make six, so this is the seventh request
    // and must leave the count and entry 6 alone.
    sfx_bank_load(&DatIndex[273]);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(SfxBankCount, 6) << "a seventh request is ignored";
    const int32_t common = kind == 257 || kind == 258 ? 276 : 278;
    const int32_t want[6] = {167, common, 211, 211, 211, 211};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(SlotEntries[i].row, &SfxBanks[i]) << i;
        EXPECT_EQ(SlotEntries[i].entry, want[i]) << "request " << i;
    }
    EXPECT_EQ(SlotEntries[6].row, nullptr);

    std::memset(SlotEntries, 0, sizeof SlotEntries);
    sfx_table_clear();
    GameInfoState.LevelNumber = 40;
    GameInfoState.GameKind = 0x20; // a challenge
    // A mark planted after the clearing: it survives only if starting level 40 leaves the table as
    // it is.
    SfxTable[5][1] = 0x10;
    testing::internal::CaptureStdout();
    music_play_level(40, 257);
    testing::internal::GetCapturedStdout();
    // The count starts again from 0 for the new level; it does not add to the six from before.
    EXPECT_EQ(SfxBankCount, 1) << "the titles keep their table and add the mode's bank";
    EXPECT_EQ(SfxTable[5][1], 0x10);
    EXPECT_EQ(SlotEntries[0].entry, level_mode_kind(40) == 257 || level_mode_kind(40) == 258 ? 276 : 277);

    VabCueTimer = 3;
    sound_vsync_tick();
    sound_vsync_tick();
    EXPECT_EQ(VabCuePending, 0);
    sound_vsync_tick();
    EXPECT_EQ(VabCuePending, 1) << "after exactly three vblanks";
}

} // namespace
