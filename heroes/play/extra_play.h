// Extra heroes in a level: a player who plays an extra hero takes a base hero's place for the
// whole level (the rules, the hero slot, the actions and the computer player run as the base
// hero's), and only what is drawn and heard is the extra hero's.
//
// Level start (extra_start.cpp; the level framework calls them)
//   extra_heroes_assign ()        per player the extra hero the settings name (dropped with
//                                 "extra heroes: %s isn't there: ..." when not made) and the base
//                                 hero it stands in for: its preferred one when free, else the
//                                 first free 1..8, else 9; written to the player's hero bytes
//   extra_heroes_models ()        the level's model tables copied (ModelsFrom, FlagFrom) and the
//                                 hooks pointed at copies with the base heroes' entries swapped
//                                 for the extra heroes' banks; twice in a level changes nothing
//   swap_models (dest, source)    the copy and the swap of one table
//   extra_heroes_start ()         per player the play record with up to two variants (one per
//                                 model table), logged; the hero keeps the base hero's box
//   variant_start (player, v, id) -> 1 when the made model can stand in for game model id
//   extra_heroes_stop ()          save states dropped, every record freed and zeroed
//   extra_heroes_model_is (entry) 1 when the entry is an extra hero's bank (all animations load)
//   kind_of (id)                  the kind 0..10 of a game hero model id
// In play (extra_play.cpp, extra_points.cpp; the drawing, animation, point and sound code call
// them; every answer is the game's own unless a player's record is live)
//   playing (sub, &variant)       the live record whose hero the drawable shows, or null
//   extra_hero_dbase (sub, entry) -> the entry to draw; extra_hero_frame (sub, frame) -> frame;
//   extra_hero_shape (sub, frame, part, vertices)   may replace a morphed part's vertices;
//   extra_hero_bank (player, bank) -> the model bank the player's stand-in plays;
//   extra_hero_points, extra_hero_anim_key, extra_hero_sound (extra_hero.h)
// The podium (the base hero's podium moves played by an extra hero with its own podium model)
//   extra_hero_podium (player, &bank) -> that base hero (bank then the model), else 0
//   extra_hero_load (bank)        that model and all its animations asked to load
// The game reaches all of these through ExtraHeroCalls (game/core/extra_calls.h).
//   first_had (kind, clip text, made file, length, &hash, &first, &last) -> 1 when a name of the
//                                 clip text (alternatives split by spaces, NAME, NAME:A or
//                                 NAME:A-B) is an animation of the made file; first/last (may be
//                                 null) then the range times the kind's subframes, else -1
//   shape_of (file, length, anim, frame, &shape) -> 1 with the frame's lift, top and head centre
//   seq_length (list)             the steps a hero step list shows (at most 256 words read)
// Files in hand (extra_file.cpp): every read is bounded by the file's length
//   xf_anim_count, xf_anim (file, length, a, &frames, &hash), xf_anim_find (file, length, hash)
//   xf_point_list (file, length, frame) -> the point list of a sub-model or animation frame
//   xf_box_height (file, length)  the height of the first box of sub-model 1's (else the first
//                                 frame's) point list, 0 none
// Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "heroes/make/pack_slots.h"

struct DbaseEntry;
struct ShortVector;
struct SubObject;

enum {
    EXTRA_PLAYERS = 4,
    EXTRA_VARIANTS = 2,
    EXTRA_ANIMS = 32,
    EXTRA_SEQS = 72,
    EXTRA_POINT_BYTES = 508,
    EXTRA_NO_BASE = 9,
};

struct ExtraVariant {
    int32_t kind;             // the kind whose made model is drawn (0 when the asked one wasn't made)
    int32_t asked_kind;       // kind_of the game model id
    DbaseEntry *bank_entry;   // the extra hero's bank of the asked kind
    int32_t game_model;       // the base hero's model id in this level
    uint8_t *game_file;       // owned copy of the game model's file
    int32_t game_length;
    uint8_t *made_file;       // owned copy of the made model's file
    int32_t made_length;
    int32_t anim_count;       // the game model's mesh animations, at most 32
    int16_t made_anim[EXTRA_ANIMS], first[EXTRA_ANIMS], count[EXTRA_ANIMS], game_frames[EXTRA_ANIMS];
    int8_t loop[EXTRA_ANIMS], split[EXTRA_ANIMS]; // loop 0 stretch, 1 loop, 2 once; split 0 or 32
    int32_t current_anim, last_frame, anim_start;
    int16_t seq_anim[EXTRA_SEQS], seq_first[EXTRA_SEQS], seq_count[EXTRA_SEQS]; // seq_anim -1 unbound
    int8_t seq_loop[EXTRA_SEQS];
    int32_t current_seq;
    const uint16_t *last_step; // where in the step list the hero was at the last drawing
    int32_t seq_start, seq_length;
    int32_t height_ratio;     // 4096 x made height / game height
};

struct ExtraPlay {
    int32_t live;
    SubObject *object;        // the hero's drawable
    int32_t variant_count;
    ExtraVariant variants[EXTRA_VARIANTS];
    int16_t point_count, box_count;  // the attachment points given for the current frame
    uint8_t points[EXTRA_POINT_BYTES];
};

struct ExtraShape {
    int32_t lift;             // how far the made frame's lowest point is above the floor
    int32_t top;              // its smallest y
    int32_t head_x, head_z;   // mean x and z of the head band (top sixth)
};

extern ExtraPlay Play[EXTRA_PLAYERS];
extern uint8_t AnyPlaying;
extern uint16_t Models[10], FlagModels[10];
extern const uint16_t *ModelsFrom, *FlagFrom;
extern const char *const SeqNames[EXTRA_SEQS];

void extra_heroes_assign();
void extra_heroes_models();
void swap_models(uint16_t *dest, const uint16_t *source);
void extra_heroes_start();
DbaseEntry *extra_hero_dbase(const SubObject *sub, DbaseEntry *entry);
uint32_t extra_hero_frame(const SubObject *sub, uint32_t frame);
void extra_hero_shape(const SubObject *sub, uint32_t frame, const uint8_t *part, ShortVector *verts);
int32_t extra_hero_bank(int32_t player, int32_t bank);
int32_t extra_hero_podium(int32_t player, int32_t *bank);
void extra_hero_load(int32_t bank);
int32_t variant_start(int32_t player, ExtraVariant *v, int32_t id);
void extra_heroes_stop();
int32_t extra_heroes_model_is(const DbaseEntry *entry);
int32_t kind_of(int32_t id);

ExtraPlay *playing(const SubObject *sub, ExtraVariant **variant);
DbaseEntry *extra_hero_dbase(const SubObject *sub, DbaseEntry *entry);
uint32_t extra_hero_frame(const SubObject *sub, uint32_t frame);
void extra_hero_shape(const SubObject *sub, uint32_t frame, const uint8_t *part, ShortVector *verts);
int first_had(const HeroKindDef *kind, const char *clip, const uint8_t *made, int32_t length, uint32_t *hash,
              int32_t *first, int32_t *last);
int shape_of(const uint8_t *file, int32_t length, int32_t anim, int32_t frame, ExtraShape *out);
int32_t seq_length(const uint16_t *list);

int32_t xf_anim_count(const uint8_t *file, int32_t length);
int xf_anim(const uint8_t *file, int32_t length, int32_t a, int32_t *frames, uint32_t *hash);
int32_t xf_anim_find(const uint8_t *file, int32_t length, uint32_t hash);
const uint8_t *xf_point_list(const uint8_t *file, int32_t length, uint32_t frame);
int32_t xf_box_height(const uint8_t *file, int32_t length);
