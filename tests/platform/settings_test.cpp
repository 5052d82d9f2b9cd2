// settings.ini: every field written and read back, the checks that keep bad values out, the
// exact text written, saving through a temporary name, and the online borrow.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/controls.h"
#include "settings_fixture.h"

namespace {

// Every saved field set away from its default, written and read back over the defaults.
TEST_F(SettingsTest, EveryFieldRoundTrips)
{
    Settings *s = settings();
    s->skip_intro = 1, s->skip_loading = 1, s->fullscreen = 1, s->window_w = 1920, s->window_h = 1080;
    s->maximized = 1, s->render_w = 640, s->render_h = 480, s->vsync = 0, s->cheat_menu = 1;
    s->save_states = 1, s->fps = 120, s->antialias = 8, s->smooth = 1, s->widescreen = 1, s->upscale = 4;
    s->icons = 1, s->online_music = 35, s->online_sfx = 0, s->online_stereo = 0, s->buttons_apart = 1;
    s->button_prompts = 5, s->stick_deadzone = 90, s->language = 4;
    for (int32_t i = 0; i < ControlCount; i++) {
        s->keys[i] = 4 + i; // A, B, C ...
        s->pads[i] = i == 13 ? ControlRightTrigger : i;
    }
    s->keys[3] = ControlMouseFirst + 4;
    s->mod_count = 2;
    std::snprintf(s->mods[0].name, sizeof s->mods[0].name, "Big Heads pack");
    s->mods[0].on = 1;
    std::snprintf(s->mods[1].name, sizeof s->mods[1].name, "quiet");
    s->mods[1].on = 0;
    const Settings wrote = *s;
    ASSERT_EQ(settings_write_file(file.c_str()), 1);

    settings_defaults();
    ASSERT_EQ(settings_read_file(file.c_str()), 1);
    for (int32_t i = 0; i < SettingsRowCount; i++) {
        const SettingRow &row = SettingsRows[i];
        if (row.field) {
            EXPECT_EQ(s->*row.field, wrote.*row.field) << row.key;
        }
        if (row.field2) {
            EXPECT_EQ(s->*row.field2, wrote.*row.field2) << row.key << " (height)";
        }
    }
    for (int32_t i = 0; i < ControlCount; i++) {
        EXPECT_EQ(s->keys[i], wrote.keys[i]) << "key_" << control_file_id(i);
        EXPECT_EQ(s->pads[i], wrote.pads[i]) << "pad_" << control_file_id(i);
    }
    ASSERT_EQ(s->mod_count, 2);
    EXPECT_STREQ(s->mods[0].name, "Big Heads pack");
    EXPECT_EQ(s->mods[0].on, 1);
    EXPECT_STREQ(s->mods[1].name, "quiet");
    EXPECT_EQ(s->mods[1].on, 0);
}

// The defaults' file, whole: its comments, order, blank lines and names.
TEST_F(SettingsTest, DefaultsAreWrittenInTheFilesOwnForm)
{
    ASSERT_EQ(settings_write_file(file.c_str()), 1);
    const std::string text = slurp(file);
    const std::string head =
        "; Zibbo Plom's settings, as its SETTINGS menu sets them. Each can be changed here too, while the game "
        "isn't running.\n; 1 is on and 0 off, unless a line says otherwise.\n\n"
        "; Start at the main menu, without the logos\nskip_intro=0\n"
        "; Load each level in one go, without the loading screen\nskip_loading=0\n"
        "; The original's hidden cheat menu, in the pause menu\ncheat_menu=0\n"
        "; Save states, a cheat: F1 saves the game in a level and F2 loads it. Never online, and no achievements "
        "once it's been on\nsave_states=0\n\n"
        "; Full screen, or a window\nfullscreen=0\n"
        "; The window's size, width x height, when it's neither full screen nor maximised\nwindow=1280x960\n"
        "; The window maximised\nmaximized=0\n"
        "; What the game draws at, width x height: 0x0 is as sharp as the window can show\nrender=0x0\n"
        "; Wait for the screen's refresh, so the picture never tears\nvsync=1\n"
        "; Frames a second: 30 is the console's; 60 and 120 draw between its frames, and the game plays the same; "
        "0 is unlimited,\n; the screen's own rate with vsync on, else up to 500\nfps=30\n"
        "; Anti-aliasing: 1 is off, or 2, 4 or 8 samples a pixel\nantialias=1\n"
        "; Textures filtered, rather than the original's square texels\nsmooth=0\n"
        "; A wide screen shows more of each level at the sides\nwidescreen=0\n"
        "; Textures made bigger with clean edges: 1 is off, or 2 or 4 times\nupscale=1\n"
        "; The heroes' and bosses' icons made crisp\nicons=0\n\n"
        "; Android: the touch buttons in a part of the screen of their own, not over the picture\nbuttons_apart=0\n"
        "; The buttons the game's text shows: auto (what player 1 last pressed with), original, xbox, playstation, "
        "nintendo, steamdeck or keyboard\nbutton_prompts=auto\n"
        "; How far a stick has to move to count, in percent, up to 90: 0 is the game's own\nstick_deadzone=0\n\n"
        "; The European disc's language: en, fr, de, it or es (the USA disc's is English only)\nlanguage=en\n\n"
        "; Online games: music and effects volumes, 0 to 100, and stereo\nonline_music=70\nonline_sfx=100\n"
        "online_stereo=1\n\n"
        "; Each game button's key (SDL's name for it, or Mouse Left, Mouse Middle, Mouse Right, Mouse Back or "
        "Mouse Forward)\nkey_cross=Z\nkey_circle=X\nkey_square=A\nkey_triangle=S\nkey_start=Return\n"
        "key_select=Right Shift\nkey_l1=Q\nkey_r1=W\nkey_l2=1\nkey_r2=2\nkey_up=Up\nkey_down=Down\nkey_left=Left\n"
        "key_right=Right\n\n"
        "; Each game button's controller button (SDL's name for it, or lefttrigger and righttrigger)\n"
        "pad_cross=a\npad_circle=b\npad_square=x\npad_triangle=y\npad_start=start\npad_select=back\n"
        "pad_l1=leftshoulder\npad_r1=rightshoulder\npad_l2=lefttrigger\npad_r2=righttrigger\npad_up=dpup\n"
        "pad_down=dpdown\npad_left=dpleft\npad_right=dpright\n";
    EXPECT_EQ(text, head) << "no mods: no mod block; the texture pack is never written";

    settings()->mod_count = 1;
    std::snprintf(settings()->mods[0].name, 128, "x");
    std::snprintf(settings()->texture_pack, 64, "crisp");
    ASSERT_EQ(settings_write_file(file.c_str()), 1);
    EXPECT_EQ(slurp(file), head + "\n; Mods, on or off, in the order they're applied (the Mods page)\nmod=off x\n");
}

// Each line over the defaults: what passes its check, and what leaves the field alone.
TEST_F(SettingsTest, BadValuesLeaveTheirFieldsAlone)
{
    struct Case {
        const char *line;
        int32_t Settings::*field;
        int32_t expected;
    } cases[] = {
        {"fps \t=  60", &Settings::fps, 60},
        {"fps=45", &Settings::fps, 30},
        {"fps=0", &Settings::fps, 0},
        {"fps=sixty", &Settings::fps, 30},
        {"antialias=3", &Settings::antialias, 1},
        {"antialias=4", &Settings::antialias, 4},
        {"upscale=3", &Settings::upscale, 1},
        {"stick_deadzone=91", &Settings::stick_deadzone, 0},
        {"stick_deadzone=90", &Settings::stick_deadzone, 90},
        {"stick_deadzone=-1", &Settings::stick_deadzone, 0},
        {"skip_intro=7", &Settings::skip_intro, 1},
        {"maximized=-3", &Settings::maximized, 1},
        {"skip_intro=99999999999", &Settings::skip_intro, 0},
        {"vsync=2", &Settings::vsync, 1},
        {"vsync=0", &Settings::vsync, 0},
        {"online_music=101", &Settings::online_music, 70},
        {"online_music=0", &Settings::online_music, 0},
        {"online_sfx=55", &Settings::online_sfx, 55},
        {"language=english", &Settings::language, 0},
        {"language=de", &Settings::language, 2},
        {"language=it extra words", &Settings::language, 3},
        {"button_prompts=PlayStation", &Settings::button_prompts, 3},
        {"button_prompts=psx", &Settings::button_prompts, 0},
        {"window=0x600", &Settings::window_w, 1280},
        {"window=800x600", &Settings::window_h, 600},
        {"window=800", &Settings::window_w, 1280},
        {"render=0x0", &Settings::render_w, 0},
        {"render=-1x200", &Settings::render_h, 0},
        {"; fps=60", &Settings::fps, 30},
        {"  fps=60", &Settings::fps, 30},
        {"FPS=60", &Settings::fps, 30},
        {"extra_heroes=1", &Settings::extra_heroes, 0},
    };
    for (const Case &c : cases) {
        read_text(std::string(c.line) + "\r\n");
        EXPECT_EQ(settings()->*c.field, c.expected) << "\"" << c.line << "\"";
    }
}

TEST_F(SettingsTest, ModsTexturePackAndLongLines)
{
    std::string text;
    for (int i = 0; i < 65; i++)
        text += "mod=on pack " + std::to_string(i) + "\n";
    read_text("mod=maybe odd\nmod=off  spaced name \n" + text);
    Settings *s = settings();
    ASSERT_EQ(s->mod_count, 64) << "the word that is neither on nor off stores nothing; a 65th is ignored";
    EXPECT_STREQ(s->mods[0].name, "spaced name ");
    EXPECT_EQ(s->mods[0].on, 0);
    EXPECT_STREQ(s->mods[63].name, "pack 62");

    // The rest of a line longer than 255 characters is not read as a line of its own.
    read_text("texture_pack=" + std::string(300, 'x') + "fps=60\ntexture_pack=crisp textures\n");
    EXPECT_EQ(s->fps, 30);
    EXPECT_STREQ(s->texture_pack, "crisp textures");
    read_text("texture_pack=" + std::string(100, 'y') + "\n");
    EXPECT_EQ(std::string(s->texture_pack), std::string(63, 'y'));

    // A NUL byte in a line ends what is read of it, and the next line is still read.
    read_text(std::string("fps=60\0junk\nantialias=4\nupscale=2", 33));
    EXPECT_EQ(s->fps, 60);
    EXPECT_EQ(s->antialias, 4) << "the line after a NUL byte was lost";
    EXPECT_EQ(s->upscale, 2) << "the last line, without its line feed";
}

TEST_F(SettingsTest, KeyAndPadLinesBindWithASwap)
{
    // Circle has Mouse Left, then Cross takes it: Circle gets Cross's old key (Z).
    read_text("key_circle=Mouse Left\nkey_cross = mouse left\nkey_square=NoSuchKey\nkey_Cross=Space\n"
              "key_sideways=Y\npad_l2=ZL\npad_cross=Circle\n");
    Settings *s = settings();
    EXPECT_EQ(s->keys[0], ControlMouseFirst) << "cross";
    EXPECT_EQ(s->keys[1], 29) << "circle: Cross's old Z";
    EXPECT_EQ(s->keys[2], 4) << "square: an unknown name changes nothing";
    EXPECT_EQ(s->pads[8], ControlLeftTrigger) << "l2";
    EXPECT_EQ(s->pads[0], 1) << "cross: east";
    EXPECT_EQ(s->pads[1], 0) << "circle: cross's old south";
}

// A save that fails part-way (the disk fills up) leaves the old file whole and says so.
TEST_F(SettingsTest, AFailedWriteLeavesTheOldFileWhole)
{
    settings()->fps = 60;
    ASSERT_EQ(settings_write_file(file.c_str()), 1);
    const std::string before = slurp(file);
    settings()->fps = 120;
    std::fflush(nullptr);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {500, 500};
        setrlimit(RLIMIT_FSIZE, &limit);
        int wrote = settings_write_file(file.c_str());
        std::fflush(stdout);
        _exit(wrote);
    }
    close(out[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, (size_t)n);
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "expected the write to fail";
    EXPECT_EQ(said.rfind("settings: " + file + " not saved: ", 0), 0u) << "said: " << said;
    EXPECT_EQ(slurp(file), before) << "the old file changed";
    EXPECT_EQ(listing(temp.path()), "settings.ini") << "the temporary file stays behind";
}

// What isn't a plain file at the settings name is not read, and reading it never waits: a pipe
// with no writer would hold a plain open for ever, a device could be read for ever. Each try
// runs in a child that an alarm ends, so a reader that hangs fails the test rather than the run.
TEST_F(SettingsTest, APipeOrADeviceAtTheNameIsNotReadAndNeverWaits)
{
    struct Case {
        const char *what;
        void (*plant)(const std::string &file);
    };
    const Case cases[] = {
        {"a pipe", [](const std::string &f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const std::string &f) { ASSERT_EQ(symlink("/dev/zero", f.c_str()), 0); }},
        {"a link to a pipe",
         [](const std::string &f) {
             ASSERT_EQ(mkfifo((f + ".pipe").c_str(), 0600), 0);
             ASSERT_EQ(symlink((f + ".pipe").c_str(), f.c_str()), 0);
         }},
        {"a folder", [](const std::string &f) { ASSERT_EQ(mkdir(f.c_str(), 0700), 0); }},
    };
    for (const Case &c : cases) {
        unlink(file.c_str());
        unlink((file + ".pipe").c_str());
        rmdir(file.c_str());
        c.plant(file);
        std::fflush(nullptr);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            alarm(5);
            settings_defaults();
            int32_t read = settings_read_file(file.c_str());
            _exit(read == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status)) << c.what << ": the reader hung (status " << status << ")";
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << c.what << ": it was read";
    }
}

