// The name entry: the save's eight-character name typed on an on-screen keyboard of capital
// letters, a space key, a delete key, DONE and CANCEL. The save menu (game/front/save/savemenu.h)
// runs its four hooks while it asks for the name: init once, update and render every frame,
// quit at the end. The name is edited in place in GameInfoState's name field (blanks are
// spaces), so the save that follows carries it, and a cancelled entry keeps the edits in the
// running game.
//
// Hooks
//   HubSaveMenuHooks     {HubSaveMenuInit, HubSaveMenuUpdate, HubSaveMenuRender, HubSaveMenuQuit}
//   HubSaveMenuInit ()   the keyboard laid out; the cursor on the name's last character that is
//                        not a space (characters 7 down to 1), DONE selected then, else the
//                        cursor at 0 and A selected; fade in
//   HubSaveMenuUpdate () one frame of input; START or SELECT reopens the save menu at its slots
//   HubSaveMenuRender () the letters, the dots under blanks, the panel and the keyboard
//   HubSaveMenuQuit ()   engine slots 0 and 1 killed
// State
//   HubSaveChoice        0 editing, 1 DONE, 2 CANCEL (the save menu reads it each frame)
//   HubNameNext          the selected key; HubNamePage the page (always 0); HubNameLen the
//                        cursor 0..7, the character the next key writes
// Parts
//   HubSaveMenuInput ()  the keys: moves by the selected key's table, CROSS acts on it
//   HubNameEntryKey (character)   a letter key's action for a character given directly
//   HubSaveMenuReset (), HubSaveMenuSubs (page)   the keyboard engine and its 30 keys
//
// Game thread only.
#pragma once
#include <cstdint>

#include "render/engine.h"

struct Process;

// One key of a keyboard page.
struct NameKey {
    int16_t x, y;                 // its text, relative to the keyboard
    const char *text;
    int16_t kind;                 // NAME_LETTER .. NAME_SPACE
    int8_t left, right, up, down; // added to the key index by that direction
};

enum : int16_t { NAME_LETTER = 0, NAME_DONE = 1, NAME_CANCEL = 2, NAME_DELETE = 3, NAME_SPACE = 4 };

struct NamePage {
    const NameKey *keys;
    int32_t count;
    int32_t named_key; // the key selected when a name already exists
};

constexpr int32_t NAME_KEYS = 30;
constexpr int32_t NAME_DONE_KEY = 28;

extern Process HubSaveMenuHooks;
extern int32_t HubSaveChoice, HubNameNext, HubNamePage, HubNameLen;
extern EngineRecord HubNameEngine;
extern const NameKey HubNameKeys[NAME_KEYS];
extern const NamePage HubNamePages[2];

void HubSaveMenuInit();
void HubSaveMenuUpdate();
void HubSaveMenuRender();
void HubSaveMenuQuit();
void HubSaveMenuInput();
void HubSaveMenuReset();
void HubSaveMenuSubs(int32_t page);
void HubNameEntryKey(int32_t character);
