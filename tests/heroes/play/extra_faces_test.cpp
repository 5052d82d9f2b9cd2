// Portraits and faces of extra heroes as the drawing layer's texture look-up asks for them: the
// sizes asked and made, which card or player a picture answers, the cache and its forgetting.
#include "heroes/play/extra_faces.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/level/enginepool.h"
#include "game/shell/gameinfo.h"
#include "heroes/select/extra_select.h"
#include "heroes/select/pack_card.h"
#include "render/gpu/gfx_record.h"

namespace {

// Red is the lowest byte and alpha the highest, so this is opaque red.
constexpr uint32_t Red = 0xFF0000FFu;
uint32_t CardPixels[8 * 6];
int32_t Extra[4], Base[4];
// Heroes count from 1, hence the extra entry; entry 0 stays unused by the tests.
int32_t HasCard[EXTRA_HEROES + 1];
int32_t CardAsks;

int32_t f_on() { return 1; }
// Gives each hero 11 numbers of its own: hero 3 starts at 272 + 33 = 305, hero 5 at 327. The
// picture ids expected below are built from these.
int32_t f_bank(int32_t n, int32_t kind) { return 272 + 11 * n + kind; }
// Counts every ask, also those it answers with no card, and leaves the size untouched when there
// is none.
const uint32_t *f_card(int32_t n, int32_t *w, int32_t *h)
{
    CardAsks++;
    if (!HasCard[n])
        return nullptr;
    *w = 8;
    *h = 6;
    return CardPixels;
}

// Reads the handle as the record behind it, so a test has to check the handle for null first.
const GfxTexMade *made(TextureHandle t)
{
    return (const GfxTexMade *)(const void *)t;
}

class ExtraFaces : public testing::Test {
protected:
    void SetUp() override
    {
        saved = ExtraSelect;
        ExtraSelect = {};
        ExtraSelect.on = f_on;
        ExtraSelect.bank = f_bank;
        ExtraSelect.card = f_card;
        ExtraSelect.player_extra = Extra;
        ExtraSelect.player_base = Base;
        memset(Extra, 0, sizeof Extra);
        memset(Base, 0, sizeof Base);
        memset(HasCard, 0, sizeof HasCard);
        for (uint32_t &p : CardPixels)
            p = Red;
        memset(GameInfoState.HeroChoice, 0, sizeof GameInfoState.HeroChoice);
        CardAsks = 0;
        SelectCards = 0;
    }
    void TearDown() override
    {
        // Made pictures outlive the test that asked for them. Without this the next test could be
        // answered from the cache instead of its own card.
        for (int32_t n = 1; n <= EXTRA_HEROES; n++)
            extra_hero_forget_pictures(n);
        SelectCards = 0;
        ExtraSelect = saved;
    }
    ExtraSelectHooks saved;
};

// Without a card both sides are multiplied by 4. The face area is at most 56 x 38 before that: 57
// x 39 becomes 228 x 156 with a face of 224 x 152, while 40 x 30 is under the limit and its face
// fills all of 160 x 120.
TEST(PortraitSize, FourTimesWithoutACardAndTheFaceArea)
{
    struct Case {
        int32_t w, h, card;
        PortraitSize want;
    } cases[] = {
        {64, 48, 0, {256, 192, 224, 152}},
        {40, 30, 0, {160, 120, 160, 120}},
        {64, 48, 1, {64, 48, 56, 38}},
        {56, 38, 1, {56, 38, 56, 38}},
        {57, 39, 0, {228, 156, 224, 152}},
    };
    for (const Case &c : cases) {
        PortraitSize s = portrait_size(c.w, c.h, c.card);
        EXPECT_EQ(s.width, c.want.width) << c.w << " x " << c.h << " card " << c.card;
        EXPECT_EQ(s.height, c.want.height) << c.w << " x " << c.h << " card " << c.card;
        EXPECT_EQ(s.face_width, c.want.face_width) << c.w << " x " << c.h << " card " << c.card;
        EXPECT_EQ(s.face_height, c.want.face_height) << c.w << " x " << c.h << " card " << c.card;
    }
}

TEST_F(ExtraFaces, ACardsPortraitIsItsCardFittedAtTheAskedSize)
{
    HasCard[3] = 1;
    SubObject *subs = (SubObject *)(void *)CardPixels; // any two distinct addresses will do
    SubObject *const portraits[2] = {subs, (SubObject *)(void *)(CardPixels + 1)};
    extra_heroes_select_enter(portraits, 2);
    // The first card shows hero 3, and the second none, as 0 stands for no hero.
    SelectHero[0] = 3;
    SelectHero[1] = 0;

    TextureHandle t = extra_hero_portrait(portraits[0], 64, 48);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(made(t)->id, PORTRAIT_ID + (uint64_t)(272 + 33) * 0x100000u);
    EXPECT_EQ(made(t)->rect.width, 64) << "drawn in the game image's size";
    EXPECT_EQ(made(t)->rect.height, 48);
    std::vector<uint32_t> want(64 * 48);
    // The expected pixels come from calling the card fitting directly, so this checks that the
    // portrait is that picture and not how the fitting works.
    pack_card_select(CardPixels, 8, 6, want.data(), 64, 48);
    const uint32_t *got = portrait_of(3, 64, 48);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(std::vector<uint32_t>(got, got + 64 * 48), want);
    EXPECT_EQ(portrait_of(3, 64, 48), got) << "the same size is the cached picture";

    TextureHandle blank = extra_hero_portrait(portraits[1], 64, 48);
    ASSERT_NE(blank, nullptr) << "a card without a hero shows the blank pack picture";
    EXPECT_EQ(made(blank)->id, BLANK_PORTRAIT_ID);
    EXPECT_EQ(extra_hero_portrait((SubObject *)(void *)(CardPixels + 2), 64, 48), nullptr) << "not a card";
    EXPECT_EQ(extra_hero_portrait(portraits[0], 0, 48), nullptr);
    // The portrait for this card and size is already made by now, so the null below shows that the
    // switch is looked at before the cache answers.
    ExtraSelect.on = nullptr;
    EXPECT_EQ(extra_hero_portrait(portraits[0], 64, 48), nullptr) << "extra heroes off";
    extra_heroes_select_leave();
}

TEST_F(ExtraFaces, PortraitsAreRemadeForAnotherSizeOrWhenForgotten)
{
    HasCard[2] = 1;
    const uint32_t *a = portrait_of(2, 40, 30);
    ASSERT_NE(a, nullptr);
    const uint32_t *b = portrait_of(2, 64, 48);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(portrait_of(2, 64, 48), b);
    extra_hero_forget_pictures(2);
    // With the card gone only a kept picture could still answer, so the null that follows proves
    // that it was forgotten.
    HasCard[2] = 0;
    EXPECT_EQ(portrait_of(2, 64, 48), nullptr) << "a forgotten hero without its card has none";
    EXPECT_EQ(portrait_of(0, 64, 48), nullptr);
    EXPECT_EQ(portrait_of(51, 64, 48), nullptr);
}

// Player 2 plays extra hero 5 in the place of base hero 4. Pictures are asked for by the base
// hero's image and have to come back as the extra hero's.
TEST_F(ExtraFaces, MenuPortraitAndFaceAnswerThePlayersHero)
{
    HasCard[5] = 1;
    Extra[2] = 5;
    Base[2] = 4;
    GameInfoState.HeroChoice[2] = 4;
    struct Case {
        int32_t image;
        bool want;
    } menu[] = {{123, true}, {107, false}, {111, false}, {0, false}};
    for (const Case &c : menu)
        EXPECT_EQ(extra_hero_menu_portrait(c.image, 64, 48) != nullptr, c.want) << c.image;
    SelectCards = 1;
    EXPECT_EQ(extra_hero_menu_portrait(123, 64, 48), nullptr) << "not while the select shows pack cards";
    SelectCards = 0;

    // Only the low 12 bits name the image. They stay below 0x1000, so in the face's id they can't
    // run into the hero number, which is added in steps of 0x10000.
    const int32_t icon = IconImage[4] & 0xFFF;
    TextureHandle f = extra_hero_face(icon, 16, 16);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(made(f)->id, FACE_ID + (uint64_t)(272 + 55) * 0x100000u + 5u * 0x10000u + (uint64_t)icon);
    EXPECT_EQ(extra_hero_face(IconImage[1] & 0xFFF, 16, 16), nullptr) << "nobody plays in hero 1's place";
    // The same handle with just one more ask shows that the face came from the cache.
    const int32_t asks = CardAsks;
    EXPECT_EQ(extra_hero_face(icon, 16, 16), f);
    EXPECT_EQ(CardAsks, asks + 1) << "only the card's size is asked again";
    // The extra hero is still set, so this shows that it isn't enough by itself for a face.
    Base[2] = 0;
    EXPECT_EQ(extra_hero_face(icon, 16, 16), nullptr) << "no base hero chosen yet";
}

} // namespace
