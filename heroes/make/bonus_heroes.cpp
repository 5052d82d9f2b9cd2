// The bonus-hero registry. Each hero is made at most once until its pack slot changes (then
// bonus_heroes_forget makes it untried again); its files are owned here and only lent to the
// archive, which the mods layer clears before every bonus_heroes_files, so lending runs on
// every call, also for heroes tried before. The card and the voices belong to the pack slot.
#include "heroes/make/bonus_heroes.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "heroes/play/extra_hero.h"
#include "platform/data/archive.h"
#include "platform/data/mods.h"
#include "platform/settings.h"

// Makes each hero's files through its HeroDef, keeps them in Made and lends them to the archive's
// rows. hero_files is where making happens: Tried records the attempt and BonusHave its success,
// and bonus_heroes_forget takes both back. The getters read the same three arrays, indexed by slot
// from 1. Textures and models are handed out as copies the caller owns, the card as a pointer into
// the registry's data.
MadeFiles Made[PACK_SLOTS + 1];
int32_t BonusHave[PACK_SLOTS + 1];
int32_t Tried[PACK_SLOTS + 1];

namespace {

uint16_t Laughing = 0xFFFF; // the voice that laugh and name lines share

bool hero_ok(int32_t n)
{
    return n >= 1 && n <= PACK_SLOTS;
}

bool kind_ok(int32_t k)
{
    return k >= 0 && k < PACK_KINDS;
}

// Frees just the kinds' textures and models. The card and voices are dropped by the memset without
// being freed, since the slot owns them.
void free_files(MadeFiles &m)
{
    for (MadeFileSet &f : m.kinds) {
        std::free(f.texture);
        std::free(f.model);
    }
    std::memset(&m, 0, sizeof m);
}

// The made kind k of hero n, or kind 0 when k was not made; null when the hero was not made.
const MadeFileSet *made_or_foot(int32_t n, int32_t k)
{
    if (!hero_ok(n) || !kind_ok(k) || !BonusHave[n] || !extra_heroes_on())
        return nullptr;
    const MadeFileSet *f = &Made[n].kinds[k];
    // Texture and model are taken from one set, so a kind that falls back to the on-foot model
    // gets the on-foot texture with it.
    if (!f->model)
        f = &Made[n].kinds[KIND_FOOT];
    return f->model ? f : nullptr;
}

uint8_t *copy_of(const uint8_t *data, int32_t size)
{
    if (!data || size <= 0)
        return nullptr;
    uint8_t *c = (uint8_t *)std::malloc((size_t)size);
    if (c)
        std::memcpy(c, data, (size_t)size);
    return c;
}

// The dumps written while this hero was made get their kinds' names; the rest are removed.
void name_dumps(int32_t n, const char *id)
{
    const char *folder = bonus_heroes_dump_folder();
    if (!folder)
        return;
    for (int32_t d = 0; d < DumpCount && d < MADE_DUMPS; d++) {
        int32_t kind = -1;
        // A dump is matched by the address of the model it was written from, so this must run
        // while the made models are still held.
        for (int32_t k = 0; k < PACK_KINDS && kind < 0; k++)
            if (Made[n].kinds[k].model && Dumps[d].file == Made[n].kinds[k].model)
                kind = k;
        if (kind < 0) {
            SDL_RemovePath(Dumps[d].path);
            continue;
        }
        char to[1024];
        int len = std::snprintf(to, sizeof to, "%s/%s_%s.hpv", folder, id, pack_kind_name(kind));
        // snprintf returns the length it needed, so a result of 1024 or more means the path was
        // cut, and the dump is dropped.
        if (len <= 0 || len >= (int)sizeof to) {
            SDL_RemovePath(Dumps[d].path);
            continue;
        }
        // An older dump of that name goes first, so it can't block the rename.
        SDL_RemovePath(to);
        if (!SDL_RenamePath(Dumps[d].path, to))
            SDL_RemovePath(Dumps[d].path);
    }
    DumpCount = 0;
}

// With kinds A and B made and C not, the line ends "a model A, B; none C".
void log_made(int32_t n, const char *id)
{
    std::printf("bonus heroes: %s is made: a model", id);
    int32_t shown = 0;
    for (int32_t k = 0; k < PACK_KINDS; k++)
        if (Made[n].kinds[k].model)
            std::printf("%s %s", shown++ ? "," : "", pack_kind_phrase(k));
    int32_t missing = 0;
    for (int32_t k = 0; k < PACK_KINDS; k++)
        if (!Made[n].kinds[k].model)
            std::printf("%s %s", missing++ ? "," : "; none", pack_kind_phrase(k));
    std::printf("\n");
}

} // namespace

// On when one of the four players has an extra hero, the setting is on or the mods bring heroes.
// The getters ask on each call, so switching off hides made heroes without freeing them.
int32_t extra_heroes_on()
{
    const Settings *s = settings();
    for (int32_t p = 0; p < 4; p++)
        if (s->extra_hero[p])
            return 1;
    return s->extra_heroes || mods_heroes_count() > 0;
}

void bonus_heroes_files()
{
    if (!extra_heroes_on())
        return;
    pack_heroes_scan();
    for (int32_t n = 1; n <= PACK_SLOTS; n++)
        hero_files(n);
}

