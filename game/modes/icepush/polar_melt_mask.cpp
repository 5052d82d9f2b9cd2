// The melting mask (object type 0x160A): it circles the floe and melts it from the rim
// inwards, one segment at a time, and rises away once every segment is melted through or the
// round is decided.
#include "game/core/maths.h"
#include "render/engine.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_melt.h"
#include "game/objects/nas.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

// The bare 8 has the value of MASK_SNOWBALL, the catch's fourth effect.
const int32_t PazoMaskFrames[4] = {BEAM_SHRINK, 8, BEAM_TRANSMUTE, BEAM_WEIGHT};

namespace {

constexpr int32_t PAUSE = 90, MELT_FRAMES = 60, AFTER_MELT = 240, STEP = 32, RISE = 16;
// ARRIVED_SQ means less than 64 units away. It has to exceed what step_towards can leave over, up
// to 31 on each axis (31 * 31 * 2 = 1922), or the mask would hang short of its goal for ever.
constexpr int32_t ARRIVED_SQ = 4095, SPIN = 12, BOB_STEP = 64;
constexpr int32_t SFX_OPEN = 1100, SFX_MELT = 1161;
// A quarter turn apart, with 4096 to the full circle; -256 is the same direction as 3840.
constexpr int32_t FirstGoals[4] = {-256, 768, 1792, 2816};

// Folds an angle into -2048..2047, so that a difference takes the short way round: 4000 becomes
// -96.
int32_t sign12(int32_t a)
{
    a &= 4095;
    return a >= 2048 ? a - 4096 : a;
}

// One axis 32 nearer the goal; a step that would pass it is undone.
void step_towards(int32_t &c, int32_t goal)
{
    if (c < goal) {
        polar_move_by(c, STEP);
        if (c > goal)
            polar_move_by(c, -STEP);
    } else if (c > goal) {
        polar_move_by(c, -STEP);
        if (c < goal)
            polar_move_by(c, STEP);
    }
}

void play(SfxInstance **voice, int32_t sound, const LongVector *at)
{
    polar_beam_stop(voice);
    PlaySfx(sound, voice, at, 4096, 7680, 0);
}

// Closes a quarter of the gap per frame. The division drops the fraction, so a gap of 3 or less
// stays open: from 0 towards 3 gives 0.
int32_t wobble(int32_t now, int32_t target) { return now + (target - now) / 4; }

// Arrived over a segment: it melts, and the next segment not yet melted through is chosen.
void arrive(NasObject *mask, BeamRecord *b, MaskRecord *m, int32_t sector)
{
    EngineRecord *e = mask->first_engine;
    b->state = MASK_MELTING;
    m->meltTimer = MELT_FRAMES;
    PlaySfx(SFX_MELT, nullptr, &e->position, 4096, 7680, 0);
    play(polar_mask_voice(mask), SFX_OPEN, &e->position);
    // The forms have to change before the search below reads them, or the segment just melted
    // through could be chosen again, and before the same array is published.
    PazoMaskSetSegments(sector, m->segment);
    polar_mask_open_beam(mask, b, m);
    polar_melt_publish(m->segment);
    const int32_t c = Random(4096) % 16;
    for (int32_t k = 0; k < MELT_SEGMENTS; k++)
        if (m->segment[(c + k) & 15].form != MELT_THROUGH) {
            // Asking for s + 1 gives a point inside segment s, because polar_mask_goal ends 64
            // short: segment 3 asks for 4, the angle is 1024 - 64 = 960, and the sector sum in
            // PlotPazoPolarMask, (960 + 1) >> 8, is 3 again.
            polar_mask_goal(m, c + k + 1);
            m->spin = 0;
            // The bit is set when the goal lies ahead of the mask by the shorter way. Mask at
            // 3840, goal at 960: the difference 2880 has the bit, so the spin is positive.
            m->spinAim = ((get_angle(e->position.x, e->position.z) - (256 * (c + k + 1) + 4032)) & 0x800) ? SPIN : -SPIN;
            return;
        }
    b->state = MASK_LEAVING;
}

void fly(NasObject *mask, BeamRecord *b, MaskRecord *m, int32_t sector)
{
    EngineRecord *e = mask->first_engine;
    if (PolarClock) {
        b->state = MASK_LEAVING;
        polar_beam_stop(polar_mask_voice(mask));
        return;
    }
    step_towards(e->position.x, m->goal_x);
    step_towards(e->position.z, m->goal_z);
    if (m->spin < m->spinAim)
        m->spin = m->spin + m->spinStep > m->spinAim ? m->spinAim : m->spin + m->spinStep;
    else if (m->spin > m->spinAim)
        m->spin = m->spin - m->spinStep < m->spinAim ? m->spinAim : m->spin - m->spinStep;
    const int32_t spin = m->spin < 0 ? -m->spin : m->spin;
    const int32_t off = sign12(get_angle(e->position.x, e->position.z) - m->goalAngle);
    // At full spin and within 8 * 12 = 96 of the goal's angle the aim drops to 0, so the spin runs
    // down by spinStep a frame while the mask still flies.
    if (m->spin == m->spinAim && (off < 0 ? -off : off) <= 8 * spin)
        m->spinAim = 0;
    const int64_t dx = (int64_t)e->position.x - m->goal_x, dz = (int64_t)e->position.z - m->goal_z;
    if (dx * dx + dz * dz <= ARRIVED_SQ)
        arrive(mask, b, m, sector);
}

} // namespace

