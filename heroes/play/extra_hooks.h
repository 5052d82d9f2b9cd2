// Start-up: the extra heroes and the game around the sound handed to the layers below them.
//
//   extra_heroes_hook_up ()    fills ExtraHeroCalls (game/core/extra_calls.h: every call the
//                              game, the drawing layer and the mods make into the extra heroes)
//                              and SoundCalls (sound/sound_calls.h: the listener, the loader,
//                              the game's state and the extra heroes' sounds); once, before
//                              anything loads or plays
#pragma once

void extra_heroes_hook_up();
