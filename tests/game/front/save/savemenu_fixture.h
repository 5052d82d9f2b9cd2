// What the save menu and name entry tests share: a game in a warp room, the four slots empty,
// a frame of the screens with pad 1 pressing some buttons, and the texts and places of items.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/level/enginepool.h"
#include "game/front/save/nameentry.h"
#include "game/front/save/savemenu.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "platform/data/card.h"
#include "platform/data/saves.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"
#include "game/text/mouse.h"

struct SaveMenuFixture : testing::Test {
    static void SetUpTestSuite() { maths_init(); }
    void SetUp() override
    {
        mal_init(&MainHeap, HeapArena + (1 << 20), 1 << 16);
        GraphicsMode = 0;
        InitGameOptions();
        ResetGameState();
        GameInfoState.LevelNumber = 33;
        GameInfoState.PlayerCount = 1;
        memset(CardSlots, 0, sizeof CardSlots);
        saves_set_folder(nullptr);
        card_init();
        memset(Pads, 0, sizeof Pads);
        menu_mouse_reset();
        ProcessControl = {};
        ScreenFade = {};
        SfxLastAsked = -1;
    }
    void TearDown() override { saves_set_folder(nullptr); }

    // One frame of the screen that ProcessControl runs, with pad 1 newly pressing buttons.
    static void frame(uint32_t buttons = 0)
    {
        for (auto &p : Pads)
            p.pad_pressed = 0;
        Pads[0].pad_pressed = (int32_t)buttons;
        RenderSaveMenu(nullptr);
        Pads[0].pad_pressed = 0;
    }

    static SubObject *item(int32_t slot, int32_t n)
    {
        EngineRecord *engine = GetEngineSlot(slot);
        SubObject *sub = engine ? engine->first_sub : nullptr;
        while (sub && n-- > 0)
            sub = sub->next;
        return sub;
    }
    // A text item's text, where the layout put it.
    static std::string text(SubObject *sub)
    {
        if (!sub)
            return "<no item>";
        const char *t = nullptr;
        memcpy(&t, (const uint8_t *)sub + offsetof(SubObject, model), sizeof t);
        return t ? t : "<null>";
    }
    static std::string text(int32_t slot, int32_t n) { return text(item(slot, n)); }
    static bool shown(int32_t slot, int32_t n)
    {
        SubObject *sub = item(slot, n);
        return sub && (sub->flags & SUB_VISIBLE);
    }

    // A save the game could have written: one player in warp room 1 with a name.
    static void fill_save(SaveSlot *slot, const char *name, uint8_t hero)
    {
        memset(slot, 0, sizeof *slot);
        GameInfo g = {};
        InitGameState(&g);
        g.LevelNumber = 33;
        g.PlayerCount = 1;
        memcpy(g.SaveName, name, 8);
        g.HeroChoice[0] = hero;
        slot->Game = g;
        slot->HeroChoice[0] = hero;
    }
};
