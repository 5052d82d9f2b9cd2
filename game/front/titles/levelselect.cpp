// The level select: battle type and arena, the open rule and the arenas won on the card.
#include "game/front/titles/levelselect.h"

#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/screens_local.h"
#include "game/camera/camera.h"
#include "game/front/titles/titles.h"
#include "game/level/levelexit.h"
#include "game/load/dbase.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "game/text/mouse.h"
#include "platform/data/card.h"
#include "render/layer/prims.h"
#include "render/textures/textureset.h"
#include "render/layer/view.h"

// Lets the first pad choose a battle type and an arena, previews the arenas and leaves the chosen
// level in NextGameMode. The choice is kept in GameInfoState, where cur_type and cur_row read it,
// and list_row turns it into a table row or null. Whether an arena is open depends on its kind, a
// trophy, a beaten boss or a cheat flag, and trophies can be copied in from the card's saves.
// LevelSelectUpdate handles input first and then sets up the previews from the stored choice, so
// they follow a change at once.
extern const PlaceRecord LevelSelectPlace[], LevelSelectPlace0[];
extern const PlaceRecord LevelSelectPreviews[4][2];

OVL_MODE(title) Process LevelSelect = {LevelSelectInit, LevelSelectUpdate, LevelSelectRender, LevelSelectQuit, nullptr};

// While this is not 0, LevelSelectUpdate skips the input but keeps the previews moving.
OVL_MODE(title) int32_t LevelSelectBusy;
OVL_MODE(title) int32_t LevelSelectReload;

// The big preview and the four small ones.
OVL_MODE(title) static Viewport LevelSelectView0 = {40, 238, 410, 432, 40, 238, 410, 432, 225, 408, 512, 511, 0, 0, 0, 0, 0};
// Four windows of 144 by 96, 100 apart; LevelSelectInput repeats these rectangles for the mouse.
OVL_MODE(title) static Viewport LevelSelectViews[4] = {
    {460, 36, 604, 132, 460, 36, 604, 132, 532, 136, 1024, 255, 0, 0, 0, 0, 0},
    {460, 136, 604, 232, 460, 136, 604, 232, 532, 236, 1228, 255, 0, 0, 0, 0, 0},
    {460, 236, 604, 332, 460, 236, 604, 332, 532, 336, 1536, 255, 0, 0, 0, 0, 0},
    {460, 336, 604, 432, 460, 336, 604, 432, 532, 436, 1792, 255, 0, 0, 0, 0, 0},
};

// Positions of records in LevelSelectPlace, so they have to follow any change in that list's
// order.
enum {
    SUB_NAME = 0, SUB_CURSOR = 1, SUB_ARENA_HINT = 2, SUB_SELECT_HINT = 4, SUB_TYPE = 6, SUB_CARD = 9,
};

// The battle type and the row, kept in range whatever an old save left there.
static int32_t cur_type()
{
    int32_t t = GameInfoState.SelectColumn;
    return t < BATTLE_TYPES ? t : 0;
}
// A row too large for the current type becomes 0, not the last row. This also covers a type
// change: row 3 carried into a type with two arenas reads as 0 from then on.
static int32_t cur_row()
{
    int32_t r = GameInfoState.SelectRow, n = LevelListCount(cur_type());
    return r < n ? r : 0;
}

// The one range check for the getters below: they turn its null into a level of -1, a kind or
// frame of 0, or no model.
static const LevelListRow *list_row(int32_t type, int32_t row)
{
    if (type < 0 || type >= BATTLE_TYPES || row < 0 || row >= BattleArenas[type].count)
        return nullptr;
    return &BattleArenas[type].list[row];
}

int32_t LevelListCount(int32_t type)
{
    return type >= 0 && type < BATTLE_TYPES ? BattleArenas[type].count : 0;
}
int32_t LevelListLevel(int32_t type, int32_t row)
{
    const LevelListRow *r = list_row(type, row);
    return r ? r->level : -1;
}
int32_t LevelListType(int32_t type, int32_t row)
{
    const LevelListRow *r = list_row(type, row);
    return r ? r->kind : 0;
}
DbaseEntry *LevelListModel(int32_t type, int32_t row)
{
    const LevelListRow *r = list_row(type, row);
    return r ? r->model : nullptr;
}
int32_t LevelListAnim(int32_t type, int32_t row)
{
    const LevelListRow *r = list_row(type, row);
    return r ? r->frame : 0;
}
static uint32_t language()
{
    return GameInfoState.Language < 5 ? GameInfoState.Language : 0;
}
const char *LevelListText(int32_t type, int32_t row)
{
    int32_t level = LevelListLevel(type, row);
    if (level < 0 || level >= LEVEL_COUNT)
        return "";
    return LangLevelNames[language()][level];
}
const char *LevelListName(int32_t type, int32_t row)
{
    int32_t kind = level_mode_kind(LevelListLevel(type, row));
    // The mode kinds 257 to 270 map to entries 0 to 13 of the name table; anything else has no
    // name.
    if (kind < 257 || kind > 270)
        return "";
    return LangModeTypeTexts[language()][kind - 257];
}

