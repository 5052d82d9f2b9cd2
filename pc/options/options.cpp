// The command-line reader: one pass, in order, over OptionTable.
//
// An argument matches an option only when its name is the option's exactly (letter case
// matters), the command line still holds all the option's arguments, and, for an option that
// adds to a table, the table has room. The option's arguments are the argv entries that follow
// it; reading goes on after them. An argument that matches nothing this way ends the reading
// with "unknown option %s\n" naming it, so a missing argument names its option. A tool option
// ends the reading as soon as it has acted, so what follows it is never looked at.
#include "pc/options/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/host/platform.h"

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

int option_readable(const char *text, int base)
{
    // What strtoll takes before its digits: blanks, a sign and, in base 16, a 0x.
    const char *p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        p++;
    if (*p == '+' || *p == '-')
        p++;
    if (base == 16 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        return 1; // "0x" alone reads as its 0
    if (*p >= '0' && *p <= '9')
        return 1;
    return base == 16 && ((*p >= 'a' && *p <= 'f') || (*p >= 'A' && *p <= 'F'));
}

int option_refuse(const OptionRow &row, const char *text)
{
    std::fprintf(stderr, "%s: \"%s\" isn't a number\n", row.name, text);
    return 2;
}

int option_refuse_word(const OptionRow &row, const char *text, const char *takes)
{
    std::fprintf(stderr, "%s: %s isn't allowed: it takes %s\n", row.name, text, takes);
    return 2;
}

// The base an argument word of the table stands for: 10 for the decimal numbers, 16 for HEX,
// 0 for what isn't a number (texts, words, and the values that take a word too: their acts
// check them).
static int word_base(const char *word, size_t length)
{
    static const char *const Decimal[] = {"N", "MS", "STEP", "PERCENT", "VBLANK", "PAD", "W", "H", "I",
                                          "X", "Y", "LEVEL", "KIND", "A", "B", "C", "D"};
    if (length == 3 && std::strncmp(word, "HEX", 3) == 0)
        return 16;
    for (const char *d : Decimal)
        if (std::strlen(d) == length && std::strncmp(word, d, length) == 0)
            return 10;
    return 0;
}

// Each number among the option's arguments must be readable; else the program ends with a
// message naming the option and the value, exit code 2.
static int check_numbers(const OptionRow &row, char **arg)
{
    int k = 0;
    for (const char *p = row.args; *p;) {
        while (*p == ' ')
            p++;
        const char *start = p;
        while (*p && *p != ' ')
            p++;
        if (p == start)
            break;
        int base = word_base(start, (size_t)(p - start));
        if (base && !option_readable(arg[k], base))
            return option_refuse(row, arg[k]);
        k++;
    }
    return OPTION_GO_ON;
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
                result = check_numbers(*row, argv + i + 1);
                if (result == OPTION_GO_ON)
                    result = option_check_limits(*row, argv + i + 1);
                if (result == OPTION_GO_ON)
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
