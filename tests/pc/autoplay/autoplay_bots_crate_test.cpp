// Player 1's crate bot on hand-placed arenas: which flying crates, hazards and attacking
// heroes it flees and which way, the turn back toward the centre near the edge, and the
// attack where the opponents can't fight back.
#include <gtest/gtest.h>

#include <functional>

#include "game/hero/herofields.h"
#include "game/level/levelfx.h"
#include "game/modes/crate/plom_ai.h"
#include "game/modes/crate/plom_fixture.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "pc/autoplay/autoplay_bots.h"

namespace plomtest {
namespace {

using PlomBot = PlomLevel;

constexpr int UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80, CIRCLE = 0x2000;

// An object of the given kind and state at (x, z), heading as given.
NasObject *object_at(int32_t x, int32_t z, uint16_t kind, int16_t state, int16_t heading = 0)
{
    NasObject *o = PlomLevel::crate_at(x, z, 3, 1);
    if (!o || !o->first_engine)
        return nullptr;
    CrateData *d = crate_data(o);
    d->kind = kind;
    d->state = state;
    o->first_engine->rs.angles.y = heading;
    return o;
}

// Crates fly against their yaw (x -= sin, z -= cos): yaw 2048 flies along +z, 3072 along +x,
// 0 along -z.
constexpr int16_t TOWARD_PLUS_Z = 2048, TOWARD_PLUS_X = 3072, TOWARD_MINUS_Z = 0;

// The reference threat: a crate thrown along +z from 4000 units short of player 1 at the
// origin, worth 1000; fled from toward +x.
void reference() { object_at(0, -4000, 3, 8, TOWARD_PLUS_Z); }

void hero_at(int h, int32_t x, int32_t z, uint16_t action = 0, uint16_t status = 0)
{
    Heroes[h].model_engine->position = {x, World_floor_level, z};
    Heroes[h].action = action;
    Heroes[h].status = status;
}

struct Case {
    const char *what;
    int16_t level;
    uint16_t game_kind;
    int32_t frame;
    int32_t x, z; // player 1
    std::function<void()> layout;
    int buttons;
    int angle;
};

void run_cases(PlomBot &t, const Case *cases, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.what);
        t.load(c.level, c.game_kind);
        PlomBot::bare();
        hero_at(0, c.x, c.z);
        hero_at(1, 9000, 9000);
        hero_at(2, -9000, 9000);
        hero_at(3, 9000, -9000);
        if (c.layout)
            c.layout();
        GameFrameCount = c.frame;
        PlomPlayerBot(0);
        EXPECT_EQ(Pads[0].forced, 1);
        EXPECT_EQ(Pads[0].forced_buttons, c.buttons);
        if (c.buttons) {
            EXPECT_EQ(Pads[0].stick_angle, c.angle);
        }
        t.TearDown();
        t.SetUp();
    }
}

