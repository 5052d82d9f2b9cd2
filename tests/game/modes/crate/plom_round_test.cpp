// The crate mode's round: the crate mix and caps, the drop points, the dropper's waits and
// edge crates, the finish rule, the gang-up and the tie-breaker's floor. What the dropper asks
// for is recorded through its makers (the crates themselves are another part's).
#include <algorithm>
#include <vector>

#include "game/core/maths.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/heroai.h"
#include "game/modes/crate/plom_round_local.h"
#include "game/shell/gameinfo.h"
#include "plom_fixture.h"
#include "../../door_kinds.h"

namespace plomtest {

// One request to a maker, as a recorder saw it. what holds the crate kind or the object type.
// floor is World_floor_level at the moment of the request, which lets a test check whether the
// floor moved before or after the crates were asked for.
struct Made {
    int32_t x, y, z, what, flags, floor;
};
// Both lists grow with each request and are shared by the tests. SetUp empties them, and a test
// that measures one step clears them again just before it.
static std::vector<Made> crates, objects;
static NasObject stand_in_object; // what the object recorder answers (only its address is read)

// Stands in for CreateCrate. It creates nothing and answers null, so a request does not raise the
// crate counts here; tests that need a number in play write CrateCounts themselves.
static NasObject *record_crate(int32_t x, int32_t y, int32_t z, int32_t kind, int32_t flags)
{
    crates.push_back({x, y, z, kind, flags, World_floor_level});
    return nullptr;
}
// Stands in for CreateNAS. Unlike the crate recorder it answers a non-null address, so the caller
// goes on as if the object had been made.
static NasObject *record_object(int32_t x, int32_t y, int32_t z, uint32_t type, uint32_t flags)
{
    objects.push_back({x, y, z, (int32_t)type, (int32_t)flags, World_floor_level});
    return &stand_in_object;
}

// Runs the round code on a loaded level 0 with the two makers replaced by recorders. The recorders
// go in after load and bare, so what those two make is not in the lists.
struct PlomRound : PlomLevel {
    void SetUp() override
    {
        PlomLevel::SetUp();
        load(0);
        bare();
        crates.clear();
        objects.clear();
        PlomMakeCrate = record_crate;
        PlomMakeObject = record_object;
        // Kept because InitialisePLOM can replace RenderHook, as it does for level 32 with
        // PlomDrawView; TearDown puts the old one back.
        render_hook = RenderHook;
    }
    void TearDown() override
    {
        // The real makers return before the base fixture's TearDown runs, so nothing it does can
        // end up in the recorders.
        PlomMakeCrate = CreateCrate;
        PlomMakeObject = CreateNAS;
        RenderHook = render_hook;
        PlomLevel::TearDown();
    }
    void (*render_hook)() = nullptr;
    // Selects a variant without loading it: only the two numbers change and the level in memory
    // stays level 0. A test calls InitialisePLOM, or the function it checks, afterwards to make
    // the choice take effect.
    static void play(int16_t level, uint16_t kind = 0)
    {
        GameInfoState.LevelNumber = level;
        GameInfoState.GameKind = kind;
    }
    // Heroes 0 to n - 1 are in play and the rest are out, so n = 2 leaves heroes 2 and 3 out.
    static void heroes_in_play(int n)
    {
        for (int h = 0; h < 4; h++)
            Heroes[h].status = h < n ? 0 : HERO_OUT;
    }
    // The cell (row, column)'s centre.
    static int32_t cx(int column) { return 256 * (column - 10) + 128; }
    // Rows run against z while columns run with x: row 9 is at z 128, row 10 at -128 and row 15 at
    // -1408, but column 15 is at x 1408.
    static int32_t cz(int row) { return 256 * (9 - row) + 128; }
    // The grid is stored row by row, so the row is the factor of ARENA_GRID_SIDE. Swapping the
    // arguments marks the mirrored cell without any error.
    static void occupy(int row, int column) { ArenaGrid[row * ARENA_GRID_SIDE + column] = 4; }
};

TEST_F(PlomRound, CrateMixPerVariantKeepsItsCountsThroughTheShuffle)
{
    // The four counts of a row add up to the 64 entries of the mix, so a kind that gains entries
    // must take them from another: level 1 has 40 + 16 + 8.
    struct Case {
        int16_t level;
        uint16_t kind;
        int counts[4]; // kinds 3, 4, 5, 6
        int first;
    } cases[] = {
        {0, 0, {0, 40, 12, 12}, 8},  {1, 0, {0, 40, 16, 8}, 10}, {1, 0x80, {0, 0, 56, 8}, 6},
        {2, 0, {0, 40, 12, 12}, 8},  {3, 0, {0, 56, 8, 0}, 6},   {32, 0, {0, 40, 12, 12}, 8},
    };
    for (const Case &c : cases) {
        play(c.level, c.kind);
        crates.clear();
        InitialisePLOM();
        int counts[4] = {};
        int in_order = 1;
        for (int i = 0; i < 64; i++) {
            // The two range checks must stop the test, not just report, because the kind less 3 is
            // used as an index into the four counts below.
            ASSERT_GE(PlomCrateMix[i], 3);
            ASSERT_LE(PlomCrateMix[i], 6);
            counts[PlomCrateMix[i] - 3]++;
            // Stays 1 only while no entry is smaller than the one before it, which is how a mix
            // filled kind by kind and left unshuffled would look.
            in_order &= i == 0 || PlomCrateMix[i] >= PlomCrateMix[i - 1];
        }
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(counts[k], c.counts[k]) << "level " << c.level << " kind " << k + 3;
        EXPECT_FALSE(in_order) << "level " << c.level << ": the mix was not shuffled";
        EXPECT_EQ(PlomFirstCrates, c.first) << "level " << c.level;
        EXPECT_EQ((int)crates.size(), c.first) << "level " << c.level << ": first crates asked for";
        // The position has moved on by one for each first crate. On level 1, a start of 20 to 51
        // and 10 crates leave it at 30 to 61, still inside the 64 entries.
        EXPECT_GE(PlomCrateMixPos, 20 + c.first) << "the deal starts at 20 + Random(32)";
        EXPECT_EQ(PlomTumblerTimer, 150);
        EXPECT_EQ(PlomAIVictim, -1);
        EXPECT_LT(PlomDrainsEdgePos, 18);
        for (const Made &m : crates) {
            EXPECT_EQ(m.flags, -1) << "a first crate rises out of the floor";
            EXPECT_EQ(m.y, 0);
            if (c.level == 3) {
                // The drains' mix holds 56 fours and 8 fives, and a four is dealt there as a
                // three, so no four may appear among the requests.
                EXPECT_TRUE(m.what == 3 || m.what == 5) << "drains dealt kind " << m.what;
            }
        }
    }
}

// The relic clocks come from the relic doors' bits (gold and platinum); the gem door's round
// keeps the plain clock.
TEST_F(PlomRound, RoundClockAndFloorLevelByVariant)
{
    struct Case {
        int16_t level;
        uint16_t kind;
        uint32_t teams;
        uint32_t time;
        int32_t floor;
    } cases[] = {
        {0, 0, 0, 0x130, -16},
        {3, 0, 0, 0x130, 0},
        {0, door::RELIC, 0, 0x45, -16},
        {1, door::RELIC, 0, 0x40, -16},
        {1, door::PLATINUM, 0, 0x40, -16},
        {3, door::RELIC, 0, 0x30, 0},
        {3, door::PLATINUM, 1, 0x25, 0},
        {2, door::RELIC, 1, 0x30, -16},
        {32, door::RELIC, 0, 0x130, 0},
        {1, door::GEM, 0, 0x130, -16},
        {3, door::GEM, 1, 0x130, 0},
        {1, door::CRYSTAL, 0, 0x130, -16},
    };
    // The rows run one after another without a reload, so InitialisePLOM has to set the clock and
    // the floor afresh: the level 32 row leaves the floor at 0 and the next row expects -16 again.
    for (const Case &c : cases) {
        play(c.level, c.kind);
        GameInfoState.Teams = c.teams;
        InitialisePLOM();
        // The table leaves out the low byte of the time: 0x45 in a row means a Clock_Time of
        // 0x4500.
        EXPECT_EQ(Clock_Time, c.time << 8) << "level " << c.level << " kind " << c.kind << " teams " << c.teams;
        EXPECT_EQ(Clock_flags, 0x81D0 | CLOCK_RUNNING);
        EXPECT_EQ(World_floor_level, c.floor) << "level " << c.level;
    }
    // Teams is a global that this fixture's own TearDown does not reset, so the test does it.
    GameInfoState.Teams = 0;
}

// The order inside InitialisePLOM is what counts here. The recorded floor shows -16 at the
// requests and the global shows 0 afterwards; levelling the floor first would record 0.
TEST_F(PlomRound, TieBreakerDropsItsFirstCratesAtTheOldFloorThenLevelsIt)
{
    play(32);
    InitialisePLOM();
    ASSERT_EQ(crates.size(), 8u);
    for (const Made &m : crates)
        EXPECT_EQ(m.floor, -16) << "floor level when a first crate was asked for";
    EXPECT_EQ(World_floor_level, 0) << "expected the tie-breaker's floor at 0 after the first crates";
    EXPECT_EQ(RenderHook, &PlomDrawView);
}

TEST_F(PlomRound, SnowSetsTheSlideAndPlacesGlintAndPenguin)
{
    play(2, 0x80);
    GameInfoState.Teams = 1;
    // Snow changes this global to 3, so the old value is kept and put back at the end.
    const int32_t velocity_calc = VelocityCalc;
    InitialisePLOM();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].what, 0x1101);
    EXPECT_EQ(objects[1].what, 0x1102);
    EXPECT_EQ(objects[1].y, -16);
    EXPECT_EQ(HeroHooks.RunSpeeds, PlomSnowRunSpeeds);
    EXPECT_EQ(VelocityCalc, 3);
    // Expected steps by hero number: with this variant heroes 0 and 1 get smaller steps than
    // heroes 2 and 3. One push field and one coast field are compared for each hero.
    const int push[4] = {4, 4, 8, 8}, coast[4] = {1, 1, 4, 4};
    for (int h = 0; h < 4; h++) {
        ASSERT_NE(Heroes[h].motion, nullptr);
        EXPECT_EQ(Heroes[h].motion->move_mode, 3);
        EXPECT_EQ(Heroes[h].motion->x_step_up, push[h]) << "hero " << h;
        EXPECT_EQ(Heroes[h].motion->z_step_down, coast[h]) << "hero " << h;
    }
    EXPECT_EQ(PlomSnowRunSpeeds[3], 120);
    EXPECT_EQ(PlomSnowRunSpeeds[16], 180);
    GameInfoState.Teams = 0;
    VelocityCalc = velocity_calc;
}

