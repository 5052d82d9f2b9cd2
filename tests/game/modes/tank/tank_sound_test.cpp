// Every sound a tank level plays has a tone once the level is loaded from the test archive: the
// mode's own on every arena, and each arena's: the helicopters' (but on METAL FOX and the boss
// level), DESERT FOX's periscope, JUNGLE FOX's totem and its ambience (the start and the birds),
// METAL FOX's pillars and the boss tank's.
#include <gtest/gtest.h>

#include <vector>

#include "game/level_fixture.h"
#include "sound/sound.h"

namespace {

using TankSounds = leveltest::ModeLevel;

TEST_F(TankSounds, EachLevelsSoundsAreInItsBanks)
{
    const std::vector<int> every = {1209, 1210, 1211, 1212, 1213, 1257, 1258, 1259};
    struct Case {
        int16_t level;
        std::vector<int> own;
    } cases[] = {
        {5, {1270, 1295}},
        {6, {1270, 1276}},
        {7, {1270, 1282, 1283, 1284, 1285, 1287, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027}},
        {8, {1281}},
        {9, {600, 601, 602, 603, 604, 605, 606, 608, 609, 1314}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        load(c.level, 0);
        std::vector<int> sounds = every;
        sounds.insert(sounds.end(), c.own.begin(), c.own.end());
        for (int n : sounds) {
            ASSERT_GE(n, 0);
            ASSERT_LT(n, SFX_SOUNDS);
            EXPECT_NE(SfxTable[n][1], 0xFF) << "sound " << n << " has no tone";
        }
        TearDown();
        SetUp();
    }
}

} // namespace

namespace {

// JUNGLE FOX's ambience is installed with the round and its start sound heard.
TEST_F(TankSounds, JungleFoxsAmbienceStartsWithTheRound)
{
    load(7, 0);
    bool start = false;
    for (int f = 0; f < 30 && !start; f++) {
        for (SfxInstance *s = SfxVoicePool.active_head; s; s = s->next)
            start |= s->sound == 1020;
        run(1);
    }
    EXPECT_TRUE(start) << "the ambience's start sound never played";
}

} // namespace
