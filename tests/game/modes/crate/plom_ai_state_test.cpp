// The crate mode's computer player frame by frame: the carrier's range checks, the attack on a
// touching rival, arriving at a wander point, the danger press after a hit, the weapon's
// facing test and a target crate that is ended.
#include "plom_ai_helpers.h"
#include "game/hero/heromove.h"

namespace plomtest {

// Hero 0 carries a crate to rival 1 straight ahead along +z; skill 16 gives hero 0 the range
// R = 1280 - 32 * 16 = 768: it backs away within R + 512, throws between R + 512 and R + 768
// and walks on beyond.
struct PlomAiCarry : PlomAi {
    NasObject *held = nullptr;
    void SetUp() override
    {
        PlomAi::SetUp();
        held = thing(2000, -2000, CRATE_ORDINARY, 3, REACT_HIT | REACT_HELD);
        Heroes[0].action = HERO_ACT_CRATE_CARRY;
        Heroes[0].held_object = crate_data(held);
        ai(0)->state = 12;
        ai(0)->target = 1;
    }
};

TEST_F(PlomAiCarry, BacksAwayThenThrowsInTheWindowThenWalksOn)
{
    PlomAiRecord *r = ai(0);
    put(1, 0, 500); // d = 500, within R + 512 = 1280: back away along bearing 2048
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 12);
    EXPECT_EQ(r->bearing, 2048) << "backs away from the victim";
    EXPECT_EQ(r->range_timer, 10);
    EXPECT_EQ(Pads[0].forced_buttons & PAD_DPAD, PAD_DOWN);
    EXPECT_FALSE(Pads[0].forced_buttons & PLOM_AI_GRAB);
    put(1, 0, 1400); // while the range timer runs the bot keeps backing away
    Plom_HeroBot(0);
    EXPECT_EQ(r->range_timer, 9);
    EXPECT_EQ(r->bearing, 2048) << "no distance check before the range timer ends";
    EXPECT_EQ(r->state, 12);

    r->range_timer = 0; // d = 1400: 1280 < d < 1536, walk on and throw
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 13);
    EXPECT_EQ(r->short_timer, 5);
    EXPECT_EQ(r->bearing, 0) << "walks toward the victim";

    r->state = 12;
    r->short_timer = 0;
    put(1, 0, 1536); // d = 1536 = R + 768: too far to throw
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 12);
    EXPECT_EQ(r->bearing, 0);
    EXPECT_EQ(r->range_timer, 0);
}

// The crate in the carrier's own hands is no obstacle: the hands hold it 100 ahead of the
// hero's centre, 156 from the point 256 ahead that the look-ahead tests.
TEST_F(PlomAiCarry, TheHeldCrateIsNotAnObjectAhead)
{
    PlomAiRecord *r = ai(0);
    held->first_engine->position = {0, World_floor_level, 100};
    EXPECT_EQ(PlomHeroObjectAhead(0, REACT_GRAB | REACT_HIT), nullptr) << "the held crate counted as ahead";
    put(1, 0, 1900); // far beyond the throwing window
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 12) << "expected the carrier to walk on, got state " << r->state;
    EXPECT_FALSE(Pads[0].forced_buttons & PLOM_AI_GRAB) << "threw its crate at nobody";
    // Another hero's crate at that spot still is.
    Heroes[0].held_object = nullptr;
    EXPECT_EQ(PlomHeroObjectAhead(0, REACT_GRAB | REACT_HIT), crate_data(held));
}

// Going for a crate, the bot hits a touching rival one time in three, but only when that rival
// neither blinks nor is held in an action (its action timer); a rival in hit recovery alone is
// fair game.
TEST_F(PlomAi, GoingForACrateHitsATouchingRivalOnlyOutOfItsActionTimer)
{
    PlomAiRecord *r = ai(0);
    NasObject *crate = thing(0, -1500, CRATE_ORDINARY);
    put(1, 150, 0); // bodies of radius 100: touching
    ASSERT_EQ(HeroTestBox(0, COLBOX_BODY), 1) << "the test needs hero 1 touching hero 0";
    auto attacks = [&](int16_t action_timer, int16_t recovery) {
        Heroes[1].hold_timer = action_timer;
        Heroes[1].stun_timer = recovery;
        int n = 0;
        for (int i = 0; i < 90; i++) {
            r->state = 2;
            r->target_object = crate;
            r->target = -1;
            Plom_HeroBot(0);
            EXPECT_EQ(r->state, 2);
            n += (Pads[0].forced_buttons & PLOM_AI_ATTACK) != 0;
        }
        return n;
    };
    EXPECT_EQ(attacks(10, 0), 0) << "attacked a rival whose action timer runs";
    const int n = attacks(0, 10);
    EXPECT_NEAR(n, 30, 12) << "one time in three: expected about 30 of 90, got " << n;
    EXPECT_EQ(attacks(0, 0) > 0, true);
    Heroes[1].flash_timer = 5;
    EXPECT_EQ(attacks(0, 0), 0) << "attacked a blinking rival";
}

