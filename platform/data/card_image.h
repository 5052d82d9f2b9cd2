// Memory-card images of the console: the game's save brought in from a card image (128 KiB,
// .srm, .mcd, .mcr, .mc...) or a single 8 KiB save file into the four slot files, and the
// four slots written back out as the game's save on a card image, for the USA game or the
// European one (whose records are 8 bytes longer; both directions convert).
//
// Import and export
//   card_import (path, message, size)   the saves of a card image or save file into the save
//                              slots: null on success (message then holds the success
//                              sentence), else a short message in capitals (message may hold
//                              a detail). Needs a saves folder. Nothing is written unless every
//                              save on it passes card_check; a slot file it replaces is first
//                              copied into the saves folder's "before-import" folder.
//   card_export (path, european, message, size)   CardSlots as the game's save on the card at
//                              path (updated, or a new card when there is no file): null on
//                              success with the sentence in message, else a short message in
//                              capitals. The card is written whole through path + ".new".
//   card_export_block (block, european)   fills one 8192-byte save block from CardSlots;
//                              the number of slots that aren't empty
// The file dialogs that choose a card are the program's (pc/card_image_dialogs.h).
//
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t CardImageBytes = 131072;
constexpr size_t CardBlockBytes = 8192;

const char *card_import(const char *path, char *message, size_t size);
const char *card_export(const char *path, int european, char *message, size_t size);
int card_export_block(uint8_t *block, int european);
