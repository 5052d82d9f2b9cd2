// The final boss fight's set-up: its entries in the arena definitions, the level hooks, the
// first-init that installs the phase's hero hooks, the init of the level, the per-frame
// dispatch between the two phases, the phase objects of the map scene and the switch from the
// flight to the ball phase.
#include <initializer_list>

#include "game/camera/camera.h"
#include "game/front/panel/panel.h"
#include "game/hero/heroai.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/finalboss/k7z.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"

#include "game/modes/finalboss/finalboss_premap.inc"

// Ties the two phases of the fight into one level, with K7ZBallPhase deciding which runs: 1 is the
// ball phase, any other value the flight. K7ZSetUp fills in the level hooks; InitialiseK7ZFirst
// then picks the phase and its hero hooks, InitialiseK7Z resets the shared state, and UpdateK7Z
// reads the phase anew on each call. K7ZSwitchToBalls changes phase in the middle of the level, so
// it repeats the parts of the set-up that differ between the two.
static constexpr LevelRecordRow K7ZWorldInfo[K7ZVariantCount] = {{K7ZMapEntry, K7ZCameraMode, nullptr, nullptr}};

static constexpr TriggerTypeTable K7ZLUP = {K7ZLUPtab, 5};
const PreLoadRecord K7Z_PREMAP = {K7ZPreLoadDB, K7ZWorldInfo, &K7ZLUP, K7ZVariantCount};
const PrimCounts k7z_shell_info = {K7ZPoolSizes[0], K7ZPoolSizes[1], K7ZPoolSizes[2]};

// Indexed by character number, 1 to 8; the zeros at both ends keep 0 and 9 inside the table.
const uint16_t K7ZHeroModels[10] = {0,
                                    (uint16_t)K7ZHeroModelEntries[0],
                                    (uint16_t)K7ZHeroModelEntries[1],
                                    (uint16_t)K7ZHeroModelEntries[2],
                                    (uint16_t)K7ZHeroModelEntries[3],
                                    (uint16_t)K7ZHeroModelEntries[4],
                                    (uint16_t)K7ZHeroModelEntries[5],
                                    (uint16_t)K7ZHeroModelEntries[6],
                                    (uint16_t)K7ZHeroModelEntries[7],
                                    0};

static const HeroVictorySeq K7ZVictorySeqs[4] = {{"WIN", 40}, {"WIN", 40}, {"WIN", 40}, {"WIN", 40}};

#define K7Z_SIXTEENS 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16
// Two runs of sixteen fill the 32 entries. Both tables hold the same values, so the choice by
// Teams changes nothing until one is edited.
const int16_t K7ZAiSkill[32] = {K7Z_SIXTEENS, K7Z_SIXTEENS};
const int16_t K7ZAiSkillAlt[32] = {K7Z_SIXTEENS, K7Z_SIXTEENS};
#undef K7Z_SIXTEENS

namespace {

constexpr uint8_t NO_HERO = 9;
// Half of a 4096-unit turn.
constexpr uint16_t FACING = 2048;

void no_shadow(int32_t) {}

// Sets the same six hooks as install_flight_hooks, so a switch leaves none of the other phase's
// behind. A hook added to one belongs in the other too.
void install_ball_hooks()
{
    HeroHooks.PreMoveHero = K7ZPreMoveHero;
    HeroHooks.KeepInBounds = K7Z_KeepInBounds;
    HeroHooks.MoveHero = K7ZMoveHero;
    HeroHooks.InitShadow = K7ZInitShadow;
    HeroHooks.UpdateShadow = K7ZUpdateShadow;
    HeroHooks.HeroFacing = DefHeroFacing;
}

void install_flight_hooks()
{
    HeroHooks.PreMoveHero = QXVPreMoveHero;
    HeroHooks.MoveHero = QXVMoveHero;
    HeroHooks.KeepInBounds = QXV_KeepInBounds;
    HeroHooks.HeroFacing = QXVHeroFacing;
    HeroHooks.InitShadow = no_shadow;
    HeroHooks.UpdateShadow = no_shadow;
}

} // namespace

