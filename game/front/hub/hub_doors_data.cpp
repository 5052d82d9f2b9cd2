// The door menus' layouts: the strip of challenge icons and the panels of each kind of door,
// by language (this program has entry 0 only).
#include "game/level/enginepool.h"
#include "game/front/hub/hub_doors.h"

// Builds each screen piece as a run of PlaceRecords closed by HUB_END: for a panel, one box and
// then its lines of text. Each panel sits in a one-entry pointer array indexed by language, and
// HubLockPanels pairs a level number with such an array. Nothing runs here; the tables are
// constant.
#define HUB_END {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0}
#define HUB_BOX(w, h) {4, (int16_t)0x8000, (w), 0, (h), 0, 0, 0, nullptr, 0, 0, 0, 0}
// HUB_CENTRED passes 0x8000 as x; that is 32768, one past the top of int16_t, so the cast stores
// it as -32768.
#define HUB_TEXT(x, y, text) {3, (int16_t)(x), (y), 0, 4096, 0, 0, 0, (text), 4, 0, 0, 0}
#define HUB_CENTRED(y, text) HUB_TEXT(0x8000, y, text)
#define HUB_ICON(x, script) {5, (x), 44, 0, 4096, 0, 0, 0, nullptr, 0, 213, (script), 2}

const int32_t HubDoorAngles[5] = {0, 90, 180, 270, 360};

// Icons stand at 45 + 90 * choice, the middles of five 90-wide cells across the 450-wide strip.
// They must stay in step with HubDoorAngles: choice 2 has left edge 180 and its icon at 225.
const PlaceRecord HubDoorMenuRecs[] = {
    {4, 90, 190, 0, 86, 2, 0, 0, nullptr, 0, 0, 0, 0}, // the highlight
    {4, 0, 450, 0, 86, 0, 0, 0, nullptr, 0, 0, 0, 0},  // the strip
    HUB_ICON(45, 0), HUB_ICON(135, 6), HUB_ICON(225, 8), HUB_ICON(315, 6), HUB_ICON(405, 6),
    HUB_END,
};

// The space after \xFC ends the escape; with a B straight after it, the compiler would read the
// letter as a further hex digit.
static const PlaceRecord HubStartPanel[] = {
    HUB_BOX(300, 44), HUB_TEXT(170, 14, "PRESS \xFC BUTTON TO START"), HUB_END};
static const PlaceRecord HubChallengePanel[] = {
    HUB_BOX(420, 55), HUB_CENTRED(4, "PRESS LEFT - RIGHT TO SELECT CHALLENGE"),
    HUB_CENTRED(30, "PRESS \xFC BUTTON TO START"), HUB_END};
static const PlaceRecord HubSavePanel[] = {
    HUB_BOX(300, 44), HUB_TEXT(170, 14, "PRESS \xFC BUTTON TO SAVE"), HUB_END};
static const PlaceRecord HubWarpPanel[] = {
    HUB_BOX(395, 60), HUB_CENTRED(6, "PRESS LEFT - RIGHT TO SELECT WARP ROOM"),
    HUB_CENTRED(38, "PRESS \xFC BUTTON TO ENTER"), HUB_END};
static const PlaceRecord HubMokkoPanel[] = {
    HUB_BOX(400, 58), HUB_CENTRED(10, "YOU MUST DEFEAT MOKKO MOKKO BEFORE\nYOU CAN GO TO THE NEXT WARP ROOM"),
    HUB_END};

const PlaceRecord *const HubStartPanels[1] = {HubStartPanel};
const PlaceRecord *const HubChallengePanels[1] = {HubChallengePanel};
const PlaceRecord *const HubSavePanels[1] = {HubSavePanel};
const PlaceRecord *const HubWarpPanels[1] = {HubWarpPanel};
const PlaceRecord *const HubMokkoPanels[1] = {HubMokkoPanel};

// Makes the panel and its language array together: HubLock0 also defines HubLock0s, the name
// HubLockPanels uses.
#define HUB_LOCK(name, w, h, y, text)                                  \
    static const PlaceRecord name[] = {HUB_BOX(w, h), HUB_CENTRED(y, text), HUB_END}; \
    static const PlaceRecord *const name##s[1] = {name}

// The counts in these texts are plain words. CROSS asks ModeRequirementMet, so a changed
// requirement must be changed here by hand.
HUB_LOCK(HubLock0, 300, 54, 8, "COMPLETE ALL CHALLENGES\nTO UNLOCK THIS LEVEL");
HUB_LOCK(HubLock1, 300, 54, 8, "YOU NEED 4 TROPHIES\nTO FACE MOKKO MOKKO");
HUB_LOCK(HubLock2, 400, 54, 8, "YOU NEED 9 TROPHIES, 6 GEMS\nAND 3 CRYSTALS TO FACE THE HULKRIM");
HUB_LOCK(HubLock3, 390, 54, 8, "YOU NEED 15 TROPHIES, 10 GEMS\nAND 7 CRYSTALS TO FACE THE TANK BOSS");
HUB_LOCK(HubLock4, 370, 54, 8, "YOU NEED 22 TROPHIES, 15 GEMS\nAND 12 CRYSTALS TO FACE NEBRIN");
HUB_LOCK(HubLock5, 250, 45, 4, "YOU NEED 19 CRYSTALS\nTO OPEN DRAGON DROP");
HUB_LOCK(HubLock6, 250, 45, 4, "YOU NEED 21 GOLD RELICS\nTO OPEN MALLET MASH");
HUB_LOCK(HubLock7, 250, 45, 4, "YOU NEED 25 GEMS\nTO OPEN KEG KABOOM");
HUB_LOCK(HubLock8, 250, 45, 4, "YOU NEED 27 TROPHIES\nTO OPEN VORNA'S DASH");
HUB_LOCK(HubLock9, 250, 45, 4, "YOU NEED 17 GOLD RELICS\nTO OPEN SPLASH DASH");
HUB_LOCK(HubLock10, 250, 45, 4, "YOU NEED 23 CRYSTALS\nTO OPEN SWAMP FOX");

// Not sorted by level, so an entry has to be found by comparing level. A missing row would leave a
// zeroed entry with null panels.
const HubLockPanel HubLockPanels[HUB_LOCK_PANELS] = {
    {11, HubLock0s}, {4, HubLock1s},  {22, HubLock2s}, {9, HubLock3s}, {31, HubLock4s},  {28, HubLock5s},
    {29, HubLock6s}, {30, HubLock7s}, {26, HubLock8s}, {25, HubLock9s}, {5, HubLock10s},
};
