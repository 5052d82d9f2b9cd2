// The system font's texts with the converted test archive (tools/testdata/trailer.cpp): word n
// is "ITEM n" in English, "OBJET n" in French, "DING n" in German, "COSA n" in Italian and
// "CASA n" in Spanish, every seventh word from 3 without its French text. The drawn, measured
// and 3-D texts are translated at every call, so a change of language shows in the next text.
#include <cstdlib>
#include <string>

#include "pc/host/platform.h"
#include "text_fixture.h"

namespace {

using namespace textfix;

struct Language : TextTest {
    void SetUp() override
    {
        archive_reset();
        DataPath = ZP_TESTDATA_DIR "/europe-v6/ZIBBPLOM.DAT";
        settings_reset_for_tests();
        testing::internal::CaptureStdout();
        archive_open();
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(archive_from_europe(), 1);
        ASSERT_EQ(archive_languages(), 1);
        TextTest::SetUp(); // the font's set-up, with the archive open
    }
    void TearDown() override
    {
        TextTest::TearDown();
        archive_reset();
        DataPath = nullptr;
    }
    ShortVector origin = {};
    // The characters whose glyphs were drawn, read back from their images (spaces have none).
    static std::string drawn()
    {
        std::string s;
        for (int32_t i = 0; i < ImageQuadCount && i < ImageQuadRoom; i++) {
            const int32_t image = (int32_t)(ImageQuads[i].image - textfix::Images);
            for (int c = '0'; c <= 'Z'; c++)
                if ((SysFontLookUp[FontPage & 1][c] & 0xFFF) == image) {
                    s += (char)c;
                    break;
                }
        }
        return s;
    }
};

TEST_F(Language, TheNextTextDrawnIsInTheLanguageChosen)
{
    struct Case {
        int32_t language;
        const char *want;
        int32_t width; // SysGetLen: 16 a letter or digit, 12 the space
    } cases[] = {
        {1, "OBJET001", 140}, {2, "DING001", 124}, {0, "ITEM001", 124},
        {3, "COSA001", 124},  {4, "CASA001", 124}, {1, "OBJET001", 140},
    };
    for (const Case &c : cases) {
        settings()->language = c.language;
        Drawn.clear();
        DrawSysText(100, 50, "ITEM 001", 0xFFFFFF, 0xFFFFFF, 0);
        EXPECT_EQ(drawn(), c.want) << "language " << c.language;
        EXPECT_EQ(SysGetLen("ITEM 001"), c.width) << "language " << c.language;
        Drawn.clear();
        SysPrintAt3d(&origin, "ITEM 001", 0xFFFFFF, 0xFFFFFF);
        EXPECT_EQ(drawn(), c.want) << "in 3-D, language " << c.language;
    }
}

TEST_F(Language, OnlyTextsWithoutTheirTranslationAreLogged)
{
    setenv("ZIBBOPLOM_LOG_UNTRANSLATED", "1", 1);
    log_untranslated_reset();
    settings()->language = 1;
    testing::internal::CaptureStdout();
    DrawSysText(100, 50, "ITEM 001", 0xFFFFFF, 0xFFFFFF, 0);
    DrawSysText(100, 50, "item 002", 0xFFFFFF, 0xFFFFFF, 0); // found by its key
    DrawSysText(100, 50, "ITEM 003", 0xFFFFFF, 0xFFFFFF, 0); // no French text
    SysPrintAt3d(&origin, "NOT A WORD", 0xFFFFFF, 0xFFFFFF);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "untranslated: ITEM 003\nuntranslated: NOT A WORD\n");
    settings()->language = 2;
    testing::internal::CaptureStdout();
    DrawSysText(100, 50, "ITEM 003", 0xFFFFFF, 0xFFFFFF, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "German has it";
    unsetenv("ZIBBOPLOM_LOG_UNTRANSLATED");
    log_untranslated_reset();
}

TEST_F(Language, TheFontGainsTheAccentedGlyphs)
{
    struct Case {
        int page, code;
        uint16_t glyph;
        uint8_t flags;
    } cases[] = {
        {0, 201, 0x3000 + 125, 4}, {0, 233, 0x3000 + 125, 4}, {0, 191, 0x3000 + 114, 0},
        {1, 235, 0x3000 + 151, 4}, {1, 161, 0x3000 + 112, 0}, {0, 'E', 0x303A + 4, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SysFontLookUp[c.page][c.code], c.glyph) << "page " << c.page << " code " << c.code;
        EXPECT_EQ(SysFontFlags[c.page][c.code], c.flags) << "page " << c.page << " code " << c.code;
    }
    EXPECT_EQ(SysFontLookUp[0][203], NoGlyph) << "E diaeresis has only a small glyph";
}

} // namespace
