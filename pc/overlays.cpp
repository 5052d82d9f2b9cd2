// The overlay data sections and their pristine copies.
//
// The console loaded a mode's code and data from the disc for each level of that mode, so the
// mode's globals always started at their first values, and a reset of the machine brought every
// global back. Here every global of the game is defined into the section of its overlay
// (game/core/ovlsection.h) and lies between that section's begin and end markers; the table below
// names the markers. A copy of each range is taken at start-up, before the game has run, and
// copied back over the range when the game loads the overlay (its own data only) or restarts
// (every range, with the arena cleared). Save states copy the same ranges and the arena out and
// back as one image.
//
// A tool chain that doesn't make the markers (or a section that no object fills) leaves them
// null or next to each other; such a build can't put the game back, so start-up refuses it.
#include "pc/overlays.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/front/frontscreens.h"
#include "platform/data/archive.h"

// In the order the overlays' records have always had; only the order and the entries are fixed.
// The modes hand over their own sections at start-up (ovl_register_mode); overlays_init takes
// them from there.
OverlaySection Overlays[OverlayCount] = {
    {724, nullptr, nullptr, nullptr}, // ball mode
    {728, nullptr, nullptr, nullptr}, // crate mode
    {718, nullptr, nullptr, nullptr}, // mallet mode
    {716, nullptr, nullptr, nullptr}, // keg mode
    {719, nullptr, nullptr, nullptr}, // gem mode
    {721, (uint8_t *)ovl_hub_begin, (uint8_t *)ovl_hub_end, nullptr},           // hub of warp rooms
    {717, nullptr, nullptr, nullptr}, // final boss fight
    {727, nullptr, nullptr, nullptr}, // first boss fight
    {725, nullptr, nullptr, nullptr}, // pogo painting mode
    {487, nullptr, nullptr, nullptr}, // ice-push mode
    {723, nullptr, nullptr, nullptr}, // race mode
    {720, nullptr, nullptr, nullptr}, // ring mode
    {726, nullptr, nullptr, nullptr}, // tank mode
    {722, (uint8_t *)ovl_titles_begin, (uint8_t *)ovl_titles_end, nullptr},     // titles, menus, launcher
    {-1, (uint8_t *)ovl_game_begin, (uint8_t *)ovl_game_end, nullptr},          // the common game data
};

int32_t Loaded = -1;

// The front end's overlays: naming their placeholders makes the linker take the
// objects that fill their sections, which nothing else refers to so far (each mode's registration
// names its own).
__attribute__((used)) static const void *const Placeholders[] = {&HubPlaceholder, &TitlePlaceholder};

static size_t bytes_of(const OverlaySection *o)
{
    return (o->begin && o->end > o->begin) ? (size_t)(o->end - o->begin) : 0;
}

void overlays_init()
{
    for (OverlaySection &o : Overlays) {
        if (const OverlayMarks *m = o.begin || o.pristine ? nullptr : ovl_mode_section(o.entry)) {
            o.begin = (uint8_t *)m->begin;
            o.end = (uint8_t *)m->end;
        }
        // Markers next to each other (or none) mean the data isn't between them.
        if (!o.begin || o.end <= o.begin + 8) {
            fprintf(stderr,
                    "overlay %d: its data has no section of its own (ovlsection.h), so it can't be put back: a GCC "
                    "build doesn't play\n",
                    o.entry);
            fflush(stderr);
            abort();
        }
        if (o.pristine)
            continue;
        size_t n = bytes_of(&o);
        o.pristine = (uint8_t *)malloc(n);
        // Without the copy a restart couldn't put the game back: end here, before the game runs.
        if (!o.pristine) {
            fprintf(stderr, "overlay %d: no memory for the copy of its %zu bytes of data\n", o.entry, n);
            fflush(stderr);
            abort();
        }
        memcpy(o.pristine, o.begin, n);
    }
}

static void put_back(const OverlaySection *o)
{
    size_t n = bytes_of(o);
    if (n && o->pristine)
        memcpy(o->begin, o->pristine, n);
}

void overlays_restart()
{
    for (const OverlaySection &o : Overlays)
        put_back(&o);
    memset(HeapArena, 0, sizeof HeapArena);
}

void overlay_load(const DatEntry *row)
{
    // Compared as addresses: a row from elsewhere has no index in the table.
    uintptr_t first = (uintptr_t)&DatIndex[0], at = (uintptr_t)row;
    if (!row || at < first || at >= first + sizeof(DatEntry) * DatIndexCount || (at - first) % sizeof(DatEntry))
        return;
    Loaded = (int32_t)((at - first) / sizeof(DatEntry));
    for (const OverlaySection &o : Overlays)
        if (o.entry == Loaded)
            put_back(&o);
}

int32_t overlay_loaded()
{
    return Loaded;
}

int32_t overlay_is_code(int32_t entry)
{
    if (entry == OverlayCodeEntry)
        return 1;
    for (const OverlaySection &o : Overlays)
        if (o.entry == entry)
            return 1;
    return 0;
}

int64_t overlays_state_size()
{
    int64_t total = (int64_t)sizeof HeapArena;
    for (const OverlaySection &o : Overlays)
        total += (int64_t)bytes_of(&o);
    return total;
}

void overlays_state_save(uint8_t *buffer)
{
    for (const OverlaySection &o : Overlays) {
        size_t n = bytes_of(&o);
        if (n)
            memcpy(buffer, o.begin, n);
        buffer += n;
    }
    memcpy(buffer, HeapArena, sizeof HeapArena);
}

void overlays_state_load(const uint8_t *buffer)
{
    for (const OverlaySection &o : Overlays) {
        size_t n = bytes_of(&o);
        if (n)
            memcpy(o.begin, buffer, n);
        buffer += n;
    }
    memcpy(HeapArena, buffer, sizeof HeapArena);
}
