// DOT DASH's TNT crate in a whole race of the test archive: the level's trigger makes it (row 8
// of the trigger look-up), it shows its count-down frames 0x2012, 0x2011 and 0x2010 a second
// apart, beeps, and at its 90th frame bursts (effect 1 of the crate entry, 24): the burst shows
// the crate swelling and is gone by its 12th frame.
#include <gtest/gtest.h>

#include <vector>

#include "game/script/scriptfx.h"
#include "game/load/dbase.h"
#include "game/modes/race/race.h"
#include "game/objects/naslist.h"
#include "race_fixture.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"
#include "tools/testdata/testdata.h"

namespace racetest {

namespace {

NasObject *first_of(uint32_t type)
{
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        if (ASTTable[o->type_index].type_id == type)
            return o;
    return nullptr;
}

// The burst: a script effect showing a sub-model of the crate entry.
NasObject *crate_burst()
{
    for (NasObject *o = NASActiveHead; o; o = o->active_next) {
        const EngineRecord *e = o->first_engine;
        if (ASTTable[o->type_index].type_id == SCRIPT_FX_TYPE && e && e->first_sub &&
            e->first_sub->model == &HeroModelBank[24])
            return o;
    }
    return nullptr;
}

} // namespace

using RaceTntRun = RaceLevel;

TEST_F(RaceTntRun, TheTracksCrateCountsDownAndBursts)
{
    race(RACE_LEVEL_DOT);
    NasObject *crate = first_of(RACE_TNT_TYPE);
    ASSERT_NE(crate, nullptr) << "the track's trigger made no TNT crate";
    EXPECT_EQ(crate->first_engine->position.x, TdRaceTnt[0]);
    EXPECT_EQ(crate->first_engine->position.z, TdRaceTnt[1]);
    std::vector<uint16_t> frames;
    int beeps = 0, steps = 0;
    for (; steps < 200 && first_of(RACE_TNT_TYPE) == crate && !crate_burst(); steps++) {
        SfxLastAsked = -1;
        play_step();
        beeps += SfxLastAsked == 1008;
        const uint16_t f = crate->first_engine->first_sub->frame;
        if (frames.empty() || frames.back() != f)
            frames.push_back(f);
    }
    NasObject *burst = crate_burst();
    ASSERT_NE(burst, nullptr) << "no burst in " << steps << " steps";
    const std::vector<uint16_t> countdown = {0x2012, 0x2011, 0x2010};
    EXPECT_EQ(frames, countdown);
    EXPECT_GE(beeps, 4) << "the count-down beeps";
    EXPECT_EQ(crate->first_engine->flags & ENG_VISIBLE, 0u) << "the crate hidden at its burst";
    // The burst shows the crate's sub-model swelling, then goes.
    int32_t widest = 0, shown = 0, life = 0;
    for (; life < 30 && crate_burst() == burst; life++) {
        const EngineRecord *e = burst->first_engine;
        if ((e->flags & ENG_VISIBLE) && (e->first_sub->flags & SUB_VISIBLE) && e->first_sub->frame == 0x2009) {
            shown++;
            widest = e->first_sub->rs.scale.x > widest ? e->first_sub->rs.scale.x : widest;
        }
        play_step();
    }
    EXPECT_GE(shown, 6) << "the burst shown for " << shown << " frames";
    EXPECT_GT(widest, 4096) << "the burst swells";
    EXPECT_LE(life, 13) << "the burst ends with its script";
}

} // namespace racetest
