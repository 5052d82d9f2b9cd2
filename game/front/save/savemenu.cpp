// The memory-card screens' processes, their opening and render hook, the question, and the
// slot list with its panels and statistics that both menus share.
#include "game/front/save/savemenu.h"

#include <cstring>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/pause/pause.h"
#include "game/front/save/savemenu_local.h"
#include "game/front/screens_local.h"
#include "game/level/levelload.h"
#include "game/level/retry.h"
#include "game/level/require.h"
#include "game/load/dbase.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "game/text/mouse.h"
#include "game/text/systext.h"
#include "platform/data/card.h"
#include "render/layer/prims.h"
#include "render/layer/subpool.h"

// Runs the memory-card screens: three processes share one update, render and quit hook and differ
// only in how they open, which sets SaveMenuStep. The render hook does the per-frame work: it
// draws the turning model, then hands the frame to the question, the save menu or the card prompt
// by that step. The slot list serves both menus and works on CardSlotIndex and the CardSlots
// buffer, rebuilding its panels when the buffer's checksum no longer matches CardBufferStamp.
// Engine slots are fixed: 1 the prompt, 2 the highlight, 3 the statistics, 4 to 7 the save panels,
// 8 the model. Opening must place them before the first render, which writes into them.
OVL_GAME Process SaveScreenProcess = {InitSaveMenu, UpdateSaveScreen, RenderSaveMenu, ClearEngineSlots, nullptr};
OVL_GAME Process SaveScreenProcess2 = {InitCardPromptMenu, UpdateSaveScreen, RenderSaveMenu, ClearEngineSlots,
                                       nullptr};
OVL_GAME Process SaveMenuAnims = {InitCardMenu, UpdateSaveScreen, RenderSaveMenu, ClearEngineSlots, nullptr};

// Picks the render hook's branch: 0 the question, 1 the save menu, 2 the card prompt.
OVL_GAME int32_t SaveMenuStep;
// The question's selected answer: 1 goes on to the save menu, 2 to the card prompt.
OVL_GAME int32_t SaveMenuYesNo;
OVL_GAME int32_t SaveMenuState;
OVL_GAME int32_t CardPromptStep;
OVL_GAME int32_t CardSlotIndex;
// The value of CardSaveSum for which the panels were last built by UpdateCardSlots.
OVL_GAME uint32_t CardBufferStamp;
OVL_GAME char CardStatsText[5][3];
// Per slot: three digits, the percent sign and the terminator.
OVL_GAME char PercentText[4][5];
OVL_GAME char CardNameText[4][9];

// Where each save slot's panel lies (slot 0 top left, 1 top right, 2 bottom left, 3 bottom right).
static const int16_t SlotX[4] = {40, 320, 40, 320}, SlotY[4] = {30, 30, 124, 124};

// The pause menu's save choice (the level starts again afterwards: pause_go_save set 0x200).
void pause_open_save_screen()
{
    GotoProcess(&SaveScreenProcess, 512);
}

uint32_t save_pressed()
{
    return (uint32_t)Pads[0].pad_pressed;
}

const char *save_text(const char *const *table)
{
    // The unsigned index also catches a negative language, so every value outside 0 to 4 falls
    // back to entry 0.
    const uint32_t l = GameInfoState.Language;
    return table ? table[l < 5 ? l : 0] : "";
}

void save_prompt_lines(const char *const *title, const char *const *message)
{
    // A null table blanks its line, so text from an earlier prompt does not stay behind.
    sub_set_text(slot_sub(1, PROMPT_TITLE), title ? save_text(title) : "");
    sub_set_text(slot_sub(1, PROMPT_MESSAGE), message ? save_text(message) : "");
}

void save_menu_leave()
{
    GotoProcess(&RetryProcess, 512);
    GameInfoState.ExitFlags |= 0x200;
    SaveMenuState = SAVE_LEAVING;
}

int32_t CardSlotEmpty(const SaveSlot *slot)
{
    uint32_t head;
    // The first four bytes of HeroChoice are read as one word, copied so that alignment does not
    // matter. One nonzero byte among them is enough to make the slot count as used.
    memcpy(&head, slot->HeroChoice, sizeof head);
    return head == 0;
}

// --- Panels --------------------------------------------------------------------------------

