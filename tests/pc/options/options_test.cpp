// The command line: the option table against the program's list of options, the reader's
// results (go on, a tool's exit code, 2 for an unknown option or a missing argument), the
// tools, every value format and NetOpts. Expected values are worked out from the options'
// rules by hand.
#include <SDL3/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "game/shell/gameinfo.h"
#include "options_fixture.h"
#include "platform/data/card.h"

namespace options_test {
namespace {

// --- The table --------------------------------------------------------------------------------

// The program's 108 options with the number of arguments each takes.
const struct {
    const char *name;
    int args;
} kOptions[] = {
    {"--check-router", 0}, {"--check-save", 1}, {"--make-code", 2}, {"--check-sticks", 0},
    {"--prompt-sheet", 1}, {"--check-codes", 0}, {"--version", 0}, {"--check-sdl", 0},
    {"--data", 1}, {"--game", 1}, {"--image", 1}, {"--prepare", 0}, {"--portable", 0},
    {"--saves", 1}, {"--import-card", 1}, {"--pick-card", 1}, {"--pick-export", 1},
    {"--pick-export-europe", 1}, {"--dump-read", 2}, {"--dump-files", 1}, {"--log-files", 0},
    {"--wav", 1}, {"--mods-dir", 1}, {"--mod", 1}, {"--texture-pack", 1}, {"--dump-textures", 1},
    {"--add-hero", 1}, {"--dump-hero", 2}, {"--extra-heroes", 0}, {"--extra-hero", 2},
    {"--window", 2}, {"--render", 2}, {"--fps", 1}, {"--vsync", 1}, {"--antialias", 1},
    {"--upscale", 1}, {"--smooth", 0}, {"--widescreen", 0}, {"--sharp-icons", 0},
    {"--buttons-apart", 0}, {"--draw-every", 1}, {"--depth-clip", 0}, {"--pretend-cap", 1},
    {"--pace-log", 0}, {"--tile", 2}, {"--no-window", 0}, {"--no-draw", 0}, {"--launcher", 0}, {"--no-launcher", 0},
    {"--sound", 0}, {"--no-sound", 0}, {"--game-clock-sound", 0}, {"--skip-intro", 0},
    {"--skip-loading", 0}, {"--cheat-menu", 0}, {"--save-states", 0}, {"--language", 1},
    {"--prompts", 1}, {"--stick-deadzone", 1}, {"--key-bind", 2}, {"--controllers", 1},
    {"--pretend-pads", 1}, {"--mode", 1}, {"--level-flags", 1}, {"--heroes", 4}, {"--points", 4},
    {"--restart-on-play", 0}, {"--frames", 1}, {"--then", 0}, {"--turbo", 0}, {"--shot", 2},
    {"--press", 2}, {"--stick", 3}, {"--macro", 2}, {"--macro-until", 1}, {"--pad-press", 3},
    {"--pad-stick", 4}, {"--pad-unplug", 2}, {"--pad-plug", 2}, {"--key-press", 2}, {"--mouse", 4},
    {"--stall", 2}, {"--bot", 0}, {"--aim", 0}, {"--adventure", 0}, {"--adventure-load", 0},
    {"--adventure-resume", 0}, {"--challenge", 2}, {"--cheats", 1}, {"--boss-beat", 1},
    {"--fingerprints", 1}, {"--check-crash", 0}, {"--host", 1}, {"--join", 1}, {"--replay", 1},
    {"--net-record", 1}, {"--net-joiners", 1}, {"--net-delay", 1}, {"--net-lag", 1},
    {"--net-loss", 1}, {"--net-patience", 1}, {"--net-differ", 1}, {"--net-vanish", 1},
    {"--net-stall", 2}, {"--online-local", 0}, {"--online-port", 1}, {"--online-pretend-router", 1},
    {"--online-pretend-network", 1},
};
const char *const kTools[] = {"--check-router", "--check-save", "--make-code", "--check-sticks",
                              "--prompt-sheet", "--check-codes", "--version", "--check-sdl"};

bool is_tool(const char *name)
{
    for (const char *t : kTools)
        if (std::strcmp(t, name) == 0)
            return true;
    return false;
}

// Every scripted table and switch the reader fills starts empty, and the platform's globals
// are put back afterwards for the other tests of this program.

// An argument that each option takes: "1" for most.
const char *first_argument(const char *option)
{
    const struct {
        const char *option, *value;
    } takes[] = {{"--fps", "30"}, {"--language", "en"}, {"--prompts", "auto"}, {"--tile", "0"}};
    for (const auto &t : takes)
        if (std::strcmp(t.option, option) == 0)
            return t.value;
    return "1";
}

// How many options other than the tools don't read on with all their arguments given.
int options_not_reading_on(Options &t)
{
    int bad = 0;
    for (const auto &o : kOptions) {
        if (is_tool(o.name))
            continue;
        Args args{o.name};
        for (int i = 0; i < o.args; i++)
            args.push_back(i == 0 ? first_argument(o.name) : "1");
        Options::clear();
        if (t.read_uncaptured(args) != -1) {
            std::fprintf(stderr, "%s didn't read on\n", o.name);
            bad++;
        }
    }
    return bad;
}

} // namespace

TEST_F(Options, TableHoldsEveryOptionOnceWithItsArguments)
{
    ASSERT_EQ(sizeof kOptions / sizeof kOptions[0], 108u);
    EXPECT_EQ(NumOptions, 108) << "rows in the table";
    for (const auto &o : kOptions) {
        int rows = 0;
        for (int32_t r = 0; r < NumOptions; r++) {
            if (std::strcmp(OptionTable[r].name, o.name) != 0)
                continue;
            rows++;
            EXPECT_EQ(option_arg_count(OptionTable[r]), o.args)
                << o.name << ": expected " << o.args << " arguments, got \"" << OptionTable[r].args << "\"";
        }
        EXPECT_EQ(rows, 1) << o.name << ": rows in the table";
    }
}

// Each option short of one argument names itself; nothing after it is read.
TEST_F(Options, MissingArgumentNamesItsOption)
{
    for (const auto &o : kOptions) {
        if (o.args == 0)
            continue;
        Args args{o.name};
        for (int i = 1; i < o.args; i++)
            args.push_back("1");
        clear();
        EXPECT_EQ(read(args), 2) << o.name;
        EXPECT_EQ(err, std::string("unknown option ") + o.name + "\n");
        EXPECT_EQ(out, "") << o.name;
    }
}

// With all its arguments every option but the tools reads on. Some options act on other
// modules' process-wide state at once (portable mode, the archive's read log, the mods'
// wishes), so this runs in a child.
TEST_F(Options, EveryOtherOptionReadsOn)
{
    EXPECT_EXIT(std::_Exit(options_not_reading_on(*this)), testing::ExitedWithCode(0), "");
}

// --- The reader's results ---------------------------------------------------------------------

TEST_F(Options, ResultsAndMessages)
{
    const struct {
        const char *name;
        Args args;
        int result;
        const char *out, *err;
    } cases[] = {
        {"nothing", {}, -1, "", ""},
        {"no such option", {"--bogus"}, 2, "", "unknown option --bogus\n"},
        {"a plain word", {"--skip-intro", "game.iso"}, 2, "", "unknown option game.iso\n"},
        {"letter case matters", {"--Version"}, 2, "", "unknown option --Version\n"},
        {"a prefix is no match", {"--vers"}, 2, "", "unknown option --vers\n"},
        {"the last argument is missing", {"--skip-intro", "--window", "800"}, 2, "", "unknown option --window\n"},
        {"a tool ends the reading", {"--version", "--bogus"}, 0, "zibboplom 1.7.1\n", ""},
        {"an error before a tool", {"--bogus", "--version"}, 2, "", "unknown option --bogus\n"},
        {"an option name as an argument", {"--saves", "--version"}, -1, "", ""},
        {"SDL's version", {"--check-sdl"}, 0, nullptr, ""},
    };
    for (const auto &c : cases) {
        clear();
        EXPECT_EQ(read(c.args), c.result) << c.name;
        if (c.out) {
            EXPECT_EQ(out, c.out) << c.name;
        }
        EXPECT_EQ(err, c.err) << c.name;
    }
    EXPECT_EQ(out, "SDL " + std::to_string(SDL_GetVersion()) + "\n");
}

TEST_F(Options, OptionsBeforeAnErrorHaveActed)
{
    EXPECT_EQ(read({"--skip-intro", "--net-lag", "40", "--window", "800"}), 2);
    EXPECT_EQ(Opts.skip_intro, 1);
    EXPECT_EQ(NetOpts.lag, 40);
}

// The online tools: --make-code prints a code (or "none") and ends with 0, --check-codes
// passes and ends with 0, and --check-router with no router here ends with 1.
TEST_F(Options, OnlineTools)
{
    struct Case {
        Args args;
        int code;
        const char *last;
    } cases[] = {{{"--make-code", "10.0.0.2", "1"}, 0, nullptr},
                 {{"--make-code", "10.0.0.2", "9"}, 0, "none"}, // past the code's eight ports
                 {{"--make-code", "10.0.0.256", "0"}, 0, "none"},
                 {{"--check-codes"}, 0, "codes ok"}};
    for (const Case &c : cases) {
        const Args &args = c.args;
        EXPECT_EQ(read(args), c.code) << args[0];
        EXPECT_EQ(err, "") << args[0];
        std::string last = out.substr(0, out.find('\n'));
        if (c.last)
            EXPECT_EQ(last, c.last) << args[0];
        else
            EXPECT_TRUE(last.size() == 9 && last[4] == '-') << args[0] << " said: " << out;
    }
}

// A save file: the slot file's 16-byte header, "ZPSV" first, then one save record.
TEST_F(Options, CheckSave)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("zp-options-" + std::to_string(getpid()));
    fs::create_directories(dir);

