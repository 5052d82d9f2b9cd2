// The ring's balloons and hazard boxes as objects, on a bare ring arena: how they are made,
// their drift, bob and height, the magnet's pull and the push between balloons, the census and
// its grid marks, the drop-point search, the batches, the floor carrying a box, the bursts and
// the prize's flight. Values are worked by hand from the rules (sin 135 deg = 2896 / 4096).
#include <gtest/gtest.h>

#include <cstring>

#include "game/core/maths.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "spin_fixture.h"
#include "game/modes/ring/spin.h"
#include "game/modes/shared/crate.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"

namespace {

struct SpinObjects : spintest::SpinLevel {
    void SetUp() override
    {
        SpinLevel::SetUp();
        load(SPIN_LEVEL);
        bare();
        for (int h = 0; h < 4; h++) {
            Heroes[h].powerup = 0;
            Heroes[h].score = 0;
            Heroes[h].status = 0;
            // The heroes stand far off the arena unless a case puts one somewhere.
            Heroes[h].model_engine->position = {20000 + 2000 * h, -16, 20000};
        }
        SpinSpeed = 1;
        SpinAngle = 0;
        SpinBalloonTimer = 0;
        SpinBalloonOwner = 0;
        GameInfoState.ExitFlags = 0;
    }
    // A balloon of kind at (x, y, z), floating, with its box and the given first drift.
    static NasObject *balloon(int kind, int32_t x, int32_t y, int32_t z, int16_t speed, uint16_t heading)
    {
        NasObject *o = CreateBalloon(0, 1600, kind, SPIN_ST_START);
        EXPECT_NE(o, nullptr);
        if (!o)
            return nullptr;
        PlotBalloon(o); // state 0 -> 1, the box taken
        o->first_engine->position = {x, y, z};
        SpinDrift *d = spin_drift((MotionRecord *)FindExtension(o, EXT_MOTION));
        d->speed = speed;
        d->heading = heading;
        return o;
    }
    static SpinDrift *drift(NasObject *o) { return spin_drift((MotionRecord *)FindExtension(o, EXT_MOTION)); }
    static bool alive(NasObject *o)
    {
        for (NasObject *a = NASActiveHead; a; a = a->active_next)
            if (a == o)
                return true;
        return false;
    }
};

TEST_F(SpinObjects, ABalloonIsMadeByItsKind)
{
    struct Case {
        int kind;
        uint16_t frame;
        int16_t owner_low, owner_high; // the special balloon's preset is drawn: 4..6
    } cases[] = {
        {8, 0x2003, 1, 1}, {9, 0x2001, 2, 2}, {10, 0x2002, 3, 3}, {11, 0x2004, 0, 0}, {12, 0x2005, 4, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        for (uint16_t &n : CrateCounts)
            n = 0;
        // A quarter turn: x = 1600, z = 0; the turn is +1, so the heading is 1024 + 2048 - 512.
        NasObject *o = CreateBalloon(1024, 1600, c.kind, -1);
        ASSERT_NE(o, nullptr);
        SpinObject *r = spin_object(o);
        EngineRecord *e = o->first_engine;
        EXPECT_EQ(e->position.x, 1600);
        EXPECT_EQ(e->position.z, 0);
        EXPECT_LE(e->position.y, -16 - 1536);
        EXPECT_GE(e->position.y, -16 - 1536 - 127);
        EXPECT_EQ(e->first_sub->frame, c.frame);
        EXPECT_EQ(e->first_sub->model, &HeroModelBank[25]);
        EXPECT_EQ(r->state, SPIN_ST_DROP);
        EXPECT_EQ(r->kind, c.kind);
        EXPECT_EQ(r->angle, 1024);
        EXPECT_EQ(r->radius, 1600);
        EXPECT_GE(r->owner, c.owner_low);
        EXPECT_LE(r->owner, c.owner_high);
        EXPECT_EQ(CrateCounts[c.kind], 1);
        EXPECT_EQ(drift(o)->heading, 2560);
        EXPECT_GE(drift(o)->speed, 4);
        EXPECT_LE(drift(o)->speed, 11);
        EngineRecord *shadow = e->next_engine;
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->first_sub->model, &HeroModelBank[23]);
        EXPECT_EQ(shadow->first_sub->frame, 0x2001);
        EXPECT_EQ(shadow->rs.scale.x, 2048);
        EXPECT_TRUE(o->flags & NAS_PUSHING);
        KillNAS(o);
    }
}

// One frame of a floating balloon: its first drift against its heading, then 4 away from the
// centre (against the direction toward it); its height closes a 64th on 768 above the floor;
// it bobs by (sin 4t + cos t) / 64.
TEST_F(SpinObjects, ABalloonDriftsOutwardAndKeepsItsHeight)
{
    struct Case {
        const char *name;
        int32_t x, y, z;
        int16_t speed;
        uint16_t heading;
        int32_t want_x, want_y, want_z;
        uint16_t want_heading;
    } cases[] = {
        // Heading 1536 (135 deg): x -= 8 * 2896 >> 12 = 5, z -= -8 * 2896 >> 12 = -6; then
        // toward the centre is 2048, so z += 4. Height: (-784 - -1600) / 64 = 12.
        {"fallen at +z", 0, -1600, 1600, 8, 1536, -5, -1588, 1610, 1536},
        // At the height already (within 16): it stays. Heading 0: z -= 8; toward the centre
        // is 0 too, so 4 more: -1612.
        {"at its height", 0, -790, -1600, 8, 0, 0, -790, -1612, 0},
        // Past the rim (2432 less its box's 160 = 2272): put back at 2272 and the heading
        // turns by -512; then 4 further out.
        {"at the rim", 0, -784, 2300, 0, 1536, 0, -784, 2276, 1024},
    };
    GameFrameCount = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NasObject *o = balloon(9, c.x, c.y, c.z, c.speed, c.heading);
        ASSERT_NE(o, nullptr);
        spin_object(o)->angle = 0;
        PlotBalloon(o);
        const EngineRecord *e = o->first_engine;
        EXPECT_EQ(e->position.x, c.want_x);
        EXPECT_EQ(e->position.y, c.want_y);
        EXPECT_EQ(e->position.z, c.want_z);
        EXPECT_EQ(drift(o)->heading, c.want_heading);
        EXPECT_EQ(drift(o)->speed2, 4);
        EXPECT_EQ(e->first_sub->y, 64); // t = 0: (0 + 4096) / 64
        // Its shadow lies on the floor under it.
        EXPECT_EQ(e->next_engine->position.x, e->position.x);
        EXPECT_EQ(e->next_engine->position.z, e->position.z);
        EXPECT_EQ(e->next_engine->position.y, -16);
        KillNAS(o);
    }
}

