// The program's entry: start-up, then the restart point and the game.
#include <csetjmp>

#include "game/shell/shell.h"
#include "pc/host/platform.h"
#include "pc/startup.h"

int main(int argc, char **argv)
{
    int code = startup(argc, argv);
    if (code != STARTUP_PLAY)
        return code;

    // The restart point. platform_restart puts the game's data back and jumps here, so
    // machine_init runs again from the game's beginning while the window, sound, settings and
    // threads that start-up made stay as they are. A jump skips the destructors of every frame
    // it leaves, so this frame holds only plain data (start-up's objects are gone by now, its
    // frame having returned), and the frames between here and platform_restart are the game's,
    // which keeps plain records only. The jump's value is not needed: every arrival here,
    // the first and each restart, does the same.
    setjmp(Restart);
    machine_init();
    platform_finish(0);
}
