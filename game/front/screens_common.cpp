// The small helpers the title screens share.
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/screens_local.h"
#include "game/level/retry.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "render/layer/subpool.h"
#include "render/layer/view.h"
#include "sound/sound.h"

// Finds the items of a placed engine slot by position, shows or hides them and draws whole slots
// for the title screens. A missing slot, a negative index or a list that is too short gives null,
// which sub_show accepts, so callers can chain the two unchecked.
SubObject *slot_sub(int32_t slot, int32_t n)
{
    EngineRecord *engine = GetEngineSlot(slot);
    if (!engine || n < 0)
        return nullptr;
    SubObject *sub = engine->first_sub;
    while (sub && n-- > 0)
        sub = sub->next;
    return sub;
}

void sub_show(SubObject *sub, int32_t on)
{
    if (!sub)
        return;
    if (on)
        sub->flags |= SUB_VISIBLE;
    else
        sub->flags &= ~SUB_VISIBLE;
}

void menu_sfx(int32_t number)
{
    PlaySfx(number, nullptr, nullptr, 4096, 7680, 0);
}

void draw_slot(int32_t slot, Viewport *view, CameraRecord *camera)
{
    EngineRecord *engine = GetEngineSlot(slot);
    if (!engine)
        return;
    RenderState.fade = ScreenFade.level;
    gfx_set_viewport(view, camera);
    eng_render_subs(engine);
}

int32_t wave(int32_t k, int32_t phase, int32_t mask)
{
    // The 4095 keeps the index within 0..4095 even for a negative sum.
    return sin_cos_table[(GameFrameCount * k + phase) & mask & 4095].cosine;
}
