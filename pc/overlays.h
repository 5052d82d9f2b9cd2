// The overlay data sections: each overlay's mutable globals in a section of its own
// (game/core/ovlsection.h), a pristine copy of each made at start-up and put back when the game loads
// that overlay and on every restart, and the sections lent to save states with the game arena.
//
// Start-up and restart
//   overlays_init ()            once at start-up, before the restart point, after the modes have
//                               handed over their sections (ovl_register_mode, which a mode's
//                               record takes): checks every record and copies its data. A record without a section of its own ends
//                               the program (its message on standard error, then abort); a record
//                               that already has its copy keeps it, so a second call only checks
//   overlays_restart ()         every pristine copy back over its data, then all 64 MiB of
//                               HeapArena set to 0
// Loading
//   overlay_load (row)          the game loads the overlay whose code file is DatIndex row `row`:
//                               Loaded becomes the row's index and every record with that entry
//                               gets its pristine copy back (the common game data never: its
//                               entry is -1); a row outside DatIndex changes nothing
//   overlay_loaded () -> i32    Loaded: the entry of the overlay loaded last, -1 before any
//   overlay_is_code (entry)     1 when the entry holds program code: 991 or the entry of any
//                               record (so -1 too); else 0
// Save states
//   overlays_state_size ()      bytes of one image: the records' data summed, plus 64 MiB
//   overlays_state_save (buf)   each record's data in record order, then the arena; buf holds
//                               overlays_state_size () bytes
//   overlays_state_load (buf)   the same ranges back from buf; Loaded is not part of the image
//
// Records whose range is empty are skipped by every copy. Game thread only.
#pragma once
#include <cstdint>

struct DatEntry;

struct OverlaySection {
    int32_t entry;    // archive entry of the overlay's code file; -1 for the common game data
    uint8_t *begin;   // the overlay's data: its section's begin marker, null when it has none
    uint8_t *end;     // its end marker
    uint8_t *pristine; // owned: the data as the program file holds it, null until overlays_init
};

constexpr int32_t OverlayCount = 15;
constexpr int32_t OverlayCodeEntry = 991; // the one code file of the disc that no overlay owns

// Records 0..13 are the modes' and front end's overlays, 14 the common game data.
extern OverlaySection Overlays[OverlayCount];
extern int32_t Loaded;

void overlays_init();
void overlays_restart();
void overlay_load(const DatEntry *row);
int32_t overlay_loaded();
int32_t overlay_is_code(int32_t entry);
int64_t overlays_state_size();
void overlays_state_save(uint8_t *buffer);
void overlays_state_load(const uint8_t *buffer);
