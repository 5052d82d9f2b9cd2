// The ice-push mode: up to four heroes, each riding a polar bear, push and ram each other on a
// floe of ice in open water; a hero that leaves the floe's outline falls in, and the last hero
// on the ice wins. Mode kind 265: levels 18 (the floe tilts toward the heroes' weight), 19,
// 20 (the floe melts in sectors), 21 (bombs), 22 (the boss fight) and 44 (a scripted scene).
//
// What lives where (all in this folder):
//   polar_setup.cpp, icepush_premap.inc   POLARSetUp, the first-init, the level records, the
//                                         model, mass and computer-player tables
//   polar_round.cpp    InitialisePOLAR, UpdatePOLAR, the finish rule and the effect drop
//   polar_floe.cpp     the floe: its tilt, the off-ice test over the map's contours, the masses
//   polar_move.cpp     the pad's push, the sliding, the facing, the attack test, the collision
//                      step and momentum exchange, the box margin, the shadows
//   polar_hero.cpp     hero actions 73 to 90
//   polar_register.cpp PolarRegister: the arena rows and the hero actions
//   polar_boss*.cpp    level 22's boss fight (polar_boss.h)
//
// Mode state is the overlay's (OVL_MODE(polar)); InitialisePOLAR resets what a round needs.
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/core/geometry.h"
#include "game/level/arenadefs.h"
#include "game/level/effects.h"
#include "game/objects/nas.h"

struct SfxInstance;

struct EngineRecord;
struct SubObject;

enum : int32_t {
    POLAR_KIND = 265,
    POLAR_LEVEL_TILT = 18,
    POLAR_LEVEL_PANIC = 19,
    POLAR_LEVEL_MELT = 20,
    POLAR_LEVEL_MANIC = 21,
    POLAR_LEVEL_BOSS = 22,
    POLAR_LEVEL_SCRIPT = 44,
    POLAR_ICE_OBJECTS = 80,
    POLAR_EFFECTS_ENTRY = 130,  // the mode's effects model (HeroModelBank)
    POLAR_BOSS_ICON_FRAME = 0x3031, // level 22's second hero icon, of the effects model
    POLAR_SHADOW_ENTRY = 128,   // the heroes' shadow model
    POLAR_SHADOW_FRAME = 0x4000,
    POLAR_ATTACK_BUTTON = 0x8000, // bit 15
    POLAR_BOMB_BUTTON = 0x2000,   // bit 13
    POLAR_ON_FOOT_MASS = 70,      // a hero on foot weighs this much less
    POLAR_DAZED_MASS = 512,
    POLAR_FULL_METER = 256,
    POLAR_METER_STEP = 4,
};

// Hero actions 73 to 90 (the action table's ice-push rows).
enum : int32_t {
    POLAR_ACT_IDLE = 73,
    POLAR_ACT_RUN = 74,
    POLAR_ACT_DAZED = 75,
    POLAR_ACT_TRANSMUTE = 76,
    POLAR_ACT_WEIGHT = 77,
    POLAR_ACT_OFF_ICE = 78,
    POLAR_ACT_IN_BEAM = 79,
    POLAR_ACT_OUT = 80,
    POLAR_ACT_ATTACK = 81,
    POLAR_ACT_SNOWBALL = 82,
    POLAR_ACT_THROW_BOMB = 83,
    POLAR_ACT_FOOT_IDLE = 84,
    POLAR_ACT_FOOT_RUN = 85,
    POLAR_ACT_HIT = 86,
    POLAR_ACT_DEAD = 87,
    POLAR_ACT_WINNER = 88,
    POLAR_ACT_SQUASHED = 89,
    POLAR_ACT_CHALLENGE = 90,
};

// Object types the mode makes (effect objects of the engine and the shared effects).
enum : uint32_t {
    POLAR_SCRIPT_FX_TYPE = 0x1605,
    POLAR_WALRUS_TYPE = 0x160C,
    POLAR_BOMB_MAKER_TYPE = 0x160E,
};

