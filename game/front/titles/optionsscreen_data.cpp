// The options screen's place lists and texts.
#include "game/core/ovlsection.h"
#include "game/level/enginepool.h"
#include "game/front/titles/optionsscreen.h"

// Layouts and texts for the options pages, built by the macros below as PlaceRecord lists that a
// kind 0 record closes. Kind 14 records point at a table of five strings and kind 3 records at a
// single string. Writable buffers hold the language and volume texts, so a row can change without
// its record being touched.
#define LANG(name, text) static const char *const name[5] = {text, text, text, text, text}
LANG(LangOptions, "OPTIONS");
LANG(LangSound, "SOUND");
LANG(LangController, "CONTROLLER");
LANG(LangVideo, "VIDEO");
LANG(LangExit, "EXIT");
LANG(LangAudioMode, "AUDIO MODE");
LANG(LangStereo, "<STEREO>");
LANG(LangMono, "< MONO >");
LANG(LangMusicVolume, "MUSIC VOLUME");
LANG(LangFxVolume, "FX VOLUME");
LANG(LangAccept, "PRESS \xFC BUTTON TO ACCEPT");
LANG(LangVibration, "VIBRATION");
LANG(LangOn, "ON");
LANG(LangOff, "OFF");
LANG(LangChange, "PRESS \xFF BUTTON TO CHANGE");
#undef LANG

// The literal is split because A is a hex digit and would join the \xC7 escape; O is not one, so
// \xD1OL needs no split.
const char *const LanguageRowNames[5] = {"<ENGLISH>", "<FRAN\xC7" "AIS>", "<DEUTSCH>", "<ITALIANO>",
                                         "<ESPA\xD1OL>"};
OVL_MODE(title) char TextLanguageRow[16] = "<ENGLISH>";
// All five entries share one buffer, so the row shows its current text whichever index is used.
static const char *const LangLanguageRow[5] = {TextLanguageRow, TextLanguageRow, TextLanguageRow,
                                               TextLanguageRow, TextLanguageRow};
OVL_MODE(title) char TextPercent100[] = "<100%>";
OVL_MODE(title) char TextPercent90[] = "<090%>";
static const char *const P1 = "P1", *const P2 = "P2", *const P3 = "P3", *const P4 = "P4";

constexpr int16_t C = (int16_t)0x8000;
#define END {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0}
#define TEXT(x, y, t) {14, x, y, 0, 4096, 0, 0, 0, t, 0, 0, 0, 0}
#define TEXTC(x, y, t, c) {14, x, y, 0, 4096, 0, 0, 0, t, c, 0, 0, 0}
#define FLASH(x, y, t, c) {3, x, y, 0, 4096, 0, 0, 0, t, c, 0, 0, 0}
// The edges reuse the x, y, z and scale fields: BAND stores x -350, y 350, z -148, scale -100.
#define BOX(l, r, t, b) {4, l, r, t, b, 1, 0, 0, nullptr, 0, 0, 0, 0}
#define BAND BOX(-350, 350, -148, -100)

// kind, x, y, z, scale, rx, ry, rz, data, colour, model, frame, flags
extern const PlaceRecord OptionsPlace[] = {
    TEXT(C, -140, LangOptions), BAND, BOX(-190, 190, -74, 110),
    TEXT(C, -50, LangSound), TEXT(C, -10, LangController), TEXT(C, 30, LangVideo), TEXT(C, 70, LangExit), END,
};
extern const PlaceRecord OptionsLanguageRow = TEXT(C, 70, LangLanguageRow);
// Ten zeroed records: OptionsPlace's eight, END included, and the language row make nine.
OVL_MODE(title) PlaceRecord OptionsPlaceLanguage[10] = {};

// STEREO and MONO lie on the same spot, so only one can be readable at a time.
extern const PlaceRecord OptionsSoundPlace[] = {
    TEXT(C, -140, LangSound), BAND, BOX(-250, 250, -64, 140),
    TEXT(-210, -30, LangAudioMode), TEXT(70, -30, LangStereo), TEXT(70, -30, LangMono),
    TEXT(-210, 10, LangMusicVolume), FLASH(70, 10, TextPercent100, 0),
    TEXT(-210, 50, LangFxVolume), FLASH(70, 50, TextPercent90, 0),
    TEXTC(C, 100, LangAccept, 4), END,
};

// Three overlapping records per player: those of player n, counted from 0, start at index 4 + 3n,
// so the fourth player's start at 13.
#define PLAYER(o) TEXTC(-143 + (o), 0, LangOn, 7), TEXTC(-150 + (o), 0, LangOff, 0), TEXTC(-150 + (o), 0, LangOff, 1)
extern const PlaceRecord OptionsControllerPlace[] = {
    TEXT(C, -140, LangController), BAND, BOX(-190, 190, -74, 130), TEXT(C, -60, LangVibration),
    PLAYER(0), PLAYER(90), PLAYER(180), PLAYER(260),
    FLASH(-135, -15, P1, 4), FLASH(-45, -15, P2, 4), FLASH(45, -15, P3, 4), FLASH(125, -15, P4, 4),
    TEXTC(C, 60, LangChange, 4), TEXTC(C, 100, LangAccept, 4), END,
};
#undef PLAYER

// The video rows are filled when the page opens.
OVL_MODE(title) PlaceRecord OptionsVideoPlace[25] = {TEXT(C, -140, LangVideo), BAND, BOX(-250, 250, -82, 150)};
