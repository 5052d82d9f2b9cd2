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
//   OVL_MODE(arken) int32_t BallCount;    a mode's own data (see OverlaySection)
// Constant tables stay const and outside these sections. The PC layer's own
// state (window, settings, archive tables, online play) is not game data and
// survives a restart, so it never uses these macros.
//
// The section names carry no leading dot so that the linker defines
// __start_<name> and __stop_<name> around each one.
#pragma once

#define OVL_SECTION(name) __attribute__((section(#name), used))
#define OVL_GAME OVL_SECTION(ovgame)
#define OVL_MODE(short_name) OVL_SECTION(ov##short_name)
