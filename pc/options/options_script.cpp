// The options of scripted input and test runs. Every VBLANK they take becomes an event key,
// ParseEpoch x 100000000 + VBLANK, so that what follows the n-th --then addresses the run
// after the n-th restart. A table option whose table is full doesn't match (OPTION_FULL)
// and changes nothing.
#include <cstdio>
#include <cstring>

#include "platform/controls.h"
#include "pc/options/options_local.h"
#include "pc/host/platform.h"
#include "pc/options/scriptinput.h"

namespace {

// A pad event of pad 1 to 4 on the command line; other pads are read and add nothing.
int add_event(int32_t pad, int32_t kind, int32_t key, int32_t value, int32_t x, int32_t y)
{
    if (NumPadEvents >= MAX_PAD_EVENTS)
        return OPTION_FULL;
    if (pad < 1 || pad > 4)
        return OPTION_GO_ON;
    PadEvent e = {pad - 1, key, value, kind, x, y};
    pad_event_add(&e);
    return OPTION_GO_ON;
}

} // namespace

OPTION_ACT(act_frames)
{
    (void)row;
    platform_set_count(StopAt, option_key(option_number(arg[0])));
    Opts.test_run = 1;
    return OPTION_GO_ON;
}

OPTION_ACT(act_then)
{
    (void)row, (void)arg;
    ParseEpoch++;
    return OPTION_GO_ON;
}

OPTION_ACT(act_turbo)
{
    (void)row, (void)arg;
    Turbo = 1;
    TurboFrom = ParseEpoch;
    return OPTION_GO_ON;
}

OPTION_ACT(act_shot)
{
    (void)row;
    if (!platform_add_shot(option_key(option_number(arg[0])), arg[1]))
        return OPTION_FULL;
    return OPTION_GO_ON;
}

OPTION_ACT(act_press)
{
    (void)row;
    if (!platform_add_press(option_key(option_number(arg[0])), option_hex(arg[1])))
        return OPTION_FULL;
    return OPTION_GO_ON;
}

OPTION_ACT(act_stick)
{
    (void)row;
    // Base 16, and only the low byte of each is kept.
    uint8_t x = (uint8_t)option_hex(arg[1]), y = (uint8_t)option_hex(arg[2]);
    if (!platform_add_stick(option_key(option_number(arg[0])), x, y))
        return OPTION_FULL;
    return OPTION_GO_ON;
}

// LIST: steps BITS[:LENGTH] (BITS base 16, LENGTH decimal vblanks, 0 without the colon),
// separated by ";" or ","; empty steps are skipped. A step that finds the macro full is left
// out, and so is a step of no length (it could never play, and a negative one would break
// the macro's period).
OPTION_ACT(act_macro)
{
    (void)row;
    MacroFrom = option_key(option_number(arg[0]));
    for (const char *p = arg[1]; *p;) {
        size_t len = std::strcspn(p, ";,");
        if (len > 0) {
            const char *colon = (const char *)std::memchr(p, ':', len);
            int32_t length = colon ? option_number(colon + 1) : 0;
            platform_add_macro_step(option_hex(p), length);
        }
        p += len;
        if (*p)
            p++;
    }
    return OPTION_GO_ON;
}

OPTION_ACT(act_macro_until)
{
    (void)row;
    MacroUntil = option_key(option_number(arg[0]));
    return OPTION_GO_ON;
}

OPTION_ACT(act_pad_press)
{
    (void)row;
    return add_event(option_number(arg[0]), PAD_EVENT_PRESS, option_key(option_number(arg[1])),
                     option_hex(arg[2]), 0, 0);
}

OPTION_ACT(act_pad_stick)
{
    (void)row;
    return add_event(option_number(arg[0]), PAD_EVENT_STICK, option_key(option_number(arg[1])), 0,
                     option_number(arg[2]), option_number(arg[3]));
}

OPTION_ACT(act_pad_plug)
{
    return add_event(option_number(arg[0]), row.value, option_key(option_number(arg[1])), 0, 0, 0);
}

OPTION_ACT(act_key_press)
{
    (void)row;
    if (NumPadEvents >= MAX_PAD_EVENTS)
        return OPTION_FULL;
    int32_t code = controls_key_from_id(arg[1]);
    if (code <= 0) {
        std::fprintf(stderr, "--key-press: no key called %s\n", arg[1]);
        return OPTION_GO_ON;
    }
    return add_event(1, PAD_EVENT_KEY, option_key(option_number(arg[0])), code, 0, 0);
}

OPTION_ACT(act_mouse)
{
    (void)row;
    const char *w = arg[3];
    int32_t action = std::strcmp(w, "click") == 0   ? 1
                     : std::strcmp(w, "right") == 0 ? 2
                     : std::strcmp(w, "up") == 0    ? 3
                     : std::strcmp(w, "down") == 0  ? 4
                                                    : 0; // a move only
    return add_event(1, PAD_EVENT_MOUSE, option_key(option_number(arg[0])), action,
                     option_number(arg[1]), option_number(arg[2]));
}

OPTION_ACT(act_stall)
{
    (void)row;
    Opts.stall = option_number(arg[0]);
    StallShot = arg[1];
    return OPTION_GO_ON;
}
