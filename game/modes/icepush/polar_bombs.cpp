// Level 21's bombs: the bomb maker (0x160E) that drops one bomb at a time on the floe, the bomb
// lying on the ice or carried over a hero's head (0x160F), the throw (action 83's enter) and
// the thrown bomb (0x160D) that flies in an arc and explodes where it lands, knocking the first
// hero in reach off its bear or blowing up a hero on foot; over the water it sinks.
#include <cstring>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_bombs.h"
#include "game/modes/icepush/polar_polarai_util.h"
#include "game/objects/naslist.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

// Keeps one bomb in circulation, from the ice to a hero's head and into the air. The maker sets
// live when it decides on a drop, and PlotBombGFX lowers it when the bomb is refused, lost or
// thrown, which lets the maker count toward the next. The carried and the thrown bomb are separate
// objects linked through hasBomb: PolarThrowBomb creates the flying one and lowers the count, and
// the carried one then ends itself. polar_bombs_init has to run before the first bomb, since it
// empties the list and installs the throw hook.
OVL_MODE(polar) NasObject *PolarBomb;
OVL_MODE(polar) NasObject *PolarCarriedBomb[4];

// Indexed by character; a row gives the call's sound, the flight speed and the distance.
// PolarThrowBomb turns a character outside 1..8 into 1, so it does not use row 0.
const PolarThrowRow PolarThrowRows[9] = {
    {0, 86, 1792},
    {23, 86, 1792}, {73, 86, 1792}, {123, 86, 1792}, {173, 86, 1792},
    {323, 106, 2048}, {373, 106, 2048}, {273, 106, 2048}, {223, 106, 2048},
};

namespace {

constexpr uint16_t LYING_FRAME = 0x2018, THROWN_FRAME = 0x201A, GLOW_FRAME = 0x202F;
constexpr uint32_t GLOW_FLAGS = 0x8041;
constexpr int32_t GLOW_CUE = 512;
constexpr int32_t MAKER_TIMER = 180, MAKER_REFILL = 90, DROP_SPREAD = 2048;
// One less than 300 squared and compared with <=, so a hero must be nearer than 300.
constexpr int64_t PICK_UP_REACH2 = 89999;
constexpr int32_t THROW_RISE = 256, BEAR_FLIGHT = 3000, HIT_FLASH = 60, EXPLODE_FRAMES = 31;
// Larger y is lower, so this is below the ice. As a landing height it also marks a bomb that has
// flown over water.
constexpr int32_t WATER_FLOOR = 256, WATER_DEPTH = 512;
enum : int32_t {
    SFX_DROP = 1018, SFX_NEAR = 1166, SFX_LAND = 1167, SFX_HIT = 1168, SFX_SINK = 1172,
};

template <typename T>
T *record(NasObject *o)
{
    // The records here share one extension type, so a wrong T is not detected; the caller must
    // know which kind of object it holds.
    return o ? (T *)FindExtension(o, POLAR_EFFECT_EXT_TYPE) : nullptr;
}

template <typename T>
void clear(T *r)
{
    // Zeroes what follows the NasExtension header and leaves the header as AddExt set it. T must
    // therefore begin with that header and hold plain data.
    std::memset((uint8_t *)r + sizeof(NasExtension), 0, sizeof(T) - sizeof(NasExtension));
}

void play(int32_t sound, const LongVector *at) { PlaySfx(sound, nullptr, at, 4096, 0x1E00, 0); }

// The second drawable (variant 2): a lit glow or shadow of the effects model.
EngineRecord *glow_engine(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    return e ? e->next_engine : nullptr;
}

void set_glow(EngineRecord *g, const LongVector &at)
{
    // A missing glow is tolerated: the two callers go on without it, and their checks before
    // KillNAS do not include it.
    if (!g || !g->first_sub)
        return;
    g->first_sub->model = &HeroModelBank[POLAR_EFFECTS_ENTRY];
    g->first_sub->frame = GLOW_FRAME;
    g->first_sub->flags |= GLOW_FLAGS;
    g->first_sub->cue = GLOW_CUE;
    g->position = at;
    g->flags |= ENG_VISIBLE;
}

// Must be called once for a bomb that ends, or the maker goes on waiting. Going below zero does no
// lasting harm, as PlotBombMaker raises live back to 0.
void drop_live()
{
    if (BombMakerRecord *m = polar_bomb_maker())
        m->live--;
}

int64_t dist2(const LongVector &a, const LongVector &b)
{
    const int64_t dx = (int64_t)a.x - b.x, dz = (int64_t)a.z - b.z;
    return dx * dx + dz * dz;
}

// Wraps into 0..4095, negative angles included: -256 becomes 3840.
int16_t turn(int32_t a) { return (int16_t)(a & 4095); }

} // namespace

