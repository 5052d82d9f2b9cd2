// The nine engine slots and the filling of their items from layout lists.
#include "game/level/enginepool.h"

#include <cstddef>
#include <cstring>

#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/load/dbase.h"
#include "game/objects/nas.h"
#include "game/script/script.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "game/text/screenitems.h"
#include "render/layer/subpool.h"

// Keeps a fixed set of engine records, each with its own row of item sub-objects, and fills those
// items from layout lists. PlaceEngineSlot resets a record, links one item per row and passes both
// chains to ApplyPlaceRecs, which walks them in step. InitEngineSlot links hidden items instead;
// PlaceTextSub and PlaceFlashSub fill one item and return the next, so calls can be chained. What
// a row yields can also depend on game state such as language, pause bits and teams.
OVL_GAME EngineRecord EnginePool[ENGINE_SLOTS];
OVL_GAME static SubObject EngineSlotSubs[ENGINE_SLOTS][ENGINE_SLOT_SUBS];

const TextTemplate TextTemplates[TEXT_TEMPLATES] = {
    {0x8001, 0x000000, 0x8021, 0x008080, 4, 4, 384}, {0x8001, 0x000000, 0x8021, 0x008080, 4, 4, 256},
    {0x8000, 0x000000, 0x8000, 0x00C0C0, 4, 4, 384}, {0x8001, 0x000000, 0x8000, 0x00C0C0, 4, 4, 256},
    {0x8000, 0x000000, 0x8000, 0x00C0C0, 4, 4, 256}, {0x8000, 0xFFFFFF, 0x0000, 0x00C0C0, 4, 4, 388},
    {0x8001, 0x000000, 0x8000, 0x00C0C0, 4, 4, 388}, {0x8001, 0x808000, 0x8000, 0x808000, 4, 4, 384},
    {0x8001, 0x000080, 0x8000, 0x000080, 4, 4, 384}, {0x8000, 0x000000, 0x8000, 0xFFC000, 4, 4, 256},
    {0x8000, 0x000000, 0x8000, 0x0000FF, 4, 4, 256}, {0x8000, 0x000000, 0x8000, 0x00C0FF, 4, 4, 256},
    {0x8001, 0x0048C0, 0x8000, 0x0048C0, 4, 4, 384},
};

// Indexed by a hero's character. Only the first nine entries are given, so characters 9 to 15 get
// image 0.
const uint16_t IconImage[16] = {0, 0x3003, 0x3002, 0x3004, 0x3006, 0x3007, 0x3008, 0x3005, 0x3016};

// A text item keeps its text pointer in the model field and its colour row 20 bytes on (the
// drawing layer's text pieces read them there).
static constexpr size_t TextAt = offsetof(SubObject, model);
static constexpr size_t TextFlashAt = TextAt + 20;

// Stores the pointer, not the characters, so the text must outlive the item.
static void set_text(SubObject *sub, const char *text, int32_t colour)
{
    memcpy((uint8_t *)sub + TextAt, &text, sizeof text);
    memcpy((uint8_t *)sub + TextFlashAt, &colour, sizeof colour);
}

// A box item's panel: its first word in the model field, the rest after the field.
static void set_panel(SubObject *sub, const PanelItem &panel)
{
    uint8_t *base = (uint8_t *)sub + offsetof(SubObject, model);
    memcpy(base, &panel, 4);
    // Where pointers are 8 bytes, the upper half of the model field is skipped and keeps its old
    // contents.
    memcpy(base + sizeof(void *), (const uint8_t *)&panel + 4, sizeof panel - 4);
}

void ResetEnginePool()
{
    call_trace("ResetEnginePool"); // the start-up order tests follow this call
    for (EngineRecord &slot : EnginePool)
        slot = EngineTemplate;
}

EngineRecord *GetEngineSlot(int32_t slot)
{
    return slot >= 0 && slot < ENGINE_SLOTS ? &EnginePool[slot] : nullptr;
}