void TitlesEmptyStub() {}

int32_t LevelUnlockedIn(int32_t level, const GameInfo *game)
{
    if (!game || level < 0 || level >= 33)
        return 0;
    return game->Trophies[level] != 0;
}

// A slot counts as used when at least one of its four hero choices is not 0.
static int32_t slot_has_save(int32_t i)
{
    const uint8_t *h = CardSlots[i].HeroChoice;
    return (h[0] | h[1] | h[2] | h[3]) != 0;
}

int32_t AnyCardHasLevel(int32_t level)
{
    for (int32_t i = 0; i < 4; i++)
        if (LevelUnlockedIn(level, &CardSlots[i].Game))
            return 1;
    return 0;
}

// Counts the card arenas that are won in some save but not in this game, and with take set also
// marks them won here. LevelSelectCardMessage calls it with 0 just to learn whether there is
// anything to take.
int32_t UnlockCardLevels(int32_t take)
{
    int32_t count = 0;
    for (int32_t t = 0; t < BATTLE_TYPES; t++)
        for (int32_t r = 0; r < BattleArenas[t].count; r++) {
            const LevelListRow &row = BattleArenas[t].list[r];
            // AnyCardHasLevel also rejects levels outside 0 to 32, so the write to Trophies below
            // stays in range.
            if (row.kind != 2 || LevelUnlockedIn(row.level, &GameInfoState) || !AnyCardHasLevel(row.level))
                continue;
            count++;
            if (take)
                GameInfoState.Trophies[row.level] = 1;
        }
    return count;
}

static int32_t row_open(const LevelListRow *row)
{
    if (!row)
        return 0;
    // Tested before the kind, so the flag opens rows of any kind.
    if (GameInfoState.CheatFlags & 0x2000)
        return 1;
    if (row->kind == 1)
        return 1;
    if (row->kind != 2 || row->level < 0 || row->level >= 33)
        return 0;
    return GameInfoState.Trophies[row->level] != 0 || GameInfoState.BossesBeaten[row->level] != 0;
}

int32_t IsLevelUnlocked(int32_t row)
{
    return row_open(list_row(cur_type(), row));
}
int32_t IsCardLevel(int32_t row)
{
    return LevelListType(cur_type(), row) == 2;
}

// Takes the card levels of the save that won the most of them.
static void take_best_card_slot()
{
    int32_t best = -1, most = 0;
    for (int32_t i = 0; i < 4; i++) {
        if (!slot_has_save(i))
            continue;
        int32_t n = 0;
        for (int32_t t = 0; t < BATTLE_TYPES; t++)
            for (int32_t r = 0; r < BattleArenas[t].count; r++) {
                const LevelListRow &row = BattleArenas[t].list[r];
                if (row.kind == 2 && LevelUnlockedIn(row.level, &CardSlots[i].Game))
                    n++;
            }
        // Being strictly greater, this keeps the first slot on a tie: counts of 2, 5, 5 and 0
        // choose slot 1. When no slot has won any, best stays -1 and nothing is copied.
        if (n > most) {
            most = n;
            best = i;
        }
    }
    if (best < 0)
        return;
    for (int32_t t = 0; t < BATTLE_TYPES; t++)
        for (int32_t r = 0; r < BattleArenas[t].count; r++) {
            const LevelListRow &row = BattleArenas[t].list[r];
            // Trophies are set but never cleared here, so what this game has already won is kept.
            if (row.kind == 2 && LevelUnlockedIn(row.level, &CardSlots[best].Game))
                GameInfoState.Trophies[row.level] = 1;
        }
}