void hero_files(int32_t n)
{
    if (!hero_ok(n))
        return;
    if (!Tried[n]) {
        // Set before the attempt, so a hero that fails isn't made again on each call, only after
        // bonus_heroes_forget.
        Tried[n] = 1;
        std::memset(&Made[n], 0, sizeof Made[n]);
        const HeroDef *def = HeroDefs[n];
        // A hero without an on-foot model counts as failed even if other kinds were made, because
        // missing kinds fall back to that one.
        if (def && def->make && def->make(&Made[n]) && Made[n].kinds[KIND_FOOT].model) {
            BonusHave[n] = 1;
            name_dumps(n, def->id);
            log_made(n, def->id);
        } else {
            // The maker may have stopped halfway, so whatever it left is freed. An empty slot ends
            // here too, without a log line.
            free_files(Made[n]);
            if (def)
                std::printf("bonus heroes: %s isn't made (its pack)\n", def->id);
        }
    }
    // Runs for failed heroes and missing kinds as well, lending null so that their rows hold
    // nothing from here.
    for (int32_t k = 0; k < PACK_KINDS; k++) {
        const MadeFileSet &f = Made[n].kinds[k];
        const bool lend = BonusHave[n] && f.model;
        archive_lend(bonus_heroes_row(n, k), lend ? f.texture : nullptr, lend ? f.texture_length : 0);
        archive_lend(bonus_heroes_row(n, k) + 1, lend ? f.model : nullptr, lend ? f.model_length : 0);
    }
}

void bonus_heroes_make_one(int32_t n)
{
    if (!hero_ok(n))
        return;
    // The files are lent before the archive is laid out, so the layout can take them in.
    hero_files(n);
    archive_lay_out();
}

void bonus_heroes_forget(int32_t n)
{
    if (!hero_ok(n))
        return;
    // The rows are cleared before the files are freed, or the archive would be left holding freed
    // memory.
    for (int32_t k = 0; k < PACK_KINDS; k++) {
        archive_lend(bonus_heroes_row(n, k), nullptr, 0);
        archive_lend(bonus_heroes_row(n, k) + 1, nullptr, 0);
    }
    free_files(Made[n]);
    BonusHave[n] = 0;
    Tried[n] = 0;
    extra_hero_forget_pictures(n);
}

int32_t bonus_heroes_have(int32_t n)
{
    return hero_ok(n) && BonusHave[n] && extra_heroes_on();
}

// No fallback here: a kind that is only served by the on-foot model answers 0.
int32_t bonus_heroes_made(int32_t n, int32_t k)
{
    return hero_ok(n) && BonusHave[n] && kind_ok(k) && extra_heroes_on() && Made[n].kinds[k].model;
}

int32_t bonus_heroes_bank(int32_t n, int32_t k)
{
    if (!kind_ok(k) || !hero_ok(n))
        return 0;
    // Only a hero already made is sent to its on-foot entry for a missing kind; one not made yet
    // keeps the entry of the kind asked for.
    if (BonusHave[n] && !Made[n].kinds[k].model)
        return bonus_heroes_entry(n, KIND_FOOT);
    return bonus_heroes_entry(n, k);
}

uint8_t *bonus_heroes_texture(int32_t n, int32_t k, int32_t *size)
{
    // Zeroed first, so the size is 0 on every path that returns null.
    if (size)
        *size = 0;
    const MadeFileSet *f = made_or_foot(n, k);
    uint8_t *c = f ? copy_of(f->texture, f->texture_length) : nullptr;
    if (c && size)
        *size = f->texture_length;
    return c;
}

uint8_t *bonus_heroes_model(int32_t n, int32_t k)
{
    const MadeFileSet *f = made_or_foot(n, k);
    return f ? copy_of(f->model, f->model_length) : nullptr;
}

// The sizes are written even without a card, as 0. The pointer is not a copy, so the caller must
// not free it.
const uint32_t *bonus_heroes_card(int32_t n, int32_t *width, int32_t *height, int32_t *height2)
{
    const bool there = hero_ok(n) && BonusHave[n] && extra_heroes_on() && Made[n].card;
    if (width)
        *width = there ? Made[n].card_width : 0;
    if (height)
        *height = there ? Made[n].card_height : 0;
    if (height2)
        *height2 = there ? Made[n].card_height2 : 0;
    return there ? Made[n].card : nullptr;
}

void bonus_heroes_voice(int32_t n, int32_t code)
{
    if (!hero_ok(n) || !BonusHave[n] || code < 2 || code > 9 || !extra_heroes_on())
        return;
    // Codes 2 and 8 share one Laughing word; the others pass none.
    hm_play(&Made[n].voices[code], code == 2 || code == 8 ? &Laughing : nullptr);
}

const char *extra_hero_kind_name(int32_t k)
{
    return pack_kind_phrase(k);
}

// Each hero has 11 entries in a row, so k must stay below 11 or it runs into the next hero's. Hero
// 2, kind 3 is the first bank entry + 25. The numbers aren't checked here.
int32_t bonus_heroes_entry(int32_t n, int32_t k)
{
    return BONUS_FIRST_BANK + 11 * n + k;
}

// Two rows per entry, the texture's and then the model's: hero 2, kind 3 has its texture at the
// first row + 50 and its model at + 51.
int32_t bonus_heroes_row(int32_t n, int32_t k)
{
    return BONUS_FIRST_ROW + 22 * n + 2 * k;
}
