// The level framework: the engine side of a level (the mode's hooks, the
// object system, the per-step order of mode, objects, heroes, panel, camera).
//
//   InitialiseLevel ()   builds a loaded level's objects and heroes again (a replay)
//   UpdateLevel ()       one running step
//   RenderLevel ()       one paused step (the panel and the pause slide only)
//   RenderAllNas ()      draws every object
//   QuitLevel ()         the end of a level's objects
//
// Only what the in-level process calls is here so far; the framework itself
// comes with the level module, and until then a level has no objects.
#pragma once

void InitialiseLevel();
void UpdateLevel();
void RenderLevel();
void RenderAllNas();
void QuitLevel();
