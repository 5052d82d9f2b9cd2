// Files written through a temporary name: what the saves and folders tests
// can't reach through their modules. A rename that must not replace a file
// already there, a file given up, and copies over an existing file or from a
// missing one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "files_fixture.h"
#include "platform/data/files.h"

namespace {

class Files : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.make("/tmp/zp-files-"));
        dir = temp.path();
    }
    std::string at(const char *name) const { return dir + "/" + name; }

    TempFolder temp;
    std::string dir;
};

// A file that appeared at the real name while the new one was written.
TEST_F(Files, CommitReplacesOnlyWhenAsked)
{
    struct Case {
        const char *name;
        int replace, want;
        int error; // errno on failure
        const char *after;
    } cases[] = {
        {"replace", 1, 1, 0, "new"},
        {"keep", 0, 0, EEXIST, "old"},
    };
    for (const Case &c : cases) {
        FilesOut out;
        ASSERT_EQ(files_begin(at("f").c_str(), ".new", &out), 1) << c.name;
        spit(at("f"), "old");
        EXPECT_EQ(listing(dir), "f f.new") << c.name;
        ASSERT_EQ(files_write_all(out.fd, "new", 3), 1) << c.name;
        errno = 0;
        EXPECT_EQ(files_commit(&out, c.replace), c.want) << c.name;
        if (!c.want) {
            EXPECT_EQ(errno, c.error) << c.name << ": expected " << std::strerror(c.error) << ", got "
                                      << std::strerror(errno);
        }
        EXPECT_EQ(slurp(at("f")), c.after) << c.name;
        EXPECT_EQ(listing(dir), "f") << c.name << ": the temporary file is gone";
    }
}

