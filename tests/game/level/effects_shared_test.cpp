// The object functions the modes share: the percentage text, explosion damage, thrown arcs,
// map zones, model boxes, distances and the hero-in-play test (the fixture:
// effects_fixture.h).
//
// Distances are 64, 256, 512 and 1024 along one axis, whose int_sqrt is exact, and angles lie
// on the axes, where the 4.12 sine table holds exactly 0 and +-4096, unless a case says
// otherwise.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/level/effects_fixture.h"
#include "tools/testdata/testdata.h"

namespace {

using namespace fxtest;

TEST(FormatPercent, WritesBytesOneToFourOnly)
{
    const struct {
        int32_t value;
        const char *shown;
    } cases[] = {
        {0, " OFF"}, {5, "  5%"}, {7, "  7%"}, {50, " 50%"}, {99, " 99%"}, {100, "100%"}, {105, "105%"},
    };
    for (const auto &c : cases) {
        char buf[7] = "<....>";
        FormatPercent(buf, c.value);
        EXPECT_EQ(std::string(buf + 1, 4), c.shown) << "value " << c.value;
        EXPECT_EQ(buf[0], '<') << "byte 0 is left alone";
        EXPECT_EQ(buf[5], '>') << "nothing after byte 4 is written";
    }
}

struct Hurt : Effects {
    NasObject *blast = nullptr;
    void SetUp() override
    {
        Effects::SetUp();
        blast = make(PARTICLE_EFFECT_TYPE);
        ASSERT_NE(blast, nullptr);
        for (int h = 0; h < 4; h++)
            place_hero(h, 4000, 0, 4000); // far away unless a case moves it
    }
    static int32_t queued(int h) { return Heroes[h].hit_flags != 0; }
    static void clear_queued(int h)
    {
        Heroes[h].hit_flags = 0;
        Heroes[h].hit_damage = 0;
        Heroes[h].hit_attacker = -1;
    }
    static uint16_t hold(int h) { return (uint16_t)Heroes[h].hold_timer; }
};

TEST_F(Hurt, KnockBackFallsOffWithDistance)
{
    place_hero(0, 256, 0, 0);
    HeroMotions[0].move_mode = 2;
    HeroMotions[0].x_target = 99;
    place_hero(1, 0, 0, 512);
    HeroMotions[1].move_mode = 1;
    HeroMotions[1].x_velocity = 77;
    place_hero(2, -1024, 0, 0);
    place_hero(3, 64, 0, 0);
    HurtHeroesInRadius(blast, 640, 3, 0x0205, 0);

    // Hero 0: distance 256, k = (640 - 256) >> 3 = 48 along angle 1024 (+x).
    EXPECT_EQ(HeroMotions[0].x_velocity, 48) << "x velocity";
    EXPECT_EQ(HeroMotions[0].z_velocity, 0) << "z velocity";
    EXPECT_EQ(HeroMotions[0].x_target, 0) << "x target";
    EXPECT_EQ(HeroMotions[0].push_direction, 1024 ^ 0x800) << "push direction";
    EXPECT_EQ(HeroMotions[0].direction, (1024 ^ 0x800) + 0x800) << "direction";
    EXPECT_EQ(HeroMotions[0].push_speed, 48) << "push speed";
    EXPECT_EQ(hold(0), 30);
    // Hero 1: distance 512, k = 16, angle 0; move mode 1 keeps its velocities.
    EXPECT_EQ(HeroMotions[1].push_speed, 16);
    EXPECT_EQ(HeroMotions[1].push_direction, 0x800);
    EXPECT_EQ(HeroMotions[1].x_velocity, 77);
    // Hero 2 is beyond the radius, hero 3 is spared.
    EXPECT_EQ(HeroMotions[2].push_speed, 0);
    EXPECT_EQ(hold(3), 0);

    // The hits are queued for the next hero step: class 5 at the human's help column 3 (skill
    // word 0 in this fixture), 512.
    const int32_t hits[4] = {1, 1, 0, 0};
    for (int h = 0; h < 4; h++) {
        EXPECT_EQ(queued(h), hits[h]) << "hero " << h;
        if (hits[h]) {
            EXPECT_EQ(Heroes[h].hit_flags, 0x0205u);
            EXPECT_EQ(Heroes[h].hit_attacker, -1);
            EXPECT_EQ(Heroes[h].hit_damage, 512u);
        }
    }
}

// Closer than 128 the push takes the hero's facing target: 700, whose table sine and cosine
// are 3600 and 1953; k = (640 - 64) >> 3 = 72.
TEST_F(Hurt, CloseHeroesArePushedAlongTheirFacing)
{
    place_hero(0, 64, 0, 0);
    HeroMotions[0].move_mode = 3;
    HeroMotions[0].facing_target = 700;
    HurtHeroesInRadius(blast, 640, -1, 1, 0);
    EXPECT_EQ(HeroMotions[0].x_velocity, 3600 * 72 >> 12);
    EXPECT_EQ(HeroMotions[0].z_velocity, 1953 * 72 >> 12);
    EXPECT_EQ(HeroMotions[0].push_direction, 700 ^ 0x800);
}

TEST_F(Hurt, WhoIsHitAndWhoIsPushed)
{
    const struct {
        const char *what;
        uint32_t cheats;
        uint16_t exit_flags, status;
        int16_t flash, stun;
        uint16_t strength;
        int32_t hit, pushed;
    } cases[] = {
        {"a plain hero", 0, 0, 0, 0, 0, 0, 1, 1},
        {"flashing: hit, not pushed", 0, 0, 0, 5, 0, 0, 1, 0},
        {"stunned hard: hit, not pushed", 0, 0, 0, 0, 9, 0x200, 1, 0},
        {"stunned lightly: pushed", 0, 0, 0, 0, 9, 0x100, 1, 1},
        // The no-harm bit alone keeps the hit from being queued; the push needs the whole cheat.
        {"the no-harm cheat: not pushed", 0x80000001u, 0, 0, 0, 0, 0, 0, 0},
        {"half the cheat: pushed", 0x00000001u, 0, 0, 0, 0, 0, 0, 1},
        {"round decided", 0, 0x0800, 0, 0, 0, 0, 0, 0},
        {"round over", 0, 0x0001, 0, 0, 0, 0, 0, 0},
        {"out of play", 0, 0, 0x2000, 0, 0, 0, 0, 0},
        // A loser is still in play and pushed, but takes no hit (a status above 0x00FF).
        {"a loser is still in play", 0, 0, 0x0400, 0, 0, 0, 0, 1},
    };
    for (const auto &c : cases) {
        clear_queued(0);
        Heroes[0].hold_timer = 0;
        GameInfoState.CheatFlags = c.cheats;
        GameInfoState.ExitFlags = c.exit_flags;
        Heroes[0].status = c.status;
        Heroes[0].flash_timer = c.flash;
        Heroes[0].stun_timer = c.stun;
        Heroes[0].stun_strength = c.strength;
        place_hero(0, 256, 0, 0);
        HurtHeroesInRadius(blast, 640, -1, 0x0203, 0);
        EXPECT_EQ(queued(0), c.hit) << c.what;
        EXPECT_EQ(hold(0), c.pushed ? 30 : 0) << c.what;
    }
}

// Positions far apart (a mod's map or model may put them anywhere): a hero 4e9 units away is
// never within the radius (the square of that distance would pass 64 bits), one beside a
// blast far out is.
TEST_F(Hurt, FarApartIsOutOfReach)
{
    const struct {
        int32_t blast_x, hero_x;
        int32_t hit;
        const char *what;
    } cases[] = {
        {2000000000, -2000000000, 0, "4e9 apart"},
        {-2000000000, 2000000000, 0, "4e9 apart the other way"},
        {2000000000, 2000000256, 1, "both far out, 256 apart"},
    };
    for (const auto &c : cases) {
        clear_queued(0);
        blast->first_engine->position = {c.blast_x, 0, 0};
        place_hero(0, c.hero_x, 0, 0);
        HurtHeroesInRadius(blast, 640, -1, 0x0203, 0);
        EXPECT_EQ(queued(0), c.hit) << c.what;
    }
}

TEST_F(Hurt, HeightBand)
{
    const struct {
        const char *what;
        int32_t blast_y, hero_y;
        uint16_t action;
        int32_t band, hit;
    } cases[] = {
        {"a jump far above the band", 0, -600, 4, 512, 0},
        {"a jump inside the band", 0, -400, 4, 512, 1},
        {"a grounded hero, radius below the blast's y", 700, 700, 0, 512, 0},
        {"a grounded hero, radius above the blast's y", 600, 600, 0, 512, 1},
        {"no band: no height test", 700, -3000, 4, 0, 1},
    };
    for (const auto &c : cases) {
        clear_queued(0);
        blast->first_engine->position.y = c.blast_y;
        place_hero(0, 256, c.hero_y, 0);
        Heroes[0].action = c.action;
        HurtHeroesInRadius(blast, 640, -1, 1, c.band);
        EXPECT_EQ(queued(0), c.hit) << c.what;
    }
}

NasObject *HookObject;
int32_t HookCalls, HookRadius, HookExcluded;
uint32_t HookFlags;

TEST_F(Hurt, BlastHookAndSweptObjects)
{
    HookCalls = 0;
    HitHooks.blast_range = [](NasObject *o, int32_t r, int32_t ex, uint32_t f) {
        HookObject = o;
        HookRadius = r;
        HookExcluded = ex;
        HookFlags = f;
        HookCalls++;
    };
    struct Swept {
        int32_t x;
        uint32_t flags;
        int32_t marked;
    } swept[] = {{256, OBJ_SWEPT, 1}, {1024, OBJ_SWEPT, 0}, {256, 0, 0}};
    ObjectData *data[3];
    for (int i = 0; i < 3; i++) {
        NasObject *o = make(PARTICLE_EFFECT_TYPE, swept[i].x, 0, 0);
        data[i] = AddObject(o);
        data[i]->hero = 2;
        data[i]->flags = swept[i].flags;
        LinkObject(o);
    }
    place_hero(1, 256, 0, 0);
    HurtHeroesInRadius(blast, 640, 1, 7, 0);
    EXPECT_EQ(HookCalls, 1) << "once per blast";
    EXPECT_EQ(HookObject, blast);
    EXPECT_EQ(HookRadius, 640);
    EXPECT_EQ(HookExcluded, 1);
    EXPECT_EQ(HookFlags, 7u);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(data[i]->hero, swept[i].marked ? -1 : 2) << "object " << i;
        EXPECT_EQ((data[i]->flags & OBJ_SWEPT_NOW) != 0, swept[i].marked == 1) << "object " << i;
    }