// At a wander point (within 128) the bot picks a victim and taunts it; the taunt ends after
// the short timer when the hero is not taunting.
TEST_F(PlomAi, AtAWanderPointTauntsAVictim)
{
    PlomAiRecord *r = ai(0);
    put(0, 0, -1850, 2048); // point 9 is (0, -1920): 70 away, w = 4900
    r->state = 4;
    r->target = 9;
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 21);
    EXPECT_TRUE(r->target >= 1 && r->target <= 3) << "expected a rival 1..3, got " << r->target;
    EXPECT_EQ(r->short_timer, 4);
    EXPECT_EQ(r->chase_timer, 300);
    EXPECT_TRUE(Pads[0].forced_buttons & PLOM_AI_TAUNT);
    for (int i = 0; i < 3; i++) {
        Plom_HeroBot(0);
        EXPECT_EQ(r->state, 21) << "frame " << i;
    }
    Heroes[0].motion->speed = 40;
    Plom_HeroBot(0); // short timer 0, not taunting: back to choosing
    EXPECT_EQ(r->state, 1);
    EXPECT_EQ(r->target, -1);
    EXPECT_EQ(Heroes[0].motion->speed, 0);

    // Farther than 128 (w 16641 for 129) it walks on toward the point.
    put(0, 0, -1791, 2048);
    r->state = 4;
    r->target = 9;
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 4);
    EXPECT_EQ(r->bearing, 2048) << "toward the point along -z";
}

// After a hit: state 6 waits until the hero is idle, then 7 presses 0x0100 while a danger
// lies ahead, and sidesteps (state 5, 20 frames, chase timer 180) once the way is clear.
TEST_F(PlomAi, AfterAHitWaitsPressesOnDangerThenSidesteps)
{
    PlomAiRecord *r = ai(0);
    Heroes[0].action = HERO_ACT_CRATE_HIT;
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 6);
    Heroes[0].action = HERO_ACT_IDLE;
    for (int i = 0; i < 5; i++)
        Plom_HeroBot(0);
    EXPECT_EQ(r->state, 7) << "the short timer 5 ran out with the hero idle";
    EXPECT_EQ(r->short_timer, 5);

    cell(-120, 352) = 0x0007; // a burning crate in the first sample of one line
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 7);
    EXPECT_EQ(Pads[0].forced_buttons, (int32_t)PLOM_AI_DANGER);
    cell(-120, 352) = 0;
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 5);
    EXPECT_EQ(r->short_timer, 20);
    EXPECT_EQ(r->chase_timer, 180);
    EXPECT_EQ(r->target, -1);
}

// A bot with missiles fires only when it moves within 340 of the target's bearing; with the
// shock ring whatever it faces.
TEST_F(PlomAi, ThrowStateFiresAlongTheWayItMoves)
{
    PlomAiRecord *r = ai(0);
    HeroSlot &h = Heroes[0];
    h.powerup = KIND_HOMER;
    h.powerup_words[HERO_WORD_SHOTS] = 2;
    put(1, 1500, 0); // bearing 1024
    const struct {
        int16_t powerup;
        uint16_t direction; // heading: the bearing it moves along + 2048
        bool fires;
    } cases[] = {
        {KIND_HOMER, 3072, true}, {KIND_HOMER, 3072 + 340, true}, {KIND_HOMER, 3072 + 341, false},
        {KIND_HOMER, 2048, false}, {KIND_SHOCK, 2048, true},
    };
    for (const auto &c : cases) {
        h.powerup = c.powerup;
        h.motion->direction = c.direction;
        r->state = 13;
        r->target = 1;
        r->short_timer = 0;
        Plom_HeroBot(0);
        EXPECT_EQ((Pads[0].forced_buttons & PLOM_AI_ATTACK) != 0, c.fires)
            << "power-up " << c.powerup << " heading " << c.direction;
        EXPECT_EQ(r->state, 13);
    }
    h.powerup_words[HERO_WORD_SHOTS] = 0;
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 1) << "no shots and no crate";
}

