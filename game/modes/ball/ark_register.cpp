// The ball mode's places in the engine's tables, handed over at start-up: its arena row (kind
// 264), its hero actions (rows 28..37) and its object types (group 0x15). RegisterModes
// (game/modes/modes.h) calls ArkRegister.
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/hero/herolevels.h"
#include "game/level/levelload.h"
#include "game/modes/ball/ark.h"
#include "game/objects/nas.h"

namespace {

const HeroAction ArkActions[] = {
    {SetArkHeroIdle, ArkHeroIdle},     {SetArkHeroMove, ArkHeroMove},     {SetArkHeroTaunt, ArkHeroTaunt},
    {SetArkHeroKick, ArkHeroKick},     {SetArkHeroRedKick, ArkHeroRedKick}, {SetArkHeroGrab, ArkHeroGrab},
    {SetArkHeroWinner, ArkHeroWinner}, {SetArkHeroLose, ArkHeroLose},     {SetArkHeroDie, ArkHeroDie},
    {SetArkHeroDead, ArkHeroDead},
};
static_assert(sizeof ArkActions / sizeof ArkActions[0] == HERO_ACT_FINALBALL - HERO_ACT_BALL,
              "the ball mode's block of actions");

const AstEntry ArkTypes[] = {
    {ARK_BALL_TYPE, InitBall, PlotBall},
    {ARK_PICKUP_TYPE, NullProc, Plot_Ark_Pickup},
    {ARK_RING_TYPE, Init_RepulseRing, Plot_RepulseRing},
    {ARK_FLASH_TYPE, Init_ArkCameraFlash, Plot_ArkCameraFlash},
    {ARK_DEAD_WALL_TYPE, Init_ArkDeadWall, Plot_ArkDeadWall},
    {ARK_VB_DEAD_WALL_TYPE, Init_VBArkDeadWall, Plot_ArkDeadWall},
    {ARK_VOBB_TYPE, Init_N_Vobb, Plot_N_Vobb},
    {ARK_SEAWEED_TYPE, Init_seaweed, Plot_seaweed},
    {ARK_LASER_WALL_TYPE, Init_ArkLaserWall, Plot_ArkLaserWall},
};

} // namespace

// The overlay section of the ball mode's globals; naming its placeholder makes the linker take the
// object that keeps it filled.
OVL_MARKERS(arken, ovl_arkenoid);
__attribute__((used)) static const void *const SectionStart = &ArkenPlaceholder;

void ArkRegister()
{
    ovl_register_mode(ModeOverlayFiles[ARK_KIND - MODE_KIND_FIRST], ovl_arkenoid_begin, ovl_arkenoid_end);
    for (int32_t level = 14; level <= 17; level++) // its levels' rules in the common hero code
        hero_register_level(level, HERO_LEVEL_TEMPO);
    arena_register_mode(ARK_KIND, &ARKENOID_PREMAP, &arkenoid_shell_info, AR_SetUp);
    hero_register_actions(HERO_ACT_BALL, ArkActions, (int32_t)(sizeof ArkActions / sizeof ArkActions[0]));
    nas_register_types(ArkTypes, (int32_t)(sizeof ArkTypes / sizeof ArkTypes[0]));
}
