// The launcher's texts in the game's font: a text from outside (a controller's name, an online
// or card message) becomes capitals and the few marks the font has, and a message is broken
// over the pages' two message lines.
#include <cstring>

#include "pc/launcher/launcher_local.h"

static constexpr int32_t MostRead = 511;

// The character as the font can draw it, or 0 when it has none.
static char font_char(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return (char)(c - 'a' + 'A');
    switch (c) {
    case '"':
    case '`':
        return '\'';
    case '&':
        return '+';
    case '/':
    case '\\':
        return '-';
    case ';':
        return ',';
    case '_':
    case '\t':
        return ' ';
    default:
        break;
    }
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return (char)c;
    return c && std::strchr(".,':!=+-?%<> ", c) ? (char)c : 0;
}

int32_t font_text(char *out, int32_t size, const char *text)
{
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    if (!text)
        return 0;
    char kept[MostRead + 1];
    int32_t n = 0;
    for (int32_t i = 0; i < MostRead && text[i]; i++) {
        const char c = font_char((unsigned char)text[i]);
        if (!c || (c == ' ' && (n == 0 || kept[n - 1] == ' ')))
            continue;
        kept[n++] = c;
    }
    while (n > 0 && kept[n - 1] == ' ')
        n--;
    if (n >= size) {
        // Too long: cut at the last space in the second half of the room, else where "..."
        // still fits, and end the kept part cleanly before the dots.
        int32_t cut = size - 4;
        for (int32_t p = size - 4; p >= size / 2; p--)
            if (p < n && kept[p] == ' ') {
                cut = p;
                break;
            }
        if (cut < 0)
            cut = 0;
        while (cut > 0 && (kept[cut - 1] == ' ' || kept[cut - 1] == ',' || kept[cut - 1] == ':'))
            cut--;
        n = cut;
        const int32_t dots = size - 1 - n < 3 ? size - 1 - n : 3;
        for (int32_t d = 0; d < dots; d++)
            kept[n++] = '.';
    }
    std::memcpy(out, kept, (size_t)n);
    out[n] = 0;
    return n;
}

void say_message(const char *text)
{
    char *line1 = Launcher.Message, *line2 = Launcher.Message + LauncherLine;
    std::memset(Launcher.Message, 0, sizeof Launcher.Message);
    if (!text)
        return;
    static const char Online[] = "Online play: ";
    if (std::strncmp(text, Online, sizeof Online - 1) == 0)
        text += sizeof Online - 1;
    char all[sizeof Launcher.Message];
    const int32_t n = font_text(all, (int32_t)sizeof all, text);
    const int32_t room = LauncherLine - 1;
    if (n <= room) {
        std::memcpy(line1, all, (size_t)n + 1);
        return;
    }
    int32_t cut = room;
    for (int32_t p = room; p >= 1; p--)
        if (all[p] == ' ') {
            cut = p;
            break;
        }
    std::memcpy(line1, all, (size_t)cut);
    line1[cut] = 0;
    font_text(line2, LauncherLine, all + cut);
}
