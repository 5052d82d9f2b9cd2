// The first boss fight's places in the engine's tables, handed over at start-up: its arena row
// (kind 261) and its object types (group 0x12, and the boss fight's crates 0x203 and 0x204).
// RegisterModes (game/modes/modes.h) calls MokkoRegister.
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/hero/herolevels.h"
#include "game/level/levelload.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/shared/crate.h"
#include "game/objects/nas.h"

namespace {

const HeroAction MokkoActions[] = {
    {SetMKHeroHit, MKHeroHit},     {SetMKHeroPickup, MKHeroPickup}, {SetMKHeroHold, MKHeroHold},
    {SetMKHeroCarry, MKHeroCarry}, {SetMKHeroThrow, MKHeroThrow},   {SetMKHeroDead, MKHeroDead},
    {SetMKHeroWinner, MKHeroWinner},
};
static_assert(sizeof MokkoActions / sizeof MokkoActions[0] == HERO_ACT_BALL - HERO_ACT_FIRSTBOSS,
              "the boss fight's block of actions");

const AstEntry MokkoTypes[] = {
    {MOKKO_BOSS_TYPE, InitMokkoBoss, PlotMokkoBoss},
    {MOKKO_MINION_TYPE, NullProc, PlotMokkoMinion},
    {MOKKO_COLUMN_TYPE, InitMokkoColumn, PlotMokkoColumn},
    {CRATE_BOSS_TYPE, InitCrate, PlotMKCrate},
    {CRATE_BOSS_TYPE2, NullProc, PlotMKCrate},
};

} // namespace

// The overlay section of the first boss fight's globals; naming its placeholder makes the linker take the
// object that keeps it filled.
OVL_MARKERS(mokko, ovl_mokko);
__attribute__((used)) static const void *const SectionStart = &MokkoPlaceholder;

void MokkoRegister()
{
    ovl_register_mode(ModeOverlayFiles[261 - MODE_KIND_FIRST], ovl_mokko_begin, ovl_mokko_end);
    hero_register_level(4, HERO_LEVEL_BOSS_HOLDS); // its level's rules in the common hero code
    arena_register_mode(261, &MOKKO_PREMAP, &mokko_shell_info, MOKKOSetUp);
    hero_register_actions(HERO_ACT_FIRSTBOSS, MokkoActions, (int32_t)(sizeof MokkoActions / sizeof MokkoActions[0]));
    nas_register_types(MokkoTypes, (int32_t)(sizeof MokkoTypes / sizeof MokkoTypes[0]));
}
