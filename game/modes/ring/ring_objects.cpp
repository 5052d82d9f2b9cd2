// The ring's objects as the dropper sees them: the census of the step (counts by kind and the
// kinds' marks on the arena grid), the search for a drop point with room round it, the batches
// of colour balloons, the making of balloons and hazard boxes, and the arena's rim.
#include "game/core/maths.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/hero.h"
#include "game/hero/heroai.h"
#include "game/load/dbase.h"
#include "game/modes/ring/spin.h"
#include "game/modes/shared/crate.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "sound/sound.h"

#include "game/modes/ring/ring_premap.inc"

namespace {

constexpr int32_t BLOCK_CROWDED = 27;  // a drop point's block with this many marks is full
constexpr int32_t SEARCH_TRIES = 10;
constexpr int32_t DROP_HEIGHT = 1536;  // balloons fall in from this far above the floor
// Measured from the arena's centre; SPIN_KeepInBounds takes the body radius off it.
constexpr int32_t RIM = 2432;
constexpr uint32_t SPIN_ENGINE_FLAG = 0x20000000;
constexpr int32_t SHADOW_ENTRY = 23, SHADOW_SCALE = 2048;
constexpr uint16_t SHADOW_FRAME = 0x2001, HAZARD_FRAME = 0x2014;
constexpr uint32_t SHADOW_FLAGS = 0x8041, SUB_SEE_THROUGH = 0x40000000;
constexpr uint32_t SCALED_FLAGS = 0x21;
constexpr int32_t SFX_HAZARD_APPEARS = 1018;
constexpr uint32_t PERSON_CUTOFF = 0x11FFF; // the clock under 1:20

struct KindLook {
    uint16_t frame;
    int16_t owner; // -1: the special balloon's preset effect, drawn
};
// By kind 8..12.
constexpr KindLook Looks[5] = {{0x2003, 1}, {0x2001, 2}, {0x2002, 3}, {0x2004, 0}, {0x2005, -1}};

int32_t cell_at(int32_t x, int32_t z) { return arena_grid_cell(x, z); }

// Only the low byte carries marks. A cell off the grid reads as free, so a caller need not test
// for a negative cell first.
int32_t mark(int32_t cell) { return cell < 0 ? 0 : ArenaGrid[cell] & 0xFF; }

// Sine goes to x and cosine to z, in 4096ths: radius 1280 at angle 1024, a quarter turn, gives x =
// 1280 and z = 0.
void point_xz(const SpinDropPoint &p, int32_t *x, int32_t *z)
{
    *x = (p.radius * table_sin(p.angle)) >> 12;
    *z = (p.radius * table_cos(p.angle)) >> 12;
}

int32_t own_mark(int32_t index)
{
    int32_t x, z;
    point_xz(SpinDropPoints[index], &x, &z);
    return mark(cell_at(x, z));
}

// The marked cells of the 6 x 6 block from 3 columns and rows before the point's cell to 2
// after it; cells off the grid count nothing.
int32_t block_marks(int32_t index)
{
    int32_t x, z;
    point_xz(SpinDropPoints[index], &x, &z);
    // Cells are 256 units wide and rows run against z. The point (1280, 0) is column 15, row 9, so
    // its block covers columns 12 to 17 and rows 6 to 11.
    const int32_t column = (x >> 8) + 10, row = 9 - (z >> 8);
    int32_t n = 0;
    for (int32_t r = row - 3; r <= row + 2; r++)
        for (int32_t c = column - 3; c <= column + 2; c++)
            if (r >= 0 && r < ARENA_GRID_SIDE && c >= 0 && c < ARENA_GRID_SIDE &&
                (ArenaGrid[r * ARENA_GRID_SIDE + c] & 0xFF))
                n++;
    return n;
}

// An object's corners off the arena by far mark nothing (nor wrap round onto it).
void mark_object(const EngineRecord *e, int32_t kind)
{
    // Widened before the 128 is added or taken off, so a position near the end of the 32-bit range
    // cannot overflow.
    const int64_t xs[2] = {(int64_t)e->position.x - 128, (int64_t)e->position.x + 128};
    const int64_t zs[2] = {(int64_t)e->position.z - 128, (int64_t)e->position.z + 128};
    for (int32_t i = 0; i < 2; i++)
        for (int32_t j = 0; j < 2; j++) {
            if (xs[i] < -65536 || xs[i] > 65536 || zs[j] < -65536 || zs[j] > 65536)
                continue;
            const int32_t cell = cell_at((int32_t)xs[i], (int32_t)zs[j]);
            // Marks of different kinds merge in the byte: 8 and 3 in one cell read as 11. Rely on
            // it being nonzero, not on its value naming one kind.
            if (cell >= 0)
                ArenaGrid[cell] = (uint16_t)(ArenaGrid[cell] | (kind & 0xFF));
        }
}

bool counted_state(uint16_t s) { return s == 0 || s == 1 || s == 3 || s == 6 || s == 7; }

// Entry 0 is the total over the kinds. The creators call this too, so a second drop in the same
// step already sees the first; the next census rebuilds the counts from nothing.
void count_kind(int32_t kind)
{
    if (kind >= 1 && kind < CRATE_COUNTERS) {
        CrateCounts[0]++;
        CrateCounts[kind]++;
    }
}

// The parts every ring object has: the object record, the motion record, the object and solid
// lists, its model. Null (the object ended) when something could not be had.
SpinObject *ring_setup(NasObject *o, int32_t kind, uint16_t frame)
{
    EngineRecord *e = o->first_engine;
    o->data_ext = AddObject(o);
    MotionRecord *m = AddMotion(o);
    SpinObject *r = spin_object(o);
    // One test covers all the allocations, and it stands before LinkObject and AddSolid so that a
    // half-built object is never put on those lists by this function.
    if (!e || !e->first_sub || !r || !m || o->error) {
        KillNAS(o);
        return nullptr;
    }
    LinkObject(o);
    AddSolid(o, NAS_SOLID_BITS);
    e->first_sub->model = &HeroModelBank[kind == SPIN_HAZARD_KIND ? CRATE_MODEL_ENTRY : SpinBalloonEntry];
    e->first_sub->frame = frame;
    e->rs.dirty = 1;
    r->kind = (int16_t)kind;
    // Heroes are numbered from 0, so -1 means that nobody has touched it yet. With react at 0 the
    // body, strike and grab tests pass the object over until bits are set in it.
    r->toucher = -1;
    r->react = r->hit = 0;
    return r;
}

} // namespace

