// The ice-push mode's entries in the arena definitions: its pre-load record, its primitive pool
// sizes and its set-up.
//
// The mode's asset entries, level records and pool sizes are the disc's data and not known
// here: a stand-in record (game/level/arenadefs.h) until the mode's code comes.
#include "game/level/arenadefs.h"

ZP_MODE_STANDIN(POLAR_PREMAP, polar_shell_info, POLARSetUp, 10, 1);
extern const PrimCounts polar_shell_info_b;
const PrimCounts polar_shell_info_b = {128, 512, 32};
