// The tank levels over damaged data a mod could ship: their map scenes, the mode's props' models
// (effects, guns, boats, totem) and a hero model of the mode cut short, with bytes changed,
// filled with random bytes, or with words set to edge counts and offsets; and maps whose
// markers lie at the ends of 32 bits. Every run either doesn't start or plays on; none reads
// outside its data (the sanitizer build checks).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/level_fixture.h"
#include "game/modes/shared/damage_fixture.h"
#include "game/modes/tank/tank.h"
#include "game/shell/gameinfo.h"
#include "platform/data/archive.h"

namespace tanktest {

namespace {

using damagetest::Bank;
using damagetest::damage;
using damagetest::Rng;

using TankFuzz = damagetest::Damaged<leveltest::ModeLevel>;

constexpr int32_t MapEntries[9] = {46, 47, 48, 49, 50, 51, 52, 53, 54};
constexpr int32_t PropEntries[4] = {55, 56, 60, 61};

} // namespace

TEST_F(TankFuzz, DamagedScenesPropsAndHeroesLoadOrAreRefusedAndRunOn)
{
    int started = 0;
    for (uint32_t seed = 1; seed <= 48; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Rng r{seed * 2654435761u};
        const int16_t level = (int16_t)(5 + r.below(4));
        const bool crystal = r.below(2) == 0;
        const int32_t map_row = Bank[MapEntries[level - 5 + (crystal ? 5 : 0)]].model;
        const uint32_t pick = r.below(4);
        if (pick != 1)
            replace(map_row, damage(own(map_row), r));
        if (pick != 0) {
            const int32_t prop = Bank[PropEntries[r.below(4)]].model;
            replace(prop, damage(own(prop), r));
        }
        if (pick == 3) {
            const int32_t hero = Bank[62 + r.below(8)].model;
            replace(hero, damage(own(hero), r));
        }
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = 1;
        testing::internal::CaptureStdout();
        if (start(level, crystal ? 0x80 : 0)) {
            started++;
            run(600);
        }
        testing::internal::GetCapturedStdout();
        TearDown();
        SetUp();
    }
    EXPECT_GT(started, 0) << "no damaged level started: the runs test nothing";
}

// Long enough for the arenas' props to come out (METAL FOX's pillars, the pick-ups, JUNGLE
// FOX's totem in the crystal challenge) and for the boss tank to rise with its turrets, over a
// damaged scene or a damaged model of the mode's props, boss tank or brothers.
TEST_F(TankFuzz, DamagedPropsAndTheBossLevelRunOnPastTheirObjectsComingOut)
{
    constexpr int32_t Props[7] = {55, 56, 57, 58, 59, 60, 61};
    int started = 0;
    for (uint32_t seed = 1; seed <= 20; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Rng r{seed * 40503u + 17};
        const int16_t level = (int16_t)(5 + r.below(5));
        const bool crystal = level < 9 && r.below(2) == 0;
        if (r.below(3) == 0) {
            const int32_t map_row = Bank[MapEntries[level - 5 + (crystal ? 5 : 0)]].model;
            replace(map_row, damage(own(map_row), r));
        } else {
            const int32_t prop = Bank[Props[r.below(7)]].model;
            replace(prop, damage(own(prop), r));
        }
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = 1;
        testing::internal::CaptureStdout();
        if (start(level, crystal ? 0x80 : 0)) {
            started++;
            run(1200);
        }
        testing::internal::GetCapturedStdout();
        TearDown();
        SetUp();
    }
    EXPECT_GT(started, 0) << "no damaged level started: the runs test nothing";
}

// Markers at the ends of 32 bits: the tanks are held to the arena from their first step, and
// the rocks and generators made there run on.
TEST_F(TankFuzz, MarkersFarOutsideTheArenaRunOn)
{
    const struct {
        int32_t x, z;
    } cases[] = {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {0x7FFFFF00, 0x7FFFFF00}, {-2400, 2400}};
    for (const auto &c : cases) {
        // The heroes' four starts and the map's triggers (a generator on SWAMP, DESERT and
        // JUNGLE FOX, two rocks on DESERT and JUNGLE FOX), all moved.
        const int32_t markers[4] = {5, 7, 7, 4};
        for (const int16_t level : {5, 6, 7, 8}) {
            SCOPED_TRACE(testing::Message() << "level " << level << " markers at " << c.x << ", " << c.z);
            const int32_t row = Bank[MapEntries[level - 5]].model;
            std::vector<uint8_t> f = own(row);
            const int32_t count = damagetest::move_markers(f, c.x, c.z);
            ASSERT_EQ(count, markers[level - 5]) << "the tank map's markers not found";
            replace(row, f);
            for (int h = 0; h < 4; h++)
                GameInfoState.CpuPlayers[h] = 1;
            ASSERT_TRUE(start(level, 0));
            run(300);
            for (int h = 0; h < 4; h++)
                if (const EngineRecord *e = Heroes[h].model_engine) {
                    EXPECT_GE(e->position.x, 256) << "hero " << h;
                    EXPECT_LE(e->position.x, TankArenaMaxX) << "hero " << h;
                    EXPECT_GE(e->position.z, 256) << "hero " << h;
                    EXPECT_LE(e->position.z, TankArenaMaxZ) << "hero " << h;
                }
            TearDown();
            SetUp();
        }
    }
}

} // namespace tanktest