// A bot armed with a homing weapon that is passed the anvil, and passes it on again, has
// nothing left to fire: in the throw state it neither fires nor stays, but chooses anew
// (holding stale shots it would fire at every step and never go for a crate again).
TEST_F(PlomAi, ABotThatPassedOnTheAnvilHasNoShotsLeftToFire)
{
    PlomAiRecord *r = ai(0);
    for (int h : {0, 1, 2}) {
        Heroes[h].flash_timer = Heroes[h].stun_timer = 0;
        Heroes[h].powerup = 0;
        hero_pass_guard(Heroes[h]) = 0;
    }
    PlomGivePowerup(0, KIND_HOMER);
    Heroes[1].powerup = KIND_ANVIL;
    Heroes[1].powerup_timer = 200;
    PlomHeroesTouched(1, 0);
    ASSERT_EQ(Heroes[0].powerup, KIND_ANVIL);
    hero_pass_guard(Heroes[0]) = 0;
    PlomHeroesTouched(0, 2);
    ASSERT_EQ(Heroes[2].powerup, KIND_ANVIL);
    PlomHero_ExtraEffects(0); // the marker ends
    ASSERT_EQ(Heroes[0].powerup, 0);

    put(1, 1500, 0);
    Heroes[0].motion->direction = 3072; // moving straight at hero 1
    r->state = 13;
    r->target = 1;
    r->short_timer = 0;
    Pads[0].forced_buttons = 0;
    Plom_HeroBot(0);
    EXPECT_EQ(Pads[0].forced_buttons & PLOM_AI_ATTACK, 0) << "fired shots it no longer has";
    EXPECT_EQ(r->state, 1) << "no shots and no crate";
}

// A target crate that is ended is dropped: the bot never reads it again.
TEST_F(PlomAi, ATargetCrateThatIsEndedIsDropped)
{
    PlomAiRecord *r = ai(0);
    NasObject *crate = thing(0, 1000, CRATE_ORDINARY);
    r->state = 2;
    r->target_object = crate;
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 2);
    EXPECT_EQ(r->bearing, 0);
    KillNAS(crate);
    Plom_HeroBot(0);
    EXPECT_EQ(r->target_object, nullptr);
    EXPECT_NE(r->state, 2);
}

// The target choice passes over what the bot would drop at once (a target must rest, fall or
// drop: states 1, 4, 5): a rising edge crate is no target until it rests, after which its
// score (|1000 - e| * 400 against at most 163840 for the crate) mostly wins.
TEST_F(PlomAi, ChooseTargetSkipsObjectsTheBotWouldDropAtOnce)
{
    PlomAiRecord *r = ai(0);
    NasObject *rising = thing(0, 1000, CRATE_OPENS, 6, REACT_HIT);
    NasObject *crate = thing(0, -1000, CRATE_ORDINARY);
    for (int i = 0; i < 40; i++) {
        r->target_object = nullptr;
        ASSERT_EQ(PlomAI_ChooseTarget(0), 1);
        ASSERT_EQ(r->target_object, crate) << "chose an object in state 6 (round " << i << ")";
    }
    crate_data(rising)->state = 1;
    int opens = 0;
    for (int i = 0; i < 40; i++) {
        r->target_object = nullptr;
        ASSERT_EQ(PlomAI_ChooseTarget(0), 1);
        opens += r->target_object == rising;
    }
    EXPECT_GT(opens, 20) << "the resting crate that opens: expected most of 40, got " << opens;
    // Frame by frame: the chosen target is still the target a frame later.
    crate_data(rising)->state = 6;
    r->state = 1;
    r->short_timer = 0;
    r->chase_timer = 300; // no taunting
    Plom_HeroBot(0);
    ASSERT_EQ(r->state, 2);
    NasObject *chosen = r->target_object;
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 2);
    EXPECT_EQ(r->target_object, chosen);
}

} // namespace plomtest
