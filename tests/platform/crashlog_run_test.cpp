// The fault log through the built program: --check-crash's report and its end, an abort's,
// and the log file that a player's run makes beside the program when its output is a
// terminal (a pseudo-terminal here, and a copy of the program in a folder of the test's own),
// with the old logs removed; a test run, --prepare and a run whose output is a pipe make none.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "pc/program_fixture.h"

namespace {

using namespace progfix;

// Starts the built program as a child process and judges it from outside, by its exit code, the
// output it gave and the files it left. run_on gathers a run into an Outcome, and expect_report
// then checks a text for the report's lines in order. The CrashlogRun fixture gives a test a fresh
// place with a copy of the program in its bin folder, so logs made beside the program land in
// bin/logs and not beside the built one. Tests about log files run that copy; the two that expect
// no file run the built program itself. Names with a time in them agree between test and child
// because run_on sets the child's clock to UTC.
const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

struct Outcome {
    int code = -1; // the exit status, or 128 + the signal
    std::string out; // the terminal's text, or standard output and error for a pipe
    bool timed_out = false;
};

// Runs program with args in the place, its output on a pseudo-terminal (or a pipe), in UTC.
// When stop_after is given, the program is sent sig once its output holds that text.
Outcome run_on(const Place &place, const std::string &program, const std::vector<std::string> &args, bool terminal,
           const char *stop_after = nullptr, int sig = 0)
{
    // The place's user folder is the one it was made with; the run's clock reads UTC.
    Command command(place, program, args, {"TZ=UTC"}, {"TZ="});

    // When the pipe or the fork fails, this is returned as it stands. Its code of -1 is none that
    // a test expects, so such a run can't pass for a good one.
    Outcome got;
    int fd = -1;
    pid_t pid;
    if (terminal) {
        // forkpty makes the terminal the child's standard input, output and error and hands the
        // parent the other end in fd, so the program finds a real terminal on its output.
        pid = forkpty(&fd, nullptr, nullptr, nullptr);
    } else {
        int p[2];
        // The close-on-exec flag isn't passed on by dup2: after execve the program holds the pipe
        // only as its standard output and error, and the two original descriptors are gone.
        if (pipe2(p, O_CLOEXEC) != 0)
            return got;
        pid = fork();
        if (pid == 0) {
            dup2(p[1], STDOUT_FILENO);
            dup2(p[1], STDERR_FILENO);
        }
        // Both processes pass here. The parent has to let go of its writing end, or read would
        // never report the end of the pipe after the program is gone.
        close(p[1]);
        fd = p[0];
    }
    if (pid < 0)
        return got;
    if (pid == 0) {
        // Codes 120 and 121 tell a folder that can't be entered from a program that can't be
        // started. _exit leaves the parent's copied stdio buffers unwritten, so no test output
        // appears twice.
        if (chdir(place.cwd.c_str()) != 0)
            _exit(120);
        // The argument and environment lists were built before the fork, so the child has nothing
        // to allocate between fork and execve.
        execve(command.argv[0], command.argv.data(), command.envp.data());
        _exit(121);
    }
    // One limit of 60 seconds covers the whole run, not each read. The steady clock keeps it right
    // when the system's time is set meanwhile.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool sent = false;
    for (;;) {
        if (std::chrono::steady_clock::now() > deadline) {
            got.timed_out = true;
            // SIGKILL can't be caught by the program's own handlers, so the waitpid below comes to
            // an end. The code is then 128 + 9 = 137, and timed_out tells this from other ends.
            kill(pid, SIGKILL);
            break;
        }
        struct pollfd p = {fd, POLLIN, 0};
        // Waiting at most 100 ms brings a silent program back to the deadline check. A poll that a
        // signal interrupted goes round again in the same way.
        if (poll(&p, 1, 100) <= 0)
            continue;
        char buffer[4096];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break; // the end of the pipe, or EIO once the terminal's last holder is gone
        got.out.append(buffer, (size_t)n);
        // The search covers all the text so far, since stop_after may arrive split over two reads.
        // sent keeps a later read, which would find the same text again, from sending a second
        // signal.
        if (stop_after && !sent && got.out.find(stop_after) != std::string::npos) {
            kill(pid, sig);
            sent = true;
        }
    }
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit with 3 gives 3, while an end by SIGSEGV, signal 11, gives 128 + 11 = 139, as a shell
    // would show it.
    got.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return got;
}

// A file that can't be opened reads as an empty string, so a missing log shows up as a failed
// comparison in the caller.
std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool write_file(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return (bool)out;
}

// Moves both the access and the modification time into the past. It has to come after the file's
// last write, which would set the modification time to the present again. It works on folders too.
void age(const std::string &path, long seconds)
{
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Gives the log name for the second t, in the UTC that run_on sets for the child. For t = 0 and
// ".log" that is zibboplom-1970-01-01-000000.log.
std::string utc_name(time_t t, const char *suffix)
{
    struct tm u;
    gmtime_r(&t, &u);
    char text[64];
    std::strftime(text, sizeof text, "zibboplom-%Y-%m-%d-%H%M%S", &u);
    return text + std::string(suffix);
}

int count_of(const std::string &text, const std::string &part)
{
    int n = 0;
    // The search goes on one character after each find, so overlapping finds count: "aa" is in
    // "aaa" twice.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}

// The report's lines in order, each given by its beginning (a regular expression).
void expect_report(const std::string &out, const std::vector<std::string> &lines, const std::string &what)
{
    std::vector<std::string> got = lines_of(out);
    size_t at = 0;
    for (const std::string &want : lines) {
        // regex_match needs the whole line, and the added ".*" lets a pattern give only its
        // beginning. A pattern that ends in "$" still fixes the line's end, because nothing can
        // follow it.
        std::regex r(want + ".*");
        while (at < got.size() && !std::regex_match(got[at], r))
            at++;
        EXPECT_LT(at, got.size()) << what << ": expected a line /" << want << "/ in order:\n" << out;
        // Stops at the first line that is missing: the output is used up by then, and every later
        // pattern would only fail as well.
        if (at == got.size())
            return;
        at++;
    }
}

// Code 0000000B is signal 11, SIGSEGV, raised by a write to the start of a read-only constant from
// startup(int, char **), which main called. Vblank 0 and "not started yet" fix that this happens
// before the game runs. The same list serves for standard output and for the log file.
const std::vector<std::string> CheckCrashReport = {
    "settings \\(start\\): ",
    "crash: code 0000000B, writing [0-9A-F]+, image [0-9A-F]+$",
    "crash: at [0-9-]+ [0-9:]+, 0:[0-9]{2} after the start, vblank 0 of this start$",
    "crash: an access violation, in zibboplom\\+0x[0-9A-F]+, _Z7startupiPPc\\+0x[0-9A-F]+ \\(\\.text code\\)$",
    "crash: writing [0-9A-F]+, which is zibboplom\\+0x[0-9A-F]+, _ZN12_GLOBAL__N_1L8ReadOnlyE\\+0x0 \\(\\.rodata "
    "read-only data\\)$",
    "crash: thread [0-9]+, the game's$",
    "crash: memory in use [0-9]+ MB \\(at most [0-9]+ MB\\)$",
    "stack:( [0-9A-F]+){3,}$",
    "   0 zibboplom\\+0x[0-9A-F]+, _Z7startupiPPc\\+",
    "   1 zibboplom\\+0x[0-9A-F]+, main\\+",
    "registers: rip [0-9A-F]+ rsp [0-9A-F]+ rbp [0-9A-F]+$",
    "  rax [0-9A-F]+ rbx [0-9A-F]+ rcx [0-9A-F]+ rdx [0-9A-F]+ rsi [0-9A-F]+ rdi [0-9A-F]+$",
    "  r8 [0-9A-F]+ r9 [0-9A-F]+ r10 [0-9A-F]+ r11 [0-9A-F]+ r12 [0-9A-F]+ r13 [0-9A-F]+ r14 [0-9A-F]+ r15 [0-9A-F]+$",
    "crash: what the game was doing:$",
    "game: not started yet$",
    "crash: end of the report$",
};

// The logs folder is not made here: some tests expect the program to make it, and one checks that
// it stays absent. The path in logs ends with a slash, so a file name can be added directly.
class CrashlogRun : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(place.make());
        bin = place.root.path() + "/bin";
        logs = bin + "/logs/";
        copy = bin + "/zibboplom";
        ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
        std::string image = read_file(Program);
        ASSERT_FALSE(image.empty()) << Program;
        ASSERT_TRUE(write_file(copy, image));
        // A file written through a stream gets no execute permission, so without this the copy
        // couldn't be started.
        ASSERT_EQ(chmod(copy.c_str(), 0755), 0);
    }
    // The log files the runs made, by name.
    std::vector<std::string> made_logs() const
    {
        std::vector<std::string> names;
        // Splits the listing at white space and keeps names with a full date and time, with or
        // without a number, such as "-2" before ".log". A planted name like zibboplom-recent.log
        // doesn't match and so isn't counted as a run's log.
        std::istringstream all(listing(logs));
        std::regex r("zibboplom-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}(-[0-9]+)?\\.log");
        for (std::string name; all >> name;)
            if (std::regex_match(name, r))
                names.push_back(name);
        return names;
    }
    Place place;
    std::string bin, logs, copy;
};

TEST_F(CrashlogRun, CheckCrashWritesTheWholeReportAndEndsByTheFault)
{
    Ended end = run(place, {"--no-window", "--frames", "30", "--check-crash", "--data", Archive});
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_EQ(end.code, 128 + SIGSEGV) << "expected the end by SIGSEGV (139), got " << end.code << "; " << end.err;
    expect_report(end.out, CheckCrashReport, "--check-crash");
    EXPECT_EQ(last_line(end.out), "crash: end of the report");
    // The run was given 30 frames, so a count of vblanks in the output would mean it went past the
    // fault.
    EXPECT_EQ(end.out.find("vblanks"), std::string::npos) << "the game never started";
    EXPECT_EQ(place.left(), "") << "a test run makes no log";
}

TEST_F(CrashlogRun, AnAbortGivesItsReportAndExitCode3)
{
    // The signal waits for a line of the program's own output, so it can't arrive while the child
    // is still starting up. No frame count is given that could end the run first.
    Outcome got = run_on(place, Program, {"--no-window", "--data", Archive}, false, "settings (start): mods:", SIGABRT);
    ASSERT_FALSE(got.timed_out) << got.out;
    // The default end by SIGABRT would give 128 + 6 = 134. Exit code 3 shows that the handler
    // wrote its report and then ended the process itself.
    EXPECT_EQ(got.code, 3) << got.out;
    expect_report(got.out,
                  {"crash: code ABORT, the program stopped itself, image [0-9A-F]+$",
                   "crash: at [0-9-]+ [0-9:]+, [0-9]+:[0-9]{2} after the start, vblank [0-9]+ of this start$",
                   "stack:( [0-9A-F]+)+$", "   0 zibboplom\\+0x", "crash: what the game was doing:$",
                   "crash: end of the report$"},
                  "an abort");
    EXPECT_EQ(last_line(got.out), "crash: end of the report");
    EXPECT_EQ(place.left(), "");
}

TEST_F(CrashlogRun, APlayersRunOnATerminalLogsBesideTheProgramAndRemovesOldLogs)
{
    ASSERT_EQ(mkdir(logs.c_str(), 0755), 0);
    const long Day = 24 * 3600;
    // The first two rows lie on either side of the 14-day limit: a minute past it is removed, an
    // hour short of it is kept. The other three are 30 days old and each breaks one condition: the
    // name's beginning, its ending, or being a file at all.
    struct Old {
        const char *name;
        long age;
        bool kept;
        bool folder;
    } olds[] = {
        {"zibboplom-old.log", 14 * Day + 60, false, false},
        {"zibboplom-recent.log", 14 * Day - 3600, true, false},
        {"other-old.log", 30 * Day, true, false},
        {"zibboplom-old.txt", 30 * Day, true, false},
        {"zibboplom-folder.log", 30 * Day, true, true},
    };
    for (const Old &o : olds) {
        std::string path = logs + o.name;
        ASSERT_TRUE(o.folder ? mkdir(path.c_str(), 0755) == 0 : write_file(path, "old\n")) << path;
        age(path, o.age);
    }
    Outcome got = run_on(place, copy, {"--add-hero", "Nobody"}, true);
    ASSERT_FALSE(got.timed_out) << got.out;
    EXPECT_EQ(got.code, 0) << got.out;
    EXPECT_EQ(got.out, "") << "everything goes to the log, nothing to the terminal";
    std::vector<std::string> made = made_logs();
    ASSERT_EQ(made.size(), 1u) << listing(logs);
    std::string log = read_file(logs + made[0]);
    std::vector<std::string> lines = lines_of(log);
    ASSERT_GE(lines.size(), 4u) << log;
    // The build date pads a day below 10 with a space, which is why the day's first character may
    // be a space or 1 to 3.
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("Zibbo Plom port 1\\.7\\.1 \\(commit [0-9a-z]+, built [A-Z][a-z]{2} "
                                                      "[ 1-3][0-9] [0-9]{4}\\), started [0-9-]+ [0-9:]+")))
        << lines[0];
    EXPECT_EQ(lines[1].rfind("system: ", 0), 0u) << log;
    EXPECT_TRUE(std::regex_match(lines[2], std::regex("cpu: .+, [0-9]+ threads; memory: [0-9]+ MB"))) << log;
    EXPECT_EQ(lines[3], "log: " + logs + made[0]) << log;
    EXPECT_EQ(last_line(log), "add-hero: Nobody on") << log;
    for (const Old &o : olds) {
        struct stat st;
        EXPECT_EQ(stat((logs + o.name).c_str(), &st) == 0, o.kept)
            << o.name << ": expected " << (o.kept ? "kept" : "removed");
    }
}

