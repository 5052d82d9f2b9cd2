// The tank mode's mines: the timed mines tanks lay (and sky drops become), their blast or their
// four shrapnel bits with the trails they leave, SWAMP FOX's drifting water mines, and the
// torpedoes that hunt the human players in SWAMP FOX's crystal challenge. Live mines and
// torpedoes are kept in TankMines.
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/level/retry.h"
#include "game/modes/tank/tank_objects.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/modes/tank/tank_premap.inc"

// Runs the explosives as small state machines whose fuses, headings and targets sit in the
// objects' own counters and words. A laid mine joins TankMines when it is set up, counts its fuse
// down on each update, and can be hastened by other code through TriggerTankMinesNear or
// TankMineTrigger. Blasts go through CreateMineShrapnelBits, which chooses flying bits or an area
// hit by level. It reads the mine's engine, so it has to run before KillNAS, and list removal also
// comes before the kill so that TankMines does not keep a dead object.
OVL_MODE(tank) void (*TankMineToBoss)(int32_t x, int32_t y, int32_t z);

namespace {

constexpr int32_t SFX_BLAST = 1258, SFX_BEEP = 1259, SFX_HIT = 1210;
constexpr int32_t FUSE = 120, BEEP_EVERY = 30, FX_MINE = 16;
constexpr uint16_t MineFrames[4] = {8194, 8195, 8196, 8197};
constexpr uint16_t MineFramesBig[4] = {8215, 8214, 8213, 8212};
constexpr uint16_t ShrapnelFrames[3] = {8193, 8194, 8195};
constexpr int32_t MineShrapnelOffsets[4][3] = {{250, 0, 8225}, {-250, 0, 8223}, {0, 250, 8222}, {0, -250, 8219}};
constexpr int32_t TankWaterBob[16] = {-3, -2, -1, 0, 0, 1, 2, 3, 3, 2, 1, 0, 0, -1, -2, -3};

int32_t is_type(const NasObject *o, uint32_t type)
{
    // A row of 0 or below counts as not found, so an unknown type matches no object.
    const int32_t row = nas_find_type(type);
    return o && row > 0 && o->type_index == row;
}

// The damage a mine or its shrapnel does: a human on METAL FOX in the crystal challenge dies.
int32_t mine_damage(int32_t hero)
{
    return tank_level() == TANK_LEVEL_METAL && tank_crystal() && tank_human(hero) ? 1200 : 60;
}

int32_t big_fuse() { return tank_level() == TANK_LEVEL_BOSS || (tank_level() == TANK_LEVEL_METAL && tank_crystal()); }

// The sixteen steps add up to 0, so the object strays at most 6 units either way and is back at
// its starting height after 16 calls. Word 1 holds the step number.
void bob(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    int64_t &n = tank_word(o, 1);
    e->position.y += TankWaterBob[n & 15];
    n++;
}

void set_fuse_frame(NasObject *o, int32_t fuse)
{
    // A fuse of 119 to 90 gives index 3, 89 to 60 gives 2, and the last 29 ticks give 0, so the
    // frame tables are walked from end to start. The cap covers a fuse of 120 or more.
    const int32_t i = fuse / BEEP_EVERY > 3 ? 3 : fuse / BEEP_EVERY;
    if (o->first_engine && o->first_engine->first_sub)
        o->first_engine->first_sub->frame = (big_fuse() ? MineFramesBig : MineFrames)[i < 0 ? 0 : i];
}

void explode_mine(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    const LongVector at = e->position;
    PlaySfx(SFX_BLAST, nullptr, &at, 4096, 7680, 0);
    CreateMineShrapnelBits(o);
    tank_list_remove(TankMines, TANK_MINES, o);
    // Shrapnel bits make their first hit test 500 units out with a reach of 250, so a tank sitting
    // on the mine is hurt here and not by them.
    const int32_t h = TankMoveFindHero(-1, at.x, at.z, 250);
    if (h >= 0)
        DamageTankHero(h, mine_damage(h));
    KillNAS(o);
}

void end_shrapnel(NasObject *o)
{
    const LongVector &p = o->first_engine->position;
    CreateNAS(p.x, p.y, p.z, TANK_TRAIL_TYPE, NAS_CREATE_DEFAULT);
    KillNAS(o);
}

void trigger_mine(NasObject *mine)
{
    if (is_type(mine, TANK_MINE_TYPE))
        tank_counter(mine, 0) = 1;
}

void end_torpedo(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    tank_play_at(SFX_BLAST, e);
    tank_effect(&e->position, FX_MINE, &HeroModelBank[TankEffectsEntry]);
    tank_list_remove(TankMines, TANK_MINES, o);
    KillNAS(o);
}

} // namespace

