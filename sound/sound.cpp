// The game's sound interface, without a sound engine yet: nothing plays.
#include "sound/sound.h"

#include "game/core/ovlsection.h"
#include "game/shell/shell.h"

OVL_GAME uint8_t AudioVoiceStates[24];
OVL_GAME int32_t SoundMachineRunning;
OVL_GAME int32_t MusicRequest = -1;

// No bank is open yet: the banks come with the sound engine.
void audio_reset()
{
    standin_trace("audio_reset");
}

// The engine start and its reverb come with the sound engine; the machine counts as running.
void machine_init_sound()
{
    standin_trace("machine_init_sound");
    SoundMachineRunning = 1;
}

// Stopping the engine (and its wait of 3 vblanks) comes with the sound engine.
void machine_quit_sound()
{
    standin_trace("machine_quit_sound");
    SoundMachineRunning = 0;
}

// The engine, music and voice resets come with the sound engine; only the music request clears.
void sound_init()
{
    standin_trace("sound_init");
    MusicRequest = -1;
}

// No voice plays yet; the music stops.
void sound_stop()
{
    standin_trace("sound_stop");
    MusicRequest = -1;
}

// The output's mono or stereo mix comes with the sound engine.
void sound_set_mono()
{
    standin_trace("sound_set_mono");
}

void sound_set_stereo()
{
    standin_trace("sound_set_stereo");
}

// The effect voices come with the sound engine: none is ever free.
// No effect plays yet; the last one asked for is kept for whoever wants to see it.
OVL_GAME int32_t SfxLastAsked = -1;

SfxVoice *PlaySfx(int32_t index, SfxVoice **, const LongVector *, int32_t, int32_t, int32_t)
{
    SfxLastAsked = index;
    standin_trace("PlaySfx");
    return nullptr;
}

// No effect plays yet, so there is never a voice to stop.
void StopSfx(SfxVoice *)
{
}

// No effect plays yet.
void sfx_update_all()
{
    standin_trace("sfx_update_all");
}

// No effect voice is held yet.
void sfx_delete_all()
{
}

void music_request(int32_t song)
{
    MusicRequest = song;
}

// The song changes and volume come with the sound engine.
void music_update()
{
    standin_trace("music_update");
}
