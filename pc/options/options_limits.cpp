// What each numeric option takes: one row per number among an option's arguments, the range
// (and, for a few, the only values) it may hold. The reader checks a number against its row
// before the option acts; a value outside ends the program with a message naming the option and
// what it takes, exit code 2, as a number that can't be read does. A player who typed "--fps 45"
// is told so, rather than playing at 30 with no word.
//
// The ranges are what the program can use: a vblank stays below the 100000000 of one epoch (a
// larger one would land in the run after the next restart), a pad is 1 to 4, a port one a socket
// can bind. The tools --make-code and --dump-read say themselves what they can't do ("none",
// "no entry"). Words an option takes besides its numbers ("unlimited",
// "none") are the option's act's business; they are listed here only for the message.
#include <cstdio>
#include <cstring>

#include "pc/options/options_local.h"

namespace {

constexpr int32_t VBLANK_MAX = 99999999; // below one epoch's 100000000
constexpr int32_t ANY_POSITIVE = INT32_MAX;
constexpr int32_t HOUR_MS = 3600000;

const int32_t FpsValues[] = {0, 30, 60, 120, -1};
const int32_t AntialiasValues[] = {1, 2, 4, 8, -1};
const int32_t UpscaleValues[] = {1, 2, 4, -1};

} // namespace

// option, argument (from 0), base, lowest, highest, only these (ended by -1) or null, words
const OptionLimit OptionLimits[] = {
    {"--extra-hero", 0, 10, 0, 3, nullptr, nullptr},

    {"--window", 0, 10, 1, 16384, nullptr, nullptr},
    {"--window", 1, 10, 1, 16384, nullptr, nullptr},
    {"--render", 0, 10, 0, 16384, nullptr, nullptr}, // 0 x 0: as sharp as the window shows
    {"--render", 1, 10, 0, 16384, nullptr, nullptr},
    {"--fps", 0, 10, 0, 120, FpsValues, "unlimited"},
    {"--vsync", 0, 10, 0, 1, nullptr, nullptr},
    {"--antialias", 0, 10, 1, 8, AntialiasValues, nullptr},
    {"--upscale", 0, 10, 1, 4, UpscaleValues, nullptr},
    {"--draw-every", 0, 10, 0, 100, nullptr, nullptr},
    {"--pretend-cap", 0, 10, 0, 1000, nullptr, nullptr},
    {"--tile", 0, 10, 0, 63, nullptr, nullptr},
    {"--tile", 1, 10, 1, 64, nullptr, nullptr},

    {"--stick-deadzone", 0, 10, 0, 90, nullptr, nullptr},
    {"--controllers", 0, 10, 0, 16, nullptr, "none"}, // the place of the one controller used
    {"--pretend-pads", 0, 10, 0, 4, nullptr, nullptr},
    // -1: no level. A number that names no level is the game's to refuse (its fatal metrics
    // error names it), so every one reaches it.
    {"--mode", 0, 10, -1, ANY_POSITIVE, nullptr, nullptr},
    {"--level-flags", 0, 16, 0, 0xFFFF, nullptr, nullptr}, // the game kind's 16 bits
    {"--heroes", 0, 10, 0, 8, nullptr, nullptr}, // 0 keeps the menu's
    {"--heroes", 1, 10, 0, 8, nullptr, nullptr},
    {"--heroes", 2, 10, 0, 8, nullptr, nullptr},
    {"--heroes", 3, 10, 0, 8, nullptr, nullptr},
    {"--points", 0, 10, -1, 255, nullptr, nullptr}, // -1 the podium's own
    {"--points", 1, 10, -1, 255, nullptr, nullptr},
    {"--points", 2, 10, -1, 255, nullptr, nullptr},
    {"--points", 3, 10, -1, 255, nullptr, nullptr},

    {"--frames", 0, 10, 0, VBLANK_MAX, nullptr, nullptr},
    {"--shot", 0, 10, 0, VBLANK_MAX, nullptr, nullptr},
    {"--press", 0, 10, 0, VBLANK_MAX, nullptr, nullptr},
    {"--press", 1, 16, 0, 0xFFFF, nullptr, nullptr}, // the pad word's 16 buttons
    {"--stick", 0, 10, 0, VBLANK_MAX, nullptr, nullptr},
    {"--stick", 1, 16, 0, 0xFF, nullptr, nullptr},
    {"--stick", 2, 16, 0, 0xFF, nullptr, nullptr},
    {"--macro", 0, 10, 0, VBLANK_MAX, nullptr, nullptr},
    {"--macro-until", 0, 10, 0, VBLANK_MAX, nullptr, nullptr},
    {"--pad-press", 0, 10, 1, 4, nullptr, nullptr},
    {"--pad-press", 1, 10, 0, VBLANK_MAX, nullptr, nullptr},
    {"--pad-press", 2, 16, 0, 0xFFFF, nullptr, nullptr},
    {"--pad-stick", 0, 10, 1, 4, nullptr, nullptr},
    {"--pad-stick", 1, 10, 0, VBLANK_MAX, nullptr, nullptr},
    {"--pad-stick", 2, 10, -100, 100, nullptr, nullptr}, // percent of the stick's reach
    {"--pad-stick", 3, 10, -100, 100, nullptr, nullptr},
    {"--pad-unplug", 0, 10, 1, 4, nullptr, nullptr},
    {"--pad-unplug", 1, 10, 0, VBLANK_MAX, nullptr, nullptr},
    {"--pad-plug", 0, 10, 1, 4, nullptr, nullptr},
    {"--pad-plug", 1, 10, 0, VBLANK_MAX, nullptr, nullptr},
    {"--key-press", 0, 10, 0, VBLANK_MAX, nullptr, nullptr},
    {"--mouse", 0, 10, 0, VBLANK_MAX, nullptr, nullptr},
    {"--mouse", 1, 10, -16384, 16384, nullptr, nullptr}, // from the picture's middle
    {"--mouse", 2, 10, -16384, 16384, nullptr, nullptr},
    {"--stall", 0, 10, 0, VBLANK_MAX, nullptr, nullptr},
    {"--challenge", 0, 10, 0, 44, nullptr, nullptr},
    {"--challenge", 1, 10, 0, 7, nullptr, nullptr},
    {"--cheats", 0, 16, 0, 0x7FFFFFFF, nullptr, nullptr},
    {"--boss-beat", 0, 10, 0, ANY_POSITIVE, nullptr, nullptr}, // plain vblanks
    {"--fingerprints", 0, 10, 0, 100000, nullptr, nullptr},

    {"--net-joiners", 0, 10, 1, 3, nullptr, nullptr},
    {"--net-delay", 0, 10, 0, 30, nullptr, nullptr}, // 0 measures
    {"--net-lag", 0, 10, 0, 10000, nullptr, nullptr},
    {"--net-loss", 0, 10, 0, 100, nullptr, nullptr},
    {"--net-patience", 0, 10, 0, HOUR_MS, nullptr, nullptr}, // 0: the online layer's own
    {"--net-differ", 0, 10, -1, ANY_POSITIVE, nullptr, nullptr}, // -1: never
    {"--net-vanish", 0, 10, -1, ANY_POSITIVE, nullptr, nullptr},
    {"--net-stall", 0, 10, -1, ANY_POSITIVE, nullptr, nullptr},
    {"--net-stall", 1, 10, 0, HOUR_MS, nullptr, nullptr},
    {"--online-port", 0, 10, 0, 65535 - 7, nullptr, nullptr}, // 0: 47000; join codes reach 7 more
};
const int32_t NumOptionLimits = (int32_t)(sizeof OptionLimits / sizeof OptionLimits[0]);

