// The race mode's places in the engine's tables, handed over at start-up: its arena rows (kind
// 266 and level 25's own), its hero actions (rows 91..98) and its object types (group 0x17).
// RegisterModes (game/modes/modes.h) calls RaceRegister.
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/hero/herolevels.h"
#include "game/level/levelload.h"
#include "game/modes/race/race.h"
#include "game/objects/nas.h"

namespace {

const HeroAction RaceActions[] = {
    {SetRaceHeroIdle, RaceHeroIdle},       {SetRaceHeroRun, RaceHeroRun},     {SetRaceHeroDazed, RaceHeroDazed},
    {SetRaceHeroJump, RaceHeroJump},       {SetRaceHeroKick, RaceHeroKick},   {SetRaceHeroOiled, RaceHeroOiled},
    {SetRaceHeroOffTrack, RaceHeroOffTrack}, {SetRaceHeroWinner, RaceHeroWinner},
};
static_assert(sizeof RaceActions / sizeof RaceActions[0] == HERO_ACT_GEM - HERO_ACT_RACE, "the race mode's block of actions");

const AstEntry RaceTypes[] = {
    {RACE_MISSILE_TYPE, InitRaceMissile, PlotRaceMissile},
    {RACE_PICKUP_TYPE, InitRacePickUp, PlotRacePickUp},
    {RACE_TNT_TYPE, InitTNTCrate, PlotTNTCrate},
    {RACE_FIRE_TYPE, InitRaceFire, PlotRaceFire},
    {RACE_TAG_TYPE, InitRaceTag, PlotRaceTag},
    {RACE_SHIELD_TYPE, InitRaceShield, PlotRaceShield},
    {RACE_VOLCANO_TYPE, InitRaceVolcano, PlotRaceVolcano},
    {RACE_DAC_TYPE, InitDac, PlotDac},
    {RACE_POOF_TYPE, InitRaceSmokePoof, PlotRaceSmoke},
    {RACE_BOOST_SMOKE_TYPE, InitRaceSmokeBoost, PlotRaceSmoke},
    {RACE_GREEN_POOF_TYPE, InitRaceGreenSmokePoof, PlotRaceSmoke},
    {RACE_GREEN_BOOST_TYPE, InitRaceGreenSmokeBoost, PlotRaceSmoke},
    {RACE_WATER_BOOST_TYPE, InitRaceSmokeBoostWater, PlotRaceSmoke},
    {RACE_EGG_TYPE, InitDinoEgg, PlotDinoEgg},
    {RACE_BARREL_ROLL_TYPE, InitBarrelRoll, PlotBarrelRoll},
    {RACE_GLOB_TYPE, InitGlob, PlotGlob},
    {RACE_TRACK_GLOB_TYPE, InitTrackGlob, PlotTrackGlob},
    {RACE_RIPPLE_TYPE, InitRippled, PlotRippled},
    {RACE_INNER_RIPPLE_TYPE, InitInnerRipple, PlotInnerRipple},
};

} // namespace

// The overlay section of the race mode's globals; naming its placeholder makes the linker take the
// object that keeps it filled.
OVL_MARKERS(race, ovl_race);
__attribute__((used)) static const void *const SectionStart = &RacePlaceholder;

void RaceRegister()
{
    ovl_register_mode(ModeOverlayFiles[266 - MODE_KIND_FIRST], ovl_race_begin, ovl_race_end);
    for (int32_t level = 23; level <= 26; level++) // its levels' rules in the panel
        hero_register_level(level, HERO_LEVEL_POWER_BAR);
    arena_register_mode(266, &RACE_PREMAP, &race_shell_info, RACESetUp);
    arena_register_mode(25, &RACE_PREMAP, &race_shell_info, RACESetUp);
    hero_register_actions(HERO_ACT_RACE, RaceActions, (int32_t)(sizeof RaceActions / sizeof RaceActions[0]));
    nas_register_types(RaceTypes, (int32_t)(sizeof RaceTypes / sizeof RaceTypes[0]));
}
