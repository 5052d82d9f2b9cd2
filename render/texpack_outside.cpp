// Stand-ins for the texture packs and dumps until they are built: no pack replaces anything and
// nothing is dumped, so every texture is made from the game's own texels.
#include "render/texpack.h"

int32_t texpack_active()
{
    return 0;
}

int32_t texpack_has(uint64_t)
{
    return 0;
}

void texpack_drop(uint64_t)
{
}

int32_t texpack_generation()
{
    return 0;
}

uint8_t *texpack_load(uint64_t, int32_t *w, int32_t *h)
{
    if (w)
        *w = 0;
    if (h)
        *h = 0;
    return nullptr;
}

int32_t texpack_dumping()
{
    return 0;
}

void texpack_dump(uint64_t, const uint8_t *, int32_t, int32_t, int32_t, int32_t)
{
}
