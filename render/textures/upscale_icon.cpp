// The 4x scaler for HUD icons (hero and boss faces): a cubic resample of the opaque texels
// weighted by how much of each output texel they cover, a Gaussian blur of that, and an unsharp
// mask against the blur. Texels the shape covers less than half stay transparent, except at a
// square corner of the source, which would otherwise be cut away. Floats, used only for icons.
#include <cmath>
#include <cstdlib>

#include "render/textures/upscale.h"

// The taps are symmetric and add up to 1 within float rounding, so a flat area keeps its value
// through the blur.
const float BlurKernel[9] = {0.0012853811f, 0.0146086076f, 0.0829071850f, 0.2349536866f, 0.3324902654f,
                             0.2349536866f, 0.0829071850f, 0.0146086076f, 0.0012853811f};

// The weight is 1 at 0, falls to 0 at 1 and 2, and is negative in between: 0.375 gives about 0.73,
// 1.5 gives -0.0625. Sums built from it can therefore leave the range of their inputs.
float cubic_weight(float x)
{
    float a = fabsf(x);
    if (a < 1.0f)
        return 1.5f * a * a * a - 2.5f * a * a + 1.0f;
    if (a < 2.0f)
        return -0.5f * a * a * a + 2.5f * a * a - 4.0f * a + 2.0f;
    return 0.0f;
}

// start and stride count RGB triples, not floats. src and dst must be different buffers, since
// each sum reads neighbours that an in-place pass would already have overwritten.
void blur_line(const float *src, float *dst, int32_t start, int32_t stride, int32_t count, const float *kernel)
{
    for (int32_t i = 0; i < count; i++)
        for (int32_t c = 0; c < 3; c++) {
            float sum = 0.0f;
            for (int32_t t = 0; t < 9; t++) {
                int32_t p = i - 4 + t;
                p = p < 0 ? 0 : p >= count ? count - 1 : p;
                sum += kernel[t] * src[(size_t)(start + p * stride) * 3 + c];
            }
            dst[(size_t)(start + i * stride) * 3 + c] = sum;
        }
}

namespace {

struct Source {
    const uint32_t *texels;
    int32_t w, h;
    // Positions are clamped to the picture, because the 4 x 4 window and the corner test both
    // reach past its edges.
    uint32_t at(int32_t x, int32_t y) const
    {
        x = x < 0 ? 0 : x >= w ? w - 1 : x;
        y = y < 0 ? 0 : y >= h ? h - 1 : y;
        return texels[(size_t)y * w + x];
    }
    bool opaque(int32_t x, int32_t y) const { return (at(x, y) >> 24) != 0; }
};

// Directions up, right, down, left (y grows downwards); the next one clockwise follows each.
const int32_t DirX[4] = {0, 1, 0, -1};
const int32_t DirY[4] = {-1, 0, 1, 0};

// Whether the two edges that meet at (x, y) are straight for at least one texel.
bool square_corner(const Source &s, int32_t x, int32_t y)
{
    // Each turn tries one corner; i = 0 is the top right one. It needs up, right and up-right
    // clear, left opaque with up-left clear, and down opaque with down-right clear. Clamped reads
    // make an opaque border texel its own outside neighbour, so no corner is found against the
    // picture's edge.
    for (int32_t i = 0; i < 4; i++) {
        int32_t dx = DirX[i], dy = DirY[i];
        int32_t ex = DirX[(i + 1) & 3], ey = DirY[(i + 1) & 3];
        if (!s.opaque(x + dx, y + dy) && !s.opaque(x + ex, y + ey) && !s.opaque(x + dx + ex, y + dy + ey) &&
            s.opaque(x - ex, y - ey) && !s.opaque(x - ex + dx, y - ey + dy) && s.opaque(x - dx, y - dy) &&
            !s.opaque(x - dx + ex, y - dy + ey))
            return true;
    }
    return false;
}

int32_t sharpen(float value, float blurred)
{
    // Three times the difference from the blur is added: 100 against a blur of 90 becomes 130.
    // Clamping comes before the rounding, which relies on v not being negative.
    float v = value + (value - blurred) * 3.0f;
    if (v < 0.0f)
        return 0;
    if (v > 255.0f)
        return 255;
    return (int32_t)(v + 0.5f);
}

} // namespace

