// The game's calls into the extra heroes, through the table heroes/ fills at start-up. Each
// empty entry answers what the game does while no player plays an extra hero.
#include "game/core/extra_calls.h"

#include "game/core/ovlsection.h"

// Forwards each game call to the matching function pointer in ExtraHeroCalls, or gives a neutral
// answer when that pointer is null. The table has static storage, so entries nobody fills start
// null, and each wrapper tests just its own entry, which lets a partly filled table work. Calls
// that return nothing then do nothing, calls that adjust a value hand their input back, and
// queries answer 0 or null, apart from the select scale's fixed number. Callers therefore need not
// test the table first.
OVL_GAME ExtraHeroCallsRecord ExtraHeroCalls;

int32_t extra_call_of(int32_t player) { return ExtraHeroCalls.of ? ExtraHeroCalls.of(player) : 0; }

void extra_call_voice(int32_t n, int32_t code)
{
    if (ExtraHeroCalls.voice)
        ExtraHeroCalls.voice(n, code);
}

// The fallback is the hero passed in, not 0: with the entry empty, player 2 and hero 5 give 5, so
// the result can be used without asking whether an extra hero is in play.
int32_t extra_call_like(int32_t player, int32_t hero)
{
    return ExtraHeroCalls.like ? ExtraHeroCalls.like(player, hero) : hero;
}

int32_t extra_call_looks(int32_t player, int32_t hero)
{
    return ExtraHeroCalls.looks ? ExtraHeroCalls.looks(player, hero) : hero;
}

int32_t extra_call_bank(int32_t player, int32_t bank)
{
    return ExtraHeroCalls.bank ? ExtraHeroCalls.bank(player, bank) : bank;
}

void extra_call_assign()
{
    if (ExtraHeroCalls.assign)
        ExtraHeroCalls.assign();
}

void extra_call_models()
{
    if (ExtraHeroCalls.models)
        ExtraHeroCalls.models();
}

void extra_call_start()
{
    if (ExtraHeroCalls.start)
        ExtraHeroCalls.start();
}

void extra_call_stop()
{
    if (ExtraHeroCalls.stop)
        ExtraHeroCalls.stop();
}

int32_t extra_call_model_is(const DbaseEntry *entry)
{
    return ExtraHeroCalls.model_is ? ExtraHeroCalls.model_is(entry) : 0;
}

uint32_t extra_call_anim_key(const DbaseEntry *entry, uint32_t hash)
{
    return ExtraHeroCalls.anim_key ? ExtraHeroCalls.anim_key(entry, hash) : hash;
}

// The fallback leaves *out unwritten, so a caller must test for a non-zero result before it reads
// the list.
int extra_call_points(const SubObject *sub, PointList **out)
{
    return ExtraHeroCalls.points ? ExtraHeroCalls.points(sub, out) : 0;
}

DbaseEntry *extra_call_dbase(const SubObject *sub, DbaseEntry *entry)
{
    return ExtraHeroCalls.dbase ? ExtraHeroCalls.dbase(sub, entry) : entry;
}

uint32_t extra_call_frame(const SubObject *sub, uint32_t frame)
{
    return ExtraHeroCalls.frame ? ExtraHeroCalls.frame(sub, frame) : frame;
}

// With the entry empty the vertices stay as the caller filled them, so verts must be complete
// before the call.
void extra_call_shape(const SubObject *sub, uint32_t frame, const uint8_t *part, ShortVector *verts)
{
    if (ExtraHeroCalls.shape)
        ExtraHeroCalls.shape(sub, frame, part, verts);
}

const GfxTexRect *extra_call_face(int32_t image, int32_t w, int32_t h)
{
    return ExtraHeroCalls.face ? ExtraHeroCalls.face(image, w, h) : nullptr;
}

const GfxTexRect *extra_call_menu_portrait(int32_t image, int32_t w, int32_t h)
{
    return ExtraHeroCalls.menu_portrait ? ExtraHeroCalls.menu_portrait(image, w, h) : nullptr;
}

const GfxTexRect *extra_call_portrait(const SubObject *sub, int32_t w, int32_t h)
{
    return ExtraHeroCalls.portrait ? ExtraHeroCalls.portrait(sub, w, h) : nullptr;
}

int32_t extra_call_total() { return ExtraHeroCalls.total ? ExtraHeroCalls.total() : 0; }

void extra_call_pick(int32_t player, int32_t n)
{
    if (ExtraHeroCalls.pick)
        ExtraHeroCalls.pick(player, n);
}

int32_t extra_call_available(int32_t n) { return ExtraHeroCalls.available ? ExtraHeroCalls.available(n) : 0; }

int32_t extra_call_prefer(int32_t n) { return ExtraHeroCalls.prefer ? ExtraHeroCalls.prefer(n) : 0; }

int32_t extra_call_model(int32_t n) { return ExtraHeroCalls.model ? ExtraHeroCalls.model(n) : 0; }

// Unlike the queries around it, this falls back to a non-zero number, so a 0 can come only from a
// filled entry.
int32_t extra_call_select_scale(int32_t n)
{
    // 39321: the scale the select gives a hero whose face it can't measure
    return ExtraHeroCalls.select_scale ? ExtraHeroCalls.select_scale(n) : 39321;
}

const uint16_t *extra_call_select_steps(int32_t n)
{
    return ExtraHeroCalls.select_steps ? ExtraHeroCalls.select_steps(n) : nullptr;
}

void extra_call_select_enter(SubObject *const *portraits, int32_t count)
{
    if (ExtraHeroCalls.select_enter)
        ExtraHeroCalls.select_enter(portraits, count);
}

int32_t extra_call_select_show(int32_t first, int32_t *out)
{
    return ExtraHeroCalls.select_show ? ExtraHeroCalls.select_show(first, out) : 0;
}

void extra_call_select_leave()
{
    if (ExtraHeroCalls.select_leave)
        ExtraHeroCalls.select_leave();
}

// An empty entry answers 0 and leaves *bank unwritten, so bank needs a value beforehand or a check
// of the result.
int32_t extra_call_podium(int32_t player, int32_t *bank)
{
    return ExtraHeroCalls.podium ? ExtraHeroCalls.podium(player, bank) : 0;
}

void extra_call_load(int32_t bank)
{
    if (ExtraHeroCalls.load)
        ExtraHeroCalls.load(bank);
}

void extra_call_files()
{
    if (ExtraHeroCalls.files)
        ExtraHeroCalls.files();
}
