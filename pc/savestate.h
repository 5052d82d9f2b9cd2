// Save states: one copy of the game's memory (every overlay data section and the game arena,
// pc/overlays.h) and the sound engine's snapshot, kept in memory while a level plays. F1 saves,
// F2 loads; the settings' save_states (or --save-states) turns them on.
//
// Keys and steps
//   savestate_key (which)       F1 (1) asks for a save, F2 (2) for a load, from the event poll
//                               and scripted keys; nothing while save_states is off. A later key
//                               before the next step replaces an earlier one
//   savestate_step (in_level)   once per game step, at the end of the shell's update: carries the
//                               request out. in_level is true only while a level other than the
//                               titles is fully loaded and the load queue is idle. Online or in a
//                               replay a request is only logged; outside a level it shows
//                               "SAVE STATES ARE FOR LEVELS"
//   savestate_drop ()           forgets the kept state; called before anything that the kept
//                               memory could point into is freed or moved (level loads, restart,
//                               the drawing layer's buffers, mode texts, extra heroes)
// Asked by others
//   savestate_message () -> text or null   the message to draw this frame: for 120 vblanks
//                               after it was shown, then null
//   savestate_ever_on () -> 1 / 0   1 once save_states has been on at any step of this run (the
//                               current setting counts); never goes back to 0
//   savestate_kept () -> 1 / 0  a state is kept (tests)
//
// Every message shown is also logged as "save state: %s at vblank %d". Game thread only.
#pragma once
#include <cstdint>

void savestate_key(int which);
void savestate_step(int in_level);
void savestate_drop();
const char *savestate_message();
int32_t savestate_ever_on();
int32_t savestate_kept();
