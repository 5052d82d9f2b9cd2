// The ball mode's round: the mode state, the set-up of a round (AR_InitLevel), the step before
// the objects (AR_UpdateLevel: the last stand, the census, the pacer, the arena and the model
// set's animated textures), the goal rule a ball runs when it has left the arena, the
// finish-round rule and the two contours.
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/panel/panel.h"
#include "game/hero/hero.h"
#include "game/hero/heroai.h"
#include "game/load/dbase.h"
#include "game/modes/ball/ark.h"
#include "game/modes/shared/crate.h"
#include "game/modes/shared/mode_view.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/textures/textureset.h"
#include "sound/sound.h"

#include "game/modes/ball/ball_premap.inc"

// Runs a ball-mode round from set-up to finish. AR_InitLevel clears what the last round left,
// picks the arena's tables and hands out the goals; AR_UpdateLevel then does each step's work
// ahead of the objects. ArkGoalRule takes goals away and marks a hero out at zero, and
// FinishArkLevel cuts the field down to one leader. They meet in the scores and status bits of
// Heroes and in the mode globals below. The side numbers and bound-test pointers have defaults
// here, but AR_PreInitLevel sets them for the level being played.
OVL_MODE(arken) int32_t ArkSidePlayer0 = 0;
OVL_MODE(arken) int32_t ArkSidePlayer1 = 2;
OVL_MODE(arken) int32_t ArkSidePlayer2 = 3;
OVL_MODE(arken) int32_t ArkSidePlayer3 = 1;
OVL_MODE(arken) const ArkPost *ArkPosts = ArkBallsPosts;
OVL_MODE(arken) const ArkPost *ArkCircles = ArkBallsCircles;
OVL_MODE(arken) const LongVector *ArkBumpers = ArkBallsBumpers;
OVL_MODE(arken) int32_t (*ArkBounceOnBounds)(EngineRecord *, int32_t) = AR_BA_BounceOnBounds;
OVL_MODE(arken) int32_t (*ArkTestOutOfBounds)(EngineRecord *, NasObject *, int32_t) = AR_BA_TestOutOfBounds;
OVL_MODE(arken) int32_t (*ArkTestLaunchBounds)(EngineRecord *) = AR_BA_TestLaunchBounds;
OVL_MODE(arken) uint16_t ArkWallFlags;
OVL_MODE(arken) int16_t ArkFloorState = 30;
// Holds a hero number, not a time: the hero ArkLastStand has picked, or -1 while there is none.
OVL_MODE(arken) int32_t ArkBallTimer = -1;
// ArkGoalRule stores a side (0 to 3) here, that of the hero last scored on, not a number of balls;
// a round starts with -1.
OVL_MODE(arken) int16_t ArkBallCount = -1;
OVL_MODE(arken) int32_t ArkDeadWalls;
OVL_MODE(arken) EngineRecord ArkCornerEngine, ArkDieEngine;
OVL_MODE(arken) NasObject *HeadOfBalls, *HeadOfBalls2;
OVL_MODE(arken) int32_t ArkFloorTiltX, ArkFloorTiltZ;
OVL_MODE(arken) int32_t ArkRoundWinner = -1;

