// The system font: glyph quads as the drawing layer receives them, centring, the carriage
// return's moves, the shrink of translations, flashing, panels that grow behind translated
// texts, and the log of untranslated texts.
#include <cstdlib>
#include <cstring>

#include "text_fixture.h"

namespace {

using namespace textfix;

// "AB" at (100, 50) on the large page: A at 100 * 512 / 640 = 80, y 25; B one advance (16
// pixels = 20 units) later, at 96. Top corners colour1, bottom ones colour2.
TEST_F(TextTest, GlyphsReachTheDrawingLayerAsQuadsOfTheirImages)
{
    DrawSysText(100, 50, "AB", 0x102030, 0x405060, 0);
    const auto g = glyphs();
    ASSERT_EQ(g.size(), 2u);
    const float xs[2] = {80, 96};
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(g[i].x[0], xs[i]) << "glyph " << i;
        EXPECT_EQ(g[i].x[1], xs[i] + 9) << "a 10-texel image spans 10 pixels";
        EXPECT_EQ(g[i].y[0], 25);
        EXPECT_EQ(g[i].y[2], 25 + 19);
        EXPECT_EQ(g[i].colour[0], 0x102030u);
        EXPECT_EQ(g[i].colour[1], 0x102030u);
        EXPECT_EQ(g[i].colour[2], 0x405060u);
        EXPECT_EQ(g[i].colour[3], 0x405060u);
        EXPECT_EQ(g[i].key, 0);
    }
    // The images are the glyphs' records: A is 0x303A on the large page, B the next.
    EXPECT_EQ(font_image(SysFontLookUp[0]['A']), &textfix::Images[0x3A]);
    EXPECT_EQ(font_image(SysFontLookUp[1]['a']), &textfix::Images[0x02]) << "lower case shares the capital";
}

TEST_F(TextTest, CentringXCentresEachLine)
{
    struct Case {
        int32_t x;
        float first;
    } cases[] = {
        {0x8000, 240},        // "AB" is 32 pixels = 40 units: 320 - 20 = 300 -> pixel 240
        {0x8000 + 100, 64},   // 100 - 20 = 80 -> 64
        {100, 80},            // not a centring x: the left edge
    };
    for (const Case &c : cases) {
        Drawn.clear();
        DrawSysText(c.x, 50, "AB", 0xFFFFFF, 0xFFFFFF, 0);
        ASSERT_FALSE(glyphs().empty());
        EXPECT_EQ(glyphs()[0].x[0], c.first) << "x 0x" << std::hex << c.x;
    }
    EXPECT_EQ(TextAlignX(0x8000, "AB\nABCD"), 300) << "the first line only";
}

TEST_F(TextTest, CarriageReturnMovesThePenByItsDigits)
{
    struct Case {
        const char *text;
        float b_row;
    } cases[] = {
        {"A\r05B", 30},  // 10 units down: 50 + 10 = 60 -> row 30
        {"A\r55B", 20},  // 10 units up
        {"A\nB", 45},    // a newline: 2 x 20 units down
    };
    for (const Case &c : cases) {
        Drawn.clear();
        DrawSysText(100, 50, c.text, 0xFFFFFF, 0xFFFFFF, 0);
        const auto g = glyphs();
        ASSERT_EQ(g.size(), 2u) << c.text;
        EXPECT_EQ(g[1].y[0], c.b_row) << c.text;
        EXPECT_EQ(g[1].x[0], 80) << c.text << ": B starts the line again";
    }
    Drawn.clear();
    DrawSysText(100, 50, "A\r0", 0xFFFFFF, 0xFFFFFF, 0);
    EXPECT_EQ(glyphs().size(), 1u) << "a carriage return without its two digits ends the text";
}

TEST_F(TextTest, IconsKeepTheirColoursAndRaisedGlyphsSitHigher)
{
    FontPage = 1;
    DrawSysText(100, 50, "\374", 0x0000FF, 0x00FF00, 0);
    const auto g = glyphs();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].colour[0], 0x808080u) << "an icon is drawn in its image's colours";
    EXPECT_EQ(g[0].y[0], (50 - 7) / 2) << "raised on the small page: 7 units up";
}

