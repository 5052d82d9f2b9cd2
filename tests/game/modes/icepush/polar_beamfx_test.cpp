// The transmuter's drawables and voices: the glows' effects by level, the ring's and the
// sparks' heights by character, the ring voice's rising pitch, the ring and the sparks made
// hidden with the machine, shown over their carrier and hidden again when the effect ends.
#include "game/objects/naslist.h"
#include "polar_fixture.h"

namespace polartest {

TEST(PolarBeamFx, TheGlowsEffectsByLevel)
{
    struct Case {
        int32_t level, crystal, a, b, own;
    };
    // Crystal changes the answer on levels 19 and 20 but not on 18 or 21. Level 19 gives 1, 2 from
    // the map scene with it and 4, 3 from the mode's model without it.
    const Case cases[] = {
        {18, 0, 1, 2, 1}, {18, 1, 1, 2, 1}, // level 18 always from the mode's model
        {19, 1, 1, 2, 0},                   // level 19's challenge from the map scene
        {20, 1, 0, 0, 0}, {44, 1, 0, 0, 0}, // other challenges: effect 0 for both
        {21, 1, 4, 3, 1},                   // but not level 21
        {19, 0, 4, 3, 1}, {20, 0, 4, 3, 1}, {22, 0, 4, 3, 1},
    };
    for (const Case &c : cases) {
        const PolarGlowEffects g = polar_glow_effects(c.level, c.crystal);
        EXPECT_EQ(g.a, c.a) << c.level << " " << c.crystal;
        EXPECT_EQ(g.b, c.b) << c.level << " " << c.crystal;
        EXPECT_EQ(g.own_model, c.own) << c.level << " " << c.crystal;
    }
}

TEST(PolarBeamFx, TheRingAndSparksHeightsByCharacter)
{
    struct Case {
        int32_t character, ring, spark;
    };
    // Characters 7 and 8 are the only ones here whose two heights differ: the ring goes 100 above
    // the spark, 868 against 768.
    const Case cases[] = {{1, 600, 600}, {2, 768, 768}, {6, 768, 768}, {7, 868, 768}, {8, 868, 768}};
    for (const Case &c : cases) {
        EXPECT_EQ(polar_ring_rise(c.character), c.ring) << c.character;
        EXPECT_EQ(polar_spark_rise(c.character), c.spark) << c.character;
    }
}

TEST(PolarBeamFx, TheRingsVoiceRisesAnOctaveOverTheCarry)
{
    struct Case {
        int32_t carry, pitch;
    };
    // 7680 + (301 - carry) x 3840 / 300: one 300th of an octave a frame.
    const Case cases[] = {{300, 7692}, {299, 7705}, {150, 9612}, {1, 11520}};
    // The product comes before the division and the fraction is dropped: at 300, 3840 / 300 = 12.8
    // gives 7680 + 12. Dividing first would end the rise at 11280, short of the full octave at
    // 11520.
    for (const Case &c : cases)
        EXPECT_EQ(polar_ring_pitch(c.carry), c.pitch) << c.carry;
}

// Indexed by hero, so a drawable's x and z tell whose head it is over.
constexpr LongVector Apart[4] = {{-800, 0, -800}, {800, 0, -800}, {-800, 0, 800}, {800, 0, 800}};

// Makes a fresh machine for each test and keeps its record in b. The tests set the effect, capture
// a hero by hand and then step the record themselves, so frame counts start at the capture.
struct PolarBeamDraw : PolarLevel {
    NasObject *machine = nullptr;
    BeamRecord *b = nullptr;
    void SetUp() override
    {
        PolarLevel::SetUp();
        place(Apart);
        machine = CreateNAS(0, -900, 0, POLAR_TRANSMUTER_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(machine, nullptr);
        b = polar_beam_record();
        ASSERT_NE(b, nullptr);
    }
    // A null drawable counts as hidden, so a test that expects hidden must check separately that
    // the drawable exists.
    static bool shown(const EngineRecord *e) { return e && (e->flags & ENG_VISIBLE); }
    int32_t shown_sparks() const
    {
        int32_t n = 0;
        for (const EngineRecord *s : b->spark)
            n += shown(s);
        return n;
    }
    // Steps only the beam's play, not the machine's whole update.
    void frames(int32_t n)
    {
        for (int32_t k = 0; k < n; k++)
            polar_beam_play(b);
    }
};

TEST_F(PolarBeamDraw, TheRingAndSparksAreMadeHidden)
{
    ASSERT_NE(b->ring, nullptr);
    EXPECT_FALSE(shown(b->ring));
    EXPECT_EQ(b->ring->first_sub->frame, 0x2003);
    // With 4096 as full size, the ring is made at an eighth and the sparks below at half.
    EXPECT_EQ(b->ring->rs.scale.x, 512);
    for (const EngineRecord *s : b->spark) {
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(shown(s));
        EXPECT_EQ(s->first_sub->frame, 0x2019);
        EXPECT_EQ(s->rs.scale.x, 2048);
    }
}

TEST_F(PolarBeamDraw, TheRingRidesOverTheMarkedHeroUntilTheWeightFalls)
{
    b->effect = BEAM_WEIGHT;
    polar_beam_capture(machine, b, 1);
    frames(14);
    EXPECT_FALSE(shown(b->ring)) << "the delay of 15";
    frames(1);
    ASSERT_TRUE(shown(b->ring));
    // Taken from hero 1's own character, so the expected height holds whichever one the fixture
    // gives it.
    const int32_t rise = polar_ring_rise(polar_character(1));
    frames(1);
    EXPECT_EQ(b->ring->position.x, 800);
    EXPECT_EQ(b->ring->position.z, -800);
    EXPECT_EQ(b->ring->position.y, -rise);
    EXPECT_EQ(b->ring->rs.angles.y, 256) << "turned 128 a frame";
    // A non-zero round state hides the ring without ending the carry, which is why it comes back
    // below.
    PolarRoundState = 1;
    frames(1);
    EXPECT_FALSE(shown(b->ring));
    PolarRoundState = 0;
    frames(1);
    EXPECT_TRUE(shown(b->ring)) << "shown again while the round goes on";
    // Makes 318 frames since the capture, past the delay of 15 and a carry of 300.
    frames(300);
    EXPECT_EQ(Heroes[1].action, POLAR_ACT_WEIGHT);
    EXPECT_FALSE(shown(b->ring));
    EXPECT_EQ(b->ringVoice, nullptr);
}

TEST_F(PolarBeamDraw, OnlyTheCarriersSparkIsShownAndNoneOnceTheyGoOff)
{
    b->effect = BEAM_SPARKS;
    polar_beam_capture(machine, b, 2);
    b->spark[0]->flags |= ENG_VISIBLE; // a spark left shown elsewhere is hidden
    frames(16);
    EXPECT_TRUE(shown(b->spark[2]));
    // Together with the line above, this proves that spark 0, shown by hand, was hidden again.
    EXPECT_EQ(shown_sparks(), 1);
    EXPECT_EQ(b->spark[2]->position.y, -polar_spark_rise(polar_character(2)));
    EXPECT_EQ(b->spark[2]->position.x, -800);
    frames(300);
    EXPECT_EQ(b->carried, BEAM_NOBODY);
    EXPECT_EQ(shown_sparks(), 0);
    EXPECT_EQ(b->voice, nullptr);
    EXPECT_EQ(b->ringVoice, nullptr);
}

TEST_F(PolarBeamDraw, ACarrierKnockedDownLosesItsSpark)
{
    b->effect = BEAM_SPARKS;
    polar_beam_capture(machine, b, 0);
    frames(20);
    // Makes sure the spark was up, so that its absence after the hit means something.
    ASSERT_TRUE(shown(b->spark[0]));
    SetHeroAction(0, POLAR_ACT_HIT);
    frames(1);
    EXPECT_FALSE(shown(b->spark[0]));
    EXPECT_EQ(b->interval, 210);
}

TEST_F(PolarBeamDraw, TheRoundsEndHidesEverything)
{
    b->effect = BEAM_WEIGHT;
    polar_beam_capture(machine, b, 3);
    frames(20);
    ASSERT_TRUE(shown(b->ring));
    PolarRoundState = 1;
    // The machine's own update does the hiding here, and b is read afterwards, so the record must
    // outlive that call.
    PlotTransmuterBeam(machine);
    EXPECT_FALSE(shown(b->ring));
    EXPECT_EQ(shown_sparks(), 0);
}

} // namespace polartest