TEST_F(PlomBot, FleesFlyingCrates)
{
    const Case cases[] = {
        // From 5000 along its heading: already a threat; the flight is sideways, away from
        // the path (on it: toward +x).
        {"thrown from 5000 away", 0, 0, 1, 0, 0, [] { object_at(0, -5000, 3, 8, TOWARD_PLUS_Z); }, RIGHT, 1024},
        {"thrown from 5200 away: not yet a threat, the hazard is fled", 0, 0, 1, 0, 0,
         [] { object_at(800, 0, 7, 1); object_at(0, -5200, 3, 8, TOWARD_PLUS_Z); }, LEFT, 3072},
        {"flying away from 5000 short: no threat, the hazard is fled", 0, 0, 1, 0, 0,
         [] { object_at(800, 0, 7, 1); object_at(0, -5000, 3, 8, TOWARD_MINUS_Z); }, LEFT, 3072},
        {"passed by 600: still a threat, worth 0", 0, 0, 1, 0, 0,
         [] { object_at(800, 0, 7, 1); object_at(0, 600, 3, 8, TOWARD_PLUS_Z); }, RIGHT, 1024},
        {"passed by 600 flying along -z, 100 to its +x: still a threat", 0, 0, 1, 0, 0,
         [] { object_at(800, 0, 7, 1); object_at(-100, -600, 3, 8, TOWARD_MINUS_Z); }, RIGHT, 1024},
        {"passed by 700: not, the hazard is fled", 0, 0, 1, 0, 0,
         [] { object_at(800, 0, 7, 1); object_at(0, 700, 3, 8, TOWARD_PLUS_Z); }, LEFT, 3072},
        {"576 to the side: a threat", 0, 0, 1, 0, 0,
         [] { object_at(800, 0, 7, 1); object_at(-576, -1000, 3, 8, TOWARD_PLUS_Z); }, RIGHT, 1024},
        {"577 to the side: not", 0, 0, 1, 0, 0,
         [] { object_at(800, 0, 7, 1); object_at(-577, -1000, 3, 8, TOWARD_PLUS_Z); }, LEFT, 3072},
        // Along +x on the line z = 100: player 1 is on its -z side and flees that way.
        {"across a path along +x", 0, 0, 1, 0, 0, [] { object_at(-3000, 100, 3, 8, TOWARD_PLUS_X); }, DOWN, 2048},
        {"a crate at rest is no threat", 0, 0, 1, 0, 0, [] { reference(); object_at(0, 300, 3, 1); }, RIGHT, 1024},
    };
    run_cases(*this, cases, std::size(cases));
}

// The yaws the cases above name are the ways crates really fly.
TEST_F(PlomBot, TheTestYawsAreTheCratesWayOfFlight)
{
    const struct {
        int16_t yaw;
        int32_t dx, dz;
    } cases[] = {{TOWARD_PLUS_Z, 0, 1}, {TOWARD_PLUS_X, 1, 0}, {TOWARD_MINUS_Z, 0, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.yaw);
        load(0, 0);
        PlomBot::bare();
        NasObject *o = object_at(0, 0, 3, 8, c.yaw);
        ASSERT_TRUE(o);
        MotionRecord *m = (MotionRecord *)FindExtension(o, EXT_MOTION);
        ASSERT_TRUE(m);
        m->h_speed = 64;
        m->h_accel = m->h_drag = 0;
        m->h_top = 64;
        GravitateNas(o);
        EXPECT_EQ(o->first_engine->position.x, 64 * c.dx);
        EXPECT_EQ(o->first_engine->position.z, 64 * c.dz);
        TearDown();
        SetUp();
    }
}