void ShowCardSlot(const SaveSlot *save, int32_t slot, int32_t empty, int32_t x, int32_t y)
{
    // Save slot n is shown in engine slot 4 + n, so slot 3 uses engine slot 7, the last one
    // draw_card_slots draws.
    const int32_t engine_slot = 4 + slot;
    PlaceEngineSlot(engine_slot, CardSlotPanel);
    EngineRecord *engine = GetEngineSlot(engine_slot);
    if (!engine || slot < 0 || slot > 3)
        return;
    engine->position.x = x;
    engine->position.y = y;
    engine->flags |= ENG_SCREEN;
    SubObject *name = slot_sub(engine_slot, SLOT_NAME);
    SubObject *percent = slot_sub(engine_slot, SLOT_PERCENT);
    for (int32_t i = 0; i < 4; i++) {
        SubObject *icon = slot_sub(engine_slot, SLOT_FIRST_ICON + i);
        // An empty slot shows icon 0 four times without reading the save; hero numbers of 16 and
        // up also fall back to icon 0.
        const uint32_t hero = empty ? 0 : save->HeroChoice[i];
        if (icon)
            icon->frame = IconImage[hero < 16 ? hero : 0];
    }
    if (empty) {
        PercentText[slot][0] = 0;
        sub_set_text(percent, PercentText[slot]);
        sub_set_text(name, save_text(LangEmpty));
        if (name) {
            name->x = (int16_t)(0x8000 + 150);
            name->y = 30;
        }
        return;
    }
    // Only eight characters are copied, so the ninth byte has to supply the terminator.
    memcpy(CardNameText[slot], save->Game.SaveName, 8);
    CardNameText[slot][8] = 0;
    sub_set_text(name, CardNameText[slot]);
    // Three digits and a percent sign: a count of 42 shows as 042%.
    const int32_t count = count_completion(&save->Game);
    // The cap keeps the number within indexes 0 to 2, leaving 3 for the percent sign and 4, the
    // buffer's last byte, for the terminator.
    itoa_div(PercentText[slot], count > 999 ? 999 : count, 100);
    PercentText[slot][3] = '%';
    PercentText[slot][4] = 0;
    sub_set_text(percent, PercentText[slot]);
}

// Lays out the five icon and count pairs by one row of Slot3DigitSrc. A negative x hides the pair,
// and a row outside 0 to 3 is treated as row 3, the one used for an empty slot.
void EngineSetSlot3Digits(int32_t row)
{
    if (row < 0 || row > 3)
        row = 3;
    for (int32_t g = 0; g < 5; g++) {
        // Icons and counts alternate: pair 2 is the first icon's index plus 4 for the icon and
        // plus 5 for its count.
        SubObject *icon = slot_sub(3, STATS_FIRST_ICON + 2 * g);
        SubObject *count = slot_sub(3, STATS_FIRST_ICON + 2 * g + 1);
        const int32_t x = Slot3DigitSrc[row][g];
        sub_show(icon, x >= 0);
        sub_show(count, x >= 0);
        if (x >= 0) {
            if (icon)
                icon->x = x;
            if (count)
                count->x = x;
        }
    }
}

void GameSetSlot3Digits(int32_t row)
{
    EngineSetSlot3Digits(row);
}

// Engine slot 3 must already hold its panel, since the record is used unchecked. For an empty slot
// only the layout changes; the count texts are left as they were.
void ShowCardSlotStats(const SaveSlot *save, int32_t empty)
{
    EngineRecord *engine = GetEngineSlot(3);
    engine->position.x = 40;
    engine->position.y = 218;
    engine->flags |= ENG_SCREEN;
    if (empty || !save) {
        EngineSetSlot3Digits(3);
        return;
    }
    const GameInfo *g = &save->Game;
    // The order must match the panel's icon pairs: trophies, gems, crystals, relics, then the
    // relics' extra levels.
    const int32_t counts[5] = {CountTrophies(g), GameSum126(g), GameSum147(g), GameCount105(g), GameExtra105(g)};
    for (int32_t i = 0; i < 5; i++) {
        // Two digits, as the panel has room for.
        itoa_div(CardStatsText[i], counts[i] > 99 ? 99 : counts[i], 10);
        sub_set_text(slot_sub(3, STATS_FIRST_ICON + 2 * i + 1), CardStatsText[i]);
    }
    const int32_t stage = g->SecretLevel;
    EngineSetSlot3Digits(stage == 1 ? 1 : stage == 2 ? 2 : 0);
}

void ShowCardSlots()
{
    for (int32_t n = 0; n < 4; n++)
        ShowCardSlot(&CardSlots[n], n, CardSlotEmpty(&CardSlots[n]), SlotX[n], SlotY[n]);
    // Placed before the statistics are filled in, because they are written into this panel's
    // items.
    PlaceEngineSlot(3, CardSlotsPanel);
    const int32_t slot = CardSlotIndex & 3;
    ShowCardSlotStats(&CardSlots[slot], CardSlotEmpty(&CardSlots[slot]));
}

