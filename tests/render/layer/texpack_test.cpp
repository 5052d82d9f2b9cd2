// Texture packs and dumps: a pack folder's PNGs (made here with libspng) replace textures by
// the hash of their texels, with alpha reduced to three levels; pictures that can't be used are
// refused with their line and dropped; dumps are written unscrolled and never replace a file.
#include <spng.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "atlas_fixture.h"
#include "platform/data/mods.h"
#include "platform/settings.h"

using namespace atlasfix;

namespace {

// The atlas's content hash: FNV-1a 64 over the texel rows, then the palette.
uint64_t fnv(const void *bytes, size_t len, uint64_t h = 0xcbf29ce484222325ull)
{
    for (size_t i = 0; i < len; i++)
        h = (h ^ ((const uint8_t *)bytes)[i]) * 0x100000001b3ull;
    return h;
}

std::string png_of(const std::vector<uint8_t> &pixels, uint32_t w, uint32_t h, uint8_t colour_type)
{
    spng_ctx *ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_ihdr ihdr = {};
    ihdr.width = w;
    ihdr.height = h;
    ihdr.bit_depth = 8;
    ihdr.color_type = colour_type;
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_ihdr(ctx, &ihdr);
    std::string out;
    if (spng_encode_image(ctx, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0) {
        size_t len = 0;
        int error = 0;
        void *png = spng_get_png_buffer(ctx, &len, &error);
        if (png && !error)
            out.assign((const char *)png, len);
        free(png);
    }
    spng_ctx_free(ctx);
    return out;
}

std::string rgba_png(const std::vector<uint32_t> &pixels, uint32_t w, uint32_t h)
{
    std::vector<uint8_t> bytes((const uint8_t *)pixels.data(), (const uint8_t *)pixels.data() + pixels.size() * 4);
    return png_of(bytes, w, h, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA);
}

std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), (std::streamsize)bytes.size());
}

// A PNG file's pixels as RGBA, or empty.
std::vector<uint32_t> decoded(const std::string &png, uint32_t *w, uint32_t *h)
{
    std::vector<uint32_t> out;
    spng_ctx *ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, png.data(), png.size());
    spng_ihdr ihdr = {};
    size_t len = 0;
    if (spng_get_ihdr(ctx, &ihdr) == 0 && spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &len) == 0) {
        out.resize(len / 4);
        if (spng_decode_image(ctx, out.data(), len, SPNG_FMT_RGBA8, 0) != 0)
            out.clear();
        *w = ihdr.width, *h = ihdr.height;
    }
    spng_ctx_free(ctx);
    return out;
}

std::string hex(uint64_t hash, bool upper = false)
{
    char name[32];
    snprintf(name, sizeof name, upper ? "%016llX" : "%016llx", (unsigned long long)hash);
    return name;
}

// A pack folder given as --texture-pack, read by the mods scan; dumping off.
struct Packs : Atlas {
    void SetUp() override
    {
        Atlas::SetUp();
        settings_defaults();
        settings()->test_run = 1;
        mods_reset_for_tests();
        char pattern[] = "/tmp/texpack_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        pack = folder + "/pack";
        ASSERT_EQ(mkdir(pack.c_str(), 0755), 0);
    }
    void TearDown() override
    {
        texpack_dump_to(nullptr);
        mods_reset_for_tests();
        settings_defaults();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        Atlas::TearDown();
    }
    // Reads the pack folder as --texture-pack does and makes the atlas as an active pack wants it.
    void scan()
    {
        mods_reset_for_tests();
        mods_add_pack(pack.c_str());
        testing::internal::CaptureStdout();
        mods_scan();
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(texpack_active(), 1);
        atlas_configure({1, 0, 0, texpack_generation(), 1});
    }
    std::string folder, pack;
};

