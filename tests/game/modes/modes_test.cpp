// The engine and the modes: nothing under game/ outside game/modes/ includes a mode's header or
// names a mode's set-up, records or actions (the modes hand their rows to the engine's tables
// instead), and once registered the crate
// mode's rows stand in the places the tables keep for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <cstring>
#include <fstream>
#include <string>

#include "game/hero/herohooks.h"
#include "game/front/frontscreens.h"
#include "game/hero/herolevels.h"
#include "game/level/levelload.h"
#include "game/modes/modes.h"
#include "game/level_fixture.h"
#include "game/modes/crate/plom.h"
#include "game/modes/firstboss/mokko.h"
#include "game/objects/nas.h"
#include "pc/overlays.h"

namespace {

// The line names the identifier (not only a longer one that starts or ends with it).
bool names(const std::string &line, const std::string &name)
{
    auto ident = [](char c) { return std::isalnum((unsigned char)c) || c == '_'; };
    for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
        const bool before = at > 0 && ident(line[at - 1]);
        const bool after = at + name.size() < line.size() && ident(line[at + name.size()]);
        if (!before && !after)
            return true;
    }
    return false;
}

TEST(ModeLayering, TheEngineIncludesNoModesHeader)
{
    namespace fs = std::filesystem;
    const fs::path game = fs::path(ZP_SOURCE_DIR) / "game";
    const fs::path modes = game / "modes";
    int files = 0;
    for (const auto &f : fs::recursive_directory_iterator(game)) {
        const std::string ext = f.path().extension().string();
        if (!f.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".inc"))
            continue;
        const fs::path rel = f.path().lexically_relative(modes);
        if (!rel.empty() && *rel.begin() != "..")
            continue; // the modes' own files
        std::ifstream in(f.path());
        ASSERT_TRUE(in.good()) << f.path();
        files++;
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("#include", 0) == 0) {
                EXPECT_EQ(line.find("game/modes/"), std::string::npos)
                    << f.path().lexically_relative(game) << " includes " << line;
            }
            // Nor does it name a mode's set-up or its records (the arena rows take them from
            // the modes at start-up).
            for (const char *name : {"PLOMSetUp", "PLOM_PREMAP", "plom_shell_info", "MOKKOSetUp", "TA_SetUp",
                                     "POGOSetUp", "AR_SetUp", "POLARSetUp", "RACESetUp", "SPINSetUp", "DINOSetUp",
                                     "BONKSetUp", "K7ZSetUp", "CHASESetUp", "SetPlomHeroHit", "PlomHeroWinner",
                                     "InitCrate", "PlotCrate", "PlotPickup", "TankHudWeapons", "QXVSparkFxDef",
                                     "ovl_arkenoid", "ovl_plom", "ovl_bonk", "ovl_chase", "ovl_dino", "ovl_k7z",
                                     "ovl_mokko", "ovl_pogo", "ovl_polar", "ovl_race", "ovl_spin", "ovl_tank",
                                     "ArkenPlaceholder", "PlomPlaceholder", "TankPlaceholder", "K7zPlaceholder"}) {
                EXPECT_FALSE(names(line, name)) << f.path().lexically_relative(game) << " names " << name << ": "
                                                << line;
            }
        }
    }
    EXPECT_GE(files, 100) << "expected the engine's sources under game/";
}

// Each level's own rules in the common hero and panel code, as its mode hands them over: the music
// that speeds up near the end, the health that decides a round nobody finished, the boss that
// holds a drawn round, the health bar's scale and the power bar.
TEST(ModeRegistry, EveryLevelHasItsModesRules)
{
    constexpr uint32_t T = HERO_LEVEL_TEMPO, H = HERO_LEVEL_HEALTH_DECIDES, B = HERO_LEVEL_BOSS_HOLDS,
                       D3 = HERO_LEVEL_HEALTH_THIRDS, D8 = HERO_LEVEL_HEALTH_EIGHTHS, P = HERO_LEVEL_POWER_BAR;
    const uint32_t Expected[45] = {
        T | H, T | H, T | H, T | H,                 // 0..3 crate
        B,                                          // 4 first boss
        T | H | D3, T | H | D3, T | H | D3, T | H | D3, // 5..8 tank
        B | D3,                                     // 9 the tank boss
        0, 0, 0, 0,                                 // 10..13 pogo
        T, T, T, T,                                 // 14..17 ball
        T | H | P, T | H | P, T | H | P, T | H | P, // 18..21 ice push
        P,                                          // 22 the ice-push boss
        P, P, P, P,                                 // 23..26 race
        0, 0, 0,                                    // 27..29 ring, gem, mallet
        T | H,                                      // 30 keg
        D8,                                         // 31 final boss
        H,                                          // 32 the tie breaker
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,            // 33..43 hub rooms and titles
        0,                                          // 44 the adventure's ice-push level
    };
    for (int32_t level = 0; level < 45; level++)
        EXPECT_EQ(hero_level_rules(level), Expected[level])
            << "level " << level << ": expected rules " << Expected[level] << ", got " << hero_level_rules(level);
    EXPECT_EQ(hero_level_rules(-1), 0u);
    EXPECT_EQ(hero_level_rules(64), 0u);
}