void LevelSelectInit()
{
    take_best_card_slot();
    LevelSelectReload = 0;
    PlaceEngineSlot(0, LevelSelectPlace);
    PlaceEngineSlot(2, LevelSelectPlace0);
    for (int32_t k = 0; k < 4; k++)
        PlaceEngineSlot(3 + k, LevelSelectPreviews[k]);
    // Subs 3 to 7 of slot 1 are frames in the titles backdrop, which this screen doesn't place
    // itself; it shows them here and hides them again in LevelSelectQuit.
    for (int32_t k = 4; k < 8; k++)
        sub_show(slot_sub(1, k), 1);
    LevelSelectBusy = 0;
    sub_show(slot_sub(1, 3), 1);
    LevelSelectCursor(0);
}

// Puts the cursor beside the chosen arena: at once with glide 0, as on entry, or halfway there per
// call. Row 2 aims at -4 + 50 = 46. The mask keeps the index within the four frames.
void LevelSelectCursor(int32_t glide)
{
    // The tops of the backdrop's four small frames (slot 1, subs 4 to 7).
    static const int16_t FrameTops[4] = {-204, -104, -4, 96};
    SubObject *cursor = slot_sub(0, SUB_CURSOR);
    if (!cursor)
        return;
    int32_t target = FrameTops[cur_row() & 3] + 50;
    cursor->y = glide ? lerp_fix12(cursor->y, target, 2048) : target;
}

// LevelSelectInput compares the result with LevelUnlockWithCard by address, so that very pointer
// must be returned when there are levels to take.
const char *LevelSelectCardMessage()
{
    if (!(CardStatus & CARD_PRESENT))
        return LevelInsertCard;
    if (CardStatus & 0x40)
        return LevelCheckingCard;
    if (CardStatus & CARD_USABLE)
        return UnlockCardLevels(0) > 0 ? LevelUnlockWithCard : LevelNoMoreOnCard;
    return LevelInsertCard;
}

void LevelSelectInput()
{
    GameInfo *game = &GameInfoState;
    uint32_t pressed = (uint32_t)Pads[0].pad_pressed;
    int32_t type = cur_type(), row = cur_row();
    if ((pressed & PAD_LEFT) && type > 0) {
        menu_sfx(400);
        // Starts four updates of heap compaction in LevelSelectUpdate.
        LevelSelectReload = 4;
        type--;
    }
    if ((pressed & PAD_RIGHT) && type < BATTLE_TYPES - 1) {
        menu_sfx(400);
        LevelSelectReload = 4;
        type++;
    }
    if ((pressed & PAD_UP) && row > 0) {
        menu_sfx(400);
        row--;
    }
    if ((pressed & PAD_DOWN) && row < LevelListCount(type) - 1) {
        menu_sfx(400);
        row++;
    }
    // The store must come before IsLevelUnlocked and IsCardLevel below, which read the type back
    // from GameInfoState and take just the row as an argument.
    game->SelectColumn = (uint8_t)type;
    game->SelectRow = (uint8_t)row;
    if (pressed & PAD_TRIANGLE) {
        menu_sfx(402);
        MenuChainBack();
    }
    // After a type change the old row may lie past the new list. list_row then gives null, the row
    // counts as closed, and CROSS can't start it in this update.
    int32_t open = IsLevelUnlocked(row);
    if (pressed & PAD_CROSS) {
        if (open) {
            menu_sfx(402);
            MenuChainNext();
        } else {
            menu_sfx(909);
        }
    }

    menu_mouse_list(0, row, 0);
    for (int32_t i = 0; i < 4; i++)
        menu_mouse_row(i, 460, 36 + 100 * i, 604, 132 + 100 * i, 0);
    menu_mouse_row(-1, 40, 238, 410, 432, 0);
    menu_mouse_press(PAD_LEFT, PAD_RIGHT);
    menu_mouse_sub(-1, slot_sub(0, SUB_ARENA_HINT), 0);
    menu_mouse_press(PAD_LEFT, PAD_RIGHT);
    menu_mouse_sub(-1, slot_sub(0, SUB_SELECT_HINT), 0);
    menu_mouse_press(PAD_CROSS, PAD_CROSS);

    SubObject *name = slot_sub(0, SUB_NAME), *big = slot_sub(2, 0), *card = slot_sub(0, SUB_CARD);
    if (!open) {
        sub_set_text(name, TextLocked);
        if (name)
            name->y = 28;
        if (big)
            big->frame = 0;
        sub_show(slot_sub(0, SUB_SELECT_HINT), 0);
        sub_show(card, 1);
        const char *message = nullptr;
        if (IsCardLevel(row)) {
            message = LevelSelectCardMessage();
            // CIRCLE counts only while this message is due. The trophies are set after open was
            // worked out, so the arena shows as open from the next update.
            if (message == LevelUnlockWithCard && (pressed & PAD_CIRCLE)) {
                menu_sfx(918);
                UnlockCardLevels(1);
            }
        }
        sub_set_text(card, message);
    } else {
        sub_set_text(name, LevelListText(type, row));
        if (name)
            name->y = 8;
        if (big) {
            big->model = LevelListModel(type, row);
            big->frame = (uint16_t)LevelListAnim(type, row);
        }
        sub_show(slot_sub(0, SUB_SELECT_HINT), 1);
        sub_show(card, 0);
    }
}

