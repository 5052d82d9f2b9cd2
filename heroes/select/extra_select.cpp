// Extra heroes on the character select: the window of packs on the cards, the players' choices
// and the select's 3-D hero.
#include "heroes/select/extra_select.h"

#include <cstdio>
#include <cstring>

#include "game/core/maths.h"
#include "game/load/dbase.h"
#include "heroes/make/bonus_heroes.h"
#include "heroes/play/extra_play.h"
#include "heroes/play/extra_which.h"
#include "heroes/make/pack_slots.h"
#include "platform/data/mods.h"
#include "platform/settings.h"

// The registry's answers and the players' tables of which hero each plays.
static const HeroDef *published(int32_t n)
{
    return n >= 1 && n <= PACK_SLOTS ? HeroDefs[n] : nullptr;
}

// p indexes the settings directly, without a range check; the callers here pass 0 to 3.
static int32_t named_in_settings(int32_t p)
{
    return settings()->extra_hero[p];
}

// The mesh-animation rows of hero n's made on-foot model file: the count at byte 64, the rows
// (24 bytes each) at the self-relative offset at byte 68; rows past the file are not counted.
static const MeshAnimRow *made_anim_rows(int32_t n, int32_t *count)
{
    *count = 0;
    if (n < 1 || n > PACK_SLOTS)
        return nullptr;
    const MadeFileSet &f = Made[n].kinds[KIND_FOOT];
    if (!f.model || f.model_length < 72)
        return nullptr;
    // Copied out with memcpy, so the file's bytes need no alignment for these two reads.
    int32_t rows = 0, at = 0;
    memcpy(&rows, f.model + 64, 4);
    memcpy(&at, f.model + 68, 4);
    // The offset counts from its own place at byte 68, so 4 means byte 72, the earliest start
    // accepted. The sum is taken in 64 bits because a large offset from the file would overflow
    // 32.
    int64_t start = 68 + (int64_t)at;
    if (rows <= 0 || start < 72 || start > f.model_length)
        return nullptr;
    // With 100 bytes of file and a start at 72, 28 bytes remain, which is room for one row: a
    // count of 5 in the file becomes 1. A start right at the end leaves no room and answers null.
    int64_t room = (f.model_length - start) / (int64_t)sizeof(MeshAnimRow);
    *count = (int32_t)(rows < room ? rows : room);
    // The rows point into the made file itself, so they last no longer than that file does, and
    // the caller must not free them.
    return *count ? (const MeshAnimRow *)(const void *)(f.model + start) : nullptr;
}

static const uint32_t *card_of(int32_t n, int32_t *width, int32_t *height)
{
    return bonus_heroes_card(n, width, height, nullptr);
}

static int made_files(int32_t n, const uint8_t **model, int32_t *model_length, const uint8_t **texture,
                      int32_t *texture_length)
{
    if (n < 1 || n > PACK_SLOTS || !bonus_heroes_have(n))
        return 0;
    const MadeFileSet &f = Made[n].kinds[KIND_FOOT];
    *model = f.model;
    *model_length = f.model_length;
    *texture = f.texture;
    *texture_length = f.texture_length;
    return f.model != nullptr;
}

static int32_t made_frame_top(int32_t n, int32_t anim, int32_t frame, float *top)
{
    const uint8_t *model, *texture;
    int32_t model_length, texture_length;
    ExtraShape s;
    if (!made_files(n, &model, &model_length, &texture, &texture_length) ||
        !shape_of(model, model_length, anim, frame, &s))
        return 0;
    *top = (float)s.top;
    return 1;
}

// Filled by position: the order must match the fields of ExtraSelectHooks, or a hook with a
// fitting signature could land in another's place unnoticed.
ExtraSelectHooks ExtraSelect = {
    extra_heroes_on, pack_heroes_count, pack_heroes_index, pack_heroes_take, mods_hero_id, published,
    bonus_heroes_have, bonus_heroes_bank, made_anim_rows, made_frame_top, named_in_settings, PlayerExtra, PlayerBase, card_of, made_files,
};

