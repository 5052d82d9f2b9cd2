// Join codes: an IPv4 address and one of eight ports packed into eight letters, shown as
// XXXX-XXXX. The 35-bit value (address * 8 + port offset) is scrambled one to one, cut into
// seven 5-bit letters from the top, and a 5-bit check letter (x^5 + x^2 + 1, top bit first,
// starting from 31) follows, so any one wrong letter is caught.
#include "net/net_code_scramble.h"
#include "net/net_local.h"

#include <cstdio>
#include <cstring>

namespace {

const char CodeLetters[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr uint64_t Mask35 = (1ull << 35) - 1;

uint32_t check_letter(uint64_t f)
{
    uint32_t reg = 31;
    for (int bit = 34; bit >= 0; bit--) {
        uint32_t t = (uint32_t)(f >> bit & 1) ^ (reg >> 4 & 1);
        reg = ((reg * 2) & 30) ^ (t ? 5 : 0);
    }
    return reg;
}

// M's inverse modulo 2^35 (Newton's steps double the good bits each time).
uint64_t inverse_multiplier()
{
    uint64_t x = CodeMultiplier; // right to 3 bits for an odd number
    for (int i = 0; i < 5; i++)
        x = x * (2 - CodeMultiplier * x);
    return x & Mask35;
}

int32_t letter_value(char c)
{
    if (c >= 'a' && c <= 'z')
        c = (char)(c - 'a' + 'A');
    if (c == 'O')
        c = '0';
    if (c == 'I' || c == 'L')
        c = '1';
    const char *at = c ? std::strchr(CodeLetters, c) : nullptr;
    return at ? (int32_t)(at - CodeLetters) : -1;
}

int32_t read_quad(const char *text, uint32_t *ip)
{
    unsigned part[4];
    char tail;
    if (std::sscanf(text, "%u.%u.%u.%u%c", &part[0], &part[1], &part[2], &part[3], &tail) != 4)
        return 0;
    for (int i = 0; i < 4; i++)
        if (part[i] > 255)
            return 0;
    // sscanf's %u takes a sign; an address is digits and dots only
    for (const char *c = text; *c; c++)
        if (!(*c == '.' || (*c >= '0' && *c <= '9')))
            return 0;
    *ip = part[0] << 24 | part[1] << 16 | part[2] << 8 | part[3];
    return 1;
}

} // namespace

int32_t net_code_base()
{
    return Options.port > 0 ? Options.port : NetDefaultPort;
}

int32_t net_code_make(const char *address, int32_t port, char *out, int32_t size)
{
    uint32_t ip;
    int32_t base = net_code_base();
    if (!address || !out || size < 10 || !read_quad(address, &ip) || port < base || (int64_t)port > (int64_t)base + 7)
        return 0;
    uint64_t v = (uint64_t)ip * 8 + (uint64_t)(port - base);
    uint64_t f = (v * CodeMultiplier + CodeAddend) & Mask35;
    int at = 0;
    for (int group = 6; group >= 0; group--) {
        out[at++] = CodeLetters[f >> (5 * group) & 31];
        if (at == 4)
            out[at++] = '-';
    }
    out[at++] = CodeLetters[check_letter(f)];
    out[at] = 0;
    return 1;
}

int32_t net_code_read(const char *text, char *out, int32_t size)
{
    if (!text || !out || size < 1)
        return 0;
    int32_t letters[8], count = 0;
    for (const char *c = text; *c; c++) {
        if (*c == ' ' || *c == '-')
            continue;
        int32_t v = letter_value(*c);
        if (v < 0 || count == 8)
            return 0;
        letters[count++] = v;
    }
    if (count != 8)
        return 0;
    uint64_t f = 0;
    for (int i = 0; i < 7; i++)
        f = f << 5 | (uint64_t)letters[i];
    if ((uint32_t)letters[7] != check_letter(f))
        return 0;
    uint64_t v = ((f - CodeAddend) * inverse_multiplier()) & Mask35;
    uint32_t ip = (uint32_t)(v >> 3);
    // The base and the offset as a whole number: a base near the option's top doesn't wrap.
    int n = std::snprintf(out, (size_t)size, "%u.%u.%u.%u:%lld", ip >> 24, (ip >> 16) & 255, (ip >> 8) & 255,
                          ip & 255, (long long)net_code_base() + (long long)(v & 7));
    return n > 0 && n < size ? 1 : 0;
}

int32_t net_code_check()
{
    static const char *const Addresses[] = {"0.0.0.0",     "255.255.255.255", "192.168.1.20", "10.0.0.1",
                                            "203.0.113.7", "86.12.200.3",     "1.2.3.4"};
    // Ports as whole numbers: a base near the top of the option's range has no room for the
    // eight ports, and the test says so rather than wrapping past them.
    int64_t base = net_code_base();
    for (const char *address : Addresses)
        for (int64_t port = base; port < base + 8; port++) {
            char code[16] = "", back[64] = "", want[64];
            std::snprintf(want, sizeof want, "%s:%lld", address, (long long)port);
            if (port > INT32_MAX || !net_code_make(address, (int32_t)port, code, sizeof code) ||
                !net_code_read(code, back, sizeof back) || std::strcmp(back, want) != 0) {
                std::printf("codes: %s came back from %s as %s\n", want, code, back);
                return 0;
            }
            for (int at = 0; at < 9; at++) {
                if (at == 4)
                    continue;
                for (const char *l = CodeLetters; *l; l++) {
                    if (*l == code[at])
                        continue;
                    char changed[16];
                    std::memcpy(changed, code, sizeof changed);
                    changed[at] = *l;
                    if (net_code_read(changed, back, sizeof back)) {
                        std::printf("codes: %s with a wrong character at %d was taken\n", changed, at);
                        return 0;
                    }
                }
            }
        }
    char code[16], back[64];
    if ((base + 8 <= INT32_MAX && net_code_make("192.168.1.20", (int32_t)(base + 8), code, sizeof code)) ||
        net_code_read("KQ7M-2XP", back, sizeof back) || !net_code_make("192.168.1.20", (int32_t)base, code, sizeof code) ||
        std::strlen(code) != 9 || code[4] != '-') {
        std::printf("codes: the maker or the reader took what it must refuse\n");
        return 0;
    }
    return 1;
}

const char *net_lobby_code()
{
    static char code[16];
    static int32_t said;
    code[0] = 0;
    if ((Lobby == LobbyHosting || Lobby == LobbyHostStarting) && portmap_state() == 2 &&
        net_code_make(portmap_address(), portmap_port(), code, sizeof code)) {
        if (!said)
            say("the router's port %d is open: the join code is %s", (int)portmap_port(), code);
        said = 1;
        return code;
    }
    code[0] = 0;
    said = 0;
    return code;
}