// A translation is looked up by the English string's place in the mode text buffer.
struct Translated : TextTest {
    const char *english;
    void translate(const char *from, const char *to)
    {
        std::strcpy((char *)ModeTextBuffer + 64, from);
        english = (const char *)ModeTextBuffer + 64;
        MapFrom[0] = english;
        MapTo[0] = to;
        MapCount = 1;
    }
};

TEST_F(Translated, ALongerTranslationShrinksToTheEnglishRoom)
{
    struct Case {
        const char *to;
        int32_t width; // of the first glyph: 10 x num / den
        float second;  // the second glyph's x: 80 + (16 x num / den) x 640 / 512 x 512 / 640
    } cases[] = {
        {"AB\nC\nD", 5, 88},  // three lines for one: half size
        {"AB\nC", 5, 88},     // two lines for one: h / l = 1/2
        {"AB", 10, 96},       // as many lines: full size
    };
    for (const Case &c : cases) {
        translate("HI", c.to);
        Drawn.clear();
        DrawSysText(100, 50, english, 0xFFFFFF, 0xFFFFFF, 0);
        const auto g = glyphs();
        ASSERT_GE(g.size(), 2u) << c.to;
        EXPECT_EQ(g[0].x[1] - g[0].x[0] + 1, c.width) << c.to;
        EXPECT_EQ(g[1].x[0], c.second) << c.to;
    }
    // One line of 40 glyphs: 640 pixels = 800 units, wider than 620: scaled by 620 / 800.
    translate("HI", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    Drawn.clear();
    DrawSysText(100, 50, english, 0xFFFFFF, 0xFFFFFF, 0);
    ASSERT_EQ(glyphs().size(), 40u);
    EXPECT_EQ(glyphs()[0].x[1] - glyphs()[0].x[0] + 1, 10 * 620 / 800);
    EXPECT_EQ(GlyphNum, 1) << "the scale goes back to 1/1";
}

TEST_F(Translated, ATranslatedTextCentresItsShrunkLinesOnTheCentre)
{
    translate("HI", "AB\nC\nD");
    DrawSysText(0x8000, 50, english, 0xFFFFFF, 0xFFFFFF, 0);
    // "AB" is 40 units wide at full size, so 300 at full size, rescaled about 320: 310.
    EXPECT_EQ(glyphs()[0].x[0], 310 * 512 / 640);
}

TEST_F(Translated, PanelsGrowOneFrameLateBehindTranslatedTexts)
{
    int16_t x0 = 100, x1 = 140;
    DrawSysText(100, 50, "AB", 0xFFFFFF, 0xFFFFFF, 0);
    FrameCount = 2;
    text_fit_panel(&x0, &x1, 40, 90, 0x10000000);
    EXPECT_EQ(x0, 100) << "an English text records no box";
    EXPECT_EQ(x1, 140);

    translate("HI", "ABCDEFGH"); // 8 x 20 units from 100: the box is 100..260, rows 50..90
    DrawSysText(100, 50, english, 0xFFFFFF, 0xFFFFFF, 0);
    ASSERT_EQ(TextFitNumNow, 1);
    text_fit_panel(&x0, &x1, 40, 90, 0x10000000);
    EXPECT_EQ(x1, 140) << "not in the frame the text was drawn";
    FrameCount = 3;
    text_fit_panel(&x0, &x1, 40, 90, 0);
    EXPECT_EQ(x1, 140) << "without the fitting bit";
    text_fit_panel(&x0, &x1, 40, 90, 0x10000000);
    EXPECT_EQ(x0, 88);
    EXPECT_EQ(x1, 272) << "12 units beyond the text";
}

TEST_F(TextTest, FlashFollowsTheFrameCount)
{
    struct Case {
        int32_t frame, factor;
        uint32_t c1, c2;
    } cases[] = {
        {16, 0, 0x000000, 0xFF0000},
        {8, 20, 0xFFFFFF, 0x00FFFF},  // red 0 becomes 255, colour2's blue 255 becomes 0
        {4, 14, 0xB2B2B2, 0x4DB2B2}, // cos 315 degrees: 2896 x 5 >> 10; 14 x 255 / 20 = 178
    };
    for (const Case &c : cases) {
        FrameCount = c.frame;
        EXPECT_EQ(text_flash_factor(), c.factor) << "frame " << c.frame;
        uint32_t a = 0x000000, b = 0xFF0000;
        TextFlashColour(&a, &b);
        EXPECT_EQ(a, c.c1) << "frame " << c.frame;
        EXPECT_EQ(b, c.c2) << "frame " << c.frame;
    }
    FrameCount = 8;
    DrawSysText(100, 50, "A", 0x000000, 0xFF0000, 1);
    EXPECT_EQ(glyphs()[0].colour[0], 0xFFFFFFu);
    EXPECT_EQ(glyphs()[0].colour[2], 0x00FFFFu);
}

TEST_F(TextTest, TheScreenFadeDimsEveryColour)
{
    RenderState.fade = 2048;
    DrawSysText(100, 50, "A", 0x80FF40, 0x80FF40, 0);
    EXPECT_EQ(glyphs()[0].colour[0], 0x407F20u);
    RenderState.fade = 0;
    ScreenRect = nullptr;
    Drawn.clear();
    DrawSysText(100, 50, "A", 0xFFFFFF, 0xFFFFFF, 0);
    EXPECT_TRUE(Drawn.empty()) << "nothing without a screen";
}

TEST_F(TextTest, ASlashWithoutGlyphIsTwoPlainQuadsOnAPageWithADash)
{
    DrawSysText(100, 50, "/", 0xFFFFFF, 0xFFFFFF, 0);
    EXPECT_EQ(Drawn.plain_quads(), 2);
    SysFontLookUp[0]['-'] = NoGlyph;
    Drawn.clear();
    DrawSysText(100, 50, "/", 0xFFFFFF, 0xFFFFFF, 0);
    EXPECT_TRUE(Drawn.empty()) << "without a '-' glyph the slash only takes its width";
}

TEST_F(TextTest, UntranslatedTextsAreLoggedOnceWhenAsked)
{
    setenv("ZIBBOPLOM_LOG_UNTRANSLATED", "1", 1);
    log_untranslated_reset();
    testing::internal::CaptureStdout();
    DrawSysText(100, 50, "PRESS START", 0xFFFFFF, 0xFFFFFF, 0);
    std::string english = testing::internal::GetCapturedStdout();
    EXPECT_EQ(english, "") << "nothing is logged in English";

    Languages = 1;
    settings()->language = 1;
    testing::internal::CaptureStdout();
    DrawSysText(100, 50, "PRESS START", 0xFFFFFF, 0xFFFFFF, 0);
    DrawSysText(100, 50, "PRESS START", 0xFFFFFF, 0xFFFFFF, 0);
    DrawSysText(100, 50, "A1", 0xFFFFFF, 0xFFFFFF, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "untranslated: PRESS START\n")
        << "once per text, and not for texts of fewer than two letters";

    unsetenv("ZIBBOPLOM_LOG_UNTRANSLATED");
    log_untranslated_reset();
    testing::internal::CaptureStdout();
    DrawSysText(100, 50, "GAME OVER", 0xFFFFFF, 0xFFFFFF, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "off without the variable";
}

TEST_F(TextTest, ScaledTextsAndWidths)
{
    EXPECT_EQ(SysGetLen("AB\nABCDEF"), 32);
    EXPECT_EQ(SysGetLenScaled("AB", 1, 2), 20) << "32 pixels = 40 units, halved";
    EXPECT_EQ(DrawSysTextScaled(100, 50, "AB", 0xFFFFFF, 1, 2), 20);
    const auto g = glyphs();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].x[0], 80);
    EXPECT_EQ(g[0].x[1], 84) << "half of the 10-texel image";
    EXPECT_EQ(g[1].x[0], 88);
}

} // namespace