// Two balloons at one height: 256..1023 apart the first drifts away at (1024 - d) / 64; 255
// or nearer it is pushed straight out to 255; further than 1023, nothing.
TEST_F(SpinObjects, BalloonsPushEachOtherApart)
{
    struct Case {
        int32_t other_x;
        int32_t result;
        int16_t speed2;
        uint16_t heading2;
        int32_t x; // after SpinBalloonCollide
    } cases[] = {
        {500, 0, 8, 1024, 0},    // (1024 - 500) / 64 = 8, toward +x
        {100, 1, -1, 0, -155},   // pushed 255 - 100 against +x
        {1100, 0, -1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "other at " << c.other_x);
        NasObject *a = balloon(9, 0, -784, 0, 0, 0);
        NasObject *b = balloon(10, c.other_x, -784, 0, 0, 0);
        ASSERT_TRUE(a && b);
        SpinDrift *d = drift(a);
        d->speed2 = -1;
        d->heading2 = 0;
        MotionRecord *m = (MotionRecord *)FindExtension(a, EXT_MOTION);
        EXPECT_EQ(SpinBalloonCollide(a->first_engine, m, spin_object(a)), c.result);
        EXPECT_EQ(d->speed2, c.speed2);
        EXPECT_EQ(d->heading2, c.heading2);
        EXPECT_EQ(a->first_engine->position.x, c.x);
        KillNAS(a);
        KillNAS(b);
    }
}