    // 128 above the floor the blast sweeps nothing.
    data[0]->hero = 2;
    data[0]->flags = OBJ_SWEPT;
    blast->first_engine->position.y = -128;
    HurtHeroesInRadius(blast, 640, 1, 7, 0);
    EXPECT_EQ(data[0]->hero, 2);
    EXPECT_EQ(HookCalls, 2);
}

// 1024 along +z at speed 128: 8 frames, vertical speed 0 / 8 - 4 * 4 = -16; the arc rises to
// -40 and comes down on the ninth call.
TEST(ArcUpdate, FliesAndLands)
{
    maths_init();
    const LongVector start = {0, 0, 0}, target = {0, 0, 1024};
    ArcRecord arc = {};
    arc.gravity = 4;
    arc.horizontal_speed = 128;
    LongVector p = start;
    const int32_t ys[8] = {-16, -28, -36, -40, -40, -36, -28, -16};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(ArcUpdate(&start, &target, &arc, &p), 0) << "call " << i + 1;
        EXPECT_EQ(p.y, ys[i]) << "call " << i + 1;
    }
    EXPECT_EQ(arc.initial_speed, -16);
    EXPECT_EQ(arc.heading, 0);
    EXPECT_EQ(arc.speed_z, 128);
    EXPECT_EQ(ArcUpdate(&start, &target, &arc, &p), 1);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, 9 * 128);
    EXPECT_EQ(p.x, 0);
}

