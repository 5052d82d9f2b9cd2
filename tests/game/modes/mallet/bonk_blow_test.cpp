// The mallet mode's larger blows and the solids: the shockwave power-up's blow (radius 1536
// from the mallet's point, scoring the risen stools within it), and a hero running into a
// risen stool or crate, which pushes it back and notes the touch.
#include <string>

#include "bonk_fixture.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "render/layer/navigate.h"
#include "game/modes/shared/crate.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

namespace bonktest {

struct BonkBlows : BonkLevel {
    void SetUp() override
    {
        BonkLevel::SetUp();
        humans();
        GameInfoState.GameKind = 0x01;
        start();
    }
    // The arena bare, hero 0 at the centre facing yaw 0 and the others far off.
    static void start()
    {
        empty();
        const LongVector at[4] = {{0, -16, 0}, {2000, -16, 2000}, {-2000, -16, 2000}, {2000, -16, -2000}};
        for (int h = 0; h < 4; h++) {
            HeroSlot &s = Heroes[h];
            s.model_engine->position = at[h];
            s.model_engine->rs.angles.y = 0;
            s.model_engine->rs.dirty = 1;
            s.status = 0;
            s.score = 0;
            s.flash_timer = 0;
            hero_recovery(s) = 0;
            s.hit_flags = 0;
            s.hit_damage = 0;
            s.motion->speed = 0;
            s.motion->push_speed = 0;
            BonkSlots[h] = {nullptr, 0, BONK_POWERUP_NONE, 0, 0};
        }
    }
    static NasObject *risen(BonkEntry *slots, int slot, int32_t x, int32_t z)
    {
        NasObject *o = CreateNAS(x, -16, z, slots == BonkEnts ? BONK_CRATE_TYPE : BONK_STOOL_TYPE, NAS_CREATE_DEFAULT);
        if (!o)
            return nullptr;
        if (slots == BonkEnts)
            BonkEnts[bonk_number(o)].object = nullptr;
        bonk_number(o) = slot;
        slots[slot].object = o;
        if (slots == BonkEntries && BonkEntryCur <= slot)
            BonkEntryCur = slot + 1;
        o->first_engine->position = {x, -16, z};
        bonk_state(o) = BONK_UP;
        if (slots == BonkEnts)
            o->first_engine->rs.scale = {4096, 4096, 4096};
        return o;
    }
};

// With the shockwave power-up the blow reaches 1536 from the mallet's point (inclusive), spares
// the striker, scores the risen stools within it for the striker, and the power-up is gone.
TEST_F(BonkBlows, ThePowerupShockwaveReachesFartherAndScoresStools)
{
    struct Case {
        const char *name;
        int32_t dx, dz; // from the mallet's point
        int hero_hit;   // hero 1 there is knocked
        int stool_hit;  // a risen stool there is scored
    };
    const Case cases[] = {
        {"at 1536", 1536, 0, 1, 1},
        {"one past 1536", 0, 1537, 0, 0},
        {"at 1000 (past the plain 896)", -1000, 0, 1, 1},
        {"on a diagonal at 1400", 990, 990, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        LongVector p;
        HeroSlot &h = Heroes[0];
        ASSERT_NE(sub_find_point(h.model_engine, h.model_part, 1, &p), nullptr) << "the mallet's point";
        HeroSlot &o = Heroes[1];
        o.model_engine->position = {p.x + c.dx, -16, p.z + c.dz};
        NasObject *s = risen(BonkEntries, 0, p.x - c.dx, p.z - c.dz);
        ASSERT_NE(s, nullptr);
        BonkSlots[0].powerup = BONK_POWERUP_SHOCKWAVE;
        BonkSpawnShockwave(0);
        EXPECT_EQ(o.hit_flags == 0x8001, c.hero_hit != 0);
        EXPECT_EQ(h.hit_flags, 0) << "the striker is spared";
        EXPECT_EQ(h.score, c.stool_hit ? 2 : 0);
        EXPECT_EQ(bonk_state(s), c.stool_hit ? BONK_SMASHED : BONK_UP);
        EXPECT_EQ(BonkSlots[0].powerup, BONK_POWERUP_NONE);
        int big = 0;
        for (NasObject *r = NASActiveHead; r; r = r->active_next)
            if (ASTTable[r->type_index].type_id == BONK_SHOCKWAVE_TYPE)
                big += bonk_target_scale(r) == 0x8000;
        EXPECT_EQ(big, 1) << "the ring grows to twice the plain one";
    }
}

// The plain shockwave reaches 896 and leaves the stools alone.
TEST_F(BonkBlows, ThePlainShockwaveLeavesStoolsAlone)
{
    LongVector p;
    HeroSlot &h = Heroes[0];
    ASSERT_NE(sub_find_point(h.model_engine, h.model_part, 1, &p), nullptr);
    Heroes[1].model_engine->position = {p.x + 896, -16, p.z};
    Heroes[2].model_engine->position = {p.x - 897, -16, p.z};
    NasObject *s = risen(BonkEntries, 0, p.x, p.z + 300);
    BonkSpawnShockwave(0);
    EXPECT_EQ(Heroes[1].hit_flags, 0x8001);
    EXPECT_EQ(Heroes[2].hit_flags, 0);
    EXPECT_EQ(h.score, 0);
    EXPECT_EQ(bonk_state(s), BONK_UP);
}

// A hero that moves (running, or sliding on a knock-back) and comes within the solid's radius
// + 120 of a risen stool or crate is pushed back out to that reach; one standing still is left
// where it is.
TEST_F(BonkBlows, AMovingHeroIsPushedOutOfAStool)
{
    struct Case {
        const char *name;
        int crate;
        int32_t speed, knock;
        int32_t gap; // how far inside the reach the hero stands
    };
    const Case cases[] = {
        {"a stool, running, 40 inside", 0, 45, 0, 40},
        {"a crate, running, 10 inside", 1, 45, 0, 10},
        {"a stool, knocked back, 40 inside", 0, 0, 60, 40},
        {"a crate, knocked back, 25 inside", 1, 0, 4, 25},
        {"a stool, standing, 40 inside", 0, 0, 0, 40},
        {"a stool, running, just outside", 0, 45, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        NasObject *o = risen(c.crate ? BonkEnts : BonkEntries, 0, 0, -1000);
        ASSERT_NE(o, nullptr);
        const CollisionBox *box = FindCollisionBox(o->first_engine, 0x40);
        ASSERT_NE(box, nullptr) << "the target's body";
        const int32_t reach = box->radius + 120;
        EngineRecord *e = Heroes[0].model_engine;
        const int32_t z = -1000 + box->cz + reach - c.gap; // straight behind it along +z
        e->position = {box->cx, -16, z};
        Heroes[0].motion->speed = c.speed;
        Heroes[0].motion->push_speed = c.knock;
        BonkHeroKickCollision(0);
        const int32_t want = (c.speed || c.knock) && c.gap > 0 ? z + c.gap + 1 : z;
        EXPECT_EQ(e->position.z, want);
    }
}

// A hero knocked back toward a risen stool (a burst 300 behind it, the stool 400 ahead) stops
// against it rather than sliding through it.
TEST_F(BonkBlows, AKnockedHeroStopsAgainstAStool)
{
    NasObject *o = risen(BonkEntries, 0, 400, 0);
    ASSERT_NE(o, nullptr);
    const CollisionBox *box = FindCollisionBox(o->first_engine, 0x40);
    ASSERT_NE(box, nullptr);
    for (int h = 0; h < 4; h++)
        SetHeroAction(h, BONK_ACT_IDLE);
    const LongVector from = {-300, -16, 0}; // a burst behind hero 0 drives it along +x
    BonkMalletHit(&from, 896, -1, 0);
    for (int i = 0; i < 40; i++)
        play_step();
    EXPECT_EQ(Heroes[0].action, BONK_ACT_IDLE);
    // Pushed out to the reach before each step's move, so at most a step's slide inside it, and
    // never into the stool's own body.
    EXPECT_GT(Heroes[0].model_engine->position.x, 0) << "it was driven toward the stool";
    EXPECT_LT(Heroes[0].model_engine->position.x, 400 + box->cx - box->radius);
}

} // namespace bonktest