    SaveSlot good;
    std::memset(&good, 0, sizeof good);
    InitGameOptions();
    InitGameState(&good.Game);
    good.Game.LevelNumber = 33; // a new game in the first warp room
    std::memcpy(good.HeroChoice, good.Game.HeroChoice, 4);
    std::memcpy(good.CpuPlayers, good.Game.CpuPlayers, 4);
    SaveSlot empty;
    std::memset(&empty, 0, sizeof empty);
    const std::string header("ZPSV\1\0\0\0\x94\1\0\0\0\0\0\0", 16);
    const std::string good_bytes((const char *)&good, sizeof good);

    const struct {
        const char *name;
        std::string bytes; // "-" for no file at all
        int result;
        const char *out;
    } cases[] = {
        {"no file", "-", 1, "save: not a save file\n"},
        {"short of a header", header.substr(0, 15), 1, "save: not a save file\n"},
        {"another magic", "ZPSX" + header.substr(4) + good_bytes, 1, "save: not a save file\n"},
        {"a header alone", header, 1, "save wrong: its size\n"},
        {"a save the game could make", header + good_bytes, 0, "save ok\n"},
        {"one byte short", header + good_bytes.substr(1), 1, "save wrong: its size\n"},
        {"an empty slot's record", header + std::string((const char *)&empty, sizeof empty), 1,
         "save wrong: it's marked empty\n"},
        {"more than the tool reads", header + std::string(2000, 'x'), 1, "save wrong: its size\n"},
        {"a pipe at its name", "|", 1, "save: not a save file\n"},
    };
    for (const auto &c : cases) {
        std::string path = (dir / "slot.sav").string();
        fs::remove(path);
        if (c.bytes == "|")
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); // nothing ever writes to it
        else if (c.bytes != "-") {
            std::FILE *f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
            std::fclose(f);
        }
        EXPECT_EQ(read({"--check-save", path}), c.result) << c.name;
        EXPECT_EQ(out, c.out) << c.name;
        EXPECT_EQ(err, "") << c.name;
    }
    fs::remove_all(dir);
}