void QXVNoShadow(int32_t hero) { no_shadow(hero); }

int32_t k7z_teams() { return GameInfoState.Teams != 0; }
int32_t k7z_decided() { return (GameInfoState.ExitFlags & K7Z_DECIDED) != 0; }

// The range test comes first, so a partner of -1 is simply not in play. Status values from
// HERO_DROPPING upwards count as out.
int32_t k7z_in_play(int32_t hero)
{
    return hero >= 0 && hero < 4 && Heroes[hero].model_engine && Heroes[hero].status < HERO_DROPPING;
}

int32_t k7z_tweak()
{
    const int32_t t = GameInfoState.LevelTuning[K7Z_LEVEL];
    // 31 is also the last index of the 32-entry skill tables.
    return t > 31 ? 31 : t;
}

static int32_t piece_word(const SubObject *s, int32_t at)
{
    if (!s || !MapScene || !MapScene->entry)
        return -1;
    const uint8_t *rec = model_entry_data(MapScene->entry, s->frame);
    // Reads a signed 16-bit word, low byte first: bytes 0x34, 0x12 give 0x1234. A missing scene,
    // entry or record gives -1.
    return rec ? (int16_t)(rec[at] | rec[at + 1] << 8) : -1;
}

int32_t k7z_sub_id(const SubObject *s) { return piece_word(s, 0); }
int32_t k7z_sub_group(const SubObject *s) { return piece_word(s, 2); }

void K7ZSetUp()
{
    LevelSpecs.FirstInit = InitialiseK7ZFirst;
    LevelSpecs.Init = InitialiseK7Z;
    // A restart runs the same reset as the first start, but not InitialiseK7ZFirst, so phase and
    // hooks stay as they are.
    LevelSpecs.ReInit = InitialiseK7Z;
    LevelSpecs.Update = UpdateK7Z;
    LevelSpecs.GetContour = GetK7ZContour;
    LevelSpecs.FirstTriggers = nullptr;
    LevelSpecs.Triggers = nullptr;
    LevelSpecs.Spare7 = nullptr;
    LevelSpecs.Spare8 = nullptr;
    CameraFollows.final_boss = [](CameraRecord *camera, int32_t) { K7ZCameraFollow(camera); };
}

void InitialiseK7ZFirst()
{
    GameInfo &g = GameInfoState;
    QXVStarted = 0;
    // A replay keeps the phase it was in, so a fight lost in the ball phase doesn't go back to the
    // flight. This must be settled before the hooks are chosen below.
    if (!(g.ExitFlags & K7Z_REPLAY))
        K7ZBallPhase = 0;
    if (K7ZBallPhase == 1) {
        install_ball_hooks();
    } else {
        install_flight_hooks();
        QXVBossDead = 0;
    }
    HeroHooks.InitHero = K7ZInitHero;
    HeroHooks.HeroModels = K7ZHeroModels;
    HeroHooks.VictorySeqs = K7ZVictorySeqs;
    HeroActHit = K7Z_ACT_HIT;
    HeroActDead = K7Z_ACT_DEAD;
    g.GameKind |= K7Z_BOSS_KIND;
    LevelSpecs.GetContour = GetK7ZContour;
    if (g.Teams) {
        AiSkillTable = K7ZAiSkillAlt;
    } else {
        // Without teams the second slot is emptied; the last two are emptied either way.
        g.LevelHeroes[1] = NO_HERO;
        AiSkillTable = K7ZAiSkill;
    }
    g.LevelHeroes[2] = NO_HERO;
    g.LevelHeroes[3] = NO_HERO;
}

int32_t GetK7ZContour(EngineRecord *e) { return e ? e->position.y - World_floor_level : 0; }

