// The online status strip (online play and its font come later: nothing is drawn yet).
#include "pc/strip.h"

#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"

// No online game exists yet, so there is no strip.
void online_strip_draw()
{
    standin_trace("online_strip_draw");
}

// No save-state message exists yet.
void savestate_text_draw()
{
    standin_trace("savestate_text_draw");
}

// Offline the sound keeps the game's own choice; the online mono choice comes with online play.
void own_sound_start()
{
    standin_trace("own_sound_start");
}

// Offline every machine hears the game's own options. In online play each machine keeps its
// own: that comes with online play (a stand-in until then).
int32_t heard_music()
{
    return GameOptions.music_volume;
}

int32_t heard_sfx()
{
    return GameOptions.effects_volume;
}

int32_t heard_stereo()
{
    return GameOptions.stereo;
}