// The hero's own record (extension 0x20000000, 216 bytes), kept across re-inits.
constexpr uint32_t POLAR_HERO_EXT_TYPE = 0x20000000;
constexpr uint32_t POLAR_BOT_EXT_TYPE = 0x10000000;

struct PolarHeroExt {
    NasExtension header;
    int32_t spare0;
    int32_t attackWord;    // 30 at start; drops by 15 a frame during the attack, not below 0
    int32_t escapePresses; // attack presses counted while falling in
    int32_t fallSpeed;     // the speed at which the hero left the ice
    int32_t stateTimer;    // frame counter of the dazed and challenge actions
    int32_t meter;         // push charge 0..256
    int32_t onFoot;        // 1 while on foot without the bear
    int32_t hasBomb;       // bombs carried
    int32_t objectWords[26]; // the mode's objects'
    int32_t animFrame;     // frames the current action's animation has shown (the fall, the attack, the run)
    int32_t smokeTimer;
    int32_t deadTimer;
    int32_t spare1[2];
    NasObject *attackFx;   // the attack's effect object, null none
    int32_t offIce;        // boss level: 1 while off the floe
    int32_t sinking;       // 1 once the hero sinks after falling in
    EngineRecord *voice;   // the hero's calls' position (null: the model's)
    int32_t spare2[2];
};
static_assert(sizeof(PolarHeroExt) == 216, "the ice-push hero record is 216 bytes");
static_assert(offsetof(PolarHeroExt, escapePresses) == 32 && offsetof(PolarHeroExt, meter) == 44 &&
                  offsetof(PolarHeroExt, smokeTimer) == 164 && offsetof(PolarHeroExt, attackFx) == 184 &&
                  offsetof(PolarHeroExt, voice) == 200,
              "ice-push hero record field offsets");

// The computer player's record (extension 0x10000000, 112 bytes).
struct PolarBotExt {
    NasExtension header;
    int32_t goalX, spare0, goalZ;   // the point the hero steers to
    int32_t ownX, ownY, ownZ;       // the hero's position when the goal was set
    int32_t timer;                  // frames left for the current AI action
    int32_t target;                 // the hero attacked or chased
    int32_t threat;                 // the hero fled from (5: the walrus)
    int32_t aiState;                // POLAR_AI_*, 5 at start
    int32_t modeFlags;              // POLAR_AI_FLEEING, POLAR_AI_NEAREST
    int32_t spare1;
    int32_t steerInterval;          // frames between changes of the pad direction (0 to 2)
    int32_t escapeHeading;          // the last free escape direction
    void (*aiAction)(int32_t hero); // the state's action, PolarEmptyStub6 at start
    int32_t beamFlag;               // bit 0: the choice about the open beam is made
    int32_t tauntFlag;
    int32_t bombFrames;             // frames the hero has carried its bomb
    int32_t victimPicked;
    int32_t attackWait;             // frames before the next attack press
    int32_t spare2;
};
static_assert(sizeof(PolarBotExt) == 112, "the ice-push computer player's record is 112 bytes");
static_assert(offsetof(PolarBotExt, aiState) == 60 && offsetof(PolarBotExt, aiAction) == 80 &&
                  offsetof(PolarBotExt, attackWait) == 104,
              "ice-push computer player record field offsets");