TEST_F(PlomBot, FleesHazardsAndAttackers)
{
    const Case cases[] = {
        {"kind 7 at 831", 0, 0, 1, 0, 0, [] { reference(); object_at(0, 831, 7, 1); }, DOWN, 2048},
        {"kind 7 at 832", 0, 0, 1, 0, 0, [] { reference(); object_at(0, 832, 7, 1); }, RIGHT, 1024},
        {"kind 6 at 511", 0, 0, 1, 0, 0, [] { reference(); object_at(0, 511, 6, 1); }, DOWN, 2048},
        {"kind 6 at 512", 0, 0, 1, 0, 0, [] { reference(); object_at(0, 512, 6, 1); }, RIGHT, 1024},
        {"kind 2 on level 3 in the crystal challenge", 3, 0x80, 1, 0, 0,
         [] { reference(); object_at(0, 639, 2, 1); }, DOWN, 2048},
        {"kind 2 at 640 there", 3, 0x80, 1, 0, 0, [] { reference(); object_at(0, 640, 2, 1); }, RIGHT, 1024},
        {"kind 2 on level 3 otherwise", 3, 0, 1, 0, 0, [] { reference(); object_at(0, 300, 2, 1); }, RIGHT, 1024},
        {"kind 2 on level 0 in the crystal challenge", 0, 0x80, 1, 0, 0,
         [] { reference(); object_at(0, 300, 2, 1); }, RIGHT, 1024},
        {"the held crate is no threat", 0, 0, 1, 0, 0,
         [] {
             reference();
             Heroes[0].held_object = crate_data(object_at(0, 300, 7, 2));
         },
         RIGHT, 1024},
        {"a hero kicking at 607", 0, 0, 1, 0, 0, [] { reference(); hero_at(1, 607, 0, 11); }, LEFT, 3072},
        {"a hero spinning at 300", 0, 0, 1, 0, 0, [] { reference(); hero_at(2, 0, 300, 8); }, DOWN, 2048},
        {"a hero at 608", 0, 0, 1, 0, 0, [] { object_at(0, 800, 7, 1); hero_at(1, -608, 0, 11); }, DOWN, 2048},
        {"a hero not attacking", 0, 0, 1, 0, 0, [] { object_at(0, 800, 7, 1); hero_at(1, -300, 0, 12); }, DOWN, 2048},
        {"a hero out of play", 0, 0, 1, 0, 0, [] { object_at(0, 800, 7, 1); hero_at(1, -300, 0, 9, 0x0200); }, DOWN,
         2048},
        {"a hero with status 0x0400 is in play", 0, 0, 1, 0, 0,
         [] { object_at(0, 800, 7, 1); hero_at(1, -300, 0, 9, 0x0400); }, RIGHT, 1024},
        {"the nearer of two threats", 0, 0, 1, 0, 0, [] { object_at(0, 500, 7, 1); object_at(0, -400, 7, 1); }, UP, 0},
    };
    run_cases(*this, cases, std::size(cases));
}

TEST_F(PlomBot, NearTheEdgeTurnsTowardTheCentre)
{
    const Case cases[] = {
        {"straight out past 2304: toward the centre", 0, 0, 1, 2400, 0, [] { object_at(2000, 0, 7, 1); }, LEFT, 3072},
        {"a quarter turn off the centre is kept", 0, 0, 1, 2400, 0, [] { object_at(2400, -400, 7, 1); }, UP, 0},
        {"inside 2304 straight out is kept", 0, 0, 1, 2200, 0, [] { object_at(1800, 0, 7, 1); }, RIGHT, 1024},
        {"past 2304 along z", 0, 0, 1, 0, -2400, [] { object_at(0, -2000, 7, 1); }, UP, 0},
    };
    run_cases(*this, cases, std::size(cases));
}

TEST_F(PlomBot, AttacksWhereTheOpponentsCantFightBack)
{
    auto holding = [] { Heroes[0].held_object = crate_data(object_at(9000, 0, 3, 2)); };
    const Case cases[] = {
        {"a crate within 384 on a frame of 8", 3, 0x80, 16, 0, 0, [] { object_at(0, 300, 3, 1); }, UP | CIRCLE, 0},
        {"not on other frames", 3, 0x80, 17, 0, 0, [] { object_at(0, 300, 3, 1); }, UP, 0},
        {"a kind 4 crate beyond 384", 3, 0x80, 16, 0, 0, [] { object_at(400, 0, 4, 1); }, RIGHT, 1024},
        {"the nearer crate", 3, 0x80, 16, 0, 0, [] { object_at(0, -1000, 3, 1); object_at(-900, 0, 4, 1); }, LEFT,
         3072},
        {"no crate: nothing", 3, 0x80, 16, 0, 0, [] { object_at(0, 300, 5, 1); }, 0, 0},
        {"a crate not at rest: nothing", 3, 0x80, 16, 0, 0, [] { object_at(0, 300, 3, 4); }, 0, 0},
        {"holding: the nearest hero within 2304 on a frame of 16", 3, 0x80, 32, 0, 0,
         [=] { holding(); hero_at(1, 1000, 0); }, RIGHT | CIRCLE, 1024},
        {"holding: not on a frame of 8", 3, 0x80, 40, 0, 0, [=] { holding(); hero_at(1, 1000, 0); }, RIGHT, 1024},
        {"holding: beyond 2304", 3, 0x80, 32, 0, 0, [=] { holding(); hero_at(1, 0, -2400); }, DOWN, 2048},
        {"level 1 while the opponents are frozen", 1, 0, 16, 0, 0,
         [] { Heroes[1].hold_timer = 30; object_at(0, 300, 3, 1); }, UP | CIRCLE, 0},
    };
    run_cases(*this, cases, std::size(cases));
}

