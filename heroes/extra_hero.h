// Extra heroes as the game's drawing, animation and point lookups ask about
// them. Until hero packs can be played these answer with the game's own
// values: no sub-object shows an extra hero.
//
//   extra_hero_anim_key(entry, hash)   the name hash to look up among the
//                                      entry's mesh animations: hash itself
//                                      unless the entry is an extra hero's
//                                      made model that lacks it
//   extra_hero_sound(number)           1 when an extra hero in play owns that sound (it
//                                      played its own voice or silenced it); 0 to let the
//                                      game play it (always, until hero packs play)
//   extra_hero_points(sub, out)        1 when the sub-object is drawn as an
//                                      extra hero, out then its point list
//                                      (null: no points); 0, out untouched, to
//                                      let the game use the model's own list
//
// Start-up's calls (hero packs are not read yet, so no pack has an id and no hero is made)
//   extra_hero_named(id)               the extra hero 1..50 made from the pack with that id,
//                                      0 when no active pack has it
//   bonus_heroes_dump_to(folder)       while set (not null), made models are also written there
//   bonus_heroes_dump_rides(id)        writes the game's ride models fitted to that hero into
//                                      the dump folder
//   bonus_heroes_have(n)               1 when extra hero n has been made and extra heroes are on
//   bonus_heroes_files()               lends the made files of extra heroes to the data archive
//                                      (after the mods' replacements were dropped, before their
//                                      files go in); lends nothing until packs are built
#pragma once
#include <cstdint>

struct DbaseEntry;
struct PointList;
struct SubObject;

uint32_t extra_hero_anim_key(const DbaseEntry *entry, uint32_t hash);
int extra_hero_points(const SubObject *sub, PointList **out);
int32_t extra_hero_sound(int32_t number);

int32_t extra_hero_named(const char *id);
void bonus_heroes_dump_to(const char *folder);
void bonus_heroes_dump_rides(const char *id);
int32_t bonus_heroes_have(int32_t n);
void bonus_heroes_files();
