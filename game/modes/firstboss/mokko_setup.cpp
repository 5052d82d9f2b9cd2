// The first boss fight's set-up: its entries in the arena definitions (the pre-load record,
// the level record, the pool sizes), the level hooks, the first-init that points the hero hooks
// and the computer players' tuning at the mode's own, the init of a round and its update.
#include <cstring>

#include "game/core/maths.h"
#include "game/front/panel/panel.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/hero.h"
#include "game/hero/heroai.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/level/levelfx.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/shared/crate.h"
#include "game/objects/collide.h"
#include "game/objects/nas.h"
#include "game/objects/trigger.h"
#include "game/shell/gameinfo.h"
#include "sound/sound.h"

#include "game/modes/firstboss/firstboss_premap.inc"

// Connects the first boss fight to the level code and builds its rounds. MOKKOSetUp fills in the
// level hooks; InitialiseMOKKOFirst then points the hero, crate and computer-player hooks at this
// mode and settles which heroes play. InitialiseMOKKO serves as both Init and ReInit, so it has to
// clear what an earlier round left in the shared globals before it creates the boss. UpdateMOKKO
// does the work of a frame outside the objects' own procedures.
static constexpr LevelRecordRow MokkoWorldInfo[MokkoVariantCount] = {
    {MokkoMapEntries[0], MokkoCameraMode, nullptr, nullptr}};

const PreLoadRecord MOKKO_PREMAP = {MokkoPreLoadDB, MokkoWorldInfo, nullptr, MokkoVariantCount};
const PrimCounts mokko_shell_info = {MokkoPoolSizes[0], MokkoPoolSizes[1], MokkoPoolSizes[2]};

constexpr uint16_t NO_HERO = 9;
constexpr uint16_t BOSS_GAME_KINDS = 0x0900;
constexpr int32_t BOSS_ICON_FRAME = 12298;
constexpr int32_t CRATE_MIX_SWAPS = 600;

// Capped so that it can index a table of 32 rows: 40 retries read row 31.
int32_t mokko_retry_count()
{
    const int32_t n = GameInfoState.LevelTuning[MOKKO_LEVEL];
    return n > 31 ? 31 : n;
}

void MOKKOSetUp()
{
    LevelSpecs.FirstInit = InitialiseMOKKOFirst;
    LevelSpecs.Init = InitialiseMOKKO;
    LevelSpecs.ReInit = InitialiseMOKKO;
    LevelSpecs.Update = UpdateMOKKO;
    LevelSpecs.FirstTriggers = FirstTriggersMOKKO;
    LevelSpecs.GetContour = GetMokkoContour;
    LevelSpecs.Spare7 = nullptr;
    LevelSpecs.Spare8 = nullptr;
}

// An unregistered type gives row 0, which a caller can't tell from a real row 0, so MokkoRegister
// must have run before the first init.
static int32_t type_row(uint32_t id)
{
    const int32_t row = nas_find_type(id);
    return row < 0 ? 0 : row;
}

void InitialiseMOKKOFirst()
{
    HeroHooks.KeepInBounds = MOKKO_KeepInBounds;
    HeroHooks.PostMoveHero = MokkoHeroCheckPit;
    HeroHooks.Hero2ObjectCollision = MokkoHero2ObjectCollision;
    HeroHooks.HeroGrabObject = MokkoGrabHook;
    HeroHooks.HeroKickCollision = MokkoHeroKickCollision;
    HeroHooks.CarryCollision = MokkoHeroCarryCollision;
    HeroHooks.HeroBot = MokkoHeroBot;
    HeroActHit = HERO_ACT_MK_HIT;
    HeroActPickup = HERO_ACT_MK_PICKUP;
    HeroActHold = HERO_ACT_MK_HOLD;
    HeroActCarry = HERO_ACT_MK_CARRY;
    HeroActThrow = HERO_ACT_MK_THROW;
    HeroActDead = HERO_ACT_MK_DEAD;
    HeroActWinner = HERO_ACT_MK_WINNER;
    CrateAstType = type_row(0x203);
    CrateAstType2 = type_row(0x204);
    HitHooks.kick_shapes = CrateHitShapes2;
    HitHooks.throw_shapes = CrateHitShapes;
    HitHooks.after_blast = nullptr;
    HitHooks.blast_range = MokkoExploRange;
    LevelSpecs.GetContour = GetMokkoContour;
    // Added with OR, so the kind bits already set stay.
    GameInfoState.GameKind |= BOSS_GAME_KINDS;
    if (GameInfoState.Teams) {
        AiSkillTable = MokkoAiSkillAlt;
    } else {
        AiSkillTable = MokkoAiSkill;
        // Without teams hero 0 faces the boss alone; with teams hero 1 stays in as well. Heroes 2
        // and 3 are taken out either way.
        GameInfoState.LevelHeroes[1] = NO_HERO;
    }
    GameInfoState.LevelHeroes[2] = NO_HERO;
    GameInfoState.LevelHeroes[3] = NO_HERO;
}

