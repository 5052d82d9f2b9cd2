// The user folder, and where the saves, the settings and the game's data live:
// beside the program ("game"), in the user folder ("user"), or in a folder the
// player chose ("custom"); portable mode keeps all three beside the program.
//
//   folders_user ()            the user folder ending with "/", or "" while unknown
//   folders_path (kind)        the kind's current path ending with "/", created when missing
//   folders_path_only (kind)   the same path, with nothing created (to look for what is there)
//   folders_where (kind), folders_can (kind, place), folders_set (kind, place)
//   folders_in_use (kind)      this run's folder of the kind when the command line chose another
//   folders_choose (kind), folders_poll ()     the folder dialog and its answer
//   folders_load ()            reads folders.ini and applies portable mode (start-up, once)
//   folders_force_portable (), folders_portable ()
//   folders_picked (...)       the folder dialog's callback
//   folders_reset_for_tests (program folder)
//   folders_exists (path)      true when a file or folder is at path (false for null or "")
//   folders_program ()         the program's folder ending with "/", or null when unknown
#pragma once

enum FolderKind { FOLDER_SAVES = 0, FOLDER_SETTINGS = 1, FOLDER_DATA = 2 };
enum FolderPlace { PLACE_GAME = 0, PLACE_USER = 1, PLACE_CUSTOM = 2 };

// "$ZIBBOPLOM_USER_FOLDER/", else the XDG data folder + "ZibboPlom/ZibboPlom/";
// "" while neither can be found (asked again at the next call).
const char *folders_user();
// "" for a kind out of range.
const char *folders_path(int kind);
const char *folders_path_only(int kind);
// The folder this run uses for the kind when it isn't the chosen place's (the saves of a run
// given --saves), ending with "/"; else null.
const char *folders_in_use(int kind);
// The kind's place 0..2; -1 for a kind out of range.
int folders_where(int kind);
// 1 when the kind may live there: user always, custom with a custom folder, game when the
// program's folder can be written.
int folders_can(int kind, int place);
// Nothing when folders_can refuses. After folders_load, copies the kind's files that the new
// place lacks (never overwriting, never removing) and writes folders.ini.
void folders_set(int kind, int place);
// Only after folders_load: opens the system's folder dialog; folders_poll applies the answer.
void folders_choose(int kind);
// 1 when a chosen folder was waiting and has been applied, else 0. Call every frame.
int folders_poll();
void folders_load();
void folders_force_portable();
// 0 before folders_load.
int folders_portable();

// The folder dialog's answer, on the dialog's thread: userdata is the kind. Stores the first
// path when none waits yet; drops cancelled dialogs and paths that can't be kept. A null list (a
// dialog that couldn't open) waits as a failure for folders_poll.
void folders_picked(void *userdata, const char *const *filelist, int filter);

// Only tests call this: forgets every choice and found folder, and uses program_folder
// (null = not known) in place of the program's own folder.
void folders_reset_for_tests(const char *program_folder);

bool folders_exists(const char *path);
// The test folder after folders_reset_for_tests, else the system's answer.
const char *folders_program();
