// The call trace for tests: the step's pieces that a test wants to see in order (the
// subsystems' entry points, the level framework's and the level load's steps, the drawing and
// sound calls of a frame) report each call by name here.
//
//   CallTrace             the tests' probe; null in the game, so that call_trace costs one test
//   call_trace (name)     calls CallTrace with name when it is set
//
// Kept in the core so that every layer, the drawing and sound ones included, can report to it.
// Game thread only.
#pragma once

extern void (*CallTrace)(const char *name);
inline void call_trace(const char *name)
{
    if (CallTrace)
        CallTrace(name);
}
