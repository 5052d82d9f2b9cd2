// The common level effects that every mode's level shares: background sounds, the break
// effect of crates and objects, the thrown-object motion, and the effect objects that play one
// of the common effect scripts.
//
// Ambience
//   AmbienceTable        {shortest and longest gap in seconds, start sound, spare, sounds[8]}
//   InitAmbience (table) remembers the table, timer 0, plays its start sound
//   DoAmbience ()        one step (the mode's update calls it): a random one of the eight
//                        sounds whenever the timer has run out, then a gap of shortest +
//                        Random (longest - shortest) seconds; nothing without a table
// Hits
//   HitSfx[4][4]         the break sounds, a row by kind, a column by Random (4)
//   HitHooks             four slots a mode fills: the kicked-crate and thrown-crate shapes, a
//                        function called after every hit effect, and one called by the explosion
//                        damage (HurtHeroesInRadius, game/level/effects.h); null: not used
//   PlayHitEffect (position, crate, with_hero)   the break of a crate or object: its sound, an
//                        effect (SpawnModelFx) and, except for kind 2, a blast of radius 640
//                        around the crate's owner sparing its hero (with_hero, else none)
//   InitCrateExplode (object)   an object type's init that only explodes and ends its object
// Thrown objects
//   GravitateNas (object) -> 1 when the object landed and bounced this step, else 0 (also
//                        without a first engine or a motion record): one step of the throw of
//                        the object's first engine by its motion record (horizontal along the
//                        engine's facing, backwards; vertical with gravity), bouncing on the
//                        floor with half its speeds
// Effect objects (type 0x1605, played once and then ended by the script effect)
//   SpawnModelFx (effect, position, model) -> the object, or null when none was free (or its
//                        init ended it); model null: the map scene's model
//   SpawnModelFxOnce (effect, point, model)   the same without the limited repeats
//   SpawnScriptFx (effect, position, model, size, flags, repeats) -> the same with the creator's
//                        whole record: size (256 the script's own), flags (FX_*: FX_REPEATS ends
//                        it after repeats + 1 plays, else it loops; FX_OWN_MODEL is added with a
//                        model) and the repeat count
//   CommonFxModel        the entry of the common effect scripts
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"

struct DbaseEntry;
struct NasObject;
struct ObjectData;

struct AmbienceTable {
    uint16_t shortest; // seconds
    uint16_t longest;
    uint16_t start_sound;
    uint16_t spare;
    uint16_t sounds[8];
};

struct HitHooksRecord {
    const void *kick_shapes;   // by character, the crate mode's
    const void *throw_shapes;  // by character, the crate mode's
    void (*after_blast)(int32_t x, int32_t y, int32_t z, int32_t zero, int32_t hero, int32_t kind);
    void (*blast_range)(NasObject *object, int32_t radius, int32_t excluded_hero, uint32_t hit_flags);
};

extern const int32_t HitSfx[4][4];
extern HitHooksRecord HitHooks;
extern const AmbienceTable *AmbienceDef;
extern uint16_t AmbienceTimer;
extern DbaseEntry *const CommonFxModel;

void InitAmbience(const AmbienceTable *table);
void DoAmbience();
void PlayHitEffect(const LongVector *position, ObjectData *crate, int32_t with_hero);
void InitCrateExplode(NasObject *object);
int32_t GravitateNas(NasObject *object);
NasObject *SpawnModelFx(int32_t effect, const LongVector *position, DbaseEntry *model);
NasObject *SpawnModelFxOnce(int32_t effect, const ShortVector *point, DbaseEntry *model);
NasObject *SpawnScriptFx(int32_t effect, const LongVector *position, DbaseEntry *model, int32_t size, uint32_t flags,
                         int32_t repeats);