namespace {

constexpr int32_t SFX_SKY_AMBIENCE = 1480;
// A cheat bit counts only together with CHEAT_ARMED: flags of 1 change nothing, while 0x80000001
// keeps goals from being taken.
constexpr uint32_t CHEAT_ARMED = 0x80000000u, CHEAT_NO_HARM = 1, CHEAT_NO_DEATH = 2;
constexpr uint16_t GAME_RELIC = KIND_RELIC, GAME_CRYSTAL = KIND_CRYSTAL;

// The relic challenge's handicaps by level 14..17: with teams, then without.
const int16_t RelicGoals[4][2][4] = {
    {{18, 0, 30, 0}, {9, 15, 15, 15}},
    {{18, 0, 30, 0}, {9, 15, 15, 15}},
    {{30, 0, 40, 0}, {15, 20, 20, 20}},
    {{18, 0, 25, 0}, {9, 15, 15, 15}},
};

// The fixed view over the square.
constexpr ModeView ArkView = {{0, 0, -900}, 7000, 600, 512};

// A looping voice of the last round may still be playing on one of the owner engines.
void stop_owned(EngineRecord &e)
{
    // The stop has to come first: the copy overwrites sound_voice, the handle by which the playing
    // voice is found.
    ark_stop_voice(&e);
    std::memcpy((void *)&e, (const void *)&EngineTemplate, sizeof e);
}

// AR_InitLevel serves as both Init and ReInit, so values left by the last round must be put back
// by hand. An ArkBallTimer still naming a hero, for one, would keep ArkLastStand from picking
// again.
void reset_pacing()
{
    CrateMasterWordA = 0;
    CrateMasterWordB = 0;
    NVobbState = 10;
    ArkBotSkill = 0;
    ArkRedKickTimer = 180;
    CrateMasterWordC = 180;
    ArkWallFlags = 0;
    ArkBallCount = -1;
    ArkNVobb = nullptr;
    ArkBallSpawner = nullptr;
    ArkDeadWalls = 0;
    ArkPickupCount = (uint16_t)Random(15);
    CrateMasterState = 150;
    CrateMasterTimer = Random(18);
    CrateMasterCount = 270;
    CrateMasterNext = Random(18);
    ArkBallTimer = -1;
    ArkPickupBounce = 0;
    for (int16_t &t : ArkLauncherTimer)
        t = 0;
    ArkFloorTiltX = 0;
    ArkFloorTiltZ = 0;
    for (ArkCorner &c : ArkWalls)
        c = {0, 0, 96, 0, 0, 0, 0, 0};
}

} // namespace

// A level outside the mode's range reads as ARK_LEVEL_BALLS, so level - ARK_LEVEL_BALLS can index
// the four-row tables here and in AR_PreInitLevel.
int32_t ark_level()
{
    const int32_t l = GameInfoState.LevelNumber;
    return l >= ARK_LEVEL_BALLS && l <= ARK_LEVEL_SKY ? l : ARK_LEVEL_BALLS;
}
int32_t ark_decided() { return (GameInfoState.ExitFlags & ARK_DECIDED) != 0; }
int32_t ark_crystal() { return (GameInfoState.GameKind & GAME_CRYSTAL) != 0; }
int32_t ark_teams() { return GameInfoState.Teams != 0; }
int32_t ark_in_play(int32_t hero)
{
    return hero >= 0 && hero < 4 && Heroes[hero].object && !(Heroes[hero].status & HERO_RESULT_BITS);
}

// The inverse of ark_side_hero. Without teams hero and side numbers agree; with teams heroes 1 and
// 2 trade sides, so hero 1 gives side 2. A hero that matches no side gives 0.
int32_t ark_side_of(int32_t hero)
{
    if (hero == ArkSidePlayer0)
        return 0;
    if (hero == ArkSidePlayer3)
        return 1;
    if (hero == ArkSidePlayer2)
        return 3;
    if (hero == ArkSidePlayer1)
        return 2;
    return 0;
}

int32_t ark_side_hero(int32_t side)
{
    // The mask wraps the side round the square, so neighbours can be asked for as side + 1 or side
    // - 1: 4 becomes 0 and -1 becomes 3.
    switch (side & 3) {
    case 0: return ArkSidePlayer0;
    case 1: return ArkSidePlayer3;
    case 2: return ArkSidePlayer1;
    default: return ArkSidePlayer2;
    }
}

int32_t ark_start_goals()
{
    switch (ark_level()) {
    case ARK_LEVEL_BEACH: return 12;
    case ARK_LEVEL_VOBBO: return 20;
    case ARK_LEVEL_SKY: return ark_crystal() ? 10 : 20;
    default: return 15;
    }
}

void ark_stop_voice(EngineRecord *e)
{
    // Only a live instance that is still this engine's is stopped: the slot may be left over.
    for (SfxInstance *s = SfxVoicePool.active_head; e && s; s = s->next)
        if (s == e->sound_voice && s->owner == (SfxInstance **)&e->sound_voice) {
            StopSfx(s);
            break;
        }
}

int32_t ark_ball_count()
{
    int32_t n = 0;
    // The cap of 1000 ends the walk even if the list is linked into a ring.
    for (NasObject *b = HeadOfBalls; b && n < 1000; b = b->group_next)
        n++;
    return n;
}

