// The game clock's side of the mix: the per-vblank tick, one vblank's frames for the audio
// stream when sound follows the game clock, and the WAV recording (--wav).
//
// A recording is only ever mixed here, on the game thread: start-up turns sound on the game
// clock on with --wav, so the device's callback never mixes at the same time (two mixes would
// each advance the voices, and the second would run beside the device's).
//
// The recording is written at its own name as the run goes (its header is put right at the
// end), but never through what is already there: a link planted at the name is refused, not
// followed (it would empty whatever it names).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/platform_base.h"
#include "platform/platform_host.h"
#include "platform/settings.h"
#include "sound/engine_local.h"
#include "sound/mix_local.h"

uint16_t RecordingFrac;
static FILE *Recording;
static uint32_t RecordedFrames;

static void put32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}

int write_wav_header(FILE *file, uint32_t frames)
{
    uint8_t h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                     16, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 16, 0,
                     'd', 'a', 't', 'a', 0, 0, 0, 0};
    put32(h + 4, frames * 4 + 36);
    put32(h + 24, 44100);
    put32(h + 28, 176400);
    put32(h + 40, frames * 4);
    return std::fwrite(h, 1, sizeof h, file) == sizeof h;
}

int audio_record(const char *path)
{
    if (!path || Recording)
        return 0;
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return 0; // errno says why: ELOOP for a link at the name
    FILE *f = fdopen(fd, "wb");
    if (!f) {
        const int err = errno;
        close(fd);
        errno = err;
        return 0;
    }
    Recording = f;
    RecordedFrames = 0;
    return write_wav_header(f, 0);
}

void audio_finish()
{
    host_trace("audio_finish");
    if (!Recording)
        return;
    std::fseek(Recording, 0, SEEK_SET);
    write_wav_header(Recording, RecordedFrames); // write errors are not reported
    std::fclose(Recording);
    Recording = nullptr;
}

void snd_vblank()
{
    host_trace("snd_vblank");
    if (TickCb && TickOn)
        TickCb();
    int clock = settings()->clock_sound;
    if (!Recording && !clock)
        return;
    static int16_t buf[2048 * 2];
    int32_t frames = (int32_t)((RecordingFrac + 735u * 65536u + 48217u) >> 16);
    RecordingFrac = (uint16_t)(RecordingFrac + 48217u);
    audio_lock();
    mix_frames(buf, frames);
    audio_unlock();
    if (Recording) {
        std::fwrite(buf, 4, (size_t)frames, Recording);
        RecordedFrames += (uint32_t)frames;
    }
    if (clock)
        HostCalls.audio_queue(buf, frames);
}
