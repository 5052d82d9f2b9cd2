// The crate levels' panel as the renderer is handed it from the test archive: each hero's
// icon at the top of the screen is a picture in the colour its figure is drawn in, and the
// clock's digits are pictures the size of a letter, not specks.
#include <map>
#include <string>

#include "game/front/panel/panel.h"
#include "game/shell/process.h"
#include "plom_fixture.h"
#include "render/gpu/gfx_record.h"
#include "tools/testdata/testdata.h"

namespace plomtest {

namespace {

// A picture of the running level, as the program draws it: the process's render, then the
// game's flip.
void draw_picture()
{
    process_control_render(&ProcessControl);
    FlipScreen(1);
}

uint16_t rgb15(uint32_t c)
{
    return (uint16_t)((c & 0xFF) >> 3 | ((c >> 8 & 0xFF) >> 3) << 5 | ((c >> 16 & 0xFF) >> 3) << 10);
}

// The colour most of a 4-bit texture's opaque texels show (0 when it has none).
uint16_t main_colour(const GfxTexMade &t)
{
    std::map<uint16_t, int> counts;
    for (int32_t y = 0; y < t.rect.height; y++)
        for (int32_t x = 0; x < t.rect.width; x++) {
            const uint8_t byte = t.texels[y * ((t.rect.width + 1) / 2) + x / 2];
            const uint16_t c = t.palette[(x & 1) ? byte >> 4 : byte & 0xF] & 0x7FFF;
            if (c)
                counts[c]++;
        }
    uint16_t best = 0;
    int most = 0;
    for (const auto &[c, n] : counts)
        if (n > most)
            best = c, most = n;
    return best;
}

// The textured triangle of the last picture that covers the game-screen point (x, y), drawn
// last (in front); null when none does.
const GfxTexMade *texture_at(float x, float y)
{
    const GfxTexMade *found = nullptr;
    for (int32_t i = 0; i < GfxNumShown; i++) {
        const GfxTri &t = GfxShown[i];
        const GfxTexMade *m = t.texture ? gfx_texture_made(t.texture) : nullptr;
        if (!m || !m->texels || !m->palette || m->bits != 4)
            continue;
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const GfxVertex &v : t.v) {
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
        if (x >= x0 && x <= x1 && y >= y0 && y <= y1 && !found)
            found = m; // the sort draws the first recorded of equal keys last
    }
    return found;
}

} // namespace

struct PlomPanel : PlomLevel, testing::WithParamInterface<int16_t> {};

// Each hero's icon (its icon engine's place on the 640 x 480 screen: four or, in the tie-breaker,
// two of them) shows its hero's character in the figure's body colour.
TEST_P(PlomPanel, EachHeroIconShowsItsHerosColour)
{
    start(GetParam(), 0);
    ASSERT_EQ(ProcessControl.current, &RetryProcess) << "crate level " << GetParam() << " never started";
    draw_picture();
    play_step();
    draw_picture();
    int icons = 0;
    for (int i = 0; i < 4; i++) {
        const EngineRecord *e = PanelIcons[i];
        if (!e || !(e->flags & ENG_VISIBLE))
            continue;
        icons++;
        const int32_t character = Heroes[i].character;
        ASSERT_GE(character, 1);
        ASSERT_LE(character, 8);
        SCOPED_TRACE("hero " + std::to_string(i) + ", character " + std::to_string(character));
        // A point a few pixels into the icon's lower half, in 512 x 240 game-screen pixels.
        const float x = (e->position.x + 12) * 512.0f / 640.0f, y = (e->position.y + 20) / 2.0f;
        const GfxTexMade *icon = texture_at(x, y);
        ASSERT_NE(icon, nullptr) << "no picture where the icon stands";
        EXPECT_GE(icon->rect.width, 16) << "the icon is a speck";
        EXPECT_GE(icon->rect.height, 8) << "the icon is a speck";
        EXPECT_EQ(main_colour(*icon), rgb15(td_figure_colour(character, 0)))
            << "the icon's colour is not its hero's";
    }
    EXPECT_GE(icons, 2) << "the panel shows fewer than two icons";
}

// The clock's digits are tinted from R 255, G 208, B 0 at the top to R 255, G 0, B 0 at the
// bottom; each is a picture of a figure at least 8 x 8, not a speck.
TEST_P(PlomPanel, TheClocksDigitsArePicturesOfFigures)
{
    start(GetParam(), 0);
    ASSERT_EQ(ProcessControl.current, &RetryProcess) << "crate level " << GetParam() << " never started";
    int digits = 0;
    for (int step = 0; step < 200 && !digits; step++) {
        play_step();
        draw_picture();
        for (int32_t i = 0; i < GfxNumShown; i++) {
            const GfxTri &t = GfxShown[i];
            bool top = false, bottom = false;
            for (const GfxVertex &v : t.v) {
                top |= (v.colour & 0xFFFFFF) == 0x00D0FFu;
                bottom |= (v.colour & 0xFFFFFF) == 0x0000FFu;
            }
            const GfxTexMade *m = t.texture ? gfx_texture_made(t.texture) : nullptr;
            if (!top || !bottom || !m)
                continue;
            digits++;
            EXPECT_GE(m->rect.width, 8) << "a digit is a speck";
            EXPECT_GE(m->rect.height, 8) << "a digit is a speck";
            EXPECT_NE(main_colour(*m), 0) << "a digit shows nothing";
        }
    }
    EXPECT_GT(digits, 0) << "the clock never showed";
}

INSTANTIATE_TEST_SUITE_P(Levels, PlomPanel, testing::Values<int16_t>(0, 1, 2, 3, 32));

} // namespace plomtest
