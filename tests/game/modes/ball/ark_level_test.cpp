// Levels 14 to 17 from the test archive played by four computer heroes: each game kind's round
// runs to a result in which the last hero with goals wins and every other has lost all its
// goals; on level 16 the boss rises, spins and fires balls and no ball is released while it
// is out; on level 17 the floor tilts and balls roll off its edge.
#include "ark_fixture.h"

namespace arktest {

struct ArkRun : ArkLevel, testing::WithParamInterface<std::tuple<int16_t, uint16_t>> {};

TEST_P(ArkRun, ARoundEndsWhenGoalsRunOut)
{
    const auto [level, kind] = GetParam();
    load(level, kind);
    // In the battle all four are computer heroes; in the crystal challenge hero 0 is a person
    // who stands still (the challenge ends when the person is out).
    const bool challenge = kind & 0x80;
    for (int h = 0; h < 4; h++)
        GameInfoState.CpuPlayers[h] = !(challenge && h == 0);
    int steps = 0, most_balls = 0;
    for (; steps < 40000 && !(GameInfoState.ExitFlags & 0x801); steps++) {
        play_step();
        const int32_t n = ark_ball_count();
        most_balls = n > most_balls ? n : most_balls;
        ASSERT_LE(n, 9) << "no more than 8 balls and the one made last";
    }
    ASSERT_NE(GameInfoState.ExitFlags & 0x801, 0) << "no result after " << steps << " steps";
    EXPECT_GT(most_balls, 1);
    int winners = 0;
    for (int h = 0; h < 4; h++)
        winners += (Heroes[h].status & HERO_WINNER) != 0;
    if (!challenge) {
        EXPECT_EQ(winners, 1);
        for (int h = 0; h < 4; h++) {
            if (Heroes[h].status & HERO_WINNER) {
                EXPECT_GT(Heroes[h].score, 0) << "the winner has goals left";
            } else {
                EXPECT_NE(Heroes[h].status & HERO_OUT, 0) << "hero " << h;
                EXPECT_EQ(Heroes[h].score, 0) << "hero " << h << " lost every goal";
            }
        }
    } else if (!(Heroes[0].status & HERO_WINNER)) {
        // The person conceded every goal: out, and nobody wins the challenge.
        EXPECT_NE(Heroes[0].status & HERO_OUT, 0);
        EXPECT_EQ(Heroes[0].score, 0);
        EXPECT_EQ(winners, 0);
    }
    // The round decided, the walls go after 30 frames.
    run(40);
    EXPECT_EQ(ArkFloorState, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ArkRun,
                         testing::Combine(testing::Values<int16_t>(14, 15, 16, 17),
                                          testing::Values<uint16_t>(0x01, 0x80)));

TEST_F(ArkLevel, TheBossRisesSpinsAndFiresBalls)
{
    load(16);
    for (int h = 0; h < 4; h++)
        GameInfoState.CpuPlayers[h] = 1;
    ASSERT_NE(ArkNVobb, nullptr);
    int seen[6] = {}, fired = 0, released_while_out = 0;
    for (int i = 0; i < 900 && !(GameInfoState.ExitFlags & 0x801); i++) {
        const uint16_t before = ArkNVobb->state;
        const int32_t balls = ark_ball_count();
        const uint16_t checks = CrateMasterWordA;
        play_step();
        seen[ArkNVobb->state < 6 ? ArkNVobb->state : 0]++;
        if (before == 4 && ark_ball_count() > balls)
            fired++;
        if (before != 0 && CrateMasterWordA != checks && ark_ball_count() > balls && before != 4)
            released_while_out++;
    }
    for (int s = 1; s <= 4; s++)
        EXPECT_GT(seen[s], 0) << "state " << s;
    EXPECT_GE(fired, 5) << "a ball every 16 frames while it fires";
    EXPECT_EQ(released_while_out, 0);
    EXPECT_GT(seen[0], 0) << "away again after firing";
    EXPECT_EQ(ArkBallSpawner->position.y, ArkNVobb->state == 0 ? -4096 : World_floor_level);
}

TEST_F(ArkLevel, TheSkyFloorTiltsAndBallsRollOff)
{
    load(17);
    for (int h = 0; h < 4; h++)
        GameInfoState.CpuPlayers[h] = 1;
    int32_t lo_x = 0, hi_x = 0, lo_z = 0, hi_z = 0, lo_y = 0, hi_y = 0, off = 0, fell = 0;
    for (int i = 0; i < 1500 && !(GameInfoState.ExitFlags & 0x801); i++) {
        play_step();
        lo_x = ArkFloorTiltX < lo_x ? ArkFloorTiltX : lo_x;
        hi_x = ArkFloorTiltX > hi_x ? ArkFloorTiltX : hi_x;
        lo_z = ArkFloorTiltZ < lo_z ? ArkFloorTiltZ : lo_z;
        hi_z = ArkFloorTiltZ > hi_z ? ArkFloorTiltZ : hi_z;
        lo_y = World_floor_level < lo_y ? World_floor_level : lo_y;
        hi_y = World_floor_level > hi_y ? World_floor_level : hi_y;
        for (NasObject *b = HeadOfBalls; b; b = b->group_next) {
            off += ark_data(b)->state == BALL_OFF_ROUND;
            fell += ark_data(b)->state == BALL_FALL;
        }
    }
    // Tilt x swings by 5 sin / 1024 (up to 20), tilt z by 11 (s + c) / 4096 (up to 22 when no
    // corner sags), the floor by 3 c / 128 (up to 96).
    EXPECT_LT(lo_x, -10);
    EXPECT_GT(hi_x, 10);
    EXPECT_LT(lo_z, -10);
    EXPECT_GT(hi_z, 10);
    EXPECT_LE(lo_y, -90);
    EXPECT_GE(hi_y, 90);
    EXPECT_GT(off, 0) << "balls left the round floor";
    EXPECT_GT(fell, 0) << "and fell";
}

} // namespace arktest
