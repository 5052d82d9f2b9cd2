// The dash's scratch marks (laid from the dash's 14th frame, fading by 64 a frame and gone
// above 3072) and its smoke (following its hero by a sixth of the way a frame on level 28).
#include "dino_fixture.h"
#include "game/objects/naslist.h"
#include "game/hero/hero.h"
#include "render/layer/subobject.h"

namespace dinotest {

using DinoProps = DinoLevel;

static int shown_marks(NasObject *o)
{
    int n = 0;
    for (SubObject *s = o->first_engine->first_sub; s; s = s->next)
        n += (s->flags & SUB_VISIBLE) != 0;
    return n;
}

TEST_F(DinoProps, MarksFromTheDashs14thFrameThatFadeAway)
{
    empty();
    hero_at(0, 0, 0, 0);
    NasObject *o = CreateNAS(0, 0, 0, DINO_SCRATCH_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    dino_object_hero(o) = 0;
    int subs = 0;
    for (SubObject *s = o->first_engine->first_sub; s; s = s->next)
        subs++;
    EXPECT_EQ(subs, 16);
    Heroes[0].action = DINO_ACT_DASH;
    Heroes[0].motion->z_velocity = -100;
    struct Case {
        int16_t frame;
        int marks; // shown after the step
    } cases[] = {{12, 0}, {13, 0}, {14, 1}, {15, 2}, {16, 3}};
    for (const Case &c : cases) {
        Heroes[0].action_frame = c.frame;
        o->update(o);
        EXPECT_EQ(shown_marks(o), c.marks) << "dash frame " << c.frame;
    }
    // A mark is laid where the hero is, turned half a turn from its facing.
    SubObject *first = nullptr;
    for (SubObject *s = o->first_engine->first_sub; s; s = s->next)
        if (s->flags & SUB_VISIBLE)
            first = s;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rs.angles.y, 2048);
    // Not dashing: no more marks; the shown ones fade by 64 a frame and go above 3072, the
    // last (laid on the last dash frame) 49 frames later.
    Heroes[0].action = DINO_ACT_IDLE;
    int frames = 0;
    while (shown_marks(o) > 0 && frames < 100) {
        o->update(o);
        frames++;
    }
    EXPECT_EQ(frames, 49);
}

TEST_F(DinoProps, TheSmokeFollowsItsHeroAndFades)
{
    empty();
    hero_at(1, 600, 0, 0);
    NasObject *o = CreateNAS(0, -16, 0, DINO_SMOKE_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    dino_object_hero(o) = 1;
    o->update(o);
    EXPECT_EQ(o->first_engine->position.x, 100) << "a sixth of the way";
    EXPECT_EQ(o->first_engine->position.y, -16 - 420) << "420 over the hero at scale 1";
    // Our own script: it fades by 128 a frame and ends once it is gone, on its 32nd step.
    auto alive = [o] {
        for (NasObject *a = NASActiveHead; a; a = a->active_next)
            if (a == o && a->update == PlotDinoSmoke)
                return true;
        return false;
    };
    int frames = 1;
    while (alive() && frames < 200) {
        o->update(o);
        frames++;
    }
    EXPECT_EQ(frames, 32);
}

} // namespace dinotest