// Starts the highlight on slot 0; draw_card_slots moves it to the selected slot before drawing.
static void place_highlight()
{
    PlaceEngineSlot(2, SaveScreenPanel);
    EngineRecord *engine = GetEngineSlot(2);
    engine->position.x = 40;
    engine->position.y = 30;
    engine->flags |= ENG_SCREEN;
}

void RefreshCardSlots()
{
    ShowCardSlots();
    place_highlight();
}

static void open_cameras_and_fade()
{
    cam_init(&SaveCamera);
    SaveCamera.distance = 1500;
    cam_init(&SaveBackCamera);
    SaveBackCamera.distance = 1024;
    SaveBackCamera.projection = 400;
    set_fade(&ScreenFade, -512);
    FontPage = 0;
}

void ShowSaveScreen()
{
    RefreshCardSlots();
    open_cameras_and_fade();
}

// --- Opening and the render hook ---------------------------------------------------------

static void open_card_screen()
{
    CardSlotIndex = 0;
    // A starting stamp that differs from CardSaveSum makes the first UpdateCardSlots rebuild the
    // panels.
    CardBufferStamp = 1234;
    ShowSaveScreen();
    SaveMenuStep = 0;
    SaveMenuYesNo = 1;
    PlaceEngineSlot(8, SaveMenuPanel);
    if (SubObject *model = slot_sub(8, 0)) {
        const bool titles = GameInfoState.LevelNumber == TITLES_LEVEL;
        model->model = &HeroModelBank[titles ? 199 : 213];
        model->frame = titles ? 0x2007 : 0x201F;
    }
    PlaceEngineSlot(1, CardPromptPanel);
}

void InitSaveMenu()
{
    open_card_screen();
    SaveMenuState = SAVE_CHOOSE;
    // Set after the common opening, which resets the step to 0; the other order would bring up the
    // question instead.
    SaveMenuStep = 1;
}

void InitCardPromptMenu()
{
    open_card_screen();
    CardPromptStep = 0;
    SaveMenuStep = 2;
}

// Keeps the step at 0, so this process begins with the question.
void InitCardMenu()
{
    open_card_screen();
}

// Empty because input is read inside the render hook, by the branch that is drawing.
void UpdateSaveScreen() {}

void ClearEngineSlots()
{
    for (int32_t slot = 2; slot <= 8; slot++)
        KillEngineSlot(slot);
    prims_empty_back();
    prims_empty();
    primpool_free();
}

static void question()
{
    const uint32_t p = save_pressed();
    if (p & PAD_DPAD) {
        // Any direction flips between the two answers, once per frame however many are pressed.
        // CROSS in the same frame acts on the flipped answer.
        SaveMenuYesNo = SaveMenuYesNo == 1 ? 2 : 1;
        menu_sfx(400);
    }
    if (p & PAD_CROSS) {
        menu_sfx(402);
        if (SaveMenuYesNo == 1) {
            SaveMenuState = SAVE_CHOOSE;
            SaveMenuStep = 1;
        } else {
            CardPromptStep = 0;
            SaveMenuStep = 2;
        }
    }
}

void RenderSaveMenu(ProcessController *)
{
    // The model is drawn first through its own view and camera, so the menu comes out over it.
    gfx_set_viewport(&SaveBackViewport, &SaveBackCamera);
    if (SubObject *model = slot_sub(8, 0)) {
        model->rs.angles.y = 659;
        // The angle follows FrameCount, and the narrowing to 16 bits lets it wrap round instead of
        // growing.
        model->rs.angles.z = (int16_t)(FrameCount * 20);
        model->rs.scale.x = model->rs.scale.z = 10240;
        model->rs.dirty = 1;
    }
    RenderState.fade = ScreenFade.level;
    eng_render_subs(GetEngineSlot(8));
    gfx_set_viewport(&SaveViewport, &SaveCamera);
    // A step changed by one of these branches takes effect on the next frame, as the choice for
    // this one is already made.
    switch (SaveMenuStep) {
    case 2: UpdateCardPrompt(); break;
    case 1: UpdateSaveMenu(); break;
    case 0: question(); break;
    default: break;
    }
}

// --- The slot list -------------------------------------------------------------------------