// The beam record (extension 0x40000000) of the beam's owner: the transmuter (object type
// 0x1601) or the melting mask; the collision step's hand-over and the computer player read it.
constexpr uint32_t POLAR_BEAM_EXT_TYPE = 0x40000000;
enum : int32_t {
    BEAM_SHRINK = 0, BEAM_GROW = 1, BEAM_TRANSMUTE = 2, BEAM_WEIGHT = 5, BEAM_SPARKS = 6,
    BEAM_ROAMING = 1, BEAM_FIRING = 2, BEAM_NOBODY = 5,
};
struct BeamRecord {
    NasExtension header;
    int32_t effect;      // of the current or last shot
    int32_t victim;      // the hero held by the beam, -1 none
    int32_t state;       // BEAM_ROAMING, BEAM_FIRING
    int32_t phase[4];    // per hero the effect still to play, -1 none
    int32_t release[4];  // per hero the effect to undo, -1 none
    int32_t hold[4];     // per hero frames before the undo
    int32_t passWait[4]; // per hero frames before it may take the ring or the sparks again
    int32_t frame;       // frames since the last shot or since the beam opened
    int32_t draw;        // the last draw 0..3
    int32_t shotLength;  // frames the beam stays open
    int32_t interval;    // frames between shots
    int32_t carry;       // frames left on a weight or spark effect
    int32_t carried;     // the hero carrying the ring or the sparks, BEAM_NOBODY none
    int32_t delay;       // frames before a captured hero's effect starts
    LongVector centre;   // the path's centre and the bob's base height
    int32_t radius, bob, step;
    NasObject *shot;     // the open beam's effect, null none
    int32_t challengeWait;
    EngineRecord *ring;     // shown over the hero carrying the weight's mark
    EngineRecord *spark[4]; // per hero, shown over the hero carrying the sparks
    NasObject *glowA, *glowB;           // the two glows riding with the machine
    NasFn glowAUpdate, glowBUpdate;     // their updates when made (to check they are still theirs)
    SfxInstance *voice, *ringVoice;     // the machine's and the ring's voices, null none
};
BeamRecord *polar_beam_record(); // the beam owner's record, null none

// A falling weight's record (extension 0x10000000 of object type 0x1602).
struct WeightRecord {
    NasExtension header;
    int32_t ground, speed, gravity, bounces, hero, frames, wait;
};

enum : uint32_t { POLAR_TRANSMUTER_TYPE = 0x1601, POLAR_WEIGHT_TYPE = 0x1602 };
constexpr uint32_t POLAR_WEIGHT_EXT_TYPE = 0x10000000;
extern const int32_t BeamFrames[4];
extern int32_t BeamState, BeamTimer, BeamTarget, BeamCount, BeamDelay, PolarBeamTimer;
void InitTransmuterBeam(NasObject *object);
void PlotTransmuterBeam(NasObject *object);
void InitWeightDeath(NasObject *object);
void PlotWeightDeath(NasObject *object);
void polar_beam_capture(NasObject *machine, BeamRecord *b, int32_t hero); // the capture's effects
void polar_beam_play(BeamRecord *b);                                     // a victim's effect, one frame
// The crystal challenge of level 19 (polar_chase.cpp): the chase of hero BeamTarget and the
// hazard (its frame counter and effect in the machine's general words).
int32_t polar_chase_level(); // 1 in level 19's crystal challenge
void polar_chase_start(NasObject *machine);
void polar_chase_step(NasObject *machine, BeamRecord *b); // the wait, the chase's start, the hazard
void polar_chase_move(NasObject *machine, BeamRecord *b, const LongVector &path); // while BeamCount
int32_t polar_chase_hazard_frame(NasObject *machine);
// The machine's drawables and voices (polar_beamfx.cpp).
struct PolarGlowEffects {
    int32_t a, b, own_model; // the glows' effect numbers; 1 from the mode's effects model
};
PolarGlowEffects polar_glow_effects(int32_t level, int32_t crystal);
int32_t polar_ring_rise(int32_t character);  // the ring's height over a hero of the character
int32_t polar_spark_rise(int32_t character); // a spark's
int32_t polar_ring_pitch(int32_t carry);     // the ring's voice with carry frames left
void polar_beamfx_init(NasObject *machine, BeamRecord *b);
EngineRecord *polar_beam_glow(BeamRecord *b, int32_t which); // glow A (0) or B (1), null gone
void polar_beamfx_follow(NasObject *machine, BeamRecord *b, int32_t chase);
void polar_beamfx_show_glows(BeamRecord *b, bool shown);
void polar_beamfx_hide_glow_b(BeamRecord *b);
// Places a drawable over a hero, raised by rise, turned by turn; shown or hidden.
void polar_beam_place(EngineRecord *d, int32_t hero, int32_t rise, bool shown, int32_t turn);
void polar_beamfx_hide_all(BeamRecord *b);
void polar_beam_stop(SfxInstance **voice);

