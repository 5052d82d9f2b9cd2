// The heroes' plug-in points and the per-frame hero step.
//
// Every mode plays with the same four heroes but moves, animates and judges them its own way:
// the 27 HeroHooks slots (functions and tables; the engine fills the defaults before every
// level's FirstInit and the mode's FirstInit overrides them), and HeroActionTable, one table of
// 124 actions in which every mode owns a block of rows (HERO_ACT_* below). A hero is always in
// exactly one action; SetHeroAction runs the new row's enter function at once, and the hero
// step runs the current row's per-frame function.
//
// Hooks and tables
//   HeroHooks                  the 27 slots; a null function slot is skipped by its caller
//                              (slots 8, 9, 11-16, 19-21, 24-26 always hold a function)
//   SetDefaultHeroHooks ()     the defaults, the five computer-player table pointers,
//                              HeroesAllOut := 0 and the eight role action numbers
//   DefaultHeroModels[10]      by character: entry n for characters 1..8, 0 for 0 and 9
//   HeroActLoser .. HeroActWinner   the role action numbers (crate rows by default)
//   HeroActionTable[124]       {enter, per-frame} by action number; rows 0..11 common, the
//                              modes' blocks handed over at start-up (hero_register_actions)
//   HitDamage[10][4], HitFalloff[9][9], HitScale[32]   the hit damage tables
//   HeroOrders[16][4]          random orders of the heroes, drawn at each level start
//   HeroHitSfx[10][4]          four hurt sounds by character row 0..9 (heroes hit in the modes)
//   PlayerHitSfx[5]            by hero 0..3: 1090..1093, the sound of a hero's blow on a crate;
//                              [4] (the spare record) 0, no sound
// Calls
//   SetHeroAction (hero, action)   previous := current, current := action, enter (hero)
//   ClearHeroAnimSlots ()      draws HeroOrders
//   ProcessHeroes ()           the per-frame hero step (UpdateLevel, once a frame)
//   HeroTakeHit (hero, source, attacker, flags, sound)   queues a hit for the next hero step:
//                              a stronger hit of the same frame replaces a weaker one
//   UpdateHeroShadow (hero)    the step's shadow part on its own
// Defaults of the movement, common actions, animation, computer-player skill (their modules
// define them): declared here so that the hook table and the action rows can name them.
#pragma once
#include <cstdint>

#include "game/hero/hero.h"

struct EngineRecord;

typedef void (*HeroFn)(int32_t hero);
typedef int32_t (*HeroTestFn)(int32_t hero);

// A row of VictorySeqs: the victory animation's name and the sequence to play once it loaded.
struct HeroVictorySeq {
    const char *name;
    uint16_t sequence;
};

struct HeroHooksRecord {
    HeroFn InitHero;                 // 0
    const uint16_t *HeroModels;      // 1 by character 0..9: the asset entry of its model
    const uint16_t *HeroModelsAlt;   // 2 a second model per character, null none
    const int16_t *RunSpeeds;        // 3 three per character
    const uint16_t *JumpEnts;        // 4 four per row: row 0 computer players, 1..8 characters
    const HeroVictorySeq *VictorySeqs; // 5
    HeroFn InitShadow;               // 6
    HeroFn UpdateShadow;             // 7
    HeroFn PreMoveHero;              // 8
    HeroFn MoveHero;                 // 9
    HeroFn PostMoveHero;             // 10
    HeroFn HeroFacing;               // 11
    HeroFn HeroSetIdle;              // 12
    HeroFn HeroTouched;              // 13
    HeroFn HeroBot;                  // 14 writes the hero's pad
    HeroTestFn TestActions;          // 15 nonzero: it switched the action
    HeroTestFn TestMove;             // 16
    HeroTestFn TestJump;             // 17
    HeroTestFn TestKick;             // 18
    int32_t (*Hero2ObjectCollision)(int32_t hero, int32_t kind, int32_t bits, int32_t range); // 19
    int32_t (*HeroGrabObject)(int32_t hero, int32_t range); // 20
    HeroTestFn HeroKickCollision;    // 21
    HeroFn CarryCollision;           // 22
    HeroFn ExtraEffects;             // 23
    void (*HeroesTouched)(int32_t hero, int32_t other); // 24
    void (*ChooseWinner)(int32_t last, int32_t flags);  // 25
    int32_t (*KeepInBounds)(EngineRecord *engine);      // 26
};
static_assert(sizeof(HeroHooksRecord) == 27 * sizeof(void *), "27 hook slots");

