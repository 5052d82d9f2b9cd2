// The ride dump of the command line: the game's ride models (the ball's at bank entry 123, the
// tank's at 56) fitted for a named extra hero, written as HPV1 files into the dump folder.
//
//   bonus_heroes_dump_rides(id)     with a dump folder set: "%s/%s_%s_ride%d.hpv" (folder,
//                                   pack id, kind key, a count per kind from 0) for each ride
//                                   part that can be taken; parts that can't are skipped
//   RideFiles                       where the model files come from: the archive's own files
//                                   of a bank entry (archive_own_file); tests hand in others
// Game thread only (RideAt, RideAnimated and RidePart are static).
#pragma once
#include <cstdint>

#include "heroes/follow/pack_parts.h"

enum { RIDE_POINTS = 1024 };

// A bank entry's model (texture 0) or texture file (1) as a new malloc'd copy, or null.
typedef uint8_t *(*RideFileFn)(int32_t entry, int texture, int32_t *length);
extern RideFileFn RideFiles;

extern float RideAt[RIDE_POINTS * 3];
extern int32_t RideAnimated;
extern GamePart RidePart;

void bonus_heroes_dump_rides(const char *id);
