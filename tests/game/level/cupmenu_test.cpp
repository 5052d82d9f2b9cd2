// The tournament cup menu: browsing the cups within 0..6 with the compaction after a change,
// starting a cup, the card message by the card's state, opening locked cups with the trophies
// of the card's saves, the arena models, the views they and the panel are drawn in, the mouse
// rows and the padlock's scrolling texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/camera/camera.h"
#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/level/enginepool.h"
#include "game/front/titles/menus.h"
#include "game/level/cupmenu.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "game/text/mouse.h"
#include "platform/data/card.h"
#include "pc/host/host.h"
#include "pc/host/host_local.h"
#include "pc/host/platform.h"
#include "render/layer/subobject.h"
#include "render/textures/textureset.h"
#include "render/layer/view.h"
#include "sound/sound.h"

namespace {

std::vector<std::string> Trace;

bool traced(const char *name)
{
    return std::find(Trace.begin(), Trace.end(), name) != Trace.end();
}

// The levels of cups 4, 5 and 6 (locked until their trophies are held).
const int Cup4[] = {6, 8, 7, 5}, Cup5[] = {23, 24, 26, 25}, Cup6[] = {27, 28, 29, 30};

struct CupMenu : testing::Test {
    static void SetUpTestSuite() { maths_init(); }
    void SetUp() override
    {
        mal_init(&MainHeap, HeapArena + (1 << 20), 1 << 16);
        GraphicsMode = 0;
        InitGameOptions();
        ResetGameState();
        memset(CardSlots, 0, sizeof CardSlots);
        CardStatus = CARD_OK;
        memset(&Pads[0], 0, sizeof Pads[0]);
        GameFrameCount = 0;
        Trace.clear();
        CallTrace = [](const char *name) { Trace.push_back(name); };
        InitCupMenu();
        SfxLastAsked = -1;
    }
    void TearDown() override { CallTrace = nullptr; }

