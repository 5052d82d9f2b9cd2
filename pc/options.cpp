// The command-line reader: one pass, in order, over OptionTable.
//
// An argument matches an option only when its name is the option's exactly (letter case
// matters), the command line still holds all the option's arguments, and, for an option that
// adds to a table, the table has room. The option's arguments are the argv entries that follow
// it; reading goes on after them. An argument that matches nothing this way ends the reading
// with "unknown option %s\n" naming it, so a missing argument names its option. A tool option
// ends the reading as soon as it has acted, so what follows it is never looked at.
#include "pc/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/platform.h"

OptionValues Opts;
NetOptions NetOpts = NET_OPTIONS_DEFAULT;
KeyBind KeyBinds[MAX_KEY_BINDS];
int32_t NumKeyBinds;
int32_t ParseEpoch;

static int32_t clamp32(long long v)
{
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return (int32_t)v;
}

int32_t option_number(const char *text)
{
    // strtoll reads what atoi reads; beyond 32 bits it stops at the limits as the Windows
    // run-time's atoi does (glibc's would cut the high bits away).
    return clamp32(std::strtoll(text, nullptr, 10));
}

int32_t option_hex(const char *text)
{
    // Windows' long is 32 bits, so its strtol stops at the 32-bit limits.
    return clamp32(std::strtoll(text, nullptr, 16));
}

int32_t option_key(int32_t vblank)
{
    return platform_key_at(ParseEpoch, vblank);
}

int32_t option_arg_count(const OptionRow &row)
{
    int32_t n = 0;
    for (const char *p = row.args; *p; p++)
        if (*p != ' ' && (p == row.args || p[-1] == ' '))
            n++;
    return n;
}

static const OptionRow *find(const char *name)
{
    for (int32_t r = 0; r < NumOptions; r++)
        if (std::strcmp(OptionTable[r].name, name) == 0)
            return &OptionTable[r];
    return nullptr;
}

int options_read(int argc, char **argv)
{
    int i = 1;
    while (i < argc) {
        const OptionRow *row = find(argv[i]);
        int result = OPTION_FULL;
        if (row) {
            int n = option_arg_count(*row);
            if (i + n < argc) {
                result = row->act(*row, argv + i + 1);
                if (result == OPTION_GO_ON) {
                    i += n + 1;
                    continue;
                }
            }
        }
        if (result >= 0)
            return result; // a tool has done its job
        std::fprintf(stderr, "unknown option %s\n", argv[i]);
        return 2;
    }
    return OPTION_GO_ON;
}

void options_reset()
{
    Opts = OptionValues{};
    NetOpts = NET_OPTIONS_DEFAULT;
    std::memset(KeyBinds, 0, sizeof KeyBinds);
    NumKeyBinds = 0;
    ParseEpoch = 0;
}
