// The things that stand on or fly over the pogo floor: zap arrows (0x1401), power-ups
// (0x1402), bankers (0x1403), rockets (0x1404), tazer beams (0x1405), the mushrooms of the
// crystal challenge (0x1407) and the padlock of level 13 (0x1408); what a hero collects by
// landing on a tile (Pickup_Claim), and the firing of a held power.
//
// Every object keeps its state and kind in its first general word (pogo_state, pogo_kind; the
// arrow's direction next to them), its timer and second value (the computer players' wait on
// a collectable) in the other two. A collectable is usable from state 3. The tile holding a
// collectable points at it.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/pogo/pogo.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/modes/pogo/pogo_premap.inc"

namespace {

// Runs the objects as small state machines and turns what a hero lands on, or fires, into effects.
// The Init_ functions go through setup, which clears the state words, and the Plot_ functions then
// step the state once a frame. Objects and floor are tied together by a tile's object pointer:
// Pickup_Claim follows it from the tile, and let_go removes it before an object is ended. The
// padlock is the exception, found by its position through PogoPadlockNas. A power won in
// Pickup_Claim stays with the player until TestHeroPogoShoot makes rockets or a beam of it, and
// their Plot_ functions look for the heroes they hit.
constexpr int32_t FULL = 4096, GROW = 256;
constexpr int32_t SFX_ARROW = 1018, SFX_ZAP = 1301, SFX_BANK = 1300, SFX_QUICK = 1052, SFX_POWERUP_DROP = 1055;
constexpr int32_t SFX_POWERUP_LAND = 1056, SFX_CRYSTAL = 1321, SFX_MUSHROOM = 1320, SFX_ROCKET = 1314;
constexpr int32_t SFX_FOUR_WAY = 1084, SFX_TAZER = 1312, SFX_BURST = 1313, SFX_STEAL = 1362;
constexpr int32_t PUFF_BEAM_END = 8; // the puff at a tazer beam's far end
// Indexed by the kind of the four powers that are fired, so those kinds have to stay below 5.
constexpr int16_t PowerSfx[5] = {0, 1311, 1080, 1310, 1311};
constexpr int16_t ShoutSfx[9] = {16, 16, 66, 116, 166, 316, 366, 266, 216};
constexpr int32_t ROCKET_SPEED = 144, ROCKET_REACH = 160;
// The padlock's moves at a level, and below them the frames it rests between moves. Level 0 has 18
// moves with a rest of 1 frame, level 1 has 16 with a rest of 4, so it slows down with time.
// Plot_PogoPadlock stops raising the level at 7, where the rest is 28.
constexpr int32_t PadlockFlags[10] = {18, 16, 14, 13, 12, 10, 8, 7, 7, 7};
constexpr int32_t PadlockTimes[10] = {1, 4, 7, 10, 14, 19, 23, 28, 28, 28};
// The mushroom's height for its first 16 frames, with 4096 as full size. It shoots up past full to
// 4352, sinks back to about half and springs up again.
constexpr int32_t MushroomScales[16] = {0, 128, 256, 512, 896, 1280, 1536, 1792, 2304, 4352, 4352, 2304, 2176, 2432,
                                        4224, 2432};

DbaseEntry *effects_model() { return &HeroModelBank[PogoEffectsEntry]; }

void set_picture(EngineRecord *e, DbaseEntry *model, uint16_t frame)
{
    if (e && e->first_sub) {
        e->first_sub->model = model;
        e->first_sub->frame = frame;
    }
}

void set_scale(EngineRecord *e, int32_t x, int32_t y, int32_t z)
{
    if (!e)
        return;
    e->rs.scale = {x, y, z};
    e->rs.dirty = 1;
}

// A shadow on the floor under the object (its second engine): picture 0x2029, hidden until
// the object shows. Null when no engine was free (the object carries on without one).
EngineRecord *add_shadow(NasObject *o)
{
    EngineRecord *s = AddExtEngine(o, 2);
    if (!s || !s->first_sub)
        return nullptr;
    set_picture(s, effects_model(), 0x2029);
    s->first_sub->flags |= 0x40000000;
    if (o->first_engine)
        s->position = {o->first_engine->position.x, World_floor_level, o->first_engine->position.z};
    engine_show(s, false);
    return s;
}

// Holds for objects whose second engine came from add_shadow. A tazer beam's further engines are
// its segments, so this must not be used on one.
EngineRecord *shadow_of(NasObject *o) { return o->first_engine ? o->first_engine->next_engine : nullptr; }

// The shadow follows on the floor, shrinking with the height above it: full - per x height.
void follow_shadow(NasObject *o, int32_t full, int32_t per)
{
    EngineRecord *e = o->first_engine, *s = shadow_of(o);
    if (!e || !s)
        return;
    // Height grows as y falls. For a power-up, with full 4096 and per 6, a height of 256 gives
    // 4096 - 1536 = 2560, and from 683 up the shadow has size 0. Below the floor the full size is
    // used.
    const int64_t h = (int64_t)World_floor_level - e->position.y;
    const int64_t k = h < 0 ? full : full - per * h;
    const int32_t scale = k < 0 ? 0 : (int32_t)k;
    s->position = {e->position.x, World_floor_level, e->position.z};
    set_scale(s, scale, scale, scale);
    engine_show(s, (e->flags & ENG_VISIBLE) != 0);
}

// The common set-up of the mode's objects: an engine with one sub-object of the model, and
// the object's data record. 0 when the object could not be made whole (it is ended).
int32_t setup(NasObject *o, DbaseEntry *model, uint16_t frame)
{
    // On 0 the object has already been killed, so the caller must return without touching it. On
    // success the state words are zero, which means that a caller's own timer, kind or state has
    // to be written after this call.
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return 0;
    }
    o->data_ext = AddObject(o);
    if (!o->data_ext || o->error) {
        KillNAS(o);
        return 0;
    }
    LinkObject(o);
    set_picture(e, model, frame);
    pogo_state(o) = 0;
    pogo_kind(o) = 0;
    pogo_dir(o) = 0;
    pogo_timer(o) = 0;
    pogo_second(o) = 0;
    return 1;
}

