// The levels' names, as the pause menu, the cheat menu and the level select show them.
#include "game/shell/gameinfo.h"

// Holds the level names by position, in the same order as ModeTypes: entry 23, DOT DASH, pairs
// with kind 266 there. Inserting or dropping a name shifts all later ones.
const char *const LevelNames[LEVEL_COUNT] = {
    "JUNGLE PLOM", "SPACE PLOM", "SNOW PLOM", "DRAIN PLOM", "MOKKO PUMMEL",
    "SWAMP FOX", "DESERT FOX", "JUNGLE FOX", "METAL FOX", "BIG BAD FOX",
    "POGO PAINTER", "POGO-A-GOGO", "EL POGO LOCO", "POGO PADLOCK",
    "ZIBBOBALL", "BEACH BALL", "D.IZADARO", "SKY BALLS",
    "TILT PANIC", "POLAR PANIC", "MELT PANIC", "MANIC PANIC", "HULKRIM",
    "DOT DASH", "TOXIC DASH", "SPLASH DASH", "VORNA'S DASH",
    "RING DING", "DRAGON DROP", "MALLET MASH", "KEG KABOOM", "NEBRIN RIDE", "TIE-BREAKER",
    "WARP ROOM 1", "WARP ROOM 2", "WARP ROOM 3", "WARP ROOM 4", "SECRET WARP ROOM",
    "DEMO HUB", "DEMO HUB", "TITLES", "", "", "PODIUM", "SCRIPT STUFF",
};

// Five pointers to one array, so editing a name changes it for all languages.
const char *const *const LangLevelNames[5] = {LevelNames, LevelNames, LevelNames, LevelNames, LevelNames};
