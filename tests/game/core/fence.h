// Fences for the lookup tests: under the address sanitizer FENCE_POISON makes a region
// unreadable and FENCE_UNPOISON readable again, so a read outside the blocks a lookup may
// use stops the test; without the sanitizer both do nothing.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define FENCE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define FENCE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define FENCE_POISON(p, n) ((void)(p), (void)(n))
#define FENCE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif
