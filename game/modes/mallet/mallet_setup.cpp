// The mallet mode's entries in the arena definitions: its pre-load record, its primitive pool
// sizes and its set-up.
//
// The mode's asset entries, level records and pool sizes are the disc's data and not known
// here: a stand-in record (game/level/arenadefs.h) until the mode's code comes.
#include "game/level/arenadefs.h"

ZP_MODE_STANDIN(BONK_PREMAP, bonk_shell_info, BONKSetUp, 2, 1);
