// The race's pick-ups and weapons: the boost spawner and the held-weapon icons, the weapon
// spawner, the pick-up object (0x1702), firing the held weapon, the missile (0x1701) and the
// smoke puffs left behind the heroes.
#include <cstring>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/load/dbase.h"
#include "game/modes/race/race.h"
#include "game/modes/race/race_local.h"
#include "game/modes/race/race_rec.h"
#include "game/objects/naslist.h"
#include "game/script/scriptfx.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/objects/anim.h"

#include "game/modes/race/race_premap.inc"

// Keeps a ring of pick-ups stocked, hands them to heroes who touch them and turns a held weapon
// into an object on the track. The two spawners count what already lies in RacePickups or is held,
// run their own countdowns and claim a free slot in RacePickupSlots. Collecting a pick-up sets the
// hero's items or boost meter, and RaceHeroUsePickup later spends the item. Each object type has
// an init that allocates its record and a plot that moves it, so the creator fills in owner, kind
// or slot after CreateNAS returns and before the first plot.
OVL_MODE(race) int32_t RacePickupTimer;
// Calls left until the next boost may appear. It is set to 30 and stands still while the number of
// boosts is on target.
OVL_MODE(race) int32_t RacePickupCount;
// The same kind of countdown for missiles and shields, run by RacePickupRespawn.
OVL_MODE(race) int32_t RacePickupHeroCount;
OVL_MODE(race) int32_t RaceEggCount;
OVL_MODE(race) int32_t RaceTagTimer;
OVL_MODE(race) int32_t RaceTagTime;
// The ring's sixteen places. The angle is in 4096ths of a turn, and taken keeps two pick-ups off
// one place.
OVL_MODE(race) RacePickupSlot RacePickupSlots[16];
// Head of the list linked by group_next. InitRacePickUp adds to it and collecting removes from it;
// both spawners walk it to count what is out.
OVL_MODE(race) NasObject *RacePickups;

