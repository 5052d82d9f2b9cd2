// The tables the layers below call up through, filled in one go, in one order, by whatever
// runs the game: the program's start-up, the tests' and the benches' mains.
//
//   hook_up_layers ()   the host's calls (the platform's table), the extra heroes' and the
//                       sound's calls, the drawing layer's outside calls, the shell's calls
//                       into the program. Only function pointers are written: safe before
//                       the command line is read.
#pragma once

void hook_up_layers();
