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

// Each pod has a glow that goes with it: shown with it (within 24576 ahead of the hero), at its
// place each frame.
TEST_F(QXVSats, EachPodHasItsGlow)
{
    NasObject *o = CreateNAS(0, -1152, 30000, QXV_SPIRAL_SAT_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    const struct {
        int32_t hero_z;
        bool shown;
    } cases[] = {{0, false}, {5424, false}, {5425, true}, {20000, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hero_z);
        Heroes[0].model_engine->position = {0, -1152, c.hero_z};
        plot(o, 1);
        ASSERT_TRUE(o->status & NAS_ALIVE);
        int32_t pods = 0, glows = 0;
        EngineRecord *e = o->first_engine->next_engine;
        EngineRecord *p[4] = {};
        for (int32_t i = 0; e && i < 8; i++, e = e->next_engine) {
            if (i < 4) {
                p[i] = e;
                pods += (e->flags & ENG_VISIBLE) != 0;
                continue;
            }
            glows += (e->flags & ENG_VISIBLE) != 0;
            EXPECT_EQ(e->position.x, p[i - 4]->position.x);
            EXPECT_EQ(e->position.y, p[i - 4]->position.y);
            EXPECT_EQ(e->position.z, p[i - 4]->position.z);
        }
        EXPECT_EQ(pods, c.shown ? 4 : 0);
        EXPECT_EQ(glows, c.shown ? 4 : 0);
    }
    KillNAS(o);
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
