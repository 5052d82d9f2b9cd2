// A plain UDP socket for the tests that speak to a listening program as a stranger would:
// free_port () a port nobody here listens on; Udp sends raw datagrams to 127.0.0.1 and waits
// for answers. Packets are built byte by byte, little-endian, as the protocol lays them out.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace udpfix {

// The lines of a program's output that start "online: ", in order.
inline std::vector<std::string> online_lines(const std::string &out)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos)
            end = out.size();
        std::string line = out.substr(at, end - at);
        if (line.rfind("online: ", 0) == 0)
            lines.push_back(line);
        at = end + 1;
    }
    return lines;
}


inline int free_port()
{
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, (sockaddr *)&a, sizeof a);
    socklen_t n = sizeof a;
    getsockname(fd, (sockaddr *)&a, &n);
    close(fd);
    return ntohs(a.sin_port);
}

struct Bytes {
    std::vector<uint8_t> b;
    Bytes &u8(uint32_t v) { b.push_back((uint8_t)v); return *this; }
    Bytes &u16(uint32_t v) { return u8(v).u8(v >> 8); }
    Bytes &u32(uint32_t v) { return u16(v).u16(v >> 16); }
    Bytes &u64(uint64_t v) { return u32((uint32_t)v).u32((uint32_t)(v >> 32)); }
    Bytes &text(const std::string &t) { b.insert(b.end(), t.begin(), t.end()); return *this; }
    Bytes &frame(uint8_t kind) { return text("ZPN1").u8(kind); }
};

struct Udp {
    int fd = -1;
    Udp()
    {
        fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, (sockaddr *)&a, sizeof a);
    }
    ~Udp() { close(fd); }
    Udp(const Udp &) = delete;
    Udp &operator=(const Udp &) = delete;
    void send(int port, const std::vector<uint8_t> &bytes) const
    {
        sockaddr_in to = {};
        to.sin_family = AF_INET;
        to.sin_port = htons((uint16_t)port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sendto(fd, bytes.data(), bytes.size(), 0, (sockaddr *)&to, sizeof to);
    }
    // The next datagram within ms, or empty.
    std::vector<uint8_t> receive(int ms) const
    {
        pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0)
            return {};
        uint8_t buffer[2048];
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        return n > 0 ? std::vector<uint8_t>(buffer, buffer + n) : std::vector<uint8_t>{};
    }
};

inline uint32_t le32(const std::vector<uint8_t> &b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

// FNV-1a of a data archive as machines compare it: its size in 8 bytes, low first, then its
// first 262144 bytes.
inline uint32_t archive_hash(const std::string &path)
{
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    std::fseek(f, 0, SEEK_END);
    uint64_t size = (uint64_t)std::ftell(f);
    std::rewind(f);
    uint32_t h = 0x811C9DC5u;
    for (int i = 0; i < 8; i++)
        h = (h ^ (uint8_t)(size >> (8 * i))) * 0x01000193u;
    std::vector<uint8_t> head(262144);
    size_t got = std::fread(head.data(), 1, head.size(), f);
    std::fclose(f);
    for (size_t i = 0; i < got; i++)
        h = (h ^ head[i]) * 0x01000193u;
    return h;
}

} // namespace udpfix
