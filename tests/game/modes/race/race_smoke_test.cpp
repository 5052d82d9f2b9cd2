// The smoke objects' lives come from their scripts: each shows its first frame at once, runs its
// frames (the puffs' six frames of two calls, the boost smokes' five of three) and ends itself.
#include <gtest/gtest.h>

#include "game/modes/race/race.h"
#include "game/objects/naslist.h"
#include "race_fixture.h"
#include "render/layer/subobject.h"

namespace racetest {

using RaceSmoke = RaceLevel;

TEST_F(RaceSmoke, EachSmokeLivesAsLongAsItsScript)
{
    race(RACE_LEVEL_DOT);
    park();
    struct Case {
        uint32_t type;
        uint16_t first_frame;
        int32_t life; // updates it is still there after: frames x calls a frame
        bool flags_21;
    } cases[] = {
        {RACE_POOF_TYPE, 0x2020, 12, true},
        {RACE_BOOST_SMOKE_TYPE, 0x2020, 15, false},
        {RACE_GREEN_POOF_TYPE, 0x2026, 12, true},
        {RACE_GREEN_BOOST_TYPE, 0x2026, 15, false},
        {RACE_WATER_BOOST_TYPE, 0x202C, 15, false},
    };
    for (const Case &c : cases) {
        NasObject *o = CreateNAS(0, -256, 2000, c.type, NAS_CREATE_DEFAULT);
        ASSERT_NE(o, nullptr);
        SubObject *s = o->first_engine->first_sub;
        EXPECT_EQ(s->frame, c.first_frame) << std::hex << c.type;
        EXPECT_EQ((s->flags & 0x21) == 0x21, c.flags_21) << std::hex << c.type;
        int alive = 0;
        while ((o->status & NAS_ALIVE) && alive < 100) {
            o->update(o);
            alive += (o->status & NAS_ALIVE) != 0;
        }
        EXPECT_EQ(alive, c.life) << std::hex << c.type;
    }
}

} // namespace racetest