// A magnet hero at the centre draws its own balloons an eighth of the way each frame, and, once
// that eighth is within 639, an eighth of the height toward 512 above its effect engine while
// more than 15 from there; during a claim the claimer draws every balloon while 30 or more
// frames of it are left.
TEST_F(SpinObjects, TheMagnetDrawsBalloons)
{
    struct Case {
        const char *name;
        int kind;           // owner: 8 -> 1, 9 -> 2
        int16_t claim_timer;
        int32_t x;          // the balloon's x, at z 0
        int32_t want_x, want_y;
        int32_t y = -784;
    } cases[] = {
        {"its own balloon", 8, 0, 800, 700, -752},        // y: -784 + (-528 - -784) / 8
        {"its own, 16 below the height", 8, 0, 800, 700, -514, -512}, // -512 + (-528 - -512) / 8
        {"its own, within 15 of the height", 8, 0, 800, 700, -520, -520},
        {"its own, 15 above the height", 8, 0, 800, 700, -543, -543},
        {"another's balloon", 9, 0, 800, 800, -784},
        {"far off", 8, 0, 5700, 5700, -784},
        {"its own, too far for the height", 8, 0, 5200, 4550, -784}, // an eighth of 5200 = 650
        {"another's during its claim", 9, 40, 800, 700, -752},
        {"its own in its claim's last second", 8, 20, 800, 800, -784},
    };
    HeroSlot &h = Heroes[1];
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.powerup = SPIN_MAGNET;
        h.model_engine->position = {0, -16, 0};
        if (EngineRecord *fx = hero_effect_engine(h))
            fx->position = {0, -16, 0};
        SpinBalloonTimer = c.claim_timer;
        SpinBalloonOwner = 1;
        NasObject *o = balloon(c.kind, c.x, c.y, 0, 0, 0);
        ASSERT_NE(o, nullptr);
        MotionRecord *m = (MotionRecord *)FindExtension(o, EXT_MOTION);
        SpinBalloonCollide(o->first_engine, m, spin_object(o));
        EXPECT_EQ(o->first_engine->position.x, c.want_x) << "x: expected " << c.want_x << ", got " << o->first_engine->position.x;
        EXPECT_EQ(o->first_engine->position.y, c.want_y) << "y: expected " << c.want_y << ", got " << o->first_engine->position.y;
        KillNAS(o);
    }
    h.powerup = 0;
    SpinBalloonTimer = 0;
}

// The census: live objects in states 0, 1, 3, 6, 7 count by kind (entry 0 the total); every
// object marks its kind on the cells under its corners, +-128 about it.
TEST_F(SpinObjects, TheCensusCountsAndMarks)
{
    NasObject *a = balloon(9, 0, -784, 1600, 0, 0);
    NasObject *b = balloon(11, -1600, -784, 0, 0, 0);
    ASSERT_TRUE(a && b);
    spin_object(b)->state = SPIN_ST_BURST; // bursting: marked, not counted
    for (uint16_t &c : ArenaGrid)
        c = 0;
    SpinCountObjects();
    EXPECT_EQ(CrateCounts[0], 1);
    EXPECT_EQ(CrateCounts[9], 1);
    EXPECT_EQ(CrateCounts[11], 0);
    // a: columns ((0 - 128) >> 8) + 10 = 9 and (128 >> 8) + 10 = 10; rows 9 - (1472 >> 8) = 4
    // and 9 - (1728 >> 8) = 3.
    for (int row : {3, 4})
        for (int col : {9, 10})
            EXPECT_EQ(ArenaGrid[row * 20 + col], 9) << "row " << row << " col " << col;
    // b: columns (-1728 >> 8) + 10 = 3 and (-1472 >> 8) + 10 = 4; rows 9 - (-128 >> 8) = 10
    // and 9 - 0 = 9.
    for (int row : {9, 10})
        for (int col : {3, 4})
            EXPECT_EQ(ArenaGrid[row * 20 + col], 11) << "row " << row << " col " << col;
    EXPECT_EQ(ArenaGrid[5 * 20 + 9], 0);
    KillNAS(a);
    KillNAS(b);
}

