// Making a texture: the id cache, the search by content, a texture pack's picture or the game's
// texels decoded (and upscaled), placed on a shelf, finished, joined at its seams and put on the
// upload list. Also the pictures from files (gfx_texture_art), which are copied as they are.
//
// A texture is known by its key hash (its texels and palette, and, while smoothing joins seams,
// its neighbours'), its size and how it was made (scale, point sampling, icon scaler), so the
// same texels asked for under another id share one rectangle. Texture packs name it by the hash
// of its unscrolled texels, so that one picture serves every scroll position.
#include <cstdlib>
#include <cstring>

#include "render/textures/atlas_local.h"
#include "render/textures/upscale.h"

namespace {

using namespace atlas;

// Scratch buffers, grown when a larger texture needs them, never shrunk.
struct Scratch {
    uint32_t *texels = nullptr;
    size_t room = 0;
    uint32_t *get(size_t count)
    {
        if (count > room) {
            uint32_t *grown = (uint32_t *)realloc(texels, count * sizeof(uint32_t));
            if (!grown)
                return nullptr;
            texels = grown;
            room = count;
        }
        return texels;
    }
    void release()
    {
        free(texels);
        texels = nullptr;
        room = 0;
    }
};

Scratch Decoded, Big; // texture_scaled.decoded and texture_scaled.big

// The renderer is given 1, 2 and 4; anything else above 2 is taken as 4, so that the scaled size
// always matches what the scaler writes.
int32_t clean_factor(int32_t factor)
{
    return factor <= 1 ? 1 : factor == 2 ? 2 : 4;
}

TextureHandle found(uint64_t id, int32_t index)
{
    remember(id, index);
    return &Textures[index].rect;
}

int32_t search(uint64_t key, int32_t w, int32_t h, int32_t scale_key, int32_t point, int32_t icon)
{
    for (int32_t i = NumTextures - 1; i >= 0; i--) {
        const GfxTexture &t = Textures[i];
        if (t.key_hash == key && t.width == w && t.height == h && t.scale_key == scale_key &&
            t.rect.point_sampled == point && t.icon == icon)
            return i;
    }
    return -1;
}

// Entry NumTextures for a rectangle just placed at the shelf position.
GfxTexture &record(uint64_t id, int32_t w, int32_t h, int32_t sw, int32_t sh)
{
    const int32_t index = NumTextures++;
    remember(id, index);
    GfxTexture &t = Textures[index];
    memset(&t, 0, sizeof t);
    const float size = (float)AtlasSize;
    t.width = w;
    t.height = h;
    t.rect.u_offset = (float)(ShelfX + 1) / size;
    t.rect.v_offset = (float)(ShelfY + 1) / size;
    t.rect.u_scale = ((float)sw / (float)w) / size;
    t.rect.v_scale = ((float)sh / (float)h) / size;
    t.rect.width = w;
    t.rect.height = h;
    return t;
}

uint32_t *interior()
{
    return AtlasPixels + (size_t)(ShelfY + 1) * AtlasSize + ShelfX + 1;
}

void copy_in(const uint32_t *texels, int32_t sw, int32_t sh)
{
    uint32_t *in = interior();
    for (int32_t y = 0; y < sh; y++)
        memcpy(in + (size_t)y * AtlasSize, texels + (size_t)y * sw, sizeof(uint32_t) * (size_t)sw);
}

void finish_and_queue(int32_t sw, int32_t sh)
{
    atlas_finish(sw, sh);
    add_dirty({ShelfX, ShelfY, sw + 2, sh + 2});
    advance(sw, sh);
}

} // namespace

void texture_scratch_free()
{
    Decoded.release();
    Big.release();
}

