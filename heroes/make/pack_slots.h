// Hero-pack slots and the hero definitions built from them. Fifty slots hold the packs in use;
// slot i is bonus hero n = i + 1 everywhere else (0 means none). A filled slot keeps its pack's
// hero.json as read and publishes the HeroDef that the game, the level start, the drawing and
// the sound code see the hero through (HeroDefs[n]); an empty or failed slot publishes nothing,
// and a null entry is a hero that does not exist.
//
// Slots
//   pack_heroes_count ()          hero packs in the enabled mods, at most 50
//   pack_heroes_scan ()           slot i takes the mods' hero pack i (i below the mods' count),
//                                 every other slot is emptied; an unchanged pack keeps its slot,
//                                 definition and made files and logs nothing
//   slot_put (slot, pack)         fills slot 0..49 from the mods' hero pack of that index, or
//                                 empties it (pack -1); makes nothing
//   pack_heroes_index (n)         the mods' hero-list index of published hero n, else -1
//   pack_heroes_take (pack, wanted, count) -> 1..50 the hero holding that pack (put into a slot
//                                 and made when needed, never reusing a wanted hero's slot), or 0
//                                 ("hero packs: no slot for %s: all %d are wanted")
//   slot_change_hash (mod, id, json, json size, glb, glb size) -> the change hash (FNV-1a 32)
// Tables
//   PackSlots (the slots), HeroDefs (51, entry 0 unused), PackMakes (make_PACK1 .. make_PACK50),
//   JobVoice, OffsetJob (and PackFootMoves of pack_kinds.h)
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "heroes/read/pack_info.h"

struct MadeFiles;

enum {
    PACK_SLOTS = 50,
    PACK_MOVE_ROOM = PACK_STANDS + 1, // a kind's moves and the closing null entry
    PACK_PAIR_ROOM = PACK_VOICE_OFFSETS + 1,
    PACK_FOOT_MOVES = 5,        // PackFootMoves (pack_kinds.h)
    PACK_GLB_LIMIT = 33554432,
    PACK_CARD_LIMIT = 4194304,
    PACK_HASHED_GLB = 65536,          // the bytes of hero.glb the change hash reads
};

// One move of a kind: the game move, the pack's clip that plays it, how it plays.
struct HeroMove {
    const char *move;    // null in the closing entry
    const char *clip;
    int32_t loop;        // 1 loop, 2 once, 0 stretched over the game's animation
};

// One kind of mode as the game sees the hero.
struct HeroKindDef {
    const HeroMove *moves;
    const char *fallback;  // the move used when a wanted animation is missing
    int32_t keep_lift;     // 0..4096 of the made model's height above the floor kept when drawn
    int32_t like;          // the base hero whose behaviour game code uses (0: the one replaced)
    int32_t looks;         // the template hero the kind was fitted to
    int32_t subframes;     // 1..4 made frames per game step for the kind's own clips
};

// A game hero-sound offset and the voice that answers it (code 1: the game's own sound).
struct VoicePair {
    int32_t offset;        // 0..25, -1 closes the list
    int32_t code;
};

typedef int (*HeroMakeFn)(MadeFiles *files);

// What the rest of the system holds of a bonus hero (pointers into its slot).
struct HeroDef {
    const char *name;      // upper case, shown on menus
    const char *id;        // the pack folder's name: logs and the command line
    int32_t prefer;        // base hero 1..8 whose place it takes when free
    HeroKindDef kinds[PACK_KINDS];
    const VoicePair *voices;
    const char *face;      // the move of the portrait and face pictures
    float face_turn;       // degrees
    HeroMakeFn make;       // non-zero when made
    float face_head;       // share of the height the face pictures frame
};

struct PackSlot {
    HeroPackInfo info;
    HeroDef def;
    HeroMove moves[PACK_KINDS][PACK_MOVE_ROOM];
    VoicePair pairs[PACK_PAIR_ROOM];
    uint32_t hash;         // the change hash, 0 for an emptied slot
    int32_t index;         // the mods' hero-list index, -1 empty or failed
    uint32_t *card;        // RGBA pixels (owned), null when none
    int32_t card_width, card_height;
    int32_t voice_present[PACK_VOICES];  // by PackVoiceJobs
    uint8_t *voice_data[PACK_VOICES];    // encoded ADPCM (owned)
    int32_t voice_size[PACK_VOICES];
};

extern PackSlot PackSlots[PACK_SLOTS];
extern HeroDef *HeroDefs[PACK_SLOTS + 1];
extern const HeroMakeFn PackMakes[PACK_SLOTS];

extern const int32_t JobVoice[PACK_VOICES];               // voice code of each voice name
extern const int8_t OffsetJob[PACK_VOICE_OFFSETS];        // default voice name of each offset

int32_t pack_heroes_count();
void pack_heroes_scan();
void slot_put(int32_t slot, int32_t pack);
int32_t pack_heroes_index(int32_t n);
int32_t pack_heroes_take(int32_t pack, const int32_t *wanted, int32_t wanted_count);
uint32_t slot_change_hash(const char *mod, const char *id, const uint8_t *json, size_t json_size,
                          const uint8_t *glb, size_t glb_size);
