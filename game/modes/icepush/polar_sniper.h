// The boss fight's sniper rifle (object type 0x1623) and its missile (0x1624), and the
// box-to-sphere test the missile's hits use.
//
//   InitSniper / PlotSniper           the rifle: it falls and bounces onto the floe, turns, and
//                                     vanishes after 150 frames unless hero 0 (or hero 1) comes
//                                     within 384; taken up, the camera looks through binoculars
//                                     at the boss and the shooter moves a crosshair and fires one
//                                     missile; the view comes back 60 frames after the shot (270
//                                     frames after taking it up at the latest)
//   render_binoculars (drawable)      the binocular view's draw: its sub-objects, then the wide
//                                     view's side strips covered while it and its first
//                                     sub-object are shown
//   InitSniperMissile / PlotSniperMissile
//                                     the missile: it flies 256 a frame from its aim end through
//                                     the aim start and on; the boss machine's box 0 or 60
//                                     frames make it miss, the bear boss's box 1 is a hit (7 of
//                                     the boss's health and 85 of hero 3's meter)
//   PolarXZBoxToSphere (box, sphere, n) -> 1 on contact; box 0 also pushes the sphere out in
//                                     x and z
//   PolarMissileBlast (object, effect)   a script effect of the boss level's model set there
//   polar_sniper_aim (held, &h, &v)   the crosshair's targets from the held buttons
//   polar_sniper_ease (velocity, target, up, down)   one step of a velocity towards its target
//
// The rifle's and the missile's voices are their first engines' own (stopped when they end,
// however they end). The rifle and its missile answer to the boss fight through PolarSniperHooks.boss (filled by
// the boss's objects): without it, or while it reports no boss, the rifle does nothing and a
// missile only flies and misses. Game thread only.
#pragma once
#include <cstdint>

#include "game/modes/icepush/polar.h"

struct EngineRecord;
struct NasObject;

enum : uint32_t { POLAR_SNIPER_TYPE = 0x1623, POLAR_SNIPER_MISSILE_TYPE = 0x1624 };
constexpr uint32_t POLAR_SNIPER_EXT_TYPE = 0x10000000;
enum : int32_t {
    POLAR_BOSS_SET_ENTRY = 145, // the boss level's model set (HeroModelBank)
    SNIPER_LYING = 0, SNIPER_AIMING = 1,
    SNIPER_FLIGHT = 60,         // a missile's frames before it misses
    SNIPER_DAMAGE = 7,          // health a hit costs the boss
    SNIPER_METER_COST = 85,     // hero 3's meter a hit costs (the boss's strength)
};

struct SniperRecord {
    NasExtension header;
    int32_t state;            // SNIPER_LYING, SNIPER_AIMING
    EngineRecord *view;       // the binocular view
    int32_t held;             // frames since it was taken up
    int32_t savedDistance;    // the camera's distance before
    int32_t lying;            // frames it has lain
    EngineRecord *crosshair;
    int32_t aimX, aimY;
    int32_t hVelocity, hTarget;
    int16_t hUp, hDown;       // the steps towards a target and back to rest
    int32_t vVelocity, vTarget;
    int16_t vUp, vDown;
    int32_t fired;
    int32_t shooter;          // hero 0 or 1
    int32_t gravity;
    int32_t vSpeed;           // the fall's speed
    EngineRecord *reflection;
    int32_t bounces;
};

struct SniperMissileRecord {
    NasExtension header;
    int32_t state;            // 0 until its first frame, then 1
    LongVector aimStart, aimEnd;
    int32_t pitch, yaw;
    int32_t smoke;
    int32_t frames;
};

// What the rifle and the missile read and change of the boss fight.
struct PolarSniperBoss {
    NasObject *machine;   // the polar boss (its first engine carries box 0)
    NasObject *bearBoss;  // the bear boss riding it (box 1)
    int32_t *speed;       // the boss's path speed
    int32_t *hit;         // 1 once a missile has hit since its last attack
    int32_t *state;       // the boss's state (POLAR_BOSS_BEATEN once beaten)
    void (*label)(NasObject *object, int32_t label); // an animation label for the boss or the bear boss
};
enum : int32_t { POLAR_BOSS_BEATEN = 8 };
struct PolarSniperHooksRecord {
    int32_t (*boss)(PolarSniperBoss *out); // 1 with the boss's record filled in, 0 without
};
extern PolarSniperHooksRecord PolarSniperHooks;

extern NasObject *PolarSniperNas; // the rifle, set every frame it runs (null once it ends)
extern int32_t PolarSniperSeen;   // FrameCount at the rifle's last frame

void InitSniper(NasObject *object);
void PlotSniper(NasObject *object);
void render_binoculars(EngineRecord *drawable);
void InitSniperMissile(NasObject *object);
void PlotSniperMissile(NasObject *object);
int32_t PolarXZBoxToSphere(EngineRecord *box, EngineRecord *sphere, int32_t n);
void PolarMissileBlast(NasObject *object, int32_t effect);
void polar_sniper_aim(int32_t held, int32_t *h_target, int32_t *v_target);
int32_t polar_sniper_ease(int32_t velocity, int32_t target, int32_t up, int32_t down);
