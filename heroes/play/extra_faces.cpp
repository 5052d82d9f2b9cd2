// Portraits and faces of extra heroes, made from their packs' card pictures and cached per hero.
#include "heroes/play/extra_faces.h"

#include <cstdlib>

#include "game/level/enginepool.h"
#include "game/shell/gameinfo.h"
#include "heroes/select/extra_select.h"
#include "heroes/select/pack_card.h"
#include "render/gpu/gfx.h"

const int32_t MenuPortraits[8] = {107, 103, 105, 123, 115, 113, 109, 111};

namespace {

struct Picture {
    uint32_t *pixels; // owned
    int32_t width, height;
    int32_t bank;     // a face: the on-foot bank it was made for
};

Picture Portrait[EXTRA_HEROES + 1], Face[EXTRA_HEROES + 1];
uint32_t *Blank;
size_t BlankPixels;

int32_t on()
{
    return ExtraSelect.on && ExtraSelect.on();
}

int32_t is_hero(int32_t n)
{
    return n >= 1 && n <= EXTRA_HEROES;
}

const uint32_t *card_of(int32_t n, int32_t *width, int32_t *height)
{
    *width = *height = 0;
    const uint32_t *card = ExtraSelect.card ? ExtraSelect.card(n, width, height) : nullptr;
    return card && *width > 0 && *height > 0 ? card : nullptr;
}

void forget(Picture &p)
{
    free(p.pixels);
    p = Picture{};
}

// A new picture of width x height in place of the old one; null (the old one kept) without memory.
uint32_t *remake(Picture &p, int32_t width, int32_t height, int32_t bank)
{
    uint32_t *pixels = (uint32_t *)calloc((size_t)width * (size_t)height, sizeof(uint32_t));
    if (!pixels)
        return nullptr;
    forget(p);
    p = {pixels, width, height, bank};
    return pixels;
}

int32_t player_extra(int32_t p)
{
    return ExtraSelect.player_extra ? ExtraSelect.player_extra[p] : 0;
}

int32_t player_base(int32_t p)
{
    return ExtraSelect.player_base ? ExtraSelect.player_base[p] : 0;
}

uint64_t bank_part(int32_t n)
{
    return (uint64_t)extra_hero_model(n) * 0x100000u;
}

const HeroDef *def_of(int32_t n)
{
    return ExtraSelect.def ? ExtraSelect.def(n) : nullptr;
}

// Hero n's face drawn at width x height and halved into out (stride pixels a row); 0 when the
// hero has no made model.
int drawn_half(int32_t n, int32_t width, int32_t height, float zoom, float share, int face_mode, uint32_t *out,
               int32_t stride)
{
    const uint8_t *model = nullptr, *texture = nullptr;
    int32_t model_length = 0, texture_length = 0;
    if (!ExtraSelect.files || !ExtraSelect.files(n, &model, &model_length, &texture, &texture_length))
        return 0;
    uint32_t *big = (uint32_t *)malloc((size_t)width * (size_t)height * sizeof(uint32_t));
    if (!big)
        return 0;
    const int drawn = draw_face(def_of(n), model, model_length, texture, texture_length, big, width, height, zoom,
                                share, face_mode);
    if (drawn)
        faces_halve(big, width, height, out, stride);
    free(big);
    return drawn;
}

TextureHandle portrait_texture(int32_t n, int32_t w, int32_t h)
{
    const uint32_t *pixels = portrait_of(n, w, h);
    if (!pixels)
        return nullptr;
    const Picture &p = Portrait[n];
    return gfx_texture_art(PORTRAIT_ID + bank_part(n), (const uint8_t *)pixels, p.width, p.height, w, h);
}

} // namespace

PortraitSize portrait_size(int32_t w, int32_t h, int card)
{
    PortraitSize s;
    s.width = card ? w : 4 * w;
    s.height = card ? h : 4 * h;
    s.face_width = w < 57 ? s.width : s.width * 56 / w;
    s.face_height = h < 39 ? s.height : s.height * 38 / h;
    return s;
}