TEST_F(SettingsTest, SavingWhileBorrowedKeepsThePlayersOwnValues)
{
    Settings *s = settings();
    s->skip_intro = 0, s->skip_loading = 1, s->cheat_menu = 0, s->extra_heroes = 0;
    settings_borrow(1, 0, 1, 1);
    settings_borrow(1, 1, 1, 1); // a second borrow keeps the first own values
    ASSERT_EQ(settings_write_file(file.c_str()), 1);
    EXPECT_EQ(s->skip_intro, 1);
    EXPECT_EQ(s->skip_loading, 1);
    EXPECT_EQ(s->cheat_menu, 1);
    EXPECT_EQ(s->extra_heroes, 1) << "the record still holds the host's values";
    const std::string text = slurp(file);
    for (const char *own : {"\nskip_intro=0\n", "\nskip_loading=1\n", "\ncheat_menu=0\n"})
        EXPECT_NE(text.find(own), std::string::npos) << "expected " << own << " in:\n" << text;
    settings_return();
    EXPECT_EQ(s->skip_intro, 0);
    EXPECT_EQ(s->skip_loading, 1);
    EXPECT_EQ(s->extra_heroes, 0);
    settings_return(); // nothing borrowed: nothing changes
    EXPECT_EQ(s->skip_loading, 1);
}

