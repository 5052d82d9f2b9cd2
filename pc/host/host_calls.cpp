// Fills the platform's tables of calls with the host's, the online layer's and the game's own.
#include "pc/host/host_calls.h"

#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "net/net.h"
#include "pc/achievements/achievements.h"
#include "pc/host/clock.h"
#include "pc/host/host.h"
#include "pc/overlays.h"
#include "pc/host/platform.h"
#include "platform/platform_host.h"
#include "pc/savestate.h"
#include "platform/sound_options.h"
#include "pc/host/strip.h"
#include "sound/vab.h"

namespace {

// The pacing reads whatever clock PaceSource holds at the time: a test puts its own there.
uint64_t pace_counter()
{
    return PaceSource->counter();
}
uint64_t pace_frequency()
{
    return PaceSource->frequency();
}

[[noreturn]] void finish(int32_t status)
{
    platform_finish(status);
}

int32_t game_music() { return GameOptions.music_volume; }
int32_t game_effects() { return GameOptions.effects_volume; }
int32_t game_stereo() { return GameOptions.stereo; }

} // namespace

void host_calls_fill()
{
    HostCalls = {
        platform_pad, platform_pad_sticks, platform_pad_rumbles, platform_pad_step, pad_set_motors,
        platform_wait_vblanks, pace_counter, pace_frequency, host_poll,
        host_audio_queue,
        host_mouse, host_mouse_for_menus, host_mouse_controls, host_window, settings_window_fits, host_set_icon,
        host_about, host_prompt_device, host_pad_prompts,
        finish, platform_online_stop, net_on, net_players, overlay_load, overlay_loaded, overlay_is_code,
        savestate_drop, achievements_loaded, online_tag_draw, game_log_state,
    };
    StripNet = {net_on, net_machines, net_me, net_machine, net_own_pad};
    OwnSoundGame = {game_music, game_effects, game_stereo, sound_set_mono, sound_set_stereo};
}
