// The nine engine slots that the menus and the panel place their items in.
//
//   ResetEnginePool ()   copies the engine template over all nine slots (graphics start, game
//                        start and restart)
//
// The slots and their layouts come with the menus; until then there is nothing to reset.
#pragma once

void ResetEnginePool();
