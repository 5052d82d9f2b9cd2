// Podium models of made heroes: the hero's foot model with one animation for each of its base
// hero's podium animations (bank entries 214..221 for base heroes 1..8), same names and frame
// counts, each replaying a stretch of a foot animation over the podium animation's frames.
//
//   hm_warp_make(base, moves, count, base hero, &texture, &texture length, &file, &length)
//       -> 1 when written (made_write); 0 for a base hero outside 1..8, no podium model, or a
//       podium animation no move serves (logged), a ninth among them too
//   hm_warp_make_from(base, moves, count, podium file, length, ...)   the same over a podium
//       model in hand (the caller keeps it)
//   warp_frame(context, anim, frame, out)   the made model's frame callback: foot frame
//       floor((F - 1) (start + (end - start) f / (n - 1)) + 0.5) of the move's foot animation
// Game thread only: warp_frame reads the static Warp that hm_warp_make fills while it writes.
#pragma once
#include <cstdint>

#include "heroes/make/pack_made.h"

enum { PODIUM_ANIMS = 8 };

struct PodiumMove {
    const char *name;   // the podium animation it serves
    int32_t anim;       // the foot animation in the base model
    float start, end;   // the stretch played, as fractions of its length
};

struct WarpContext {
    const MadeModel *base;
    const PodiumMove *moves[PODIUM_ANIMS];
    int32_t frames[PODIUM_ANIMS];
};
extern WarpContext Warp;

int hm_warp_make(const MadeModel *base, const PodiumMove *moves, int32_t count, int32_t base_hero,
                 uint8_t **texture, int32_t *texture_length, uint8_t **file, int32_t *file_length);
int hm_warp_make_from(const MadeModel *base, const PodiumMove *moves, int32_t count, const uint8_t *podium,
                      int32_t podium_length, uint8_t **texture, int32_t *texture_length, uint8_t **file,
                      int32_t *file_length);
void warp_frame(void *context, int32_t anim, int32_t frame, float *out);
