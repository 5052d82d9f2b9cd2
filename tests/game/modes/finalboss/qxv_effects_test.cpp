// The flight's effects on the loaded level: each event shows the model set's effect of its own
// kind (0 burst, 1 mine burst, 3 laser burst, 4 big burst, 5 hero wreck; a laser that reaches
// the boss bursts too), a struck hero throws off a smoke puff 1024 ahead, and a wrecked hero's
// pieces are drawn at depth offset -512.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/hero/herohooks.h"
#include "game/script/scriptfx.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "tests/game/modes/finalboss/k7z_fixture.h"

namespace k7ztest {

namespace {

// Helpers shared by the two tests below: snapshot the live effects, cause one event, then ask
// which effects are new. They are static so the captureless lambdas in the case table can call
// them without a fixture object.
struct QXVEffects : K7ZLevel {
    // The effect objects alive now.
    static std::vector<NasObject *> effects()
    {
        std::vector<NasObject *> out;
        const int32_t fx = nas_find_type(SCRIPT_FX_TYPE);
        // The active list holds objects of many types and can still hold killed ones, so both the
        // type and the alive bit are tested.
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            if (o->type_index == fx && (o->status & NAS_ALIVE))
                out.push_back(o);
        return out;
    }
    // The kinds of the effects made since `before`.
    static std::vector<int32_t> kinds_since(const std::vector<NasObject *> &before)
    {
        // New effects are told by pointer, so `before` has to be taken right before the event. An
        // effect without the script record is left out.
        std::vector<int32_t> kinds;
        for (NasObject *o : effects())
            if (std::find(before.begin(), before.end(), o) == before.end())
                if (auto *r = (ScriptFxRecord *)FindExtension(o, EXT_SCRIPT_FX))
                    kinds.push_back(r->script);
        // The order of the active list doesn't matter after this, but the expected lists must be
        // ascending: burst and laser is {0, 3}, mine and laser {1, 3}.
        std::sort(kinds.begin(), kinds.end());
        return kinds;
    }
    // The first piece of that kind whose special value is 0, or null when no map is loaded or none
    // matches; callers check before using it.
    static SubObject *piece(int32_t kind)
    {
        for (int32_t n = 0; MapScene && n < MapScene->sub_count; n++)
            if (qxv_kind(&MapScene->subs[n]) == kind && qxv_special(&MapScene->subs[n]) == 0)
                return &MapScene->subs[n];
        return nullptr;
    }
    // Puts hero 0 back to an unhurt flight at a chosen place. The cases share one loaded level, so
    // without it a hit or wreck from one case would carry over into the next.
    static void fly(int32_t x, int32_t y, int32_t z)
    {
        Heroes[0].status = 0;
        Heroes[0].health = 255;
        SetHeroAction(0, QXV_ACT_FLY);
        Heroes[0].model_engine->position = {x, y, z};
    }
};

} // namespace

TEST_F(QXVEffects, EachEventShowsItsKind)
{
    SubObject *asteroid = piece(5), *spinner = piece(6);
    ASSERT_NE(asteroid, nullptr);
    ASSERT_NE(spinner, nullptr);
    const struct {
        const char *event;
        void (*make)(SubObject *asteroid, SubObject *spinner);
        std::vector<int32_t> kinds;
    } cases[] = {
        {"a hero into an asteroid",
         [](SubObject *a, SubObject *) {
             QXVAsteroids[0].big = 0;
             QXVAsteroids[0].radius_sq = 937024;
             // 300 off is inside the small reach: 300 squared is 90000, against 937024 (968
             // squared).
             fly(a->x + 300, a->y, a->z);
             QXVAsteroidHitHero(a, 0);
         },
         {QXV_FX_BURST}},
        {"a hero into a big mine",
         [](SubObject *a, SubObject *) {
             QXVAsteroids[0].big = 1;
             QXVAsteroids[0].radius_sq = 4840000;
             fly(a->x + 300, a->y, a->z);
             QXVAsteroidHitHero(a, 0);
         },
         {QXV_FX_BIG}},
        {"a laser on an asteroid",
         [](SubObject *a, SubObject *) {
             QXVAsteroids[0].big = 0;
             QXVAsteroids[0].radius_sq = 937024;
             QXVAsteroids[0].lasers = 3;
             // The hero is kept 5000 off in x and in z, far outside the reach, so that the laser
             // alone causes the effect.
             fly(a->x + 5000, a->y, a->z - 5000);
             CreateNAS(a->x, a->y, a->z - 100, QXV_LASER_TYPE, NAS_CREATE_DEFAULT);
             QXVAsteroidHitHero(a, 0);
         },
         {QXV_FX_LASER}},
        {"the laser that breaks an asteroid",
         [](SubObject *a, SubObject *) {
             QXVAsteroids[0].big = 0;
             // From a start of 3 the fifth hit destroys, so -1 is what four hits leave and this
             // laser is the last one needed. The reach is still the small one set by the case
             // before.
             QXVAsteroids[0].lasers = -1;
             fly(a->x + 5000, a->y, a->z - 5000);
             CreateNAS(a->x, a->y, a->z - 100, QXV_LASER_TYPE, NAS_CREATE_DEFAULT);
             QXVAsteroidHitHero(a, 0);
         },
         {QXV_FX_BURST, QXV_FX_LASER}},
        {"a laser into a spinner",
         [](SubObject *, SubObject *s) {
             QXVMines[0].hit = 0;
             fly(s->x + 5000, s->y, s->z - 5000);
             // 50 above the spinner's origin is the middle of its box, which runs from y -100 to
             // 0.
             CreateNAS(s->x, s->y - 50, s->z, QXV_LASER_TYPE, NAS_CREATE_DEFAULT);
             QXVMineHitHero(s, 0);
         },
         {QXV_FX_LASER}},
        {"a hero onto a mine",
         [](SubObject *, SubObject *) {
             fly(0, -1152, 5000);
             NasObject *m = CreateNAS(0, -1152, 5300, QXV_NITRO_MINE_TYPE, NAS_CREATE_DEFAULT);
             // The update is called directly, so only this mine acts and no whole frame runs.
             m->update(m);
         },
         {QXV_FX_MINE}},
        {"a laser into a mine",
         [](SubObject *, SubObject *) {
             fly(3000, -1152, 0);
             CreateNAS(0, -1152, 5300, QXV_LASER_TYPE, NAS_CREATE_DEFAULT);
             NasObject *m = CreateNAS(0, -1152, 5000, QXV_NITRO_MINE_TYPE, NAS_CREATE_DEFAULT);
             m->update(m);
         },
         {QXV_FX_MINE, QXV_FX_LASER}},
        {"a laser into the boss",
         [](SubObject *, SubObject *) {
             ASSERT_NE(K7ZBossNas, nullptr);
             const LongVector b = K7ZBossNas->first_engine->position;
             fly(b.x + 6000, -1152, b.z - 6000);
             // Straight ahead (yaw 0), one step of 1024 short of the boss.
             NasObject *l = CreateNAS(b.x, b.y, b.z - 1024, QXV_LASER_TYPE, NAS_CREATE_DEFAULT);
             // A failed ASSERT in here leaves the lambda, not the test; the comparison of kinds
             // after the call still runs.
             ASSERT_NE(l, nullptr);
             l->update(l);
             EXPECT_FALSE(l->status & NAS_ALIVE);
         },
         {QXV_FX_LASER}},
        {"a hero wrecked",
         [](SubObject *, SubObject *) {
             fly(0, -1152, 0);
             SetHeroAction(0, QXV_ACT_DEAD);
         },
         {QXV_FX_WRECK}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.event);
        // Lasers left from an earlier case could burst in this one and add a kind. KillNAS takes
        // the laser off the group list, which is what ends the loop.
        while (QXVLasers)
            KillNAS(QXVLasers);
        const std::vector<NasObject *> before = effects();
        c.make(asteroid, spinner);
        // The whole list is compared, so an extra effect fails the case just as a missing one
        // does.
        EXPECT_EQ(kinds_since(before), c.kinds);
    }
}

TEST_F(QXVEffects, AWreckLiesInFrontAndAStruckHeroSmokes)
{
    const std::vector<NasObject *> before = effects();
    fly(0, -1152, 0);
    SetHeroAction(0, QXV_ACT_DEAD);
    NasObject *wreck = nullptr;
    for (NasObject *o : effects())
        if (std::find(before.begin(), before.end(), o) == before.end())
            wreck = o;
    ASSERT_NE(wreck, nullptr);
    ASSERT_NE(wreck->first_engine, nullptr);
    for (SubObject *s = wreck->first_engine->first_sub; s; s = s->next) {
        EXPECT_TRUE(s->flags & SUB_FIXED_DEPTH);
        EXPECT_EQ(s->fixed_depth, -512);
    }
    const int32_t smoke = nas_find_type(QXV_SMOKE_TYPE);
    // Hero 0 is a wreck at this point; flying again brings it back so that the hit action starts
    // from a healthy hero.
    fly(100, -1152, 7000);
    SetHeroAction(0, QXV_ACT_HIT);
    NasObject *puff = nullptr;
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        if (o->type_index == smoke && (o->status & NAS_ALIVE))
            puff = o;
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->first_engine->position.x, 100);
    // 7000 + 1024 ahead; x stays the hero's own 100.
    EXPECT_EQ(puff->first_engine->position.z, 8024);
}

} // namespace k7ztest
