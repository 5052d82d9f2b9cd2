// Stand-ins for what the bridge asks of subsystems not built yet; each goes with its subsystem.
#include "render/draw_outside.h"

#include <cstring>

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

// Stand-in: the European language support keeps the USA order until it comes.
int32_t pal_mainmenu_usa(int32_t index)
{
    return index;
}

// Stand-in: button-prompt pictures come with the prompts; none yet, so glyphs draw as they are.
const uint8_t *prompts_art(int32_t, int32_t, int32_t, int32_t, int32_t *, int32_t *, uint64_t *)
{
    return nullptr;
}

// Stand-ins: the system font's look-up and the panel's icon frames are filled by the font and
// the panel when they come; until then no character has a glyph and no icon is shown.
uint16_t SysFontLookUp[2][256];
uint16_t IconImage[10];

__attribute__((constructor)) static void sysfont_lookup_empty()
{
    for (auto &page : SysFontLookUp)
        for (uint16_t &glyph : page)
            glyph = 0xFFFF;
}

// Stand-in: the window takes its icon when the host's window layer comes; it is kept here.
uint8_t HostIcon[16 * 16 * 4];
int32_t HostIconSets;

void host_set_icon(const uint8_t *pixels, int32_t width, int32_t height)
{
    if (width == 16 && height == 16)
        memcpy(HostIcon, pixels, sizeof HostIcon);
    HostIconSets++;
}