namespace {

// The values index PickupLooks, so the order here and the rows there must change together.
enum : int32_t { KIND_MISSILE = 0, KIND_TNT = 1, KIND_EGG = 2, KIND_BOOST = 3, KIND_TAG = 4, KIND_SHIELD = 5, KIND_OIL = 6 };

// The pick-up's record (96 bytes).
struct RacePickupRec {
    // The header has to stay first: the record is allocated and found as a NasExtension, and the
    // init clears only the bytes behind it.
    NasExtension header;
    RaceBounce bounce; // flags 1: it keeps hopping to the same height
    int32_t kind;
    // Index into RacePickupSlots, or -1 for a pick-up that holds no place on the ring.
    int32_t slot;
    EngineRecord *shadow;
    // The boost's place in its frame cycle, kept per pick-up between plots.
    int32_t look;
    // Fills the record up to its fixed size and counts on 72 bytes of fields before it, so a new
    // field must be taken out of this tail.
    uint8_t spare[96 - 72];
};
static_assert(sizeof(RacePickupRec) == 96, "the pick-up record is 96 bytes");

// The missile's record (136 bytes).
struct RaceMissileRec {
    NasExtension header;
    // owner is a hero index, -1 until RaceFireMissile sets it. state is 0 until the first plot has
    // copied the owner's place and yaw. trail counts plots, to space out the smoke.
    int32_t owner, state, speed, bounces, trail;
    int32_t spare_a;
    // The working position: moved and tested during a plot, and copied to the engine only if the
    // missile survives it.
    LongVector at;
    int32_t spare_b;
    EngineRecord *shadow;
    uint8_t spare[136 - 72];
};
static_assert(sizeof(RaceMissileRec) == 136, "the missile record is 136 bytes");

// This place is marked taken when the ring is laid out, so race_free_slot does not hand it out.
constexpr int32_t SLOT_NEVER = 2;
constexpr int32_t TOUCH = 384;

// Sets the visible flag on both the engine and its first sub-object. An engine that is null or has
// no sub-object is left alone.
void show_model_frame(EngineRecord *e, DbaseEntry *model, uint16_t frame)
{
    if (!e || !e->first_sub)
        return;
    e->first_sub->model = model;
    e->first_sub->frame = frame;
    e->first_sub->flags |= SUB_VISIBLE;
    e->flags |= ENG_VISIBLE;
}

void show_frame(EngineRecord *e, int32_t entry, uint16_t frame) { show_model_frame(e, &HeroModelBank[entry], frame); }

DbaseEntry *map_model() { return MapScene ? MapScene->entry : nullptr; }

// A pick-up's look by kind: the sub-model, of which entry, at what scale, with what drawing
// flags (the boost's frame cycles through 14 frames from its sub-model).
struct PickupLook {
    int16_t entry;
    uint16_t frame;
    int32_t scale;
    uint32_t flags;
};
constexpr PickupLook PickupLooks[7] = {
    {RaceEffectsEntry, 0x2011, 4096, 0},            // 0 missile
    {RacePropEntry, 0x2009, 3072, 0},               // 1 TNT crate
    {RaceEffectsEntry, 0x2005, 4096, 0},            // 2 egg
    {RaceEffectsEntry, 0x2049, 4096, SUB_BILLBOARD}, // 3 boost
    {RaceEffectsEntry, 0x2011, 4096, 0},            // 4 tag
    {RaceEffectsEntry, 0x2017, 4096, 0},            // 5 shield
    {RaceEffectsEntry, 0x2011, 4096, 0},            // 6 oil
};
constexpr int32_t BOOST_FRAMES = 14;

// The caller owns cycle, which steps before use: from 0 the first boost frame is 0x2049 + 1, and
// 13 wraps to 0, giving 0x2049 again. A kind outside the table takes row 0. The look's flags are
// only added, so they would outlast a change of kind.
void show_look(EngineRecord *e, int32_t kind, int32_t &cycle)
{
    const PickupLook &l = PickupLooks[kind >= 0 && kind < 7 ? kind : 0];
    uint16_t frame = l.frame;
    if (kind == KIND_BOOST) {
        cycle = (cycle + 1) % BOOST_FRAMES;
        frame = (uint16_t)(frame + cycle);
    }
    show_frame(e, l.entry, frame);
    if (e && e->first_sub)
        e->first_sub->flags |= l.flags;
    if (e && e->rs.scale.x != l.scale) {
        e->rs.scale = {l.scale, l.scale, l.scale};
        e->rs.dirty = 1;
    }
}

// Places the pick-up on a circle round the origin: slot 4 has angle 1024, a quarter turn, so
// radius 2200 gives x 2200 and z 0. The slot is claimed only once the record exists, so a failed
// creation leaves it free and returns 0.
int32_t make_pickup(int32_t slot, int32_t radius, int32_t kind)
{
    const int32_t a = RacePickupSlots[slot].angle;
    NasObject *o = CreateNAS((table_sin(a) * radius) / 4096, 0, (table_cos(a) * radius) / 4096, RACE_PICKUP_TYPE,
                             NAS_CREATE_DEFAULT);
    RacePickupRec *r = rec_of<RacePickupRec>(o);
    if (!r)
        return 0;
    RacePickupSlots[slot].taken = 1;
    r->slot = slot;
    r->kind = kind;
    return 1;
}

// Starts a scripted effect. The script, rate, flags and model can be set only once the object
// exists, so its init is called at the end to start from the filled record.
void effect_at(int32_t effect, const LongVector &at, int32_t entry)
{
    NasObject *o = CreateNAS(at.x, at.y, at.z, SCRIPT_FX_TYPE, NAS_CREATE_DEFAULT);
    ScriptFxRecord *rec = o ? (ScriptFxRecord *)FindExtension(o, EXT_SCRIPT_FX) : nullptr;
    if (!rec || !(o->status & NAS_ALIVE))
        return;
    rec->script = effect;
    rec->rate = 256;
    rec->flags = FX_REPEATS | FX_OWN_MODEL;
    rec->repeat_limit = 0;
    if (o->first_engine && o->first_engine->first_sub)
        o->first_engine->first_sub->model = &HeroModelBank[entry];
    if (o->init)
        o->init(o);
}

// The held weapon's icon: its model (an entry, or the map scene's model), sub-model and the
// scale it sets (0: the icon keeps its last scale). Item 8 names a frame but stays hidden.
struct IconLook {
    uint32_t item;
    int16_t entry; // -1: the map scene's model
    uint16_t frame;
    int32_t scale;
    bool shown;
};
constexpr IconLook IconLooks[] = {
    {RACE_ITEM_MISSILE, RaceEffectsEntry, 0x2011, 0, true},
    {RACE_ITEM_TNT, RacePropEntry, 0x2009, 0, true},
    {RACE_ITEM_EGG, -1, 0x2005, 0, true},
    {8, -1, 0x2002, 0, false},
    {RACE_ITEM_TAG, -1, 0x2011, 512, true},
    {RACE_ITEM_SHIELD, RaceEffectsEntry, 0x2017, 512, true},
    {64, -1, 0x2011, 512, true},
};

// The held-weapon icons (boost spawner step 6).
void update_icons()
{
    for (int32_t h = 0; h < 4; h++) {
        RaceHeroExt *x = race_ext(h);
        EngineRecord *icon = x ? x->itemIcon : nullptr;
        const EngineRecord *e = Heroes[h].model_engine;
        if (!icon || !e)
            continue;
        // Hidden first, so an empty hand or a value without a row in IconLooks shows nothing. The
        // match is on the whole of items, not on single bits.
        icon->flags &= ~ENG_VISIBLE;
        const IconLook *look = nullptr;
        for (const IconLook &l : IconLooks)
            if (x->items == l.item)
                look = &l;
        if (!look)
            continue;
        DbaseEntry *model = look->entry < 0 ? map_model() : &HeroModelBank[look->entry];
        if (look->shown) {
            show_model_frame(icon, model, look->frame);
        } else if (icon->first_sub) {
            icon->first_sub->model = model;
            icon->first_sub->frame = look->frame;
        }
        if (look->scale)
            icon->rs.scale = {look->scale, look->scale, look->scale};
        icon->rs.angles.y = (int16_t)((icon->rs.angles.y + 128) & 4095);
        // y grows downwards, so taking 512 away hangs the icon above the hero.
        icon->position = {e->position.x, race_sat((int64_t)e->position.y - 512), e->position.z};
        icon->rs.dirty = 1;
    }
}

} // namespace

