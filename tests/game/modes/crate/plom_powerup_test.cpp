// The crate mode's power-ups and weapons: the passed anvil, the weapons' shots and markers,
// firing, the eight-way, homing and shock-ring weapons and the missile explosion.
#include "plom_fixture.h"

#include "game/core/maths.h"
#include "game/modes/crate/plom_powerup_local.h"
#include "game/level/effects.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

namespace plomtest {

// Fixture for driving power-up code by hand: tests call the update functions themselves instead of
// running whole level steps, so every hero must start from known values with nothing left over
// from the level's start.
struct PlomPowerup : PlomLevel {
    // The base set-up comes first, then the level, then bare() and humans(). The hero loop must
    // follow load(), since it reads the model engines the loaded level provides and stops the test
    // if one is null.
    void SetUp() override
    {
        PlomLevel::SetUp();
        load(PLOM_DRAINS);
        bare();
        humans();
        for (int h = 0; h < 4; h++) {
            HeroSlot &s = Heroes[h];
            ASSERT_NE(s.model_engine, nullptr) << "hero " << h;
            s.status = 0;
            s.flash_timer = s.stun_timer = 0;
            s.powerup = s.powerup_timer = 0;
            for (int16_t &w : s.powerup_words)
                w = 0;
            s.attack_cooldown = 0;
            // -1 stands for no partner. 0 would name hero 0.
            s.partner = -1;
            clear_hit(h);
            // Heroes 0 to 3 stand at x 1000, 2000, 3000 and 4000, all at z 3000. A test that needs
            // other distances places its heroes again.
            place(h, 1000 + 1000 * h, 3000); // out of each other's way
            if (s.motion) {
                s.motion->direction = 0;
                s.motion->push_speed = 0;
                s.motion->x_velocity = s.motion->z_velocity = 0;
            }
        }
        GameInfoState.Teams = 0;
    }
    static void place(int h, int32_t x, int32_t z)
    {
        Heroes[h].model_engine->position = {x, World_floor_level, z};
    }
    // Wipes the hit record so that a later check sees just the hits made after this call. The
    // attacker is -1 because 0 is a valid hero number.
    static void clear_hit(int h)
    {
        Heroes[h].hit_flags = 0;
        Heroes[h].hit_damage = 0;
        Heroes[h].hit_sound = 0;
        Heroes[h].hit_attacker = -1;
    }
    // Answers the radius of the hero's body box, or -1 when it has none. Tests assert that it is
    // above 0 before they build positions from it.
    static int32_t radius(int h)
    {
        const CollisionBox *b = FindCollisionBox(Heroes[h].model_engine, COLBOX_BODY);
        return b ? b->radius : -1;
    }
    // Counts the living objects on the active list that run the given update function. That
    // function is what identifies an object's kind here, so explosions and shots can be counted
    // without keeping pointers to them.
    static int count(NasFn update)
    {
        int n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += (o->status & NAS_ALIVE) && o->update == update;
        return n;
    }
    // Checks the update function as well as the alive bit, so a record that has since become
    // another kind of object does not pass for the old one.
    static bool alive(NasObject *o, NasFn update) { return (o->status & NAS_ALIVE) && o->update == update; }
    // CreateNAS has no parameter for an owner, so the hero's number goes in through RoundWinner,
    // the same global that PlomFirePowerup is expected to set. It must be set before the object is
    // created.
    static NasObject *fire(int owner, uint32_t type)
    {
        RoundWinner = owner;
        const LongVector &p = Heroes[owner].model_engine->position;
        return CreateNAS(p.x, p.y, p.z, type, NAS_CREATE_DEFAULT);
    }
};

// --- The anvil passed on by touch ---------------------------------------------------------

TEST_F(PlomPowerup, AnvilPassesOnTouchWithTenMoreStepsAndCannotComeBackForThirty)
{
    Heroes[0].powerup = KIND_ANVIL;
    Heroes[0].powerup_timer = 100;
    PlomHeroesTouched(0, 1);
    EXPECT_EQ(Heroes[1].powerup, KIND_ANVIL);
    EXPECT_EQ(Heroes[1].powerup_timer, 110) << "expected a's 100 + 10";
    EXPECT_EQ(hero_pass_guard(Heroes[1]), 30);
    EXPECT_EQ(Heroes[0].powerup, POWERUP_MARKER);

    // Passing the anvil leaves the giver with the marker, not with 0. One step clears it,
    // otherwise the checks for 0 in the loop below would read the marker.
    PlomHero_ExtraEffects(0); // the marker ends
    EXPECT_EQ(Heroes[0].powerup, 0);
    // Each turn takes one step off the guard before it tries the touch. The guard starts at 30, so
    // after the 29th turn it is still 1 and the anvil must stay with hero 1.
    for (int i = 0; i < 29; i++) {
        PlomHero_ExtraEffects(1);
        PlomHeroesTouched(1, 0);
        ASSERT_EQ(Heroes[0].powerup, 0) << "passed back after " << i + 1 << " steps of the guard";
    }
    PlomHero_ExtraEffects(1); // the guard's 30th step
    EXPECT_EQ(hero_pass_guard(Heroes[1]), 0);
    PlomHeroesTouched(1, 0);
    EXPECT_EQ(Heroes[0].powerup, KIND_ANVIL);
    EXPECT_EQ(Heroes[0].powerup_timer, 80 + 10) << "110 less 30 steps, + 10";
}

// Three separate reasons to refuse the anvil. Each row writes all three fields, so a value from
// the row before cannot cause the refusal, and the giver must still hold the anvil afterwards.
TEST_F(PlomPowerup, AnvilIsNotPassedToAHeroRecoveringOrOutOfPlay)
{
    struct Case {
        const char *what;
        int16_t flash, stun;
        uint16_t status;
    } cases[] = {{"blinking", 5, 0, 0}, {"recovering", 0, 5, 0}, {"out", 0, 0, HERO_OUT}};
    for (const Case &c : cases) {
        Heroes[0].powerup = KIND_ANVIL;
        Heroes[0].powerup_timer = 100;
        Heroes[1].powerup = 0;
        Heroes[1].flash_timer = c.flash;
        Heroes[1].stun_timer = c.stun;
        Heroes[1].status = c.status;
        PlomHeroesTouched(0, 1);
        EXPECT_EQ(Heroes[1].powerup, 0) << c.what;
        EXPECT_EQ(Heroes[0].powerup, KIND_ANVIL) << c.what;
    }
}

TEST_F(PlomPowerup, AnvilPassedToAnArmedHeroTakesItsShotsAndArmedBit)
{
    // The anvil replaces the weapon: the taker keeps no shots to fire and may attack again.
    for (int16_t kind : {KIND_EIGHTWAY, KIND_HOMER, KIND_SHOCK}) {
        Heroes[0].powerup = KIND_ANVIL;
        Heroes[0].powerup_timer = 100;
        // A guard left on the giver would block the pass, so it is cleared for each kind. The
        // taker's own guard is cleared at the end of the loop for the same reason.
        hero_pass_guard(Heroes[0]) = 0;
        Heroes[1].status = 0;
        // Giving a weapon loads its shots and sets HERO_NO_ATTACK. The touch that follows has to
        // undo both.
        PlomGivePowerup(1, kind);
        ASSERT_GT(hero_shots(Heroes[1]), 0) << "kind " << kind;
        PlomHeroesTouched(0, 1);
        EXPECT_EQ(Heroes[1].powerup, KIND_ANVIL) << "kind " << kind;
        EXPECT_EQ(hero_shots(Heroes[1]), 0) << "kind " << kind << ": shots kept under the anvil";
        EXPECT_FALSE(Heroes[1].status & HERO_NO_ATTACK) << "kind " << kind << ": attack still locked";

        // The button is held and the cooldown is 0, so neither of them can be what stops the shot.
        Pads[1].hero_held = Pads[1].game_held = PAD_SQUARE;
        Heroes[1].attack_cooldown = 0;
        // The counts are compared before and after the call, over all three weapons' objects, so a
        // shot of the wrong kind would show up too.
        const int before = count(PlotPlom8way) + count(PlotPlomHomer) + count(PlotPlomShox);
        PlomFirePowerup(1);
        EXPECT_EQ(count(PlotPlom8way) + count(PlotPlomHomer) + count(PlotPlomShox), before)
            << "kind " << kind << ": fired while holding the anvil";
        Pads[1].hero_held = Pads[1].game_held = 0;
        Heroes[1].powerup = 0;
        hero_pass_guard(Heroes[1]) = 0;
    }
}

// --- Timers, icon and the weapons' markers --------------------------------------------------

TEST_F(PlomPowerup, TimedPowerupsEndWhenTheirTimerRunsOut)
{
    // A timer of 2 goes to 1 on the first step, which keeps the power-up, and to 0 on the second,
    // which ends it.
    for (int16_t kind : {KIND_SHIELD, KIND_BOOTS, KIND_SLOWMO}) {
        Heroes[0].powerup = kind;
        Heroes[0].powerup_timer = 2;
        PlomHero_ExtraEffects(0);
        EXPECT_EQ(Heroes[0].powerup, kind) << "kind " << kind << " after one step";
        PlomHero_ExtraEffects(0);
        EXPECT_EQ(Heroes[0].powerup, 0) << "kind " << kind << " after two steps";
    }
    // The anvil falls on its holder.
    Heroes[0].powerup = KIND_ANVIL;
    // With a timer of 1 the very next step is the last one. Unlike the kinds above, the anvil also
    // changes its holder's action as it ends.
    Heroes[0].powerup_timer = 1;
    PlomHero_ExtraEffects(0);
    EXPECT_EQ(Heroes[0].powerup, 0);
    EXPECT_EQ(Heroes[0].action, 18) << "expected the anvil's action 18";
}

TEST_F(PlomPowerup, IconFollowsTheHeadAndSpins)
{
    EngineRecord *icon = Heroes[0].prop_engine;
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->first_sub, nullptr);
    place(0, 300, -200);
    // Starts close to a full turn of 4096 to cover the wrap: 4000 + 170 = 4170, which the mask
    // brings back to 74.
    icon->rs.angles.y = 4000;
    PlomGivePowerup(0, KIND_EIGHTWAY);
    EXPECT_EQ(icon->first_sub->frame, 0x200B);
    PlomHero_ExtraEffects(0);
    EXPECT_EQ(icon->position.x, 300);
    EXPECT_EQ(icon->position.z, -200);
    EXPECT_LT(icon->position.y, World_floor_level) << "the icon stands over the head";
    EXPECT_EQ(icon->rs.angles.y, (4000 + 170) & 0xFFF);
    EXPECT_TRUE(icon->first_sub->flags & SUB_VISIBLE);
    // The hero does not move between the two readings, so the difference in height comes from the
    // kind of power-up alone.
    const int32_t y8 = icon->position.y;
    PlomGivePowerup(0, KIND_HOMER);
    PlomHero_ExtraEffects(0);
    EXPECT_EQ(icon->position.y, y8 - 96) << "the homer's icon stands 96 higher";
}

