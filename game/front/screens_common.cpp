// The small helpers the title screens share.
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/screens_local.h"
#include "game/level/retry.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "render/subpool.h"
#include "render/view.h"
#include "sound/sound.h"

// The title screens' views: the menu in front, the backdrop behind it, cleared to black.
OVL_GAME Viewport ScreensMenuView = {0, 0, 640, 480, 0, 0, 640, 480, 320, 240, 16, 495, 0, 0, 0, 0, 0};
OVL_GAME Viewport ScreensBackdropView = {0, 0, 640, 480, 0, 0, 640, 480, 320, 240, 2048, 2047,
                                         (uint32_t)-128, 0, 0, 0, 1};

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

void hide_logo()
{
    sub_show(slot_sub(1, 1), 0);
    sub_show(slot_sub(1, 2), 0);
}

int32_t wave(int32_t k, int32_t phase, int32_t mask)
{
    return sin_cos_table[(GameFrameCount * k + phase) & mask & 4095].cosine;
}

void turn_backdrop()
{
    SubObject *sub = slot_sub(1, 0);
    if (!sub)
        return;
    sub->rs.angles.y = 659;
    sub->rs.angles.z = (int16_t)(FrameCount * 20);
    sub->rs.scale.x = sub->rs.scale.z = 10240;
    sub->rs.scale_on = 1;
    sub->rs.dirty = 1;
}
