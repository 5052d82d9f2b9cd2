// A round played again on a level that stays loaded (a replay, as the level framework starts
// it): the mode's per-round state, the space floor, the computer players' tuning and the
// hazards start as on the first round.
#include "plom_fixture.h"
#include "game/hero/heroai.h"
#include "game/level/level.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

namespace plomtest {

namespace {

using PlomReplay = PlomLevel;

int holes()
{
    int n = 0;
    for (auto &column : PlomSpaceTiles)
        for (PlomSpaceTile &t : column)
            n += t.flags & 1;
    return n;
}

TEST_F(PlomReplay, SpaceFloorIsWholeAgain)
{
    load(PLOM_SPACE);
    const int before = holes();
    PlomSpaceTile *broken = nullptr;
    int bi = 0, bj = 0;
    for (int i = 0; i < 8 && !broken; i++)
        for (int j = 0; j < 8 && !broken; j++)
            if (!(PlomSpaceTiles[i][j].flags & 1) && PlomSpaceTiles[i][j].floor) {
                broken = &PlomSpaceTiles[i][j];
                bi = i;
                bj = j;
            }
    ASSERT_NE(broken, nullptr);
    PlomSpaceBreakTile(512 * bi - 2048 + 256, World_floor_level, 512 * bj - 2048 + 256, 0, 0, CRATE_TOUCHY);
    ASSERT_EQ(holes(), before + 1);
    run(2);
    InitialiseLevel();
    EXPECT_EQ(holes(), before) << "expected " << before << " holes after the replay, got " << holes();
    ASSERT_NE(PlomSpaceTiles[bi][bj].floor, nullptr);
    EXPECT_TRUE(PlomSpaceTiles[bi][bj].floor->flags & SUB_VISIBLE) << "the broken tile's piece stays hidden";
    EXPECT_NE(PlomSpaceTiles[bi][bj].frame, 0);
    run(30);
    EXPECT_EQ(holes(), before);
}

TEST_F(PlomReplay, GangUpTuningAndVictimAreForgotten)
{
    load(PLOM_JUNGLE);
    int16_t first[4][3];
    std::memcpy(first, AiPlayerSkill, sizeof first);
    for (int h = 0; h < 4; h++) {
        AiPlayerSkill[h][0] = 26;
        AiPlayerSkill[h][2] = 16;
    }
    AiPlayerSkill[2][0] = 8;
    AiPlayerSkill[2][2] = 48;
    PlomAIVictim = 2;
    InitialiseLevel();
    EXPECT_EQ(PlomAIVictim, -1);
    for (int h = 0; h < 4; h++)
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(AiPlayerSkill[h][k], first[h][k]) << "hero " << h << " word " << k;
}

TEST_F(PlomReplay, DrainsEdgeCratesAndTheirListStartEmpty)
{
    load(PLOM_DRAINS);
    for (int i = 0; i < 200 && !PlomCrateList; i++)
        run(1);
    ASSERT_NE(PlomCrateList, nullptr) << "no edge crates in 200 steps";
    InitialiseLevel();
    EXPECT_EQ(PlomCrateList, nullptr);
    for (NasObject *o : PlomDrainsEdges)
        EXPECT_EQ(o, nullptr);
    run(200);
    EXPECT_NE(PlomCrateList, nullptr);
}

TEST_F(PlomReplay, SnowPenguinIsTheNewOne)
{
    load(PLOM_SNOW);
    InitialiseLevel();
    ASSERT_NE(PlomPenguinEng, nullptr);
    ASSERT_NE(PlomPenguinObj, nullptr);
    bool found = false;
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        found |= crate_data(o) == PlomPenguinObj;
    EXPECT_TRUE(found) << "the penguin's record is not a live object's";
    run(60);
}

TEST_F(PlomReplay, JungleCrystalTumblerTimerStartsAgain)
{
    load(PLOM_JUNGLE, 0x80);
    run(40);
    InitialiseLevel();
    EXPECT_EQ(PlomTumblerTimer, 150);
    run(200);
}

// The fuse's tick on a crate's own voice and the anvil's tick on the mode's sound owner: a
// replay ends them, so that no effect keeps playing with its owner's slot in an object of the
// round before (its end would clear that slot in whatever the heap holds now) and a new anvil
// tick is the one its owner stops.
TEST_F(PlomReplay, RoundSoundsEndWithTheRound)
{
    load(PLOM_JUNGLE);
    const uint8_t fuse = SfxTable[1008][1], anvil = SfxTable[1106][1];
    SfxTable[1008][1] = SfxTable[1106][1] = 0; // sounds "loaded" for the two
    NasObject *crate = crate_at(0, 0, CRATE_FUSED);
    ASSERT_NE(crate, nullptr);
    SfxInstance **crate_slot = (SfxInstance **)&crate->first_engine->sound_voice;
    ASSERT_NE(PlaySfx(1008, crate_slot, nullptr, 4096, 7680, 0), nullptr);
    ASSERT_NE(PlaySfx(1106, (SfxInstance **)&PlomSfxEngine.sound_voice, nullptr, 4096, 7680, 0), nullptr);
    run(1);
    InitialiseLevel();
    int left = 0;
    for (SfxInstance *s = SfxVoicePool.active_head; s; s = s->next)
        left += s->sound == 1008 || s->sound == 1106;
    EXPECT_EQ(left, 0) << "expected no effect of the round before, got " << left;
    SfxInstance *tick = PlaySfx(1106, (SfxInstance **)&PlomSfxEngine.sound_voice, nullptr, 4096, 7680, 0);
    ASSERT_NE(tick, nullptr);
    StopSfx((SfxInstance *)PlomSfxEngine.sound_voice);
    left = 0;
    for (SfxInstance *s = SfxVoicePool.active_head; s; s = s->next)
        left += s->sound == 1106;
    EXPECT_EQ(left, 0) << "the new round's anvil tick can't be stopped through its owner";
    sfx_delete_all();
    SfxTable[1008][1] = fuse;
    SfxTable[1106][1] = anvil;
}

// Round after round on one arena (a match of several rounds): the pieces the last round's
// objects drew with go back to the sub-object pool, so the heroes of every later round have
// their models and the pool holds as much as after the first replay.
TEST_F(PlomReplay, EveryLaterRoundHasItsHeroesAndPieces)
{
    load(PLOM_SNOW);
    for (int p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    int32_t first = -1;
    for (int round = 1; round <= 4; round++) {
        run(300);
        InitialiseLevel();
        if (round == 1)
            first = SubPoolFree;
        for (int h = 0; h < 4; h++) {
            EXPECT_NE(Heroes[h].model_engine, nullptr) << "round " << round + 1 << ", hero " << h;
            EXPECT_NE(Heroes[h].motion, nullptr) << "round " << round + 1 << ", hero " << h;
        }
        EXPECT_EQ(SubPoolFree, first) << "round " << round + 1 << ": expected " << first << " pieces free, got "
                                      << SubPoolFree;
    }
}

} // namespace

} // namespace plomtest
