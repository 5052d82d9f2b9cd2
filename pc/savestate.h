// Save states: a copy of the game's memory and the sound engine's state, kept in one level.
//
//   savestate_step (in_level)   once per game step, at the end of the shell's update; in_level
//                               is true only while a level other than the titles is fully
//                               loaded and the load queue is idle
//   savestate_drop ()           forgets the kept state; called before anything that the kept
//                               memory could point into is freed or moved
//   savestate_key (which)       F1 (1) asks for a save, F2 (2) for a load, from the event poll
//
// The copies and the F1/F2 keys come with the save-state module; until then nothing is ever
// asked for or kept. Game thread only.
#pragma once

void savestate_step(int in_level);
void savestate_drop();
void savestate_key(int which);