// A hero carrying the sparks or the ring may not hold a bomb. Without a beam record nobody is
// barred.
int32_t polar_bomb_barred(int32_t hero)
{
    const BeamRecord *b = polar_beam_record();
    return b && (b->effect == BEAM_SPARKS || b->effect == BEAM_WEIGHT) && b->carried == hero;
}

BombMakerRecord *polar_bomb_maker()
{
    // The stored pointer may outlive the maker, so the object must be alive and still run the
    // maker's update before its record is used.
    NasObject *o = BombMaster;
    if (!o || !(o->status & NAS_ALIVE) || o->update != PlotBombMaker)
        return nullptr;
    return record<BombMakerRecord>(o);
}

void InitBombMaker(NasObject *object)
{
    BombMakerRecord *m = (BombMakerRecord *)AddExt(object, sizeof(BombMakerRecord), POLAR_EFFECT_EXT_TYPE);
    if (!m) {
        KillNAS(object);
        return;
    }
    clear(m);
    m->state = BOMB_MAKER_WAITING;
    m->timer = MAKER_TIMER;
    m->live = 0;
    BombMaster = object;
}

void PlotBombMaker(NasObject *object)
{
    BombMakerRecord *m = record<BombMakerRecord>(object);
    if (!m)
        return;
    if (m->live < 0)
        m->live = 0;
    if (m->state == BOMB_MAKER_DROP) {
        // The difference of two draws gives -2047..2047 and favours the middle of the floe over
        // its edges.
        const int32_t x = Random(DROP_SPREAD) - Random(DROP_SPREAD);
        const int32_t z = Random(DROP_SPREAD) - Random(DROP_SPREAD);
        NasObject *b = CreateNAS(x, 0, z, POLAR_LYING_BOMB_TYPE, NAS_CREATE_DEFAULT);
        play(SFX_DROP, b && b->first_engine ? &b->first_engine->position : nullptr);
        m->state = BOMB_MAKER_WAITING;
    }
    if (m->state == BOMB_MAKER_WAITING && m->live == 0) {
        // The timer runs just while no bomb is live. The old value is tested, so 180 is followed
        // down to -1 and the drop is decided on the 182nd count; a refill of 90 takes 92. With
        // PolarClock set it counts on but decides nothing.
        if (m->timer-- < 0 && PolarClock == 0) {
            m->state = BOMB_MAKER_DROP;
            m->timer = MAKER_REFILL;
            // Raised here, a frame before the bomb is created, so the count already includes it
            // when the drop is made.
            m->live = 1;
        }
    }
}

void InitBombGFX(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    LyingBombRecord *r = (LyingBombRecord *)AddExt(object, sizeof(LyingBombRecord), POLAR_EFFECT_EXT_TYPE);
    EngineRecord *g = e ? AddExtEngine(object, 2) : nullptr;
    if (!e || !r || !e->first_sub) {
        KillNAS(object);
        return;
    }
    clear(r);
    r->state = 0;
    r->carrier = -1;
    e->first_sub->model = &HeroModelBank[POLAR_EFFECTS_ENTRY];
    e->first_sub->frame = LYING_FRAME;
    e->flags |= ENG_VISIBLE;
    set_glow(g, e->position);
    // Joined last, after the checks that may end the object, so polar_bomb_on_ice finds complete
    // bombs in the list.
    AddToGroup(&PolarBomb, object);
}