    // One step of the menu with pad 0 newly pressing `buttons`.
    void step(uint32_t buttons)
    {
        Pads[0].pad_pressed = (int32_t)buttons;
        UpdateCupMenu();
        Pads[0].pad_pressed = 0;
    }
};

// A save in card slot n holding the trophies of `levels`.
void card_save_with(int n, std::initializer_list<int> levels)
{
    CardSlots[n].HeroChoice[0] = 1;
    for (int level : levels)
        CardSlots[n].Game.Trophies[level] = 1;
}

bool item_shown(int32_t slot, int32_t n)
{
    SubObject *sub = GetEngineSlot(slot)->first_sub;
    for (; sub && n > 0; n--)
        sub = sub->next;
    return sub && (sub->flags & SUB_VISIBLE);
}

TEST_F(CupMenu, OpeningStartsAtTheFirstCup)
{
    GameInfoState.CupIndex = 5;
    CupMenuCompact = 3;
    InitCupMenu();
    EXPECT_EQ(GameInfoState.CupIndex, 0);
    EXPECT_EQ(CupMenuCompact, 0);
    EXPECT_EQ(GetEngineSlot(0)->sub_count, 4);
    EXPECT_EQ(GetEngineSlot(2)->sub_count, 3);
    for (int32_t slot = 3; slot <= 6; slot++)
        EXPECT_EQ(GetEngineSlot(slot)->sub_count, 1) << "slot " << slot;
}

TEST_F(CupMenu, CupIndexStaysWithinTheTable)
{
    struct Case {
        uint8_t from;
        uint32_t button;
        uint8_t to;
        int32_t sound;
    } cases[] = {
        {0, PAD_LEFT, 0, -1}, {1, PAD_LEFT, 0, 400},  {3, PAD_LEFT, 2, 400},
        {6, PAD_RIGHT, 6, -1}, {5, PAD_RIGHT, 6, 400}, {0, PAD_RIGHT, 1, 400},
    };
    for (const Case &c : cases) {
        SetUp();
        GameInfoState.CupIndex = c.from;
        step(c.button);
        SCOPED_TRACE("from cup " + std::to_string(c.from));
        EXPECT_EQ(GameInfoState.CupIndex, c.to) << "expected cup " << (int)c.to;
        EXPECT_EQ(SfxLastAsked, c.sound);
        EXPECT_EQ(CupMenuCompact, 4) << "every press restarts the compaction, also at the ends";
    }
}

TEST_F(CupMenu, AChangeOfCupIsFollowedByFourCompactionSteps)
{
    step(PAD_RIGHT);
    EXPECT_EQ(CupMenuCompact, 4);
    for (int32_t want : {3, 2, 1, 0, 0}) {
        step(0);
        EXPECT_EQ(CupMenuCompact, want);
    }
    // A press during the countdown starts it again.
    step(PAD_RIGHT);
    step(0);
    step(PAD_LEFT);
    EXPECT_EQ(CupMenuCompact, 4);
}

TEST_F(CupMenu, TriangleGoesBack)
{
    step(PAD_TRIANGLE);
    EXPECT_EQ(SfxLastAsked, 900);
    EXPECT_TRUE(traced("MenuChainBack"));
    EXPECT_FALSE(traced("MenuChainNext"));
}

TEST_F(CupMenu, StartingACupClearsTheChallengeBits)
{
    struct Case {
        uint8_t cup;
        bool trophies_held; // the locked cups' trophies in the game
        bool starts;
        int32_t first_level;
    } cases[] = {
        {0, false, true, 0}, {1, false, true, 19}, {3, false, true, 14},
        {4, false, false, 0}, {4, true, true, 6}, {6, true, true, 27},
    };
    for (const Case &c : cases) {
        SetUp();
        GameInfoState.CupIndex = c.cup;
        GameInfoState.CupArena = 3;
        GameInfoState.GameKind = 0x1F4; // boss bit, every challenge bit, the adventure
        for (int i = 0; i < 4; i++) {
            GameInfoState.Wins[i] = (uint8_t)(i + 1);
            GameInfoState.spare163[i] = 9;
        }
        NextGameMode = 40;
        if (c.trophies_held)
            for (const int *cup : {Cup4, Cup5, Cup6})
                for (int i = 0; i < 4; i++)
                    GameInfoState.Trophies[cup[i]] = 1;
        step(PAD_CROSS);
        SCOPED_TRACE("cup " + std::to_string(c.cup));
        EXPECT_EQ(traced("MenuChainNext"), c.starts);
        if (c.starts) {
            EXPECT_EQ(GameInfoState.GameKind, 0x102) << "expected a tournament with the high byte kept";
            EXPECT_EQ(GameInfoState.CupArena, 0);
            EXPECT_EQ(NextGameMode, c.first_level);
            EXPECT_EQ(SfxLastAsked, 402);
            for (int i = 0; i < 4; i++) {
                EXPECT_EQ(GameInfoState.Wins[i], 0);
                EXPECT_EQ(GameInfoState.spare163[i], 0);
            }
        } else {
            EXPECT_EQ(GameInfoState.GameKind, 0x1F4);
            EXPECT_EQ(GameInfoState.CupArena, 3);
            EXPECT_EQ(NextGameMode, 40);
            EXPECT_EQ(GameInfoState.Wins[0], 1);
        }
    }
}

TEST_F(CupMenu, CardMessageFollowsTheCardState)
{
    struct Case {
        uint32_t status;
        bool card_opens_a_cup;
        const char *want;
    } cases[] = {
        {0x00, true, MenuInsertCardForUnlocked},
        {0x10, true, MenuInsertCardForUnlocked},  // saves read but no card
        {0x02, true, MenuInsertCardForUnlocked},  // card present, saves not read
        {0x42, true, MenuCheckingUnlocked},
        {0x52, true, MenuCheckingUnlocked},       // checking wins over read
        {0x12, true, MenuUnlockWithCard},
        {0x12, false, MenuThereAreNoMoreUnlockedLevels},
    };
    for (const Case &c : cases) {
        SetUp();
        CardStatus = c.status;
        if (c.card_opens_a_cup)
            card_save_with(1, {6, 8, 7, 5});
        GameInfoState.CupIndex = 4;
        step(0);
        SCOPED_TRACE("card state " + std::to_string(c.status));
        EXPECT_EQ(CupMenuMessage, c.want);
        EXPECT_TRUE(item_shown(0, 3)) << "the message item is shown";
    }
    EXPECT_EQ(std::string(MenuUnlockWithCard).substr(0, 7), "PRESS \xFD");
    EXPECT_EQ(std::string(MenuUnlockWithCard).substr(7, 10), "BUTTON TO\n");
}

TEST_F(CupMenu, SavedWinsCountCupsTheCardCanOpen)
{
    struct Case {
        const char *what;
        std::vector<int> in_game;
        std::vector<std::vector<int>> saves; // trophies of card slots 0.. (an empty list: no save)
        bool slot1_deleted;                  // slot 1's head cleared, its bytes kept
        int32_t want;
    } cases[] = {
        {"nothing anywhere", {}, {}, false, 0},
        {"one save holds cup 4", {}, {{6, 8, 7, 5}}, false, 1},
        {"cup 4 spread over two saves", {}, {{6, 8}, {7, 5}}, false, 1},
        {"cup 4 split between game and card", {6, 8}, {{}, {7, 5}}, false, 1},
        {"cup 4 missing an arena", {6, 8}, {{7}}, false, 0},
        {"cups 4, 5 and 6 on the card", {}, {{6, 8, 7, 5, 23, 24, 26, 25}, {27, 28, 29, 30}}, false, 3},
        {"cup 5 already open in the game", {23, 24, 26, 25}, {{23, 24, 26, 25, 27, 28, 29, 30}}, false, 1},
        {"open cups 0 to 3 never count", {}, {{0, 1, 2, 3, 19, 18, 20, 21}}, false, 0},
        {"a deleted save", {}, {{}, {6, 8, 7, 5}}, true, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        for (int level : c.in_game)
            GameInfoState.Trophies[level] = 1;
        for (size_t n = 0; n < c.saves.size(); n++) {
            CardSlots[n].HeroChoice[0] = 1;
            for (int level : c.saves[n])
                CardSlots[n].Game.Trophies[level] = 2; // any non-zero byte is a trophy
        }
        if (c.slot1_deleted)
            card_clear_slot(1);
        EXPECT_EQ(CountSavedWins(0), c.want) << c.what << ": expected " << c.want;
        int32_t sum = 0;
        for (uint8_t t : GameInfoState.Trophies)
            sum += t;
        EXPECT_EQ(sum, (int32_t)c.in_game.size()) << c.what << ": counting awards nothing";
    }
}

TEST_F(CupMenu, CircleOpensTheCupsWithTheirTrophiesOnly)
{
    // Slot 2's save holds cup 4 with every other award; the game holds some of its own.
    CardSlots[2].HeroChoice[0] = 3;
    for (int level = 0; level < 33; level++) {
        CardSlots[2].Game.Trophies[level] = level == 6 || level == 8 || level == 7 || level == 5 ? 1 : 0;
        CardSlots[2].Game.Relics[level] = 2;
        CardSlots[2].Game.Gems[level] = 1;
        CardSlots[2].Game.Crystals[level] = 1;
        CardSlots[2].Game.BossesBeaten[level] = 1;
    }
    GameInfoState.Relics[4] = 1;
    GameInfoState.Gems[10] = 1;
    GameInfoState.CupIndex = 4;
    GameInfo before = GameInfoState;
    step(0);
    EXPECT_EQ(CupMenuMessage, MenuUnlockWithCard);
    EXPECT_EQ(memcmp(&GameInfoState, &before, sizeof before), 0) << "the message alone changes nothing";

    step(PAD_CIRCLE);
    EXPECT_EQ(SfxLastAsked, 918);
    GameInfo want = before;
    for (int level : Cup4)
        want.Trophies[level] = 1;
    EXPECT_EQ(memcmp(GameInfoState.Trophies, want.Trophies, 33), 0);
    EXPECT_EQ(memcmp(GameInfoState.Relics, before.Relics, 33), 0);
    EXPECT_EQ(memcmp(GameInfoState.Gems, before.Gems, 33), 0);
    EXPECT_EQ(memcmp(GameInfoState.Crystals, before.Crystals, 33), 0);
    EXPECT_EQ(memcmp(GameInfoState.BossesBeaten, before.BossesBeaten, 33), 0);
    EXPECT_EQ(CountSavedWins(0), 0);

    // The cup is open now: the padlock and message go, cross starts it.
    step(0);
    EXPECT_FALSE(item_shown(2, 2));
    EXPECT_TRUE(item_shown(2, 1));
    EXPECT_FALSE(item_shown(0, 3));
    step(PAD_CROSS);
    EXPECT_EQ(NextGameMode, 6);
}

TEST_F(CupMenu, LabelsShowTheModeNameAndTheArrowsThatLead)
{
    struct Case {
        uint8_t cup;
        const char *mode;
        bool left, right, locked;
    } cases[] = {
        {0, "CRATE CRUSH", false, true, false}, {1, "POLAR PUSH", true, true, false},
        {2, "POGO PANDEMONIUM", true, true, false}, {3, "VIZIRAVIV", true, true, false},
        {4, "TANK WARS", true, true, true},     {5, "ZIBBO DASH", true, true, true},
        {6, "MEDIEVAL MAYHEM", true, false, true},
    };
    for (const Case &c : cases) {
        SetUp();
        GameInfoState.CupIndex = c.cup;
        GameInfoState.CupArena = 0;
        step(0);
        SCOPED_TRACE("cup " + std::to_string(c.cup));
        EXPECT_STREQ(CupMenuModeName, c.mode);
        EXPECT_EQ(item_shown(0, 1), c.left);
        EXPECT_EQ(item_shown(0, 2), c.right);
        EXPECT_EQ(item_shown(2, 2), c.locked) << "the padlock";
        EXPECT_EQ(item_shown(2, 1), !c.locked) << "the open cup";
    }
}

TEST_F(CupMenu, ArenaModelsTakeTheirPartsAndBob)
{
    // Cup 5 at frame 0: arenas 23, 24, 26, 25 with parts 0x2009..0x200C, shown once won.
    GameInfoState.CupIndex = 5;
    GameInfoState.Trophies[24] = 1;
    GameFrameCount = 0;
    AnimateCupMenu();
    // x = cos(3072 + 1024 i) >> 5, y = cos(3072 + 512 i) * 5 >> 10
    const struct {
        uint16_t part;
        bool shown;
        int32_t x, y;
    } want[4] = {{0x2009, false, 0, 0}, {0x200A, true, 128, 14}, {0x200B, false, 0, 20}, {0x200C, false, -128, 14}};
    for (int i = 0; i < 4; i++) {
        SubObject *sub = GetEngineSlot(3 + i)->first_sub;
        ASSERT_NE(sub, nullptr);
        SCOPED_TRACE("arena " + std::to_string(i));
        EXPECT_EQ(sub->frame, want[i].part);
        EXPECT_EQ(sub->model, CupTable[5].arenas[i].model);
        EXPECT_EQ((sub->flags & SUB_VISIBLE) != 0, want[i].shown);
        EXPECT_EQ(sub->rs.angles.x, 125);
        EXPECT_EQ(sub->x, want[i].x) << "expected x " << want[i].x << ", got " << sub->x;
        EXPECT_EQ(sub->y, want[i].y) << "expected y " << want[i].y << ", got " << sub->y;
    }
    // Cup 0's arenas are always shown; one step later they have moved.
    GameInfoState.CupIndex = 0;
    GameFrameCount = 10;
    AnimateCupMenu();
    SubObject *first = GetEngineSlot(3)->first_sub;
    EXPECT_TRUE(first->flags & SUB_VISIBLE);
    EXPECT_EQ(first->x, sin_cos_table[(10 * 20 + 3072) & 0xFFF].cosine >> 5);
    EXPECT_EQ(first->y, sin_cos_table[(10 * 70 + 3072) & 0xFFF].cosine * 5 >> 10);
}

TEST_F(CupMenu, CupPastTheTableShowsNoArenaAndCannotStart)
{
    GameInfoState.CupIndex = 9; // from a damaged save
    step(PAD_CROSS);
    EXPECT_FALSE(traced("MenuChainNext"));
    for (int32_t slot = 3; slot <= 6; slot++)
        EXPECT_FALSE(GetEngineSlot(slot)->flags & ENG_VISIBLE) << "slot " << slot;
    EXPECT_EQ(CupCurrentArena(), -1);
    EXPECT_STREQ(CupCurrentModeType(), "");
}

// The mouse: clicks at places of the 640 x 480 screen, one step after the menu registered its
// rows. The layout puts the panel's box over 160..480 by 112..336 and the arrows' pictures
// (48 units square) with their top left corners at (96, 72) and (544, 72).
TEST_F(CupMenu, ClicksOnThePanelAndTheArrowsPressCrossLeftAndRight)
{
    struct Case {
        const char *what;
        uint8_t cup;
        int32_t x, y;
        uint32_t want;  // the word sent; 0: none of cross, left or right
    } cases[] = {
        {"the panel's middle", 0, 320, 224, PAD_CROSS},
        {"the panel's top left corner", 2, 161, 113, PAD_CROSS},
        {"the panel's bottom right corner", 5, 479, 335, PAD_CROSS},
        {"the left arrow", 3, 110, 90, PAD_LEFT},
        {"the right arrow", 3, 560, 90, PAD_RIGHT},
        {"the right arrow, cup 0", 0, 590, 118, PAD_RIGHT},
        {"the hidden left arrow of cup 0", 0, 110, 90, 0},
        {"the hidden right arrow of cup 6", 6, 560, 90, 0},
        {"below the panel", 1, 320, 420, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        host_input_reset();
        menu_mouse_reset();
        MouseButtons = 0;
        GameInfoState.CupIndex = c.cup;
        step(0);
        host_pretend_mouse(c.x - 320, c.y - 240, 1, 0, 0);
        menu_mouse_step();
        const uint32_t sent = (uint32_t)MouseButtons & (PAD_CROSS | PAD_LEFT | PAD_RIGHT);
        EXPECT_EQ(sent, c.want) << c.what;
        host_input_reset();
        menu_mouse_reset();
        MouseButtons = 0;
    }
}

// What each draw of a sub-object found: the view, the point its items are placed from (the
// arenas bob about it), the key band.
struct SeenDraw {
    int32_t slot;
    const Viewport *view;
    int32_t x, y;
    int32_t first_key, keys;
};
std::vector<SeenDraw> Seen;
std::vector<std::pair<const SubObject *, std::pair<int32_t, int32_t>>> SeenLabels; // screen points

void seen_draw(SubObject *sub, const Matrix *, uint32_t)
{
    for (int32_t slot = 0; slot < ENGINE_SLOTS; slot++)
        if (GetEngineSlot(slot)->first_sub == sub)
            Seen.push_back({slot, RenderState.view, RenderState.offset_x, RenderState.offset_y, RenderState.first_key,
                            RenderState.key_count_1 + 1});
}

void seen_label(SubObject *sub, const Matrix *, uint32_t)
{
    SeenLabels.push_back({sub, {RenderState.offset_x + sub->x, RenderState.offset_y + sub->y}});
}

bool overlap(const Viewport &a, const Viewport &b)
{
    return a.view_x0 < b.view_x1 && b.view_x0 < a.view_x1 && a.view_y0 < b.view_y1 && b.view_y0 < a.view_y1;
}

// Each arena is drawn in a view of its own on the screen, about a point inside it, with keys
// behind the menu's texts and before the backdrop; the panel in a view whose keys come before
// the backdrop's; the labels above the panel (at the places the mouse takes the arrows).
TEST_F(CupMenu, TheArenasAndThePanelAreDrawnInViewsOfTheirOwn)
{
    ScreenRecord screen = {0, 0, 512, 240, {0, 0, 512, 240}};
    ScreenRecord *saved_screen = ScreenRect;
    ScreenRect = &screen;
    cam_init(&TitlesCamera);
    TitlesCamera.distance = 1024;
    TitlesCamera.projection = 400;
    SetNasDefaults(); // engines that draw their items
    InitCupMenu();
    GameInfoState.CupIndex = 1;
    step(0);
    for (int32_t slot = 2; slot <= 6; slot++)
        GetEngineSlot(slot)->first_sub->draw = seen_draw;
    SubObject *name = GetEngineSlot(0)->first_sub, *left = name->next, *right = left->next;
    for (SubObject *sub : {name, left, right})
        sub->draw = seen_label;
    Seen.clear();
    SeenLabels.clear();
    RenderCupMenu(nullptr);
    ScreenRect = saved_screen;

    // The mode name and the arrows above the panel, the arrows beside it, on the screen.
    ASSERT_EQ(SeenLabels.size(), 3u);
    const int32_t name_y = SeenLabels[0].second.second;
    EXPECT_TRUE(name_y >= 0 && name_y < 112) << "the mode name's row " << name_y;
    const auto [lx, ly] = SeenLabels[1].second;
    const auto [rx, ry] = SeenLabels[2].second;
    EXPECT_TRUE(lx >= 0 && lx < 160 && ly >= 0 && ly < 112) << "the left arrow at " << lx << ", " << ly;
    EXPECT_TRUE(rx > 480 && rx < 640 && ry >= 0 && ry < 112) << "the right arrow at " << rx << ", " << ry;

    ASSERT_EQ(Seen.size(), 5u);
    const int32_t menu_end = TitlesMenuView.ot_start + TitlesMenuView.ot_length;
    const int32_t backdrop = TitlesBackdropView.ot_start;
    std::vector<const Viewport *> arenas;
    for (const SeenDraw &d : Seen) {
        SCOPED_TRACE("slot " + std::to_string(d.slot));
        ASSERT_NE(d.view, nullptr);
        const Viewport &v = *d.view;
        EXPECT_GE(v.view_x0, 0);
        EXPECT_GE(v.view_y0, 0);
        EXPECT_LE(v.view_x1, 640);
        EXPECT_LE(v.view_y1, 480);
        EXPECT_GT(v.view_x1 - v.view_x0, 64) << "a view wide enough to show a model";
        EXPECT_GT(v.view_y1 - v.view_y0, 64);
        EXPECT_TRUE(v.clip_x0 == v.view_x0 && v.clip_y0 == v.view_y0 && v.clip_x1 == v.view_x1 &&
                    v.clip_y1 == v.view_y1)
            << "clipped to itself";
        EXPECT_GE(d.first_key, menu_end) << "behind the menu's texts";
        EXPECT_GT(d.keys, 1);
        EXPECT_LE(d.first_key + d.keys, backdrop) << "before the backdrop";
        EXPECT_TRUE(d.x > v.view_x0 && d.x < v.view_x1 && d.y > v.view_y0 && d.y < v.view_y1)
            << "the centre " << d.x << ", " << d.y << " lies in its view";
        if (d.slot >= 3)
            arenas.push_back(d.view);
        else
            EXPECT_EQ(d.view, &CupMenuViewport);
    }
    ASSERT_EQ(arenas.size(), 4u);
    EXPECT_EQ(arenas[0], &CupViewport0);
    for (size_t i = 0; i < arenas.size(); i++)
        for (size_t k = i + 1; k < arenas.size(); k++)
            EXPECT_FALSE(overlap(*arenas[i], *arenas[k])) << "arenas " << i << " and " << k;
    const Viewport panel = {160, 112, 480, 336, 160, 112, 480, 336, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < arenas.size(); i++)
        EXPECT_FALSE(overlap(*arenas[i], panel)) << "arena " << i << " beside the panel's box";
}

// Entry 199's textures while the menu runs: the padlock's scrolls one row a frame while a
// locked cup is shown; nothing scrolls for an open one.
TEST_F(CupMenu, ThePadlocksTextureScrollsWithTheFrameCount)
{
    TextureSet &set = HeroModelBank[199].textures;
    const TextureSet saved = set;
    TextureRecord records[16] = {};
    for (TextureRecord &r : records)
        r.width = 16, r.height = 16;
    set.textures = records;
    set.texture_count = 16;
    struct Case {
        uint8_t cup;
        int32_t frame;
        int32_t rows; // of the one texture that scrolls; -1 none scrolls
    } cases[] = {{4, 5, 5}, {4, 6, 6}, {6, 21, 5}, {0, 5, -1}, {3, 9, -1}};
    for (const Case &c : cases) {
        for (TextureRecord &r : records)
            r.scroll_rows = 0;
        GameInfoState.CupIndex = c.cup;
        FrameCount = c.frame;
        step(0);
        int32_t scrolling = 0, rows = -1;
        for (const TextureRecord &r : records)
            if (r.scroll_rows) {
                scrolling++;
                rows = r.scroll_rows;
            }
        SCOPED_TRACE("cup " + std::to_string(c.cup) + ", frame " + std::to_string(c.frame));
        EXPECT_EQ(scrolling, c.rows < 0 ? 0 : 1);
        EXPECT_EQ(rows, c.rows);
    }
    set = saved;
    FrameCount = 0;
}

} // namespace
