// The tank mode's pick-ups: parachute crates that fall, land and hop until a tank collects them
// (rockets, lobbed bombs, health, a mine) or a shot or pillar destroys them; falling bombs that
// become mines; the generator that places them (METAL FOX, the boss level) or sends the
// helicopters that drop them (the other arenas). Live pick-ups are kept in PU_TA_list.
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/modes/tank/tank_objects.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/modes/tank/tank_premap.inc"

// Supplies the arena with pick-ups and carries each one from creation to collection. The
// generator's timer either places a pick-up directly or sends a helicopter, and both routes end in
// tank_make_pickup, which refuses when PU_TA_list has no free slot. From then on PlotPickupTA
// drives the fall, the landing, the hopping and the test for a tank. Removal goes through
// KillPickupTA, which frees the list slot, so a pick-up ended by a bare KillNAS would leave a
// stale entry. Height is negative upwards, with the floor at 0.
OVL_MODE(tank) int32_t HelicopterCount;

namespace {

constexpr int32_t SFX_BLAST = 1258, SFX_HELICOPTER = 1270;
constexpr int32_t FX_DESTROYED = 3, FX_LAND = 3;
constexpr int32_t FALLING = 5, LANDED = 0;
// Rockets and lobber values are copied unchanged into a player's weaponKind by collect, so these
// numbers have to agree with the weapon kinds.
enum : int32_t { KIND_ROCKETS = 2, KIND_LOBBER = 3, KIND_HEALTH = 4, KIND_MINE = 5, KIND_BOMB = 6, KIND_BOMB_MINE = 7 };

// Repeated entries weight the draw: (256, 1792) and (256, 2816) each appear three times, so three
// of the 41 indexes lead to each. The length is repeated in generate_metal's Random(41), so change
// both together.
constexpr int32_t PickupSpots[41][2] = {
    {256, 256},   {256, 768},   {256, 1280},  {256, 1792},  {256, 2304},  {256, 2816},  {256, 3328},
    {1280, 256},  {1280, 768},  {1280, 1280}, {1280, 1792}, {1280, 2304}, {1280, 2816}, {1280, 3328},
    {2304, 256},  {2304, 768},  {2304, 1280}, {2304, 1792}, {2304, 2304}, {2304, 2816}, {2304, 3328},
    {3328, 256},  {3328, 768},  {3328, 1280}, {3328, 1792}, {3328, 2304}, {3328, 2816}, {3328, 3328},
    {4352, 256},  {4352, 768},  {4352, 1280}, {256, 1792},  {256, 2304},  {256, 2816},  {256, 3328},
    {256, 768},   {256, 1792},  {256, 2816},  {4352, 768},  {4352, 1792}, {4352, 2816}};
constexpr int32_t HelicopterZSwamp[4] = {256, 1280, 2816, 3840}, HelicopterZMetal[4] = {256, 1280, 2304, 3328},
                  HelicopterZBoss[4] = {768, 1280, 2304, 3328};
constexpr uint16_t HelicopterFirst = 16512, HelicopterLast = 16519;

int32_t &kind_of(NasObject *o) { return tank_pickup_kind(o); }
int64_t &state_of(NasObject *o) { return tank_word(o, 0); }
int16_t &swing_of(NasObject *o) { return tank_counter(o, 1); }

DbaseEntry *entry(int32_t e) { return &HeroModelBank[e]; }

int32_t list_free()
{
    for (NasObject *p : PU_TA_list)
        if (!p)
            return 1;
    return 0;
}

// 1 when the first listed pick-up stands exactly at (x, z) (only the first is looked at).
int32_t first_at(int32_t x, int32_t z)
{
    for (NasObject *p : PU_TA_list)
        if (p && p->first_engine)
            return p->first_engine->position.x == x && p->first_engine->position.z == z;
    return 0;
}

// Any listed pick-up exactly at (x, z).
int32_t any_at(int32_t x, int32_t z)
{
    for (NasObject *p : PU_TA_list)
        if (p && p->first_engine && p->first_engine->position.x == x && p->first_engine->position.z == z)
            return 1;
    return 0;
}

// The billboard flag is cleared as well as set, since the same piece passes from the falling look
// to the landed one.
void show_main(NasObject *o, DbaseEntry *model, uint16_t frame, int32_t billboard)
{
    if (SubObject *s = tank_show(o, 0, model, frame)) {
        if (billboard)
            s->flags |= SUB_BILLBOARD;
        else
            s->flags &= ~SUB_BILLBOARD;
    }
}

void show_shadow(NasObject *o, DbaseEntry *model, uint16_t frame)
{
    EngineRecord *s = o->first_engine ? o->first_engine->partner : nullptr;
    if (s && s->first_sub) {
        s->first_sub->model = model;
        s->first_sub->frame = frame;
    }
}

// The landed look of each kind.
void landed_model(NasObject *o, int32_t kind)
{
    EngineRecord *e = o->first_engine;
    switch (kind) {
    case KIND_ROCKETS:
        show_main(o, entry(TankGunEntry), 8199, 0);
        show_shadow(o, entry(TankGunEntry), 8207);
        // The rocket pick-up's shadow is turned a quarter turn, 1024 of 4096, from the body. This
        // case returns early so that the plain shadow at the end does not replace it.
        if (e->partner) {
            e->partner->rs.angles.y = (int16_t)((e->rs.angles.y + 1024) & 4095);
            e->partner->rs.dirty = 1;
        }
        return;
    case KIND_LOBBER:
        show_main(o, entry(TankGunEntry), 8204, 0);
        break;
    case KIND_HEALTH:
        show_main(o, entry(TankShadowEntry), 8216, 1);
        break;
    default:
        show_main(o, entry(TankGunEntry), 8211, 0);
        break;
    }
    show_shadow(o, entry(TankShadowEntry), 8193);
}

// The effect and sound read the engine's position, so they come before the kill.
void destroy(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    tank_effect(&e->position, FX_DESTROYED, entry(TankEffectsEntry));
    tank_play_at(SFX_BLAST, e);
    KillPickupTA(o);
}

int32_t human_dies(int32_t hero) { return tank_level() == TANK_LEVEL_METAL && tank_crystal() && tank_human(hero); }

// The tank collects it; 1 when the pick-up is gone (killed) afterwards.
void collect(NasObject *o, int32_t hero)
{
    TankPlayer &p = TA_players[hero];
    const int32_t kind = kind_of(o);
    EngineRecord *e = o->first_engine;
    SubObject *gun = tank_sub(hero, 1);
    switch (kind) {
    case 0:
    case 1:
    case KIND_ROCKETS:
    case KIND_LOBBER:
        p.firing = -1;
        // A matching weapon gains 2 rounds, while a different one is replaced and its rounds are
        // lost: 5 rounds of another kind become 2 of this one.
        if (p.weaponKind == kind) {
            p.ammo += 2;
        } else {
            p.weaponKind = kind;
            p.ammo = 2;
        }
        if (gun)
            gun->frame = kind == KIND_ROCKETS ? 8203 : 8200;
        break;
    case KIND_HEALTH:
        // Health stops at 99, so 70 becomes 90 but 85 becomes 99. The value is then copied to
        // Heroes to keep the two records equal.
        p.health = p.health + 20 > 99 ? 99 : p.health + 20;
        Heroes[hero].health = (int16_t)p.health;
        break;
    case KIND_MINE:
        p.mines++;
        break;
    // A tank can meet this kind only while it is still falling, because land turns it into a mine.
    case KIND_BOMB:
        DamageTankHero(hero, human_dies(hero) ? 1200 : 30);
        CreateNAS(e->position.x, e->position.y, e->position.z, TANK_EXPLOSION_TYPE, NAS_CREATE_DEFAULT);
        destroy(o);
        return;
    default:
        // The remaining kinds give two things at once: a mine, for heroes 0 and 1 only, and one
        // lobber round.
        if (gun)
            gun->frame = 8200;
        if (hero == 0 || hero == 1)
            p.mines++;
        if (p.weaponKind == TANK_LOBBER) {
            p.ammo++;
        } else {
            p.weaponKind = TANK_LOBBER;
            p.ammo = 1;
        }
        break;
    }
    const int32_t sound = kind == KIND_ROCKETS ? 1311 : kind == KIND_LOBBER ? 1166 : kind == KIND_MINE ? 1256 : 450;
    // The position is copied because the sound is played after the pick-up and its engine have
    // been given up.
    const LongVector at = e->position;
    KillPickupTA(o);
    PlaySfx(sound, nullptr, &at, 4096, 7680, 0);
}

void land(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    LongVector &p = e->position;
    // Mines already lying under the landing spot are set off first. The bomb's own mine is created
    // further down, after this call, so it keeps its full fuse.
    TriggerTankMinesNear(p.x, p.z, 256);
    const int32_t level = tank_level();
    if (level != TANK_LEVEL_METAL && level != TANK_LEVEL_BOSS) {
        tank_effect(&p, FX_LAND, entry(TankEffectsEntry));
        tank_play_at(1204 + Random(4), e);
    }
    p.y = 0;
    // This starts the first hop, which rises to -80 and comes back to the floor on the ninth
    // update.
    if (TankShotData *d = tank_shot_data(o))
        d->velY = -40;
    state_of(o) = LANDED;
    e->rs.angles.z = 0;
    e->rs.dirty = 1;
    if (kind_of(o) == KIND_BOMB) {
        CreateNAS(p.x, -20, p.z, TANK_MINE_TYPE, NAS_CREATE_DEFAULT);
        KillPickupTA(o);
        return;
    }
    landed_model(o, kind_of(o));
}

// The kind a helicopter drops.
int32_t drop_kind()
{
    const int32_t level = tank_level();
    if (level != TANK_LEVEL_BOSS) {
        int32_t d = 0;
        for (int32_t h = 0; h < 4; h++)
            d += TA_players[h].health < 1 && Heroes[h].character != HERO_NOT_PLAYED_CHARACTER;
        if (Random(7000) < d * 2000)
            return KIND_BOMB;
    }
    if (level == TANK_LEVEL_JUNGLE) {
        static const int32_t Kinds[3] = {KIND_MINE, KIND_HEALTH, KIND_ROCKETS};
        return Kinds[Random(3)];
    }
    if (level == TANK_LEVEL_BOSS)
        return Random(2) == 1 ? KIND_LOBBER : KIND_MINE;
    return Random(1000) > 500 ? KIND_MINE : KIND_HEALTH;
}

// Places a pick-up at the generator's own position, one at a time, and only when no counted hero
// is within about 512 units. An early return keeps the ordinary delay that PlotPickupGenerator_TA
// has just set; success replaces it with one based on skill and tuning.
void generate_boss(NasObject *o)
{
    const LongVector &g = o->first_engine->position;
    if (!list_free() || any_at(g.x, g.z))
        return;
    for (int32_t h = 0; h < 4; h++) {
        const EngineRecord *he = Heroes[h].model_engine;
        if (!he || Heroes[h].status >= 0x4000)
            continue;
        // Unplayed heroes 2 and 3 still block the spot while TankBossStatus is 0, whereas unplayed
        // heroes 0 and 1 do not.
        if (h >= 2 && TankBossStatus != 0 && Heroes[h].character == HERO_NOT_PLAYED_CHARACTER)
            continue;
        if (h < 2 && Heroes[h].character == HERO_NOT_PLAYED_CHARACTER)
            continue;
        const int64_t dx = (int64_t)he->position.x - g.x, dz = (int64_t)he->position.z - g.z;
        if (dx >= -512 && dx <= 512 && dz >= -511 && dz <= 511)
            return;
    }
    const int32_t b = GameInfoState.LevelTuning[TANK_LEVEL_BOSS];
    // With a skill value of 10 and a tuning of 4 the delay is 600 - 120 = 480. With a tuning of 12
    // it is 240, then halved to 120. Halving follows the clamp, so the shortest delay is 30.
    int32_t c = tank_skill(3) * 60 - b * 30;
    c = c < 60 ? 60 : c > 1200 ? 1200 : c;
    if (b > 10)
        c /= 2;
    tank_counter(o, 1) = (int16_t)c;
    tank_make_pickup(g.x, 0, g.z, Random(32) < 9 ? KIND_MINE : KIND_HEALTH);
}

// One call can fill several empty slots, but the first spot that is taken or has a hero near it
// ends the run until the timer next expires.
void generate_metal()
{
    for (NasObject *&slot : PU_TA_list) {
        if (slot)
            continue;
        const int32_t *s = PickupSpots[Random(41)];
        if (TankMoveFindHero(-1, s[0], s[1], 512) >= 0 || first_at(s[0], s[1]))
            return;
        static const int32_t Kinds[3] = {KIND_MINE, KIND_HEALTH, KIND_LOBBER};
        tank_make_pickup(s[0], 0, s[1], Kinds[Random(3)]);
    }
}

} // namespace