void AR_InitLevel()
{
    World_floor_level = 0;
    HeadOfBalls = nullptr;
    HeadOfBalls2 = nullptr;
    reset_pacing();
    stop_owned(ArkCornerEngine);
    stop_owned(ArkDieEngine);
    ArkFloorState = 30;
    mode_fixed_view(ArkView);

    const int32_t level = ark_level();
    ArkPosts = level == ARK_LEVEL_VOBBO ? ArkVobboPosts : level == ARK_LEVEL_SKY ? ArkSkyPosts : ArkBallsPosts;
    ArkCircles = level == ARK_LEVEL_SKY ? ArkSkyCircles : ArkBallsCircles;
    ArkBumpers = level == ARK_LEVEL_VOBBO ? ArkVobboBumpers : level == ARK_LEVEL_SKY ? ArkSkyBumpers : ArkBallsBumpers;
    const int16_t goals = (int16_t)ark_start_goals();
    const int32_t relic = (GameInfoState.GameKind & GAME_RELIC) != 0, teams = ark_teams();
    for (int32_t h = 0; h < 4; h++) {
        HeroSlot &hero = Heroes[h];
        if (EngineRecord *e = hero.model_engine) {
            // Turns the hero to one of four quarter turns (0, 1024, 2048, 3072), taken from where
            // it stands. The 127 lifts angles just short of a quarter: 1000 + 127 = 1127, masked
            // to 1024, where 1000 alone would give 0.
            const int32_t yaw = (get_angle(e->position.x, e->position.z) + 127) & 0xc00;
            e->rs.angles.y = (int16_t)yaw;
            e->rs.dirty = 1;
            if (hero.motion) {
                hero.motion->direction = (uint16_t)yaw;
                hero.motion->facing_target = (uint16_t)yaw;
            }
        }
        if (hero.object)
            RemoveCamera(hero.object);
        hero.score = goals;
        hero.health = goals;
        // Only score takes the handicap; health keeps the arena's usual goals. On the first level
        // with teams the scores are 18, 0, 30, 0, since a team's goals are counted on its leader.
        if (relic)
            hero.score = RelicGoals[level - ARK_LEVEL_BALLS][teams ? 0 : 1][h];
        hero.shown_score = hero.score;
        ArkHeroEngineUpdate(h);
    }
    if (relic && teams)
        InitSharedScoreIcons();
    // Must follow stop_owned above, which would otherwise wipe the voice handle that this call is
    // given.
    if (level == ARK_LEVEL_SKY)
        PlaySfx(SFX_SKY_AMBIENCE, (SfxInstance **)&ArkCornerEngine.sound_voice, nullptr, 4096, 7680, 0);
    if (level == ARK_LEVEL_VOBBO)
        CreateNAS(0, World_floor_level, 0, ARK_VOBB_TYPE, NAS_CREATE_DEFAULT);
    InitARKfloor();
}

// Picks one hero, once HeroesAllOut is set, and keeps the choice until ArkGoalRule sets
// ArkBallTimer back to -1. With nobody in play it stays -1 and the pick is tried again next step.
void ArkLastStand()
{
    if (!HeroesAllOut || ArkBallTimer != -1)
        return;
    for (int32_t h = 0; h < 4; h++) {
        AiPlayerSkill[h][0] = 32;
        AiPlayerSkill[h][2] = 4;
    }
    int32_t fewest = 99;
    for (int32_t h = 0; h < 4; h++) {
        if (!ark_in_play(h))
            continue;
        const int32_t s = Heroes[h].score;
        // The strict comparison leaves a tie with the lower number: scores 5, 3, 3, 7 pick hero 1.
        // Both tests amount to s < 99, the starting value, for the first hero looked at.
        if (h == 0 ? s <= 98 : s < fewest) {
            fewest = s;
            ArkBallTimer = h;
        }
    }
    if (ArkBallTimer >= 0) {
        AiPlayerSkill[ArkBallTimer][0] = 0;
        AiPlayerSkill[ArkBallTimer][2] = 32;
    }
}

void ArkCensus()
{
    std::memset(PickupCounts, 0, sizeof PickupCounts);
    int32_t guard = 0;
    for (NasObject *o = HeadOfObjects; o && guard < 4096; o = o->object_next, guard++) {
        const ObjectData *d = (o->status & NAS_HAS_OBJECT) ? (const ObjectData *)o->data_ext : nullptr;
        if (!d)
            continue;
        const int32_t k = d->kind;
        if (k < 17 || k > 28)
            continue;
        PickupCounts[0]++;
        // Slot 0 is the total and slots 1 to 12 are kinds 17 to 28, so kind 20 lands in slot 4.
        PickupCounts[k - 16]++;
        if (k >= 18 && k <= 21)
            CrateCounts[1]++;
    }
}

