// A pack hero on the polar bear as the game draws it: a box hero seated by pack_ride on the bear
// of a made polar model, its ride model lent to the archive, loaded by the asset database and
// drawn frame by frame by the drawing layer: every face once, the hero in its colours on the
// bear's back, moving with the back as the bear moves.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "render/layer/navigate.h"
#include "heroes/follow/pack_follow.h"
#include "heroes/read/pack_model.h"
#include "heroes/follow/pack_ride.h"
#include "platform/data/archive.h"
#include "pc/host/platform.h"
#include "render/layer/layer_fixture.h"
#include "heroes/lent_model.h"
#include "heroes/polar_model.h"

using namespace layerfix;

namespace {

constexpr int32_t Entry = LentModel::Entry; // bonus hero 1's foot model
constexpr int32_t BoxFaces = 12;

// A box hero 0.3 wide and 0.8 tall from the hips down by 0.1: its lower corners bound to the
// hips, its upper ones to the head; in yellow.
struct BoxHero {
    HeroModel m{};
    float positions[8][3];
    uint8_t joints[8][4] = {};
    float weights[8][4] = {};
    MadeFace faces[BoxFaces] = {};
    BoxHero()
    {
        const char *names[4] = {"hips", "spine", "neck", "head"};
        const float ty[4] = {1, 0.2f, 0.3f, 0.1f};
        m.node_count = 4;
        for (int i = 0; i < 4; i++) {
            HeroNode &n = m.nodes[i];
            snprintf(n.name, sizeof n.name, "%s", names[i]);
            n.parent = i - 1;
            n.translation[1] = ty[i];
            n.rotation[3] = 1;
            n.scale[0] = n.scale[1] = n.scale[2] = 1;
            float y = 0;
            for (int p = 0; p <= i; p++)
                y += ty[p];
            for (int k = 0; k < 4; k++)
                n.world[5 * k] = n.inverse_world[5 * k] = 1;
            n.world[13] = y;
            n.inverse_world[13] = -y;
        }
        for (int v = 0; v < 8; v++) {
            positions[v][0] = v & 1 ? 0.15f : -0.15f;
            positions[v][1] = v & 4 ? 1.7f : 0.9f;
            positions[v][2] = v & 2 ? 0.1f : -0.1f;
            joints[v][0] = v & 4 ? 3 : 0;
            weights[v][0] = 1;
        }
        m.vertex_count = 8, m.positions = positions, m.joints = joints, m.weights = weights;
        static const int Quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (int q = 0; q < 6; q++)
            for (int t = 0; t < 2; t++) {
                MadeFace &f = faces[2 * q + t];
                f.corners[0] = Quads[q][0], f.corners[1] = Quads[q][1 + t], f.corners[2] = Quads[q][2 + t];
                f.texture = -1;
                for (int k = 0; k < 3; k++)
                    f.colours[3 * k] = 250, f.colours[3 * k + 1] = 220, f.colours[3 * k + 2] = 40;
            }
    }
};

struct RideDraw : Drawing {
    PolarModel polar;
    BoxHero hero;
    MadeFiles files{};
    LentModel lent;

    void SetUp() override
    {
        Drawing::SetUp();
        DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
        polar.bear();
        polar.rider();
        polar.step = 0;
        polar.lift = 2; // the bear's back rises at its +x end, 2 a frame at the far end
        testing::internal::CaptureStdout();
        ASSERT_EQ(polar.take(), 1);
        ASSERT_EQ(pack_ride(&hero.m, 100, "box", hero.faces, BoxFaces, nullptr, 0, &files), 1);
        testing::internal::GetCapturedStdout();
        MadeFileSet &set = files.kinds[PACK_KIND_POLAR];
        lent.lend(set.texture, set.texture_length, set.model, set.model_length);
    }
    void TearDown() override
    {
        lent.give_back();
        free(files.kinds[PACK_KIND_POLAR].texture);
        free(files.kinds[PACK_KIND_POLAR].model);
        bear_reset();
        Drawing::TearDown();
    }
    // The mean screen y of the hero's faces and of the bear's in one frame, and the count drawn.
    void draw(int32_t anim, int32_t frame, float *hero_y, float *bear_y, int32_t *count, int32_t *yellow)
    {
        select();
        sub.frame = (uint16_t)(0x4000 | anim << 7 | frame);
        eng_render_subs(&engine);
        prims_empty();
        const std::vector<DrawnPrim> drawn = Drawn.all();
        *count = (int32_t)drawn.size();
        float h = 0, b = 0;
        int32_t nh = 0, nb = 0;
        *yellow = 0;
        for (const DrawnPrim &t : drawn) {
            const float y = (t.y[0] + t.y[1] + t.y[2]) / 3;
            if (t.face < BoxFaces) {
                h += y, nh++;
                *yellow += (t.colour[0] & 0xFFFFFF) == (250u | 220u << 8 | 40u << 16);
            } else if (t.face < BoxFaces + TheBear.face_count) {
                b += y, nb++;
            }
        }
        *hero_y = nh ? h / (float)nh : 0;
        *bear_y = nb ? b / (float)nb : 0;
    }
};

TEST_F(RideDraw, TheHeroSitsOnTheBearAndMovesWithIt)
{
    DbaseEntry *e = &HeroModelBank[Entry];
    dbase_asload_with_anims(e, nullptr);
    loader_drain();
    ASSERT_NE(e->model, nullptr) << "the asset database did not load the ride model";
    sub.model = e;
    const int32_t fill = Ride.fill_used ? TheBear.fill.face_count : 0;
    float hero0, bear0, hero9, bear9;
    int32_t count, yellow;
    draw(RIDE_BREATHE, 0, &hero0, &bear0, &count, &yellow);
    EXPECT_EQ(count, BoxFaces + TheBear.face_count + fill);
    EXPECT_EQ(yellow, BoxFaces) << "the hero's faces in its own colours";
    // Seated: the hips 5 above the seat (-160), the box 64 tall above them, the bear's back at
    // -150: the hero's faces are drawn higher on the screen than the bear's.
    EXPECT_LT(hero0, bear0 - 3);
    // At rest the hero's middle is at y -165 - 0.3 x 80 = -189: screen 120 + 0.16 x (-189 x 2048 >> 12).
    EXPECT_NEAR(hero0, 120.0f + 0.32f * (float)((-189 * 2048) >> 12), 2.0f);
    // Frame 9 of WIN: the back has risen 9 at x = 0 (18 at the +x end) and tilted; the hero rises
    // with it.
    draw(RIDE_WIN, 9, &hero9, &bear9, &count, &yellow);
    EXPECT_EQ(count, BoxFaces + TheBear.face_count + fill);
    EXPECT_LT(hero9, hero0 - 0.16f * 5) << hero0 << " " << hero9;
    // ...and is held upright against the tilt: its lean turns back by the back's own turn.
    const RideFrame &F = Ride.frames[RIDE_WIN][9];
    EXPECT_NEAR(F.lean[2], std::atan2(F.fit_m[1], F.fit_m[0]), 1e-3);
    EXPECT_LT(bear9, bear0);
}

} // namespace
