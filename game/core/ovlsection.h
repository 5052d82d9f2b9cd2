// Where the game's mutable globals live.
//
// On the console each mode's code and data were loaded from the disc when a
// level of that mode began, so a mode always started with its globals at their
// first values, and a restart of the machine brought everything back. Here all
// code is in the program; instead, each overlay's mutable globals sit in a
// section of their own, which the overlay layer (pc/overlays) copies at
// start-up and puts back when the game loads that overlay or restarts.
//
// Define every mutable global of the game with the macro of its overlay:
//   OVL_GAME int32_t FrameCount;          the common game data (engine, level
//                                          framework, heroes, menus' game state,
//                                          the drawing layer's and the sound
//                                          interface's game-side state)
//   OVL_MODE(arken) int32_t BallCount;    a mode's own data (see OverlaySection);
//                                          the hub and the title screens are
//                                          overlays too: OVL_MODE(hub), OVL_MODE(title);
//                                          each mode hands its section to the overlay
//                                          table at start-up (ovl_register_mode)
// Function-local statics take it the same way: OVL_GAME static char buf[16];
// Constant tables stay const and outside these sections (a const object in one
// of them is a section type conflict). The PC layer's own state (window,
// settings, archive tables, online play) is not game data and survives a
// restart, so it never uses these macros. The game arena HeapArena stays out
// too: a restart clears it rather than copying it back.
//
// The section names carry no leading dot so that the linker defines
// __start_<name> and __stop_<name> around each one (it does so only for
// sections whose names are valid C identifiers); those two symbols are the
// overlay's begin and end markers: the common data's and the front end's are
// declared below under the names the overlay table uses, each mode's in its own
// registration. They are weak: a section that no object fills leaves its markers
// null, which overlays_init reports at start-up instead of a link error.
#pragma once
#include <cstdint>

#define OVL_SECTION(name) __attribute__((section(#name), used))
#define OVL_GAME OVL_SECTION(ovgame)
#define OVL_MODE(short_name) OVL_SECTION(ov##short_name)

#define OVL_MARKERS(short_name, marker)                                                  \
    extern char marker##_begin[] __asm__("__start_ov" #short_name) __attribute__((weak)); \
    extern char marker##_end[] __asm__("__stop_ov" #short_name) __attribute__((weak))

OVL_MARKERS(game, ovl_game);
OVL_MARKERS(hub, ovl_hub);
OVL_MARKERS(title, ovl_titles);

// An overlay whose code has not come yet holds one of these in its section, so
// that the section exists and can be put back; the overlay's globals join it
// there. Naming one is what makes the linker take the object that defines it
// (nothing else may refer to it yet): the overlay table names the hub's and the
// titles' (declared in game/front/frontscreens.h), each mode's registration names its own
// (declared in the mode's header).
struct OverlayPlaceholder {
    char name[16]; // the overlay's short name
};

// The modes' sections, handed over by the modes themselves at start-up (each
// declares its own markers with OVL_MARKERS in its registration), by the archive
// entry of the mode's code file; the overlay table takes them from here.
//   ovl_register_mode (entry, begin, end)   the section of the overlay whose code
//                                           file is entry; again for the same entry
//                                           replaces it; past 16 entries ignored
//   ovl_mode_section (entry) -> its record, null when no mode handed one over
struct OverlayMarks {
    int32_t entry;
    char *begin, *end;
};
void ovl_register_mode(int32_t entry, char *begin, char *end);
const OverlayMarks *ovl_mode_section(int32_t entry);
