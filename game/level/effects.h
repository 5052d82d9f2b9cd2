// Small effect objects that every mode can make, and the object functions the modes share.
//
// Object types (rows of EngineASTTable, game/nas.h)
//   0x0207  InitBigPoof / PlotBigPoof            a large puff: plays its animation once, ends
//   0x020C  Init_HealthPU / Plot_HealthPU        the health power-up
//   0x1409  InitFloatyScore / PlotFloatyScore    a floating score number
//   0x1603  InitParticleEffect / PlotParticleEffect   an empty type: both do nothing
//   0x1613  InitSmokePoof / PlotSmokePoof        a puff of smoke that may follow a target
//   0x1625  InitWeatherNas / PlotWeatherNas      falling weather particles (or a level's own
//                                                effect, weather_register_level_fx)
// Making them
//   CreateFloatyScore (x, y, z, value, delay) -> 0 (also when no object was free), or the
//                     kill's result for an object without engine: a score of value (0..99,
//                     clamped; two digits above 9) that starts rising after delay steps
//   SmokePoofFollow (object, target)   a smoke puff follows target from now on: a record whose
//                     second pointer is an engine (a hero record, for instance); null: none
// Power-ups
//   AddPowerupFloat (object) -> the glow's sub-object, or null: the falling bob's motion record
//                     and a glow engine under the object
//   UpdateBounceMotion (object)   one step of that bob (nothing without a motion record or
//                     engine); the glow follows the floor under the object
// Hero shadows (the InitShadow and UpdateShadow hero hooks some modes install)
//   ModelCreateShadow (hero), ModelUpdateShadow (hero)
// Heroes
//   HurtHeroesInRadius (object, radius, excluded_hero, hit_flags, height_band)
//                     the blast of an explosion at the object's main engine: every hero in play
//                     within the radius is knocked back and hit; nothing while the round is
//                     decided. Near the floor it also marks the swept objects around it.
//   HeroIsActive (hero) -> 1 when the hero's status has none of the bits 0xFA00 (hero 0..4)
//   HeroStubFalse () -> 0
// Geometry
//   ArcUpdate (start, target, arc, position) -> 1 when it lands (or can't fly), else 0
//   PointInZone (point, zone) -> 1 when the point's x, z lies in zone `zone` of the map scene
//                     (a zone without edges holds every point); 0 outside, or for a zone the
//                     scene doesn't have
//   MapZoneEdge (zone, i, edge) -> the zone's edge count (-1 for a zone the scene doesn't
//                     have); with i within it, edge i's {x, z, direction} in edge
//   SubFindFlagPoint (sub, n, bits) -> box n of the point list of the sub-object's model when
//                     the top two bits of its flags equal bits, else null
//   DistXZSq (a, b) -> (ax - bx)^2 + (az - bz)^2, in 64 bits
// Text
//   FormatPercent (buffer, value)   bytes 1 to 4 of buffer: " OFF" for 0, else the value
//                     (0..999) right-aligned in bytes 1 to 3 with blanks for leading zeros and
//                     "%" in byte 4; byte 0 and whatever follows byte 4 are left alone
// Weather particles
//   WeatherFxDef      {256 particles, 6144 bytes, PlotSparks, PlotFallParticles}
//   PlotSparks (sub)  places the particles (data block) and puts the weather sprite's texture
//                     words into the work block (WeatherColours)
//   PlotFallParticles (sub, matrix, flags)   moves and draws the particles
//   weather_register_level_fx (level, def)   at start-up, by a mode: on that level the weather
//                     object takes def's buffers as it starts (the final boss's speed streaks);
//                     again for the same level replaces it; past 4 levels ignored. A level
//                     without one takes none there
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "game/objects/nas.h"

struct CollisionBox;
struct FxDef;
struct SubObject;

enum : uint32_t {
    BIG_POOF_TYPE = 0x0207,
    HEALTH_PU_TYPE = 0x020C,
    FLOATY_SCORE_TYPE = 0x1409,
    PARTICLE_EFFECT_TYPE = 0x1603,
    SMOKE_POOF_TYPE = 0x1613,
    WEATHER_TYPE = 0x1625,
};

