// Touch buttons: the bits under fingers, the finger slots, where the picture goes with the
// buttons apart, the fade, and the triangles that draw them.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/settings.h"
#include "platform/touch.h"

namespace {

class Touch : public testing::Test {
protected:
    void SetUp() override
    {
        touch_reset();
        apart_ = settings()->buttons_apart;
        settings()->buttons_apart = 0;
        float safe[4] = {0, 0, 1000, 800};
        touch_layout(1000, 800, 1, safe, 0, &l);
    }
    void TearDown() override
    {
        touch_reset();
        settings()->buttons_apart = apart_;
    }
    static void finger(uint32_t type, uint64_t id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerID = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        touch_event(&e);
    }
    // A finger down at pixel x, y of the 1000 x 800 layout.
    void press(uint64_t id, float x, float y) { finger(SDL_EVENT_FINGER_DOWN, id, x / 1000, y / 800); }

    TouchLayout l;

private:
    int32_t apart_ = 0;
};

TEST_F(Touch, LayoutOfAWideWindow)
{
    // u = 420 (the window's 800 is more than 420); m = 10.5.
    EXPECT_FLOAT_EQ(l.u, 420);
    EXPECT_FLOAT_EQ(l.dpad_x, 10.5f + 67.2f);
    EXPECT_FLOAT_EQ(l.dpad_y, 800 - 10.5f - 67.2f);
    EXPECT_FLOAT_EQ(l.face_x, 1000 - 10.5f - 67.2f);
    EXPECT_FLOAT_EQ(l.top, 380) << "the larger of T and B - u";
    EXPECT_FLOAT_EQ(l.rect[TOUCH_L2][1], 380 + 10.5f + 33.6f);
    EXPECT_FLOAT_EQ(l.rect[TOUCH_R1][0], 1000 - 10.5f - 63);
    // Select under L2: centred on it, 0.04u below.
    EXPECT_FLOAT_EQ(l.rect[TOUCH_SELECT][0] + l.rect[TOUCH_SELECT][2] / 2, 10.5f + 31.5f);
    EXPECT_FLOAT_EQ(l.rect[TOUCH_SELECT][1], l.rect[TOUCH_L2][1] + 0.058f * 420 + 16.8f);
}

TEST_F(Touch, BitsUnderOneFinger)
{
    const float u = l.u, cx = l.dpad_x, cy = l.dpad_y, r = 0.2f * u, d = l.disc_reach;
    struct Case {
        const char *name;
        float x, y;
        uint16_t bits;
    } cases[] = {
        {"d-pad centre, 0.02u off", cx + 0.02f * u, cy, 0},
        {"0.2u up", cx, cy - r, 0x0010},
        {"45 degrees up-right", cx + r * 0.70710678f, cy - r * 0.70710678f, 0x0030},
        {"0.2u left", cx - r, cy, 0x0080},
        {"between up and right face", l.face_x + d / 2, l.face_y - d / 2, 0x1000},
        {"on the down face", l.face_x, l.face_y + d, 0x4000},
        {"near the left face", l.face_x - d - 0.08f * u, l.face_y, 0x8000},
        {"face centre, out of reach", l.face_x, l.face_y, 0},
        {"L1", l.rect[TOUCH_L1][0] + 5, l.rect[TOUCH_L1][1] + 5, 0x0400},
        {"just beside R2", l.rect[TOUCH_R2][0] - 0.02f * u, l.rect[TOUCH_R2][1] + l.rect[TOUCH_R2][3] / 2, 0x0200},
        {"R2's top, in R1's widened reach", l.rect[TOUCH_R2][0] + 5, l.rect[TOUCH_R2][1] + 1, 0x0800},
        {"Start", l.rect[TOUCH_START][0] + 2, l.rect[TOUCH_START][1] + 2, 0x0008},
        {"the middle", 500, 400, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(touch_bits_at(l, c.x, c.y), c.bits) << c.name;
}

TEST_F(Touch, TenFingersAtMostAndLiftingFreesASlot)
{
    EXPECT_EQ(touch_held(l), 0);
    for (uint64_t id = 1; id <= 10; id++)
        press(id, 500, 400); // on nothing
    press(11, l.dpad_x, l.dpad_y - 80); // an eleventh: ignored
    EXPECT_EQ(touch_held(l), 0);
    finger(SDL_EVENT_FINGER_UP, 3, 0, 0);
    press(11, l.dpad_x, l.dpad_y - 80);
    EXPECT_EQ(touch_held(l), 0x0010) << "the lifted finger's slot takes the next";
    finger(SDL_EVENT_FINGER_MOTION, 11, (l.dpad_x + 80) / 1000, l.dpad_y / 800);
    EXPECT_EQ(touch_held(l), 0x0020) << "a finger that moves";
    finger(SDL_EVENT_FINGER_CANCELED, 11, 0, 0);
    finger(SDL_EVENT_FINGER_MOTION, 11, 0.5f, 0.5f); // not down: ignored
    EXPECT_EQ(touch_held(l), 0);
}

TEST_F(Touch, ButtonsApartMovePicture)
{
    settings()->buttons_apart = 1;
    int32_t x, y, w, h;
    touch_picture_area(1920, 1080, &x, &y, &w, &h);
    EXPECT_EQ(w, 1920) << "hidden buttons are never apart";
    EXPECT_EQ(touch_area_changed(), 0) << "the first check reports nothing";
    press(1, 10, 10);
    EXPECT_EQ(touch_area_changed(), 1);
    EXPECT_EQ(touch_area_changed(), 0);
    struct Case {
        int32_t w, h;
        int32_t x, y, pw, ph;
    } cases[] = {
        {1920, 1080, 155, 0, 1764 - 155, 1080}, // columns of 0.37u = 155.4 beside the picture
        {1080, 1920, 0, 0, 1080, 1642},         // a strip of 0.66u = 277.2 below it
        {300, 200, 74, 0, 152, 200},            // u = 200: columns (114 high) beat a strip (68)
    };
    for (const Case &c : cases) {
        touch_picture_area(c.w, c.h, &x, &y, &w, &h);
        EXPECT_EQ(std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h),
                  std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.pw) + "x" +
                      std::to_string(c.ph))
            << c.w << " x " << c.h;
    }
    touch_other_input();
    EXPECT_EQ(touch_area_changed(), 1);
    touch_picture_area(1920, 1080, &x, &y, &w, &h);
    EXPECT_EQ(w, 1920);
}

TEST_F(Touch, FadeAndShapes)
{
    TouchVertex v[4096];
    int32_t fill = -1;
    float alphas[2] = {-1, -1};
    EXPECT_EQ(touch_shapes(1000, 800, v, 4096, &fill, alphas), 0) << "hidden until the first touch";
    uint64_t before = SDL_GetTicks();
    press(1, 500, 400);
    finger(SDL_EVENT_FINGER_UP, 1, 0, 0);
    EXPECT_FLOAT_EQ(touch_opacity(before + 3000), 1);
    EXPECT_NEAR(touch_opacity(before + 4300), 0.725f, 0.01f);
    EXPECT_NEAR(touch_opacity(before + 10000), 0.45f, 0.001f);

    int32_t n = touch_shapes(1000, 800, v, 4096, &fill, alphas);
    // Filled: the plus (5 rectangles), 4 discs of 40 triangles, 6 rectangles.
    EXPECT_EQ(fill, (5 * 2 + 4 * 40 + 6 * 2) * 3);
    EXPECT_GT(n, fill);
    EXPECT_EQ(n % 3, 0);
    EXPECT_NEAR(alphas[0], 0.12f, 0.001f);
    EXPECT_NEAR(alphas[1], 0.45f, 0.001f);
    EXPECT_EQ(v[0].colour, 0x808080u) << "grey, nothing held";
    for (int32_t i = 0; i < n; i++) {
        ASSERT_TRUE(v[i].x >= 0 && v[i].x <= 1000 && v[i].y >= 0 && v[i].y <= 800)
            << "vertex " << i << " at " << v[i].x << ", " << v[i].y;
    }
    EXPECT_EQ(touch_shapes(1000, 800, v, 100, &fill, alphas), 99) << "stops when the list is full";
    touch_other_input();
    EXPECT_EQ(touch_shapes(1000, 800, v, 4096, &fill, alphas), 0) << "other input hides them";
}

} // namespace
