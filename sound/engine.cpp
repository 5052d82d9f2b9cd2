// The sound engine's platform calls, before the sound engine exists: no voice plays, no song
// runs and nothing is recorded, so each has nothing to do.
#include "sound/engine.h"

#include "pc/platform.h"

void snd_vblank()
{
    host_trace("snd_vblank");
}

void audio_restart()
{
    host_trace("audio_restart");
}

void audio_finish()
{
    host_trace("audio_finish");
}