TEST_F(PlomRound, HeroesFaceTheCentre)
{
    InitialisePLOM();
    for (int h = 0; h < 4; h++) {
        EngineRecord *e = Heroes[h].model_engine;
        ASSERT_NE(e, nullptr);
        // The expected heading is computed from the hero's own x and z, as the centre is the
        // origin. The mask brings the angle into 0 to 4095, and the model's angle and the motion's
        // direction must both equal it.
        const int32_t want = get_angle(e->position.x, e->position.z) & 4095;
        EXPECT_EQ(e->rs.angles.y, want) << "hero " << h;
        EXPECT_EQ(Heroes[h].motion->direction, want) << "hero " << h;
    }
}

TEST_F(PlomRound, KindSixPastItsCapIsDealtAsFourAndDrainsDealThrees)
{
    // The cap on kind 6 depends on the heroes in play. With one hero, 2 in play still allows a six
    // and 3 does not; with three or four heroes, 1 allows it and 2 does not. Level 1 with kind
    // 0x80 still deals sixes with 9 in play.
    struct Case {
        int16_t level;
        uint16_t kind;
        int heroes;
        uint16_t in_play_of_6;
        uint8_t mix;
        int dealt;
    } cases[] = {
        {0, 0, 1, 2, 6, 6}, {0, 0, 1, 3, 6, 4}, {0, 0, 2, 3, 6, 4}, {0, 0, 3, 1, 6, 6}, {0, 0, 3, 2, 6, 4},
        {0, 0, 4, 2, 6, 4}, {0, 0, 4, 1, 6, 6}, {1, 0x80, 4, 9, 6, 6}, {1, 0, 4, 2, 6, 4},
        {3, 0, 4, 0, 4, 3}, {3, 0, 4, 0, 5, 5}, {3, 0, 4, 1, 6, 3}, // a 6 past the drains' cap is a 4, then a 3
    };
    for (const Case &c : cases) {
        play(c.level, c.kind);
        InitialisePLOM();
        // Set after InitialisePLOM, together with the mix and the count of sixes, so that its own
        // setup cannot overwrite the row's values.
        heroes_in_play(c.heroes);
        // With one kind in all the entries, the random place where the deal starts makes no
        // difference.
        std::fill(std::begin(PlomCrateMix), std::end(PlomCrateMix), c.mix);
        CrateCounts[6] = c.in_play_of_6;
        ArenaGridClear();
        crates.clear();
        // The recorder leaves the count of sixes alone, so the three requests meet the same
        // number: with one hero and 2 in play, all three are sixes, not just the first.
        PlomDropCrates(3);
        ASSERT_EQ(crates.size(), 3u);
        for (const Made &m : crates)
            EXPECT_EQ(m.what, c.dealt) << "level " << c.level << " kind " << c.kind << ", " << c.heroes
                                       << " heroes, " << c.in_play_of_6 << " of kind 6 in play";
    }
    CrateCounts[6] = 0;
}

