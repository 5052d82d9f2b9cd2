// Writing a model part's faces into its FacePrim copies: texture ids, uvs, modes and colours.
//
// Everything is read through RenderState's entry: its model block holds the colour and uv
// tables, its texture set the texture and CLUT records. The model block may come from a mod,
// so every table read is checked against the block; a face whose data lies outside it is left
// as it was (a zeroed copy has image id 0 and is never drawn), and no more faces are written
// than the part's face count, whatever its strips say.
#include <cstddef>
#include <cstring>

#include "game/core/span.h"
#include "render/dbase_entry.h"
#include "render/layer/prims.h"
#include "render/layer/view.h"

namespace {

struct PartView {
    BlockSpan model;
    const uint8_t *colours, *uvs;   // the model's tables
    const uint8_t *strips, *uv_index, *tex_words, *colour_words;
    int32_t faces;
    const TextureSet *set;
};

int u16_at(const BlockSpan &s, const uint8_t *base, int64_t i, uint16_t *out)
{
    if (!base || i < 0 || !span_holds(&s, base + 2 * i, 2))
        return 0;
    memcpy(out, base + 2 * i, 2);
    return 1;
}

int u32_at(const BlockSpan &s, const uint8_t *base, int64_t i, uint32_t *out)
{
    if (!base || i < 0 || !span_holds(&s, base + 4 * i, 4))
        return 0;
    memcpy(out, base + 4 * i, 4);
    return 1;
}

int view_of(const uint8_t *part, PartView *v)
{
    DbaseEntry *entry = RenderState.entry;
    if (!entry || !entry->model)
        return 0;
    v->model = block_span(entry->model);
    if (!span_holds(&v->model, part, 0x24))
        return 0;
    uint8_t *m = v->model.base;
    v->colours = span_target(&v->model, m + 0x20, 4, 1);
    v->uvs = span_target(&v->model, m + 0x24, 2, 1);
    v->strips = span_target(&v->model, part + 0x14, 2, 1);
    v->uv_index = span_target(&v->model, part + 0x18, 2, 1);
    v->tex_words = span_target(&v->model, part + 0x1C, 2, 1);
    v->colour_words = span_target(&v->model, part + 0x20, 2, 1);
    uint16_t n;
    memcpy(&n, part + 8, 2);
    v->faces = n;
    v->set = &entry->textures;
    return 1;
}

// The texture record and palette id a texture word names; null when it names none.
const TextureRecord *texture_of(const TextureSet *set, uint16_t word, uint16_t *palette_id)
{
    if (!set->textures || set->texture_count <= 0)
        return nullptr;
    if (word & 0x8000) {
        int32_t clut = word & 0x1FF;
        if (!set->cluts || clut >= set->clut_count)
            return nullptr;
        *palette_id = set->cluts[clut].palette_id;
        return &set->textures[set->texture_count - 1];
    }
    int32_t t = word & 0x1FF;
    if (t >= set->texture_count)
        return nullptr;
    *palette_id = set->textures[t].palette_id;
    return &set->textures[t];
}

// Calls fn (face, strip flags) for each face of the part's strips, up to its face count.
template <typename Fn> void each_face(const PartView &v, Fn fn)
{
    int32_t face = 0;
    for (int64_t s = 0; face < v.faces; s++) {
        if (!v.strips || !span_holds(&v.model, v.strips + 2 * s, 2))
            return;
        uint8_t flags = v.strips[2 * s], count = v.strips[2 * s + 1];
        if (count == 0xFF)
            return;
        for (int32_t k = 0; k < count && face < v.faces; k++, face++)
            fn(face, flags);
    }
}

void write_colours(const PartView &v, FacePrim *copy, int faded, uint32_t flags)
{
    const LongVector *far = RenderState.far_colour ? RenderState.far_colour : &FarColor;
    int32_t factor = RenderState.fade_factor;
    each_face(v, [&](int32_t f, uint8_t) {
        uint16_t w;
        uint32_t c[3];
        if (!u16_at(v.model, v.colour_words, f, &w))
            return;
        int32_t n = w & 0x1FFF;
        for (int k = 0; k < 3; k++)
            if (!u32_at(v.model, v.colours, n + k, &c[k]))
                return;
        FacePrim &p = copy[f];
        for (int k = 0; k < 3; k++)
            p.colour[k] = faded ? colour_fade(c[k], far, factor) : c[k];
        if (faded && (flags & 1)) {
            p.colour[0] |= PRIM_SEMI;
            p.mode = (int32_t)(flags >> 5 & 3);
        } else if (w & 0x8000) {
            p.colour[0] |= PRIM_SEMI;
            p.mode = w >> 13 & 3;
        }
    });
}

} // namespace

