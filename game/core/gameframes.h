// The game frame counter: steps played in any level, counted by the level's step, the intro's
// and the loading screens'. The modes and the effects read it for their cycles; the state
// fingerprint hashes it. Kept in the core so that the layers below the level read it without
// reaching up.
//
//   GameFrameCount        steps played in any level; part of the common game data, so a
//                         restart puts it back to 0
//
// Game thread only.
#pragma once
#include <cstdint>

extern int32_t GameFrameCount;
