// One frame of a model for a sub-object: what its frame number names, morphing, sprites.
#include <cstdio>
#include <cstring>

#include "game/core/extra_calls.h"
#include "render/dbase_entry.h"
#include "render/layer/model.h"
#include "render/layer/navigate.h"
#include "render/layer/prims.h"
#include "render/layer/view.h"
#include "render/layer/xform.h"

// Mesh-animation rows and chunk frame entries.
enum : uint32_t {
    ROW_PART = 12,        // i32 offset of the animation's part record, from this field
    CHUNK_FRAMES = 4,     // frame entries from here, 16 bytes each
    FRAME_ENTRY_BYTES = 16,
    REF_LIST_BIAS = 20,   // reference lists lie 20 bytes past where their offsets point
    MODEL_POSITIONS = 0x28,
};

// The entry's index in the asset database, or -1.
static int32_t entry_index(const DbaseEntry *entry)
{
    const DbaseEntry *bank = DrawAbove.models;
    if (!bank || entry < bank || entry >= bank + HeroModelCount)
        return -1;
    return (int32_t)(entry - bank);
}

static int position(const PositionTable *t, uint32_t index, ShortVector *out)
{
    if (index >= t->count)
        return 0;
    const uint8_t *p = t->base + 6 * index;
    out->x = read_i16(p);
    out->y = read_i16(p + 2);
    out->z = read_i16(p + 4);
    return 1;
}

int morph_copy_verts(const ModelPart *part, const uint8_t *refs, const BlockSpan *refs_in,
                     const PositionTable *positions, ShortVector *out)
{
    if (part->nverts > MORPH_VERTS || !span_holds(refs_in, refs, (uint32_t)part->nverts * 2))
        return 0;
    for (int32_t i = 0; i < part->nverts; i++) {
        const uint16_t r = (uint16_t)read_i16(refs + 2 * i);
        if (!position(positions, r >> 2, &out[i]))
            return 0;
        out[i].pad = (int16_t)(r & 3);
    }
    return 1;
}

int morph_blend_verts(int32_t amount, const ModelPart *part, const uint8_t *refs_a, const uint8_t *refs_b,
                      const BlockSpan *refs_in, const PositionTable *positions)
{
    const uint32_t bytes = (uint32_t)part->nverts * 2;
    if (part->nverts > MORPH_VERTS || !span_holds(refs_in, refs_a, bytes) || !span_holds(refs_in, refs_b, bytes))
        return 0;
    for (int32_t i = 0; i < part->nverts; i++) {
        const uint16_t ra = (uint16_t)read_i16(refs_a + 2 * i), rb = (uint16_t)read_i16(refs_b + 2 * i);
        ShortVector a, b;
        if (!position(positions, ra >> 2, &a) || !position(positions, rb >> 2, &b))
            return 0;
        vector_towards(&a, b.x, b.y, b.z, amount, &MorphVerts[i]);
        MorphVerts[i].pad = (int16_t)(rb & 3);
    }
    return 1;
}

void morph_light_colors(int32_t amount, const ModelPart *part, const ShortVector *a, const ShortVector *b)
{
    const int32_t n = part->nverts < MORPH_VERTS ? part->nverts : MORPH_VERTS;
    for (int32_t i = 0; i < n; i++) {
        vector_towards(&a[i], b[i].x, b[i].y, b[i].z, amount, &MorphVerts[i]);
        MorphVerts[i].pad = a[i].pad;
    }
}

