// The tournament cup menu.
//
// The card saves come from the save slot files and the game state from a save: the cup and
// arena indexes and the arena levels are checked against their tables before they index
// anything.
#include "game/level/cupmenu.h"

#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/level/enginepool.h"
#include "game/level/levelexit.h"
#include "game/level/levelscreens.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "game/text/mouse.h"
#include "platform/data/card.h"
#include "render/layer/prims.h"
#include "render/layer/subpool.h"
#include "render/textures/textureset.h"
#include "render/layer/view.h"
#include "sound/sound.h"

#include "game/level/cupmenu_layout.inc"

namespace {

// The model entry comes from the cup number, so a cup's four arenas share one bank entry and
// differ only in their part. ARENA(1, 19, 1, 0x2005) becomes {1, 19,
// &HeroModelBank[CupArenaModelEntry[1]], 0x2005}.
#define ARENA(kind, level, cup, part) {kind, level, &HeroModelBank[CupArenaModelEntry[cup]], part}

const CupArenaDef Cup0Arenas[] = {
    ARENA(1, 0, 0, 0x2005), ARENA(1, 1, 0, 0x2006), ARENA(1, 2, 0, 0x2007), ARENA(1, 3, 0, 0x2008)};
const CupArenaDef Cup1Arenas[] = {
    ARENA(1, 19, 1, 0x2005), ARENA(1, 18, 1, 0x2006), ARENA(1, 20, 1, 0x2007), ARENA(1, 21, 1, 0x2008)};
const CupArenaDef Cup2Arenas[] = {
    ARENA(1, 10, 2, 0x2001), ARENA(1, 11, 2, 0x2002), ARENA(1, 12, 2, 0x2003), ARENA(1, 13, 2, 0x2001)};
const CupArenaDef Cup3Arenas[] = {
    ARENA(1, 14, 3, 0x2001), ARENA(1, 15, 3, 0x2002), ARENA(1, 16, 3, 0x2003), ARENA(1, 17, 3, 0x2004)};
// The order of the rows matters: the first one is the level a cup starts at, so this cup starts at
// level 6, not at its lowest level, 5.
const CupArenaDef Cup4Arenas[] = {
    ARENA(2, 6, 4, 0x2009), ARENA(2, 8, 4, 0x200A), ARENA(2, 7, 4, 0x200B), ARENA(2, 5, 4, 0x200C)};
const CupArenaDef Cup5Arenas[] = {
    ARENA(2, 23, 5, 0x2009), ARENA(2, 24, 5, 0x200A), ARENA(2, 26, 5, 0x200B), ARENA(2, 25, 5, 0x200C)};
const CupArenaDef Cup6Arenas[] = {
    ARENA(2, 27, 6, 0x200D), ARENA(2, 28, 6, 0x200E), ARENA(2, 29, 6, 0x200F), ARENA(2, 30, 6, 0x2010)};

#undef ARENA

constexpr int32_t ArenaSlotFirst = 3;  // slots 3..6 show the arenas
constexpr int32_t ArenaSlots = 4;

} // namespace

// CupIndex picks the row. The arenas of the kind 3 cups are all of kind 2, so a locked cup shows
// only the arenas already won.
const CupDef CupTable[CUP_COUNT] = {
    {1, Cup0Arenas, 4}, {1, Cup1Arenas, 4}, {1, Cup2Arenas, 4}, {1, Cup3Arenas, 4},
    {3, Cup4Arenas, 4}, {3, Cup5Arenas, 4}, {3, Cup6Arenas, 4},
};

OVL_GAME Process TournamentSelect = {InitCupMenu, UpdateCupMenu, RenderCupMenu, QuitCupMenu, nullptr};
OVL_GAME int32_t CupMenuCompact;
OVL_GAME const char *CupMenuModeName;
OVL_GAME const char *CupMenuMessage;