void AR_UpdateLevel()
{
    std::memset(ArenaGrid, 0, sizeof ArenaGrid);
    // Counts from 30 down to 0 once the round is decided and then stays there; AR_InitLevel winds
    // it up again.
    if (ark_decided() && ArkFloorState > 0)
        ArkFloorState--;
    ArkLastStand();
    ArkCensus();
    ArkCrateMaster();
    UpdateArkFloor();
    if (ark_level() == ARK_LEVEL_SKY)
        HandleCornerFailure();
    texture_update_anims(&HeroModelBank[ArkModelSet].textures);
}

// Charges one goal to hero h for a ball that has left the arena. A red ball, or a hero already out
// or absent, costs nothing and makes no sound.
void ArkGoalRule(int32_t h, NasObject *ball)
{
    const ObjectData *d = ark_data(ball);
    if ((d && d->kind == ARK_RED_BALL_KIND) || !ark_in_play(h))
        return;
    PlaySfx(BallFramesC[h], nullptr, nullptr, 4096, 7680, 0);
    ArkBallCount = (int16_t)ark_side_of(h);
    GameInfo &g = GameInfoState;
    int32_t charged = h;
    const uint32_t cheat = g.CheatFlags;
    if (!((cheat & CHEAT_ARMED) && (cheat & CHEAT_NO_HARM))) {
        if ((g.GameKind & GAME_RELIC) && ark_teams()) {
            // In the team relic challenge the goal comes off the leader's score and health is left
            // alone; elsewhere the hero's score and health fall together.
            charged = g.CpuPlayers[h] ? g.TeamLeaderB : g.TeamLeaderA;
            if (charged < 0 || charged > 3)
                return;
            if (Heroes[charged].score > 0)
                Heroes[charged].score--;
        } else if (Heroes[h].score > 0) {
            Heroes[h].score--;
            Heroes[h].health--;
        }
        Heroes[charged].shown_score = Heroes[charged].score;
    }
    if ((cheat & CHEAT_ARMED) && (cheat & CHEAT_NO_DEATH))
        return;
    HeroSlot &c = Heroes[charged];
    if (c.score != 0)
        return;
    c.status |= HERO_OUT;
    // Frees the pick, so that ArkLastStand can choose among the heroes still in.
    if (ArkBallTimer == charged)
        ArkBallTimer = -1;
    if ((g.GameKind & GAME_RELIC) && c.partner >= 0 && c.partner < 4)
        Heroes[c.partner].status |= HERO_OUT;
}

// Leaves one hero in play and puts the others out with nothing left. While health and score are
// equal, 4, 6, 6, 2 keeps hero 1, as a later hero must have more to take the lead. If no hero in
// play has health of at least 1, nothing changes.
void FinishArkLevel()
{
    int32_t leader = -1, value = 0;
    if (ark_in_play(0) && Heroes[0].health >= 1) {
        leader = 0;
        value = Heroes[0].score;
    }
    for (int32_t h = 1; h < 4; h++)
        if (ark_in_play(h) && Heroes[h].health > value) {
            leader = h;
            value = Heroes[h].score;
        }
    if (leader < 0)
        return;
    for (int32_t h = 0; h < 4; h++)
        if (h != leader && ark_in_play(h)) {
            Heroes[h].score = 0;
            Heroes[h].health = 0;
            Heroes[h].status |= HERO_OUT;
        }
}

int32_t GetArkContour(EngineRecord *engine) { return engine ? engine->position.y - World_floor_level : 0; }

int32_t GetArkPIContour(EngineRecord *engine)
{
    if (!engine)
        return 0;
    const int32_t x = engine->position.x, z = engine->position.z;
    // The floor's height under the engine: each tilt's sine, in 4096ths, times the distance along
    // its axis. A sine of 410 at x = 2000 raises it by 820000 >> 12 = 200. The 64-bit products
    // keep far positions from overflowing.
    const int64_t plane = (int64_t)World_floor_level + (((int64_t)table_sin(ArkFloorTiltZ) * x) >> 12) -
                          (((int64_t)table_sin(ArkFloorTiltX) * z) >> 12);
    return (int32_t)(engine->position.y - plane);
}