// --- Values -------------------------------------------------------------------------------------

TEST_F(Options, DefaultsWithoutOptions)
{
    ASSERT_EQ(read({}), -1);
    const struct {
        const char *what;
        int32_t got, want;
    } numbers[] = {
        {"window_w", Opts.window_w, 0},        {"window_h", Opts.window_h, 0},
        {"render_w", Opts.render_w, -1},       {"render_h", Opts.render_h, -1},
        {"fps", Opts.fps, -1},                 {"vsync", Opts.vsync, -1},
        {"antialias", Opts.antialias, 0},      {"upscale", Opts.upscale, 0},
        {"button_prompts", Opts.button_prompts, -1}, {"language", Opts.language, -1},
        {"stick_deadzone", Opts.stick_deadzone, -1}, {"mode", Opts.mode, -1},
        {"mode_given", Opts.mode_given, 0},    {"challenge", Opts.challenge, -1},
        {"controllers", Opts.controllers, -1}, {"test_run", Opts.test_run, 0},
        {"adventure", Opts.adventure, 0},      {"NumKeyBinds", NumKeyBinds, 0},
        {"ParseEpoch", ParseEpoch, 0},         {"StopAt", StopAt, -1},
        {"net joiners", NetOpts.joiners, 1},   {"net delay", NetOpts.delay, 0},
        {"net lag", NetOpts.lag, 0},           {"net loss", NetOpts.loss, 0},
        {"net patience", NetOpts.patience, 0}, {"net differ", NetOpts.differ, -1},
        {"net vanish", NetOpts.vanish, -1},    {"net stall_step", NetOpts.stall_step, -1},
        {"net stall_ms", NetOpts.stall_ms, 0}, {"net local", NetOpts.local, 0},
        {"net port", NetOpts.port, 0},         {"net pretend_router", NetOpts.pretend_router, 0},
    };
    for (const auto &n : numbers)
        EXPECT_EQ(n.got, n.want) << n.what;
    for (const char *t : {NetOpts.host, NetOpts.join, NetOpts.replay, NetOpts.record, NetOpts.pretend_network,
                          Opts.image, Opts.saves, Opts.dump_read_to, Opts.extra_hero[0], Opts.extra_hero[3]})
        EXPECT_EQ(t, nullptr);
}

// One option's effect on one number.
struct NumberCase {
    Args args;
    const int32_t *field;
    int32_t want;
};

