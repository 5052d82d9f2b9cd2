// What the character select, level select, battle options, team mode and options screens share:
// the n-th item of a slot, the text and flash row of a text item, visibility, the menu sound,
// a slot drawn through a view, and the title views these screens draw with.
//
//   slot_sub (slot, n) -> the n-th sub-object of the slot's list (null past its end)
//   sub_set_text (sub, text), sub_text (sub), sub_set_colour (sub, row)   a text item's fields
//   sub_show (sub, on)      sets or clears the visible flag 0x8000
//   menu_sfx (number)       the menu sound at full volume and recorded pitch
//   draw_slot (slot, view, camera)   the fade level copied, the view set, the slot drawn
//   ScreensMenuView, ScreensBackdropView   the menu and backdrop views of the title screens
//   hide_logo ()            hides subs 1 and 2 of slot 1 (the title logo)
//   wave (k, phase, mask)   the cosine entry at (GameFrameCount x k + phase) AND mask
//   turn_backdrop ()        the turning background of the titles backdrop, without the logo
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/front/enginepool.h"
#include "render/subobject.h"

struct CameraRecord;
struct Viewport;

extern Viewport ScreensMenuView, ScreensBackdropView;

SubObject *slot_sub(int32_t slot, int32_t n);
void sub_show(SubObject *sub, int32_t on);
void menu_sfx(int32_t number);
void draw_slot(int32_t slot, Viewport *view, CameraRecord *camera);
void hide_logo();
int32_t wave(int32_t k, int32_t phase, int32_t mask);
void turn_backdrop(); // the titles backdrop's turning background (slot 1 sub 0) for this frame

// A text item keeps its text pointer where a model item keeps its entry, and its flash row
// 20 bytes further on (the drawing layer's text pieces read them there).
inline void sub_set_text(SubObject *sub, const char *text)
{
    if (sub)
        memcpy((uint8_t *)sub + offsetof(SubObject, model), &text, sizeof text);
}
inline const char *sub_text(const SubObject *sub)
{
    const char *text = nullptr;
    if (sub)
        memcpy(&text, (const uint8_t *)sub + offsetof(SubObject, model), sizeof text);
    return text;
}
inline void sub_set_colour(SubObject *sub, int32_t row)
{
    if (sub)
        memcpy((uint8_t *)sub + offsetof(SubObject, model) + 20, &row, sizeof row);
}
inline int32_t sub_colour(const SubObject *sub)
{
    int32_t row = -1;
    if (sub)
        memcpy(&row, (const uint8_t *)sub + offsetof(SubObject, model) + 20, sizeof row);
    return row;
}

// A box item keeps its fill flags in the first word of the model field and its rectangle
// {x0, y0, z, x1, y1} from the field's second word on; x0 is its left edge, x1 its right.
inline void box_set_x(SubObject *sub, int16_t left, int16_t right)
{
    if (!sub)
        return;
    uint8_t *at = (uint8_t *)sub + offsetof(SubObject, model) + sizeof(void *);
    memcpy(at, &left, sizeof left);
    memcpy(at + 6, &right, sizeof right);
}
inline int16_t box_left(const SubObject *sub)
{
    int16_t left = 0;
    if (sub)
        memcpy(&left, (const uint8_t *)sub + offsetof(SubObject, model) + sizeof(void *), sizeof left);
    return left;
}
