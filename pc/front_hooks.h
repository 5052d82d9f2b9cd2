// The program's parts that the front end reaches through slots of its own, filled once at
// start-up (and by the tests' main), before the game's data is first copied:
//
//   front_hooks_fill ()   TitlesLauncher (game/front/titles/menus.h), the titles' slot: the launcher pages;
//                         the menu mouse's MenuMouseOnline (game/text/mouse.h): online play's
//                         state (net/net.h)
//
// Game thread only.
#pragma once

void front_hooks_fill();
