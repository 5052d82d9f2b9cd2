// The pogo mode's places in the engine's tables, handed over at start-up: its arena row (kind
// 263), its hero actions (rows 57..63) and its object types (group 0x14). RegisterModes
// (game/modes/modes.h) calls PogoRegister.
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/level/levelload.h"
#include "game/modes/pogo/pogo.h"
#include "game/objects/nas.h"

namespace {

const HeroAction PogoActions[] = {
    {SetHeroPogoIdle, HeroPogoIdle},     {SetHeroPogo, HeroPogo},           {SetHeroPogoDazed, HeroPogoDazed},
    {SetHeroPogoWinner, HeroPogoWinner}, {SetHeroPogoLoser, HeroPogoLoser}, {SetHeroPogoTied, HeroPogoTied},
    {SetHeroPogoTazing, HeroPogoTazing},
};
static_assert(sizeof PogoActions / sizeof PogoActions[0] == HERO_ACT_MALLET - HERO_ACT_POGO,
              "the pogo mode's block of actions");

const AstEntry PogoTypes[] = {
    {POGO_PICKUP_TYPE, Init_PogoPickup, Plot_PogoPickup},
    {POGO_POWERUP_TYPE, Init_PogoPowerup, Plot_PogoPowerup},
    {POGO_BANKER_TYPE, Init_PogoBanker, Plot_PogoBanker},
    {POGO_PROJECTILE_TYPE, Init_PogoProjectile, Plot_PogoProjectile},
    {POGO_TAZER_TYPE, Init_PogoTazer, Plot_PogoTazer},
    {POGO_JEV_TYPE, Init_PogoVorrikJev, Plot_PogoVorrikJev},
    {POGO_MUSHROOM_TYPE, Init_PogoMushroom, Plot_PogoMushroom},
    {POGO_PADLOCK_TYPE, Init_PogoPadlock, Plot_PogoPadlock},
};

} // namespace

// The overlay section of the pogo mode's globals; naming its placeholder makes the linker take the
// object that keeps it filled.
OVL_MARKERS(pogo, ovl_pogo);
__attribute__((used)) static const void *const SectionStart = &PogoPlaceholder;

void PogoRegister()
{
    ovl_register_mode(ModeOverlayFiles[263 - MODE_KIND_FIRST], ovl_pogo_begin, ovl_pogo_end);
    arena_register_mode(263, &POGO_PREMAP, &POGO_shell_info, POGOSetUp);
    hero_register_actions(HERO_ACT_POGO, PogoActions, (int32_t)(sizeof PogoActions / sizeof PogoActions[0]));
    nas_register_types(PogoTypes, (int32_t)(sizeof PogoTypes / sizeof PogoTypes[0]));
}
