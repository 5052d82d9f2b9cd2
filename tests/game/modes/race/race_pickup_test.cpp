// The race's pick-ups and weapons on a bare track: what each pick-up kind gives, the slot search
// (slot 2 never used), firing the held weapon, the shield's blast and end, the TNT crate's
// count-down and blast and the tag's time-out, all worked out by hand.
#include <gtest/gtest.h>

#include <string>

#include "game/modes/race/race.h"
#include "game/objects/naslist.h"
#include "race_fixture.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/core/bytes.h"

namespace racetest {

namespace {

NasObject *pickup(int32_t kind, int32_t slot, int32_t x, int32_t z)
{
    NasObject *o = CreateNAS(x, 0, z, RACE_PICKUP_TYPE, NAS_CREATE_DEFAULT);
    if (!o)
        return nullptr;
    int32_t *words = (int32_t *)((uint8_t *)o->data_ext + sizeof(NasExtension));
    words[6] = kind; // the record's kind, then its slot
    words[7] = slot;
    return o;
}

bool alive(const NasObject *o) { return (o->status & NAS_ALIVE) != 0; }

int count_type(uint32_t type)
{
    int n = 0;
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        n += ASTTable[o->type_index].type_id == type;
    return n;
}

NasObject *first_of(uint32_t type)
{
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        if (ASTTable[o->type_index].type_id == type)
            return o;
    return nullptr;
}

} // namespace

using RacePickups = RaceLevel;

TEST_F(RacePickups, WhatEachKindGives)
{
    struct Case {
        const char *name;
        int32_t kind;
        uint32_t items_before;
        int32_t shield, meter_before;
        uint32_t items_after;
        int32_t meter_after, oil_after;
        int freed;
    } cases[] = {
        {"a missile", 0, 0, 0, 0, RACE_ITEM_MISSILE, 0, 0, 1},
        {"a missile over a held shield", 0, RACE_ITEM_SHIELD, 0, 0, RACE_ITEM_MISSILE, 0, 0, 1},
        {"a TNT crate", 1, 0, 0, 0, RACE_ITEM_TNT, 0, 0, 0},
        {"an egg", 2, 0, 0, 0, RACE_ITEM_EGG, 0, 0, 0},
        {"boost", 3, 0, 0, 1000, 0, 9192, 0, 1},
        {"boost up to full", 3, 0, 0, 60000, 0, 65536, 0, 1},
        {"a shield", 5, 0, 0, 0, RACE_ITEM_SHIELD, 0, 0, 1},
        {"oil", 6, RACE_ITEM_MISSILE, 0, 0, 0, 0, 90, 1},
        {"nothing with a shield up", 3, 0, 1, 1000, 0, 1000, 0, 0},
        {"nothing while holding the tag", 0, RACE_ITEM_TAG, 0, 0, RACE_ITEM_TAG, 0, 0, 0},
    };
    race(RACE_LEVEL_TOXIC);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park();
        RaceHeroExt *x = race_ext(0);
        x->items = c.items_before;
        x->shieldOn = c.shield;
        x->boostMeter = c.meter_before;
        x->oilTimer = 0;
        RacePickupSlots[5].taken = 1;
        const EngineRecord *e = Heroes[0].model_engine;
        NasObject *o = pickup(c.kind, 5, e->position.x + 200, e->position.z);
        ASSERT_NE(o, nullptr);
        o->update(o);
        EXPECT_FALSE(alive(o)) << "a touched pick-up is always removed";
        EXPECT_EQ(x->items, c.items_after);
        EXPECT_EQ(x->boostMeter, c.meter_after);
        EXPECT_EQ(x->oilTimer, c.oil_after);
        EXPECT_EQ(RacePickupSlots[5].taken, c.freed ? 0 : 1);
        x->shieldOn = 0;
    }
}

TEST_F(RacePickups, TheSlotSearch)
{
    for (int i = 0; i < 16; i++)
        RacePickupSlots[i] = {256 * i, i == 2};
    struct Case {
        int32_t r, expect;
    } cases[] = {{0, 0}, {1, 1}, {2, 3}, {15, 15}};
    for (const Case &c : cases)
        EXPECT_EQ(race_free_slot(c.r), c.expect) << "from " << c.r;
    // r .. r + 7, then r ^ 8 and six after it: slot r - 1 is never tried.
    for (int i = 0; i < 16; i++)
        RacePickupSlots[i].taken = 1;
    RacePickupSlots[7].taken = 0;
    EXPECT_EQ(race_free_slot(8), -1);
    EXPECT_EQ(race_free_slot(0), 7);
    RacePickupSlots[7].taken = 1;
    RacePickupSlots[15].taken = 0;
    EXPECT_EQ(race_free_slot(0), -1) << "slot r - 1 with r = 0";
    EXPECT_EQ(race_free_slot(8), 15);
}

