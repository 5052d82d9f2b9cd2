// The online overlays and the own sound options. In online play every machine runs the same
// game, so the game's own options record is shared state; each machine keeps its own sound
// options in the settings (online_music, online_sfx, online_stereo) and the game's sound code
// asks here which to use. Over each frame: the players' name tags, the strip line that tells
// what happened to the other machines, and offline the save-state message.
//
// Own sound options
//   own_options () -> 1 / 0      1 while online play or a replay runs (the menus then show
//                                the own options)
//   own_press (pad) -> 1 / 0     whether a pad may change them: online only this machine's pads
//   heard_music (), heard_sfx () -> 0..100, heard_stereo () -> 1 / 0   the volumes and stereo
//                                to play with: online the settings', offline the game's options
//   own_sound_change (pad, which, direction)   which 0 toggles stereo (the engine switches at
//                                once), 1 music and 2 effects step by 5 up (direction above 0)
//                                or down (below 0), nothing for 0; then the settings are saved;
//                                nothing offline or for another machine's pad
//   own_sound_start ()           at the start and restart of a game: online mono when chosen
// Overlays
//   TagsOnIcons                  hero tags the level's panel drew this frame
//   online_tag_draw (pad, x, y)  online only: a hero's tag, 36 right of and 20 above x, y
//   tag_draw (pad, x, y)         the tag of the player with that pad (640 x 480 units)
//   online_strip_draw ()         once a frame from the frame flip
//   savestate_text_draw ()       the save-state message, once a frame; nothing online
// The texts, without drawing
//   strip_step (machines, count, me, text, size) -> players   one frame of the strip: text gets
//                                the line to show ("" none)
//   strip_tag_text (pad, machines, count, me, text, size) -> the machine with that pad, or -1
//   strip_reset ()               no frames drawn, every machine playing (tests)
//   StripNet                     the online layer's answers (tests put their own)
//
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct StripMachine {
    int32_t state;     // 0 playing, 1 heard from again, 2 not answering, 3 left
    int32_t first_pad; // from 0
    int32_t pads;
};

struct StripOnline {
    int32_t (*on)();
    int32_t (*machines)();
    int32_t (*me)();
    int32_t (*machine)(int32_t index, int32_t *first_pad, int32_t *pads);
    int32_t (*own_pad)(int32_t player);
};

constexpr int32_t StripMachines = 4;

extern StripOnline StripNet;
extern int32_t TagsOnIcons;

int32_t own_options();
int32_t own_press(int32_t pad);
int32_t heard_music();
int32_t heard_sfx();
int32_t heard_stereo();
void own_sound_change(int32_t pad, int32_t which, int32_t direction);
void own_sound_start();

void online_tag_draw(int32_t pad, int32_t x, int32_t y);
void tag_draw(int32_t pad, int32_t x, int32_t y);
void online_strip_draw();
void savestate_text_draw();

int32_t strip_step(const StripMachine *machines, int32_t count, int32_t me, char *text, size_t size);
int32_t strip_tag_text(int32_t pad, const StripMachine *machines, int32_t count, int32_t me, char *text,
                       size_t size);
void strip_reset();
