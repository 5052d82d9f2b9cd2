// What the arena definitions (DefaultArenaDef, game/level/levelload.h) take of each mode: its
// pre-load record, its primitive pool sizes and its set-up function. Each mode defines its own
// in its folder (game/modes/<mode>/, the titles and the hub in game/front/), with the macros
// below.
//
// The set-up fills LevelSpecs (game/level/level.h) and the mode's other tables; the pre-load
// record lists the mode's asset entries and its level records by variant.
#pragma once

#include "game/level/level.h"
#include "render/layer/prims.h"

// A level record whose map scene, animations and further entries aren't known here: no scene,
// all animations, nothing further.
#define ZP_LEVEL_RECORD(camera) {-1, (camera), nullptr, nullptr}

// The stand-in of a mode whose own data and code aren't here yet: no asset entries, `variants`
// level records without a map scene (camera mode `camera`), the default pools, and a set-up
// that fills no hooks (a level then runs with the engine's defaults alone). The mode's own
// code replaces it with the disc's records and its set-up when it comes. A mode whose set-up
// is already its own (it owns a camera follow) takes the records alone.
template <int N>
struct StandinLevels {
    LevelRecordRow rows[N];
    constexpr explicit StandinLevels(uint16_t camera) : rows{}
    {
        for (LevelRecordRow &r : rows)
            r = LevelRecordRow ZP_LEVEL_RECORD(camera);
    }
};

#define ZP_MODE_STANDIN_RECORDS(premap, config, variants, camera)                                    \
    extern const PreLoadRecord premap;                                                              \
    extern const PrimCounts config;                                                                 \
    static constexpr int16_t premap##_entries[] = {-1};                                             \
    static constexpr StandinLevels<variants> premap##_levels{camera};                               \
    const PreLoadRecord premap = {premap##_entries, premap##_levels.rows, nullptr, (variants)};     \
    const PrimCounts config = {128, 512, 32}

#define ZP_MODE_STANDIN(premap, config, setup, variants, camera)                                     \
    ZP_MODE_STANDIN_RECORDS(premap, config, variants, camera);                                      \
    void setup() {}

#define ZP_ARENA_MODE(premap, config, setup) \
    extern const PreLoadRecord premap;      \
    extern const PrimCounts config;         \
    void setup()

// Every level's entries are handed to DefaultArenaDef at start-up (arena_register_mode,
// game/level/levelload.h): the modes' by the modes (game/modes/modes.h), the titles' and the
// hub's by the front (game/front/frontscreens.h).