// Sways a preview, with count shifting the waves so that the small previews don't all move alike.
// The sub must not be null; both callers check it first.
static void turn(SubObject *sub, int32_t count)
{
    sub->rs.angles.x = 125;
    sub->x = wave(20, 3072 + 2048 * count, 4092) >> 5;
    sub->y = wave(70, 3072 + 512 * count, 4094) * 5 >> 10;
}

void LevelSelectUpdate()
{
    // Spreads the compaction over several updates after a type change, one step in each, with the
    // primitives emptied before every step.
    if (LevelSelectReload > 0) {
        prims_empty_back();
        mal_compact_step(&MainHeap);
        LevelSelectReload--;
    }
    AnimateTitlesBackdrop();
    texture_update_anims(&HeroModelBank[199].textures); // the padlock and the frames
    texture_update_anims(&HeroModelBank[200].textures); // the previews
    if (!LevelSelectBusy)
        LevelSelectInput();
    // Read again here because the input above may have changed the type.
    int32_t type = cur_type(), count = LevelListCount(type);
    sub_set_text(slot_sub(0, SUB_TYPE), LevelListName(type, cur_row()));
    LevelSelectCursor(1);
    for (int32_t k = 0; k < 4; k++) {
        SubObject *frame = slot_sub(1, 4 + k), *preview = slot_sub(3 + k, 0);
        // Types with fewer than four arenas hide the frames left over and blank their previews.
        if (k >= count) {
            sub_show(frame, 0);
            if (preview)
                preview->frame = 0;
            continue;
        }
        sub_show(frame, 1);
        if (!preview)
            continue;
        if (row_open(list_row(type, k))) {
            preview->model = LevelListModel(type, k);
            preview->frame = (uint16_t)LevelListAnim(type, k);
            turn(preview, k);
            preview->rs.angles.z = 0;
        } else {
            // A closed arena shows the turning padlock in place of its preview, and the branch
            // above sets the model back once it opens.
            preview->model = &HeroModelBank[199];
            preview->frame = 8198; // the padlock
            preview->rs.angles.x = 0;
            preview->rs.angles.y = (int16_t)(FrameCount * 50 + 1024 * k);
            preview->x = preview->y = 0;
            preview->rs.angles.z = (int16_t)(wave(100, 3072 + 2048 * k, 4092) * 25 >> 9);
        }
        preview->rs.order = 0;
        preview->rs.dirty = 1;
    }
    // Set on every update, even for a closed arena; it also runs after CROSS in the same update,
    // so the level is in place when the chain moves on.
    NextGameMode = LevelListLevel(type, cur_row());
    if (SubObject *big = slot_sub(2, 0)) {
        turn(big, count);
        big->rs.order = 0;
        big->rs.dirty = 1;
    }
}

void LevelSelectRender(ProcessController *)
{
    draw_slot(2, &LevelSelectView0, &TitlesCamera);
    RenderTitlesBackdropAndMenu();
    int32_t row = cur_row();
    for (int32_t k = 0; k < 4; k++) {
        // The chosen arena is drawn from a different camera distance than the rest. TitlesCamera
        // is not this screen's own, so the distance is put back to 1024 after the loop.
        TitlesCamera.distance = k == row ? 1400 : 1024;
        draw_slot(3 + k, &LevelSelectViews[k], &TitlesCamera);
    }
    TitlesCamera.distance = 1024;
}

void LevelSelectQuit()
{
    for (int32_t k = 3; k < 8; k++)
        sub_show(slot_sub(1, k), 0);
}
