// Game objects and their extensions.
//
// Only the flag that says whether the objects' extension heap exists, the
// head of the active list and the templates' filling are here so far; the
// objects themselves come with the object system.
//
//   SetNasDefaults ()   fills the object templates (engine start, each level load, after each
//                       mode set-up)
#pragma once
#include <cstdint>

// 1 while the extension heap inside the main heap is laid out; laying the
// main heap clears it.
extern int32_t NasHeapLive;

struct NasObject;

// Head of the active object list (update and drawing order). The object
// system that links objects into it isn't built yet, so it stays null.
extern NasObject *NASActiveHead;

void SetNasDefaults();
