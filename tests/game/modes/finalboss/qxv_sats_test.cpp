// The flight's trigger-placed objects on the loaded level: the spiral satellite's pods kill a
// hero they touch, the mine-sound marker sounds once the heroes come within 3072 of it.
#include <gtest/gtest.h>

#include "game/hero/herohooks.h"
#include "game/shell/gameinfo.h"
#include "tests/game/modes/finalboss/k7z_fixture.h"

namespace k7ztest {

using QXVSats = K7ZLevel;

// A pod within 768 of a hero (squared below 0x90000) kills it at once (not with the no-harm
// cheat) and the satellite is gone; farther off the pods circle on.
TEST_F(QXVSats, APodKillsTheHeroItTouches)
{
    const struct {
        int32_t off;
        uint32_t cheats;
        bool dead, gone;
    } cases[] = {{5000, 0, false, false}, {700, 0, true, true}, {700, 1, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.off << " cheats " << c.cheats);
        GameInfoState.CheatFlags = c.cheats;
        Heroes[0].status = 0;
        Heroes[0].health = 255;
        SetHeroAction(0, QXV_ACT_FLY);
        NasObject *o = CreateNAS(0, -1152, 4000, QXV_SPIRAL_SAT_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(o, nullptr);
        // The first pod sits at angle 0: radius 2048 along y from the centre.
        Heroes[0].model_engine->position = {0, -1152 + 2048 + c.off, 4000};
        plot(o, 1);
        EXPECT_EQ(Heroes[0].action == QXV_ACT_DEAD, c.dead);
        EXPECT_EQ(!(o->status & NAS_ALIVE), c.gone);
        if (o->status & NAS_ALIVE)
            KillNAS(o);
    }
}

// The marker sounds and goes once a hero is within 3072 of it.
TEST_F(QXVSats, TheMarkerGoesAsTheHeroesComeNear)
{
    NasObject *m = CreateNAS(0, -1152, 9000, QXV_MINE_SFX_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(m, nullptr);
    const struct {
        int32_t hero_z;
        bool alive;
    } cases[] = {{0, true}, {5927, true}, {5928, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hero_z);
        Heroes[0].model_engine->position.z = c.hero_z;
        plot(m, 1);
        EXPECT_EQ((m->status & NAS_ALIVE) != 0, c.alive);
    }
}

} // namespace k7ztest
