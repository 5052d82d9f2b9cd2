// Save states. A state is the image of all the game's memory plus the sound engine's
// snapshot; there is one at a time, in memory only, and it lasts until something drops it.
//
// The image holds pointers into memory outside it (the drawing layer's buffers, the mode
// texts, extra heroes' data): whoever frees or moves such memory drops the state first, so a
// load never brings back a pointer to freed memory. What this module keeps itself (the image,
// the request, the message) lives outside the image, so a load can't overwrite it.
#include "pc/savestate.h"

#include <cstdio>
#include <cstdlib>

#include "game/shell/shell.h"
#include "net/net.h"
#include "pc/host/clock.h"
#include "pc/overlays.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "render/gpu/gfx.h"
#include "sound/engine.h"

namespace {

constexpr uint32_t MessageVblanks = 120; // two seconds at 59.94 Hz

int32_t Asked; // 0 none, 1 save, 2 load
uint8_t *Game;
AudioSnapshot *Sound;
int32_t EverOn;
const char *Message;
int32_t MessageAt;

void show(const char *message)
{
    Message = message;
    MessageAt = Vblanks;
    std::printf("save state: %s at vblank %d\n", message, Vblanks);
}

void save()
{
    savestate_drop(); // a save that fails leaves no state at all
    Game = (uint8_t *)std::malloc((size_t)overlays_state_size());
    if (Game)
        Sound = audio_state_save();
    if (!Game || !Sound) {
        savestate_drop();
        show("NO ROOM TO SAVE THE STATE");
        return;
    }
    overlays_state_save(Game);
    show("STATE SAVED");
}

void load()
{
    if (!Game) {
        show("NO STATE SAVED IN THIS LEVEL");
        return;
    }
    overlays_state_load(Game);
    audio_state_load(Sound);
    gfx_forget_textures();
    pad_restart();
    show("STATE LOADED"); // the state stays kept: it can be loaded again
}

} // namespace

void savestate_key(int which)
{
    if (settings()->save_states && (which == 1 || which == 2))
        Asked = which;
}

void savestate_step(int in_level)
{
    call_trace(in_level ? "savestate_step 1" : "savestate_step 0"); // the step's order, as the shell's tests follow it
    int32_t asked = Asked;
    Asked = 0;
    const int32_t on = settings()->save_states != 0;
    if (on)
        EverOn = 1;
    if (asked == 0 || !on)
        return;
    if (net_on() || platform_replaying()) {
        std::printf("save state: none %s\n", net_on() ? "online" : "in a replay");
        return;
    }
    if (!in_level) {
        show("SAVE STATES ARE FOR LEVELS");
        return;
    }
    if (asked == 1)
        save();
    else
        load();
}

void savestate_drop()
{
    call_trace("savestate_drop"); // where the state is dropped, as the restart's tests follow it
    std::free(Game);
    Game = nullptr;
    audio_state_free(Sound);
    Sound = nullptr;
}

const char *savestate_message()
{
    if (Message && (uint32_t)Vblanks - (uint32_t)MessageAt < MessageVblanks)
        return Message;
    Message = nullptr;
    return nullptr;
}

int32_t savestate_ever_on()
{
    if (settings()->save_states)
        EverOn = 1;
    return EverOn;
}

int32_t savestate_kept()
{
    return Game != nullptr;
}
