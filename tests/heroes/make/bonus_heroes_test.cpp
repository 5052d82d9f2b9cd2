// The bonus-hero registry: the bank numbering with its on-foot fall-back, the made-or-not log
// lines, a failed hero not retried until forgotten, the switch, and the files lent to the
// archive's spare rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "heroes/make/bonus_heroes.h"
#include "platform/data/archive_fixture.h"
#include "platform/settings.h"
#include "game/shell/gameinfo.h"
#include "sound/engine.h"

namespace {

uint32_t MakeKinds;   // bit k: kind k is made
int32_t MakeCalls;
int MakeAnswer = 1;

uint8_t *bytes(int32_t size, uint8_t fill)
{
    uint8_t *b = (uint8_t *)std::malloc((size_t)size);
    std::memset(b, fill, (size_t)size);
    return b;
}

int fake_make(MadeFiles *files)
{
    MakeCalls++;
    for (int32_t k = 0; k < PACK_KINDS; k++)
        if (MakeKinds >> k & 1)
            files->kinds[k] = {bytes(100 + k, (uint8_t)k), 100 + k, bytes(1000 + k, (uint8_t)(0x80 + k)), 1000 + k};
    static uint32_t card[6] = {1, 2, 3, 4, 5, 6};
    files->card = card;
    files->card_width = 3;
    files->card_height = files->card_height2 = 2;
    return MakeAnswer;
}

class BonusHeroes : public Archive {
protected:
    void SetUp() override
    {
        Archive::SetUp();
        open_usa();
        settings_defaults();
        settings()->extra_heroes = 1;
        def.id = "fake";
        def.make = fake_make;
        MakeCalls = 0;
        MakeAnswer = 1;
        MakeKinds = 1;
    }
    void TearDown() override
    {
        for (int32_t n = 1; n <= PACK_SLOTS; n++) {
            bonus_heroes_forget(n);
            HeroDefs[n] = nullptr;
        }
        // The players' extra heroes are the command line's, not saved fields: the defaults
        // leave them, so a case that chose one must not leave it to the next.
        for (int32_t &e : settings()->extra_hero)
            e = 0;
        settings_defaults();
        Archive::TearDown();
    }
    std::string make(int32_t n, uint32_t kinds)
    {
        MakeKinds = kinds;
        HeroDefs[n] = &def;
        testing::internal::CaptureStdout();
        hero_files(n);
        return testing::internal::GetCapturedStdout();
    }
    HeroDef def = {};
};

} // namespace

TEST_F(BonusHeroes, BanksAndRowsAreNumberedByHeroAndKind)
{
    struct Case {
        int32_t n, k, bank, row;
    } cases[] = {{1, 0, 283, 992}, {1, 10, 293, 1012}, {3, 4, 309, 1044}, {50, 10, 832, 2090}};
    for (const Case &c : cases) {
        EXPECT_EQ(bonus_heroes_bank(c.n, c.k), c.bank) << c.n << " " << c.k << ", not made";
        EXPECT_EQ(bonus_heroes_row(c.n, c.k), c.row) << c.n << " " << c.k;
    }
    for (auto nk : {std::pair{0, 0}, {51, 0}, {1, 11}, {1, -1}})
        EXPECT_EQ(bonus_heroes_bank(nk.first, nk.second), 0) << nk.first << " " << nk.second;
    make(3, 1u << KIND_FOOT | 1u << KIND_TANK);
    EXPECT_EQ(bonus_heroes_bank(3, KIND_TANK), 309) << "its tank made";
    EXPECT_EQ(bonus_heroes_bank(3, KIND_POGO), 305) << "no pogo stick: its on-foot bank";
    bonus_heroes_forget(3);
    make(3, 1u << KIND_FOOT);
    EXPECT_EQ(bonus_heroes_bank(3, KIND_TANK), 305) << "made without a tank";
}

