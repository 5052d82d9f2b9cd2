// Memory-card images of the console: the game's save brought in from a card
// image or a single save file, and the slots written back out onto one.
//
//   card_import (path, message, size)   imports the saves of a card image or save file into
//                                       the save slots: null on success (message then holds the
//                                       success sentence), else a short message in capitals
//                                       (message may hold a detail). Needs a saves folder.
//
// Reading card images comes with the card-image module; until then no file can be imported
// and the reason says so. Game thread only.
#pragma once
#include <cstddef>

const char *card_import(const char *path, char *message, size_t size);