// Against opponents held still (the auto-player's last resort) the clock is the foe: the attack
// runs on every crate level, closes in before it throws, and fetches the crate whose blow (3, 5
// and 8 points for kinds 3, 4 and 5) is the most for its way.
TEST_F(PlomBot, ClosesOnOpponentsHeldStill)
{
    auto holding = [] { Heroes[0].held_object = crate_data(object_at(9000, 0, 3, 2)); };
    auto still = [] {
        for (int h = 1; h < 4; h++)
            Heroes[h].hold_timer = 30;
    };
    const Case cases[] = {
        {"holding, a still target 2000 away: closes in, no throw", 1, 0, 32, 0, 0,
         [=] { still(); holding(); hero_at(1, 2000, 0); }, RIGHT, 1024},
        {"holding, a still target 1537 away: not yet", 1, 0, 33, 0, 0,
         [=] { still(); holding(); hero_at(1, 1537, 0); }, RIGHT, 1024},
        // A crate lands some 1100 on and bursts 640 about: thrown from within 1536 it can't miss.
        {"holding, a still target within 1536: thrown on any frame", 1, 0, 33, 0, 0,
         [=] { still(); holding(); hero_at(1, 1536, 0); }, RIGHT | CIRCLE, 1024},
        {"a TNT crate's blow for its way beats a nearer plain crate", 1, 0, 17, 0, 0,
         [=] { still(); object_at(0, 900, 5, 1); object_at(-500, 0, 3, 1); hero_at(1, 0, 1400); }, UP, 0},
        {"a plain crate much nearer still wins", 1, 0, 17, 0, 0,
         [=] { still(); object_at(0, 2500, 5, 1); object_at(-500, 0, 3, 1); hero_at(1, -1000, 0); }, LEFT, 3072},
        // The way on from the crate to the opponent nearest it counts too.
        {"of two crates the farther one beside an opponent", 1, 0, 17, 0, 0,
         [=] {
             still();
             object_at(800, 0, 3, 1);
             object_at(-850, 0, 3, 1);
             hero_at(1, -1300, 0);
         },
         LEFT, 3072},
        {"the drains' relic while held still", 3, 0x24, 16, 0, 0, [=] { still(); object_at(0, 300, 3, 1); },
         UP | CIRCLE, 0},
        {"the jungle while held still", 0, 0x24, 16, 0, 0, [=] { still(); object_at(0, 300, 4, 1); }, UP | CIRCLE, 0},
    };
    run_cases(*this, cases, std::size(cases));
}

