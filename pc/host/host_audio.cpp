// The audio device: one stream in the fixed format (signed 16-bit stereo, 44100
// frames a second) on the default playback device. The device's thread pulls
// the sound engine's mix through fill_audio, with the stream locked; the mix
// then takes the engine's own lock, which every sound operation of the game
// thread takes too, so it never sees a half-changed sound state (the order is
// always the stream's lock, then the engine's). With sound on the game clock
// the stream has no callback and the game thread pushes (pc/host/clock_audio.cpp).
#include <SDL3/SDL.h>

#include "pc/host/clock.h"
#include "pc/host/host_local.h"
#include "platform/settings.h"
#include "sound/engine.h"

void (*HostMix)(int16_t *frames, int32_t count) = audio_mix;

constexpr int32_t CHUNK_FRAMES = 1024;
constexpr int32_t FRAME_BYTES = 4;

void fill_audio(void *, SDL_AudioStream *stream, int wanted, int)
{
    // The device thread's own buffer.
    static int16_t buf[CHUNK_FRAMES * 2];
    int r = wanted;
    while (r > 0) {
        int32_t n = r / FRAME_BYTES;
        if (n > CHUNK_FRAMES)
            n = CHUNK_FRAMES;
        if (n < 1)
            n = 1; // a request smaller than a frame still gets one whole frame
        HostMix(buf, n);
        SDL_PutAudioStreamData(stream, buf, n * FRAME_BYTES);
        r -= n * FRAME_BYTES;
    }
}

int32_t audio_open()
{
    if (HostAudioStream)
        return 1;
    SDL_SetHint("SDL_AUDIO_DEVICE_SAMPLE_FRAMES", "512");
    if (!SDL_InitSubSystem(SDL_INIT_AUDIO)) {
        SDL_Log("No sound: %s", SDL_GetError());
        return 0;
    }
    const SDL_AudioSpec spec = {SDL_AUDIO_S16LE, 2, 44100};
    bool by_clock = settings()->clock_sound != 0;
    SDL_AudioStream *stream =
        SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &spec, by_clock ? nullptr : fill_audio, nullptr);
    if (!stream) {
        SDL_Log("No sound: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    HostAudioFill = fill_audio;
    HostAudioStream = stream;
    SDL_ResumeAudioStreamDevice(stream);
    return 1;
}

void audio_close()
{
    if (!HostAudioStream)
        return;
    SDL_DestroyAudioStream(HostAudioStream);
    HostAudioStream = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void host_audio_lock()
{
    if (HostAudioStream)
        SDL_LockAudioStream(HostAudioStream);
}

void host_audio_unlock()
{
    if (HostAudioStream)
        SDL_UnlockAudioStream(HostAudioStream);
}
