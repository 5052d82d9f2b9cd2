// Sound on the game clock: the sound engine's tick mixes one vblank's frames on the
// game thread and pushes them here. The audio device plays on its own clock, which
// drifts from the game's; the stream's playback rate is trimmed by up to 1 percent
// so that the queue settles near 2205 frames (50 ms) instead of running dry or
// growing a delay.
#include <SDL3/SDL.h>

#include "pc/host/clock.h"

SDL_AudioStream *HostAudioStream;
void (*HostAudioFill)(void *user, SDL_AudioStream *stream, int additional, int total);
int32_t QueueVblanks;
int64_t QueueWaited;
int32_t QueueEmpty;
int32_t QueueFull;

constexpr int32_t FRAME_BYTES = 4;          // signed 16-bit stereo
constexpr int32_t QUEUE_AIM = 2205;         // frames: 50 ms at 44100 a second
constexpr int32_t QUEUE_FULL_BYTES = 35284; // 8821 frames, about 0.2 s

float audio_queue_ratio(int32_t queued_frames)
{
    double x = (double)(queued_frames - QUEUE_AIM) / QUEUE_AIM * 0.01;
    if (x < -0.01)
        return 0.99f;
    return (float)(1.0 + (x < 0.01 ? x : 0.01));
}

void host_audio_queue(const int16_t *frames, int32_t count)
{
    SDL_AudioStream *stream = HostAudioStream;
    if (!stream || !frames || count <= 0)
        return;
    int q = SDL_GetAudioStreamQueued(stream);
    if (q < 0)
        q = 0;
    QueueVblanks++;
    QueueWaited += q / FRAME_BYTES;
    if (q / FRAME_BYTES < 1 && QueueVblanks > 1)
        QueueEmpty++;
    if (q >= QUEUE_FULL_BYTES) {
        QueueFull++;
        return;
    }
    SDL_SetAudioStreamFrequencyRatio(stream, audio_queue_ratio(q / FRAME_BYTES));
    SDL_PutAudioStreamData(stream, frames, count * FRAME_BYTES);
}

void host_audio_by_clock(int32_t on)
{
    SDL_AudioStream *stream = HostAudioStream;
    if (!stream)
        return;
    SDL_SetAudioStreamGetCallback(stream, on ? nullptr : HostAudioFill, nullptr);
    SDL_ClearAudioStream(stream);
    SDL_SetAudioStreamFrequencyRatio(stream, 1.0f);
}