// The level index is held to 0 to 39 before it reads the table.
int32_t level_time() { return PogoObjectTimes[PogoLevelIndex < 0 ? 0 : PogoLevelIndex > 39 ? 39 : PogoLevelIndex]; }

// The tile under an object's engine, or null off the floor.
PogoTile *tile_under(const NasObject *o, int32_t *c = nullptr, int32_t *r = nullptr)
{
    if (!o || !o->first_engine)
        return nullptr;
    const int32_t x = pogo_column_of(o->first_engine->position.x), z = pogo_row_of(o->first_engine->position.z);
    if (!pogo_on_floor(x, z))
        return nullptr;
    if (c)
        *c = x;
    if (r)
        *r = z;
    return &pogo_tile(x, z);
}

// Searches the whole grid and not just the tile below, so no tile keeps a pointer to the object
// wherever it is now. It has to come before KillNAS, because Pickup_IsClaimable and others read
// the state through that pointer.
void let_go(NasObject *o)
{
    for (PogoTile &t : PogoGrid)
        if (t.object == o)
            t.object = nullptr;
}

void place_on(NasObject *o, int32_t c, int32_t r)
{
    if (EngineRecord *e = o->first_engine)
        e->position = {pogo_tile_centre(c), World_floor_level, pogo_tile_centre(r)};
}

// Doesn't look whether the tile already holds something; the pointer is simply replaced, so the
// caller has to choose a free tile. The kind is written after creation because setup clears it.
NasObject *create_on_tile(uint32_t type, int32_t c, int32_t r, int32_t kind)
{
    if (!pogo_on_floor(c, r))
        return nullptr;
    NasObject *o = CreateNAS(pogo_tile_centre(c), World_floor_level, pogo_tile_centre(r), type, NAS_CREATE_DEFAULT);
    if (!o || !(o->status & NAS_ALIVE) || !o->first_engine)
        return nullptr;
    pogo_kind(o) = (int16_t)kind;
    place_on(o, c, r);
    pogo_tile(c, r).object = o;
    set_picture(o->first_engine, effects_model(), pogo_kind_picture(kind));
    return o;
}

// The padlock needs its own test because no tile points at it. The cell must be on the floor, as
// the grid is read without a check.
int32_t tile_free_for_object(int32_t c, int32_t r)
{
    const PogoTile &t = pogo_tile(c, r);
    return !t.occupancy && !t.reservation && !t.object && t.state != TILE_TNT && t.state != TILE_NITRO &&
           !PogoPadlock_IsHere(c, r);
}

void hit_hero(int32_t victim)
{
    PogoDropPower(victim);
    Heroes[victim].status |= POGO_DAZED_BIT;
}

// Takes in both the bit that hit_hero sets and the action itself, so a hero counts as dazed from
// the hit on, even before the action has changed.
int32_t hero_dazed(int32_t h) { return (Heroes[h].status & POGO_DAZED_BIT) || Heroes[h].action == POGO_ACT_DAZED; }

// With several directions held the first test wins, in the order up, right, down, left. With none
// held, the direction passed in is kept. The values are those of Plot_PogoProjectile: 0 lowers z,
// 1024 lowers x, 2048 raises z and 3072 raises x.
uint16_t held_direction(int32_t hero, uint16_t current)
{
    const int32_t held = Pads[hero].hero_held;
    if (held & POGO_PAD_UP)
        return 2048;
    if (held & POGO_PAD_RIGHT)
        return 3072;
    if (held & POGO_PAD_DOWN)
        return 0;
    if (held & POGO_PAD_LEFT)
        return 1024;
    return current;
}

// Starts from the middle of the hero's tile and not from the hero, so the rocket flies along the
// centre line of a row or column.
NasObject *fire_rocket(int32_t hero, int32_t kind, uint16_t direction)
{
    int32_t c, r;
    if (!pogo_hero_tile(hero, &c, &r))
        return nullptr;
    return Create_PogoProjectile(kind, pogo_tile_centre(c), pogo_tile_centre(r), 384, hero, direction);
}

} // namespace

NasObject *Create_PogoProjectile(int32_t kind, int32_t x, int32_t z, int32_t height, int32_t shooter, uint16_t direction)
{
    const int32_t y = World_floor_level - height;
    NasObject *o = CreateNAS(x, y, z, POGO_PROJECTILE_TYPE, NAS_CREATE_DEFAULT);
    if (!o || !(o->status & NAS_ALIVE) || !o->first_engine)
        return nullptr;
    pogo_kind(o) = (int16_t)kind;
    // The mask leaves one of the four quarter directions that the flight code knows. The yaw below
    // is set a quarter turn off from it: direction 1024 gives yaw 0.
    pogo_dir(o) = (int16_t)(direction & 3072);
    // A shooter outside 0 to 3, as the bouncing enemy passes, makes the rocket able to hit all
    // four heroes.
    pogo_second(o) = shooter;
    o->first_engine->position = {x, y, z};
    o->first_engine->rs.angles.y = (int16_t)((direction + 3072) & 4095);
    o->first_engine->rs.dirty = 1;
    set_picture(o->first_engine, effects_model(), kind == 2 ? 0x2002 : kind == 3 ? 0x2040 : 0x200D);
    return o;
}