extern HeroHooksRecord HeroHooks;
extern const uint16_t DefaultHeroModels[10];

// Role action numbers the common code asks for (u16 each).
extern uint16_t HeroActLoser, HeroActHit, HeroActPickup, HeroActHold, HeroActCarry, HeroActThrow, HeroActDead,
    HeroActWinner;

struct HeroAction {
    HeroFn enter;  // Set<Name>
    HeroFn frame;  // <Name>
};

constexpr int32_t HERO_ACTION_ROWS = 124;
extern HeroAction HeroActionTable[HERO_ACTION_ROWS];
// A mode's block of action rows, handed over at start-up: rows first .. first + count - 1 take
// the given functions. Answers count, or 0 (nothing written) for a block that would reach into
// the common rows 0..11 or past the table's end.
int32_t hero_register_actions(int32_t first, const HeroAction *rows, int32_t count);

// The blocks of action rows: first row and row count of each owner.
enum : uint16_t {
    HERO_ACT_IDLE = 0, HERO_ACT_QUIET, HERO_ACT_TAUNT, HERO_ACT_RUN, HERO_ACT_JUMP, HERO_ACT_FALL,
    HERO_ACT_DROP, HERO_ACT_LAND, HERO_ACT_SPIN, HERO_ACT_WHIP, HERO_ACT_SHOOT, HERO_ACT_KICK,
    HERO_ACT_COMMON_ROWS = 12,
    HERO_ACT_CRATE = 12,      // 9 rows: the crate mode's loser .. winner
    HERO_ACT_FIRSTBOSS = 21,  // 7: MKHeroHit .. MKHeroWinner
    HERO_ACT_BALL = 28,       // 10: ArkHeroIdle .. ArkHeroDead
    HERO_ACT_FINALBALL = 38,  // 9: K7ZHeroEnter .. K7ZHeroDead
    HERO_ACT_FINALFLY = 47,   // 4: QXVHeroFly .. QXVHeroWinner
    HERO_ACT_RING = 51,       // 6: SpinHeroHit .. SpinHeroDead
    HERO_ACT_POGO = 57,       // 7: HeroPogoIdle .. HeroPogoTazing
    HERO_ACT_MALLET = 64,     // 9: BonkHeroIdle .. BonkHeroLoser
    HERO_ACT_ICEPUSH = 73,    // 18: PolarHeroIdle .. PolarHeroChallenge
    HERO_ACT_RACE = 91,       // 8: RaceHeroIdle .. RaceHeroWinner
    HERO_ACT_GEM = 99,        // 6: DinoHeroIdle .. DinoHeroWinner
    HERO_ACT_TANK = 105,      // 8: TankHeroRecoil .. TankHeroVictory
    HERO_ACT_KEG = 113,       // 11: ChaseHeroIdle .. ChaseHeroLand
};

// The crate mode's rows, the roles' defaults.
enum : uint16_t {
    HERO_ACT_CRATE_LOSER = 12, HERO_ACT_CRATE_HIT = 13, HERO_ACT_CRATE_PICKUP = 14, HERO_ACT_CRATE_HOLD = 15,
    HERO_ACT_CRATE_CARRY = 16, HERO_ACT_CRATE_THROW = 17, HERO_ACT_CRATE_DEAD = 19, HERO_ACT_CRATE_WINNER = 20,
};

