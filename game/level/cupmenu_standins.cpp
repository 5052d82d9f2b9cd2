// Stand-ins for what the cup menu calls of the menus and the drawing layer, which are not here
// yet: the engine slots and their placing, the title menus' chain, backdrop, camera and mode
// names, and the cup menu's viewports. Each goes when its module lands.
#include "game/camera/camera.h"
#include "game/core/ovlsection.h"
#include "game/front/enginepool.h"
#include "game/front/titles.h"
#include "game/load/dbase.h"
#include "game/objects/nas.h"
#include "game/shell/shell.h"
#include "render/subpool.h"
#include "render/view.h"

OVL_GAME EngineRecord EnginePool[ENGINE_SLOTS];
OVL_GAME static SubObject EngineSlotSubs[ENGINE_SLOTS][ENGINE_SLOT_SUBS];

OVL_GAME CameraRecord TitlesCamera;
OVL_GAME Viewport CupViewport0, CupViewport1[3], CupMenuViewport;

// The mode names by kind 257..270, the same in every language until the text tables land
// (the text layer translates them when drawn).
#define MODE_NAMES                                                                                  \
    {"", "", "MEDIEVAL MAYHEM", "CRATE CRUSH", "", "TANK WARS", "POGO PANDEMONIUM", "VIZIRAVIV",    \
     "POLAR PUSH", "ZIBBO DASH", "MEDIEVAL MAYHEM", "", "MEDIEVAL MAYHEM", "MEDIEVAL MAYHEM"}
const char *const LangModeTypeTexts[5][14] = {MODE_NAMES, MODE_NAMES, MODE_NAMES, MODE_NAMES, MODE_NAMES};
#undef MODE_NAMES

EngineRecord *GetEngineSlot(int32_t slot)
{
    return slot >= 0 && slot < ENGINE_SLOTS ? &EnginePool[slot] : nullptr;
}

// Stand-in: each row becomes a visible item at its place with its model entry and frame;
// the row kinds' own drawing comes with the menus.
void PlaceEngineSlot(int32_t slot, const PlaceRecord *list)
{
    EngineRecord *engine = GetEngineSlot(slot);
    if (!engine || !list)
        return;
    engine->flags = ENG_VISIBLE;
    engine->position = {0, 0, 0};
    engine->render = eng_render_subs;
    engine->release = nullptr; // the items are the slot's own array, never the pool's
    engine->first_sub = engine->last_sub = nullptr;
    engine->sub_count = 0;
    for (int32_t n = 0; n < ENGINE_SLOT_SUBS && list[n].kind > 1; n++) {
        const PlaceRecord &row = list[n];
        SubObject *sub = &EngineSlotSubs[slot][n];
        *sub = SubEngineTemplate;
        sub->next = nullptr;
        sub->prev = engine->last_sub;
        if (engine->last_sub)
            engine->last_sub->next = sub;
        else
            engine->first_sub = sub;
        engine->last_sub = sub;
        engine->sub_count++;
        sub->x = row.x;
        sub->y = row.y;
        sub->z = row.z;
        sub->rs.angles.x = row.rx;
        sub->rs.angles.y = row.ry;
        sub->rs.angles.z = row.rz;
        sub->model = row.model > 0 && row.model < HeroModelCount ? &HeroModelBank[row.model] : nullptr;
        sub->frame = (uint16_t)row.frame;
        sub->flags |= SUB_VISIBLE;
    }
}

// Stand-in: the text itself is drawn by the menus' text items, which keep it.
SubObject *PlaceFlashSub(SubObject *sub, int32_t x, int32_t y, const char *, int32_t)
{
    if (!sub)
        return nullptr;
    sub->flags = 0x10008000;
    sub->x = x;
    sub->y = y;
    return sub->next;
}

void AnimateTitlesBackdrop()
{
    standin_trace("AnimateTitlesBackdrop");
}

void RenderTitlesBackdropAndMenu()
{
    standin_trace("RenderTitlesBackdropAndMenu");
}

void MenuChainNext()
{
    standin_trace("MenuChainNext");
}

void MenuChainBack()
{
    standin_trace("MenuChainBack");
}
