// The stool (0x1A01) and the crate (0x1A04): targets that rise out of the floor at free
// places, the free-place search, the arena rule of both, and the puffs they make.
//
// A stool is placed, waits below the floor, rises, stands up for a while, wobbles twice and
// bursts (knocking back the heroes around it) unless a hero smashes it first; then it is
// placed again, or retires when its stage allows fewer stools than are in use. A crate rises
// and stays until it is smashed, then rises again elsewhere after 90 to 179 frames.
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/mallet/bonk.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/mallet/mallet_premap.inc"

// Runs stools and crates as state machines, one step per call of their Plot routine. Both share
// the setup, the search for a free place and the slot arrays, and both keep a state, a countdown
// and a slot number in the object itself. Outside code steers them by writing BONK_SMASHED into
// the state, and the next step carries it out. The countdown has a second use on entering
// BONK_PLACE: 0 asks for a new random delay, anything else is a start delay to keep. This table
// and the next give a slot's wait by BonkSkill: 16 gives 48, and 32 or more gives 0.
const int32_t BonkStoolFrames[40] = {96, 93, 90, 87, 84, 81, 78, 75, 72, 69, 66, 63, 60, 57,
                                     54, 51, 48, 45, 42, 39, 36, 33, 30, 27, 24, 21, 18, 15,
                                     12, 9,  6,  3,  0,  0,  0,  0,  0,  0,  0,  0};
const int32_t BonkCrateFrames[40] = {96, 93, 90, 87, 84, 81, 78, 75, 72, 69, 66, 63, 60, 57,
                                     54, 51, 48, 45, 42, 39, 36, 33, 30, 27, 24, 21, 18, 15,
                                     12, 9,  6,  3,  0,  0,  0,  0,  0,  0,  0,  0};
const int16_t BonkStoolSfx[4] = {1843, 1844, 1845, 1846};
const int16_t BonkObjectSfx[4] = {1013, 1014, 1015, 1016};

namespace {

// Scales are 4.12 numbers, so 4096 is full size and a stool stands at three quarters.
constexpr int32_t FULL = 4096, STOOL_SCALE = 3072, RISE_STEP = 256, BELOW_FLOOR = 8192;
constexpr int32_t PLACE_TRIES = 10, PLACE_RANGE = 4096;
// Limits for the 4.12 root in clear_of, which is 64 times the plain root: 0xFFFF keeps about 1024
// units clear and 0xBFFF about 768.
constexpr int32_t HERO_ROOM = 0xFFFF, STOOL_ROOM = 0xFFFF, CRATE_ROOM = 0xBFFF;
constexpr int32_t INNER_RADIUS = 2176;
constexpr int32_t BURST_RADIUS = 896;
constexpr uint32_t RISING_FLAGS = 0x8021, GROW_BITS = 0x21;
constexpr int32_t SFX_STOOL_RISES = 1320, SFX_SPECIAL_RISES = 1834;
enum : int32_t { PUFF_BURST = 0, PUFF_SMASH = 1, PUFF_CRATE = 2, PUFF_SPECIAL = 3 };

void set_scale(EngineRecord *e, int32_t x, int32_t y, int32_t z)
{
    e->rs.scale = {x, y, z};
    // The scale is flagged as changed with every write, so use this helper instead of setting the
    // fields alone.
    e->rs.dirty = 1;
}

void set_frame(EngineRecord *e, uint16_t frame)
{
    if (SubObject *sub = e->first_sub) {
        sub->model = &HeroModelBank[BonkPropEntry];
        // The frame is more than looks: bonk_stool_special tells a special stool by it, and
        // scoring depends on that.
        sub->frame = frame;
    }
}

// The room test of a point against one engine: the 4.12 root of the squared distance.
bool clear_of(const EngineRecord *e, int32_t x, int32_t z, int32_t room)
{
    // A missing engine takes up no room.
    if (!e)
        return true;
    return int_sqrt(mode_xz_distance_sq((int64_t)e->position.x - x, (int64_t)e->position.z - z)) > room;
}

// Tests x and z only, so targets parked off the floor still block their last place. The one being
// placed is in its array too, and must therefore also land clear of where it last stood.
bool place_free(int32_t x, int32_t z)
{
    for (int32_t h = 0; h < 4; h++)
        if (Heroes[h].object && !clear_of(Heroes[h].model_engine, x, z, HERO_ROOM))
            return false;
    if (BonkEntryCur > 0)
        for (const BonkEntry &s : BonkEntries)
            if (s.object && !clear_of(s.object->first_engine, x, z, STOOL_ROOM))
                return false;
    if (BonkEntCur > 0)
        for (const BonkEntry &c : BonkEnts)
            if (c.object && !clear_of(c.object->first_engine, x, z, CRATE_ROOM))
                return false;
    return true;
}

// Shared by both inits: the object record, the object list and the solids; 0 when the object
// could not be made whole.
int32_t target_setup(NasObject *o, uint16_t frame)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return 0;
    }
    // The record has to exist before the object is linked and made solid below.
    o->data_ext = AddObject(o);
    if (!o->data_ext || o->error) {
        KillNAS(o);
        return 0;
    }
    LinkObject(o);
    AddSolid(o, NAS_PUSHING);
    set_frame(e, frame);
    engine_show(e, false);
    bonk_state(o) = BONK_PLACE;
    return 1;
}