void upscale_texels_sharp(const uint32_t *texels, int32_t w, int32_t h, uint32_t *out)
{
    if (!texels || !out || w <= 0 || h <= 0)
        return;
    const int32_t W = 4 * w, H = 4 * h;
    const size_t n = (size_t)W * H;
    float *colour = (float *)malloc(n * 3 * sizeof(float));
    float *blur1 = (float *)malloc(n * 3 * sizeof(float));
    float *blur2 = (float *)malloc(n * 3 * sizeof(float));
    float *cover = (float *)malloc(n * sizeof(float));
    // free accepts null, so whichever buffers were obtained are released before falling back.
    if (!colour || !blur1 || !blur2 || !cover) {
        free(colour);
        free(blur1);
        free(blur2);
        free(cover);
        upscale_texels(texels, w, h, out, 4);
        return;
    }
    const Source src{texels, w, h};
    for (int32_t j = 0; j < H; j++) {
        // Texel centres are lined up: output row 0 lies at source row -0.375. floorf is needed
        // because a plain cast would round that to 0 instead of -1 and shift the window.
        float py = (j + 0.5f) / 4.0f - 0.5f;
        int32_t fy = (int32_t)floorf(py);
        for (int32_t k = 0; k < W; k++) {
            float px = (k + 0.5f) / 4.0f - 0.5f;
            int32_t fx = (int32_t)floorf(px);
            float cov = 0.0f, r = 0.0f, g = 0.0f, b = 0.0f;
            for (int32_t sy = fy - 1; sy <= fy + 2; sy++) {
                float wy = cubic_weight(py - (float)sy);
                for (int32_t sx = fx - 1; sx <= fx + 2; sx++) {
                    uint32_t t = src.at(sx, sy);
                    // Transparent texels add neither colour nor cover, so whatever colour they
                    // store can't bleed into the outline.
                    if (!(t >> 24))
                        continue;
                    float wgt = cubic_weight(px - (float)sx) * wy;
                    cov += wgt;
                    r += wgt * (float)(t & 0xFF);
                    g += wgt * (float)((t >> 8) & 0xFF);
                    b += wgt * (float)((t >> 16) & 0xFF);
                }
            }
            size_t i = (size_t)j * W + k;
            cover[i] = cov;
            // Dividing by the cover restores full-strength colour at the outline. The negative
            // weights can bring the cover to zero or below, hence the threshold.
            if (cov > 0.05f) {
                colour[i * 3] = r / cov;
                colour[i * 3 + 1] = g / cov;
                colour[i * 3 + 2] = b / cov;
            } else {
                colour[i * 3] = colour[i * 3 + 1] = colour[i * 3 + 2] = 0.0f;
            }
        }
    }
    for (int32_t j = 0; j < H; j++)
        blur_line(colour, blur1, j * W, 1, W, BlurKernel);
    // The columns read what the row pass wrote, so all rows must be done first; together the two
    // passes make the full 9 x 9 blur.
    for (int32_t k = 0; k < W; k++)
        blur_line(blur1, blur2, k, W, H, BlurKernel);
    for (int32_t j = 0; j < H; j++)
        for (int32_t k = 0; k < W; k++) {
            size_t i = (size_t)j * W + k;
            int32_t sx = k / 4, sy = j / 4;
            // In a solid shape, the outermost cell along a straight edge has a cover of about 0.65
            // and stays, but at a square corner it is 0.65 x 0.65, about 0.43, and would go. The
            // corner test keeps the whole 4 x 4 block of that source texel.
            bool keep = cover[i] >= 0.5f || (src.opaque(sx, sy) && square_corner(src, sx, sy));
            if (!keep) {
                out[i] = 0;
                continue;
            }
            uint32_t alpha = src.at(sx, sy) >> 24;
            // A kept cell can lie over a transparent source texel, as in an inner corner. Its
            // alpha then comes from the texel found half a texel further right and down, or is 255
            // if that one is clear too.
            if (!alpha)
                alpha = src.at((k + 2) / 4, (j + 2) / 4) >> 24;
            if (!alpha)
                alpha = 255;
            uint32_t r = (uint32_t)sharpen(colour[i * 3], blur2[i * 3]);
            uint32_t g = (uint32_t)sharpen(colour[i * 3 + 1], blur2[i * 3 + 1]);
            uint32_t b = (uint32_t)sharpen(colour[i * 3 + 2], blur2[i * 3 + 2]);
            out[i] = r | g << 8 | b << 16 | alpha << 24;
        }
    free(colour);
    free(blur1);
    free(blur2);
    free(cover);
}
