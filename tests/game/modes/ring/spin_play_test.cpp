// A whole ring round played by four computer heroes: balloons of every colour and hazard boxes
// fall, the heroes pop balloons and score, and the round ends at time-up with a result.
#include <gtest/gtest.h>

#include "game/hero/hero.h"
#include "../../door_kinds.h"
#include "spin_fixture.h"
#include "game/modes/ring/spin.h"
#include "game/modes/shared/crate.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"

namespace {

struct SpinPlay : spintest::SpinLevel {
    static int count(uint32_t type, int kind)
    {
        int n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next) {
            if (ASTTable[o->type_index].type_id != type)
                continue;
            SpinObject *r = spin_object(o);
            n += r && (kind < 0 || r->kind == kind);
        }
        return n;
    }
};

// The normal round, the crystal challenge's (its own map and knock-outs) and the relic
// challenge's (scores from 30, 25, 25, 25 counting down).
TEST_F(SpinPlay, ComputerHeroesPopBalloonsAndTheRoundEnds)
{
    const uint16_t kinds[] = {0, door::CRYSTAL, door::RELIC, door::GEM};
    for (uint16_t kind : kinds) {
        SCOPED_TRACE(testing::Message() << "game kind " << kind);
        load(SPIN_LEVEL, kind);
        for (int p = 0; p < 4; p++)
            GameInfoState.CpuPlayers[p] = 1;
        int most_colour = 0, hazards = 0, specials = 0;
        int kinds_seen[13] = {};
        int start_total = 0;
        for (int h = 0; h < 4; h++)
            start_total += Heroes[h].score;
        for (int step = 0; step < 2900 && !(GameInfoState.ExitFlags & 0x801); step++) {
            play_step();
            const int colour = count(SPIN_BALLOON_TYPE, -1) - count(SPIN_BALLOON_TYPE, SPIN_SPECIAL_KIND);
            most_colour = colour > most_colour ? colour : most_colour;
            hazards += count(SPIN_HAZARD_TYPE, SPIN_HAZARD_KIND) > 0;
            specials += count(SPIN_BALLOON_TYPE, SPIN_SPECIAL_KIND) > 0;
            for (int k = 8; k <= 11; k++)
                kinds_seen[k] |= count(SPIN_BALLOON_TYPE, k) > 0;
        }
        EXPECT_TRUE(GameInfoState.ExitFlags & 0x801) << "the round never ended";
        EXPECT_GT(most_colour, 0);
        EXPECT_LE(most_colour, SPIN_MAGNET_LIMIT);
        for (int k = 8; k <= 11; k++)
            EXPECT_TRUE(kinds_seen[k]) << "no balloon of kind " << k;
        EXPECT_GT(hazards, 0);
        EXPECT_GT(specials, 0);
        int total = 0;
        for (int h = 0; h < 4; h++)
            total += Heroes[h].score;
        if (kind == door::RELIC) {
            EXPECT_EQ(start_total, 105) << "the relic's scores start at 30, 25, 25, 25";
        }
        EXPECT_NE(total, start_total) << "nobody scored";
        TearDown();
        SetUp();
    }
}

} // namespace
