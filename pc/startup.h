// The program's start-up, from the command line to the game's machine start-up.
//
//   startup (argc, argv) -> STARTUP_PLAY once everything the game needs is in place (the
//                           caller then sets the restart point and runs machine_init), else
//                           the exit code the program ends with at once: a tool option, an
//                           option error (2), --add-hero, --prepare, --import-card, a dump,
//                           --dump-hero, or no disc image given in the first-run box (0)
//
// It runs once per process, on the program's first thread, which becomes the game thread;
// a restart of the game comes back behind it, so nothing here runs twice. The ends that
// can't return (a fatal error, a failed online start, the fault reporter) leave through
// platform_fatal, platform_finish or the fault log.
//
// Its parts, in the order they run (the finding of the game data is startup_data.cpp):
//   startup_find_data (test_run) -> 1 to go on, 0 when the player gave no disc image in the
//                           first-run box; a disc image or European archive that can't be made
//                           into the game's data ends the program through platform_fatal
//   startup_open_data ()    opens the archive and says which disc it is; an archive that is
//                           not a file, or is shorter than its table's data, is fatal
#pragma once
#include <cstdint>

constexpr int STARTUP_PLAY = -1;

int startup(int argc, char **argv);

int startup_find_data(int test_run);
void startup_open_data();
