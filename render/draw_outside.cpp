// Stand-ins for what the bridge asks of subsystems not built yet; each goes with its subsystem.
#include "render/draw_outside.h"

#include <cstring>

#include "game/core/ovlsection.h"
#include "render/draw.h"
#include "render/textureset.h"
#include "render/view.h"

// Stand-in: hero packs can't be played yet, so no extra hero has pictures.
TextureHandle extra_hero_face(int32_t, int32_t, int32_t)
{
    return nullptr;
}

TextureHandle extra_hero_menu_portrait(int32_t, int32_t, int32_t)
{
    return nullptr;
}

TextureHandle extra_hero_portrait(const SubObject *, int32_t, int32_t)
{
    return nullptr;
}

// Stand-ins: no sub-object shows an extra hero until hero packs can be played.
DbaseEntry *extra_hero_dbase(const SubObject *, DbaseEntry *entry)
{
    return entry;
}

uint32_t extra_hero_frame(const SubObject *, uint32_t frame)
{
    return frame;
}

void extra_hero_shape(const SubObject *, uint32_t, const uint8_t *, ShortVector *) {}

// Stand-ins: the European language support keeps the USA order until it comes, and the English
// menu pictures are the ones asked for.
int32_t pal_mainmenu_usa(int32_t index)
{
    return index;
}

int32_t pal_mainmenu_picture(int32_t texture)
{
    return texture;
}

// Stand-ins: the system font's look-up and the panel's icon frames are filled by the font and
// the panel when they come; until then no character has a glyph and no icon is shown.
OVL_GAME uint16_t SysFontLookUp[2][256];
OVL_GAME uint16_t IconImage[10];

__attribute__((constructor)) static void sysfont_lookup_empty()
{
    for (auto &page : SysFontLookUp)
        for (uint16_t &glyph : page)
            glyph = 0xFFFF;
}

// Stand-ins: the system font's texts come with the text layer; English texts need no panel
// widened.
OVL_GAME int32_t FontPage;
void DrawSysText(int32_t, int32_t, const char *, uint32_t, uint32_t, int32_t) {}
void SysPrintAt3d(const ShortVector *, const char *, uint32_t, uint32_t) {}
void menu_mouse_drawn(const void *, int32_t, int32_t, const char *) {}
void TextFlashColour(uint32_t *, uint32_t *) {}
void text_fit_panel(int16_t *, int16_t *, int16_t, int16_t, uint32_t) {}

// Stand-in until the sprite drawing of the game's core comes: the texture at its own size
// through the bridge's face quad, its ids and corner uvs, the colour's low three bytes at
// every corner (its code byte is left to the real call), the position brought from
// 640 x 480 units to the game screen.
void texture_draw(const TextureRecord *texture, uint32_t position, int32_t key, uint32_t colour)
{
    if (!texture)
        return;
    FacePrim prim{};
    for (uint32_t &c : prim.colour)
        c = colour & 0xFFFFFF;
    memcpy(prim.uv, texture->uv, sizeof prim.uv);
    prim.image_id = texture->image_id;
    prim.palette_id = texture->palette_id;
    const int32_t x = (int16_t)(position & 0xFFFF) * screen_width() / 640, y = (int16_t)(position >> 16) / 2;
    auto at = [](int32_t px, int32_t py) { return (uint32_t)(uint16_t)px | (uint32_t)(uint16_t)py << 16; };
    const uint32_t pts[4] = {at(x, y), at(x + texture->width, y), at(x, y + texture->height),
                             at(x + texture->width, y + texture->height)};
    draw_face_quad(key, &prim, pts);
}

// Stand-ins: no side scenery until the wide view's scenery comes.
int32_t wide_scenery_hides(const MapSceneRecord *, const SubObject *)
{
    return 0;
}
void wide_scenery_piece_faces(const MapSceneRecord *, const SubObject *) {}
void wide_scenery_draw(const MapSceneRecord *, const Matrix *) {}