// Mode state.
extern int32_t PolarClock;
extern int32_t PolarRoundState;
extern int32_t PolarAnimFlag;
extern int32_t PolarUpdateWord;
extern int32_t PolarIceRadius;
extern int32_t PolarArenaRadius2;
extern LongVector PolarCentre;
extern int32_t PolarHeroMass[4];
extern int32_t PolarTiltX, PolarTiltZ;
extern SubObject *PolarSceneA, *PolarSceneB;
extern int32_t PolarSceneTimer;
extern int32_t PolarSceneWord0, PolarSceneWord1, PolarSceneWord2, PolarSceneWord3;
extern SubObject *PolarIceObjects[POLAR_ICE_OBJECTS];
extern int32_t PolarIceObjectCount;
extern NasObject *PolarBeamOwner;
extern NasObject *BombMaster;
extern NasObject *PolarBears;
extern SubObject *bossmapsub;
extern NasObject *polarbossnas;
extern NasObject *PolarMissiles[4];
extern int32_t PolarShadowState[4];
extern int32_t PolarEffectKind;

// Tables.
extern const uint16_t PolarHeroModels[10], PolarHeroModelsB[10], PolarHeroModelsCut[10];
extern const int16_t PolarCharacterMass[9]; // by character 0..8 (0: none)
extern const int16_t PolarHeroSfx[30];      // three per character 0..9; column 0 the pad force
extern const int16_t PolarPushPower[9];
extern const int16_t PolarThrowPower[9];
extern const int16_t PolarLungeFrame[9];
extern const int16_t PolarFirstCall[9];
extern const int16_t PolarAttackCall[9], PolarFootAttackCall[9];
extern const uint16_t PolarSnowballFrame[9];
extern const int16_t PolarDefaultAiSkill[16], PolarDefaultAiSkillAlt[10], PolarDefaultAiTeamSkill[6];
extern const int16_t PolarDefaultAiHumanRoundTweak[16], PolarDefaultAiBotTweak[16], PolarDefaultAiHumanTweak[48];
extern const int16_t PolarDayAiSkill[16], PolarDayAiSkillAlt[10], PolarDayAiTeamSkill[6];
extern const int16_t PolarDayAiHumanRoundTweak[16], PolarDayAiBotTweak[16], PolarDayAiHumanTweak[48];
extern const int16_t PolarCutAiSkill[16], PolarCutAiSkillAlt[10], PolarCutAiTeamSkill[6];
extern const int16_t PolarCutAiHumanRoundTweak[16], PolarCutAiBotTweak[16], PolarCutAiHumanTweak[48];
extern const int16_t PolarEndAiSkill[16], PolarEndAiSkillAlt[10], PolarEndAiTeamSkill[6];
extern const int16_t PolarEndAiHumanRoundTweak[16], PolarEndAiBotTweak[16], PolarEndAiHumanTweak[48];
extern const int16_t PolarBossAiSkill[40], PolarBossAiSkillAlt[45];
extern const int16_t PolarBossAiHumanRoundTweak[16], PolarBossAiBotTweak[40], PolarBossAiHumanTweak[16];

extern const PreLoadRecord POLAR_PREMAP;
extern const PrimCounts polar_shell_info;
extern const PrimCounts polar_shell_info_b;

// Set-up and level hooks.
void POLARSetUp();
void InitialisePOLARFirst();
void InitialisePOLAR();
void UpdatePOLAR();
void POLARtriggers(struct Trigger *array, int32_t count);
void PolarSpawnObjects();
void PolarRegister();
void DoNowtHero(int32_t hero);
int32_t DoNowt(EngineRecord *engine);

