// What the arena definitions (DefaultArenaDef, game/level/levelload.h) name of each mode:
// its pre-load record, its primitive pool sizes and its set-up function. Each mode defines
// its own in its folder (game/modes/<mode>/, the titles and the hub in game/front/).
//
// The set-up fills LevelSpecs (game/level/level.h) and the mode's other tables; the pre-load
// record lists the mode's asset entries and its level records by variant.
#pragma once

#include "game/level/level.h"
#include "render/prims.h"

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

ZP_ARENA_MODE(PLOM_PREMAP, plom_shell_info, PLOMSetUp);             // crate throwing (260)
ZP_ARENA_MODE(MOKKO_PREMAP, mokko_shell_info, MOKKOSetUp);          // the first boss (261)
ZP_ARENA_MODE(TANK_PREMAP, tank_shell_info, TA_SetUp);              // tank (262)
ZP_ARENA_MODE(POGO_PREMAP, POGO_shell_info, POGOSetUp);             // pogo painting (263)
ZP_ARENA_MODE(ARKENOID_PREMAP, arkenoid_shell_info, AR_SetUp);      // ball (264)
ZP_ARENA_MODE(POLAR_PREMAP, polar_shell_info, POLARSetUp);          // ice push (265)
extern const PrimCounts polar_shell_info_b;                         // its levels 18, 20..22
ZP_ARENA_MODE(RACE_PREMAP, race_shell_info, RACESetUp);             // race (266)
ZP_ARENA_MODE(TITLES_PREMAP, titles_shell_info, TitlesSetUp);       // the titles (257)
ZP_ARENA_MODE(HUB_PREMAP, hub_shell_info, HUBSetUp);                // warp rooms, podium (258)
ZP_ARENA_MODE(SPIN_PREMAP, spin_shell_info, SPINSetUp);             // ring (259)
ZP_ARENA_MODE(DINO_PREMAP, dino_shell_info, DINOSetUp);             // gem (267)
ZP_ARENA_MODE(BONK_PREMAP, bonk_shell_info, BONKSetUp);             // mallet (270)
ZP_ARENA_MODE(K7Z_PREMAP, k7z_shell_info, K7ZSetUp);                // the final boss (268)
ZP_ARENA_MODE(CHASE_PREMAP, chase_shell_info, CHASESetUp);          // keg (269)
