// Levels 14 to 17 over damaged data a mod could ship: their map scenes and the mode's ball,
// board and boss models, the ball set's texture file and the heroes' figures cut short, with
// bytes changed, filled with random bytes, or with words set to edge counts and offsets; and a
// map whose markers lie at the ends of 32 bits. Every
// run either doesn't start or plays on; none reads outside its data (the sanitizer build
// checks).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ark_fixture.h"
#include "game/modes/ball/ball_premap.inc"
#include "game/modes/shared/damage_fixture.h"
#include "platform/data/archive.h"

namespace arktest {

namespace {

using damagetest::Bank;
using damagetest::damage;
using damagetest::Edge32;
using damagetest::put32;
using damagetest::Rng;

using ArkFuzz = damagetest::Damaged<ArkLevel>;

} // namespace

TEST_F(ArkFuzz, DamagedScenesAndModelsLoadOrAreRefusedAndRunOn)
{
    const int16_t models[3] = {ArkModelSet, ArkBoardSet, ArkVobbSet};
    const int started = damaged_starts(
        48, 600,
        [&](uint32_t, Rng &r) {
            const int16_t level = (int16_t)(14 + r.below(4));
            const bool crystal = r.below(2) == 0;
            const int32_t map_row = Bank[ArkMapEntries[(level - 14) + (crystal ? 4 : 0)]].model;
            const bool map = r.below(3) != 0;
            if (map)
                replace(map_row, damage(own(map_row), r));
            if (!map || r.below(2)) {
                const int32_t row = Bank[models[r.below(3)]].model;
                replace(row, damage(own(row), r));
            }
            return damagetest::Start{level, (uint16_t)(crystal ? 0x80 : 0x01)};
        },
        [] {
            for (int h = 0; h < 4; h++)
                GameInfoState.CpuPlayers[h] = 1;
        });
    EXPECT_GT(started, 0) << "no damaged level started: the runs test nothing";
}

// The files the mode reads besides its scenes and models: the ball set's texture file (whose
// animation table the level's update steps every frame) and the heroes' figures (entries 114
// to 121, whose named points and boxes the heroes take from their bodies), damaged as above.
TEST_F(ArkFuzz, DamagedTexturesAndFiguresLoadOrAreRefusedAndRunOn)
{
    const int started = damaged_starts(
        40, 600,
        [&](uint32_t, Rng &r) {
            if (r.below(2)) {
                const int32_t row = Bank[ArkModelSet].texture;
                replace(row, damage(own(row), r));
            }
            for (uint32_t k = r.below(3) + 1; k; k--) {
                const int32_t row = Bank[114 + r.below(8)].model;
                replace(row, damage(own(row), r));
            }
            return damagetest::Start{(int16_t)(14 + r.below(4)), (uint16_t)0x01};
        },
        [] {
            for (int h = 0; h < 4; h++)
                GameInfoState.CpuPlayers[h] = 1;
        });
    EXPECT_GT(started, 0) << "no damaged level started: the runs test nothing";
}

// Markers at the ends of 32 bits: the pick-ups' posts and the heroes' starts come from the
// mode's own tables, and the round plays on.
TEST_F(ArkFuzz, MarkersFarOutsideTheArenaRunOn)
{
    const struct {
        int32_t x, z;
    } cases[] = {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {0x7FFFFF00, 0x7FFFFF00}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "markers at " << c.x << ", " << c.z);
        const int32_t row = Bank[ArkMapEntries[2]].model;
        std::vector<uint8_t> f = own(row);
        const int32_t count = damagetest::move_markers(f, c.x, c.z);
        ASSERT_EQ(count, 8) << "the boss arena's markers not found";
        replace(row, f);
        ASSERT_TRUE(start(16, 0x01));
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = 1;
        run(900);
        for (int h = 0; h < 4; h++) {
            const LongVector &p = Heroes[h].model_engine->position;
            EXPECT_LE(std::abs((int64_t)p.x), 2176) << "hero " << h;
            EXPECT_LE(std::abs((int64_t)p.z), 2176) << "hero " << h;
        }
        TearDown();
        SetUp();
    }
}

} // namespace arktest
