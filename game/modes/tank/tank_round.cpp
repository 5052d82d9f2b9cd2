// The tank mode's round: the mode state, the set-up of a round (TA_InitLevel), the step before
// the objects (TA_UpdateLevel), the quit hook, the arena grid and the registries of live objects.
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/ovlsection.h"
#include "game/front/panel/panel.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/heroai.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/tank/tank.h"
#include "game/modes/tank/tank_objects.h"
#include "game/objects/collide.h"
#include "game/shell/gameinfo.h"
#include "render/layer/view.h"
#include "sound/sound.h"

#include "game/modes/tank/tank_premap.inc"

// Holds the tank mode's shared state, prepares it at the start of a round and advances it once per
// step. TA_InitLevel has to come first: it empties the registries, sets the clock and camera,
// copies the arena's maps and only then makes the level's objects. TA_UpdateLevel then refreshes
// the heroes' positions and works off the sounds that objects have asked for through shared
// counters. Those objects use the grid functions to block and free cells and the registries to
// find one another.
OVL_MODE(tank) TankPlayer TA_players[4];
OVL_MODE(tank) TankGridRecord TankGrid;
// The limits are the middle of the last column and row: with 512-unit cells, 8 * 512 + 256 is 4352
// for nine columns.
OVL_MODE(tank) int32_t TankMapWidth = 9, TankMapHeight = 8, TankArenaMaxX = 4352, TankArenaMaxZ = 3840;
// Runs parallel to the two maps in TankGrid. An entry is null when the cell is blocked by the
// arena's map or by a pillar, which enters no object.
OVL_MODE(tank) NasObject *TankMapNas[TANK_MAP_CELLS];
OVL_MODE(tank) NasObject *TankObjects[TANK_OBJECTS];
OVL_MODE(tank) NasObject *TankMines[TANK_MINES];
OVL_MODE(tank) NasObject *PU_TA_list[TANK_PICKUPS];
OVL_MODE(tank) int32_t TankBotForceField[4];
// TankCountdown has two uses: a negative value asks TA_UpdateLevel for the bump sound, and the
// positive count it then sets runs back to 0. TankPendingSfx holds one sound, so a later request
// in the same step replaces an earlier one.
OVL_MODE(tank) int32_t TankLevelOver, TankCountdown, TankPendingSfx, TankPillarSfxDelay, TankDropDelay = 80,
    TankShotBounce;
OVL_MODE(tank) EngineRecord *TankCountdownEng;
OVL_MODE(tank) int32_t PillarWave, TankBossStartStatus, TankBossSightedHero = -1, TankBossRocketDelay, TankBossStatus;
OVL_MODE(tank) NasObject *TankTotemParts[2];
OVL_MODE(tank) void (*TankMineTrigger)(NasObject *mine);
OVL_MODE(tank) void (*TankBombToBoss)(NasObject *bomb);
OVL_MODE(tank) const int32_t *QelAnimPtr, *ZukAnimPtr;
OVL_MODE(tank) int32_t QelState, ZukState;

