// The program's side of the calls the lower layers make of it: host_calls_fill () puts the
// host's, the online layer's and the game's functions into the platform's tables
// (platform/platform_host.h, platform/sound_options.h). Once at start-up, and by the tests' entry point.
#pragma once

void host_calls_fill();
