// The launcher's rows in engine slot 0: three layouts (the menu of the top and online pages,
// the two columns of the settings, the list of the players and online game pages) over one set
// of 32 rows, and the texts each page writes into them every frame.
#include <cstdio>
#include <cstring>

#include "pc/launcher/launcher_local.h"
#include "game/front/screens_local.h"
#include "platform/prompts.h"

// Keeps the page's rows in engine slot 0 and separates placing them from filling them.
// place_screen builds the records for the current page's layout, and go_to_screen calls it only
// when the layout changes. show_screen then writes texts and colours into the placed rows, at the
// start and at the end of each update, so place_screen has to come first.
enum : int32_t { LAYOUT_MENU = 0, LAYOUT_SETTINGS = 1, LAYOUT_LIST = 2 };

// Row numbers of slot 0.
enum : int32_t {
    ROW_PANEL = 0,
    ROW_OPTION_PANEL = 1,
    ROW_LINE1 = 2,
    ROW_BOTTOM = 3,
    ROW_MENU = 4, // 4 to 9
    // Pair 9 takes rows 28 and 29, just below ROW_LINE2; another pair would run into it.
    ROW_PAIRS = 10, // left and right texts of pair k at 10 + 2k and 11 + 2k, k = 0..9
    ROW_LINE2 = 30,
    ROW_STICK_FRAME = 31,
};
constexpr int32_t MenuRows = 6, Pairs = 10;

static constexpr int16_t Centred = (int16_t)0x8000;

static PlaceRecord text_row(int32_t x, int32_t y, const char *text, int32_t colour)
{
    return {3, (int16_t)x, (int16_t)y, 0, 4096, 0, 0, 0, text, colour, 0, 0, 0};
}

// The edges go in as left, right, top, bottom, not as two corners.
static PlaceRecord box_row(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    return {4, (int16_t)left, (int16_t)right, (int16_t)top, (int16_t)bottom, 1, 0, 0, nullptr, 0, 0, 0, 0};
}

// A box without height far above the picture. It fills the row of an unused panel, so row numbers
// stay the same in all layouts.
static PlaceRecord off_screen() { return box_row(0, 0, -1024, -1024); }

// The players, hosting and joining pages have no case of their own and share the list, as would a
// new page.
int32_t launcher_layout(int32_t page)
{
    switch (page) {
    case LAUNCHER_TOP:
    case LAUNCHER_ONLINE:
        return LAYOUT_MENU;
    case LAUNCHER_CATEGORIES:
    case LAUNCHER_OPTIONS:
        return LAYOUT_SETTINGS;
    default:
        return LAYOUT_LIST;
    }
}

// Reads Launcher.Screen and Launcher.Category, so both must be set before the call.
void place_screen()
{
    PlaceRecord *p = Launcher.Place;
    // Clearing the whole array also supplies the zero record that ends the list.
    std::memset(p, 0, sizeof Launcher.Place);
    const int32_t layout = launcher_layout(Launcher.Screen);
    static const int16_t MenuBox[4] = {-160, 160, -72, 90}, SettingsBox[4] = {-304, -90, -120, 136},
                         ListBox[4] = {-304, 304, -98, 72};
    const int16_t *box = layout == LAYOUT_MENU ? MenuBox : layout == LAYOUT_SETTINGS ? SettingsBox : ListBox;
    p[ROW_PANEL] = box_row(box[0], box[1], box[2], box[3]);
    p[ROW_OPTION_PANEL] = layout == LAYOUT_SETTINGS ? box_row(-80, 304, -120, 136) : off_screen();
    p[ROW_LINE1] = text_row(Centred, 152, "", 4);
    p[ROW_BOTTOM] = text_row(Centred, 200, "", 4);
    for (int32_t k = 0; k < MenuRows; k++)
        p[ROW_MENU + k] = layout == LAYOUT_MENU ? text_row(Centred, -56 + 34 * k, "", 0)
                                                : text_row(-284, -108 + 34 * k, "", 0);
    for (int32_t k = 0; k < Pairs; k++) {
        PlaceRecord &left = p[ROW_PAIRS + 2 * k], &right = p[ROW_PAIRS + 2 * k + 1];
        if (k < 4 && layout == LAYOUT_LIST) {
            left = text_row(-280, -80 + 34 * k, Launcher.Labels[k], 0);
            right = text_row(-104, -76 + 34 * k, Launcher.Values[k], 4);
        } else {
            // Rows are 24 apart throughout: pair 3 lies at -36, pair 4 at -12 and pair 9 at 108.
            const int32_t y = k < 4 ? -108 + 24 * k : -12 + 24 * (k - 4);
            // The controls' values stand further left (the dead zone's, right of its label).
            const bool controls = layout == LAYOUT_SETTINGS && Launcher.Category == LauncherControlsCategory;
            left = text_row(-68, y, Launcher.Labels[k], 4);
            right = text_row(controls ? (k == 0 ? 144 : 52) : 112, y, Launcher.Values[k], 4);
        }
    }
    p[ROW_LINE2] = text_row(Centred, 176, "", 4);
    p[ROW_STICK_FRAME] = layout == LAYOUT_SETTINGS ? box_row(192, 292, -70, 30) : off_screen();
    // p[32] stays the end row.
    PlaceEngineSlot(0, p);
    // Records which value column was used, because a change of category alone doesn't make
    // go_to_screen place the rows again.
    Launcher.LaidControls = Launcher.Category == LauncherControlsCategory;
}