const int16_t SpinBalloonSfx[4] = {1500, 1504, 1508, 1512};

// Needs a grid cleared beforehand, because mark_object only adds bits. PickupCounts is zeroed here
// but not filled again.
void SpinCountObjects()
{
    for (uint16_t &c : CrateCounts)
        c = 0;
    for (uint16_t &c : PickupCounts)
        c = 0;
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        SpinObject *r = spin_object(o);
        const EngineRecord *e = o->first_engine;
        if (!r || !e)
            continue;
        mark_object(e, r->kind);
        // An object in another state still marks its cells, so nothing is dropped on it, but it no
        // longer holds back the dropping of a new one.
        if (r->kind >= 1 && r->kind <= 12 && counted_state(r->state))
            count_kind(r->kind);
    }
}

// Returns 1 with a point in out, or 0 with both arguments unchanged. After a scored choice, index
// moves to the entry after it, so successive drops work through the shuffled table.
int32_t SpinFindDropPoint(int16_t *index, SpinDropPoint *out)
{
    // The mask wraps the index round the table, which needs SPIN_DROP_POINTS to be a power of two.
    const int32_t start = *index & (SPIN_DROP_POINTS - 1);
    int32_t i = start;
    while (own_mark(i)) {
        i = (i + 1) & (SPIN_DROP_POINTS - 1);
        if (i == start)
            return 0;
    }
    // The block has 36 cells and a candidate must have fewer than 27 marked. Up to ten points are
    // scored; an empty block wins at once, and of equal counts the earlier one stays.
    int32_t best = -1, best_count = BLOCK_CROWDED;
    for (int32_t n = 0; n < SEARCH_TRIES; n++) {
        if (n > 0) {
            i = (i + 1) & (SPIN_DROP_POINTS - 1);
            if (i == start)
                return 0;
        }
        const int32_t count = block_marks(i);
        if (count == 0) {
            best = i;
            break;
        }
        if (count < best_count) {
            best = i;
            best_count = count;
        }
    }
    // Every point scored was crowded, so the starting point is used after all, and index stays
    // where it was.
    if (best < 0) {
        *out = SpinDropPoints[start];
        return 1;
    }
    *out = SpinDropPoints[best];
    *index = (int16_t)((best + 1) & (SPIN_DROP_POINTS - 1));
    return 1;
}