TEST_F(Options, NumberFormatsAndAcceptedValues)
{
    const NumberCase cases[] = {
        // Decimal numbers as atoi reads them.
        {{"--draw-every", "  12abc"}, &Opts.draw_every, 12},
        {{"--draw-every", "+7"}, &Opts.draw_every, 7},
        {{"--net-differ", "-1"}, &NetOpts.differ, -1},
        {{"--boss-beat", "99999999999"}, &Opts.boss_beat, INT32_MAX},
        // HEX as strtol reads base 16.
        {{"--level-flags", "0x28"}, &Opts.level_flags, 0x28},
        {{"--level-flags", "28"}, &Opts.level_flags, 0x28},
        {{"--cheats", "fF"}, &Opts.cheats, 0xFF},
        {{"--cheats", "80000000"}, &Opts.cheats, INT32_MAX},
        // Accepted sets (what else is refused: ValuesOutsideTheirRangeEndTheProgram).
        {{"--fps", "unlimited"}, &Opts.fps, 0},
        {{"--fps", "120"}, &Opts.fps, 120},
        {{"--fps", "0"}, &Opts.fps, 0}, // unlimited, as in the settings file
        {{"--fps", "60", "--fps", "30"}, &Opts.fps, 30},
        {{"--vsync", "0"}, &Opts.vsync, 0},
        {{"--vsync", "1"}, &Opts.vsync, 1},
        {{"--antialias", "8"}, &Opts.antialias, 8},
        {{"--upscale", "4"}, &Opts.upscale, 4},
        {{"--stick-deadzone", "90"}, &Opts.stick_deadzone, 90},
        {{"--stick-deadzone", "0"}, &Opts.stick_deadzone, 0},
        {{"--language", "de"}, &Opts.language, 2},
        {{"--language", "es"}, &Opts.language, 4},
        {{"--language", "it\tx"}, &Opts.language, 3},
        {{"--language", "fr\r\n"}, &Opts.language, 1},
        {{"--prompts", "auto"}, &Opts.button_prompts, 0},
        {{"--prompts", "PlayStation"}, &Opts.button_prompts, 3},
        {{"--prompts", "KEYBOARD"}, &Opts.button_prompts, 6},
        {{"--prompts", "steamdeck"}, &Opts.button_prompts, 5},
        {{"--controllers", "none"}, &Opts.controllers, 0},
        {{"--controllers", "3"}, &Opts.controllers, 3},
        {{"--mode", "5"}, &Opts.mode_given, 1},
        {{"--mode", "-1"}, &Opts.mode_given, 0},
        {{"--mode", "0"}, &Opts.mode, 0},
        {{"--challenge", "12", "3"}, &Opts.challenge, 99},
        {{"--challenge", "12", "3"}, &Opts.adventure, 1},
        {{"--adventure-load"}, &Opts.adventure, 2},
        {{"--adventure-resume"}, &Opts.adventure, 3},
        {{"--adventure-resume", "--adventure"}, &Opts.adventure, 1},
        {{"--extra-hero", "2", "pirate"}, &Opts.extra_heroes, 1},
        {{"--tile", "1", "3"}, &Opts.tile_index, 1},
        {{"--tile", "1", "3"}, &Opts.tile_count, 3},
        {{"--stall", "600", "stall.png"}, &Opts.stall, 600},
        {{"--then", "--boss-beat", "50"}, &Opts.boss_beat, 50}, // plain vblanks, no event key
        {{"--fingerprints", "30"}, &Opts.fingerprints, 30},
        {{"--pretend-pads", "2"}, &Opts.pretend_pads, 2},
        {{"--pretend-cap", "144"}, &Opts.pretend_cap, 144},
    };
    for (const NumberCase &c : cases) {
        clear();
        std::string line;
        for (const std::string &a : c.args)
            line += a + " ";
        ASSERT_EQ(read(c.args), -1) << line;
        EXPECT_EQ(*c.field, c.want) << line;
    }
}

// A number that can't be read at all is refused, naming the option and the value, rather than
// taken as 0 (which "--mode abc" would make level 0); what starts with a number still reads it.
TEST_F(Options, UnreadableNumbersEndTheProgram)
{
    const struct {
        Args args;
        const char *err; // empty: read on
    } cases[] = {
        {{"--mode", "abc"}, "--mode: \"abc\" isn't a number\n"},
        {{"--mode", ""}, "--mode: \"\" isn't a number\n"},
        {{"--mode", "-"}, "--mode: \"-\" isn't a number\n"},
        {{"--mode", " -1"}, ""},
        {{"--draw-every", "x12"}, "--draw-every: \"x12\" isn't a number\n"},
        {{"--fps", "fast"}, "--fps: \"fast\" isn't a number\n"},
        {{"--fps", "unlimited"}, ""},
        {{"--fps", "Unlimited"}, "--fps: \"Unlimited\" isn't a number\n"}, // the word is matched exactly
        {{"--controllers", "all"}, "--controllers: \"all\" isn't a number\n"},
        {{"--controllers", "none"}, ""},
        {{"--window", "800", "tall"}, "--window: \"tall\" isn't a number\n"},
        {{"--render", "wide", "480"}, "--render: \"wide\" isn't a number\n"},
        {{"--heroes", "1", "2", "x", "4"}, "--heroes: \"x\" isn't a number\n"},
        {{"--frames", "soon"}, "--frames: \"soon\" isn't a number\n"},
        {{"--shot", "later", "a.png"}, "--shot: \"later\" isn't a number\n"},
        {{"--shot", "10", "a.png"}, ""},
        {{"--cheats", "zz"}, "--cheats: \"zz\" isn't a number\n"},
        {{"--cheats", "fF"}, ""},
        {{"--level-flags", "0x"}, ""},
        {{"--stick", "10", "7f", "ff"}, ""},
        {{"--stick", "10", "7f", "gg"}, "--stick: \"gg\" isn't a number\n"},
        {{"--pad-stick", "1", "10", "-20", "up"}, "--pad-stick: \"up\" isn't a number\n"},
        {{"--challenge", "level", "3"}, "--challenge: \"level\" isn't a number\n"},
        {{"--net-lag", "none"}, "--net-lag: \"none\" isn't a number\n"},
        {{"--macro", "0", "10:5;20:5"}, ""},
        {{"--make-code", "10.0.0.1", "one"}, "--make-code: \"one\" isn't a number\n"},
    };
    for (const auto &c : cases) {
        clear();
        std::string line;
        for (const std::string &a : c.args)
            line += a + " ";
        EXPECT_EQ(read(c.args), *c.err ? 2 : -1) << line;
        EXPECT_EQ(err, c.err) << line;
        EXPECT_EQ(out, "") << line;
    }
}

