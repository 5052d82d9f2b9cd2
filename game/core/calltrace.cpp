// The call trace for tests.
#include "game/core/calltrace.h"

// Not game data: the tests' probe stays set across a restart, so it lies outside the sections.
void (*CallTrace)(const char *name);