// Gives -1 for an object without a pick-up record, which matches none of the kinds.
int32_t race_pickup_kind(const NasObject *object)
{
    const RacePickupRec *r = rec_of<RacePickupRec>((NasObject *)object);
    return r ? r->kind : -1;
}

// Looks forward from r, then goes on from the opposite side of the ring. With r = 3 it tries 3 to
// 10, then 3 ^ 8 = 11 up to 15, then 0 and 1. The masks wrap the index, and -1 means that no place
// it tried was free.
int32_t race_free_slot(int32_t r)
{
    for (int32_t k = 0; k < 8; k++)
        if (!RacePickupSlots[(r + k) & 15].taken)
            return (r + k) & 15;
    for (int32_t k = 0; k < 7; k++)
        if (!RacePickupSlots[((r ^ 8) + k) & 15].taken)
            return ((r ^ 8) + k) & 15;
    return -1;
}

void RacePickupMaster()
{
    if (RaceStartDelay >= 0)
        return;
    int32_t b = 0;
    if (RaceTagTimer) {
        RaceTagTimer--;
        b = 1;
    }
    // RacePickupTimer serves as a first-run flag: the ring is laid out once, at 256 steps a place,
    // since 16 * 256 is a full turn of 4096.
    if (RacePickupTimer == 0) {
        RacePickupTimer = 1;
        RacePickupCount = 30;
        for (int32_t i = 0; i < 16; i++)
            RacePickupSlots[i] = {256 * i, i == SLOT_NEVER};
        b = 1;
    }
    int32_t c3 = 0;
    for (NasObject *o = RacePickups; o; o = o->group_next) {
        const int32_t kind = race_pickup_kind(o);
        if (kind == KIND_TAG)
            b = 1;
        if (kind == KIND_EGG && RaceEggCount == 0)
            RaceEggCount = 1;
        if (kind == KIND_BOOST)
            c3++;
    }
    for (int32_t h = 0; h < 4; h++) {
        const RaceHeroExt *x = race_ext(h);
        if (!x || !x->items)
            continue;
        if (x->items & RACE_ITEM_TAG)
            b = 1;
        if ((x->items & RACE_ITEM_EGG) && RaceEggCount == 0)
            RaceEggCount = 1;
    }
    // w lowers the number of boosts aimed at, which is 6 - w: 5 while RaceTimer is above 1800, 4
    // from 1800 down to 901, 3 from 900 to 1, and 6 at zero. On target the countdown freezes, so a
    // boost taken later waits out what was left of it.
    const int32_t w = RaceTimer == 0 ? 0 : RaceTimer <= 900 ? 3 : RaceTimer <= 1800 ? 2 : 1;
    if (c3 + w != 6 && RacePickupCount > 0)
        RacePickupCount--;
    const int32_t r = Random(16);
    if (RacePickupCount == 0) {
        RacePickupCount = 30;
        const int32_t slot = race_free_slot(r);
        if (slot < 0)
            return;
        if (make_pickup(slot, race_level() == RACE_LEVEL_WATER ? 1500 : 2200, KIND_BOOST)) {
            // Both results are dropped. The draws still move the random sequence on, so removing
            // them would change the numbers drawn after them; b does no more than pick the first
            // range.
            Random(b ? 4 : 5);
            Random(4096);
        }
    }
    update_icons();
}

