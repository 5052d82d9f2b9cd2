// Making a pack hero: one filled slot into the game-format files of its bonus hero, in a fixed
// order: the hero cache first; on a miss hero.glb read and held to the game's limits, skinned at
// rest and measured; its pictures converted once for every kind; the on-foot model (everything
// else depends on it); the podium, the polar-bear ride, the kinds that follow a game hero
// (pack_follow_all), the card and voices; the result logged and kept in the hero cache.
//
//   make_pack (slot, files) -> 1 made (at least on foot), else 0; the caller zeroes files first.
//       Fatal for the hero: no hero.glb, one the reader refuses, more than PACK_MAX_VERTICES
//       vertices or PACK_MAX_TRIANGLES triangles, no height, an on-foot model that can't be
//       written. Every later kind that can't be made is left out.
//   foot_frame (foot, animation, frame, out)   the on-foot model's frame callback (TheFoot)
//   card_and_sounds (slot, files)    card.png and the voices into the slot; files points at them
// Game thread only; the working storage is static (one hero is made at a time).
#pragma once
#include <cstdint>

struct PackSlot;
struct MadeFiles;

enum {
    PACK_MAX_VERTICES = 4096,
    PACK_MAX_TRIANGLES = 1365,
    PACK_MADE_IMAGES = 32,
    PACK_FOOT_ANIMS = 64,
    PACK_NAME_VOICE_SAMPLES = 15435, // 0.7 s: the announcer's "wins!" follows at 0.77 s
};

int make_pack(int32_t slot, MadeFiles *files);
void foot_frame(void *foot, int32_t anim, int32_t frame, float *out);
void card_and_sounds(PackSlot *slot, MadeFiles *files);
