// The tool options: each does its job while the command line is read and ends the program
// with its exit code. Nothing else is set up then (no log, settings or window), so they
// print on standard output and standard error only.
#include <SDL3/SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "net/net.h"
#include "platform/controls.h"
#include "platform/data/card.h"
#include "platform/data/files.h"
#include "pc/options/options_local.h"
#include "pc/host/platform.h"
#include "platform/prompts.h"
#include "pc/prompts_sheet.h"

OPTION_ACT(tool_check_router)
{
    (void)row, (void)arg;
    net_say_networks();
    return portmap_check(47000, 47000) ? 0 : 1;
}

// A save file is the 16-byte header of a slot file ("ZPSV" first) and one save record.
OPTION_ACT(tool_check_save)
{
    (void)row;
    static uint8_t bytes[1040];
    size_t got = 0;
    int64_t size = 0;
    int fd = files_open_plain(arg[0], INT64_MAX, &size); // a pipe or a device isn't waited on
    if (fd >= 0) {
        got = (size_t)std::min<int64_t>(size, (int64_t)sizeof bytes);
        if (!files_read_all(fd, bytes, got))
            got = 0;
        close(fd);
    }
    if (got < 16 || std::memcmp(bytes, "ZPSV", 4) != 0) {
        std::printf("save: not a save file\n");
        return 1;
    }
    // A header alone holds no save: the game never writes one, so it isn't passed as sound
    // (the card check lets a record of no size through without looking at it).
    char message[64] = "its size";
    if (got > 16 && card_check(bytes + 16, got - 16, message, sizeof message)) {
        std::printf("save ok\n");
        return 0;
    }
    std::printf("save wrong: %s\n", message);
    return 1;
}

OPTION_ACT(tool_make_code)
{
    (void)row;
    char code[16];
    int64_t port = 47000 + (int64_t)option_number(arg[1]); // N near the top of the range doesn't wrap
    if (port <= INT32_MAX && net_code_make(arg[0], (int32_t)port, code, sizeof code))
        std::printf("%s\n", code);
    else
        std::printf("none\n");
    return 0;
}

OPTION_ACT(tool_check_sticks)
{
    (void)row, (void)arg;
    int32_t ok = controls_check_sticks();
    std::printf(ok ? "sticks ok\n" : "sticks wrong\n");
    return ok ? 0 : 1;
}

OPTION_ACT(tool_prompt_sheet)
{
    (void)row;
    int32_t ok = prompts_sheet(arg[0]);
    std::printf(ok ? "prompts drawn\n" : "prompts not drawn\n");
    return ok ? 0 : 1;
}

OPTION_ACT(tool_check_codes)
{
    (void)row, (void)arg;
    // This tool's exit code never means pass or fail: it ends with 0 whatever it finds.
    std::printf(net_code_check() ? "codes ok\n" : "codes wrong\n");
    return 0;
}

OPTION_ACT(tool_version)
{
    (void)row, (void)arg;
    std::printf("zibboplom %s\n", platform_version());
    return 0;
}

OPTION_ACT(tool_check_sdl)
{
    (void)row, (void)arg;
    std::printf("SDL %d\n", SDL_GetVersion());
    return 0;
}
