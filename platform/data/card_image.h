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
// The dialogs (their answers wait until polled; while one waits, further answers are dropped)
//   card_import_choose (window), card_import_pretend (path)   the card to import
//   card_import_poll (text, size)   0 when none waits, else runs card_import on it: 1 success,
//                              -1 failure, with the sentence for the player in text
//   card_export_choose (window), card_export_pretend (path, european)   the card to export to
//   card_export_ready ()       1 while an export (or a failed dialog's answer) waits
//   card_export_poll (text, size)   as card_import_poll, with card_export
//   card_import_dialog_answer (files), card_export_dialog_answer (files, european)   what the
//                              dialogs' callbacks get: null for a dialog that couldn't open
//                              (polled as -1 with "THE FILE DIALOG DIDN'T OPEN: SEE THE LOG",
//                              and a log line with the system's reason), an empty
//                              list for a cancelled one (nothing waits)
//
// Game thread only, but for the dialogs' answers, which come on the dialog's thread.
#pragma once
#include <cstddef>
#include <cstdint>

struct SDL_Window;

constexpr size_t CardImageBytes = 131072;
constexpr size_t CardBlockBytes = 8192;

const char *card_import(const char *path, char *message, size_t size);
const char *card_export(const char *path, int european, char *message, size_t size);
int card_export_block(uint8_t *block, int european);

void card_import_choose(SDL_Window *window);
void card_import_pretend(const char *path);
int card_import_poll(char *text, size_t size);
void card_export_choose(SDL_Window *window);
void card_export_pretend(const char *path, int european);
int card_export_ready();
int card_export_poll(char *text, size_t size);
void card_import_dialog_answer(const char *const *files);
void card_export_dialog_answer(const char *const *files, int european);
