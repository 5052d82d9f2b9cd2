// The touch buttons' stand-ins: no finger is tracked, so no button is ever held.
#include "pc/touch.h"

void touch_event(const SDL_Event *)
{
}

void touch_other_input()
{
}

int32_t touch_buttons()
{
    return 0;
}

int32_t touch_area_changed()
{
    return 0;
}