TEST_F(BonusHeroes, TheMadeLineListsTheKindsMadeThenTheOthers)
{
    struct Case {
        uint32_t kinds;
        const char *line;
    } cases[] = {
        {1u << 0 | 1u << 1 | 1u << 2,
         "bonus heroes: fake is made: a model on foot, riding a polar bear, on a pogo stick; none in a Viziraviv car, in "
         "a tank, in a race cart, riding a fish, with a mallet, riding a dino, with a keg, on the podium\n"},
        {0x7FF,
         "bonus heroes: fake is made: a model on foot, riding a polar bear, on a pogo stick, in a Viziraviv car, in a "
         "tank, in a race cart, riding a fish, with a mallet, riding a dino, with a keg, on the podium\n"},
        {1u << 0,
         "bonus heroes: fake is made: a model on foot; none riding a polar bear, on a pogo stick, in a Viziraviv car, "
         "in a tank, in a race cart, riding a fish, with a mallet, riding a dino, with a keg, on the podium\n"},
        {1u << 4, "bonus heroes: fake isn't made (its pack)\n"},
    };
    for (const Case &c : cases) {
        bonus_heroes_forget(2);
        EXPECT_EQ(make(2, c.kinds), c.line);
        EXPECT_EQ(bonus_heroes_have(2), (c.kinds & 1) ? 1 : 0) << c.line;
    }
}

TEST_F(BonusHeroes, AFailedHeroIsTriedOnceUntilForgotten)
{
    MakeAnswer = 0;
    EXPECT_EQ(make(4, 1), "bonus heroes: fake isn't made (its pack)\n");
    EXPECT_EQ(make(4, 1), "") << "not tried again";
    EXPECT_EQ(MakeCalls, 1);
    EXPECT_EQ(bonus_heroes_have(4), 0);
    EXPECT_EQ(archive_entry_now(bonus_heroes_row(4, 0) + 1, nullptr, nullptr), 0) << "nothing lent";
    bonus_heroes_forget(4);
    MakeAnswer = 1;
    EXPECT_NE(make(4, 1).find("is made"), std::string::npos);
    EXPECT_EQ(MakeCalls, 2);
}

TEST_F(BonusHeroes, MadeFilesAreLentToTheSpareRows)
{
    make(1, 1u << KIND_FOOT | 1u << KIND_RACE);
    archive_lay_out();
    EXPECT_EQ(archive_entry_now(992, nullptr, nullptr), 100);
    EXPECT_EQ(archive_entry_now(993, nullptr, nullptr), 1000);
    EXPECT_EQ(archive_entry_now(992 + 2 * KIND_RACE, nullptr, nullptr), 105);
    EXPECT_EQ(archive_entry_now(993 + 2 * KIND_RACE, nullptr, nullptr), 1005);
    EXPECT_EQ(archive_entry_now(993 + 2 * KIND_TANK, nullptr, nullptr), 0) << "a kind not made is lent nothing";
    // Lending again (the mods layer clears every lending first) makes nothing.
    archive_replace_none();
    testing::internal::CaptureStdout();
    hero_files(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    archive_lay_out();
    EXPECT_EQ(archive_entry_now(993, nullptr, nullptr), 1000);
    EXPECT_EQ(MakeCalls, 1);
    bonus_heroes_forget(1);
    archive_lay_out();
    EXPECT_EQ(archive_entry_now(993, nullptr, nullptr), 0) << "forgotten: taken back";
}

TEST_F(BonusHeroes, CopiesFallBackToTheOnFootFiles)
{
    make(5, 1u << KIND_FOOT | 1u << KIND_DINO);
    int32_t size = 0;
    uint8_t *t = bonus_heroes_texture(5, KIND_DINO, &size);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(size, 108);
    EXPECT_EQ(t[0], KIND_DINO);
    std::free(t);
    t = bonus_heroes_texture(5, KIND_KEGS, &size);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(size, 100) << "no keg: the on-foot texture";
    std::free(t);
    uint8_t *m = bonus_heroes_model(5, KIND_KEGS);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m[0], 0x80);
    std::free(m);
    EXPECT_EQ(bonus_heroes_made(5, KIND_DINO), 1);
    EXPECT_EQ(bonus_heroes_made(5, KIND_KEGS), 0);
    EXPECT_EQ(bonus_heroes_texture(6, 0, &size), nullptr) << "hero 6 not made";
    EXPECT_EQ(size, 0);
    EXPECT_EQ(bonus_heroes_texture(5, 11, &size), nullptr);
    int32_t w = 0, h = 0, h2 = 0;
    const uint32_t *card = bonus_heroes_card(5, &w, &h, &h2);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(w * 100 + h * 10 + h2, 322);
    EXPECT_STREQ(extra_hero_kind_name(KIND_DINO), "riding a dino");
    EXPECT_STREQ(extra_hero_kind_name(11), "");
}