TEST_F(RacePickups, FiringTheHeldWeapon)
{
    struct Case {
        const char *name;
        uint32_t items;
        int32_t pad;
        uint32_t after;
        uint32_t made; // the type made, 0 none
    } cases[] = {
        {"a missile with circle", RACE_ITEM_MISSILE, RACE_PAD_CIRCLE, 0, RACE_MISSILE_TYPE},
        {"a missile with R2", RACE_ITEM_MISSILE, RACE_PAD_R2, 0, RACE_MISSILE_TYPE},
        {"nothing pressed", RACE_ITEM_MISSILE, 0, RACE_ITEM_MISSILE, 0},
        {"two bits: nothing", RACE_ITEM_MISSILE | RACE_ITEM_SHIELD, RACE_PAD_CIRCLE, RACE_ITEM_MISSILE | RACE_ITEM_SHIELD, 0},
        {"the tag stays", RACE_ITEM_TAG, RACE_PAD_CIRCLE, RACE_ITEM_TAG, 0},
        {"a shield", RACE_ITEM_SHIELD, RACE_PAD_CIRCLE, 0, RACE_SHIELD_TYPE},
        {"a TNT crate", RACE_ITEM_TNT, RACE_PAD_CIRCLE, 0, RACE_TNT_TYPE},
    };
    race(RACE_LEVEL_TOXIC);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park();
        race_ext(0)->items = c.items;
        race_ext(0)->shieldOn = 0;
        Pads[0].hero_held = c.pad;
        RaceHeroUsePickup(0);
        EXPECT_EQ(race_ext(0)->items, c.after);
        for (uint32_t t : {RACE_MISSILE_TYPE, RACE_SHIELD_TYPE, RACE_TNT_TYPE})
            EXPECT_EQ(count_type(t), t == c.made ? 1 : 0) << std::hex << t;
        EXPECT_EQ(race_ext(0)->shieldOn, c.made == RACE_SHIELD_TYPE ? 1 : 0);
    }
}

TEST_F(RacePickups, NoCrateDroppedNearAnotherHero)
{
    race(RACE_LEVEL_TOXIC);
    park();
    // Yaw 0: the drop point lies 150 behind, toward +z.
    place(0, 2000, 0);
    place(1, 2000, 150 + 349);
    race_ext(0)->items = RACE_ITEM_TNT;
    Pads[0].hero_held = RACE_PAD_CIRCLE;
    RaceHeroUsePickup(0);
    EXPECT_EQ(race_ext(0)->items, RACE_ITEM_TNT);
    EXPECT_EQ(count_type(RACE_TNT_TYPE), 0);
    place(1, 2000, 150 + 351);
    RaceHeroUsePickup(0);
    EXPECT_EQ(race_ext(0)->items, 0u);
    NasObject *crate = first_of(RACE_TNT_TYPE);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->first_engine->position.x, 2000);
    EXPECT_EQ(crate->first_engine->position.z, 150);
}

