// The first-boot intro: two full-screen pictures, then two scripted model scenes, each with its
// sounds, played once after a start while the titles' first level load is suspended.
//
// Processes
//   RunGame              the intro as the titles' first load starts it (ProcessControl's next
//                        with flags 0x1D): its own init, then IntroProcess's update, render, quit
//   IntroProcess         {InitIntro, UpdateIntro, RenderIntro, QuitIntro}
// Steps
//   IntroSteps[4]        {kind, picture file, scene entry, script, music, sounds[4], duration}
//   UpdateIntro ()       one step: the demo key combination (start + L1 + R1 + square held on
//                        pad 0 ends the program), the scripts, a delayed sound, then the next
//                        intro step once the timer has run out and the load queue is idle; after
//                        the last it hands back to the suspended level load (flags 0x12)
// Pictures
//   LoadScreenImage (file)   loads a picture file whole, converts it to the screen's size and
//                        makes it the full-screen picture; nothing without a screen, or for a
//                        file that isn't a picture of its size
//
// The settings skip_intro and launcher end the intro at its first update. Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"

struct DatEntry;
struct DbaseEntry;
struct Process;
struct ProcessController;
struct Script;
struct SfxInstance;
struct Viewport;

enum : int32_t {
    INTRO_PICTURE = 1,
    INTRO_SCENE = 2,
    INTRO_STEPS = 4,
    INTRO_DEMO_KEYS = 0x8C08, // start, L1, R1 and square
};

// The archive row of the menus' effect bank the first boot loads before the intro.
constexpr int32_t TitlesSfxBankEntry = 274;

struct IntroStep {
    int32_t kind;             // INTRO_PICTURE or INTRO_SCENE
    const DatEntry *picture;  // pictures: the archive file
    DbaseEntry *entry;        // scenes: the asset entry whose script plays
    int32_t script;
    int32_t music;            // -1 none
    int32_t sounds[4];        // three at once, then the fourth after a delay; -1 none
    int32_t duration;         // steps
};

extern Process RunGame;
extern Process IntroProcess;
extern IntroStep IntroSteps[INTRO_STEPS];

extern int32_t IntroStepIndex;    // 0..4
extern int32_t IntroStepTimer;    // steps to the next intro step; negative once finished
extern Script *IntroScriptHandle; // non-null while a scene's script plays
extern DbaseEntry *IntroDbase;    // the scene entry shown last
extern int32_t IntroSfxDelay;     // steps until IntroNextSfx plays; 0 none
extern int32_t IntroNextSfx;
extern SfxInstance *IntroSfxHandle;
extern SfxInstance *IntroSfx[3];
extern Matrix IntroScriptRot;
extern LongVector IntroScriptPos;
extern Viewport IntroViewport;

void InitRunGame();
void InitIntro();
void UpdateIntro();
void RenderIntro(ProcessController *runner);
void QuitIntro();
void LoadScreenImage(const DatEntry *file);
