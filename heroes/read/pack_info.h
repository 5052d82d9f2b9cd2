// A hero pack's hero.json as the game reads it: the record HeroPackInfo, its
// pose adjustments PackAdjust, and the name tables that every part of the
// extra heroes shares (kinds of mode, eases, base heroes, voices).
//
// Reading
//   pack_info_read(text, length, info, error, size)
//                              fills *info (zeroed first) from the bytes of hero.json (no
//                              closing zero needed); 1 when the pack is usable, else 0 and
//                              the reason in error (cut to size; none when error is null or
//                              size is 0): "ITS HERO.JSON ISN'T JSON", "... IS FOR A NEWER
//                              GAME" or "... HAS NO ID"; a refused record stays filled as
//                              far as it was read. Wrong types and out-of-range numbers never
//                              refuse: they give the defaults and clamps of the fields below
//   pack_adjusts_read(text, length, adjusts, capacity, error, size)
//                              the "adjust" list of any JSON text whose root is an object:
//                              how many were stored (0..capacity), or -1 with "IT ISN'T JSON
//                              WITH AN ADJUST LIST"
//   read_adjusts(list, adjusts, capacity)
//                              the valid entries of an array node as PackAdjust records, at
//                              most capacity; 0 for a missing node or one that isn't an array
//   hero_number(node)          1..8 from a number (rounded, 0..8 kept) or a base hero's name
//                              (any case); 0 for anything else or none
//
// Names (all matched without regard to ASCII case)
//   pack_kind_named(name)      kind 0..10 of a hero.json key, -1 for none or an unknown word
//   pack_kind_name(kind)       the key of a kind, "" beyond 10
//   pack_kind_phrase(kind)     the words logs use for a kind ("on foot"), "" beyond 10
//   pack_ease_named(name)      ease 0..7, -1 for none or an unknown word
//   pack_ease_name(ease)       the ease's name, "smooth" beyond 7
#pragma once
#include <cstddef>
#include <cstdint>

struct JsonNode;

enum {
    PACK_KINDS = 11,           // kinds of mode, numbered as KindNames
    PACK_STANDS = 48,          // moves bound per kind
    PACK_ADJUSTS = 1024,       // pose adjustments kept per pack
    PACK_VOICE_OFFSETS = 26,   // the game's hero-sound offsets 0..25
    PACK_VOICES = 8,           // PackVoiceJobs
    PACK_EASES = 8,            // EaseNames
    PACK_HEROES = 8,           // base heroes 1..8
    PACK_JSON_LIMIT = 262144,  // the most bytes of hero.json a caller reads
};

enum { KIND_FOOT, KIND_POLAR, KIND_POGO, KIND_BALL, KIND_TANK, KIND_RACE, KIND_SPLASH, KIND_MALLET,
       KIND_DINO, KIND_KEGS, KIND_WARP };

enum { EASE_SMOOTH, EASE_LINEAR, EASE_SLOW_START, EASE_SLOW_FINISH, EASE_SUDDEN, EASE_OVERSHOOT,
       EASE_BOUNCE, EASE_WOBBLE };

// Stand loop words.
enum { STAND_STRETCH = 0, STAND_LOOP = 1, STAND_ONCE = 2 };

extern const char *const KindNames[PACK_KINDS];     // "foot" .. "warp"
extern const char *const KindLogNames[PACK_KINDS];  // "on foot" .. "on the podium"
extern const char *const EaseNames[PACK_EASES];     // "smooth" .. "wobble"
extern const char *const PackHeroNames[PACK_HEROES + 1]; // [0] "", then "zibbo" .. "temba"
extern const char *const PackVoiceJobs[PACK_VOICES];     // "name" .. "fire"; files "voice_%s.wav"

// One move of a kind: which clip (or clips) of hero.glb plays for a game move.
struct PackStand {
    char move[48];
    char clip[48];
    int32_t loop;      // STAND_LOOP, STAND_ONCE, or 0: stretched over the game's animation
};

// One kind of mode's settings.
struct PackKindInfo {
    PackStand stands[PACK_STANDS];
    int32_t stand_count;       // 0..48
    char otherwise[48];        // the move standing in for a missing one; "" when not given
    int32_t keep_lift;         // 0..4096 (4096 = all) of the height above the floor kept
    int32_t like;              // 0..8, the base hero whose behaviour this kind copies
    int32_t subframes;         // 1..4 made frames per game frame
    int32_t template_hero;     // 0..8 overriding the pack's template hero, -1 "own"
    int32_t no_fit;            // 1 when the kind says "fit": false
};

// One pose adjustment.
struct PackAdjust {
    int32_t kind;              // 0..10
    char move[32];             // a move of that kind, or "*" for every move
    char bone[32];             // a node of hero.glb
    int32_t at;                // first frame, -1 every frame
    int32_t until;             // last frame, at..100000 (at itself when at is larger)
    int32_t spread;            // 0..200 frames of fading in and out
    int32_t ease;              // 0..7
    int32_t blend;             // 1: blends into the next one for the same kind, move and bone
    float turn[3];             // degrees about x, y, z, each -360..360
    float reach[3];            // each -1000..1000
    float scale[3];            // the scale minus 1, each -1..9
};

// One pack's hero.json.
struct HeroPackInfo {
    char name[32];             // upper case
    char id[32];               // never empty once accepted
    int32_t format;            // 1
    int32_t prefer;            // 1..8, the base hero it prefers to replace
    int32_t height;            // 200..900 world units
    int32_t template_hero;     // 1..8, whose fitting templates the pack uses
    int32_t has_template;      // 1 when the file named the template hero
    PackKindInfo kinds[PACK_KINDS];
    int32_t voices[PACK_VOICE_OFFSETS]; // -1 not given, 0 "none", 1 another word,
                                        // 2..9 voice 0..7 plus 2
    char face[48];             // the face picture's move, "BREATHE" by default
    float face_turn;           // degrees
    float face_head;           // share of the height framed from the top; 0 the default
    PackAdjust adjusts[PACK_ADJUSTS];
    int32_t adjust_count;      // 0..1024
};

int32_t pack_info_read(const void *text, size_t length, HeroPackInfo *info, char *error,
                       size_t error_size);
int32_t pack_adjusts_read(const void *text, size_t length, PackAdjust *adjusts, int32_t capacity,
                          char *error, size_t error_size);
int32_t read_adjusts(const JsonNode *list, PackAdjust *adjusts, int32_t capacity);
int32_t hero_number(const JsonNode *node);

int32_t pack_kind_named(const char *name);
const char *pack_kind_name(int32_t kind);
const char *pack_kind_phrase(int32_t kind);
int32_t pack_ease_named(const char *name);
const char *pack_ease_name(int32_t ease);
