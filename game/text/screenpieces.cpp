// Text pieces with their flash colours, and single-quad map tiles.
#include <cstring>

#include "game/core/span.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/core/mal.h"
#include "game/text/mouse.h"
#include "game/text/screenitems.h"
#include "game/text/systext.h"
#include "render/layer/draw.h"
#include "render/layer/mapscene.h"
#include "render/layer/model.h"
#include "render/layer/prims.h"
#include "render/layer/view.h"
#include "render/layer/xform.h"

// Draws two kinds of sub-object: texts, whose words, colours, font page and flash entry lie in the
// bytes from the model field on, and map tiles made of one quad. For a flashing text, posdst_flash
// first writes this frame's page and colours into the piece, then draw_text_nas reads them back
// and draws. A tile is switched over by sub_use_quad_model, which installs the draw and release
// callbacks together. Its two prims are made on first use and stay with the sub-object until
// kill_sprim_sub gives them back.
const PosFlash PosFlashes[9] = {
    {0, 0xD0FF, 0xFF, 0, 0, 0, 0},         {0, 0x808080, 0x808080, 0, 0, 0, 0},
    {0, 0xD0FF, 0xFF, 2, 0, 0, 0},         {0, 0x606060, 0x606060, 0, 0, 0, 0},
    {1, 0xD0FF, 0xFF, 0, 0, 0, 0},         {0, 0xFF, 0xFF, 0, 0, 0, 0},
    {1, 0xFF, 0xFF, 0, 0, 0, 0},           {0, 0xFFFFFF, 0xFFFF, 0, 0, 0, 0},
    {1, 0xFFFFFF, 0xFFFF, 0, 0, 0, 0},
};

// A text piece's fields after its text pointer.
enum : size_t {
    // The text pointer takes the place of the model pointer, so the same field is a text here and
    // an entity in tile_part. The colours start 8 bytes on, behind a 64-bit pointer.
    TEXT_AT = offsetof(SubObject, model),
    TEXT_COLOUR = TEXT_AT + 8,
    TEXT_COLOUR2 = TEXT_AT + 12,
    TEXT_PAGE = TEXT_AT + 16,
    TEXT_FLASH = TEXT_AT + 20,
};

// Copying bytes reads the word whatever type or alignment the sub-object declares at that offset.
static uint32_t field(const SubObject *sub, size_t at)
{
    uint32_t v;
    memcpy(&v, (const uint8_t *)sub + at, 4);
    return v;
}

static void set_field(SubObject *sub, size_t at, uint32_t v)
{
    memcpy((uint8_t *)sub + at, &v, 4);
}

void draw_text_nas(SubObject *sub, const Matrix *matrix, uint32_t)
{
    const char *text;
    memcpy(&text, (const uint8_t *)sub + TEXT_AT, sizeof text);
    if (!(sub->flags & SUB_VISIBLE) || !text)
        return;
    // FontPage is global and is not put back, so later texts keep this page until someone sets
    // another.
    FontPage = (int32_t)field(sub, TEXT_PAGE);
    const uint32_t colour = field(sub, TEXT_COLOUR), colour2 = field(sub, TEXT_COLOUR2);
    if (sub->flags & SUB_SCREEN) {
        int32_t x = sub->x + RenderState.offset_x;
        // A centring x carries 10 in its top two bits. The offset is added to the low 14 bits only
        // and the mark is put back: 0x8140 with an offset of 16 becomes 0x8150, centred on 336.
        if (((uint32_t)sub->x & 0xC000) == 0x8000)
            x = (int32_t)(((uint32_t)(sub->x + RenderState.offset_x) & 0x3FFF) | 0x8000);
        const int32_t y = RenderState.offset_y + sub->y;
        DrawSysText(x, y, text, colour, colour2, 0);
        menu_mouse_drawn(sub, x, y, text);
        return;
    }
    // Written on both paths, so a bias left by an earlier item does not reach this text.
    RenderState.depth_bias = (sub->flags & SUB_FIXED_DEPTH) ? sub->fixed_depth : 0;
    gfx_load_xform(sub, matrix, nullptr);
    const ShortVector at = {(int16_t)sub->x, (int16_t)sub->y, (int16_t)sub->z, 0};
    SysPrintAt3d(&at, text, colour, colour2);
}