TEST_F(PlomPowerup, WeaponWithoutShotsLeavesTheMarkerThenNothing)
{
    // Shots each weapon is given and the frame its icon shows. All three then go through the same
    // ending.
    const struct {
        int16_t kind, shots;
        uint16_t frame;
    } weapons[] = {{KIND_EIGHTWAY, 2, 0x200B}, {KIND_HOMER, 3, 0x200F}, {KIND_SHOCK, 1, 0x200C}};
    for (const auto &w : weapons) {
        PlomGivePowerup(1, w.kind);
        EXPECT_EQ(Heroes[1].powerup, w.kind);
        EXPECT_EQ(hero_shots(Heroes[1]), w.shots) << "kind " << w.kind;
        EXPECT_TRUE(Heroes[1].status & HERO_NO_ATTACK) << "kind " << w.kind << " arms the hero";
        EXPECT_EQ(Heroes[1].prop_engine->first_sub->frame, w.frame) << "kind " << w.kind;
        PlomHero_ExtraEffects(1);
        EXPECT_EQ(Heroes[1].powerup, w.kind) << "kept while shots are left";

        // Emptying the shots does not end the weapon by itself. The next step swaps it for the
        // marker and clears HERO_NO_ATTACK, and the step after that clears the marker and hides
        // the icon.
        hero_shots(Heroes[1]) = 0; // a hit takes the shots, or the last one was fired
        PlomHero_ExtraEffects(1);
        EXPECT_EQ(Heroes[1].powerup, POWERUP_MARKER) << "kind " << w.kind;
        EXPECT_FALSE(Heroes[1].status & HERO_NO_ATTACK) << "kind " << w.kind << ": armed bit cleared";
        PlomHero_ExtraEffects(1);
        EXPECT_EQ(Heroes[1].powerup, 0);
        EXPECT_FALSE(Heroes[1].prop_engine->first_sub->flags & SUB_VISIBLE) << "icon hidden";
    }
}