// Something already at the temporary name: a stale file left by a run that stopped is removed
// and written over; a link planted there (by another user of a shared folder, say) is never
// followed: the write is refused, and neither the link nor what it names is touched.
TEST_F(Files, TheTemporaryNameIsNeverFollowedThroughALink)
{
    struct Case {
        const char *name;
        const char *suffix;
        const char *plant; // "file", "link" (to the file "victim") or "dangling" (to "victim")
        int want;
        const char *listing;
    } cases[] = {
        {"a stale file", ".part", "file", 1, "f victim"},
        {"a link to a file", ".part", "link", 0, "f.part victim"},
        {"a link to a file, .new", ".new", "link", 0, "f.new victim"},
        {"a dangling link", ".part", "dangling", 0, "f.part"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(temp.make("/tmp/zp-files-"));
        dir = temp.path();
        const std::string tmp = at("f") + c.suffix;
        if (std::strcmp(c.plant, "file") == 0) {
            spit(at("victim"), "kept");
            spit(tmp, "stale half");
        } else {
            if (std::strcmp(c.plant, "link") == 0)
                spit(at("victim"), "kept");
            ASSERT_EQ(symlink(at("victim").c_str(), tmp.c_str()), 0) << c.name;
        }
        const FilesPart part = {"new", 3};
        EXPECT_EQ(files_write_atomic(at("f").c_str(), c.suffix, &part, 1, 1), c.want) << c.name;
        EXPECT_EQ(listing(dir), c.listing) << c.name;
        if (c.want) {
            EXPECT_EQ(slurp(at("f")), "new") << c.name;
        }
        if (std::strcmp(c.plant, "dangling") != 0) {
            EXPECT_EQ(slurp(at("victim")), "kept") << c.name << ": written through the link";
        }
        struct stat st;
        EXPECT_EQ(std::strcmp(c.plant, "file") != 0, lstat(tmp.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            << c.name << ": the link is left as it was";

        FilesOut out;
        if (!c.want) {
            EXPECT_EQ(files_begin(at("f").c_str(), c.suffix, &out), 0) << c.name << ": begun through the link";
        }
    }
}

TEST_F(Files, NameEndingsInAnyLetterCase)
{
    const struct {
        const char *name, *tail;
        int want;
    } cases[] = {
        {"pack.zip", ".zip", 1}, {"PACK.ZIP", ".zip", 1}, {"disc.Cue", ".cue", 1}, {".bps", ".bps", 1},
        {"bps", ".bps", 0},      {"pack.zip.txt", ".zip", 0}, {"", ".zip", 0}, {"a.zip", "", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(files_name_ends(c.name, c.tail), c.want) << "\"" << c.name << "\" ends \"" << c.tail << "\"";
}

// A link that points nowhere is a name taken only when links count as themselves.
TEST_F(Files, WhatIsAtAName)
{
    spit(at("file"), "x");
    ASSERT_EQ(symlink(at("file").c_str(), at("link").c_str()), 0);
    ASSERT_EQ(symlink(at("gone").c_str(), at("dangling").c_str()), 0);
    const struct {
        const char *name;
        int links, want;
    } cases[] = {
        {"file", 0, 1}, {"file", 1, 1}, {"link", 0, 1},  {"link", 1, 1},
        {"dangling", 0, 0}, {"dangling", 1, 1}, {"gone", 0, 0}, {"gone", 1, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(files_exists(at(c.name).c_str(), c.links), c.want) << c.name << " links " << c.links;
}

TEST_F(Files, AbortRemovesOnlyTheTemporaryFile)
{
    spit(at("f"), "old");
    FilesOut out;
    ASSERT_EQ(files_begin(at("f").c_str(), ".part", &out), 1);
    ASSERT_EQ(files_write_all(out.fd, "half", 4), 1);
    errno = ENOSPC;
    files_abort(&out);
    EXPECT_EQ(errno, ENOSPC) << "the reason for giving up is kept, got " << std::strerror(errno);
    EXPECT_EQ(listing(dir), "f");
    EXPECT_EQ(slurp(at("f")), "old");
}

// More than one read's worth (1 MiB), so the copy goes round its loop.
TEST_F(Files, CopyOverAFileOnlyWhenAsked)
{
    std::string data((1 << 20) + 5, 0);
    for (size_t i = 0; i < data.size(); i++)
        data[i] = (char)(i * 7 + (i >> 11));
    spit(at("from"), data);
    struct Case {
        const char *name;
        bool old;
        int replace, want, error;
        bool copied;
    } cases[] = {
        {"no file there", false, 0, 1, 0, true},
        {"old file, replace", true, 1, 1, 0, true},
        {"old file, keep", true, 0, 0, EEXIST, false},
    };
    for (const Case &c : cases) {
        std::error_code ec;
        std::filesystem::remove(at("to"), ec);
        if (c.old)
            spit(at("to"), "old");
        errno = 0;
        EXPECT_EQ(files_copy(at("from").c_str(), at("to").c_str(), ".part", c.replace), c.want) << c.name;
        if (!c.want) {
            EXPECT_EQ(errno, c.error) << c.name << ": expected " << std::strerror(c.error) << ", got "
                                      << std::strerror(errno);
        }
        EXPECT_TRUE(slurp(at("to")) == (c.copied ? data : std::string("old"))) << c.name;
        EXPECT_EQ(listing(dir), "from to") << c.name;
    }

    errno = 0;
    EXPECT_EQ(files_copy(at("none").c_str(), at("made").c_str(), ".part", 1), 0);
    EXPECT_EQ(errno, ENOENT) << "a missing source, got " << std::strerror(errno);
    EXPECT_EQ(listing(dir), "from to") << "nothing made for a missing source";
}

// A copy's source that isn't a plain file (a save's name may hold anything) is not copied, and
// the copy never waits on it: a pipe with no writer would hold a plain open for ever, and a
// device reads what it likes. Each try runs in a child that an alarm ends, so a copy that
// hangs fails the test rather than the run.
TEST_F(Files, CopyTakesOnlyAPlainFileAndNeverWaits)
{
    ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(at("folder").c_str(), 0700), 0);
    const struct {
        const char *what;
        std::string from;
    } cases[] = {
        {"a device", "/dev/null"},
        {"a pipe", at("pipe")},
        {"a folder", at("folder")},
    };
    for (const auto &c : cases) {
        std::fflush(nullptr);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            alarm(5);
            _exit(files_copy(c.from.c_str(), at("to").c_str(), ".part", 1) == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status)) << c.what << ": the copy hung (status " << status << ")";
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << c.what << ": it was copied";
        EXPECT_EQ(listing(dir), "folder pipe") << c.what << ": nothing is made";
    }
}

} // namespace