// Object data record (ObjectData, game/nas.h): the flags this module reads and writes.
enum : uint32_t {
    OBJ_SWEPT = 0x00000100,         // explosions near the floor mark it
    OBJ_TOUCHED = 0x00080000,       // a hero touched it (its number in the record's hero)
    OBJ_SWEPT_NOW = 0x01000000,     // an explosion swept it this frame
};

// The health power-up's record: kind 17, and its states.
enum : uint16_t {
    HEALTH_PU_KIND = 17,
    HEALTH_PU_RESTING = 1,
    HEALTH_PU_FALLING = 4,          // lands with a sound
    HEALTH_PU_FALLING_SILENT = 5,
};

// The thrown arc of ArcUpdate, owned by the caller: 18 words.
struct ArcRecord {
    int32_t gravity;
    int32_t started;
    int32_t spare2;
    int32_t initial_speed;   // vertical, worked out on the first call
    int32_t spare4;
    int32_t vertical_speed;
    int32_t landing_height;
    int32_t spare7, spare8;
    int32_t heading;
    int32_t spare10, spare11, spare12;
    int32_t speed_x;
    int32_t speed_z;
    int32_t spare15, spare16;
    int32_t horizontal_speed;
};
static_assert(sizeof(ArcRecord) == 72, "an arc record is 18 words");

// A weather particle: 24 bytes of the effect's data block.
struct WeatherParticle {
    int16_t x, y, z, spare;
    int16_t x1, y1, z1, spare1;
    int32_t phase;
    int16_t base_x, spare2;
};
static_assert(sizeof(WeatherParticle) == 24, "a weather particle is 24 bytes");

// The weather effect's 32-byte work block: the colour word and the six texture words (image,
// palette, the four corners) of the quads it draws.
struct WeatherColours {
    uint32_t colour;
    uint16_t texture[6];
    uint8_t spare[16];
};
static_assert(sizeof(WeatherColours) == 32, "the colour buffer is the effect's 32-byte work block");

constexpr int32_t WEATHER_PARTICLES = 256;

extern const int32_t HealthPickupSfx[8];
extern const int32_t HealthPickupAmounts[4];
extern const FxDef WeatherFxDef;

void weather_register_level_fx(int32_t level, FxDef *def);

void InitBigPoof(NasObject *object);
void PlotBigPoof(NasObject *object);
void Init_HealthPU(NasObject *object);
void Plot_HealthPU(NasObject *object);
void InitFloatyScore(NasObject *object);
void PlotFloatyScore(NasObject *object);
void InitParticleEffect(NasObject *object);
void PlotParticleEffect(NasObject *object);
void InitSmokePoof(NasObject *object);
void PlotSmokePoof(NasObject *object);
void InitWeatherNas(NasObject *object);
void PlotWeatherNas(NasObject *object);

int32_t CreateFloatyScore(int32_t x, int32_t y, int32_t z, int32_t value, int32_t delay);
void SmokePoofFollow(NasObject *object, const void *target);

SubObject *AddPowerupFloat(NasObject *object);
void UpdateBounceMotion(NasObject *object);

void ModelCreateShadow(int32_t hero);
void ModelUpdateShadow(int32_t hero);

void HurtHeroesInRadius(NasObject *object, int32_t radius, int32_t excluded_hero, uint32_t hit_flags,
                        int32_t height_band);
int32_t HeroIsActive(int32_t hero);
int32_t HeroStubFalse();

int32_t ArcUpdate(const LongVector *start, const LongVector *target, ArcRecord *arc, LongVector *position);
int32_t PointInZone(const LongVector *point, int32_t zone);
struct MapZoneEdgeRecord {
    int32_t x, z, direction;
};
int32_t MapZoneEdge(int32_t zone, int32_t i, MapZoneEdgeRecord *edge);
CollisionBox *SubFindFlagPoint(SubObject *sub, int32_t n, uint32_t bits);
int64_t DistXZSq(const LongVector *a, const LongVector *b);

void FormatPercent(char *buffer, int32_t value);

void PlotSparks(SubObject *sub);
void PlotFallParticles(SubObject *sub, const Matrix *matrix, uint32_t flags);
