// Key and controller button names: what the settings file and the command line write, the
// many other spellings players use for them, and the short labels of menus.
//
// A name is first tried as SDL spells it; failing that it is normalised (lower case, no
// blanks, "-" or "_", at most 63 characters) and looked up among the aliases below, which
// stand for SDL's own names. The tables are plain text pairs so that a spelling is added in
// one place.
#include "platform/controls.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstring>

namespace {

// One accepted spelling and the SDL name it stands for. Both tables below are searched with text
// that normalise has already rewritten, so a row can match only when its alias is in lower case
// and holds no blank, "-" or "_".
struct Alias {
    const char *alias;
    const char *name; // SDL's name
};

// Index i belongs to code ControlMouseFirst + i here, in MouseLabels and in MouseAliases, so the
// three must keep the same order. controls_key_id hands these texts out and controls_key_from_id
// reads them back.
const char *const MouseIds[5] = {"Mouse Left", "Mouse Middle", "Mouse Right", "Mouse Back", "Mouse Forward"};
const char *const MouseLabels[5] = {"MOUSE LEFT", "MOUSE MID", "MOUSE RIGHT", "MOUSE BACK", "MOUSE FWD"};

// Per mouse button 1..5 (left, middle, right, back, forward), ended by null.
const char *const MouseAliases[5][7] = {
    {"mouse1", "mouseleft", "leftmouse", "lmb", "leftclick", "mousebutton1", nullptr},
    {"mouse3", "mousemiddle", "middlemouse", "mmb", "mousebutton3", nullptr},
    {"mouse2", "mouseright", "rightmouse", "rmb", "rightclick", "mousebutton2", nullptr},
    {"mouse4", "mousex1", "xbutton1", "mouseback", "mousebutton4", nullptr},
    {"mouse5", "mousex2", "xbutton2", "mouseforward", "mousebutton5", nullptr},
};

// Kept apart from ButtonAliases because a word can mean different things: "minus" is the "-" key
// here but the "back" button there.
const Alias KeyAliases[] = {
    {"enter", "Return"},           {"esc", "Escape"},
    {"del", "Delete"},             {"ins", "Insert"},
    {"pgup", "PageUp"},            {"pgdn", "PageDown"},
    {"pagedown", "PageDown"},      {"spacebar", "Space"},
    {"shift", "Left Shift"},       {"shiftleft", "Left Shift"},
    {"lshift", "Left Shift"},      {"shiftright", "Right Shift"},
    {"rshift", "Right Shift"},     {"ctrl", "Left Ctrl"},
    {"control", "Left Ctrl"},      {"controlleft", "Left Ctrl"},
    {"ctrlleft", "Left Ctrl"},     {"lctrl", "Left Ctrl"},
    {"leftcontrol", "Left Ctrl"},  {"controlright", "Right Ctrl"},
    {"ctrlright", "Right Ctrl"},   {"rctrl", "Right Ctrl"},
    {"rightcontrol", "Right Ctrl"}, {"alt", "Left Alt"},
    {"altleft", "Left Alt"},       {"lalt", "Left Alt"},
    {"altright", "Right Alt"},     {"ralt", "Right Alt"},
    {"altgr", "Right Alt"},        {"meta", "Left GUI"},
    {"metaleft", "Left GUI"},      {"win", "Left GUI"},
    {"super", "Left GUI"},         {"metaright", "Right GUI"},
    {"backquote", "`"},            {"minus", "-"},
    {"equal", "="},                {"bracketleft", "["},
    {"bracketright", "]"},         {"backslash", "\\"},
    {"semicolon", ";"},            {"quote", "'"},
    {"comma", ","},                {"period", "."},
    {"slash", "/"},                {"numpadenter", "Keypad Enter"},
    {"numpadadd", "Keypad +"},     {"numpadsubtract", "Keypad -"},
    {"numpadmultiply", "Keypad *"}, {"numpaddivide", "Keypad /"},
    {"numpaddecimal", "Keypad ."},
};
// Adding or removing a row stops the build until this count is changed with it.
static_assert(sizeof KeyAliases / sizeof KeyAliases[0] == 51);

const Alias ButtonAliases[] = {
    {"south", "a"},          {"cross", "a"},          {"east", "b"},
    {"circle", "b"},         {"west", "x"},           {"square", "x"},
    {"north", "y"},          {"triangle", "y"},       {"lb", "leftshoulder"},
    {"l1", "leftshoulder"},  {"leftbumper", "leftshoulder"}, {"rb", "rightshoulder"},
    {"r1", "rightshoulder"}, {"rightbumper", "rightshoulder"}, {"lt", "lefttrigger"},
    {"l2", "lefttrigger"},   {"zl", "lefttrigger"},   {"rt", "righttrigger"},
    {"r2", "righttrigger"},  {"zr", "righttrigger"},  {"options", "start"},
    {"menu", "start"},       {"plus", "start"},       {"select", "back"},
    {"view", "back"},        {"share", "back"},       {"create", "back"},
    {"minus", "back"},       {"ls", "leftstick"},     {"l3", "leftstick"},
    {"rs", "rightstick"},    {"r3", "rightstick"},    {"dpadup", "dpup"},
    {"up", "dpup"},          {"dpaddown", "dpdown"},  {"down", "dpdown"},
    {"dpadleft", "dpleft"},  {"left", "dpleft"},      {"dpadright", "dpright"},
    {"right", "dpright"},    {"home", "guide"},       {"ps", "guide"},
};
static_assert(sizeof ButtonAliases / sizeof ButtonAliases[0] == 42);

// Lower case without blanks, "-" and "_", at most 63 characters.
void normalise(const char *text, char out[64])
{
    // Dropped characters don't count towards the 63, and the limit leaves out[63] for the
    // terminator. Longer text is cut without notice. "Page_Down" becomes "pagedown".
    size_t n = 0;
    for (; *text && n < 63; text++) {
        char c = *text;
        if (c == ' ' || c == '-' || c == '_')
            continue;
        out[n++] = (char)(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    out[n] = 0;
}

// The comparison is exact and the first matching row wins; null tells the caller that no alias
// fits.
const char *alias_of(const Alias *table, size_t count, const char *name)
{
    for (size_t i = 0; i < count; i++)
        if (std::strcmp(table[i].alias, name) == 0)
            return table[i].name;
    return nullptr;
}

bool starts(const char *text, const char *prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// SDL answers 0 for a name it doesn't know; that becomes -1 here, so callers can test for failure
// with a plain sign check.
int32_t sdl_key(const char *name)
{
    if (!name[0])
        return -1;
    SDL_Scancode code = SDL_GetScancodeFromName(name);
    return code != SDL_SCANCODE_UNKNOWN ? (int32_t)code : -1;
}

int32_t sdl_button(const char *name)
{
    SDL_GamepadButton button = SDL_GetGamepadButtonFromString(name);
    if (button != SDL_GAMEPAD_BUTTON_INVALID)
        return (int32_t)button;
    // SDL counts the triggers as axes, not buttons, so they get codes of their own. Other axes,
    // such as "leftx", are refused with -1.
    SDL_GamepadAxis axis = SDL_GetGamepadAxisFromString(name);
    if (axis == SDL_GAMEPAD_AXIS_LEFT_TRIGGER)
        return ControlLeftTrigger;
    if (axis == SDL_GAMEPAD_AXIS_RIGHT_TRIGGER)
        return ControlRightTrigger;
    return -1;
}

} // namespace

const char *controls_key_id(int32_t code)
{
    if (code >= ControlMouseFirst && code < ControlMouseFirst + 5)
        return MouseIds[code - ControlMouseFirst];
    // Code 0 is SDL's unknown key. It, negative codes and those past SDL's table give an empty
    // text, never null.
    if (code <= 0 || code >= SDL_SCANCODE_COUNT)
        return "";
    return SDL_GetScancodeName((SDL_Scancode)code);
}

int32_t controls_key_from_id(const char *text)
{
    if (!text || !text[0])
        return -1;
    for (int32_t i = 0; i < 5; i++)
        if (SDL_strcasecmp(text, MouseIds[i]) == 0)
            return ControlMouseFirst + i;
    // SDL's spelling has to be tried on the untouched text: normalising would turn "-" into
    // nothing and "Left Shift" into "leftshift", which is not among the aliases.
    int32_t code = sdl_key(text);
    if (code >= 0)
        return code;

    char name[64];
    normalise(text, name);
    // The row decides the code, not the digit in the alias: "Mouse 2" becomes "mouse2", found in
    // row 2, so the result is ControlMouseFirst + 2, the right button.
    for (int32_t i = 0; i < 5; i++)
        for (const char *const *a = MouseAliases[i]; *a; a++)
            if (std::strcmp(*a, name) == 0)
                return ControlMouseFirst + i;
    // Goes before the prefix rules below, since "numpadadd" would otherwise be looked up as
    // "Keypad add" instead of "Keypad +".
    if (const char *sdl = alias_of(KeyAliases, sizeof KeyAliases / sizeof KeyAliases[0], name))
        return sdl_key(sdl);
    // Large enough for the longest case: "Keypad " (7), the 57 characters left of a 63-character
    // name, and the terminator make 65.
    char rest[80];
    // Exactly one character may follow the prefix: "KeyW" is looked up as "w", which SDL matches
    // whatever its case.
    if (starts(name, "key") && std::strlen(name) == 4)
        return sdl_key(name + 3);
    if (starts(name, "digit") && std::strlen(name) == 6)
        return sdl_key(name + 5);
    // "Numpad7" becomes "numpad7" and is looked up as "Keypad 7"; a bare "numpad" falls through to
    // -1.
    if (starts(name, "numpad") && name[6]) {
        std::snprintf(rest, sizeof rest, "Keypad %s", name + 6);
        return sdl_key(rest);
    }
    if (starts(name, "arrow") && name[5])
        return sdl_key(name + 5);
    return -1;
}

const char *controls_button_id(int32_t code)
{
    if (code == ControlLeftTrigger)
        return SDL_GetGamepadStringForAxis(SDL_GAMEPAD_AXIS_LEFT_TRIGGER);
    if (code == ControlRightTrigger)
        return SDL_GetGamepadStringForAxis(SDL_GAMEPAD_AXIS_RIGHT_TRIGGER);
    if (code < 0 || code >= SDL_GAMEPAD_BUTTON_COUNT)
        return "";
    // A null from SDL becomes an empty text, so callers can use the result as a string for these
    // codes.
    const char *name = SDL_GetGamepadStringForButton((SDL_GamepadButton)code);
    return name ? name : "";
}

int32_t controls_button_from_id(const char *text)
{
    if (!text || !text[0])
        return -1;
    SDL_GamepadButton button = SDL_GetGamepadButtonFromString(text);
    if (button != SDL_GAMEPAD_BUTTON_INVALID)
        return (int32_t)button;
    char name[64];
    normalise(text, name);
    const char *sdl = alias_of(ButtonAliases, sizeof ButtonAliases / sizeof ButtonAliases[0], name);
    // Triggers are resolved here, as the button lookup above doesn't know them. "L2" gives
    // "lefttrigger" and then ControlLeftTrigger; "lefttrigger" itself has no alias and is passed
    // on as written.
    return sdl_button(sdl ? sdl : text);
}

const char *controls_key_label(int32_t code)
{
    // SDL scancodes whose label differs from SDL's name in capitals; searched first, so 84 gives
    // "KP SLASH" rather than "KP /".
    static const struct {
        int32_t code;
        const char *label;
    } Labels[] = {{40, "ENTER"},     {47, "L BRACKET"}, {48, "R BRACKET"}, {49, "BACKSLASH"},
                  {100, "BACKSLASH"}, {50, "HASH"},     {51, "SEMICOLON"}, {53, "BACKQUOTE"},
                  {56, "SLASH"},     {84, "KP SLASH"},  {85, "KP STAR"}};
    for (const auto &l : Labels)
        if (l.code == code)
            return l.label;
    if (code >= ControlMouseFirst && code < ControlMouseFirst + 5)
        return MouseLabels[code - ControlMouseFirst];
    // Shared by all calls that reach this point: the returned text lasts only until the next such
    // call, so copy it to keep two labels at once. Labels are cut at 31 characters.
    static char label[32];
    const char *name = controls_key_id(code);
    // "Keypad 7" becomes "KP 7". A code without a name leaves the label empty.
    if (starts(name, "Keypad "))
        std::snprintf(label, sizeof label, "KP %s", name + 7);
    else
        std::snprintf(label, sizeof label, "%s", name);
    for (char *c = label; *c; c++)
        if (*c >= 'a' && *c <= 'z')
            *c = (char)(*c - 'a' + 'A');
    return label;
}