// Keeps missiles and shields at three, counting those on the track and those in heroes' hands, or
// at two while RaceTimer is 1 to 1800. One missile lying and one shield held at 2500 give n = 2 -
// 3 = -1, so one is wanted.
void RacePickupRespawn()
{
    if (RaceStartDelay >= 0)
        return;
    int32_t n = 0;
    for (NasObject *o = RacePickups; o; o = o->group_next) {
        const int32_t kind = race_pickup_kind(o);
        n += kind == KIND_MISSILE || kind == KIND_SHIELD;
    }
    for (int32_t h = 0; h < 4; h++)
        if (const RaceHeroExt *x = race_ext(h))
            n += (x->items & (RACE_ITEM_MISSILE | RACE_ITEM_SHIELD)) != 0;
    n += (RaceTimer >= 1 && RaceTimer <= 1800) ? 1 : 0;
    n -= 3;
    if (n != 0 && RacePickupHeroCount > 0)
        RacePickupHeroCount--;
    for (int32_t k = 0; k < -n; k++) {
        // Drawn before the countdown is tested, so random numbers are used up for each missing
        // pick-up even on calls that make none.
        const int32_t d = Random(100), r = Random(16);
        if (RacePickupHeroCount != 0)
            continue;
        // Setting the countdown again makes the remaining passes skip, so one call creates at most
        // one pick-up.
        RacePickupHeroCount = 30;
        const int32_t slot = race_free_slot(r);
        if (slot < 0)
            break;
        make_pickup(slot, 2200 + d, race_level() == RACE_LEVEL_TOXIC ? KIND_SHIELD : KIND_MISSILE);
    }
}

// Until the creator sets them, kind is 0 from the clearing and slot is -1. A failed allocation
// kills the object before it joins RacePickups, so the list holds only pick-ups with a record.
void InitRacePickUp(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    RacePickupRec *r = (RacePickupRec *)AllocExtension(o, sizeof(RacePickupRec), RACE_HERO_EXT_TYPE, nullptr);
    if (!e || !r) {
        KillNAS(o);
        return;
    }
    std::memset((uint8_t *)r + sizeof(NasExtension), 0, sizeof(RacePickupRec) - sizeof(NasExtension));
    o->data_ext = r;
    // Negative is upwards, so the pick-up starts with a hop.
    r->bounce.speed = -8192;
    r->bounce.gravity = 512;
    r->bounce.factor = 256;
    r->bounce.flags = 1;
    r->slot = -1;
    AddToGroup(&RacePickups, o);
    // Only a starting frame: PlotRacePickUp puts the kind's own look on at each plot.
    show_frame(e, RaceEffectsEntry, 0x2006);
    e->owner_byte = 2;
    if ((r->shadow = AddExtEngine(o, 2)) != nullptr) {
        show_frame(r->shadow, RaceShadowEntry, 0x2001);
        r->shadow->first_sub->cue = 2048;
        r->shadow->first_sub->flags |= 0x40008041;
        r->shadow->position = e->position;
    }
}

