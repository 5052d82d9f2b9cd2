// The modes' shared geometry (mode_geometry.h).
#include "game/modes/shared/mode_geometry.h"

#include "game/core/maths.h"
#include "game/hero/hero.h"

namespace {

// Past this side the square is past INT32_MAX already, so it is never formed.
constexpr int64_t SQUARE_SIDE = 46341;

// Writes the square only when both sides pass the range test, so a caller may read it on true
// alone.
bool square_fits(int64_t dx, int64_t dz, int64_t *sq)
{
    if (dx > SQUARE_SIDE || dx < -SQUARE_SIDE || dz > SQUARE_SIDE || dz < -SQUARE_SIDE)
        return false;
    *sq = dx * dx + dz * dz;
    return *sq <= INT32_MAX;
}

} // namespace

int32_t mode_xz_distance(int64_t dx, int64_t dz)
{
    int64_t sq;
    // int_sqrt returns 64 times the root, which the shift takes off: sides 300 and 400 give
    // 250000, then about 32000, then 500.
    return int_sqrt(square_fits(dx, dz, &sq) ? (int32_t)sq : INT32_MAX) >> 6;
}

int32_t mode_xz_distance_sq(int64_t dx, int64_t dz)
{
    auto side = [](int64_t d) { return d < -32767 ? -32767 : d > 32767 ? 32767 : d; };
    dx = side(dx);
    dz = side(dz);
    const int64_t sq = dx * dx + dz * dz;
    return sq > INT32_MAX ? INT32_MAX : (int32_t)sq;
}

int64_t mode_xz_square(int64_t dx, int64_t dz)
{
    // Two sides at the limit sum to just under 2^63, the most a signed 64-bit value holds.
    auto side = [](int64_t d) { return d < -INT32_MAX ? -INT32_MAX : d > INT32_MAX ? INT32_MAX : d; };
    dx = side(dx);
    dz = side(dz);
    return dx * dx + dz * dz;
}

bool mode_heights_overlap(int64_t top_a, int64_t bottom_a, int64_t top_b, int64_t bottom_b)
{
    return top_a < bottom_b && top_b < bottom_a;
}

int64_t mode_root64(int64_t n)
{
    if (n <= 0)
        return 0;
    // A double holds 53 bits, so for a large n the first root can be slightly off; the two loops
    // step it to the exact whole root.
    int64_t r = (int64_t)__builtin_sqrt((double)n);
    while (r * r > n)
        r--;
    while ((r + 1) * (r + 1) <= n)
        r++;
    return r;
}

int32_t mode_angle64(int64_t x, int64_t z)
{
    // Both sides are halved together to keep their ratio: 2^32 and 2^31 become 2^30 and 2^29 after
    // two passes.
    while (x > (1 << 30) || x < -(1 << 30) || z > (1 << 30) || z < -(1 << 30)) {
        x /= 2;
        z /= 2;
    }
    return get_angle((int32_t)x, (int32_t)z);
}

bool mode_hero_in_play(int32_t hero)
{
    // The range test comes first because the index is used right after it.
    return hero >= 0 && hero < 4 && !(Heroes[hero].status & HERO_RESULT_BITS) && Heroes[hero].model_engine;
}
