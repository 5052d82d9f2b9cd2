// The platform calls through which the game reaches the PC: the vertical-blank
// clock, fatal errors, the program's folder and the data archive's path.
//
// So far only these exist; pads, rumble, restart and the per-vblank host work
// come with the host layer.
//
//   platform_vblanks ()     vertical blanks since the last (re)start
//   platform_fatal (msg)    message and newline on standard error, a message box outside test
//                           runs, exit code 1; never returns
//   platform_base_path ()   the program's folder ending with a separator, or null
//   platform_data_path ()   the data archive's path, or null when none is found (the choice is
//                           remembered)
#pragma once
#include <cstdint>

extern int32_t Vblanks;
extern int32_t StopAt;          // event key at which a test run ends; -1 when this is no test run
extern const char *DataPath;    // the data archive's path once found, or as given by --data

uint32_t platform_vblanks();
[[noreturn]] void platform_fatal(const char *message);
const char *platform_base_path();
const char *platform_data_path();