void PlotRacePickUp(NasObject *o)
{
    RacePickupRec *r = rec_of<RacePickupRec>(o);
    EngineRecord *e = o->first_engine;
    if (!r || !e)
        return;
    if (race_level() != RACE_LEVEL_WATER)
        RaceBounceObject(e, &r->bounce);
    e->rs.angles.y = (int16_t)((e->rs.angles.y + 128) & 4095);
    e->rs.dirty = 1;
    show_look(e, r->kind, r->look);
    if (r->shadow) {
        // The shadow follows in x and z but stays at the bounce's floor, so it does not hop along.
        r->shadow->position = {e->position.x, r->bounce.floor, e->position.z};
        if (r->shadow->rs.scale.x != e->rs.scale.x) {
            r->shadow->rs.scale = e->rs.scale;
            r->shadow->rs.dirty = 1;
        }
    }
    const int32_t h = RaceHeroNear(&e->position, TOUCH);
    if (h >= 0) {
        const EngineRecord *m = Heroes[h].model_engine;
        RaceHeroExt *x = race_ext(h);
        // A shielded hero, or one holding the tag, gains nothing from the touch, yet the pick-up
        // still disappears below.
        if (x && !(x->shieldOn & 1) && !(x->items & RACE_ITEM_TAG)) {
            switch (r->kind) {
            case KIND_MISSILE:
                // Weapons are assigned, not or-ed in, so a new one replaces the old and items
                // holds a single bit, as RaceHeroUsePickup demands.
                x->items = RACE_ITEM_MISSILE;
                race_sfx(1311);
                break;
            case KIND_TNT:
                x->items = RACE_ITEM_TNT;
                break;
            case KIND_EGG:
                x->items = RACE_ITEM_EGG;
                break;
            case KIND_BOOST:
                // The boost fills the meter up to its limit and leaves the held weapon as it is.
                x->boostMeter = x->boostMeter + RACE_BOOST_GAIN > RACE_BOOST_FULL ? RACE_BOOST_FULL
                                                                                   : x->boostMeter + RACE_BOOST_GAIN;
                race_sfx(450);
                break;
            case KIND_TAG:
                x->items = RACE_ITEM_TAG;
                CreateNAS(m->position.x, m->position.y, m->position.z, RACE_TAG_TYPE, NAS_CREATE_DEFAULT);
                break;
            case KIND_SHIELD:
                x->items = RACE_ITEM_SHIELD;
                race_sfx(1081);
                break;
            case KIND_OIL:
                // Oil is a penalty: the held weapon is lost and the oil timer starts at 90.
                x->items = 0;
                x->oilTimer = 90;
                break;
            default:
                break;
            }
            const int32_t kind = r->kind;
            if ((kind == KIND_MISSILE || kind == KIND_BOOST || kind == KIND_SHIELD || kind == KIND_OIL) && r->slot >= 0 &&
                r->slot < 16)
                RacePickupSlots[r->slot].taken = 0;
        }
        // Taken off the list before the kill, so the spawners do not walk on to a dead object.
        RemoveFromGroup(o);
        KillNAS(o);
        return;
    }
}

// Only the owner is passed on. The missile takes its heading and start from that hero in its first
// plot.
void RaceFireMissile(int32_t hero)
{
    const EngineRecord *e = hero >= 0 && hero < 4 ? Heroes[hero].model_engine : nullptr;
    if (!e)
        return;
    NasObject *o = CreateNAS(e->position.x, race_sat((int64_t)e->position.y - 128), e->position.z, RACE_MISSILE_TYPE,
                             NAS_CREATE_DEFAULT);
    if (RaceMissileRec *m = rec_of<RaceMissileRec>(o))
        m->owner = hero;
}