BonkEntry *slot_of(NasObject *o, BonkEntry *slots, int32_t count)
{
    // The number may be -1, and the entry may belong to another object, so both are checked. A
    // null result only means that no wait is kept.
    const int32_t n = bonk_number(o);
    return n >= 0 && n < count && slots[n].object == o ? &slots[n] : nullptr;
}

void count_wait(BonkEntry *slot)
{
    if (slot && slot->wait > 0)
        slot->wait--;
}

// Limits the stage to the rows of the per-stage tables.
int32_t stage() { return BonkCrateTimer < 0 ? 0 : BonkCrateTimer > BONK_LAST_STAGE ? BONK_LAST_STAGE : BonkCrateTimer; }

void puff_at(EngineRecord *e, int32_t effect, int32_t lift)
{
    const LongVector at = {e->position.x, e->position.y - lift, e->position.z};
    Bonk_SpawnPuff(&at, effect);
}

} // namespace

// Filled by InitialiseBONKFirst and null until then.
OVL_MODE(bonk) BonkBlowFn BonkMalletBlow = nullptr;

int32_t bonk_stool_state(const NasObject *object) { return object ? object->general[0].i[0] : -1; }
int32_t bonk_stool_risen(const NasObject *object) { return bonk_stool_state(object) > BONK_RISING; }

int32_t bonk_stool_special(const NasObject *object)
{
    const EngineRecord *e = object ? object->first_engine : nullptr;
    return e && e->first_sub && e->first_sub->frame == BonkSpecialFrame;
}

// Gives up after ten random tries and returns 0 with x and z unset. Callers stay in their state
// and try again on the next step, which bounds the work done in one frame.
int32_t BonkAI_PickEntry(int32_t *x, int32_t *z)
{
    for (int32_t k = 0; k < PLACE_TRIES; k++) {
        // Gives -2048 to 2047, a square whose corners reach past the circle of BonkKeepInBoundsB.
        const int32_t px = Random(PLACE_RANGE) - PLACE_RANGE / 2;
        const int32_t pz = Random(PLACE_RANGE) - PLACE_RANGE / 2;
        if (place_free(px, pz)) {
            *x = px;
            *z = pz;
            return 1;
        }
    }
    return 0;
}

void Bonk_SpawnPuff(const LongVector *point, int32_t effect)
{
    SpawnModelFx(effect, point, &HeroModelBank[BonkPropEntry]);
}

void BonkKeepInBoundsB(EngineRecord *engine)
{
    if (!engine)
        return;
    const int32_t x = engine->position.x, z = engine->position.z;
    // Points inside the circle are left exactly as they are.
    if (mode_xz_distance(x, z) < INNER_RADIUS)
        return;
    const int32_t a = get_angle(x, z);
    // Keeps the direction and sets the distance to 2176; the table values are 4.12, hence the
    // shift. A point at 2000, 2000 comes to about 1538, 1538.
    engine->position.x = (INNER_RADIUS * table_sin(a)) >> 12;
    engine->position.z = (INNER_RADIUS * table_cos(a)) >> 12;
}

// --- Stool ----------------------------------------------------------------------------------

void InitBonkStool(NasObject *object)
{
    if (!target_setup(object, BonkStoolFrame))
        return;
    set_scale(object->first_engine, STOOL_SCALE, STOOL_SCALE, STOOL_SCALE);
    bonk_countdown(object) = 0;
    // No slot yet: make_stool writes the real number, and slot_of gives null for -1.
    bonk_number(object) = -1;
}

