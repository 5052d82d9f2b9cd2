// The final boss fight's places in the engine's tables, handed over at start-up: its arena row
// (kind 268), its hero actions (rows 38..50: the ball phase's and the flight's) and its object
// types (groups 0x1B and 0x1C). RegisterModes (game/modes/modes.h) calls K7ZRegister.
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/hero/herolevels.h"
#include "game/level/levelload.h"
#include "game/modes/finalboss/k7z.h"
#include "game/objects/nas.h"

namespace {

const HeroAction K7ZActions[] = {
    {SetK7ZHeroEnter, K7ZHeroEnter}, {SetK7ZHeroIdle, K7ZHeroIdle},     {SetK7ZHeroMove, K7ZHeroMove},
    {SetK7ZHeroTaunt, K7ZHeroTaunt}, {SetK7ZHeroHit, K7ZHeroHit},       {SetK7ZHeroKick, K7ZHeroKick},
    {SetK7ZHeroWinner, K7ZHeroWinner}, {SetK7ZHeroDie, K7ZHeroDie},     {SetK7ZHeroDead, K7ZHeroDead},
};
static_assert(sizeof K7ZActions / sizeof K7ZActions[0] == HERO_ACT_FINALFLY - HERO_ACT_FINALBALL,
              "the ball phase's block of actions");
const HeroAction QXVActions[] = {
    {SetQXVHeroFly, QXVHeroFly},
    {SetQXVHeroDead, QXVHeroDead},
    {SetQXVHeroHit, QXVHeroHit},
    {SetQXVHeroWinner, QXVHeroWinner},
};
static_assert(sizeof QXVActions / sizeof QXVActions[0] == HERO_ACT_RING - HERO_ACT_FINALFLY,
              "the flight's block of actions");

const AstEntry K7ZTypes[] = {
    {K7Z_BALL_TYPE, InitK7ZBall, PlotK7ZBall},
    {K7Z_MISSILE_TYPE, InitK7Zmissile, PlotK7Zmissile},
    {K7Z_FIRST_MISSILE_TYPE, InitK7Zfirstmissile, PlotK7Zfirstmissile},
    {K7Z_EXPLODE_TYPE, InitK7ZmissileExplode, PlotK7ZmissileExplode},
    {K7Z_DEAD_WALL_TYPE, InitK7ZDeadWall, PlotK7ZDeadWall},
    {QXV_ROLL_TYPE, InitAsteroidRoll, PlotAsteroidRoll},
    {QXV_BOSS_TYPE, InitNitroBoss, PlotNitroBoss},
    {QXV_CAMERA_TYPE, InitDummyCamera, PlotDummyCamera},
    {QXV_NITRO_MISSILE_TYPE, InitNitroMissile, PlotNitroMissile},
    {QXV_NITRO_MINE_TYPE, InitNitroMine, PlotNitroMine},
    {QXV_SPIRAL_SAT_TYPE, InitSpiralSat, PlotSpiralSat},
    {QXV_LASER_TYPE, InitLaserShoot, PlotLaserShoot},
    {QXV_MINE_SFX_TYPE, InitMineSFX, PlotMineSFX},
    {QXV_SMOKE_TYPE, InitNitroSmokeBoost, PlotNitroSmokeBoost},
};

} // namespace

// The overlay section of the final boss fight's globals; naming its placeholder makes the linker take the
// object that keeps it filled.
OVL_MARKERS(k7z, ovl_k7z);
__attribute__((used)) static const void *const SectionStart = &K7zPlaceholder;

void K7ZRegister()
{
    ovl_register_mode(ModeOverlayFiles[K7Z_KIND - MODE_KIND_FIRST], ovl_k7z_begin, ovl_k7z_end);
    hero_register_level(K7Z_LEVEL, HERO_LEVEL_HEALTH_EIGHTHS); // its level's rules in the panel
    arena_register_mode(K7Z_KIND, &K7Z_PREMAP, &k7z_shell_info, K7ZSetUp);
    hero_register_actions(HERO_ACT_FINALBALL, K7ZActions, (int32_t)(sizeof K7ZActions / sizeof K7ZActions[0]));
    hero_register_actions(HERO_ACT_FINALFLY, QXVActions, (int32_t)(sizeof QXVActions / sizeof QXVActions[0]));
    nas_register_types(K7ZTypes, (int32_t)(sizeof K7ZTypes / sizeof K7ZTypes[0]));
    qxv_register_drawing();
}