namespace {

constexpr int32_t CLOCK_FLAGS = 0x81C0;
constexpr int32_t SFX_BUMP = 1209, SFX_PILLAR = 1281, SFX_SWAMP = 1295;

const AmbienceTable TankJungleAmbience = {2, 6, 1020, 0, {1021, 1022, 1023, 1024, 1025, 1026, 1027, 1021}};

// Each arena: columns, rows, camera target and pitch, the maps.
struct Arena {
    int32_t width, height;
    LongVector target;
    int32_t pitch;
    // TA_InitLevel copies TANK_MAP_CELLS bytes from each, so both maps need that full size even in
    // a smaller arena.
    const uint8_t *move, *shot;
};

Arena arena_of(int32_t level, int32_t crystal)
{
    switch (level) {
    case TANK_LEVEL_DESERT:
        // With the crystal flag only the shot map changes, so here the two maps can disagree about
        // a cell.
        return {8, 8, {2048, 144, 672}, 512, TankDesertMap, crystal ? TankDesertMapAlt : TankDesertMap};
    case TANK_LEVEL_JUNGLE:
        return {8, 8, {2048, 0, 544}, 490, TankJungleMap, TankJungleMap};
    case TANK_LEVEL_METAL:
        return {9, 7, {2352, 144, 448}, 512, TankMetalMap, TankMetalMap};
    case TANK_LEVEL_BOSS:
        return {9, 8, {2352, -112, 448}, 402, TankBossMap, TankBossMap};
    default:
        return {9, 8, {2352, 144, 448}, 512, TankSwampMap, TankSwampMap};
    }
}

// The round's clock (BCD minutes and seconds), 0 off, -1 as Init_Clock left it.
int32_t round_time(int32_t level)
{
    // The digits read as they stand: 0x130 is 1:30 and 0x25 is 25 seconds.
    if (!(GameInfoState.GameKind & KIND_RELIC))
        return level == TANK_LEVEL_BOSS ? 0 : 0x130;
    if (level < TANK_LEVEL_SWAMP || level > TANK_LEVEL_BOSS)
        return -1;
    if (level == TANK_LEVEL_BOSS)
        return 0;
    if (GameInfoState.Teams)
        return level == TANK_LEVEL_SWAMP || level == TANK_LEVEL_JUNGLE ? 0x25 : 0x30;
    return level == TANK_LEVEL_JUNGLE ? 0x30 : 0x40;
}

DbaseEntry *map_model()
{
    const int32_t v = GameInfoState.LevelVariant;
    if (!LevelRecs || v < 0 || v >= LevelRecordCount)
        return nullptr;
    const int32_t e = LevelRecs[v].map_entry;
    return e > 0 && e < HeroModelCount ? &HeroModelBank[e] : nullptr;
}

void load_anims(int32_t entry) { dbase_load_all_mesh_anims(&HeroModelBank[entry]); }

// Takes the handle by reference and empties it, so a second call finds null and does not stop a
// voice twice.
void stop_voice(SfxInstance *&voice)
{
    if (voice)
        StopSfx(voice);
    voice = nullptr;
}

// The humans-out check: on once no hero in play is a human player (nor, in team games, the
// partner of one); the remaining computer players then play at full strength.
void humans_out_check()
{
    // This works once a round at most: when the flag is set, the skills are not written again.
    if (HeroesAllOut)
        return;
    const GameInfo &g = GameInfoState;
    for (int32_t h = 0; h < 4; h++) {
        if (!tank_hero_in_play(h))
            continue;
        const int32_t p = Heroes[h].partner;
        // The partner needs only to be human, not still in play, so a computer player whose human
        // partner is out holds the change back too.
        if (tank_human(h) || (g.Teams && p >= 0 && p < 4 && tank_human(p)))
            return;
    }
    HeroesAllOut = 1;
    for (int32_t h = 0; h < 4; h++) {
        AiPlayerSkill[h][0] = 30;
        AiPlayerSkill[h][2] = 16;
    }
}

} // namespace

void tank_mark_brothers();

// The panel receives pointers into TA_players, not values, so it follows later changes without
// another call.
void tank_link_hud(int32_t hero)
{
    TankPlayer &p = TA_players[hero];
    PanelWeapons[hero][0] = (int16_t *)&p.weaponKind;
    PanelWeapons[hero][1] = (int16_t *)&p.ammo;
    PanelWeapons[hero][2] = (int16_t *)&p.mines;
}

int32_t tank_level() { return GameInfoState.LevelNumber; }
int32_t tank_crystal() { return (GameInfoState.GameKind & 0x80) != 0; }
int32_t tank_human(int32_t hero) { return hero >= 0 && hero < 4 && GameInfoState.CpuPlayers[hero] == 0; }
int32_t tank_skill(int32_t hero) { return hero >= 0 && hero < 4 ? AiPlayerSkill[hero][0] : 16; }
int32_t tank_hero_in_play(int32_t hero)
{
    // The shift binds before the mask, so status bits 9 and 11 to 15 must be clear, while bits 8
    // and 10 don't matter.
    return hero >= 0 && hero < 4 && (Heroes[hero].status >> 8 & 0xFA) == 0 && Heroes[hero].object;
}

// Returns null for a type that is not registered or whose init and update are both NullProc, so
// callers must test the result.
NasObject *tank_make(int32_t x, int32_t y, int32_t z, uint32_t type)
{
    const int32_t row = nas_find_type(type);
    if (row <= 0 || (ASTTable[row].init == NullProc && ASTTable[row].update == NullProc))
        return nullptr;
    return CreateNAS(x, y, z, type, NAS_CREATE_DEFAULT);
}

