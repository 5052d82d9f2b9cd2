// The gem mode's places in the engine's tables, handed over at start-up: its arena row (kind
// 267), its hero actions (rows 99..104) and its object types (group 0x19). RegisterModes
// (game/modes/modes.h) calls DinoRegister.
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/level/levelload.h"
#include "game/modes/gem/dino.h"
#include "game/objects/nas.h"

namespace {

const HeroAction DinoActions[] = {
    {SetDinoHeroIdle, DinoHeroIdle},   {SetDinoHeroRun, DinoHeroRun},       {SetDinoHeroShoot, DinoHeroShoot},
    {SetDinoHeroSlide, DinoHeroSlide}, {SetDinoHeroDazed, DinoHeroDazed}, {SetDinoHeroWinner, DinoHeroWinner},
};
static_assert(sizeof DinoActions / sizeof DinoActions[0] == HERO_ACT_TANK - HERO_ACT_GEM,
              "the gem mode's block of actions");

const AstEntry DinoTypes[] = {
    {DINO_GEM_TYPE, InitDinoGem, PlotDinoGem},
    {DINO_SCRATCH_TYPE, InitDinoScratch, PlotDinoScratch},
    {DINO_SMOKE_TYPE, InitDinoSmoke, PlotDinoSmoke},
};

} // namespace

// The overlay section of the gem mode's globals; naming its placeholder makes the linker take the
// object that keeps it filled.
OVL_MARKERS(dino, ovl_dino);
__attribute__((used)) static const void *const SectionStart = &DinoPlaceholder;

void DinoRegister()
{
    ovl_register_mode(ModeOverlayFiles[267 - MODE_KIND_FIRST], ovl_dino_begin, ovl_dino_end);
    arena_register_mode(267, &DINO_PREMAP, &dino_shell_info, DINOSetUp);
    hero_register_actions(HERO_ACT_GEM, DinoActions, (int32_t)(sizeof DinoActions / sizeof DinoActions[0]));
    nas_register_types(DinoTypes, (int32_t)(sizeof DinoTypes / sizeof DinoTypes[0]));
}