void posdst_flash_at(SubObject *sub, int32_t entry)
{
    if (entry < 0 || entry >= 9)
        return;
    const PosFlash &e = PosFlashes[entry];
    uint32_t page, c, c2;
    switch (e.mode) {
    case 0:
        page = (uint32_t)e.page, c = e.colour, c2 = e.colour2;
        break;
    case 1:
        if (FrameCount & 4)
            page = (uint32_t)e.page, c = e.colour, c2 = e.colour2;
        else
            page = (uint32_t)e.page_b, c = e.colour_b, c2 = e.colour2_b;
        break;
    // The pulse works on copies of the table's colours, so it starts from the same base each frame
    // and does not build up in the piece.
    case 2:
        page = (uint32_t)e.page_b, c = e.colour, c2 = e.colour2;
        TextFlashColour(&c, &c2);
        break;
    default:
        return;
    }
    set_field(sub, TEXT_PAGE, page);
    set_field(sub, TEXT_COLOUR, c);
    set_field(sub, TEXT_COLOUR2, c2);
}

void posdst_flash(SubObject *sub, const Matrix *matrix, uint32_t flags)
{
    posdst_flash_at(sub, (int32_t)field(sub, TEXT_FLASH));
    draw_text_nas(sub, matrix, flags);
}

// The tile's entity as a checked part with its geometry, when it is one strip of two
// triangles over four vertices.
static int tile_part(const SubObject *sub, ModelPart *part)
{
    if (!sub->model || !sub->model->model)
        return 0;
    BlockSpan in;
    uint8_t *record = model_frame_record(sub->frame, sub->model->model, &in);
    // The order matters: part is filled by model_part, so its fields are read only after that
    // succeeded. The 0xFF rules out a second strip.
    return record && model_part(record, &in, 1, part) && part->faces == 2 && part->strips[1] == 2 &&
           part->strips[3] == 0xFF;
}

void draw_model_quad(SubObject *sub, const Matrix *matrix, uint32_t flags)
{
    ModelPart part;
    if (!(sub->flags & SUB_VISIBLE) || !tile_part(sub, &part))
        return;
    // The slot follows the frame's parity, so frame 7 uses slot 1 and leaves alone the prim of
    // frame 6. As a reference, body stores a new prim straight into the sub-object.
    FacePrim *&body = *(FacePrim **)&sub->sprite_prims[FrameCount & 1];
    if (!body) {
        body = new_sprim();
        // The slot stays null on failure, so the next frame of this parity tries again.
        if (!body)
            return;
        RenderState.entry = sub->model;
        prim_create_entity_single(part.record, body);
    }
    RenderState.fade_factor = RenderState.fade;
    RenderState.entry = sub->model;
    if (!GfxUnseen)
        prim_colour_poly(part.record, body, 0, flags);
    draw_map_object(sub, matrix, flags);
    if (GfxUnseen)
        return; // nothing would show the quad
    ProjectedPoint p[4];
    for (int32_t k = 0; k < 4; k++)
        project_point(&part.verts[k], &p[k]);
    // The unsigned cast lets one comparison refuse both ends: a bias of -10 with an order of 4
    // gives -3, which becomes a huge number and is not drawn.
    const uint32_t k = (uint32_t)((RenderState.depth_bias + (int32_t)points_order(&p[0], &p[1], &p[2])) / 2);
    if (k < (uint32_t)(int32_t)RenderState.key_count_1)
        draw_mesh_quad((int32_t)k + RenderState.first_key, body, &p[0], &p[1], &p[2], &p[3]);
}

// Clearing the slots makes a second call harmless and lets a later draw make new prims. A slot is
// still null when no frame of its parity drew the tile.
void kill_sprim_sub(SubObject *sub)
{
    for (int32_t i = 0; i < 2; i++) {
        if (sub->sprite_prims[i])
            release_sprim((FacePrim *)sub->sprite_prims[i]);
        sub->sprite_prims[i] = nullptr;
    }
}

int32_t sub_use_quad_model(SubObject *sub)
{
    ModelPart part;
    if (!tile_part(sub, &part))
        return 0;
    sub->draw = draw_model_quad;
    sub->release = kill_sprim_sub;
    return 1;
}
