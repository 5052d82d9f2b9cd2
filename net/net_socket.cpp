// POSIX sockets for online play: IPv4 UDP only, non-blocking, broadcast allowed.
#include "net/net_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

// Wraps the system's UDP calls so that callers handle only NetAddress and integer handles. A
// handle from sock_open goes to bind, send, receive and wait, and ends in sock_close; addresses
// come from sock_resolve, sock_receive or sock_local_for. NetAddress is cast to and copied from
// sockaddr_in, so a difference in size must stop the build.
static_assert(sizeof(sockaddr_in) == sizeof(NetAddress), "NetAddress mirrors sockaddr_in");

// No host with passive set gives the wildcard address for binding; no host without it fails. Only
// the first address found is used, and out is written only on success.
int32_t sock_resolve(const char *host, int32_t port, int32_t passive, NetAddress *out)
{
    if (port < 0 || port > 65535 || !out)
        return 0;
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    if (!host && passive)
        hints.ai_flags = AI_PASSIVE;
    if (!host && !passive)
        return 0;
    char service[16];
    std::snprintf(service, sizeof service, "%d", (int)port);
    addrinfo *found = nullptr;
    if (getaddrinfo(host, service, &hints, &found) != 0 || !found)
        return 0;
    bool ok = found->ai_addrlen == sizeof(NetAddress);
    if (ok)
        std::memcpy(out, found->ai_addr, sizeof(NetAddress));
    freeaddrinfo(found);
    return ok ? 1 : 0;
}

int32_t sock_open(int32_t broadcast)
{
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd < 0)
        return -1;
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    int on = broadcast ? 1 : 0;
    setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    return fd;
}

int32_t sock_bind(int32_t handle, const NetAddress *address)
{
    return bind(handle, (const sockaddr *)address, sizeof *address) == 0 ? 1 : 0;
}

// A failed send isn't reported: to the caller it looks like a packet lost on the way.
void sock_send(int32_t handle, const NetAddress *to, const uint8_t *bytes, int32_t length)
{
    if (handle < 0 || length <= 0)
        return;
    (void)!sendto(handle, bytes, (size_t)length, MSG_NOSIGNAL, (const sockaddr *)to, sizeof *to);
}

// Returns the byte count, or -1 when nothing is waiting or the call failed. from stays all zero
// unless data came from an IPv4 sender.
int32_t sock_receive(int32_t handle, uint8_t *buffer, int32_t size, NetAddress *from, int32_t *from_length)
{
    sockaddr_storage source = {};
    socklen_t length = sizeof source;
    ssize_t got = recvfrom(handle, buffer, (size_t)size, 0, (sockaddr *)&source, &length);
    *from_length = (int32_t)length;
    std::memset(from, 0, sizeof *from);
    if (got > 0 && length == sizeof(NetAddress) && source.ss_family == AF_INET)
        std::memcpy(from, &source, sizeof *from);
    return (int32_t)got;
}

void sock_wait(int32_t handle, int32_t microseconds)
{
    // FD_SET on a handle of FD_SETSIZE or more would write outside the set, so such a handle just
    // sleeps the full time, as does -1.
    if (handle < 0 || handle >= FD_SETSIZE) {
        usleep((useconds_t)microseconds);
        return;
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(handle, &readable);
    timeval wait = {microseconds / 1000000, microseconds % 1000000};
    select(handle + 1, &readable, nullptr, nullptr, &wait);
}

void sock_close(int32_t handle)
{
    if (handle >= 0)
        close(handle);
}

// connect on a UDP socket sends no packet; it makes the system choose a route, and getsockname
// then tells the local address that route uses. The port in local is the short-lived probe
// socket's own.
int32_t sock_local_for(const NetAddress *to, NetAddress *local)
{
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd < 0)
        return 0;
    socklen_t length = sizeof *local;
    bool ok = connect(fd, (const sockaddr *)to, sizeof *to) == 0 &&
              getsockname(fd, (sockaddr *)local, &length) == 0 && length == sizeof *local;
    close(fd);
    return ok ? 1 : 0;
}

uint32_t net_ip_of(const NetAddress *a)
{
    return ntohl(a->ip);
}

int32_t net_port_of(const NetAddress *a)
{
    return ntohs(a->port);
}
