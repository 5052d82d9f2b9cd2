// The state fingerprint's parts that read the heroes and the objects, which the shell's
// fingerprint (game/shell/fingerprint.h) reaches through its table of upper calls.
//
//   fingerprint_heroes () -> h    FNV-1a from the basis over the last 64 bytes of heroes 0 to 3
//   fingerprint_objects () -> h   the live objects while the extension heap exists, from the
//                                 active list's head: each one's arena offset, status, type
//                                 index, flags, first general word and its first engine's
//                                 position, then the count; the walk ends at 4096 objects or
//                                 at a link outside the arena
//
// The bytes and their order are part of the online protocol. Game thread only.
#pragma once
#include <cstdint>

uint32_t fingerprint_heroes();
uint32_t fingerprint_objects();
