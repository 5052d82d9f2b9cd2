// Three jobs that start-up runs for the command line and then ends the program
// with their result: the --prepare progress lines, one archive entry written
// to a file (--dump-read), and every data file of the archive written into a
// folder (--dump-files). They run before the window exists and before the mods
// are read, so the dumps hold the disc's own data.
//
//   prepare_progress (fraction)   prints "progress %.2f Copying the game's data from your disc"
//   dump_read (entry, path) -> 0 when the entry's whole size was written to path, else 1
//                                 (no such entry, an entry the archive can't give whole, out of
//                                 memory, a file that can't be made or a short write)
//   dump_files (folder) -> 0 when at least one file was written whole, else 1; files are
//                                 "%s/%03X.bin" by entry number; code entries are never written,
//                                 nor entries the archive can't give whole (each is named on
//                                 standard error)
//
// A dump file is written under its name + ".part" and renamed when it is whole, so a name
// never holds a cut file. Game thread only.
#pragma once
#include <cstdint>

void prepare_progress(double fraction);
int32_t dump_read(uint32_t entry, const char *path);
int32_t dump_files(const char *folder);
