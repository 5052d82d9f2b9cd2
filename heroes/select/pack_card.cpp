// Card pictures of hero packs: PNG decoding, resampling by 16 alpha-weighed samples a pixel,
// and the select card's gradient. Sizes come from outside files: every sample is checked
// against the source's size before it is read, in floats, so no out-of-range value is ever
// turned into an index.
#include "heroes/select/pack_card.h"

#include "heroes/read/pack_model.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr float kSelectMargin = 0.05f; // of the window's width, on each side
constexpr float kPanelSqueeze = 1.6f;  // the panel's rows to its columns
constexpr float kPanelTop = 0.01875f;  // of the panel's height, left above the picture
constexpr int32_t kPanelRows = 26;     // thirty-seconds of the panel's height that the picture may fill

// The gradient behind the select card's picture, row i of a picture h rows high.
uint32_t background(int32_t i, int32_t h)
{
    if (h < 1)
        h = 1;
    uint32_t g = (uint32_t)(224 - i * 104 / h) & 0xFF, b = (uint32_t)(72 - i * 56 / h) & 0xFF;
    return 255u | g << 8 | b << 16 | 0xFFu << 24;
}

// A pixel laid over an opaque background.
uint32_t over(uint32_t pixel, uint32_t back)
{
    uint32_t a = pixel >> 24, out = 0xFFu << 24;
    for (int c = 0; c < 3; c++) {
        uint32_t v = pixel >> (8 * c) & 0xFF, b = back >> (8 * c) & 0xFF;
        out |= ((v * a + (255 - a) * b) / 255) << (8 * c);
    }
    return out;
}

} // namespace

uint32_t *pack_png_read(const void *bytes, size_t length, int32_t *width, int32_t *height)
{
    HeroImage image;
    if (!width || !height || !pack_image_read((const uint8_t *)bytes, length, &image))
        return nullptr;
    *width = image.width;
    *height = image.height;
    return image.pixels;
}

void pack_card_face(const uint32_t *source, int32_t source_width, int32_t source_height, uint32_t *target,
                    int32_t stride, int32_t width, int32_t height, float margin, float row_scale, float top,
                    int32_t rows)
{
    if (!target || width <= 0 || height <= 0)
        return;
    bool any = source && source_width > 0 && source_height > 0;
    float left = margin * (float)width;
    float per_pixel = any ? (1 - 2 * margin) * (float)width / (float)source_width : 0;
    static const float kAcross[4] = {0.125f, 0.375f, 0.625f, 0.875f};
    for (int32_t i = 0; i < height; i++)
        for (int32_t j = 0; j < width; j++) {
            uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; any && i < rows && k < 4; k++) {
                float y = std::floor(((k + 0.5f) * 0.25f + (float)i - top) / row_scale);
                if (!(y >= 0 && y < (float)source_height))
                    continue;
                for (int s = 0; s < 4; s++) {
                    float x = std::floor(((float)j + kAcross[s] - left) / per_pixel);
                    if (!(x >= 0 && x < (float)source_width))
                        continue;
                    uint32_t p = source[(size_t)y * (size_t)source_width + (size_t)x];
                    uint32_t pa = p >> 24;
                    r += (p & 0xFF) * pa;
                    g += (p >> 8 & 0xFF) * pa;
                    b += (p >> 16 & 0xFF) * pa;
                    a += pa;
                }
            }
            target[(size_t)i * (size_t)stride + (size_t)j] =
                a == 0 ? 0 : (r / a) | (g / a) << 8 | (b / a) << 16 | (a >> 4) << 24;
        }
}

void pack_card_select(const uint32_t *source, int32_t source_width, int32_t source_height, uint32_t *target,
                      int32_t width, int32_t height)
{
    if (!target || width <= 0 || height <= 0)
        return;
    size_t n = (size_t)width * (size_t)height;
    uint32_t *face = (uint32_t *)calloc(n, sizeof *face);
    if (!face) {
        memset(target, 0, n * sizeof *target);
        return;
    }
    int32_t w = width < PACK_CARD_WIDTH ? width : PACK_CARD_WIDTH;
    int32_t h = height < PACK_CARD_HEIGHT ? height : PACK_CARD_HEIGHT;
    pack_card_face(source, source_width, source_height, face, width, w, h, kSelectMargin,
                   (float)h / (float)source_height, 0, h);
    for (int32_t i = 0; i < height; i++)
        for (int32_t j = 0; j < width; j++) {
            size_t at = (size_t)i * (size_t)width + (size_t)j;
            target[at] = i < h && j < w ? over(face[at], background(i, h)) : 0;
        }
    free(face);
}

void pack_card_panel(const uint32_t *source, int32_t source_width, int32_t source_height, uint32_t *target,
                     int32_t width, int32_t height)
{
    pack_card_face(source, source_width, source_height, target, width, width, height, 0,
                   (float)width / (kPanelSqueeze * (float)source_width), kPanelTop * (float)height,
                   height * kPanelRows / 32);
}

void pack_select_picture(uint32_t *target, int32_t width, int32_t height, int32_t picture_width,
                         int32_t picture_height, const uint32_t *picture)
{
    if (!target || width <= 0 || height <= 0)
        return;
    for (int32_t i = 0; i < height; i++)
        for (int32_t j = 0; j < width; j++) {
            size_t at = (size_t)i * (size_t)width + (size_t)j;
            target[at] = i < picture_height && j < picture_width
                             ? over(picture ? picture[at] : 0, background(i, picture_height))
                             : 0;
        }
}