void FirstTriggersMOKKO() {}

void MokkoShuffleCrateMix()
{
    for (int32_t i = 0; i < MOKKO_CRATE_MIX; i++)
        MokkoCrateMix[i] = (uint8_t)(i < 48 ? MOKKO_CRATE_KIND : MOKKO_EXPLOSIVE_KIND);
    // Swapping keeps the proportions: 48 entries remain ordinary crates whatever is drawn, and
    // drawing the same place twice changes nothing.
    for (int32_t n = 0; n < CRATE_MIX_SWAPS; n++) {
        const int32_t a = Random(MOKKO_CRATE_MIX) & 63, b = Random(MOKKO_CRATE_MIX) & 63;
        const uint8_t t = MokkoCrateMix[a];
        MokkoCrateMix[a] = MokkoCrateMix[b];
        MokkoCrateMix[b] = t;
    }
    MokkoCrateMixPos = (uint16_t)(20 + Random(32));
    // No crates are allowed at the start of a round; the boss's plan raises the limits with its
    // command 5.
    MokkoMaxCrates[0] = MokkoMaxCrates[1] = 0;
}

static void face_the_boss_side()
{
    for (int32_t h = 0; h < 4; h++) {
        EngineRecord *e = Heroes[h].model_engine;
        if (e) {
            // The heading comes from the hero's place relative to the arena's origin, in a turn of
            // 4096. It goes to the engine and to both motion fields so that the drawn and the
            // wanted facing agree from the start.
            const int16_t heading = (int16_t)(get_angle(e->position.x, e->position.z) & 4095);
            e->rs.angles.y = heading;
            e->rs.dirty = 1;
            if (Heroes[h].motion) {
                Heroes[h].motion->direction = (uint16_t)heading;
                Heroes[h].motion->facing_target = (uint16_t)heading;
            }
        }
        Heroes[h].pose_flags |= POSE_FLOOR_STOP;
        // With hero 1 out, the shadow engines of all four heroes lose their flags, including that
        // of hero 0.
        if (GameInfoState.LevelHeroes[1] == NO_HERO && Heroes[h].shadow_engine)
            Heroes[h].shadow_engine->flags = 0;
    }
}

void InitialiseMOKKO()
{
    World_floor_level = 0;
    MokkoCrateTimer = 0;
    MokkoDropPos = 0;
    MokkoBossFlag = 0;
    MokkoFloorTimer = 0;
    MokkoFloorSink = 0;
    MokkoPickupActive = 0;
    MokkoPickupDelay = 0;
    // 300 plus a random number of thirties; a draw of 4 gives 420.
    MokkoPickupTimer = (int16_t)(300 + 30 * Random(10));
    MokkoFloorWaveCur = nullptr;
    // A fight built again in place may still have the last cover's voice playing on the old
    // copy (only a live instance that is still this slot's is stopped: the slot may be left
    // over from before the overlay was put back).
    for (SfxInstance *s = SfxVoicePool.active_head; s; s = s->next)
        if (s == MokkoSfxEngine.sound_voice && s->owner == (SfxInstance **)&MokkoSfxEngine.sound_voice) {
            StopSfx(s);
            // Leaving at once means that s->next is not read after the instance was stopped.
            break;
        }
    // Must come after the loop above, because the copy overwrites sound_voice, by which the loop
    // finds the old voice.
    std::memcpy((void *)&MokkoSfxEngine, (const void *)&EngineTemplate, sizeof MokkoSfxEngine);
    MokkoShuffleDropPoints();
    MarkHeroesOnGrid();
    face_the_boss_side();
    Clock_Off();
    SetPanelHeroIconB(MokkoBossEntry, BOSS_ICON_FRAME);
    InitBossHealthIcons();
    MokkoInitMinionSlots();
    MokkoInitTiles();
    // Reset before the boss is created: it starts in MOKKO_NEXT, and its first step would
    // otherwise go on from the last round's place in the plan.
    MokkoAttackPos = 0;
    MokkoAttackDelay = 0;
    MokkoBoss = MokkoBossRecord{};
    CreateNAS(MapPoints[2].x, MapPoints[2].y, MapPoints[2].z, MOKKO_BOSS_TYPE, NAS_CREATE_DEFAULT);
    MokkoShuffleCrateMix();
}

void UpdateMOKKO()
{
    ArenaGridClear();
    PlomCountObjects();
    // Has to follow ArenaGridClear, or this frame's hero marks would be wiped again.
    MarkHeroesOnGrid();
    MokkoCrateMaster();
    MokkoUpdateFloor();
}