TEST_F(RacePickups, TheCratesCountDown)
{
    race(RACE_LEVEL_TOXIC);
    park();
    place(1, 2000, 400);  // within 512 of the crate
    place(2, 2000, 1000); // out of reach
    NasObject *crate = CreateNAS(2000, 0, 0, RACE_TNT_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(crate, nullptr);
    // The first frame only arms it; then frames 0 to 100.
    int plots = 0;
    while (alive(crate) && plots < 200) {
        crate->update(crate);
        plots++;
        if (plots == 1 + 90) {
            // Beeps at 0, 30, 45, 55, 62, 68, 73, 77, 81, 85 and 89.
            EXPECT_EQ(crate->general[0].i[1], 11);
            EXPECT_EQ(Heroes[1].action, RACE_ACT_IDLE) << "nobody dazed before the blast";
        }
    }
    EXPECT_EQ(plots, 102);
    EXPECT_EQ(Heroes[1].action, RACE_ACT_DAZED);
    EXPECT_EQ(Heroes[2].action, RACE_ACT_IDLE);
}

TEST_F(RacePickups, TheShieldBlastsTheFirstHeroNear)
{
    race(RACE_LEVEL_TOXIC);
    park();
    place(0, 2000, 0);
    place(1, 2000 + 899, 0);
    place(2, 2000 - 600, 0);
    race_ext(0)->items = RACE_ITEM_SHIELD;
    Pads[0].hero_held = RACE_PAD_CIRCLE;
    RaceHeroUsePickup(0);
    NasObject *shield = first_of(RACE_SHIELD_TYPE);
    ASSERT_NE(shield, nullptr);
    int plots = 0;
    while (alive(shield) && plots < 100) {
        shield->update(shield);
        plots++;
        if (plots == 2) {
            // Hero 1, first in order: 128 a frame away (along +x); hero 2 is left alone.
            EXPECT_EQ(race_ext(1)->velX, 128 * 256);
            EXPECT_EQ(race_ext(1)->velZ, 0);
            EXPECT_EQ(race_ext(2)->velX, 0);
        }
    }
    // State 0, then lifetime 14 down to 0 and one frame more.
    EXPECT_EQ(plots, 1 + 15);
    EXPECT_EQ(race_ext(0)->shieldOn & 1, 0);
    EXPECT_EQ(race_ext(0)->shieldFx, nullptr);
}

TEST_F(RacePickups, TheTagsTimeRunsOut)
{
    race(RACE_LEVEL_TOXIC);
    park();
    race_ext(3)->items = RACE_ITEM_TAG;
    NasObject *tag = CreateNAS(0, 0, 0, RACE_TAG_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(RaceTagTime, 300);
    int plots = 0;
    while (alive(tag) && plots < 400) {
        tag->update(tag);
        plots++;
    }
    EXPECT_EQ(plots, 300);
    EXPECT_EQ(race_ext(3)->items, 0u) << "the holder loses the tag and is spared";
    EXPECT_EQ(Heroes[3].action, RACE_ACT_IDLE);
    for (int h = 0; h < 3; h++) {
        EXPECT_EQ(Heroes[h].action, RACE_ACT_DAZED) << "hero " << h;
        EXPECT_EQ(race_ext(h)->dazeTimer, 120) << "hero " << h;
    }
    EXPECT_EQ(RaceTagTimer, 300);
}

// The held weapon's icon above the hero: the sub-model of its item from the effects' entry, the
// crate's entry or the map scene's model, at the scale the item sets (the others keep theirs);
// item 8 names its frame but stays hidden, and two items at once show nothing.
TEST_F(RacePickups, TheHeldWeaponsIcon)
{
    struct Case {
        uint32_t items;
        int16_t entry; // -1 the map scene's model
        uint16_t frame;
        int32_t scale;
        bool shown;
    } cases[] = {
        {RACE_ITEM_MISSILE, 170, 0x2011, 2048, true}, {RACE_ITEM_TNT, 24, 0x2009, 2048, true},
        {RACE_ITEM_EGG, -1, 0x2005, 2048, true},      {8, -1, 0x2002, 2048, false},
        {RACE_ITEM_TAG, -1, 0x2011, 512, true},       {RACE_ITEM_SHIELD, 170, 0x2017, 512, true},
        {64, -1, 0x2011, 512, true},                  {RACE_ITEM_MISSILE | RACE_ITEM_TNT, 0, 0, 2048, false},
    };
    race(RACE_LEVEL_TOXIC);
    ASSERT_NE(MapScene, nullptr);
    for (const Case &c : cases) {
        park();
        RaceHeroExt *x = race_ext(0);
        EngineRecord *icon = x->itemIcon;
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->first_sub, nullptr);
        icon->rs.scale = {2048, 2048, 2048};
        icon->first_sub->frame = 0;
        x->items = c.items;
        RaceStartDelay = -1;
        RacePickupTimer = 1;
        RacePickupCount = 10; // no pick-up made this frame: the icons are updated
        RacePickupMaster();
        EXPECT_EQ((icon->flags & ENG_VISIBLE) != 0, c.shown) << "items " << c.items << ": shown";
        EXPECT_EQ(icon->rs.scale.x, c.scale) << "items " << c.items << ": expected scale " << c.scale << ", got "
                                             << icon->rs.scale.x;
        if (!c.frame)
            continue;
        EXPECT_EQ(icon->first_sub->frame, c.frame) << "items " << c.items;
        const DbaseEntry *model = c.entry < 0 ? MapScene->entry : &HeroModelBank[c.entry];
        EXPECT_EQ(icon->first_sub->model, model) << "items " << c.items << ": the model of entry " << c.entry;
        if (c.shown) {
            EXPECT_EQ(icon->position.y, Heroes[0].model_engine->position.y - 512) << "items " << c.items;
        }
    }
}

// A pick-up's look by kind: the TNT crate is the crate entry's sub-model at three quarters of the
// size, the boost cycles its frames and is drawn facing the camera, the others are the effects'
// sub-models at full size; the shadow takes the pick-up's scale.
TEST_F(RacePickups, EachKindsLook)
{
    struct Case {
        int32_t kind;
        int16_t entry;
        uint16_t frame; // after one frame
        int32_t scale;
        bool billboard;
    } cases[] = {
        {0, 170, 0x2011, 4096, false}, {1, 24, 0x2009, 3072, false}, {2, 170, 0x2005, 4096, false},
        {3, 170, 0x204A, 4096, true},  {4, 170, 0x2011, 4096, false}, {5, 170, 0x2017, 4096, false},
        {6, 170, 0x2011, 4096, false},
    };
    race(RACE_LEVEL_TOXIC);
    for (const Case &c : cases) {
        park();
        NasObject *o = pickup(c.kind, 5, 0, -2200); // far from every hero
        ASSERT_NE(o, nullptr);
        o->update(o);
        ASSERT_TRUE(alive(o));
        const EngineRecord *e = o->first_engine;
        EXPECT_EQ(e->first_sub->model, &HeroModelBank[c.entry]) << "kind " << c.kind;
        EXPECT_EQ(e->first_sub->frame, c.frame) << "kind " << c.kind << std::hex << ": expected frame " << c.frame
                                                << ", got " << e->first_sub->frame;
        EXPECT_EQ(e->rs.scale.x, c.scale) << "kind " << c.kind;
        EXPECT_EQ((e->first_sub->flags & SUB_BILLBOARD) != 0, c.billboard) << "kind " << c.kind;
        const EngineRecord *shadow = e->next_engine;
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->rs.scale.x, c.scale) << "kind " << c.kind << ": the shadow's scale";
        KillNAS(o);
    }
}

