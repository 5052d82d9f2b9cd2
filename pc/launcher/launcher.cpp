// The launcher pages' process (SettingsMenu): the PC edition's own menu over the title
// backdrop. Its top page leads to play, online play, the settings and the end of the program;
// with two controllers or more, play first shows the players page, where each player moves
// their controller to their own row. Leaving with PLAY saves the settings and starts the game
// proper: the main menu, or the title sequence from its beginning.
//
// Input each step: pad 0's newly pressed buttons (keys through their bindings) and the menu
// mouse, which the launcher takes whole (a wheel notch is UP or DOWN, a right click TRIANGLE,
// a click on a choosable row CROSS). The players page also reads each controller on its own.
#include <cstdio>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "pc/launcher/launcher.h"
#include "pc/launcher/launcher_local.h"
#include "game/front/titles/menus.h"
#include "game/front/screens_local.h"
#include "game/level/levelload.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "game/shell/fingerprint.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "game/text/mouse.h"
#include "net/net.h"
#include "platform/data/mods.h"
#include "pc/host/host.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "render/layer/subpool.h"

static void launcher_init();
static void launcher_update();
static void launcher_quit();

OVL_MODE(title) Process SettingsMenu = {launcher_init, launcher_update, launcher_render, launcher_quit, nullptr};

static void finish_program(int32_t status) { platform_finish(status); }
static void restart_program(int32_t online) { platform_restart(online); }

const LauncherHostCalls LauncherHostDefaults = {
    host_controllers, host_controllers_close_gaps, host_controller_pressed, host_controllers_swap,
    host_controller_buzz, host_controller_name, finish_program, restart_program, platform_open_url,
};
OVL_GAME LauncherHostCalls LauncherHost = LauncherHostDefaults;

static constexpr int32_t LogoEntry = 204;
static constexpr int32_t SoundMove = 400, SoundChoose = 402;

static bool test_run() { return settings()->test_run != 0; }

static bool has_controller(int32_t slot)
{
    return LauncherHost.name && LauncherHost.name(slot) != nullptr;
}

static void launcher_init()
{
    if (net_on())
        platform_online_stop(nullptr);
    dbase_asload_with_anims(&HeroModelBank[LogoEntry], nullptr);
    loader_drain();
    cam_init(&Launcher.LogoCamera);
    Launcher.LogoCamera.distance = 5120;
    Launcher.LogoCamera.projection = 58;
    PlaceEngineSlot(2, LauncherLogoPlace);
    for (int32_t n = 0; n < 2; n++)
        if (SubObject *sub = slot_sub(2, n))
            sub->flags |= 0x2000000;
    Launcher.Screen = LAUNCHER_TOP;
    Launcher.TopCursor = 0;
    say_message(platform_launcher_message());
    place_screen();
    show_screen();
}

static void launcher_quit()
{
    KillEngineSlot(2); // the logo's model goes with its entry
    dbase_release(&HeroModelBank[LogoEntry]);
}

void start_game()
{
    if (test_run())
        std::printf("launcher: play at vblank %u\n", platform_vblanks());
    settings_save();
    settings_log("play");
    settings()->launcher = 0; // a restart doesn't come back here
    joypad_idle_count = 0;
    if (settings()->restart_on_play && LauncherHost.restart) {
        LauncherHost.restart(0);
        return;
    }
    mods_apply_files();
    fingerprint_start();
    if (settings()->skip_intro) {
        process_control_goto(&MenuProcessControl, &MainMenu);
    } else {
        FirstBootDone = 1;
        GameInfoState.LevelNumber = 40;
        ProcessControl.next = &LevelLoadProcess;
    }
}

// The row of the menu layout under the pointer, or -1.
static int32_t menu_row_at(const MousePointer &m, int32_t rows)
{
    if (m.x < -160 || m.x > 160 || m.y < -60)
        return -1;
    const int32_t row = (int32_t)((m.y + 60) / 34);
    return row < rows ? row : -1;
}

// The mouse's part of the page: hovering moves the page's cursor, a click on a row is CROSS,
// a click on the bottom line of a list page is START.
static uint32_t mouse_rules(const MousePointer &m)
{
    if (!m.inside)
        return 0;
    switch (Launcher.Screen) {
    case LAUNCHER_TOP: {
        const int32_t row = menu_row_at(m, 4);
        if (row < 0 || !(m.moved || m.left))
            return 0;
        Launcher.TopCursor = row;
        return m.left ? (uint32_t)PAD_CROSS : 0u;
    }
    case LAUNCHER_ONLINE:
    case LAUNCHER_HOSTING:
    case LAUNCHER_JOINING:
        return launcher_online_mouse(m);
    case LAUNCHER_CATEGORIES:
    case LAUNCHER_OPTIONS:
        return launcher_settings_mouse(m);
    case LAUNCHER_PLAYERS: // the bottom line
        return m.left && m.y >= 196 && m.y < 220 ? (uint32_t)PAD_START : 0u;
    default:
        return 0;
    }
}