int32_t SelectCards;
const SubObject *SelectPortrait[SELECT_CARDS];
int32_t SelectHero[SELECT_CARDS];
// The first SelectBanks entries of SelectBank and SelectBankHero are in use and belong together
// index by index; their order means nothing. They list the model banks whose loading was begun
// here, which are the ones to release.
int32_t SelectBanks;
int32_t SelectBank[SELECT_MAX_BANKS];
int32_t SelectBankHero[SELECT_MAX_BANKS];
// Hero n's step list is row n - 1. The pointer handed out stays valid, but its words are rewritten
// when the same hero is asked for again.
static uint16_t SelectSteps[EXTRA_HEROES][SELECT_STEP_WORDS];

// Room for the 8 players' entries, 4 cards and 50 banks: 62 heroes at the most.
enum { WANTED_MAX = 8 + SELECT_CARDS + SELECT_MAX_BANKS };

static int32_t on()
{
    return ExtraSelect.on && ExtraSelect.on();
}

static int32_t is_hero(int32_t n)
{
    return n >= 1 && n <= EXTRA_HEROES;
}

static const HeroDef *def_of(int32_t n)
{
    return is_hero(n) && ExtraSelect.def ? ExtraSelect.def(n) : nullptr;
}

static int32_t made(int32_t n)
{
    return is_hero(n) && ExtraSelect.made && ExtraSelect.made(n);
}

// An empty card's 0 gives -1, which matches no place in the list.
static int32_t index_of(int32_t n)
{
    return n && ExtraSelect.index_of ? ExtraSelect.index_of(n) : -1;
}

static int32_t take(int32_t index, const int32_t *wanted, int32_t count)
{
    int32_t n = ExtraSelect.take ? ExtraSelect.take(index, wanted, count) : 0;
    return is_hero(n) ? n : 0;
}

static int32_t settings_extra(int32_t p)
{
    return ExtraSelect.settings_extra ? ExtraSelect.settings_extra(p) : 0;
}

static int32_t player_extra(int32_t p)
{
    return ExtraSelect.player_extra ? ExtraSelect.player_extra[p] : 0;
}

// The eight players' heroes: each player's choice, then each player's hero in the settings.
static int32_t players_wanted(int32_t *wanted)
{
    for (int32_t p = 0; p < 4; p++) {
        wanted[p] = player_extra(p);
        wanted[4 + p] = settings_extra(p);
    }
    return 8;
}

int32_t extra_heroes_total()
{
    if (!on() || !ExtraSelect.count)
        return 0;
    int32_t n = ExtraSelect.count();
    return n > 0 ? n : 0;
}

void extra_hero_pick(int32_t player, int32_t n)
{
    if (player < 0 || player > 3)
        return;
    if (ExtraSelect.player_extra)
        ExtraSelect.player_extra[player] = is_hero(n) ? n : 0;
    // A base chosen for an earlier hero must not carry over to the new one.
    if (ExtraSelect.player_base)
        ExtraSelect.player_base[player] = 0;
}

const char *extra_hero_name(int32_t n)
{
    const HeroDef *d = def_of(n);
    return d && d->name ? d->name : "";
}

int32_t extra_hero_available(int32_t n)
{
    return made(n);
}

int32_t extra_hero_prefer(int32_t n)
{
    const HeroDef *d = def_of(n);
    return d ? d->prefer : 0;
}

int32_t extra_hero_model(int32_t n)
{
    if (!is_hero(n) || !ExtraSelect.bank)
        return 0;
    int32_t bank = ExtraSelect.bank(n, KIND_FOOT);
    // The result indexes HeroModelBank, so an entry outside the table counts as none.
    return bank > 0 && bank < HeroModelCount ? bank : 0;
}

int32_t extra_hero_named(const char *id)
{
    if (!id)
        return 0;
    for (int32_t n = 1; n <= EXTRA_HEROES; n++) {
        const HeroDef *d = def_of(n);
        if (d && d->id && strcmp(d->id, id) == 0)
            return n;
    }
    int32_t count = ExtraSelect.count ? ExtraSelect.count() : 0;
    for (int32_t i = 0; i < count; i++) {
        const char *pack = ExtraSelect.pack_id ? ExtraSelect.pack_id(i) : nullptr;
        if (pack && strcmp(pack, id) == 0) {
            // The wanted list holds just the players' heroes here; the cards' heroes are not in
            // it.
            int32_t wanted[8];
            return take(i, wanted, players_wanted(wanted));
        }
    }
    return 0;
}