void PlotBombGFX(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    LyingBombRecord *r = record<LyingBombRecord>(object);
    if (!e || !r)
        return;
    if (r->state == 0) {
        e->rs.angles.y = turn(e->rs.angles.y + 32);
        e->rs.dirty = 1;
        int32_t carrier = -1;
        // The search stops at the first hero in reach, so on a shared approach the lower index
        // gets the bomb even if another is nearer.
        for (int32_t h = 0; h < 4 && carrier < 0; h++) {
            const HeroSlot &s = Heroes[h];
            if (!(s.status & HERO_OUT) && s.model_engine && dist2(s.model_engine->position, e->position) <= PICK_UP_REACH2)
                carrier = h;
        }
        if (carrier < 0)
            return;
        r->carrier = carrier;
        play(SFX_NEAR, &e->position);
        PolarHeroExt *x = polar_hero_ext(carrier);
        if (!x)
            return;
        // A hero who already has a bomb or is barred still uses this one up: it is ended and the
        // maker is freed to make another.
        if (x->hasBomb == 0 && !polar_bomb_barred(carrier)) {
            x->hasBomb = 1;
            r->state = 1;
            PolarCarriedBomb[carrier] = object;
        } else {
            drop_live();
            KillNAS(object);
        }
        return;
    }
    if (EngineRecord *g = glow_engine(object))
        g->flags &= ~ENG_VISIBLE;
    if (r->carrier < 0 || r->carrier > 3)
        return;
    HeroSlot &s = Heroes[r->carrier];
    PolarHeroExt *x = polar_hero_ext(r->carrier);
    if (!x)
        return;
    if (s.status & HERO_OUT) {
        drop_live();
        KillNAS(object);
        return;
    }
    // The bar is tested while carrying too, since a hero can pick a bomb up before the sparks or
    // the ring take hold. hasBomb is cleared so that no throw follows.
    if ((s.status & HERO_WINNER) || polar_bomb_barred(r->carrier)) {
        drop_live();
        x->hasBomb = 0;
        KillNAS(object);
        return;
    }
    if (const EngineRecord *m = s.model_engine) {
        // The height over the head follows the hero's own scale: for a shrunk hero at 2560, a rise
        // of 768 becomes 480.
        const int32_t scale = m->rs.scale_on ? m->rs.scale.y : 4096;
        const int32_t rise = s.character == 1 ? 600 : 768;
        e->position = {m->position.x, (int32_t)(m->position.y - (int64_t)rise * scale / 4096), m->position.z};
    }
    e->rs.angles.y = turn(e->rs.angles.y + 32);
    e->rs.scale = {2048, 2048, 2048};
    e->rs.scale_on = 1;
    e->rs.dirty = 1;
    // Zero here means the bomb was thrown or the beam took it away. Live drops at that moment, so
    // the next bomb's wait does not depend on the thrown one landing.
    if (x->hasBomb == 0) {
        drop_live();
        PolarCarriedBomb[r->carrier] = nullptr;
        KillNAS(object);
    }
}


void PolarThrowBomb(int32_t hero)
{
    if (hero < 0 || hero > 3)
        return;
    HeroSlot &s = Heroes[hero];
    PolarHeroExt *x = polar_hero_ext(hero);
    EngineRecord *m = s.model_engine;
    if (!x || !m)
        return;
    const LongVector at = m->position;
    NasObject *o = CreateNAS(at.x, at.y - THROW_RISE, at.z, POLAR_THROWN_BOMB_TYPE, NAS_CREATE_DEFAULT);
    ThrownBombRecord *b = record<ThrownBombRecord>(o);
    if (!b || !o->first_engine)
        return; // the hero keeps its bomb
    // The character indexes the table below, so a value outside its rows is replaced first.
    const int32_t c = s.character >= 1 && s.character <= 8 ? s.character : 1;
    const PolarThrowRow &row = PolarThrowRows[c];
    // These writes replace the defaults InitPolarBomb gave the record, so they must follow
    // CreateNAS.
    b->start = o->first_engine->position;
    b->owner = hero;
    // Lowered once the thrown bomb exists; PlotBombGFX reacts to the zero by removing the bomb
    // over the head.
    x->hasBomb--;
    const int32_t yaw = m->rs.angles.y;
    o->first_engine->rs.angles.y = turn(yaw);
    o->first_engine->rs.dirty = 1;
    play(row.call, &at);
    b->arc.horizontal_speed = row.speed;
    // Forward is minus sine and minus cosine of the yaw: at yaw 0, character 1 throws to a z 1792
    // less than its own. The shift by 12 removes the table's scale of 4096.
    b->target = {(int32_t)(at.x - (((int64_t)table_sin(yaw) * row.distance) >> 12)), at.y,
                 (int32_t)(at.z - (((int64_t)table_cos(yaw) * row.distance) >> 12))};
}