void go_to_screen(int32_t page)
{
    // The old layout is taken before Screen changes, and Screen is set before place_screen reads
    // it. From the top page to the online page the rows stay, and show_screen replaces their
    // texts.
    const int32_t old = launcher_layout(Launcher.Screen);
    Launcher.Screen = page;
    if (launcher_layout(page) != old)
        place_screen();
}

SubObject *launcher_row(int32_t n)
{
    return slot_sub(0, n);
}

static void set_row(int32_t n, const char *text, int32_t colour)
{
    SubObject *sub = launcher_row(n);
    sub_set_text(sub, text);
    sub_set_colour(sub, colour);
}

static void clear_pairs()
{
    for (int32_t n = ROW_PAIRS; n < ROW_LINE2; n++)
        set_row(n, "", 4);
}

// Rows from count on are blanked, so a count of 0 never reads rows and may come with null. A
// cursor of -1 highlights nothing.
static void show_menu(const char *const *rows, int32_t count, int32_t cursor)
{
    for (int32_t k = 0; k < MenuRows; k++)
        set_row(ROW_MENU + k, k < count ? rows[k] : "", k == cursor ? 2 : 0);
}

static void show_players()
{
    show_menu(nullptr, 0, -1);
    for (int32_t k = 0; k < Pairs; k++) {
        char *label = Launcher.Labels[k], *value = Launcher.Values[k];
        // Emptied for all ten pairs, so pairs 4 to 9 keep no text from another page.
        label[0] = value[0] = 0;
        if (k >= 4)
            continue;
        const char *name = LauncherHost.name ? LauncherHost.name(k) : nullptr;
        const int32_t lit = Launcher.PlayerLit[k] > 0;
        std::snprintf(label, sizeof Launcher.Labels[k], "PLAYER %d", k + 1);
        if (name)
            font_text(value, (int32_t)sizeof Launcher.Values[k], name);
        else
            std::snprintf(value, sizeof Launcher.Values[k], "-");
        // A lit row takes precedence over the plain colour of a connected controller and the
        // colour of an empty place.
        set_row(ROW_PAIRS + 2 * k, label, lit ? 2 : name ? 0 : 3);
        set_row(ROW_PAIRS + 2 * k + 1, value, lit ? 8 : 4);
    }
    for (int32_t k = 4; k < Pairs; k++) {
        set_row(ROW_PAIRS + 2 * k, "", 4);
        set_row(ROW_PAIRS + 2 * k + 1, "", 4);
    }
    set_row(ROW_LINE1, "PRESS UP OR DOWN ON A CONTROLLER TO MOVE IT", 4);
    set_row(ROW_BOTTOM, "START TO PLAY, \xFE BACK", 4);
    set_row(ROW_LINE2, "", 4);
}

void show_screen()
{
    if (launcher_layout(Launcher.Screen) != LAYOUT_SETTINGS)
        prompts_keys_only(0); // the settings pages' controls rows ask for keys only
    switch (Launcher.Screen) {
    case LAUNCHER_TOP: {
        static const char *const Top[] = {"PLAY", "ONLINE", "SETTINGS", "QUIT"};
        show_menu(Top, 4, Launcher.TopCursor);
        clear_pairs();
        set_row(ROW_LINE1, Launcher.Message, 4);
        set_row(ROW_BOTTOM, "PRESS UP - DOWN TO CHOOSE, \xFC BUTTON TO SELECT", 4);
        // Message holds both lines in one buffer, the second starting LauncherLine characters in.
        set_row(ROW_LINE2, Launcher.Message + LauncherLine, 4);
        break;
    }
    case LAUNCHER_PLAYERS:
        show_players();
        break;
    case LAUNCHER_CATEGORIES:
    case LAUNCHER_OPTIONS:
        show_settings();
        break;
    default:
        show_online();
        break;
    }
}
