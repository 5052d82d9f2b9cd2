// The main-menu model's language variants: read from a converted archive, taken only when they
// fit the loaded model, their wider sub-models shrunk to the English width, and drawn in the
// loaded block's place.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "render/layer/navigate.h"
#include "layer_fixture.h"
#include "pc/host/platform.h"
#include "platform/settings.h"

using namespace layerfix;

namespace {

constexpr int32_t MenuEntry = 198, MenuFile = 311, Files = 320;

// Sub-model 1: a square 25% wider than the English model's (250 against 200) and 102 high;
// 4/5 of it is 200 x 80 (51 x 4 / 5 = 40.8, truncated to 40). Sub-model 2: narrower than the
// English one, kept as it is.
const ShortVector WideVerts[4] = {{-125, -51, 0, 0}, {125, -51, 0, 0}, {-125, 51, 0, 0}, {125, 51, 0, 0}};
const ShortVector NarrowVerts[4] = {{-60, -60, 0, 0}, {60, -60, 0, 0}, {-60, 60, 0, 0}, {60, 60, 0, 0}};
const TdStrip OneStrip[1] = {{0, 2}};
const TdDrawPart VariantParts[2] = {
    {2, OneStrip, 1, WideVerts, 4, {-125, -51, 0, 125, 51, 0, 0, 0, 0, 137}},
    {2, OneStrip, 1, NarrowVerts, 4, {-60, -60, 0, 60, 60, 0, 0, 0, 0, 85}},
};

// Where a sub-model's triangles landed on the screen.
struct Extent {
    size_t tris;
    float x0, x1, y0, y1;
};

struct HeardModelDraw : Drawing {
    std::string folder, path;
    DbaseEntry *menu = &HeroModelBank[MenuEntry];

    void SetUp() override
    {
        Drawing::SetUp();
        archive_reset();
        heard_models_reset();
        settings()->language = 0;
        char name[] = "/tmp/heard_models.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        path = folder + "/ZIBBPLOM.DAT";
        memset((void *)menu, 0, sizeof *menu);
        menu->model = model;
        load(&menu->textures, texture_file({{2, 4, 0}}, {16}));
        sub.model = menu;
    }
    void TearDown() override
    {
        heard_models_reset();
        archive_reset();
        DataPath = nullptr;
        settings()->language = 0;
        menu->model = nullptr;
        Drawing::TearDown();
        memset((void *)menu, 0, sizeof *menu);
        std::remove(path.c_str());
        rmdir(folder.c_str());
    }