// The drop-point search over marked cells. Points 0..3 (and so on, by the index's low two
// bits) lie at radius 1600 at angles 0, 1024, 2048, 3072: cells (row 3, col 10), (9, 16),
// (16, 10), (9, 3), whose 6 x 6 blocks (rows and columns -3..+2) don't meet.
TEST_F(SpinObjects, TheDropPointSearchFindsRoom)
{
    struct Case {
        const char *name;
        int marks;           // which cells are marked: see below
        int16_t index;
        int found;
        int32_t angle;       // of the point found
        int16_t next_index;
    } cases[] = {
        {"a free point is taken at once", 0, 0, 1, 0, 1},
        {"a marked cell is skipped", 1, 0, 1, 1024, 2},
        {"the least crowded of ten", 2, 0, 1, 1024, 2},
        {"every cell marked: none", 3, 5, 0, 0, 5},
        {"every block crowded: the start, the index kept", 4, 0, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 64; i++)
            SpinDropPoints[i] = {(i & 3) * 1024, 1600};
        for (uint16_t &g : ArenaGrid)
            g = 0;
        if (c.marks == 1)
            ArenaGrid[3 * 20 + 10] = 0x80; // point 0's own cell
        if (c.marks == 2) {
            // Blocks of points 0..3 count 2, 1, 2, 3: of the ten tried from 0 (2, 1, 2, 3, 2,
            // 1, ...) point 1 is the first of the least.
            for (int cell : {2 * 20 + 9, 1 * 20 + 8, 7 * 20 + 14, 14 * 20 + 9, 15 * 20 + 8, 8 * 20 + 3, 7 * 20 + 2,
                             10 * 20 + 1})
                ArenaGrid[cell] = 0x80;
        }
        if (c.marks == 3)
            for (uint16_t &g : ArenaGrid)
                g = 1;
        if (c.marks == 4)
            // Every cell but the points' own: each block then counts 35.
            for (int i = 0; i < 400; i++)
                ArenaGrid[i] = (i == 3 * 20 + 10 || i == 9 * 20 + 16 || i == 16 * 20 + 10 || i == 9 * 20 + 3) ? 0 : 1;
        int16_t index = c.index;
        SpinDropPoint p{-1, -1};
        EXPECT_EQ(SpinFindDropPoint(&index, &p), c.found);
        if (c.found) {
            EXPECT_EQ(p.angle, c.angle);
            EXPECT_EQ(p.radius, 1600);
        }
        EXPECT_EQ(index, c.next_index);
    }
    for (uint16_t &g : ArenaGrid)
        g = 0;
}

// A batch of four for computer owners drops one balloon for each hero in turn from the slot
// after SpinSlotPos; a magnet hero's batch is one balloon of its colour; a kind with two live
// is passed over.
TEST_F(SpinObjects, BatchesDropByOwner)
{
    struct Case {
        const char *name;
        int32_t count, kind;
        uint16_t live9; // balloons of kind 9 counted live before the batch
        int want[13];   // balloons made by kind
    } cases[] = {
        {"four for four owners", 4, -1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0}},
        {"a magnet hero's", 4, 10, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {"two of hero 2's live", 4, -1, 2, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0}},
    };
    for (int p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bare();
        for (uint16_t &g : ArenaGrid)
            g = 0;
        for (uint16_t &n : CrateCounts)
            n = 0;
        CrateCounts[9] = c.live9;
        for (int i = 0; i < 64; i++)
            SpinDropPoints[i] = {i * 64, 1600};
        SpinSlotPos = 0;
        SpinDropPos = 0;
        SpinDropObjects(c.count, c.kind);
        int made[13] = {};
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            if (ASTTable[o->type_index].type_id == SPIN_BALLOON_TYPE)
                made[spin_object(o)->kind]++;
        for (int k = 8; k <= 12; k++)
            EXPECT_EQ(made[k], c.want[k]) << "kind " << k;
    }
}

