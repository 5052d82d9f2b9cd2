// The heroes' records: five HeroSlot records, 0 to 3 the players' heroes and
// 4 spare (the boss fights keep a boss there).
//
// So far only their size and place exist; the fields come with the hero code.
// The state fingerprint hashes each player hero's last 64 bytes, from the
// current action to the record's end (HERO_TAIL_FROM).
//
//   HeroSide[9]             the side (1 or 2) of each character 1..8, -1 for 0
// Stand-ins until the hero code lands, reading two fields in place (the camera's framing):
//   hero_model_engine (h)   the hero's model engine (the record's second pointer), or null
//   hero_status (h)         the hero's status bits (u16 at byte 94)
// Stand-ins until the hero step and the arena grid land:
//   HeroTakeHit (hero, source, attacker, flags, sound)   queues a hit for the next hero step;
//                           until then each call is only recorded in HeroHitAsked[hero]
//                           (a hero outside 0..4 is ignored)
//   HeroesAllOut            set by the modes once every hero is out; 0 at each level start
//   ArenaGrid[400]          20 x 20 cells of 256 units around the arena centre, row by row;
//                           each cell's low byte the heroes' marks, its high byte the modes'
#pragma once
#include <cstdint>

struct EngineRecord;

struct HeroSlot {
    // 88 bytes of pointers and the hit source, then the action and the words after it.
    alignas(8) uint8_t bytes[152];
};
static_assert(sizeof(HeroSlot) == 152, "a hero record is 152 bytes");

constexpr int32_t HERO_TAIL_FROM = 88;   // offset of the current action
constexpr int32_t HERO_TAIL_BYTES = 64;  // from there to the record's end

extern HeroSlot Heroes[5];
extern const int8_t HeroSide[9]; // the side (1 or 2) of each character 1..8; -1 for 0

constexpr int32_t HERO_MODEL_ENGINE_AT = 8; // pointer to the drawn hero's engine
constexpr int32_t HERO_STATUS_AT = 94;      // u16 status bits
constexpr int32_t HERO_HELD_OBJECT_AT = 72; // pointer to the object the hero holds

// h is 0 to 4.
EngineRecord *hero_model_engine(int32_t h);
uint16_t hero_status(int32_t h);

// 12 bytes, as the boss modes keep it.
struct BossRecord {
    int16_t mode_words[2]; // the boss modes' own
    uint16_t status;       // hero status bits: 0x8000 gone (the fight is won), 0x2000 out,
                           // 0x0200 winner
    int16_t health;
    int16_t timer;         // counted down by the hero step
    int16_t spare;
};
static_assert(sizeof(BossRecord) == 12, "the boss record is 12 bytes");

// The running boss fight's hero-like record (game state: a restart puts it back).
extern BossRecord BossState;

struct HeroHitRequest {
    int32_t count;     // calls since the record was cleared
    int32_t attacker;  // of the last call
    uint32_t flags;
    int32_t sound;
};
extern HeroHitRequest HeroHitAsked[5];
void HeroTakeHit(int32_t hero, int64_t source, int32_t attacker, uint32_t flags, int32_t sound);

extern int32_t HeroesAllOut;

constexpr int32_t ARENA_GRID_SIDE = 20;
extern uint16_t ArenaGrid[ARENA_GRID_SIDE * ARENA_GRID_SIDE];
