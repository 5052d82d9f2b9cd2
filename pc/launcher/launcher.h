// The launcher pages: the PC edition's own menu over the title backdrop, a screen of the titles'
// menus (game/front/titles/menus.h) that the titles reach through their slot TitlesLauncher.
//
//   SettingsMenu   the pages' process: the top page, the players, the settings and the online
//                  pages (launcher.cpp), run by MenuProcessControl inside the titles level
//
// Game thread only.
#pragma once

struct Process;

extern Process SettingsMenu;