static uint32_t read_input()
{
    uint32_t pad = (uint32_t)Pads[0].pad_pressed & 0xFFFF;
    MousePointer m{};
    menu_mouse_take(&m);
    const bool waiting_key = Launcher.Screen == LAUNCHER_OPTIONS && Launcher.Waiting >= 0;
    if (!waiting_key) {
        if (m.wheel > 0)
            pad |= PAD_UP;
        else if (m.wheel < 0)
            pad |= PAD_DOWN;
        if (m.right)
            pad |= PAD_TRIANGLE;
    }
    const LauncherLink &link = Launcher.FootLink;
    const float lx = m.x + 320, ly = m.y + 240;
    if (m.inside && m.left && link.right > link.left && lx >= link.left && lx <= link.right && ly >= 464 &&
        ly <= link.bottom + 2) {
        if (LauncherHost.open_url)
            LauncherHost.open_url(LauncherWebAddress);
        return pad;
    }
    return pad | mouse_rules(m);
}

static void choose_top()
{
    menu_sfx(SoundChoose);
    switch (Launcher.TopCursor) {
    case 0:
        if (!LauncherHost.controllers || LauncherHost.controllers() < 2) {
            start_game();
            return;
        }
        LauncherHost.close_gaps();
        for (int32_t k = 0; k < 4; k++)
            LauncherHost.pressed(k);
        for (int32_t &lit : Launcher.PlayerLit)
            lit = 0;
        if (test_run())
            std::printf("pads: the players screen\n");
        go_to_screen(LAUNCHER_PLAYERS);
        break;
    case 1:
        Launcher.OnlineCursor = 0;
        go_to_screen(LAUNCHER_ONLINE);
        break;
    case 2:
        Launcher.Category = 0;
        Launcher.FirstShown = 0;
        go_to_screen(LAUNCHER_CATEGORIES);
        break;
    default:
        settings_save();
        if (LauncherHost.finish)
            LauncherHost.finish(0);
        break;
    }
}

static void top_page(uint32_t pad)
{
    if (pad)
        say_message(nullptr);
    if (pad & PAD_DOWN) {
        if (Launcher.TopCursor < 3) {
            Launcher.TopCursor++;
            menu_sfx(SoundMove);
        }
    } else if ((pad & PAD_UP) && Launcher.TopCursor > 0) {
        Launcher.TopCursor--;
        menu_sfx(SoundMove);
    }
    if (pad & (PAD_CROSS | PAD_START))
        choose_top();
}

// Lights a player's row for a while and buzzes the controller there.
static void light(int32_t slot)
{
    Launcher.PlayerLit[slot] = LauncherLitFrames;
    LauncherHost.buzz(slot);
}

static void move_controller(int32_t from, int32_t to)
{
    LauncherHost.swap(from, to);
    light(to);
    Launcher.PlayerLit[from] = 0;
    menu_sfx(SoundMove);
}

static void players_page(uint32_t pad)
{
    LauncherHost.close_gaps();
    for (int32_t &lit : Launcher.PlayerLit)
        if (lit > 0)
            lit--;
    bool back = (pad & PAD_TRIANGLE) != 0, start = (pad & PAD_START) != 0;
    for (int32_t k = 0; k < 4; k++) {
        const uint32_t own = (uint32_t)LauncherHost.pressed(k);
        if (!own)
            continue;
        if ((own & PAD_UP) && k > 0 && has_controller(k - 1))
            move_controller(k, k - 1);
        else if ((own & PAD_DOWN) && k < 3 && has_controller(k + 1))
            move_controller(k, k + 1);
        else if (!(own & (PAD_TRIANGLE | PAD_START)))
            light(k);
        back = back || (own & PAD_TRIANGLE);
        start = start || (own & PAD_START);
    }
    if (back) {
        menu_sfx(SoundChoose);
        go_to_screen(LAUNCHER_TOP);
    } else if (start) {
        menu_sfx(SoundChoose);
        start_game();
    }
}

static void swing_logo()
{
    const int16_t turn = (int16_t)(sin_cos_table[(GameFrameCount * 24) & 0xFF8].cosine >> 6);
    for (int32_t n = 0; n < 2; n++)
        if (SubObject *sub = slot_sub(2, n)) {
            sub->rs.angles.y = turn;
            sub->rs.dirty = 1;
        }
}

static void launcher_update()
{
    const uint32_t pad = read_input();
    GameFrameCount++;
    AnimateTitlesBackdrop();
    swing_logo();
    switch (Launcher.Screen) {
    case LAUNCHER_TOP:
        top_page(pad);
        break;
    case LAUNCHER_PLAYERS:
        players_page(pad);
        break;
    case LAUNCHER_CATEGORIES:
    case LAUNCHER_OPTIONS:
        launcher_settings_page(pad);
        break;
    default:
        launcher_online_page(pad);
        break;
    }
    if (Launcher.MouseOption >= 0 && Launcher.Screen == LAUNCHER_OPTIONS) {
        Launcher.Option = Launcher.MouseOption;
        Launcher.FirstShown = Launcher.MouseOption > 9 ? Launcher.MouseOption - 9 : 0;
    }
    Launcher.MouseOption = -1;
    show_screen();
}
