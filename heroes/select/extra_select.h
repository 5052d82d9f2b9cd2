// Extra heroes on the character select: the packs the select offers, the window of them on its
// up to four pack cards (each shown pack taken into a slot, made when needed, on demand), the
// hero each player chose, the pick animation's step list and the size of the select's 3-D hero,
// and the look-up of a hero by pack id for the command line.
//
// What the select knows of the packs, the slots and the players it asks through ExtraSelect (a
// record of hooks the hero registry and the level start fill; a null hook answers "none"):
//   on ()                       extra heroes are on
//   count ()                    packs in the mods' hero list
//   index_of (n)                the list index of hero n's pack, -1 none
//   take (index, wanted, count) the hero 1..50 holding the list's pack index (taken into a slot
//                               and made when needed, keeping the wanted heroes' slots), 0 none
//   pack_id (index)             the list's pack id, null none
//   def (n)                     hero n's published definition, null none
//   made (n)                    hero n is made and extra heroes are on
//   bank (n, kind)              the asset entry of hero n's made model of a kind, 0 none
//   anim_rows (n, &count)       the mesh-animation rows of hero n's made on-foot model file
//   frame_top (n, anim, frame, &top) -> 1 with the smallest y of that frame's shape
//   settings_extra (p)          the extra hero the settings name for player p
//   player_extra, player_base   the players' tables (4 each) of the extra hero played and the base
//                               hero in whose place (PlayerExtra, PlayerBase)
//   card (n, &w, &h)            hero n's card picture (R, G, B, A bytes), null none
//   files (n, &model, &length, &texture, &length) -> 1 with hero n's made on-foot files
//
// Queries
//   extra_heroes_total ()       packs offered: count () while on, else 0
//   extra_hero_pick (p, n)      player p (0..3) plays hero n (1..50, else none); base chosen later
//   extra_hero_name (n)         the definition's name, "" none
//   extra_hero_available (n)    n is 1..50 and made
//   extra_hero_prefer (n)       the preferred base hero, 0 none
//   extra_hero_model (n)        the asset entry of the on-foot model, 0 none
//   extra_hero_named (id)       a published hero with that id (1..50 in order), else the first
//                               listed pack with it taken into a slot; 0 none
// The select's cards
//   extra_heroes_select_enter (portraits, count)   up to 4 cards, each with its portrait's drawable
//   extra_heroes_select_show (first, out) -> the first pack index shown (out: the cards' heroes)
//   extra_heroes_select_leave ()                    no cards; the select's loaded banks released
//   extra_hero_select_steps (n) -> the pick animation's 136 words, null none
//   extra_hero_select_scale (n) -> the 3-D hero's scale (4096 = 1.0)
//   select_steps_make (out, anim, frames, subframes), select_scale_of (top): the arithmetic of both
// State (read by the pictures): SelectCards, SelectPortrait[4], SelectHero[4]; SelectBanks with
// SelectBank[50] and SelectBankHero[50]. Game thread only.
#pragma once
#include <cstdint>

struct HeroDef;
struct MeshAnimRow;
struct SubObject;

enum { SELECT_CARDS = 4, SELECT_MAX_BANKS = 50, SELECT_STEP_WORDS = 136, EXTRA_HEROES = 50 };

struct ExtraSelectHooks {
    int32_t (*on)();
    int32_t (*count)();
    int32_t (*index_of)(int32_t n);
    int32_t (*take)(int32_t index, const int32_t *wanted, int32_t count);
    const char *(*pack_id)(int32_t index);
    const HeroDef *(*def)(int32_t n);
    int32_t (*made)(int32_t n);
    int32_t (*bank)(int32_t n, int32_t kind);
    const MeshAnimRow *(*anim_rows)(int32_t n, int32_t *count);
    int32_t (*frame_top)(int32_t n, int32_t anim, int32_t frame, float *top);
    int32_t (*settings_extra)(int32_t p);
    int32_t *player_extra;
    int32_t *player_base;
    const uint32_t *(*card)(int32_t n, int32_t *width, int32_t *height);
    int (*files)(int32_t n, const uint8_t **model, int32_t *model_length, const uint8_t **texture,
                 int32_t *texture_length);
};

extern ExtraSelectHooks ExtraSelect;

extern int32_t SelectCards;
extern const SubObject *SelectPortrait[SELECT_CARDS];
extern int32_t SelectHero[SELECT_CARDS];
extern int32_t SelectBanks;
extern int32_t SelectBank[SELECT_MAX_BANKS];
extern int32_t SelectBankHero[SELECT_MAX_BANKS];

int32_t extra_heroes_total();
void extra_hero_pick(int32_t player, int32_t n);
const char *extra_hero_name(int32_t n);
int32_t extra_hero_available(int32_t n);
int32_t extra_hero_prefer(int32_t n);
int32_t extra_hero_model(int32_t n);
int32_t extra_hero_named(const char *id);

void extra_heroes_select_enter(SubObject *const *portraits, int32_t count);
int32_t extra_heroes_select_show(int32_t first, int32_t *out);
void extra_heroes_select_leave();
const uint16_t *extra_hero_select_steps(int32_t n);
int32_t extra_hero_select_scale(int32_t n);
int32_t select_steps_make(uint16_t *out, int32_t anim, int32_t frames, int32_t subframes);
int32_t select_scale_of(float top);
