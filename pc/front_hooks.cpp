// The front end's slots filled with the program's parts (front_hooks.h).
#include "pc/front_hooks.h"

#include "game/front/titles/menus.h"
#include "game/text/mouse.h"
#include "net/net.h"
#include "pc/launcher/launcher.h"

void front_hooks_fill()
{
    TitlesLauncher = &SettingsMenu;
    MenuMouseOnline = {net_on, net_own_pad};
}