// The level and its variant's questions.
int32_t polar_level();
int32_t polar_crystal(); // the crystal challenge is played
int32_t polar_relic();

// The floe.
int32_t polar_edge_outside(int32_t px, int32_t pz, int32_t ex, int32_t ez, int32_t theta);
int32_t CheckMelted(const LongVector *point, int32_t contour);
int32_t IsPtInALLZone(const LongVector *point, int32_t zone);
int32_t TestPolarHeroMelted(int32_t hero);
void ResetMass(int32_t hero);
void PolarInitScene();
void PolarUpdateScene();
int32_t polar_tilt_step(int32_t angle, int32_t target); // a quarter of the way, as 12-bit angles
// The melt state the off-ice test reads on level 20: per sector its edge form and picture
// counter (the melting mask's; null while there is none).
struct PolarMeltSector {
    int32_t form;
    int32_t counter;
};
extern PolarMeltSector *PolarMeltSectors; // 16 sectors, null without the mask

// The heroes' movement.
void PolarPreMoveHero(int32_t hero);
void PolarInitHeroEngine(int32_t hero);
void PolarInitHeroAngle(int32_t hero);
int32_t PolarTestAttack(int32_t hero);
int32_t PolarHeroAttackPower(int32_t hero);
int32_t PolarHeroCollisions(int32_t hero);
void PolarHeroesCollide(int32_t a, int32_t b);
void PolarHeroBounceOff(int32_t hero, struct HeroMotion *body);
int32_t PolarBoxOverlap(EngineRecord *box, int32_t wide, EngineRecord *target);
void PolarInitShadow(int32_t hero);
void PolarUpdateShadow(int32_t hero);
int32_t TestForTeamMate(int32_t hero, int32_t other);
int32_t polar_exchange_mass(int32_t hero, int32_t mass); // the mass an exchange uses
void polar_exchange(int32_t ma, int32_t mb, int32_t &va, int32_t &vb, int32_t clamp);
void Polar_HeroBot(int32_t hero);
void PolarEmptyStub6(int32_t hero);

// A coordinate moved by delta, held within 32 bits (positions from damaged data may lie at
// their ends).
inline void polar_move_by(int32_t &coord, int64_t delta)
{
    const int64_t v = (int64_t)coord + delta;
    coord = v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v;
}

// The hero's records, null without them.
PolarHeroExt *polar_hero_ext(int32_t hero);
PolarBotExt *polar_bot_ext(int32_t hero);
int32_t polar_character(int32_t hero); // the base character 1..8, 0 none

// Hero actions.
int32_t PolarHeroThrowPower(int32_t hero);
void PolarHeroSlideFromCentre(int32_t hero);
void PolarBeamRelease(int32_t hero, int32_t old_effect, int32_t new_effect);
void PolarHeroAttackThrow(int32_t hero);
void SetPolarHeroIdle(int32_t hero);
void PolarHeroIdle(int32_t hero);
void SetPolarHeroRun(int32_t hero);
void PolarHeroRun(int32_t hero);
void SetPolarHeroDazed(int32_t hero);
void PolarHeroDazed(int32_t hero);
void SetPolarHeroTransmute(int32_t hero);
void PolarHeroTransmute(int32_t hero);
void SetPolarHeroWeight(int32_t hero);
void PolarHeroWeight(int32_t hero);
void SetPolarHeroOffice(int32_t hero);
void PolarHeroOffice(int32_t hero);
void SetPolarHeroInBeam(int32_t hero);
void PolarHeroInBeam(int32_t hero);
void SetPolarHeroPoll(int32_t hero);
void PolarHeroPoll(int32_t hero);
void SetPolarHeroAttack(int32_t hero);
void PolarHeroAttack(int32_t hero);
void SetPolarHeroSnowball(int32_t hero);
void PolarHeroSnowball(int32_t hero);
void SetPolarHeroThrowBomb(int32_t hero);
void PolarHeroThrowBomb(int32_t hero);
void SetPolarHeroFootIdle(int32_t hero);
void PolarHeroFootIdle(int32_t hero);
void SetPolarHeroFootRun(int32_t hero);
void PolarHeroFootRun(int32_t hero);
void SetPolarHeroHit(int32_t hero);
void PolarHeroHit(int32_t hero);
void SetPolarHeroDead(int32_t hero);
void PolarHeroDead(int32_t hero);
void SetPolarHeroWinner(int32_t hero);
void PolarHeroWinner(int32_t hero);
void SetPolarHeroSquashed(int32_t hero);
void PolarHeroSquashed(int32_t hero);
void SetPolarHeroChallenge(int32_t hero);
void PolarHeroChallenge(int32_t hero);

