// The game's music: one music file per level (a bank and up to five songs), one song at a time
// under one request, faded out and switched by music_update, at the player's music volume,
// lowered by the duck, its tempo a share of the level's base tempo.
//
//   music_init ()               no file, no bank, no song; requests cleared
//   music_load_track (level)    music_load with the level's MusicTable file and reverb
//   music_load (file, reverb)   queues the file (its callback music_set_data); reverb type now,
//                               depths 0
//   music_set_data (data, record)   the load callback: the bank into the engine, the songs
//                               known, the block trimmed to the header; a damaged file (offsets
//                               outside it, a bank the engine refuses) is logged and stays silent
//   music_request (song)        0..4, -1 for silence: carried out by music_update
//   music_update ()             once per step: switches (fade 20 ticks, the new song 10 steps
//                               later), volume and duck
//   music_open_seq (record, song), music_fade_out (frames), music_stop (), music_close (record)
//   music_pause (), continue_music (), music_set_tempo (percent, ticks)
//   music_flag_restart () (the duck on), music_duck_off (), music_restart (), music_free ()
//   music_play_level (level, mode kind)   the level's effect banks (sfx_bank_load)
//
// Game thread only.
#pragma once
#include <cstdint>

struct DatEntry;

struct MusicRecord {
    uint8_t *data;           // the file's block, from its VAB header on once loaded, or null
    int32_t slot;            // engine bank slot = song slot, -1 none
    const uint8_t *songs[5]; // null: no such song in the file
    int32_t song_bytes[5];
    int32_t current;         // song open, -1 none
    int32_t file_bytes;      // the requested file's size
};

struct MusicRow {
    int16_t music;      // archive entries
    int16_t reverb;
    int16_t bank;
    int16_t bank_0x80;  // when the game kind has bit 0x80
    int16_t tempo;      // beats a minute
};
constexpr int32_t MUSIC_LEVELS = 45;
extern const MusicRow MusicTable[MUSIC_LEVELS];
extern const int16_t LevelSfxBanks[14][8];
// The mode's common effect bank (archive entries): the titles' and hub's kinds (257, 258), a
// challenge (game kind bits 0x1E0), and every other level.
constexpr int32_t MUSIC_COMMON_BANK_TITLES_HUB = 276;
constexpr int32_t MUSIC_COMMON_BANK_CHALLENGE = 277;
constexpr int32_t MUSIC_COMMON_BANK = 278;

extern MusicRecord CurrentMusic;
extern int32_t MusicNext, MusicCur, MusicRestart, MusicStopDelay;
extern int32_t MusicDuck, MusicDuckCur, MusicVolCur;
extern int32_t &MusicRequest; // MusicNext, by the name older callers use

void music_init();
void music_load_track(int32_t level);
void music_load(const DatEntry *file, int32_t reverb);
void music_dload_midi(const DatEntry *file, MusicRecord *record, int32_t reverb);
void music_set_data(void *data, void *record);
void music_setup_slot(MusicRecord *record);
void music_request(int32_t song);
void music_update();
void music_open_seq(MusicRecord *record, int32_t song);
void music_fade_out(int32_t frames);
void music_stop();
void music_close(MusicRecord *record);
void music_pause();
void continue_music();
void music_pause_slot(MusicRecord *record);
void music_replay(MusicRecord *record);
void music_set_tempo(int32_t percent, int32_t ticks);
void music_flag_restart();
void music_duck_off();
void music_restart();
void music_free();
void music_play_level(int32_t level, int32_t mode_kind);
