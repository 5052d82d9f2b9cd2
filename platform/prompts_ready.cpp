// Ready pictures: a stored PNG decoded to RGBA (or four key pictures laid out as an arrow
// cluster), its enclosed holes filled and a dark outline drawn round it, kept in a round robin
// of 24; and the scaling of a ready picture onto a made one.
//
// The stored pictures are the program's own, but they are decoded with every size checked as
// if they came from outside: a picture that doesn't decode, or is no picture at all, is null.
#include <spng.h>

#include <SDL3/SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/prompts_local.h"

namespace {

PromptPicture Readies[PromptReadyCount];
int32_t NextReady;

constexpr int32_t PictureMost = 4096; // larger decoded pictures are refused

uint8_t over_dark(uint8_t c, uint8_t alpha, int channel)
{
    return (uint8_t)((c * alpha + (255 - alpha) * PromptDark[channel]) / 255);
}

// Pixels whose alpha is below 128 and that can be reached from the border through such
// pixels are outside; every other pixel not quite opaque becomes opaque over the dark colour.
void fill(uint8_t *px, int32_t w, int32_t h)
{
    size_t n = (size_t)w * (size_t)h;
    uint8_t *outside = (uint8_t *)std::calloc(n, 1);
    int32_t *stack = (int32_t *)std::malloc(n * sizeof(int32_t));
    if (!outside || !stack) {
        std::free(outside), std::free(stack);
        return;
    }
    size_t top = 0;
    auto visit = [&](int32_t x, int32_t y) {
        int32_t i = y * w + x;
        if (!outside[i] && px[i * 4 + 3] < 128) {
            outside[i] = 1;
            stack[top++] = i;
        }
    };
    for (int32_t x = 0; x < w; x++)
        visit(x, 0), visit(x, h - 1);
    for (int32_t y = 0; y < h; y++)
        visit(0, y), visit(w - 1, y);
    while (top) {
        int32_t i = stack[--top], x = i % w, y = i / w;
        if (x > 0)
            visit(x - 1, y);
        if (x < w - 1)
            visit(x + 1, y);
        if (y > 0)
            visit(x, y - 1);
        if (y < h - 1)
            visit(x, y + 1);
    }
    for (size_t i = 0; i < n; i++) {
        uint8_t *p = px + i * 4;
        if (outside[i] || p[3] == 255)
            continue;
        for (int c = 0; c < 3; c++)
            p[c] = over_dark(p[c], p[3], c);
        p[3] = 255;
    }
    std::free(outside);
    std::free(stack);
}

// Each pixel not opaque takes the largest alpha within radius r (of the filled picture);
// where that raises it, its colour is its own over the dark colour.
void outline(uint8_t *px, int32_t w, int32_t h, int32_t r)
{
    size_t bytes = (size_t)w * (size_t)h * 4;
    uint8_t *was = (uint8_t *)std::malloc(bytes);
    if (!was)
        return;
    std::memcpy(was, px, bytes);
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            uint8_t *p = px + ((size_t)y * w + x) * 4;
            uint8_t own = p[3], most = own;
            if (own == 255)
                continue;
            for (int32_t k = -r; k <= r; k++)
                for (int32_t l = -r; l <= r; l++) {
                    int32_t yy = y + k, xx = x + l;
                    if (k * k + l * l > r * r || yy < 0 || yy >= h || xx < 0 || xx >= w)
                        continue;
                    uint8_t a = was[((size_t)yy * w + xx) * 4 + 3];
                    most = a > most ? a : most;
                }
            if (most > own) {
                for (int c = 0; c < 3; c++)
                    p[c] = over_dark(p[c], own, c);
                p[3] = most;
            }
        }
    std::free(was);
}

// Four key pictures, up, down, left and right, as an arrow-key cluster; null unless all four
// load at the size of the first and show something.
uint8_t *composite(const char *names, int32_t *out_w, int32_t *out_h)
{
    char list[128];
    SDL_strlcpy(list, names, sizeof list);
    const char *part[4];
    int32_t count = 0;
    for (char *at = list, *next; at && count < 5; at = next) {
        next = std::strchr(at, ',');
        if (next)
            *next++ = 0;
        if (count < 4)
            part[count] = at;
        count++;
    }
    if (count != 4)
        return nullptr;
    uint8_t *key[4] = {};
    int32_t w = 0, h = 0;
    bool ok = true;
    for (int32_t i = 0; i < 4 && ok; i++) {
        int32_t kw = 0, kh = 0;
        key[i] = load(part[i], &kw, &kh);
        if (i == 0)
            w = kw, h = kh;
        ok = key[i] && kw == w && kh == h;
    }
    uint8_t *out = nullptr;
    int32_t g = w, a = -1, top = h, e = -1; // the box of pixels with any alpha: left, right, top, bottom
    for (int32_t i = 0; i < 4 && ok; i++)
        for (int32_t y = 0; y < h; y++)
            for (int32_t x = 0; x < w; x++)
                if (key[i][((size_t)y * w + x) * 4 + 3]) {
                    g = x < g ? x : g, a = x > a ? x : a;
                    top = y < top ? y : top, e = y > e ? y : e;
                }
    if (ok && a >= 0) {
        int32_t s = h / 16, m = h / 20, kw = a - g + 1, kh = e - top + 1;
        int32_t cw = 3 * kw + 2 * s + 2 * m, ch = 2 * kh + s + 2 * m;
        const int32_t at[4][2] = {{m + kw + s, m}, {m + kw + s, m + kh + s}, {m, m + kh + s},
                                  {m + 2 * (kw + s), m + kh + s}};
        out = (uint8_t *)std::calloc((size_t)cw * (size_t)ch, 4);
        for (int32_t i = 0; out && i < 4; i++)
            for (int32_t y = 0; y < kh; y++)
                std::memcpy(out + ((size_t)(at[i][1] + y) * cw + at[i][0]) * 4,
                            key[i] + ((size_t)(top + y) * w + g) * 4, (size_t)kw * 4);
        *out_w = cw, *out_h = ch;
    }
    for (uint8_t *k : key)
        std::free(k);
    return out;
}

} // namespace