// The crate mode's object types keep the rows the table gives them (an object's row index goes
// into the state fingerprint), with the mode's functions, and its actions rows 12 to 20.
TEST(ModeRegistry, TheCrateModesRowsAreInTheirPlaces)
{
    ASTTable = EngineASTTable;
    ASTCount = AST_TABLE_ROWS;
    const struct {
        uint32_t type;
        int32_t row;
        NasFn init, update;
    } types[] = {
        {0x0201, 12, InitCrate, PlotCrate},        {0x0202, 13, NullProc, PlotCrate},
        {0x0203, 14, InitCrate, PlotMKCrate},      {0x0204, 15, NullProc, PlotMKCrate},         {0x0206, 17, InitCratePickup, PlotPickup},
        {0x020A, 20, InitAnvilPickup, PlotPickup}, {0x1101, 22, InitSnowGlint, PlotSnowGlint},
        {0x1105, 26, InitPlomShox, PlotPlomShox},  {0x1108, 29, InitBoing, PlotBoing},
    };
    for (const auto &t : types) {
        EXPECT_EQ(nas_find_type(t.type), t.row) << std::hex << "type " << t.type;
        EXPECT_TRUE(EngineASTTable[t.row].init == t.init && EngineASTTable[t.row].update == t.update)
            << std::hex << "type " << t.type;
    }
    EXPECT_TRUE(HeroActionTable[HERO_ACT_CRATE_HIT].enter == SetPlomHeroHit);
    EXPECT_TRUE(HeroActionTable[HERO_ACT_CRATE_WINNER].frame == PlomHeroWinner);
    EXPECT_TRUE(HeroActionTable[18].enter == SetPlomHeroBigWeight) << "the anvil's action 18";
}

// Once the modes are registered every row of the arena definitions places its level, and each
// mode kind's rows (the kind and its own levels) share the mode's records and set-up.
TEST(ModeRegistry, EveryArenaRowHasItsModesRecordsAndSetUp)
{
    const struct {
        uint16_t key;
        const PreLoadRecord *preload;
        const PrimCounts *config;
        void (*setup)();
    } rows[] = {
        {260, &PLOM_PREMAP, &plom_shell_info, PLOMSetUp},        {1, &PLOM_PREMAP, &plom_shell_info, PLOMSetUp},
        {3, &PLOM_PREMAP, &plom_shell_info, PLOMSetUp},          {261, &MOKKO_PREMAP, &mokko_shell_info, MOKKOSetUp},
        {265, &POLAR_PREMAP, &polar_shell_info, POLARSetUp},     {18, &POLAR_PREMAP, &polar_shell_info_b, POLARSetUp},
        {25, &RACE_PREMAP, &race_shell_info, RACESetUp},         {269, &CHASE_PREMAP, &chase_shell_info, CHASESetUp},
        {257, &TITLES_PREMAP, &titles_shell_info, TitlesSetUp},
    };
    for (const auto &r : rows) {
        const ArenaDef *found = nullptr;
        for (const ArenaDef *a = DefaultArenaDef; a->key != ARENA_END_KEY && !found; a++)
            if (a->key == r.key)
                found = a;
        ASSERT_NE(found, nullptr) << "key " << r.key;
        EXPECT_TRUE(found->preload == r.preload && found->config == r.config && found->setup == r.setup)
            << "key " << r.key;
    }
    int rows_in_all = 0;
    for (const ArenaDef *a = DefaultArenaDef; a->key != ARENA_END_KEY; a++, rows_in_all++)
        EXPECT_TRUE(a->preload && a->setup) << "key " << a->key << " can't be placed";
    EXPECT_EQ(rows_in_all, 22);
}

