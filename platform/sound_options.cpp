// The own sound options of online play: the settings' volumes and stereo online, the game's
// options offline.
#include "platform/sound_options.h"

#include <cstdio>

#include "platform/settings.h"

namespace {

int32_t offline() { return 0; }
int32_t no_machine(int32_t, int32_t *first_pad, int32_t *pads)
{
    if (first_pad)
        *first_pad = 0;
    if (pads)
        *pads = 0;
    return 3;
}
int32_t no_me() { return -1; }
int32_t no_own_pad(int32_t) { return -1; }
int32_t unset() { return 0; }
void nothing() {}

} // namespace

const StripOnline StripOffline = {offline, offline, no_me, no_machine, no_own_pad};
// A copy, so it can be refilled while StripOffline stays as it is.
StripOnline StripNet = StripOffline;
GameSoundOptions OwnSoundGame = {unset, unset, unset, nothing, nothing};

int32_t own_options()
{
    return StripNet.on();
}

int32_t own_press(int32_t pad)
{
    return StripNet.on() ? StripNet.own_pad(pad) >= 0 : 1;
}

int32_t heard_music()
{
    return StripNet.on() ? settings()->online_music : OwnSoundGame.music();
}

int32_t heard_sfx()
{
    return StripNet.on() ? settings()->online_sfx : OwnSoundGame.effects();
}

int32_t heard_stereo()
{
    return StripNet.on() ? settings()->online_stereo : OwnSoundGame.stereo();
}

void own_sound_change(int32_t pad, int32_t which, int32_t direction)
{
    if (!own_options() || !own_press(pad))
        return;
    Settings *s = settings();
    // The engine is switched by the old value, before the flip below.
    if (which == 0) {
        if (s->online_stereo)
            OwnSoundGame.set_mono();
        else
            OwnSoundGame.set_stereo();
        s->online_stereo = !s->online_stereo;
    } else if (which == 1 || which == 2) {
        if (direction == 0)
            return;
        int32_t &volume = which == 1 ? s->online_music : s->online_sfx;
        // Clamped after the step: 98 goes up to 100, not 103, and the next step down gives 95.
        volume += direction > 0 ? 5 : -5;
        volume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
    } else {
        return;
    }
    settings_save();
    if (s->test_run)
        std::printf("own sound: music %d, fx %d, %s\n", s->online_music, s->online_sfx,
                    s->online_stereo ? "stereo" : "mono");
}