// --- Firing -------------------------------------------------------------------------------

TEST_F(PlomPowerup, FiringWaitsForTheCooldownAndUsesAShot)
{
    // The shock weapon has a single shot, so one firing is enough to reach the empty state.
    PlomGivePowerup(2, KIND_SHOCK);
    Pads[2].hero_held = 0;
    EXPECT_EQ(PlomFirePowerup(2), 0);
    EXPECT_EQ(count(PlotPlomShox), 0) << "fired without the button";

    // Both pad words get the button. The call made during the cooldown must take it out of
    // game_held, while hero_held keeps it for the firing below.
    Pads[2].hero_held = Pads[2].game_held = PAD_SQUARE;
    Heroes[2].attack_cooldown = 5;
    EXPECT_EQ(PlomFirePowerup(2), 0);
    EXPECT_EQ(count(PlotPlomShox), 0) << "fired while cooling down";
    EXPECT_EQ(Pads[2].game_held & PAD_SQUARE, 0) << "the press should read as new again";
    EXPECT_EQ(hero_shots(Heroes[2]), 1);

    Heroes[2].attack_cooldown = 0;
    // Set to a number no hero has, so that the later check for 2 proves the firing call wrote it.
    RoundWinner = -1;
    // The answer is 0 here too, although a shot is fired, so the return value does not tell
    // whether one was. The object count does.
    EXPECT_EQ(PlomFirePowerup(2), 0);
    EXPECT_EQ(count(PlotPlomShox), 1);
    EXPECT_EQ(RoundWinner, 2);
    EXPECT_EQ(hero_shots(Heroes[2]), 0);
    EXPECT_EQ(Heroes[2].attack_cooldown, 40);
    EXPECT_EQ(hero_flash_step(Heroes[2]), 60);
    PlomFirePowerup(2);
    EXPECT_EQ(count(PlotPlomShox), 1) << "fired with no shots left";
}

