// Where the pause screens land on the 640 x 480 screen: a page in engine slot 0 (the level's
// intro pages and the rules pages from the menu) is laid from the menu's top at y 112 through
// the HUD's view, and the menu's rows sit in the pause box, through what the drawing interface
// receives on the 512 x 240 game screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/level/enginepool.h"
#include "game/front/panel/panel.h"
#include "game/front/pause/pause.h"
#include "game/front/pause/pausestats.h"
#include "game/front/pause/pausetext.h"
#include "game/load/dbase.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "game/text/mouse.h"
#include "game/text/systext.h"
#include "render/layer/draw.h"
#include "render/gpu/drawn_fixture.h"
#include "render/gpu/gfx_record.h"
#include "render/layer/view.h"

namespace {

using namespace drawnfix;

// A page as a level's mode text lays one: a box of style 0 centred on the screen, 400
// frame-buffer pixels wide, from 20 to 60 below the page's top; a text centred across at 100
// and one from x 100 at 200, both in colour row 0 (the large font).
const char Title[] = "WELL DONE", Line[] = "PRESS START";
const PlaceRecord Page[] = {
    {4, (int16_t)0x8000, 400, 20, 60, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {3, (int16_t)0x8000, 100, 0, 4096, 0, 0, 0, Title, 0, 0, 0, 0},
    {3, 100, 200, 0, 4096, 0, 0, 0, Line, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0},
};

struct PauseScreens : testing::Test {
    TextureRecord glyph_images[0x70] = {};
    DbaseEntry font = {};
    DbaseEntry *kept_font = nullptr;
    GameInfo kept_game = {};
    void SetUp() override
    {
        for (TextureRecord &t : glyph_images) {
            t.width = 10;
            t.height = 20;
        }
        font.textures.textures = glyph_images;
        font.textures.texture_count = 0x70;
        kept_font = sysfont_dbase;
        kept_game = GameInfoState;
        InitSysFontModel();
        sysfont_dbase = &font;
        ScreenRect = &vmode_512_ntsc;
        GameInfoState = {};
        GameInfoState.LevelNumber = 5; // a mode's level
        GameInfoState.GameKind = 0x4 | 0x10; // adventure, trophy challenge
        GameInfoState.PlayerCount = 1;
        PausePad = PauseChoice = PauseLastChoice = PauseTextHold = 0;
        FrameCount = 4; // no row flashes
        SetNasDefaults();
        ResetEnginePool();
        image_quads_keep(1);
    }
    void TearDown() override
    {
        image_quads_keep(0);
        sysfont_dbase = kept_font;
        GameInfoState = kept_game;
        ResetEnginePool();
        menu_mouse_reset();
    }
    // The pause screen of `bits` drawn for one step: the menu's texts, then the render.
    void draw(uint32_t bits)
    {
        GameInfoState.PauseBits = bits;
        menu_extent = drawn_extent = fill = frame = Extent{};
        gfx_record_reset();
        GfxNumTris = 0;
        ImageQuadCount = 0;
        DrawPauseMenu();
        menu_texts = take_glyphs(&menu_extent);
        ImageQuadCount = 0;
        RenderPause();
        drawn = take_glyphs(&drawn_extent);
        take_boxes(&fill, &frame);
    }
    // Glyph pictures of the test data's large page, 16 x 16, so that a row's text is as tall
    // as the program draws it.
    void test_data_glyphs()
    {
        for (TextureRecord &t : glyph_images)
            t.width = t.height = 16;
    }
    // One step of the pause with nothing pressed, then the render: what the step drew.
    int32_t step(uint32_t bits)
    {
        GameInfoState.PauseBits = bits;
        for (int32_t p = 0; p < PAD_SLOTS; p++)
            Pads[p].pad_pressed = Pads[p].pad_held = 0;
        menu_extent = drawn_extent = fill = frame = Extent{};
        gfx_record_reset();
        GfxNumTris = 0;
        ImageQuadCount = 0;
        const int32_t runs = UpdatePause();
        menu_texts = take_glyphs(&menu_extent);
        ImageQuadCount = 0;
        RenderPause();
        take_boxes(&fill, &frame);
        return runs;
    }
    Glyphs menu_texts, drawn;
    Extent menu_extent, drawn_extent, fill, frame;
};

// Whether every drawn text lies inside the box, with a line saying where each lies.
testing::AssertionResult texts_inside(const Extent &texts, const Extent &box)
{
    if (texts.x0 >= box.x0 && texts.x1 <= box.x1 && texts.y0 >= box.y0 && texts.y1 <= box.y1)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "expected the texts inside the box " << box.x0 << ".." << box.x1 << " x "
                                       << box.y0 << ".." << box.y1 << ", got texts over " << texts.x0 << ".."
                                       << texts.x1 << " x " << texts.y0 << ".." << texts.y1;
}

// A page placed in slot 0 lands where its rows put it under the menu's top at y 112: its box
// from 132 to 172 down (66..86 on the 240-line screen), 400 pixels wide centred across the 512
// (56..456), its texts where texts at (centred, 212) and (100, 312) are drawn, all inside the
// screen. The intro pages stand alone; the rules from the menu take the place of its box.
TEST_F(PauseScreens, PagesLandWhereTheirRowsPutThemUnderTheMenusTop)
{
    struct Case {
        const char *name;
        uint32_t bits;
    } const cases[] = {
        {"the level's intro page", PAUSE_ON | PAUSE_PAGES},
        {"a rules page from the menu", PAUSE_ON | PAUSE_RULES},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlaceEngineSlot(0, Page);
        draw(c.bits);
        EXPECT_EQ(GetEngineSlot(0)->position.y, 112) << "the page hangs from the menu's top";

        ImageQuadCount = 0;
        FontPage = 0;
        DrawSysText((int16_t)0x8000, 212, Title, 0xD0FF, 0xFF, 0);
        DrawSysText(100, 312, Line, 0xD0FF, 0xFF, 0);
        const Glyphs want = take_glyphs(nullptr);

        ASSERT_FALSE(drawn.empty()) << "the page's texts are drawn";
        EXPECT_EQ(drawn, want) << "texts at " << drawn_extent.x0 << ".." << drawn_extent.x1 << " x "
                               << drawn_extent.y0 << ".." << drawn_extent.y1;
        EXPECT_GE(drawn_extent.x0, 0.0f);
        EXPECT_LE(drawn_extent.x1, 512.0f);
        EXPECT_GE(drawn_extent.y0, 0.0f);
        EXPECT_LE(drawn_extent.y1, 240.0f);

        EXPECT_EQ(fill.tris, 2) << "the page's box only: no pause box under a page";
        EXPECT_EQ(fill.x0, 56.0f);
        EXPECT_EQ(fill.x1, 456.0f);
        EXPECT_EQ(fill.y0, 66.0f);
        EXPECT_EQ(fill.y1, 86.0f);
        EXPECT_EQ(frame.tris, 8) << "four frame quads";
        EXPECT_EQ(frame.y0, 64.0f) << "4 lines (2 screen lines) around the fill";
        EXPECT_EQ(frame.y1, 88.0f);
        ResetEnginePool();
    }
}

// The main menu's rows are drawn in the pause box: the box from x 124 to 516 and from
// 112 + 40 to that + 180 (99..412 by 76..166 on the game screen), the rows from below its top,
// centred across it.
TEST_F(PauseScreens, MenuRowsSitInThePauseBox)
{
    draw(PAUSE_ON);
    ASSERT_FALSE(menu_texts.empty()) << "the menu's rows are drawn";
    EXPECT_EQ(fill.tris, 2) << "the pause box";
    EXPECT_EQ(fill.x0, 99.0f);
    EXPECT_EQ(fill.x1, 412.0f);
    EXPECT_EQ(fill.y0, 76.0f);
    EXPECT_EQ(fill.y1, 166.0f);
    EXPECT_GT(menu_extent.y0, fill.y0);
    EXPECT_LT(menu_extent.y0, fill.y1);
    EXPECT_LE(menu_extent.y1, 240.0f);
    EXPECT_GT(menu_extent.x0, fill.x0);
    EXPECT_LT(menu_extent.x1, fill.x1);
    EXPECT_NEAR((menu_extent.x0 + menu_extent.x1) / 2, 256.0f, 8.0f);
    EXPECT_TRUE(drawn.empty()) << "no page in slot 0";
}

// The end menus keep the level running behind them (the winner's victory goes on), yet they
// are menus to read: every step they are up their rows are drawn in their box, and the level
// runs.
TEST_F(PauseScreens, EndMenusAreDrawnWhileTheLevelRunsBehindThem)
{
    struct Case {
        const char *name;
        uint32_t kind, bits;
    } const cases[] = {
        {"the battle's end menu", 0x1, PAUSE_ON | PAUSE_END_BATTLE | PAUSE_ROUND_OFF},
        {"the lost adventure round's", 0x4 | 0x10, PAUSE_ON | PAUSE_END_LOST | PAUSE_ROUND_OFF},
        {"the adventure challenge's", 0x4 | 0x40, PAUSE_ON | PAUSE_END_ADVENTURE | PAUSE_ROUND_OFF},
    };
    test_data_glyphs();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GameInfoState.GameKind = c.kind;
        EXPECT_EQ(step(c.bits), 1) << "the level runs behind the menu";
        ASSERT_FALSE(menu_texts.empty()) << "expected the menu's rows drawn, got none";
        EXPECT_EQ(fill.tris, 2) << "the menu's box";
        EXPECT_TRUE(texts_inside(menu_extent, fill));
    }
}

// Every row of the option pages and of the main menus lies inside its box, and a main menu's
// box (taller with its CHEAT MENU row while cheats are armed) ends above the statistics strip
// that rests under it (350, 320 in the hub: 175 and 160 on the 240-line screen); the strip
// leaves under the option pages.
TEST_F(PauseScreens, RowsStayInsideTheirBoxAboveTheStrip)
{
    struct Case {
        const char *name;
        int32_t level, last_choice;
        uint32_t kind, bits, cheats;
    } const cases[] = {
        {"the sound page", 5, 1, 0x4 | 0x10, PAUSE_ON | PAUSE_OPTIONS, 0},
        {"the controller page", 5, 2, 0x4 | 0x10, PAUSE_ON | PAUSE_OPTIONS, 0},
        {"the adventure's menu", 5, 0, 0x4 | 0x10, PAUSE_ON, 0},
        {"the adventure's menu with cheats", 5, 0, 0x4 | 0x10, PAUSE_ON, 0x80010000u},
        {"the battle's menu with cheats", 5, 0, 0x1, PAUSE_ON, 0x80010000u},
        {"the tie-breaker's menu with cheats", 32, 0, 0x1, PAUSE_ON, 0x80010000u},
        {"the hub's menu with cheats", 38, 0, 0x4, PAUSE_ON | PAUSE_HUB, 0x80010000u},
        {"a warp room's menu with cheats", 34, 0, 0x4, PAUSE_ON | PAUSE_HUB, 0x80010000u},
    };
    test_data_glyphs();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GameInfoState.LevelNumber = c.level;
        GameInfoState.GameKind = c.kind;
        GameInfoState.CheatFlags = c.cheats;
        PauseLastChoice = c.last_choice;
        draw(c.bits);
        ASSERT_FALSE(menu_texts.empty()) << "expected the page's rows drawn, got none";
        ASSERT_EQ(fill.tris, 2) << "the page's box";
        EXPECT_TRUE(texts_inside(menu_extent, fill));
        const float strip = (c.bits & PAUSE_HUB ? 320.0f : 350.0f) / 2;
        if (!(c.bits & PAUSE_OPTIONS)) {
            EXPECT_LT(frame.y1, strip) << "expected the box above the strip at " << strip
                                       << ", got its frame down to " << frame.y1;
        }
    }
}

} // namespace
