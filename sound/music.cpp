// The game's music: the level's music file, one song at a time, fades, volume and tempo.
//
// A music file comes from the archive (a mod can replace it): its body, header and song
// offsets are checked against the file's size before use, and a song must lie after the
// header (the part before it is given back to the heap once the bank is in the engine).
#include "sound/music.h"

#include <cstdio>
#include <cstring>

#include "game/core/bytes.h"
#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/core/calltrace.h"
#include "platform/data/archive.h"
#include "platform/sound_options.h"
#include "sound/sound_calls.h"
#include "sound/sound.h"
#include "sound/sound_calls.h"

const MusicRow MusicTable[MUSIC_LEVELS] = {
#include "sound/music_table.inc"
};

// Rows are mode kinds from 257 on, columns are heroes 1 to 8.
const int16_t LevelSfxBanks[14][8] = {
#include "sound/music_banks.inc"
};

OVL_GAME MusicRecord CurrentMusic = {nullptr, -1, {}, {}, -1, 0};
// The song wanted; MusicCur is the one music_update last switched to. A difference between them
// starts a switch.
OVL_GAME int32_t MusicNext = -1;
OVL_GAME int32_t MusicCur = -1;
OVL_GAME int32_t MusicRestart;
// Steps left before the switch; 0 when no fade-out is being waited for.
OVL_GAME int32_t MusicStopDelay;
OVL_GAME int32_t MusicDuck;
OVL_GAME int32_t MusicDuckCur;
OVL_GAME int32_t MusicVolCur;
int32_t &MusicRequest = MusicNext;

namespace {
int32_t music_volume()
{
    // Scales a percentage to the engine's 127: 100 gives 127, 50 gives 63.
    return heard_music() * 127 / 100;
}

int32_t level_row()
{
    // A level outside the table uses row 40, so the result can always index MusicTable.
    int32_t level = sound_call_level();
    return level >= 0 && level < MUSIC_LEVELS ? level : 40;
}

// The bank into the engine and the songs found: the work of music_set_data on a record whose
// data is set. Returns the bytes before the header (to give back), or 0.
int32_t setup(MusicRecord *m)
{
    uint8_t *d = m->data;
    int32_t size = m->file_bytes;
    // Cleared before any check, so a refused file leaves a record with no bank and no songs.
    m->slot = -1;
    m->current = -1;
    for (int32_t i = 0; i < 5; i++) {
        m->songs[i] = nullptr;
        m->song_bytes[i] = 0;
    }
    // 28 bytes hold the two bank offsets and the five song offsets read below.
    if (!d || size < 28) {
        std::printf("sound: a music file was refused: it is cut short\n");
        return 0;
    }
    // The bank's body lies before its header, which is why the front can be given back after
    // loading.
    int32_t body = read_i32(d), header = read_i32(d + 4);
    if (body < 0 || body >= size || header < 0 || header >= size || body > header) {
        std::printf("sound: a music file was refused: its bank lies outside it\n");
        return 0;
    }
    for (int32_t i = 0; i < 5; i++) {
        int32_t at = read_i32(d + 8 + 4 * i);
        // Also drops zero and negative offsets. A song's size runs to the end of the file, not to
        // the next song: in a file of 1000 bytes, offset 900 gives 100.
        if (at > header && at < size) {
            m->songs[i] = d + at;
            m->song_bytes[i] = size - at;
        }
    }
    int32_t slot = audio_bank_open(d + header, size - header, 0x8000);
    // A slot whose body fails to load is closed again, so it is not left taken.
    if (slot >= 0 && audio_bank_load(d + body, header - body, slot) < 0) {
        audio_bank_close(slot);
        slot = -1;
    }
    m->slot = slot;
    // Rounded down to a multiple of 4: header 1002 gives back 1000 bytes. The front goes even when
    // the engine refused the bank.
    return header & ~3;
}
} // namespace