// The turning floor carries a hazard box lying in its band through its polar fields; a balloon
// above the floor is left where it is.
TEST_F(SpinObjects, TheFloorCarriesBoxesNotBalloons)
{
    NasObject *box = CreateHazard(0, 1600, SPIN_HAZARD_KIND, SPIN_ST_FLOAT);
    NasObject *b = balloon(9, 0, -784, 1600, 0, 0);
    ASSERT_TRUE(box && b);
    box->first_engine->rs.angles.y = 100;
    SpinSpeed = 1;
    SpinAngle = 12; // this frame turns by 13
    SpinTurnArena();
    const SpinObject *r = spin_object(box);
    EXPECT_EQ(r->angle, 13);
    // 1600 sin 1.14 deg = 31.9, 1600 cos = 1599.7.
    EXPECT_NEAR(box->first_engine->position.x, 32, 1);
    EXPECT_NEAR(box->first_engine->position.z, 1599, 1);
    EXPECT_EQ(box->first_engine->rs.angles.y, 113);
    EXPECT_EQ(b->first_engine->position.x, 0);
    EXPECT_EQ(b->first_engine->position.z, 1600);
}

// A colour balloon bursts the frame after a body touch: its owner scores, anyone else is
// knocked down; nobody (the round's end) scores nothing. It is gone after its burst.
TEST_F(SpinObjects, ABalloonBurstsTheFrameAfterATouch)
{
    struct Case {
        const char *name;
        int kind;
        int16_t toucher;
        int scorer, knocked; // -1 none
    } cases[] = {
        {"its owner", 9, 2, 2, -1},
        {"another hero", 9, 1, -1, 1},
        {"nobody", 11, -1, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int h = 0; h < 4; h++) {
            Heroes[h].score = 0;
            SetHeroAction(h, HERO_ACT_IDLE);
        }
        NasObject *o = balloon(c.kind, 0, -784, 1600, 0, 0);
        ASSERT_NE(o, nullptr);
        SpinObject *r = spin_object(o);
        r->toucher = c.toucher;
        r->hit |= SPIN_HIT_BODY;
        PlotBalloon(o);
        EXPECT_EQ(r->state, SPIN_ST_BURST);
        EXPECT_TRUE(alive(o));
        PlotBalloon(o);
        EXPECT_FALSE(alive(o));
        for (int h = 0; h < 4; h++) {
            EXPECT_EQ(Heroes[h].score, h == c.scorer ? 1 : 0) << "hero " << h;
            EXPECT_EQ(Heroes[h].action == HeroActHit, h == c.knocked) << "hero " << h;
        }
    }
}

// Once the round is decided every balloon takes a touch from nobody.
TEST_F(SpinObjects, TheRoundsEndBurstsEveryBalloon)
{
    NasObject *o = balloon(9, 0, -784, 1600, 0, 0);
    ASSERT_NE(o, nullptr);
    GameInfoState.ExitFlags = 0x800;
    PlotBalloon(o);
    EXPECT_EQ(spin_object(o)->toucher, -1);
    EXPECT_TRUE(spin_object(o)->hit & SPIN_HIT_BODY);
    PlotBalloon(o);
    PlotBalloon(o);
    EXPECT_FALSE(alive(o));
    for (int h = 0; h < 4; h++)
        EXPECT_EQ(Heroes[h].score, 0);
    GameInfoState.ExitFlags = 0;
}

// The special balloon's "burst the others": every colour balloon not the toucher's is touched
// by nobody.
TEST_F(SpinObjects, BurstTheOthersSparesTheTouchersBalloons)
{
    NasObject *own = balloon(9, 0, -784, 1600, 0, 0);   // hero 2's
    NasObject *other = balloon(8, 0, -784, -1600, 0, 0); // hero 1's
    ASSERT_TRUE(own && other);
    SpinBurstOthers(2);
    EXPECT_FALSE(spin_object(own)->hit & SPIN_HIT_BODY);
    EXPECT_TRUE(spin_object(other)->hit & SPIN_HIT_BODY);
    EXPECT_EQ(spin_object(other)->toucher, -1);
}

