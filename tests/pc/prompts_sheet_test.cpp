// The prompt sheet: a 1352 x 824 PNG read back with libspng, from the library and
// through the program's --prompt-sheet, and failed writes that leave no file.
#include <spng.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/prompts.h"
#include "platform/prompts_local.h"
#include "pc/prompts_sheet.h"
#include "pc/program_fixture.h"

namespace {

// A PNG file as RGBA; false when it isn't one.
bool read_png(const std::string &path, uint32_t *w, uint32_t *h, std::vector<uint8_t> *rgba)
{
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    spng_ctx *ctx = spng_ctx_new(0);
    spng_set_png_file(ctx, f);
    spng_ihdr ihdr;
    size_t size = 0;
    bool ok = spng_get_ihdr(ctx, &ihdr) == 0 && spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0;
    if (ok) {
        rgba->resize(size);
        ok = spng_decode_image(ctx, rgba->data(), size, SPNG_FMT_RGBA8, 0) == 0;
        *w = ihdr.width, *h = ihdr.height;
    }
    spng_ctx_free(ctx);
    std::fclose(f);
    return ok;
}

class PromptSheet : public testing::Test {
protected:
    void SetUp() override
    {
        prompts_reset();
        ASSERT_TRUE(temp.make("/tmp/zp-prompts-"));
    }
    TempFolder temp;
};

void expect_sheet(const std::string &path)
{
    uint32_t w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(read_png(path, &w, &h, &px)) << path << " is no PNG";
    ASSERT_TRUE(w == 1352 && h == 824) << "expected 1352x824, got " << w << "x" << h;
    const uint8_t top[4] = {69, 156, 104, 255}, bottom[4] = {5, 12, 8, 255};
    EXPECT_EQ(std::memcmp(&px[0], top, 4), 0) << "top left: " << +px[0] << "," << +px[1] << "," << +px[2];
    EXPECT_EQ(std::memcmp(&px[(823 * 1352 + 1351) * 4], bottom, 4), 0) << "bottom right";
    // the first cell's picture (Xbox A) covers the cell's centre: not the gradient's colour there
    int32_t v = 208 - (24 * 68) / 103;
    const uint8_t row68[3] = {(uint8_t)(v / 3), (uint8_t)((192 * v) >> 8), (uint8_t)(v / 2)};
    EXPECT_NE(std::memcmp(&px[(68 * 1352 + 83) * 4], row68, 3), 0) << "no picture at the first cell's centre";
}

TEST_F(PromptSheet, WritesAPngOfTheCellsOverTheGradient)
{
    std::string path = temp.path() + "/sheet.png";
    ASSERT_EQ(prompts_sheet(path.c_str()), 1);
    expect_sheet(path);
    EXPECT_EQ(listing(temp.path()), "sheet.png") << "no temporary file stays";
}

TEST_F(PromptSheet, AFailedWriteLeavesNoFile)
{
    std::string missing = temp.path() + "/no/sheet.png";
    EXPECT_EQ(prompts_sheet(missing.c_str()), 0);
    std::string folder = temp.path() + "/taken";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    EXPECT_EQ(prompts_sheet(folder.c_str()), 0) << "a folder under the name";
    EXPECT_EQ(listing(temp.path()), "taken");
    EXPECT_EQ(listing(folder), "");
}

TEST(PromptSheetProgram, SaysWhetherTheSheetWasDrawn)
{
    progfix::Place place;
    ASSERT_TRUE(place.make());
    progfix::Ended end = progfix::run(place, {"--prompt-sheet", "sheet.png"});
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(end.out, "prompts drawn\n");
    expect_sheet(place.cwd + "/sheet.png");

    // a full disk: the write fails part way and nothing is left under either name
    end = progfix::run(place, {"--prompt-sheet", "cut.png"}, 4096);
    EXPECT_EQ(end.code, 1);
    EXPECT_EQ(end.out, "prompts not drawn\n");
    EXPECT_EQ(listing(place.cwd), "sheet.png");
}

} // namespace
