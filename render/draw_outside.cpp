// Stand-ins for what the bridge asks of subsystems not built yet; each goes with its subsystem.
#include "render/draw_outside.h"

#include <cstring>

#include "game/core/ovlsection.h"
#include "render/draw.h"
#include "render/textureset.h"
#include "render/view.h"


// Stand-ins: the European language support keeps the USA order until it comes, and the English
// menu pictures are the ones asked for.
int32_t pal_mainmenu_usa(int32_t index)
{
    return index;
}

int32_t pal_mainmenu_picture(int32_t texture)
{
    return texture;
}