void SpinDropObjects(int32_t count, int32_t kind)
{
    SpinDropPoint p;
    // A given kind makes one balloon at most, whatever count says. A kind below 1 asks for count
    // tries over the colours.
    if (kind >= 1) {
        if (SpinFindDropPoint(&SpinDropPos, &p))
            CreateBalloon(p.angle, p.radius, kind, -1);
        return;
    }
    for (int32_t n = 0; n < count; n++) {
        if (!SpinFindDropPoint(&SpinDropPos, &p))
            continue;
        // The slot carries over between calls, so the colours take turns across batches: after
        // slot 3 comes slot 0, which is kind 11. A colour with two live balloons uses up its try.
        SpinSlotPos = (int16_t)((SpinSlotPos + 1) & 3);
        const int32_t owner = SpinSlotPos;
        const int32_t own_kind = SpinDropKinds[owner];
        const int32_t live = CrateCounts[own_kind];
        if (live >= 2)
            continue;
        // Late in the round, a person's colour can end the whole batch, not just its own try. With
        // skill 7 and one balloon live, only a draw of 7 out of 0 to 7 does so; with skill 6 or
        // less no draw can.
        if (!GameInfoState.CpuPlayers[owner] && Clock_Time <= PERSON_CUTOFF) {
            const int32_t e = Random(AiPlayerSkill[owner][0] + 1);
            if (e >= 9 || (live >= 1 && e > 6))
                return;
        }
        CreateBalloon(p.angle, p.radius, own_kind, -1);
    }
}