// Distance is the sum of the x and z gaps, so with r = 300 a pick-up 200 by 150 away is missed
// although it is 250 away in a straight line. The first match in list order is returned, not the
// nearest.
NasObject *FindTankPickupNear(int32_t x, int32_t z, int32_t r)
{
    for (NasObject *p : PU_TA_list) {
        if (!p || !p->first_engine)
            continue;
        const int64_t dx = (int64_t)x - p->first_engine->position.x, dz = (int64_t)z - p->first_engine->position.z;
        if ((dx < 0 ? -dx : dx) + (dz < 0 ? -dz : dz) < r)
            return p;
    }
    return nullptr;
}

void KillPickupTA(NasObject *o)
{
    tank_list_remove(PU_TA_list, TANK_PICKUPS, o);
    KillNAS(o);
}

NasObject *tank_make_pickup(int32_t x, int32_t y, int32_t z, int32_t kind)
{
    // Checking for room first avoids creating an object that could not be listed. The kind is
    // written after creation and InitPickupTA does not read it, so the kinds look alike until they
    // land.
    if (!list_free())
        return nullptr;
    NasObject *o = tank_make(x, y, z, TANK_DROP_TYPE);
    if (!o)
        return nullptr;
    kind_of(o) = kind;
    tank_list_add(PU_TA_list, TANK_PICKUPS, o);
    return o;
}

