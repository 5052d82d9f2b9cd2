// The program's platform calls: the vertical blank's host work, restart, the end of the
// program, online hand-over, and the game's pads online. The plain half that the game and the
// platform read without reaching the program (counters, version, folders, data path, fatal
// errors, the local pads and scripted input) is platform/platform_base.h, included here.
//
// Clock and frame
//   platform_vblank ()      the host's work of one vertical blank, run by platform_wait_vblanks
//                           (pc/host/clock.h) after the pad and sound ticks: Vblanks + 1, online
//                           receive, the shots of this exact key, scripted events, the event
//                           poll, the real-time wait (not in turbo, not when online play says
//                           this machine is behind), the end of a test run at StopAt. Without
//                           a window only a run with no end (StopAt < 0) waits, presenting
//                           nothing; Vblanks wraps past 2^31
//   platform_stalled ()     a test automation saw no progress: the first report takes the
//                           --stall shot and makes the test run end 6 vblanks later
//   platform_step_done (fp) the end of a game step with its state fingerprint (for online play)
// Restart and online hand-over
//   platform_restart (online)   never returns: save state dropped, sound, clock and pads
//                           restarted, textures forgotten, overlays put back and the arena
//                           cleared, mods applied again, Epoch + 1, then a jump to Restart
//   platform_online_start ()    an online game agreed in the launcher's lobby: restarts into it
//   platform_online_stop (message)  the online game is over (message may be null): back to the
//                           launcher pages when it came from there, else the end of the program
//   platform_launcher_message () -> the message of the last online game's end, once; then null
//   platform_online_players () -> players of the online game, 0 offline
// Program
//   platform_finish (status)    never returns: online play ended, the WAV recording closed, the
//                           window closed (unless NoWindow), standard output flushed, exit(status)
// Pads: offline the game's pads are the local ones (platform/platform_base.h)
//   platform_pad_step ()                   one step of online input; returns at once offline
//   platform_pad (pad), platform_pad_sticks (pad, bytes) -> 1 when written,
//   platform_pad_rumbles (pad) -> 1 when the pad has motors
// The pads' motors and their keep-alive are the clock's (pad_set_motors, pc/host/clock.h).
#pragma once
#include <cstdint>

#include "platform/platform_base.h"

void platform_vblank();
[[noreturn]] void platform_restart(int32_t online);
[[noreturn]] void platform_finish(int32_t status);

// The game step's end and online play.
void platform_step_done(uint32_t fingerprint);
int32_t platform_online_players();
void platform_stalled();
void platform_online_start();
void platform_online_stop(const char *message);
const char *platform_launcher_message();

void platform_pad_step();
int32_t platform_pad(int32_t pad);
int32_t platform_pad_sticks(int32_t pad, uint8_t bytes[4]);
int32_t platform_pad_rumbles(int32_t pad);

// Declared here too for the pad code's sake; the clock keeps the levels (pc/host/clock.h).
void pad_set_motors(int32_t pad, int32_t small, int32_t big);
