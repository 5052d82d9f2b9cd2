// The tables the layers below call up through, filled in one go, in one order, by whatever
// runs the game: the program's start-up, the tests' and the benches' mains.
//
//   hook_up_layers ()   the host's calls (the platform's table), the data layer's calls into
//                       the game, the extra heroes' and the sound's calls, the drawing layer's
//                       outside calls, the shell's calls into the program, the titles' launcher
//                       slot and the menu mouse's online calls. Only function pointers are
//                       written: safe before the command line is read.
#pragma once

void hook_up_layers();
