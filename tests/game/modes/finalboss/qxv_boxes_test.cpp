// The course pieces' box tests on the loaded level's spinner, whose box is 800 across (x -400 to
// 400), 800 deep (z -400 to 400) and 100 high (y -100, the top, to 0): a point against it in
// the spinner's turned frame, the lasers flying into it, and what a hero flying into it loses.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/hero/herohooks.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "tests/game/modes/finalboss/k7z_fixture.h"

namespace k7ztest {

namespace {

struct QXVBoxes : K7ZLevel {
    static SubObject *spinner()
    {
        for (int32_t n = 0; MapScene && n < MapScene->sub_count; n++)
            if (qxv_kind(&MapScene->subs[n]) == 6)
                return &MapScene->subs[n];
        return nullptr;
    }
    static int32_t lasers()
    {
        int32_t n = 0;
        for (NasObject *o = QXVLasers; o; o = o->group_next)
            n++;
        return n;
    }
};

} // namespace

TEST_F(QXVBoxes, TheSpinnersBoxIsReadFromItsPointList)
{
    SubObject *s = spinner();
    ASSERT_NE(s, nullptr);
    QXVBox b{};
    ASSERT_TRUE(qxv_piece_box(s, &b));
    EXPECT_EQ(b.x0, -400);
    EXPECT_EQ(b.x1, 400);
    EXPECT_EQ(b.y0, -100);
    EXPECT_EQ(b.y1, 0);
    EXPECT_EQ(b.z0, -400);
    EXPECT_EQ(b.z1, 400);
    SubObject none{};
    EXPECT_FALSE(qxv_piece_box(&none, &b)) << "a piece showing nothing has no box";
    EXPECT_EQ(QXVBoxToSphere(&none, &Heroes[0].model_engine->position, 1, nullptr), -1);
}

// Offsets from the spinner; the distance is from the centre (0, -50 - 128, 0), so beside the
// right face at (600, -3) it is the 625 of (600, 175); at 90 degrees (z rotation 1024) the
// piece's x runs along the world's y and its y along the world's -x.
TEST_F(QXVBoxes, APointAgainstTheBox)
{
    SubObject *s = spinner();
    ASSERT_NE(s, nullptr);
    const struct {
        int16_t turn;
        int32_t mode, dx, dy, dz;
        int32_t want; // -1, 1, or the distance (to within 1%)
    } cases[] = {
        {0, 1, 0, -50, 0, 1},           // inside
        {0, 1, 399, -99, 399, 1},       // inside, near a corner
        {0, 1, 0, 10, 0, -1},           // below the bottom
        {0, 1, 0, -50, 401, -1},        // behind its back
        {0, 1, 0, -50, -401, -1},       // before its front
        {0, 1, 600, -3, 0, 625},        // beside the right face, 200 off
        {0, 1, -600, -3, 0, 625},       // beside the left face
        {0, 1, 0, -300, 0, 122},        // over the top, 200 off: (0, -122, 0)
        {0, 1, 784, -50, 0, -1},        // 384 off: out of reach
        {0, 2, 784, -50, 0, 794},       // the wide reach 512: (784, 128)
        {0, 1, 600, -200, 0, -1},       // beside two faces
        {1024, 1, 50, 0, 0, 1},         // turned: world x 50 is the piece's y -50
        {1024, 1, 0, 600, 0, 625},      // turned: world y 600 is the piece's x 600: (600, 178) off the centre
        {1024, 1, 600, -50, 0, -1},     // turned: the piece's y -600, 500 over the top
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << c.turn << " mode " << c.mode << " at " << c.dx << ","
                                        << c.dy << "," << c.dz);
        s->rs.angles.z = c.turn;
        const LongVector p = {s->x + c.dx, s->y + c.dy, s->z + c.dz};
        const int32_t got = QXVBoxToSphere(s, &p, c.mode, nullptr);
        if (c.want <= 1)
            EXPECT_EQ(got, c.want);
        else
            EXPECT_NEAR(got, c.want, c.want / 100 + 1);
    }
    s->rs.angles.z = 0;
}