void extra_heroes_select_enter(SubObject *const *portraits, int32_t count)
{
    SelectCards = 0;
    for (int32_t i = 0; i < count && i < SELECT_CARDS; i++) {
        SelectPortrait[i] = portraits ? portraits[i] : nullptr;
        SelectHero[i] = 0;
        SelectCards++;
    }
}

// Releases entry i and fills the gap with the last one, so the order changes. A loop that releases
// while it walks must therefore run from the end down: the entry moved into i has then already
// been looked at.
static void bank_release(int32_t i)
{
    int32_t bank = SelectBank[i];
    if (bank > 0 && bank < HeroModelCount)
        dbase_release(&HeroModelBank[bank]);
    SelectBanks--;
    SelectBank[i] = SelectBank[SelectBanks];
    SelectBankHero[i] = SelectBankHero[SelectBanks];
}

void extra_heroes_select_leave()
{
    SelectCards = 0;
    while (SelectBanks > 0)
        bank_release(SelectBanks - 1);
}

// A hero still wanted: played or named by a player, or shown on a card.
static int32_t still_wanted(int32_t n)
{
    for (int32_t p = 0; p < 4; p++)
        if (player_extra(p) == n || settings_extra(p) == n)
            return 1;
    for (int32_t i = 0; i < SelectCards; i++)
        if (SelectHero[i] == n)
            return 1;
    return 0;
}

static void bank_load(int32_t n)
{
    if (!made(n) || SelectBanks >= SELECT_MAX_BANKS)
        return;
    int32_t bank = extra_hero_model(n);
    if (!bank)
        return;
    for (int32_t i = 0; i < SelectBanks; i++)
        if (SelectBank[i] == bank)
            return;
    DbaseEntry *entry = &HeroModelBank[bank];
    // A model already there or on its way was not loaded by this list, so it isn't recorded, and
    // leaving the select won't release it.
    if (entry->pending || entry->model)
        return;
    dbase_asload_with_anims(entry, nullptr);
    SelectBank[SelectBanks] = bank;
    SelectBankHero[SelectBanks] = n;
    SelectBanks++;
}

// Does nothing while extra heroes are off, and out is then left untouched. Otherwise the order
// matters: cards outside the new window are emptied first, then banks nobody wants are released,
// and only then are packs taken and loaded.
int32_t extra_heroes_select_show(int32_t first, int32_t *out)
{
    if (!on())
        return 0;
    const int32_t total = extra_heroes_total(), cards = SelectCards;
    // Keeps the window inside the list: with 10 packs and 4 cards, 9 becomes 6. With 2 packs the
    // limit is -2, which the second check lifts to 0, leaving the last two cards empty.
    if (first < 0)
        first = 0;
    else if (first > total - cards)
        first = total - cards;
    if (first < 0)
        first = 0;
    for (int32_t i = 0; i < cards; i++) {
        int32_t at = index_of(SelectHero[i]);
        if (at < first || at > first + cards - 1)
            SelectHero[i] = 0;
    }
    for (int32_t i = SelectBanks - 1; i >= 0; i--)
        if (!still_wanted(SelectBankHero[i]))
            bank_release(i);
    for (int32_t i = 0; i < cards; i++) {
        // Built anew for each card, since the previous turn may have changed both the cards and
        // the banks.
        int32_t wanted[WANTED_MAX], count = players_wanted(wanted);
        for (int32_t k = 0; k < cards; k++)
            wanted[count++] = SelectHero[k];
        // When the window moves back, a newly taken hero can overwrite one whose own card comes
        // later in this loop; if its bank is listed here, it still counts as wanted.
        for (int32_t k = 0; k < SelectBanks; k++)
            wanted[count++] = SelectBankHero[k];
        int32_t hero = 0, shown = -1;
        for (int32_t k = 0; k < cards && shown < 0; k++)
            if (SelectHero[k] && index_of(SelectHero[k]) == first + i)
                shown = k;
        if (shown >= 0) {
            hero = SelectHero[shown];
            // Swaps the two cards, so the hero that stood on card i can still be found for a later
            // card. Moving from pack 0 to 1 with A B C D empties A's card, then B, C and D each
            // move down one and just the last card takes a new pack.
            SelectHero[shown] = SelectHero[i];
        } else if (first + i < total) {
            hero = take(first + i, wanted, count);
        }
        SelectHero[i] = hero;
        // An empty card's 0 is turned away there, because it is never made.
        bank_load(hero);
    }
    printf("extra heroes: on show from %d of %d:", first + 1, total);
    for (int32_t i = 0; i < cards; i++) {
        const char *id = SelectHero[i] && ExtraSelect.pack_id ? ExtraSelect.pack_id(index_of(SelectHero[i])) : nullptr;
        printf(" %s", id ? id : "-");
    }
    printf("\n");
    if (out)
        for (int32_t i = 0; i < cards; i++)
            out[i] = SelectHero[i];
    return first;
}

