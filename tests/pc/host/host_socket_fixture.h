// A pretend achievements host for the client's tests: a Unix-domain socket listening in a
// temporary folder, RL_SESSION pointing at it. The client connects into the listen queue, so
// one thread can start the client and then accept; lines are read with a deadline.
//
//   HostSocket   listen () -> ok; accept () -> ok (the client's end); say (text); lines (wait_ms)
//                -> the complete lines received so far; stop () closes both ends
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>
#include <vector>

struct HostSocket {
    std::string folder, path;
    int listener = -1, peer = -1;
    std::string pending;

    bool listen_here()
    {
        char name[] = "/tmp/zp-ach-XXXXXX";
        if (!mkdtemp(name))
            return false;
        folder = name;
        path = folder + "/session";
        listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        struct sockaddr_un a = {};
        a.sun_family = AF_UNIX;
        snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
        if (listener < 0 || bind(listener, (struct sockaddr *)&a, sizeof a) != 0 || listen(listener, 4) != 0)
            return false;
        setenv("RL_SESSION", path.c_str(), 1);
        return true;
    }
    bool accept_client()
    {
        struct pollfd p = {listener, POLLIN, 0};
        if (poll(&p, 1, 2000) != 1)
            return false;
        peer = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        return peer >= 0;
    }
    // Writes all of text, however long, unless the client stops reading (then false).
    bool say(const std::string &text)
    {
        size_t at = 0;
        while (at < text.size()) {
            ssize_t n = send(peer, text.data() + at, text.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                at += (size_t)n;
            else
                return false;
        }
        return true;
    }
    // The complete lines received: waits up to wait_ms for the first, then reads on until
    // nothing more comes for 20 ms. The client writes before it returns, so lines are there.
    std::vector<std::string> lines(int wait_ms = 300)
    {
        std::vector<std::string> out;
        for (;;) {
            struct pollfd p = {peer, POLLIN, 0};
            if (poll(&p, 1, out.empty() ? wait_ms : 20) != 1)
                break;
            char buffer[65536];
            ssize_t n = recv(peer, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            pending.append(buffer, (size_t)n);
            size_t nl;
            while ((nl = pending.find('\n')) != std::string::npos) {
                out.push_back(pending.substr(0, nl));
                pending.erase(0, nl + 1);
            }
        }
        return out;
    }
    void stop()
    {
        if (peer >= 0)
            close(peer);
        if (listener >= 0)
            close(listener);
        peer = listener = -1;
        if (!path.empty())
            unlink(path.c_str());
        if (!folder.empty())
            rmdir(folder.c_str());
        unsetenv("RL_SESSION");
    }
};
