// The mallet mode's places in the engine's tables, handed over at start-up: its arena row (kind
// 270), its hero actions (rows 64..72) and its object types (group 0x1A). RegisterModes (game/modes/modes.h) calls
// BonkRegister.
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/level/levelload.h"
#include "game/modes/mallet/bonk.h"
#include "game/objects/nas.h"

namespace {

const HeroAction BonkActions[] = {
    {SetBonkHeroIdle, BonkHeroIdle},
    {SetBonkHeroRun, BonkHeroRun},
    {SetBonkHeroHit, BonkHeroHit},
    {SetBonkHeroBackswing, BonkHeroBackswing},
    {SetBonkHeroExtBackswing, BonkHeroExtBackswing},
    {SetBonkHeroSwing, BonkHeroSwing},
    {SetBonkHeroSwingRecoil, BonkHeroSwingRecoil},
    {SetBonkHeroWinner, BonkHeroWinner},
    {SetBonkHeroLoser, BonkHeroLoser},
};
static_assert(sizeof BonkActions / sizeof BonkActions[0] == HERO_ACT_ICEPUSH - HERO_ACT_MALLET,
              "the mallet mode's block of actions");

const AstEntry BonkTypes[] = {
    {BONK_STOOL_TYPE, InitBonkStool, PlotBonkStool},
    {BONK_FLAG_TYPE, InitBonkFlag, PlotBonkFlag},
    {BONK_SHOCKWAVE_TYPE, InitBonkShockwave, PlotBonkShockwave},
    {BONK_CRATE_TYPE, InitBonkCrate, PlotBonkCrate},
};

} // namespace

// The overlay section of the mallet mode's globals; naming its placeholder makes the linker take the
// object that keeps it filled.
OVL_MARKERS(bonk, ovl_bonk);
__attribute__((used)) static const void *const SectionStart = &BonkPlaceholder;

void BonkRegister()
{
    ovl_register_mode(ModeOverlayFiles[270 - MODE_KIND_FIRST], ovl_bonk_begin, ovl_bonk_end);
    arena_register_mode(270, &BONK_PREMAP, &bonk_shell_info, BONKSetUp);
    hero_register_actions(HERO_ACT_MALLET, BonkActions, (int32_t)(sizeof BonkActions / sizeof BonkActions[0]));
    nas_register_types(BonkTypes, (int32_t)(sizeof BonkTypes / sizeof BonkTypes[0]));
}