void music_init()
{
    // Only forgets the block; music_free is what returns it to the heap.
    CurrentMusic.data = nullptr;
    CurrentMusic.slot = -1;
    CurrentMusic.current = -1;
    MusicCur = MusicNext = -1;
    MusicVolCur = 0;
}

void music_load_track(int32_t level)
{
    call_trace("music_load_track"); // the level load's order, as its tests follow it
    const MusicRow &row = MusicTable[level >= 0 && level < MUSIC_LEVELS ? level : 40];
    music_load(&DatIndex[row.music], row.reverb);
}

void music_dload_midi(const DatEntry *file, MusicRecord *record, int32_t reverb)
{
    // Set before the load is asked for, because setup checks the data against this size.
    record->file_bytes = file ? file->size : 0;
    sound_call_load(file, music_set_data, record);
    audio_reverb_type(reverb);
    audio_reverb_depth(0, 0);
}

void music_load(const DatEntry *file, int32_t reverb)
{
    music_dload_midi(file, &CurrentMusic, reverb);
}

void music_set_data(void *data, void *record)
{
    MusicRecord *m = (MusicRecord *)record;
    m->data = (uint8_t *)data;
    // The song pointers are set in here and not recomputed after the trim, so they rely on the
    // kept bytes staying where they are.
    int32_t front = setup(m);
    if (front > 0 && m->data)
        m->data = (uint8_t *)mal_trim_front(m->data, (uint32_t)front, &MainHeap);
    MusicRestart = MusicDuck = MusicDuckCur = 0;
}

void music_setup_slot(MusicRecord *record)
{
    // Like music_set_data, for a record whose data is already set, but leaves the restart and duck
    // state alone.
    int32_t front = setup(record);
    if (front > 0)
        record->data = (uint8_t *)mal_trim_front(record->data, (uint32_t)front, &MainHeap);
}

void music_request(int32_t song)
{
    MusicNext = song;
}

void music_open_seq(MusicRecord *m, int32_t song)
{
    // The old song must be closed first, as a bank slot holds one song at a time.
    if (m->current != -1 && m->slot != -1)
        audio_song_close(m->slot);
    const uint8_t *seq = song >= 0 && song < 5 ? m->songs[song] : nullptr;
    uint16_t slot = seq && m->slot >= 0 ? audio_song_open(seq, m->song_bytes[song], m->slot) : 0xFFFF;
    // Recorded even if the song could not be opened; the calls below then get -1.
    m->current = song;
    audio_song_play(slot == 0xFFFF ? -1 : slot, 1, 0);
    int32_t v = music_volume();
    audio_song_volume(slot == 0xFFFF ? -1 : slot, v, v);
    // Noted as already set, so music_update does not send the same volume again.
    MusicVolCur = v;
    audio_set_mute(0);
}

void music_update()
{
    call_trace("music_update"); // the step's order, as the shell's tests follow it
    MusicRecord *m = &CurrentMusic;
    if (MusicNext != MusicCur || MusicRestart) {
        // First step of a switch: start the fade and wait. The delay goes from 10 to 0 over the
        // next ten calls, and the tenth opens the song. A request made meanwhile only changes
        // MusicNext, so the last one wins.
        if (MusicStopDelay == 0 && MusicCur != -1) {
            MusicStopDelay = 10;
            if (m->slot != -1)
                audio_song_fade(m->slot, 127, 20);
            return;
        }
        if (MusicStopDelay > 0)
            MusicStopDelay--;
        // With nothing playing there is no fade to wait for, and the new song opens at once.
        if (MusicCur == -1 || MusicStopDelay == 0) {
            MusicRestart = MusicStopDelay = 0;
            // For silence the old song has been faded but is not closed here; the next
            // music_open_seq does that.
            if (MusicNext == -1) {
                MusicCur = -1;
            } else {
                music_open_seq(m, MusicNext);
                MusicCur = MusicNext;
            }
        }
        return;
    }
    int32_t v = music_volume();
    if (m->slot != -1 && (v != MusicVolCur || MusicDuck != MusicDuckCur)) {
        // The duck scales to 85 instead of 127: a setting of 100 gives 85, about two thirds of the
        // normal volume.
        int32_t set = MusicDuck == 1 ? heard_music() * 85 / 100 : v;
        audio_song_volume(m->slot, set, set);
    }
    MusicDuckCur = MusicDuck;
    MusicVolCur = v;
}

