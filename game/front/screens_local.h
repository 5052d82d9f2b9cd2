// What the character select, level select, battle options, team mode and options screens share:
// the n-th item of a slot, the text and flash row of a text item, a box's edges, visibility,
// the menu sound and a slot drawn through a view. The views, the backdrop and the hero-side
// masks are the titles' own (game/front/titles/menus.h).
//
//   slot_sub (slot, n) -> the n-th sub-object of the slot's list (null past its end)
//   sub_set_text (sub, text), sub_set_colour (sub, row)
//                           a text item's fields, where PlaceEngineSlot writes them
//   box_rect (sub)          a box item's rectangle, where PlaceEngineSlot writes it
//   box_set_x (sub, left, right)   a box item's edges, likewise
//   sub_show (sub, on)      sets or clears the visible flag 0x8000
//   menu_sfx (number)       the menu sound at full volume and recorded pitch (the title menus,
//                           the pause screens, the countdown and the results play theirs so too)
//   draw_slot (slot, view, camera)   the fade level copied, the view set, the slot drawn
//   wave (k, phase, mask)   the cosine entry at (GameFrameCount x k + phase) AND mask
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/level/enginepool.h"
#include "game/text/screenitems.h"
#include "render/layer/subobject.h"

struct CameraRecord;
struct Viewport;

SubObject *slot_sub(int32_t slot, int32_t n);
void sub_show(SubObject *sub, int32_t on);
void menu_sfx(int32_t number);
void draw_slot(int32_t slot, Viewport *view, CameraRecord *camera);
int32_t wave(int32_t k, int32_t phase, int32_t mask);

// A text item keeps its text pointer where a model item keeps its entry, and its flash row
// 20 bytes further on (the drawing layer's text pieces read them there).
inline void sub_set_text(SubObject *sub, const char *text)
{
    if (sub)
        memcpy((uint8_t *)sub + offsetof(SubObject, model), &text, sizeof text);
}
inline void sub_set_colour(SubObject *sub, int32_t row)
{
    if (sub)
        memcpy((uint8_t *)sub + offsetof(SubObject, model) + 20, &row, sizeof row);
}

// A box item keeps its panel's first word (the fill flags) in the model field and the rest of
// the panel, its rectangle {x0, y0, z, x1, y1} first, from the field's second word on
// (PlaceEngineSlot puts it there).
static_assert(offsetof(PanelItem, rect) == 4, "the panel's rectangle follows its fill flags");
inline ScreenRectItem *box_rect(SubObject *box)
{
    return (ScreenRectItem *)((uint8_t *)box + offsetof(SubObject, model) + sizeof(void *) + offsetof(PanelItem, rect) - 4);
}

inline void box_set_x(SubObject *sub, int16_t left, int16_t right)
{
    if (!sub)
        return;
    uint8_t *at = (uint8_t *)box_rect(sub);
    memcpy(at + offsetof(ScreenRectItem, x0), &left, sizeof left);
    memcpy(at + offsetof(ScreenRectItem, x1), &right, sizeof right);
}
