// Running the built program as a player or a launcher would, for the black-box tests: each run
// gets an empty home, user folder and working folder of its own and no display, its standard
// output and error are captured, and what it left in its folders can be listed.
//
//   Place                    make () the three folders under a temporary root; left () what
//                            a run left in them, "" for nothing; user_folder the value of
//                            ZIBBOPLOM_USER_FOLDER ("" for none)
//   run (place, args, file_limit, env, timeout_s) -> Ended   the program's end: its exit
//                            status (128 + the signal when one ended it) and its output
//   Command (place, program, args, env, also_dropped)   the words and environment of a run,
//                            for tests that start the program their own way
//   lines_of (text), last_line (text), starting_with (text, prefix), containing (text, part)
//   exit_flags_after (text, from)   the flags of every "exit flags X" line from the offset on
// (all in namespace progfix)
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/data/files_fixture.h"

extern char **environ;

namespace progfix {

inline const std::string Program = ZP_BINARY_DIR "/zibboplom";

struct Ended {
    int code = -1; // the exit status, or 128 + the signal
    std::string out, err;
    bool timed_out = false;
};

// Where a run happens: its home, its user folder and its working folder, all empty at first.
// user_folder is what ZIBBOPLOM_USER_FOLDER names (the user folder at first); empty leaves the
// variable unset, so the program takes the XDG data folder under the home.
struct Place {
    TempFolder root;
    std::string home, user, cwd, user_folder;
    bool make()
    {
        if (!root.make("/tmp/zp-program-"))
            return false;
        home = root.path() + "/home";
        user = root.path() + "/user";
        cwd = root.path() + "/cwd";
        user_folder = user;
        return mkdir(home.c_str(), 0755) == 0 && mkdir(user.c_str(), 0755) == 0 && mkdir(cwd.c_str(), 0755) == 0;
    }
    // What the run left in its three folders, or "" when it left nothing.
    std::string left() const
    {
        std::string s;
        for (const std::string *d : {&home, &user, &cwd})
            if (!listing(*d).empty())
                s += *d + ": " + listing(*d) + "; ";
        return s;
    }
};

// What a run hands execve: program and args as its words; this environment without the
// variables that would lead the program elsewhere (and without also_dropped, "NAME=" texts),
// then the place's home and user folder, then extra_env ("NAME=value" texts). The pointers lead
// into the record's own texts, so it is neither copied nor moved.
struct Command {
    std::vector<std::string> env, words;
    std::vector<char *> envp, argv;
    Command(const Place &place, const std::string &program, const std::vector<std::string> &args,
            const std::vector<std::string> &extra_env = {}, const std::vector<const char *> &also_dropped = {})
    {
        static const char *const Dropped[] = {"HOME=", "ZIBBOPLOM_USER_FOLDER=", "XDG_DATA_HOME=", "XDG_CONFIG_HOME=",
                                              "DISPLAY=", "WAYLAND_DISPLAY=", "RECOMPLAUNCHER_MODE="};
        for (char **e = environ; *e; e++) {
            bool drop = false;
            for (const char *d : Dropped)
                drop = drop || std::strncmp(*e, d, std::strlen(d)) == 0;
            for (const char *d : also_dropped)
                drop = drop || std::strncmp(*e, d, std::strlen(d)) == 0;
            if (!drop)
                env.push_back(*e);
        }
        env.push_back("HOME=" + place.home);
        if (!place.user_folder.empty())
            env.push_back("ZIBBOPLOM_USER_FOLDER=" + place.user_folder);
        env.insert(env.end(), extra_env.begin(), extra_env.end());
        for (std::string &e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        words = {program};
        words.insert(words.end(), args.begin(), args.end());
        for (std::string &w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
    }
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;
};

// Runs the program with args in the place, killing it after timeout_s seconds. file_limit
// (not 0) is the largest file the run may write, as a full disk would stop it; env adds
// "NAME=value" texts to the environment; program is the built program, or a copy of it (whose
// folder a run may then write into, as a player's run writes beside the program).
inline Ended run(const Place &place, const std::vector<std::string> &args, rlim_t file_limit = 0,
          const std::vector<std::string> &extra_env = {}, int timeout_s = 120,
          const std::string &program = Program)
{
    Command command(place, program, args, extra_env);

    Ended end;
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        return end;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        if (chdir(place.cwd.c_str()) != 0)
            _exit(120);
        if (file_limit) {
            signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails as on a full disk
            struct rlimit limit = {file_limit, file_limit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execve(command.argv[0], command.argv.data(), command.envp.data());
        _exit(121);
    }
    close(out[1]);
    close(err[1]);
    struct pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string *into[2] = {&end.out, &end.err};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
    int open_fds = 2;
    while (open_fds > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            end.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        if (poll(fds, 2, 100) <= 0)
            continue;
        for (int i = 0; i < 2; i++) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[65536];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, (size_t)n);
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                open_fds--;
            }
        }
    }
    for (auto &f : fds)
        if (f.fd >= 0)
            close(f.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    end.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return end;
}

inline std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos)
            nl = text.size();
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return lines;
}

inline std::string last_line(const std::string &text)
{
    std::vector<std::string> lines = lines_of(text);
    return lines.empty() ? "<none>" : lines.back();
}

inline std::vector<std::string> starting_with(const std::string &text, const std::string &prefix)
{
    std::vector<std::string> found;
    for (const std::string &l : lines_of(text))
        if (l.compare(0, prefix.size(), prefix) == 0)
            found.push_back(l);
    return found;
}

inline std::vector<std::string> containing(const std::string &text, const std::string &part)
{
    std::vector<std::string> found;
    for (const std::string &l : lines_of(text))
        if (l.find(part) != std::string::npos)
            found.push_back(l);
    return found;
}

inline std::vector<unsigned> exit_flags_after(const std::string &text, size_t from)
{
    std::vector<unsigned> flags;
    for (size_t at = text.find("exit flags ", from); at != std::string::npos; at = text.find("exit flags ", at + 1)) {
        unsigned f = 0;
        if (std::sscanf(text.c_str() + at, "exit flags %X", &f) == 1)
            flags.push_back(f);
    }
    return flags;
}

// A run's lines without the start-up lines that carry the time of day (to compare two runs).
inline std::vector<std::string> game_lines(const std::string &out)
{
    std::vector<std::string> lines;
    for (const std::string &l : lines_of(out))
        if (l.rfind("Zibbo Plom port", 0) != 0 && l.rfind("level: ", 0) != 0)
            lines.push_back(l);
    return lines;
}

} // namespace progfix
