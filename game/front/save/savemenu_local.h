// What the memory-card screens' files share: their layouts, views and cameras, the layout
// rows of the statistics groups, and the menus' pad word and leaving.
//
//   SaveScreenPanel, CardSlotPanel, CardSlotsPanel, CardPromptPanel, SaveMenuPanel
//                        the layouts of slots 2, 4..7, 3, 1 and 8
//   Slot3DigitSrc[4][5]  the statistics groups' x by layout row; -1 hides a group
//   SaveBackViewport, SaveBackCamera   the turning model's view
//   SaveViewport, SaveCamera           the menus' view
//   save_pressed () -> pad 1's newly pressed buttons
//   save_menu_leave ()   back to the level, initialised again without a load
//   save_prompt_lines (title, message)   slot 1's two texts
#pragma once
#include <cstdint>

#include "game/camera/camera.h"
#include "game/level/enginepool.h"
#include "render/layer/view.h"

extern const PlaceRecord SaveScreenPanel[], CardSlotPanel[], CardSlotsPanel[], CardPromptPanel[];
extern const PlaceRecord SaveMenuPanel[];
extern const int16_t Slot3DigitSrc[4][5];
extern Viewport SaveBackViewport, SaveViewport;
extern CameraRecord SaveBackCamera, SaveCamera;

// Rows of the statistics layout (slot 3) and of the prompt box (slot 1).
enum : int32_t {
    STATS_FIRST_ICON = 1, // icon of group g at 1 + 2g, its count at 2 + 2g
    STATS_TITLE = 12,
    STATS_ACTION = 13,
    STATS_EXIT = 14,
    PROMPT_TITLE = 0,
    PROMPT_MESSAGE = 1,
    SLOT_NAME = 1,
    SLOT_PERCENT = 2,
    SLOT_FIRST_ICON = 3,
};

uint32_t save_pressed();
void save_menu_leave();
void save_prompt_lines(const char *const *title, const char *const *message);
const char *save_text(const char *const *table);
void draw_card_slots();