static int allowed(const OptionLimit &l, int32_t n)
{
    if (n < l.lo || n > l.hi)
        return 0;
    if (!l.only)
        return 1;
    for (const int32_t *v = l.only; *v >= 0; v++)
        if (*v == n)
            return 1;
    return 0;
}

static void number_text(char *out, size_t size, int base, int32_t n)
{
    if (base == 16)
        std::snprintf(out, size, "%X", (unsigned)n);
    else
        std::snprintf(out, size, "%d", n);
}

void option_limit_takes(const OptionLimit &l, char *out, size_t size)
{
    char a[16], b[16];
    out[0] = 0;
    if (!l.only) {
        number_text(a, sizeof a, l.base, l.lo);
        number_text(b, sizeof b, l.base, l.hi);
        std::snprintf(out, size, "%s to %s%s%s", a, b, l.words ? " or " : "", l.words ? l.words : "");
        return;
    }
    int32_t count = 0;
    while (l.only[count] >= 0)
        count++;
    size_t at = 0;
    for (int32_t i = 0; i < count && at < size; i++) {
        number_text(a, sizeof a, l.base, l.only[i]);
        const bool last = i == count - 1 && !l.words;
        const char *gap = i == 0 ? "" : last ? " or " : ", ";
        at += (size_t)std::snprintf(out + at, size - at, "%s%s", gap, a);
    }
    if (l.words && at < size)
        std::snprintf(out + at, size - at, " or %s", l.words);
}

int option_check_limits(const OptionRow &row, char **arg)
{
    for (int32_t i = 0; i < NumOptionLimits; i++) {
        const OptionLimit &l = OptionLimits[i];
        if (std::strcmp(l.option, row.name) != 0)
            continue;
        const char *text = arg[l.arg];
        if (!option_readable(text, l.base))
            continue; // a word: the act takes it or refuses it
        int32_t n = l.base == 16 ? option_hex(text) : option_number(text);
        if (allowed(l, n))
            continue;
        char takes[96];
        option_limit_takes(l, takes, sizeof takes);
        return option_refuse_word(row, text, takes);
    }
    return OPTION_GO_ON;
}