const char MenuInsertCardForUnlocked[] = "INSERT A MEMORY CARD\nWITH ZIBBO PLOM DATA\nTO CHECK FOR \nUNLOCKED LEVELS";
const char MenuCheckingUnlocked[] = "CHECKING MEMORY CARD\nIN MEMORY CARD SLOT 1\nFOR UNLOCKED\nLEVELS";
// 0xFD is the system font's button glyph.
const char MenuUnlockWithCard[] = "PRESS \xFD"
                                  "BUTTON TO\nUNLOCK LOCKED LEVELS\nUSING MEMORY CARD IN\nMEMORY CARD SLOT 1";
const char MenuThereAreNoMoreUnlockedLevels[] = "THERE ARE NO MORE\nUNLOCKED LEVELS\nON THIS MEMORY CARD\n";

namespace {

// A level outside the table counts as not held instead of being read. The bound is a size in
// bytes, so it equals the number of levels only while a trophy takes one byte.
bool trophy_held(const GameInfo *game, int32_t level)
{
    return level >= 0 && level < (int32_t)sizeof game->Trophies && game->Trophies[level] != 0;
}

bool trophy_in_card(int32_t level)
{
    for (const SaveSlot &slot : CardSlots) {
        // An empty slot (a save deleted from the card keeps its bytes behind an empty head)
        // holds no save, so its trophies don't count.
        const uint8_t *head = slot.HeroChoice;
        if ((head[0] | head[1] | head[2] | head[3]) == 0)
            continue;
        if (trophy_held(&slot.Game, level))
            return true;
    }
    return false;
}

// Only the running game's trophies count here, not those of the card. A cup without arenas would
// pass, as the loop finds nothing missing.
bool all_trophies_in_game(const CupDef *cup)
{
    for (int32_t i = 0; i < cup->count; i++)
        if (!trophy_held(&GameInfoState, cup->arenas[i].level))
            return false;
    return true;
}

void play_menu_sfx(int32_t index)
{
    PlaySfx(index, nullptr, nullptr, 4096, 7680, 0);
}

// Item n of a slot, or null when the slot has fewer items.
SubObject *slot_item(int32_t slot, int32_t n)
{
    // Item numbers are positions in the slot's list, with 0 the first. A slot without an engine
    // also gives null, so callers test the result before using it.
    EngineRecord *engine = GetEngineSlot(slot);
    SubObject *sub = engine ? engine->first_sub : nullptr;
    for (; sub && n > 0; n--)
        sub = sub->next;
    return sub;
}

void show_item(int32_t slot, int32_t n, bool shown)
{
    if (SubObject *sub = slot_item(slot, n)) {
        if (shown)
            sub->flags |= SUB_VISIBLE;
        else
            sub->flags &= ~SUB_VISIBLE;
    }
}

// A text into a text item of slot 0, placed as its layout row places it.
void put_label_text(int32_t item, const char *text)
{
    // The same number picks the item in slot 0 and its row in CupMenuLabels. That holds because
    // InitCupMenu places slot 0 from this table, so the list must keep the order of the rows.
    if (SubObject *sub = slot_item(0, item)) {
        const PlaceRecord &row = CupMenuLabels[item];
        PlaceFlashSub(sub, row.x, row.y, text, row.colour);
    }
}

// The mask makes 4096 steps a full turn. Angles may overflow freely, since 2^32 is a multiple of
// 4096 and the wrapped value lands on the same step.
int32_t cos12(uint32_t angle)
{
    return sin_cos_table[angle & 0xFFF].cosine;
}

// The mouse's rows: a click on the panel confirms, one on an arrow that is shown turns the
// cups. Boxes in 640 x 480 units from the views' centres.
void register_mouse_rows()
{
    GameInfo *game = &GameInfoState;
    menu_mouse_list(0, game->CupIndex, MOUSE_HORIZONTAL);
    // This row holds a box rather than a place: x and y are its left and right edges, z and scale
    // its top and bottom.
    const PlaceRecord &box = CupMenuPanel[CUP_PANEL_BOX];
    const int32_t px = CupMenuViewport.centre_x, py = CupMenuViewport.centre_y;
    menu_mouse_row(-1, px + box.x, py + box.z, px + box.y, py + box.scale, 0);
    menu_mouse_press(PAD_CROSS, PAD_CROSS);
    // The shown tests repeat the ones UpdateCupMenu uses to show the arrows. They must stay alike,
    // or an arrow that isn't drawn would take clicks.
    const struct {
        int32_t item;
        bool shown;
        int32_t press;
    } arrows[] = {
        {CUP_LABEL_LEFT_ARROW, game->CupIndex > 0, PAD_LEFT},
        {CUP_LABEL_RIGHT_ARROW, game->CupIndex < CUP_COUNT - 1, PAD_RIGHT},
    };
    for (const auto &a : arrows) {
        if (!a.shown)
            continue;
        const PlaceRecord &row = CupMenuLabels[a.item];
        int32_t x, y;
        // The arrows are placed from the titles menu's centre, while the panel box above is placed
        // from the centre of CupMenuViewport.
        LevelScreens.titles_menu_centre(&x, &y);
        x += row.x;
        y += row.y;
        menu_mouse_row(-1, x, y, x + CupArrowWidth - 1, y + CupArrowHeight - 1, 0);
        menu_mouse_press(a.press, a.press);
    }
}

// The padlock's texture scrolls down one row each frame drawn.
void scroll_padlock()
{
    TextureSet &set = HeroModelBank[CupMenuArtEntry].textures;
    if (!set.textures || CupPadlockTexture >= set.texture_count)
        return;
    TextureRecord &t = set.textures[CupPadlockTexture];
    // The row stays in 0 to height - 1: at height 64, frame 130 gives row 2. The height test keeps
    // the remainder from dividing by zero, and the unsigned casts keep the row from going
    // negative.
    if (t.height > 0)
        t.scroll_rows = (int32_t)((uint32_t)FrameCount % (uint32_t)t.height);
}

} // namespace