// --- The eight-way missile ------------------------------------------------------------------

TEST_F(PlomPowerup, EightWayPartsFlyOutAndFallUntilTheFloor)
{
    place(0, 0, 0);
    // With the other heroes out, the parts have nothing to meet but the floor.
    for (int h = 1; h < 4; h++)
        Heroes[h].status = HERO_OUT;
    NasObject *o = fire(0, PLOM_EIGHTWAY_TYPE);
    ASSERT_NE(o, nullptr);
    EngineRecord *e = o->first_engine;
    EXPECT_EQ(e->position.y, World_floor_level - 224);
    ASSERT_EQ(e->sub_count, 8);
    // Speeds 40, 48 .. 160 (16 steps), then 160; the fall 1, 2, 3 ..
    struct Check {
        int steps;
        int32_t out, fall;
    } checks[] = {{1, 40, 1}, {15, 1440, 120}, {16, 1600, 136}, {20, 2240, 210}};
    // Steps already run carry over from row to row, so the rows must stay in rising order of
    // steps. After 16 steps the distance is 1600, and four more at 160 make 2240.
    int done = 0;
    for (const Check &c : checks) {
        for (; done < c.steps; done++)
            PlotPlom8way(o);
        // The parts are a linked list, an eighth of a turn apart, so two links on from part 0 is a
        // quarter turn: part 0 flies toward -z and part 2 toward -x.
        SubObject *part0 = e->first_sub, *part2 = part0->next->next;
        EXPECT_EQ(part0->z, -c.out) << "part 0 after " << c.steps << " steps";
        EXPECT_EQ(part0->x, 0);
        EXPECT_EQ(part2->x, -c.out) << "part 2 (a quarter turn on) after " << c.steps << " steps";
        EXPECT_EQ(part0->y, c.fall) << "fall after " << c.steps << " steps";
    }
    ASSERT_TRUE(alive(o, PlotPlom8way));
    EXPECT_EQ(count(PlotMissileExplode), 0);
    // The fall after n steps is n(n + 1) / 2, so 210 at step 20 is still above the floor and step
    // 21 is the first to pass it. All parts fall alike, so they land together.
    PlotPlom8way(o); // 231 down: past the 224 to the floor
    EXPECT_FALSE(alive(o, PlotPlom8way)) << "ended once no part is left";
    EXPECT_EQ(count(PlotMissileExplode), 8) << "one explosion per part";
}

