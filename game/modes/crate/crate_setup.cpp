// The crate mode's set-up: its entries in the arena definitions (the pre-load record, the
// level records by variant, the trigger lookup, the pool sizes), the level hooks it installs,
// the first-init that points the hero hooks, the crate tables and the computer players'
// tuning at the mode's own, the tie-breaker's view and the space pad hook.
#include <cstring>

#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/level/arenadefs.h"
#include "game/level/level.h"
#include "game/level/levelfx.h"
#include "game/level/loading.h"
#include "game/level/retry.h"
#include "game/camera/camera.h"
#include "render/engine.h"
#include "game/modes/crate/plom.h"
#include "game/modes/crate/plom_ai.h"
#include "game/modes/shared/challenge.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "render/layer/view.h"
#include "sound/sound.h"

#include "game/modes/crate/plom_premap.inc"

// The overlay's section (its globals, put back to their first values whenever the game loads
// the overlay for a level of this mode) is kept in being by the placeholder; the mode's globals
// join it, each defined with OVL_MODE(plom).
OVL_MODE(plom) OverlayPlaceholder PlomPlaceholder = {"plom"};

// The level records: the map scene by variant, the heroes' animations (the sliding one too on
// snow) and, on snow, the penguin.
static constexpr LevelRecordRow plom_record(int32_t v)
{
    return {PlomMapEntries[v], PlomCameraMode, PlomVariantSnow(v) ? PlomAnimsSlide : PlomAnims,
            PlomVariantSnow(v) ? PlomSnowFurther : nullptr};
}
static constexpr LevelRecordRow PlomWorldInfo[PlomVariantCount] = {
    plom_record(0), plom_record(1), plom_record(2), plom_record(3), plom_record(4),
    plom_record(5), plom_record(6), plom_record(7), plom_record(8),
};
static constexpr TriggerTypeTable PlomLUP = {PlomLUPtab, 4};

const PreLoadRecord PLOM_PREMAP = {PlomPreLoadDB, PlomWorldInfo, &PlomLUP, PlomVariantCount};
const PrimCounts plom_shell_info = {PlomPoolSizes[0], PlomPoolSizes[1], PlomPoolSizes[2]};


// The computer players' tuning by arena (levels 0..3).
struct PlomAiTables {
    const int16_t *skill, *skill_alt, *team, *bot, *human, *human_round;
};
static const PlomAiTables PlomAiByLevel[4] = {
    {PlomJungleAiSkill, PlomJungleAiSkillAlt, PlomJungleAiTeamSkill, PlomJungleAiBotTweak, PlomJungleAiHumanTweak,
     PlomJungleAiHumanRoundTweak},
    {PlomSpaceAiSkill, PlomSpaceAiSkillAlt, PlomSpaceAiTeamSkill, PlomSpaceAiBotTweak, PlomSpaceAiHumanTweak,
     PlomSpaceAiHumanRoundTweak},
    {PlomSnowAiSkill, PlomSnowAiSkillAlt, PlomSnowAiTeamSkill, PlomSnowAiBotTweak, PlomSnowAiHumanTweak,
     PlomSnowAiHumanRoundTweak},
    {PlomDrainsAiSkill, PlomDrainsAiSkillAlt, PlomDrainsAiTeamSkill, PlomDrainsAiBotTweak, PlomDrainsAiHumanTweak,
     PlomDrainsAiHumanRoundTweak},
};

void PLOMSetUp()
{
    LevelSpecs.FirstInit = InitialisePLOMFirst;
    LevelSpecs.Init = InitialisePLOM;
    LevelSpecs.ReInit = InitialisePLOM;
    LevelSpecs.Update = UpdatePLOM;
    LevelSpecs.FirstTriggers = FirstTriggersPLOM;
    LevelSpecs.Triggers = PlomTriggersInArena; // start points and crates kept on the arena
    LevelSpecs.GetContour = GetPlomContour;
    LevelSpecs.FinishRound = FinishPlomLevel;
    LevelSpecs.Spare7 = nullptr;
    LevelSpecs.Spare8 = nullptr;
}

// The row of a type in the table, 0 when it has none.
static int32_t plom_type_row(uint32_t type_id)
{
    const int32_t row = nas_find_type(type_id);
    return row < 0 ? 0 : row;
}

void InitialisePLOMFirst()
{
    GameInfo *game = &GameInfoState;
    HeroHooks.KeepInBounds = PLOM_KeepInBounds;
    HeroHooks.HeroBot = Plom_HeroBot;
    HeroHooks.ExtraEffects = PlomHero_ExtraEffects;
    HeroHooks.HeroesTouched = PlomHeroesTouched;
    HeroHooks.Hero2ObjectCollision = PlomHero2ObjectCollision;
    HeroHooks.HeroGrabObject = PlomGrabHook;
    HeroHooks.HeroKickCollision = PlomHeroKickCollision;
    HeroHooks.CarryCollision = PlomHeroCarryCollision;
    PlomCrateList = nullptr;
    CrateWeaponCollected = PlomWeaponCollected;
    CrateAstType = plom_type_row(CRATE_TRIGGER_TYPE);
    CrateAstType2 = plom_type_row(CRATE_TYPE);
    CratePickupAst = plom_type_row(CRATE_PICKUP_TYPE);
    HitHooks.throw_shapes = CrateHitShapes;
    HitHooks.kick_shapes = CrateHitShapes2;
    HitHooks.after_blast = nullptr;
    HitHooks.blast_range = nullptr;
    // A round built again in place may still have the last round's anvil ticking here (only
    // a live instance that is still this voice's is stopped: the slot may be left over).
    for (SfxInstance *s = SfxVoicePool.active_head; s; s = s->next)
        if (s == PlomSfxEngine.sound_voice && s->owner == (SfxInstance **)&PlomSfxEngine.sound_voice) {
            StopSfx(s);
            break;
        }
    std::memcpy((void *)&PlomSfxEngine, (const void *)&EngineTemplate, sizeof PlomSfxEngine);

    const int32_t level = game->LevelNumber;
    if (level >= PLOM_JUNGLE && level <= PLOM_DRAINS) {
        const PlomAiTables &t = PlomAiByLevel[level];
        AiSkillTable = game->Teams ? t.skill_alt : t.skill;
        AiTeamSkillTable = t.team;
        AiBotTweakTable = t.bot;
        AiHumanTweakTable = t.human;
        AiHumanRoundTweakTable = t.human_round;
    }
    if (level == PLOM_SPACE && ChallengeIs(CHALLENGE_CRYSTAL))
        HeroHooks.TestActions = PlomSpacePadHook;
    if (level == PLOM_SNOW)
        HeroHooks.MoveHero = PlomSnowMoveHero;
    if (level == PLOM_DRAINS || level == PLOM_TIEBREAK_LEVEL)
        HeroHooks.TestActions = PlomFirePowerup;
    if (level == PLOM_TIEBREAK_LEVEL) {
        // Only this level's heroes: the players' own choices stay for the levels after it.
        game->LevelHeroes[2] = 9;
        game->LevelHeroes[3] = 9;
    }
}

void FirstTriggersPLOM() {}

void PlomDrawView()
{
    RenderGameScene();
    gfx_set_viewport(&GameViewport, &MainCamera);
    RenderState.fade = ScreenFade.level;
    DrawSceneMarks();
}

int32_t PlomSpacePadHook(int32_t hero)
{
    if (hero < 0 || hero > 3 || GameInfoState.CpuPlayers[hero])
        return 0;
    return (Pads[hero].pad_pressed & PAD_CIRCLE) ? 1 : 0;
}
