// The modes' registry (modes.h).
#include "game/modes/modes.h"

#include "game/modes/crate/plom.h"

void RegisterModes()
{
    PlomRegister();
}
