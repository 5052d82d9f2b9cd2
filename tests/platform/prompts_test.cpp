// Button prompts: the styles' names, the picture of every binding in every style, the made
// pictures' sizes, keys and caching, the keyboard's arrow cluster and the finished pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pc/host/host_local.h"
#include "platform/prompts.h"
#include "platform/prompts_local.h"
#include "platform/settings.h"
#include "platform/data/files_fixture.h"

namespace {

// The 64-bit FNV-1a hash: each byte is mixed in with xor before the multiplication. The cast keeps
// a character above 127 from being sign-extended. The result must equal the hash inside the keys
// prompts_art gives, or every comparison of keys fails.
uint64_t fnv(const char *text)
{
    uint64_t h = 0xCBF29CE484222325ull;
    for (; *text; text++)
        h = (h ^ (uint8_t)*text) * 0x100000001B3ull;
    return h;
}

// The cache key a made picture of that name and size must have.
uint64_t key_of(const char *name, int32_t w, int32_t h)
{
    // The height starts at bit 0, the width at bit 10 and the name's hash at bit 20. Sizes under
    // 1024 therefore don't run into each other: 90 x 72 gives 90 * 1024 + 72 = 92232 in the low 20
    // bits. The largest size expected here is 640 x 512.
    return (uint64_t)h ^ ((uint64_t)w << 10) ^ 0x50524F4D50000000ull ^ (fnv(name) << 20);
}

// Settings, finished pictures and P1Device are shared by the whole program, so each test starts
// from the defaults and puts the settings back after it.
class Prompts : public testing::Test {
protected:
    void SetUp() override
    {
        // The copy has to be taken before settings_defaults writes over the live settings.
        saved_ = *settings();
        settings_defaults();
        prompts_reset();
        P1Device = -1;
    }
    void TearDown() override
    {
        *settings() = saved_;
        // Clears the prompts again, so pictures made under this test's settings don't reach the
        // next one.
        prompts_reset();
        P1Device = -1;
    }
    // The key of button's made picture in the style, 0 when none is made; size w x h of the game
    // image at a 1080-pixel target.
    uint64_t art_key(int32_t style, int32_t button, int32_t w = 32, int32_t h = 16)
    {
        // The style stays set after the call, so a test that goes on to use prompts_art or
        // prompts_showing sees the last style asked for here.
        settings()->button_prompts = style;
        int32_t aw = 0, ah = 0;
        uint64_t key = 0;
        // The key counts only when a picture came back. That lets the tests tell "the game's own
        // image stays" from a made picture by one number.
        return prompts_art(button, w, h, 1080, &aw, &ah, &key) ? key : 0;
    }

private:
    Settings saved_;
};

TEST_F(Prompts, StylesHaveTheirMenuNamesAndIds)
{
    const char *names[7] = {"AUTO", "ORIGINAL", "XBOX", "PLAYSTATION", "NINTENDO", "STEAM DECK", "KEYBOARD"};
    const char *ids[7] = {"auto", "original", "xbox", "playstation", "nintendo", "steamdeck", "keyboard"};
    for (int32_t i = 0; i < 7; i++) {
        EXPECT_STREQ(prompts_name(i), names[i]);
        EXPECT_STREQ(prompts_id(i), ids[i]);
        EXPECT_EQ(prompts_from_id(ids[i]), i) << ids[i];
    }
    // A number outside 0 to 6 falls back to AUTO, for names and ids alike, so a bad stored value
    // still has something to show.
    EXPECT_STREQ(prompts_name(9), "AUTO");
    EXPECT_STREQ(prompts_name(-1), "AUTO");
    EXPECT_STREQ(prompts_id(7), "auto");
    // Capitals don't matter in an id, but the whole word must match: "steam deck" is the menu's
    // name, not the id, and is refused with -1.
    EXPECT_EQ(prompts_from_id("PlayStation"), 3);
    EXPECT_EQ(prompts_from_id("STEAMDECK"), 5);
    for (const char *bad : {"ps", "steam deck", "", "keyboards"})
        EXPECT_EQ(prompts_from_id(bad), -1) << bad;
    EXPECT_EQ(prompts_from_id(nullptr), -1);
}

TEST_F(Prompts, AutoFollowsPlayerOnesDevice)
{
    // The device is P1Device and showing is the style that AUTO ends up with. Device 3, the touch
    // buttons, gives 1, the original images; the others give 6, the keyboard.
    struct Case {
        int32_t device, showing;
    } cases[] = {{-1, 6}, {0, 6}, {1, 6}, {2, 6}, {3, 1}}; // no controller: its family is the keyboard
    for (const Case &c : cases) {
        P1Device = c.device;
        settings()->button_prompts = 0;
        EXPECT_EQ(prompts_showing(), c.showing) << "device " << c.device;
    }
    settings()->button_prompts = 4;
    P1Device = 3;
    EXPECT_EQ(prompts_showing(), 4) << "a chosen style stays";
    // art_key sets the style back to 0, so the 4 chosen above no longer counts, while P1Device is
    // still 3.
    EXPECT_EQ(art_key(0, 0), 0u) << "auto with the touch buttons keeps the game's own image";
    P1Device = 0;
    EXPECT_EQ(art_key(0, 0), key_of("keyboard_z", 90, 72)) << "auto with the keyboard shows the keys";
}

TEST_F(Prompts, OnlyTheSevenImagesOfReplacedStylesGetPictures)
{
    // The seven images: the four face buttons, START and SELECT (6 and 7) and the whole d-pad
    // (100). In prompts_art 100 is the d-pad, whereas in pad_picture it is the left trigger.
    for (int32_t button : {0, 1, 2, 3, 6, 7, 100})
        EXPECT_EQ(art_key(1, button), 0u) << "the original style replaces nothing, button " << button;
    for (int32_t button : {-1, 4, 5, 8, 13, 14, 99, 101})
        for (int32_t style : {2, 6})
            EXPECT_EQ(art_key(style, button), 0u) << "button " << button << " style " << style;
    settings()->button_prompts = 2;
    int32_t w = 0, h = 0;
    uint64_t key = 0;
    // A width, height or target that isn't above zero gives no picture. The style is one that
    // replaces button 0, so the refusal can come from the sizes alone.
    EXPECT_EQ(prompts_art(0, 0, 16, 1080, &w, &h, &key), nullptr);
    EXPECT_EQ(prompts_art(0, 32, -1, 1080, &w, &h, &key), nullptr);
    EXPECT_EQ(prompts_art(0, 32, 16, 0, &w, &h, &key), nullptr);
}

TEST_F(Prompts, EachButtonShowsItsOwnBinding)
{
    // Points at the live settings, so the bindings changed below count from the next art_key on.
    Settings *s = settings();
    struct Case {
        int32_t style, button;
        const char *name;
    } cases[] = {
        {2, 0, "xbox_button_color_a"},    {3, 1, "playstation_button_color_circle"},
        {4, 2, "switch_button_y"},        {5, 3, "steamdeck_button_y"},
        {2, 6, "xbox_button_menu"},       {3, 7, "playstation5_button_create"}, // START, SELECT
        {6, 0, "keyboard_z"},             {6, 3, "keyboard_s"},
        {6, 6, "keyboard_enter"},         {6, 7, "keyboard_shift"}, // START's Return, SELECT's Right Shift
        {2, 100, "xbox_dpad"},            {3, 100, "playstation_dpad"},
        {4, 100, "switch_dpad"},          {5, 100, "steamdeck_dpad"},
    };
    for (const Case &c : cases) {
        // The game's images are 32 x 16 for a face button, 64 x 16 for START and SELECT and 64 x
        // 32 for the d-pad. At 1080 these become 90 x 72, 180 x 72 and 180 x 144.
        int32_t a = c.button == 100 ? 64 : c.button >= 6 ? 64 : 32, b = c.button == 100 ? 32 : 16;
        int32_t w = c.button >= 6 ? 180 : 90, h = c.button == 100 ? 144 : 72;
        EXPECT_EQ(art_key(c.style, c.button, a, b), key_of(c.name, w, h))
            << "style " << c.style << " button " << c.button << ": expected " << c.name;
    }
    // The picture follows the binding, not the button: button 0 now shows the trigger's picture,
    // though the image it replaces is still Cross.
    s->pads[0] = 101; // Cross on the right trigger
    EXPECT_EQ(art_key(2, 0), key_of("xbox_rt", 90, 72));
    s->pads[0] = 20;
    EXPECT_EQ(art_key(2, 0), 0u) << "the touchpad has no Xbox picture: the game's own image stays";
    // The keyboard style reads keys and not pads, so the touchpad bound above plays no part in
    // this check.
    s->keys[0] = 104; // F13
    EXPECT_EQ(art_key(6, 0), 0u) << "a key without a picture keeps the game's own image";
}

TEST_F(Prompts, TheMouseShowsItsButtonsOnlyInAuto)
{
    // Device 1 is the mouse. Left and right click stand in for buttons 0 and 3, and the other
    // buttons keep their keys.
    P1Device = 1;
    EXPECT_EQ(art_key(0, 0), key_of("mouse_left", 90, 72));
    EXPECT_EQ(art_key(0, 3), key_of("mouse_right", 90, 72));
    EXPECT_EQ(art_key(0, 1), key_of("keyboard_x", 90, 72)) << "Circle keeps its key";
    EXPECT_EQ(art_key(6, 0), key_of("keyboard_z", 90, 72)) << "the keyboard style chosen";
    // Turns off the mouse's pictures in AUTO although P1Device is still the mouse.
    prompts_keys_only(1);
    EXPECT_EQ(art_key(0, 0), key_of("keyboard_z", 90, 72)) << "the launcher asked for keys";
}

TEST_F(Prompts, MadeSizesFollowTheTargetHeight)
{
    settings()->button_prompts = 2;
    // The sizes work out as a * t / 384 and b * t / 240, but never below the image itself. At
    // 1080, 32 x 16 gives 90 x 72. At 240 the width would be 20 and is raised to 32. At 20000 the
    // growth stops at 640 x 512.
    struct Case {
        int32_t a, b, t, w, h;
    } cases[] = {
        {32, 16, 1080, 90, 72},   {32, 16, 240, 32, 16},   {32, 16, 100, 32, 16}, // never below the image
        {64, 32, 1080, 180, 144}, {32, 16, 20000, 640, 512}, {64, 16, 720, 120, 48},
        {32, 16, 365, 32, 24}, // 30.4 raised to 32; 24.33 rounds down
    };
    for (const Case &c : cases) {
        int32_t w = 0, h = 0;
        uint64_t key = 0;
        ASSERT_NE(prompts_art(0, c.a, c.b, c.t, &w, &h, &key), nullptr);
        EXPECT_TRUE(w == c.w && h == c.h) << c.a << "x" << c.b << " at " << c.t << ": expected " << c.w << "x" << c.h
                                          << ", got " << w << "x" << h;
        // The key holds the made size and not the target, so targets 240 and 100, which both give
        // 32 x 16, have the same key.
        EXPECT_EQ(key, key_of("xbox_button_color_a", c.w, c.h));
    }
}

TEST_F(Prompts, TheSameRequestIsNotRedrawnAndAChangedHeightIs)
{
    settings()->button_prompts = 3;
    int32_t w = 0, h = 0;
    uint64_t key = 0;
    const uint8_t *first = prompts_art(1, 32, 16, 1080, &w, &h, &key);
    ASSERT_NE(first, nullptr);
    int32_t opaque = 0;
    for (int32_t i = 0; i < w * h; i++)
        opaque += first[i * 4 + 3] == 255;
    // More than a quarter of the pixels must be solid: at 90 x 72 that is over 1620 of 6480. An
    // empty picture wouldn't pass.
    EXPECT_GT(opaque, w * h / 4) << "the circle button shows";
    // Writes into the prompts' own buffer to leave a trace. Byte 3 is the first pixel's alpha,
    // which must be 0 to begin with, or a redraw couldn't be told from none.
    uint8_t *mark = const_cast<uint8_t *>(first) + 3; // the top-left pixel is clear
    EXPECT_EQ(*mark, 0);
    *mark = 77;
    EXPECT_EQ(prompts_art(1, 32, 16, 1080, &w, &h, &key), first);
    EXPECT_EQ(*mark, 77) << "the same request was drawn again";
    // Another target height is another request, so the buffer has to be drawn afresh. Had the old
    // pixels been handed back, the 77 would still be there.
    const uint8_t *taller = prompts_art(1, 32, 16, 720, &w, &h, &key);
    ASSERT_NE(taller, nullptr);
    EXPECT_TRUE(w == 60 && h == 48) << w << "x" << h;
    EXPECT_EQ(taller[3], 0) << "a changed height draws the slot again";
}

// The arrow keys bound to the d-pad: the four keys' boxes as a cluster, up over down between
// left and right.
TEST_F(Prompts, TheKeyboardDpadIsTheFourArrowKeysAsACluster)
{
    // The order up, down, left, right is part of the cluster's name and must also match the places
    // in at below.
    const char *names[4] = {"keyboard_arrow_up", "keyboard_arrow_down", "keyboard_arrow_left", "keyboard_arrow_right"};
    std::string composite = "keys:";
    uint8_t *key[4];
    int32_t w = 0, h = 0;
    // The box that holds the visible pixels of all four keys together: g and a are its left and
    // right edges, top and e its upper and lower ones. They start at opposite extremes, so the
    // first visible pixel sets all four.
    int32_t g = 1 << 30, a = -1, top = 1 << 30, e = -1;
    for (int i = 0; i < 4; i++) {
        composite += std::string(i ? "," : "") + names[i];
        key[i] = load(names[i], &w, &h);
        ASSERT_NE(key[i], nullptr);
        for (int32_t y = 0; y < h; y++)
            for (int32_t x = 0; x < w; x++)
                if (key[i][(y * w + x) * 4 + 3])
                    g = std::min(g, x), a = std::max(a, x), top = std::min(top, y), e = std::max(e, y);
    }
    // The gap between keys and the margin round them come from the picture's height: 128 gives a
    // gap of 8 and a margin of 6, rounded down. Both edges belong to the box, hence the + 1.
    int32_t s = h / 16, m = h / 20, kw = a - g + 1, kh = e - top + 1;
    const PromptPicture *p = ready(composite.c_str());
    ASSERT_NE(p, nullptr);
    // Three keys wide with two gaps, two keys high with one, and a margin on each side. These are
    // ASSERTs because the comparison below works out its addresses from this layout.
    ASSERT_EQ(p->width, 3 * kw + 2 * s + 2 * m);
    ASSERT_EQ(p->height, 2 * kh + s + 2 * m);
    // The upper left corner of each key as x, y: up sits in the middle column of the upper row,
    // and down, left and right share the lower row.
    const int32_t at[4][2] = {{m + kw + s, m}, {m + kw + s, m + kh + s}, {m, m + kh + s}, {m + 2 * (kw + s), m + kh + s}};
    for (int i = 0; i < 4; i++) {
        int32_t wrong = 0;
        for (int32_t y = 0; y < kh; y++)
            for (int32_t x = 0; x < kw; x++) {
                // Both pointers go by the pixel inside the box: k adds the box's corner in the
                // single key's picture, c the key's place in the cluster. Each uses its own
                // picture's width as the row length.
                const uint8_t *k = key[i] + ((top + y) * w + g + x) * 4;
                const uint8_t *c = p->pixels + ((at[i][1] + y) * p->width + at[i][0] + x) * 4;
                wrong += k[3] == 255 && std::memcmp(k, c, 4) != 0; // opaque pixels stay as they were
            }
        EXPECT_EQ(wrong, 0) << names[i] << " isn't in its place";
        std::free(key[i]);
    }
    EXPECT_EQ(p->pixels[3], 0) << "the cluster's corner stays clear";

    settings()->button_prompts = 6;
    int32_t aw = 0, ah = 0;
    uint64_t id = 0;
    ASSERT_NE(prompts_art(100, 64, 32, 1080, &aw, &ah, &id), nullptr);
    // The hash is taken over the whole "keys:" text with its commas, so binding another key to a
    // direction gives another key for the cache.
    EXPECT_EQ(id, key_of(composite.c_str(), 180, 144));
    // The same address as before shows that the picture was kept and not put together again.
    EXPECT_EQ(ready(composite.c_str()), p) << "the cluster was ready already";
    // A cluster needs exactly four keys, each with a stored picture; if one fails, there is no
    // cluster at all.
    EXPECT_EQ(ready("keys:keyboard_a,keyboard_b,keyboard_c"), nullptr) << "three keys";
    EXPECT_EQ(ready("keys:keyboard_a,keyboard_b,keyboard_c,keyboard_f13"), nullptr) << "one without a picture";
    // One direction without a picture is enough for the whole d-pad to keep the game's image,
    // rather than show three keys.
    settings()->keys[12] = 104; // LEFT on F13
    EXPECT_EQ(prompts_art(100, 64, 32, 1080, &aw, &ah, &id), nullptr);
}

// The finished picture: the hole inside the circle symbol filled dark, the outline round the
// button dark, and everything outside left clear.
TEST_F(Prompts, ReadyPicturesAreFilledAndOutlined)
{
    // The picture as stored, to compare with the finished one. Both are read with the same index
    // below, which needs them to be of the same size.
    int32_t w = 0, h = 0;
    uint8_t *raw = load("playstation_button_color_circle", &w, &h);
    ASSERT_NE(raw, nullptr);
    const PromptPicture *p = ready("playstation_button_color_circle");
    ASSERT_NE(p, nullptr);
    int32_t grew = 0, changed_opaque = 0;
    for (int32_t i = 0; i < w * h; i++) {
        const uint8_t *r = raw + i * 4, *f = p->pixels + i * 4;
        // Filling and outlining may change clear or partly clear pixels only; solid ones must keep
        // all four bytes.
        changed_opaque += r[3] == 255 && std::memcmp(r, f, 4) != 0;
        grew += f[3] > r[3];
    }
    EXPECT_EQ(changed_opaque, 0);
    EXPECT_GT(grew, 0) << "an outline was drawn";
    EXPECT_EQ(p->pixels[3], 0) << "the corner stays clear";
    std::free(raw);
    // One name more than there are places, so at least one place is used twice. What p points at
    // may be replaced here, so it isn't used after this. The names run on from 'a' and must end by
    // 'z'.
    for (int32_t i = 0; i < PromptReadyCount + 1; i++) { // the round robin comes round
        char name[32];
        std::snprintf(name, sizeof name, "keyboard_%c", 'a' + i);
        ASSERT_NE(ready(name), nullptr) << name;
    }
    // After the places have been reused, asking for the first letter must still give its own
    // picture and not whatever took its place.
    EXPECT_STREQ(ready("keyboard_a")->name, "keyboard_a");
}

// shrink: a fully opaque picture drawn at half the output's height covers the middle half.
TEST_F(Prompts, ShrinkDrawsCentredAtTheGivenHeight)
{
    std::vector<uint8_t> px(8 * 8 * 4);
    for (size_t i = 0; i < px.size(); i += 4)
        px[i] = 200, px[i + 1] = 100, px[i + 2] = 50, px[i + 3] = 255;
    // The picture points at px's memory without owning it, so px has to live until shrink is done.
    PromptPicture p = {"square", 8, 8, px.data()};
    // Filled with 9 and not 0, so a pixel outside the square that shrink failed to clear shows up.
    std::vector<uint8_t> out(16 * 16 * 4, 9);
    shrink(&p, out.data(), 16, 16, 8, 8, 8);
    for (int32_t y = 0; y < 16; y++)
        for (int32_t x = 0; x < 16; x++) {
            const uint8_t *o = &out[(y * 16 + x) * 4];
            // A square of 8 centred in 16 leaves (16 - 8) / 2 = 4 on each side, so it covers 4 to
            // 11 both ways.
            bool inside = x >= 4 && x < 12 && y >= 4 && y < 12;
            if (inside)
                EXPECT_TRUE(o[0] == 200 && o[1] == 100 && o[2] == 50 && o[3] == 255) << x << "," << y;
            else
                EXPECT_TRUE(o[0] == 0 && o[3] == 0) << x << "," << y << " is not cleared";
        }
}

} // namespace
