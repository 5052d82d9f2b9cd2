// The shell's calls into the layers above it, filled once at start-up.
#include "pc/shellcalls.h"

#include "game/level/enginepool.h"
#include "game/level/levelload.h"
#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/objects/trigger.h"
#include "game/shell/fingerprint.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shellcalls.h"
#include "game/text/mouse.h"
#include "pc/achievements/achievements.h"
#include "pc/fingerprint_parts.h"
#include "pc/host/platform.h"
#include "pc/savestate.h"
#include "pc/host/strip.h"
#include "pc/testrun.h"
#include "render/layer/prims.h"
#include "render/layer/subpool.h"

// The step's end: achievements, the fingerprint handed to the platform, save states.
static void step_end()
{
    achievements_step();
    // Hashing the whole state takes a good share of a step: it is done only for its readers.
    platform_step_done(platform_fingerprints_read() ? fingerprint_step() : 0);
    savestate_step(LevelLoadStage == 9 && GameInfoState.LevelNumber != 40 && loader_pending() == 0);
}

static void frame_overlay()
{
    online_strip_draw();
    savestate_text_draw();
}

static void forget_subpool()
{
    subpool_init(0);
}

void shell_calls_fill()
{
    ShellCall = {test_run_update,    step_end,           frame_overlay,     loader_update,
                 loader_drain,       init_file,          SetNasDefaults,    menu_mouse_step,
                 dbase_init_all,     ResetEnginePool,    own_sound_start,   fingerprint_heroes,
                 fingerprint_objects, &LevelLoadProcess};
    // Whoever keeps addresses into the main heap forgets them when it is laid again, in this
    // order: the objects (the extension heap NasHeapLive 0, the object pool, its lists and
    // heads), the sub-object pool, the triggers, the primitive pools in both heaps, and the
    // small owner nodes, whose slots owned blocks of the old layout.
    shell_heap_listen(nas_forget);
    shell_heap_listen(forget_subpool);
    shell_heap_listen(ForgetTriggers);
    shell_heap_listen(prims_forget);
    shell_heap_listen(smallnode_init);
}