// The face animation of hero n's on-foot model: the one named by the definition's face move,
// else the first. -1 when the model has none.
static int32_t face_anim(int32_t n, int32_t *frames)
{
    int32_t count = 0;
    const MeshAnimRow *rows = made(n) && ExtraSelect.anim_rows ? ExtraSelect.anim_rows(n, &count) : nullptr;
    if (!rows || count <= 0)
        return -1;
    const HeroDef *d = def_of(n);
    // Stays at the first animation when the definition names no face move or no row's hash matches
    // it.
    int32_t anim = 0;
    if (d && d->face) {
        uint32_t hash = string_hash(d->face);
        for (int32_t i = 0; i < count; i++)
            if (rows[i].hash == hash) {
                anim = i;
                break;
            }
    }
    *frames = rows[anim].frames;
    return anim;
}

// Writes a flag word, one word a frame shown, then 0x8000 and 0, and returns the number of words.
// Animation 2 with 5 frames and 4 subframes steps by 2 and gives 0, 0x4100, 0x4102, 0x4104,
// 0x8000, 0: six words.
int32_t select_steps_make(uint16_t *out, int32_t anim, int32_t frames, int32_t subframes)
{
    // A frame number holds 7 bits: a damaged file's longer animation stops at its 128th frame.
    const int32_t c = frames > 128 ? 128 : frames > 1 ? frames : 1, step = subframes / 2 > 1 ? subframes / 2 : 1;
    int32_t k = 0;
    out[k++] = subframes < 2 ? 1 : 0;
    // The bound on k leaves two words for the ending, so the list fits SELECT_STEP_WORDS: 1 + 133
    // + 2 = 136.
    for (int32_t f = 0; f < c && k < 1 + 133; f += step)
        out[k++] = (uint16_t)(0x4000 | (anim & 31) << 7 | (f & 127));
    out[k++] = 0x8000;
    out[k++] = 0;
    return k;
}

const uint16_t *extra_hero_select_steps(int32_t n)
{
    int32_t frames = 0, anim = face_anim(n, &frames);
    if (anim < 0)
        return nullptr;
    const HeroDef *d = def_of(n);
    // An animation was found, so n has passed the 1 to 50 check and n - 1 is a valid row. The row
    // is cleared first, or a shorter list would leave the tail of an earlier one behind it.
    uint16_t *steps = SelectSteps[n - 1];
    memset(steps, 0, sizeof SelectSteps[0]);
    select_steps_make(steps, anim, frames, d ? d->kinds[0].subframes : 0);
    return steps;
}

// The top is a negative y, so a taller hero gets a smaller scale: -640 gives 39321. Shapes lower
// than 480 stop at 52428, and very tall ones at 8192.
int32_t select_scale_of(float top)
{
    // Written as a negated comparison so that a NaN from a model file also takes the default
    // instead of reaching the conversion to an integer.
    if (!(top < -100.0f))
        return 39321;
    int32_t scale = (int32_t)(25165440.0 / -(double)top);
    return scale < 8192 ? 8192 : scale > 52428 ? 52428 : scale;
}

int32_t extra_hero_select_scale(int32_t n)
{
    int32_t frames = 0, anim = face_anim(n, &frames);
    float top = 0.0f;
    // Measured on frame 0 of the same animation the step list plays; a hero that can't be measured
    // gets the default size.
    if (anim < 0 || !ExtraSelect.frame_top || !ExtraSelect.frame_top(n, anim, 0, &top))
        return 39321;
    return select_scale_of(top);
}
