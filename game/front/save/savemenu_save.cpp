// The save menu's states and the load menu: choosing a slot, the overwrite question, the name
// entry, the writing of the save and its outcome; and the copying of a slot into the game.
#include <cstdio>
#include <cstring>

#include "game/front/save/nameentry.h"
#include "game/front/save/savemenu.h"
#include "game/front/save/savemenu_local.h"
#include "game/front/screens_local.h"
#include "game/level/levelload.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/text/mouse.h"
#include "platform/data/card.h"
#include "platform/platform_host.h"
#include "platform/sound_options.h"
#include "render/layer/subpool.h"
#include "sound/music.h"
#include "sound/vab.h"

void SaveHeroChoice(SaveSlot *slot)
{
    GameInfo *g = &GameInfoState;
    memcpy(slot->HeroChoice, g->HeroChoice, 4);
    memcpy(slot->CpuPlayers, g->CpuPlayers, 4);
    g->OptionsCopy = GameOptions;
    slot->Game = *g;
    ShowCardSlots();
}

void RestoreHeroChoice(const SaveSlot *slot)
{
    GameInfo *g = &GameInfoState;
    memcpy(g->HeroChoice, slot->HeroChoice, 4);
    memcpy(g->CpuPlayers, slot->CpuPlayers, 4);
    *g = slot->Game;
    HostCalls.achievements_loaded();
    GameOptions = g->OptionsCopy;
    ShowCardSlots();
}

// Slot 1, the message box, in place of the list; its message a press row for the mouse.
static void draw_prompt(const char *const *message, uint32_t press)
{
    save_prompt_lines(LangSaveGame, message);
    if (press) {
        menu_mouse_list(0, 0, 0);
        menu_mouse_sub(-1, slot_sub(1, PROMPT_MESSAGE), 0);
        menu_mouse_press((int32_t)press, (int32_t)press);
    }
    eng_render_subs(GetEngineSlot(1));
}

static void open_name_entry()
{
    HubSaveMenuHooks.init();
    SaveMenuState = SAVE_NAMING;
}

static void write_save()
{
    SaveHeroChoice(&CardSlots[CardSlotIndex & 3]);
    card_save();
    SaveMenuState = SAVE_SAVING;
    HubSaveMenuHooks.quit();
    PlaceEngineSlot(1, CardPromptPanel);
}

void UpdateSaveMenu()
{
    RenderState.fade = ScreenFade.level;
    const uint32_t p = save_pressed();
    switch (SaveMenuState) {
    case SAVE_CHOOSE:
        UpdateCardSlots();
        if (p & PAD_CROSS) {
            if (CardSlotEmpty(&CardSlots[CardSlotIndex & 3])) {
                menu_sfx(402);
                open_name_entry();
            } else {
                SaveMenuState = SAVE_CONFIRM;
            }
        } else if (p & PAD_TRIANGLE) {
            menu_sfx(405);
            save_menu_leave();
        }
        break;
    case SAVE_CONFIRM:
        draw_prompt(LangConfirmOverwrite, PAD_SQUARE);
        if (p & PAD_SQUARE) {
            menu_sfx(402);
            open_name_entry();
        } else if (p & PAD_TRIANGLE) {
            SaveMenuState = SAVE_CHOOSE;
        }
        break;
    case SAVE_NAMING:
        HubSaveMenuHooks.update();
        HubSaveMenuHooks.render(nullptr);
        if (HubSaveChoice == 2) {
            save_menu_leave();
            HubSaveMenuHooks.quit();
        } else if (HubSaveChoice == 1) {
            write_save();
        }
        break;
    case SAVE_SAVING:
        draw_prompt(LangSaving, 0);
        SaveMenuState = (CardStatus & CARD_WRITE_FAILED) ? SAVE_FAILED : SAVE_DONE;
        break;
    case SAVE_DONE:
        draw_prompt(LangSaveCompleted, PAD_CROSS);
        if (p & PAD_CROSS) {
            menu_sfx(402);
            save_menu_leave();
        }
        break;
    case SAVE_FAILED:
        // The slot in memory keeps the new save either way, so the list shows it.
        draw_prompt(LangSaveFailedPressButtonToExit, PAD_CROSS);
        if (p & PAD_CROSS) {
            menu_sfx(402);
            card_reset();
            RefreshCardSlots();
            SaveMenuState = SAVE_CHOOSE;
        } else if (p & PAD_TRIANGLE) {
            menu_sfx(405);
            card_reset();
            save_menu_leave();
        }
        break;
    default: // leaving: nothing more is shown while the fade ends
        break;
    }
}

void UpdateCardPrompt()
{
    RenderState.fade = ScreenFade.level;
    if (CardPromptStep != 0)
        return;
    const uint32_t p = save_pressed();
    if (p & PAD_TRIANGLE) {
        menu_sfx(405);
        save_menu_leave();
        CardPromptStep = 3;
        return;
    }
    UpdateCardSlots();
    const SaveSlot *slot = &CardSlots[CardSlotIndex & 3];
    if ((p & PAD_CROSS) && !CardSlotEmpty(slot)) {
        // A slot file is checked for damage when it is read, not for what it holds: one made or
        // changed by hand could name a level or a warp room past the game's tables. Such a save
        // is refused, as the card layer refuses saves from outside, and the game stays as it is.
        char why[64];
        if (!card_check(slot, sizeof *slot, why, sizeof why)) {
            fprintf(stderr, "Save slot %d can't be loaded: %s.\n", (CardSlotIndex & 3) + 1, why);
            menu_sfx(909);
            return;
        }
        menu_sfx(402);
        music_request(-1);
        RestoreHeroChoice(slot);
        // The volumes are read as they are played; the stereo switch is the sound layer's own, so
        // the save's is handed on, or the options pages would show one and the game play another.
        if (heard_stereo())
            sound_set_stereo();
        else
            sound_set_mono();
        GotoProcess(&LevelLoadProcess, 512);
        CardPromptStep = 3;
    }
}
