// Mods: folders of replacement files, texture packs and hero packs, switched
// on and off in the settings' mod list.
//
// Command line (before the scan)
//   mods_only_in (folder)     --mods-dir: look for mods only in the folders named so
//   mods_turn_on (name)       --mod: turn that mod on for this run
//   mods_add_pack (path)      --texture-pack: add that pack and turn it on
// Start-up and restarts
//   mods_scan ()              reads every mod again and orders them by the settings' list
//   mods_apply_files ()       puts the active mods' files in place (dropping every
//                             replacement first); start-up and every offline restart
//   mods_apply_online ()      online play and replays: drops every replacement; only the hero
//                             packs agreed in the lobby count
//
// The mods themselves (finding, reading, patching) come with the mods module; until then
// no mod is ever found, so applying them only drops replacements. Game thread only.
#pragma once

void mods_only_in(const char *folder);
void mods_turn_on(const char *name);
void mods_add_pack(const char *path);
void mods_scan();
void mods_apply_files();
void mods_apply_online();
