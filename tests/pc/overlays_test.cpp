// The overlay data sections: the start-up check, restart, overlay loads, code entries and the
// save-state image; and the guard that every mutable global of the game lies in a section.
#include "pc/overlays.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/shell/combo.h"
#include "game/load/dbase.h"
#include "game/shell/fingerprint.h"
#include "game/front/frontscreens.h"
#include "game/front/hub/hub.h"
#include "game/shell/gameinfo.h"
#include "game/level/levelexit.h"
#include "game/load/loader.h"
#include "game/modes/ball/ark.h"
#include "game/modes/crate/plom.h"
#include "game/modes/finalboss/k7z.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/gem/dino.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/keg/chase.h"
#include "game/modes/mallet/bonk.h"
#include "game/modes/pogo/pogo.h"
#include "game/modes/race/race.h"
#include "game/modes/ring/spin.h"
#include "game/modes/tank/tank.h"
#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/level/retry.h"
#include "game/shell/shell.h"
#include "platform/data/archive.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "pc/testrun.h"
#include "sound/sound.h"

namespace {

// The copies are taken once, before any test of the program has changed a game global, as
// start-up takes them before the game runs.
class OverlaysCopied : public testing::Environment {
    void SetUp() override { overlays_init(); }
};
testing::Environment *const Copied = testing::AddGlobalTestEnvironment(new OverlaysCopied);

constexpr int64_t ArenaBytes = 64 << 20;

const OverlaySection &game_record() { return Overlays[OverlayCount - 1]; }

bool inside(const OverlaySection &o, const void *p)
{
    return (const uint8_t *)p >= o.begin && (const uint8_t *)p < o.end;
}

// Every test starts from the first values and a clear arena, and leaves them so.
class OverlaySections : public testing::Test {
protected:
    void SetUp() override { overlays_restart(); }
    void TearDown() override
    {
        overlays_restart();
        Loaded = -1;
    }
};

// The records, in their fixed order, and the placeholder that fills each mode's section so far.
struct RecordCase {
    int32_t entry;
    const void *placeholder;
    const char *name;
};
const RecordCase Records[OverlayCount - 1] = {
    {724, &ArkenPlaceholder, "arken"}, {728, &PlomPlaceholder, "plom"},   {718, &BonkPlaceholder, "bonk"},
    {716, &ChasePlaceholder, "chase"}, {719, &DinoPlaceholder, "dino"},   {721, &HubPlaceholder, "hub"},
    {717, &K7zPlaceholder, "k7z"},     {727, &MokkoPlaceholder, "mokko"}, {725, &PogoPlaceholder, "pogo"},
    {487, &PolarPlaceholder, "polar"}, {723, &RacePlaceholder, "race"},   {720, &SpinPlaceholder, "spin"},
    {726, &TankPlaceholder, "tank"},   {722, &TitlePlaceholder, "title"},
};

TEST_F(OverlaySections, RecordsBracketTheirOwnSectionsAndNothingOfThePcLayer)
{
    for (int32_t i = 0; i < OverlayCount - 1; i++) {
        const OverlaySection &o = Overlays[i];
        EXPECT_EQ(o.entry, Records[i].entry) << "record " << i;
        EXPECT_TRUE(inside(o, Records[i].placeholder)) << "record " << i << ": its placeholder "
                                                       << Records[i].name << " lies outside its range";
        ASSERT_NE(o.pristine, nullptr) << "record " << i;
    }
    EXPECT_EQ(game_record().entry, -1);
    for (int32_t i = 0; i < OverlayCount; i++)
        for (int32_t j = i + 1; j < OverlayCount; j++)
            EXPECT_TRUE(Overlays[i].end <= Overlays[j].begin || Overlays[j].end <= Overlays[i].begin)
                << "records " << i << " and " << j << " overlap";

    struct Sample {
        const char *name;
        const void *at;
    };
    const Sample game[] = {
        {"FrameCount", &FrameCount},       {"GameInfoState", &GameInfoState}, {"Pads", &Pads},
        {"MainHeap", &MainHeap},           {"HeroModelBank", HeroModelBank},  {"LoaderState", &LoaderState},
        {"RandomSeedA", &RandomSeedA},     {"sin_cos_table", sin_cos_table},  {"WarpRooms", WarpRooms},
        {"ProcessControl", &ProcessControl}, {"MusicRequest", &MusicRequest}, {"HubHeroRing", &HubHeroRing},
    };
    for (const Sample &s : game)
        EXPECT_TRUE(inside(game_record(), s.at)) << s.name << " is not in the common game data";

    // What the PC layer owns survives a restart, so it lies in no record; nor does the arena,
    // which is cleared instead.
    const Sample pc[] = {
        {"HeapArena", HeapArena}, {"DatIndex", &DatIndex[0]}, {"FileGroups", FileGroups},
        {"settings", settings()}, {"Vblanks", &Vblanks},      {"StopAt", &StopAt},
        {"Presses", Presses},     {"Overlays", Overlays},   {"Loaded", &Loaded},
    };
    for (const Sample &s : pc)
        for (int32_t i = 0; i < OverlayCount; i++)
            EXPECT_FALSE(inside(Overlays[i], s.at)) << s.name << " lies in record " << i;
}

TEST_F(OverlaySections, RestartPutsTheGameDataBackAndClearsTheArena)
{
    RandomSeedA = 1;
    RandomSeedB = 2;
    Distance = 7;
    FrameCount = 99;
    first_joypad = 3;
    LogLevelLast = 12;
    TestRun.lastMode = 5;
    MusicRequest = 40;
    screen_aspect[0] = 16;
    GameInfoState.LevelNumber = 31;
    Pads[2].buttons = 0x1234;
    WarpRooms[1].gateways[2].flags = 0;
    WarpRooms[1].gateways = nullptr;
    RenderHook = nullptr;
    EngineEntry.heap_start = nullptr;
    HeroModelBank[1].model_file = nullptr;
    MainHeap.first = (MalBlock *)HeapArena;
    HeapArena[0] = 1;
    HeapArena[ArenaBytes / 2] = 2;
    HeapArena[ArenaBytes - 1] = 3;

    overlays_restart();

    struct Value {
        const char *name;
        int64_t got, expected;
    };
    const Value values[] = {
        {"RandomSeedA", RandomSeedA, 0x00C587C1},
        {"RandomSeedB", RandomSeedB, 0x0573CEC9},
        {"Distance", Distance, 1000},
        {"FrameCount", FrameCount, 0},
        {"first_joypad", first_joypad, -1},
        {"LogLevelLast", LogLevelLast, -1},
        {"TestRun.lastMode", TestRun.lastMode, -1},
        {"MusicRequest", MusicRequest, -1},
        {"screen_aspect[0]", screen_aspect[0], 4},
        {"GameInfoState.LevelNumber", GameInfoState.LevelNumber, 0},
        {"Pads[2].buttons", (int64_t)Pads[2].buttons, 0},
        {"WarpRooms[1].hub_level", WarpRooms[1].hub_level, 34},
        {"WarpRooms[1].gateways[2].level", WarpRooms[1].gateways[2].level, 11},
        {"WarpRooms[1].gateways[2].flags", WarpRooms[1].gateways[2].flags, 3},
    };
    for (const Value &v : values)
        EXPECT_EQ(v.got, v.expected) << v.name << ": expected " << v.expected << ", got " << v.got;

    // Addresses filled before the game ran come back too.
    EXPECT_EQ((void *)RenderHook, (void *)RenderGameScene);
    EXPECT_EQ(EngineEntry.heap_start, (void *)(HeapArena + MAL_MAIN_START));
    EXPECT_EQ(HeroModelBank[0].model_file, nullptr);
    ASSERT_NE(HeroModelBank[1].model_file, nullptr);
    EXPECT_EQ(HeroModelBank[1].model_file, HeroModelBank[1].texture_file + 1)
        << "the model is the file after its textures";
    EXPECT_EQ(MainHeap.first, nullptr);

    int64_t nonzero = 0;
    for (int64_t i = 0; i < ArenaBytes; i++)
        nonzero += HeapArena[i] != 0;
    EXPECT_EQ(nonzero, 0) << "bytes of the arena left after the restart";
}

TEST_F(OverlaySections, LoadPutsBackOnlyThatOverlaysDataAndSetsLoaded)
{
    for (int32_t r = 0; r < OverlayCount - 1; r++) {
        SCOPED_TRACE(Records[r].name);
        for (int32_t i = 0; i < OverlayCount - 1; i++)
            memset(Overlays[i].begin, 0xAB, (size_t)(Overlays[i].end - Overlays[i].begin));
        RandomSeedA = 1;

        overlay_load(&DatIndex[Records[r].entry]);

        EXPECT_EQ(overlay_loaded(), Records[r].entry);
        for (int32_t i = 0; i < OverlayCount - 1; i++) {
            const OverlaySection &o = Overlays[i];
            size_t n = (size_t)(o.end - o.begin);
            if (i == r) {
                EXPECT_EQ(memcmp(o.begin, o.pristine, n), 0) << "record " << i << " is not back";
                EXPECT_STREQ(((const OverlayPlaceholder *)Records[i].placeholder)->name, Records[i].name);
            } else {
                EXPECT_EQ(o.begin[0], 0xAB) << "record " << i << " was put back too";
                EXPECT_EQ(o.begin[n - 1], 0xAB) << "record " << i << " was put back too";
            }
        }
        EXPECT_EQ(RandomSeedA, 1u) << "the common game data was put back by an overlay load";
    }
}

TEST_F(OverlaySections, LoadOfAnEntryWithoutARecordOnlySetsLoaded)
{
    memset(Overlays[0].begin, 0xAB, (size_t)(Overlays[0].end - Overlays[0].begin));
    RandomSeedA = 1;
    overlay_load(&DatIndex[5]);
    EXPECT_EQ(overlay_loaded(), 5);
    EXPECT_EQ(Overlays[0].begin[0], 0xAB);
    EXPECT_EQ(RandomSeedA, 1u);

    // Not a row of the table: nothing at all.
    DatEntry elsewhere{};
    overlay_load(&elsewhere);
    overlay_load(nullptr);
    overlay_load((const DatEntry *)((const uint8_t *)&DatIndex[724] + 1));
    EXPECT_EQ(overlay_loaded(), 5);
    EXPECT_EQ(Overlays[0].begin[0], 0xAB);
}

TEST(OverlayCode, EntriesOfProgramCode)
{
    const struct {
        int32_t entry, expected;
    } cases[] = {
        {991, 1}, {-1, 1}, {724, 1}, {487, 1}, {716, 1}, {728, 1}, {722, 1},
        {0, 0},   {715, 0}, {729, 0}, {990, 0}, {992, 0}, {486, 0}, {-2, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(overlay_is_code(c.entry), c.expected)
            << "entry " << c.entry << ": expected " << c.expected << ", got " << overlay_is_code(c.entry);
}

TEST_F(OverlaySections, StateImageGivesBackEverySectionAndTheArena)
{
    int64_t data = 0;
    for (const OverlaySection &o : Overlays)
        data += o.end - o.begin;
    ASSERT_EQ(overlays_state_size(), data + ArenaBytes);

    RandomSeedA = 0x11223344;
    FrameCount = 77;
    memset(Overlays[4].begin, 0x5A, (size_t)(Overlays[4].end - Overlays[4].begin));
    for (int64_t i = 0; i < ArenaBytes; i += 4093)
        HeapArena[i] = (uint8_t)(i / 4093 + 1);
    HeapArena[ArenaBytes - 1] = 0xEE;
    Loaded = 724;

    std::vector<uint8_t> image((size_t)overlays_state_size());
    overlays_state_save(image.data());

    // Record order, one after the other, then the arena.
    EXPECT_STREQ((const char *)image.data() + ((const uint8_t *)&ArkenPlaceholder - Overlays[0].begin), "arken");
    EXPECT_EQ(image[(size_t)(data + 4093)], 2);
    EXPECT_EQ(image.back(), 0xEE);

    std::vector<uint8_t> mode(Overlays[4].begin, Overlays[4].end);
    std::vector<uint8_t> game(game_record().begin, game_record().end);
    std::vector<uint8_t> arena(HeapArena, HeapArena + ArenaBytes);

    overlays_restart();
    RandomSeedA = 5;
    HeapArena[12] = 9;
    Loaded = 487;

    overlays_state_load(image.data());

    EXPECT_EQ(RandomSeedA, 0x11223344u);
    EXPECT_EQ(FrameCount, 77);
    EXPECT_TRUE(std::equal(mode.begin(), mode.end(), Overlays[4].begin)) << "the gem mode's data differs";
    EXPECT_TRUE(std::equal(game.begin(), game.end(), game_record().begin)) << "the common game data differs";
    EXPECT_EQ(memcmp(arena.data(), HeapArena, (size_t)ArenaBytes), 0) << "the arena differs";
    EXPECT_EQ(Loaded, 487) << "Loaded is not part of the image";
}

using OverlaySectionsDeathTest = OverlaySections;

TEST_F(OverlaySectionsDeathTest, StartUpRefusesARecordWithoutItsOwnSection)
{
    // The keg mode's markers: none at all, or next to each other with nothing between.
    EXPECT_DEATH(
        {
            Overlays[3].begin = nullptr;
            overlays_init();
        },
        "^overlay 716: its data has no section of its own \\(ovlsection.h\\), so it can't be put back: a GCC "
        "build doesn't play\n");
    EXPECT_DEATH(
        {
            Overlays[9].end = Overlays[9].begin + 8;
            overlays_init();
        },
        "^overlay 487: its data has no section of its own");
}

// The guard: every object of the game's libraries keeps its mutable data in an overlay section.
// A global defined without OVL_GAME (or OVL_MODE) would survive a restart and stay out of save
// states, which nothing else would notice; the symbol tables show it.

// Left outside on purpose, each with its reason (library null: in any of them).
struct Outside {
    const char *library, *name;
    const char *objects = nullptr; // with no name: every symbol of the objects named so
};
const Outside Allowed[] = {
    // The 64 MiB arena: a restart clears it rather than copying 64 MiB back.
    {nullptr, "HeapArena"},
    // The tests' call trace, not game state: it must survive a restart so that a test can
    // follow calls across one.
    {nullptr, "CallTrace"},
    // The renderer's own state is the PC layer's, which a restart keeps (as it keeps the
    // window): --draw-every and --no-draw are set once at start-up, before the restart point ...
    {"render/libzp_render.a", "DrawEvery"},
    {"render/libzp_render.a", "GfxUnseen"},
    // ... and the screenshots asked of the renderer are its record, not the game's.
    {"render/libzp_render.a", "GfxShotsAsked"},
    {"render/libzp_render.a", "GfxLastShot"},
    // The copy of the background picture is the PC layer's own memory: it only grows, and a
    // restart keeps it (the background it shows, BackPixels, is game state).
    {"render/libzp_render.a", "PictureBuffer"},
    {"render/libzp_render.a", "PictureCapacity"},
    // The menu models' language variants are malloc's memory: putting the section back at a
    // restart would lose them. The records rebuild themselves after one (a new pool layout).
    {"render/libzp_render.a", "HeardModels"},
    // The sand field's buffers are malloc's memory too: their addresses are kept outside the
    // game data so that a restart, which puts the field state back, doesn't lose them.
    {"render/libzp_render.a", "(anonymous namespace)::SandHeld"},
    // The renderer's record of what the draw bridge handed it (triangles, marks, clips, the
    // texture makers' requests, its switches): the renderer's own state, which tests read.
    {"render/libzp_render.a", "GfxTris"},
    {"render/libzp_render.a", "GfxNumTris"},
    {"render/libzp_render.a", "GfxShown"},
    {"render/libzp_render.a", "GfxNumShown"},
    {"render/libzp_render.a", "GfxClips"},
    {"render/libzp_render.a", "GfxNumClips"},
    {"render/libzp_render.a", "GfxCurClip"},
    {"render/libzp_render.a", "GfxDepth"},
    {"render/libzp_render.a", "GfxClearPending"},
    {"render/libzp_render.a", "GfxClearRGB"},
    {"render/libzp_render.a", "GfxScreenW"},
    {"render/libzp_render.a", "GfxScreenH"},
    {"render/libzp_render.a", "GfxStepsEnded"},
    {"render/libzp_render.a", "GfxSettings"},
    {"render/libzp_render.a", "GfxTexturesForgotten"},
    {"render/libzp_render.a", "MarkObject"},
    {"render/libzp_render.a", "MarkOwner"},
    {"render/libzp_render.a", "MarkFace"},
    {"render/libzp_render.a", "(anonymous namespace)::Made"},
    {"render/libzp_render.a", "(anonymous namespace)::NumMade"},
    {"render/libzp_render.a", "(anonymous namespace)::Slots"},
    // The GPU renderer (its device, targets, frame lists, pacing) is the PC layer's, kept across a
    // restart as the window is; so is the texture atlas, the renderer's memory: a restart keeps it
    // and only forgets the ids.
    {"render/libzp_render.a", nullptr, "gpu_"},
    {"render/libzp_render.a", nullptr, "atlas"},
    // ... and so are the texture packs' dump folder, given once on the command line.
    {"render/libzp_render.a", nullptr, "texpack"},
    // The sound engine and its mix are the PC layer's (the game's sound interface beside them in
    // the library is the game's): a restart restarts the engine rather than copying it back, and
    // save states take its own snapshot.
    {"sound/libzp_sound.a", nullptr, "engine"},
    {"sound/libzp_sound.a", nullptr, "mix"},
};

// The game's libraries: the engine, menus and modes, the launcher pages (the program's, with
// their state in the titles overlay), and the game sides of the drawing layer and the sound
// interface.
const char *const GameLibraries[] = {
    "game/core/libzp_core.a",
    "game/libzp_game.a",
    "game/front/libzp_front.a",
    "pc/launcher/libzp_launcher.a",
    "game/modes/ball/libzp_mode_ball.a",
    "game/modes/crate/libzp_mode_crate.a",
    "game/modes/mallet/libzp_mode_mallet.a",
    "game/modes/keg/libzp_mode_keg.a",
    "game/modes/gem/libzp_mode_gem.a",
    "game/modes/finalboss/libzp_mode_finalboss.a",
    "game/modes/firstboss/libzp_mode_firstboss.a",
    "game/modes/pogo/libzp_mode_pogo.a",
    "game/modes/icepush/libzp_mode_icepush.a",
    "game/modes/race/libzp_mode_race.a",
    "game/modes/ring/libzp_mode_ring.a",
    "game/modes/tank/libzp_mode_tank.a",
    "render/libzp_render.a",
    "sound/libzp_sound.a",
};

// The PC layer's libraries: nothing of theirs may lie in a section, or a restart would undo it.
const char *const PcLibraries[] = {
    "pc/libzp_pc.a",
    "platform/libzp_data.a",
};

const char *const SectionNames[OverlayCount] = {
    "ovarken", "ovplom", "ovbonk", "ovchase", "ovdino", "ovhub", "ovk7z", "ovmokko",
    "ovpogo",  "ovpolar", "ovrace", "ovspin", "ovtank", "ovtitle", "ovgame",
};

bool is_section(const std::string &name)
{
    for (const char *s : SectionNames)
        if (name == s)
            return true;
    return false;
}

std::string trim(const std::string &s)
{
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

struct DataSymbol {
    std::string object, name, section;
};

// The defined data symbols of a static library, by member: nm's System V table gives each
// symbol's section. Returns 0 when nm couldn't be run.
int data_symbols(const std::string &library, std::vector<DataSymbol> *out)
{
    std::string command = "nm --defined-only --format=sysv -C '" + library + "' 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return 0;
    std::string object;
    char line[4096];
    while (fgets(line, sizeof line, pipe)) {
        std::string l(line);
        if (!l.empty() && l.back() == '\n')
            l.pop_back();
        if (l.rfind("Symbols from ", 0) == 0) {
            size_t open = l.rfind('['), close = l.rfind(']');
            object = (open != std::string::npos && close > open) ? l.substr(open + 1, close - open - 1) : l;
            continue;
        }
        // Name|Value|Class|Type|Size|Line|Section, read from the right: a name may hold '|'.
        std::vector<std::string> field;
        size_t end = l.size();
        for (int i = 0; i < 6; i++) {
            size_t bar = l.rfind('|', end ? end - 1 : 0);
            if (bar == std::string::npos || end == 0)
                break;
            field.push_back(trim(l.substr(bar + 1, end - bar - 1)));
            end = bar;
        }
        if (field.size() != 6)
            continue;
        std::string name = trim(l.substr(0, end)), section = field[0], cls = field[4];
        // The assembler's own labels (string literals, the sanitizers' records) start with a dot;
        // the address sanitizer's one-definition markers are its own, not the game's.
        if (name.empty() || name[0] == '.' || name.rfind("__odr_asan", 0) == 0)
            continue;
        if (cls.size() != 1 || !strchr("dDbBCuvV", cls[0]))
            continue;
        out->push_back({object, name, section});
    }
    return pclose(pipe) == 0;
}

std::string library_path(const char *library)
{
    return std::string(ZP_BINARY_DIR) + "/" + library;
}

TEST(OverlayGuard, EveryMutableGlobalOfTheGameIsInASection)
{
    for (const char *library : GameLibraries) {
        SCOPED_TRACE(library);
        std::vector<DataSymbol> symbols;
        ASSERT_TRUE(data_symbols(library_path(library), &symbols)) << "nm couldn't read " << library;
        for (const DataSymbol &s : symbols) {
            // Constant tables holding addresses sit in .data.rel.ro: read-only once relocated.
            if (is_section(s.section) || s.section.rfind(".data.rel.ro", 0) == 0)
                continue;
            bool allowed = false;
            for (const Outside &a : Allowed)
                allowed = allowed || ((!a.library || std::strcmp(a.library, library) == 0) &&
                                      (a.name ? s.name == a.name : s.object.rfind(a.objects, 0) == 0));
            EXPECT_TRUE(allowed) << s.object << ": " << s.name << " is in " << s.section
                                 << ", outside the overlay sections: define it with OVL_GAME, or with its "
                                    "overlay's OVL_MODE (game/core/ovlsection.h)";
        }
    }
}

TEST(OverlayGuard, NothingOfThePcLayerIsInASection)
{
    for (const char *library : PcLibraries) {
        SCOPED_TRACE(library);
        std::vector<DataSymbol> symbols;
        ASSERT_TRUE(data_symbols(library_path(library), &symbols)) << "nm couldn't read " << library;
        for (const DataSymbol &s : symbols)
            EXPECT_FALSE(is_section(s.section))
                << s.object << ": " << s.name << " is in " << s.section
                << ", but the PC layer's state survives restarts";
    }

    // The reader sees what lies outside: the vertical-blank count is the platform's.
    std::vector<DataSymbol> symbols;
    ASSERT_TRUE(data_symbols(library_path("platform/libzp_data.a"), &symbols));
    bool seen = false;
    for (const DataSymbol &s : symbols)
        seen = seen || (s.name == "Vblanks" && s.section == ".bss");
    EXPECT_TRUE(seen) << "the symbol reader found no Vblanks in .bss among " << symbols.size() << " symbols";
}

// The sections of a linked program, from its section headers; an empty section has none.
std::vector<std::string> program_sections(const std::string &program)
{
    std::vector<std::string> names;
    std::string command = "objdump -h '" + program + "' 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return names;
    char line[1024], name[256];
    unsigned index;
    while (fgets(line, sizeof line, pipe))
        if (sscanf(line, " %u %255s", &index, name) == 2)
            names.push_back(name);
    pclose(pipe);
    return names;
}

TEST(OverlayGuard, TheProgramHasEverySection)
{
    // The game, and this test program, which is linked from the same libraries.
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    for (const std::string &program : {std::string(ZP_BINARY_DIR "/zibboplom"), std::string(self)}) {
        std::vector<std::string> names = program_sections(program);
        for (const char *s : SectionNames)
            EXPECT_TRUE(std::find(names.begin(), names.end(), s) != names.end()) << program << " has no section " << s;
    }
}

} // namespace