// A kind of 0 or 1 ends the list. Condition rows (kind 13) are counted too, because ApplyPlaceRecs
// uses up an item for each of them.
int32_t CountPlaceRecs(const PlaceRecord *list)
{
    int32_t n = 0;
    while (list && list[n].kind > 1)
        n++;
    return n;
}

// Each kind 13 row's condition: whether the rows after it are skipped, or -1 to keep the flag.
static int32_t skip_after(uint16_t flags)
{
    const GameInfo &g = GameInfoState;
    const bool paused = g.PauseBits & 1;
    const bool trophy = paused && (g.GameKind & 0x10);
    // Only bits 4 to 7 and bit 11 choose the condition: 0x13 acts as 0x10, while 0x810 matches no
    // case and keeps the flag.
    switch (flags & 0x8F0) {
    case 0x10: return g.Teams != 0;
    case 0x20: return g.Teams == 0;
    case 0x30: return !paused;
    case 0x40: return paused;
    case 0x50: return trophy;
    case 0x60: return !trophy;
    case 0x70: return !paused || g.GameKind < 32;
    case 0x800: return 0;
    default: return -1;
    }
}

// Box rows reuse the placement fields: x and z place the rectangle, y is its width and rx picks
// the style. Kind 12 also takes its depth position from ry.
static void place_box(SubObject *sub, const PlaceRecord &row)
{
    const int32_t style = row.rx >= 0 && row.rx < TEXT_TEMPLATES ? row.rx : 0;
    const TextTemplate &t = TextTemplates[style];
    // Kind 18 replaces this with a width per language from the row's data, or 0 without data. A
    // centring code then rescales it: in a frame buffer 512 wide, 320 becomes 320 * 640 / 512 =
    // 400.
    int32_t width = row.y;
    if (row.kind == 18) {
        const int32_t *widths = (const int32_t *)row.data;
        width = widths ? widths[GameInfoState.Language < 5 ? GameInfoState.Language : 0] : 0;
    }
    // A centring code's width is in frame-buffer pixels.
    if (row.x <= -16385 && ScreenRect && ScreenRect->width > 0)
        width = width * 640 / ScreenRect->width;
    sub->flags = (uint32_t)t.fill_flags | 0x12008000;
    sub->draw = draw_nas_model;
    PanelItem panel = {};
    panel.fill_flags = (uint32_t)t.fill_flags;
    panel.rect = {row.x, row.z, (int16_t)t.depth, (int16_t)width, row.scale, 0};
    panel.fill_colour = t.fill_colour;
    panel.frame_colour = t.border_colour;
    panel.frame_x = t.border_width;
    panel.frame_y = t.border_height;
    panel.frame_flags = (uint32_t)t.border_flags;
    if (row.kind == 12) {
        sub->flags &= ~SUB_SCREEN;
        panel.frame_x = (int16_t)(panel.frame_x * 8);
        panel.frame_y = (int16_t)(panel.frame_y * 8);
        sub->z = row.ry;
    } else if (row.kind == 16) {
        // Must come before the fixed depth is copied from the panel, so that both become 200.
        panel.rect.z = 200;
    }
    // The style's depth offset is also the box's fixed depth: its key lies behind the slot's model
    // frames and texts, so a card's frame box draws behind the portrait inside it.
    sub->fixed_depth = panel.rect.z;
    set_panel(sub, panel);
}

static DbaseEntry *bank_entry(int32_t model)
{
    return model >= 0 && model < HeroModelCount ? &HeroModelBank[model] : nullptr;
}

