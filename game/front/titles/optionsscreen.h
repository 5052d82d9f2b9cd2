// The options screen over the main menu: a first page (SOUND, CONTROLLER, VIDEO, a LANGUAGE row
// when the data carries five languages, EXIT) and the sound, controller and video pages. Sound
// and vibration go into GameOptions (saved with the game; online each machine's own settings),
// the language and the video options into the settings file at once.
//
//   OptionsScreen        {OptionsInit, OptionsUpdate, OptionsRender, OptionsQuit}
//   OptionsPage          0 first page, 1 sound, 2 controller, 3 video
//   OptionsCursor        the selected row of the page
//   options_place () -> the first page's list (with the language row when there are languages)
//   TextLanguageRow      the language row's text, e.g. "<ENGLISH>"
//   VideoValues[10]      the video options' values, refreshed every frame
#pragma once
#include <cstdint>

struct PlaceRecord;
struct Process;
struct ProcessController;

extern Process OptionsScreen;
extern int32_t OptionsPage;
extern int32_t OptionsCursor;
extern char TextLanguageRow[16];
extern char VideoValues[10][24];
extern const char *const LanguageRowNames[5];

void OptionsInit();
void OptionsUpdate();
void OptionsRender(ProcessController *runner);
void OptionsQuit();
const PlaceRecord *options_place();
