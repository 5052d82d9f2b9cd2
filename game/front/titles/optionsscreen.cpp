// The options screen.
#include "game/front/titles/optionsscreen.h"

#include <cstdio>
#include <cstring>

#include "game/core/ovlsection.h"
#include "game/front/screens_local.h"
#include "game/camera/camera.h"
#include "game/front/titles/titles.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/text/mouse.h"
#include "platform/data/archive.h"
#include "platform/settings.h"
#include "platform/sound_options.h"
#include "render/video_options.h"
#include "sound/vab.h"

// Runs the options menu as four pages that share engine slot 4 and one cursor. OptionsUpdate runs
// the handler of the current OptionsPage; the first page opens the others or steps back to the
// interrupted screen, and the others return to it on CROSS or TRIANGLE. OptionsRender brings the
// slot's sub-objects up to date, registers the rows for the mouse and draws. Sub-object numbers
// are positions in the placed list, so OptionsPage and the list in slot 4 must change together.
extern const PlaceRecord OptionsPlace[], OptionsSoundPlace[], OptionsControllerPlace[];
extern const PlaceRecord OptionsLanguageRow;
extern PlaceRecord OptionsPlaceLanguage[10], OptionsVideoPlace[25];
// Rewritten whenever the sound page is drawn: the first with the music volume, the second with the
// effects volume, whatever the names say.
extern char TextPercent100[], TextPercent90[];

OVL_MODE(title) Process OptionsScreen = {OptionsInit, OptionsUpdate, OptionsRender, OptionsQuit, nullptr};

OVL_MODE(title) int32_t OptionsPage;
OVL_MODE(title) int32_t OptionsCursor;
OVL_MODE(title) char VideoValues[10][24];

// Sound page rows: 3 the label, 4 "<STEREO>", 5 "< MONO >", 6 and 7 music, 8 and 9 effects.
enum { SOUND_MODE = 3, SOUND_STEREO = 4, SOUND_MONO = 5 };
// Indexed by the cursor row: row 1 lights subs 6 and 7. Row 0 has a second value, SOUND_MONO,
// which sound_page colours separately.
static const int32_t SoundLabel[3] = {3, 6, 8}, SoundValue[3] = {4, 7, 9};

// A stored language outside 0..4 counts as 0, which keeps the index inside LanguageRowNames.
static int32_t language_index()
{
    int32_t l = settings()->language;
    return l >= 0 && l <= 4 ? l : 0;
}

const PlaceRecord *options_place()
{
    if (archive_languages() == 0)
        return OptionsPlace;
    // The records are copied afresh on each call before they are edited. The language row takes
    // position 6 and the old record 6 moves to 7, so cursor row 3 is the language and row 4 the
    // exit, matching the 3 + OptionsCursor in first_page.
    for (int32_t i = 0; i < 6; i++)
        OptionsPlaceLanguage[i] = OptionsPlace[i];
    OptionsPlaceLanguage[2].scale = 150; // the box's bottom
    OptionsPlaceLanguage[6] = OptionsLanguageRow;
    OptionsPlaceLanguage[7] = OptionsPlace[6];
    OptionsPlaceLanguage[7].y = 110;
    OptionsPlaceLanguage[8] = PlaceRecord{};
    snprintf(TextLanguageRow, sizeof TextLanguageRow, "%s", LanguageRowNames[language_index()]);
    return OptionsPlaceLanguage;
}

static void fill_video_rows()
{
    PlaceRecord *row = &OptionsVideoPlace[3];
    for (int32_t i = 0; i < 10; i++) {
        // Row 0 is at y -68 and row 9 at -68 + 162 = 94. Label i lands on position 3 + 2 * i and
        // its value on the next, so ten rows fill 3..22, the help line is 23 and the closing
        // record 24, the last of the 25.
        int16_t y = (int16_t)(-68 + 18 * i);
        *row++ = PlaceRecord{3, -220, y, 0, 4096, 0, 0, 0, video_option_label(i), 4, 0, 0, 0};
        *row++ = PlaceRecord{3, 20, y, 0, 4096, 0, 0, 0, VideoValues[i], 4, 0, 0, 0};
    }
    *row++ = PlaceRecord{3, (int16_t)0x8000, 122, 0, 4096, 0, 0, 0, "", 4, 0, 0, 0};
    *row = PlaceRecord{};
}

void OptionsInit()
{
    PlaceEngineSlot(4, options_place());
    OptionsCursor = 0;
    OptionsPage = 0;
}

void OptionsQuit() {}

