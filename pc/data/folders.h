// The user folder, and where the saves, the settings and the game's data live:
// beside the program ("game"), in the user folder ("user"), or in a folder the
// player chose ("custom"); portable mode keeps all three beside the program.
//
//   folders_user ()            the user folder ending with "/", or "" while unknown
//   folders_path (kind)        the kind's current path ending with "/", created when missing
//   folders_where (kind), folders_can (kind, place), folders_set (kind, place)
//   folders_choose (kind), folders_poll ()     the folder dialog and its answer
//   folders_load ()            reads folders.ini and applies portable mode (start-up, once)
//   folders_force_portable (), folders_portable ()
#pragma once

enum FolderKind { FOLDER_SAVES = 0, FOLDER_SETTINGS = 1, FOLDER_DATA = 2 };
enum FolderPlace { PLACE_GAME = 0, PLACE_USER = 1, PLACE_CUSTOM = 2 };

const char *folders_user();
const char *folders_path(int kind);
int folders_where(int kind);
int folders_can(int kind, int place);
void folders_set(int kind, int place);
void folders_choose(int kind);
int folders_poll();
void folders_load();
void folders_force_portable();
int folders_portable();