    // A converted archive whose file 311 has variants of these bytes in every language; with
    // table_size, the archive's table gives the file that size.
    void open_converted(const std::vector<uint8_t> &variant, int32_t table_size = 0)
    {
        static const TdLanguage Rows[1] = {{MenuFile, 4}};
        TdEurope form;
        form.files = Files;
        form.languages = Rows;
        form.language_count = 1;
        form.variant_entry = MenuFile;
        form.variant_data = variant.data();
        form.variant_bytes = (int32_t)variant.size();
        std::vector<DatEntry> rows(Files);
        if (table_size) {
            td_europe_layout(Files, rows.data());
            rows[MenuFile].size = table_size;
            form.rows = rows.data();
        }
        ASSERT_TRUE(td_write_europe(path.c_str(), form));
        open_archive(path);
    }
    void open_archive(const std::string &p)
    {
        data_path = p;
        DataPath = data_path.c_str();
        testing::internal::CaptureStdout();
        archive_open();
        testing::internal::GetCapturedStdout();
    }
    std::vector<uint8_t> variant_bytes()
    {
        std::vector<uint8_t> v((size_t)td_draw_model_bytes());
        EXPECT_EQ(td_draw_model_parts_write(v.data(), (int32_t)v.size(), VariantParts, 2), td_draw_model_bytes());
        return v;
    }
    Extent draw(uint16_t frame)
    {
        Drawn.clear();
        sub.frame = frame;
        eng_render_subs(&engine);
        Extent e = {Drawn.size(), 1e9f, -1e9f, 1e9f, -1e9f};
        for (const DrawnPrim &p : Drawn.all())
            for (int k = 0; k < 3; k++) {
                e.x0 = std::min(e.x0, p.x[k]);
                e.x1 = std::max(e.x1, p.x[k]);
                e.y0 = std::min(e.y0, p.y[k]);
                e.y1 = std::max(e.y1, p.y[k]);
            }
        EXPECT_EQ(menu->model, model) << "the loaded block was not put back";
        return e;
    }
    std::string data_path;
};

void expect_extent(const Extent &got, const Extent &want, const char *what)
{
    EXPECT_EQ(got.tris, want.tris) << what << ": expected " << want.tris << " triangles, got " << got.tris;
    EXPECT_NEAR(got.x0, want.x0, 0.01) << what;
    EXPECT_NEAR(got.x1, want.x1, 0.01) << what;
    EXPECT_NEAR(got.y0, want.y0, 0.01) << what;
    EXPECT_NEAR(got.y1, want.y1, 0.01) << what;
}

// The English model's sub-model 1 (see the fixture): the square and the small triangle.
const Extent Base1 = {3, 230.4f, 281.28f, 104.0f, 136.0f};
// The variant's sub-model 1 after 4/5: x +-100 as the English square, y +-40: view y
// 40 x 2048 >> 12 = 20, screen 120 +- 320 x 20 / 1000 = 126.4 and 113.6.
const Extent Variant1 = {2, 230.4f, 281.28f, 113.6f, 126.4f};
// Sub-model 2 unchanged: x 60 x 3276 >> 12 = 47 and -48: 256 + 15.04, 256 - 15.36; y +-30: +-9.6.
const Extent Variant2 = {2, 240.64f, 271.04f, 110.4f, 129.6f};

TEST_F(HeardModelDraw, AFittingVariantIsDrawnWithItsWiderSubModelShrunk)
{
    open_converted(variant_bytes());
    select();
    expect_extent(draw(0x2001), Base1, "English");

    settings()->language = 2;
    expect_extent(draw(0x2001), Variant1, "German, sub-model 1");
    expect_extent(draw(0x2002), Variant2, "German, sub-model 2");

    // Exact values of the shrunk sub-model: 4/5 of each, truncated toward zero.
    const uint8_t *v = HeardModels[0].variant;
    ASSERT_NE(v, nullptr);
    BlockSpan in;
    const uint8_t *rec = model_frame_record(FRAME_SUBMODEL | 1, (void *)v, &in);
    ASSERT_NE(rec, nullptr);
    const uint8_t *box = rec + 0x10 + read_i32(rec + 0x10);
    const int16_t want_box[10] = {-100, -40, 0, 100, 40, 0, 0, 0, 0, 109};
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(read_i16(box + 2 * i), want_box[i]) << "box value " << i;
    const int16_t want_verts[4][2] = {{-100, -40}, {100, -40}, {-100, 40}, {100, 40}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(read_i16(box + 20 + 8 * i), want_verts[i][0]) << "vertex " << i << " x";
        EXPECT_EQ(read_i16(box + 20 + 8 * i + 2), want_verts[i][1]) << "vertex " << i << " y";
    }

    // Kept from one drawing to the next, and not shrunk again.
    expect_extent(draw(0x2001), Variant1, "German, drawn again");
    EXPECT_EQ(HeardModels[0].variant, v) << "the variant was read again";
    // A new layout of the pools keeps the variant (only its part links go).
    prims_init(&DefaultLevelConfig);
    select();
    expect_extent(draw(0x2001), Variant1, "German, after a new pool layout");
}

TEST_F(HeardModelDraw, AVariantThatDoesNotFitIsRefused)
{
    struct Case {
        const char *what;
        int32_t word;     // byte offset of a word changed, -1 none
        int32_t table_size;
    };
    const Case cases[] = {
        {"139 bytes long", -1, 139},
        {"another identity word", 0x00, 0},
        {"another sub-model count", 0x54, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        heard_models_reset();
        archive_reset();
        std::vector<uint8_t> v = variant_bytes();
        if (c.word >= 0)
            v[c.word] ^= 1;
        open_converted(v, c.table_size);
        select();
        settings()->language = 1;
        expect_extent(draw(0x2001), Base1, c.what);
        EXPECT_EQ(HeardModels[0].variant, nullptr) << "a refused variant was kept";
    }
    // The same file at 140 bytes is taken (its one record still reads as the variant's).
    heard_models_reset();
    archive_reset();
    open_converted(variant_bytes(), 140);
    settings()->language = 1;
    select();
    draw(0x2001);
    EXPECT_NE(HeardModels[0].variant, nullptr) << "a 140-byte variant was refused";
}

TEST_F(HeardModelDraw, WithoutAConvertedArchiveTheEnglishModelIsDrawn)
{
    open_archive(std::string(ZP_TESTDATA_DIR) + "/usa/ZIBBPLOM.DAT");
    settings()->language = 3;
    select();
    expect_extent(draw(0x2001), Base1, "USA archive, Italian chosen");
    EXPECT_EQ(HeardModels[0].variant, nullptr);
}

} // namespace