// The boost pick-up turns through frames 0x2049 to 0x2056 of the effects' entry (170): each is a
// sub-model of that model, with its point list (a frame past the model's sub-models would draw
// nothing).
TEST_F(RacePickups, TheBoostsFramesAreTheEffectsModels)
{
    race(RACE_LEVEL_TOXIC);
    const uint8_t *model = HeroModelBank[170].model;
    ASSERT_NE(model, nullptr);
    EXPECT_GE(read_u32(model + 84), 0x56u) << "the effects' sub-models";
    for (uint16_t frame = 0x2049; frame <= 0x2056; frame++) {
        SubObject sub{};
        sub.model = &HeroModelBank[170];
        sub.frame = frame;
        EXPECT_NE(sub_point_list(&sub), nullptr) << std::hex << "frame " << frame;
    }
}

// The missile's shadow keeps to the floor under it; on VORNA'S DASH it takes the missile's yaw and
// its height negated (the hero there drives at -180).
TEST_F(RacePickups, TheMissilesShadow)
{
    struct Case {
        int16_t level;
        int32_t y, yaw;
    } cases[] = {{RACE_LEVEL_TOXIC, 0, 0}, {RACE_LEVEL_LAVA, 180, 1000}};
    for (const Case &c : cases) {
        race(c.level);
        park();
        Heroes[0].model_engine->position.y = RaceFloorLevel;
        Heroes[0].model_engine->rs.angles.y = 1000;
        race_ext(0)->items = RACE_ITEM_MISSILE;
        Pads[0].hero_held = RACE_PAD_CIRCLE;
        RaceHeroUsePickup(0);
        NasObject *m = first_of(RACE_MISSILE_TYPE);
        ASSERT_NE(m, nullptr) << "level " << c.level;
        m->update(m);
        const EngineRecord *shadow = m->first_engine->next_engine;
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->position.x, m->first_engine->position.x) << "level " << c.level;
        EXPECT_EQ(shadow->position.z, m->first_engine->position.z) << "level " << c.level;
        EXPECT_EQ(shadow->position.y, c.y) << "level " << c.level << ": expected height " << c.y << ", got "
                                           << shadow->position.y;
        EXPECT_EQ(shadow->rs.angles.y, c.yaw) << "level " << c.level << ": the shadow's yaw";
        TearDown();
        ModeLevel::SetUp();
    }
}

} // namespace racetest
