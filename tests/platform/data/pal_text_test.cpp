// The game's texts with a converted European archive: the translation through the archive's
// word table (the text itself, its key, without PRESS, without BATTLE, the aliases), the
// overlay a word prefers, the second of two equal English words, the accented glyphs and
// the European glyph and model numbers of the mode texts; with the USA archive nothing changes.
#include <string>
#include <vector>

#include "archive_fixture.h"
#include "platform/data/pal.h"
#include "pc/overlays.h"

namespace {

struct Word {
    const char *text[5]; // English, French, German, Italian, Spanish
};

// A word table as the archive stores it: five NUL-terminated texts per word.
std::string word_table(const std::vector<Word> &words)
{
    std::string t;
    for (const Word &w : words)
        for (const char *s : w.text) {
            t += s;
            t += '\0';
        }
    return t;
}

// Words of the whole table's size: word n is "Wnnn" in every language ("Fnnn", "Dnnn", ...),
// with the given words put at their numbers.
std::vector<Word> full_table(const std::vector<std::pair<int, Word>> &put)
{
    static char names[PalStringCount][5][8];
    std::vector<Word> words(PalStringCount);
    for (int n = 0; n < PalStringCount; n++) {
        for (int l = 0; l < 5; l++) {
            std::snprintf(names[n][l], sizeof names[n][l], "%c%03d", "WFDIS"[l], n);
            words[n].text[l] = names[n][l];
        }
    }
    for (const auto &p : put)
        words[p.first] = p.second;
    return words;
}

struct PalText : Archive {
    std::string table;
    void SetUp() override
    {
        Archive::SetUp();
        for (const char *&s : Seconds)
            s = nullptr;
        Loaded = -1;
    }
    void TearDown() override
    {
        for (const char *&s : Seconds)
            s = nullptr;
        Loaded = -1;
        Archive::TearDown();
    }
    void open_words(const std::vector<Word> &words)
    {
        table = word_table(words);
        TdEurope form;
        form.languages = TdEuropeLanguages;
        form.language_count = TdEuropeLanguageCount;
        form.words = table.data();
        form.words_size = (int32_t)table.size();
        open_europe(form);
        ASSERT_EQ(NumWords, (int32_t)words.size());
    }
    // The translation as a string, "(same)" when the text itself came back.
    static std::string in(int32_t language, const char *text)
    {
        settings()->language = language;
        const char *t = pal_text(text);
        return t == text ? "(same)" : std::string(t);
    }
};

const std::vector<Word> Menu = {
    {{"PLAY GAME", "JOUER", "SPIELEN", "GIOCA", "JUGAR"}},
    {{"Options", "", "OPTIONEN", "OPZIONI", "OPCIONES"}},
    {{"TEAM", "EQUIPE", "MANNSCHAFT", "SQUADRA", "EQUIPO"}},
    {{"CONTROLLER", "MANETTE", "CONTROLLER DE", "CONTROLLER IT", "MANDO"}},
    {{"PRESS \xFC BUTTON TO START", "\xFC POUR JOUER", "\xFC ZUM SPIELEN", "\xFC PER GIOCARE", "\xFC PARA JUGAR"}},
    {{"PRESS \xFC BUTTON TO START", "\xFC POUR LE TOURNOI", "\xFC ZUM TURNIER", "\xFC PER IL TORNEO", "\xFC PARA EL TORNEO"}},
};

TEST_F(PalText, TheUsaArchiveChangesNothing)
{
    open_usa();
    ASSERT_EQ(archive_from_europe(), 0);
    static const char *const texts[] = {"PLAY GAME", "Options", "PRESS \xFC BUTTON TO START", ""};
    for (int32_t language = 0; language <= 4; language++)
        for (const char *t : texts)
            EXPECT_EQ(pal_text(t), t) << "language " << language << ": " << t;
    uint16_t look[512];
    uint8_t flags[512];
    std::fill(look, look + 512, 0xFFFF);
    std::fill(flags, flags + 512, 0);
    EXPECT_EQ(pal_font_glyphs(look, flags), 0);
    EXPECT_EQ(std::count(look, look + 512, 0xFFFF), 512) << "no glyph added";
    EXPECT_EQ(pal_mainmenu_usa(137), 137);
    EXPECT_EQ(pal_mainmenu_picture(119), 119);
    EXPECT_EQ(pal_warp_frame(0, 0, 77), 77);
}

TEST_F(PalText, TextsFindTheirWordsInTheChosenLanguage)
{
    open_words(Menu);
    struct Case {
        int32_t language;
        const char *text, *want;
    } cases[] = {
        {1, "PLAY GAME", "JOUER"},            // the English text itself
        {4, "PLAY GAME", "JUGAR"},
        {2, "play  game!", "SPIELEN"},        // the same letters: by its key
        {3, "\r30Play-Game", "GIOCA"},         // the colour code is no part of the key
        {2, "Options", "OPTIONEN"},
        {1, "Options", "(same)"},             // no French text: stays English
        {3, "TEAM BATTLE", "SQUADRA"},        // the word without the game's BATTLE
        {4, "Press: controller", "MANDO"},    // the word without the game's PRESS
        {1, "BATTLE", "(same)"},              // too short to lose its BATTLE
        {1, "NOT A WORD", "(same)"},
        {1, "12:30", "(same)"},               // no letter: not looked up
        {0, "PLAY GAME", "(same)"},           // English
        {5, "PLAY GAME", "(same)"},           // no such language
    };
    for (const Case &c : cases)
        EXPECT_EQ(in(c.language, c.text), c.want) << "language " << c.language << ": " << c.text;
}

TEST_F(PalText, ALanguageChangeShowsInTheNextText)
{
    open_words(Menu);
    EXPECT_EQ(in(1, "PLAY GAME"), "JOUER");
    EXPECT_EQ(in(2, "PLAY GAME"), "SPIELEN");
    EXPECT_EQ(in(0, "PLAY GAME"), "(same)");
    EXPECT_EQ(in(3, "PLAY GAME"), "GIOCA");
}

TEST_F(PalText, TheRememberedTextTakesTheSecondOfTwoEqualWords)
{
    open_words(Menu);
    static const char battle[] = "PRESS \xFC BUTTON TO START";
    static const char tournament[] = "PRESS \xFC BUTTON TO START";
    EXPECT_EQ(pal_text_second(tournament), 0);
    EXPECT_EQ(in(1, battle), "\xFC POUR JOUER");
    EXPECT_EQ(in(1, tournament), "\xFC POUR LE TOURNOI");
    EXPECT_EQ(in(2, tournament), "\xFC ZUM TURNIER");
    // By its key as well: the remembered text skips the first match there too.
    static const char lower[] = "press \xFC button to start";
    pal_text_second(lower);
    EXPECT_EQ(in(4, lower), "\xFC PARA EL TORNEO");
}

TEST_F(PalText, SecondsFillTheirSlotsAndTheLastIsOverwritten)
{
    static const char texts[10][4] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    struct Case {
        const char *text;
        int32_t slot;
    } cases[] = {
        {texts[0], 0}, {texts[0], 0}, {texts[1], 1}, {texts[2], 2}, {texts[3], 3}, {texts[4], 4},
        {texts[5], 5}, {texts[6], 6}, {texts[7], 7}, {texts[1], 1}, {texts[8], 7}, {texts[9], 7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pal_text_second(c.text), c.slot) << c.text;
    EXPECT_EQ(Seconds[7], texts[9]);
    EXPECT_EQ(Seconds[0], texts[0]);
}

// Words 0 to 42 always apply (the boot program's), 43 to 65 too (overlay 991), 66 to 85 belong
// to the overlay of entry 721, 86 to 138 are never preferred.
TEST_F(PalText, AWordOfTheLoadedOverlayIsPreferred)
{
    open_words(full_table({
        {50, {{"SAME", "S50", "", "", ""}}},
        {70, {{"SAME", "S70", "", "", ""}}},
        {90, {{"SAME", "S90", "", "", ""}}},
        {75, {{"ODD", "O75", "", "", ""}}},
        {95, {{"ODD", "O95", "", "", ""}}},
        {100, {{"ODD", "O100", "", "", ""}}},
    }));
    struct Case {
        int32_t loaded;
        const char *text;
        int32_t skip, want;
    } cases[] = {
        {-1, "SAME", 0, 50},  // nothing loaded: the first that always applies
        {721, "SAME", 0, 70}, // the loaded overlay's word before an earlier one
        {700, "SAME", 0, 50},
        {-1, "SAME", 1, 70},  // passing the first over leaves none that always applies
        {-1, "ODD", 0, 75},   // none that always applies: the first
        {721, "ODD", 1, 95},
        {721, "NONE", 0, -1},
    };
    for (const Case &c : cases) {
        Loaded = c.loaded;
        EXPECT_EQ(best_word(c.text, c.text, 0, c.skip), c.want)
            << c.text << " with " << c.loaded << " loaded, skip " << c.skip;
    }
    Loaded = 721;
    EXPECT_EQ(in(1, "SAME"), "S70");
    EXPECT_EQ(in(1, "same."), "S70") << "by its key, the same preference";
}

TEST_F(PalText, WithAnotherBuildsWordsTheFirstMatchIsTaken)
{
    std::vector<Word> words = full_table({{50, {{"SAME", "S50", "", "", ""}}}, {70, {{"SAME", "S70", "", "", ""}}}});
    words.resize(100);
    open_words(words);
    Loaded = 721;
    EXPECT_EQ(best_word("SAME", "SAME", 0, 0), 50);
    EXPECT_EQ(in(1, "PRESS \xFC BUTTON TO FORCE VICTORY"), "(same)") << "no aliases either";
}

TEST_F(PalText, TextsTheWordsLackGoThroughTheAliases)
{
    open_words(full_table({}));
    struct Case {
        const char *text, *want;
    } cases[] = {
        {"PRESS \xFC BUTTON TO FORCE VICTORY", "D042"},
        {"complete each warp room to\nunlock further levels", "D081"},
        {"WARNING\r30MEMORY CARD IS UNFORMATTED\nINSERT FORMATTED MEMORY CARD\nINTO MEMORY CARD SLOT 1\n"
         "\r35PRESS \xFE BUTTON TO EXIT",
         "D051"},
        {"complete each warp room to unlock further levels", "(same)"}, // only the exact text
    };
    for (const Case &c : cases)
        EXPECT_EQ(in(2, c.text), c.want) << c.text;
}

TEST_F(PalText, TheAccentedGlyphsJoinTheFont)
{
    open_words(Menu);
    uint16_t look[512];
    uint8_t flags[512];
    std::fill(look, look + 512, 0xFFFF);
    std::fill(flags, flags + 512, 9);
    ASSERT_EQ(pal_font_glyphs(look, flags), 64);
    struct Case {
        int page, code;
        uint16_t glyph;
        uint8_t flags;
    } cases[] = {
        {0, 161, 0x3000 + 113, 0}, // the inverted exclamation mark, not raised
        {0, 201, 0x3000 + 125, 4}, // E acute, raised
        {0, 233, 0x3000 + 125, 4}, // e acute shares its capital's picture
        {0, 231, 0x3000 + 121, 0}, // c cedilla
        {0, 246, 0x3000 + 135, 4},
        {1, 191, 0x3000 + 111, 0},
        {1, 235, 0x3000 + 151, 4}, // e diaeresis, small page only
        {1, 231, 0x3000 + 150, 4},
        {1, 249, 0x3000 + 148, 4},
        {0, 203, 0xFFFF, 9},       // E diaeresis has no large glyph
        {0, 'A', 0xFFFF, 9},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(look[c.page * 256 + c.code], c.glyph) << "page " << c.page << " code " << c.code;
        EXPECT_EQ(flags[c.page * 256 + c.code], c.flags) << "page " << c.page << " code " << c.code;
    }
    EXPECT_EQ(std::count(look, look + 512, 0xFFFF), 512 - 64) << "64 characters, none twice";
}

TEST_F(PalText, ModeTextGlyphsAndModelsTakeTheirUsaNumbers)
{
    struct Case {
        int32_t in, want;
    } glyphs[] = {
        {16, 16},   // its first place; the order names it twice
        {28, 109},  // the first code the order leaves out
        {47, 110}, {48, 111}, {99, 113},
        {0, 0}, {29, 29}, {46, 46}, {50, 47}, {98, 95}, {107, 96}, {115, 104},
        {117, 105}, {116, 106}, {119, 108},
        {100, 114}, {106, 120}, {120, 121},
        {-1, 109},
    };
    for (const Case &c : glyphs)
        EXPECT_EQ(pal_mode_text_glyph(c.in), c.want) << "glyph " << c.in;
    Case models[] = {{202, 196}, {207, 202}, {61, 55}, {136, 130}, {60, 60}, {196, 196}};
    for (const Case &c : models)
        EXPECT_EQ(pal_mode_text_model(c.in), c.want) << "model " << c.in;
}

TEST_F(PalText, MainMenuPicturesAndWarpFramesTakeTheEuropeanNumbers)
{
    open_words(Menu);
    struct Case {
        int32_t in, want;
    } pictures[] = {
        {0, 0}, {102, 102}, {103, 108}, {118, 123}, {119, 129}, {120, 130}, {121, 136},
        {122, 137}, {123, 143}, {124, 144}, {125, 145}, {126, 126}, {-1, -1},
    };
    for (const Case &c : pictures)
        EXPECT_EQ(pal_mainmenu_picture(c.in), c.want) << "USA picture " << c.in;
    Case usa[] = {{129, 119}, {104, -1}, {103, -1}, {108, 103}, {145, 125}, {50, 50}, {146, -1}, {131, -1}};
    for (const Case &c : usa)
        EXPECT_EQ(pal_mainmenu_usa(c.in), c.want) << "European picture " << c.in;
    struct Frame {
        int32_t room, item, frame, want;
    } frames[] = {
        {0, 0, 1, 8213}, {0, 4, 1, 20518}, {1, 0, 1, 8207}, {1, 4, 1, 20530}, {2, 1, 1, 8213},
        {3, 3, 1, 8235}, {4, 3, 1, 8227}, {4, 4, 1, 20530},
        {5, 0, 77, 77}, {0, 5, 77, 77}, {-1, 0, 77, 77}, {0, -1, 77, 77},
    };
    for (const Frame &f : frames)
        EXPECT_EQ(pal_warp_frame(f.room, f.item, f.frame), f.want) << "room " << f.room << " item " << f.item;
}

} // namespace