void tank_play_at(int32_t sound, const EngineRecord *engine)
{
    if (sound > 0)
        PlaySfx(sound, nullptr, engine ? &engine->position : nullptr, 4096, 7680, 0);
}

void TA_InitLevel()
{
    const int32_t level = tank_level(), crystal = tank_crystal();
    // Registries are emptied before anything is made below; done later, this would lose objects
    // that their init functions had registered.
    ClearTankObjects();
    TankLevelOver = 0;
    TankCountdown = 0;
    TankPillarSfxDelay = 0;
    World_floor_level = 0;
    TankBossSightedHero = -1;

    Init_Clock(320, 30, 0);
    const int32_t time = round_time(level);
    // A time of -1 passes both tests and leaves the clock as Init_Clock set it.
    if (time > 0)
        Set_Clock(time, CLOCK_FLAGS);
    else if (time == 0)
        Clock_Off();

    load_anims(level == TANK_LEVEL_SWAMP ? TankBoatEntry : TankGunEntry);
    if (level == TANK_LEVEL_JUNGLE)
        load_anims(TankTotemEntry);
    load_anims(TankEffectsEntry);
    load_anims(26);
    if (DbaseEntry *m = map_model())
        dbase_load_all_mesh_anims(m);

    const Arena a = arena_of(level, crystal);
    GameViewport.centre_x = 320;
    GameViewport.centre_y = 350;
    MainCamera.view_x = 0;
    MainCamera.view_y = 0;
    MainCamera.distance = 3736;
    MainCamera.projection = 512;
    MainCamera.position = a.target;
    MainCamera.rs.angles = {(int16_t)a.pitch, 0, 0, 0};
    MainCamera.rs.dirty = 1;

    for (int32_t h = 0; h < 4; h++)
        if (Heroes[h].object)
            SetHeroAction(h, TANK_ACT_IDLE);
    // The panel is laid after the heroes' set-up and clears the weapon icons' links: they are
    // set again here, for the heroes that have a tank.
    for (int32_t h = 0; h < 4; h++)
        if (Heroes[h].object && Heroes[h].character != HERO_NOT_PLAYED_CHARACTER &&
            GameInfoState.LevelHeroes[h] != HERO_NOT_PLAYED_CHARACTER)
            tank_link_hud(h);

    // These lists are only emptied, and nothing is killed, so what they pointed to must be dealt
    // with elsewhere.
    for (NasObject *&p : PU_TA_list)
        p = nullptr;
    for (NasObject *&m : TankMines)
        m = nullptr;
    for (NasObject *&c : TankMapNas)
        c = nullptr;
    TankTotemParts[0] = TankTotemParts[1] = nullptr;
    TotemPole = nullptr;
    HelicopterCount = 0;

    if (level == TANK_LEVEL_BOSS)
        tank_mark_brothers();
    // The width has to be set before the objects are made, since tank_cell_index uses it as the
    // row length.
    TankMapWidth = a.width;
    TankMapHeight = a.height;
    TankArenaMaxX = (a.width - 1) * TANK_CELL + 256;
    TankArenaMaxZ = (a.height - 1) * TANK_CELL + 256;
    memcpy(TankGrid.zukRecoil, TankZukRecoil, sizeof TankGrid.zukRecoil);
    // Copying the full maps also removes blocks that rocks or pillars left from an earlier round.
    memcpy(TankGrid.move, a.move, TANK_MAP_CELLS);
    memcpy(TankGrid.shot, a.shot, TANK_MAP_CELLS);

    switch (level) {
    case TANK_LEVEL_DESERT:
        if (crystal)
            tank_make(2048, -60, 2048, TANK_PERISCOPE_TYPE);
        break;
    case TANK_LEVEL_JUNGLE:
        tank_make(2048, 0, 2048, TANK_TOTEM_TYPE);
        // Only the ambience's start sound is ever heard: the game's own update never steps it
        // (no DoAmbience below), so its birds stay silent, as on the console.
        InitAmbience(&TankJungleAmbience);
        break;
    case TANK_LEVEL_METAL:
        tank_make(0, 0, 0, TANK_PILLARS_TYPE);
        tank_make(0, 0, 0, TANK_GENERATOR_TYPE);
        // Setting this after making the control is in time, as the control waits 90 steps before
        // it reads the wave number.
        PillarWave = 0;
        break;
    case TANK_LEVEL_BOSS:
        tank_make(1536, 0, 2304, TANK_ZUK_TYPE);
        tank_make(3072, 0, 2304, TANK_QEL_TYPE);
        tank_make(2304, 2000, 4320, TANK_BOSS_TYPE);
        break;
    default:
        PlaySfx(SFX_SWAMP, nullptr, nullptr, 4096, 7680, 0);
        break;
    }

    TankPendingSfx = 0;
    TankDropDelay = 80;
    // The boss's delay shortens as skill rises: 480 / 17 gives 28 for skill 16, and 480 / 31 gives
    // 15 for skill 30. The test keeps the divisor at 1 or more.
    TankBossRocketDelay = 480 / (AiPlayerSkill[3][0] + 1 > 0 ? AiPlayerSkill[3][0] + 1 : 1);
}