// --- The pick-up -----------------------------------------------------------------------------

void InitPickupTA(NasObject *o)
{
    // The helpers kill the object when they fail, so the chain stops at the first failure and
    // nothing more is written to it.
    if (!tank_set_model(o, entry(TankEffectsEntry), 8235, 1) || !tank_add_shadow(o, entry(TankEffectsEntry), 8234) ||
        !tank_add_record(o, sizeof(TankShotData)))
        return;
    tank_play_at(1200 + Random(4), o->first_engine);
    state_of(o) = FALLING;
    swing_of(o) = 0;
}

// A pick-up falls 20 units per update until it is within 299 of the floor. One dropped at -1224
// takes 47 updates, while one created at 0 lands on its first.
void PlotPickupTA(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    TankShotData *d = tank_shot_data(o);
    if (!e || !d)
        return;
    LongVector &p = e->position;
    if (GetSandbagValueMiss(p.x, p.z)) {
        destroy(o);
        return;
    }
    const int32_t kind = kind_of(o);
    if (state_of(o) == FALLING) {
        p.y += 20;
        const int32_t old = swing_of(o);
        swing_of(o) = (int16_t)((old + 120) & 4095);
        // Roll and shadow sway share one phase: swing_of has already moved on by 120, and 120 +
        // 3072 equals the 3192 used here. A full swing takes about 34 updates.
        e->rs.angles.z = (int16_t)((table_cos(old + 3192) * 25) >> 9);
        e->rs.dirty = 1;
        if (e->partner)
            e->partner->position.x = p.x + ((table_cos(swing_of(o) + 3072) * -120) >> 12);
        if (p.y >= -299) {
            land(o);
            // A bomb is killed inside land, so the rest of this function must not go on using it.
            if (!(o->status & NAS_ALIVE))
                return;
        }
    } else {
        if (kind == KIND_HEALTH && e->first_sub) {
            SubObject *s = e->first_sub;
            s->frame = (uint16_t)(s->frame >= 8229 || s->frame < 8216 ? 8216 : s->frame + 1);
        } else if (kind == KIND_ROCKETS) {
            e->rs.angles.y = (int16_t)((e->rs.angles.y + 40) & 4095);
            e->rs.dirty = 1;
        }
        // Each later hop starts at -41, peaks at -121 and is restarted on its eleventh update, so
        // the bounce does not die away.
        d->velY += 8;
        p.y += d->velY;
        if (p.y >= 0) {
            p.y = -41;
            d->velY = -40;
        }
    }
    // Tanks can collect from 750 units above the floor downwards, so a crate may be caught before
    // it lands.
    if (p.y > -750) {
        if (TankLevelOver)
            return;
        const int32_t h = TankRocketFindHero(p.x, p.z, 300);
        if (h >= 0) {
            collect(o, h);
            return;
        }
    }
    if (EngineRecord *s = e->partner) {
        // The shadow grows as the pick-up comes down: the scale is 2100 at height -1024 and 2800
        // at the floor. The 64-bit product keeps great heights from overflowing.
        const int32_t scale = (int32_t)(((int64_t)p.y * 2800 + 11468800) / 4096);
        s->position.y = 0;
        s->position.z = p.z;
        // While falling, the shadow's x comes from the sway above and must not be overwritten
        // here.
        if (state_of(o) != FALLING)
            s->position.x = p.x;
        if (kind == KIND_ROCKETS && state_of(o) != FALLING) {
            s->rs.angles.y = (int16_t)((e->rs.angles.y + 1024) & 4095);
            s->rs.scale = {1000, 4096, 2800};
        } else {
            s->rs.scale = {scale, 4096, scale};
        }
        s->rs.dirty = 1;
    }
}

