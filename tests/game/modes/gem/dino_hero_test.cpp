// The gem mode's heroes: the wanted speeds by who steers, the eight-way facing, the dash (its
// speed, length and cooldown), the rams between heroes, the daze, the rim and the winner.
#include <cmath>
#include <cstdlib>
#include <string>

#include "dino_fixture.h"
#include "game/hero/hero.h"
#include "game/shell/gameinfo.h"

namespace dinotest {

using DinoHeroTest = DinoLevel;

// A computer player's speed without a gem fits a line from 48 at skill 1 to 106 at skill 33: skill
// 20 gives 48 + 19 * 58 / 32 = 82. With a gem the skill no longer counts, since skill 4 also gets
// 106, the same as a person with one.
TEST_F(DinoHeroTest, TheStickSetsTheWantedSpeed)
{
    struct Case {
        const char *what;
        uint8_t computer;
        int16_t skill;
        bool carrying;
        uint16_t action;
        int32_t want; // the wanted velocity along +x for a stick pushed right (1024)
    } cases[] = {
        {"a person", 0, 16, false, DINO_ACT_RUN, 84},
        {"a person with a gem", 0, 16, true, DINO_ACT_RUN, 106},
        {"a computer player with a gem", 1, 4, true, DINO_ACT_RUN, 106},
        {"a computer player of skill 20", 1, 20, false, DINO_ACT_RUN, 82},
        {"a computer player of skill 1", 1, 1, false, DINO_ACT_RUN, 48},
        {"a computer player of skill 33", 1, 33, false, DINO_ACT_RUN, 106},
        {"throwing", 0, 16, false, DINO_ACT_THROW, 0},
        {"dashing", 0, 16, false, DINO_ACT_DASH, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        hero_at(2, 0, 0, 0);
        GameInfoState.CpuPlayers[2] = c.computer;
        AiPlayerSkill[2][0] = c.skill;
        dino_hero(2)->carrying = c.carrying;
        Heroes[2].action = c.action;
        press(2, PAD_RIGHT, 1024);
        DinoPreMoveHero(2);
        EXPECT_EQ(Heroes[2].motion->x_target, c.want);
        EXPECT_EQ(Heroes[2].motion->z_target, 0);
        // A throw sets the wanted speed to 0 but still turns the heading; the dash is left out of
        // this check.
        if (c.action != DINO_ACT_DASH) {
            EXPECT_EQ(Heroes[2].motion->direction, 3072) << "the heading: the stick turned half a turn";
        }
    }
    GameInfoState.CpuPlayers[2] = 1;
}

// The facing moves in eighths of 512, but 273 is wider than half an eighth, 256, so a heading near
// a border does not flip it back and forth. Heading 2308 is nearer to 2560, yet being only 260
// from 2048 it leaves the facing there.
TEST_F(DinoHeroTest, TheEightWayFacingFollowsTheHeadingPast273)
{
    struct Case {
        uint16_t facing, stick, want;
    } cases[] = {
        {2048, 0, 2048},     // heading 2048: no change
        {2048, 200, 2048},   // heading 2248: 200 off, under 273
        {2048, 300, 2560},   // heading 2348: rounded to the nearest eighth, 2560
        {0, 1000, 3072},     // heading 3048 -> 3072
    };
    for (const Case &c : cases) {
        empty();
        hero_at(0, 0, 0, 0);
        Heroes[0].motion->facing_target = c.facing;
        press(0, PAD_UP, c.stick);
        DinoPreMoveHero(0);
        EXPECT_EQ(Heroes[0].motion->facing_target, c.want) << "stick " << c.stick;
    }
}

TEST_F(DinoHeroTest, ADashSlowsBy6From178AndCanStartAgain30FramesAfter)
{
    empty();
    hero_at(1, 0, 0, 0);
    press(1, PAD_SQUARE);
    hero_step(1);
    ASSERT_EQ(Heroes[1].action, DINO_ACT_DASH);
    EXPECT_EQ(Heroes[1].motion->z_velocity, -178) << "along the facing 0: toward -z";
    EXPECT_EQ(Heroes[1].motion->x_velocity, 0);
    EXPECT_EQ(dino_hero(1)->dash_cooldown, 30);
    // 178, 172, ... the dash ends in the frame that sees a speed under 32: 178 - 6 * 25 = 28,
    // the 26th frame after the one that started it.
    int frames = 0;
    while (Heroes[1].action == DINO_ACT_DASH && frames < 100) {
        press(1, 0);
        // hero_step does not count the cooldown down, so the test does it by hand: 26 dash frames
        // take 30 to 4. It comes before the step because the next dash needs the step to see 0,
        // not 1.
        dino_hero(1)->dash_cooldown--;
        hero_step(1);
        frames++;
    }
    EXPECT_EQ(frames, 26);
    EXPECT_EQ(Heroes[1].action, DINO_ACT_IDLE);
    // The cooldown has 4 frames left: the button does nothing yet.
    EXPECT_EQ(dino_hero(1)->dash_cooldown, 4);
    // These frames are stepped with 3, 2 and 1 left; the press after the loop is stepped with 0,
    // which makes 26 + 3 + 1 = 30.
    for (int f = 0; f < 3; f++) {
        press(1, PAD_SQUARE);
        dino_hero(1)->dash_cooldown--;
        hero_step(1);
        EXPECT_NE(Heroes[1].action, DINO_ACT_DASH) << "frame " << f;
    }
    press(1, PAD_SQUARE);
    dino_hero(1)->dash_cooldown--;
    hero_step(1);
    EXPECT_EQ(Heroes[1].action, DINO_ACT_DASH) << "30 frames after the last";
}

// DinoHeroCollide(0) tests hero 0 against the others and answers 1 in all these cases, the bump
// included. A ram ends the rammer's dash as well as dazing the hero hit; against a hero already
// dazed the dash goes on.
TEST_F(DinoHeroTest, RamsDazeTheHeroHitAndKnockItsGemLoose)
{
    struct Case {
        const char *what;
        uint16_t me, other;
        uint16_t want_me, want_other;
    } cases[] = {
        {"the other rams me", DINO_ACT_RUN, DINO_ACT_DASH, DINO_ACT_DAZED, DINO_ACT_IDLE},
        {"I ram the other", DINO_ACT_DASH, DINO_ACT_IDLE, DINO_ACT_IDLE, DINO_ACT_DAZED},
        {"both dashing: the one tested first is rammed", DINO_ACT_DASH, DINO_ACT_DASH, DINO_ACT_DAZED, DINO_ACT_IDLE},
        {"a dazed hero is not rammed again", DINO_ACT_DASH, DINO_ACT_DAZED, DINO_ACT_DASH, DINO_ACT_DAZED},
        {"no dash: a bump", DINO_ACT_RUN, DINO_ACT_IDLE, DINO_ACT_RUN, DINO_ACT_IDLE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        for (int h = 0; h < 4; h++)
            hero_at(h, -2000 + 300 * h, 2000, 0);
        hero_at(0, 0, 0, 0);
        hero_at(1, 300, 0, 0);
        Heroes[0].action = c.me;
        Heroes[1].action = c.other;
        // Both carry a gem.
        NasObject *g0 = gem(0, 0, 0, GEM_CARRIED), *g1 = gem(1, 300, 0, GEM_CARRIED);
        dino_gem(g0)->holder = 0;
        dino_gem(g1)->holder = 1;
        dino_hero(0)->carrying = dino_hero(1)->carrying = 1;
        dino_hero(0)->gem = g0;
        dino_hero(1)->gem = g1;
        EXPECT_EQ(DinoHeroCollide(0), 1);
        EXPECT_EQ(Heroes[0].action, c.want_me);
        EXPECT_EQ(Heroes[1].action, c.want_other);
        EXPECT_EQ(dino_gem(g0)->state, c.want_me == DINO_ACT_DAZED ? GEM_KNOCKED : GEM_CARRIED);
        // A hero dazed before the call also ends dazed but keeps its gem, so the expected knock
        // needs the extra test of its action at the start. Hero 0 never starts dazed here.
        EXPECT_EQ(dino_gem(g1)->state, c.want_other == DINO_ACT_DAZED && c.other != DINO_ACT_DAZED ? GEM_KNOCKED
                                                                                                    : GEM_CARRIED);
        // Pushed apart to 414.
        EXPECT_NEAR(Heroes[1].model_engine->position.x - Heroes[0].model_engine->position.x, 414, 2);
    }
}

// With neither hero dashing the contact is a plain bump, and the swap keeps the sum of the speeds
// at 60.
TEST_F(DinoHeroTest, EqualMassesBumpingSwapVelocities)
{
    empty();
    for (int h = 0; h < 4; h++)
        hero_at(h, -2000 + 300 * h, 2000, 0);
    hero_at(0, 0, 0, 0);
    hero_at(1, 300, 0, 0);
    Heroes[0].action = Heroes[1].action = DINO_ACT_RUN;
    Heroes[0].motion->x_velocity = 80;
    Heroes[1].motion->x_velocity = -20;
    DinoHeroCollide(0);
    EXPECT_EQ(Heroes[0].motion->x_velocity, -20);
    EXPECT_EQ(Heroes[1].motion->x_velocity, 80);
}

TEST_F(DinoHeroTest, ADazedHeroSpinsEightFramesWithItsPadCleared)
{
    empty();
    hero_at(2, 0, 0, 0);
    SetHeroAction(2, DINO_ACT_DAZED);
    EXPECT_EQ(dino_hero(2)->daze, 7);
    int frames = 0;
    while (Heroes[2].action == DINO_ACT_DAZED && frames < 50) {
        // The pad is filled again before each call, so the check below shows it cleared in each
        // dazed frame and not just on entry.
        press(2, PAD_SQUARE | PAD_UP, 0);
        const int16_t turn = Heroes[2].model_engine->rs.angles.y;
        DinoHeroDazed(2);
        frames++;
        // The eighth call takes the daze from 0 to -1 and ends the action, so the spin and the pad
        // are checked on the first seven.
        if (Heroes[2].action == DINO_ACT_DAZED) {
            EXPECT_EQ(Heroes[2].hold_timer, 2);
            EXPECT_EQ(Pads[2].hero_held, 0);
            // The mask keeps the difference right when the angle wraps at 4096.
            EXPECT_EQ((Heroes[2].model_engine->rs.angles.y - turn) & 4095, 128);
        }
    }
    EXPECT_EQ(frames, 8) << "daze 7 counted below 0";
}

TEST_F(DinoHeroTest, TheRimStopsADashButARunSlidesAlongIt)
{
    struct Case {
        uint16_t action;
        bool stopped;
    } cases[] = {{DINO_ACT_DASH, true}, {DINO_ACT_RUN, false}};
    for (const Case &c : cases) {
        empty();
        hero_at(0, 2800, 0, 0);
        Heroes[0].action = c.action;
        // Target and velocity are equal, so easing one toward the other leaves the speed at 60 and
        // a stop can come only from the rim. The step from 2800 would end about 2861 from the
        // centre, past 2814.
        Heroes[0].motion->x_velocity = Heroes[0].motion->x_target = 60;
        Heroes[0].motion->z_velocity = Heroes[0].motion->z_target = 60;
        DinoMoveHero(0);
        const LongVector &p = Heroes[0].model_engine->position;
        EXPECT_NEAR(std::sqrt((double)p.x * p.x + (double)p.z * p.z), 2814, 3);
        // Stopped means both parts are 0; a sliding run passes while either is left.
        EXPECT_EQ(Heroes[0].motion->x_velocity == 0 && Heroes[0].motion->z_velocity == 0, c.stopped)
            << "action " << c.action;
    }
}

TEST_F(DinoHeroTest, AWinnerStopsAndTakesItsWinnerAction)
{
    empty();
    hero_at(3, 0, 0, 0);
    Heroes[3].motion->x_velocity = 50;
    // The winner's flag is set by hand and outranks the pad: the step takes the winner action
    // though up is held.
    Heroes[3].status |= HERO_WINNER;
    press(3, PAD_UP, 0);
    hero_step(3);
    EXPECT_EQ(Heroes[3].action, DINO_ACT_WINNER);
    EXPECT_EQ(Heroes[3].motion->x_velocity, 0);
    Heroes[3].status &= (uint16_t)~HERO_WINNER;
}

} // namespace dinotest

namespace dinotest {

// The throw's sequence shows its twelve frames, one a step (the first at once), and then turns
// the hero back to its idle.
TEST_F(DinoHeroTest, AThrowReturnsToIdleAfterItsTwelveFrames)
{
    empty();
    hero_at(0, 0, 0, 0);
    SetHeroAction(0, DINO_ACT_THROW);
    int steps = 0;
    // The call that finishes the sequence also sets the idle action, so the count is 12 and not
    // 13; the limit of 50 ends the loop if that never happens.
    while (Heroes[0].action == DINO_ACT_THROW && steps < 50) {
        DinoHeroShoot(0);
        steps++;
    }
    EXPECT_EQ(steps, 12);
    EXPECT_EQ(Heroes[0].action, DINO_ACT_IDLE);
}

} // namespace dinotest

namespace dinotest {

// A hero rammed in its own step stays dazed for the step even with the action button held:
// the button neither dashes it out of the daze nor throws (its gem was knocked loose).
TEST_F(DinoHeroTest, ARammedHeroHoldingTheButtonStaysDazed)
{
    struct Case {
        const char *what;
        uint16_t action;
        int32_t buttons;
        bool carrying;
    } cases[] = {
        {"idle", DINO_ACT_IDLE, PAD_SQUARE, false},
        {"running", DINO_ACT_RUN, PAD_SQUARE | PAD_UP, false},
        {"idle with a gem", DINO_ACT_IDLE, PAD_SQUARE, true},
        {"running with a gem", DINO_ACT_RUN, PAD_SQUARE | PAD_RIGHT, true},
    };
    const uint8_t was = GameInfoState.CpuPlayers[0];
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        for (int h = 0; h < 4; h++)
            hero_at(h, -2000 + 500 * h, 2000, 0);
        hero_at(0, 0, 0, 0);
        hero_at(1, 300, 0, 0);
        GameInfoState.CpuPlayers[0] = 0;
        Heroes[0].action = c.action;
        Heroes[1].action = DINO_ACT_DASH;
        NasObject *g = nullptr;
        if (c.carrying) {
            g = gem(0, 0, 0, GEM_CARRIED);
            dino_gem(g)->holder = 0;
            dino_hero(0)->carrying = 1;
            dino_hero(0)->gem = g;
        }
        press(0, c.buttons, 1024);
        // Only hero 0 is stepped, so the ram must be found inside its own step, the same one that
        // reads the button.
        hero_step(0);
        EXPECT_EQ(Heroes[0].action, DINO_ACT_DAZED);
        // A dash sets this to 30, so 0 shows the button started none.
        EXPECT_EQ(dino_hero(0)->dash_cooldown, 0) << "no dash began";
        EXPECT_EQ(Heroes[1].action, DINO_ACT_IDLE) << "the rammer";
        if (g) {
            EXPECT_EQ(dino_gem(g)->state, GEM_KNOCKED) << "knocked loose, not thrown";
        }
    }
    GameInfoState.CpuPlayers[0] = was;
}

} // namespace dinotest
