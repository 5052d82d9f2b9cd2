// The networks of this PC: its adapters' IPv4 addresses (and a pretended one for tests), the
// main address the PC reaches the world from, and which adapters belong to a virtual network
// product that players share, so the lobby shows the addresses worth giving out.
#include "net/net_local.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdio>
#include <cstring>

namespace {

// Entry 0 is the main address and the entries after it are virtual networks. A kind points at a
// string literal, so nothing here has to be freed.
NetworkEntry Networks[NET_NETWORKS];
int32_t NumNetworks;
uint64_t NetworksAt;

void ip_text(uint32_t ip_be, char *out, size_t size)
{
    in_addr a = {ip_be};
    inet_ntop(AF_INET, &a, out, (socklen_t)size);
}

int32_t prefix_of(uint32_t mask_be)
{
    uint32_t mask = ntohl(mask_be);
    int32_t n = 0;
    while (n < 32 && (mask & (0x80000000u >> n)))
        n++;
    return n;
}

void find_networks()
{
    uint64_t now = net_now();
    // Refills at most once a second, since a refill walks the adapters and looks up the main
    // address again. The count is 0 only before the first fill, so the first call can't leave
    // early here.
    if (NumNetworks > 0 && now - NetworksAt < 1000)
        return;
    NetworksAt = now;
    for (NetworkEntry &e : Networks)
        e = {"", ""};
    NumNetworks = 1;
    main_address(Networks[0].address);
    Networks[0].kind = "";
    static AdapterEntry list[16];
    int32_t n = adapters(list);
    for (int32_t i = 0; i < n && NumNetworks < NET_NETWORKS; i++) {
        const char *kind = virtual_network(list[i].name, list[i].ip);
        if (!kind)
            continue;
        char text[32];
        ip_text(list[i].ip, text, sizeof text);
        bool listed = false;
        // A match on either the address or the kind drops the adapter: a virtual network that
        // holds the main address isn't listed twice, and two adapters of one product give one
        // entry, the first found.
        for (int32_t j = 0; j < NumNetworks; j++)
            listed = listed || std::strcmp(Networks[j].address, text) == 0 || std::strcmp(Networks[j].kind, kind) == 0;
        if (listed)
            continue;
        std::snprintf(Networks[NumNetworks].address, sizeof Networks[0].address, "%s", text);
        Networks[NumNetworks++].kind = kind;
    }
}

} // namespace

// Under the local option the result is 0, the pretended network included. Otherwise at most 16
// entries are filled, and only those below the returned count are valid.
int32_t adapters(AdapterEntry out[16])
{
    if (Options.local)
        return 0;
    int32_t count = 0;
    ifaddrs *all = nullptr;
    if (getifaddrs(&all) == 0) {
        for (ifaddrs *a = all; a && count < 16; a = a->ifa_next) {
            // An interface can come without an address, so the null test has to stand before the
            // family is read.
            if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !(a->ifa_flags & IFF_UP) ||
                (a->ifa_flags & IFF_LOOPBACK))
                continue;
            AdapterEntry &e = out[count++];
            e.ip = ((const sockaddr_in *)a->ifa_addr)->sin_addr.s_addr;
            e.broadcast = 0;
            if (a->ifa_netmask) {
                uint32_t mask = ((const sockaddr_in *)a->ifa_netmask)->sin_addr.s_addr;
                int32_t prefix = prefix_of(mask);
                if (prefix >= 1 && prefix <= 30)
                    e.broadcast = e.ip | ~mask;
            }
            // The system gives a name but no description, so the name stands alone: a ZeroTier
            // adapter here is "zt" and its network's id, which only a name without a blank
            // beside it is recognised by.
            std::snprintf(e.name, sizeof e.name, "%s", a->ifa_name);
        }
        freeifaddrs(all);
    }
    const char *pretend = Options.pretend_network;
    const char *equals = pretend ? std::strrchr(pretend, '=') : nullptr;
    in_addr ip;
    if (equals && count < 16 && inet_pton(AF_INET, equals + 1, &ip) == 1) {
        AdapterEntry &e = out[count++];
        e.ip = ip.s_addr;
        e.broadcast = 0;
        size_t length = (size_t)(equals - pretend);
        if (length > 159)
            length = 159;
        std::memcpy(e.name, pretend, length);
        e.name[length] = 0;
    }
    return count;
}

void main_address(char out[32])
{
    // Written first, so that the local option and a failed lookup both leave loopback as the
    // answer.
    std::snprintf(out, 32, "127.0.0.1");
    if (Options.local)
        return;
    NetAddress to, local;
    if (sock_resolve("192.0.2.1", 9, 0, &to) && sock_local_for(&to, &local))
        ip_text(local.ip, out, 32);
}

const char *virtual_network(const char *name, uint32_t ip_be)
{
    char lower[160];
    size_t i = 0;
    for (; name[i] && i < 159; i++)
        lower[i] = name[i] >= 'A' && name[i] <= 'Z' ? (char)(name[i] - 'A' + 'a') : name[i];
    lower[i] = 0;
    uint32_t first = ntohl(ip_be) >> 24;
    if (std::strstr(lower, "hamachi") || std::strncmp(lower, "ham", 3) == 0 || first == 25)
        return "Hamachi";
    if (std::strstr(lower, "radmin") || first == 26)
        return "Radmin VPN";
    if (std::strstr(lower, "zerotier") || (std::strncmp(lower, "zt", 2) == 0 && !std::strchr(lower, ' ')))
        return "ZeroTier";
    if (std::strstr(lower, "tailscale"))
        return "Tailscale";
    return nullptr;
}

int32_t everyone_on_each(uint32_t out[8])
{
    static AdapterEntry list[16];
    int32_t n = adapters(list), count = 0;
    for (int32_t i = 0; i < n && count < 8; i++)
        if (list[i].broadcast)
            out[count++] = list[i].broadcast;
    return count;
}

// Both outputs are emptied before the index is checked, so a caller that gets 0 still has valid
// strings. Either output may be null.
int32_t net_lobby_network(int32_t i, char *text, int32_t size, const char **name)
{
    if (text && size > 0)
        text[0] = 0;
    if (name)
        *name = "";
    find_networks();
    if (i < 0 || i >= NumNetworks)
        return 0;
    if (text && size > 0)
        std::snprintf(text, (size_t)size, "%s", Networks[i].address);
    if (name)
        *name = Networks[i].kind;
    return 1;
}

// The pointer is to the shared array, which a later refill overwrites in place; text that must
// last has to be copied.
const NetworkEntry *net_lobby_address()
{
    find_networks();
    return Networks;
}

void net_say_networks()
{
    std::printf("The networks this PC is on:\n");
    static AdapterEntry list[16];
    int32_t n = adapters(list);
    char main[32];
    main_address(main);
    for (int32_t i = 0; i < n; i++) {
        char text[32];
        ip_text(list[i].ip, text, sizeof text);
        const char *kind = virtual_network(list[i].name, list[i].ip);
        // Tested before the kind, so a virtual adapter that holds the main address is printed as
        // the main one.
        if (std::strcmp(text, main) == 0)
            std::printf("  %s, %s: the main one, which players on it join at\n", list[i].name, text);
        else if (kind)
            std::printf("  %s, %s: a virtual network (%s), which players on it join at\n", list[i].name, text, kind);
        else
            std::printf("  %s, %s: not one for players\n", list[i].name, text);
    }
    if (n == 0)
        std::printf("  none\n");
    std::fflush(stdout);
}