// A mode's part goes into every row of its key and no other.
TEST(ModeRegistry, ArenaRowsTakeTheirModesPartByKey)
{
    ArenaDef saved[23];
    std::memcpy((void *)saved, DefaultArenaDef, sizeof saved);
    EXPECT_EQ(arena_register_mode(266, &PLOM_PREMAP, nullptr, PLOMSetUp), 1) << "the race kind has one row";
    EXPECT_EQ(arena_register_mode(260, &RACE_PREMAP, &race_shell_info, RACESetUp), 1);
    EXPECT_EQ(arena_register_mode(999, &RACE_PREMAP, nullptr, RACESetUp), 0) << "the end row is no row";
    EXPECT_EQ(arena_register_mode(4, &RACE_PREMAP, nullptr, RACESetUp), 0) << "level 4 goes by its kind";
    for (int i = 0; i < 23; i++) {
        const ArenaDef &a = DefaultArenaDef[i], &b = saved[i];
        if (a.key == 266) {
            EXPECT_TRUE(a.preload == &PLOM_PREMAP && a.config == nullptr && a.setup == PLOMSetUp);
        } else if (a.key == 260) {
            EXPECT_TRUE(a.preload == &RACE_PREMAP && a.setup == RACESetUp);
        } else {
            EXPECT_TRUE(a.preload == b.preload && a.config == b.config && a.setup == b.setup) << "key " << a.key;
        }
    }
    std::memcpy((void *)DefaultArenaDef, saved, sizeof saved);
}

// Every mode's levels go through the one level fixture: a level of each kind is loaded from
// the test archive stage by stage, runs with its four heroes, is decided and is left for the
// titles (level 40).
struct ModeLevels : leveltest::ModeLevel {};

TEST_F(ModeLevels, ALevelOfEachModeLoadsRunsIsDecidedAndLeft)
{
    const struct {
        int16_t level;
        const char *mode;
    } levels[] = {
        {0, "crate"},  {32, "crate tie-breaker"}, {4, "first boss"}, {5, "tank"}, {10, "pogo"},
        {14, "ball"},  {18, "ice push"},          {23, "race"},      {27, "ring"}, {28, "gem"},
        {29, "mallet"}, {30, "keg"},              {31, "final boss"},
    };
    for (const auto &l : levels) {
        SCOPED_TRACE(std::string(l.mode) + " level " + std::to_string(l.level));
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(load(l.level));
        EXPECT_EQ(GameInfoState.LevelNumber, l.level);
        int heroes = 0;
        for (int h = 0; h < 4; h++)
            heroes += Heroes[h].model_engine != nullptr;
        EXPECT_GE(heroes, 2) << "the level's heroes";
        run(30);
        decide(40);
        EXPECT_TRUE(leave(40)) << "the level was never left";
    }
}

// A restart puts the common game data back from the copy start-up took after the modes
// registered: the rows are still there afterwards, and the crate level loads and runs again.
struct ModeRestart : leveltest::ModeLevel {};

TEST_F(ModeRestart, TheRowsOutliveARestart)
{
    load(0);
    run(20);
    overlays_restart();
    ASTTable = EngineASTTable;
    ASTCount = AST_TABLE_ROWS;
    const struct {
        uint32_t type;
        NasFn init, update;
    } types[] = {
        {0x0201, InitCrate, PlotCrate}, {0x0206, InitCratePickup, PlotPickup}, {0x1101, InitSnowGlint, PlotSnowGlint},
    };
    for (const auto &t : types) {
        const int32_t row = nas_find_type(t.type);
        ASSERT_GT(row, 0) << std::hex << t.type;
        EXPECT_TRUE(EngineASTTable[row].init == t.init && EngineASTTable[row].update == t.update)
            << std::hex << "type " << t.type << " lost its functions in the restart";
    }
    EXPECT_TRUE(HeroActionTable[HERO_ACT_CRATE_HIT].enter == SetPlomHeroHit);
    for (const ArenaDef *a = DefaultArenaDef; a->key != ARENA_END_KEY; a++)
        EXPECT_TRUE(a->preload && a->setup) << "key " << a->key << " lost its mode's part in the restart";
    // And the game goes on from its beginning: the same level again, from the archive.
    ModeLevel::SetUp();
    load(0);
    run(20);
}

} // namespace
