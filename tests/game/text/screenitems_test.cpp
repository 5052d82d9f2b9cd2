// Screen items and the sub-object pool's lists.
#include "game/text/screenitems.h"
#include "render/layer/layer_fixture.h"

using namespace layerfix;

namespace {

using Items = Drawing;

ShadedQuad square(int16_t x0, int16_t y0, int16_t x1, int16_t y1)
{
    ShadedQuad q{};
    const int16_t xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    for (int32_t k = 0; k < 4; k++) {
        q.corner[k] = {xs[k], ys[k], 0, 0};
        q.colour[k] = {(uint8_t)(10 * k), 100, 200, 0};
    }
    return q;
}

TEST_F(Items, AShadedQuadsFlagsGiveItsMode)
{
    select();
    const ShadedQuad q = square(0, 0, 64, 32);
    struct Case {
        uint32_t flags;
        int32_t drawn, mode;
    };
    const Case cases[] = {{0x10008021, 1, 1}, {0x10008000, 1, -1}, {0x10008041, 1, 2}, {0x10008040, 1, -1}, {0x10000021, 0, 0}};
    for (const Case &c : cases) {
        Drawn.clear();
        EXPECT_EQ(draw_gouraud_quad(&q, c.flags), c.drawn) << std::hex << c.flags;
        ASSERT_EQ(Drawn.size(), (size_t)c.drawn) << std::hex << c.flags;
        if (!c.drawn)
            continue;
        EXPECT_EQ(Drawn[0].mode, c.mode) << std::hex << c.flags;
        EXPECT_EQ(Drawn[0].key, 100) << "screen-fixed: key0 0";
        // (320 + 64) * 512 / 640 = 307.2 -> 307; (240 + 32) / 2 = 136.
        EXPECT_EQ(Drawn[0].x[3], 307.0f);
        EXPECT_EQ(Drawn[0].y[3], 136.0f);
        EXPECT_EQ(Drawn[0].colour[1], 0xFFC8640Au);
    }
}

TEST_F(Items, TheScreenFadeDarkensQuadColours)
{
    select();
    RenderState.fade = 1024;
    const ShadedQuad q = square(0, 0, 8, 8);
    draw_gouraud_quad(&q, 0x10008000);
    ASSERT_EQ(Drawn.size(), 1u);
    // 3072 * v >> 12: 10 -> 7, 100 -> 75, 200 -> 150.
    EXPECT_EQ(Drawn[0].colour[1], 0xFF964B07u);
}

// A colour word (red in the low byte) through the fade, each byte dimmed on its own:
// (4096 - fade) * v >> 12, the byte above the colour dropped.
TEST_F(Items, APackedColourKeepsItsBytesAndTakesTheFade)
{
    const struct {
        uint32_t colour;
        int32_t fade;
        uint32_t want;
    } cases[] = {
        {0x00C86414u, 0, 0x00C86414u},    // unfaded: as it is
        {0x7F008080u, 0, 0x00008080u},    // the top byte is no colour
        {0x00C86414u, 1024, 0x00964B0Fu}, // blue 200 -> 150, green 100 -> 75, red 20 -> 15
        {0x00FF0001u, 2048, 0x007F0000u}, // 255 -> 127, 1 -> 0
        {0x00FFFFFFu, 4096, 0u},          // black at the full fade
    };
    for (const auto &c : cases) {
        RenderState.fade = c.fade;
        EXPECT_EQ(calc_rgbcode_packed(c.colour), c.want) << std::hex << c.colour << " at fade " << std::dec << c.fade;
    }
    RenderState.fade = 0;
}

// x0 = 0x8000 with width 200 centres on the screen: x0 = 220 - the screen offset (320), so
// the quad starts at screen x (320 - 100) * 512 / 640 = 176.
TEST_F(Items, ACentredRectangleStraddlesTheScreensCentre)
{
    select();
    const ScreenRectItem r = {(int16_t)0x8000, 10, 0, 200, 30, 0};
    draw_flat_rect(&r, 0x102030, 0x10008000);
    ASSERT_EQ(Drawn.size(), 1u);
    EXPECT_EQ(Drawn[0].x[0], 176.0f);
    EXPECT_EQ(Drawn[0].x[1], 336.0f);
    EXPECT_EQ(Drawn[0].y[0], 125.0f);
}

TEST_F(Items, APanelDrawsItsFillAndFourFrameSides)
{
    select();
    PanelItem p{};
    p.fill_flags = 0x8000;
    p.rect = {-100, -50, 0, 100, 50, 0};
    p.fill_colour = 0x404040;
    p.frame_colour = 0xFFFFFF;
    p.frame_x = 4, p.frame_y = 2;
    p.frame_flags = 0x8000;
    draw_panel_rect(&p, SUB_SCREEN);
    ASSERT_EQ(Drawn.size(), 5u);
    // The top side runs from x0 - 4 to x1 + 4, from y0 - 2 to y0: (320 - 104) * 512 / 640.
    EXPECT_EQ(Drawn[3].x[0], 172.0f);
    EXPECT_EQ(Drawn[3].x[1], 339.0f);
    EXPECT_EQ(Drawn[3].y[0], 94.0f);
    EXPECT_EQ(Drawn[3].y[2], 95.0f);
}

TEST_F(Items, ListsOfTheSubObjectPool)
{
    subpool_init(2);
    EngineRecord e{};
    EXPECT_EQ(eng_add_subs(&e, 3), 2) << "two free sub-objects for three asked";
    EXPECT_EQ(e.sub_count, 2);
    EXPECT_EQ(sub_nth(0, e.first_sub), e.first_sub);
    EXPECT_EQ(sub_nth(1, e.first_sub), e.last_sub);
    EXPECT_EQ(sub_nth(2, e.first_sub), nullptr);
    eng_release_subs(&e);
    EXPECT_EQ(e.first_sub, nullptr);
    EXPECT_EQ(e.sub_count, 0);
    EXPECT_EQ(SubPoolFree, 2);
    subpool_free();

    SubObject array[3];
    subs_init_array(&e, 3, array);
    EXPECT_EQ(e.first_sub, &array[0]);
    EXPECT_EQ(e.last_sub, &array[2]);
    EXPECT_EQ(array[1].next, &array[2]);
    EXPECT_EQ(array[1].prev, &array[0]);
    array[1].flags = SUB_VISIBLE;
    kill_subs(e.first_sub);
    EXPECT_EQ(array[1].flags, 0u);
    EXPECT_EQ(array[1].draw, nullptr);
    EXPECT_EQ(array[1].next, &array[2]) << "the records stay linked in their array";
}

} // namespace
