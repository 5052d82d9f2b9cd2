// The name entry: its hooks, the keyboard's input and its drawing.
#include "game/front/save/nameentry.h"

#include "game/core/ovlsection.h"
#include "game/front/save/nameentry_local.h"
#include "game/front/save/savemenu.h"
#include "game/front/screens_local.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "render/layer/subpool.h"

static void render_hook(ProcessController *)
{
    HubSaveMenuRender();
}

OVL_GAME Process HubSaveMenuHooks = {HubSaveMenuInit, HubSaveMenuUpdate, render_hook, HubSaveMenuQuit, nullptr};

OVL_GAME int32_t HubSaveChoice;
OVL_GAME int32_t HubNameNext;
OVL_GAME int32_t HubNamePage;
OVL_GAME int32_t HubNameLen;
OVL_GAME EngineRecord HubNameEngine;
OVL_GAME static SubObject HubNameSubs[33];

static char *name()
{
    return GameInfoState.SaveName;
}

static const NamePage &page()
{
    return HubNamePages[HubNamePage == 1 ? 1 : 0];
}

static SubObject *key_sub(int32_t key)
{
    SubObject *sub = HubNameEngine.first_sub;
    while (sub && key-- > 0)
        sub = sub->next;
    return key < 0 ? sub : nullptr;
}

void HubSaveMenuReset()
{
    HubNameEngine = EngineTemplate;
    HubNameNext = 0;
    HubNamePage = 0;
}

void HubSaveMenuSubs(int32_t page_number)
{
    if (HubNameEngine.first_sub)
        kill_subs(HubNameEngine.first_sub);
    subs_init_array(&HubNameEngine, 33, HubNameSubs);
    HubNameEngine.position.x = 196;
    HubNameEngine.position.y = 190;
    HubNameEngine.rs.scale_on = 1;
    HubNameEngine.flags |= ENG_SCREEN;
    const NamePage &p = HubNamePages[page_number == 1 ? 1 : 0];
    SubObject *sub = HubNameEngine.first_sub;
    for (int32_t k = 0; k < p.count && sub; k++)
        sub = PlaceFlashSub(sub, p.keys[k].x, p.keys[k].y, p.keys[k].text, 0);
    // The items past the keys stay blank.
    for (; sub; sub = sub->next)
        sub->flags &= ~SUB_VISIBLE;
}

void HubSaveMenuInit()
{
    HubSaveMenuReset();
    HubSaveMenuSubs(0);
    HubSaveChoice = 0;
    // A name is edited from its last character that is not a blank: the next letter replaces it.
    HubNameLen = 0;
    for (int32_t i = 7; i >= 1; i--) {
        if (name()[i] != ' ') {
            HubNameLen = i;
            HubNameNext = page().named_key;
            break;
        }
    }
    sub_set_colour(key_sub(HubNameNext), 2);
    set_fade(&ScreenFade, -768);
    cam_init(&HubSaveCamera);
    PlaceEngineSlot(0, HubNameLetters);
    GetEngineSlot(0)->position.x = 200;
    GetEngineSlot(0)->position.y = 110;
    PlaceEngineSlot(1, HubNamePanel);
}

void HubNameEntryKey(int32_t character)
{
    if (HubNameLen > 7)
        return;
    name()[HubNameLen] = (char)character;
    menu_sfx(402);
    if (HubNameLen < 7) // at 7 it stays: each further letter overwrites the eighth
        HubNameLen++;
}

static void act(const NameKey &key)
{
    switch (key.kind) {
    case NAME_LETTER: HubNameEntryKey(key.text[0]); break;
    case NAME_SPACE: HubNameEntryKey(' '); break;
    case NAME_DELETE:
        if (name()[HubNameLen] == ' ') {
            if (HubNameLen > 0) {
                HubNameLen--;
                menu_sfx(405);
            } else {
                menu_sfx(909);
            }
        }
        name()[HubNameLen] = ' ';
        break;
    case NAME_DONE:
        menu_sfx(402);
        HubSaveChoice = 1;
        break;
    case NAME_CANCEL:
        menu_sfx(405);
        HubSaveChoice = 2;
        break;
    default: break;
    }
}

void HubSaveMenuInput()
{
    if (HubSaveChoice == 1 || HubSaveChoice == 2)
        return;
    const NamePage &p = page();
    const int32_t was = HubNameNext >= 0 && HubNameNext < p.count ? HubNameNext : 0;
    const NameKey &key = p.keys[was];
    sub_set_colour(key_sub(was), 0);
    const uint32_t pressed = (uint32_t)Pads[0].pad_pressed;
    // Every move of one frame is the remembered key's.
    const struct {
        uint32_t bit;
        int8_t move;
    } moves[4] = {{PAD_LEFT, key.left}, {PAD_RIGHT, key.right}, {PAD_UP, key.up}, {PAD_DOWN, key.down}};
    for (const auto &m : moves) {
        if (pressed & m.bit) {
            HubNameNext += m.move;
            menu_sfx(400);
        }
    }
    // Two directions on one frame (a diagonal) add two moves of the same key, which can lead
    // past the last key (V's left and down make 34); the key then stays where it was rather
    // than the selection leaving the page's table.
    if (HubNameNext < 0 || HubNameNext >= p.count)
        HubNameNext = was;
    if (pressed & PAD_CROSS)
        act(key);
    sub_set_colour(key_sub(HubNameNext), 2);
}

void HubSaveMenuUpdate()
{
    HubSaveMenuInput();
    if (Pads[0].pad_pressed & (PAD_START | PAD_SELECT))
        process_control_goto(&ProcessControl, &SaveScreenProcess);
}

void HubSaveMenuRender()
{
    gfx_set_viewport(&HubSaveViewport, &HubSaveCamera);
    RenderState.fade = ScreenFade.level;
    for (int32_t i = 0; i < 8; i++) {
        HubNameChars[i][0] = name()[i];
        HubNameChars[i][1] = 0;
        sub_show(slot_sub(0, 8 + i), name()[i] == ' ');
    }
    eng_render_subs(GetEngineSlot(0));
    eng_render_subs(GetEngineSlot(1));
    eng_render_subs(&HubNameEngine);
}

void HubSaveMenuQuit()
{
    KillEngineSlot(0);
    KillEngineSlot(1);
}
