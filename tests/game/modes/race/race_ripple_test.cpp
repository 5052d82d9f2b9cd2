// The water ripples worked out by hand: the ring widens by 1152 (the inner ring 576) a frame to
// at most 16384 with its scale 1024 more, fades by 400 (200) a frame and goes once the fade
// passes 4094: after 11 frames (the inner ring 21).
#include <gtest/gtest.h>

#include "game/modes/race/race.h"
#include "game/objects/naslist.h"
#include "race_fixture.h"
#include "render/layer/subobject.h"

namespace racetest {

using RaceRipples = RaceLevel;

TEST_F(RaceRipples, AWideningFadingRing)
{
    race(RACE_LEVEL_WATER);
    park();
    struct Case {
        uint32_t type;
        int32_t frames;   // frames stepped
        bool alive;
        int32_t scale, cue; // after them
    } cases[] = {
        {RACE_RIPPLE_TYPE, 0, true, 1024, 0},
        {RACE_RIPPLE_TYPE, 1, true, 2176, 400},
        {RACE_RIPPLE_TYPE, 10, true, 12544, 4000},
        {RACE_RIPPLE_TYPE, 11, false, 0, 0},
        {RACE_INNER_RIPPLE_TYPE, 1, true, 1600, 200},
        {RACE_INNER_RIPPLE_TYPE, 20, true, 12544, 4000},
        {RACE_INNER_RIPPLE_TYPE, 21, false, 0, 0},
    };
    for (const Case &c : cases) {
        NasObject *o = CreateNAS(500, -256, 1500, c.type, NAS_CREATE_DEFAULT);
        ASSERT_NE(o, nullptr);
        for (int i = 0; i < c.frames && (o->status & NAS_ALIVE); i++)
            o->update(o);
        EXPECT_EQ((o->status & NAS_ALIVE) != 0, c.alive) << std::hex << c.type << std::dec << " " << c.frames;
        if (!c.alive || !(o->status & NAS_ALIVE))
            continue;
        EngineRecord *e = o->first_engine;
        EXPECT_EQ(e->first_sub->frame, 0x2018);
        EXPECT_EQ(e->rs.scale.x, c.scale) << c.frames;
        EXPECT_EQ(e->rs.scale.z, c.scale) << c.frames;
        EXPECT_EQ(e->first_sub->cue, c.cue) << c.frames;
        KillNAS(o);
    }
}

TEST_F(RaceRipples, TheRingStopsWideningAt16384)
{
    race(RACE_LEVEL_WATER);
    park();
    // 1152 a frame passes 16384 on frame 15 (14 frames make 16128); the ring would be gone by
    // then, so its fade is held back.
    NasObject *o = CreateNAS(0, -256, 1500, RACE_RIPPLE_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    int32_t *words = (int32_t *)((uint8_t *)o->data_ext + sizeof(NasExtension));
    for (int i = 0; i < 15; i++) {
        words[2] = 0; // the fade
        o->update(o);
    }
    EXPECT_EQ(o->first_engine->rs.scale.x, 16384 + 1024);
    KillNAS(o);
}

} // namespace racetest
