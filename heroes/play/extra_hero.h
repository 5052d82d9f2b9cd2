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
//                                      game play it
//   extra_hero_points(sub, out)        1 when the sub-object is drawn as an
//                                      extra hero, out then its point list
//                                      (null: no points); 0, out untouched, to
//                                      let the game use the model's own list
//
// Start-up's calls
//   extra_hero_named(id)               the extra hero 1..50 of the pack with that id: a
//                                      published hero first, else the first listed pack of that
//                                      id taken into a slot (and made); 0 when there is none
//   bonus_heroes_dump_to(folder)       while set (not null), made models are also written there
//   bonus_heroes_dump_rides(id)        writes the game's ride models fitted to that hero into
//                                      the dump folder
// The registry's calls (bonus_heroes.h: bonus_heroes_have, bonus_heroes_files, ...)
//   extra_hero_forget_pictures(n)      drops the portraits and faces made of hero n
#pragma once
#include <cstdint>

#include "heroes/make/bonus_heroes.h"

struct DbaseEntry;
struct PointList;
struct SubObject;

uint32_t extra_hero_anim_key(const DbaseEntry *entry, uint32_t hash);
int extra_hero_points(const SubObject *sub, PointList **out);
int32_t extra_hero_sound(int32_t number);

int32_t extra_hero_named(const char *id);
void bonus_heroes_dump_to(const char *folder);
void bonus_heroes_dump_rides(const char *id);
void extra_hero_forget_pictures(int32_t n);
