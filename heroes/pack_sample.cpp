// Voice samples of made heroes (stand-in: nothing plays, no game sound is cut).
#include "heroes/pack_sample.h"

uint16_t hm_play(const VoiceSample *, uint16_t *)
{
    return 0xFFFF;
}

int hm_game_sound(int32_t, int32_t, VoiceSample *out)
{
    if (out)
        *out = {};
    return 0;
}