TEST_F(SettingsTest, TheLogShowsKeysButtonsAndMods)
{
    Settings *s = settings();
    controls_bind(s->keys, 0, ControlMouseFirst + 2);
    s->mod_count = 2;
    std::snprintf(s->mods[0].name, 128, "a");
    s->mods[0].on = 1;
    std::snprintf(s->mods[1].name, 128, "b");
    testing::internal::CaptureStdout();
    settings_log("play");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("\nsettings (play): keys: cross Mouse Right, circle X, square A, triangle S, start Return, "
                       "select Right Shift, l1 Q, r1 W, l2 1, r2 2, up Up, down Down, left Left, right Right\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\nsettings (play): controller buttons: cross a, circle b, square x, triangle y, start start, "
                       "select back, l1 leftshoulder, r1 rightshoulder, l2 lefttrigger, r2 righttrigger, up dpup, "
                       "down dpdown, left dpleft, right dpright\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\nsettings (play): mods: a on, b off\n"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 6) << out;
}

TEST_F(SettingsTest, LanguageAndPromptIds)
{
    struct Case {
        const char *text;
        int32_t expected;
    } cases[] = {{"en", 0}, {"fr", 1}, {"de\n", 2}, {"it\t", 3}, {"es ", 4}, {"esp", -1}, {"DE", -1}, {"", -1}};
    for (const Case &c : cases)
        EXPECT_EQ(settings_language_from_id(c.text), c.expected) << "\"" << c.text << "\"";
    EXPECT_STREQ(settings_language_id(5), "en");
    EXPECT_EQ(settings_prompt_from_id("SteamDeck"), 5);
    EXPECT_EQ(settings_prompt_from_id("steam"), -1);
}

} // namespace

