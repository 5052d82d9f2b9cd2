// The battle level lists and the level select's page, preview slots and texts.
#include "game/level/enginepool.h"
#include "game/front/titles/levelselect.h"
#include "game/load/dbase.h"

// Supplies the level select's constant tables: the arenas of each battle type, its messages, and
// the records its page and previews are placed from. BattleArenas gathers the arena lists, whose
// rows pair a level with the model entry and frame that picture it. Each placement list ends in an
// all-zero record.
#define ROW(kind, level, entry, frame) {kind, level, &HeroModelBank[entry], frame, 0, 0}
static const LevelListRow BattleLevelsPlom[] = {
    ROW(1, 0, 200, 8197), ROW(1, 1, 200, 8198), ROW(1, 2, 200, 8199), ROW(1, 3, 200, 8200)};
// The position in the list is the row, not the level number: row 0 here is level 19 and row 1
// level 18. Level and frame belong together, so move a row whole.
static const LevelListRow BattleLevelsPolar[] = {
    ROW(1, 19, 201, 8197), ROW(1, 18, 201, 8198), ROW(1, 20, 201, 8199), ROW(1, 21, 201, 8200)};
static const LevelListRow BattleLevelsPogo[] = {
    ROW(1, 10, 201, 8193), ROW(1, 11, 201, 8194), ROW(1, 12, 201, 8195), ROW(1, 13, 201, 8196)};
static const LevelListRow BattleLevelsArkenoid[] = {
    ROW(1, 14, 200, 8193), ROW(1, 15, 200, 8194), ROW(1, 16, 200, 8195), ROW(1, 17, 200, 8196)};
static const LevelListRow BattleLevelsTank[] = {
    ROW(2, 6, 201, 8201), ROW(2, 8, 201, 8202), ROW(2, 7, 201, 8203), ROW(2, 5, 201, 8204)};
static const LevelListRow BattleLevelsRace[] = {
    ROW(2, 23, 200, 8201), ROW(2, 24, 200, 8202), ROW(2, 26, 200, 8203), ROW(2, 25, 200, 8204)};
static const LevelListRow BattleLevelsDino[] = {
    ROW(2, 27, 200, 8205), ROW(2, 28, 200, 8206), ROW(2, 29, 200, 8207), ROW(2, 30, 200, 8208)};
#undef ROW

// The index is the battle type, so the order matters. The counts are typed by hand: a list that
// gains or loses a row needs its 4 changed too.
const BattleArenaList BattleArenas[BATTLE_TYPES] = {
    {BattleLevelsPlom, 4, 0}, {BattleLevelsPolar, 4, 0}, {BattleLevelsPogo, 4, 0},
    {BattleLevelsArkenoid, 4, 0}, {BattleLevelsTank, 4, 0}, {BattleLevelsRace, 4, 0},
    {BattleLevelsDino, 4, 0},
};

const char TextLocked[] = "LOCKED";
const char LevelInsertCard[] = "INSERT MEMORY CARD\nWITH ZIBBO PLOM DATA\nTO CHECK FOR\nUNLOCKED LEVELS";
const char LevelCheckingCard[] = "CHECKING MEMORY CARD\nIN MEMORY CARD SLOT 1\nFOR UNLOCKED\nLEVELS";
// The space after \xFD ends the hex escape; without it the B of BUTTON, a hex digit, would be read
// into the number.
const char LevelUnlockWithCard[] = "PRESS \xFD BUTTON\r14TO UNLOCK LEVELS";
const char LevelNoMoreOnCard[] = "THERE ARE NO MORE\nUNLOCKED LEVELS\nON THIS MEMORY CARD\n";

// The menu texts by language; every language holds the English text, translated when drawn.
#define LANG(name, text) static const char *const name[5] = {text, text, text, text, text}
// A kind 14 record points at such an array of five texts, a kind 3 record at a plain string, so
// change kind and data together.
LANG(LangChangeArena, "PRESS LEFT - RIGHT TO CHANGE ARENA");
LANG(LangChangeLevel, "PRESS UP - DOWN TO CHANGE LEVEL");
LANG(LangSelectLevel, "PRESS \xFC BUTTON TO SELECT");
LANG(LangChooseLevel, "CHOOSE LEVEL");
#undef LANG

static const char NoText[] = "";
// 225 - 320 = -95, and 0x8000 - 95 = 32673 = 0x7FA1.
constexpr int16_t MID = 0x7FA1; // centred on x 225 once the view's 320 is added

// kind, x, y, z, scale, rx, ry, rz, data, colour, model, frame, flags
extern const PlaceRecord LevelSelectPlace[] = {
    {3, MID, 8, 0, 4096, 0, 0, 0, NoText, 0, 0, 0, 0},
    {6, 212, 0, 0, 614, 0, 0, 0, nullptr, 0, 199, 8200, 0},
    {14, MID, -150, 0, 4096, 0, 0, 0, LangChangeArena, 4, 0, 0, 0},
    {14, MID, -66, 0, 4096, 0, 0, 0, LangChangeLevel, 4, 0, 0, 0},
    {14, MID, -40, 0, 4096, 0, 0, 0, LangSelectLevel, 4, 0, 0, 0},
    {14, MID, -200, 0, 4096, 0, 0, 0, LangChooseLevel, 0, 0, 0, 0},
    {3, MID, -110, 0, 4096, 0, 0, 0, NoText, 0, 0, 0, 0},
    {4, -330, 136, -202, -166, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {4, 288, 650, -204, -166, 0, 0, 0, nullptr, 0, 0, 0, 0},
    {3, MID, 78, 0, 4096, 0, 0, 0, NoText, 4, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0},
};
extern const PlaceRecord LevelSelectPlace0[] = {
    {6, 0, 0, 0, 2867, 0, 0, 0, nullptr, 0, 200, 8197, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0},
};
#define PREVIEW(frame)                                                                             \
    {{6, 0, 0, 0, 1638, 0, 0, 0, nullptr, 0, 200, frame, 0}, {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0}}
// Each element is a complete list with its own closing record. The frames are those of battle type
// 0's four rows.
extern const PlaceRecord LevelSelectPreviews[4][2] = {PREVIEW(8197), PREVIEW(8198), PREVIEW(8199), PREVIEW(8200)};
#undef PREVIEW