void TA_UpdateLevel()
{
    const int32_t level = tank_level();
    if (level == TANK_LEVEL_METAL)
        TankDropDelay--;
    for (int32_t h = 0; h < 4; h++) {
        TankPlayer &p = TA_players[h];
        // A hero without an engine keeps the last position stored.
        if (const EngineRecord *e = Heroes[h].model_engine) {
            p.x = e->position.x;
            p.z = e->position.z;
        }
        // Called on every step for a hero without health; the flags in tank_stop_loops make the
        // repeats do nothing.
        if (p.health < 1)
            tank_stop_loops(h);
    }
    if (TankCountdown > 0) {
        TankCountdown--;
    } else if (TankCountdown < 0) {
        tank_play_at(SFX_BUMP, TankCountdownEng);
        TankCountdown = 60;
    }
    // The count is lowered only while positive, so the sound plays once on reaching 0. A pillar's
    // delay of 2 sounds on the second update after it.
    if (TankPillarSfxDelay > 0 && --TankPillarSfxDelay == 0)
        PlaySfx(SFX_PILLAR, nullptr, nullptr, 4096, 7680, 0);
    if (TankPendingSfx) {
        PlaySfx(TankPendingSfx, nullptr, nullptr, 4096, 7680, 0);
        TankPendingSfx = 0;
    }
    if (HeroModelBank[TankGunEntry].model)
        texture_update_anims(&HeroModelBank[TankGunEntry].textures);
    if (level == TANK_LEVEL_SWAMP)
        texture_update_anims(&HeroModelBank[TankBoatEntry].textures);
    if (level == TANK_LEVEL_BOSS)
        texture_update_anims(&HeroModelBank[TankBossEntry].textures);
    humans_out_check();
}

void tank_stop_loops(int32_t hero)
{
    TankPlayer &p = TA_players[hero];
    EngineRecord *e = Heroes[hero].model_engine;
    if (p.hullSfx) {
        p.hullSfx = 0;
        // The hull's sound sits in the hero's engine, while turret and gun have handles of their
        // own in TankPlayer.
        if (e && e->sound_voice)
            StopSfx((SfxInstance *)e->sound_voice);
    }
    if (p.turretSfx) {
        p.turretSfx = 0;
        stop_voice(p.turretVoice);
    }
    if (p.fireSfx) {
        p.fireSfx = 0;
        stop_voice(p.fireVoice);
    }
}

// Goes by the handles alone, whatever turretSfx and fireSfx say; stop_voice passes over empty
// ones.
void TA_StopHeroSfx()
{
    for (TankPlayer &p : TA_players) {
        stop_voice(p.turretVoice);
        stop_voice(p.fireVoice);
    }
}

void TA_CreateShadow(int32_t hero)
{
    // Clearing all flags also clears ENG_VISIBLE, so the shadow stays allocated but is not drawn.
    if (EngineRecord *s = Heroes[hero].shadow_engine)
        s->flags = 0;
}

// --- The grid -------------------------------------------------------------------------------

int32_t tank_cell_index(int32_t x, int32_t z)
{
    // Row times width plus column: x 1280, z 768 in a nine-column arena is 1 * 9 + 2 = 11. Only
    // the combined index is checked, so x must lie within the arena's width to name the right
    // cell.
    const int32_t i = (z >> 9) * TankMapWidth + (x >> 9);
    return i >= 0 && i < TANK_MAP_CELLS ? i : -1;
}