TEST_F(PlomRound, DropPointsAreTheCellCentresAndDrainsKeepOffTheOuterRings)
{
    play(0);
    PlomShuffleDropPoints();
    std::vector<std::pair<int, int>> seen, want;
    for (int i = 0; i < 256; i++) {
        // The shuffle must neither lose nor repeat a point. The unsorted lists must differ, and
        // once sorted they must be equal, which together mean the same 256 centres in another
        // order.
        seen.push_back({PlomDropPoints[i][0], PlomDropPoints[i][1]});
        want.push_back({256 * (i % 16) - 1920, 256 * (i / 16) - 1920});
    }
    EXPECT_NE(seen, want) << "the points were not shuffled";
    std::sort(seen.begin(), seen.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(seen, want);

    play(3);
    PlomShuffleDropPoints();
    int inner = 0;
    for (int i = 0; i < 256; i++) {
        const int32_t x = PlomDropPoints[i][0], z = PlomDropPoints[i][1];
        // Centres from -1408 to 1408 in steps of 256 give 12 values on an axis, so 144 cells. The
        // list still has 256 entries, so on the drains some points are in it more than once.
        EXPECT_TRUE(x >= -1408 && x <= 1408 && z >= -1408 && z <= 1408) << "point " << x << ", " << z;
        EXPECT_EQ((x + 1920) % 256, 0);
        EXPECT_EQ((z + 1920) % 256, 0);
        inner += x >= -1408 && z >= -1408;
    }
    EXPECT_EQ(inner, 256);
}

TEST_F(PlomRound, FindDropPointTakesAnIsolatedPointOrTheLeastCrowdedOfTen)
{
    ArenaGridReset();
    // Spots: (10, 10) isolated; (5, 5) one neighbour; (5, 15) two; (15, 5) three; (15, 15) occupied.
    occupy(5, 6);
    occupy(5, 16), occupy(4, 15);
    // The cell (16, 6) touches (15, 5) only at a corner, so the count of three neighbours includes
    // the diagonals.
    occupy(15, 4), occupy(14, 5), occupy(16, 6);
    occupy(15, 15);
    auto put = [](int i, int row, int column) {
        PlomDropPoints[i][0] = cx(column);
        PlomDropPoints[i][1] = cz(row);
    };
    // The crowded spot (15, 5) fills the list first, and the few points that matter are then
    // written over it.
    for (int i = 0; i < 256; i++)
        put(i, 15, 5);
    put(0, 15, 15);
    put(1, 5, 15);
    put(2, 10, 10);
    uint16_t pos = 0;
    // Point 0 is occupied and passed over, point 1 has two neighbours and is only remembered, and
    // point 2 has none and ends the search at once.
    int32_t *p = PlomFindDropPoint(&pos);
    EXPECT_EQ(p, PlomDropPoints[2]) << "expected the isolated point 2";
    EXPECT_EQ(pos, 3);

    // From 3: points 3..12 all have neighbours, the least crowded (point 7, one) is taken; the
    // isolated point 13 comes after the tenth and is not reached.
    put(7, 5, 5);
    put(13, 10, 10);
    pos = 3;
    p = PlomFindDropPoint(&pos);
    // A point is a pair of numbers and p addresses its x, so the distance from the first number
    // divided by 2 is the point's index.
    EXPECT_EQ(p, PlomDropPoints[7]) << "expected point 7, got " << (p ? (p - PlomDropPoints[0]) / 2 : -1);
    // The position goes to one past the point taken, not past the last one looked at: the search
    // went as far as point 12, yet the next starts at 8.
    EXPECT_EQ(pos, 8);

    // The search wraps past 255.
    pos = 250;
    put(1, 10, 10);
    // Points 250 to 255 are crowded and point 0 is occupied, which makes only six candidates,
    // fewer than ten, so the search goes on to the isolated point 1.
    p = PlomFindDropPoint(&pos);
    EXPECT_EQ(p, PlomDropPoints[1]);
    EXPECT_EQ(pos, 2);

    // Nothing free: null, the position kept.
    for (int i = 0; i < 256; i++)
        put(i, 15, 15);
    pos = 40;
    EXPECT_EQ(PlomFindDropPoint(&pos), nullptr);
    EXPECT_EQ(pos, 40);
}

TEST_F(PlomRound, FindDropPointFindsNothingAfterAFullRoundOfFewerThanTenCrowdedPoints)
{
    ArenaGridReset();
    occupy(15, 15);
    occupy(15, 4), occupy(14, 5), occupy(16, 6);
    for (int i = 0; i < 256; i++) {
        // Points 100 to 104 lie on column 5 and the others on the occupied column 15.
        PlomDropPoints[i][0] = cx(i >= 100 && i < 105 ? 5 : 15);
        PlomDropPoints[i][1] = cz(15);
    }
    // Only points 100..104 are free, each with three occupied neighbours: a full round, no point.
    uint16_t pos = 90;
    // A crowded point is taken only after ten candidates have been seen. Here a full round meets
    // five, so the answer is null although free cells exist, and a caller has to expect that.
    int32_t *p = PlomFindDropPoint(&pos);
    EXPECT_EQ(p, nullptr) << "expected no point, got " << (p ? (p - PlomDropPoints[0]) / 2 : -1);
    EXPECT_EQ(pos, 90);
    // Ten such points are enough: the first of the least crowded is taken.
    for (int i = 105; i < 110; i++)
        PlomDropPoints[i][0] = cx(5);
    // The failed search left the position at 90, so this one starts there too. Points 100 to 109
    // tie at three neighbours, and a tie keeps the earlier point.
    p = PlomFindDropPoint(&pos);
    EXPECT_EQ(p, PlomDropPoints[100]) << "expected point 100, got " << (p ? (p - PlomDropPoints[0]) / 2 : -1);
    EXPECT_EQ(pos, 101);
}

TEST_F(PlomRound, DropperKeepsTheCapWithItsWaits)
{
    play(0);
    InitialisePLOM();
    heroes_in_play(4); // jungle: 8 crates kept
    PickupCounts[0] = 3; // no health pick-up
    // Keeps the health rain out of the way, since its draws would come between those the test
    // repeats.
    PlomRainTimer = 9999;
    struct Case {
        uint16_t in_play;
        int dropped_low, dropped_high, wait_low, wait_high;
    } cases[] = {
        {0, 4, 4, 2, 11},  // 8 missing: min(8, 4) at once, then 2 + Random(10)
        {4, 4, 4, 2, 11},  // 4 missing: not fewer than 4
        {6, 1, 2, 8, 27},  // 2 missing: 1 + Random(2), then 8 + Random(20)
        {8, 0, 0, 5, 44},  // full: 5 + Random(40)
        {11, 0, 0, 5, 44},
    };
    for (const Case &c : cases) {
        // The seeds are kept so that the test can rewind the generator after the call and make the
        // same draws itself.
        const uint32_t a = RandomSeedA, b = RandomSeedB;
        CrateCounts[0] = c.in_play;
        // A timer of 1 reaches 0 in the next call, so one call is enough to make the dropper act.
        PlomCrateTimer = 1;
        crates.clear();
        ArenaGridClear();
        PlomCrateMaster();
        // The same draws, by hand.
        SetRandomSeed(a, b);
        int dropped = 0, wait;
        if (c.in_play < 8 && 8 - c.in_play < 4) {
            // The number of crates is drawn before the wait, and nothing may draw between the two.
            // Another order, or an extra draw in PlomCrateMaster, gives other numbers here even if
            // the ranges still hold. With 6 in play this is 1 + Random(2).
            dropped = 1 + Random(8 - c.in_play);
            wait = 8 + Random(20);
        } else if (c.in_play < 8) {
            dropped = 4;
            wait = 2 + Random(10);
        } else {
            wait = 5 + Random(40);
        }
        EXPECT_EQ((int)crates.size(), dropped) << c.in_play << " in play";
        EXPECT_TRUE(dropped >= c.dropped_low && dropped <= c.dropped_high);
        EXPECT_EQ(PlomCrateTimer, wait) << c.in_play << " in play";
        EXPECT_TRUE(wait >= c.wait_low && wait <= c.wait_high);
    }
    // A wait counts down: nothing until it reaches 0.
    CrateCounts[0] = 0;
    // Two calls bring the timer to 2 and then 1 without a request. The third reaches 0 and, with
    // no crate in play, asks for 4.
    PlomCrateTimer = 3;
    crates.clear();
    PlomCrateMaster();
    PlomCrateMaster();
    EXPECT_TRUE(crates.empty());
    PlomCrateMaster();
    EXPECT_EQ(crates.size(), 4u);
    // Nothing while the round is decided.
    GameInfoState.ExitFlags |= 0x800;
    PlomCrateTimer = 1;
    crates.clear();
    PlomCrateMaster();
    EXPECT_TRUE(crates.empty());
    EXPECT_EQ(PlomCrateTimer, 1);
    GameInfoState.ExitFlags &= (uint16_t)~0x800;
    CrateCounts[0] = 0;
    PickupCounts[0] = 0;
}

TEST_F(PlomRound, HealthRainStartsOrWaits)
{
    play(0);
    InitialisePLOM();
    // Holds the crate drops back so that the calls below exercise the rain alone.
    PlomCrateTimer = 999;
    PickupCounts[0] = 5;
    PlomRainTimer = 1;
    PlomCrateMaster();
    EXPECT_EQ(PlomRainTimer, 60) << "more than 4 pick-ups put the rain off";
    EXPECT_EQ(PlomRainCount, 0);
    // Four pick-ups is the highest number that still lets the rain start; five, as above, puts it
    // off by 60 frames.
    PickupCounts[0] = 4;
    PlomRainTimer = 1;
    PlomCrateMaster();
    EXPECT_GE(PlomRainCount, 6);
    EXPECT_LE(PlomRainCount, 9);
    EXPECT_GE(PlomRainTimer, 900);
    // The drops: one every 2 + Random(4) frames, from y -2048, on cells of 15 or less.
    ArenaGridClear();
    objects.clear();
    const int16_t count = PlomRainCount;
    // At most 9 drops at up to 5 frames apart take 45 frames, so the bound of 200 only stops the
    // loop if the rain never ends.
    for (int i = 0; i < 200 && PlomRainCount > 0; i++)
        PlomCrateMaster();
    EXPECT_EQ(PlomRainCount, 0);
    int rain = 0;
    for (const Made &m : objects)
        if (m.y == -2048) {
            rain++;
            EXPECT_EQ(m.what, 0x20C);
        }
    EXPECT_EQ(rain, count);
    PickupCounts[0] = 0;
}

TEST_F(PlomRound, PowerupPickupIsNotOneThatAHeroHolds)
{
    play(1);
    InitialisePLOM();
    PlomCrateTimer = 999;
    PickupCounts[0] = 3;
    PlomRainTimer = 9999;
    ArenaGridReset();
    // The same power-up for all four heroes rules out a single pick-up, 0x208, and leaves 0x209 to
    // 0x20B for the draw.
    for (int h = 0; h < 4; h++)
        Heroes[h].powerup = 18; // every hero has the shield
    objects.clear();
    PlomPowerupTimer = 1;
    for (int i = 0; i < 60; i++)
        PlomCrateMaster();
    ASSERT_FALSE(objects.empty());
    EXPECT_NE(objects[0].what, 0x208);
    EXPECT_GE(objects[0].what, 0x209);
    EXPECT_LE(objects[0].what, 0x20B);
    EXPECT_EQ(objects[0].y, -2048);
    // The wait set after the drop is at least 300, and the timer goes on counting in the rest of
    // the 60 calls, hence the 60 taken off.
    EXPECT_GE(PlomPowerupTimer, 300 - 60);
    // One in play: the next try waits 150 + 30 Random(10).
    PickupCounts[3] = 1;
    PlomPowerupTimer = 1;
    objects.clear();
    PlomCrateMaster();
    EXPECT_TRUE(objects.empty());
    EXPECT_GE(PlomPowerupTimer, 150);
    // The longest wait is 150 + 30 * 9 = 420.
    EXPECT_LE(PlomPowerupTimer, 420);
    PickupCounts[3] = 0;
    PickupCounts[0] = 0;
    for (int h = 0; h < 4; h++)
        Heroes[h].powerup = 0;
}

TEST_F(PlomRound, DrainsEdgeCratesRiseOnTheirLines)
{
    play(3);
    ArenaGridReset();
    // A seed whose Random(12) is 0: a = 5, b = -6; starts: row 16 column 15, row 3 column 4,
    // column 3 row 15, column 16 row 4.
    uint32_t seed = 1;
    for (;; seed++) {
        SetRandomSeed(seed, 7);
        if (Random(12) == 0)
            break;
    }
    // The search for the seed used up the draw it tested, so the seed is set again and the call
    // below gets that 0 as its first Random(12).
    SetRandomSeed(seed, 7);
    crates.clear();
    EXPECT_EQ(PlomDropEdgeCrates(), 1);
    ASSERT_EQ(crates.size(), 4u);
    // A column c gives x = 256 * c - 2560 and a row r gives z = 2304 - 256 * r, so row 16 is -1792
    // and row 3 is 1536. These are 128 less than the centres that cx and cz give.
    const int32_t want[4][2] = {{256 * 15 - 2560, -1792}, {256 * 4 - 2560, 1536},
                                {-1792, 2304 - 256 * 15}, {1536, 2304 - 256 * 4}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(crates[i].x, want[i][0]) << "edge crate " << i;
        EXPECT_EQ(crates[i].z, want[i][1]) << "edge crate " << i;
        EXPECT_EQ(crates[i].what, 2);
        EXPECT_EQ(crates[i].flags, -1);
    }
    // Row 16's start and its neighbours out to 2 taken: +3 is column 18, outside the arena's
    // columns, so the start coordinate 1408 stays. Column 3's start taken: row 16 (+1).
    for (int column : {13, 14, 15, 16, 17})
        occupy(16, column);
    occupy(15, 3);
    SetRandomSeed(seed, 7);
    crates.clear();
    PlomDropEdgeCrates();
    ASSERT_EQ(crates.size(), 4u);
    // A free column 15 would have given 1280. The 1408 shows that the search along row 16 found
    // nothing, and the crate is still asked for.
    EXPECT_EQ(crates[0].x, 1408);
    EXPECT_EQ(crates[2].z, 2304 - 256 * 16);
    // Only column 15 taken: -1 comes after +1, and +1 (column 16) is free.
    ArenaGridReset();
    occupy(16, 15);
    SetRandomSeed(seed, 7);
    crates.clear();
    PlomDropEdgeCrates();
    EXPECT_EQ(crates[0].x, 256 * 16 - 2560);
    // While a kind-2 crate is in play none rise.
    CrateCounts[2] = 1;
    crates.clear();
    EXPECT_EQ(PlomDropEdgeCrates(), 0);
    EXPECT_TRUE(crates.empty());
    CrateCounts[2] = 0;
}

TEST_F(PlomRound, FinishKeepsTheHealthiestHeroAndTiesGoToTheLower)
{
    struct Case {
        int16_t health[4];
        uint16_t status[4];
        int stays; // -1: nothing happens
    } cases[] = {
        {{5, 9, 9, 3}, {0, 0, 0, 0}, 1},
        {{20, 4, 4, 0}, {HERO_OUT, 0, 0, 0}, 1},
        {{7, 7, 7, 7}, {0, 0, 0, 0}, 0},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, -1},
        {{3, 12, 0, 15}, {0, 0, 0, HERO_OUT}, 1},
    };
    // In the first row heroes 1 and 2 tie at 9 and hero 1 stays. In the second the 20 belongs to a
    // hero who is out, so the tie at 4 decides. With no health left anywhere, nobody is chosen and
    // nobody is hit.
    for (const Case &c : cases) {
        for (int h = 0; h < 4; h++) {
            Heroes[h].health = c.health[h];
            Heroes[h].status = c.status[h];
            // FinishPlomLevel leaves its hits in these fields and nothing here consumes them, so
            // they are cleared or one row's hits would count in the next.
            Heroes[h].hit_flags = 0;
            Heroes[h].hit_damage = 0;
        }
        FinishPlomLevel();
        for (int h = 0; h < 4; h++) {
            const bool hit = (Heroes[h].hit_flags & HIT_KILL) != 0;
            // A hero who is out must not be hit, but one in play with health 0 is, as hero 2 in
            // the last row.
            const bool want = c.stays >= 0 && h != c.stays && c.status[h] == 0;
            EXPECT_EQ(hit, want) << "hero " << h << " with health " << c.health[h] << ", expected hero " << c.stays
                                 << " to stay";
        }
    }
    for (int h = 0; h < 4; h++) {
        Heroes[h].status = 0;
        Heroes[h].hit_flags = 0;
        Heroes[h].hit_damage = 0;
    }
}

