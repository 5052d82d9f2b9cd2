// The floe's rim segments on the melting level: the rim pieces found in the map scene, a
// segment melted through with its neighbours notched, the pictures of the melting and the
// melt state handed to the off-ice test.
#include "game/modes/icepush/polar_melt.h"

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "render/engine.h"
#include "game/modes/icepush/polar.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"

OVL_MODE(polar) SubObject *PazoMaskObjects[MELT_SEGMENTS];
OVL_MODE(polar) SubObject *PazoMaskRisers[MELT_SEGMENTS];

namespace {

OVL_MODE(polar) PolarMeltSector MeltSectors[MELT_SEGMENTS];

constexpr int32_t BASE_THROUGH = 0x4000, BASE_LOW_THEN_HIGH = 0x4100, BASE_HIGH_THEN_LOW = 0x4200;
constexpr int32_t BASE_NOTCH_LOW = 0x4300, BASE_NOTCH_HIGH = 0x4380;
constexpr int32_t BASE_FROM_LOW = 0x4180, BASE_FROM_HIGH = 0x4280, BASE_FROM_BOTH = 0x4080;

// A neighbour takes a new edge form and picture set and counts one change more.
void notch(PolarMaskSegment &n, int32_t form, int32_t base)
{
    n.form = form;
    n.base = base;
    n.counter = 0;
    n.level++;
}

void melt_through(PolarMaskSegment &s, int32_t level, int32_t base)
{
    s.level = level;
    s.form = MELT_THROUGH;
    s.counter = 0;
    s.base = base;
}

// The left neighbour (lower index) gets its notch on the side towards the higher index.
void notch_left(PolarMaskSegment &l)
{
    if (l.form == MELT_NOTCH_LOW)
        notch(l, MELT_NOTCH_BOTH, BASE_LOW_THEN_HIGH);
    else if (l.form == MELT_INTACT)
        notch(l, MELT_NOTCH_HIGH, BASE_NOTCH_HIGH);
}

// The right neighbour (higher index) gets its notch on the side towards the lower index.
void notch_right(PolarMaskSegment &r)
{
    if (r.form == MELT_INTACT)
        notch(r, MELT_NOTCH_LOW, BASE_NOTCH_LOW);
    else if (r.form == MELT_NOTCH_HIGH)
        notch(r, MELT_NOTCH_BOTH, BASE_HIGH_THEN_LOW);
}

} // namespace

void PazoMaskInitRisers()
{
    for (int32_t i = 0; i < MELT_SEGMENTS; i++)
        PazoMaskObjects[i] = PazoMaskRisers[i] = nullptr;
    if (!MapScene || !MapScene->subs)
        return;
    int32_t found = 0;
    for (int32_t i = 0; i < MapScene->sub_count && found < MELT_SEGMENTS; i++) {
        SubObject *s = &MapScene->subs[i];
        if ((s->flags & SUB_VISIBLE) && s->frame == MELT_RIM_FRAME)
            PazoMaskObjects[found++] = s;
    }
    for (int32_t i = 0; i < found; i++) {
        SubObject *s = PazoMaskObjects[i];
        if (s->rs.dirty)
            rotscale_update(&s->rs);
        // The piece's forward direction: its matrix applied to (0, 0, 4096).
        const int32_t dx = s->rs.matrix.m[0][2], dz = s->rs.matrix.m[2][2];
        const int32_t slot = (((get_angle(dx, dz) + 1) >> 8) - 1) & 15;
        PazoMaskRisers[slot] = s;
    }
}

void PazoMaskSetSegments(int32_t segment, PolarMaskSegment *seg)
{
    if (!seg)
        return;
    const int32_t s = segment & 15;
    PolarMaskSegment &me = seg[s], &left = seg[(s - 1) & 15], &right = seg[(s + 1) & 15];
    switch (me.level) {
    case 0:
        melt_through(me, 1, BASE_THROUGH);
        notch_right(right);
        notch_left(left);
        break;
    case 1:
        if (me.form == MELT_NOTCH_HIGH || me.form == MELT_NOTCH_LOW) {
            melt_through(me, 2, me.form == MELT_NOTCH_HIGH ? BASE_FROM_HIGH : BASE_FROM_LOW);
            notch_left(left);
            notch_right(right);
        }
        break;
    case 2:
        if (me.form == MELT_NOTCH_BOTH)
            melt_through(me, 3, BASE_FROM_BOTH);
        break;
    default:
        break;
    }
}

void polar_melt_advance(PolarMaskSegment *seg)
{
    if (!seg)
        return;
    for (int32_t i = 0; i < MELT_SEGMENTS; i++) {
        PolarMaskSegment &s = seg[i];
        if (s.level == 0 || s.counter > MELT_COUNTER_END - 1)
            continue;
        s.counter += 4;
        if (SubObject *piece = PazoMaskRisers[i])
            piece->frame = (uint16_t)(s.base + s.counter);
    }
    polar_melt_publish(seg);
}

void polar_melt_publish(const PolarMaskSegment *seg)
{
    if (!seg) {
        PolarMeltSectors = nullptr;
        return;
    }
    for (int32_t i = 0; i < MELT_SEGMENTS; i++)
        MeltSectors[i] = {seg[i].form, seg[i].counter};
    PolarMeltSectors = MeltSectors;
}