// Puts the fight's counters, delays and list heads at their starting values for either phase, then
// starts the boss of the current one. The floor level is set first because heights are measured
// from it.
void InitialiseK7Z()
{
    World_floor_level = K7Z_FLOOR;
    K7ZHeadOfBalls = nullptr;
    K7ZHeadOfBalls2 = nullptr;
    K7ZBallClock = 0;
    K7ZBallDelay = 50;
    K7ZBossStepKind = 0;
    K7ZBossStepFlag = 0;
    K7ZBossPad = 0;
    K7ZMissileCount = 0;
    K7ZMissileDelay = 50;
    K7ZBossStepTimer = 0;
    K7ZBossStep = 0;
    K7ZWallsHit = 0;
    K7ZDeadWallUp = 0;
    K7ZBossShooting = 0;
    K7ZHeroPushTimer = 0;
    K7ZBossAimDelay = 6;
    GameInfoState.GameKind &= (uint16_t)~0x800;
    for (int32_t h = 0; h < 4; h++) {
        if (EngineRecord *e = Heroes[h].model_engine) {
            e->rs.angles.y = (int16_t)FACING;
            e->rs.dirty = 1;
        }
        if (Heroes[h].motion)
            Heroes[h].motion->direction = FACING;
        // The ball phase takes the heroes off the camera's list; SetK7ZHeroWinner adds them again.
        if (K7ZBallPhase == 1 && Heroes[h].object)
            RemoveCamera(Heroes[h].object);
    }
    K7ZPillarList = K7ZPillars;
    for (int16_t entry : K7ZAnimEntries)
        dbase_load_all_mesh_anims(&HeroModelBank[entry]);
    SetPanelHeroIconB(K7ZBossIconEntry, K7ZBossIconFrame);
    K7ZShowPhaseObjects(K7ZBallPhase);
    if (K7ZBallPhase == 1) {
        K7ZInitBoss();
    } else {
        K7ZBossNas = CreateNAS(0, -512, 2560, QXV_BOSS_TYPE, NAS_CREATE_DEFAULT);
        QXVInit();
    }
    K7ZInitSlots();
}

// The phases share no update step: the flight has QXVUpdate alone, the ball phase its slots, balls
// and boss in that order.
void UpdateK7Z()
{
    if (K7ZBallPhase != 1) {
        QXVUpdate();
        return;
    }
    K7ZUpdateSlots();
    K7ZBallMaster();
    K7ZUpdateBoss();
}

void K7ZShowPhaseObjects(int32_t phase)
{
    if (!MapScene || !MapScene->subs)
        return;
    for (int32_t n = 0; n < MapScene->sub_count; n++) {
        SubObject *s = &MapScene->subs[n];
        const int32_t id = k7z_sub_id(s), group = k7z_sub_group(s);
        // The arena's group is shown in the ball phase and the rest in the flight. An arena piece
        // with K7Z_NEVER_ID is hidden in both.
        const bool shown = phase == 1 ? group == K7Z_ARENA_GROUP && id != K7Z_NEVER_ID : group != K7Z_ARENA_GROUP;
        if (shown)
            s->flags |= SUB_VISIBLE;
        else
            s->flags &= ~SUB_VISIBLE;
    }
}

// Turns the running flight into the ball phase without reloading the level. K7ZInitSlots isn't
// needed again, as InitialiseK7Z calls it in either phase.
void K7ZSwitchToBalls()
{
    K7ZBallPhase = 1;
    GameInfoState.LevelTuning[K7Z_LEVEL] = 0;
    K7ZShowPhaseObjects(1);
    for (int32_t h = 0; h < 2; h++)
        if (EngineRecord *e = Heroes[h].model_engine) {
            // Returns the heroes to full size, 4096 being 1.0.
            e->rs.scale = {4096, 4096, 4096};
            e->rs.dirty = 1;
        }
    // The objects go first and the pointers to them are cleared right after, so nothing below
    // follows a list or handle from the flight.
    KillAllNas();
    K7ZHeadOfBalls = nullptr;
    K7ZHeadOfBalls2 = nullptr;
    QXVLasers = nullptr;
    QXVCameraNas = QXVCameraNasB = nullptr;
    K7ZBossNas = nullptr;
    // K7ZPlaceHero goes past its hero test only for 0, 1 and the boss. It fills subs that
    // K7ZInitHero added when the level began.
    for (int32_t h : {0, 1, 3})
        K7ZPlaceHero(h);
    install_ball_hooks();
    RenderHook = RenderGameScene;
    K7ZInitBoss();
}
