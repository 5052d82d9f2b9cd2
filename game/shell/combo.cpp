// Button combinations, the widescreen toggle and the cheat menu's switch.
#include "game/shell/combo.h"

#include "game/shell/gameinfo.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "sound/sound.h"

// Each step's new presses on pad 0 move a sequence's stored progress on by at most one entry; the
// time limit is tested only once the last entry matches, and then the entry's action runs.
enum { COMBO_SOUND = 402 };

OVL_GAME ComboSeq ComboSeqs[COMBO_COUNT] = {
    {toggle_widescreen, 60, 0, 0,
     {PAD_RIGHT, PAD_LEFT, PAD_LEFT, PAD_RIGHT, PAD_LEFT, PAD_LEFT, PAD_RIGHT, PAD_LEFT, PAD_LEFT, PAD_RIGHT,
      PAD_LEFT, PAD_LEFT, PAD_LEFT, PAD_RIGHT, PAD_LEFT, 0}},
};

OVL_GAME int32_t WideScreen;
OVL_GAME int32_t screen_aspect[2] = {4, 3};

// Entry i of the sequence; past the table's end a sequence counts as ended.
static int32_t entry(const ComboSeq *seq, int32_t i)
{
    // The bound lets a sequence that fills all 33 entries end without a closing 0.
    return (i >= 0 && i < COMBO_ENTRIES) ? seq->sequence[i] : 0;
}

static int contains(int32_t pressed, int32_t mask)
{
    // Extra buttons pressed in the same step don't spoil a match.
    return (pressed & mask) == mask;
}

void combo_check(ComboSeq *seq)
{
    int32_t expected = entry(seq, seq->progress);
    if (expected == 0)
        return;
    int32_t pressed = Pads[0].pad_pressed;
    // A step without a new press keeps the progress, however long the pause.
    if ((pressed & 0xffff) == 0)
        return;
    if (!contains(pressed, expected)) {
        // A wrong press that is the sequence's first button starts it over from there.
        if (contains(pressed, seq->sequence[0])) {
            // Right, left, right fails at the third entry, but that right already counts as entry
            // 0.
            seq->progress = 1;
            seq->start = FrameCount;
        } else {
            seq->progress = 0;
        }
    } else {
        if (seq->progress == 0)
            seq->start = FrameCount;
        seq->progress++;
    }
    if (entry(seq, seq->progress) != 0)
        return;
    // Reset even when too late, so the next attempt starts at the first button.
    seq->progress = 0;
    int32_t took = wrap_sub(FrameCount, seq->start);
    // With limit 60, a start at 100 passes at 160 and fails at 161.
    if (took <= seq->limit) {
        PlaySfx(COMBO_SOUND, nullptr, nullptr, 4096, 7680, 0);
        seq->action();
    }
}

void combo_check_all()
{
    for (int32_t i = 0; i < COMBO_COUNT; i++)
        combo_check(&ComboSeqs[i]);
}

int32_t toggle_widescreen()
{
    WideScreen = !WideScreen;
    screen_aspect[0] = WideScreen ? 16 : 4;
    screen_aspect[1] = WideScreen ? 9 : 3;
    return WideScreen;
}

void cheat_menu_enable()
{
    GameInfoState.CheatFlags |= 0x80010000u;
}