const CupDef *CupCurrent()
{
    // As an unsigned number a negative index becomes a very large one, so the single comparison
    // turns away both ends.
    uint32_t cup = GameInfoState.CupIndex;
    return cup < (uint32_t)CUP_COUNT ? &CupTable[cup] : nullptr;
}

// Kind 2 falls through to 0. Trophies found on the card don't open a cup by themselves:
// CountSavedWins must first copy them into the game.
int32_t CupUnlocked(const CupDef *cup)
{
    if (cup->kind == 1)
        return 1;
    return cup->kind == 3 && all_trophies_in_game(cup);
}

// Each arena is looked up on its own, so the wins may be spread out: one arena's trophy can come
// from the game and the next from any save on the card.
int32_t CountCupTrophies(const CupDef *cup)
{
    for (int32_t i = 0; i < cup->count; i++) {
        int32_t level = cup->arenas[i].level;
        if (!trophy_held(&GameInfoState, level) && !trophy_in_card(level))
            return 0;
    }
    return 1;
}

void AwardCupTrophies(const CupDef *cup)
{
    for (int32_t i = 0; i < cup->count; i++) {
        int32_t level = cup->arenas[i].level;
        if (level >= 0 && level < (int32_t)sizeof GameInfoState.Trophies)
            GameInfoState.Trophies[level] = 1;
    }
}

// With award 0 this only asks, and UpdateCardMessage uses that to choose its text. Awarded cups
// pass all_trophies_in_game from then on, so a second call no longer counts them.
int32_t CountSavedWins(int32_t award)
{
    int32_t count = 0;
    for (const CupDef &cup : CupTable) {
        if (cup.kind != 3 || cup.count < 1 || all_trophies_in_game(&cup))
            continue;
        if (!CountCupTrophies(&cup))
            continue;
        count++;
        if (award)
            AwardCupTrophies(&cup); // trophies only: relics, gems and crystals stay the game's own
    }
    return count;
}

int32_t CupCurrentArena()
{
    const CupDef *cup = CupCurrent();
    if (!cup || cup->count < 1)
        return -1;
    int32_t arena = GameInfoState.CupArena < cup->count ? GameInfoState.CupArena : 0;
    return cup->arenas[arena].level;
}

const char *CupCurrentModeType()
{
    int32_t kind = level_mode_kind(CupCurrentArena());
    // Only kinds 257 to 270 are passed on to mode_type_text; anything else gives an empty name.
    if (kind < 257 || kind > 270)
        return "";
    // A language past 4 falls back to language 0.
    uint32_t language = GameInfoState.Language < 5 ? GameInfoState.Language : 0;
    return LevelScreens.mode_type_text(language, kind);
}