void InitPolarBomb(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    ThrownBombRecord *b = (ThrownBombRecord *)AddExt(object, sizeof(ThrownBombRecord), POLAR_EFFECT_EXT_TYPE);
    EngineRecord *g = e ? AddExtEngine(object, 2) : nullptr;
    if (!e || !b || !e->first_sub) {
        KillNAS(object);
        return;
    }
    clear(b);
    e->first_sub->model = &HeroModelBank[POLAR_EFFECTS_ENTRY];
    e->first_sub->frame = THROWN_FRAME;
    e->first_sub->flags |= SUB_FIXED_DEPTH;
    e->rs.order = ROT_ZYX;
    e->flags |= ENG_VISIBLE;
    b->state = 0;
    b->counter = 0;
    b->owner = -1;
    // Start and target both begin at the bomb's own position, so the arc has defined ends until
    // PolarThrowBomb sets the real ones.
    b->start = b->target = e->position;
    b->arc.gravity = 2;
    b->arc.landing_height = 0;
    b->arc.horizontal_speed = 86;
    set_glow(g, e->position);
}

void PlotPolarBomb(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    ThrownBombRecord *b = record<ThrownBombRecord>(object);
    if (!e || !b)
        return;
    EngineRecord *shadow = glow_engine(object);
    if (b->state == 0) {
        // Despite the name, zero is taken as water and nonzero as ice. Once lowered, the landing
        // height is not raised again, even if the bomb passes over ice later.
        if (!CheckMelted(&e->position, 0)) {
            b->arc.landing_height = WATER_FLOOR;
            if (e->first_sub)
                e->first_sub->fixed_depth = WATER_DEPTH;
            // Over the water it goes on down under the ice's level, drawn behind the water,
            // and sinks once at the water's floor.
            if (e->position.y >= WATER_FLOOR) {
                play(SFX_SINK, &e->position);
                KillNAS(object);
                return;
            }
        }
        if (ArcUpdate(&b->start, &b->target, &b->arc, &e->position)) {
            if (b->arc.landing_height == WATER_FLOOR) { // down at the water's floor: it sank
                play(SFX_SINK, &e->position);
                KillNAS(object);
                return;
            }
            // ArcUpdate has just moved the bomb, so the surface is asked for again at the new
            // position rather than taken from the test above.
            play(CheckMelted(&e->position, 0) ? SFX_LAND : SFX_SINK, &e->position);
            if (NasObject *fx = SpawnModelFx(1, &e->position, &HeroModelBank[POLAR_EFFECTS_ENTRY]))
                if (fx->first_engine && fx->first_engine->first_sub)
                    fx->first_engine->first_sub->flags |= SUB_MAP_FRAME;
            b->state = 1;
            b->counter = 0;
            return;
        }
        // Random(2) leaves 0 or 1, and the old value must be below zero, so the puffs come two or
        // three frames apart.
        if (b->counter-- < 0) {
            if (NasObject *t = CreateNAS(e->position.x, e->position.y, e->position.z, POLAR_SMOKE_TYPE, NAS_CREATE_DEFAULT)) {
                if (SmokeRecord *r = record<SmokeRecord>(t)) {
                    r->fade_in = 1024;
                    r->fade_out = 200;
                    r->grow = 16;
                }
                t->first_engine->rs.scale = {1500, 1500, 1500};
                t->first_engine->rs.scale_on = 1;
                t->first_engine->rs.dirty = 1;
            }
            b->counter = Random(2);
        }
        if (shadow) {
            // The shadow stays at height 0 and shrinks as the bomb rises: 5120 at the ice, 3072 at
            // a height of 256. The cap keeps the product within 32 bits.
            const int64_t h = e->position.y < 0 ? -(int64_t)e->position.y : e->position.y;
            const int32_t scale = (int32_t)(5120 - 8 * (h > 1000000 ? 1000000 : h));
            shadow->position = {e->position.x, 0, e->position.z};
            shadow->rs.scale = {scale, scale, scale};
            shadow->rs.scale_on = 1;
            shadow->rs.dirty = 1;
        }
        e->rs.angles.x = turn(e->rs.angles.x + 256);
        e->rs.dirty = 1;
        // A direct hit moves to the explosion, so the blast comes in the next update with its own
        // reach and may hit a second hero.
        if (PolarBombHitHeroes(object, POLAR_BOMB_DIRECT_REACH2)) {
            b->state = 1;
            b->counter = 0;
        }
        return;
    }
    e->flags &= ~ENG_VISIBLE;
    if (shadow)
        shadow->flags &= ~ENG_VISIBLE;
    // Runs in the first exploding update alone, so the blast is tested once; the hidden object is
    // ended in the 31st.
    if (b->counter == 0) {
        CreateNAS(e->position.x, e->position.y, e->position.z, POLAR_EXPLOSION_TYPE, NAS_CREATE_DEFAULT);
        PolarBombHitHeroes(object, POLAR_BOMB_BLAST_REACH2);
    }
    if (++b->counter >= EXPLODE_FRAMES)
        KillNAS(object);
}