// Down and up move the page's cursor within rows 0..last, with the menu sound.
static void move_cursor(uint32_t pressed, int32_t last)
{
    if ((pressed & PAD_DOWN) && OptionsCursor < last) {
        OptionsCursor++;
        menu_sfx(400);
    }
    if ((pressed & PAD_UP) && OptionsCursor > 0) {
        OptionsCursor--;
        menu_sfx(400);
    }
}

static void first_page(uint32_t pressed)
{
    const int32_t languages = archive_languages() != 0;
    // Without languages the row is -1, which the cursor, never below 0, cannot equal.
    const int32_t last = languages ? 4 : 3, language_row = languages ? 3 : -1;
    sub_set_colour(slot_sub(4, 3 + OptionsCursor), 0);
    if (OptionsCursor == language_row && (pressed & (PAD_LEFT | PAD_RIGHT))) {
        // own_press guards only the change and the save; the sound plays either way.
        if (own_press(0)) {
            Settings *s = settings();
            // Adding 4 modulo 5 is one step back without a negative remainder: from 0, left gives
            // 4.
            s->language = (language_index() + ((pressed & PAD_RIGHT) ? 1 : 4)) % 5;
            settings_save();
            snprintf(TextLanguageRow, sizeof TextLanguageRow, "%s", LanguageRowNames[language_index()]);
        }
        menu_sfx(400);
    }
    move_cursor(pressed, last);
    sub_set_colour(slot_sub(4, 3 + OptionsCursor), 2);
    if (pressed & PAD_CROSS) {
        menu_sfx(402);
        // Rows 0 to 2 are the same with or without languages, while the exit moves and is
        // therefore compared with last. CROSS on the language row plays the sound but opens
        // nothing.
        if (OptionsCursor == 0) {
            OptionsPage = 1;
            PlaceEngineSlot(4, OptionsSoundPlace);
        } else if (OptionsCursor == 1) {
            OptionsPage = 2;
            PlaceEngineSlot(4, OptionsControllerPlace);
        } else if (OptionsCursor == 2) {
            OptionsPage = 3;
            fill_video_rows();
            PlaceEngineSlot(4, OptionsVideoPlace);
        } else if (OptionsCursor == last) {
            process_control_back(&MenuProcessControl);
        }
        if (OptionsPage != 0)
            OptionsCursor = 0;
    } else if (pressed & PAD_TRIANGLE) {
        menu_sfx(900);
        process_control_back(&MenuProcessControl);
    }
}

static void sound_page(uint32_t pressed)
{
    move_cursor(pressed, 2);
    for (int32_t i = 3; i <= 9; i++)
        sub_set_colour(slot_sub(4, i), 0);
    const int32_t row = OptionsCursor;
    const int32_t dir = (pressed & PAD_RIGHT) ? 1 : (pressed & PAD_LEFT) ? -1 : 0;
    if (own_options()) {
        if (dir) {
            if (row != 1)
                menu_sfx(400);
            own_sound_change(0, row, dir);
        }
    } else if (row == 0) {
        if (dir) {
            GameOptions.stereo = !GameOptions.stereo;
            menu_sfx(400);
            if (GameOptions.stereo)
                sound_set_stereo();
            else
                sound_set_mono();
        }
    } else {
        // Steps of 5 are held within 0..100: 98 goes up to 100, not 103. With both directions
        // pressed the two tests run in turn, so 50 drops to 45 and returns to 50.
        int32_t *volume = row == 1 ? &GameOptions.music_volume : &GameOptions.effects_volume;
        if ((pressed & PAD_LEFT) && *volume > 0) {
            *volume = *volume > 5 ? *volume - 5 : 0; // an off-grid value still stops at 0
            if (row == 2)
                menu_sfx(400);
        }
        if ((pressed & PAD_RIGHT) && *volume < 100) {
            *volume = *volume + 5 < 100 ? *volume + 5 : 100;
            if (row == 2)
                menu_sfx(400);
        }
    }
    sub_set_colour(slot_sub(4, SoundLabel[row]), 2);
    sub_set_colour(slot_sub(4, SoundValue[row]), 2);
    // Both mode texts are coloured, since OptionsRender shows just one of them.
    if (row == 0)
        sub_set_colour(slot_sub(4, SOUND_MONO), 2);
}

static void controller_page()
{
    // At most four pads are read, and SQUARE on each toggles that pad's own flag, so this page
    // needs no cursor.
    int32_t pads = PadCount < 4 ? PadCount : 4;
    for (int32_t i = 0; i < pads; i++)
        if ((uint32_t)Pads[i].pad_pressed & PAD_SQUARE) {
            GameOptions.rumble[i] = !GameOptions.rumble[i];
            pad_rumble_small(i, 10);
            menu_sfx(400);
        }
}