TextureHandle texture_scaled(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                             const uint16_t *palette, int32_t factor, int32_t point_sampled,
                             const uint8_t *hash_texels, int32_t scroll_row, const TextureNeighbour *neighbours,
                             int32_t icon)
{
    if (!AtlasPixels || !texels)
        return nullptr; // no renderer, or nothing to make it from
    factor = clean_factor(icon ? 4 : factor);
    for (bool packs_asked = true;; packs_asked = false) {
        if (TextureHandle hit = cached(id))
            return hit;
        if (w < 1 || w > AtlasMaxSide || h < 1 || h > AtlasMaxSide || (bits != 4 && bits != 8 && bits != 16))
            return nullptr;
        const uint64_t content = content_hash(texels, w, h, bits, palette);
        uint64_t key = content;
        if (neighbours && Smooth)
            for (int32_t j = 0; j < 4; j++) {
                const TextureNeighbour &n = neighbours[j];
                if (!n.texels || n.width <= 0 || n.height <= 0)
                    continue;
                key += (uint64_t)j;
                key = fnv(key, n.texels, (size_t)row_bytes(n.width, n.bits) * n.height);
                if (n.palette)
                    key = fnv(key, (const uint8_t *)n.palette, n.bits == 8 ? 512 : 32);
            }
        uint64_t pack_hash = content;
        if (hash_texels && hash_texels != texels && (Packs->active() || Packs->dumping()))
            pack_hash = content_hash(hash_texels, w, h, bits, palette);
        const bool pack = packs_asked && Packs->has(pack_hash);
        const int32_t scale_key = pack ? -1 : factor;
        const int32_t point = pack ? 0 : point_sampled;
        const int32_t iconic = pack ? 0 : icon;
        const int32_t hit = search(key, w, h, scale_key, point, iconic);
        if (hit >= 0)
            return found(id, hit);

        uint8_t *picture = nullptr;
        int32_t sw = factor * w, sh = factor * h;
        if (pack) {
            int32_t pw = 0, ph = 0;
            picture = Packs->load(pack_hash, &pw, &ph);
            if (picture && (pw <= 0 || ph <= 0)) {
                free(picture);
                picture = nullptr;
            }
            if (!picture) {
                Packs->drop(pack_hash); // unusable: the game's own texture, from step one again
                continue;
            }
            sw = pw;
            sh = ph;
        }
        // Scratch first, so that a texture that can't be made leaves no record behind.
        uint32_t *decoded = nullptr, *big = nullptr;
        if (!pack && factor != 1) {
            decoded = Decoded.get((size_t)w * h);
            big = Big.get((size_t)sw * sh);
        }
        if ((!pack && factor != 1 && (!decoded || !big)) || !place(sw, sh)) {
            free(picture);
            return nullptr;
        }
        GfxTexture &t = record(id, w, h, sw, sh);
        t.texels = texels;
        t.palette = palette;
        t.bits = bits;
        t.scale_key = scale_key;
        t.icon = iconic;
        t.key_hash = key;
        t.rect.point_sampled = point;
        uint32_t *in = interior();
        if (pack) {
            int32_t first = (int32_t)((int64_t)sh * scroll_row / h % sh);
            if (first < 0)
                first += sh;
            const uint32_t *rows = (const uint32_t *)picture;
            for (int32_t i = 0; i < sh; i++)
                memcpy(in + (size_t)i * AtlasSize, rows + (size_t)((first + i) % sh) * sw,
                       sizeof(uint32_t) * (size_t)sw);
            free(picture);
            finish_and_queue(sw, sh);
            return &t.rect;
        }
        if (factor == 1)
            decode_rows(texels, w, h, bits, palette, in, AtlasSize);
        else
            decode_rows(texels, w, h, bits, palette, decoded, w);
        if (Packs->dumping()) {
            if (factor == 1)
                Packs->dump(pack_hash, (const uint8_t *)in, w, h, AtlasSize * 4, scroll_row);
            else
                Packs->dump(pack_hash, (const uint8_t *)decoded, w, h, w * 4, scroll_row);
        }
        if (factor != 1) {
            memset(big, 0, sizeof(uint32_t) * (size_t)sw * sh); // stays clear if a scaler can't run
            if (icon)
                upscale_texels_sharp(decoded, w, h, big);
            else
                upscale_texels(decoded, w, h, big, factor);
            copy_in(big, sw, sh);
        }
        atlas_finish(sw, sh);
        if (neighbours && Smooth)
            t.rect.joined = join_edges(neighbours, w, h, sw, sh, factor);
        add_dirty({ShelfX, ShelfY, sw + 2, sh + 2});
        advance(sw, sh);
        return &t.rect;
    }
}

TextureHandle atlas_texture(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                            const uint16_t *palette)
{
    return texture_scaled(id, texels, w, h, bits, palette, bits == 16 ? 1 : Upscale, 0, texels, 0, nullptr, 0);
}

TextureHandle atlas_texture_plain(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                  const uint16_t *palette)
{
    return texture_scaled(id, texels, w, h, bits, palette, 1, 0, texels, 0, nullptr, 0);
}

TextureHandle atlas_texture_sharp(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                  const uint16_t *palette)
{
    return texture_scaled(id, texels, w, h, bits, palette, 1, 1, texels, 0, nullptr, 0);
}

TextureHandle atlas_texture_icon(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                 const uint16_t *palette)
{
    if (!Icons)
        return atlas_texture(id, texels, w, h, bits, palette);
    return texture_scaled(id, texels, w, h, bits, palette, 4, 0, texels, 0, nullptr, 1);
}

TextureHandle atlas_texture_joined(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                   const uint16_t *palette, const TextureNeighbour neighbours[4])
{
    return texture_scaled(id, texels, w, h, bits, palette, Upscale, 0, texels, 0, neighbours, 0);
}

TextureHandle atlas_texture_scrolled(uint64_t id, const uint8_t *rows, const uint8_t *texels, int32_t scroll,
                                     int32_t w, int32_t h, int32_t bits, const uint16_t *palette,
                                     const TextureNeighbour *neighbours)
{
    return texture_scaled(id, rows, w, h, bits, palette, 1, 0, texels ? texels : rows, scroll, neighbours, 0);
}

TextureHandle atlas_texture_art(uint64_t id, const uint8_t *rgba, int32_t pixel_w, int32_t pixel_h,
                                int32_t texel_w, int32_t texel_h)
{
    if (!AtlasPixels)
        return nullptr;
    if (TextureHandle hit = cached(id))
        return hit;
    if (!rgba || pixel_w <= 0 || pixel_h <= 0 || texel_w <= 0 || texel_h <= 0 || pixel_w + 2 > AtlasSize ||
        pixel_h + 2 > AtlasSize)
        return nullptr;
    const uint64_t hash = fnv(0xcbf29ce484222325ull, rgba, (size_t)pixel_w * pixel_h * 4);
    const int32_t hit = search(hash, texel_w, texel_h, -2, 0, 0);
    if (hit >= 0)
        return found(id, hit);
    if (!place(pixel_w, pixel_h))
        return nullptr;
    GfxTexture &t = record(id, texel_w, texel_h, pixel_w, pixel_h);
    t.bits = 32;
    t.scale_key = -2;
    t.key_hash = hash;
    uint32_t *in = interior();
    for (int32_t y = 0; y < pixel_h; y++)
        memcpy(in + (size_t)y * AtlasSize, rgba + (size_t)y * pixel_w * 4, (size_t)pixel_w * 4);
    finish_and_queue(pixel_w, pixel_h);
    return &t.rect;
}