// Against opponents held still on the drains the weapons come first: the edge crate holding one
// is struck open (its three weapons take 8 points a hit where a crate takes 3, and the edge
// crates left shut keep the dropper from dealing crates), and an armed player 1 fires at the
// nearest opponent not reeling from a hit once it moves toward it.
TEST_F(PlomBot, TakesAndFiresTheDrainsWeaponsAgainstOpponentsHeldStill)
{
    auto still = [] {
        for (int h = 1; h < 4; h++)
            Heroes[h].hold_timer = 30;
    };
    auto edge = [](int32_t x, int32_t z, uint16_t contents) { crate_data(object_at(x, z, 2, 1))->contents = contents; };
    auto facing = [] { Heroes[0].model_engine->rs.angles.y = 2048; }; // along +z, nothing ahead
    auto armed = [](int16_t weapon, int16_t shots, int16_t yaw) {
        Heroes[0].powerup = weapon;
        hero_shots(Heroes[0]) = shots;
        Heroes[0].model_engine->rs.angles.y = yaw;
    };
    constexpr int SQUARE = 0x8000;
    const Case cases[] = {
        {"the edge crate with a weapon before a nearer crate", 3, 0x24, 17, 0, 0,
         [=] { still(); facing(); edge(0, 1200, 27); object_at(-400, 0, 3, 1); }, UP, 0},
        {"struck within 384 on a frame of 8", 3, 0x24, 16, 0, 0, [=] { still(); facing(); edge(0, 300, 25); },
         UP | SQUARE, 0},
        {"an edge crate of health is no weapon", 3, 0x24, 17, 0, 0,
         [=] { still(); facing(); edge(0, 1200, 17); object_at(-400, 0, 3, 1); }, LEFT, 3072},
        // A hero's motion heading is its yaw + 2048: yaw 3072 runs along +x.
        {"armed and moving toward the nearest: fired", 3, 0x24, 17, 0, 0,
         [=] { still(); armed(27, 3, 3072); hero_at(1, 1500, 0); }, RIGHT | SQUARE, 1024},
        {"armed, moving a quarter turn off: turned first", 3, 0x24, 17, 0, 0,
         [=] { still(); armed(27, 3, 2048); hero_at(1, 1500, 0); }, RIGHT, 1024},
        {"armed, cooling down", 3, 0x24, 17, 0, 0,
         [=] {
             still();
             armed(25, 2, 3072);
             hero_shot_cooldown(Heroes[0]) = 5;
             hero_at(1, 1500, 0);
         },
         RIGHT, 1024},
        {"the nearest still blinking from a hit: the next", 3, 0x24, 17, 0, 0,
         [=] {
             still();
             armed(27, 3, 2048);
             hero_at(1, 1000, 0);
             Heroes[1].flash_timer = 20;
             hero_at(2, 0, 1500);
         },
         UP | SQUARE, 0},
        {"the shock ring within 448", 3, 0x24, 17, 0, 0,
         [=] { still(); armed(28, 1, 0); hero_at(1, 400, 0); }, RIGHT | SQUARE, 1024},
        {"the shock ring beyond", 3, 0x24, 17, 0, 0, [=] { still(); armed(28, 1, 3072); hero_at(1, 600, 0); }, RIGHT,
         1024},
    };
    run_cases(*this, cases, std::size(cases));
}

// Empty-handed on its way against opponents held still, player 1 clears the way: it gives way to
// a hero standing still, so one it runs into is struck aside (pinned between it and a crate it
// pressed on for good); a crate square ahead that isn't the goal is passed an eighth of a turn to
// the side it lies less on; a touchy or lit crate on the way within 900 is gone round along its
// tangent (run at, it is fled at 511 and come back to for good).
TEST_F(PlomBot, ClearsItsWayAgainstOpponentsHeldStill)
{
    auto still = [] {
        for (int h = 1; h < 4; h++)
            Heroes[h].hold_timer = 30;
    };
    auto facing = [](int16_t yaw) { Heroes[0].model_engine->rs.angles.y = yaw; };
    auto solid = [](int32_t x, int32_t z, uint16_t kind) { crate_data(object_at(x, z, kind, 1))->reacts |= 3; };
    constexpr int SQUARE = 0x8000;
    const Case cases[] = {
        {"a still opponent touching: struck on a frame of 8", 1, 0, 16, 0, 0,
         [=] { still(); object_at(0, 1500, 3, 1); hero_at(1, 100, 0); }, RIGHT | SQUARE, 1024},
        {"a still opponent near, not touching: on to the crate", 1, 0, 16, 0, 0,
         [=] { still(); object_at(0, 1500, 3, 1); hero_at(1, 1000, 0); }, UP, 0},
        // Yaw 2048 runs along +z: the crate 256 ahead at (-60, 250) lies left of the way, so
        // the way turns right of it.
        {"a crate square ahead, not the goal: passed on its other side", 1, 0, 17, 0, 0,
         [=] {
             still();
             facing(2048);
             object_at(0, 1500, 3, 1);
             solid(-60, 250, 1); // a crate that only breaks: no goal
         },
         UP | RIGHT, 512},
        {"the goal itself ahead is gone at", 1, 0, 17, 0, 0, [=] { still(); facing(2048); solid(0, 300, 3); }, UP, 0},
        {"a touchy crate on the way: its tangent", 1, 0, 17, 0, 0,
         [=] {
             still();
             object_at(0, 1500, 3, 1);
             object_at(-100, 700, 6, 1);
         },
         UP | RIGHT, 932},
        {"a touchy crate beyond the goal: straight on", 1, 0, 17, 0, 0,
         [=] {
             still();
             object_at(0, 600, 3, 1);
             object_at(0, 800, 6, 1);
         },
         UP, 0},
    };
    run_cases(*this, cases, std::size(cases));
}

