// The console's vertical-blank clock, the pads' rumble motors, and the real-time
// pacing that ties the clock to 59.94 vertical blanks a second.
//
// The console clock (it only moves while the game waits)
//   platform_wait_vblanks (n) -> VBlanks   waits n vertical blanks (0 counts as 1; every wait
//                                moves the clock at least once); each blank runs, in this order,
//                                the pad tick, the sound engine's tick (snd_vblank) and the
//                                host's blank (platform_vblank); returns the clock's new value.
//                                VBlanks and LastWait wrap past 2^31 (read them unsigned)
//   clock_restart ()             VBlanks and LastWait back to 0 (at a restart)
// The pads' motors
//   pad_set_motors (pad, small, big)   keeps the levels of pad 0..3 and sends them at once
//                                (platform_rumble); small 0 or 1, big 0 to 255
//   pad_vblank ()                the pad tick: every 30 blanks the levels of every pad whose
//                                motors run are sent again (the host's rumble lasts 1000 ms)
//   pad_restart ()               stops every pad whose motors run (pads 0 to 3 in order), then
//                                clears every level and the keep-alive count
// Real-time pacing (only platform_vblank calls the waits)
//   host_wait_vblank ()          waits for the end of the current vblank period, presenting
//                                pictures on the way at the fps setting (gfx_present); more than
//                                a quarter second behind, it re-bases on now instead of racing
//   pace_vblank ()               the same wait without presenting anything: the pacing of a run
//                                without a window and without an end (platform_vblank)
//   pace_start ()                NextVblank := now; the host calls it when its window opens
//   PaceSource                   the performance counter and the sleep (SDL's); a test installs
//                                a fake one to run the pacing on a clock of its own
// Sound on the game clock (online play, replays, --game-clock-sound: pc/host/clock_audio.cpp)
//   host_audio_queue (frames, count)   one vblank's mixed stereo frames into the audio stream,
//                                trimming its playback rate to keep about 2205 frames queued;
//                                dropped when 35284 bytes or more are already queued
//   host_audio_by_clock (on)     the stream on the game clock's pushes (on) or on the device's
//                                callback; both do nothing while there is no audio stream
//   audio_queue_ratio (queued frames) -> the playback rate for that many queued frames
//
// The game itself never reads a clock: only host_wait_vblank does. Game thread only.
#pragma once
#include <cstdint>

struct SDL_AudioStream;

uint32_t platform_wait_vblanks(int32_t n);
void clock_restart();
extern int32_t VBlanks;  // ticks of the console clock since the last restart
extern int32_t LastWait; // VBlanks at the end of the last wait

void pad_set_motors(int32_t pad, int32_t small, int32_t big);
void pad_vblank();
void pad_restart();

struct PaceClock {
    uint64_t (*counter)();         // the performance counter
    uint64_t (*frequency)();       // its units a second
    void (*delay_ms)(uint32_t ms); // sleeps about that long
};
extern const PaceClock *PaceSource;
extern uint64_t NextVblank;  // counter time at which the current vblank period began
extern uint64_t LastPicture; // counter time of the last picture at the unlimited rate
void host_wait_vblank();
void pace_vblank();
void pace_start();

// The audio stream on the game clock: the host sets both when it opens the stream (the
// stream's get-callback is its device-fed mix). Null while there is no stream.
extern SDL_AudioStream *HostAudioStream;
extern void (*HostAudioFill)(void *user, SDL_AudioStream *stream, int additional, int total);
// Statistics of the game-clock pushes, reported when the host closes.
extern int32_t QueueVblanks; // pushes made
extern int64_t QueueWaited;  // frames found queued, summed over the pushes
extern int32_t QueueEmpty;   // pushes after the first that found less than one frame queued
extern int32_t QueueFull;    // pushes dropped because the queue was full
void host_audio_queue(const int16_t *frames, int32_t count);
void host_audio_by_clock(int32_t on);
float audio_queue_ratio(int32_t queued_frames);

// Test-only: null in the game. A test that runs the module loop sets it to stop the loop
// after some frames (setting CurrentModule to null ends RunModules after that frame).
extern void (*ClockTestHook)();
