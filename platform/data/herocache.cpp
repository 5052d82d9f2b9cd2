// The hero-pack build cache. Files are trusted for nothing: a file is used only when its magic,
// key and count match what is asked, every size is 0 or above (both 0 for a pair not stored,
// never just one), every byte it names is there, its check word matches and nothing follows it.
// Anything else is not used and the hero is made again (and the file rewritten). Writing goes to
// "<name>.new" first and is renamed over the file, so a failed write never leaves half a file.
#include "platform/data/herocache.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/data/archive.h"
#include "platform/data/files.h"
#include "platform/data/folders.h"
#include "platform/platform_base.h"

namespace {

// The standard 64-bit FNV-1a start value and multiplier. fnv1a applies them byte by byte for keys;
// herocache_piece reuses them on whole words for the check word.
constexpr uint64_t FnvBasis = 0xCBF29CE484222325ull;
constexpr uint64_t FnvPrime = 0x100000001B3ull;
constexpr char Magic[4] = {'Z', 'P', 'H', 'C'};
// 4 bytes of magic, 8 of key and 4 of count; the size table starts here with 8 bytes per pair, so
// pair 2 has its sizes at 32 and 36.
constexpr int32_t HeaderBytes = 16;
// Both values go into every file name and key, so changing either makes older files miss, and the
// next prune removes them.
constexpr const char *BuildId = "a7d3915b";
constexpr int32_t BuildSerial = 1;

uint64_t GameHash; // the build's and the disc table's hash, 0 until the first key

// Formatted on the first call and kept; an empty first byte means not formatted yet.
const char *build()
{
    static char b[64];
    if (!b[0])
        std::snprintf(b, sizeof b, "%s-%s-%d", platform_version(), BuildId, BuildSerial);
    return b;
}

// Only the first character counts: "0" and "01" switch the cache off, unset or empty leaves it on.
bool switched_off()
{
    const char *v = std::getenv("ZIBBOPLOM_HERO_CACHE");
    return v && v[0] == '0';
}

// h is the running hash, so passing an earlier result continues it over the next bytes.
uint64_t fnv1a(uint64_t h, const void *data, size_t size)
{
    const uint8_t *p = (const uint8_t *)data;
    for (size_t i = 0; i < size; i++)
        h = (h ^ p[i]) * FnvPrime;
    return h;
}

void folder(char *out, size_t size)
{
    std::snprintf(out, size, "%sherocache", folders_path(FOLDER_DATA));
}

// Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
void put32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (uint8_t)(v >> (8 * i));
}

void put64(uint8_t *p, uint64_t v)
{
    for (int i = 0; i < 8; i++)
        p[i] = (uint8_t)(v >> (8 * i));
}

uint32_t get32(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

uint64_t get64(const uint8_t *p)
{
    return (uint64_t)get32(p) | (uint64_t)get32(p + 4) << 32;
}

// Both head buffers are sized for HEROCACHE_MAX_PAIRS, so this check must come before anything is
// read or written by count.
bool count_ok(int32_t count)
{
    return count >= 1 && count <= HEROCACHE_MAX_PAIRS;
}

// The header and size table of a file: magic, key, count, then both sizes of every pair.
void header(uint8_t *out, uint64_t key, int32_t count, const int32_t *first_sizes, const int32_t *second_sizes,
            uint8_t *const *seconds)
{
    std::memcpy(out, Magic, 4);
    put64(out + 4, key);
    put32(out + 12, (uint32_t)count);
    for (int32_t i = 0; i < count; i++) {
        // The second pointer alone decides whether a pair is stored; a null one gives sizes 0 and
        // 0, which the loader skips.
        bool stored = seconds[i] != nullptr;
        put32(out + HeaderBytes + 8 * i, stored ? (uint32_t)first_sizes[i] : 0);
        put32(out + HeaderBytes + 8 * i + 4, stored ? (uint32_t)second_sizes[i] : 0);
    }
}

// With free_them false the old pointers are only overwritten, since on entry to a load they may
// hold anything. With true they must come from malloc or be null.
void clear(int32_t count, uint8_t **firsts, int32_t *first_sizes, uint8_t **seconds, int32_t *second_sizes,
           bool free_them)
{
    for (int32_t i = 0; i < count; i++) {
        if (free_them) {
            std::free(firsts[i]);
            std::free(seconds[i]);
        }
        firsts[i] = seconds[i] = nullptr;
        first_sizes[i] = second_sizes[i] = 0;
    }
}

bool read_exact(SDL_IOStream *io, void *to, size_t size)
{
    return size == 0 || SDL_ReadIO(io, to, size) == size;
}

SDL_EnumerationResult SDLCALL prune_one(void *, const char *dir, const char *name)
{
    const char *b = build();
    size_t n = std::strlen(b);
    // The dash after the prefix matters: a build ending in "-1" must not keep the files of one
    // ending in "-12". Everything else in the folder is removed, whatever its name.
    if (std::strncmp(name, b, n) == 0 && name[n] == '-')
        return SDL_ENUM_CONTINUE;
    // SDL passes dir with its final separator, so none is added. A path that doesn't fit is left
    // alone, as a cut one could name another file.
    char path[1024];
    int len = std::snprintf(path, sizeof path, "%s%s", dir, name);
    if (len > 0 && len < (int)sizeof path)
        SDL_RemovePath(path);
    return SDL_ENUM_CONTINUE;
}

} // namespace