TEST_F(PlomRound, GangUpOnceEveryHumanIsOut)
{
    play(0);
    InitialisePLOM();
    PlomCrateTimer = 999;
    PickupCounts[0] = 3;
    // A base of 16 differs from the 26 and 8 expected in word 0 and from the victim's 48 in word
    // 2, so a change shows.
    for (auto &row : AiPlayerSkill)
        row[0] = row[2] = 16;
    HeroesAllOut = 0;
    UpdatePLOM();
    EXPECT_EQ(PlomAIVictim, -1);
    EXPECT_EQ(AiPlayerSkill[1][0], 16);

    HeroesAllOut = 1;
    // Drawing the victim and retuning the heroes happen in this one update.
    UpdatePLOM();
    for (int h = 0; h < 4; h++) {
        const bool victim = h == PlomAIVictim;
        EXPECT_EQ(AiPlayerSkill[h][0], victim ? 8 : 26) << "hero " << h;
        EXPECT_EQ(AiPlayerSkill[h][2], victim ? 48 : 16) << "hero " << h;
    }
    // A victim that is out is forgotten and another is chosen.
    if (PlomAIVictim >= 0) {
        const int out = PlomAIVictim;
        Heroes[out].status = HERO_OUT;
        UpdatePLOM();
        // This also holds when the victim is -1, which is what a single update leaves.
        EXPECT_NE(PlomAIVictim, out);
        Heroes[out].status = 0;
    }
    HeroesAllOut = 0;
    PickupCounts[0] = 0;
}

// The frame the victim is found out it is only forgotten; the next victim is drawn a frame later.
TEST_F(PlomRound, AVictimThatIsOutIsForgottenBeforeTheNextIsDrawn)
{
    play(0);
    InitialisePLOM();
    PlomCrateTimer = 999;
    PickupCounts[0] = 3;
    HeroesAllOut = 1;
    // The victim is set by hand, so the first update meets one who is already out and no draw has
    // to happen to pick hero 2.
    PlomAIVictim = 2;
    Heroes[2].status = HERO_OUT;
    UpdatePLOM();
    EXPECT_EQ(PlomAIVictim, -1) << "expected the victim forgotten and none drawn, got " << PlomAIVictim;
    UpdatePLOM();
    // Hero 2 is still out, so the draw must pass him over, whatever the random numbers are.
    EXPECT_TRUE(PlomAIVictim >= 0 && PlomAIVictim != 2) << "expected a new victim, got " << PlomAIVictim;
    Heroes[2].status = 0;
    HeroesAllOut = 0;
    PickupCounts[0] = 0;
}

} // namespace plomtest
