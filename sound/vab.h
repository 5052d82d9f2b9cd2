// Effect banks: up to six a level, read from the archive into fixed heap blocks, opened in the
// sound engine with their language variant when they arrive, and entered into SfxTable one
// step later (or at the next load wait) - the console's background transfer to sound memory.
// Also the sound system's life: start and stop, resets at level and scene loads, pause.
//
// Loading
//   sfx_bank_load (file)       into the next of the 6 rows; a 7th request is ignored
//   machine_load_sfx (file, row)   queues the file for that row (scenes use rows 0 and 1)
//   vab_loaded (data, row)     the load callback: a damaged bank file (offsets outside it, a
//                              header or body the engine refuses) is logged, gets no slot and
//                              maps no sound
//   vab_transfer_poll ()       once per step: a pending upload completed, the voice states
//                              copied, the listener's view built
//   vab_transfer_wait (), vab_transfer_check ()   a pending upload completed
//   vab_loading () -> 1 while an upload is pending; the load queue starts no read meanwhile
//   vab_map_sfx (slot, clear)  the bank's sounds into SfxTable, or out of it
// Tables
//   sfx_table_init (), sfx_table_clear (), sfx_table_reset (), sfx_bank_close (row),
//   sfx_banks_close ()
// Life
//   machine_init_sound (), machine_quit_sound (), sound_vsync_tick (), sound_init (), sfx_voices_init (),
//   sfx_reset (), sound_reinit (), sound_pause (), sound_resume (), sound_stop (),
//   sound_set_stereo (), sound_set_mono ()
//
// Game thread only.
#pragma once
#include <cstdint>

struct DatEntry;
struct LoadNode;

struct SfxBankRow {
    uint8_t *header;       // the bank's VAB header in its heap block (the block once trimmed)
    int32_t slot;          // engine bank slot, -1 none
    LoadNode *node;        // the pending load, null once loaded
    int32_t file_bytes;    // the requested file's size
    uint8_t *block;        // the heap block that holds the file (from the header on once trimmed)
};
struct SlotEntry {
    SfxBankRow *row;
    int32_t entry;         // the file's archive entry, -1 outside the disc's
};

constexpr int32_t SFX_BANK_ROWS = 6;
extern SfxBankRow SfxBanks[SFX_BANK_ROWS];
extern int32_t SfxBankCount;
extern SlotEntry SlotEntries[16];
extern uint8_t *VabLoading;
extern SfxBankRow *SfxBankLoading;
extern int32_t VabHeadId;
extern int32_t VabCueTimer, VabCuePending;
extern int32_t SoundStarted;

void sfx_bank_load(const DatEntry *file);
void machine_load_sfx(const DatEntry *file, SfxBankRow *row);
void vab_loaded(void *data, void *row);
void vab_transfer_poll();
void vab_transfer_wait();
void vab_transfer_check();
int vab_loading();
void vab_map_sfx(int32_t slot, int32_t clear);

void sfx_table_init();
void sfx_table_clear();
void sfx_table_reset();
void sfx_bank_close(SfxBankRow *row);
void sfx_banks_close();

void machine_init_sound();
void machine_quit_sound();
void sound_vsync_tick();
void sound_init();
void sfx_voices_init();
void sfx_reset();
void sound_reinit();
void sound_pause();
void sound_resume();
void sound_stop();
void sound_set_stereo();
void sound_set_mono();
