// Screen labels: the heading and the players' labels (the hero's name and its round wins) over
// the arena at a round's start, which turn in, bob and turn out when the panel says; in the gem
// and crystal challenges one notice instead. They are engine slot 3 of the engine pool.
//
//   ScreenLabelState           running, state (-1 off, 0 moving in, 1 shown, 2 moving out,
//                              3 done), timer (frames in the state), leave (set by the panel
//                              when the labels are to go)
//   ScreenCount                the chosen layout's player labels (sub-objects from the third)
//   HeroNameText[9]            the name picture of each character 1..8
//   ScreenLabelsStart ()       when not running: the layout chosen and placed, sound 413
//   ScreenLabelsOff ()         running := 0 (they can be started again)
//   ResetScreenLabels ()       nothing is updated or drawn until the next start (a level's start)
//   InitScreenLabels ()        the pictures filled, the layout chosen and placed
//   UpdateScreenLabels ()      one step of the turn and bob
//   RenderScreenLabels ()      draws the labels over the scene
//   ShowScreenLabels (), HideScreenLabels (), ShowLevelLabel (), anim_item (), BobSub (sub)
//                              the pieces of the step
#pragma once
#include <cstdint>

struct SubObject;

struct ScreenLabelStateRecord {
    int32_t running;
    int32_t state;
    int32_t timer;
    int32_t leave;
    int32_t spare; // written only by the reset
};

extern ScreenLabelStateRecord ScreenLabelState;
extern int32_t ScreenCount;
extern const uint16_t HeroNameText[9];

void ScreenLabelsStart();
void ScreenLabelsOff();
void ResetScreenLabels();
void InitScreenLabels();
void UpdateScreenLabels();
void RenderScreenLabels();
void ShowScreenLabels();
void HideScreenLabels();
void ShowLevelLabel();
void anim_item();
void BobSub(SubObject *sub);
