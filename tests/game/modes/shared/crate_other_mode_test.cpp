// The crates and pick-ups placed by a mode that is not the crate mode: a level of another mode
// (the tank arena) loaded after a crate round, the types handed over through the shared header
// alone, and the crates made, counted, kicked and opened there. Nothing of the crate mode's may
// be needed, or reached, on the way.
#include <gtest/gtest.h>

#include "crate_fixture.h"

#include "game/hero/heroai.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/level/levelfx.h"
#include "game/level_fixture.h"
#include "game/modes/shared/crate.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"

namespace {

constexpr int16_t CRATE_ARENA = 0, TANK_ARENA = 5;

struct CratesElsewhere : leveltest::ModeLevel {
    void SetUp() override
    {
        ModeLevel::SetUp();
        // A crate round first, as a tournament plays them, then on to the other mode.
        load(CRATE_ARENA);
        decide(TANK_ARENA);
        ASSERT_TRUE(leave(TANK_ARENA));
        load(TANK_ARENA);
        bare();
        // The placing mode's first-init: its types, its shapes, no blast hooks and no weapons.
        CratesRegister();
        CrateWeaponCollected = nullptr;
        HitHooks = HitHooksRecord{};
        HitHooks.kick_shapes = CrateHitShapes2;
        HitHooks.throw_shapes = CrateHitShapes;
        CrateAstType = nas_find_type(CRATE_TRIGGER_TYPE);
        CrateAstType2 = nas_find_type(CRATE_TYPE);
        for (int h = 0; h < 4; h++)
            if (Heroes[h].model_engine)
                Heroes[h].model_engine->position = {8000 + 1000 * h, World_floor_level, 8000};
    }
    static NasObject *crate_at(int32_t x, int32_t z, int32_t kind)
    {
        NasObject *o = CreateCrate(x, World_floor_level, z, kind, CS_REST);
        if (o && o->first_engine) {
            o->first_engine->position = {x, World_floor_level, z};
            SetEngineColBox(o->first_engine, 0, 0, 0, 128, -256, COLBOX_SOLID);
        }
        return o;
    }
    static bool alive(NasObject *o) { return (o->status & NAS_ALIVE) != 0; }
};

TEST_F(CratesElsewhere, TheTypesHaveTheirFunctionsInTheOtherMode)
{
    const struct {
        uint32_t type;
        bool init, update;
    } rows[] = {
        {CRATE_TRIGGER_TYPE, true, true}, {CRATE_TYPE, false, true},        {CRATE_PICKUP_TYPE, true, true},
        {SHIELD_PICKUP_TYPE, true, true}, {BOOTS_PICKUP_TYPE, true, true},  {ANVIL_PICKUP_TYPE, true, true},
        {SLOWMO_PICKUP_TYPE, true, true},
    };
    for (const auto &r : rows) {
        const int32_t row = nas_find_type(r.type);
        ASSERT_GT(row, 0) << std::hex << r.type;
        EXPECT_EQ(ASTTable[row].init != NullProc, r.init) << std::hex << r.type;
        EXPECT_EQ(ASTTable[row].update != NullProc, r.update) << std::hex << r.type;
    }
}

TEST_F(CratesElsewhere, CratesAreMadeCountedAndMarkedOnTheGrid)
{
    ArenaGridReset();
    NasObject *a = crate_at(0, 0, CRATE_ORDINARY);
    NasObject *b = crate_at(512, 512, CRATE_FUSED);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(crate_data(b)->timer, 90) << "a fused crate starts with its fuse preset";
    PlomCountObjects();
    EXPECT_EQ(CrateCounts[0], 2);
    EXPECT_EQ(CrateCounts[CRATE_ORDINARY], 1);
    EXPECT_EQ(CrateCounts[CRATE_FUSED], 1);
    // (0, 0): column 10, row 9; (512, 512): column 12, row 7.
    EXPECT_EQ(ArenaGrid[9 * 20 + 10] & 0xFF, CRATE_ORDINARY);
    EXPECT_EQ(ArenaGrid[7 * 20 + 12] & 0xFF, CRATE_FUSED);
}

TEST_F(CratesElsewhere, AKickedCrateSlidesToACellCentre)
{
    // Inside the tank arena's bounds (256 to its last cell centres), off a cell centre.
    NasObject *o = crate_at(1152, 1152, CRATE_ORDINARY);
    ASSERT_NE(o, nullptr);
    CrateData *d = crate_data(o);
    Heroes[0].model_engine->position = {1152, World_floor_level, 384};
    d->reacts |= REACT_HIT;
    d->events = EVENT_HIT;
    d->holder = 0;
    PlotCrate(o);
    ASSERT_EQ(d->state, CS_HIT);
    PlotCrate(o);
    ASSERT_EQ(d->state, CS_SLIDING);
    for (int i = 0; i < 300 && alive(o) && d->state == CS_SLIDING; i++)
        PlotCrate(o);
    ASSERT_TRUE(alive(o));
    EXPECT_NE(d->state, CS_SLIDING) << "the slide never ended";
    EXPECT_EQ(o->first_engine->position.x & 0xFF, 0x80);
    EXPECT_EQ(o->first_engine->position.z & 0xFF, 0x80);
}

// A weapon is the crate mode's: in another mode that gives none (its first-init empties the
// hook), the weapon goes with the crate and the hero keeps what it had.
TEST_F(CratesElsewhere, AWeaponOutOfACrateIsLostWhereTheModeGivesNone)
{
    Heroes[0].model_engine->position = {384, World_floor_level, 128};
    Heroes[0].powerup = 0;
    NasObject *o = crate_at(0, 0, CRATE_OPENS);
    ASSERT_NE(o, nullptr);
    CrateData *d = crate_data(o);
    d->contents = KIND_HOMER;
    cratefix::hero_0_does(d, EVENT_HIT);
    cratefix::plot_until_gone(o);
    EXPECT_FALSE(alive(o)) << "the weapon never reached the kicker";
    EXPECT_EQ(Heroes[0].powerup, 0);
}

} // namespace