void CupMenuPrev()
{
    // The steps are asked for even at the first cup, where the index stays put. UpdateCupMenu
    // tests this count before it reads the pad, so the first step runs in the next update.
    CupMenuCompact = 4;
    if (GameInfoState.CupIndex > 0) {
        play_menu_sfx(400);
        GameInfoState.CupIndex--;
    }
}

void CupMenuNext()
{
    CupMenuCompact = 4;
    // The last step goes from 5 to 6, which is CUP_COUNT - 1. This bound has to change along with
    // CUP_COUNT.
    if (GameInfoState.CupIndex <= 5) {
        play_menu_sfx(400);
        GameInfoState.CupIndex++;
    }
}

// Each entry to the menu starts at the first cup with no compaction pending. The arena slots all
// get the same layout; AnimateCupMenu gives them their models later.
void InitCupMenu()
{
    CupMenuCompact = 0;
    PlaceEngineSlot(0, CupMenuLabels);
    PlaceEngineSlot(2, CupMenuPanel);
    for (int32_t slot = ArenaSlotFirst; slot < ArenaSlotFirst + ArenaSlots; slot++)
        PlaceEngineSlot(slot, CupSlotPanel);
    GameInfoState.CupIndex = 0;
}

// This runs before the pad is read in UpdateCupMenu, so after a change of cup the arena models
// follow one update later than the panel and the arrows.
void AnimateCupMenu()
{
    const CupDef *cup = CupCurrent();
    int32_t count = cup ? cup->count : 0;
    if (count > ArenaSlots)
        count = ArenaSlots;
    uint32_t f = (uint32_t)GameFrameCount;
    for (int32_t i = 0; i < count; i++) {
        const CupArenaDef &arena = cup->arenas[i];
        EngineRecord *engine = GetEngineSlot(ArenaSlotFirst + i);
        engine->flags |= ENG_VISIBLE;
        SubObject *sub = slot_item(ArenaSlotFirst + i, CUP_SLOT_ARENA);
        if (!sub)
            continue;
        // The model and part are written at every step, because the same four slots serve
        // whichever cup is chosen.
        sub->model = arena.model;
        sub->frame = (uint16_t)arena.part;
        bool shown = arena.kind == 1 || (arena.kind == 2 && trophy_held(&GameInfoState, arena.level));
        if (shown)
            sub->flags |= SUB_VISIBLE;
        else
            sub->flags &= ~SUB_VISIBLE;
        sub->rs.angles.x = 125;
        sub->rs.dirty = 1;
        // The offsets keep the arenas from moving together: each is a quarter turn (1024) ahead of
        // the one before it in x and an eighth (512) in y.
        uint32_t u = 3072 + 1024 * (uint32_t)i, v = 3072 + 512 * (uint32_t)i;
        // The sideways swing takes about 205 frames (4096 / 20) and the bob about 59 (4096 / 70).
        // A cosine of 4096 would give 128 in x and 20 in y.
        sub->x = cos12(f * 20 + u) >> 5;
        sub->y = cos12(f * 70 + v) * 5 >> 10;
    }
    // Slots beyond the cup's arenas are hidden. Without a valid cup the count is 0, so all four
    // go.
    for (int32_t slot = ArenaSlotFirst + count; slot < ArenaSlotFirst + ArenaSlots; slot++)
        GetEngineSlot(slot)->flags &= ~ENG_VISIBLE;
}

// The order of the tests decides the text. Status 0x40 alone asks for a card, 0x42 says checking,
// 0x02 asks for a card again, and only 0x12 goes on to count the saved wins.
void UpdateCardMessage()
{
    uint32_t f = CardStatus;
    const char *text;
    if (!(f & 0x02)) {
        text = MenuInsertCardForUnlocked;
    } else if ((f & 0x40) || !(f & 0x10)) {
        text = (f & 0x40) ? MenuCheckingUnlocked : MenuInsertCardForUnlocked;
    } else if (CountSavedWins(0) > 0) {
        text = MenuUnlockWithCard;
        // Circle is read only when there is something to award. The text was chosen before the
        // award, so the message changes or disappears in the next update.
        if (Pads[0].pad_pressed & PAD_CIRCLE) {
            play_menu_sfx(918);
            CountSavedWins(1);
        }
    } else {
        text = MenuThereAreNoMoreUnlockedLevels;
    }
    CupMenuMessage = text;
    put_label_text(CUP_LABEL_MESSAGE, text);
    show_item(0, CUP_LABEL_MESSAGE, true);
}

