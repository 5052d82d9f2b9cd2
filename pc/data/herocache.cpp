// The hero-pack build cache (stand-in: no key, so nothing is ever kept).
#include "pc/data/herocache.h"

// Keeps nothing between calls: a load reports 0 and a save drops its data.
uint64_t herocache_key(uint64_t)
{
    return 0;
}

int herocache_load(uint64_t, int32_t count, uint8_t **firsts, int32_t *first_sizes, uint8_t **seconds,
                   int32_t *second_sizes)
{
    // Pairs past HEROCACHE_MAX_PAIRS keep their old values; a count of 0 or less writes nothing.
    for (int32_t i = 0; i < count && i < HEROCACHE_MAX_PAIRS; i++) {
        firsts[i] = seconds[i] = nullptr;
        first_sizes[i] = second_sizes[i] = 0;
    }
    return 0;
}

void herocache_save(uint64_t, int32_t, uint8_t *const *, const int32_t *, uint8_t *const *, const int32_t *)
{
}

void herocache_prune()
{
}

const char *herocache_build()
{
    return "1.7.1-a7d3915b-1";
}

int herocache_path(uint64_t, char *out, size_t size)
{
    // With size 0 there's no room even for the terminator.
    if (out && size)
        out[0] = 0;
    return 0;
}

uint64_t herocache_piece(uint64_t h, const uint8_t *, size_t)
{
    // Chained calls give back the starting value, whatever the data.
    return h;
}

void herocache_reset()
{
}
