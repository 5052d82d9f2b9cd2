// The engine and the modes: nothing under game/ outside game/modes/ includes a mode's header
// (the modes hand their rows to the engine's tables instead), and once registered the crate
// mode's rows stand in the places the tables keep for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/hero/herohooks.h"
#include "game/modes/crate/plom.h"
#include "game/objects/nas.h"

namespace {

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
        }
    }
    EXPECT_GE(files, 100) << "expected the engine's sources under game/";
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
        {0x0203, 14, InitCrate, NullProc},         {0x0206, 17, InitCratePickup, PlotPickup},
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

} // namespace
