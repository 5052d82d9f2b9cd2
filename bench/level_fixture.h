// The bench programs' level: the test archive the build writes, the game made ready to load
// levels from it as --skip-loading does (quick load), and one level loaded through every stage.
//
//   archive_path ()      the test archive: ZP_TESTDATA_DIR from the environment or the build
//   ready_for_levels ()  the archive named, the modes registered, overlays, maths, default settings with quick load,
//                        the main heap and the archive's file table
//   load_level (number)  the modes registered, a fresh game state, the level-load process's init and its stages with
//                        the load queue drained; true once the level is loaded (stage 9)
// (all in namespace benchfix)
#pragma once
#include <cstdio>
#include <cstdlib>

#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/level/levelload.h"
#include "game/load/loader.h"
#include "game/modes/modes.h"
#include "game/shell/gameinfo.h"
#include "game/shell/process.h"
#include "pc/overlays.h"
#include "pc/host/platform.h"
#include "platform/settings.h"

namespace benchfix {

inline const char *archive_path()
{
    static char path[1100];
    const char *dir = std::getenv("ZP_TESTDATA_DIR");
#ifdef ZP_TESTDATA_DIR
    if (!dir)
        dir = ZP_TESTDATA_DIR;
#endif
    std::snprintf(path, sizeof path, "%s/usa/ZIBBPLOM.DAT", dir ? dir : ".");
    return path;
}

inline void ready_for_levels()
{
    DataPath = archive_path();
    RegisterModes(); // before the copies are taken, as the program's start-up does
    overlays_init();
    maths_init();
    settings_defaults();
    settings()->skip_loading = 1;
    mal_init(&MainHeap, HeapArena + MAL_MAIN_START, MAL_MAIN_BYTES);
    init_file();
}

inline bool load_level(int16_t number)
{
    RegisterModes(); // for a bench that loads without ready_for_levels; again changes nothing
    ResetGameState();
    GameInfoState.LevelNumber = number;
    FirstBootDone = 0;
    process_control_init(&ProcessControl, nullptr);
    process_control_init(&LoadingControl, nullptr);
    InitLevelLoad();
    UpdateLevelLoad();
    loader_drain();
    return LevelLoadStage == 9;
}

} // namespace benchfix