uint8_t *load(const char *name, int32_t *w, int32_t *h)
{
    size_t size = 0;
    const uint8_t *png = prompts_stored(name, &size);
    if (!png)
        return nullptr;
    spng_ctx *ctx = spng_ctx_new(0);
    if (!ctx)
        return nullptr;
    uint8_t *out = nullptr;
    spng_ihdr ihdr;
    size_t bytes = 0;
    if (spng_set_png_buffer(ctx, png, size) == 0 && spng_get_ihdr(ctx, &ihdr) == 0 && ihdr.width > 0 &&
        ihdr.height > 0 && ihdr.width <= PictureMost && ihdr.height <= PictureMost &&
        spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &bytes) == 0 && bytes == (size_t)ihdr.width * ihdr.height * 4 &&
        (out = (uint8_t *)std::malloc(bytes)) != nullptr) {
        if (spng_decode_image(ctx, out, bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0) {
            *w = (int32_t)ihdr.width, *h = (int32_t)ihdr.height;
        } else {
            std::free(out);
            out = nullptr;
        }
    }
    spng_ctx_free(ctx);
    return out;
}

const PromptPicture *ready(const char *name)
{
    if (!name || std::strlen(name) >= sizeof Readies[0].name)
        return nullptr;
    for (const PromptPicture &p : Readies)
        if (p.pixels && std::strcmp(p.name, name) == 0)
            return &p;
    int32_t w = 0, h = 0;
    bool keys = std::strncmp(name, "keys:", 5) == 0;
    uint8_t *px = keys ? composite(name + 5, &w, &h) : load(name, &w, &h);
    if (!px)
        return nullptr;
    PromptPicture &p = Readies[NextReady];
    NextReady = (NextReady + 1) % PromptReadyCount;
    std::free(p.pixels);
    SDL_strlcpy(p.name, name, sizeof p.name);
    p.width = w, p.height = h, p.pixels = px;
    fill(px, w, h);
    int32_t tall = keys ? h / 2 : h;
    outline(px, w, h, tall < 80 ? 1 : tall / 40);
    return &p;
}

void shrink(const PromptPicture *picture, uint8_t *out, int32_t w, int32_t h, float x, float y, float size)
{
    std::memset(out, 0, (size_t)w * (size_t)h * 4);
    if (!picture || size <= 0 || picture->height <= 0)
        return;
    const float pw = (float)picture->width, ph = (float)picture->height;
    const float g = pw * size / ph;
    static const float Sub[4] = {0.125f, 0.375f, 0.625f, 0.875f};
    for (int32_t i = 0; i < h; i++)
        for (int32_t j = 0; j < w; j++) {
            uint32_t sum[3] = {}, alpha = 0;
            for (int k = 0; k < 4; k++) {
                float sy = (Sub[k] + (float)i + size / 2 - y) / size * ph;
                if (sy < 0 || sy >= ph)
                    continue;
                for (int l = 0; l < 4; l++) {
                    float sx = ((float)j + Sub[l] + g / 2 - x) / g * pw;
                    if (sx < 0 || sx >= pw)
                        continue;
                    const uint8_t *s = picture->pixels + ((size_t)(int32_t)sy * picture->width + (int32_t)sx) * 4;
                    for (int c = 0; c < 3; c++)
                        sum[c] += s[c] * s[3];
                    alpha += s[3];
                }
            }
            if (alpha >= 2040) { // half covered
                uint8_t *o = out + ((size_t)i * w + j) * 4;
                for (int c = 0; c < 3; c++)
                    o[c] = (uint8_t)(sum[c] / alpha);
                o[3] = 255;
            }
        }
}

void prompts_reset()
{
    for (PromptPicture &p : Readies) {
        std::free(p.pixels);
        p = PromptPicture{};
    }
    NextReady = 0;
    prompts_reset_slots();
}