TEST_F(Packs, APictureReplacesATextureByHashWithItsAlphaInThreeLevels)
{
    // A 16-bit 4 x 2 texture; its picture is 8 x 4 (two picture pixels a texel).
    std::vector<uint16_t> texels(4 * 2, colour(31, 0, 0));
    const uint64_t hash = fnv(texels.data(), texels.size() * 2);
    const uint8_t alphas[8] = {0, 63, 64, 100, 191, 192, 254, 255};
    const uint8_t levels[8] = {0, 0, 128, 128, 128, 255, 255, 255};
    std::vector<uint32_t> picture(8 * 4);
    for (uint32_t i = 0; i < picture.size(); i++)
        picture[i] = rgba(i * 7 % 256, i * 3, 200 - i, alphas[i % 8]);
    spit(pack + "/" + hex(hash, true) + ".png", rgba_png(picture, 8, 4)); // either case names it
    scan();
    ASSERT_EQ(texpack_has(hash), 1);

    int32_t w = 0, h = 0;
    uint8_t *loaded = texpack_load(hash, &w, &h);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(w, 8);
    ASSERT_EQ(h, 4);
    for (uint32_t i = 0; i < picture.size(); i++) {
        uint32_t got;
        memcpy(&got, loaded + i * 4, 4);
        const uint32_t want = (picture[i] & 0xFFFFFFu) | (uint32_t)levels[i % 8] << 24;
        EXPECT_EQ(got, want) << "pixel " << i << " of alpha " << (int)alphas[i % 8] << ": expected " << std::hex
                             << want << ", got " << got;
    }
    free(loaded);

    TextureHandle t = atlas_texture(1, (const uint8_t *)texels.data(), 4, 2, 16, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(atlas_texture_of(t)->scale_key, -1) << "made from the pack's picture";
    EXPECT_FLOAT_EQ(t->u_scale, 2 / 8192.0f);
    EXPECT_FLOAT_EQ(t->v_scale, 2 / 8192.0f);
    EXPECT_EQ(texel(t, 2, 0), rgba(14, 6, 198, 128)) << "alpha 64 is half-transparent";
    EXPECT_EQ(texel(t, 5, 3), rgba(29 * 7 % 256, 87, 171, 255)) << "alpha 192 is opaque";
    EXPECT_EQ(texel(t, 1, 1) >> 24, 0u) << "alpha 63 is not drawn";

    // A 2048 x 2048 picture, the largest, is used.
    std::vector<uint16_t> other(4 * 4, colour(0, 31, 0));
    const uint64_t big = fnv(other.data(), other.size() * 2);
    spit(pack + "/" + hex(big) + ".png", rgba_png(std::vector<uint32_t>(2048 * 2048, rgba(1, 2, 3, 255)), 2048, 2048));
    scan();
    TextureHandle b = atlas_texture(2, (const uint8_t *)other.data(), 4, 4, 16, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(atlas_texture_of(b)->scale_key, -1);
    EXPECT_FLOAT_EQ(b->u_scale, 512 / 8192.0f);
    EXPECT_EQ(texel(b, 2047, 2047), rgba(1, 2, 3, 255));
}

// Pictures that can't be used: each gives its line, and the atlas drops the hash and makes the
// game's own texture.
TEST_F(Packs, PicturesItCantUseAreRefusedWithTheirLineAndDropped)
{
    const std::string good = rgba_png(std::vector<uint32_t>(16 * 16, rgba(9, 9, 9, 255)), 16, 16);
    ASSERT_GT(good.size(), 60u);
    std::string zero_height = good, damaged = good;
    zero_height[20] = zero_height[21] = zero_height[22] = zero_height[23] = 0;
    damaged[damaged.size() - 20] ^= 0x55; // inside the image data: its check fails
    std::string noise = good.substr(0, 33);
    for (uint32_t i = 0, x = 12345; i < 300; i++)
        noise += (char)((x = x * 1103515245u + 12345u) >> 24);
    const std::string refused = "isn't a PNG it can use, up to 2048 x 2048\n";
    struct Case {
        const char *what;
        std::string bytes;
        const char *line; // after "texture HASH"; null: ": " and the decoder's words
    } cases[] = {
        {"2049 x 16", rgba_png(std::vector<uint32_t>(2049 * 16), 2049, 16), " isn't a PNG it can use, up to 2048 x 2048\n"},
        {"16 x 2049", rgba_png(std::vector<uint32_t>(16 * 2049), 16, 2049), " isn't a PNG it can use, up to 2048 x 2048\n"},
        {"height 0", zero_height, " isn't a PNG it can use, up to 2048 x 2048\n"},
        {"23 bytes", good.substr(0, 23), " isn't a PNG it can use, up to 2048 x 2048\n"},
        {"not a PNG", std::string(64, 'x'), " isn't a PNG it can use, up to 2048 x 2048\n"},
        {"cut in half", good.substr(0, good.size() / 2), nullptr},
        {"header only", good.substr(0, 33), nullptr},
        {"damaged data", damaged, nullptr},
        {"noise after the header", noise, nullptr},
    };
    std::vector<std::vector<uint16_t>> textures;
    for (size_t i = 0; i < std::size(cases); i++) {
        textures.emplace_back(8 * 8, (uint16_t)(colour(1, 2, 3) + i));
        spit(pack + "/" + hex(fnv(textures[i].data(), 128)) + ".png", cases[i].bytes);
    }
    scan();
    for (size_t i = 0; i < std::size(cases); i++) {
        const uint64_t hash = fnv(textures[i].data(), 128);
        ASSERT_EQ(texpack_has(hash), 1) << cases[i].what;
        int32_t w = -1, h = -1;
        testing::internal::CaptureStderr();
        TextureHandle t = atlas_texture(10 + i, (const uint8_t *)textures[i].data(), 8, 8, 16, nullptr);
        const std::string log = testing::internal::GetCapturedStderr();
        const std::string start = "texture " + hex(hash);
        if (cases[i].line) {
            EXPECT_EQ(log, start + cases[i].line) << cases[i].what;
        } else {
            EXPECT_EQ(log.rfind(start + ": ", 0), 0u) << cases[i].what << ": " << log;
            EXPECT_EQ(log.find(refused), std::string::npos) << cases[i].what << ": " << log;
            EXPECT_EQ(log.back(), '\n') << cases[i].what;
        }
        EXPECT_EQ(texpack_has(hash), 0) << cases[i].what << ": the hash is dropped";
        ASSERT_NE(t, nullptr) << cases[i].what;
        EXPECT_EQ(atlas_texture_of(t)->scale_key, 1) << cases[i].what << ": the game's own texture";
        EXPECT_EQ(texel(t, 0, 0), rgba((uint32_t)(1 + i) * 255 / 31, 16, 24, 255)) << cases[i].what;
        EXPECT_EQ(texpack_load(hash, &w, &h), nullptr) << cases[i].what << ": nothing left to read";
        EXPECT_EQ(w, 0);
    }
}

TEST_F(Packs, DumpsAreWrittenUnscrolledAndNeverReplaceAFile)
{
    const std::string dumps = folder + "/dumps/inner";
    texpack_dump_to(dumps.c_str());
    ASSERT_EQ(texpack_dumping(), 1);
    ASSERT_TRUE(std::filesystem::is_directory(dumps)) << "the folder and its parent are made";

    // A 16-bit 1 x 16 texture scrolled by 3 rows: its first input row is row 3 of the picture,
    // and the picture is named by the unscrolled texels' hash.
    uint16_t own[16], rows3[16];
    for (int i = 0; i < 16; i++)
        own[i] = colour((uint16_t)(i + 1), 0, 0);
    for (int i = 0; i < 16; i++)
        rows3[i] = own[(i + 3) % 16];
    const uint64_t hash = fnv(own, sizeof own);
    ASSERT_NE(atlas_texture_scrolled(1, (const uint8_t *)rows3, (const uint8_t *)own, 3, 1, 16, 16, nullptr, nullptr),
              nullptr);
    const std::string path = dumps + "/" + hex(hash) + ".png";
    uint32_t w = 0, h = 0;
    std::vector<uint32_t> picture = decoded(slurp(path), &w, &h);
    ASSERT_EQ(picture.size(), 16u) << path;
    EXPECT_EQ(w, 1u);
    for (uint32_t i = 0; i < 16; i++)
        EXPECT_EQ(picture[i], rgba((i + 1) * 255 / 31, 0, 0, 255)) << "picture row " << i;

    // The same hash dumped again (a later run, or a new atlas) leaves the first picture.
    const std::string first = slurp(path);
    uint16_t rows5[16];
    for (int i = 0; i < 16; i++)
        rows5[i] = own[(i + 5) % 16];
    atlas_empty();
    texpack_dump(hash, (const uint8_t *)std::vector<uint32_t>(16, rgba(1, 1, 1, 255)).data(), 1, 16, 4, 0);
    ASSERT_NE(atlas_texture_scrolled(2, (const uint8_t *)rows5, (const uint8_t *)own, 5, 1, 16, 16, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(slurp(path), first);

    // A file already there under a texture's name, even one that isn't a picture, stays.
    std::vector<uint16_t> other(4 * 4, colour(0, 0, 31));
    const std::string taken = dumps + "/" + hex(fnv(other.data(), 32)) + ".png";
    spit(taken, "the user's own");
    ASSERT_NE(atlas_texture(3, (const uint8_t *)other.data(), 4, 4, 16, nullptr), nullptr);
    EXPECT_EQ(slurp(taken), "the user's own");

    int32_t files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dumps)) {
        EXPECT_EQ(entry.path().extension(), ".png") << "no temporary file left: " << entry.path();
        files++;
    }
    EXPECT_EQ(files, 2);

    // The dump folder read as a pack gives the same texels back, whatever the scroll.
    pack = dumps;
    scan();
    TextureHandle t = atlas_texture_scrolled(4, (const uint8_t *)rows5, (const uint8_t *)own, 5, 1, 16, 16, nullptr,
                                             nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(atlas_texture_of(t)->scale_key, -1);
    for (int32_t i = 0; i < 16; i++)
        EXPECT_EQ(texel(t, 0, i), rgba((uint32_t)((i + 5) % 16 + 1) * 255 / 31, 0, 0, 255)) << "row " << i;
}

// A link planted at a dump's temporary name is not written through: what it names keeps its
// bytes, and the picture isn't dumped.
TEST_F(Packs, ALinkAtADumpsTemporaryNameIsNotFollowed)
{
    const std::string dumps = folder + "/dumps";
    texpack_dump_to(dumps.c_str());
    ASSERT_EQ(texpack_dumping(), 1);
    std::vector<uint16_t> texels(4 * 4, colour(0, 31, 0));
    const std::string path = dumps + "/" + hex(fnv(texels.data(), 32)) + ".png";
    spit(folder + "/victim", "kept");
    ASSERT_EQ(symlink((folder + "/victim").c_str(), (path + ".new").c_str()), 0);
    ASSERT_NE(atlas_texture(1, (const uint8_t *)texels.data(), 4, 4, 16, nullptr), nullptr);
    EXPECT_EQ(slurp(folder + "/victim"), "kept");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path))) << "no picture through the link";
    texpack_dump_to(nullptr);
}