TEST(ArcUpdate, TooCloseOrNoSpeedLandsAtOnce)
{
    maths_init();
    const LongVector start = {0, 0, 0};
    const struct {
        LongVector target;
        int32_t speed;
    } cases[] = {{{100, 0, 0}, 128}, {{0, 0, 0}, 128}, {{1024, 0, 0}, 0}};
    for (const auto &c : cases) {
        ArcRecord arc = {};
        arc.horizontal_speed = c.speed;
        LongVector p = {5, 6, 7};
        EXPECT_EQ(ArcUpdate(&start, &c.target, &arc, &p), 1);
        EXPECT_EQ(p.x, 5);
        EXPECT_EQ(p.y, 6);
        EXPECT_EQ(arc.started, 0);
    }
}

// Zone 0 is the square 0..1000 on x and z: edges facing +x (h 0), +z (1024), -x (2048), -z
// (3072); zone 1 has no edges.
TEST_F(Effects, PointInZone)
{
    const TdZoneEdge square[4] = {{0, 0, 0}, {0, 0, 1024}, {1000, 1000, 2048}, {1000, 1000, 3072}};
    const TdZone zones[2] = {{square, 4}, {nullptr, 0}};
    const int32_t bytes = td_zone_map_bytes(zones, 2);
    uint8_t *m = model_block((uint32_t)bytes);
    ASSERT_EQ(td_zone_map_write(m, bytes, zones, 2), bytes);
    Entry.model = m;
    Scene.entry = &Entry;
    const LongVector inside = {500, 0, 500};
    EXPECT_EQ(PointInZone(&inside, 0), 0) << "no map scene";
    MapScene = &Scene;

    const struct {
        int32_t x, z, zone, in;
    } cases[] = {
        {500, 500, 0, 1},   {0, 0, 0, 1},       {1000, 1000, 0, 1}, {-1, 500, 0, 0},  {1001, 500, 0, 0},
        {500, -1, 0, 0},    {500, 1001, 0, 0},  {-9999, 9999, 1, 1}, {500, 500, 2, 0}, {500, 500, -1, 0},
    };
    for (const auto &c : cases) {
        const LongVector p = {c.x, 12345, c.z};
        EXPECT_EQ(PointInZone(&p, c.zone), c.in) << "(" << c.x << ", " << c.z << ") zone " << c.zone;
    }

    // A zone list whose count runs past the block: zones past the block's end are missing.
    put<int32_t>(m, TdZoneList, 1000);
    EXPECT_EQ(PointInZone(&inside, 0), 1);
    EXPECT_EQ(PointInZone(&inside, 900), 0);
    // An edge count past the block.
    put<int32_t>(m, TdZoneList + 4 + get<int32_t>(m, TdZoneList + 4), 1000);
    EXPECT_EQ(PointInZone(&inside, 0), 0);
}

