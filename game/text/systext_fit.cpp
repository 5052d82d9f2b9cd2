// Where translated texts landed, so that the panels behind them can grow one frame later, and
// the log of texts that have no translation.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/core/ovlsection.h"
#include "game/shell/fingerprint.h"
#include "game/shell/shell.h"
#include "game/text/systext.h"
#include "platform/data/archive.h"
#include "render/layer/view.h"

// Keeps two lists of text boxes, one being filled by DrawSysText in this frame and one finished
// earlier, which text_fit_panel reads to widen panels. The first call of text_fit_roll in a new
// frame moves one to the other, so neither side needs a frame-start hook. Separately,
// log_untranslated prints each text it has not yet remembered.
OVL_GAME TextBox TextFitOne;
OVL_GAME TextBox TextFitNow[TextFitMax];
OVL_GAME TextBox TextFitLast[TextFitMax];
OVL_GAME int32_t TextFitNumNow;
OVL_GAME int32_t TextFitNumLast;
OVL_GAME int32_t TextFitFrame;

OVL_GAME static int32_t LogState; // 0 not read yet, 1 off, 2 on
// Only hashes are kept, so two texts with the same hash count as one.
OVL_GAME static uint32_t LoggedHashes[UntranslatedMax];
OVL_GAME static int32_t LoggedCount;

// Further calls in the same frame do nothing, so texts and panels may call it in any order.
void text_fit_roll()
{
    if (TextFitFrame == FrameCount)
        return;
    for (int32_t i = 0; i < TextFitNumNow; i++)
        TextFitLast[i] = TextFitNow[i];
    TextFitNumLast = TextFitNumNow;
    TextFitNumNow = 0;
    TextFitFrame = FrameCount;
}

void text_fit_panel(int16_t *x0, int16_t *x1, int16_t y0, int16_t y1, uint32_t flags)
{
    text_fit_roll();
    if (!x0 || !x1 || !(flags & 0x10000000u) || TextFitNumLast == 0)
        return;
    // Boxes were recorded with the screen offset included, so the panel is shifted to match and
    // shifted back at the end.
    const int32_t ox = RenderState.offset_x, oy = RenderState.offset_y;
    int32_t L = ox + *x0, R = ox + *x1;
    const int32_t low = (y0 < y1 ? y0 : y1) + oy, high = (y0 < y1 ? y1 : y0) + oy;
    for (int32_t i = 0; i < TextFitNumLast; i++) {
        const TextBox &b = TextFitLast[i];
        // A text belongs to the panel when its middle lies within it: 100 to 132 has its middle at
        // 116 and counts for a panel from 90 to 120.
        const int32_t mid = (b.top + b.bottom) / 2;
        if (mid < low || mid > high || b.right < L)
            continue;
        // A panel from 100 to 200 with a text from 90 to 230 becomes 78 to 242. L and R carry
        // over, so later boxes are tested against the widened panel.
        if (b.left - 12 < L && R >= b.left)
            L = b.left - 12;
        if (R < b.right + 12 && R >= b.left)
            R = b.right + 12;
    }
    *x0 = (int16_t)(L - ox);
    *x1 = (int16_t)(R - ox);
}

void log_untranslated(const char *text)
{
    if (LogState == 0)
        LogState = std::getenv("ZIBBOPLOM_LOG_UNTRANSLATED") ? 2 : 1;
    if (LogState != 2 || !text || !text[0] || archive_language() == 0)
        return;
    int32_t letters = 0;
    for (const char *p = text; *p && letters < 2; p++)
        if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'))
            letters++;
    // Numbers, signs and single letters are not worth translating, so they are not logged.
    if (letters < 2)
        return;
    const uint32_t h = fnv1a(FNV_BASIS, text, std::strlen(text));
    for (int32_t i = 0; i < LoggedCount; i++)
        if (LoggedHashes[i] == h)
            return;
    if (LoggedCount < UntranslatedMax)
        LoggedHashes[LoggedCount++] = h;
    std::printf("untranslated: %s\n", text);
}

void log_untranslated_reset()
{
    LogState = 0;
    LoggedCount = 0;
}