// A number that reads but lies outside what its option takes ends the program too, with the
// option and what it takes, rather than being dropped (--fps 45 playing at 30 without a word).
// Each option's lowest and highest value still reads on.
TEST_F(Options, ValuesOutsideTheirRangeEndTheProgram)
{
    const struct {
        Args refused;
        const char *says; // after "OPTION: VALUE isn't allowed: it takes "
        Args edges;       // the option with values it takes: reads on
    } cases[] = {
        {{"--extra-hero", "4", "pirate"}, "0 to 3", {"--extra-hero", "3", "pirate"}},
        {{"--extra-hero", "-1", "pirate"}, "0 to 3", {"--extra-hero", "0", "pirate"}},
        {{"--window", "800", "0"}, "1 to 16384", {"--window", "1", "16384"}},
        {{"--window", "-800", "600"}, "1 to 16384", {"--window", "16384", "1"}},
        {{"--render", "-5", "5"}, "0 to 16384", {"--render", "0", "16384"}},
        {{"--render", "640", "16385"}, "0 to 16384", {"--render", "16384", "0"}},
        {{"--fps", "45"}, "0, 30, 60, 120 or unlimited", {"--fps", "60"}},
        {{"--fps", "-5"}, "0, 30, 60, 120 or unlimited", {"--fps", "0"}},
        {{"--vsync", "7"}, "0 to 1", {"--vsync", "1"}},
        {{"--antialias", "3"}, "1, 2, 4 or 8", {"--antialias", "1"}},
        {{"--upscale", "3"}, "1, 2 or 4", {"--upscale", "2"}},
        {{"--draw-every", "101"}, "0 to 100", {"--draw-every", "100"}},
        {{"--pretend-cap", "-1"}, "0 to 1000", {"--pretend-cap", "1000"}},
        {{"--tile", "64", "64"}, "0 to 63", {"--tile", "63", "64"}},
        {{"--tile", "0", "0"}, "1 to 64", {"--tile", "0", "1"}},
        {{"--stick-deadzone", "91"}, "0 to 90", {"--stick-deadzone", "90"}},
        {{"--stick-deadzone", "-1"}, "0 to 90", {"--stick-deadzone", "0"}},
        {{"--controllers", "17"}, "0 to 16 or none", {"--controllers", "16"}},
        {{"--pretend-pads", "5"}, "0 to 4", {"--pretend-pads", "4"}},
        {{"--mode", "-2"}, "-1 to 2147483647", {"--mode", "-1"}},
        {{"--level-flags", "10000"}, "0 to FFFF", {"--level-flags", "FFFF"}},
        {{"--heroes", "1", "9", "0", "8"}, "0 to 8", {"--heroes", "0", "8", "1", "2"}},
        {{"--points", "0", "255", "256", "1"}, "-1 to 255", {"--points", "-1", "255", "0", "1"}},
        {{"--frames", "100000000"}, "0 to 99999999", {"--frames", "99999999"}},
        {{"--shot", "-1", "a.png"}, "0 to 99999999", {"--shot", "0", "a.png"}},
        {{"--press", "10", "10000"}, "0 to FFFF", {"--press", "99999999", "FFFF"}},
        {{"--stick", "10", "7f", "1FF"}, "0 to FF", {"--stick", "10", "0", "FF"}},
        {{"--stick", "10", "-1", "80"}, "0 to FF", {"--stick", "0", "FF", "0"}},
        {{"--macro", "100000000", "10:5"}, "0 to 99999999", {"--macro", "99999999", "10:5"}},
        {{"--macro-until", "-1"}, "0 to 99999999", {"--macro-until", "0"}},
        {{"--pad-press", "0", "1", "10"}, "1 to 4", {"--pad-press", "4", "1", "FFFF"}},
        {{"--pad-press", "1", "1", "10000"}, "0 to FFFF", {"--pad-press", "1", "0", "0"}},
        {{"--pad-stick", "1", "100", "150", "-150"}, "-100 to 100", {"--pad-stick", "1", "100", "100", "-100"}},
        {{"--pad-stick", "5", "1", "0", "0"}, "1 to 4", {"--pad-stick", "4", "1", "0", "0"}},
        {{"--pad-unplug", "5", "1"}, "1 to 4", {"--pad-unplug", "1", "1"}},
        {{"--pad-plug", "1", "-1"}, "0 to 99999999", {"--pad-plug", "4", "99999999"}},
        {{"--key-press", "-5", "A"}, "0 to 99999999", {"--key-press", "0", "A"}},
        {{"--mouse", "1", "-16385", "5", "click"}, "-16384 to 16384", {"--mouse", "1", "16384", "-16384", "click"}},
        {{"--stall", "-1", "s.png"}, "0 to 99999999", {"--stall", "0", "s.png"}},
        {{"--challenge", "45", "3"}, "0 to 44", {"--challenge", "44", "7"}},
        {{"--challenge", "12", "8"}, "0 to 7", {"--challenge", "0", "0"}},
        {{"--cheats", "-1"}, "0 to 7FFFFFFF", {"--cheats", "7FFFFFFF"}},
        {{"--boss-beat", "-1"}, "0 to 2147483647", {"--boss-beat", "0"}},
        {{"--fingerprints", "100001"}, "0 to 100000", {"--fingerprints", "100000"}},
        {{"--net-joiners", "4"}, "1 to 3", {"--net-joiners", "3"}},
        {{"--net-joiners", "0"}, "1 to 3", {"--net-joiners", "1"}},
        {{"--net-delay", "31"}, "0 to 30", {"--net-delay", "30"}},
        {{"--net-lag", "-40"}, "0 to 10000", {"--net-lag", "10000"}},
        {{"--net-loss", "101"}, "0 to 100", {"--net-loss", "100"}},
        {{"--net-patience", "3600001"}, "0 to 3600000", {"--net-patience", "3600000"}},
        {{"--net-differ", "-2"}, "-1 to 2147483647", {"--net-differ", "-1"}},
        {{"--net-vanish", "-2"}, "-1 to 2147483647", {"--net-vanish", "2147483647"}},
        {{"--net-stall", "300", "-1"}, "0 to 3600000", {"--net-stall", "-1", "3600000"}},
        {{"--online-port", "65529"}, "0 to 65528", {"--online-port", "65528"}},
    };
    for (const auto &c : cases) {
        std::string line;
        for (const std::string &a : c.refused)
            line += a + " ";
        clear();
        EXPECT_EQ(read(c.refused), 2) << line;
        // The value named is the first one outside its range.
        std::string value;
        for (size_t i = 1; i < c.refused.size() && value.empty(); i++) {
            Args alone = c.edges;
            alone[i] = c.refused[i];
            clear();
            if (read(alone) == 2)
                value = c.refused[i];
        }
        EXPECT_EQ(err, c.refused[0] + ": " + value + " isn't allowed: it takes " + c.says + "\n") << line;
        clear();
        EXPECT_EQ(read(c.edges), -1) << c.edges[0] << ": " << err;
    }

    // Words: a language or prompt style that isn't one, and a tile place past the tiles.
    const struct {
        Args args;
        const char *err;
    } words[] = {
        {{"--language", "english"}, "--language: english isn't allowed: it takes en, fr, de, it or es\n"},
        {{"--language", "EN"}, "--language: EN isn't allowed: it takes en, fr, de, it or es\n"},
        {{"--prompts", "sony"},
         "--prompts: sony isn't allowed: it takes auto, original, xbox, playstation, nintendo, steamdeck or keyboard\n"},
        {{"--tile", "3", "3"}, "--tile: 3 isn't allowed: with 3 tiles it takes 0 to 2\n"},
    };
    for (const auto &w : words) {
        clear();
        EXPECT_EQ(read(w.args), 2) << w.args[0] << " " << w.args[1];
        EXPECT_EQ(err, w.err);
    }
}