// Works on a square of half-side r, edges included. It sets the fuse to 1 and leaves the blast to
// the next PlotMine, so TankMines is not changed while this loop walks it. The type test matters
// because torpedoes share the list and use the same counter as a launch delay.
void TriggerTankMinesNear(int32_t x, int32_t z, int32_t r)
{
    for (NasObject *m : TankMines) {
        if (!m || !m->first_engine || !is_type(m, TANK_MINE_TYPE))
            continue;
        const int64_t dx = (int64_t)m->first_engine->position.x - x, dz = (int64_t)m->first_engine->position.z - z;
        if (dx >= -r && dx <= r && dz >= -r && dz <= r)
            tank_counter(m, 0) = 1;
    }
}

void CreateMineShrapnelBits(NasObject *mine)
{
    const EngineRecord *e = mine ? mine->first_engine : nullptr;
    if (!e)
        return;
    const LongVector at = e->position;
    const int32_t level = tank_level();
    if (level == TANK_LEVEL_DESERT || level == TANK_LEVEL_METAL) {
        for (const auto &row : MineShrapnelOffsets)
            if (NasObject *b = CreateNAS(at.x + row[0], at.y, at.z + row[1], TANK_SHRAPNEL_TYPE, NAS_CREATE_DEFAULT)) {
                // The offset doubles as the bit's velocity: one created at x + 250 keeps flying
                // along +x, 250 units per step in PlotShrapnelBit.
                tank_word(b, 0) = row[0];
                tank_word(b, 1) = row[1];
            }
        return;
    }
    tank_effect(&at, FX_MINE, &HeroModelBank[TankEffectsEntry]);
    if (level == TANK_LEVEL_BOSS && TankMineToBoss)
        TankMineToBoss(at.x, at.y, at.z);
    // Levels without flying bits hurt the heroes in play inside a box of about 768 units each way.
    for (int32_t h = 0; h < 4; h++) {
        const EngineRecord *he = Heroes[h].model_engine;
        if (!he || !tank_hero_in_play(h))
            continue;
        const int64_t dx = (int64_t)he->position.x - at.x, dz = (int64_t)he->position.z - at.z;
        if (dx >= -768 && dx <= 768 && dz >= -767 && dz <= 767)
            DamageTankHero(h, 60);
    }
}

// --- Mines -----------------------------------------------------------------------------------

void InitMine(NasObject *o)
{
    if (!tank_set_model(o, &HeroModelBank[TankGunEntry], 8197, 1))
        return;
    o->first_engine->position.y -= 20;
    tank_counter(o, 0) = FUSE;
    tank_word(o, 0) = -1;
    tank_list_add(TankMines, TANK_MINES, o);
    TankMineTrigger = trigger_mine;
}

void PlotMine(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    if (tank_level() == TANK_LEVEL_METAL && GetSandbagValueMiss(e->position.x, e->position.z)) {
        explode_mine(o);
        return;
    }
    int16_t &fuse = tank_counter(o, 0);
    // Starting from 120, the beeps come at 90, 60 and 30. A triggered mine has fuse 1, drops to 0
    // here and explodes on this update.
    if (--fuse > 0) {
        set_fuse_frame(o, fuse);
        if (fuse % BEEP_EVERY == 0)
            tank_play_at(SFX_BEEP, e);
        return;
    }
    explode_mine(o);
}

// --- Shrapnel --------------------------------------------------------------------------------

void InitShrapnelBit(NasObject *o) { tank_set_model(o, &HeroModelBank[TankEffectsEntry], ShrapnelFrames[Random(3)], 1); }

void PlotShrapnelBit(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    LongVector &p = e->position;
    CreateNAS(p.x, p.y, p.z, TANK_TRAIL_TYPE, NAS_CREATE_DEFAULT);
    const int32_t sx = (int32_t)tank_word(o, 0), sz = (int32_t)tank_word(o, 1);
    int32_t x = p.x, z = p.z;
    // The bit covers two velocity steps per update, 500 units in all, and tests after each so that
    // it does not jump over a wall or tank. The position is stored after both steps pass, so a bit
    // that hits something leaves its last trail where this update began.
    for (int32_t k = 0; k < 2; k++) {
        x += sx;
        z += sz;
        if (GetSandbagValueMiss(x, z)) {
            end_shrapnel(o);
            return;
        }
        const int32_t h = TankMoveFindHero(-1, x, z, 250);
        if (h >= 0) {
            tank_play_at(SFX_HIT + Random(4), e);
            DamageTankHero(h, mine_damage(h));
            end_shrapnel(o);
            return;
        }
    }
    p.x = x;
    p.z = z;
    if (x <= 256 || x > TankArenaMaxX + 256 || z <= 256 || z > TankArenaMaxZ + 256)
        end_shrapnel(o);
}

