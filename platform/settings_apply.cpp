// The video settings' change, marked for the host's next poll.
#include "platform/settings_apply.h"

uint8_t ApplyPending;

void settings_apply()
{
    ApplyPending = 1;
}