static void set_lines()
{
    // Chosen again on every draw, so the lines follow both the selection and the menu in use. An
    // empty slot offers no load action, but can still be saved to.
    const bool empty = CardSlotEmpty(&CardSlots[CardSlotIndex & 3]);
    const char *title, *action, *exit;
    if (SaveMenuStep == 2) {
        title = save_text(LangSelectGameToLoad);
        action = empty ? "" : save_text(LangPressButtonToLoad);
        exit = save_text(LangPressButtonToExitWithoutLoading);
    } else {
        title = save_text(LangSelectAGameSave);
        action = save_text(empty ? LangSaveOrExit : LangPressButtonToOverwrite);
        exit = save_text(LangPressButtonToExitWithoutSaving);
    }
    sub_set_text(slot_sub(3, STATS_TITLE), title);
    sub_set_text(slot_sub(3, STATS_ACTION), action);
    sub_set_text(slot_sub(3, STATS_EXIT), exit);
}

// The list drawn as it stands: slots 4 to 7, the statistics, then the highlight.
void draw_card_slots()
{
    EngineRecord *highlight = GetEngineSlot(2);
    highlight->position.x = SlotX[CardSlotIndex & 3];
    highlight->position.y = SlotY[CardSlotIndex & 3];
    set_lines();
    RenderState.fade = ScreenFade.level;
    for (int32_t slot = 4; slot <= 7; slot++)
        eng_render_subs(GetEngineSlot(slot));
    eng_render_subs(GetEngineSlot(3));
    eng_render_subs(GetEngineSlot(2));
}

void UpdateCardSlots()
{
    if (CardSaveSum != CardBufferStamp) { // the slots were written, here or by another screen
        RefreshCardSlots();
        CardBufferStamp = CardSaveSum;
    }
    const uint32_t p = save_pressed();
    // Up and down switch rows; left and right run through the slots in reading order.
    if (p & PAD_UP)
        CardSlotIndex = (CardSlotIndex & 3) ^ 2;
    // Flipping bit 1 changes the row and keeps the column: 1 becomes 3, and 3 becomes 1. Up and
    // down in one frame cancel out.
    if (p & PAD_DOWN)
        CardSlotIndex = (CardSlotIndex & 3) ^ 2;
    // Adding 3 steps back by one without going negative: 0 gives 3, and 2 gives 5 & 3 = 1.
    if (p & PAD_LEFT)
        CardSlotIndex = (CardSlotIndex + 3) & 3;
    if (p & PAD_RIGHT)
        CardSlotIndex = (CardSlotIndex + 1) & 3;
    static const uint32_t Moves[4] = {PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT};
    for (uint32_t bit : Moves)
        if (p & bit)
            menu_sfx(400);
    // The counts are worked out again only on a move; a rewritten buffer is covered by the refresh
    // above.
    if (p & PAD_DPAD)
        ShowCardSlotStats(&CardSlots[CardSlotIndex], CardSlotEmpty(&CardSlots[CardSlotIndex]));
    menu_mouse_list(0, CardSlotIndex, MOUSE_HORIZONTAL);
    for (int32_t n = 0; n < 4; n++)
        menu_mouse_row(n, SlotX[n], SlotY[n], SlotX[n] + 280, SlotY[n] + 90, 0);
    menu_mouse_sub(-1, slot_sub(3, STATS_EXIT), 0);
    menu_mouse_press(PAD_TRIANGLE, PAD_TRIANGLE);
    draw_card_slots();
}

// --- Award counts --------------------------------------------------------------------------

int32_t GameCount105(const GameInfo *game)
{
    // Counts the relics held, whatever their level: values 0, 1, 2, 3 give 3.
    int32_t n = 0;
    for (uint8_t b : game->Relics)
        n += b != 0;
    return n;
}

// Adds up the levels above the first: values 0, 1, 2, 3 give 0 + 0 + 1 + 2 = 3. The test keeps a 0
// from subtracting one.
int32_t GameExtra105(const GameInfo *game)
{
    int32_t n = 0;
    for (uint8_t b : game->Relics)
        if (b >= 2)
            n += b - 1;
    return n;
}

// Sums the entries instead of counting the nonzero ones, so an entry of 2 adds two gems.
int32_t GameSum126(const GameInfo *game)
{
    int32_t n = 0;
    for (uint8_t b : game->Gems)
        n += b;
    return n;
}

// Sums like the gems, over the crystals.
int32_t GameSum147(const GameInfo *game)
{
    int32_t n = 0;
    for (uint8_t b : game->Crystals)
        n += b;
    return n;
}
