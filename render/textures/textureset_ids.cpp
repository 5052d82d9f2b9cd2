// Image and palette ids: the global tables that primitives name textures and palettes by.
//
// Uploading a set gives each CLUT a palette id and each texture (group heads and ungrouped
// textures only) an image id, the first free one from where the last search stopped, wrapping
// past the end to 1. Id 0 is never handed out; with every id taken the answer is 0 and the
// texture is never drawn. A set uploaded again first forgets its old ids.
#include <cstring>

#include "game/core/ovlsection.h"
#include "platform/data/archive.h"
#include "render/layer/draw.h"
#include "render/layer/draw_outside.h"
#include "render/layer/view.h"

OVL_GAME ImageRef Images[NumImages];
OVL_GAME ImageRef Palettes[NumPalettes];
OVL_GAME int32_t NextImage = 1, NextPalette = 1;

static uint16_t take_id(ImageRef *table, int32_t size, int32_t *next, const TextureSet *set, int32_t index)
{
    int32_t id = *next < 1 || *next >= size ? 1 : *next;
    for (int32_t tries = 0; tries < size - 1; tries++) {
        if (!table[id].set) {
            table[id] = {set, index};
            *next = id + 1 >= size ? 1 : id + 1;
            return (uint16_t)id;
        }
        id = id + 1 >= size ? 1 : id + 1;
    }
    return 0;
}

uint16_t tex_image_id(const TextureSet *set, int32_t index)
{
    return take_id(Images, NumImages, &NextImage, set, index);
}

uint16_t tex_palette_id(const TextureSet *set, int32_t clut)
{
    return take_id(Palettes, NumPalettes, &NextPalette, set, clut);
}

void textureset_ids_reset()
{
    memset(Images, 0, sizeof Images);
    memset(Palettes, 0, sizeof Palettes);
    NextImage = NextPalette = 1;
}

void textureset_upload_cluts(TextureSet *set)
{
    for (int32_t i = 0; i < set->clut_count && set->cluts; i++)
        set->cluts[i].palette_id = tex_palette_id(set, i);
}

static bool same_shape(const TextureRecord *head, const TextureRecord *member)
{
    return member->width == head->width && member->height == head->height && member->eight_bit == head->eight_bit;
}

void texture_upload_anim(TextureRecord *r, int32_t, TextureSet *set)
{
    int32_t index = (int32_t)(r - set->textures);
    if ((r->group_flags & 2) && r->group_count > 0) {
        // A group's members follow its head; textureset_init cut the count to the records there are.
        // The head keeps its own width, height and depth, so it takes only a member's texels
        // that have them too: a smaller member (a modded file may end with one) would leave
        // every reader of the head running past it.
        uint32_t m = DrawAbove.language();
        if (m < (uint32_t)r->group_count && same_shape(r, &r[m]))
            r->texels = r[m].texels;
        int32_t lang = archive_language();
        if (r->group_count == 7 && lang > 0 && lang + 2 < 7 && same_shape(r, &r[lang + 2]))
            r->texels = r[lang + 2].texels;
    }
    r->image_id = tex_image_id(set, index);
    uint16_t u = r->max_u, v = (uint16_t)(r->max_v << 8);
    r->uv[0] = 0;
    r->uv[1] = u;
    r->uv[2] = v;
    r->uv[3] = (uint16_t)(u | v);
    r->palette_id = r->clut == 0x7FFF || !set->cluts ? 0 : set->cluts[r->clut].palette_id;
}

void textureset_upload(TextureSet *set)
{
    tex_release_ids(set);
    textureset_upload_cluts(set);
    for (int32_t i = 0; i < set->texture_count && set->textures;) {
        TextureRecord *r = &set->textures[i];
        texture_upload_anim(r, 0, set);
        i += (r->group_flags & 2) && r->group_count > 0 ? r->group_count : 1;
    }
}

uint32_t calc_rgbcode(int32_t blue, int32_t green, int32_t red)
{
    int32_t fade = RenderState.fade;
    if (fade) {
        blue = ((4096 - fade) * blue) >> 12;
        green = ((4096 - fade) * green) >> 12;
        red = ((4096 - fade) * red) >> 12;
    }
    return (uint32_t)(red & 0xFF) | (uint32_t)(green & 0xFF) << 8 | (uint32_t)(blue & 0xFF) << 16;
}