TEST_F(PlomPowerup, EightWayPartEndsOnAHeroButNotOnItsOwner)
{
    place(0, 0, 0);
    const int32_t r = radius(1);
    ASSERT_GT(r, 0);
    // The hero's near edge is 200 from the centre. Part 2 is 144 out after three steps and 208
    // after four, when it has fallen just 10 of its 224, so the floor cannot be what ends it.
    place(1, -(r + 200), 0); // in part 2's way
    Heroes[2].status = Heroes[3].status = HERO_OUT;
    NasObject *o = fire(0, PLOM_EIGHTWAY_TYPE);
    ASSERT_NE(o, nullptr);
    PlotPlom8way(o);
    EXPECT_EQ(count(PlotMissileExplode), 0) << "the owner stands in every part's way at first";
    for (int i = 0; i < 6; i++)
        PlotPlom8way(o);
    SubObject *part2 = o->first_engine->first_sub->next->next;
    // A finished part is only hidden; the object lives on while other parts still fly.
    EXPECT_FALSE(part2->flags & SUB_VISIBLE) << "part 2 should have met hero 1";
    EXPECT_TRUE(o->first_engine->first_sub->flags & SUB_VISIBLE) << "part 0 flies on";
    EXPECT_EQ(count(PlotMissileExplode), 1);
}

// --- The homing missile ---------------------------------------------------------------------

TEST_F(PlomPowerup, HomerChoosesTheHeroNearestItsHeadingSparingPartners)
{
    // The three rivals are all 1000 away, so distance cannot decide between them. What differs is
    // the turn needed from the heading: 0, 1024 and 2048.
    place(0, 0, 0);
    place(1, 0, -1000); // straight ahead (heading 0 flies toward -z)
    place(2, -1000, 0); // a quarter turn off
    place(3, 0, 1000);  // straight behind
    NasObject *o = fire(0, PLOM_HOMER_TYPE);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->first_engine->position.y, World_floor_level - 384);
    EXPECT_EQ(o->general[1].i[0], 1) << "target";

    // The changes add up from here on: hero 1 stays a partner when hero 2 is put out, which leaves
    // hero 3 alone, and a difference of 2048 is never chosen.
    GameInfoState.Teams = 1;
    Heroes[0].partner = 1;
    o = fire(0, PLOM_HOMER_TYPE);
    EXPECT_EQ(o->general[1].i[0], 2) << "target with hero 1 a partner";

    Heroes[2].status = HERO_OUT;
    o = fire(0, PLOM_HOMER_TYPE);
    EXPECT_EQ(o->general[1].i[0], -1) << "only a hero straight behind: none";
}

