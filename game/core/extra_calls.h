// The calls the game makes into the extra heroes of hero packs (heroes/), which sit above the
// whole game: one table, ExtraHeroCalls, which heroes/ fills at start-up (extra_heroes_hook_up,
// heroes/play/extra_hooks.h). It lives at the bottom of the house because its lowest callers, the
// mods' files (platform/data/modfiles.cpp), are below the sound and the drawing layers. Call through
// the extra_call_* functions below: an entry left empty (a program or test without the extra
// heroes) answers as the game does while no player plays an extra hero.
//
// The modes' rules and the hero code
//   of (player)                 the extra hero 1..50 player 0..3 plays in a base hero's place; 0
//   voice (n, code)             extra hero n's own voice `code` (2 laugh .. 9); nothing
//   like (player, hero)         the hero whose behaviour rules use; hero
//   looks (player, hero)        the hero whose looks the effects use; hero
//   bank (player, bank)         the model bank an extra hero's stand-in plays; bank
// The level's start and end
//   assign (), models (), start (), stop ()   nothing
//   model_is (entry)            1 when the entry is an extra hero's bank; 0
// Models, points and pictures
//   anim_key (entry, hash)      the hash to look up among the entry's animations; hash
//   points (sub, &list)         1 with the point list of a drawn extra hero; 0, list untouched
//   dbase (sub, entry)          the entry to draw; entry
//   frame (sub, frame)          the frame to draw; frame
//   shape (sub, frame, part, vertices)   may replace a morphed part's vertices; nothing
//   face (image, w, h), menu_portrait (image, w, h), portrait (sub, w, h)
//                               the texture of an extra hero's picture; null (the game's own)
// The character select and the podium
//   total ()                    packs offered; 0
//   pick (player, n)            player plays hero n; nothing
//   available (n), prefer (n), model (n), select_scale (n); 0
//   select_steps (n)            the pick animation's step list; null
//   select_enter (portraits, count), select_leave (); nothing
//   select_show (first, out)    the first pack index shown; 0, out untouched
//   podium (player, &bank)      the base hero whose podium moves the extra hero plays; 0
//   load (bank)                 that model and its animations asked to load; nothing
// The mods
//   files ()                    the hero packs' files lent to the archive; nothing
// Game thread only.
#pragma once
#include <cstdint>

struct DbaseEntry;
struct GfxTexRect;
struct PointList;
struct ShortVector;
struct SubObject;

struct ExtraHeroCallsRecord {
    int32_t (*of)(int32_t player);
    void (*voice)(int32_t n, int32_t code);
    int32_t (*like)(int32_t player, int32_t hero);
    int32_t (*looks)(int32_t player, int32_t hero);
    int32_t (*bank)(int32_t player, int32_t bank);
    void (*assign)();
    void (*models)();
    void (*start)();
    void (*stop)();
    int32_t (*model_is)(const DbaseEntry *entry);
    uint32_t (*anim_key)(const DbaseEntry *entry, uint32_t hash);
    int (*points)(const SubObject *sub, PointList **out);
    DbaseEntry *(*dbase)(const SubObject *sub, DbaseEntry *entry);
    uint32_t (*frame)(const SubObject *sub, uint32_t frame);
    void (*shape)(const SubObject *sub, uint32_t frame, const uint8_t *part, ShortVector *verts);
    const GfxTexRect *(*face)(int32_t image, int32_t w, int32_t h);
    const GfxTexRect *(*menu_portrait)(int32_t image, int32_t w, int32_t h);
    const GfxTexRect *(*portrait)(const SubObject *sub, int32_t w, int32_t h);
    int32_t (*total)();
    void (*pick)(int32_t player, int32_t n);
    int32_t (*available)(int32_t n);
    int32_t (*prefer)(int32_t n);
    int32_t (*model)(int32_t n);
    int32_t (*select_scale)(int32_t n);
    const uint16_t *(*select_steps)(int32_t n);
    void (*select_enter)(SubObject *const *portraits, int32_t count);
    int32_t (*select_show)(int32_t first, int32_t *out);
    void (*select_leave)();
    int32_t (*podium)(int32_t player, int32_t *bank);
    void (*load)(int32_t bank);
    void (*files)();
};
// Filled at start-up before the overlay sections are copied, so a restart puts it back filled.
extern ExtraHeroCallsRecord ExtraHeroCalls;

int32_t extra_call_of(int32_t player);
void extra_call_voice(int32_t n, int32_t code);
int32_t extra_call_like(int32_t player, int32_t hero);
int32_t extra_call_looks(int32_t player, int32_t hero);
int32_t extra_call_bank(int32_t player, int32_t bank);
void extra_call_assign();
void extra_call_models();
void extra_call_start();
void extra_call_stop();
int32_t extra_call_model_is(const DbaseEntry *entry);
uint32_t extra_call_anim_key(const DbaseEntry *entry, uint32_t hash);
int extra_call_points(const SubObject *sub, PointList **out);
DbaseEntry *extra_call_dbase(const SubObject *sub, DbaseEntry *entry);
uint32_t extra_call_frame(const SubObject *sub, uint32_t frame);
void extra_call_shape(const SubObject *sub, uint32_t frame, const uint8_t *part, ShortVector *verts);
const GfxTexRect *extra_call_face(int32_t image, int32_t w, int32_t h);
const GfxTexRect *extra_call_menu_portrait(int32_t image, int32_t w, int32_t h);
const GfxTexRect *extra_call_portrait(const SubObject *sub, int32_t w, int32_t h);
int32_t extra_call_total();
void extra_call_pick(int32_t player, int32_t n);
int32_t extra_call_available(int32_t n);
int32_t extra_call_prefer(int32_t n);
int32_t extra_call_model(int32_t n);
int32_t extra_call_select_scale(int32_t n);
const uint16_t *extra_call_select_steps(int32_t n);
void extra_call_select_enter(SubObject *const *portraits, int32_t count);
int32_t extra_call_select_show(int32_t first, int32_t *out);
void extra_call_select_leave();
int32_t extra_call_podium(int32_t player, int32_t *bank);
void extra_call_load(int32_t bank);
void extra_call_files();
