// The boss-fight bot on the first boss fight's level (4) from the test archive: the crate it
// fetches, held for a while, given up after 150 ticks and then skipped for 600 (one crate given
// up at a time), and the crates it never fetches.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/level_fixture.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/shared/crate.h"
#include "game/shell/bossbot_state.h"
#include "pc/bossbot_local.h"

namespace {

struct MokkoCrates : leveltest::ModeLevel {
    void SetUp() override
    {
        ModeLevel::SetUp();
        humans();
        load(MOKKO_LEVEL);
        bare();
        MokkoBoss = {}; // ended with the rest: a new crate may take its place in the pool
        BotTicks = 0;
        MokkoBot = {};
    }
    void TearDown() override
    {
        BotTicks = 0;
        MokkoBot = {};
        ModeLevel::TearDown();
    }
    // A crate at rest that can be picked up.
    static NasObject *crate(int32_t x, int32_t z, int32_t kind = MOKKO_CRATE_KIND)
    {
        NasObject *o = CreateMKCrate(x, 0, z, kind);
        if (CrateData *d = crate_data(o)) {
            d->state = CS_REST;
            d->reacts |= REACT_GRAB;
        }
        return o;
    }
};

TEST_F(MokkoCrates, ACrateChosenFor150TicksIsSkippedForTheNext600)
{
    NasObject *nearer = crate(1000, 0);
    ASSERT_NE(nearer, nullptr);
    struct Want {
        uint32_t tick;
        NasObject *crate;
    };
    // Alone: chosen at tick 1, given up at 152 (151 ticks since), taken again at 752.
    const Want alone[] = {{1, nearer}, {91, nearer}, {151, nearer}, {152, nullptr}, {153, nullptr}, {751, nullptr},
                          {752, nearer}};
    size_t next = 0;
    for (uint32_t t = 1; t <= 752; t++) {
        BotTicks = t;
        NasObject *c = mokko_choose_crate(0, 0);
        if (next < std::size(alone) && t == alone[next].tick) {
            EXPECT_EQ(c, alone[next].crate) << "alone, tick " << t;
            next++;
        }
    }
    EXPECT_EQ(next, std::size(alone));

    // With a second, farther crate: the nearer one given up at 152, the farther one from 153 to 303;
    // giving that up frees the nearer one at once (only the last given up is skipped).
    BotTicks = 0;
    MokkoBot = {};
    NasObject *farther = crate(-1500, 300);
    ASSERT_NE(farther, nullptr);
    const Want two[] = {{1, nearer},   {152, nullptr}, {153, farther},     {303, farther},
                        {304, nullptr}, {305, nearer}, {455, nearer}, {456, nullptr}, {457, farther}};
    next = 0;
    for (uint32_t t = 1; t <= 457; t++) {
        BotTicks = t;
        NasObject *c = mokko_choose_crate(0, 0);
        if (next < std::size(two) && t == two[next].tick) {
            EXPECT_EQ(c, two[next].crate) << "two, tick " << t;
            next++;
        }
    }
    EXPECT_EQ(next, std::size(two));
}

TEST_F(MokkoCrates, FusedAndBurningCratesAndCratesThatCantBeTakenAreNeverFetched)
{
    const struct Case {
        const char *what;
        int32_t kind;
        bool grab;
        bool chosen;
    } cases[] = {{"a plain crate", MOKKO_CRATE_KIND, true, true},
                 {"fused", CRATE_FUSED, true, false},
                 {"burning", CRATE_BURNING, true, false},
                 {"not to be picked up", MOKKO_CRATE_KIND, false, false}};
    for (const Case &c : cases) {
        NasObject *o = crate(512, 512, c.kind);
        ASSERT_NE(o, nullptr) << c.what;
        if (!c.grab)
            crate_data(o)->reacts &= (uint16_t)~REACT_GRAB;
        MokkoBot = {};
        BotTicks = 1;
        EXPECT_EQ(mokko_choose_crate(0, 0), c.chosen ? o : nullptr) << c.what;
        KillNAS(o);
    }
}

} // namespace