// A hazard box grows out of the floor by 512 of scale a frame (64 to 4096: 8 frames), takes
// its box, and opens only to an attack: its prize hops out, rises 24 frames (96 slowed by 4),
// then homes in a quarter of the way a frame to its striker, who gets the power-up.
TEST_F(SpinObjects, AStruckBoxsPrizeFliesToItsStriker)
{
    NasObject *o = CreateHazard(0, 1600, SPIN_HAZARD_KIND, -1);
    ASSERT_NE(o, nullptr);
    SpinObject *r = spin_object(o);
    EngineRecord *e = o->first_engine;
    EXPECT_EQ(r->state, SPIN_ST_HAZARD_IN);
    EXPECT_EQ(e->rs.scale.y, 64);
    EXPECT_TRUE(r->owner == SPIN_MAGNET || r->owner == SPIN_GRIP);
    for (int f = 0; f < 7; f++)
        PlotHazardType(o);
    EXPECT_EQ(r->state, SPIN_ST_HAZARD_IN);
    PlotHazardType(o);
    EXPECT_EQ(e->rs.scale.y, 4096);
    EXPECT_EQ(r->state, SPIN_ST_START);
    PlotHazardType(o);
    EXPECT_EQ(r->state, SPIN_ST_FLOAT);
    EXPECT_EQ(r->react, SPIN_HIT_STRUCK | SPIN_HIT_BODY);
    r->toucher = 3;
    r->hit |= SPIN_HIT_BODY;
    PlotHazardType(o);
    EXPECT_EQ(r->state, SPIN_ST_FLOAT) << "a body touch doesn't open it";
    r->hit |= SPIN_HIT_STRUCK;
    PlotHazardType(o);
    EXPECT_EQ(r->state, SPIN_ST_BURST);
    PlotHazardType(o);
    EXPECT_EQ(r->state, SPIN_ST_PRIZE);
    PlotHazardType(o);
    EXPECT_EQ(r->state, SPIN_ST_FLYING);
    EXPECT_EQ(e->first_sub->model, &HeroModelBank[25]);
    EXPECT_EQ(e->first_sub->frame, r->owner == SPIN_MAGNET ? 0x2015 : 0x2014);
    const int16_t prize = r->owner;
    HeroSlot &h = Heroes[3];
    h.model_engine->position = {0, -16, 1000};
    int frames = 0;
    while (alive(o) && frames < 100) {
        PlotHazardType(o);
        frames++;
    }
    EXPECT_FALSE(alive(o));
    EXPECT_GT(frames, 24) << "it rises first";
    EXPECT_EQ(h.powerup, prize);
    EXPECT_EQ(h.powerup_timer, prize == SPIN_MAGNET ? 300 : 240);
}

// The heroes' body hook: a hero under a balloon's string touches it (toucher, hit 8); an
// attack reaching a hazard box strikes it (hit 2).
TEST_F(SpinObjects, HeroesTouchAndStrikeObjects)
{
    NasObject *b = balloon(9, 1000, -784, 0, 0, 0);
    ASSERT_NE(b, nullptr);
    HeroSlot &h = Heroes[1];
    h.model_engine->position = {1000, -16, 100};
    h.model_engine->rs.dirty = 1;
    EXPECT_EQ(SpinHeroKickCollision(1), 1);
    EXPECT_EQ(spin_object(b)->toucher, 1);
    EXPECT_TRUE(spin_object(b)->hit & SPIN_HIT_BODY);
    KillNAS(b);

    NasObject *box = CreateHazard(0, 1600, SPIN_HAZARD_KIND, SPIN_ST_START);
    ASSERT_NE(box, nullptr);
    PlotHazardType(box);
    h.model_engine->position = {0, -16, 1450};
    h.model_engine->rs.angles.y = 2048; // facing it (+z): the attack reaches ahead
    h.model_engine->rs.dirty = 1;
    EXPECT_EQ(SpinHero2ObjectCollision(1, SPIN_HIT_STRUCK, 0x400, 0), 1);
    EXPECT_EQ(spin_object(box)->toucher, 1);
    EXPECT_TRUE(spin_object(box)->hit & SPIN_HIT_STRUCK);
    // Nothing in the ring takes a grab.
    EXPECT_EQ(SpinGrabHook(1, 0), 0);
}

} // namespace