// Every number among the options' arguments has its range, so an option added later can't drop
// a value without a word. The tools answer for themselves: --make-code "none" for what it can't
// make a code of, --dump-read "no entry" for an entry the archive hasn't.
TEST_F(Options, EveryNumberHasItsRange)
{
    const char *const numeric[] = {"N", "MS", "STEP", "PERCENT", "VBLANK", "PAD", "W", "H", "I", "X", "Y",
                                   "LEVEL", "KIND", "A", "B", "C", "D", "HEX", "RATE", "COUNT"};
    std::string missing;
    for (int32_t r = 0; r < NumOptions; r++) {
        const OptionRow &row = OptionTable[r];
        if (std::strcmp(row.name, "--make-code") == 0 || std::strcmp(row.name, "--dump-read") == 0)
            continue;
        std::string args = row.args;
        int index = 0;
        for (size_t at = 0; at < args.size();) {
            size_t end = args.find(' ', at);
            if (end == std::string::npos)
                end = args.size();
            const std::string word = args.substr(at, end - at);
            bool is_number = false;
            for (const char *n : numeric)
                is_number = is_number || word == n;
            bool limited = false;
            for (int32_t l = 0; l < NumOptionLimits; l++)
                limited = limited || (std::strcmp(OptionLimits[l].option, row.name) == 0 && OptionLimits[l].arg == index);
            if (is_number && !limited)
                missing += std::string(" ") + row.name + " " + word;
            index++;
            at = end + 1;
        }
    }
    EXPECT_EQ(missing, "") << "expected a range for every number";
}