void InitMineBall(NasObject *o)
{
    if (tank_set_model(o, &HeroModelBank[TankGunEntry], 8217, 1))
        tank_counter(o, 0) = 0;
}

void PlotMineBall(NasObject *o)
{
    // Calls one to seven show frames 8219 to 8225, and the eighth removes the object.
    const int32_t c = ++tank_counter(o, 0);
    if (c >= 8) {
        KillNAS(o);
        return;
    }
    if (o->first_engine && o->first_engine->first_sub)
        o->first_engine->first_sub->frame = (uint16_t)(8218 + c);
}

// --- Water mines and torpedoes ---------------------------------------------------------------

void InitWaterMine(NasObject *o)
{
    if (!tank_set_model(o, tank_map_model(), 8193, 1))
        return;
    o->first_engine->position.y -= 20;
    // Counter 1 holds the mine inert while a hero is still near, so it does not go off under the
    // tank that has just laid it. PlotWaterMine clears it.
    tank_counter(o, 1) = 1;
    tank_word(o, 0) = -1;
    tank_word(o, 1) = 0;
    // The frame count seeds the drift heading, so mines laid at different moments circle out of
    // step.
    tank_counter(o, 0) = (int16_t)GameFrameCount;
}

void PlotWaterMine(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    bob(o);
    int16_t &angle = tank_counter(o, 0);
    // Four units of a 4096-unit turn per update makes a full circle in 1024 updates. The 16-bit
    // wrap does no harm, since 65536 is a whole number of turns.
    angle = (int16_t)(angle + 4);
    LongVector &p = e->position;
    p.x += (table_sin(angle) * 7) >> 12;
    p.z += (table_cos(angle) * 7) >> 12;
    p.x = p.x < 256 ? 256 : p.x > TankArenaMaxX ? TankArenaMaxX : p.x;
    p.z = p.z < 256 ? 256 : p.z > TankArenaMaxZ ? TankArenaMaxZ : p.z;
    const int32_t h = TankMoveFindHero(-1, p.x, p.z, 400);
    // The first update with no hero within 400 arms the mine for good, as nothing here sets the
    // counter again.
    if (h < 0) {
        tank_counter(o, 1) = 0;
        return;
    }
    if (tank_counter(o, 1))
        return;
    tank_play_at(SFX_BLAST, e);
    tank_list_remove(TankMines, TANK_MINES, o);
    // Unlike mine_damage, this gives the fatal 1200 to a human in the crystal challenge whatever
    // the level.
    DamageTankHero(h, tank_crystal() && tank_human(h) ? 1200 : 60);
    TA_players[h].velX = 0;
    TA_players[h].velZ = 0;
    CreateMineShrapnelBits(o);
    KillNAS(o);
}

// The target in word 0 is not set here, so the creator has to write it before PlotTorpedo reads
// it. Counter 0 is the launch delay.
void InitTorpedo(NasObject *o)
{
    if (!tank_set_model(o, tank_map_model(), 8193, 1))
        return;
    o->first_engine->position.y -= 20;
    tank_counter(o, 0) = 90;
    tank_counter(o, 1) = 17;
    tank_word(o, 1) = 0;
    tank_list_add(TankMines, TANK_MINES, o);
}

void PlotTorpedo(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    const int32_t t = tank_word_hero(o, 0);
    const EngineRecord *te = t >= 0 && t < 4 ? Heroes[t].model_engine : nullptr;
    // A target that is out of range, has no model or is dead ends the torpedo with its blast
    // effect but no damage.
    if (!te || ((Heroes[t].status >> 8) & 0xA4) || TA_players[t].health <= 0) {
        end_torpedo(o);
        return;
    }
    bob(o);
    LongVector &p = e->position;
    const int32_t yaw = get_angle(te->position.x - p.x, te->position.z - p.z) & 4095;
    e->rs.angles.y = (int16_t)yaw;
    e->rs.dirty = 1;
    // For the first 90 updates the torpedo turns towards its target without moving. The yaw is
    // worked out afresh on each update, so it keeps homing afterwards.
    if (tank_counter(o, 0) > 0) {
        tank_counter(o, 0)--;
    } else {
        p.x += (table_sin(yaw) * 9) >> 12;
        p.z += (table_cos(yaw) * 9) >> 12;
    }
    const int64_t dx = (int64_t)te->position.x - p.x, dz = (int64_t)te->position.z - p.z;
    // A target whose flash_timer is running is not hit; the torpedo stays alive and tries again on
    // later updates.
    if (tank_hero_in_play(t) && Heroes[t].flash_timer == 0 && dx >= -351 && dx <= 351 && dz >= -351 && dz <= 351) {
        TA_players[t].health = 1;
        Heroes[t].health = 1;
        Heroes[t].flash_timer = 0;
        DamageTankHero(t, 1200);
        end_torpedo(o);
    }
}
