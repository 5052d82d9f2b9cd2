// Level 4 loaded from the test archive: the fight's set-up (the boss made at map point 2, the
// floor's tiles read from the map's pieces, the boss-fight game kinds, heroes 2 and 3 out of
// the level), a run in which the plan's first stomp starts the ripple, and a fight decided as
// its hero falls that still ends and leaves for the room.
#include <gtest/gtest.h>

#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level/levelload.h"
#include "game/shell/process.h"
#include "sound/sound.h"
#include "game/objects/anim.h"
#include "game/level_fixture.h"
#include "game/modes/firstboss/mokko.h"
#include "game/objects/trigger.h"
#include "game/shell/gameinfo.h"

namespace mokkotest {

struct MokkoLevel : leveltest::ModeLevel {};

TEST_F(MokkoLevel, TheFightIsSetUpAndThePlanStarts)
{
    load(MOKKO_LEVEL);
    ASSERT_NE(MokkoBoss.object, nullptr) << "the boss is made at init";
    ASSERT_NE(MokkoBoss.engine, nullptr);
    EXPECT_EQ(MokkoBoss.engine->position.x, MapPoints[2].x);
    EXPECT_EQ(MokkoBoss.engine->position.z, MapPoints[2].z);
    EXPECT_EQ(BossState.health, 20);
    EXPECT_EQ(GameInfoState.GameKind & 0x0900, 0x0900);
    EXPECT_EQ(GameInfoState.LevelHeroes[2], 9);
    EXPECT_EQ(GameInfoState.LevelHeroes[3], 9);
    int32_t tiles = 0;
    for (int32_t c = 0; c < 8; c++)
        for (int32_t r = 0; r < 8; r++)
            if (MokkoTiles[c][r].piece) {
                tiles++;
                EXPECT_LE(c, 6);
                EXPECT_GE(r, 1);
            }
    EXPECT_EQ(tiles, 49) << "the 7 x 7 floor of the test arena's tiles";
    EXPECT_EQ(MokkoMaxCrates[0], 0) << "no crate before the plan lets them in";
    int32_t waves = 0;
    for (int32_t i = 0; i < 900 && !waves; i++) {
        run(1);
        waves = MokkoWaveFlag != 0;
    }
    EXPECT_TRUE(waves) << "the first stomp starts the ripple";
    EXPECT_GE(MokkoAttackPos, 4) << "the plan has moved past its wait and stomp";
}

// The finishing column comes down while the hero's dying sequence runs (its last health gone):
// the winner rule names the falling hero the winner (0x800), the hero takes its win rather than
// end in the dead action, its victory finishes the round (bit 0), the fight counts as beaten and
// the level is left for the warp room.
TEST_F(MokkoLevel, AFightDecidedAsItsHeroFallsEndsInTheRoom)
{
    load(MOKKO_LEVEL);
    humans();
    ASSERT_NE(MokkoBoss.object, nullptr);
    ASSERT_NE(MokkoBoss.engine, nullptr);
    MokkoBossCount = MOKKO_DEFEATED; // the boss stands still; the test calls its column
    BossState.health = 5;
    HeroSlot &h = Heroes[0];
    h.health = 0;
    SetHeroAction(0, HeroActHit);
    for (int i = 0; i < 60 && h.sequence != 24; i++)
        run(1);
    ASSERT_EQ(h.sequence, 24) << "the hit's end starts the dying sequence";
    const EngineRecord *boss = MokkoBoss.engine;
    NasObject *column = CreateNAS(boss->position.x, boss->position.y - 2048, boss->position.z, MOKKO_COLUMN_TYPE,
                                  NAS_CREATE_DEFAULT);
    ASSERT_NE(column, nullptr);
    AppendExtension(MokkoBoss.object, column);
    for (int i = 0; i < 30 && !(GameInfoState.ExitFlags & 0x800); i++)
        run(1);
    ASSERT_TRUE(GameInfoState.ExitFlags & 0x800) << "the column decides the fight";
    EXPECT_TRUE(h.status & HERO_WINNER) << "for the falling hero";
    for (int i = 0; i < 600 && !(GameInfoState.ExitFlags & 1); i++)
        run(1);
    EXPECT_EQ(h.action, HeroActWinner) << "expected the winner's action, got " << h.action;
    ASSERT_TRUE(GameInfoState.ExitFlags & 1) << "expected the decided round to finish, exit flags "
                                             << GameInfoState.ExitFlags;
    for (int i = 0; i < 900 && ProcessControl.current != &LevelLoadProcess; i++)
        play_step();
    ASSERT_EQ(ProcessControl.current, &LevelLoadProcess) << "the level ends";
    EXPECT_GE(GameInfoState.LevelNumber, 33) << "into a warp room";
    EXPECT_LE(GameInfoState.LevelNumber, 37) << "into a warp room";
    EXPECT_EQ(GameInfoState.BossesBeaten[MOKKO_LEVEL], 1) << "the boss counts as beaten";
}

// The floor cover's looping voice plays on the fight's own engine (a copy of the engine
// template): it starts as the cover rises and is stopped once the sinking cover is under 512.
TEST_F(MokkoLevel, TheCoversVoicePlaysOnTheFightsOwnEngine)
{
    load(MOKKO_LEVEL);
    ASSERT_NE(MokkoFloorObj, nullptr) << "the test arena has a cover";
    EXPECT_EQ(MokkoSfxEngine.sound_voice, nullptr) << "no voice before the cover rises";
    MokkoFloorTimer = 1;
    MokkoUpdateFloor();
    ASSERT_NE(MokkoSfxEngine.sound_voice, nullptr) << "the rising cover's voice";
    EXPECT_EQ(((SfxInstance *)MokkoSfxEngine.sound_voice)->owner, (SfxInstance **)&MokkoSfxEngine.sound_voice);
    for (int i = 0; i < 40; i++)
        MokkoUpdateFloor();
    MokkoFloorTimer = 0;
    int frames = 0;
    while (MokkoSfxEngine.sound_voice && frames < 40) {
        MokkoUpdateFloor();
        frames++;
    }
    EXPECT_EQ(MokkoSfxEngine.sound_voice, nullptr) << "stopped as the cover sinks";
    EXPECT_EQ(frames, 12) << "4096 less 320 a frame is under 512 on the 12th";
}

} // namespace mokkotest