uint16_t pogo_kind_picture(int32_t kind)
{
    switch (kind) {
    case POWER_ROCKET: return 0x200D;
    case POWER_FOUR_WAY: return 0x201B;
    case POWER_TAZER: return 0x2002;
    case POWER_STEAL: return 0x2040;
    case POWER_QUICK: return 0x200C;
    case POWER_FREEZE: return 0x2042;
    case KIND_ZAP: return 0x2001;
    case KIND_ZAP_TWO: return 0x200E;
    case KIND_MUSHROOM: return 0x2007;
    default: return 0x200B;
    }
}

NasObject *CreatePickupOnTile(int32_t c, int32_t r, int32_t kind)
{
    NasObject *o = create_on_tile(POGO_PICKUP_TYPE, c, r, kind);
    if (!o)
        return nullptr;
    pogo_dir(o) = (int16_t)Random(4);
    pogo_second(o) = 0;
    // Counted up here and down once when the arrow goes, either in Pickup_Claim or in state 6 of
    // Plot_PogoPickup. A new way of ending arrows has to do the same.
    number_of_pickups++;
    return o;
}

NasObject *CreatePowerupOnTile(int32_t c, int32_t r, int32_t kind)
{
    NasObject *o = create_on_tile(POGO_POWERUP_TYPE, c, r, kind);
    if (!o)
        return nullptr;
    // It begins 4096 above the floor. With 8 more speed a frame, 32 frames add up to 8 * (32 * 33
    // / 2) = 4224, so the first landing comes after about that many frames.
    o->first_engine->position.y = World_floor_level - 4096;
    number_of_powerups++;
    return o;
}

void Pogo_FollowShadow(NasObject *o, int32_t full, int32_t per) { follow_shadow(o, full, per); }
EngineRecord *Pogo_AddShadow(NasObject *o) { return add_shadow(o); }

void Pogo_SpawnPuffAt(const EngineRecord *e, int32_t variant)
{
    if (e)
        Pogo_SpawnPuff(&e->position, variant);
}

// --- Zap arrows ------------------------------------------------------------------------------

void Init_PogoPickup(NasObject *o)
{
    if (!setup(o, effects_model(), 0x200B))
        return;
    pogo_timer(o) = 240;
}

// The arrow grows in state 2, can be collected in state 3 and is taken away in state 6. Until the
// kind has been written nothing happens, as setup leaves it at 0.
void Plot_PogoPickup(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    const int32_t kind = pogo_kind(o);
    if (!e || (kind != KIND_ZAP && kind != KIND_ZAP_TWO))
        return;
    const int32_t d = pogo_dir(o) & 3;
    switch (pogo_state(o)) {
    case 0:
    case 1:
        PogoPlaySfx(SFX_ARROW, e);
        set_scale(e, GROW, GROW, GROW);
        e->flags |= 0x21 | ENG_VISIBLE;
        e->rs.angles.y = (int16_t)(d * 1024);
        pogo_state(o) = 2;
        break;
    case 2: {
        // From 256, growing by 256 a frame, it takes 15 more frames to reach 4096.
        const int32_t s = e->rs.scale.x + GROW;
        set_scale(e, s > FULL ? FULL : s, s > FULL ? FULL : s, s > FULL ? FULL : s);
        if (s >= FULL) {
            pogo_state(o) = 3;
            pogo_second(o) = level_time();
            e->flags &= ~0x21u;
        }
        break;
    }
    case 3: {
        if (pogo_second(o) > 0)
            pogo_second(o)--;
        // The yaw eases towards the quarter d by an eighth of the difference, so a new quarter of
        // 1024 begins with a step of 128. When the difference is under 16 the next quarter becomes
        // the goal, and the arrow keeps turning. The direction word therefore holds the quarter it
        // is turning to, and that is the one Pickup_Claim zaps along.
        const int32_t diff = ((d * 1024 - e->rs.angles.y + 2048) & 4095) - 2048;
        e->rs.angles.y = (int16_t)((e->rs.angles.y + diff / 8) & 4095);
        e->rs.dirty = 1;
        if (diff / 8 <= 1 && diff / 8 >= -1)
            pogo_dir(o) = (int16_t)((d + 1) & 3);
        break;
    }
    case 6:
        // The way out for an arrow that nobody claimed: the tile's pointer goes first, then the
        // count, then the object.
        let_go(o);
        number_of_pickups--;
        KillNAS(o);
        break;
    default:
        break;
    }
}

// --- Power-ups -------------------------------------------------------------------------------

// A power-up's fall, as the framework's thrown objects fall: 8 a frame more, at most 256.
constexpr int16_t POWERUP_GRAVITY = 8, POWERUP_TOP_SPEED = 256;

void Init_PogoPowerup(NasObject *o)
{
    if (!setup(o, effects_model(), 0x200B))
        return;
    MotionRecord *m = AddMotion(o);
    if (!m || o->error) {
        KillNAS(o);
        return;
    }
    m->rising = 0;
    m->h_speed = m->h_accel = m->h_drag = m->h_top = 0;
    m->v_speed = 0;
    m->v_accel = POWERUP_GRAVITY;
    m->v_decel = 0;
    m->v_top = POWERUP_TOP_SPEED;
    engine_show(o->first_engine, true);
    // Has to be the first engine added after setup, since shadow_of takes the one next to the main
    // engine.
    add_shadow(o);
    PogoPlaySfx(SFX_POWERUP_DROP, o->first_engine);
    pogo_timer(o) = 240;
}