static void place_row(SubObject *sub, const PlaceRecord &row)
{
    switch (row.kind) {
    case 3:
    case 11:
    case 14: {
        const char *text = (const char *)row.data;
        // Here data is a table of string pointers, one per language; a language of 5 or more takes
        // the first.
        if (row.kind == 14) {
            const char *const *texts = (const char *const *)row.data;
            text = texts ? texts[GameInfoState.Language < 5 ? GameInfoState.Language : 0] : nullptr;
        }
        sub->flags = 0x10008000;
        sub->draw = posdst_flash;
        sub->x = row.x;
        sub->y = row.y;
        set_text(sub, text, row.colour);
        if (row.kind == 11) {
            sub->z = 0;
            sub->flags = 0x8000;
        }
        break;
    }
    case 4:
    case 12:
    case 16:
    case 18:
        place_box(sub, row);
        break;
    case 5:
        sub->flags |= 0x10008000;
        sub->x = row.x, sub->y = row.y, sub->z = row.z;
        // A model number outside the bank starts no script, but the item keeps its flags and
        // position.
        if (DbaseEntry *entry = bank_entry(row.model))
            sub_play_script(entry, row.frame, sub, row.flags);
        break;
    case 8:
    case 9: {
        sub->flags |= 0x10008000;
        sub->rs.scale = {row.scale, row.scale, row.scale};
        sub->rs.scale_on = 1;
        sub->rs.dirty = 1;
        sub->x = row.x, sub->y = row.y, sub->z = row.z;
        sub->model = bank_entry(28);
        // In these rows frame is a hero number from 0 to 4, not a model frame; any other value
        // counts as character 0.
        const uint32_t c = row.frame >= 0 && row.frame < 5 ? Heroes[row.frame].character : 0;
        sub->frame = IconImage[c < 16 ? c : 0];
        break;
    }
    case 10:
        sub->draw = draw_animated_sub;
        // The list must therefore outlive the item; a row built on the stack would leave a
        // dangling pointer.
        sub->fx_slot[0] = (void *)&row; // the item's data: its row, read at every draw
        sub->flags |= 0x10008000;
        sub->x = row.x, sub->y = row.y, sub->z = row.z;
        sub->rs.scale_on = 1;
        sub->rs.scale = {row.scale, row.scale, row.scale};
        // The same fields are the starting angles and the step per draw. With rx 64 and animation
        // bit 1 set, the item starts at 64 and is first drawn at 128, then at 192.
        sub->rs.angles.x = row.rx, sub->rs.angles.y = row.ry, sub->rs.angles.z = row.rz;
        // A new item has no rotation order, so its matrix would never be built: the row's
        // rotation, its scale and the turning of the animation bits would all be lost.
        sub->rs.order = ROT_XYZ;
        sub->rs.dirty = 1;
        sub->model = bank_entry(row.model);
        sub->frame = (uint16_t)row.frame;
        break;
    case 6:
    case 7:
    case 15:
    case 17:
        sub->flags |= 0x8000;
        if (row.kind == 15)
            sub->flags |= SUB_FIXED_DEPTH, sub->fixed_depth = 100;
        else if (row.kind == 17)
            sub->flags |= SUB_FIXED_DEPTH, sub->fixed_depth = 90;
        sub->rs.scale = {row.scale, row.scale, row.scale};
        sub->rs.scale_on = 1;
        sub->rs.dirty = 1;
        if (row.kind != 7)
            sub->flags |= SUB_SCREEN;
        sub->x = row.x, sub->y = row.y, sub->z = row.z;
        sub->model = bank_entry(row.model);
        sub->frame = (uint16_t)row.frame;
        break;
    default: // 2 and 19 on: the item stays blank
        break;
    }
}

// Condition rows and skipped rows still use up their item, so item i belongs to row i whatever the
// conditions say. For kinds 3, 13, 5 the second item stays blank and the third takes the kind 5
// row.
void ApplyPlaceRecs(SubObject *sub, const PlaceRecord *list)
{
    bool skip = false;
    for (; sub && list && list->kind > 1; list++, sub = sub->next) {
        if (list->kind == 13) {
            const int32_t s = skip_after(list->flags);
            if (s >= 0)
                skip = s != 0;
            continue;
        }
        if (!skip)
            place_row(sub, *list);
    }
}

