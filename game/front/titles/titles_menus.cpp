// The chains of title menus and the screens at their start: the main menu, the players menu,
// new game or load game, and the leaving into the adventure.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/core/ovlsection.h"
#include "game/level/enginepool.h"
#include "game/front/screens_local.h"
#include "game/front/titles/titles_local.h"
#include "game/hero/hero.h"
#include "game/level/cupmenu.h"
#include "game/level/levelexit.h"
#include "game/level/scene.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "game/text/mouse.h"
#include "game/text/screenitems.h"
#include "platform/platform_host.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

// Runs the first title menus as Process records whose init places a layout in engine slot 0 and
// whose update reads pad 0, recolours the rows and acts on the buttons. MenuChainPos marks the
// current place in the one MenuChain table, and a step along it switches MenuProcessControl to the
// screen found there. The choices gather in GameInfoState: the main menu sets the mode, the
// players menu the people, partners and computer players, and later screens build on both.
static void main_menu_init();
static void main_menu_update();
static void players_menu_init();
static void players_menu_update();
static void new_load_menu_init();
static void new_load_menu_update();
static void titles_leave_init();
static void titles_leave_render(ProcessController *runner);

OVL_MODE(title) Process MainMenu = {main_menu_init, main_menu_update, RenderTitlesMenu, nullptr, nullptr};
OVL_MODE(title) Process PlayersMenu = {players_menu_init, players_menu_update, RenderTitlesMenu, nullptr, nullptr};
OVL_MODE(title) Process NewLoadMenu = {new_load_menu_init, new_load_menu_update, RenderTitlesMenu, nullptr, nullptr};
// There is no update, because init already hands control on.
OVL_MODE(title) Process TitlesLeave = {titles_leave_init, nullptr, titles_leave_render, nullptr, nullptr};

// The order of the table matters: one step back from the tournament chain's first element
// reads the adventure chain's last, the main menu.
const MenuChainEntry MenuChain[MENU_CHAIN_ELEMENTS] = {
    {&MainMenu}, {&PlayersMenu}, {&CharSelect}, {&LevelSelect}, {&TeamMode}, {&BattleOptions},
    {.resume = &MenuChain[3]}, {nullptr},
    {&MainMenu}, {&NewLoadMenu}, {&PlayersMenu}, {&CharSelect}, {&TitlesLeave}, {&MainMenu},
    {&PlayersMenu}, {&CharSelect}, {&TournamentSelect}, {&BattleOptions},
    {.resume = &MenuChain[16]},
};

static uint32_t pressed()
{
    return (uint32_t)Pads[0].pad_pressed;
}

// The screen at an element; a resume entry is no screen, so a step onto one switches to
// nothing, as a step onto the null element does.
static Process *screen_at(const MenuChainEntry *pos)
{
    // Resume elements are recognised by address, so another one added to MenuChain needs its own
    // test here.
    if (pos == BattleChainResume || pos == TournamentChainResume)
        return nullptr;
    return pos->screen;
}

void MenuChainStart(const MenuChainEntry *pos)
{
    MenuChainPos = pos;
    if (Process *p = screen_at(pos))
        process_control_goto(&MenuProcessControl, p);
}

// Returns the position before the step, while MenuChainNext and MenuChainBack return the one after
// it.
const MenuChainEntry *MenuChainStep(int32_t n)
{
    const MenuChainEntry *old = MenuChainPos;
    // The target is worked out as an index and checked before a pointer is formed, since a pointer
    // outside the array would be undefined. From element 0 a step of -1 gives -1 and changes
    // nothing.
    const intptr_t at = (MenuChainPos - MenuChain) + n;
    if (at < 0 || at >= MENU_CHAIN_ELEMENTS) // off the table: nothing there to switch to
        return old;
    // The position moves even if no screen is there: from element 5, BattleOptions, a step lands
    // on resume element 6 and no switch is made, and a step back reaches BattleOptions again.
    MenuChainPos = &MenuChain[at];
    if (Process *p = screen_at(MenuChainPos))
        process_control_goto(&MenuProcessControl, p);
    return old;
}

const MenuChainEntry *MenuChainNext()
{
    call_trace("MenuChainNext"); // the screens' tests follow the steps
    MenuChainStep(1);
    return MenuChainPos;
}

const MenuChainEntry *MenuChainBack()
{
    call_trace("MenuChainBack");
    MenuChainStep(-1);
    return MenuChainPos;
}

void MenuConfirmOrBack()
{
    if (pressed() & PAD_CROSS) {
        menu_sfx(402);
        MenuChainNext();
    }
    if (pressed() & PAD_TRIANGLE) {
        menu_sfx(900);
        MenuChainBack();
    }
}

