// The end of a game step: the new triangles matched with the shown ones (so that pictures
// between steps can move them from where they were), owners that moved as a whole, the step's
// timing, and the counting sort by depth key into the console's drawing order.
//
// Matching keys on (object mark, face number). The tables are never cleared: a generation per
// slot tells this step's entries from stale ones, and they are sized well above 100,000
// triangles so that probing always ends.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "render/textures/atlas.h"

#include "render/gpu/gpu_local.h"

namespace gpu {

static GfxTri TrisA[GfxMaxTris], TrisB[GfxMaxTris];

} // namespace gpu

// The list being recorded and the list being drawn are reached through pointers, so the two can be
// exchanged without copying triangles.
GfxTri *GfxTris = gpu::TrisA;
GfxTri *GfxShown = gpu::TrisB;

namespace gpu {

int32_t Order[GfxMaxTris];

namespace {

constexpr int32_t MoveBits = 18;
constexpr int32_t MoveSlots = 1 << MoveBits;
constexpr int32_t OwnerSlots = 16384;

// index points into the shown list. The slot counts as taken only while gen equals MoveGen.
struct MoveSlot {
    uint64_t mark;
    int32_t face, index, gen;
};

// Holds sums of vertex positions with their vertex counts, so that dividing gives the owner's mean
// position in each step. matched counts its triangles that found a partner by mark.
struct OwnerSlot {
    uint64_t owner;
    int32_t gen, prev_count, cur_count, matched;
    float prev_x, prev_y, cur_x, cur_y;
};

MoveSlot Moves[MoveSlots];
int32_t MoveGen;
OwnerSlot Owners[OwnerSlots];
int32_t OwnerGen;
int32_t *Counts;
int32_t CountsSize;

uint32_t move_slot(uint64_t mark, int32_t face)
{
    // The top 18 bits of the product are the slot, which keeps it below MoveSlots without a
    // remainder.
    uint64_t k = ((uint64_t)(int64_t)face * 0x9e3779b1ull) ^ mark;
    return (uint32_t)((k * 0x9e3779b97f4a7c15ull) >> (64 - MoveBits));
}

uint32_t owner_slot(uint64_t owner)
{
    return (uint32_t)(((owner * 0xe3779b97f4a7c15ull) >> 46) % OwnerSlots);
}

bool visible(float x, float y)
{
    return x >= -ViewExtra && x <= (float)ScreenW + ViewExtra && y >= 0.0f && y <= (float)ScreenH;
}

// A looser box than visible: one screen further on each side. For a 320 by 240 screen without
// extra, x may run from -320 to 640 and y from -240 to 480.
bool in_guard(float x, float y, float z)
{
    return z > 1.0f && x >= -(float)ScreenW - ViewExtra && x <= 2.0f * (float)ScreenW + ViewExtra &&
           y >= -(float)ScreenH && y <= 2.0f * (float)ScreenH;
}

void find_movement(GfxTri *tris, int32_t count, const GfxTri *shown, int32_t shown_count)
{
    // Raising the generation empties the table at once, as no slot carries the new number yet.
    MoveGen++;
    for (int32_t i = 0; i < shown_count; i++) {
        if (!shown[i].mark_object)
            continue;
        uint32_t s = move_slot(shown[i].mark_object, shown[i].mark_face);
        // Equal marks take separate slots, and the search below stops at the earliest one
        // recorded.
        while (Moves[s].gen == MoveGen)
            s = (s + 1) & (MoveSlots - 1);
        Moves[s] = {shown[i].mark_object, shown[i].mark_face, i, MoveGen};
    }
    // A quarter of the screen is the limit for a movement: 80 pixels across when the screen is 320
    // wide.
    const float far_x = (float)ScreenW / 4.0f, far_y = (float)ScreenH / 4.0f;
    for (int32_t i = 0; i < count; i++) {
        GfxTri &t = tris[i];
        if (!t.mark_object)
            continue;
        uint32_t s = move_slot(t.mark_object, t.mark_face);
        while (Moves[s].gen == MoveGen && (Moves[s].mark != t.mark_object || Moves[s].face != t.mark_face))
            s = (s + 1) & (MoveSlots - 1);
        if (Moves[s].gen != MoveGen)
            continue;
        const GfxTri &p = shown[Moves[s].index];
        if (p.texture != t.texture && !t.face)
            continue; // a 2-D item that changed its picture is a new item
        // Provisional: any one of the three vertices can take it back below. prev stays filled in
        // then, but drawing ignores it without matched.
        t.matched = 1;
        for (int32_t k = 0; k < 3; k++) {
            const GfxVertex &a = p.v[k], &b = t.v[k];
            t.prev[k][0] = a.x;
            t.prev[k][1] = a.y;
            t.prev[k][2] = a.z;
            if ((std::fabs(b.x - a.x) > far_x || std::fabs(b.y - a.y) > far_y) && (visible(a.x, a.y) || visible(b.x, b.y)))
                t.matched = 0; // a jump across the picture, not a movement
            // If the triangle was hidden in either step, its points may be far off or too near the
            // eye, so both ends must lie within the guard box.
            if ((t.hidden || p.hidden) && !(in_guard(a.x, a.y, a.z) && in_guard(b.x, b.y, b.z)))
                t.matched = 0;
        }
    }
}

// Gives a movement to triangles without a partner when their owner had none matched at all: they
// shift by the change in the owner's mean position.
void follow_owners(GfxTri *tris, int32_t count, const GfxTri *shown, int32_t shown_count)
{
    OwnerGen++;
    for (int32_t i = 0; i < shown_count; i++) {
        const GfxTri &t = shown[i];
        if (!t.mark_owner)
            continue;
        const float sx = t.v[0].x + t.v[1].x + t.v[2].x, sy = t.v[0].y + t.v[1].y + t.v[2].y;
        uint32_t s = owner_slot(t.mark_owner);
        // Probing stops after one round of the table; when it is full, further owners are left out
        // and their triangles don't move.
        for (int32_t probe = 0; probe < OwnerSlots; probe++, s = (s + 1) % OwnerSlots) {
            OwnerSlot &o = Owners[s];
            if (o.gen == OwnerGen && o.owner == t.mark_owner) {
                o.prev_count += 3;
                o.prev_x += sx;
                o.prev_y += sy;
                break;
            }
            if (o.gen != OwnerGen) {
                o = {t.mark_owner, OwnerGen, 3, 0, 0, sx, sy, 0.0f, 0.0f};
                break;
            }
        }
    }
    auto find = [](uint64_t owner) -> OwnerSlot * {
        uint32_t s = owner_slot(owner);
        for (int32_t probe = 0; probe < OwnerSlots; probe++, s = (s + 1) % OwnerSlots) {
            // A slot of an older generation ends the search, because nothing is removed during a
            // step and the owner would have been stored there.
            if (Owners[s].gen != OwnerGen)
                return nullptr;
            if (Owners[s].owner == owner)
                return &Owners[s];
        }
        return nullptr;
    };
    for (int32_t i = 0; i < count; i++) {
        GfxTri &t = tris[i];
        OwnerSlot *o = t.mark_owner ? find(t.mark_owner) : nullptr;
        if (!o)
            continue;
        o->cur_count += 3;
        o->cur_x += t.v[0].x + t.v[1].x + t.v[2].x;
        o->cur_y += t.v[0].y + t.v[1].y + t.v[2].y;
        o->matched += t.matched;
    }
    // This needs a separate loop, since the means are right only once all the triangles have been
    // added up.
    for (int32_t i = 0; i < count; i++) {
        GfxTri &t = tris[i];
        if (!t.mark_owner || t.matched)
            continue;
        OwnerSlot *o = find(t.mark_owner);
        if (!o || o->matched != 0 || o->prev_count == 0 || o->cur_count == 0)
            continue;
        // With sums of 300 and then 330 over 3 vertices, the mean goes from 100 to 110, so dx is
        // 10 and a vertex now at 112 starts from 102.
        float dx = o->cur_x / (float)o->cur_count - o->prev_x / (float)o->prev_count;
        float dy = o->cur_y / (float)o->cur_count - o->prev_y / (float)o->prev_count;
        if (std::fabs(dx) > (float)ScreenW / 4.0f || std::fabs(dy) > (float)ScreenH / 4.0f)
            continue;
        t.matched = 1;
        for (int32_t k = 0; k < 3; k++) {
            t.prev[k][0] = t.v[k].x - dx;
            t.prev[k][1] = t.v[k].y - dy;
            t.prev[k][2] = t.v[k].z;
        }
    }
}

void step_timing()
{
    // A step count of zero leaves the last known number standing.
    if (StepsDone > 0)
        StepsPerFrame = StepsDone;
    StepsDone = 0;
    // Tells draw_shown to save the current picture as the new starting point before drawing this
    // step.
    BaseStale = 1;
    uint64_t f = counter_frequency();
    uint64_t start = StepAt ? StepAt : counter_now();
    if (FrameStart == 0)
        FrameLength = f / 30;
    else if (start < FrameStart)
        FrameLength = f / 15;
    else {
        uint64_t length = start - FrameStart;
        // The length is held between 1/60 and 1/15 of a second: a 10 ms step counts as about 16.7
        // ms, a 200 ms pause as about 66.7 ms. The first step is taken as 1/30, and a start before
        // the last one as 1/15.
        FrameLength = length < f / 60 ? f / 60 : length > f / 15 ? f / 15 : length;
    }
    FrameStart = start;
    IdealPrev = IdealStart;
    IdealStart = StepAt;
}

} // namespace

void match_step(GfxTri *tris, int32_t count, const GfxTri *shown, int32_t shown_count)
{
    // This order matters: follow_owners reads the matched flags that find_movement sets.
    find_movement(tris, count, shown, shown_count);
    follow_owners(tris, count, shown, shown_count);
}

// Writes triangle indices by falling key; among equal keys the later recorded comes first. Keys 5,
// 9, 5 give the order 1, 2, 0. With no triangles, order is left untouched.
void sort_tris(const GfxTri *tris, int32_t count, int32_t *order)
{
    if (count <= 0)
        return;
    int32_t lo = tris[0].key, hi = tris[0].key;
    for (int32_t i = 1; i < count; i++) {
        lo = tris[i].key < lo ? tris[i].key : lo;
        hi = tris[i].key > hi ? tris[i].key : hi;
    }
    // Worked out in 64 bits, because the difference of two 32-bit keys can overflow.
    int64_t range = (int64_t)hi - lo + 1;
    if (range > (1 << 22)) {
        // Keys far apart (none of the game's own): an ordinary sort gives the same order.
        for (int32_t i = 0; i < count; i++)
            order[i] = count - 1 - i;
        // The indices start out reversed and the sort is stable, so equal keys stay latest first,
        // as with the buckets.
        std::stable_sort(order, order + count, [tris](int32_t a, int32_t b) { return tris[a].key > tris[b].key; });
        return;
    }
    if (range > CountsSize) {
        // On failure the old block and CountsSize still belong together, so a later step can use
        // them.
        int32_t *grown = (int32_t *)realloc(Counts, (size_t)range * sizeof(int32_t));
        if (!grown) { // no memory for the buckets: the recorded order stands
            for (int32_t i = 0; i < count; i++)
                order[i] = i;
            return;
        }
        Counts = grown;
        CountsSize = (int32_t)range;
    }
    memset(Counts, 0, (size_t)range * sizeof(int32_t));
    for (int32_t i = 0; i < count; i++)
        Counts[hi - tris[i].key]++;
    // Turns the counts into each bucket's first place in order: counts 1, 0, 0, 0, 2 become 0, 1,
    // 1, 1, 1.
    int32_t at = 0;
    for (int64_t b = 0; b < range; b++) {
        int32_t n = Counts[b];
        Counts[b] = at;
        at += n;
    }
    // Going backwards puts the later of two equal keys first.
    for (int32_t i = count - 1; i >= 0; i--)
        order[Counts[hi - tris[i].key]++] = i;
}

void end_step()
{
    if (Stepping) {
        match_step(GfxTris, GfxNumTris, GfxShown, GfxNumShown);
        step_timing();
    }
}

void finish_step(int32_t cleared)
{
    // The shown step needs its own copy of the clips and clear colour, as the next frame's
    // recording may change them while pictures of this one are drawn.
    memcpy(ShownClips, Clips, sizeof ShownClips);
    ShownClear = cleared;
    memcpy(ShownRGB, GfxClearRGB, sizeof ShownRGB);
    int32_t every = gfx_draws_every();
    // With every at 3, two steps are skipped and the third is drawn. A waiting screenshot or atlas
    // upload forces a draw at once.
    if (every > 1 && !ShotPath && atlas_pending() == 0) {
        if (++DrawnSince < every)
            return; // neither sorted nor drawn: the pictures keep the last sorted order
    }
    DrawnSince = 0;
    sort_tris(GfxShown, GfxNumShown, Order);
    // Kept apart from GfxNumShown, because a skipped step changes the list but not the sorted
    // order.
    NumOrder = GfxNumShown;
    // When stepping, the drawing is left to the pictures between steps; otherwise the step is
    // shown at once in its final position.
    if (!Stepping)
        draw_shown(1.0f);
}

} // namespace gpu