static void place_stool(NasObject *o, EngineRecord *e, BonkEntry *slot)
{
    int32_t x, z;
    // With no free place the state stays BONK_PLACE, so the search is repeated on the next step.
    if (!BonkAI_PickEntry(&x, &z))
        return;
    if (slot)
        slot->wait = 1000;
    e->position = {x, World_floor_level - BELOW_FLOOR, z};
    BonkKeepInBoundsB(e);
    bonk_state(o) = BONK_BELOW;
    // A stool coming round again arrives with 0 and draws a delay of 10 to 29. A new one normally
    // carries the delay from make_stool, keeps it and gets no wait.
    if (bonk_countdown(o) == 0) {
        if (slot)
            slot->wait = BonkStoolFrames[BonkSkill];
        bonk_countdown(o) = 10 + Random(20);
    } else if (slot) {
        slot->wait = 0;
    }
    engine_show(e, false);
    // The first stool placed after the timer runs out becomes the special one. Reloading the timer
    // at once keeps the next stool from being special too.
    if (BonkRoundTimer == 0 && BonkRoundState < BONK_STAGES - 1) {
        set_frame(e, BonkSpecialFrame);
        BonkRoundState++;
        BonkRoundTimer = BonkRoundTime[BonkRoundState];
    } else {
        // Needed on a reused stool, which would otherwise keep the special frame from its last
        // turn.
        set_frame(e, BonkStoolFrame);
    }
}

// States 13 and 14: the slot's wait, the countdown and the wobble.
static void wobble(NasObject *o, EngineRecord *e, BonkEntry *slot, int32_t base, int32_t spread)
{
    count_wait(slot);
    if (--bonk_countdown(o) > 0) {
        // Only the height shakes. The first wobble gives 2816 to 3327, close around the standing
        // 3072; the second swings from 2048 to 4095.
        set_scale(e, e->rs.scale.x, base + Random(spread), e->rs.scale.z);
        return;
    }
    if (bonk_state(o) == BONK_WOBBLE_1) {
        bonk_state(o) = BONK_WOBBLE_2;
        bonk_countdown(o) = 40;
    } else {
        // While the round is off the stool goes as if smashed, so no hero is knocked back.
        bonk_state(o) = bonk_round_off() ? BONK_SMASHED : BONK_BURST;
    }
}

void PlotBonkStool(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e)
        return;
    // May be null; the steps below allow for that.
    BonkEntry *slot = slot_of(object, BonkEntries, BONK_STOOL_SLOTS);
    const int32_t special = bonk_stool_special(object);
    switch (bonk_state(object)) {
    case BONK_PLACE:
        place_stool(object, e, slot);
        break;
    case BONK_BELOW:
        // The delay is frozen while the round is off, so a stool with time left does not come up.
        if (!bonk_round_off())
            bonk_countdown(object)--;
        if (bonk_countdown(object) <= 0) {
            bonk_state(object) = BONK_RISING;
            engine_show(e, true);
            // Flattened before it is put on the floor, so it grows from nothing.
            set_scale(e, e->rs.scale.x, 0, e->rs.scale.z);
            e->position.y = World_floor_level;
            PlaySfx(special ? SFX_SPECIAL_RISES : SFX_STOOL_RISES, nullptr, &e->position, 4096, 7680, 0);
        }
        break;
    case BONK_RISING: {
        const int32_t y = e->rs.scale.y + RISE_STEP;
        set_scale(e, e->rs.scale.x, y > STOOL_SCALE ? STOOL_SCALE : y, e->rs.scale.z);
        // Twelve steps of 256 reach 3072 exactly, and the thirteenth goes over and ends the rise.
        if (y > STOOL_SCALE) {
            bonk_state(object) = BONK_UP;
            // The standing time shrinks with the stage: 80 to 139 steps in the first, 60 to 99 in
            // the last.
            bonk_countdown(object) = BonkStoolHeights[stage()] + Random(BonkStoolTable[stage()]);
            if (special)
                puff_at(e, PUFF_SPECIAL, 256);
        }
        break;
    }
    case BONK_UP:
        count_wait(slot);
        if (--bonk_countdown(object) < 1) {
            bonk_state(object) = BONK_WOBBLE_1;
            bonk_countdown(object) = 70;
        }
        break;
    case BONK_WOBBLE_1:
        wobble(object, e, slot, 2816, 512);
        break;
    case BONK_WOBBLE_2:
        wobble(object, e, slot, 2048, 2048);
        break;
    // Reached from BonkScoreStool or from a wobble that ends with the round off. Nobody is struck
    // here.
    case BONK_SMASHED:
        puff_at(e, PUFF_SMASH, 0);
        engine_show(e, false);
        bonk_state(object) = BONK_DONE;
        break;
    case BONK_BURST: {
        puff_at(e, PUFF_BURST, 0);
        // The blow gets a copy of the position, not a pointer into the engine.
        const LongVector at = e->position;
        if (BonkMalletBlow)
            BonkMalletBlow(&at, BURST_RADIUS, -1, 0);
        engine_show(e, false);
        bonk_state(object) = BONK_DONE;
        PlaySfx(BonkStoolSfx[Random(4)], nullptr, &e->position, 4096, 7680, 0);
        break;
    }
    case BONK_DONE:
        e->position.y = World_floor_level - BELOW_FLOOR;
        // Stools leave only at the end of their turn. If six are in use when the limit drops to
        // five, the first to get here retires.
        if (BonkEntryCur > BonkStoolCount[stage()]) {
            bonk_state(object) = BONK_RETIRED;
            // Lowered at once, so another stool finishing in the same frame sees the new count and
            // stays. BonkCrateMaster kills the retired object and frees its slot.
            BonkEntryCur--;
        } else {
            bonk_state(object) = BONK_PLACE;
            bonk_countdown(object) = 0;
        }
        break;
    default:
        break;
    }
}