// hero must be 0 to 3, as it indexes Pads and Heroes unchecked. The buttons are read as held, so a
// weapon picked up with one down goes off at the next call.
void RaceHeroUsePickup(int32_t hero)
{
    RaceHeroExt *x = race_ext(hero);
    const EngineRecord *e = Heroes[hero].model_engine;
    if (!x || !e)
        return;
    const int32_t held = Pads[hero].hero_held;
    if (!(held & (RACE_PAD_CIRCLE | RACE_PAD_R2)))
        return;
    const uint32_t items = x->items;
    // items & (items - 1) is zero only for a single bit: 4 & 3 is 0, but 12 & 11 is 8. Nothing
    // held, several bits and item 64 all stop here.
    if (items == 0 || (items & (items - 1)) || items > 32)
        return;
    const int32_t yaw = e->rs.angles.y;
    switch (items) {
    case RACE_ITEM_MISSILE:
        RaceFireMissile(hero);
        x->items = 0;
        break;
    case RACE_ITEM_TNT: {
        // Forward is (-sin, -cos), as in the missile's flight, so adding the sine and cosine drops
        // the crate 150 units behind the hero.
        const LongVector drop = {race_sat((int64_t)e->position.x + (table_sin(yaw) * 150) / 4096), 0,
                                 race_sat((int64_t)e->position.z + (table_cos(yaw) * 150) / 4096)};
        for (int32_t h = 0; h < 4; h++) {
            const EngineRecord *o = Heroes[h].model_engine;
            if (h == hero || !o)
                continue;
            const int64_t dx = (int64_t)o->position.x - drop.x, dz = (int64_t)o->position.z - drop.z;
            // Another hero within 350 units of the spot blocks the drop. items is untouched, so
            // the crate stays in hand and can be tried again.
            if (race_sq(dx, dz) < 350 * 350)
                return;
        }
        CreateNAS(drop.x, drop.y, drop.z, RACE_TNT_TYPE, NAS_CREATE_DEFAULT);
        x->items = 0;
        break;
    }
    case RACE_ITEM_SHIELD:
        race_shield_owner(CreateNAS(e->position.x, e->position.y + 96, e->position.z, RACE_SHIELD_TYPE, NAS_CREATE_DEFAULT),
                          hero);
        x->shieldOn = 1;
        x->items = 0;
        break;
    case RACE_ITEM_EGG:
        race_egg_owner(CreateNAS(e->position.x, -32, e->position.z, RACE_EGG_TYPE, NAS_CREATE_DEFAULT), hero);
        x->items = 0;
        break;
    default: // 8 and the tag (it passes by touch) stay held
        break;
    }
}

void InitRaceMissile(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    RaceMissileRec *m = (RaceMissileRec *)AllocExtension(o, sizeof(RaceMissileRec), RACE_HERO_EXT_TYPE, nullptr);
    if (!e || !m) {
        KillNAS(o);
        return;
    }
    std::memset((uint8_t *)m + sizeof(NasExtension), 0, sizeof(RaceMissileRec) - sizeof(NasExtension));
    o->data_ext = m;
    m->speed = 140;
    // Without an owner the first plot kills the missile, so RaceFireMissile must set one before
    // then.
    m->owner = -1;
    show_frame(e, RaceEffectsEntry, 0x2011);
    e->first_sub->flags |= SUB_FIXED_DEPTH;
    e->owner_byte = 2;
    if ((m->shadow = AddExtEngine(o, 2)) != nullptr) {
        show_frame(m->shadow, RaceShadowEntry, 0x2001);
        m->shadow->first_sub->cue = 2048;
    }
    race_sfx_at(1314, e);
}