// Hit flags.
enum : uint16_t {
    HIT_CLASS_MASK = 0x000F,   // row of HitDamage
    HIT_STRENGTH_MASK = 0x0300, // a stunned hero is hit again only by a stronger class
    HIT_OWN_DAMAGE = 0x0800,   // the low byte is the damage (1/256 points)
    HIT_KILL = 0x1000,         // kills at once
    HIT_SHORT_RUMBLE = 0x8000, // big motor alone for 4 frames
};

extern const uint16_t HitDamage[10][4];
extern const uint16_t HitFalloff[9][9];
extern const uint8_t HitScale[32];
extern int32_t HeroOrders[16][4];
extern const int16_t HeroHitSfx[10][4];
extern const int16_t PlayerHitSfx[5];

extern int32_t HeroesAllOut; // 1 once every hero without a result is a computer hero

// The computer players' tables, pointed at their defaults by SetDefaultHeroHooks.
extern const int16_t *AiSkillTable, *AiTeamSkillTable, *AiBotTweakTable, *AiHumanTweakTable,
    *AiHumanRoundTweakTable;
extern const int16_t DefaultAiSkills[10], DefaultAiTeamSkills[6], DefaultAiBotTweaks[10], DefaultAiHumanTweaks[10],
    DefaultAiHumanRoundTweaks[12];

void SetDefaultHeroHooks();
void SetHeroAction(int32_t hero, int32_t action);
void ClearHeroAnimSlots();
void ProcessHeroes();
void HeroTakeHit(int32_t hero, int64_t source, int32_t attacker, uint32_t flags, int32_t sound);
void UpdateHeroShadow(int32_t hero);

// Defaults that do nothing or answer 0.
void DefHeroBot(int32_t hero);
int32_t HeroNoKick(int32_t hero);
int32_t DefHero2ObjectCollision(int32_t hero, int32_t kind, int32_t bits, int32_t range);
int32_t DefHeroGrabObject(int32_t hero, int32_t range);
int32_t DefHeroKickCollision(int32_t hero);
void DefaultTouched(int32_t hero, int32_t other);
int32_t DefKeepInBounds(EngineRecord *engine);

// The default movement.
extern const int16_t DefaultRunSpeeds[30];
extern const uint16_t DefaultJumpEnts[36];
void DefPreMoveHero(int32_t hero);
void DefHeroFacing(int32_t hero);
void DefMoveHero(int32_t hero);

// The common actions' hooks and rows 0..11.
void DefHeroSetIdle(int32_t hero);
void DefHeroTouched(int32_t hero);
void SetHeroIdle(int32_t hero);
void HeroIdle(int32_t hero);
void SetHeroQuiet(int32_t hero);
void HeroQuiet(int32_t hero);
void SetHeroTaunt(int32_t hero);
void HeroTaunt(int32_t hero);
void SetHeroRun(int32_t hero);
void HeroRun(int32_t hero);
void SetHeroJump(int32_t hero);
void HeroJump(int32_t hero);
void SetHeroFall(int32_t hero);
void HeroFall(int32_t hero);
void SetHeroDrop(int32_t hero);
void HeroDrop(int32_t hero);
void SetHeroLand(int32_t hero);
void HeroLand(int32_t hero);
void SetHeroSpin(int32_t hero);
void HeroSpin(int32_t hero);
void SetHeroWhip(int32_t hero);
void HeroWhip(int32_t hero);
void SetHeroShoot(int32_t hero);
void HeroShoot(int32_t hero);
void SetHeroKick(int32_t hero);
void HeroKick(int32_t hero);

// The animation sequences.
extern const HeroVictorySeq DefaultVictorySeqs[4];
int32_t SetHeroSeq(int32_t hero, int32_t n);
int32_t ProcessHeroAnim(int32_t hero);

// The computer players' skill of the level.
void SetTweakAi();
