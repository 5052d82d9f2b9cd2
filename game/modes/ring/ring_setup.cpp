// The ring mode's entries in the arena definitions: its pre-load record, its primitive pool
// sizes and its set-up.
//
// The mode's asset entries, level records and pool sizes are the disc's data and not known
// here: no entries, levels without a map scene, the default pools. Its set-up fills no hooks
// until the mode's code comes (a level then runs with the engine's defaults alone).
#include "game/level/arenadefs.h"

static const int16_t NoEntries[] = {-1};
static const LevelRecordRow LevelRecords[] = {
    ZP_LEVEL_RECORD(1),
    ZP_LEVEL_RECORD(1),
};

const PreLoadRecord SPIN_PREMAP = {NoEntries, LevelRecords, nullptr, (int32_t)(sizeof LevelRecords / sizeof LevelRecords[0])};
const PrimCounts spin_shell_info = {128, 512, 32};

void SPINSetUp()
{
}