void prim_write_uvs(const uint8_t *part, FacePrim *copy)
{
    PartView v;
    if (!view_of(part, &v))
        return;
    int32_t repeat = 0, next_word = 0;
    uint16_t word = 0;
    each_face(v, [&](int32_t f, uint8_t strip_flags) {
        if (repeat == 0) {
            if (!u16_at(v.model, v.tex_words, next_word++, &word))
                word = 0;
            repeat = word >> 9 & 0x3F;
        } else {
            repeat--;
        }
        FacePrim &p = copy[f];
        uint16_t w;
        if (u16_at(v.model, v.colour_words, f, &w))
            p.mode = w >> 13 & 3;
        if (strip_flags & 1)
            return; // untextured strip
        uint16_t palette_id = 0, index, uv[3];
        const TextureRecord *t = texture_of(v.set, word, &palette_id);
        if (!t || !u16_at(v.model, v.uv_index, f, &index))
            return;
        for (int k = 0; k < 3; k++)
            if (!u16_at(v.model, v.uvs, (int64_t)index + k, &uv[k]))
                return;
        p.image_id = t->image_id;
        p.palette_id = palette_id;
        for (int k = 0; k < 3; k++)
            p.uv[k] = (uint16_t)(t->uv[0] | uv[k]);
    });
}

void faces_write_colors(const uint8_t *part, FacePrim *copy)
{
    PartView v;
    if (view_of(part, &v))
        write_colours(v, copy, 0, 0);
}

void faces_write_uvs_colors(const uint8_t *part, FacePrim *copy)
{
    prim_write_uvs(part, copy);
    faces_write_colors(part, copy);
}

void faces_write_colors_dq(const uint8_t *part, FacePrim *copy, int32_t, uint32_t flags)
{
    PartView v;
    if (view_of(part, &v))
        write_colours(v, copy, 1, flags);
}

// A single-quad map entity: two triangles sharing an edge, drawn as one quad.
void prim_create_entity_single(const uint8_t *entity, FacePrim *body)
{
    PartView v;
    uint16_t w0, w1, word, i, j, uv[4];
    uint32_t c[4];
    if (!view_of(entity, &v) || !u16_at(v.model, v.colour_words, 0, &w0) ||
        !u16_at(v.model, v.colour_words, 1, &w1) || !u16_at(v.model, v.tex_words, 0, &word) ||
        !u16_at(v.model, v.uv_index, 0, &i) || !u16_at(v.model, v.uv_index, 1, &j))
        return;
    for (int k = 0; k < 3; k++)
        if (!u32_at(v.model, v.colours, (w0 & 0x1FFF) + k, &c[k]) || !u16_at(v.model, v.uvs, (int64_t)i + k, &uv[k]))
            return;
    if (!u32_at(v.model, v.colours, w1 & 0x1FFF, &c[3]) || !u16_at(v.model, v.uvs, (int64_t)j + 2, &uv[3]))
        return;
    // As for a model's faces, an untextured strip takes no texture: its first texture word is
    // not a texture of the set (drawn as one, the quad would show texture 0's texels).
    uint8_t strip_flags = 0;
    if (!v.strips || !span_holds(&v.model, v.strips, 1))
        return;
    memcpy(&strip_flags, v.strips, 1);
    uint16_t palette_id = 0;
    const TextureRecord *t = (strip_flags & 1) ? nullptr : texture_of(v.set, word, &palette_id);
    for (int k = 0; k < 4; k++) {
        body->colour[k] = c[k];
        body->uv[k] = (uint16_t)((t ? t->uv[0] : 0) | uv[k]);
    }
    body->image_id = t ? t->image_id : 0;
    body->palette_id = t ? palette_id : 0;
    body->mode = 1;
    if (w0 & 0x8000)
        body->colour[0] |= PRIM_SEMI;
}

void prim_colour_poly(const uint8_t *entity, FacePrim *body, int32_t, uint32_t flags)
{
    PartView v;
    uint16_t w0, w1;
    uint32_t c[4];
    if (!view_of(entity, &v) || !u16_at(v.model, v.colour_words, 0, &w0) ||
        !u16_at(v.model, v.colour_words, 1, &w1))
        return;
    for (int k = 0; k < 3; k++)
        if (!u32_at(v.model, v.colours, (w0 & 0x1FFF) + k, &c[k]))
            return;
    if (!u32_at(v.model, v.colours, w1 & 0x1FFF, &c[3]))
        return;
    const LongVector *far = RenderState.far_colour ? RenderState.far_colour : &FarColor;
    for (int k = 0; k < 4; k++)
        body->colour[k] = colour_fade(c[k], far, RenderState.fade_factor);
    if (w0 & 0x8000) {
        body->colour[0] |= PRIM_SEMI;
        body->mode = 1;
    } else {
        body->mode = (int32_t)(flags >> 5 & 3);
        if (flags & 1)
            body->colour[0] |= PRIM_SEMI;
        else
            body->colour[0] &= ~PRIM_SEMI;
    }
}
