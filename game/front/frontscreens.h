// What the front hands to the layers below it at start-up.
//
//   FrontRegisterScreens ()   the level's screens (LevelScreens, game/level/levelscreens.h), the
//                        heroes' panel call (HeroPanelCalls, game/hero/heropanel.h), what a kill
//                        tells the heroes (NasHeroCalls, game/objects/nas.h), the scenes' camera
//                        (ScriptCamera, game/script/script.h), the object types of the level's
//                        common effects and the script effects (nas_register_types) and the
//                        titles' and the hub's arena entries (arena_register_mode); called once
//                        by the program's start-up (and the tests' main) beside RegisterModes,
//                        before the game's data is first copied. Calling it again changes nothing.
//   HubPlaceholder, TitlePlaceholder   the placeholders in the hub's and the titles' overlay
//                        sections (game/core/ovlsection.h), which the overlay table names
//
// Game thread only.
#pragma once
#include "game/level/arenadefs.h"

void FrontRegisterScreens();

struct OverlayPlaceholder;
extern OverlayPlaceholder HubPlaceholder, TitlePlaceholder;

// The game's own levels' arena entries.
ZP_ARENA_MODE(TITLES_PREMAP, titles_shell_info, TitlesSetUp);       // the titles (257)
ZP_ARENA_MODE(HUB_PREMAP, hub_shell_info, HUBSetUp);                // warp rooms, podium (258)