TEST_F(Packs, AFolderThatCantBeMadeLeavesDumpingOff)
{
    spit(folder + "/file", "x");
    testing::internal::CaptureStderr();
    texpack_dump_to((folder + "/file/dumps").c_str());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(texpack_dumping(), 0);
    EXPECT_EQ(log, "gfx: textures can't be dumped into " + folder + "/file/dumps\n");
}

} // namespace

namespace {

uint32_t crc_of(const std::string &bytes, size_t from, size_t len)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = from; i < from + len; i++) {
        c ^= (uint8_t)bytes[i];
        for (int k = 0; k < 8; k++)
            c = c & 1 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    }
    return ~c;
}

// Every chunk's CRC made right again after a garbling, so that the decoder reads on into the
// garbled bytes instead of stopping at the first check.
std::string with_crcs(std::string png)
{
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t len = (uint32_t)(uint8_t)png[at] << 24 | (uint32_t)(uint8_t)png[at + 1] << 16 |
                             (uint32_t)(uint8_t)png[at + 2] << 8 | (uint8_t)png[at + 3];
        if (len > png.size() - at - 12)
            break;
        const uint32_t crc = crc_of(png, at + 4, len + 4);
        for (int k = 0; k < 4; k++)
            png[at + 8 + len + k] = (char)(crc >> (24 - 8 * k));
        at += 12 + len;
    }
    return png;
}

} // namespace