static void reset_slot(EngineRecord *engine)
{
    *engine = EngineTemplate;
    engine->rs.scale_on = 1;
    engine->flags |= ENG_SCREEN;
}

// A null list leaves the slot untouched, while an empty one resets it and links no items.
void PlaceEngineSlot(int32_t slot, const PlaceRecord *list)
{
    EngineRecord *engine = GetEngineSlot(slot);
    if (!engine || !list)
        return;
    *engine = EngineTemplate;
    int32_t n = CountPlaceRecs(list);
    if (n > ENGINE_SLOT_SUBS) // never past the slot's own items
        n = ENGINE_SLOT_SUBS;
    reset_slot(engine);
    if (n < 1)
        return;
    subs_init_array(engine, n, EngineSlotSubs[slot]);
    // The items must be linked first, since this walks their chain; the chain's end also stops a
    // list longer than the slot.
    ApplyPlaceRecs(engine->first_sub, list);
}

void InitEngineSlot(int32_t slot, int32_t n)
{
    EngineRecord *engine = GetEngineSlot(slot);
    if (!engine)
        return;
    reset_slot(engine);
    if (n > ENGINE_SLOT_SUBS)
        n = ENGINE_SLOT_SUBS;
    if (n < 1)
        return;
    subs_init_array(engine, n, EngineSlotSubs[slot]);
    for (SubObject *s = engine->first_sub; s; s = s->next)
        s->flags &= ~SUB_VISIBLE;
}

// The record and its item array stay in place, so the slot can be filled again.
void KillEngineSlot(int32_t slot)
{
    EngineRecord *engine = GetEngineSlot(slot);
    if (!engine)
        return;
    if (engine->first_sub)
        kill_subs(engine->first_sub);
    engine->flags &= ~ENG_VISIBLE;
}

SubObject *PlaceFlashSub(SubObject *sub, int32_t x, int32_t y, const char *text, int32_t colour)
{
    if (!sub)
        return nullptr;
    sub->flags = 0x10008000;
    sub->draw = posdst_flash;
    sub->x = x;
    sub->y = y;
    set_text(sub, text, colour);
    return sub->next;
}

SubObject *PlaceTextSub(SubObject *sub, int32_t left, int32_t right, int32_t top, int32_t bottom, int32_t style)
{
    if (!sub)
        return nullptr;
    // The casts keep only 16 bits: a left of 40000 would become -25536. The row can be temporary
    // because place_box copies its values into the item.
    PlaceRecord row = {4, (int16_t)left, (int16_t)right, (int16_t)top, (int16_t)bottom, (int16_t)style,
                       0, 0, nullptr, 0, 0, 0, 0};
    place_box(sub, row);
    return sub->next;
}

void draw_animated_sub(SubObject *sub, const Matrix *matrix, uint32_t flags)
{
    const PlaceRecord *r = (const PlaceRecord *)sub->fx_slot[0];
    if (r) {
        if (r->flags & 1)
            sub->rs.angles.x = (int16_t)(sub->rs.angles.x + r->rx);
        if (r->flags & 2)
            sub->rs.angles.y = (int16_t)(sub->rs.angles.y + r->ry);
        if (r->flags & 4)
            sub->rs.angles.z = (int16_t)(sub->rs.angles.z + r->rz);
        const uint32_t n = (uint32_t)r->colour;
        // The row's colour is the number of animation frames here, and they run backwards. With 4
        // frames from frame 10, FrameCount 0, 1, 2, 3 gives 13, 12, 11, 10. A count of 0 is
        // excluded, as the remainder would divide by it.
        if ((r->flags & 8) && n)
            sub->frame = (uint16_t)(n - ((uint32_t)FrameCount % n) - 1 + (uint32_t)r->frame);
    }
    // Set on each draw so that the matrix is rebuilt from the angles just changed.
    sub->rs.dirty = 1;
    draw_object(sub, matrix, flags);
}