void Plot_PogoPowerup(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    const int32_t kind = pogo_kind(o);
    if (kind == POWER_ROCKET || kind == POWER_FOUR_WAY || kind == POWER_STEAL) {
        e->rs.angles.y = (int16_t)((e->rs.angles.y + 56) & 4095);
        e->rs.dirty = 1;
    }
    follow_shadow(o, FULL, 6);
    switch (pogo_state(o)) {
    case 0:
    case 3: {
        if (pogo_second(o) > 0)
            pogo_second(o)--;
        // The fall, and on every landing a bounce with half the speed.
        if (GravitateNas(o)) {
            // The first landing alone makes the power-up collectable and starts the wait. Later
            // bounces run through the same case but leave the state as it is.
            if (pogo_state(o) == 0) {
                pogo_state(o) = 3;
                pogo_second(o) = level_time();
                PogoPlaySfx(SFX_POWERUP_LAND, e);
            }
        }
        break;
    }
    case 6:
        let_go(o);
        number_of_powerups--;
        KillNAS(o);
        break;
    default:
        break;
    }
}

// --- Bankers ---------------------------------------------------------------------------------

void Init_PogoBanker(NasObject *o)
{
    if (!setup(o, effects_model(), 0x200B))
        return;
    engine_show(o->first_engine, false);
    pogo_kind(o) = KIND_BANKER;
    pogo_timer(o) = 60 + Random(60);
}

// One banker is used over and over: it waits in state 0, takes a square in 1, grows in 2, stands
// in 3, and goes back to waiting through 4, which Pickup_Claim sets.
void Plot_PogoBanker(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    switch (pogo_state(o)) {
    case 0:
        if (pogo_timer(o)-- <= 1)
            pogo_state(o) = 1;
        break;
    case 1: {
        int32_t c, r;
        // With no free square the state stays 1, and the search is repeated on the next frame.
        if (!FindFreeSquare(&c, &r))
            break;
        PogoTile &t = pogo_tile(c, r);
        t.object = o;
        if (!t.map_piece)
            break;
        e->position = {t.map_piece->x, World_floor_level, t.map_piece->z};
        set_scale(e, 0, 0, 0);
        e->flags |= 0x8021;
        pogo_state(o) = 2;
        pogo_second(o) = level_time();
        PogoPlaySfx(SFX_ARROW, e);
        break;
    }
    case 2: {
        const int32_t s = e->rs.scale.x + GROW > FULL ? FULL : e->rs.scale.x + GROW;
        set_scale(e, s, s, s);
        if (s >= FULL) {
            pogo_state(o) = 3;
            e->flags &= ~0x21u;
        }
        break;
    }
    case 3:
        if (pogo_second(o) > 0)
            pogo_second(o)--;
        break;
    case 4:
        engine_show(e, false);
        pogo_state(o) = 0;
        pogo_timer(o) = 40 + Random(40);
        break;
    default:
        break;
    }
}

// --- Mushrooms -------------------------------------------------------------------------------

void Init_PogoMushroom(NasObject *o)
{
    if (!setup(o, &HeroModelBank[PogoMushroomEntry], 0x2007))
        return;
    engine_show(o->first_engine, false);
    pogo_kind(o) = KIND_MUSHROOM;
    MushroomCount++;
}

// Looks at the four tiles sharing a side, so mushrooms may still stand diagonally to one another.
static int32_t mushroom_next_to(int32_t c, int32_t r)
{
    static constexpr int32_t Dc[4] = {-1, 1, 0, 0}, Dr[4] = {0, 0, -1, 1};
    for (int32_t k = 0; k < 4; k++) {
        const int32_t x = c + Dc[k], y = r + Dr[k];
        if (pogo_on_floor(x, y) && pogo_tile(x, y).object && pogo_kind(pogo_tile(x, y).object) == KIND_MUSHROOM)
            return 1;
    }
    return 0;
}

// The states run 0 waiting, 6 the puff, 1 taking the tile, 2 growing, 3 standing, 5 going, and
// back to 0. State 6 is above the collectable state 3, but no tile points at the mushroom until
// state 1, so Pickup_IsClaimable can't find it by then.
void Plot_PogoMushroom(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    switch (pogo_state(o)) {
    case 0: {
        // A failed search leaves the timer run out, so a new square is tried on the next frame.
        if (pogo_timer(o)-- > 1 || pogo_round_over())
            break;
        int32_t c, r;
        if (!FindFreeSquare(&c, &r) || mushroom_next_to(c, r))
            break;
        place_on(o, c, r);
        Pogo_SpawnPuff(&e->position, 0);
        pogo_state(o) = 6;
        pogo_timer(o) = 18;
        break;
    }
    case 6:
        if (pogo_timer(o)-- <= 1)
            pogo_state(o) = 1;
        break;
    case 1: {
        int32_t c, r;
        PogoTile *t = tile_under(o, &c, &r);
        // The tile wasn't held during the 18 frames of the puff, so it may have been taken since.
        // Then the mushroom goes back to state 0 and looks for another.
        if (!t || !tile_free_for_object(c, r)) {
            pogo_state(o) = 0;
            break;
        }
        t->object = o;
        if (t->map_piece) {
            engine_show(e, true);
            set_scale(e, FULL, FULL, FULL);
            pogo_state(o) = 2;
            pogo_timer(o) = 0;
            PogoPlaySfx(SFX_MUSHROOM, e);
        }
        break;
    }
    case 2: {
        // The timer counts upwards here as the index into MushroomScales, which is why it is set
        // to 0 on entry. Frames 0 to 15 read the table, and the one after sets full size.
        const int64_t k = pogo_timer(o)++;
        if (k < 16) {
            set_scale(e, FULL, MushroomScales[k], FULL);
        } else {
            set_scale(e, FULL, FULL, FULL);
            pogo_state(o) = 3;
            pogo_timer(o) = 40 + Random(40);
        }
        break;
    }
    case 3:
        if (pogo_timer(o)-- <= 1)
            pogo_state(o) = 5;
        break;
    case 5:
        // Reached when the time is up, when a hero has claimed it, or when a rocket has hit it in
        // the painter level. The object lives on and waits 30 frames or more for its next square.
        let_go(o);
        Pogo_SpawnPuff(&e->position, 1);
        engine_show(e, false);
        pogo_state(o) = 0;
        pogo_timer(o) = 30 + Random(20);
        break;
    default:
        break;
    }
}

