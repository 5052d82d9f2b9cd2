// Stand-ins for the sound banks that the scenes stream, until the sound engine brings them: a
// bank is really read through the load queue (so a scene waits for it as it will), and then
// counts as loaded; its block is given back at once, since no engine keeps its samples yet.
#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/load/loader.h"
#include "game/shell/shell.h"
#include "sound/sound.h"
#include "sound/vab.h"

OVL_GAME SfxBank SfxBanks[SFX_BANK_SLOTS] = {{nullptr, -1, 0}, {nullptr, -1, 0}, {nullptr, -1, 0},
                                              {nullptr, -1, 0}, {nullptr, -1, 0}, {nullptr, -1, 0}};
OVL_GAME int32_t VabCueTimer;
OVL_GAME int32_t VabCuePending;

static void bank_loaded(void *data, void *arg)
{
    SfxBank *bank = (SfxBank *)arg;
    mal_free(data, &MainHeap);
    bank->pending = 0;
    bank->handle = (int32_t)(bank - SfxBanks);
}

void machine_load_sfx(const DatEntry *file, int32_t slot)
{
    standin_trace("machine_load_sfx");
    if (slot < 0 || slot >= SFX_BANK_SLOTS)
        return;
    SfxBank *bank = &SfxBanks[slot];
    if (load_file_cb(file, bank_loaded, bank))
        bank->pending = 1;
}

void sfx_bank_close(int32_t slot)
{
    standin_trace("sfx_bank_close");
    if (slot < 0 || slot >= SFX_BANK_SLOTS)
        return;
    SfxBanks[slot].handle = -1;
    SfxBanks[slot].data = nullptr;
}

void sfx_all_off()
{
    standin_trace("sfx_all_off");
}

// Pending loads stay with the load queue, which delivers them as it would.
void sound_reinit()
{
    standin_trace("sound_reinit");
    for (SfxBank &bank : SfxBanks) {
        bank.handle = -1;
        bank.data = nullptr;
    }
    MusicRequest = -1;
}

void sound_cue_tick()
{
    if (VabCueTimer > 0 && --VabCueTimer == 0)
        VabCuePending++;
}

void vab_transfer_wait()
{
    vab_transfer_check();
}
