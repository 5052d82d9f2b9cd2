#include "pc/hookup.h"

#include "game/level/levelexit.h"
#include "game/text/modetext.h"
#include "heroes/play/extra_hooks.h"
#include "platform/data/data_calls.h"
#include "pc/draw_outside_fill.h"
#include "pc/front_hooks.h"
#include "pc/host/host_calls.h"
#include "pc/shellcalls.h"
#include "render/textures/textureset.h"

namespace {
// Is there an item numbered id in the gateway list of the warp room of this level? The data
// layer's check of a save record asks it of each slot's gateway.
int32_t warp_room_has(int32_t level, uint32_t id)
{
    int row = WarpRoomIndex(level);
    if (row < 0)
        return 0;
    for (const WarpRoomItem *item = WarpRooms[row].gateways; item && item->id != 0; item++)
        if (item->id == id)
            return 1;
    return 0;
}
} // namespace

void hook_up_layers()
{
    DataGameCalls = {mode_text_room, save_icon_frames, warp_room_has};
    host_calls_fill();
    extra_heroes_hook_up();
    draw_outside_fill();
    shell_calls_fill();
    front_hooks_fill();
}
