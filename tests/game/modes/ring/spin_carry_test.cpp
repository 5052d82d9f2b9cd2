// The turning floor carries a hero standing in its band (896 to 2560 from the centre, on the
// floor, without the grip) round by the turn of the frame, at the same distance, and turns
// its heading with it.
#include <gtest/gtest.h>

#include <cstring>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/ring/spin.h"
#include "game/objects/collide.h"
#include "game/shell/gameinfo.h"

namespace {

TEST(SpinCarry, HeroesInTheBandTurnWithTheFloor)
{
    struct Case {
        const char *name;
        int32_t x, y, z;
        int16_t powerup;
        int32_t want_x, want_z; // after one frame at 13 (13/4096 of a turn: 1.14 degrees)
        uint16_t heading;
    } cases[] = {
        // 1000 along +x turns toward -z: x = 1000 cos 1.14 = 999.8, z = -1000 sin 1.14 = -19.9.
        {"in the band", 1000, -16, 0, 0, 1000, -20, 113},
        {"at the band's inner edge", 896, -16, 0, 0, 896, -18, 113},
        // 2560 along +z turns toward +x: x = 2560 sin 1.14 = 51.0, z = 2559.5.
        {"at the band's outer edge", 0, -16, 2560, 0, 51, 2559, 113},
        {"inside the hub", 800, -16, 0, 0, 800, 0, 100},
        {"past the band", 2600, -16, 0, 0, 2600, 0, 100},
        {"holding the grip", 1000, -16, 0, SPIN_GRIP, 1000, 0, 100},
        {"in the air", 1000, -200, 0, 0, 1000, 0, 100},
    };
    maths_init();
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
    World_floor_level = -16;
    for (SubObject *&s : SpinArenaObjs)
        s = nullptr;
    for (SpinSlot &s : SpinSlots)
        s.sub = nullptr;
    EngineRecord engine{};
    HeroMotion motion{};
    HeroSlot saved[4];
    std::memcpy((void *)saved, (const void *)Heroes, sizeof saved);
    for (HeroSlot &h : Heroes)
        h.model_engine = nullptr;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        engine.position = {c.x, c.y, c.z};
        motion.direction = 100;
        Heroes[0].model_engine = &engine;
        Heroes[0].motion = &motion;
        Heroes[0].status = 0;
        Heroes[0].powerup = c.powerup;
        SpinSpeed = 1;
        SpinAngle = 12; // one step short of the top speed: this frame turns by 13
        SpinTurn = 0;
        SpinTurnArena();
        EXPECT_NEAR(engine.position.x, c.want_x, 1);
        EXPECT_NEAR(engine.position.z, c.want_z, 1);
        EXPECT_EQ(engine.position.y, c.y);
        EXPECT_EQ(motion.direction, c.heading);
    }
    std::memcpy((void *)Heroes, (const void *)saved, sizeof saved);
}

// A point of the floor is put back at its radius and new direction with the product taken
// down (>> 12), so on the -x and -z sides it lands on the unit below, as the objects carried
// by their polar fields do; taken toward zero instead, every frame would pull a standing hero
// a unit nearer the hub (from 2000 to the hub's edge within a round).
TEST(SpinCarry, CarriedPointsRoundDown)
{
    struct Case {
        const char *name;
        int32_t x, z;
        int32_t want_x, want_z;
    } cases[] = {
        // 1000 along -x (direction 3072) turns to 3085: sin = -cos 1.14 = -0.9998 (table
        // -4095, x = -4095000 >> 12 = -1000), cos = sin 1.14 = 0.0199 (table 82, z = 20).
        {"along -x", -1000, 0, -1000, 20},
        // 1000 along -z (direction 2048) turns to 2061: sin = -0.0199 (table -82,
        // x = -82000 >> 12 = -21), cos = -0.9998 (z = -1000).
        {"along -z", 0, -1000, -21, -1000},
        // 1000 along +x (1024) turns to 1037: sin 0.9998 (x = 999), cos -0.0199 (z = -21).
        {"along +x", 1000, 0, 999, -21},
    };
    maths_init();
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
    World_floor_level = -16;
    for (SubObject *&s : SpinArenaObjs)
        s = nullptr;
    for (SpinSlot &s : SpinSlots)
        s.sub = nullptr;
    EngineRecord engine{};
    HeroMotion motion{};
    HeroSlot saved[4];
    std::memcpy((void *)saved, (const void *)Heroes, sizeof saved);
    for (HeroSlot &h : Heroes)
        h.model_engine = nullptr;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        engine.position = {c.x, -16, c.z};
        Heroes[0].model_engine = &engine;
        Heroes[0].motion = &motion;
        Heroes[0].status = 0;
        Heroes[0].powerup = 0;
        SpinSpeed = 1;
        SpinAngle = 12;
        SpinTurn = 0;
        SpinTurnArena();
        EXPECT_EQ(engine.position.x, c.want_x);
        EXPECT_EQ(engine.position.z, c.want_z);
    }
    std::memcpy((void *)Heroes, (const void *)saved, sizeof saved);
}

} // namespace