TEST_F(BonusHeroes, WithExtraHeroesOffOnlyTheBankAnswers)
{
    make(3, 1u << KIND_FOOT | 1u << KIND_TANK);
    settings()->extra_heroes = 0;
    ASSERT_EQ(extra_heroes_on(), 0) << "no pack listed, no player's extra hero";
    int32_t size = 7, w = 7, h = 7, h2 = 7;
    EXPECT_EQ(bonus_heroes_have(3), 0);
    EXPECT_EQ(bonus_heroes_made(3, KIND_TANK), 0);
    EXPECT_EQ(bonus_heroes_texture(3, 0, &size), nullptr);
    EXPECT_EQ(bonus_heroes_model(3, 0), nullptr);
    EXPECT_EQ(bonus_heroes_card(3, &w, &h, &h2), nullptr);
    EXPECT_EQ(bonus_heroes_bank(3, KIND_TANK), 309);
    EXPECT_EQ(bonus_heroes_bank(3, KIND_POGO), 305);
    settings()->extra_hero[2] = 3;
    EXPECT_EQ(extra_heroes_on(), 1) << "a player's extra hero turns them on";
    EXPECT_EQ(bonus_heroes_have(3), 1);
}

// Voices of a made hero: codes 2 (laugh) and 8 (name) share one voice, so a laugh is stopped by
// a name line of the same sample and not by another sample; other codes never stop each other;
// a code outside 2..9, a hero not made, or extra heroes off plays nothing.
TEST_F(BonusHeroes, VoicesPlayAndTheLaughAndNameShareOneVoice)
{
    audio_restart();
    GameOptions.effects_volume = 100;
    static uint8_t laugh[64], yelp[64];
    for (int32_t i = 0; i < 64; i += 16)
        laugh[i + 1] = yelp[i + 1] = 0x02; // blocks that go on
    make(4, 1u << KIND_FOOT);
    Made[4].voices[2] = {laugh, 64, 2048};
    Made[4].voices[8] = {laugh, 64, 2048};
    Made[4].voices[3] = {yelp, 64, 2048};
    Made[4].voices[9] = {yelp, 64, 2048};
    auto playing = [](const uint8_t *data) {
        int32_t n = 0;
        for (int32_t v = 0; v < 48; v++)
            n += audio_sample_playing(v, data) ? 1 : 0;
        return n;
    };
    struct Case {
        const char *what;
        int32_t hero, code;
        int extra_on;
        int32_t laughs, yelps; // voices playing each sample after it
    } cases[] = {
        {"a laugh", 4, 2, 1, 1, 0},
        {"the name line of the same sample stops the laugh", 4, 8, 1, 1, 0},
        {"a yelp", 4, 3, 1, 1, 1},
        {"fire of the yelp's sample: no shared voice", 4, 9, 1, 1, 2},
        {"code 1 is the game's own sound, not the hero's", 4, 1, 1, 1, 2},
        {"code 10", 4, 10, 1, 1, 2},
        {"hero 5 was not made", 5, 2, 1, 1, 2},
        {"extra heroes off", 4, 3, 0, 1, 2},
        {"the laugh again, once more the only one", 4, 2, 1, 1, 2},
    };
    for (const Case &c : cases) {
        settings()->extra_heroes = c.extra_on;
        bonus_heroes_voice(c.hero, c.code);
        EXPECT_EQ(playing(laugh), c.laughs) << c.what;
        EXPECT_EQ(playing(yelp), c.yelps) << c.what;
    }
    Made[4].voices[2] = Made[4].voices[8] = Made[4].voices[3] = Made[4].voices[9] = {};
    audio_restart();
}