void PlotRaceMissile(NasObject *o)
{
    RaceMissileRec *m = rec_of<RaceMissileRec>(o);
    EngineRecord *e = o->first_engine;
    if (!m || !e || m->owner < 0 || m->owner > 3 || !Heroes[m->owner].model_engine) {
        KillNAS(o);
        return;
    }
    if (m->state == 0) {
        e->rs.angles.y = Heroes[m->owner].model_engine->rs.angles.y;
        m->at = Heroes[m->owner].model_engine->position;
        m->state = 1;
    }
    // A puff on the first plot and on every third after it. It uses the engine's position, which
    // is still that of the plot before.
    if (m->trail++ % 3 == 0)
        effect_at(0, e->position, RaceEffectsEntry);
    const int32_t yaw = e->rs.angles.y;
    // Yaw 0 has sine 0 and cosine 4096, so at speed 140 z falls by 140 a plot and x stays.
    m->at.x = race_sat((int64_t)m->at.x - ((table_sin(yaw) * m->speed) >> 12));
    m->at.z = race_sat((int64_t)m->at.z - ((table_cos(yaw) * m->speed) >> 12));
    for (int32_t h = 0; h < 4; h++) {
        const EngineRecord *t = Heroes[h].model_engine;
        if (h == m->owner || !t || Heroes[h].action == RACE_ACT_OFFTRACK)
            continue;
        const int64_t dy = (int64_t)t->position.y - m->at.y;
        // The hit zone is an upright cylinder: up to 384 above or below the missile, and less than
        // 384 away on the flat.
        if (dy > 384 || dy < -384)
            continue;
        const int64_t dx = (int64_t)t->position.x - m->at.x, dz = (int64_t)t->position.z - m->at.z;
        if (race_sq(dx, dz) >= 384 * 384)
            continue;
        race_daze(h);
        if (race_level() == RACE_LEVEL_DOT && (GameInfoState.GameKind & 0x80) && !race_is_cpu(h))
            race_end_draw();
        effect_at(1, m->at, RaceEffectsEntry);
        race_sfx(1085);
        if (e->sound_voice)
            StopSfx((SfxInstance *)e->sound_voice);
        KillNAS(o);
        return;
    }
    const int64_t r2 = race_sq(m->at.x, m->at.z);
    // More than 3840 units from the centre the missile just ends, with no burst and no sound.
    if (r2 >= (int64_t)3841 * 3841) {
        KillNAS(o);
        return;
    }
    LongVector out;
    const int32_t lists = race_level() == RACE_LEVEL_DOT ? 2 : 1;
    for (int32_t k = 0; k < lists; k++) {
        if (!RaceTrackCollide(&m->at, &out, 150, k == 0 ? 0 : 2, 1))
            continue;
        // D' = D - 2 (D.N) N, D the heading (-sin, -cos), N (cos a, sin a).
        const int64_t dx = -table_sin(yaw), dz = -table_cos(yaw), nx = table_cos(out.y), nz = table_sin(out.y);
        // Head-on example: yaw 0 gives D = (0, -4096), and a wall angle of 1024 gives N = (0,
        // 4096). Then dn is -4096 and rz is -4096 + 8192 = 4096, so the missile flies straight
        // back.
        const int64_t dn = (dx * nx + dz * nz) >> 12;
        const int64_t rx = dx - ((2 * dn * nx) >> 12), rz = dz - ((2 * dn * nz) >> 12);
        // The reflected heading is negated because forward is (-sin, -cos) of the yaw.
        e->rs.angles.y = (int16_t)(get_angle((int32_t)-rx, (int32_t)-rz) & 4095);
        m->bounces++;
        race_sfx(1630 + Random(3));
        // Two bounces are survived; the third bursts the missile where it is.
        if (m->bounces >= 3) {
            effect_at(1, m->at, RaceEffectsEntry);
            race_sfx(1085);
            KillNAS(o);
            return;
        }
    }
    e->position = m->at;
    e->rs.dirty = 1;
    if (m->shadow) {
        // The shadow keeps to the floor under the missile; on VORNA'S DASH it takes the
        // missile's yaw and its height negated, as the console game does.
        m->shadow->position = {m->at.x, 0, m->at.z};
        if (race_level() == RACE_LEVEL_LAVA) {
            m->shadow->position.y = race_sat(-(int64_t)m->at.y);
            m->shadow->rs.angles.y = e->rs.angles.y;
            m->shadow->rs.dirty = 1;
        }
    }
}

// A smoke object: a cursor on its script, which shows its frames and ends it.
static void init_smoke(NasObject *o, const ScriptInit *script, int32_t entry, uint32_t flags)
{
    EngineRecord *e = o->first_engine;
    // The script cursor is what later ends the smoke, so an object that cannot get one is killed
    // at once.
    if (!e || !e->first_sub || !ScriptCursorFirst(o, script) || o->error) {
        KillNAS(o);
        return;
    }
    // The script's second word serves as the frame shown until the animation first runs.
    show_frame(e, entry, script->list[1]);
    e->first_sub->flags |= flags;
}

void InitRaceSmokePoof(NasObject *o) { init_smoke(o, &RaceSmokePoofScriptInit, RaceSmokeEntry, 0x21); }
void InitRaceSmokeBoost(NasObject *o) { init_smoke(o, &RaceSmokeBoostScriptInit, RaceEffectsEntry, 0); }
void InitRaceGreenSmokePoof(NasObject *o) { init_smoke(o, &RaceGreenSmokePoofScriptInit, RaceEffectsEntry, 0x21); }
void InitRaceGreenSmokeBoost(NasObject *o) { init_smoke(o, &RaceGreenSmokeBoostScriptInit, RaceEffectsEntry, 0); }
void InitRaceSmokeBoostWater(NasObject *o) { init_smoke(o, &RaceSmokeBoostWaterScriptInit, RaceEffectsEntry, 0); }

void PlotRaceSmoke(NasObject *o) { RunNasAnim(o); }
