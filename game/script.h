// Timed scripts: the free-running scripts of a level, scene or screen.
//
//   scripts_update ()     steps every active script; those that end go back to the free list
//   scripts_render ()     draws every active script
//   scripts_kill_all ()   ends every active script
//
// The script players come with the script module; until then no script is
// ever active, so there is nothing to step, draw or end.
#pragma once

void scripts_update();
void scripts_render();
void scripts_kill_all();
