// The missile's flight worked out by hand on the test tracks: 140 units a frame along its
// heading, a wall of line list 0 (on DOT DASH also list 2, the island's sides) within 150 on
// the lines' back side turns it back (the push leaves it 152 from the wall) with one of sounds
// 1630 to 1632, the third bounce bursts it with sound 1085, and at 3841 units or more from the
// centre it goes without a burst.
#include <gtest/gtest.h>

#include <string>

#include "game/modes/race/race.h"
#include "game/objects/naslist.h"
#include "race_fixture.h"
#include "sound/sound.h"
#include "tools/testdata/testdata.h"

namespace racetest {

namespace {

NasObject *first_missile()
{
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        if (ASTTable[o->type_index].type_id == RACE_MISSILE_TYPE)
            return o;
    return nullptr;
}

} // namespace

using RaceMissile = RaceLevel;

TEST_F(RaceMissile, WallBouncesAndRange)
{
    // Each missile is fired by hero 0 standing at (x, 0) with yaw `yaw` (heading along x: yaw
    // 3072 is +x, 1024 is -x); the other heroes stand well off its line. The walls of the test
    // tracks are the octagon of apothem TdRaceEdge (3000; its sides at x = +-3000 where z = 0)
    // and on DOT DASH the island of apothem TdRaceIsland (1150).
    struct Case {
        const char *name;
        int16_t level;
        int32_t x, yaw;
        int32_t frames;      // frames flown
        bool alive;          // after them
        int32_t at_x, bounces, yaw_after;
        int32_t sound_from, sound_to; // the last sound asked for then (-1 none)
    } cases[] = {
        // 2640, 2780: not yet within 150 of the wall at 3000.
        {"toward the outer wall", RACE_LEVEL_TOXIC, 2500, 3072, 2, true, 2780, 0, 3072, -1, -1},
        // 2920 is 80 from it: pushed to 3000 - 152, turned back.
        {"the first bounce", RACE_LEVEL_TOXIC, 2500, 3072, 3, true, 2848, 1, 1024, 1630, 1632},
        // 41 frames back across the track: 2848 - 41 x 140 = -2892, 108 from the far wall.
        {"the second bounce", RACE_LEVEL_TOXIC, 2500, 3072, 44, true, -2848, 2, 3072, 1630, 1632},
        {"just before the third", RACE_LEVEL_TOXIC, 2500, 3072, 84, true, 2752, 2, 3072, -1, -1},
        {"the third bursts it", RACE_LEVEL_TOXIC, 2500, 3072, 85, false, 0, 0, 0, 1085, 1085},
        // Outside the walls (the lines' back side is the track's): it flies on, 3640 and 3780,
        // and goes at 3920, past 3840, without a burst.
        {"outside the walls", RACE_LEVEL_TOXIC, 3500, 3072, 2, true, 3780, 0, 3072, -1, -1},
        {"past 3840 from the centre", RACE_LEVEL_TOXIC, 3500, 3072, 3, false, 0, 0, 0, -1, -1},
        // DOT DASH: 1360, then 1220 is 70 from the island's side at 1150: pushed out to 1302.
        {"the island on DOT DASH", RACE_LEVEL_DOT, 1500, 1024, 2, true, 1302, 1, 3072, 1630, 1632},
        // Elsewhere the island's sides are no wall: 1220, 1080, ... it crosses the centre.
        {"over the island elsewhere", RACE_LEVEL_TOXIC, 1500, 1024, 12, true, -180, 0, 1024, -1, -1},
    };
    for (const Case &c : cases) {
        TearDown();
        ModeLevel::SetUp();
        humans();
        race(c.level);
        park();
        place(0, c.x, 0);
        for (int h = 1; h < 4; h++)
            place(h, -1000 * h, 2500); // off the missile's line
        Heroes[0].model_engine->rs.angles.y = (int16_t)c.yaw;
        RaceFireMissile(0);
        NasObject *m = first_missile();
        ASSERT_NE(m, nullptr) << c.name;
        SfxLastAsked = -1;
        for (int i = 0; i < c.frames; i++) {
            if (i == c.frames - 1)
                SfxLastAsked = -1; // the sounds of the last frame alone
            m->update(m);
            if (!(m->status & NAS_ALIVE))
                break;
        }
        const bool alive = (m->status & NAS_ALIVE) && first_missile() == m;
        EXPECT_EQ(alive, c.alive) << c.name << ": expected " << (c.alive ? "alive" : "gone");
        if (c.sound_from < 0)
            EXPECT_EQ(SfxLastAsked, -1) << c.name << ": expected no sound, got " << SfxLastAsked;
        else
            EXPECT_TRUE(SfxLastAsked >= c.sound_from && SfxLastAsked <= c.sound_to)
                << c.name << ": expected a sound of " << c.sound_from << " to " << c.sound_to << ", got " << SfxLastAsked;
        if (!alive || !c.alive)
            continue;
        const EngineRecord *e = m->first_engine;
        EXPECT_EQ(e->position.x, c.at_x) << c.name << ": expected x " << c.at_x << ", got " << e->position.x;
        EXPECT_EQ(e->position.z, 0) << c.name;
        EXPECT_EQ(e->rs.angles.y & 4095, c.yaw_after) << c.name << ": expected yaw " << c.yaw_after << ", got "
                                                      << (e->rs.angles.y & 4095);
        const int32_t *words = (const int32_t *)((const uint8_t *)m->data_ext + sizeof(NasExtension));
        EXPECT_EQ(words[3], c.bounces) << c.name << ": bounces";
        KillNAS(m);
    }
}

} // namespace racetest