const uint32_t *portrait_of(int32_t n, int32_t w, int32_t h)
{
    if (!is_hero(n) || w <= 0 || h <= 0 || w > 1024 || h > 1024)
        return nullptr;
    int32_t cw, ch;
    const uint32_t *card = card_of(n, &cw, &ch);
    const PortraitSize s = portrait_size(w, h, card != nullptr);
    Picture &p = Portrait[n];
    if (p.pixels && p.width == s.width && p.height == s.height)
        return p.pixels;
    if (card) {
        uint32_t *pixels = remake(p, s.width, s.height, 0);
        if (pixels)
            pack_card_select(card, cw, ch, pixels, s.width, s.height);
        return pixels;
    }
    // Without a card: the face drawn at twice the face area, halved, framed on the gradient.
    const size_t face_pixels = (size_t)s.face_width * (size_t)s.face_height;
    uint32_t *face = (uint32_t *)calloc(face_pixels ? face_pixels : 1, sizeof(uint32_t));
    if (!face)
        return nullptr;
    uint32_t *pixels = nullptr;
    if (drawn_half(n, 2 * s.face_width, 2 * s.face_height, 1.83f, 1.06f, 0, face, s.face_width)) {
        pixels = remake(p, s.width, s.height, 0);
        if (pixels)
            pack_select_picture(pixels, s.width, s.height, s.face_width, s.face_height, face);
    }
    free(face);
    return pixels;
}

TextureHandle extra_hero_portrait(const SubObject *sub, int32_t w, int32_t h)
{
    int32_t card = -1;
    for (int32_t i = 0; i < SelectCards && card < 0; i++)
        if (sub && SelectPortrait[i] == sub)
            card = i;
    if (card < 0 || w <= 0 || h <= 0 || w > 1024 || h > 1024 || !on())
        return nullptr;
    if (TextureHandle t = portrait_texture(SelectHero[card], w, h))
        return t;
    // No picture (no hero, or nothing loaded yet): the card's gradient alone.
    const size_t pixels = (size_t)(4 * w) * (size_t)(4 * h);
    if (pixels > BlankPixels) {
        uint32_t *grown = (uint32_t *)realloc(Blank, pixels * sizeof(uint32_t));
        if (!grown)
            return nullptr;
        Blank = grown;
        BlankPixels = pixels;
    }
    pack_select_picture(Blank, 4 * w, 4 * h, w > 56 ? 224 : 4 * w, h > 38 ? 152 : 4 * h, nullptr);
    return gfx_texture_art(BLANK_PORTRAIT_ID, (const uint8_t *)Blank, 4 * w, 4 * h, w, h);
}

TextureHandle extra_hero_menu_portrait(int32_t image, int32_t w, int32_t h)
{
    if (SelectCards > 0 || !on())
        return nullptr;
    for (int32_t p = 0; p < 4; p++) {
        const int32_t c = GameInfoState.HeroChoice[p], n = player_extra(p);
        if (c >= 1 && c <= 8 && is_hero(n) && image == MenuPortraits[c - 1])
            return portrait_texture(n, w, h);
    }
    return nullptr;
}

TextureHandle extra_hero_face(int32_t image, int32_t w, int32_t h)
{
    if (!on() || w <= 0 || h <= 0 || w > 1024 || h > 1024)
        return nullptr;
    int32_t n = 0;
    for (int32_t p = 0; p < 4 && !n; p++) {
        const int32_t b = player_base(p);
        if (is_hero(player_extra(p)) && b >= 1 && b <= 8 && image == (IconImage[b] & 0xFFF))
            n = player_extra(p);
    }
    if (!n)
        return nullptr;
    int32_t cw, ch;
    const uint32_t *card = card_of(n, &cw, &ch);
    const PortraitSize s = portrait_size(w, h, card != nullptr);
    const int32_t bank = extra_hero_model(n);
    Picture &f = Face[n];
    if (!(f.pixels && f.width == s.width && f.height == s.height && f.bank == bank)) {
        if (card) {
            uint32_t *pixels = remake(f, s.width, s.height, bank);
            if (!pixels)
                return nullptr;
            pack_card_panel(card, cw, ch, pixels, s.width, s.height);
        } else {
            uint32_t *pixels = (uint32_t *)calloc((size_t)s.width * (size_t)s.height, sizeof(uint32_t));
            if (!pixels || !drawn_half(n, 2 * s.width, 2 * s.height, 1.25f, 0.78f, 1, pixels, s.width)) {
                free(pixels);
                return nullptr;
            }
            faces_outline(pixels, s.width, s.height);
            forget(f);
            f = {pixels, s.width, s.height, bank};
        }
    }
    const uint64_t id = FACE_ID + (uint64_t)bank * 0x100000u + (uint64_t)n * 0x10000u + (uint64_t)image;
    return gfx_texture_art(id, (const uint8_t *)f.pixels, f.width, f.height, w, h);
}

void extra_hero_forget_pictures(int32_t n)
{
    if (!is_hero(n))
        return;
    forget(Portrait[n]);
    forget(Face[n]);
    gfx_forget_textures();
}
