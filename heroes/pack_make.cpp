// Making a pack hero (stand-in: nothing is made yet).
#include "heroes/pack_make.h"

int make_pack(int32_t, MadeFiles *)
{
    return 0;
}

void foot_frame(void *, int32_t, int32_t, float *)
{
}

void card_and_sounds(PackSlot *, MadeFiles *)
{
}