void UpdateCupMenu()
{
    GameInfo *game = &GameInfoState;
    LevelScreens.animate_titles();
    AnimateCupMenu();
    if (CupMenuCompact != 0) {
        CupMenuCompact--;
        prims_empty_back();
        mal_compact_step(&MainHeap);
    }

    uint32_t pressed = (uint32_t)Pads[0].pad_pressed;
    if (pressed & PAD_LEFT)
        CupMenuPrev();
    if (pressed & PAD_RIGHT)
        CupMenuNext();
    if (pressed & PAD_TRIANGLE) {
        play_menu_sfx(900);
        LevelScreens.menu_chain_back();
    }

    // A click on the cup panel or on its arrows comes in next step as cross, left or right
    // through the menu mouse's pad 0 word.
    register_mouse_rows();
    // The cup is read after the left and right presses, so cross pressed together with one of them
    // starts the newly chosen cup.
    const CupDef *cup = CupCurrent();
    if (cup && CupUnlocked(cup) && (pressed & PAD_CROSS)) {
        // Only the low byte becomes 2 and the high byte is kept: 0x0105 turns into 0x0102.
        game->GameKind = (uint16_t)((game->GameKind & 0xFF00) | 2);
        play_menu_sfx(402);
        game->CupArena = 0;
        NextGameMode = cup->arenas[0].level;
        LevelScreens.menu_chain_next();
        for (int i = 0; i < 4; i++) {
            game->Wins[i] = 0;
            game->spare163[i] = 0;
        }
    }

    CupMenuModeName = CupCurrentModeType();
    put_label_text(CUP_LABEL_MODE_NAME, CupMenuModeName);
    show_item(0, CUP_LABEL_LEFT_ARROW, game->CupIndex > 0);
    show_item(0, CUP_LABEL_RIGHT_ARROW, game->CupIndex < CUP_COUNT - 1);

    cup = CupCurrent();
    // An index past the table counts as locked, so the panel then shows its locked items.
    bool locked = !cup || !CupUnlocked(cup);
    for (int32_t item : CupPanelLockedItems)
        show_item(2, item, locked);
    for (int32_t item : CupPanelOpenItems)
        show_item(2, item, !locked);
    // An open cup leaves here, so its message is hidden and circle does nothing for it.
    if (!locked) {
        show_item(0, CUP_LABEL_MESSAGE, false);
        return;
    }
    if (SubObject *padlock = slot_item(2, CUP_PANEL_PADLOCK)) {
        // The bob is added to the table's height, not to the current one, so it can't drift. At 64
        // per step a cycle takes 64 frames, and a cosine of 4096 would move the padlock by 6.
        padlock->y = CupMenuPanel[CUP_PANEL_PADLOCK].y + (cos12((uint32_t)GameFrameCount * 64) * 6 >> 12);
        scroll_padlock();
    }
    UpdateCardMessage();
}

void RenderCupMenu(ProcessController *)
{
    LevelScreens.titles_viewport(&CupViewport0);
    RenderState.fade = ScreenFade.level;
    // Each viewport is set before its slot is drawn: slot 3 uses CupViewport0, and slots 4 to 6
    // use CupViewport1[0] to [2].
    eng_render(GetEngineSlot(ArenaSlotFirst));
    for (int32_t i = 0; i < 3; i++) {
        LevelScreens.titles_viewport(&CupViewport1[i]);
        RenderState.fade = ScreenFade.level;
        eng_render(GetEngineSlot(ArenaSlotFirst + 1 + i));
    }
    LevelScreens.render_titles();
    LevelScreens.titles_viewport(&CupMenuViewport);
    eng_render(GetEngineSlot(2));
}

void QuitCupMenu()
{
}
