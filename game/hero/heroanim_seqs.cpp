// The heroes' sequence tables (their words are in heroseqs.inc).
#include <cstdint>

#include "game/core/ovlsection.h"
#include "game/hero/heroanim.h"

#include "game/hero/heroseqs.inc"

const int32_t HeroAnimFrames[HERO_ANIM_ROWS] = HERO_ANIM_FRAMES;

static constexpr int32_t RowFrames[] = HERO_ANIM_FRAMES;
static_assert(sizeof RowFrames / sizeof RowFrames[0] == HERO_ANIM_ROWS, "a frame count for every row");