// --- The padlock -----------------------------------------------------------------------------

void Init_PogoPadlock(NasObject *o)
{
    if (!setup(o, effects_model(), 0x2041))
        return;
    set_scale(o->first_engine, FULL, FULL, FULL);
    engine_show(o->first_engine, false);
    add_shadow(o);
    pogo_timer(o) = 240;
    pogo_second(o) = PadlockFlags[0]; // the move counter; the level in the direction word
    pogo_dir(o) = 0;
    PogoPadlockNas = o;
}

int32_t PogoPadlock_IsHere(int32_t c, int32_t r)
{
    NasObject *o = PogoPadlockNas;
    // States 3 to 5 count, so the padlock can also be claimed while it slides, at the tile its
    // engine is over at that moment.
    if (!o || !o->first_engine || pogo_state(o) < 3 || pogo_state(o) == 6 || !(o->first_engine->flags & ENG_VISIBLE))
        return 0;
    return pogo_column_of(o->first_engine->position.x) == c && pogo_row_of(o->first_engine->position.z) == r;
}

void Plot_PogoPadlock(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    e->rs.angles.y = (int16_t)((e->rs.angles.y + 56) & 4095);
    e->rs.dirty = 1;
    follow_shadow(o, FULL, 0);
    int16_t &level = pogo_dir(o);
    // The level is held to 0 to 9 for the table of rests. It was read before the switch, so a rise
    // in state 3 shows in the rest after the next move.
    const int32_t lv = level < 0 ? 0 : level > 9 ? 9 : level;
    switch (pogo_state(o)) {
    case 0: {
        if (--pogo_timer(o) > 0)
            break;
        // Nine draws can be accepted, since the tenth is passed over. If none fits, the state
        // stays 0 with the timer run out, and the next frame draws again.
        for (int32_t k = 0; k < 10; k++) {
            const int32_t c = Random(8), r = Random(8);
            const PogoTile &t = pogo_tile(c, r);
            if (k == 9 || t.occupancy || t.reservation || t.object || t.state == TILE_TNT || t.state == TILE_NITRO)
                continue;
            place_on(o, c, r);
            set_scale(e, FULL, 0, FULL);
            engine_show(e, true);
            pogo_state(o) = 1;
            pogo_timer(o) = 10;
            pogo_second(o) = PadlockFlags[0];
            level = 0;
            break;
        }
        break;
    }
    case 1: {
        const int32_t s = e->rs.scale.y + GROW;
        set_scale(e, FULL, s > FULL ? FULL : s, FULL);
        if (s >= FULL) {
            pogo_state(o) = 3;
            pogo_timer(o) = PadlockTimes[lv];
        }
        break;
    }
    case 3:
        if (--pogo_timer(o) > 0)
            break;
        // Counts down once per rest, so level 0 ends with the 18th. A rest after a failed move
        // counts too.
        if (level < 7 && pogo_second(o)-- <= 1) {
            level++;
            pogo_second(o) = PadlockFlags[level];
        }
        pogo_state(o) = 4;
        break;
    case 4: {
        const int32_t c = pogo_column_of(e->position.x), r = pogo_row_of(e->position.z);
        static constexpr int32_t Dc[4] = {0, -1, 0, 1}, Dr[4] = {-1, 0, 1, 0};
        int32_t tries = 0;
        // Four picks on the floor, each in a random direction, which may come up twice. Picks off
        // the floor don't count as tries, and the limit of 64 draws makes sure the loop ends. TNT
        // and nitro tiles are allowed here, unlike where the padlock first appears.
        for (int32_t k = 0; k < 64 && tries < 4; k++) {
            const int32_t d = Random(4), x = c + Dc[d], y = r + Dr[d];
            if (!pogo_on_floor(x, y))
                continue;
            tries++;
            const PogoTile &t = pogo_tile(x, y);
            if (t.object || t.occupancy || t.reservation)
                continue;
            // Column and row go into one number: (3, 5) becomes 29, and state 5 gets 29 / 8 = 3
            // and 29 % 8 = 5 back.
            o->general[2].i[1] = x * 8 + y;
            pogo_state(o) = 5;
            pogo_timer(o) = 18;
            return;
        }
        pogo_state(o) = 3;
        pogo_timer(o) = 5;
        break;
    }
    case 5: {
        const int32_t target = o->general[2].i[1] & 63, tx = pogo_tile_centre(target / 8), tz = pogo_tile_centre(target % 8);
        // Goes a sixth of the remaining way each frame. Over a tile of 512 the first step is 85,
        // and after 18 frames 21 are left, so the last frame sets the exact centre. Without that
        // the padlock would drift off the grid.
        e->position.x += (tx - e->position.x) / 6;
        e->position.z += (tz - e->position.z) / 6;
        if (--pogo_timer(o) <= 0) {
            e->position.x = tx;
            e->position.z = tz;
            pogo_state(o) = 3;
            pogo_timer(o) = PadlockTimes[lv];
        }
        break;
    }
    case 6:
        // Hides it for 120 frames; state 0 then finds a new tile and starts again from level 0.
        engine_show(e, false);
        pogo_timer(o) = 120;
        pogo_state(o) = 0;
        Pogo_SpawnPuff(&e->position, 1);
        break;
    default:
        break;
    }
}

// --- Rockets ---------------------------------------------------------------------------------

// A rocket's trail: eight pieces after its head. While it flies one more shows every second
// frame (the pieces taken in turn), at the head; each shown piece goes 144 further back a
// frame and shrinks by 256 until it hides. Its distance back follows from its size.
constexpr int32_t TRAIL_PIECES = 8, TRAIL_STEP = 144, TRAIL_SHRINK = 256;
constexpr uint16_t TRAIL_PICTURE = 0x2018;
constexpr uint32_t TRAIL_FLAGS = 0x20000041;