NasObject *CreateBalloon(int32_t angle, int32_t radius, int32_t kind, int32_t state)
{
    // Looks has five rows, read with kind - 8, so any other kind must be turned away here.
    if (kind < 8 || kind > 12)
        return nullptr;
    angle &= 4095;
    const int32_t x = (radius * table_sin(angle)) >> 12, z = (radius * table_cos(angle)) >> 12;
    // Smaller y is higher. With the floor at -16 a balloon starts between -1552 and -1679, the
    // random part keeping a batch from falling level.
    const int32_t y = World_floor_level - Random(128) - DROP_HEIGHT;
    NasObject *o = CreateNAS(x, y, z, SPIN_BALLOON_TYPE, NAS_CREATE_DEFAULT);
    if (!o)
        return nullptr;
    const KindLook &look = Looks[kind - 8];
    SpinObject *r = ring_setup(o, kind, look.frame);
    if (!r)
        return nullptr;
    EngineRecord *e = o->first_engine;
    e->flags |= SPIN_ENGINE_FLAG;
    r->angle = (uint16_t)angle;
    r->radius = (int16_t)radius;
    count_kind(kind);
    r->state = (uint16_t)(state < 0 ? (int32_t)SPIN_ST_DROP : state);
    r->owner = look.owner >= 0 ? look.owner : (int16_t)(Random(3) + SPIN_EFFECT_CLAIM);
    SpinDrift *d = spin_drift((MotionRecord *)FindExtension(o, EXT_MOTION));
    d->speed = (int16_t)(Random(8) + 4);
    // Half a turn from the balloon's own angle, less an eighth of a turn per unit of SpinSpeed: at
    // angle 0 and speed 1 the heading is 1536, at speed 0 it is 2048.
    d->heading = (uint16_t)((angle + 2048 - 512 * SpinSpeed) & 4095);
    d->speed2 = 0;
    d->heading2 = 0;
    EngineRecord *shadow = AddExtEngine(o, 2);
    // A balloon is not kept without its shadow: failing here ends the whole object, although its
    // own engine was ready.
    if (!shadow || !shadow->first_sub || o->error) {
        KillNAS(o);
        return nullptr;
    }
    shadow->first_sub->model = &HeroModelBank[SHADOW_ENTRY];
    shadow->first_sub->frame = SHADOW_FRAME;
    shadow->first_sub->flags |= SUB_SEE_THROUGH;
    shadow->first_sub->cue = 1024;
    shadow->flags |= SHADOW_FLAGS;
    shadow->position = e->position;
    shadow->rs.scale = {SHADOW_SCALE, SHADOW_SCALE, SHADOW_SCALE};
    shadow->rs.dirty = 1;
    return o;
}

// Unlike CreateBalloon this has no check on kind, and ring_setup gives the crate model only for
// SPIN_HAZARD_KIND. The box starts on the floor itself.
NasObject *CreateHazard(int32_t angle, int32_t radius, int32_t kind, int32_t state)
{
    angle &= 4095;
    const int32_t x = (radius * table_sin(angle)) >> 12, z = (radius * table_cos(angle)) >> 12;
    NasObject *o = CreateNAS(x, World_floor_level, z, SPIN_HAZARD_TYPE, NAS_CREATE_DEFAULT);
    if (!o)
        return nullptr;
    SpinObject *r = ring_setup(o, kind, HAZARD_FRAME);
    if (!r)
        return nullptr;
    EngineRecord *e = o->first_engine;
    r->angle = (uint16_t)angle;
    r->radius = (int16_t)radius;
    count_kind(kind);
    // The owner field holds one of two hazard kinds here, not a hero's number as on a colour
    // balloon.
    r->owner = SpinHazardKinds[Random(2)];
    r->state = (uint16_t)(state < 0 ? (int32_t)SPIN_ST_HAZARD_IN : state);
    e->rs.scale.y = 64;
    e->flags |= SCALED_FLAGS;
    e->rs.dirty = 1;
    PlaySfx(SFX_HAZARD_APPEARS, nullptr, &e->position, 4096, 7680, 0);
    return o;
}

int32_t SPIN_KeepInBounds(EngineRecord *engine)
{
    if (!engine)
        return 0;
    int32_t limit = RIM;
    // Keeps the edge of the body inside, not just its centre: a radius of 132 brings the limit
    // down to 2300.
    if (engine->box.flags & COLBOX_BODY)
        limit -= engine->box.radius;
    const int64_t x = engine->position.x, z = engine->position.z;
    if (mode_xz_square(x, z) < (int64_t)limit * limit)
        return 0;
    // Copies are halved for the angle only; the distance test above used the full position.
    int64_t ax = x, az = z;
    while (ax > 1048575 || ax < -1048575 || az > 1048575 || az < -1048575) {
        ax /= 2;
        az /= 2;
    }
    const int32_t a = get_angle((int32_t)ax, (int32_t)az) & 4095;
    // Slides the engine back along its own bearing to the limit and leaves y alone. Lying exactly
    // on the limit also counts as out and returns 1.
    engine->position.x = (limit * table_sin(a)) >> 12;
    engine->position.z = (limit * table_cos(a)) >> 12;
    return 1;
}
