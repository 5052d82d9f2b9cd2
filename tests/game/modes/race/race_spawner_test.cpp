// The two pick-up spawners' pacing, worked out by hand: the boost spawner's count-down holds
// while the boost pick-ups on the track make 6 with 3, 2 or 1 by the race's time (so at most 3
// lie there in the first 30 seconds, 4 until 60 and 5 after), and the weapon spawner's while
// the weapons in play (on the track or held) are 2 in the first minute and 3 after; a spawner
// whose count reaches 0 makes its pick-up and waits 30 frames again.
#include <gtest/gtest.h>

#include "game/modes/race/race.h"
#include "game/objects/naslist.h"
#include "race_fixture.h"

namespace racetest {

namespace {

constexpr int32_t BOOST = 3, MISSILE = 0, SHIELD = 5;

NasObject *pickup(int32_t kind, int32_t slot)
{
    const int32_t angle = 256 * slot;
    NasObject *o = CreateNAS(table_sin(angle) * 2200 / 4096, 0, table_cos(angle) * 2200 / 4096, RACE_PICKUP_TYPE,
                             NAS_CREATE_DEFAULT);
    if (!o)
        return nullptr;
    int32_t *words = (int32_t *)((uint8_t *)o->data_ext + sizeof(NasExtension));
    words[6] = kind; // the record's kind, then its slot
    words[7] = slot;
    RacePickupSlots[slot].taken = 1;
    return o;
}

int count_kind(int32_t kind)
{
    int n = 0;
    for (NasObject *o = RacePickups; o; o = o->group_next)
        n += race_pickup_kind(o) == kind;
    return n;
}

} // namespace

struct RaceSpawners : RaceLevel {
    // A bare TOXIC DASH past the start delay, the slots filled as on the spawners' first run.
    void SetUp() override
    {
        RaceLevel::SetUp();
        race(RACE_LEVEL_TOXIC);
        park();
        RaceStartDelay = -1;
        RacePickupTimer = 1;
        RaceTagTimer = 0;
        for (int32_t i = 0; i < 16; i++)
            RacePickupSlots[i] = {256 * i, i == 2};
    }
};

TEST_F(RaceSpawners, TheBoostSpawnersPace)
{
    struct Case {
        int32_t timer, boosts, count_before;
        int32_t count_after, boosts_after;
    } cases[] = {
        {1, 3, 5, 5, 3},       // 3 + 3: held
        {900, 2, 5, 4, 2},     // 2 + 3: counting
        {900, 3, 5, 5, 3},
        {901, 3, 5, 4, 3},     // a minute's second half: 3 + 2 counts on
        {901, 4, 5, 5, 4},
        {1800, 4, 5, 5, 4},
        {1801, 4, 5, 4, 4},    // after a minute: 4 + 1 counts on
        {1801, 5, 5, 5, 5},
        {1, 0, 1, 30, 1},      // the count reaches 0: a boost pick-up, 30 frames to the next
    };
    for (const Case &c : cases) {
        park();
        RaceTimer = c.timer;
        for (int32_t i = 0; i < c.boosts; i++)
            ASSERT_NE(pickup(BOOST, 4 + 2 * i), nullptr);
        RacePickupCount = c.count_before;
        RacePickupMaster();
        EXPECT_EQ(RacePickupCount, c.count_after) << "time " << c.timer << ", " << c.boosts << " boosts: expected count "
                                                  << c.count_after << ", got " << RacePickupCount;
        EXPECT_EQ(count_kind(BOOST), c.boosts_after) << "time " << c.timer << ", " << c.boosts << " boosts";
        for (int32_t i = 0; i < 16; i++)
            RacePickupSlots[i].taken = i == 2;
    }
    // Before the start delay has run out nothing counts.
    park();
    RaceStartDelay = 0;
    RaceTimer = 100;
    RacePickupCount = 5;
    RacePickupMaster();
    EXPECT_EQ(RacePickupCount, 5);
}

TEST_F(RaceSpawners, TheWeaponSpawnersPace)
{
    struct Case {
        int32_t timer, on_track, held, count_before;
        int32_t count_after, made;
    } cases[] = {
        {1, 1, 1, 5, 5, 0},       // two in play in the first minute: held
        {1800, 1, 0, 5, 4, 0},    // one missing: counting
        {1801, 2, 0, 5, 4, 0},    // three after it
        {1801, 2, 1, 5, 5, 0},
        {1801, 3, 1, 5, 4, 0},    // one too many counts down too, and makes nothing
        {1801, 0, 0, 1, 30, 1},   // three missing, the count at 0: one made, 30 frames to the next
        {1, 0, 2, 1, 1, 0},       // the held weapons count: nothing missing, held at 1
    };
    for (const Case &c : cases) {
        park();
        RaceTimer = c.timer;
        for (int32_t i = 0; i < c.on_track; i++)
            ASSERT_NE(pickup(i % 2 ? MISSILE : SHIELD, 4 + 2 * i), nullptr);
        for (int32_t h = 0; h < c.held; h++)
            race_ext(h)->items = h % 2 ? RACE_ITEM_SHIELD : RACE_ITEM_MISSILE;
        RacePickupHeroCount = c.count_before;
        RacePickupRespawn();
        EXPECT_EQ(RacePickupHeroCount, c.count_after) << "time " << c.timer << ", " << c.on_track << " on the track, "
                                                      << c.held << " held: expected count " << c.count_after << ", got "
                                                      << RacePickupHeroCount;
        const int32_t on_track = count_kind(MISSILE) + count_kind(SHIELD);
        EXPECT_EQ(on_track, c.on_track + c.made) << "time " << c.timer << ": expected " << c.made << " made";
        // TOXIC DASH's weapon pick-ups are shields, at 2200 to 2299 from the centre.
        if (c.made)
            for (NasObject *o = RacePickups; o; o = o->group_next)
                if (race_pickup_kind(o) == SHIELD) {
                    const LongVector &p = o->first_engine->position;
                    const int64_t r2 = (int64_t)p.x * p.x + (int64_t)p.z * p.z;
                    EXPECT_TRUE(r2 >= 2190LL * 2190 && r2 < 2310LL * 2310) << p.x << " " << p.z;
                }
        for (int32_t i = 0; i < 16; i++)
            RacePickupSlots[i].taken = i == 2;
    }
}

} // namespace racetest
