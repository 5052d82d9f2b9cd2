// Button combinations typed on player 1's pad, the widescreen toggle that the
// one combination runs, and the cheat menu's switch.
//
// Combinations
//   ComboSeqs[COMBO_COUNT]   the table: one entry, fifteen presses toggling widescreen
//   combo_check (seq)        advances seq by this step's newly pressed buttons of pad 0 (as read,
//                            not as forced); a sequence completed within its limit plays sound
//                            402 and runs its action
//   combo_check_all ()       combo_check of every entry; the titles and the hub call it each step
// Toggles
//   toggle_widescreen () -> the new WideScreen: flips between 4:3 and 16:9 framing
//   cheat_menu_enable ()     allows the cheat menu (CheatFlags 0x80010000)
//
// The progress of a combination survives between steps and screens; only the
// matcher and a program restart reset it. Game thread only.
#pragma once
#include <cstdint>

constexpr int32_t COMBO_ENTRIES = 33;

struct ComboSeq {
    int32_t (*action)();               // run when the sequence is completed in time
    int32_t limit;                     // most FrameCount frames from the first button to the last
    int32_t progress;                  // index of the next expected entry; 0 waiting for the first
    int32_t start;                     // FrameCount at the first button
    int32_t sequence[COMBO_ENTRIES];   // button masks one after another, ended by 0
};

constexpr int32_t COMBO_COUNT = 1;
extern ComboSeq ComboSeqs[COMBO_COUNT];

// 0 at start: 4:3. The cameras scale by height * 4096 / width.
extern int32_t WideScreen;
extern int32_t screen_aspect[2]; // width, height: 4, 3 or 16, 9

void combo_check(ComboSeq *seq);
void combo_check_all();
int32_t toggle_widescreen();
void cheat_menu_enable();
