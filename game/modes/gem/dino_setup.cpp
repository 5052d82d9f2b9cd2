// The gem mode's set-up: its entries in the arena definitions (the pre-load record, the two
// level records, the trigger lookup, the pool sizes), the level hooks it installs and the
// first-init that points the hero hooks and the computer players' tuning at the mode's own.
#include "game/core/ovlsection.h"
#include "game/hero/heroai.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/modes/gem/dino.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"

#include "game/modes/gem/gem_premap.inc"

// Describes the gem mode to the engine and points the engine's hooks at it. The constant records
// are what DinoRegister hands over together with DINOSetUp. DINOSetUp installs the level hooks,
// and the first of these, InitialiseDINOFirst, installs the hero hooks and the computer players'
// tables. The round's own state is left to InitialiseDINO.
static constexpr LevelRecordRow dino_record(int32_t v)
{
    return {DinoMapEntries[v], DinoCameraMode, DinoAnims, DinoLevelDB};
}
static constexpr LevelRecordRow DinoWorldInfo[DinoVariantCount] = {dino_record(0), dino_record(1)};
static constexpr TriggerTypeTable DinoLUP = {DinoLUPtab, 4};

const PreLoadRecord DINO_PREMAP = {DinoPreLoadDB, DinoWorldInfo, &DinoLUP, DinoVariantCount};
const PrimCounts dino_shell_info = {DinoPoolSizes[0], DinoPoolSizes[1], DinoPoolSizes[2]};

// Indices 1 to 8 hold model entries 0 to 7, so the index is one above the entry; both ends are 0.
const uint16_t DinoHeroModels[10] = {0,
                                     (uint16_t)DinoHeroModelEntries[0],
                                     (uint16_t)DinoHeroModelEntries[1],
                                     (uint16_t)DinoHeroModelEntries[2],
                                     (uint16_t)DinoHeroModelEntries[3],
                                     (uint16_t)DinoHeroModelEntries[4],
                                     (uint16_t)DinoHeroModelEntries[5],
                                     (uint16_t)DinoHeroModelEntries[6],
                                     (uint16_t)DinoHeroModelEntries[7],
                                     0};

const int16_t DinoAiSkill[10] = {19, 16, 14, 12, 28, 30, 30, 16, 16, 32};
// Used in place of DinoAiSkill when teams are on. Only the first four values differ; the other six
// must be kept equal by hand if they are to stay the same.
const int16_t DinoAiSkillAlt[10] = {26, 23, 20, 17, 28, 30, 30, 16, 16, 32};
const int16_t DinoAiTeamSkill[6] = {8, 16, 20, 8, 16, 20};
const int16_t DinoAiHumanRoundTweak[12] = {20, 26, 32, 17, 23, 28, 14, 19, 24, 12, 16, 20};
const int16_t DinoAiBotTweak[10] = {16, 16, 16, 16, 8, 7, 8, 16, 16, 2};
// Forty-two values in runs of 10, 12, 10 and 10. The second run repeats DinoAiHumanRoundTweak and
// the third DinoAiBotTweak as copies, so a change to either table does not reach this one.
const int16_t DinoAiHumanTweak[42] = {32, 32, 32, 32, 32, 32, 32, 32, 32, 32,                 //
                                      20, 26, 32, 17, 23, 28, 14, 19, 24, 12, 16, 20,         //
                                      16, 16, 16, 16, 8,  7,  8,  16, 16, 2,                  //
                                      32, 32, 32, 32, 32, 32, 32, 32, 32, 32};

void DINOSetUp()
{
    LevelSpecs.FirstInit = InitialiseDINOFirst;
    LevelSpecs.Init = InitialiseDINO;
    // A restart runs the same function as the first start, without the hook set-up of FirstInit.
    LevelSpecs.ReInit = InitialiseDINO;
    LevelSpecs.Update = UpdateDINO;
    LevelSpecs.FirstTriggers = FirstTriggersDINO;
    LevelSpecs.Spare7 = nullptr;
    LevelSpecs.Spare8 = nullptr;
}

void InitialiseDINOFirst()
{
    HeroHooks.HeroBot = Dino_HeroBot;
    HeroHooks.HeroModels = DinoHeroModels;
    HeroHooks.InitHero = DinoInitHero;
    HeroHooks.PreMoveHero = DinoPreMoveHero;
    HeroHooks.MoveHero = DinoMoveHero;
    HeroHooks.HeroFacing = DinoHeroFacing;
    HeroHooks.VictorySeqs = DinoVictorySeqs;
    HeroHooks.InitShadow = ModelCreateShadow;
    HeroHooks.UpdateShadow = ModelUpdateShadow;
    // Chosen once from the challenge set at this moment. DinoChooseWinner tests the kind again on
    // each call and passes a relic game on to the same team rule.
    HeroHooks.ChooseWinner = dino_relic() ? DinoChooseWinnerTeam : DinoChooseWinner;
    AiSkillTable = GameInfoState.Teams ? DinoAiSkillAlt : DinoAiSkill;
    AiTeamSkillTable = DinoAiTeamSkill;
    AiBotTweakTable = DinoAiBotTweak;
    AiHumanTweakTable = DinoAiHumanTweak;
    AiHumanRoundTweakTable = DinoAiHumanRoundTweak;
    // No piece is known yet; DinoFindTargets fills these from InitialiseDINO. Until then the null
    // goal makes DinoScoreGems return at once.
    DinoGoal = nullptr;
    DinoTargetA = DinoTargetB = DinoTargetC = nullptr;
    for (int32_t k = 0; k < 3; k++)
        DinoTargetObjs[k] = DinoTargetObjsB[k] = nullptr;
    DinoTargetD = DinoTargetE = nullptr;
}

// Empty because the mode does nothing at this point, yet the hook still gets a function to call.
void FirstTriggersDINO() {}