// The sum is odd for every cell, so the code can't be 0, which stands for a free cell. Column 2,
// row 1 gives 64 + 2 + 17 = 83.
uint8_t tank_cell_code(int32_t cx, int32_t cz) { return (uint8_t)((32 * cx + 2 * cz + 17) & 0xFF); }

NasObject *GetTankMapCell(int32_t x, int32_t z)
{
    const int32_t i = tank_cell_index(x, z);
    return i < 0 ? nullptr : TankMapNas[i];
}

void SetTankMapCell(int32_t x, int32_t z)
{
    const int32_t i = tank_cell_index(x, z);
    if (i < 0)
        return;
    const uint8_t code = tank_cell_code(x >> 9, z >> 9);
    TankGrid.move[i] = code;
    TankGrid.shot[i] = code;
}

void SetTankMapCellNas(NasObject *object)
{
    if (!object || !object->first_engine)
        return;
    const LongVector &p = object->first_engine->position;
    const int32_t i = tank_cell_index(p.x, p.z);
    if (i < 0)
        return;
    SetTankMapCell(p.x, p.z);
    // From here KillTankMapCell kills this object when the cell is destroyed. An earlier entry is
    // overwritten, not killed.
    TankMapNas[i] = object;
}

// Frees the cell in both maps but leaves TankMapNas alone, which suits pillars; for a cell with an
// entered object, KillTankMapCell removes both.
void ClearTankMapCell(int32_t x, int32_t z)
{
    const int32_t i = tank_cell_index(x, z);
    if (i < 0)
        return;
    TankGrid.move[i] = 0;
    TankGrid.shot[i] = 0;
}

void KillTankMapCell(int32_t x, int32_t z)
{
    const int32_t i = tank_cell_index(x, z);
    if (i < 0)
        return;
    TankGrid.move[i] = 0;
    TankGrid.shot[i] = 0;
    NasObject *o = TankMapNas[i];
    // The entry is emptied before KillNAS, so a lookup during the kill can't return the dying
    // object.
    TankMapNas[i] = nullptr;
    if (o)
        KillNAS(o);
}

// Reads the move map, while GetSandbagValueTank reads the shot map. A place off the grid gives 0,
// the same as a free cell.
int32_t GetSandbagValueMiss(int32_t x, int32_t z)
{
    const int32_t i = tank_cell_index(x, z);
    return i < 0 ? 0 : TankGrid.move[i];
}

int32_t GetSandbagValueTank(int32_t x, int32_t z)
{
    const int32_t i = tank_cell_index(x, z);
    return i < 0 ? 0 : TankGrid.shot[i];
}

// --- Registries -----------------------------------------------------------------------------

void tank_list_add(NasObject **list, int32_t n, NasObject *object)
{
    // Takes the first free slot and doesn't look for duplicates. When the list is full the object
    // is left out, and the caller is not told.
    for (int32_t i = 0; i < n; i++)
        if (!list[i]) {
            list[i] = object;
            return;
        }
}

void tank_list_remove(NasObject **list, int32_t n, NasObject *object)
{
    // Only the first match is cleared and the others stay in place, so lists have gaps and every
    // scan must skip null slots.
    for (int32_t i = 0; i < n; i++)
        if (list[i] == object) {
            list[i] = nullptr;
            return;
        }
}

void AddTankObject(NasObject *object) { tank_list_add(TankObjects, TANK_OBJECTS, object); }
void RemoveTankObject(NasObject *object) { tank_list_remove(TankObjects, TANK_OBJECTS, object); }

void ClearTankObjects()
{
    for (NasObject *&o : TankObjects)
        o = nullptr;
}

// Tests a square, edges included, and returns the first match in slot order, not the nearest. With
// r 100, an object 100 away on both axes still counts.
NasObject *FindTankObjectNear(int32_t x, int32_t z, int32_t r)
{
    for (NasObject *o : TankObjects) {
        if (!o || !o->first_engine)
            continue;
        // Widened to 64 bits before subtracting, so positions far apart can't overflow.
        const int64_t dx = (int64_t)o->first_engine->position.x - x, dz = (int64_t)o->first_engine->position.z - z;
        if (dx >= -r && dx <= r && dz >= -r && dz <= r)
            return o;
    }
    return nullptr;
}