// Hooks the later parts of the mode fill (the bombs): null does nothing.
struct PolarHooksRecord {
    void (*throw_bomb)(int32_t hero); // action 83's throw
    void (*boss_init)();              // level 22's round start: the boss fight's objects
};
extern PolarHooksRecord PolarHooks;

// The small objects (polar_effects.cpp); their records are extensions 0x10000000.
constexpr uint32_t POLAR_EFFECT_EXT_TYPE = 0x10000000;
enum : uint32_t {
    POLAR_CHIP_TYPE = 0x1604,
    POLAR_ICEBERG_TYPE = 0x1607,
    POLAR_SNOW_MASTER_TYPE = 0x1608,
    POLAR_BREATH_MASTER_TYPE = 0x1609,
    POLAR_SMOKE_TYPE = 0x1612,
};
struct GravityRecord {
    NasExtension header;
    uint8_t flags; // 1 bounce at the floor, 2 end there, 4/8/0x10 spin about x/y/z
    int16_t v[3], a[3], spin[3];
    int32_t floor;
};
struct SmokeRecord {
    NasExtension header;
    int32_t flags; // bit 0: it rises and sways
    int32_t phase, fade_in, fade_out, shrink, grow;
    int32_t origin_x, wobble, rise, amplitude, decay;
};
void InitGravityObject(NasObject *object);
void PlotGravityObject(NasObject *object);
int32_t GravityMotionUpdate(NasObject *object, GravityRecord *g); // 1 when it ended at the floor
void InitIceBerg(NasObject *object);
void PlotIceBerg(NasObject *object);
void InitSnowMaster(NasObject *object);
void PlotSnowMaster(NasObject *object);
void InitBreathMaster(NasObject *object);
void PlotBreathMaster(NasObject *object);
void InitSmokeTrail(NasObject *object);
void PlotSmokeTrail(NasObject *object);
// A rising, swaying smoke puff with the given fade steps; null when none could be made.
NasObject *polar_smoke(int32_t x, int32_t y, int32_t z, int32_t fade_in, int32_t fade_out);
int32_t PolarIceHit(const LongVector *position, int32_t hero); // 1 when the hero touched a lump

// The scratch marks (polar_scratch.cpp): one master a hero, its first general word the hero.
enum : uint32_t { POLAR_SCRATCH_TYPE = 0x1606 };
constexpr int32_t POLAR_SCRATCH_MARKS = 16;
void InitScratchMaster(NasObject *object);
void PlotScratchMaster(NasObject *object);

// The particle bursts (polar_burst.cpp).
enum : uint32_t { POLAR_EXPLOSION_TYPE = 0x1614, POLAR_PACK_BURST_TYPE = 0x1618 };
void InitSimpleExplosion(NasObject *object);
void PlotSimpleExplosion(NasObject *object);
void InitPackEffect(NasObject *object);
void PlotPackEffect(NasObject *object);