// A mesh-animation frame: the part's vertices morphed into MorphVerts, then its strips.
static void draw_anim(uint32_t frame, uint8_t *model, uint32_t flags, SubObject *sub)
{
    BlockSpan span = block_span(model);
    const uint8_t *count = span_at(&span, MODEL_ANIM_COUNT, 8);
    const uint32_t a = (frame >> 7) & 0x1F;
    if (!count || (int64_t)a >= read_i32(count))
        return;
    uint8_t *rows = span_follow(&span, model + MODEL_ANIM_ROWS, ANIM_ROW_BYTES, 4);
    uint8_t *row = rows ? span_at(&span, (uint64_t)(rows - model) + (uint64_t)ANIM_ROW_BYTES * a, ANIM_ROW_BYTES)
                        : nullptr;
    if (!row)
        return;
    uint8_t *chunk = dbase_anim_node((int32_t)frame, (const MeshAnimRow *)row);
    if (!chunk)
        return;
    const BlockSpan cspan = block_span(chunk);
    const int32_t f = (flags & SUB_OWN_FRAME) && sub ? (int16_t)((uint32_t)sub->anim_pos >> 16) : (int32_t)(frame & 0x7F);
    if (f < 0 || f >= read_i32(row + 8))
        return;

    uint8_t *record;
    BlockSpan rin = span;
    if ((flags & SUB_PART_ANIM) && sub)
        record = model_frame_record(FRAME_SUBMODEL | (sub->sub_model & 0xFFF), model, &rin);
    else
        record = span_follow(&span, row + ROW_PART, 0x30, 4);
    ModelPart part;
    if (!model_part(record, &rin, 0, &part) || part.nverts > MORPH_VERTS)
        return;

    const uint8_t *e = span_at(&cspan, CHUNK_FRAMES + (uint64_t)FRAME_ENTRY_BYTES * (uint32_t)f, FRAME_ENTRY_BYTES);
    if (!e || read_i32(e) == 0)
        return;
    // Reference lists, each named by an offset from its own field, 20 bytes on.
    auto list = [&](const uint8_t *field) -> const uint8_t * {
        int64_t at = (int64_t)(field - cspan.base) + read_i32(field) + REF_LIST_BIAS;
        return at < 0 ? nullptr : span_at(&cspan, (uint64_t)at, 2);
    };
    const uint8_t *refs_a = list(e);

    PositionTable positions{};
    if (read_i32(chunk) != 0) {
        const uint8_t *t = span_target(&cspan, chunk, 6, 2);
        if (t)
            positions = {t, (uint32_t)((cspan.bytes - (uint32_t)(t - cspan.base)) / 6)};
    } else {
        const uint8_t *t = span_follow(&span, model + MODEL_POSITIONS, 6, 2);
        if (t)
            positions = {t, (uint32_t)((span.bytes - (uint32_t)(t - span.base)) / 6)};
    }
    if (!positions.base || !refs_a)
        return;

    int ok;
    const int32_t t0 = read_i32(e + 8);
    const uint16_t blend = sub ? (uint16_t)((uint32_t)sub->anim_pos & 0xFFFF) : 0;
    const uint8_t *next = span_at(&cspan, (uint64_t)(e - cspan.base) + FRAME_ENTRY_BYTES, FRAME_ENTRY_BYTES);
    if ((flags & SUB_OWN_FRAME) && blend != 0 && next) {
        int32_t t1 = read_i32(next + 8);
        if (t1 == 0)
            t1 = 4096;
        const int32_t amount = (int32_t)(t0 + (int64_t)(t1 - t0) * blend / 65536);
        const uint8_t *target = read_i32(next + 4) != 0 ? list(next + 4) : list(next);
        ok = target && morph_blend_verts(amount, &part, refs_a, target, &cspan, &positions);
    } else if (t0 != 0 && read_i32(e + 4) != 0) {
        const uint8_t *refs_b = list(e + 4);
        ok = refs_b && morph_blend_verts(t0, &part, refs_a, refs_b, &cspan, &positions);
    } else {
        ok = morph_copy_verts(&part, refs_a, &cspan, &positions, MorphVerts);
    }
    if (!ok)
        return;
    extra_call_shape(sub, frame, part.record, MorphVerts);
    draw_morph_model(&part, MorphVerts, flags);
}

// A screen sprite: a texture of the entry's set at the projected origin.
static void draw_sprite(uint32_t frame, uint32_t flags, SubObject *sub)
{
    const DbaseEntry *entry = RenderState.entry;
    if (!entry)
        return;
    const ShortVector origin = {0, 0, 0, 0};
    uint32_t xy;
    project_xy(&origin, &xy);
    const uint32_t own = sub ? sub->flags : 0;
    uint32_t grey = 0x80;
    if ((own & SUB_DEPTH_CUE) && sub)
        grey = ((uint32_t)(int32_t)sub->cue >> 4) & 0xFF;
    int32_t d = 1;
    if ((flags & SUB_FIXED_DEPTH) && sub)
        d = sub->fixed_depth;
    if ((uint32_t)d >= (uint32_t)(int32_t)RenderState.key_count_1)
        return;
    uint32_t colour = grey | grey << 8 | grey << 16 | ((own >> 5) & 3) << 24;
    if (own & 0x21)
        colour |= 0x80000000u;
    const int32_t w = screen_width();
    const int32_t sx = (int16_t)(xy & 0xFFFF), sy = (int16_t)(xy >> 16);
    const uint32_t pos = (uint32_t)(uint16_t)(sx * 640 / w) | (uint32_t)(uint16_t)(sy * 2) << 16;
    int32_t n = (int32_t)(frame & 0xFFF);
    if (entry_index(entry) == 199)
        n = pal_mainmenu_picture(n);
    const TextureSet *set = &entry->textures;
    if (!set->textures || n < 0 || n >= set->texture_count)
        return;
    DrawAbove.texture_draw(&set->textures[n], pos, d, colour);
}