TEST_F(PlomPowerup, HomerTurnsByAnEighthOfTheDifferenceOrBy64)
{
    place(0, 0, 0);
    place(1, -2000, 0); // bearing 1024 from the missile
    Heroes[2].status = Heroes[3].status = HERO_OUT;
    struct Case {
        int32_t heading, after;
    } cases[] = {{0, 128}, {1024 - 40, 1024 + 24}, {1024 + 100, 1024 + 100 - 12}, {1024 + 63, 1024 - 1}, {1024, 1088}};
    // Far off the bearing, the turn is an eighth of the difference: 1024 gives 128, and -100 gives
    // -12 with the fraction dropped. Close to it the turn is a full 64 and may overshoot: 40 short
    // ends 24 past, 63 past ends 1 short, and a difference of 0 counts as positive.
    for (const Case &c : cases) {
        // The missile takes its heading from its owner's direction when it is created, so this
        // must be set before firing.
        Heroes[0].motion->direction = (uint16_t)c.heading;
        NasObject *o = fire(0, PLOM_HOMER_TYPE);
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(o->general[1].i[0], 1);
        PlotPlomHomer(o);
        EXPECT_EQ(o->first_engine->rs.angles.y, c.after) << "from heading " << c.heading;
        // Removes the missile so that the next case starts without it.
        KillNAS(o);
    }
}

TEST_F(PlomPowerup, HomerExplodesNearItsTargetOrAtTheEndOfItsLife)
{
    place(0, 0, 0);
    for (int h = 1; h < 4; h++)
        Heroes[h].status = HERO_OUT;
    NasObject *o = fire(0, PLOM_HOMER_TYPE); // no target: flies straight on
    ASSERT_NE(o, nullptr);
    o->first_engine->position = {0, World_floor_level - 384, 0};
    int steps = 0;
    // The bound of 200 makes a missile that never ends fail the step count instead of hanging the
    // test.
    while (alive(o, PlotPlomHomer) && steps < 200) {
        o->first_engine->position.z = 0; // keep it in the arena
        PlotPlomHomer(o);
        steps++;
    }
    EXPECT_EQ(steps, 100) << "life of 100 steps";
    EXPECT_EQ(count(PlotMissileExplode), 1);
}

// --- The shock ring -------------------------------------------------------------------------

