// The title screens' own data: the globals of the overlay of the titles, the menus and the
// launcher pages, which the game puts back to their first values whenever it loads them, and
// the title menus' layouts and texts.
#include "game/core/ovlsection.h"
#include "game/front/frontscreens.h"
#include "game/level/enginepool.h"
#include "game/front/titles/menus.h"
#include "game/front/titles/titles_local.h"

OVL_MODE(title) OverlayPlaceholder TitlePlaceholder = {"title"};

// Filled at start-up, before the titles' data is first copied, so every load of the titles keeps it.
OVL_MODE(title) Process *TitlesLauncher;

OVL_MODE(title) const MenuChainEntry *MenuChainPos = MenuChain;
OVL_MODE(title) int32_t MainMenuCursor;
OVL_MODE(title) int32_t MainMenuHintTimer;
OVL_MODE(title) int32_t NewLoadMenuCursor;
OVL_MODE(title) AnimCursor TitlesBackdropAnimator;

// A text centred n units right of the middle.
static constexpr int16_t centred(int32_t n) { return (int16_t)(0x8000 + n); }

#define TEXT(x, y, text, colour) {3, x, y, 0, 4096, 0, 0, 0, text, colour, 0, 0, 0}
#define BOX(l, r, t, b, style) {4, l, r, t, b, style, 0, 0, nullptr, 0, 0, 0, 0}
#define MODEL(x, y, z, entry, frame) {7, x, y, z, 4096, 0, 0, 0, nullptr, 0, entry, frame, 0}
#define END {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0}

const PlaceRecord MainMenuPlace[] = {
    BOX(-32, 300, -70, 126, 1),
    TEXT(centred(134), -44, "ADVENTURE MODE", 0),
    TEXT(centred(134), -10, "BATTLE MODE", 0),
    TEXT(centred(134), 24, "TOURNAMENT", 0),
    TEXT(centred(134), 58, "OPTIONS", 0),
    TEXT(centred(134), 92, "EXIT", 0),
    TEXT(centred(134), 138, "", 4),
    TEXT(centred(0), -140, "SELECT GAME TYPE", 0),
    BOX(-350, 350, -148, -100, 1),
    END,
};

const char *const MainMenuHints[5] = {
    "complete each warp room to\nunlock further levels",
    "select a battle\nfrom unlocked levels",
    "play a tournament",
    "change the options",
    "back to the launcher",
};

const PlaceRecord PlayersMenuPlace[] = {
    BOX(-32, 300, -70, 80, 1),
    TEXT(centred(134), -66, "1 PLAYER", 0),
    TEXT(centred(134), -28, "2 PLAYER", 0),
    TEXT(centred(134), 8, "3 PLAYER", 0),
    TEXT(centred(134), 44, "4 PLAYER", 0),
    TEXT(centred(0), -140, "SELECT NUMBER OF PLAYERS", 0),
    BOX(-350, 350, -148, -100, 1),
    END,
};

const PlaceRecord PlayersMenuAdventurePlace[] = {
    BOX(-32, 300, -70, 80, 1),
    TEXT(centred(134), -34, "1 PLAYER", 0),
    TEXT(centred(134), 0, "2 PLAYER", 0),
    TEXT(centred(134), 8, "", 0),
    TEXT(centred(134), 44, "", 0),
    TEXT(centred(0), -140, "SELECT NUMBER OF PLAYERS", 0),
    BOX(-350, 350, -148, -100, 1),
    END,
};

const PlaceRecord NewLoadMenuPlace[] = {
    TEXT(centred(0), -140, "ADVENTURE MODE", 0),
    BOX(-350, 350, -148, -100, 1),
    BOX(-32, 300, -70, 80, 0),
    TEXT(centred(134), -34, "NEW GAME", 2),
    TEXT(centred(134), 0, "LOAD GAME", 3),
    END,
};

const PlaceRecord TitlesBackdropPlace[] = {
    MODEL(-100, 0, 1224, 199, 8199),
    MODEL(-380, 400, -100, 199, 0),
    MODEL(-380, 400, -100, 199, 8193),
    BOX(-280, 90, -2, 192, 4),
    BOX(140, 284, -204, -108, 4),
    BOX(140, 284, -104, -8, 4),
    BOX(140, 284, -4, 92, 4),
    BOX(140, 284, 96, 192, 4),
    END,
};

const uint16_t TitlesBackdropAtable[] = {
    0x0000, 0x8011, 0x16, 0x4000, 0x8011, 0x16, 0x4000, 0x8011, 0x16, 0x4000, 0x8011, 0x16, 0x4000,
    0x8011, 0x38, 0x4080, 0x8011, 0x16, 0x4000, 0x8011, 0x16, 0x4000, 0x8011, 0x38, 0x4100,
    0x8011, 0x54, 0x4180, 0x8011, 0x16, 0x4000, 0x8011, 0x16, 0x4000, 0x8011, 0x38, 0x4100, 0x8000,
};

const int16_t TitlesDemoModes[8] = {10, 0, 14, 0, 10, 0, 14, 0};

// The mode names by kind 257..270; the game keeps the English row in every language (the text
// layer translates them when drawn).
#define MODE_NAMES                                                                                  \
    {"", "", "MEDIEVAL MAYHEM", "CRATE CRUSH", "", "TANK WARS", "POGO PANDEMONIUM", "VIZIRAVIV",    \
     "POLAR PUSH", "ZIBBO DASH", "MEDIEVAL MAYHEM", "", "MEDIEVAL MAYHEM", "MEDIEVAL MAYHEM"}
const char *const LangModeTypeTexts[5][14] = {MODE_NAMES, MODE_NAMES, MODE_NAMES, MODE_NAMES, MODE_NAMES};
#undef MODE_NAMES