MaskRecord *polar_mask_record(NasObject *mask)
{
    return mask ? (MaskRecord *)FindExtension(mask, POLAR_MASK_EXT_TYPE) : nullptr;
}

void polar_mask_goal(MaskRecord *m, int32_t w)
{
    // This is 256 * w - 64, wrapped to 4096. The 3008 below is 4032 less a quarter turn, and its
    // cosine is the sine of the goal angle, which puts x and z on one circle.
    m->goalAngle = (256 * w + 4032) & 0xFC0;
    m->goal_x = table_cos((256 * w + 3008) & 0xFC0) * MASK_GOAL_RADIUS / 512;
    m->goal_z = table_cos(m->goalAngle) * MASK_GOAL_RADIUS / 512;
}

void InitPazoPolarMask(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    BeamRecord *b = (BeamRecord *)AddExt(object, sizeof(BeamRecord), POLAR_BEAM_EXT_TYPE);
    MaskRecord *m = b ? (MaskRecord *)AddExt(object, sizeof(MaskRecord), POLAR_MASK_EXT_TYPE) : nullptr;
    if (!e || !b || !m) {
        KillNAS(object);
        return;
    }
    // Clearing the records would wipe the headers too, so they are copied out and put back.
    const NasExtension bh = b->header, mh = m->header;
    *b = {};
    *m = {};
    b->header = bh;
    m->header = mh;
    PazoMaskInitRisers();
    PolarBeamOwner = object;
    b->state = MASK_PAUSING;
    m->meltTimer = 300;
    m->spin = m->spinAim = SPIN;
    m->spinStep = 1;
    b->interval = PAUSE;
    b->victim = -1;
    b->carry = -1;
    // hand_over in polar_move.cpp compares this with hero numbers, where the cleared 0 would mean
    // hero 0.
    b->carried = BEAM_NOBODY;
    for (int32_t h = 0; h < 4; h++)
        b->phase[h] = b->release[h] = -1;
    e->position.x = 0;
    e->position.z = 0;
    // The height the object starts at becomes the middle of the bobbing in PlotPazoPolarMask.
    b->centre = {0, e->position.y, 0};
    const int32_t a = FirstGoals[Random(4)];
    m->goalAngle = a & 4095;
    m->goal_x = table_sin(a) * MASK_GOAL_RADIUS / 512;
    m->goal_z = table_cos(a) * MASK_GOAL_RADIUS / 512;
    if (e->first_sub) {
        e->first_sub->model = MapScene ? MapScene->entry : nullptr;
        e->first_sub->frame = 0x200C;
    }
    e->flags |= ENG_VISIBLE;
    polar_melt_publish(m->segment);
    polar_mask_fx_init(object, b, m);
}

void PlotPazoPolarMask(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    BeamRecord *b = (BeamRecord *)FindExtension(object, POLAR_BEAM_EXT_TYPE);
    MaskRecord *m = polar_mask_record(object);
    if (!e || !b || !m)
        return;
    if (PolarClock)
        polar_mask_fx_clock(object, b, m);
    const int32_t sector = ((get_angle(e->position.x, e->position.z) + 1) >> 8) & 15;
    // The bob sets the height outright from the centre, so a leaving mask has to skip it, or each
    // frame's RISE would be lost. The swing is 4096 / 64 = 64 units either way.
    if (b->state != MASK_LEAVING) {
        e->position.y = b->centre.y + table_sin(b->bob) / 64;
        b->bob = (b->bob + (m->spinAim < 0 ? BOB_STEP : -BOB_STEP)) & 4095;
    }
    polar_melt_advance(m->segment);
    for (int32_t &w : b->passWait)
        if (w > 0)
            w--;
    polar_mask_catch(object, b, m);
    switch (b->state) {
    case MASK_FLYING:
        fly(object, b, m, sector);
        break;
    case MASK_MELTING:
        // Tested before the decrement: the 60 set by arrive lasts 60 frames, and the 61st sends
        // the mask flying again.
        if (m->meltTimer-- == 0) {
            b->state = MASK_FLYING;
            m->meltTimer = AFTER_MELT;
            polar_beam_stop(polar_mask_voice(object));
        }
        break;
    case MASK_LEAVING:
        polar_move_by(e->position.y, -RISE);
        break;
    case MASK_HOLDING:
        polar_mask_hold(object, b, m);
        break;
    case MASK_PAUSING:
        // Tested before the decrement and against below zero, so from 90 the mask takes off on the
        // 92nd frame.
        if (b->interval-- < 0)
            b->state = MASK_FLYING;
        break;
    default:
        break;
    }
    const bool melting = b->state == MASK_MELTING;
    m->turn = (m->turn + m->spin) & 4095;
    ShortVector &r = e->rs.angles;
    r.x = (int16_t)wobble(r.x, melting ? 0 : table_cos(b->bob) / 32);
    r.z = (int16_t)wobble(r.z, melting ? 0 : table_cos(b->bob) / 32);
    // The turn is taken off before the easing and added again after it, so only the sway is eased.
    // sign12 keeps the rest small across the wrap: yaw 10 with turn 4090 leaves 16, not -4080.
    r.y = (int16_t)((m->turn + wobble(sign12(r.y - m->turn), melting ? 0 : 3 * table_sin(b->bob) / 32)) & 4095);
    e->rs.dirty = 1;
    polar_mask_fx_follow(object, b, m);
}
