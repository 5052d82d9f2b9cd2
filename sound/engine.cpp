// The sound engine's platform calls, before the sound engine exists: no voice plays, no song
// runs and nothing is recorded, so each has nothing to do.
#include "sound/engine.h"

#include <cstring>

#include "pc/clock.h"
#include "pc/platform.h"
#include "pc/settings.h"
#include "sound/sound.h"

// 44100 / 59.94 frames a vblank on average: 735 and a 16-bit fraction.
static uint32_t MixFraction;

void snd_vblank()
{
    host_trace("snd_vblank");
    sound_cue_tick();
    if (!settings()->clock_sound)
        return;
    static int16_t silence[737 * 2];
    uint32_t step = (uint32_t)(44100.0 / 59.94 * 65536.0);
    MixFraction += step;
    int32_t frames = (int32_t)(MixFraction >> 16);
    MixFraction &= 0xFFFF;
    audio_mix(silence, frames);
    host_audio_queue(silence, frames);
}

void audio_mix(int16_t *frames, int32_t count)
{
    if (frames && count > 0)
        std::memset(frames, 0, (size_t)count * 4);
}

void audio_restart()
{
    host_trace("audio_restart");
}

void audio_finish()
{
    host_trace("audio_finish");
}
