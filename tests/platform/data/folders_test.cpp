// Folders: the user folder, folders.ini, portable mode, the folder dialog's
// answer and moving a kind's files. Every case works in its own temporary
// program folder and user folder; "@" in the tables stands for that
// temporary root.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files_fixture.h"
#include "platform/data/folders.h"
#include "platform/data/saves.h"

namespace {

namespace fs = std::filesystem;

// The exact text expected in a portable.txt that the program makes itself. A case below also pins
// its length at 93 bytes, final line feed included.
const char kPortableLine[] =
    "Keeps the saves, settings and the game's data beside the program (docs/PORT.md, Running it).\n";

// Packs the three current places into one string, a digit each in the order saves, settings, data,
// with 0 for the game folder, 1 for the user folder and 2 for a custom one. Saves in the game
// folder, settings in a custom one and data in the user folder read "021".
std::string places()
{
    return std::to_string(folders_where(FOLDER_SAVES)) + std::to_string(folders_where(FOLDER_SETTINGS)) +
           std::to_string(folders_where(FOLDER_DATA));
}

// A null value removes the variable, while "" leaves it set but empty. The tables below need both,
// because the two are different inputs to the search for the user folder.
void set_env(const char *name, const char *value)
{
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

// Puts the three variables that find the user folder back as they were.
class EnvGuard {
public:
    // Copies the values, since a pointer from getenv may stop being valid once the same variable
    // is set again.
    EnvGuard()
    {
        for (int i = 0; i < 3; i++) {
            const char *v = std::getenv(kNames[i]);
            had_[i] = v != nullptr;
            if (v)
                saved_[i] = v;
        }
    }
    // Being a destructor, this also runs when a failed ASSERT leaves the test early, so one
    // failure doesn't spoil the environment for the tests that follow.
    ~EnvGuard()
    {
        for (int i = 0; i < 3; i++)
            set_env(kNames[i], had_[i] ? saved_[i].c_str() : nullptr);
    }

private:
    static constexpr const char *kNames[3] = {"ZIBBOPLOM_USER_FOLDER", "XDG_DATA_HOME", "HOME"};
    // Tells an unset variable from one set to an empty string. saved_ is empty in both cases and
    // couldn't tell them apart.
    bool had_[3];
    std::string saved_[3];
};

// Gives a test an empty program folder and an empty user folder under one temporary root, with the
// folders code reset to them but not yet loaded. A test first plants its files, then calls
// folders_load() itself, because loading is what reads them.
class Folders : public testing::Test {
protected:
    // The variable is set before the reset, so the first look for the user folder finds the
    // temporary one. prog and user end in a slash, as the paths from folders_path() do, which lets
    // tests compare and append names directly; the variable is given without one.
    void SetUp() override
    {
        ASSERT_TRUE(temp.make("/tmp/zp-folders-"));
        root = temp.path();
        prog = root + "/prog/";
        user = root + "/user/";
        fs::create_directories(prog);
        fs::create_directories(user);
        set_env("ZIBBOPLOM_USER_FOLDER", (root + "/user").c_str());
        folders_reset_for_tests(prog.c_str());
        // The saves code holds a folder of its own, which an applied move of the saves changes.
        // Clearing it keeps an earlier test's folder out of this one.
        saves_set_folder("");
    }
    // Forgets the program folder before its files go, so nothing later works from a path that no
    // longer exists. The environment comes back after this, when env is destroyed.
    void TearDown() override
    {
        folders_reset_for_tests(nullptr);
        temp.remove();
    }

    // "@" becomes the temporary root.
    std::string at(const std::string &s) const
    {
        // With a root of /tmp/r, "settings_folder=@/s" becomes "settings_folder=/tmp/r/s". The
        // one-character string gives both arms of the choice the same type.
        std::string out;
        for (char c : s)
            out += c == '@' ? root : std::string(1, c);
        return out;
    }
    // A program folder inside a regular file: nothing can be made in it (even by root).
    void use_unwritable_program()
    {
        // Clearing permission bits wouldn't stop root, but a path that goes through a regular file
        // fails for every user.
        spit(root + "/file", "x");
        // prog itself changes and stays changed, so a loop that needs the writable folder again
        // must put it back.
        prog = root + "/file/prog/";
        folders_reset_for_tests(prog.c_str());
    }
    // Answers as SDL's folder dialog would: a list of paths ended by null, the kind carried in the
    // user data pointer, and -1 for no filter. The answer waits until folders_poll() applies it.
    // The list and often the path are gone by then, so the tests rely on the text being kept past
    // this call.
    void pick(intptr_t kind, const std::string &path)
    {
        const char *list[] = {path.c_str(), nullptr};
        folders_picked((void *)kind, list, -1);
    }

    // Declared first and therefore destroyed last, after the temporary folder.
    EnvGuard env;
    TempFolder temp;
    std::string root, prog, user;
};

// --- The user folder ---------------------------------------------------------------

TEST(FoldersUser, FoundFromTheEnvironment)
{
    // These tests don't use the fixture, so they need a guard of their own around the variables
    // they change.
    EnvGuard env;
    // 1101 characters with the slash. As the last row shows, an own folder that is too long gives
    // no user folder at all; the search does not go on to XDG_DATA_HOME or HOME.
    const std::string too_long = "/" + std::string(1100, 'a');
    struct Case {
        const char *name, *own, *xdg, *home, *want;
    } cases[] = {
        {"own folder first", "/own/place", "/xdg", "/home/u", "/own/place/"},
        {"XDG data folder", nullptr, "/xdg/data", "/home/u", "/xdg/data/ZibboPlom/ZibboPlom/"},
        {"relative XDG ignored", nullptr, "rel/data", "/home/u", "/home/u/.local/share/ZibboPlom/ZibboPlom/"},
        {"home", nullptr, nullptr, "/home/u", "/home/u/.local/share/ZibboPlom/ZibboPlom/"},
        {"empty own folder is none", "", nullptr, "/home/u", "/home/u/.local/share/ZibboPlom/ZibboPlom/"},
        {"nothing known", nullptr, nullptr, nullptr, ""},
        {"empty home", nullptr, nullptr, "", ""},
        {"own folder too long", too_long.c_str(), "/xdg", "/home/u", ""},
    };
    // The reset comes after the variables are set and before the question, because a folder once
    // found is kept and would answer for the next row too.
    for (const Case &c : cases) {
        set_env("ZIBBOPLOM_USER_FOLDER", c.own);
        set_env("XDG_DATA_HOME", c.xdg);
        set_env("HOME", c.home);
        folders_reset_for_tests(nullptr);
        EXPECT_EQ(std::string(folders_user()), c.want) << c.name;
    }
}

TEST(FoldersUser, AskedAgainWhileUnknownThenKept)
{
    EnvGuard env;
    set_env("ZIBBOPLOM_USER_FOLDER", nullptr);
    set_env("XDG_DATA_HOME", nullptr);
    set_env("HOME", nullptr);
    folders_reset_for_tests(nullptr);
    // An empty answer must not be kept: the next call has to look again, or setting HOME
    // afterwards would change nothing.
    EXPECT_STREQ(folders_user(), "");
    set_env("HOME", "/home/a");
    EXPECT_STREQ(folders_user(), "/home/a/.local/share/ZibboPlom/ZibboPlom/") << "asked again";
    // Changing HOME now has no effect, so paths handed out earlier and later in a run agree.
    set_env("HOME", "/home/b");
    EXPECT_STREQ(folders_user(), "/home/a/.local/share/ZibboPlom/ZibboPlom/") << "kept once found";
}

// --- folders.ini ---------------------------------------------------------------------

TEST_F(Folders, ReadsFoldersIni)
{
    // A naive 1088-byte line reader would read "data=game" as a line of its own.
    const std::string long_line = "saves=custom\nsaves_folder=" + std::string(1074, 'x') + "data=game\n";
    // In the line above, the 13 characters of "saves_folder=" and 1074 more make 1087, which with
    // a terminator fill 1088 bytes exactly, so the next read would start at "data=game". The line
    // here has 16 + 1024 = 1040 characters and would fit such a buffer; it is the folder that is
    // too long, and the settings stay in the user folder.
    const std::string long_folder = "settings=custom\nsettings_folder=" + std::string(1024, 'y') + "\n";
    // A kind that gets no usable place stays in the user folder, so "111" means that nothing in
    // the text took effect. In "cut at the first CR" the line runs up to the line feed but counts
    // only as far as the CR: saves=game is taken, data=game is lost, giving "011". Keys match
    // exactly, with no trimming and no change of case. A custom place needs a folder, which may
    // come before or after it.
    struct Case {
        const char *name;
        std::string ini;
        const char *want;          // saves, settings, data
        const char *settings_path; // null: not checked
    } cases[] = {
        {"all three", "saves=game\nsettings=custom\nsettings_folder=@/s\ndata=user\n", "021", "@/s/"},
        {"CR LF ends", "saves=game\r\ndata=game\r\n", "010", nullptr},
        {"cut at the first CR", "saves=game\rdata=game\n", "011", nullptr},
        {"no final line feed", "data=game", "110", nullptr},
        {"junk ignored", "no equals\n=game\nsaves=elsewhere\nSAVES=game\nsettings = game\n; data=game\n", "111",
         nullptr},
        {"later line wins", "data=game\ndata=user\n", "111", nullptr},
        {"custom without folder", "saves=custom\n", "111", nullptr},
        {"custom with empty folder", "saves=custom\nsaves_folder=\n", "111", nullptr},
        {"folder before place", "data_folder=@/d\ndata=custom\n", "112", nullptr},
        {"overlong line skipped whole", long_line, "111", nullptr},
        {"folder too long to keep", long_folder, "111", nullptr},
    };
    // The reset clears the places the previous row left; without it a row that expects "111" could
    // fail on old values. The file has to be there before folders_load(), which reads it.
    for (const Case &c : cases) {
        folders_reset_for_tests(prog.c_str());
        spit(prog + "folders.ini", at(c.ini));
        folders_load();
        EXPECT_EQ(places(), c.want) << c.name;
        if (c.settings_path) {
            EXPECT_EQ(std::string(folders_path(FOLDER_SETTINGS)), at(c.settings_path)) << c.name;
        }
    }
}

TEST_F(Folders, FoldersIniBesideTheProgramFirstElseInTheUserFolder)
{
    // The unwritable row has to stay last, because it changes prog and nothing in this loop
    // changes it back. Its "121" comes from saves=game and data=game being refused and falling
    // back to the user folder, while the custom settings folder is taken.
    struct Case {
        const char *name;
        bool unwritable;
        const char *prog_ini, *user_ini; // null: none
        const char *want;
    } cases[] = {
        {"beside the program", false, "data=game\n", nullptr, "110"},
        {"user folder's when none beside", false, nullptr, "settings=game\n", "101"},
        {"beside the program wins", false, "data=game\n", "settings=game\n", "110"},
        {"unwritable: user folder's, game refused", true, nullptr,
         "saves=game\nsettings=custom\nsettings_folder=@/s\ndata=game\n", "121"},
    };
    for (const Case &c : cases) {
        // Both files go before each row, so that a null in the table really means no file there.
        // The error code form keeps a failed removal from throwing.
        std::error_code ec;
        fs::remove(prog + "folders.ini", ec);
        fs::remove(user + "folders.ini", ec);
        if (c.unwritable)
            use_unwritable_program();
        else
            folders_reset_for_tests(prog.c_str());
        if (c.prog_ini)
            spit(prog + "folders.ini", c.prog_ini);
        if (c.user_ini)
            spit(user + "folders.ini", at(c.user_ini));
        folders_load();
        EXPECT_EQ(places(), c.want) << c.name;
    }
}

// A pipe or a device at the name beside the program is no folders.ini: it is not read (nor
// waited on), and the user folder's is read as when there is none beside the program. Each try
// runs in a child that an alarm ends, so a reader that hangs fails rather than holds the run.
TEST_F(Folders, APipeOrADeviceAsFoldersIniIsNotRead)
{
    // The two fail a careless reader in different ways: opening a pipe to read waits for a writer
    // that doesn't come, and /dev/zero gives bytes without end and without a line feed.
    const struct {
        const char *name;
        bool pipe; // else a link to /dev/zero
    } cases[] = {{"a pipe", true}, {"a link to /dev/zero", false}};
    for (const auto &c : cases) {
        std::error_code ec;
        fs::remove(prog + "folders.ini", ec);
        if (c.pipe) {
            ASSERT_EQ(mkfifo((prog + "folders.ini").c_str(), 0600), 0);
        } else {
            ASSERT_EQ(symlink("/dev/zero", (prog + "folders.ini").c_str()), 0);
        }
        // settings=game makes the right answer "101". With no file here, skipping the bad one
        // would give the default "111", and the test couldn't tell whether the user folder's file
        // was read.
        spit(user + "folders.ini", "settings=game\n");
        folders_reset_for_tests(prog.c_str());
        // The child ends with 0 for the right places and 3 for wrong ones. If loading hangs, the
        // alarm's signal kills it after ten seconds, which isn't an exit with code 0 and so fails
        // as well.
        EXPECT_EXIT(
            {
                alarm(10);
                folders_load();
                std::_Exit(places() == "101" ? 0 : 3);
            },
            testing::ExitedWithCode(0), "")
            << c.name;
    }
}

TEST_F(Folders, UnwritableProgramFolderWritesFoldersIniInTheUserFolder)
{
    use_unwritable_program();
    // This user folder doesn't exist yet, so writing folders.ini has to create it. A second reset
    // is needed because the variable changed after the one in use_unwritable_program().
    set_env("ZIBBOPLOM_USER_FOLDER", (root + "/new/user").c_str());
    folders_reset_for_tests(prog.c_str());
    folders_load();
    EXPECT_EQ(folders_can(FOLDER_SAVES, PLACE_GAME), 0);
    // Asking for a place that folders_can() denies must leave both the place and the disk as they
    // were.
    folders_set(FOLDER_SAVES, PLACE_GAME);
    EXPECT_EQ(folders_where(FOLDER_SAVES), PLACE_USER) << "refused";
    EXPECT_EQ(slurp(root + "/new/user/folders.ini"), "<missing>") << "a refused move writes nothing";

    pick(FOLDER_DATA, root + "/d");
    ASSERT_EQ(folders_poll(), 1);
    // All three kinds are written, not just the one that moved, and a folder line follows a kind
    // whose place is custom.
    EXPECT_EQ(slurp(root + "/new/user/folders.ini"),
              "saves=user\nsettings=user\ndata=custom\ndata_folder=" + root + "/d\n");
    EXPECT_EQ(listing(root + "/new/user"), "folders.ini") << "no temporary file left";
}

TEST_F(Folders, FoldersIniWrittenFormAndReadBack)
{
    // In the user folder the settings lie at its top, while in the program folder they get a
    // subfolder. The move therefore takes settings.ini to settings/settings.ini.
    spit(user + "settings.ini", "language=1\n");
    folders_load();
    // folders_set() moves the kind at once, unlike a dialog answer, which waits for
    // folders_poll().
    folders_set(FOLDER_SETTINGS, PLACE_GAME);
    EXPECT_EQ(slurp(prog + "settings/settings.ini"), "language=1\n") << "settings copied on the move";
    pick(FOLDER_SAVES, root + "/c");
    ASSERT_EQ(folders_poll(), 1);
    EXPECT_EQ(slurp(prog + "folders.ini"), "saves=custom\nsaves_folder=" + root + "/c\nsettings=game\ndata=user\n");
    EXPECT_EQ(slurp(user + "folders.ini"), "<missing>") << "written beside a writable program only";
    EXPECT_EQ(listing(prog), "folders.ini settings") << "no temporary file left";

    // Forgets everything in memory, so the places checked next can have come from the written file
    // alone.
    folders_reset_for_tests(prog.c_str());
    folders_load();
    EXPECT_EQ(places(), "201");
    EXPECT_EQ(std::string(folders_path(FOLDER_SAVES)), root + "/c/");
    EXPECT_EQ(std::string(folders_path(FOLDER_SETTINGS)), prog + "settings/");
    EXPECT_EQ(std::string(folders_path(FOLDER_DATA)), user);
}

// --- Places ----------------------------------------------------------------------------

TEST_F(Folders, WhichPlacesCanBeUsed)
{
    // Gives a settings folder without choosing it. That is enough to make the custom place usable
    // for settings, while saves, with no folder known, are refused it.
    spit(prog + "folders.ini", at("settings_folder=@/s\n"));
    folders_load();
    // Kinds and places just outside the range, 3 and -1, must answer 0 and not index past a table.
    struct Case {
        int kind, place, want;
    } cases[] = {
        {FOLDER_SAVES, PLACE_USER, 1},     {FOLDER_SAVES, PLACE_CUSTOM, 0}, {FOLDER_SETTINGS, PLACE_CUSTOM, 1},
        {FOLDER_DATA, PLACE_GAME, 1},      {FOLDER_DATA, 3, 0},             {FOLDER_DATA, -1, 0},
        {3, PLACE_USER, 0},                {-1, PLACE_USER, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(folders_can(c.kind, c.place), c.want) << "kind " << c.kind << " place " << c.place;
    // An unknown kind gets -1 as its place and an empty path, so a caller can tell it from
    // PLACE_GAME, which is 0.
    EXPECT_EQ(folders_where(3), -1);
    EXPECT_STREQ(folders_path(-1), "");

    folders_reset_for_tests(nullptr);
    EXPECT_EQ(folders_can(FOLDER_DATA, PLACE_GAME), 0) << "no known program folder";
}

// Whether the program's folder can be written is tried with a new file made there, never
// through what is at the name: a link planted at folders.tmp keeps its target whole (a file
// opened through it would be emptied) and stays where it is.
TEST_F(Folders, ALinkAtTheWritableProbeIsNotFollowed)
{
    const std::string target = root + "/precious";
    spit(target, "the player's own file");
    // The link takes the name the probe would use, so creating a new file there has to fail.
    ASSERT_EQ(symlink(target.c_str(), (prog + "folders.tmp").c_str()), 0);
    folders_load();
    EXPECT_EQ(folders_can(FOLDER_DATA, PLACE_GAME), 0) << "expected the folder not counted writable through a link";
    EXPECT_EQ(slurp(target), "the player's own file") << "the link's target was written through";
    struct stat st;
    // lstat looks at the link itself; stat would follow it and report on the target, which exists
    // either way.
    ASSERT_EQ(lstat((prog + "folders.tmp").c_str(), &st), 0) << "the link was removed";
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    // Without the link the probe is made and removed again.
    unlink((prog + "folders.tmp").c_str());
    // Starts afresh, so the folder is tried again now that the name is free.
    folders_reset_for_tests(prog.c_str());
    folders_load();
    EXPECT_EQ(folders_can(FOLDER_DATA, PLACE_GAME), 1);
    EXPECT_FALSE(fs::exists(prog + "folders.tmp")) << "the probe stayed behind";
}

TEST_F(Folders, PathsOfEachPlace)
{
    // Puts saves and settings in the program folder's own subfolders and the data in a custom
    // folder that doesn't exist yet.
    spit(prog + "folders.ini", at("saves=game\nsettings=game\ndata=custom\ndata_folder=@/d\n"));
    folders_load();
    EXPECT_EQ(std::string(folders_path(FOLDER_SAVES)), prog + "saves/");
    EXPECT_EQ(std::string(folders_path(FOLDER_SETTINGS)), prog + "settings/");
    EXPECT_EQ(std::string(folders_path(FOLDER_DATA)), root + "/d/");
    // An empty listing means that the folder is there with nothing in it; a missing folder would
    // list as "<missing>".
    EXPECT_EQ(listing(root + "/d"), "") << "created when missing";
    // Back in the user folder, saves get a subfolder but settings lie directly in it.
    folders_set(FOLDER_SAVES, PLACE_USER);
    folders_set(FOLDER_SETTINGS, PLACE_USER);
    EXPECT_EQ(std::string(folders_path(FOLDER_SAVES)), user + "saves/");
    EXPECT_EQ(std::string(folders_path(FOLDER_SETTINGS)), user);
}

TEST_F(Folders, SetBeforeLoadOnlyRecordsThePlace)
{
    // After loading, the same call would also copy files and write folders.ini. Before it, only
    // the place may change, since folders.ini hasn't been read yet and writing now could replace
    // the player's choices.
    folders_set(FOLDER_DATA, PLACE_GAME);
    EXPECT_EQ(folders_where(FOLDER_DATA), PLACE_GAME);
    EXPECT_EQ(listing(prog), "") << "nothing made or written before loading";
    EXPECT_EQ(listing(user), "");
}

// --- Portable mode ----------------------------------------------------------------------

TEST_F(Folders, PortableMode)
{
    enum { WRITABLE, UNWRITABLE, UNKNOWN };
    // ini, txt and force say whether folders.ini is planted, portable.txt is planted and portable
    // mode is asked for. In the second row all three are true, and folders.ini alone decides:
    // portable mode is off and everything is in the user folder.
    struct Case {
        const char *name;
        int program;
        bool ini, txt, force;
        int want;
        const char *places;
    } cases[] = {
        {"portable.txt beside the program", WRITABLE, false, true, false, 1, "000"},
        {"folders.ini beside the program wins", WRITABLE, true, true, true, 0, "111"},
        {"--portable makes portable.txt", WRITABLE, false, false, true, 1, "000"},
        {"neither", WRITABLE, false, false, false, 0, "111"},
        {"--portable, unwritable program folder", UNWRITABLE, false, false, true, 0, "111"},
        {"--portable, unknown program folder", UNKNOWN, false, false, true, 0, "111"},
    };
    for (const Case &c : cases) {
        std::error_code ec;
        // Removes the whole folder, since a portable row leaves portable.txt and perhaps
        // subfolders behind, which would make the next row portable too.
        fs::remove_all(prog, ec);
        fs::create_directories(prog);
        if (c.program == UNWRITABLE)
            use_unwritable_program();
        else
            folders_reset_for_tests(c.program == UNKNOWN ? nullptr : prog.c_str());
        if (c.ini)
            spit(prog + "folders.ini", "saves=user\n");
        if (c.txt)
            spit(prog + "portable.txt", "mine\n");
        // Comes after the reset, which has to drop an earlier request: the "neither" row follows a
        // forced one and expects portable mode to be off.
        if (c.force)
            folders_force_portable();
        EXPECT_EQ(folders_portable(), 0) << c.name << ": off before loading";
        folders_load();
        EXPECT_EQ(folders_portable(), c.want) << c.name;
        EXPECT_EQ(places(), c.places) << c.name;
        // A portable.txt already there keeps its own words. Otherwise, in a writable folder, the
        // file must exist exactly when portable mode was turned on.
        if (c.txt) {
            EXPECT_EQ(slurp(prog + "portable.txt"), "mine\n") << c.name << ": left as it was";
        } else if (c.program == WRITABLE) {
            EXPECT_EQ(slurp(prog + "portable.txt"), c.want ? kPortableLine : "<missing>") << c.name;
        }
        // Undoes the change made by use_unwritable_program(), so the next row clears and uses the
        // real program folder.
        prog = root + "/prog/";
    }
}

TEST_F(Folders, ForcedPortableCopiesTheUserFolderFilesThatAreMissing)
{
    // One file for each outcome: slot1 is missing from the program folder and gets copied, slot4
    // is in both and must keep the program folder's text, and slot2 lies outside saves/ and must
    // stay behind.
    spit(user + "saves/slot1.sav", "user 1");
    spit(user + "saves/slot4.sav", "user 4");
    spit(user + "slot2.sav", "not in the saves folder");
    spit(user + "settings.ini", "language=2\n");
    spit(user + "ZIBBPLOM.DAT", "the data");
    spit(prog + "saves/slot4.sav", "mine");
    folders_force_portable();
    folders_load();

    EXPECT_EQ(folders_portable(), 1);
    EXPECT_EQ(places(), "000");
    std::string txt = slurp(prog + "portable.txt");
    EXPECT_EQ(txt.size(), 93u);
    EXPECT_EQ(txt, kPortableLine);
    EXPECT_EQ(listing(prog), "data portable.txt saves settings");
    EXPECT_EQ(listing(prog + "saves"), "slot1.sav slot4.sav");
    EXPECT_EQ(slurp(prog + "saves/slot1.sav"), "user 1");
    EXPECT_EQ(slurp(prog + "saves/slot4.sav"), "mine") << "never overwritten";
    EXPECT_EQ(listing(prog + "settings"), "settings.ini");
    EXPECT_EQ(slurp(prog + "settings/settings.ini"), "language=2\n");
    EXPECT_EQ(listing(prog + "data"), "ZIBBPLOM.DAT");
    EXPECT_EQ(slurp(prog + "data/ZIBBPLOM.DAT"), "the data");
    EXPECT_EQ(slurp(user + "saves/slot4.sav"), "user 4") << "the user folder keeps its files";
    EXPECT_EQ(listing(user), "ZIBBPLOM.DAT saves settings.ini slot2.sav");
    EXPECT_EQ(std::string(folders_path(FOLDER_DATA)), prog + "data/");
}

// --- The folder dialog's answer --------------------------------------------------------------

TEST_F(Folders, ChosenFolderBecomesACustomFolder)
{
    struct Case {
        const char *picked, *folder;
    } cases[] = {
        {"@\\pick\\a\\", "@/pick/a"},
        {"@/pick/b///", "@/pick/b"},
        {"@\\pick/c\\/\\", "@/pick/c"},
    };
    for (const Case &c : cases) {
        std::error_code ec;
        // Without this the previous row's choice would be loaded again, and the row would start
        // from a custom data folder.
        fs::remove(prog + "folders.ini", ec);
        folders_reset_for_tests(prog.c_str());
        folders_load();
        pick(FOLDER_DATA, at(c.picked));
        ASSERT_EQ(folders_poll(), 1) << c.picked;
        EXPECT_EQ(folders_where(FOLDER_DATA), PLACE_CUSTOM) << c.picked;
        // The path handed out has one slash added at the end, while folders.ini keeps the folder
        // without it.
        EXPECT_EQ(std::string(folders_path(FOLDER_DATA)), at(c.folder) + "/") << c.picked;
        EXPECT_TRUE(fs::is_directory(at(c.folder))) << c.picked;
        EXPECT_EQ(slurp(prog + "folders.ini"), "saves=user\nsettings=user\ndata=custom\ndata_folder=" + at(c.folder) + "\n")
            << c.picked;
    }
}

TEST_F(Folders, DialogAnswersThatAreDropped)
{
    folders_load();
    EXPECT_EQ(folders_poll(), 0) << "nothing waits";
    const std::string too_long = root + "/" + std::string(1100, 'z');
    // Written to folders.ini as it stands, this name would end its own line after "/a" and add a
    // line "data=game", changing the place of another kind.
    const std::string line_break = root + "/a\ndata=game";
    const char *none[] = {nullptr};
    const char *long_list[] = {too_long.c_str(), nullptr};
    const char *break_list[] = {line_break.c_str(), nullptr};
    const char *empty[] = {"", nullptr};
    // An empty list is how the dialog reports that the player cancelled. It isn't a failure, so
    // the poll answers 0 and not -1.
    struct Case {
        const char *name;
        intptr_t kind;
        const char *const *list;
    } cases[] = {
        {"cancelled: an empty list", FOLDER_SAVES, none},
        {"no such kind", 7, long_list},        {"too long to keep", FOLDER_SAVES, long_list},
        {"line break", FOLDER_SAVES, break_list}, {"empty path", FOLDER_SAVES, empty},
    };
    for (const Case &c : cases) {
        folders_picked((void *)c.kind, c.list, 0);
        EXPECT_EQ(folders_poll(), 0) << c.name;
    }
    EXPECT_EQ(places(), "111");

    // There is room for one waiting answer. The second is dropped and doesn't replace the first,
    // so the saves move and the data stays: "211".
    pick(FOLDER_SAVES, root + "/one");
    pick(FOLDER_DATA, root + "/two");
    EXPECT_EQ(folders_poll(), 1);
    EXPECT_EQ(folders_poll(), 0) << "the second answer came while one waited";
    EXPECT_EQ(places(), "211");
    EXPECT_EQ(std::string(folders_path(FOLDER_SAVES)), root + "/one/");
    pick(FOLDER_DATA, root + "/two");
    EXPECT_EQ(folders_poll(), 1) << "taken once the first was applied";
    EXPECT_EQ(places(), "212");
}

// --- Moving a kind's files -----------------------------------------------------------------------

// A dialog that couldn't open (no dialog program on the system) answers with no list: the poll
// says so once (-1), with the system's reason in the log, and nothing moves.
TEST_F(Folders, ADialogThatCantOpenIsAFailedAnswer)
{
    folders_load();
    // SDL keeps its last error as a message, which stands here for the reason a real dialog would
    // have left.
    SDL_SetError("No dialog here");
    // A null list is SDL's sign for an error, unlike a list whose first entry is null, which is a
    // cancel.
    folders_picked((void *)(intptr_t)FOLDER_SAVES, nullptr, -1);
    // The capture starts after the answer was given, so the line can pass the test only if
    // folders_poll() prints it.
    testing::internal::CaptureStdout();
    EXPECT_EQ(folders_poll(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "folders: the folder dialog didn't open: No dialog here\n");
    EXPECT_EQ(folders_poll(), 0) << "expected the failure said once";
    EXPECT_EQ(places(), "111");
    pick(FOLDER_SAVES, root + "/one");
    EXPECT_EQ(folders_poll(), 1) << "a later answer is taken";
}

TEST_F(Folders, MovingSavesKeepsFilesAlreadyThere)
{
    for (int i = 1; i <= 4; i++)
        spit(user + "saves/slot" + std::to_string(i) + ".sav", "user " + std::to_string(i));
    // A file of the same name already waits in the new folder. It must survive the move, while the
    // other three slots are still copied around it.
    spit(root + "/dest/slot2.sav", "mine");
    folders_load();
    pick(FOLDER_SAVES, root + "/dest");
    ASSERT_EQ(folders_poll(), 1);
    EXPECT_EQ(listing(root + "/dest"), "slot1.sav slot2.sav slot3.sav slot4.sav");
    EXPECT_EQ(slurp(root + "/dest/slot1.sav"), "user 1");
    EXPECT_EQ(slurp(root + "/dest/slot2.sav"), "mine");
    EXPECT_EQ(slurp(root + "/dest/slot3.sav"), "user 3");
    EXPECT_EQ(slurp(root + "/dest/slot4.sav"), "user 4");
    EXPECT_EQ(slurp(user + "saves/slot2.sav"), "user 2") << "the old place keeps its files";
    EXPECT_EQ(listing(user + "saves"), "slot1.sav slot2.sav slot3.sav slot4.sav");
    // The saves code has to follow the move, or the game would go on using the old folder.
    EXPECT_EQ(std::string(saves_folder()), root + "/dest/");
}

// The move runs in a child so that its file-size limit can't touch the test program.
TEST_F(Folders, FailedDataCopyLosesNothing)
{
    // 1048576 | 5 is 1048581 bytes, well past the 65536 limit below and no multiple of a usual
    // buffer size, so a copy also has a short last piece.
    std::string data(1 << 20 | 5, 0);
    // i * 7 alone repeats every 256 bytes. Adding i >> 9 shifts the pattern every 512, so that
    // neighbouring blocks differ and a misplaced one shows.
    for (size_t i = 0; i < data.size(); i++)
        data[i] = (char)(i * 7 + (i >> 9));
    spit(user + "ZIBBPLOM.DAT", data);
    spit(root + "/plain", "a file, not a folder");
    // The first row stops the copy after 65536 bytes, with a partial file to clear away; the
    // second fails before any file can be made, as the parent is a regular file.
    struct Case {
        const char *name;
        const char *dest;
        rlim_t file_limit; // 0: none
        const char *error;
    } cases[] = {
        {"write fails part-way", "@/dest", 65536, "File too large"},
        {"destination can't be made", "@/plain/dest", 0, "Not a directory"},
    };
    for (const Case &c : cases) {
        const std::string dest = at(c.dest);
        std::error_code ec;
        fs::remove(prog + "folders.ini", ec);
        folders_reset_for_tests(prog.c_str());
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Text still in the buffer would be copied into the child by fork, flushed into the pipe
        // there and mistaken for part of the log.
        std::fflush(stdout);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(fds[1], 1);
            close(fds[0]);
            close(fds[1]);
            if (c.file_limit) {
                // Going over the limit normally kills the process with this signal. Ignored, it
                // lets the write fail with "File too large", which is the error the code has to
                // handle.
                signal(SIGXFSZ, SIG_IGN);
                struct rlimit limit = {c.file_limit, c.file_limit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            folders_load();
            pick(FOLDER_DATA, dest);
            int applied = folders_poll();
            // _exit doesn't flush stdio, and output to a pipe is buffered, so the log line would
            // be lost without this.
            std::fflush(stdout);
            // The child must end here and not return into the test: it would run the remaining
            // cases a second time, and its fixture would remove the temporary folder the parent
            // still uses.
            _exit(applied == 1 && folders_where(FOLDER_DATA) == PLACE_CUSTOM ? 0 : 3);
        }
        // While the parent holds a write end open, the read loop below never sees the end of the
        // pipe.
        close(fds[1]);
        std::string log;
        char buf[512];
        ssize_t n;
        // Reads to the end before waiting for the child, so a long log can't fill the pipe and
        // leave both processes waiting for each other.
        while ((n = read(fds[0], buf, sizeof buf)) > 0)
            log.append(buf, (size_t)n);
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << c.name << ": expected the move to go on, status " << status;
        EXPECT_EQ(log, "data: Couldn't copy " + user + "ZIBBPLOM.DAT to " + dest + "/ZIBBPLOM.DAT: " + c.error + "\n")
            << c.name;
        // Empty is the answer when the folder was made and the partial file removed, "<missing>"
        // when the folder couldn't be made.
        const std::string left = listing(dest);
        EXPECT_TRUE(left.empty() || left == "<missing>") << c.name << ": left " << left;
        // Compared inside EXPECT_TRUE so that a failure doesn't print a megabyte of bytes.
        EXPECT_TRUE(slurp(user + "ZIBBPLOM.DAT") == data) << c.name << ": the source changed";
        EXPECT_EQ(listing(user), "ZIBBPLOM.DAT") << c.name;
        EXPECT_EQ(slurp(prog + "folders.ini"), "saves=user\nsettings=user\ndata=custom\ndata_folder=" + dest + "\n")
            << c.name << ": the place changes all the same";
    }
}

} // namespace
