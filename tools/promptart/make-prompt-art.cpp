// make-prompt-art OUT.inc: paints the program's own 192 button-prompt pictures (128 x 128
// RGBA: keycaps with their labels, mouse buttons, face buttons with their letters or symbols,
// shoulders, triggers, sticks, d-pads) and writes them as PNG files into OUT.inc, a C++ table of
// {name, data, size} that platform/prompts_stored.cpp compiles in. Exit 0 when written, else 1.
#include <spng.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/promptart/promptart.h"

namespace {

// Turns a table of pictures, each a kind of control with a label and two colours, into C++ source
// that holds them as PNG bytes. For each entry in turn, main has the shared canvas cleared and
// painted, back shape first and label on top, then encoded in memory and written out as an array
// numbered by the entry's index. A second pass writes the table that ties each name to its array,
// so both passes must use the same order. The output grows in a temporary file that replaces the
// target only after every picture was made.
enum Kind { Key, Mouse, FaceLetter, FaceSymbol, Pill, Trigger, Stick, Dpad, Round, Touchpad, Paddle };

// What the kind leaves unused is ignored: a mouse takes neither colour from here, and a d-pad
// takes only back.
struct Art {
    const char *name;
    Kind kind;
    const char *label; // text, "@sign", or the part (mouse, d-pad, symbol)
    Rgb back, fore;
};

constexpr Rgb Dark{44, 44, 50}, White{245, 245, 245}, Ink{36, 36, 42}, Cap{240, 240, 244};
constexpr Rgb XGreen{86, 170, 50}, XRed{214, 48, 48}, XBlue{40, 110, 214}, XYellow{236, 184, 20};
constexpr Rgb PBlue{124, 152, 228}, PRed{228, 78, 90}, PPink{218, 128, 196}, PGreen{56, 196, 166};

// The prefix is joined to n by the compiler, so n must be a string literal: KEY("a", "A") is named
// "keyboard_a".
#define KEY(n, l) {"keyboard_" n, Key, l, Cap, Ink}
// For pad pictures in the common colours; an entry with its own colours is spelled out in full.
#define PAD(n, k, l) {n, k, l, Dark, White}

// One label that can't be painted fails the whole run, so each character of a text label needs a
// glyph in the font, and each "@" label a sign that paint_text knows. The order here gives the
// arrays their numbers.
const Art Arts[] = {
    KEY("0", "0"), KEY("1", "1"), KEY("2", "2"), KEY("3", "3"), KEY("4", "4"), KEY("5", "5"), KEY("6", "6"),
    KEY("7", "7"), KEY("8", "8"), KEY("9", "9"), KEY("a", "A"), KEY("b", "B"), KEY("c", "C"), KEY("d", "D"),
    KEY("e", "E"), KEY("f", "F"), KEY("g", "G"), KEY("h", "H"), KEY("i", "I"), KEY("j", "J"), KEY("k", "K"),
    KEY("l", "L"), KEY("m", "M"), KEY("n", "N"), KEY("o", "O"), KEY("p", "P"), KEY("q", "Q"), KEY("r", "R"),
    KEY("s", "S"), KEY("t", "T"), KEY("u", "U"), KEY("v", "V"), KEY("w", "W"), KEY("x", "X"), KEY("y", "Y"),
    KEY("z", "Z"), KEY("f1", "F1"), KEY("f2", "F2"), KEY("f3", "F3"), KEY("f4", "F4"), KEY("f5", "F5"),
    KEY("f6", "F6"), KEY("f7", "F7"), KEY("f8", "F8"), KEY("f9", "F9"), KEY("f10", "F10"), KEY("f11", "F11"),
    KEY("f12", "F12"), KEY("alt", "ALT"), KEY("any", "ANY"), KEY("apostrophe", "'"), KEY("arrow_down", "@down"),
    KEY("arrow_left", "@left"), KEY("arrow_right", "@right"), KEY("arrow_up", "@up"), KEY("asterisk", "*"),
    KEY("backspace", "BKSP"), KEY("backspace_icon", "@bksp"), KEY("bracket_close", "]"),
    KEY("bracket_greater", ">"), KEY("bracket_less", "<"), KEY("bracket_open", "["), KEY("capslock", "CAPS"),
    KEY("capslock_icon", "@caps"), KEY("caret", "^"), KEY("colon", ":"), KEY("comma", ","),
    KEY("command", "CMD"), KEY("ctrl", "CTRL"), KEY("delete", "DEL"), KEY("end", "END"),
    KEY("enter", "ENTER"), KEY("equals", "="), KEY("escape", "ESC"), KEY("exclamation", "!"),
    KEY("function", "FN"), KEY("home", "HOME"), KEY("insert", "INS"), KEY("minus", "-"),
    KEY("numlock", "NUM"), KEY("numpad_enter", "@enter"), KEY("numpad_plus", "+"), KEY("option", "OPT"),
    KEY("page_down", "PGDN"), KEY("page_up", "PGUP"), KEY("pause", "PAUSE"), KEY("pause_break", "BREAK"),
    KEY("period", "."), KEY("plus", "+"), KEY("printscreen", "PRTSC"), KEY("question", "?"),
    KEY("quote", "\""), KEY("return", "@enter"), KEY("scroll_lock", "SCRLK"), KEY("semicolon", ";"),
    KEY("shift", "SHIFT"), KEY("shift_icon", "@shift"), KEY("slash_back", "\\"), KEY("slash_forward", "/"),
    KEY("space", "SPACE"), KEY("space_icon", "@space"), KEY("tab", "TAB"), KEY("tab_icon", "@tab"),
    KEY("tilde", "~"), KEY("underscore", "_"), KEY("win", "WIN"),

    {"mouse_left", Mouse, "left", Cap, Ink}, {"mouse_right", Mouse, "right", Cap, Ink},
    {"mouse_scroll", Mouse, "scroll", Cap, Ink}, {"mouse_side_back", Mouse, "back", Cap, Ink},
    {"mouse_side_forward", Mouse, "forward", Cap, Ink},

    PAD("playstation5_button_create", Round, "CREATE"), PAD("playstation5_button_options", Round, "OPTIONS"),
    PAD("playstation5_touchpad", Touchpad, "TOUCH"),
    {"playstation_button_color_circle", FaceSymbol, "circle", Dark, PRed},
    {"playstation_button_color_cross", FaceSymbol, "cross", Dark, PBlue},
    {"playstation_button_color_square", FaceSymbol, "square", Dark, PPink},
    {"playstation_button_color_triangle", FaceSymbol, "triangle", Dark, PGreen},
    PAD("playstation_button_l3", Stick, "L3"), PAD("playstation_button_r3", Stick, "R3"),
    PAD("playstation_dpad", Dpad, ""), PAD("playstation_dpad_down", Dpad, "down"),
    PAD("playstation_dpad_left", Dpad, "left"), PAD("playstation_dpad_right", Dpad, "right"),
    PAD("playstation_dpad_up", Dpad, "up"), PAD("playstation_trigger_l1", Pill, "L1"),
    PAD("playstation_trigger_l2", Trigger, "L2"), PAD("playstation_trigger_r1", Pill, "R1"),
    PAD("playstation_trigger_r2", Trigger, "R2"),

    PAD("steamdeck_button_a", FaceLetter, "A"), PAD("steamdeck_button_b", FaceLetter, "B"),
    PAD("steamdeck_button_guide", Round, "STEAM"), PAD("steamdeck_button_l1", Pill, "L1"),
    PAD("steamdeck_button_l2", Trigger, "L2"), PAD("steamdeck_button_l4", Paddle, "L4"),
    PAD("steamdeck_button_l5", Paddle, "L5"), PAD("steamdeck_button_options", Round, "MENU"),
    PAD("steamdeck_button_r1", Pill, "R1"), PAD("steamdeck_button_r2", Trigger, "R2"),
    PAD("steamdeck_button_r4", Paddle, "R4"), PAD("steamdeck_button_r5", Paddle, "R5"),
    PAD("steamdeck_button_view", Round, "VIEW"), PAD("steamdeck_button_x", FaceLetter, "X"),
    PAD("steamdeck_button_y", FaceLetter, "Y"), PAD("steamdeck_dpad", Dpad, ""),
    PAD("steamdeck_dpad_down", Dpad, "down"), PAD("steamdeck_dpad_left", Dpad, "left"),
    PAD("steamdeck_dpad_right", Dpad, "right"), PAD("steamdeck_dpad_up", Dpad, "up"),
    PAD("steamdeck_stick_l_press", Stick, "L3"), PAD("steamdeck_stick_r_press", Stick, "R3"),

    PAD("switch_button_a", FaceLetter, "A"), PAD("switch_button_b", FaceLetter, "B"),
    PAD("switch_button_home", Round, "HOME"), PAD("switch_button_l", Pill, "L"),
    PAD("switch_button_minus", Round, "-"), PAD("switch_button_plus", Round, "+"),
    PAD("switch_button_r", Pill, "R"), PAD("switch_button_x", FaceLetter, "X"),
    PAD("switch_button_y", FaceLetter, "Y"), PAD("switch_button_zl", Trigger, "ZL"),
    PAD("switch_button_zr", Trigger, "ZR"), PAD("switch_dpad", Dpad, ""), PAD("switch_dpad_down", Dpad, "down"),
    PAD("switch_dpad_left", Dpad, "left"), PAD("switch_dpad_right", Dpad, "right"),
    PAD("switch_dpad_up", Dpad, "up"), PAD("switch_stick_l_press", Stick, "L"),
    PAD("switch_stick_r_press", Stick, "R"),

    {"xbox_button_color_a", FaceLetter, "A", XGreen, White}, {"xbox_button_color_b", FaceLetter, "B", XRed, White},
    {"xbox_button_color_x", FaceLetter, "X", XBlue, White}, {"xbox_button_color_y", FaceLetter, "Y", XYellow, Ink},
    PAD("xbox_button_menu", Round, "MENU"), PAD("xbox_button_share", Round, "SHARE"),
    PAD("xbox_button_view", Round, "VIEW"), PAD("xbox_dpad", Dpad, ""), PAD("xbox_dpad_down", Dpad, "down"),
    PAD("xbox_dpad_left", Dpad, "left"), PAD("xbox_dpad_right", Dpad, "right"), PAD("xbox_dpad_up", Dpad, "up"),
    PAD("xbox_elite_paddle_bottom_left", Paddle, "P3"), PAD("xbox_elite_paddle_bottom_right", Paddle, "P4"),
    PAD("xbox_elite_paddle_top_left", Paddle, "P1"), PAD("xbox_elite_paddle_top_right", Paddle, "P2"),
    {"xbox_guide", FaceLetter, "X", XGreen, White}, PAD("xbox_lb", Pill, "LB"), PAD("xbox_ls", Stick, "LS"),
    PAD("xbox_lt", Trigger, "LT"), PAD("xbox_rb", Pill, "RB"), PAD("xbox_rs", Stick, "RS"),
    PAD("xbox_rt", Trigger, "RT"),
};

constexpr int ArtCount = sizeof Arts / sizeof Arts[0];
// Adding or dropping an entry means changing this number too.
static_assert(ArtCount == 192, "the program keeps 192 prompt pictures");

// Lit marks the part that a mouse or d-pad picture is about; Grey is for the arrows of the other
// arms and the ring on a stick.
constexpr Rgb Edge{58, 58, 64}, Lip{192, 192, 200}, Lit{246, 150, 40}, Grey{104, 104, 112};

// Two crossed bars make the body, then the arm named by lit is coloured. An empty name matches no
// arm and gives the plain d-pad.
void paint_dpad(Canvas &c, const char *lit, Rgb back)
{
    paint_rrect(c, 44, 10, 84, 118, 8, back);
    paint_rrect(c, 10, 44, 118, 84, 8, back);
    // Each box reaches 2 pixels into the crossing square, which runs from 44 to 84. Each triangle
    // starts with its tip, which points outward.
    struct Arm {
        const char *name;
        float x0, y0, x1, y1, tri[6];
    } arms[] = {
        {"up", 44, 10, 84, 46, {64, 20, 54, 36, 74, 36}},
        {"down", 44, 82, 84, 118, {64, 108, 54, 92, 74, 92}},
        {"left", 10, 44, 46, 84, {20, 64, 36, 54, 36, 74}},
        {"right", 82, 44, 118, 84, {108, 64, 92, 54, 92, 74}},
    };
    for (const Arm &a : arms) {
        bool on = !std::strcmp(lit, a.name);
        // The arm is coloured before its triangle is painted, or it would cover the triangle.
        if (on)
            paint_rrect(c, a.x0, a.y0, a.x1, a.y1, 8, Lit);
        paint_polygon(c, a.tri, 3, on ? White : Grey);
    }
}

// The body is 60 wide with radius 30, so its top and bottom are half circles. The lit button is
// cut from that same shape and keeps the curve.
void paint_mouse(Canvas &c, const char *part)
{
    paint_rrect(c, 34, 8, 94, 120, 30, Cap);
    if (!std::strcmp(part, "left"))
        paint_rrect_part(c, 34, 8, 94, 120, 30, 34, 8, 64, 56, Lit);
    if (!std::strcmp(part, "right"))
        paint_rrect_part(c, 34, 8, 94, 120, 30, 64, 8, 94, 56, Lit);
    // The dividers come after the lit button, so that they stay visible along its edges, and the
    // wheel comes after them to cover the middle one.
    paint_line(c, 64, 8, 64, 56, 3, Edge);
    paint_line(c, 34, 56, 94, 56, 3, Edge);
    paint_rrect(c, 58, 20, 70, 46, 6, !std::strcmp(part, "scroll") ? Lit : Edge);
    // The side buttons start at 26 and the body at 34: 8 pixels stick out and 4 lie over the body,
    // so they must be painted after it.
    paint_rrect(c, 26, 62, 38, 80, 4, !std::strcmp(part, "forward") ? Lit : Edge);
    paint_rrect(c, 26, 84, 38, 102, 4, !std::strcmp(part, "back") ? Lit : Edge);
}

// Any name but cross, circle and square gives the triangle; a misspelt one isn't reported.
void paint_symbol(Canvas &c, const char *symbol, Rgb colour)
{
    if (!std::strcmp(symbol, "cross")) {
        paint_line(c, 44, 44, 84, 84, 10, colour);
        paint_line(c, 84, 44, 44, 84, 10, colour);
    } else if (!std::strcmp(symbol, "circle"))
        paint_ring(c, 64, 64, 17, 27, colour);
    else if (!std::strcmp(symbol, "square")) {
        // The corners go round in order, and % 8 closes the outline: for i = 3 the line runs from
        // p[6], p[7] back to p[0], p[1]. The round line ends fill the corners.
        const float p[] = {43, 43, 85, 43, 85, 85, 43, 85};
        for (int i = 0; i < 4; i++)
            paint_line(c, p[2 * i], p[2 * i + 1], p[(2 * i + 2) % 8], p[(2 * i + 3) % 8], 9, colour);
    } else {
        const float p[] = {64, 36, 90, 82, 38, 82};
        for (int i = 0; i < 3; i++)
            paint_line(c, p[2 * i], p[2 * i + 1], p[(2 * i + 2) % 6], p[(2 * i + 3) % 6], 9, colour);
    }
}

// Returns 0 when the label can't be painted, which main takes as a failure. The kinds that match
// their label by name return 1 whatever it says.
int paint_art(Canvas &c, const Art &a)
{
    // All zeros is fully transparent. Without this the picture before would show around the new
    // shape and through its soft edges.
    std::memset(c.px, 0, sizeof c.px);
    switch (a.kind) {
    case Key:
        paint_rrect(c, 14, 14, 114, 114, 14, Edge);
        paint_rrect(c, 18, 18, 110, 110, 11, Lip);
        // The cap ends at 102 and the lip under it at 110, which leaves a strip of 8 pixels as the
        // key's front. The label is centred at 60, the middle of 18 to 102.
        paint_rrect(c, 18, 18, 110, 102, 11, a.back);
        return paint_text(c, a.label, 64, 60, 80, 56, a.fore);
    case Mouse:
        paint_mouse(c, a.label);
        return 1;
    case FaceLetter:
        paint_circle(c, 64, 64, 50, a.back);
        return paint_text(c, a.label, 64, 64, 56, 60, a.fore);
    case FaceSymbol:
        paint_circle(c, 64, 64, 50, a.back);
        paint_symbol(c, a.label, a.fore);
        return 1;
    case Pill:
        paint_rrect(c, 10, 34, 118, 94, 18, a.back);
        return paint_text(c, a.label, 64, 64, 80, 40, a.fore);
    case Trigger:
        paint_rrect(c, 22, 12, 106, 116, 30, a.back);
        return paint_text(c, a.label, 64, 70, 60, 46, a.fore);
    case Stick:
        paint_circle(c, 64, 64, 50, a.back);
        // The label's box of 52 x 42 reaches about 33 from the centre, so it stays inside the
        // ring's inner radius of 40.
        paint_ring(c, 64, 64, 40, 46, Grey);
        return paint_text(c, a.label, 64, 64, 52, 42, a.fore);
    case Dpad:
        paint_dpad(c, a.label, a.back);
        return 1;
    case Round:
        paint_circle(c, 64, 64, 46, a.back);
        // A short label is bound by the height and a long one by the width: "+" gets cells of 36 /
        // 7 = 5.1, "OPTIONS" of 72 / 41 = 1.8.
        return paint_text(c, a.label, 64, 64, 72, 36, a.fore);
    case Touchpad:
        paint_rrect(c, 8, 30, 120, 98, 14, a.back);
        return paint_text(c, a.label, 64, 64, 84, 36, a.fore);
    case Paddle:
        paint_rrect(c, 30, 10, 98, 118, 24, a.back);
        return paint_text(c, a.label, 64, 64, 48, 44, a.fore);
    }
    // Every kind returns above. With no default case, a compiler can warn when a new kind has no
    // case.
    return 0;
}

// The canvas as a PNG file in memory (malloc'ed, for free), or null.
void *encode(const Canvas &c, size_t *size)
{
    spng_ctx *ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!ctx)
        return nullptr;
    // Must be set before encoding; it makes libspng collect the output in a buffer of its own.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    // The fields left at 0 mean the standard compression and filter methods and no interlacing.
    spng_ihdr ihdr = {};
    ihdr.width = ihdr.height = ArtSize;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    void *png = nullptr;
    // Finalizing writes the PNG's end chunk, so the buffer holds a complete file.
    if (spng_encode_image(ctx, c.px, sizeof c.px, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0) {
        int error = 0;
        // Taking the buffer hands it to the caller, so it outlives the context freed below.
        png = spng_get_png_buffer(ctx, size, &error);
        if (error)
            png = nullptr;
    }
    spng_ctx_free(ctx);
    return png;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-prompt-art OUT.inc\n");
        return 1;
    }
    // The temporary file sits beside the target, so the rename stays in one directory, and a
    // failed run leaves an earlier output as it was.
    std::string tmp = std::string(argv[1]) + ".tmp";
    std::FILE *f = std::fopen(tmp.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "make-prompt-art: can't write %s\n", tmp.c_str());
        return 1;
    }
    std::fprintf(f, "// Made by make-prompt-art (tools/promptart): the button-prompt pictures, 128 x 128 PNG.\n");
    // Static, as 128 x 128 x 4 bytes is 64 KB, much for a stack.
    static Canvas canvas;
    bool ok = true;
    for (int i = 0; i < ArtCount && ok; i++) {
        size_t size = 0;
        // Encoding is tried only after painting succeeded, so a null png stands for either
        // failure.
        void *png = paint_art(canvas, Arts[i]) ? encode(canvas, &size) : nullptr;
        if (!png) {
            std::fprintf(stderr, "make-prompt-art: %s can't be made\n", Arts[i].name);
            ok = false;
            break;
        }
        std::fprintf(f, "static const uint8_t Png%d[%zu] = {", i, size);
        // A line break comes before bytes 0, 32, 64 and so on. The comma after the last byte is
        // allowed in an initializer.
        for (size_t k = 0; k < size; k++)
            std::fprintf(f, "%s%u,", k % 32 ? "" : "\n", ((const uint8_t *)png)[k]);
        std::fprintf(f, "};\n");
        std::free(png);
    }
    // The output declares neither PromptStored nor uint8_t, so the file that includes it must have
    // both first. After a failure this part is still written, but the file is then removed.
    std::fprintf(f, "static const PromptStored PromptsStored[%d] = {\n", ArtCount);
    // The names go between quotes as they are, so they may hold no quote or backslash.
    for (int i = 0; i < ArtCount; i++)
        std::fprintf(f, "    {\"%s\", Png%d, sizeof Png%d},\n", Arts[i].name, i, i);
    std::fprintf(f, "};\n");
    // fclose stands first so that it runs even when ok is already false. It also reports a failed
    // last flush, as on a full disk.
    ok = std::fclose(f) == 0 && ok;
    // The rename is tried only when all went well; if either fails, the temporary file is removed.
    if (!ok || std::rename(tmp.c_str(), argv[1]) != 0) {
        std::remove(tmp.c_str());
        std::fprintf(stderr, "make-prompt-art: %s not written\n", argv[1]);
        return 1;
    }
    return 0;
}