TEST_F(CrashlogRun, WithNoLogBesideTheProgramTheSettingsFolderHasIt)
{
    // A file where the logs folder would be: nothing can be made there (as in a read-only
    // install), so the log goes to the settings folder (the user folder here).
    ASSERT_TRUE(write_file(bin + "/logs", "not a folder\n"));
    Outcome got = run_on(place, copy, {"--add-hero", "Nobody"}, true);
    ASSERT_EQ(got.code, 0) << got.out;
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(read_file(bin + "/logs"), "not a folder\n");
    std::string all = listing(place.user + "/logs");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(all, m, std::regex("zibboplom-[0-9-]+\\.log"))) << all;
    std::string path = place.user + "/logs/" + m.str();
    std::string log = read_file(path);
    // The line breaks on both sides make the path match as a whole line, so the log has to name
    // its real place in the settings folder and not the one that failed first.
    EXPECT_NE(log.find("\nlog: " + path + "\n"), std::string::npos) << log;
    EXPECT_EQ(last_line(log), "add-hero: Nobody on") << log;
}

TEST_F(CrashlogRun, ALogNameThatIsTakenGetsANumberUpTo99)
{
    // Every name of the next seconds is taken: the run's own second gets "-2", and once
    // "-2" to "-99" are taken as well, "-99" is written over.
    for (int full : {0, 1}) {
        // Each round needs an empty folder: the "-2" log of the first round would otherwise still
        // be there in the second.
        std::string cleanup = "rm -rf '" + logs + "'";
        ASSERT_EQ(std::system(cleanup.c_str()), 0);
        ASSERT_EQ(mkdir(logs.c_str(), 0755), 0);
        time_t now = time(nullptr);
        // The names cover 22 seconds, from one before now to 20 after, because the second in which
        // the program picks its name isn't known. In the full round each has 99 names, the plain
        // one and "-2" to "-99", so 2178 files in all.
        for (time_t t = now - 1; t <= now + 20; t++) {
            ASSERT_TRUE(write_file(logs + utc_name(t, ".log"), "taken\n"));
            for (int n = 2; full && n <= 99; n++)
                ASSERT_TRUE(write_file(logs + utc_name(t, ("-" + std::to_string(n) + ".log").c_str()), "taken\n"));
        }
        Outcome got = run_on(place, copy, {"--add-hero", "Nobody"}, true);
        ASSERT_EQ(got.code, 0) << got.out;
        int written = 0;
        for (const std::string &name : made_logs()) {
            std::string text = read_file(logs + name);
            // A file that still holds its planted text wasn't touched. In the full round no new
            // name appears, so the changed content is the only sign of which file the run wrote.
            if (text == "taken\n")
                continue;
            written++;
            std::string expected = full ? "-99.log" : "-2.log";
            EXPECT_EQ(name.substr(name.size() - expected.size()), expected) << name;
            EXPECT_EQ(text.rfind("Zibbo Plom port ", 0), 0u) << text;
        }
        EXPECT_EQ(written, 1) << (full ? "with -2 to -99 taken" : "with the plain names taken");
    }
}

