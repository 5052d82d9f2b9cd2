// The tank mode's arena objects, mines and pick-ups: their object functions and the small
// helpers they share (the object's counters and words, its model, an effect at a point, the
// heroes near a point).
//
// An object's own fields: two 16-bit counters (`tank_counter`, first and second) and two
// 64-bit words (`tank_word`, first and second). A mine's or water mine's first word is its
// owner hero, a torpedo's its target, a boat wake's and a force-field burst's its hero.
//
//   tank_props.cpp    rocks, the periscope and its gun, the boat wake, the force-field burst,
//                     METAL FOX's pillars and their covers
//   tank_totem.cpp    JUNGLE FOX's totem pole and its two leaping parts
//   tank_mines.cpp    mines, shrapnel, water mines, torpedoes; TriggerTankMinesNear
//   tank_pickups.cpp  pick-ups, the pick-up generator, helicopters
#pragma once
#include <cstdint>

#include "game/load/dbase.h"
#include "game/modes/tank/tank.h"
#include "game/objects/nas.h"

// The more object types of the mode.
enum : uint32_t {
    TANK_SHRAPNEL_TYPE = 0x1304,
    TANK_TRAIL_TYPE = 0x1305,
    TANK_HELICOPTER_TYPE = 0x1307,
    TANK_ROCK_TYPE = 0x130A,
    TANK_PILLAR_TYPE = 0x1311,
    TANK_COVER_TYPE = 0x1312,
    TANK_PERISCOPE_GUN_TYPE = 0x1319,
    TANK_TOTEM_TOP_TYPE = 0x131B,
    TANK_TOTEM_BOT_TYPE = 0x131C,
};

inline int16_t &tank_counter(NasObject *o, int32_t n) { return o->general[2].s[n]; }
inline int64_t &tank_word(NasObject *o, int32_t n) { return o->general[n].l; }
// A pick-up's kind.
inline int32_t &tank_pickup_kind(NasObject *o) { return o->general[2].i[1]; }
// A word that holds a hero index (its low half).
inline int32_t tank_word_hero(const NasObject *o, int32_t n) { return o->general[n].i[0]; }

// The level's map scene's model, null when none.
DbaseEntry *tank_map_model();
// Piece n of the object's main engine shows frame of the model (visible); null when none.
SubObject *tank_show(NasObject *o, int32_t n, DbaseEntry *model, uint16_t frame);
// The object's main engine made visible with `pieces` pieces, the first showing frame of the
// model; 0 (the object killed) when the pieces could not be had.
int32_t tank_set_model(NasObject *o, DbaseEntry *model, uint16_t frame, int32_t pieces);
// A shadow engine on the floor under the object; 0 (the object killed) when none could be had.
int32_t tank_add_shadow(NasObject *o, DbaseEntry *model, uint16_t frame);
// An effect of the kind with the model's scripts at the position (no model: flags 1).
NasObject *tank_effect(const LongVector *at, int32_t kind, DbaseEntry *model);
// A map-scene effect (the scene's scripts).
NasObject *TankPeriscopePuff(const LongVector *at, int32_t kind);
void SetPuffAngle(NasObject *o, int32_t yaw);
// 1 when the prop's yaw points at the hero's tank within 20.
int32_t tank_faces(const EngineRecord *prop, int32_t hero);
// The first human player's tank in play the prop faces, -1 none.
int32_t tank_faced_human(const EngineRecord *prop);
// A data record of the bytes (cleared, owner -1); null (the object killed) when none.
TankShotData *tank_add_record(NasObject *o, int32_t bytes);
void tank_kill_killed(NasObject *o); // KillNAS, the object's voice stopped first
void tank_play_on(int32_t sound, EngineRecord *e);

// Arena props.
void InitRock_TA(NasObject *o);
void PlotRock_TA(NasObject *o);
void InitPeriscope(NasObject *o);
void PlotPeriscope(NasObject *o);
void InitPeriscopeGun(NasObject *o);
void PlotPeriscopeGun(NasObject *o);
void InitBoatWake(NasObject *o);
void PlotBoatWake(NasObject *o);
void InitBoatField(NasObject *o);
void PlotBoatField(NasObject *o);
void InitPillarControl(NasObject *o);
void PlotPillarControl(NasObject *o);
void InitPillar(NasObject *o);
void PlotPillar(NasObject *o);
void InitPillarCover(NasObject *o);
void PlotPillarCover(NasObject *o);
void InitTotemPole(NasObject *o);
void PlotTotemPole(NasObject *o);
void InitTotemTop(NasObject *o);
void PlotTotemTop(NasObject *o);
void InitTotemBot(NasObject *o);
void PlotTotemBot(NasObject *o);
void TotemBitExplode(EngineRecord *e);
extern NasObject *TotemPole;

// Mines.
void InitMine(NasObject *o);
void PlotMine(NasObject *o);
void InitShrapnelBit(NasObject *o);
void PlotShrapnelBit(NasObject *o);
void InitMineBall(NasObject *o);
void PlotMineBall(NasObject *o);
void InitWaterMine(NasObject *o);
void PlotWaterMine(NasObject *o);
void InitTorpedo(NasObject *o);
void PlotTorpedo(NasObject *o);
void TriggerTankMinesNear(int32_t x, int32_t z, int32_t r);
void CreateMineShrapnelBits(NasObject *mine);
// The boss level's turrets hit by a blast at the point (set by the boss level's code).
extern void (*TankMineToBoss)(int32_t x, int32_t y, int32_t z);

// Pick-ups.
void InitPickupTA(NasObject *o);
void PlotPickupTA(NasObject *o);
void InitPickupGenerator_TA(NasObject *o);
void PlotPickupGenerator_TA(NasObject *o);
void InitHelicopterTA(NasObject *o);
void PlotHelicopterTA(NasObject *o);
NasObject *FindTankPickupNear(int32_t x, int32_t z, int32_t r);
void KillPickupTA(NasObject *o);
// A pick-up of the kind made at (x, y, z) and listed; null when the list is full.
NasObject *tank_make_pickup(int32_t x, int32_t y, int32_t z, int32_t kind);
extern int32_t HelicopterCount;