// --- The generator ---------------------------------------------------------------------------

void InitPickupGenerator_TA(NasObject *o)
{
    if (o->first_engine)
        o->first_engine->flags &= ~ENG_VISIBLE;
    tank_counter(o, 1) = 240;
}

void PlotPickupGenerator_TA(NasObject *o)
{
    if (TankLevelOver || !o->first_engine) {
        KillNAS(o);
        return;
    }
    if (--tank_counter(o, 1) > 0)
        return;
    // The delay of 180 to 299 updates is set before generating, so a failed attempt also waits
    // instead of retrying on the next update.
    tank_counter(o, 1) = (int16_t)(180 + Random(120));
    const int32_t level = tank_level();
    if (level == TANK_LEVEL_BOSS)
        generate_boss(o);
    else if (level == TANK_LEVEL_METAL)
        generate_metal();
    else
        CreateNAS(1536, -1280, 1536, TANK_HELICOPTER_TYPE, NAS_CREATE_DEFAULT);
}

// --- Helicopters -----------------------------------------------------------------------------

// Its data record's velocity x the crossing speed, range 1 while it carries a pick-up.
void InitHelicopterTA(NasObject *o)
{
    if (!tank_set_model(o, entry(TankGunEntry), HelicopterFirst, 1) || !tank_add_shadow(o, entry(TankGunEntry), 8207))
        return;
    TankShotData *d = tank_add_record(o, sizeof(TankShotData));
    if (!d)
        return;
    EngineRecord *e = o->first_engine;
    // Counting happens after the model, shadow and record are in hand, so a failed helicopter does
    // not upset the alternation of sides. Odd counts enter at -2048 flying towards +x, even ones
    // at 6144 flying back.
    HelicopterCount++;
    const int32_t odd = HelicopterCount & 1;
    e->position.x = odd ? -2048 : 6144;
    e->rs.angles.y = (int16_t)(odd ? 3072 : 1024);
    e->rs.dirty = 1;
    d->velX = odd ? 64 : -64;
    e->position.y = -1024;
    const int32_t level = tank_level();
    const int32_t *lanes = level == TANK_LEVEL_METAL ? HelicopterZMetal
                           : level == TANK_LEVEL_BOSS ? HelicopterZBoss
                                                      : HelicopterZSwamp;
    e->position.z = lanes[Random(4)];
    d->range = 3;
    tank_play_on(SFX_HELICOPTER, e);
}