TEST_F(PlomPowerup, ShockRingGrowsReachesAndKnocksBack)
{
    place(0, 0, 0);
    const int32_t r = radius(1);
    ASSERT_GT(r, 0);
    // Reach at step n (ring 0 alone): 64 + (4096 + 1280 (n + 1)) / 32 = 232 + 40 n.
    place(1, r + 400, 0);
    Heroes[1].motion->move_mode = 3;
    Heroes[2].status = Heroes[3].status = HERO_OUT;
    NasObject *o = fire(0, PLOM_SHOX_TYPE);
    ASSERT_NE(o, nullptr);
    SubObject *ring0 = o->first_engine->first_sub, *ring1 = ring0->next;
    ASSERT_EQ(o->first_engine->sub_count, 7);
    // The first call is step 0: 4096 + 1280 = 5376. The ring widens in x and z while its height
    // scale stays at 4096.
    PlotPlomShox(o);
    EXPECT_EQ(ring0->rs.scale.x, 5376);
    EXPECT_EQ(ring0->rs.scale.z, 5376);
    EXPECT_EQ(ring0->rs.scale.y, 4096);
    EXPECT_FALSE(ring1->flags & SUB_VISIBLE) << "ring 1 starts 5 steps later";
    // Steps 1 to 4. At step 4 the scale is 10496, and 64 + 10496 / 32 = 392, just short of the
    // hero's near edge at 400.
    for (int i = 1; i < 5; i++)
        PlotPlomShox(o);
    EXPECT_EQ(Heroes[1].hit_flags, 0) << "reach 392 misses a hero 400 + radius away";
    EXPECT_FALSE(ring1->flags & SUB_VISIBLE);
    PlotPlomShox(o); // step 5: reach 432
    EXPECT_TRUE(ring1->flags & SUB_VISIBLE) << "ring 1 shows from step 5";
    EXPECT_EQ(ring1->rs.scale.x, 5376);
    EXPECT_EQ(Heroes[1].hit_flags, 0x8008);
    EXPECT_EQ(Heroes[1].hit_sound, 1094);
    EXPECT_EQ(Heroes[1].hit_attacker, 0);
    EXPECT_EQ(Heroes[1].motion->push_speed, 48);
    EXPECT_EQ(Heroes[1].motion->push_direction, 3072) << "bearing from the hero to the ring";
    EXPECT_EQ(Heroes[1].motion->x_velocity, 48) << "slid away from the ring";
    EXPECT_EQ(Heroes[1].motion->z_velocity, 0);
    EXPECT_EQ(Heroes[0].hit_flags, 0) << "the owner is spared";

    // A blinking hero is left alone.
    clear_hit(1);
    // This is step 6, with a reach of 472, so distance is no reason for the miss; the flash timer
    // is.
    Heroes[1].flash_timer = 10;
    PlotPlomShox(o);
    EXPECT_EQ(Heroes[1].hit_flags, 0);

    for (int i = 7; i < 12; i++)
        PlotPlomShox(o);
    PlotPlomShox(o); // step 12: ring 0 finished
    EXPECT_FALSE(ring0->flags & SUB_VISIBLE);
    // Steps 13 to 41. Ring k starts at step 5k and shows for 12 steps, so ring 6 runs from step 30
    // to step 41 and the object ends at step 42.
    for (int i = 13; i < 42; i++)
        PlotPlomShox(o);
    EXPECT_TRUE(alive(o, PlotPlomShox)) << "ring 6 still shows at step 41";
    PlotPlomShox(o);
    EXPECT_FALSE(alive(o, PlotPlomShox));
}

// --- The hit test and the explosion -------------------------------------------------------

TEST_F(PlomPowerup, HitTestFindsTheHighestHeroUnlessASolidIsInTheWay)
{
    place(0, 0, 0);
    const int32_t r = radius(1);
    ASSERT_GT(r, 0);
    // Heroes 1 and 2 touch the tested point from either side and hero 0 stands on it, so all three
    // are in range. The highest number wins, and the fifth argument names the hero to leave out.
    place(1, r, 0);
    place(2, -r, 0);
    const int32_t y = World_floor_level - 100;
    EXPECT_EQ(PlomMissileHitTest(0, y, 0, 32, 0, 0x0A), 2);
    EXPECT_EQ(PlomMissileHitTest(0, y, 0, 32, 2, 0x0A), 1) << "the owner is never found";
    EXPECT_EQ(PlomMissileHitTest(3000, y, 3000, 32, 0, 0x0A), -1);

    NasObject *crate = CreateNAS(0, World_floor_level, 0, 0x1603, NAS_CREATE_DEFAULT);
    ASSERT_NE(crate, nullptr);
    // Heights are negative upward, so this box reaches 128 above the floor and holds the tested
    // point, which is 100 above it.
    SetEngineColBox(crate->first_engine, 0, 0, 0, 64, -128, COLBOX_BODY);
    AddSolid(crate, 0x200);
    CrateData *d = (CrateData *)AddObject(crate);
    ASSERT_NE(d, nullptr);
    d->reacts = REACT_HIT;
    d->events = 0;
    // Starts at -1 with no events, so the checks below show that the hit test itself wrote the
    // owner's number and its last argument into the crate.
    d->holder = -1;
    EXPECT_EQ(PlomMissileHitTest(0, y, 0, 32, 0, 0x0A), -1) << "a solid shields the heroes";
    EXPECT_EQ(d->holder, 0);
    EXPECT_EQ(d->events, 0x0A);
}

