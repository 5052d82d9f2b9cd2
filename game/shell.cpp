// The shell's frame counter (the module loop comes with the shell proper).
#include "game/shell.h"

int32_t FrameCount;
