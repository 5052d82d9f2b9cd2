// The pogo heroes: a held direction starts a hop of one tile that lands on the tile centre and
// paints the tile; the hop's length in frames by character and at double speed; the choice
// between held directions; blocked tiles; the dazed hero's recovery and the crystal holder.
#include <gtest/gtest.h>

#include <string>

#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "pogo_fixture.h"

namespace pogotest {
namespace {

struct PogoHeroes : PogoLevel {
    void SetUp() override
    {
        PogoLevel::SetUp();
        open(10);
        humans();
        // The grid's own per-frame part: occupancy and timers, nothing spawned.
        LevelSpecs.Update = [] {
            PogoOccupancy();
            PogoTileTimers();
        };
        for (int h = 0; h < 4; h++)
            SetHeroAction(h, POGO_ACT_IDLE);
    }
    // Steps with the pad held until hero 0 is idle again after a hop; the hop's frames, or -1.
    static int hop(int held, int limit = 60)
    {
        int frames = 0, hopped = 0;
        for (int i = 0; i < limit; i++) {
            set_joypad(0, held);
            play_step();
            if (Heroes[0].action == POGO_ACT_HOP) {
                hopped = 1;
                frames++;
            } else if (hopped) {
                return frames;
            }
        }
        return hopped ? frames : -1;
    }
};

TEST_F(PogoHeroes, AHeldDirectionHopsOneTileOntoItsCentreAndPaintsIt)
{
    struct Case {
        const char *what;
        int held;
        Cell to;
    } cases[] = {
        {"right", POGO_PAD_RIGHT, {4, 3}},
        {"left", POGO_PAD_LEFT, {2, 3}},
        {"up: row + 1", POGO_PAD_UP, {3, 4}},
        {"down: row - 1", POGO_PAD_DOWN, {3, 2}},
        {"left and up: the later one", POGO_PAD_LEFT | POGO_PAD_UP, {3, 4}},
        {"right and down: the later one", POGO_PAD_RIGHT | POGO_PAD_DOWN, {3, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        put(0, 3, 3);
        SetHeroAction(0, POGO_ACT_IDLE);
        const int frames = hop(c.held);
        // Character 1: a hop of Mid = 17 frames.
        EXPECT_EQ(frames, Heroes[0].character == 8 ? 16 : 17);
        set_joypad(0, 0);
        play_step();
        const LongVector &p = Heroes[0].model_engine->position;
        EXPECT_EQ(p.x, c.to.c * 512 - 1792);
        EXPECT_EQ(p.z, c.to.r * 512 - 1792);
        EXPECT_EQ(pogo_tile(c.to.c, c.to.r).owner, 0);
        pogo_tile(c.to.c, c.to.r).owner = -1;
    }
}

TEST_F(PogoHeroes, AQuickHopTakesHalfTheFrames)
{
    put(0, 3, 3);
    PogoPlay[0].power = POWER_QUICK;
    PogoPlay[0].power_timer = 240;
    SetHeroAction(0, POGO_ACT_IDLE);
    // Frames 2, 4, ... 18: the landing at the ninth.
    EXPECT_EQ(hop(POGO_PAD_RIGHT, 14), 9);
    const LongVector &p = Heroes[0].model_engine->position;
    EXPECT_EQ(p.x & 511, 256);
    EXPECT_EQ(p.z, 3 * 512 - 1792);
    EXPECT_GE(pogo_column_of(p.x), 4);
}

TEST_F(PogoHeroes, NoHopOntoAnOccupiedTileOrOffTheFloor)
{
    put(1, 4, 3);
    put(0, 3, 3);
    SetHeroAction(0, POGO_ACT_IDLE);
    EXPECT_EQ(hop(POGO_PAD_RIGHT, 30), -1) << "hero 1 stands there";
    put(0, 7, 3);
    SetHeroAction(0, POGO_ACT_IDLE);
    EXPECT_EQ(hop(POGO_PAD_RIGHT, 30), -1) << "the floor's edge";
    EXPECT_EQ(Heroes[0].model_engine->position.x, 7 * 512 - 1792);
}

TEST_F(PogoHeroes, ADazedHeroRecoversAfter51FramesUnlessItHoldsTheCrystal)
{
    put(0, 3, 3);
    Heroes[0].status |= POGO_DAZED_BIT;
    play_step();
    EXPECT_EQ(Heroes[0].action, POGO_ACT_DAZED);
    int frames = 1;
    while (Heroes[0].action == POGO_ACT_DAZED && frames < 200) {
        play_step();
        frames++;
    }
    EXPECT_EQ(Heroes[0].action, POGO_ACT_IDLE);
    EXPECT_GE(frames, 51);
    EXPECT_LE(frames, 53);
    EXPECT_EQ(Heroes[0].status & POGO_DAZED_BIT, 0);
    PogoPlay[0].flags |= 1;
    run(120);
    EXPECT_EQ(Heroes[0].action, POGO_ACT_DAZED) << "the crystal holder stays dazed";
}

TEST_F(PogoHeroes, ARecoveredHeroWaitsOutItsBusyTimeBeforeItHops)
{
    // The dazed hero's busy time is renewed to 10 every frame and runs on after it recovers:
    // a direction held from the moment it is idle again takes it off only about 10 frames later.
    put(0, 3, 3);
    Heroes[0].status |= POGO_DAZED_BIT;
    play_step();
    for (int frames = 0; Heroes[0].action == POGO_ACT_DAZED && frames < 200; frames++)
        play_step();
    ASSERT_EQ(Heroes[0].action, POGO_ACT_IDLE);
    int wait = 0;
    while (Heroes[0].action != POGO_ACT_HOP && wait < 40) {
        set_joypad(0, POGO_PAD_RIGHT);
        play_step();
        wait++;
    }
    EXPECT_GE(wait, 9);
    EXPECT_LE(wait, 12);
}

TEST_F(PogoHeroes, ResultMarksLeadToTheEndActions)
{
    struct Case {
        uint16_t status;
        int action;
    } cases[] = {{0x200, POGO_ACT_WINNER}, {0x400, POGO_ACT_LOSER}, {0x100, POGO_ACT_TIED}};
    for (const Case &c : cases) {
        put(0, 3, 3);
        Heroes[0].status = c.status;
        SetHeroAction(0, POGO_ACT_IDLE);
        play_step();
        EXPECT_EQ(Heroes[0].action, c.action) << std::hex << c.status;
        Heroes[0].status = 0;
    }
}

// The landing clears the motion's extra word whatever action follows (the end actions' enters
// leave it as it is).
TEST_F(PogoHeroes, TheLandingClearsTheMotionsExtraWord)
{
    struct Case {
        uint16_t status;
        int action;
    } cases[] = {{0, POGO_ACT_IDLE}, {0x200, POGO_ACT_WINNER}, {0x400, POGO_ACT_LOSER}, {0x100, POGO_ACT_TIED}};
    for (const Case &c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.status));
        put(0, 3, 3);
        Heroes[0].status = 0;
        SetHeroAction(0, POGO_ACT_IDLE);
        for (int i = 0; i < 10 && Heroes[0].action != POGO_ACT_HOP; i++) {
            set_joypad(0, POGO_PAD_RIGHT);
            play_step();
        }
        ASSERT_EQ(Heroes[0].action, POGO_ACT_HOP);
        Heroes[0].motion->mode_word = 0x1234;
        Heroes[0].status = c.status;
        for (int i = 0; i < 30 && Heroes[0].action == POGO_ACT_HOP; i++) {
            set_joypad(0, 0);
            play_step();
        }
        EXPECT_EQ(Heroes[0].action, c.action);
        EXPECT_EQ(Heroes[0].motion->mode_word, 0);
        Heroes[0].status = 0;
    }
}

// The tazing's enter turns the wanted direction to the current one, and the model turns
// toward it (an eighth of the way a frame).
TEST_F(PogoHeroes, TazingKeepsTheCurrentDirection)
{
    struct Case {
        uint16_t current, wanted;
    } cases[] = {{1024, 0}, {3072, 2048}, {0, 1024}, {2048, 2048}};
    for (const Case &c : cases) {
        SCOPED_TRACE("current " + std::to_string(c.current) + " wanted " + std::to_string(c.wanted));
        put(0, 3, 3);
        SetHeroAction(0, POGO_ACT_IDLE);
        HeroMotion *m = Heroes[0].motion;
        m->facing_target = c.current;
        m->direction = c.wanted;
        SetHeroAction(0, POGO_ACT_TAZING);
        EXPECT_EQ(m->direction, c.current);
        EXPECT_EQ(m->facing_target, c.current);
    }
}

} // namespace
} // namespace pogotest
