// The final boss level's frame: the set-up of a fresh start (the flight), the replay rule of
// the phase, the switch to the ball phase and what the map's phase objects show in each.
#include <gtest/gtest.h>

#include "game/camera/camera.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "tests/game/modes/finalboss/k7z_fixture.h"

namespace k7ztest {

namespace {

// The map's pieces of the arena (group 99) shown, and the course's shown, by phase.
struct Shown {
    int32_t arena, arena_hidden, course;
};
Shown shown()
{
    Shown s{};
    for (int32_t n = 0; MapScene && n < MapScene->sub_count; n++) {
        const SubObject *p = &MapScene->subs[n];
        const bool visible = (p->flags & SUB_VISIBLE) != 0;
        if (k7z_sub_group(p) == K7Z_ARENA_GROUP)
            (visible ? s.arena : s.arena_hidden)++;
        else if (visible)
            s.course++;
    }
    return s;
}

} // namespace

using K7ZSetup = K7ZLevel;

TEST_F(K7ZSetup, AFreshStartFliesWithTheFlightHooks)
{
    const GameInfo &g = GameInfoState;
    EXPECT_EQ(K7ZBallPhase, 0);
    EXPECT_EQ(HeroHooks.PreMoveHero, QXVPreMoveHero);
    EXPECT_EQ(HeroHooks.MoveHero, QXVMoveHero);
    EXPECT_EQ(HeroHooks.KeepInBounds, QXV_KeepInBounds);
    EXPECT_EQ(HeroHooks.HeroFacing, QXVHeroFacing);
    EXPECT_EQ(HeroHooks.InitHero, K7ZInitHero);
    EXPECT_EQ(HeroActHit, 42);
    EXPECT_EQ(HeroActDead, 46);
    EXPECT_TRUE(g.GameKind & 0x100);
    EXPECT_EQ(World_floor_level, 10240);
    // Without teams only hero 0 plays.
    EXPECT_EQ(g.LevelHeroes[1], 9);
    EXPECT_EQ(g.LevelHeroes[2], 9);
    EXPECT_EQ(g.LevelHeroes[3], 9);
    EXPECT_EQ(Heroes[0].health, 255);
    EXPECT_EQ(Heroes[0].action, QXV_ACT_FLY);
    EXPECT_EQ(Heroes[0].model_engine->position.y, -1152);
    EXPECT_EQ(QXVSpeedScale, 256);
    EXPECT_NE(K7ZBossNas, nullptr);
    // The ball phase's counters as the init leaves them.
    EXPECT_EQ(K7ZBallDelay, 50);
    EXPECT_EQ(K7ZMissileDelay, 50);
    EXPECT_EQ(K7ZBossAimDelay, 6);
    // No piece of the arena is shown in the flight.
    EXPECT_EQ(shown().arena, 0);
    EXPECT_GT(shown().course, 0);
}

// The slots are read from the map: the even ones lowered by 512 (state 0), the odd ones raised.
TEST_F(K7ZSetup, SlotsAreReadFromTheMap)
{
    for (int32_t i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        ASSERT_NE(K7ZSlots[i].sub, nullptr);
        EXPECT_EQ(K7ZSlots[i].state, (i & 1) ? K7Z_SLOT_UP : K7Z_SLOT_DOWN);
        EXPECT_EQ(K7ZSlots[i].low_y - K7ZSlots[i].rest_y, (i & 1) ? 0 : 512);
        EXPECT_EQ(K7ZSlots[i].sub->y, K7ZSlots[i].low_y);
    }
    ASSERT_NE(K7ZPhaseObject, nullptr);
    EXPECT_EQ(k7z_sub_id(K7ZPhaseObject), 97);
}

TEST_F(K7ZSetup, TheSwitchStartsTheBallPhase)
{
    GameInfoState.LevelTuning[K7Z_LEVEL] = 7;
    to_balls();
    EXPECT_EQ(K7ZBallPhase, 1);
    EXPECT_EQ(GameInfoState.LevelTuning[K7Z_LEVEL], 0);
    EXPECT_EQ(HeroHooks.PreMoveHero, K7ZPreMoveHero);
    EXPECT_EQ(HeroHooks.MoveHero, K7ZMoveHero);
    EXPECT_EQ(HeroHooks.KeepInBounds, K7Z_KeepInBounds);
    EXPECT_EQ(HeroHooks.UpdateShadow, K7ZUpdateShadow);
    EXPECT_EQ(CameraMode, 8);
    EXPECT_EQ(BossState.health, 255);
    EXPECT_EQ(K7ZBossStep, -1);
    // Both side walls stand.
    EXPECT_EQ(K7ZWallsHit, 4 | 8);
    // The arena's pieces but the never-drawn one; nothing of the course.
    const Shown s = shown();
    EXPECT_EQ(s.course, 0);
    EXPECT_EQ(s.arena_hidden, 1);
    EXPECT_GT(s.arena, 0);
    // Hero 0 glides in from far behind its line; the boss stands on its own.
    EXPECT_EQ(Heroes[0].action, K7Z_ACT_ENTER);
    EXPECT_EQ(Heroes[0].model_engine->position.z, -8704);
    EXPECT_EQ(Heroes[0].model_engine->rs.scale.x, 4096);
    EXPECT_TRUE(Heroes[3].status & 0x40);
    EXPECT_EQ(Heroes[3].model_engine->position.z, 2176);
}

// A replay (exit flag 0x200) keeps the phase once it was reached; a fresh start flies again.
TEST_F(K7ZSetup, AReplayAfterTheSwitchStartsInTheBallPhase)
{
    const struct {
        int16_t phase;
        uint16_t exit;
        int16_t want;
    } cases[] = {{1, 0x200, 1}, {1, 0, 0}, {0, 0x200, 0}, {0, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " exit " << c.exit);
        K7ZBallPhase = c.phase;
        GameInfoState.ExitFlags = c.exit;
        InitialiseK7ZFirst();
        EXPECT_EQ(K7ZBallPhase, c.want);
        EXPECT_EQ(HeroHooks.PreMoveHero, c.want ? K7ZPreMoveHero : QXVPreMoveHero);
        EXPECT_EQ(HeroHooks.KeepInBounds, c.want ? K7Z_KeepInBounds : QXV_KeepInBounds);
    }
    // The init of a replay in the ball phase sets up the boss and the arena, not the course.
    K7ZBallPhase = 1;
    GameInfoState.ExitFlags = 0x200;
    InitialiseK7ZFirst();
    BossState.health = 3;
    InitialiseK7Z();
    EXPECT_EQ(BossState.health, 255);
    EXPECT_EQ(CameraMode, 8);
    EXPECT_EQ(shown().course, 0);
    EXPECT_GT(shown().arena, 0);
    EXPECT_EQ(K7ZBossStep, -1);
    GameInfoState.ExitFlags = 0;
}

// The flight reaches the end marker at z 40000 and switches to the ball phase by itself.
TEST_F(K7ZSetup, TheFlightEndsAtTheMarker)
{
    for (int i = 0; i < 600 && K7ZBallPhase == 0; i++)
        run(1);
    EXPECT_EQ(K7ZBallPhase, 1);
    EXPECT_EQ(Heroes[0].action, K7Z_ACT_ENTER);
}

// The end marker starts the exit only once the heroes come within reach of it (24576), not at
// the course's set-up, where every piece of the course is shown.
TEST_F(K7ZSetup, TheExitWaitsForTheMarkerToComeWithinReach)
{
    run(10);
    EXPECT_EQ(QXVAsteroidTimer, 60);
    EXPECT_EQ(Heroes[0].model_engine->rs.scale.x, 4609) << "the heroes are not shrinking yet";
}

// The demo banner's bit of the level flags (set for a whole command-line run) doesn't hold the
// flight: the heroes fly on.
TEST_F(K7ZSetup, TheDemoBannerDoesNotHoldTheFlight)
{
    GameInfoState.PauseBits |= 0x2000000;
    const int32_t z = Heroes[0].model_engine->position.z;
    run(20);
    EXPECT_GT(Heroes[0].model_engine->position.z, z + 1000);
}

// Only the cheat flag 8 ends the fight in the flight: the fight is over, the boss bursts, and
// the engine's winner rule makes hero 0 the winner, who stops the flight (action 50).
TEST_F(K7ZSetup, TheEndCheatWinsTheFlight)
{
    run(5);
    EXPECT_FALSE(BossState.status & 0x8000);
    GameInfoState.CheatFlags |= 8;
    run(5);
    EXPECT_TRUE(BossState.status & 0x8000);
    EXPECT_EQ(K7ZBossNas, nullptr);
    for (int i = 0; i < 30 && Heroes[0].action != QXV_ACT_WINNER; i++)
        run(1);
    EXPECT_TRUE(Heroes[0].status & HERO_WINNER);
    EXPECT_EQ(Heroes[0].action, QXV_ACT_WINNER);
    EXPECT_EQ(QXVSpeedScale, 0);
    GameInfoState.CheatFlags = 0;
}

} // namespace k7ztest
