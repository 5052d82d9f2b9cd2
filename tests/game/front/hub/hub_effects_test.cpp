// The second warp room's walkers and crystal holders, along the test scene's paths 200 to 204
// (tools/testdata/hub.cpp): 200 from x -1500 to 1500 at z 2300 over frames 0 to 600, with a
// pause key (code 1) at frame 300 (x 0); 202 from z -1500 to 1500 at x -2300 over 360 frames,
// without codes; 203 and 204 hold a crystal each. A walker moves 12 track frames an update:
// 60 along x on path 200, 100 along z on path 202.
#include "hub_fixture.h"

#include <vector>

#include "game/objects/naslist.h"
#include "game/objects/nas.h"
#include "game/camera/camera.h"
#include "game/front/hub/hub_effects.h"
#include "render/layer/subobject.h"

namespace hubtest {

static std::vector<NasObject *> objects_of(uint32_t type)
{
    std::vector<NasObject *> found;
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        if (ASTTable && ASTTable[o->type_index].type_id == type)
            found.push_back(o);
    return found;
}

static NasObject *walker_at(double x_lo, double x_hi, int32_t z)
{
    for (NasObject *o : objects_of(0x1626))
        if (o->first_engine && o->first_engine->position.z == z && o->first_engine->position.x >= x_lo &&
            o->first_engine->position.x <= x_hi)
            return o;
    return nullptr;
}

TEST_F(HubRoom, TheSecondRoomHasThreeWalkersAndTwoCrystals)
{
    enter(34);
    hold(0, 2);
    EXPECT_EQ(objects_of(0x1626).size(), 5u);
    EXPECT_EQ(objects_of(0x1627).size(), 2u) << "each holder made its crystal";
    HubGoToMode(33);
    ASSERT_TRUE(plays(33));
    EXPECT_TRUE(objects_of(0x1626).empty()) << "only the second room has them";
}

TEST_F(HubRoom, AWalkerPausesNinetyTwoUpdatesAtACodeOneKey)
{
    enter(34);
    NasObject *w = walker_at(-1500, 1500, 2300);
    ASSERT_NE(w, nullptr);
    int steps = 0;
    while (w->first_engine->position.x < 0 && steps++ < 100)
        hold(0, 1);
    ASSERT_EQ(w->first_engine->position.x, 0) << "it reaches the key at frame 300";
    int still = 0;
    while (w->first_engine->position.x == 0 && still < 200) {
        hold(0, 1);
        still++;
    }
    EXPECT_EQ(still, 93) << "the update that reached the key, then 92 in the pause";
    EXPECT_EQ(w->first_engine->position.x, 60) << "then on in the same direction";
}

TEST_F(HubRoom, AWalkerTurnsBackAtTheTracksEndWithoutAPause)
{
    enter(34);
    NasObject *w = walker_at(-2300, -2300, -1500);
    if (!w)
        for (NasObject *o : objects_of(0x1626))
            if (o->first_engine && o->first_engine->position.x == -2300)
                w = o;
    ASSERT_NE(w, nullptr);
    std::vector<int32_t> z;
    for (int i = 0; i < 45; i++) {
        hold(0, 1);
        z.push_back(w->first_engine->position.z);
    }
    // Up to 1500 in steps of 100, then straight back down.
    size_t top = 0;
    for (size_t i = 1; i < z.size(); i++)
        if (z[i] > z[top])
            top = i;
    ASSERT_EQ(z[top], 1500);
    ASSERT_LT(top + 2, z.size());
    EXPECT_EQ(z[top + 1], 1400);
    EXPECT_EQ(z[top + 2], 1300);
    EXPECT_EQ(z[top - 1], 1400);
}

} // namespace hubtest

namespace hubtest {

// Holder 203 stands at (-1700, -1700), bearing 2560 from the middle; with the camera's yaw -(2560
// + d) its crystal sees a = d. Kind 3 shows for d from 257 to 511, clear (cue 0) at 384 and
// faded by |384 - |d|| x 32 toward the window's edges.
struct WindowCase {
    int32_t d;
    bool shown;
    int16_t cue;
};

TEST_F(HubRoom, AHoldersCrystalShowsOnlyInItsWindowAndFadesTowardItsEdges)
{
    enter(34);
    hold(0, 2);
    NasObject *holder = nullptr, *crystal = nullptr;
    for (NasObject *o : objects_of(0x1626))
        if (o->first_engine->position.x == -1700 && o->first_engine->position.z == -1700)
            holder = o;
    for (NasObject *o : objects_of(0x1627))
        if (o->first_engine->position.x == -1700 && o->first_engine->position.z == -1700)
            crystal = o;
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(crystal, nullptr);
    const WindowCase cases[] = {
        {384, true, 0}, {257, true, 4064}, {511, true, 4064}, {256, false, 0}, {512, false, 0},
        {-384, false, 0}, {400, true, 512},
    };
    for (const WindowCase &c : cases) {
        MainCamera.rs.angles.y = (int16_t)-(2560 + c.d);
        PlotPathEffect(holder);
        SubObject *sub = crystal->first_engine->first_sub;
        EXPECT_EQ((sub->flags & SUB_VISIBLE) != 0, c.shown) << "d " << c.d;
        if (c.shown)
            EXPECT_EQ(sub->cue, c.cue) << "d " << c.d;
        else
            EXPECT_EQ(crystal->general[0].l, 1) << "d " << c.d << ": a new size at its next showing";
    }
    // Shown again after being hidden: a new size, drawn once for all three axes.
    MainCamera.rs.angles.y = (int16_t)-(2560 + 384);
    PlotPathEffect(holder);
    const SubObject *sub = crystal->first_engine->first_sub;
    EXPECT_EQ(crystal->general[0].l, 0);
    EXPECT_EQ(sub->rs.scale.x, sub->rs.scale.y);
    EXPECT_EQ(sub->rs.scale.x, sub->rs.scale.z);
    EXPECT_GT(sub->rs.scale.x, 2048);
    EXPECT_LE(sub->rs.scale.x, 4096);
}

} // namespace hubtest