// Gives null when the engine got fewer pieces than asked for, so callers have to test it.
SubObject *trail_piece(EngineRecord *e, int32_t k)
{
    SubObject *s = e && e->first_sub ? e->first_sub->next : nullptr;
    for (; s && k > 0; k--)
        s = s->next;
    return s;
}

// The trail's way back in the head's own frame: the world's way back turned by the inverse
// of the head's rotation.
void trail_back(NasObject *o, int32_t *bx, int32_t *by, int32_t *bz)
{
    // The directions are turned round: a rocket of direction 1024 flies towards lower x, so its
    // way back is +4096 in x. A dirty record is updated first, as the matrix would otherwise still
    // belong to the old yaw. Reading the matrix by columns gives the inverse of a pure rotation,
    // and the shift by 12 takes out the scale of 4096.
    EngineRecord *e = o->first_engine;
    const int32_t d = pogo_dir(o) & 4095;
    const int32_t wx = d == 1024 ? 4096 : d == 3072 ? -4096 : 0, wz = d == 0 ? 4096 : d == 2048 ? -4096 : 0;
    if (e->rs.dirty)
        rotscale_update(&e->rs);
    const Matrix &m = e->rs.matrix;
    *bx = (m.m[0][0] * wx + m.m[2][0] * wz) >> 12;
    *by = (m.m[0][1] * wx + m.m[2][1] * wz) >> 12;
    *bz = (m.m[0][2] * wx + m.m[2][2] * wz) >> 12;
}

// Steps the shown pieces (and shows the next one while flying); the number still shown.
int32_t step_trail(NasObject *o, int32_t flying)
{
    EngineRecord *e = o->first_engine;
    int32_t bx, by, bz;
    trail_back(o, &bx, &by, &bz);
    // On even frames timer / 2 picks the piece, so the eight take turns over 16 frames. That is
    // also the time a piece needs to shrink away, so it is shown anew just when it would hide.
    if (flying && (pogo_timer(o) & 1) == 0)
        if (SubObject *s = trail_piece(e, (int32_t)(pogo_timer(o) / 2) % TRAIL_PIECES)) {
            s->flags |= SUB_VISIBLE;
            // One step above full, because the loop below shrinks it in this same call and it
            // first appears at 4096.
            s->rs.scale = {FULL + TRAIL_SHRINK, FULL + TRAIL_SHRINK, FULL + TRAIL_SHRINK};
        }
    int32_t shown = 0;
    for (int32_t k = 0; k < TRAIL_PIECES; k++) {
        SubObject *s = trail_piece(e, k);
        if (!s || !(s->flags & SUB_VISIBLE))
            continue;
        const int32_t size = s->rs.scale.x - TRAIL_SHRINK;
        if (size <= 0) {
            s->flags &= ~SUB_VISIBLE;
            continue;
        }
        // Size 4096 gives 144 and size 3840 gives 288. In flight the head moves on by the same 144
        // a frame, so a piece seems to stand still in the world.
        const int32_t back = TRAIL_STEP * (1 + (FULL - size) / TRAIL_SHRINK);
        s->x = bx * back >> 12;
        s->y = by * back >> 12;
        s->z = bz * back >> 12;
        s->rs.scale = {size, size, size};
        s->rs.scale_on = 1;
        s->rs.dirty = 1;
        shown++;
    }
    return shown;
}

void Init_PogoProjectile(NasObject *o)
{
    if (!setup(o, effects_model(), 0x200D))
        return;
    EngineRecord *e = o->first_engine;
    engine_show(e, true);
    eng_add_subs(e, TRAIL_PIECES); // fewer (or none) with the pool short
    for (int32_t k = 0; k < TRAIL_PIECES; k++)
        if (SubObject *s = trail_piece(e, k)) {
            s->model = effects_model();
            s->frame = TRAIL_PICTURE;
            s->flags = (s->flags | TRAIL_FLAGS) & ~SUB_VISIBLE;
            s->rs.scale = {FULL, FULL, FULL};
            s->rs.scale_on = 1;
            s->rs.dirty = 1;
            s->x = s->y = 0;
            s->z = TRAIL_STEP;
        }
    // Needed because setup leaves state 0, which Plot_PogoProjectile would treat as a burst rocket
    // and kill.
    pogo_state(o) = 1; // flying
}

void Plot_PogoProjectile(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    // After the burst the object stays for its trail alone and is killed once no piece is shown.
    if (pogo_state(o) != 1) {
        if (!step_trail(o, 0))
            KillNAS(o);
        return;
    }
    step_trail(o, 1);
    pogo_timer(o)++;
    const int32_t d = pogo_dir(o) & 4095;
    if (d == 0)
        e->position.z -= ROCKET_SPEED;
    else if (d == 1024)
        e->position.x -= ROCKET_SPEED;
    else if (d == 2048)
        e->position.z += ROCKET_SPEED;
    else
        e->position.x += ROCKET_SPEED;
    const int32_t shooter = (int32_t)pogo_second(o);
    int32_t burst = 0;
    for (int32_t h = 0; h < 4; h++) {
        // Dazed heroes are passed over, so a second rocket flies through them.
        if (h == shooter || !Heroes[h].object || !Heroes[h].model_engine || hero_dazed(h))
            continue;
        const int64_t dx = (int64_t)Heroes[h].model_engine->position.x - e->position.x;
        const int64_t dz = (int64_t)Heroes[h].model_engine->position.z - e->position.z;
        // Compares squares and leaves height out. The circle is 320 across and a frame's flight is
        // 144, so a rocket aimed at a standing hero can't jump over them.
        if (dx * dx + dz * dz > (int64_t)ROCKET_REACH * ROCKET_REACH)
            continue;
        // Stealing needs a hero as shooter, since the number is passed on as the player who gains.
        if (pogo_kind(o) == 3 && shooter >= 0 && shooter < 4) {
            Tiles_PlayerIsStealing(shooter, h);
            PogoPlaySfx(SFX_STEAL, Heroes[h].model_engine);
        }
        hit_hero(h);
        burst = 1;
    }
    int32_t c, r;
    if (PogoTile *t = tile_under(o, &c, &r))
        if (pogo_level() == POGO_PAINTER && t->object && pogo_kind(t->object) == KIND_MUSHROOM) {
            // The mushroom isn't removed here; its own Plot_ function clears the tile and hides it
            // in state 5.
            pogo_state(t->object) = 5;
            burst = 1;
        }
    if (e->position.x < -2560 || e->position.x > 2048 || e->position.z < -2560 || e->position.z > 2048)
        burst = 1;
    if (burst) {
        Pogo_SpawnPuff(&e->position, 0);
        PogoPlaySfx(SFX_BURST, e);
        if (e->first_sub) // the head goes; the trail shrinks away
            e->first_sub->flags &= ~SUB_VISIBLE;
        pogo_state(o) = 2;
        pogo_timer(o) = 0;
    }
}

