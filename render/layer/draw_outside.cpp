// The drawing layer's table of what it asks above it, and the answers it gives until the
// program fills it: each the game's own without that part.
#include "render/layer/draw_outside.h"

#include "game/core/ovlsection.h"

namespace {

void *no_smallnode(int32_t)
{
    return nullptr;
}

int32_t no_texture_draw(const TextureRecord *, uint32_t, int32_t, uint32_t)
{
    return 0;
}

void no_view(CameraRecord *, const CameraWindow *)
{
}

uint32_t first_language()
{
    return 0;
}

} // namespace

constexpr DrawOutside DrawUnfilled = {
    nullptr, no_smallnode, nullptr, no_texture_draw, no_view, first_language, nullptr,
};

// Filled at start-up, before the sections are copied.
OVL_GAME DrawOutside DrawAbove = DrawUnfilled;