// Builds each side's mask by joining the HeroSide bits of a leader and the leader's partner.
// Without teams only SideA is written, from its leader alone.
void TitlesSetHeroMasks()
{
    GameInfo *g = &GameInfoState;
    auto side = [](int32_t player) -> int16_t {
        // A PartnerChoice of 0xFF, meaning no partner, ends here and adds no bits.
        if (player < 0 || player > 3)
            return 0;
        const uint8_t hero = GameInfoState.HeroChoice[player];
        return hero <= 8 ? HeroSide[hero] : 0;
    };
    if (g->Teams) {
        const int32_t a = g->TeamLeaderA, b = g->TeamLeaderB;
        // The range test on the leader protects the PartnerChoice index; side() checks only the
        // number it is given.
        g->SideA = (int16_t)(side(a) | (a >= 0 && a < 4 ? side(g->PartnerChoice[a]) : 0));
        g->SideB = (int16_t)(side(b) | (b >= 0 && b < 4 ? side(g->PartnerChoice[b]) : 0));
    } else {
        g->SideA = side(g->TeamLeaderA);
    }
}

// Here n is the record's index in the layout placed in slot 0, so reordering a PlaceRecord list
// means changing the row numbers used below.
static SubObject *menu_item(int32_t n)
{
    return slot_sub(0, n);
}

static void set_colour(int32_t n, int32_t colour)
{
    sub_set_colour(menu_item(n), colour);
}

static void set_text(int32_t n, const char *text)
{
    sub_set_text(menu_item(n), text);
}

static void set_shown(int32_t n, bool shown)
{
    sub_show(menu_item(n), shown);
}

static void adventure_setup()
{
    GameInfo *g = &GameInfoState;
    g->MaxPlayers = 2;
    g->Teams = 1;
    g->TeamLeaderA = 0, g->TeamLeaderB = 2;
    // Players pair up as 0 with 1 and 2 with 3, matching leaders 0 and 2.
    const uint8_t partners[4] = {1, 0, 3, 2};
    memcpy(g->PartnerChoice, partners, 4);
    g->GameKind |= 4;
}

static void main_menu_init()
{
    MainMenuCursor = 0;
    ResetGameState();
    GameInfoState.LevelNumber = 40;
    GameInfoState.GameKind |= 0x200;
    MainMenuHintTimer = 0;
    PlaceEngineSlot(0, MainMenuPlace);
}

static void main_menu_confirm()
{
    GameInfo *g = &GameInfoState;
    // Clears the mode in the low byte but keeps the titles bit 0x200: 0x201 becomes 0x200, and
    // choosing the tournament then gives 0x202.
    g->GameKind &= 0xFF00;
    switch (MainMenuCursor) {
    case 0:
        adventure_setup();
        MenuChainStart(&AdventureChain[1]);
        menu_sfx(402);
        break;
    case 1:
        g->MaxPlayers = 4;
        memset(g->PartnerChoice, 0xFF, 4);
        g->Teams = 0;
        g->TeamLeaderA = 0, g->TeamLeaderB = 2;
        g->GameKind |= 1;
        MenuChainStart(&BattleChain[1]);
        menu_sfx(402);
        break;
    case 2:
        g->MaxPlayers = 4;
        g->GameKind |= 2;
        // This chain has no main menu of its own, so it starts at element 0, the players menu; the
        // other two modes start at 1, past theirs.
        MenuChainStart(&TournamentChain[0]);
        menu_sfx(402);
        break;
    case 3:
        menu_sfx(402);
        // The options lie outside the chain, so MenuChainPos stays as it is.
        process_interrupt(&MenuProcessControl, &OptionsScreen);
        break;
    default:
        menu_sfx(402);
        // With no launcher set, EXIT only makes its sound.
        if (TitlesLauncher)
            process_control_goto(&MenuProcessControl, TitlesLauncher);
        break;
    }
}

static void main_menu_update()
{
    AnimateTitlesBackdrop();
    TitlesCheckIdle();
    const uint32_t p = pressed();
    if (p & PAD_DOWN) {
        if (MainMenuCursor <= 3) {
            MainMenuCursor++;
            menu_sfx(400);
        }
        // Set even when the cursor is already at the end, so a press there still brings the hint
        // up, for 90 updates.
        MainMenuHintTimer = 90;
    }
    if (p & PAD_UP) {
        if (MainMenuCursor > 0) {
            MainMenuCursor--;
            menu_sfx(400);
        }
        MainMenuHintTimer = 90;
    }
    if (p & PAD_CROSS)
        main_menu_confirm();
    for (int32_t row = 1; row <= 5; row++)
        set_colour(row, 0);
    // Record 0 is the box, so cursor 0 colours record 1.
    set_colour(MainMenuCursor + 1, 2);
    if (MainMenuHintTimer) {
        set_shown(6, true);
        MainMenuHintTimer--;
        set_text(6, MainMenuHints[MainMenuCursor]);
    } else {
        set_shown(6, false);
    }
    menu_mouse_list(0, MainMenuCursor, 0);
    for (int32_t row = 1; row <= 5; row++)
        menu_mouse_sub(row - 1, menu_item(row), 0);
}

static void players_menu_init()
{
    PlaceEngineSlot(0, (GameInfoState.GameKind & 4) ? PlayersMenuAdventurePlace : PlayersMenuPlace);
    // Without a pad the count starts at 0, and the update raises it once one appears.
    GameInfoState.PlayerCount = PadRunEnd ? 1 : 0;
}