TEST_F(PlomPowerup, ExplosionHurtsOnItsSecondStepSparingItsOwner)
{
    // Hero 0 stands at the centre and is spared as the owner. Hero 1, 300 away, is inside the
    // range of 640 and hero 2 is outside it.
    place(0, 0, 0);
    place(1, 300, 0);
    place(2, 1000, 0);
    NasObject *o = plom_spawn_explosion(0, World_floor_level, 0, 0, 0);
    ASSERT_NE(o, nullptr);
    EngineRecord *e = o->first_engine;
    EXPECT_EQ(e->position.y, World_floor_level - 128);
    PlotMissileExplode(o);
    EXPECT_EQ(e->rs.scale.x, 20480);
    EXPECT_EQ(Heroes[1].hit_flags, 0) << "hurt on the first step";
    PlotMissileExplode(o);
    EXPECT_EQ(e->rs.scale.y, 8192);
    EXPECT_EQ(Heroes[1].hit_flags, 0x208) << "within 640";
    EXPECT_EQ(Heroes[0].hit_flags, 0) << "the owner";
    EXPECT_EQ(Heroes[2].hit_flags, 0) << "1000 away";
    // Steps three to five; the object is still alive after the fifth and the sixth call removes
    // it.
    PlotMissileExplode(o);
    PlotMissileExplode(o);
    PlotMissileExplode(o);
    EXPECT_EQ(e->rs.scale.x, 512);
    EXPECT_TRUE(alive(o, PlotMissileExplode));
    PlotMissileExplode(o);
    EXPECT_FALSE(alive(o, PlotMissileExplode)) << "ends after the fifth step";
}

// The shield's icon stands over the head and half that height further along z; when the
// timer runs out the shield ends with sound 1057.
TEST_F(PlomPowerup, ShieldIconSitsForwardAndEndsWithItsSound)
{
    EngineRecord *icon = Heroes[0].prop_engine;
    ASSERT_NE(icon, nullptr);
    place(0, 300, -200);
    Heroes[0].powerup = KIND_SHIELD;
    // Two steps are needed: the first places the icon while the shield still holds, the second
    // ends it.
    Heroes[0].powerup_timer = 2;
    PlomHero_ExtraEffects(0);
    // Negative, since up is toward smaller y. Half of it added to z therefore moves the icon
    // toward -z.
    const int32_t up = icon->position.y - World_floor_level;
    EXPECT_LT(up, 0) << "the icon stands over the head";
    EXPECT_EQ(icon->position.x, 300);
    EXPECT_EQ(icon->position.z, -200 + up / 2) << "expected half the height along z";
    EXPECT_NE(icon->first_sub->flags & SUB_VISIBLE, 0u);
    // Cleared first so that a sound asked for earlier cannot satisfy the check.
    SfxLastAsked = -1;
    PlomHero_ExtraEffects(0);
    EXPECT_EQ(Heroes[0].powerup, 0);
    EXPECT_EQ(SfxLastAsked, 1057);
    EXPECT_EQ(icon->first_sub->flags & SUB_VISIBLE, 0u);
}

// With every other hero straight behind the heading (a difference of 2048) the homer has no
// target and flies straight on.
TEST_F(PlomPowerup, HomerHasNoTargetWhenEveryHeroIsBehind)
{
    Heroes[0].motion->direction = 0; // flies toward -z
    // All share hero 0's x of 1000 and stand at z 3600, 4200 and 4800 against its 3000, so each is
    // exactly half a turn from the heading.
    for (int h = 1; h < 4; h++)
        place(h, 1000, 3000 + 600 * h);
    NasObject *o = fire(0, PLOM_HOMER_TYPE);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->general[1].i[0], -1) << "expected no target";
    PlotPlomHomer(o);
    EXPECT_EQ(o->first_engine->position.x, 1000) << "no turn without a target";
    EXPECT_EQ(o->general[0].i[1], 0) << "the heading stays 0";
}

} // namespace plomtest
