// Extra heroes as the game's drawing, animation and point lookups ask about
// them. Until hero packs can be played these answer with the game's own
// values: no sub-object shows an extra hero.
//
//   extra_hero_anim_key(entry, hash)   the name hash to look up among the
//                                      entry's mesh animations: hash itself
//                                      unless the entry is an extra hero's
//                                      made model that lacks it
//   extra_hero_points(sub, out)        1 when the sub-object is drawn as an
//                                      extra hero, out then its point list
//                                      (null: no points); 0, out untouched, to
//                                      let the game use the model's own list
#pragma once
#include <cstdint>

struct DbaseEntry;
struct PointList;
struct SubObject;

uint32_t extra_hero_anim_key(const DbaseEntry *entry, uint32_t hash);
int extra_hero_points(const SubObject *sub, PointList **out);