void PlotHelicopterTA(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    TankShotData *d = tank_shot_data(o);
    if (!e || !d)
        return;
    LongVector &p = e->position;
    if (TankLevelOver)
        p.y -= 50;
    p.x += d->velX;
    // The frame runs down from 16519 to 16512 and then starts again at the top.
    if (SubObject *s = e->first_sub)
        s->frame = (uint16_t)(s->frame <= HelicopterFirst || s->frame > HelicopterLast ? HelicopterLast : s->frame - 1);
    if (EngineRecord *s = e->partner) {
        s->position = {p.x, 0, p.z};
        s->rs.angles.y = e->rs.angles.y;
        s->rs.dirty = 1;
    }
    if (p.x < -2048 || p.x > 6144) {
        // This variant of the kill also stops the engine sound started in InitHelicopterTA.
        tank_kill_killed(o);
        return;
    }
    // At 64 units per update x lands exactly on 256, 768 and so on up to 3840, which gives eight
    // possible drop points. A speed that missed those values would stop the drops. Each point has
    // a 10240 in 32768 chance, about 31 percent, so roughly one crossing in twenty drops nothing
    // even when nothing else prevents it.
    if (d->range && !TankLevelOver && (p.x & 511) == 256 && p.x >= 2 && p.x <= 4094 && !first_at(p.x, p.z) &&
        Random(32768) < 10240 && list_free()) {
        tank_make_pickup(p.x, p.y - 200, p.z + 60, drop_kind());
        // Clearing the range limits a helicopter to one drop.
        d->range = 0;
    }
}
