#include "pc/hookup.h"

#include "heroes/extra_hooks.h"
#include "pc/draw_outside_fill.h"
#include "pc/host_calls.h"
#include "pc/shellcalls.h"

void hook_up_layers()
{
    host_calls_fill();
    extra_heroes_hook_up();
    draw_outside_fill();
    shell_calls_fill();
}