// Mode 0 pushes a point beside a face out to 392 off it (|384 - gap| + 8), along the face's
// normal turned with the piece.
TEST_F(QXVBoxes, ModeZeroPushesThePointOut)
{
    SubObject *s = spinner();
    ASSERT_NE(s, nullptr);
    const struct {
        int16_t turn;
        int32_t dx, dy, want_dx, want_dy;
    } cases[] = {
        {0, 600, -3, 792, -3},    // right face, 200 off: out by 192
        {0, -500, -50, -792, -50}, // left face, 100 off: out by 292
        {0, 0, -400, 0, -492},    // over the top, 300 off: up by 92
        {1024, 0, 600, 0, 792},   // turned: the piece's right face looks along the world's y
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << c.turn << " at " << c.dx << "," << c.dy);
        s->rs.angles.z = c.turn;
        const LongVector p = {s->x + c.dx, s->y + c.dy, s->z};
        LongVector out = p;
        ASSERT_GT(QXVBoxToSphere(s, &p, 0, &out), 1);
        EXPECT_NEAR(out.x - s->x, c.want_dx, 1);
        EXPECT_NEAR(out.y - s->y, c.want_dy, 1);
        EXPECT_EQ(out.z, p.z);
    }
    s->rs.angles.z = 0;
}

// A laser is in the box strictly within its x and y, and from 1024 before its front (the step
// it makes in a frame) to its back; one past the back is not taken.
TEST(QXVLaserBox, WhereALaserIsTaken)
{
    const QXVBox b = {-400, 0, -400, 400, -100, 400};
    const struct {
        int32_t dx, dy, dz;
        bool in;
    } cases[] = {
        {0, -50, 0, true},      {399, -1, 399, true},   {400, -50, 0, false},  {-400, -50, 0, false},
        {0, 0, 0, false},       {0, -100, 0, false},    {0, -50, -1423, true}, {0, -50, -1424, false},
        {0, -50, 400, false},   {0, -50, 5000, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << "," << c.dz);
        EXPECT_EQ(qxv_laser_in_box(b, c.dx, c.dy, c.dz), c.in);
    }
}

// A hero in or beside the spinner's box (within 384 of a face) loses the big damage, 230 at
// tweak 0, and the spinner is hit; one before or behind it, or farther beside it, flies on.
TEST_F(QXVBoxes, AHeroFlyingIntoTheSpinner)
{
    SubObject *s = spinner();
    ASSERT_NE(s, nullptr);
    const struct {
        int32_t dx, dy, dz;
        bool struck;
    } cases[] = {
        {0, -50, 0, true},   {700, -50, 0, true},  {-783, -50, 0, true}, {790, -50, 0, false},
        {0, -50, 600, false}, {0, -50, -600, false}, {0, -450, 0, true},  {0, 300, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << "," << c.dz);
        s->rs.angles.z = 0;
        QXVMines[0].hit = 0;
        Heroes[0].status = 0;
        Heroes[0].health = 255;
        SetHeroAction(0, QXV_ACT_FLY);
        Heroes[0].model_engine->position = {s->x + c.dx, s->y + c.dy, s->z + c.dz};
        QXVMineHitHero(s, 0);
        EXPECT_EQ(QXVMines[0].hit, c.struck ? 1 : 0);
        EXPECT_EQ(Heroes[0].health, c.struck ? 255 - 230 : 255);
    }
}

// A laser in the spinner's box is spent there; one far past it flies on.
TEST_F(QXVBoxes, ALaserFlyingIntoTheSpinner)
{
    SubObject *s = spinner();
    ASSERT_NE(s, nullptr);
    const struct {
        int32_t dz;
        int32_t left;
    } cases[] = {{-100, 0}, {-1300, 0}, {5000, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dz);
        QXVMines[0].hit = 0;
        Heroes[0].model_engine->position = {s->x + 3000, s->y, s->z - 3000};
        NasObject *l = CreateNAS(s->x, s->y - 50, s->z + c.dz, QXV_LASER_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(l, nullptr);
        QXVMineHitHero(s, 0);
        EXPECT_EQ(lasers(), c.left);
        while (QXVLasers)
            KillNAS(QXVLasers);
    }
}

} // namespace k7ztest