void music_fade_out(int32_t frames)
{
    // MusicCur stays as it is, so music_update does not take the fade for a switch.
    if (CurrentMusic.slot != -1)
        audio_song_fade(CurrentMusic.slot, 127, frames);
}

void music_close(MusicRecord *m)
{
    if (m->slot != -1)
        audio_song_close(m->slot);
    // MusicCur is not touched, so asking for the same song again needs music_restart as well.
    m->current = -1;
}

void music_stop()
{
    music_close(&CurrentMusic);
}

void music_pause_slot(MusicRecord *m)
{
    if (m->slot != -1)
        audio_song_pause(m->slot);
}

void music_replay(MusicRecord *m)
{
    if (m->slot != -1)
        audio_song_resume(m->slot);
}

void music_pause()
{
    music_pause_slot(&CurrentMusic);
}

void continue_music()
{
    music_replay(&CurrentMusic);
}

void music_set_tempo(int32_t percent, int32_t ticks)
{
    // With a base tempo of 120, 150 percent gives 180; fractions are dropped.
    if (CurrentMusic.slot != -1)
        audio_song_tempo(CurrentMusic.slot, percent * MusicTable[level_row()].tempo / 100, ticks);
}

void music_flag_restart()
{
    // Despite the name, this lowers the volume and restarts nothing; music_restart does that.
    MusicDuck = 1;
}

void music_duck_off()
{
    MusicDuck = 0;
}

void music_restart()
{
    // Several calls before the switch still give one restart, since music_update sets the count
    // back to 0.
    MusicRestart++;
}

void music_free()
{
    if (CurrentMusic.data)
        mal_free(CurrentMusic.data, &MainHeap);
    // Makes a second call harmless.
    CurrentMusic.data = nullptr;
}

void music_play_level(int32_t, int32_t mode_kind)
{
    call_trace("music_play_level"); // the level load's order, as its tests follow it
    int32_t level = level_row();
    uint16_t kind = (uint16_t)sound_call_game_kind();
    // Tests the real level, not the row: a level outside the table also gets row 40 but still
    // loads that row's bank. Level 40 itself keeps the effect table as it is.
    if (sound_call_level() != 40) {
        sfx_table_clear();
        const MusicRow &row = MusicTable[level];
        sfx_bank_load(&DatIndex[kind & 0x80 ? row.bank_0x80 : row.bank]);
    }
    int32_t level_kind = sound_call_mode_kind(sound_call_level());
    // The titles' and hub's kinds win over the challenge bits.
    int32_t common = level_kind == 257 || level_kind == 258 ? MUSIC_COMMON_BANK_TITLES_HUB
                     : kind & 0x1E0                      ? MUSIC_COMMON_BANK_CHALLENGE
                                                         : MUSIC_COMMON_BANK;
    sfx_bank_load(&DatIndex[common]);
    // Leaves kinds 259 to 270, which select rows 2 to 13 below.
    if (mode_kind == 257 || mode_kind == 258 || mode_kind < 257 || mode_kind > 270)
        return;
    for (int32_t p = 0; p < 4; p++) {
        int32_t hero = sound_call_hero_choice(p);
        // Skips players without a hero from 1 to 8. Kind 260 with hero 3 reads row 3, column 2.
        if (hero >= 1 && hero <= 8)
            sfx_bank_load(&DatIndex[LevelSfxBanks[mode_kind - 257][hero - 1]]);
    }
}
