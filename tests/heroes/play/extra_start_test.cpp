// Extra heroes at level start: the kinds of game model ids, the choice of base hero, the
// swapped model tables and the banks whose animations all load.
#include <cstdlib>
#include <string>
#include <vector>

#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "platform/data/archive.h"
#include "pc/host/platform.h"
#include "render/layer/subobject.h"

#include "heroes/extra_fixture.h"

namespace {

using ExtraStart = ExtraTest;

// The ids stand at the edges of runs: 9 to 16 are kind 2, 17 to 22 kind 1, and 23 is back to 0.
// Kind 0 is also the answer for ids in no run, such as 145 between two of kind 1, or the extra
// hero's own bank 283.
TEST(ExtraKinds, KindOfModelIds)
{
    struct Case {
        int32_t id, kind;
    } cases[] = {
        {0, 0},   {1, 0},   {8, 0},    {9, 2},    {16, 2},   {17, 1},   {22, 1},   {23, 0},   {62, 4},
        {69, 4},  {70, 0},  {83, 0},   {84, 7},   {91, 7},   {97, 0},   {98, 9},   {105, 9},  {113, 0},
        {114, 3}, {121, 3}, {143, 0},  {144, 1},  {145, 0},  {146, 1},  {152, 0},  {153, 1},  {160, 1},
        {161, 0}, {162, 5}, {166, 5},  {167, 0},  {170, 0},  {171, 5},  {173, 5},  {174, 6},  {181, 6},
        {186, 0}, {187, 8}, {194, 8},  {213, 0},  {214, 10}, {221, 10}, {222, 0},  {283, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kind_of(c.id), c.kind) << "model id " << c.id;
}

// Players are served in order, so an earlier one takes a hero that a later one prefers too. A hero
// counts as held when another player has it as choice or as hero of the level; the player's own
// doesn't count. In the first case player 0 takes 3, and player 1, refused 3, gets 1.
TEST_F(ExtraStart, BaseHeroesByPreferenceThenTheFirstFree)
{
    struct Case {
        int32_t named[4];
        int32_t prefer[2];
        uint8_t choice[4], level[4];
        int32_t base[4];
        uint8_t level_after[4];
        const char *what;
    } cases[] = {
        {{1, 2, 0, 0}, {3, 3}, {5, 6, 7, 8}, {5, 6, 7, 8}, {3, 1, 0, 0}, {3, 1, 7, 8},
         "both prefer 3: the first gets it, the second the lowest hero no other player holds"},
        {{0, 0, 1, 0}, {2, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}, {0, 0, 3, 0}, {1, 2, 3, 4},
         "hero 2 is player 1's: the first free is 3, the player's own hero"},
        {{1, 0, 0, 0}, {2, 0}, {1, 2, 3, 4}, {5, 6, 7, 8}, {1, 0, 0, 0}, {1, 6, 7, 8},
         "2, 3 and 4 are held as choices and 5..8 as heroes of the level: the first free is 1"},
        {{1, 0, 0, 0}, {6, 0}, {1, 2, 3, 4}, {9, 2, 3, 4}, {6, 0, 0, 0}, {9, 2, 3, 4},
         "a player not in the level keeps 9 as its hero of the level"},
    };
    for (const Case &c : cases) {
        for (int32_t p = 0; p < 4; p++) {
            settings()->extra_hero[p] = c.named[p];
            // The assignments are globals that outlast a case, so they are cleared before the next
            // one.
            PlayerExtra[p] = PlayerBase[p] = 0;
            GameInfoState.HeroChoice[p] = c.choice[p];
            GameInfoState.LevelHeroes[p] = c.level[p];
        }
        Def[0].prefer = c.prefer[0], Def[1].prefer = c.prefer[1];
        BonusHave[1] = BonusHave[2] = 1;
        // This call writes the base hero into the player's choice, and into the hero of the level
        // unless that is 9.
        extra_heroes_assign();
        for (int32_t p = 0; p < 4; p++) {
            EXPECT_EQ(PlayerExtra[p], c.named[p]) << c.what << ", player " << p;
            EXPECT_EQ(PlayerBase[p], c.base[p]) << c.what << ", player " << p;
            EXPECT_EQ(GameInfoState.LevelHeroes[p], c.level_after[p]) << c.what << ", player " << p;
            // A base of 0 means the player has no extra hero, so there is no new choice to
            // compare.
            if (c.base[p]) {
                EXPECT_EQ(GameInfoState.HeroChoice[p], c.base[p]) << c.what << ", player " << p;
            }
        }
    }
}

TEST_F(ExtraStart, AHeroThatWasNotMadeIsDroppedWithItsLine)
{
    settings()->extra_hero[1] = 2;
    // Without its pack, hero 2 is dropped for this level: the player keeps no extra hero and no
    // base hero, and one line says why.
    BonusHave[2] = 0;
    testing::internal::CaptureStdout();
    extra_heroes_assign();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "extra heroes: robot isn't there: its pack is in no mod that's on\n");
    EXPECT_EQ(PlayerExtra[1], 0);
    EXPECT_EQ(PlayerBase[1], 0);

    // The slots end at 50, so 51 is the first number past them. It is treated like no hero named,
    // hence the empty output.
    settings()->extra_hero[1] = 51;
    testing::internal::CaptureStdout();
    extra_heroes_assign();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a number past the slots is no hero, silently";
    EXPECT_EQ(PlayerExtra[1], 0);
}

// The swap copies the game's table, replaces the base hero's entry and points the hook at the
// copy. ModelsFrom and FlagFrom keep the game's own tables, which the later bank lookups need to
// recognise a base hero's model.
TEST_F(ExtraStart, TablesAreSwappedOnceForTheBaseHeroesKinds)
{
    static const uint16_t Tank[10] = {0, 62, 63, 64, 65, 66, 67, 68, 69, 0};
    static const uint16_t Polar[10] = {0, 17, 18, 19, 20, 21, 22, 153, 154, 0};
    settings()->extra_hero[0] = 1;
    BonusHave[1] = 1;                      // made on foot only
    // With neither a polar nor a tank model, a made hero falls back to its on-foot bank, so even
    // on a tank level entry 3 becomes 283 and not 287.
    Made[1].kinds[1].model = nullptr;
    Made[1].kinds[4].model = nullptr;
    HeroHooks.HeroModels = Tank;
    HeroHooks.HeroModelsAlt = nullptr;
    GameInfoState.HeroChoice[0] = 1;
    GameInfoState.LevelHeroes[0] = 1;
    for (int32_t p = 1; p < 4; p++)
        GameInfoState.HeroChoice[p] = GameInfoState.LevelHeroes[p] = (uint8_t)(p + 4);
    extra_heroes_assign();
    // The rest of the test reads entry 3 of the tables, so a different base hero would make its
    // checks meaningless.
    ASSERT_EQ(PlayerBase[0], 3);
    extra_heroes_models();
    EXPECT_EQ(ModelsFrom, Tank);
    EXPECT_EQ(HeroHooks.HeroModels, Models);
    EXPECT_EQ(FlagFrom, nullptr);
    for (int32_t b = 0; b < 10; b++)
        EXPECT_EQ(Models[b], b == 3 ? 272 + 11 : Tank[b]) << "a tank level, only the on-foot model: entry " << b;
    // The hook now points at the copy. Taking that for a new table would make ModelsFrom point at
    // the swapped entries and lose the game's own.
    extra_heroes_models();
    EXPECT_EQ(ModelsFrom, Tank) << "a second call changes nothing";
    EXPECT_EQ(HeroModelBank[283].texture_file, &DatIndex[992]) << "hero 1's on-foot bank reads the lent rows";
    EXPECT_EQ(HeroModelBank[283].model_file, &DatIndex[993]);

    // A mode that installs its tables again gets them swapped again; with an alternative.
    BonusHave[1] = 0; // not made: its bank of each kind is its own
    HeroHooks.HeroModels = Polar;
    HeroHooks.HeroModelsAlt = Tank;
    extra_heroes_models();
    EXPECT_EQ(ModelsFrom, Polar);
    EXPECT_EQ(FlagFrom, Tank);
    EXPECT_EQ(Models[3], 272 + 11 + 1);
    EXPECT_EQ(FlagModels[3], 272 + 11 + 4);
    EXPECT_EQ(Models[7], 153);
    EXPECT_EQ(HeroHooks.HeroModelsAlt, FlagModels);
    // Bank 284 is hero 1's second, so its pair is rows 994 and 995, texture first; bank 287's pair
    // starts at 1000.
    EXPECT_EQ(HeroModelBank[284].model_file, &DatIndex[995]) << "its polar bank: rows 970 + 22 + 2 and after";
    EXPECT_EQ(HeroModelBank[287].texture_file, &DatIndex[1000]) << "its tank bank: rows 970 + 22 + 8 and after";
}

// With no extra hero in play the hook must keep the mode's own table, not an equal copy, and
// ModelsFrom stays null to show that nothing was swapped.
TEST_F(ExtraStart, NobodyPlayingLeavesTheTablesAlone)
{
    static const uint16_t Tank[10] = {0, 62, 63, 64, 65, 66, 67, 68, 69, 0};
    HeroHooks.HeroModels = Tank;
    extra_heroes_models();
    EXPECT_EQ(HeroHooks.HeroModels, Tank);
    EXPECT_EQ(ModelsFrom, nullptr);
}

// The range runs from hero 1's first bank, 272 + 11 = 283, to hero 50's last, 272 + 550 + 10 =
// 832. The cases check both ends and the entry just below.
TEST(ExtraBanks, ExtraHeroBanksLoadWhole)
{
    struct Case {
        int32_t entry, is;
    } cases[] = {{282, 0}, {283, 1}, {293, 1}, {294, 1}, {832, 1}, {1, 0}, {17, 0}, {221, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(extra_heroes_model_is(&HeroModelBank[c.entry]), c.is) << "entry " << c.entry;
}

} // namespace

namespace {

using ExtraVariants = ExtraTest;

// Hero 1's game model in the test data has the rows BREATHE 22, MEDIUM 22, HOLD 12, JUMP 8,
// FALL 6, LAND 6, HIT 8, DIE 20, WIN 24, LOSE 10, ATTACK 12, TAUNT_A 56.
TEST_F(ExtraVariants, StandsMapTheGamesAnimationsOntoTheMadeOnes)
{
    DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
    init_file();
    settings()->extra_heroes = 1;
    PlayerExtra[0] = 1, PlayerBase[0] = 1;
    BonusHave[1] = 1;
    Def[0].kinds[0].subframes = 2;
    Moves[0][0] = {"JUMP", "LEAP:2-5 HOP", 0};
    // A name with @ binds the level's sequence of that name, while a plain one maps the game
    // model's animation. The two are numbered apart: JUMP is sequence 6 but animation 3, and
    // animation 6 is HIT.
    Moves[0][1] = {"@JUMP", "LEAP:2-5 HOP", 1};
    Moves[0][2] = {"HIT", "HOP", 2};
    static uint8_t loaded;
    HeroModelBank[283].model = &loaded;
    struct Case {
        std::vector<uint8_t> made;
        int32_t jump_anim, jump_first, jump_count;
        const char *what;
    } cases[] = {
        {anim_file({{"BREATHE", 20}, {"LEAP", 20}, {"HOP", 10}}), 1, 4, 7, "LEAP's frames 2 x 2 to 5 x 2"},
        {anim_file({{"BREATHE", 20}, {"HOP", 10}}), 1, 0, 10, "no LEAP: HOP whole"},
    };
    for (Case &c : cases) {
        Made[1].kinds[0].model = c.made.data();
        Made[1].kinds[0].model_length = (int32_t)c.made.size();
        // Nothing is set beforehand, so the values checked below are those that variant_start
        // fills in.
        ExtraVariant v;
        ASSERT_EQ(variant_start(0, &v, 1), 1) << c.what;
        EXPECT_EQ(v.kind, 0);
        EXPECT_EQ(v.bank_entry, &HeroModelBank[283]);
        EXPECT_EQ(v.anim_count, 12) << c.what;
        EXPECT_EQ(v.made_anim[3], c.jump_anim) << c.what;
        // LEAP:2-5 with 2 subframes covers made frames 4 to 10, both ends included, which makes 7.
        // Without LEAP the next name is used whole, from 0 for 10 frames.
        EXPECT_EQ(v.first[3], c.jump_first) << c.what;
        EXPECT_EQ(v.count[3], c.jump_count) << c.what;
        EXPECT_EQ(v.game_frames[3], 8) << c.what;
        EXPECT_EQ(v.seq_anim[6], c.jump_anim) << c.what << ": the JUMP sequence";
        EXPECT_EQ(v.seq_first[6], c.jump_first) << c.what;
        EXPECT_EQ(v.seq_count[6], c.jump_count) << c.what;
        EXPECT_EQ(v.seq_loop[6], 1) << c.what;
        EXPECT_EQ(v.seq_anim[1], -1) << c.what << ": BREATHE has no @ stand";
        // HOP's index depends on the case: 2 in the file of three animations, 1 in the file of
        // two. The file's length tells them apart.
        const int32_t hop = (int32_t)c.made.size() == 88 + 24 * 3 ? 2 : 1;
        EXPECT_EQ(v.made_anim[6], hop) << c.what << ": HIT plays HOP once";
        EXPECT_EQ(v.count[6], 10) << c.what;
        EXPECT_EQ(v.loop[6], 2) << c.what;
        EXPECT_EQ(v.made_anim[1], 0) << c.what << ": MEDIUM falls back to BREATHE";
        EXPECT_EQ(v.count[1], 20) << c.what;
        EXPECT_EQ(v.made_anim[0], 0) << c.what;
        EXPECT_EQ(v.split[4], 0) << c.what << ": no split on foot";
        EXPECT_EQ(v.height_ratio, 4096) << c.what << ": the made model has no box";
        // A started variant holds two allocated files that belong to the caller here, so they are
        // freed on each pass before v goes away.
        free(v.game_file);
        free(v.made_file);
    }
    HeroModelBank[283].model = nullptr;
    ExtraVariant v;
    EXPECT_EQ(variant_start(0, &v, 1), 0) << "the bank not loaded";
    // The entry still points into the last case's bytes, which end with this test.
    Made[1].kinds[0] = {};
}

// A level whose alternative model table names the same model as the main one for the base hero
// builds one variant; one that names another builds two.
TEST_F(ExtraVariants, AnAlternativeTableOfTheSameModelBuildsOneVariant)
{
    DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
    init_file();
    settings()->extra_heroes = 1;
    PlayerExtra[0] = 1, PlayerBase[0] = 1;
    BonusHave[1] = 1;
    std::vector<uint8_t> made = anim_file({{"BREATHE", 20}, {"HOP", 10}});
    Made[1].kinds[0].model = made.data();
    Made[1].kinds[0].model_length = (int32_t)made.size();
    static uint8_t loaded;
    HeroModelBank[283].model = &loaded;
    static const uint16_t Main[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0};
    // Only entry 1 differs from the main table, and 1 is the base hero. Model 135 is on foot as
    // well, so it is the other model id, not another kind, that calls for a second variant.
    static const uint16_t Other[10] = {0, 135, 2, 3, 4, 5, 6, 7, 8, 0};
    static SubObject part;
    Heroes[0].model_part = &part;
    Heroes[0].model_engine = nullptr;
    struct Case {
        const uint16_t *alternative;
        int32_t variants;
        const char *said;
    } cases[] = {
        {Main, 1, "extra heroes: player 1 is pirate, in hero 1's place: on foot\n"},
        {Other, 2, "extra heroes: player 1 is pirate, in hero 1's place: on foot, on foot\n"},
    };
    for (const Case &c : cases) {
        // The two tables are set directly, as the swap would have left them, so the start can be
        // tested without it.
        ModelsFrom = Main;
        FlagFrom = c.alternative;
        testing::internal::CaptureStdout();
        extra_heroes_start();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(Play[0].variant_count, c.variants) << log;
        EXPECT_NE(log.find(c.said), std::string::npos) << "expected " << c.said << log;
        // Stopping ends the first case's record, so the second start builds its variants from
        // nothing.
        extra_heroes_stop();
    }
    HeroModelBank[283].model = nullptr;
    // The hero, the bank and the made table are globals; clearing them keeps later tests from
    // finding this one's data.
    Heroes[0].model_part = nullptr;
    Made[1].kinds[0] = {};
}

} // namespace
