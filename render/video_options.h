// The ten video options, one list for every menu that shows a video page (the pause menu, the
// options screen, the launcher's settings pages): each option's label and help line, a step left
// or right, and its value as menu text. A step changes the settings record, saves the settings
// file at once and asks the host to apply it at its next poll (window, then gfx_configure).
//
//   video_option_count () -> 10
//   video_option_label (i), video_option_help (i) -> text ("" outside 0..9)
//   video_option_change (i, direction)   +1 right (or a press); anything below 1 counts as left
//   video_option_value (i, buffer, size) the current value, at most size bytes, always ended;
//                                        nothing for an index outside 0..9
// The steps, pure, for the tests
//   WindowSizes (9 rows, by growing area), RenderSizes (6 rows, row 0 = match the window)
//   video_window_step (settings, direction, fits)   WINDOW SIZE: the next row that fits by area,
//                                        or maximised; fits (w, h) says whether a row fits the
//                                        display (the host's settings_window_fits)
//   video_step (settings, i, direction, fits)       one option's step on a record, nothing else
#pragma once
#include <cstdint>

struct Settings;

struct VideoSize {
    int32_t w, h;
};

constexpr int32_t VideoOptionCount = 10;
extern const VideoSize WindowSizes[9];
extern const VideoSize RenderSizes[6];

int32_t video_option_count();
const char *video_option_label(int32_t index);
const char *video_option_help(int32_t index);
void video_option_change(int32_t index, int32_t direction);
void video_option_value(int32_t index, char *buffer, int32_t size);

void video_window_step(Settings *s, int32_t direction, int32_t (*fits)(int32_t w, int32_t h));
void video_step(Settings *s, int32_t index, int32_t direction, int32_t (*fits)(int32_t w, int32_t h));
void video_value(const Settings *s, int32_t index, char *buffer, int32_t size);
