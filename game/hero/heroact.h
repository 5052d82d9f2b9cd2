// The common hero actions (rows 0..11 of the action table: idle, quiet, taunt, run, jump,
// fall, drop, land and the four attacks, one per pair of characters) and the shared tests
// that they and the modes' actions run. Each action is an enter function (Set<Name>, run by
// SetHeroAction) and a per-frame function (<Name>, run by the hero step between the pre-move
// and move hooks); both are declared in herohooks.h.
//
// Tables
//   HeroIdleSfx[6]             1110..1115: one starts the slide on a sliding floor
//   RunStepSfxA[8], RunStepSfxB[8]   the run's footsteps (events 8 and 9) by character 1..8
//   HeroSquashCycle[12], HeroSpinScale[12]   the spin's x/z and y scales by twelfth of a turn
//   ThrowArcs[6][3]            the shoot flash's scales per frame; a row starting with 0 ends it
// Shared tests (1 when the hero's action was switched, else 0)
//   HeroTestActions (hero)     the TestActions hook, the attack button (cooldown permitting:
//                              the attack by character), the pick-up button (not on level 30)
//   HeroTestFall (hero)        the floor under the hero: a landing ends the fall (returns 0),
//                              walking off the floor starts the fall (1 when the action changed)
//   HeroCheckPad1000 (hero)    the taunt button (or the TestKick hook)
//   HeroCheckStopped (hero), HeroTestStop (hero)   speed 0: idle, or hold for a carry
//   HeroTestMove (hero)        the TestMove hook, then a nonzero speed: run, or carry for a hold
//   HeroCheckResult (hero)     winner or loser status switches to the role's action
//   HeroCheckDying (hero)      out status switches to the dead action
//   HeroIsWinnerOrLoser (hero) -> 1 with status 0x0200 or 0x0400
// Shared steps of the jumps and falls (the modes' own jump and fall actions take them too)
//   HeroTakeJump (hero)        the jump table's row (the character's; row 0 for a computer hero
//                              or a character outside 0..8) into the hero's motion: speeds,
//                              gravity, slowing, rising
//   HeroFallStep (hero, land, drop)   one frame of a fall: a landing switches to action land,
//                              a fall past the floor with no floor under it to action drop, else
//                              the hero is held at the floor's level; then the kick test and the
//                              animation
// Hooks
//   DefHeroSetIdle (hero), DefHeroTouched (hero)   the idle countdown's defaults
//   HeroNoJump (hero)          takes the jump button out of the hero's pad words; returns 0
#pragma once
#include <cstdint>

#include "game/hero/herohooks.h"

extern const int16_t HeroIdleSfx[6];
extern const int32_t RunStepSfxA[8], RunStepSfxB[8];
extern const uint16_t HeroSquashCycle[12], HeroSpinScale[12];
extern const int16_t ThrowArcs[6][3];

int32_t HeroTestActions(int32_t hero);
int32_t HeroTestFall(int32_t hero);
int32_t HeroCheckPad1000(int32_t hero);
int32_t HeroCheckStopped(int32_t hero);
int32_t HeroTestStop(int32_t hero);
int32_t HeroTestMove(int32_t hero);
int32_t HeroCheckResult(int32_t hero);
int32_t HeroCheckDying(int32_t hero);
int32_t HeroIsWinnerOrLoser(int32_t hero);
int32_t HeroNoJump(int32_t hero);
void HeroTakeJump(int32_t hero);
void HeroFallStep(int32_t hero, int32_t land_action, int32_t drop_action);