static void video_page(uint32_t pressed)
{
    move_cursor(pressed, 9);
    if (pressed & (PAD_LEFT | PAD_RIGHT)) {
        if (own_press(0))
            video_option_change(OptionsCursor, (pressed & PAD_RIGHT) ? 1 : -1);
        menu_sfx(400);
    }
}

void OptionsUpdate()
{
    SetupTitlesBackdrop();
    uint32_t pressed = (uint32_t)Pads[0].pad_pressed;
    switch (OptionsPage) {
    case 0:
        first_page(pressed);
        // Returning here keeps the CROSS that has just opened a page from reaching the test below,
        // which would close the page again in the same frame.
        return;
    case 1:
        sound_page(pressed);
        break;
    case 2:
        controller_page();
        break;
    default:
        video_page(pressed);
        break;
    }
    if (pressed & (PAD_CROSS | PAD_TRIANGLE)) {
        menu_sfx(900);
        OptionsPage = 0;
        OptionsCursor = 0;
        PlaceEngineSlot(4, options_place());
    }
}

void OptionsRender(ProcessController *)
{
    menu_mouse_list(0, OptionsCursor, 0);
    if (OptionsPage == 0) {
        const int32_t languages = archive_languages() != 0, last = languages ? 4 : 3;
        for (int32_t i = 0; i <= last; i++)
            menu_mouse_sub(i, slot_sub(4, 3 + i), languages && i == 3 ? MOUSE_HALVES : 0);
    } else if (OptionsPage == 1) {
        menu_mouse_sub(0, slot_sub(4, 3), MOUSE_SELECT_ONLY);
        menu_mouse_sub(0, slot_sub(4, 4), MOUSE_HALVES);
        menu_mouse_sub(0, slot_sub(4, 5), MOUSE_HALVES);
        for (int32_t c = 1; c <= 2; c++) {
            menu_mouse_sub(c, slot_sub(4, SoundLabel[c]), MOUSE_SELECT_ONLY);
            menu_mouse_sub(c, slot_sub(4, SoundValue[c]), MOUSE_HALVES);
        }
        FormatPercent(TextPercent100, heard_music());
        FormatPercent(TextPercent90, heard_sfx());
        sub_show(slot_sub(4, SOUND_STEREO), heard_stereo());
        sub_show(slot_sub(4, SOUND_MONO), !heard_stereo());
    } else if (OptionsPage == 2) {
        int32_t pads = PadCount < 4 ? PadCount : 4;
        for (int32_t i = 0; i < 4; i++) {
            // Each pad owns three neighbouring subs: pad 0 has 4, 5 and 6, pad 3 has 13, 14 and
            // 15. One of the three is left visible.
            SubObject *on = slot_sub(4, 4 + 3 * i), *off = slot_sub(4, 5 + 3 * i), *grey = slot_sub(4, 6 + 3 * i);
            if (i < pads && (Pads[i].status & PAD_CAN_RUMBLE)) {
                sub_show(grey, 0);
                // Undoes colour 3, which the other branch gives this sub while the pad is absent.
                sub_set_colour(off, 0);
                sub_show(on, GameOptions.rumble[i] != 0);
                sub_show(off, GameOptions.rumble[i] == 0);
            } else {
                sub_show(on, 0);
                sub_show(off, 0);
                sub_show(grey, 1);
                if (i >= pads)
                    sub_set_colour(off, 3);
            }
        }
    } else {
        // The highlight is set here for all ten rows on each draw, so video_page can move the
        // cursor without touching colours.
        for (int32_t i = 0; i < 10; i++) {
            video_option_value(i, VideoValues[i], 24);
            int32_t colour = i == OptionsCursor ? 8 : 4;
            sub_set_colour(slot_sub(4, 3 + 2 * i), colour);
            sub_set_colour(slot_sub(4, 4 + 2 * i), colour);
            menu_mouse_sub(i, slot_sub(4, 3 + 2 * i), MOUSE_SELECT_ONLY);
            menu_mouse_sub(i, slot_sub(4, 4 + 2 * i), MOUSE_HALVES);
        }
        SubObject *help = slot_sub(4, 23);
        sub_set_text(help, video_option_help(OptionsCursor));
        sub_set_colour(help, 4);
    }
    draw_slot(4, &TitlesMenuView, &TitlesCamera);
    RenderTitlesBackdrop(nullptr);
}
