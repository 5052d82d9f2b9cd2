// The boss-fight bot on the first boss fight's level (4) from the test archive: the crate it
// fetches, held for a while, given up after 150 ticks and then skipped for 600 (one crate given
// up at a time), and the crates it never fetches.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/level_fixture.h"
#include "game/hero/hero.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/firstboss/mokko_minion_local.h"
#include "game/modes/shared/crate.h"
#include "pc/autoplay/bossbot_state.h"
#include "pc/autoplay/bossbot_local.h"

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

// The last look before a step: it stops no step off the hero's own tile (a step within that
// tile enters nothing new), and on a slant it also looks at the tiles beside the one ahead,
// which the step may cross first.
TEST_F(MokkoCrates, TheLastLookLetsTheHeroLeaveItsTileAndStepsIntoNoPitOnASlant)
{
    static MokkoWaveRow wave[2] = {};
    const struct Case {
        const char *what;
        int32_t x, z;      // player 1, on tile (3, 3) (its centre is 0, 0)
        bool wave_down;    // a wave row coming down column 3 reaches tile (3, 3) in 2 steps
        int32_t pit_c, pit_r; // an open pit (-1: none)
        bool minion;       // a live minion at (1100, 1100), up and to the right
        int32_t buttons;
    } cases[] = {
        // Leaving for tile (2, 3) from the right half: 256 to the left is still its own tile.
        {"leaving from the far side of its tile", 200, 0, true, -1, -1, false, BOT_LEFT},
        {"leaving from the near side", -200, 0, true, -1, -1, false, BOT_LEFT},
        // Up and right toward the minion: ahead is tile (4, 4), beside it (4, 3) and (3, 4).
        {"a slant past an open pit beside the tile ahead", 100, 100, false, 4, 3, true, 0},
        {"the other one beside it", 100, 100, false, 3, 4, true, 0},
        {"a slant with the tiles round it shut", 100, 100, false, -1, -1, true, BOT_UP | BOT_RIGHT},
        {"a slant onto an open pit ahead", 100, 100, false, 4, 4, true, 0},
    };
    MokkoBoss.engine = Heroes[1].model_engine; // far off; the bot needs the boss there
    ASSERT_NE(MokkoBoss.engine, nullptr);
    MokkoBoss.engine->position = {0, 0, 3000};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (auto &column : MokkoTiles)
            for (MokkoTile &t : column) {
                t.pit = 0;
                t.step = 0;
            }
        if (c.pit_c >= 0) {
            MokkoTiles[c.pit_c][c.pit_r + 1].pit = MOKKO_PIT;
            MokkoTiles[c.pit_c][c.pit_r + 1].step = 5;
        }
        // Its current place is table row 6 (tile row 5), stepping one row down a step.
        wave[0] = MokkoWaveRow{3, 6, 6, 0, 0, -1, 3, 6, 4, 1};
        wave[1] = MokkoWaveRow{};
        MokkoFloorWaveCur = c.wave_down ? wave : nullptr;
        NasObject *m = nullptr;
        if (c.minion) {
            m = CreateMokkoMinion(1100, 0, 1100, 0);
            ASSERT_NE(m, nullptr);
            mokko_minion_data(m)->state = MINION_FETCH;
        }
        Heroes[0].model_engine->position = {c.x, 0, c.z};
        Heroes[0].held_object = nullptr;
        MokkoBot = {};
        BotTicks = 1;
        EXPECT_EQ(bossbot_mokko(), c.buttons);
        if (m)
            KillNAS(m);
        MokkoInitMinionSlots();
    }
    MokkoFloorWaveCur = nullptr;
    MokkoBoss = {};
}

// A crate in flight that breaks where it comes down is fled when it lands within 768 of player 1
// (its blast hits every hero within 640 but its holder): one a minion threw, and one that falls
// with no holder (dropped by a struck minion or thrown up by the stomp); not player 1's own, nor
// a minion's that barely moves.
TEST_F(MokkoCrates, ACrateThatBreaksNearWhereItLandsIsFled)
{
    const struct Case {
        const char *what;
        int16_t holder;
        int16_t h_speed; // along heading 1024: toward -x
        int32_t buttons;
    } cases[] = {
        {"falling with no holder", -1, 0, BOT_LEFT},
        {"thrown by a minion", 21, 40, BOT_LEFT},
        {"a minion's, hardly moving", 21, 20, 0},
        {"player 1's own", 0, 0, 0},
    };
    MokkoBoss.engine = Heroes[1].model_engine; // far off; the bot needs the boss there
    ASSERT_NE(MokkoBoss.engine, nullptr);
    MokkoBoss.engine->position = {0, 0, 3000};
    MokkoFloorWaveCur = nullptr;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Player 1 on tile (3, 3); the crate 300 to its right and 200 up, coming down.
        Heroes[0].model_engine->position = {100, 0, 100};
        Heroes[0].held_object = nullptr;
        NasObject *o = CreateMKCrate(400, 0, 100, MOKKO_CRATE_KIND);
        ASSERT_NE(o, nullptr);
        CrateData *d = crate_data(o);
        MotionRecord *m = (MotionRecord *)FindExtension(o, EXT_MOTION);
        ASSERT_NE(m, nullptr);
        d->state = CS_FLYING;
        d->reacts = 0; // nothing to fetch
        d->holder = c.holder;
        o->first_engine->position = {400, -200, 100};
        o->first_engine->rs.angles.y = 1024;
        *m = MotionRecord{m->header, 0, 0, c.h_speed, 0, 0, 128, 0, 9, 0, 80, {}};
        MokkoBot = {};
        BotTicks = 1;
        EXPECT_EQ(bossbot_mokko(), c.buttons);
        KillNAS(o);
    }
    MokkoBoss = {};
}

} // namespace
