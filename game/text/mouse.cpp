// The menu mouse (the step only, so far).
#include "game/text/mouse.h"

void menu_mouse_step()
{
    // Nothing yet: the menus register no rows until the menu mouse is built, and a step
    // without a chosen list sends no pad word.
}