// --- Tazer beams -----------------------------------------------------------------------------

void Init_PogoTazer(NasObject *o)
{
    if (!setup(o, effects_model(), 0x2005))
        return;
    engine_show(o->first_engine, true);
}

void Plot_PogoTazer(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    int32_t k = 0;
    // Neighbouring segments are one picture apart in a cycle of eight, so the pattern runs along
    // the beam.
    for (EngineRecord *segment = e; segment; segment = segment->next_engine, k++)
        set_picture(segment, effects_model(), (uint16_t)(0x2003 + ((FrameCount + k) & 7)));
    const int32_t owner = (int32_t)pogo_second(o), d = pogo_dir(o) & 4095;
    const int32_t c0 = pogo_column_of(e->position.x), r0 = pogo_row_of(e->position.z);
    for (int32_t h = 0; h < 4; h++) {
        int32_t c, r;
        if (h == owner || Heroes[h].action == POGO_ACT_DAZED || !pogo_hero_tile(h, &c, &r))
            continue;
        // The hit test goes by tiles from the beam's start to the edge of the floor and doesn't
        // look at the segments, so a beam that got too few engines still reaches all the way.
        const int32_t on = d == 0 ? c == c0 && r <= r0 : d == 2048 ? c == c0 && r >= r0
                         : d == 1024 ? r == r0 && c <= c0 : r == r0 && c >= c0;
        if (on)
            hit_hero(h);
    }
}

// --- Collecting and firing -------------------------------------------------------------------

int32_t Pickup_IsClaimable(int32_t hero, int32_t c, int32_t r)
{
    if (!pogo_on_floor(c, r))
        return 0;
    if (PogoPadlock_IsHere(c, r))
        return 1;
    const PogoTile &t = pogo_tile(c, r);
    // Reservations 1 to 4 stand for heroes 0 to 3, so a hero may collect on a tile reserved for
    // itself but not on one held by another.
    return t.object && pogo_state(t.object) >= 3 && (t.reservation == 0 || t.reservation == hero + 1);
}

// Tests neither state nor reservation, which Pickup_IsClaimable does, so the caller has to ask
// that first.
void Pickup_Claim(int32_t c, int32_t r, int32_t hero)
{
    if (!pogo_on_floor(c, r) || hero < 0 || hero > 3)
        return;
    HeroSlot &h = Heroes[hero];
    PogoPlayer &p = PogoPlay[hero];
    // Comes before the tile's own object, which is left where it is when the padlock is claimed.
    if (PogoPadlock_IsHere(c, r)) {
        PogoDropPower(hero);
        p.power = POWER_FREEZE;
        p.power_timer = 240;
        PogoFour_FreezeMyTiles(hero);
        return;
    }
    PogoTile &t = pogo_tile(c, r);
    NasObject *o = t.object;
    if (!o)
        return;
    if (pogo_level() != POGO_PADLOCK)
        Set_Tile_Under_Player(hero, 1);
    const int32_t kind = pogo_kind(o);
    switch (kind) {
    case POWER_ROCKET:
    case POWER_FOUR_WAY:
    case POWER_TAZER:
    case POWER_STEAL:
        // The old power is dropped first, so that dropping can't take the new one with it.
        PogoDropPower(hero);
        p.power = (int16_t)kind;
        number_of_powerups--;
        PogoPlaySfx(PowerSfx[kind], h.model_engine);
        if (PogoAiRecord *ai = pogo_ai_record(hero))
            ai->shoot_delay = (int16_t)PogoAiTimers[PogoAiQualityIndex < 0 ? 0 : PogoAiQualityIndex > 39 ? 39 : PogoAiQualityIndex];
        break;
    case POWER_QUICK:
        // A second one of the same power just sets the time back to 240 and drops nothing.
        if (p.power != POWER_QUICK)
            PogoDropPower(hero);
        PogoPlaySfx(SFX_QUICK, h.model_engine);
        p.power = POWER_QUICK;
        p.power_timer = 240;
        number_of_powerups--;
        break;
    case KIND_ZAP: {
        static constexpr int32_t Dx[4] = {0, 1, 0, -1}, Dz[4] = {1, 0, -1, 0};
        const int32_t d = pogo_dir(o) & 3;
        PogoPlaySfx(SFX_ZAP, o->first_engine);
        ZapInDir(c, r, Dx[d], Dz[d], hero);
        number_of_pickups--;
        break;
    }
    case KIND_ZAP_TWO: {
        static constexpr int32_t Dx[4] = {0, 1, 0, -1}, Dz[4] = {1, 0, -1, 0};
        const int32_t d = pogo_dir(o) & 3;
        PogoPlaySfx(SFX_ZAP, o->first_engine);
        // One line goes the way the arrow points and one the opposite way, both from the claimed
        // tile.
        ZapInDir(c, r, Dx[d], Dz[d], hero);
        ZapInDir(c, r, -Dx[d], -Dz[d], hero);
        Tiles_CheckForIslands(hero);
        number_of_pickups--;
        break;
    }
    case KIND_BANKER:
        PogoPlaySfx(SFX_BANK, h.model_engine);
        Bank_Tiles(hero);
        pogo_state(o) = 4;
        break;
    case KIND_MUSHROOM:
        pogo_state(o) = 5;
        if (!pogo_is_cpu(hero) && !pogo_round_over()) {
            p.flags |= 1;
            PogoPlaySfx(SFX_CRYSTAL, h.model_engine);
        }
        break;
    default:
        break;
    }
    Tiles_CheckForIslands(hero);
    // Comes before the object is killed, because the puff is placed from its engine.
    Pogo_SpawnPuffAt(o->first_engine, kind == KIND_BANKER ? 3 : 1);
    // Objects with a kind up to 9 end here. The others live on and are carried further by the
    // state set above.
    if (kind <= 9) {
        let_go(o);
        KillNAS(o);
    }
    // Also needed for objects that live on, or the tile would still offer one that has just been
    // claimed.
    t.object = nullptr;
}