// Hits at most one hero per call, the lowest index that qualifies, and returns 1 if it did. The
// thrower is exempt, and so is a hero whose flash_timer is still running.
int32_t PolarBombHitHeroes(NasObject *bomb, int64_t reach2)
{
    EngineRecord *e = bomb ? bomb->first_engine : nullptr;
    if (!e)
        return 0;
    const ThrownBombRecord *b = record<ThrownBombRecord>(bomb);
    const int32_t owner = b ? b->owner : -1;
    for (int32_t h = 0; h < 4; h++) {
        HeroSlot &s = Heroes[h];
        PolarHeroExt *x = polar_hero_ext(h);
        if (!x || !s.model_engine || (s.status & HERO_OUT) || h == owner || s.flash_timer > 0 ||
            s.action == POLAR_ACT_WEIGHT || s.action == POLAR_ACT_OUT ||
            dist2(s.model_engine->position, e->position) >= reach2)
            continue;
        play(SFX_HIT + Random(4), &e->position);
        const int32_t c = s.character <= 8 ? s.character : 0;
        play(PolarFirstCall[c], &s.model_engine->position);
        const int32_t yaw = e->rs.angles.y;
        // A hero without a bear is put into the dying action and the call ends here; the code
        // below is for riders.
        if (x->onFoot) {
            if (s.motion)
                s.motion->direction = 2048;
            s.model_engine->rs.angles.y = 2048;
            s.model_engine->rs.order = ROT_ZYX;
            s.model_engine->rs.dirty = 1;
            if (s.action != POLAR_ACT_DEAD)
                SetHeroAction(h, POLAR_ACT_DEAD);
            return 1;
        }
        if (s.motion) {
            const LongVector &p = s.model_engine->position;
            const LongVector to = {(int32_t)(p.x - (((int64_t)table_sin(yaw) * BEAR_FLIGHT) >> 12)), p.y,
                                   (int32_t)(p.z - (((int64_t)table_cos(yaw) * BEAR_FLIGHT) >> 12))};
            // The frame is read before SetHeroAction changes the hero, so the flying bear gets the
            // picture shown at the hit.
            const uint16_t frame = s.model_engine->first_sub ? s.model_engine->first_sub->frame : 0;
            if (NasObject *bear = polar_bear_death(p, to, frame)) {
                bear->first_engine->rs.angles.y = turn(yaw);
                bear->first_engine->rs.dirty = 1;
            }
            s.motion->direction = (uint16_t)turn(yaw + 2048);
        }
        SetHeroAction(h, POLAR_ACT_HIT);
        s.flash_timer = HIT_FLASH;
        if (s.motion)
            s.motion->mass -= POLAR_ON_FOOT_MASS;
        return 1;
    }
    return 0;
}

int32_t PolarBombOwnerEngine(NasObject *bomb)
{
    EngineRecord *e = bomb ? bomb->first_engine : nullptr;
    LyingBombRecord *r = record<LyingBombRecord>(bomb);
    if (!e || !r)
        return 0;
    // Sets the first hero by index within 300 as carrier, judging by distance alone, and leaves
    // state and hasBomb untouched.
    for (int32_t h = 0; h < 4; h++) {
        const HeroSlot &s = Heroes[h];
        if (s.model_engine && dist2(s.model_engine->position, e->position) < 90000) {
            r->carrier = h;
            return 1;
        }
    }
    return 0;
}

int32_t polar_bomb_on_ice(LongVector *at)
{
    for (NasObject *o = PolarBomb; o; o = o->group_next) {
        const LyingBombRecord *r = record<LyingBombRecord>(o);
        // State 0 is a bomb lying on the ice, so carried bombs in the same list are passed over.
        // With none lying, the caller's position is left unwritten.
        if (r && r->state == 0 && o->first_engine) {
            *at = o->first_engine->position;
            return 1;
        }
    }
    return 0;
}

void polar_bombs_init()
{
    // AddToGroup links new bombs from this head, so it has to be emptied before the first
    // InitBombGFX.
    PolarBomb = nullptr;
    for (NasObject *&b : PolarCarriedBomb)
        b = nullptr;
    PolarHooks.throw_bomb = PolarThrowBomb;
    PolarAIBombOnIce = polar_bomb_on_ice;
}
