// Effect banks: loading, the two-step upload, SfxTable, and the sound system's life.
//
// A bank file is outside input: its body and header offsets are checked against the file's
// size (as the language variant's always were), the engine checks the header's tables and the
// body's length, and a refused bank keeps slot -1, so none of its sounds is mapped.
#include "sound/vab.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/core/geometry.h"
#include "game/core/bytes.h"
#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/core/calltrace.h"
#include "platform/platform_host.h"
#include "platform/data/archive.h"
#include "sound/sound.h"
#include "sound/sound_calls.h"

// Loads effect banks, maps their sounds into SfxTable, and starts, resets and stops the sound
// system. A load is queued by machine_load_sfx, checked and opened by vab_loaded, and completed by
// complete_upload at a later poll, which is when the row gets its slot and its sounds become
// playable. VabLoading, SfxBankLoading and VabHeadId describe the single upload that can be
// pending between those two steps. sfx_bank_close undoes the whole path.
OVL_GAME SfxBankRow SfxBanks[SFX_BANK_ROWS];
OVL_GAME int32_t SfxBankCount;
OVL_GAME SlotEntry SlotEntries[16];
OVL_GAME uint8_t *VabLoading;
OVL_GAME SfxBankRow *SfxBankLoading;
OVL_GAME int32_t VabHeadId;
OVL_GAME int32_t VabCueTimer;
OVL_GAME int32_t VabCuePending;
OVL_GAME int32_t SoundStarted;

namespace {
void complete_upload()
{
    if (!VabLoading || !SfxBankLoading)
        return;
    SfxBankRow *row = SfxBankLoading;
    row->slot = VabHeadId;
    // Whole words only go back to the heap: a header at an odd offset keeps up to 3 bytes
    // before it. The bytes after the trimmed front keep their addresses.
    int32_t front = row->header ? (int32_t)(row->header - VabLoading) : 0;
    // The body lies before the header, so trimming the front returns the body's memory and keeps
    // the header. With front = 1030, 1028 bytes go back and 2 stay.
    if (front >= 4)
        row->block = (uint8_t *)mal_trim_front(VabLoading, (uint32_t)(front & ~3), &MainHeap);
    vab_map_sfx(row->slot, 0);
    VabLoading = nullptr;
    SfxBankLoading = nullptr;
}

// Offers the engine the language variant of the bank, or nulls when there is none or its offsets
// don't fit. It runs for a refused bank too, since it also gives back the row's SlotEntries
// record.
void heard_variant(int32_t slot, SfxBankRow *row)
{
    int32_t entry = -1, found = 0;
    for (SlotEntry &e : SlotEntries)
        if (e.row == row && !found) {
            found = 1;
            e.row = nullptr;
            entry = e.entry;
        }
    uint8_t *buf = nullptr;
    int32_t size = 0;
    if (found && entry >= 0 && slot >= 0)
        buf = archive_language_copy(entry, &size);
    int32_t body = buf && size > 7 ? read_i32(buf) : -1, header = buf && size > 7 ? read_i32(buf + 4) : -1;
    if (buf && size > 7 && header >= 0 && header < size - 32 && body >= 0 && body < size)
        audio_bank_heard(slot, buf + header, size - header, buf + body, size - body);
    else
        audio_bank_heard(slot, nullptr, 0, nullptr, 0);
    std::free(buf);
}
} // namespace

void sfx_bank_load(const DatEntry *file)
{
    // Six banks at most; a further request is dropped silently.
    if (SfxBankCount > 5)
        return;
    machine_load_sfx(file, &SfxBanks[SfxBankCount]);
    SfxBankCount++;
}

void machine_load_sfx(const DatEntry *file, SfxBankRow *row)
{
    int32_t entry = file >= DatIndex && file < DatIndex + DiscFileCount ? (int32_t)(file - DatIndex) : -1;
    // Remembers which archive entry the row came from, for heard_variant to look up after the
    // load. When other rows hold all 16 records, nothing is noted and no variant is found.
    for (SlotEntry &e : SlotEntries)
        if (!e.row || e.row == row) {
            e.row = row;
            e.entry = entry;
            break;
        }
    // Stays -1 until complete_upload, so closing the row before then touches no engine bank.
    row->slot = -1;
    row->file_bytes = file ? file->size : 0;
    row->node = sound_call_load(file, vab_loaded, row);
}