// Returns 1 just for the beam, which puts the hero into a new action. Rockets leave the action
// alone and give 0, the same as when nothing was fired.
int32_t TestHeroPogoShoot(int32_t hero)
{
    if (hero < 0 || hero > 3 || !(Pads[hero].game_pressed & POGO_PAD_FIRE))
        return 0;
    HeroSlot &h = Heroes[hero];
    PogoPlayer &p = PogoPlay[hero];
    // Other character numbers fall back to 1, which keeps the index inside ShoutSfx.
    const int32_t ch = h.character >= 1 && h.character <= 8 ? h.character : 1;
    switch (p.power) {
    case POWER_ROCKET:
    case POWER_STEAL: {
        if (!h.motion)
            return 0;
        PogoPlaySfx(ShoutSfx[ch], h.model_engine);
        fire_rocket(hero, p.power == POWER_STEAL ? 3 : 1, held_direction(hero, h.motion->direction));
        PogoPlaySfx(SFX_ROCKET, h.model_engine);
        PogoDropPower(hero);
        return 0;
    }
    case POWER_FOUR_WAY: {
        int32_t c, r;
        if (!pogo_hero_tile(hero, &c, &r))
            return 0;
        PogoPlaySfx(ShoutSfx[ch], h.model_engine);
        // A direction that would leave the floor at once gets no rocket: from column 0 and row 3
        // three are fired.
        if (c > 0)
            fire_rocket(hero, 2, 1024);
        if (c < 7)
            fire_rocket(hero, 2, 3072);
        if (r > 0)
            fire_rocket(hero, 2, 0);
        if (r < 7)
            fire_rocket(hero, 2, 2048);
        PogoPlaySfx(SFX_FOUR_WAY, h.model_engine);
        PogoDropPower(hero);
        return 0;
    }
    case POWER_TAZER: {
        int32_t c, r;
        if (!h.motion || !pogo_hero_tile(hero, &c, &r) || p.tazer_beam)
            return 0;
        const uint16_t d = h.motion->direction;
        // The number of tiles between the hero and the edge ahead: at column 2, direction 1024
        // gives 2 and 3072 gives 5. At the edge it is 0, and the power is kept for another try.
        const int32_t n = d == 0 ? r : d == 1024 ? c : d == 2048 ? 7 - r : 7 - c;
        if (n <= 0)
            return 0;
        // The beam starts 256 from the hero and has n segments 512 apart.
        const int32_t sx = d == 1024 ? -1 : d == 3072 ? 1 : 0, sz = d == 0 ? -1 : d == 2048 ? 1 : 0;
        const int32_t x = pogo_tile_centre(c) + 256 * sx, z = pogo_tile_centre(r) + 256 * sz;
        NasObject *o = CreateNAS(x, World_floor_level - 64, z, POGO_TAZER_TYPE, NAS_CREATE_DEFAULT);
        if (!o || !(o->status & NAS_ALIVE) || !o->first_engine)
            return 0;
        pogo_dir(o) = (int16_t)d;
        pogo_second(o) = hero;
        EngineRecord *segment = o->first_engine;
        // The object's own engine is the first segment and further ones are added as needed. When
        // no engine is free the loop ends early and the beam is drawn shorter.
        for (int32_t k = 0; k < n && segment; k++) {
            segment->position = {x + 512 * k * sx, World_floor_level - 64, z + 512 * k * sz};
            segment->rs.angles = {(int16_t)(sx ? 1024 : 0), (int16_t)((d + 1024) & 4095), 0, 0};
            segment->rs.dirty = 1;
            set_picture(segment, effects_model(), 0x2005);
            segment->flags |= ENG_VISIBLE;
            if (k + 1 < n)
                segment = AddExtEngine(o, 2);
        }
        // Remembered so that the test above refuses a second beam while this one is set.
        p.tazer_beam = o;
        // Its far end: the outer edge of the last tile it crosses.
        const LongVector far = {x + 512 * n * sx, World_floor_level - 64, z + 512 * n * sz};
        Pogo_SpawnPuff(&far, PUFF_BEAM_END);
        PogoPlaySfx(SFX_TAZER, h.model_engine);
        PogoDropPower(hero);
        SetHeroAction(hero, POGO_ACT_TAZING);
        return 1;
    }
    default:
        return 0;
    }
}