// --- Crate ----------------------------------------------------------------------------------

void InitBonkCrate(NasObject *object)
{
    if (BonkEntCur < 0 || BonkEntCur >= BONK_CRATE_SLOTS) {
        KillNAS(object);
        return;
    }
    // The slot is claimed only after this succeeds, so a failed crate uses none up.
    if (!target_setup(object, BonkCrateFrame))
        return;
    set_scale(object->first_engine, 0, 0, 0);
    const int32_t slot = BonkEntCur++;
    bonk_number(object) = slot;
    // Spreads the crates out: slot 0 waits 30 steps and slot 1 waits 120. Being nonzero, the value
    // survives BONK_PLACE.
    bonk_countdown(object) = slot * 90 + 30;
    BonkEnts[slot].object = object;
}

void PlotBonkCrate(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e)
        return;
    BonkEntry *slot = slot_of(object, BonkEnts, BONK_CRATE_SLOTS);
    switch (bonk_state(object)) {
    case BONK_PLACE:
        e->position.y = World_floor_level - BELOW_FLOOR;
        // Zero comes from BONK_DONE, after a smash; the first time the delay from InitBonkCrate is
        // kept.
        if (bonk_countdown(object) == 0) {
            if (slot)
                slot->wait = BonkCrateFrames[BonkSkill];
            bonk_countdown(object) = 90 + Random(90);
        } else if (slot) {
            slot->wait = 0;
        }
        engine_show(e, false);
        e->rs.angles.y = (int16_t)Random(4096);
        e->rs.dirty = 1;
        bonk_state(object) = BONK_BELOW;
        break;
    case BONK_BELOW: {
        if (bonk_countdown(object) > 0 && !bonk_round_off())
            bonk_countdown(object)--;
        int32_t x, z;
        // Unlike a stool, a crate looks for its place only when the delay is over, and then on
        // each step until one is free.
        if (bonk_countdown(object) > 0 || !BonkAI_PickEntry(&x, &z))
            break;
        e->position = {x, World_floor_level, z};
        BonkKeepInBoundsB(e);
        set_scale(e, 0, 0, 0);
        e->flags |= RISING_FLAGS;
        bonk_state(object) = BONK_RISING;
        break;
    }
    case BONK_RISING:
        // Looks at the size reached on the step before: sixteen steps of 256 make 4096, and the
        // seventeenth ends the growth.
        if (e->rs.scale.y >= FULL) {
            set_scale(e, FULL, FULL, FULL);
            // Takes off two of the bits set at the start of the rise; 0x8000 stays set.
            e->flags &= ~GROW_BITS;
            bonk_state(object) = BONK_UP;
        } else {
            const int32_t s = e->rs.scale.x + RISE_STEP;
            set_scale(e, s, s, s);
        }
        break;
    // There is no countdown here, so only BonkSmashCrate moves the crate on.
    case BONK_UP:
        count_wait(slot);
        break;
    case BONK_SMASHED:
        puff_at(e, PUFF_CRATE, 0);
        engine_show(e, false);
        bonk_state(object) = BONK_DONE;
        break;
    case BONK_DONE:
        // Makes BONK_PLACE draw a new delay.
        bonk_countdown(object) = 0;
        e->position.y = World_floor_level - BELOW_FLOOR;
        bonk_state(object) = BONK_PLACE;
        break;
    default:
        break;
    }
}
