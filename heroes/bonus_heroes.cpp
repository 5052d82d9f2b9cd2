// The bonus-hero registry (stand-in bodies: no hero is made yet; the numbering is final).
#include "heroes/bonus_heroes.h"

// Works out the bank, entry and row numbers of extra heroes from slot n and kind k, while the
// calls that make, lend or fetch hero data do nothing or answer 0 or null. The tables have
// PACK_SLOTS + 1 elements, so slots 1 to PACK_SLOTS index them directly.
MadeFiles Made[PACK_SLOTS + 1];
int32_t Have[PACK_SLOTS + 1];
int32_t Tried[PACK_SLOTS + 1];

int32_t extra_heroes_on()
{
    return 0;
}

void bonus_heroes_files()
{
}

void hero_files(int32_t)
{
}

void bonus_heroes_make_one(int32_t)
{
}

void bonus_heroes_forget(int32_t)
{
}

int32_t bonus_heroes_have(int32_t)
{
    return 0;
}

int32_t bonus_heroes_made(int32_t, int32_t)
{
    return 0;
}

int32_t bonus_heroes_bank(int32_t n, int32_t k)
{
    if (k < 0 || k >= PACK_KINDS || n < 1 || n > PACK_SLOTS)
        return 0;
    // Each slot spans 11 numbers: n = 2, k = 3 gives BONUS_FIRST_BANK + 25.
    return BONUS_FIRST_BANK + 11 * n + k;
}

uint8_t *bonus_heroes_texture(int32_t, int32_t, int32_t *size)
{
    // The size is cleared so that it agrees with the null result.
    if (size)
        *size = 0;
    return nullptr;
}

uint8_t *bonus_heroes_model(int32_t, int32_t)
{
    return nullptr;
}

const uint32_t *bonus_heroes_card(int32_t, int32_t *, int32_t *, int32_t *)
{
    return nullptr;
}

void bonus_heroes_voice(int32_t, int32_t)
{
}

const char *extra_hero_kind_name(int32_t k)
{
    return pack_kind_phrase(k);
}

int32_t bonus_heroes_entry(int32_t n, int32_t k)
{
    // The same sum as bonus_heroes_bank without its range check, so the caller must pass a valid n
    // and k.
    return BONUS_FIRST_BANK + 11 * n + k;
}

int32_t bonus_heroes_row(int32_t n, int32_t k)
{
    // Two rows per kind, hence 22 per slot: n = 1, k = 2 gives BONUS_FIRST_ROW + 26.
    return BONUS_FIRST_ROW + 22 * n + 2 * k;
}