// The attack's riding effects (polar_attackfx.cpp).
enum : uint32_t { POLAR_TAIL_TYPE = 0x1615, POLAR_PACK_TYPE = 0x1616, POLAR_STILL_PACK_TYPE = 0x1617 };
void InitSkarbTail(NasObject *object);
void PlotSkarbTail(NasObject *object);
void InitOskoPack(NasObject *object);
void PlotOskoPack(NasObject *object);
void InitVadrikPack(NasObject *object);
void PlotVadrikPack(NasObject *object);
// One of them over hero `hero`, `up` x its scale / 4096 above it; entry >= 0 shows that model's
// frame instead of the type's own. Null when it couldn't be made.
NasObject *polar_attack_fx(int32_t hero, uint32_t type, int32_t up, int32_t entry, uint16_t frame);

// The floe creatures (polar_walrus.cpp): the walrus (0x160C) that leaps onto the floe and
// slides across it, its fish (0x1610) and a bear knocked off the floe, flying (0x1611).
// The animations are frame counts of the walrus's own (the walrus's model set has one figure).
enum : uint32_t { POLAR_FISH_TYPE = 0x1610, POLAR_BEAR_DEATH_TYPE = 0x1611 };
constexpr uint32_t POLAR_PUSH_EXT_TYPE = 0x20000000; // a creature's push body (a motion record)
enum : int32_t {
    POLAR_WALRUS_ENTRY = 133, // the walrus's model set (HeroModelBank)
    WALRUS_RIM = 3100,        // where it comes up, from the floe's centre
    WALRUS_LANDING = 2000,    // where its leap lands
    WALRUS_WAITING = 0, WALRUS_ON_FLOE = 1, WALRUS_FISH = 2, WALRUS_LEAPING = 3, WALRUS_FLYING = 4,
    WALRUS_SLIDING = 5, WALRUS_GONE = 6, WALRUS_DIVING = 7,
};
// The walrus's animations: WalrusFrames (the leap), WalrusSteps0 (in the air), 1 (looking
// round on the floe), 2 (the slide, looping), 3 (the dive).
enum : int32_t { WALRUS_FRAMES = 0, WALRUS_STEPS0, WALRUS_STEPS1, WALRUS_STEPS2, WALRUS_STEPS3 };
struct WalrusAnim {
    int32_t frames; // its length
    int32_t loops;  // 1: starts again at its end
};
extern const WalrusAnim WalrusAnims[5];
struct WalrusRecord {
    NasExtension header;
    int32_t state, timer;
    ArcRecord arc; // gravity 16, landing height 0, horizontal speed 40
    int32_t push_x, push_z;
    int32_t anim, anim_frame; // the animation playing and its frame; anim_frame -1 once ended
    LongVector target, start;
    NasObject *fish;
    int32_t slide, limit, goal;
    int32_t state_frames; // frames in the current state
    int32_t on_camera;    // 1 while on the camera list
};
extern int32_t WalrusState;        // the angle of the side where the walrus comes up next
extern NasObject *PolarProximity;  // the walrus, null none
WalrusRecord *polar_walrus();      // the walrus's record, null without a walrus
// The walrus's on-floe word (read by the floe's tilt and the computer player).
inline int32_t &walrus_on_floe(NasObject *walrus) { return walrus->general[0].i[0]; }
void InitPolarWalrus(NasObject *object);
void PlotPolarWalrus(NasObject *object);
void InitWalrusFish(NasObject *object);
void PlotWalrusFish(NasObject *object);
struct FishRecord {
    NasExtension header;
    int32_t state; // 0 flying, 2 landed
    ArcRecord arc;
    LongVector start, target;
    int32_t spin, frames, vx, vz;
};
struct BearDeathRecord {
    NasExtension header;
    ArcRecord arc;
    LongVector start, target;
    int32_t smoke, frames, on_camera;
};
void InitBearDeath(NasObject *object);
void PlotBearDeath(NasObject *object);
// A bear knocked flying from start to target, showing frame `frame` of the map scene's models;
// null when none could be made.
NasObject *polar_bear_death(const LongVector &start, const LongVector &target, uint16_t frame);

// The placeholder in the ice-push mode's overlay section (game/core/ovlsection.h), which keeps it filled.
struct OverlayPlaceholder;
extern OverlayPlaceholder PolarPlaceholder;