// On the space arena in the crystal challenge a person can't take crates up; against opponents
// held still player 1 strikes the fused crates at them from the spot 224 behind the crate on
// the way (of eight) toward the opponent, one on the floor and off its holes.
TEST_F(PlomBot, StrikesFusedCratesAtOpponentsHeldStillInTheSpaceCrystal)
{
    // One opponent, held still: the two others are out.
    auto still = [] {
        for (int h = 1; h < 4; h++)
            Heroes[h].hold_timer = 30;
        Heroes[2].status = Heroes[3].status = 0x2000;
    };
    constexpr int SQUARE = 0x8000;
    const Case cases[] = {
        {"to the spot behind the crate", 1, 0x80, 17, 300, 276,
         [=] { still(); object_at(0, 500, 5, 1); hero_at(1, 0, 1500); }, LEFT, 3072},
        {"at the spot: struck on a frame of 8", 1, 0x80, 16, 0, 276,
         [=] { still(); object_at(0, 500, 5, 1); hero_at(1, 0, 1500); }, UP | SQUARE, 0},
        {"no spot off the floor", 1, 0x80, 16, 0, 0,
         [=] { still(); object_at(0, -1800, 5, 1); hero_at(1, 0, -100); }, 0, 0},
        {"no spot over a hole", 1, 0x80, 16, 0, 0,
         [=] {
             still();
             object_at(0, 500, 5, 1);
             hero_at(1, 0, 1500);
             PlomSpaceTiles[4][4].flags |= 1; // under (0, 276)
         },
         0, 0},
        {"the relic: the crate is taken up instead", 1, 0x24, 17, 300, 276,
         [=] { still(); object_at(0, 500, 5, 1); hero_at(1, 0, 1500); }, LEFT, 3490},
    };
    run_cases(*this, cases, std::size(cases));
}

// The mode's computer player, run first for player 1 too, sidesteps an obstacle ahead by
// turning the hero's model by 796 itself; where the bot takes the frame that turn is undone,
// or the hero pressing toward a crate against a sidestep every frame faces away from it for good.
TEST_F(PlomBot, TakingPlayerOnesFrameUndoesTheComputerPlayersTurn)
{
    for (bool bot : {false, true}) {
        SCOPED_TRACE(bot ? "the auto-player's bot" : "the mode's computer player alone");
        load(1, 0);
        PlomBot::bare();
        hero_at(0, 0, 0);
        for (int h = 1; h < 4; h++) {
            hero_at(h, 1000 * h, 1500);
            Heroes[h].hold_timer = 30;
        }
        object_at(0, 300, 3, 1);
        for (uint16_t &cell : ArenaGrid)
            cell = 255; // blocked everywhere the look-ahead samples
        PlomAiRecord *r = plom_ai_record(0);
        ASSERT_NE(r, nullptr);
        r->state = 5; // sidestepping
        r->short_timer = 30;
        EngineRecord *e = Heroes[0].model_engine;
        e->rs.angles.y = 2048;
        GameFrameCount = 17;
        if (bot)
            PlomPlayerBot(0);
        else
            Plom_HeroBot(0);
        EXPECT_EQ(e->rs.angles.y & 4095, bot ? 2048 : 2048 + 796);
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace plomtest