namespace {

// Garbage, with NULs, long lines and lines close to real ones, leaves every field in range.
TEST_F(SettingsTest, GarbageKeepsEveryFieldInRange)
{
    std::string text;
    uint32_t seed = 12345;
    const char *const near[] = {"fps=", "window=", "render=", "mod=on ", "key_cross=", "pad_l2=", "language=",
                                "button_prompts=", "stick_deadzone=", "texture_pack="};
    for (int line = 0; line < 400; line++) {
        seed = seed * 1103515245 + 12345;
        text += near[(seed >> 16) % 10];
        int len = (int)((seed >> 8) % 300);
        for (int i = 0; i < len; i++) {
            seed = seed * 1103515245 + 12345;
            text += (char)(seed >> 24);
        }
        text += '\n';
    }
    read_text(text);
    const Settings &s = *settings();
    for (int32_t i = 0; i < SettingsRowCount; i++) {
        const SettingRow &row = SettingsRows[i];
        if (!row.field)
            continue;
        int32_t v = s.*row.field;
        if (row.type == SETTING_SIZE) {
            EXPECT_GE(v, row.min) << row.key;
            EXPECT_GE(s.*row.field2, row.min) << row.key;
        } else {
            EXPECT_TRUE(v >= row.min && v <= row.max) << row.key << " is " << v;
        }
    }
    EXPECT_LE(s.mod_count, SettingsMods);
    EXPECT_LT(std::strlen(s.texture_pack), sizeof s.texture_pack);
    for (int32_t i = 0; i < s.mod_count; i++)
        EXPECT_LT(std::strlen(s.mods[i].name), sizeof s.mods[i].name);
}

} // namespace
