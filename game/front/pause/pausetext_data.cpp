// The pause screens' texts and row lists.
#include "game/core/ovlsection.h"
#include "game/front/pause/pausetext.h"

// Entries 35, 47 and 48 are rewritten (the test label, the two volumes), so the table and
// those two texts live in writable storage.
OVL_GAME char PauseMusicText[8] = "<100%>";
// The six characters and their closing zero take seven of the eight bytes, so a rewritten value
// can be at most seven characters long.
OVL_GAME char PauseEffectsText[8] = "<090%>";

// Rows refer to these texts by position, so inserting or removing one shifts every later number;
// the two empty entries keep "DEMO" at 35, where PAUSE_TEXT_DEMO expects it. Entries 15 to 17 are
// all 12 characters long, padded so that YES and NO keep their places when centred. The space
// after \xFF also ends the escape, since a B straight after it would be read as another hex digit.
OVL_GAME const char *PauseTexts[PAUSE_TEXTS] = {
    "CONTINUE", "SHOW RULES", "OPTIONS", "CHANGE ARENA", "CHANGE ARENA?", "QUIT GAME", "EXIT ARENA",
    "EXIT ARENA?", "RETURN TO WARP ROOM", "RETURN TO WARP ROOM?", "NEW GAME", "REPLAY THIS ARENA",
    "CHEAT MENU", "LEVEL SELECTOR", "QUIT GAME?", "YES       NO", "YES         ", "          NO", "VIBRATION",
    "ON", "OFF", "CHEAT FLAGS", "TWEAK SETTINGS", "TWEAK AWARDS", "VIEW STATS", "ADJUST LEVEL",
    "CONTROLLER 1 IS UNPLUGGED!", "CONTROLLER 2 IS UNPLUGGED!", "CONTROLLER 1-A IS UNPLUGGED!",
    "CONTROLLER 1-B IS UNPLUGGED!", "CONTROLLER 1-C IS UNPLUGGED!", "CONTROLLER 1-D IS UNPLUGGED!",
    "PLEASE INSERT A CONTROLLER", "", "", "DEMO", "01", "02", "03", "SOUND", "SOUND OPTIONS", "AUDIO MODE",
    "MUSIC VOLUME", "FX VOLUME", "CONTROLLER", "<STEREO>", "< MONO >", PauseMusicText, PauseEffectsText, "EXIT",
    "PRESS \xFC BUTTON TO ACCEPT", "PRESS \xFF BUTTON TO CHANGE", "P1", "P2", "P3", "P4",
};
// All five point at the same writable table, so a rewritten entry changes in every language at
// once.
const char *const *const LangMessages[5] = {PauseTexts, PauseTexts, PauseTexts, PauseTexts, PauseTexts};
const char *const PauseOwnTexts[2] = {"SAVE GAME", "VIDEO"};

namespace {
constexpr int16_t C = HUD_CENTRE;
// Red is the low byte, then green, then blue: Yellow 0xD0FF is red 255, green 208, blue 0.
constexpr uint32_t Yellow = 0xD0FF, Red = 0xFF, White = 0xFFFFFF, Grey = 0x808080, Black = 0, Teal = 0x8080;
// A choice's number is its place among the list's choices, not a field, so reordering rows
// renumbers them: in PauseMenuQuit, "QUIT GAME" is 3.
constexpr HudEntry choice(int16_t y, int16_t text) { return {HUD_CHOICE, C, y, text, Yellow, Red, 0, 0}; }
// Kept after the ordinary choices, so its coming and going never renumbers them.
constexpr HudEntry cheat(int16_t y, int16_t text) { return {HUD_CHEAT_CHOICE, C, y, text, Yellow, Red, 0, 0}; }
constexpr HudEntry title(int16_t y, int16_t text) { return {HUD_TEXT, C, y, text, White, Grey, 0, 0}; }
constexpr HudEntry text(int16_t x, int16_t y, int16_t t) { return {HUD_TEXT, x, y, t, White, Grey, 0, 0}; }
// The box: top = base + top, bottom = top + height (+ cheat_height while cheats are armed).
constexpr HudEntry box(int16_t top, int16_t height, int16_t cheat_height)
{
    // The third number replaces the height rather than adding to it, so lists without a cheat row
    // pass the same height twice.
    return {HUD_BOX, top, height, cheat_height, Black, 0, Teal, 0};
}
constexpr HudEntry wide_box(int16_t top, int16_t height)
{
    return {HUD_WIDE_BOX, top, height, height, Black, 0, Teal, 0};
}
// Holds for the rows that follow, so a list that switches to page 1 has to set 0 again.
constexpr HudEntry font(int16_t page) { return {HUD_FONT, page, 0, 0, 0, 0, 0, 0}; }
constexpr HudEntry toggle(uint16_t kind, int16_t x, int16_t y, int16_t t)
{
    // The kind carries the toggle's number: HUD_TOGGLE_OFF + 2 is 22, drawn when PauseToggles[2]
    // is 0. Rows for different values can therefore share one position.
    return {kind, x, y, t, White, Grey, Yellow, Red};
}
// The lists carry no length, so each must finish with this row.
constexpr HudEntry End = {HUD_END, 0, 0, 0, 0, 0, 0, 0};
} // namespace