TEST_F(Options, SizesAndHeroes)
{
    const struct {
        Args args;
        int32_t w, h, rw, rh;
    } sizes[] = {
        {{"--window", "1024", "768"}, 1024, 768, -1, -1},
        {{"--render", "0", "0"}, 0, 0, 0, 0},
        {{"--render", "640", "480"}, 0, 0, 640, 480},
    };
    for (const auto &c : sizes) {
        clear();
        ASSERT_EQ(read(c.args), -1) << c.args[0];
        EXPECT_EQ(Opts.window_w, c.w) << c.args[0] << " " << c.args[1] << " " << c.args[2];
        EXPECT_EQ(Opts.window_h, c.h) << c.args[0] << " " << c.args[1] << " " << c.args[2];
        EXPECT_EQ(Opts.render_w, c.rw) << c.args[0] << " " << c.args[1] << " " << c.args[2];
        EXPECT_EQ(Opts.render_h, c.rh) << c.args[0] << " " << c.args[1] << " " << c.args[2];
    }

    clear();
    ASSERT_EQ(read({"--heroes", "1", "7", "0", "8"}), -1);
    const int32_t heroes[4] = {1, 7, 0, 8};
    for (int p = 0; p < 4; p++)
        EXPECT_EQ(Opts.heroes[p], heroes[p]) << "player " << p + 1;

    clear();
    ASSERT_EQ(read({"--points", "0", "255", "-1", "12"}), -1);
    const int32_t points[4] = {0, 255, -1, 12}; // -1: the podium's own
    for (int p = 0; p < 4; p++)
        EXPECT_EQ(Opts.points[p], points[p]) << "player " << p + 1;
}

// Every flag sets its own field to its value, and the later of two words wins.
TEST_F(Options, Flags)
{
    const struct {
        const char *name;
        const int32_t *field;
        int32_t want;
    } flags[] = {
        {"--prepare", &Opts.prepare, 1},          {"--extra-heroes", &Opts.extra_heroes, 1},
        {"--smooth", &Opts.smooth, 1},            {"--widescreen", &Opts.widescreen, 1},
        {"--sharp-icons", &Opts.icons, 1},        {"--buttons-apart", &Opts.buttons_apart, 1},
        {"--depth-clip", &Opts.depth_clip, 1},    {"--pace-log", &Opts.pace_log, 1},
        {"--no-window", &Opts.test_run, 1},       {"--no-draw", &Opts.no_draw, 1},
        {"--launcher", &Opts.launcher, 1},
        {"--no-launcher", &Opts.no_launcher, 1},  {"--sound", &Opts.test_sound, 1},
        {"--no-sound", &Opts.no_sound, 1},        {"--game-clock-sound", &Opts.clock_sound, 1},
        {"--skip-intro", &Opts.skip_intro, 1},    {"--skip-loading", &Opts.skip_loading, 1},
        {"--cheat-menu", &Opts.cheat_menu, 1},    {"--save-states", &Opts.save_states, 1},
        {"--restart-on-play", &Opts.restart_on_play, 1}, {"--bot", &Opts.bot, 1},
        {"--aim", &Opts.aim, 1},                  {"--adventure", &Opts.adventure, 1},
        {"--check-crash", &Opts.check_crash, 1},  {"--online-local", &NetOpts.local, 1},
    };
    for (const auto &f : flags) {
        clear();
        ASSERT_EQ(read({f.name}), -1) << f.name;
        EXPECT_EQ(*f.field, f.want) << f.name;
    }

    clear();
    NoWindow = 0;
    ASSERT_EQ(read({"--no-window"}), -1);
    EXPECT_EQ(NoWindow, 1);
    EXPECT_EQ(StopAt, -1) << "only --frames sets the stop point";
}