// Pictures cut short or garbled (inside their chunks, with the checks made right again so the
// decoder reads the garbled bytes) in several colour types: each is used or refused, never more
// than one picture's texels, and nothing else happens (the sanitizer build watches).
TEST_F(Packs, CutAndGarbledPicturesAreUsedOrRefusedWithoutHarm)
{
    std::vector<uint8_t> grey(24 * 9), rgb(24 * 9 * 3), rgba(24 * 9 * 4);
    for (size_t i = 0; i < rgba.size(); i++)
        rgba[i] = (uint8_t)(i * 37 + i / 7);
    for (size_t i = 0; i < rgb.size(); i++)
        rgb[i] = (uint8_t)(i * 11);
    for (size_t i = 0; i < grey.size(); i++)
        grey[i] = (uint8_t)(i * 5);
    const std::string sources[] = {png_of(rgba, 24, 9, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA),
                                   png_of(rgb, 24, 9, SPNG_COLOR_TYPE_TRUECOLOR),
                                   png_of(grey, 24, 9, SPNG_COLOR_TYPE_GRAYSCALE)};
    std::vector<std::string> cases;
    uint32_t x = 2024;
    for (const std::string &png : sources) {
        ASSERT_GT(png.size(), 40u);
        for (size_t cut = 24; cut < png.size(); cut += 7)
            cases.push_back(png.substr(0, cut));
        for (int n = 0; n < 60; n++) {
            std::string garbled = png;
            for (int k = 0; k < 1 + n % 4; k++) {
                x = x * 1103515245u + 12345u;
                const size_t at = 8 + (x >> 8) % (garbled.size() - 8);
                garbled[at] = (char)(garbled[at] ^ (1 + (x >> 24) % 255));
            }
            cases.push_back(n % 2 ? with_crcs(garbled) : garbled);
        }
    }
    for (size_t i = 0; i < cases.size(); i++)
        spit(pack + "/" + hex(0x5000 + i) + ".png", cases[i]);
    scan();
    size_t used = 0;
    testing::internal::CaptureStderr();
    for (size_t i = 0; i < cases.size(); i++) {
        int32_t w = -1, h = -1;
        uint8_t *texels = texpack_load(0x5000 + i, &w, &h);
        if (texels) {
            used++;
            EXPECT_TRUE(w >= 1 && w <= 2048 && h >= 1 && h <= 2048) << "case " << i << ": " << w << " x " << h;
            for (int64_t p = 0; p < (int64_t)w * h; p++) {
                const uint8_t a = texels[p * 4 + 3];
                ASSERT_TRUE(a == 0 || a == 128 || a == 255) << "case " << i << " pixel " << p << " alpha " << (int)a;
            }
            free(texels);
        } else {
            EXPECT_EQ(w, 0) << "case " << i;
            EXPECT_EQ(h, 0) << "case " << i;
        }
    }
    testing::internal::GetCapturedStderr();
    EXPECT_LT(used, cases.size()) << "some of them are refused";
}
