// Shared inside the draw bridge: the key rule, the face id and the view's key band.
#pragma once
#include <cstdint>

#include "render/layer/draw.h"

// The key a primitive goes to, or -1 when it is dropped.
inline int32_t draw_key(int32_t key)
{
    if (FixedKey >= 0)
        return FixedKey;
    return (uint32_t)key < (uint32_t)KeyCount ? key : -1;
}

// The identity the renderer pairs triangles of consecutive steps by; 0 is never paired.
inline uint64_t draw_face_id()
{
    if (!OwnerId)
        return 0;
    return OwnerId * 31u + (uint64_t)(int64_t)OwnerPart + OwnerMesh * 0xC2B2AE3D27D4EB4Full + 1u;
}

int32_t draw_view_first_key();
int32_t draw_view_key_count();
int32_t draw_screen_width();  // 0 without a screen record
int32_t draw_screen_height();

// Texture-set places the bridge knows by their entry.
const TextureSet *icon_bank();
const TextureSet *menu_bank();
const TextureSet *font_set();