TEST_F(Options, Texts)
{
    const struct {
        Args args;
        const char *const *field;
        const char *want;
    } cases[] = {
        {{"--data", "/games/ZIBBPLOM.DAT"}, &DataPath, "/games/ZIBBPLOM.DAT"},
        {{"--game", "disc.cue"}, &Opts.image, "disc.cue"},
        {{"--image", "a.iso", "--game", "b.iso"}, &Opts.image, "b.iso"},
        {{"--saves", "saves"}, &Opts.saves, "saves"},
        {{"--import-card", "card.mcr"}, &Opts.import_card, "card.mcr"},
        {{"--pick-card", "in.mcr"}, &Opts.pick_card, "in.mcr"},
        {{"--pick-export", "out.mcr"}, &Opts.pick_export, "out.mcr"},
        {{"--pick-export-europe", "eu.mcr"}, &Opts.pick_export_europe, "eu.mcr"},
        {{"--dump-read", "1e7", "entry.bin"}, &Opts.dump_read_to, "entry.bin"},
        {{"--dump-files", "dump"}, &Opts.dump_files, "dump"},
        {{"--wav", "mix.wav"}, &Opts.wav, "mix.wav"},
        {{"--dump-textures", "tex"}, &Opts.dump_textures, "tex"},
        {{"--add-hero", "Pirate"}, &Opts.add_hero, "Pirate"},
        {{"--dump-hero", "pirate", "out"}, &Opts.dump_hero_id, "pirate"},
        {{"--dump-hero", "pirate", "out"}, &Opts.dump_hero_folder, "out"},
        {{"--extra-hero", "2", "pirate"}, &Opts.extra_hero[2], "pirate"},
        {{"--stall", "600", "stall.png"}, &StallShot, "stall.png"},
    };
    for (const auto &c : cases) {
        clear();
        ASSERT_EQ(read(c.args), -1) << c.args[0];
        EXPECT_EQ(str(*c.field), str(c.want)) << c.args[0];
    }

    clear();
    ASSERT_EQ(read({"--dump-read", "0x1E7", "x"}), -1);
    EXPECT_EQ(Opts.dump_read_entry, 0x1E7);
}

TEST_F(Options, KeyBindsInOrderUpToSixteen)
{
    ASSERT_EQ(read({"--key-bind", "Cross", "Space", "--key-bind", "l1", "Mouse Left"}), -1);
    ASSERT_EQ(NumKeyBinds, 2);
    EXPECT_EQ(str(KeyBinds[0].button) + "/" + str(KeyBinds[0].key), "Cross/Space");
    EXPECT_EQ(str(KeyBinds[1].button) + "/" + str(KeyBinds[1].key), "l1/Mouse Left");

    clear();
    EXPECT_EQ(read(repeat({"--key-bind", "up", "W"}, 16)), -1);
    EXPECT_EQ(NumKeyBinds, 16);
    clear();
    EXPECT_EQ(read(repeat({"--key-bind", "up", "W"}, 17)), 2);
    EXPECT_EQ(err, "unknown option --key-bind\n");
    EXPECT_EQ(NumKeyBinds, 16);
}

// --- Online play ----------------------------------------------------------------------------------

TEST_F(Options, NetOptions)
{
    const NumberCase numbers[] = {
        {{"--net-joiners", "3"}, &NetOpts.joiners, 3},
        {{"--net-delay", "4"}, &NetOpts.delay, 4},
        {{"--net-lag", "120"}, &NetOpts.lag, 120},
        {{"--net-loss", "15"}, &NetOpts.loss, 15},
        {{"--net-patience", "2500"}, &NetOpts.patience, 2500},
        {{"--net-differ", "900"}, &NetOpts.differ, 900},
        {{"--net-vanish", "450"}, &NetOpts.vanish, 450},
        {{"--net-stall", "300", "8000"}, &NetOpts.stall_step, 300},
        {{"--net-stall", "300", "8000"}, &NetOpts.stall_ms, 8000},
        {{"--online-local"}, &NetOpts.local, 1},
        {{"--online-port", "47010"}, &NetOpts.port, 47010},
        {{"--online-pretend-router", "open"}, &NetOpts.pretend_router, 2},
        {{"--online-pretend-router", "refused"}, &NetOpts.pretend_router, 4},
        {{"--online-pretend-router", "shared"}, &NetOpts.pretend_router, 5},
        {{"--online-pretend-router", "Open"}, &NetOpts.pretend_router, 3},
        {{"--online-pretend-router", "closed"}, &NetOpts.pretend_router, 3},
    };
    for (const NumberCase &c : numbers) {
        clear();
        ASSERT_EQ(read(c.args), -1) << c.args[0];
        EXPECT_EQ(*c.field, c.want) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
    }

    clear();
    ASSERT_EQ(read({"--host", "0.0.0.0:47000", "--join", "K7QP-2M", "--replay", "last.zpr", "--net-record",
                    "rec.zpr", "--online-pretend-network", "lan=192.168.1.9"}),
              -1);
    EXPECT_EQ(str(NetOpts.host), "0.0.0.0:47000");
    EXPECT_EQ(str(NetOpts.join), "K7QP-2M");
    EXPECT_EQ(str(NetOpts.replay), "last.zpr");
    EXPECT_EQ(str(NetOpts.record), "rec.zpr");
    EXPECT_EQ(str(NetOpts.pretend_network), "lan=192.168.1.9");
    EXPECT_EQ(NetOpts.joiners, 1) << "the others keep their defaults";
    EXPECT_EQ(NetOpts.differ, -1);
}

} // namespace options_test