// The box runs from 40 to 220, or to 280 with cheats armed, which takes in the cheat row at 250.
const HudEntry PauseMenuExitArena[] = {box(40, 180, 240), choice(70, 0), choice(110, 1), choice(150, 2),
                                       choice(190, 6), cheat(250, 12), End};
const HudEntry PauseMenuQuit[] = {box(40, 180, 240), choice(70, 0), choice(110, 1), choice(150, 2),
                                  choice(190, 5), cheat(250, 12), End};
// Five choices fit the same box by standing 30 apart instead of 40.
const HudEntry PauseMenuChangeArena[] = {box(40, 180, 240), choice(70, 0), choice(100, 1), choice(130, 2),
                                         choice(160, 3), choice(190, 5), cheat(250, 12), End};
const HudEntry PauseMenuShort[] = {box(40, 140, 240), choice(70, 0), choice(110, 2), choice(150, 5),
                                   cheat(250, 12), End};
// The own choice's 0 indexes PauseOwnTexts, not PauseTexts, and it counts as choice 2, making
// "QUIT GAME" 3.
const HudEntry PauseMenuSave[] = {box(30, 144, 172), choice(60, 0), choice(88, 2),
                                  {HUD_OWN_CHOICE, C, 116, 0, Yellow, Red, 0, 0}, choice(144, 5), cheat(172, 12), End};
// Both answers share y 80 as separate rows, so each can flash alone; YES is choice 0, NO is 1.
const HudEntry PauseConfirmMenus[] = {box(0, 120, 120), title(20, 14), choice(80, 16), choice(80, 17), End};
const HudEntry PauseConfirmExit[] = {box(0, 120, 120), title(20, 7), choice(80, 16), choice(80, 17), End};
const HudEntry PauseOptionsMenu[] = {box(0, 200, 200), title(10, 2), choice(62, 39), choice(96, 44),
                                     {HUD_OWN_CHOICE, C, 130, 1, Yellow, Red, 0, 0}, choice(164, 49), End};
// Toggles: 0 stereo (1) or mono (0); 1 and 2 the volumes, always shown. The page takes the wide
// box: the labels, the bracketed values and the accept line are wider than the menu's box.
const HudEntry PauseSoundMenu[] = {wide_box(0, 236), title(10, 39),
                                   toggle(HUD_TOGGLE_ON + 0, 96, 75, 41), toggle(HUD_TOGGLE_OFF + 0, 96, 75, 41),
                                   toggle(HUD_TOGGLE_ON + 0, 392, 75, 45), toggle(HUD_TOGGLE_OFF + 0, 392, 75, 46),
                                   toggle(HUD_TOGGLE_ON + 1, 96, 115, 42), toggle(HUD_TOGGLE_ON + 1, 392, 115, 47),
                                   toggle(HUD_TOGGLE_ON + 2, 96, 155, 43), toggle(HUD_TOGGLE_ON + 2, 392, 155, 48),
                                   title(206, 50), End};
// Toggles 0..3: each player's vibration, 1 on, 0 off, 9 unavailable (grey).
#define PAUSE_PAD_ROWS(n, x)                                                                                  \
    toggle(HUD_TOGGLE_ON + n, x, 114, 19), toggle(HUD_TOGGLE_OFF + n, x, 114, 20),                            \
        {HUD_TOGGLE_NONE + n, x, 114, 20, Grey, Grey, 0, 0}, text(x, 98, 52 + n)
// The wide box too: the two press lines are wider than the menu's box.
// The players' labels and their toggles, 16 apart, are in the small font.
const HudEntry PauseControllerMenu[] = {wide_box(0, 240), title(10, 44), title(60, 18), font(1),
                                        PAUSE_PAD_ROWS(0, 200), PAUSE_PAD_ROWS(1, 280),
                                        PAUSE_PAD_ROWS(2, 360), PAUSE_PAD_ROWS(3, 440), font(0),
                                        title(170, 51), title(210, 50), End};
#undef PAUSE_PAD_ROWS
// Only the box comes from this list.
const HudEntry PauseVideoMenu[] = {wide_box(0, 250), End};
const HudEntry PauseEndMenu[] = {box(30, 180, 180), choice(60, 11), choice(100, 1), choice(140, 3),
                                 choice(180, 5), End};
const HudEntry PauseEndWarpMenu[] = {box(170, 110, 110), choice(200, 11), choice(250, 8), End};
// The same two choices as PauseEndWarpMenu, with everything 20 higher.
const HudEntry PauseEndAdventureMenu[] = {box(150, 110, 110), choice(180, 11), choice(230, 8), End};
// A banner's text field is a DrawSpriteTriple row, not a PauseTexts index; this list uses row 1
// and PauseRules1 row 0.
const HudEntry PauseRules0[] = {{HUD_BANNER, -16385, -80, 1, White, Yellow, 0, 0}, End};
const HudEntry PauseRules1[] = {{HUD_BANNER, -16385, -80, 0, White, Yellow, 0, 0}, End};
const HudEntry PauseIntroBanner[] = {{HUD_BANNER, -16385, -80, 0, White, Yellow, 0, 0}, End};
// The text is looked up through the table, so rewriting entry 35 changes this label without
// touching the list.
const HudEntry PauseDemoLabel[] = {{HUD_TEXT, C, 20, 35, White, Red, 0, 0}, End};