void model_clear_links(uint8_t *model, int release)
{
    BlockSpan span = block_span(model);
    const uint8_t *count = span_at(&span, MODEL_SUB_COUNT, 4);
    const int32_t subs = count ? read_i32(count) : 0;
    for (int32_t k = 1; k <= subs && k <= 0xFFF; k++) {
        BlockSpan in;
        uint8_t *record = model_frame_record(FRAME_SUBMODEL | (uint32_t)k, model, &in);
        if (!record)
            break;
        if (release)
            primset_invalidate(record);
        memset(record, 0, 4);
    }
    const uint8_t *anims = span_at(&span, MODEL_ANIM_COUNT, 8);
    uint8_t *rows = anims ? span_follow(&span, model + MODEL_ANIM_ROWS, ANIM_ROW_BYTES, 4) : nullptr;
    for (int32_t a = 0; rows && a < read_i32(anims) && a < 32; a++) {
        uint8_t *row = span_at(&span, (uint64_t)(rows - model) + (uint64_t)ANIM_ROW_BYTES * (uint32_t)a, ANIM_ROW_BYTES);
        uint8_t *record = row ? span_follow(&span, row + ROW_PART, 0x30, 4) : nullptr;
        if (!record)
            continue;
        if (release)
            primset_invalidate(record);
        memset(record, 0, 4);
    }
}

// A part links its PrimSet through its first word. Links made under an earlier layout of the
// pools (PrimsGeneration) name sets that are gone or serve other parts now, and a set sized for
// another part would hand this one too few prims: the first drawing of a model under a new
// layout clears the links of its sub-models and of its mesh animations' parts.
static void clear_stale_links(DbaseEntry *entry, uint8_t *model)
{
    if (!entry || entry->model != model || entry->prims_generation == PrimsGeneration)
        return;
    entry->prims_generation = PrimsGeneration;
    model_clear_links(model, 0);
}

void draw_object_model(uint32_t frame, void *model, uint32_t flags, SubObject *sub)
{
    clear_stale_links(RenderState.entry, (uint8_t *)model);
    frame = extra_call_frame(sub, frame);
    if (sub && ((flags | sub->flags) & SUB_DEPTH_CUE)) {
        RenderState.fade_factor = sub->cue;
        RenderState.far_colour = &sub->far_colour;
    }
    if ((frame & 0xFFFF) == 0xFFFF || !model)
        return;
    switch (frame & FRAME_KIND) {
    case FRAME_ANIM:
    case FRAME_ANIM_ALT:
        draw_anim(frame, (uint8_t *)model, flags, sub);
        break;
    case FRAME_SUBMODEL:
        draw_model_set_entry(frame, model, flags);
        break;
    case FRAME_ENTITY:
        draw_map_entity(frame, model, flags);
        break;
    case FRAME_SPRITE:
        draw_sprite(frame, flags, sub);
        break;
    default:
        printf("UNKNOWN FRAME NUM %X\n", frame);
        fflush(stdout);
        break;
    }
}

void draw_object(SubObject *sub, const Matrix *matrix, uint32_t flags)
{
    RenderState.depth_bias = (int16_t)(RenderState.depth_offset + ((sub->flags & SUB_FIXED_DEPTH) ? sub->fixed_depth : 0));
    if (sub->frame == 0 || !(sub->flags & SUB_VISIBLE))
        return;
    DbaseEntry *entry = extra_call_dbase(sub, sub->model);
    if (!entry)
        return;
    // A menu model with language variants draws its variant in the base block's place. The
    // base's own check of its part links under the pools' layout is kept for when it is drawn
    // again: the variant's links follow its own record.
    uint8_t *base = entry->model;
    uint8_t *variant = base ? heard_model_variant(entry) : nullptr;
    const int32_t base_generation = entry->prims_generation;
    if (variant) {
        entry->model = variant;
        entry->prims_generation = PrimsGeneration;
    }
    RenderState.entry = entry;
    if (!entry->model)
        return;
    XformOut x;
    gfx_setup_xform(sub, matrix, nullptr, nullptr, &x);
    view_set_centre(screen_width() * x.screen_x / 640, x.screen_y / 2);
    if (x.has_translation)
        view_set_translation_vector(&x.translation);
    view_set_rotation(&x.matrix);
    draw_owner(sub);
    const int32_t index = entry_index(entry);
    const int no_depth = (sub->flags & SUB_FIXED_DEPTH) && index >= 0 && index <= 282;
    draw_depth(!no_depth);
    draw_object_model(sub->frame, entry->model, flags | sub->flags, sub);
    draw_depth(0);
    draw_owner(nullptr);
    // A base block moved while drawing had its new place written into the entry: keep that.
    if (variant && entry->model == variant) {
        entry->model = base;
        entry->prims_generation = base_generation;
    }
}