const char *herocache_build()
{
    return build();
}

// Takes 8 bytes at a time, then the rest singly: 20 bytes are two words and four bytes. The result
// therefore depends on where pieces are split, and save and load must pass the same pieces in the
// same order.
uint64_t herocache_piece(uint64_t h, const uint8_t *bytes, size_t length)
{
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        h = (h ^ get64(bytes + i)) * FnvPrime;
        // Multiplying only carries changes upward; this brings high bits back down to the low
        // ones.
        h ^= h >> 29;
    }
    for (; i < length; i++)
        h = (h ^ bytes[i]) * FnvPrime;
    return h;
}

int herocache_path(uint64_t key, char *out, size_t size)
{
    if (!out || size == 0)
        return 0;
    char dir[900];
    folder(dir, sizeof dir);
    int n = std::snprintf(out, size, "%s/%s-%016llx.bin", dir, build(), (unsigned long long)key);
    return n > 0 && (size_t)n < size;
}

void herocache_prune()
{
    if (switched_off())
        return;
    char dir[900];
    folder(dir, sizeof dir);
    if (SDL_GetPathInfo(dir, nullptr))
        SDL_EnumerateDirectory(dir, prune_one, nullptr);
}

// 0 means no caching, and load and save both refuse it.
uint64_t herocache_key(uint64_t source)
{
    if (source == 0 || switched_off())
        return 0;
    if (GameHash == 0) {
        const char *b = build();
        uint64_t h = fnv1a(FnvBasis, b, std::strlen(b) + 1);
        int32_t bytes = 0;
        const DatEntry *table = archive_original_table(&bytes);
        // GameHash is still 0 here, so a later call tries again once the table can be had.
        if (!table || bytes <= 0)
            return 0;
        GameHash = fnv1a(h, table, (size_t)bytes);
        // Runs only when GameHash has just been made, so not for every key.
        herocache_prune();
    }
    uint8_t s[8];
    put64(s, source);
    uint64_t key = fnv1a(GameHash, s, 8);
    // A hash that happens to be 0 becomes 1, since 0 is taken.
    return key ? key : 1;
}