TEST_F(Effects, SubFindFlagPointChecksTheTopBits)
{
    const CollisionBox boxes[3] = {
        {1, 2, 3, 4, 5, 6, 0x00000040},
        {11, 12, 13, 14, 15, 16, 0x80000010},
        {21, 22, 23, 24, 25, 26, 0x40000000},
    };
    const int32_t bytes = td_box_model_bytes(3);
    uint8_t *m = model_block((uint32_t)bytes);
    ASSERT_EQ(td_box_model_write(m, bytes, boxes, 3), bytes);
    Entry.model = m;
    SubObject sub = {};
    sub.model = &Entry;
    sub.frame = FRAME_SUBMODEL | 1;

    const struct {
        int32_t n;
        uint32_t bits;
        int16_t found; // the box's first word, 0 none
    } cases[] = {{0, 0, 1}, {1, 0x80000000u, 11}, {1, 0, 0}, {2, 0x40000000u, 21}, {3, 0, 0}, {-1, 0, 0}};
    for (const auto &c : cases) {
        CollisionBox *b = SubFindFlagPoint(&sub, c.n, c.bits);
        EXPECT_EQ(b ? b->cx : 0, c.found) << "box " << c.n << " bits " << std::hex << c.bits;
    }
    sub.frame = 0;
    EXPECT_EQ(SubFindFlagPoint(&sub, 0, 0), nullptr) << "a sub-object showing nothing";
}

TEST(DistXZSq, SquaredHorizontalDistance)
{
    const LongVector a = {3, 100, 4}, b = {0, -5, 0}, far = {100000, 0, 0}, away = {-100000, 0, 0};
    EXPECT_EQ(DistXZSq(&a, &b), 25);
    EXPECT_EQ(DistXZSq(&far, &away), 40000000000LL) << "no 32-bit wrap";
}

TEST(HeroIsActive, StatusHighByte)
{
    const struct {
        uint16_t status;
        int32_t active;
    } cases[] = {{0, 1},      {0x00FF, 1}, {0x0100, 1}, {0x0400, 1}, {0x0200, 0},
                 {0x0800, 0}, {0x1000, 0}, {0x2000, 0}, {0x4000, 0}, {0x8000, 0}};
    for (const auto &c : cases) {
        Heroes[2].status = c.status;
        EXPECT_EQ(HeroIsActive(2), c.active) << "status " << std::hex << c.status;
    }
    std::memset((void *)Heroes, 0, sizeof Heroes);
    EXPECT_EQ(HeroIsActive(5), 0);
    EXPECT_EQ(HeroIsActive(-1), 0);
    EXPECT_EQ(HeroStubFalse(), 0);
}

} // namespace