void vab_loaded(void *data, void *arg)
{
    SfxBankRow *row = (SfxBankRow *)arg;
    // There is room for one pending upload, so an earlier one must be finished before its record
    // is overwritten below.
    complete_upload();
    uint8_t *d = (uint8_t *)data;
    int32_t size = row->file_bytes;
    int32_t body = d && size >= 8 ? read_i32(d) : -1, header = d && size >= 8 ? read_i32(d + 4) : -1;
    row->node = nullptr;
    row->header = nullptr;
    row->block = d;
    if (!d)
        return;
    int32_t slot = -1;
    // The body runs from its offset up to the header, hence body <= header: offsets 8 and 4104
    // make a body of 4096 bytes.
    if (body < 0 || header < 0 || body >= size || header >= size || body > header) {
        std::printf("sound: an effect bank was refused: its bank lies outside its file\n");
    } else {
        row->header = d + header;
        slot = audio_bank_open(d + header, size - header, 0x8000);
        if (slot >= 0 && audio_bank_load(d + body, header - body, slot) < 0) {
            audio_bank_close(slot);
            slot = -1;
        }
    }
    heard_variant(slot, row);
    // The slot waits here, not in the row; until complete_upload moves it, vab_loading stays
    // non-zero.
    VabHeadId = slot;
    VabLoading = d;
    SfxBankLoading = row;
}

void vab_transfer_poll()
{
    complete_upload();
    audio_voice_states(AudioVoiceStates);
    sound_call_listener();
}

void vab_transfer_wait()
{
    complete_upload();
}

void vab_transfer_check()
{
    complete_upload();
}

int vab_loading()
{
    return VabLoading || SfxBankLoading;
}

// Reads the effect number from each tone and points that number at the tone, or unmaps it when
// clear is set. Program 3, tone 5 is stored as 53. Number 0 is skipped, and a bank mapped later
// replaces an earlier one's entry for the same number.
void vab_map_sfx(int32_t slot, int32_t clear)
{
    uint8_t program[16], tone[32];
    for (int32_t p = 0; p < 16; p++) {
        if (audio_bank_program(slot, p, program) < 0)
            continue;
        for (int32_t t = 0; t < program[0] && t < 16; t++) {
            if (audio_bank_tone(slot, p, t, tone) < 0)
                continue;
            int32_t number = read_u16(tone + 6);
            if (number == 0 || number >= SFX_SOUNDS)
                continue;
            SfxTable[number][0] = clear ? 0xFF : (uint8_t)slot;
            SfxTable[number][1] = clear ? 0xFF : (uint8_t)(p * 16 + t);
        }
    }
}

void sfx_table_reset()
{
    std::memset(SfxTable, 0xFF, sizeof SfxTable);
}

void sfx_table_clear()
{
    SfxBankCount = 0;
    sfx_table_reset();
}

// Forgets the banks without closing them; sfx_banks_close does that and needs SfxBankCount still
// set.
void sfx_table_init()
{
    sfx_table_clear();
    VabLoading = nullptr;
    SfxBankLoading = nullptr;
    SfxVoiceMask = 0;
    audio_hold_voices(0);
    audio_voices_all_off();
}

void sfx_bank_close(SfxBankRow *row)
{
    if (row->slot >= 0) {
        // The tones are read back from the engine, so unmapping has to come before the bank is
        // closed.
        vab_map_sfx(row->slot, 1);
        audio_bank_close(row->slot);
    }
    if (row->block)
        mal_free(row->block, &MainHeap);
    row->block = nullptr;
    row->header = nullptr;
    row->slot = -1;
}

void sfx_banks_close()
{
    while (SfxBankCount > 0)
        sfx_bank_close(&SfxBanks[--SfxBankCount]);
    sfx_table_reset();
}

void sound_vsync_tick()
{
    // A timer of 3 makes one cue due on the third tick, then rests at 0 until set again.
    if (VabCueTimer > 0 && --VabCueTimer == 0)
        VabCuePending++;
}

void machine_init_sound()
{
    call_trace("machine_init_sound"); // the machine start's order, as the shell's tests follow it
    CurrentMusic.data = nullptr;
    audio_reset();
    audio_reverb_type(7);
    audio_reverb_depth(100, 0);
    audio_start(sound_vsync_tick);
    SoundStarted = 1;
}

void machine_quit_sound()
{
    call_trace("machine_quit_sound");
    if (!SoundStarted)
        return;
    music_stop();
    audio_stop();
    HostCalls.wait_vblanks(3);
    SoundStarted = 0;
}

void sfx_voices_init()
{
    sfx_pool_init();
    sfx_table_init();
}

void sound_init()
{
    call_trace("sound_init");
    audio_reset();
    music_init();
    sfx_voices_init();
}

void sfx_reset()
{
    sfx_table_reset();
    sfx_voices_init();
}

void sound_reinit()
{
    // Must precede audio_reset, which closes the engine's banks: unmapping needs them open.
    sfx_banks_close();
    audio_reset();
    music_free();
}

void sound_pause()
{
    music_pause();
    // Just flags the effects, which fall silent at the next sfx_update_all.
    sfx_pause_all();
}

void sound_resume()
{
    continue_music();
    sfx_resume_all();
}

void sound_stop()
{
    call_trace("sound_stop");
    music_stop();
    // Banks and SfxTable are left alone, so effects can be played again without a reload.
    sfx_delete_all();
}

void sound_set_stereo()
{
    audio_set_mono(0);
}

void sound_set_mono()
{
    audio_set_mono(1);
}