static void set_y(int32_t n, int32_t y)
{
    if (SubObject *sub = menu_item(n))
        sub->y = y;
}

// Works out the selectable rows afresh on each update, because pads can come and go while the menu
// is open.
static void players_menu_update()
{
    GameInfo *g = &GameInfoState;
    AnimateTitlesBackdrop();
    for (int32_t row = 1; row <= 4; row++)
        set_colour(row, 3);
    if (g->MaxPlayers == 2) {
        set_shown(3, false);
        set_shown(4, false);
        set_y(1, -34);
        set_y(2, 0);
    } else {
        set_y(1, -64);
        set_y(2, -28);
    }
    const int32_t avail = g->MaxPlayers < PadRunEnd ? g->MaxPlayers : PadRunEnd;
    const int32_t top = avail < 4 ? avail : 4;
    // Online, low equals top and the count is fixed. With MaxPlayers 4 and PadRunEnd 3, rows 1 to
    // 3 can be chosen offline, but only row 3 online.
    const int32_t low = HostCalls.online_players() && avail > 0 ? top : 1;
    for (int32_t row = low; row <= top; row++)
        set_colour(row, 0);
    int32_t count = g->PlayerCount;
    if (count > top)
        count = top;
    if (count && count < low)
        count = low;
    // A count cut down to none (the pads went away) highlights nothing either: there is no
    // row 0 to colour, only the box.
    if (count == 0)
        count = top;
    else
        set_colour(count, 2);
    // Moves come after the colouring, so the highlight follows on the next update.
    const uint32_t p = pressed();
    if ((p & PAD_UP) && count >= 2 && count > low) {
        count--;
        menu_sfx(400);
    }
    if ((p & PAD_DOWN) && count < top) {
        count++;
        menu_sfx(400);
    }
    g->PlayerCount = (uint8_t)count;
    // Only an adventure for two plays as a team; any other count also resets the partners to 0xFF
    // below.
    g->Teams = count == 2 && (g->GameKind & 4) ? 1 : 0;
    static const uint8_t partners[4] = {1, 0, 3, 2};
    for (int32_t i = 0; i < 4; i++)
        g->PartnerChoice[i] = g->Teams ? partners[i] : 0xFF;
    menu_mouse_list(0, count - 1, 0);
    for (int32_t row = low; row <= top; row++)
        menu_mouse_sub(row - 1, menu_item(row), 0);
    for (int32_t i = 0; i < 4; i++) {
        // Players from count upward are computer players: a count of 2 gives 0, 0, 1, 1.
        const uint8_t cpu = count == 0 ? 1 : i >= count;
        g->CpuPlayers[i] = cpu;
    }
    // With nobody to play, neither confirm nor back is taken.
    if (count == 0)
        return;
    if (p & PAD_CROSS) {
        menu_sfx(402);
        MenuChainNext();
    }
    if (p & PAD_TRIANGLE) {
        menu_sfx(900);
        MenuChainBack();
    }
}

static void new_load_menu_init()
{
    PlaceEngineSlot(0, NewLoadMenuPlace);
    NewLoadMenuCursor = 0;
    MainMenuCursor = 0;
    // Repeated here because the players menu may have cleared Teams and the partners before a step
    // back to this screen.
    adventure_setup();
}

static void new_load_menu_update()
{
    AnimateTitlesBackdrop();
    set_colour(3, NewLoadMenuCursor == 0 ? 2 : 0);
    set_colour(4, NewLoadMenuCursor == 1 ? 2 : 0);
    const uint32_t p = pressed();
    if (p & PAD_UP) {
        NewLoadMenuCursor = 0;
        menu_sfx(400);
    }
    if (p & PAD_DOWN) {
        NewLoadMenuCursor = 1;
        menu_sfx(400);
    }
    if (p & PAD_CROSS) {
        menu_sfx(402);
        // Loading leaves the chain, with MenuChainPos still on this menu; a new game steps on to
        // the players menu.
        if (NewLoadMenuCursor == 1)
            GotoProcess(&SaveScreenProcess2, 512);
        else
            MenuChainNext();
    }
    if (p & PAD_TRIANGLE) {
        menu_sfx(900);
        MenuChainBack();
    }
    menu_mouse_list(0, NewLoadMenuCursor, 0);
    // Records 3 and 4 are the two choices, given to the mouse as entries 0 and 1 to match the
    // cursor.
    menu_mouse_sub(0, menu_item(3), 0);
    menu_mouse_sub(1, menu_item(4), 0);
}

static void titles_leave_init()
{
    set_fade(&ScreenFade, 512);
    GotoScriptScene(&IntroMovieMsgs, &WarpReturnProcess);
}

// Draws the character select screen, the one before it in the chain, since this screen places no
// layout of its own.
static void titles_leave_render(ProcessController *runner)
{
    if (CharSelect.render)
        CharSelect.render(runner);
}
