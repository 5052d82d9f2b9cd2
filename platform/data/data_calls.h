// What the data layer asks of the game above it, as one table the program fills at start-up
// (hook_up_layers, pc/hookup.h). Until then every entry answers as a game without that piece:
//
//   mode_text_room (entry) -> the room a mod's replacement of that archive entry may take
//                        when it is a mode text file, else 0 (the plain file limit) (null: 0)
//   save_icon_frames (pixels, palette) -> 1 with the save icon's two 16 x 16 frames and its
//                        16 colours written (null: 0, no icon)
//   warp_room_has (level, id) -> 1 when the warp room of that level lists a gateway id
//                        (null: 0, no room)
#pragma once
#include <cstdint>

struct DataGameCallTable {
    int32_t (*mode_text_room)(int32_t entry);
    int32_t (*save_icon_frames)(uint8_t *pixels, uint16_t *palette);
    int32_t (*warp_room_has)(int32_t level, uint32_t id);
};
extern DataGameCallTable DataGameCalls;
extern const DataGameCallTable DataGameCallsNull;
