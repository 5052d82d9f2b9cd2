// The file dialogs that choose a memory-card image to import or to export to, over the card
// images' import and export (platform/data/card_image.h).
//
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
//
// Game thread only, but for the dialogs' answers, which come on the dialog's thread.
#pragma once
#include <cstddef>

struct SDL_Window;

void card_import_choose(SDL_Window *window);
void card_import_pretend(const char *path);
int card_import_poll(char *text, size_t size);
void card_export_choose(SDL_Window *window);
void card_export_pretend(const char *path, int european);
int card_export_ready();
int card_export_poll(char *text, size_t size);
void card_import_dialog_answer(const char *const *files);
void card_export_dialog_answer(const char *const *files, int european);
