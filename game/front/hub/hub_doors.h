// The hub's door menus: the strip of challenge icons under a level door already won once
// (engine slot 1), the panel that says what CROSS does at the door or why it is shut (slot 2),
// and the warp gateway's choice of room with the picture beside it.
//
//   HubDoorMenu          the process of the two screens (MenuProcessControl), started by the
//                        hub's init: {HubDoorMenuInit, HubDoorMenuUpdate, HubDoorMenuRender,
//                        HubDoorMenuQuit}
//   HubDoorChoice        the chosen challenge 0..4, -1 while no strip is open
//   HubDoorChoices       the challenges on the strip, 3 to 5
//   HubSelectedEntry     the chosen entry of the room's door list at the warp gateway, -1 none
//   HubSelectState, HubSelectSub   0 while the choice runs; the picture piece (tags {?, 20})
//   HubDoorAngles[5]     the highlight's left edge for each choice
//   HubOpenDoorMenu (level) -> slot 1's first item: lays out the strip for a level door
//   HubLevelSelect ()    the warp room choice, each frame outside the credits
//   HubInitLevelSelect () -> the picture piece, the choice reset
//   HubLookup (level) -> the shut-door panel of a level, null when it has none
//   HubStartPanels .. HubLockPanels   the panels by language (entry 0 only)
//
// Game thread only.
#pragma once
#include <cstdint>

struct Process;
struct PlaceRecord;
struct SubObject;

extern Process HubDoorMenu;
extern int32_t HubDoorChoice;
extern int32_t HubDoorChoices;
extern int32_t HubSelectedEntry;
extern int32_t HubSelectState;
extern SubObject *HubSelectSub;
extern const int32_t HubDoorAngles[5];

extern const PlaceRecord HubDoorMenuRecs[];
extern const PlaceRecord *const HubStartPanels[1];
extern const PlaceRecord *const HubChallengePanels[1];
extern const PlaceRecord *const HubSavePanels[1];
extern const PlaceRecord *const HubWarpPanels[1];
extern const PlaceRecord *const HubMokkoPanels[1];
struct HubLockPanel {
    int32_t level;
    const PlaceRecord *const *panels; // by language
};
constexpr int32_t HUB_LOCK_PANELS = 11;
extern const HubLockPanel HubLockPanels[HUB_LOCK_PANELS];

void HubDoorMenuInit();
void HubDoorMenuUpdate();
void HubDoorMenuQuit();
SubObject *HubOpenDoorMenu(int32_t level);
void HubLevelSelect();
SubObject *HubInitLevelSelect();
const PlaceRecord *HubLookup(int32_t level);