TEST_F(CrashlogRun, LinksInTheLogsFolderAreNeverTakenForLogs)
{
    // An old file outside the logs folder with a link to it named like an old log, and links
    // that point nowhere under every name the run could take for its own log.
    ASSERT_EQ(mkdir(logs.c_str(), 0755), 0);
    const std::string outside = place.root.path() + "/kept.log", nowhere = place.root.path() + "/nowhere";
    ASSERT_TRUE(write_file(outside, "someone's\n"));
    age(outside, 30 * 24 * 3600);
    ASSERT_EQ(symlink(outside.c_str(), (logs + "zibboplom-linked.log").c_str()), 0);
    time_t now = time(nullptr);
    // A check that follows links would find no file behind these names and take them as free, and
    // opening one for writing would then create the file "nowhere".
    for (time_t t = now - 1; t <= now + 20; t++)
        ASSERT_EQ(symlink(nowhere.c_str(), (logs + utc_name(t, ".log")).c_str()), 0);
    Outcome got = run_on(place, copy, {"--add-hero", "Nobody"}, true);
    ASSERT_FALSE(got.timed_out) << got.out;
    ASSERT_EQ(got.code, 0) << got.out;
    struct stat st;
    // lstat looks at the link itself. stat would follow it and report on the file outside instead.
    EXPECT_EQ(lstat((logs + "zibboplom-linked.log").c_str(), &st), 0) << "expected the link kept";
    EXPECT_EQ(read_file(outside), "someone's\n") << "expected the file it points to kept";
    EXPECT_NE(lstat(nowhere.c_str(), &st), 0) << "expected nothing written through a link that points nowhere";
    std::vector<std::string> written;
    // The planted links have names that made_logs accepts, so only regular files count as written
    // by the run.
    for (const std::string &name : made_logs())
        if (lstat((logs + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            written.push_back(name);
    ASSERT_EQ(written.size(), 1u) << listing(logs);
    EXPECT_EQ(written[0].substr(written[0].size() - 6), "-2.log") << written[0];
    EXPECT_EQ(read_file(logs + written[0]).rfind("Zibbo Plom port ", 0), 0u);
}

TEST_F(CrashlogRun, OnlyAPlayersRunWithATerminalMakesALog)
{
    // Each row lacks one thing that a log needs: the first two have a terminal but aren't a
    // player's run, the third is one but writes into a pipe.
    struct Case {
        const char *what;
        std::vector<std::string> args;
        bool terminal;
        int code;
        const char *shown; // a line that must reach the terminal or the pipe
    } cases[] = {
        {"a test run", {"--no-window", "--frames", "30", "--data", Archive}, true, 0, "30 vblanks"},
        {"--prepare", {"--prepare"}, true, 2, "progress 1 No disc image: --prepare needs --game PATH"},
        {"output into a pipe", {"--add-hero", "Nobody"}, false, 0, "add-hero: Nobody on"},
    };
    for (const Case &c : cases) {
        Outcome got = run_on(place, copy, c.args, c.terminal);
        ASSERT_FALSE(got.timed_out) << c.what << ": " << got.out;
        EXPECT_EQ(got.code, c.code) << c.what << ": " << got.out;
        EXPECT_NE(got.out.find(c.shown), std::string::npos) << c.what << ": " << got.out;
        EXPECT_EQ(got.out.find("log: "), std::string::npos) << c.what << ": " << got.out;
        // Not even an empty folder may be left behind. The fixture makes none, so one found here
        // came from the program.
        EXPECT_NE(access(logs.c_str(), F_OK), 0) << c.what << ": expected no logs folder";
    }
}

TEST_F(CrashlogRun, APlayersCrashIsReportedInTheLog)
{
    // Nothing marks this as a test run, so the report goes to the log file, and the process must
    // still end by the signal.
    Outcome got = run_on(place, copy, {"--check-crash"}, true);
    ASSERT_FALSE(got.timed_out) << got.out;
    EXPECT_EQ(got.code, 128 + SIGSEGV) << got.out;
    std::vector<std::string> made = made_logs();
    ASSERT_EQ(made.size(), 1u) << listing(logs);
    std::string log = read_file(logs + made[0]);
    expect_report(log, CheckCrashReport, "in the log");
    EXPECT_EQ(count_of(log, "\nfolders: "), 1) << "the folders line comes before the report:\n" << log;
    EXPECT_EQ(last_line(log), "crash: end of the report") << log;
}

} // namespace
