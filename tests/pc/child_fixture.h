// Running a piece of the program in a child process, for the calls that end the process
// (the end of a test run, the finish, fatal errors, the watchdog): the child's standard
// output and error are captured and its end is reported.
#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

struct ChildEnd {
    std::string out, err;
    int exited = 0;   // 1 when the child exited (then code holds its status)
    int code = -1;
    int signal = 0;   // the signal that ended it, 0 for none
    int timed_out = 0;
};

// Runs body in a child; a body that returns ends the child with exit code 99. The child is
// killed after timeout_s seconds.
template <typename Body>
ChildEnd run_child(Body body, int timeout_s = 30)
{
    ChildEnd end;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return end;
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]), close(err[0]), close(out[1]), close(err[1]);
        alarm((unsigned)timeout_s + 5);
        body();
        std::fflush(stdout);
        _exit(99);
    }
    close(out[1]);
    close(err[1]);
    struct pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open_fds = 2;
    int waited_ms = 0;
    while (open_fds > 0 && waited_ms < timeout_s * 1000) {
        int ready = poll(fds, 2, 100);
        if (ready == 0) {
            waited_ms += 100;
            continue;
        }
        for (int i = 0; i < 2; i++) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                open_fds--;
                continue;
            }
            (i == 0 ? end.out : end.err).append(buffer, (size_t)n);
        }
    }
    if (open_fds > 0) {
        end.timed_out = 1;
        kill(pid, SIGKILL);
        for (auto &f : fds)
            if (f.fd >= 0)
                close(f.fd);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) {
        end.exited = 1;
        end.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    }
    return end;
}
