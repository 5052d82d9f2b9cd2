// Game objects and their extensions.
//
// Only the flag that says whether the objects' extension heap exists is here
// so far; the objects themselves come with the object system.
#pragma once
#include <cstdint>

// 1 while the extension heap inside the main heap is laid out; laying the
// main heap clears it.
extern int32_t NasHeapLive;
