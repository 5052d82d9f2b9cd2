// Podium moves: a made hero's podium model from its foot model and its base hero's podium model.
#include "heroes/make/pack_podium.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/core/maths.h"
#include "game/load/dbase.h"
#include "platform/data/archive.h"

// Builds a podium model by replaying foot animations at podium length. hm_warp_make fetches the
// base hero's podium file and hands it to hm_warp_make_from, which matches each animation row to a
// move by name hash. It then gives made_write a copy of the base model whose frame callback is
// warp_frame. Warp carries the chosen moves and frame counts to that callback, so it must be
// filled before made_write runs.
WarpContext Warp;

namespace {

enum { PODIUM_ENTRY = 213, HEAD_ANIMS = 64, HEAD_ROWS = 68, ROW_BYTES = 24 };

} // namespace

void warp_frame(void *context, int32_t anim, int32_t frame, float *out)
{
    const WarpContext *w = (const WarpContext *)context;
    if (anim < 0 || anim >= PODIUM_ANIMS || !w->moves[anim] || !w->base->frame)
        return;
    const PodiumMove *m = w->moves[anim];
    const int32_t n = w->frames[anim];
    // A foot animation outside the base model counts as one frame long, which makes foot 0 below.
    const int32_t F = m->anim >= 0 && m->anim < w->base->anim_count ? w->base->anims[m->anim].frames : 1;
    // A one-frame animation holds the start of the stretch, and the test also avoids dividing by
    // zero.
    const float t = n < 2 ? 0.0f : (float)frame / (float)(n - 1);
    // With F 20, stretch 0.5 to 1, n 11 and frame 5, t is 0.5 and 19 * 0.75 = 14.25 gives foot
    // frame 14.
    const int32_t foot = (int32_t)floorf((float)(F - 1) * (m->start + (m->end - m->start) * t) + 0.5f);
    w->base->frame(w->base->context, m->anim, foot, out);
}

int hm_warp_make_from(const MadeModel *base, const PodiumMove *moves, int32_t count, const uint8_t *podium,
                      int32_t length, uint8_t **texture, int32_t *texture_length, uint8_t **file,
                      int32_t *file_length)
{
    static MadeAnim anims[PODIUM_ANIMS];
    *texture = *file = nullptr;
    *texture_length = *file_length = 0;
    if (!base || !podium || length < HEAD_ROWS + 4)
        return 0;
    const int32_t n = (int32_t)hm_rd32(podium + HEAD_ANIMS);
    // The stored offset counts from its own field at byte 68; 64-bit sums keep a wild value from
    // wrapping past the bounds test.
    const int64_t rows = HEAD_ROWS + (int64_t)(int32_t)hm_rd32(podium + HEAD_ROWS);
    memset(&Warp, 0, sizeof Warp);
    Warp.base = base;
    int32_t rest = 0;
    for (int32_t i = 0; i < n; i++) {
        const int64_t row = rows + (int64_t)ROW_BYTES * i;
        if (row < 0 || row + ROW_BYTES > length)
            return 0; // a damaged podium model: no row to name
        const uint32_t hash = hm_rd32(podium + row + 16);
        const PodiumMove *move = nullptr;
        for (int32_t k = 0; k < count && !move; k++)
            if (moves[k].name && string_hash(moves[k].name) == hash)
                move = &moves[k];
        // Tested before anims, Warp.moves and Warp.frames are written, since n comes straight from
        // the file.
        if (!move || i >= PODIUM_ANIMS) {
            printf("bonus: no podium move for its base's animation %d (#%x)\n", i, hash);
            return 0;
        }
        anims[i] = {move->name, (int32_t)hm_rd32(podium + row + 8), 0, 1};
        Warp.moves[i] = move;
        Warp.frames[i] = anims[i].frames;
        if (strcmp(move->name, "WIN_BREATHE") == 0)
            rest = i;
    }
    // A shallow copy: apart from the fields replaced below, the new model shares the base's data.
    MadeModel m = *base;
    m.anims = anims;
    m.anim_count = n > 0 ? n : 0;
    m.rest_anim = rest;
    m.frame = warp_frame;
    m.context = &Warp;
    return made_write(&m, texture, texture_length, file, file_length);
}

int hm_warp_make(const MadeModel *base, const PodiumMove *moves, int32_t count, int32_t base_hero,
                 uint8_t **texture, int32_t *texture_length, uint8_t **file, int32_t *file_length)
{
    *texture = *file = nullptr;
    *texture_length = *file_length = 0;
    if (base_hero < 1 || base_hero > 8 || !HeroModelBank[PODIUM_ENTRY + base_hero].model_file)
        return 0;
    int32_t length = 0;
    uint8_t *podium =
        archive_own_file((int32_t)(HeroModelBank[PODIUM_ENTRY + base_hero].model_file - DatIndex), &length);
    if (!podium)
        return 0;
    const int ok = hm_warp_make_from(base, moves, count, podium, length, texture, texture_length, file, file_length);
    free(podium);
    return ok;
}