// On 1 the caller owns the malloc'd buffers; pairs not stored stay null with size 0.
int herocache_load(uint64_t key, int32_t count, uint8_t **firsts, int32_t *first_sizes, uint8_t **seconds,
                   int32_t *second_sizes)
{
    if (!firsts || !first_sizes || !seconds || !second_sizes)
        return 0;
    // Done before the key is checked, so a refused key still leaves the arrays empty. With a count
    // out of range their length isn't known, and they are left untouched.
    if (count_ok(count))
        clear(count, firsts, first_sizes, seconds, second_sizes, false);
    if (key == 0 || !count_ok(count))
        return 0;
    char path[1024];
    if (!herocache_path(key, path, sizeof path))
        return 0;
    SDL_IOStream *io = SDL_IOFromFile(path, "rb");
    if (!io)
        return 0;
    uint8_t head[HeaderBytes + 8 * HEROCACHE_MAX_PAIRS];
    const size_t head_bytes = (size_t)(HeaderBytes + 8 * count);
    bool ok = read_exact(io, head, head_bytes) && std::memcmp(head, Magic, 4) == 0 && get64(head + 4) == key &&
              get32(head + 12) == (uint32_t)count;
    uint64_t h = ok ? herocache_piece(FnvBasis, head, head_bytes) : 0;
    for (int32_t i = 0; ok && i < count; i++) {
        int32_t a = (int32_t)get32(head + HeaderBytes + 8 * i), b = (int32_t)get32(head + HeaderBytes + 8 * i + 4);
        // A stored size of 0x80000000 or more turns negative here and is refused.
        if (a < 0 || b < 0 || (a == 0) != (b == 0)) {
            ok = false;
            break;
        }
        if (a == 0)
            continue;
        // Stored in the caller's arrays at once, so the clear at the end also frees a pair that
        // was only half read.
        firsts[i] = (uint8_t *)std::malloc((size_t)a);
        seconds[i] = (uint8_t *)std::malloc((size_t)b);
        ok = firsts[i] && seconds[i] && read_exact(io, firsts[i], (size_t)a) && read_exact(io, seconds[i], (size_t)b);
        if (ok) {
            first_sizes[i] = a;
            second_sizes[i] = b;
            h = herocache_piece(h, firsts[i], (size_t)a);
            h = herocache_piece(h, seconds[i], (size_t)b);
        }
    }
    // The ninth byte is room for a read that must find the end of the file.
    uint8_t word[9];
    // The check word, and nothing after it.
    ok = ok && read_exact(io, word, 8) && get64(word) == h && SDL_ReadIO(io, word + 8, 1) == 0;
    SDL_CloseIO(io);
    if (!ok)
        clear(count, firsts, first_sizes, seconds, second_sizes, true);
    return ok ? 1 : 0;
}

void herocache_save(uint64_t key, int32_t count, uint8_t *const *firsts, const int32_t *first_sizes,
                    uint8_t *const *seconds, const int32_t *second_sizes)
{
    if (key == 0 || !count_ok(count) || !firsts || !first_sizes || !seconds || !second_sizes)
        return;
    // Checked before anything is created on disk; the sizes of a pair with a null second are
    // ignored.
    for (int32_t i = 0; i < count; i++)
        if (seconds[i] && (first_sizes[i] < 0 || second_sizes[i] < 0 || !firsts[i] || first_sizes[i] == 0 ||
                           second_sizes[i] == 0))
            return; // a pair the loader would refuse: keep no file at all
    char dir[900], path[1024];
    folder(dir, sizeof dir);
    if (!herocache_path(key, path, sizeof path))
        return;
    // Made only when saving; loading and pruning do without the folder.
    SDL_CreateDirectory(dir);
    uint8_t head[HeaderBytes + 8 * HEROCACHE_MAX_PAIRS];
    const size_t head_bytes = (size_t)(HeaderBytes + 8 * count);
    header(head, key, count, first_sizes, second_sizes, seconds);
    // Under a temporary name made new (a link planted at it is refused, never followed) and
    // put in place whole.
    FilesOut out;
    if (!files_begin(path, ".new", &out))
        return;
    uint64_t h = herocache_piece(FnvBasis, head, head_bytes);
    bool ok = files_write_all(out.fd, head, head_bytes);
    for (int32_t i = 0; ok && i < count; i++) {
        if (!seconds[i])
            continue;
        ok = files_write_all(out.fd, firsts[i], (size_t)first_sizes[i]) &&
             files_write_all(out.fd, seconds[i], (size_t)second_sizes[i]);
        // Same order as in the loader: head, then each stored pair's first and second. After a
        // failed write the hash no longer matters, as the file is dropped.
        h = herocache_piece(h, firsts[i], (size_t)first_sizes[i]);
        h = herocache_piece(h, seconds[i], (size_t)second_sizes[i]);
    }
    uint8_t word[8];
    put64(word, h);
    ok = ok && files_write_all(out.fd, word, 8);
    // Replacing is needed because a file the loader refused may still be under this name. A failed
    // commit is ignored: it costs only another build of the hero.
    if (!ok)
        files_abort(&out);
    else
        files_commit(&out, 1);
}

// The next key hashes the table again and prunes again.
void herocache_reset()
{
    GameHash = 0;
}
