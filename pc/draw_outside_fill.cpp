// The drawing layer's table filled with the parts of the program above it: the asset database
// and the loader's small nodes, the system font, the cameras, the game's language, the heroes'
// icon frames.
#include "pc/draw_outside_fill.h"

#include "game/camera/camera.h"
#include "game/level/enginepool.h"
#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "game/shell/gameinfo.h"
#include "game/text/systext.h"
#include "render/layer/draw_outside.h"

static_assert(sizeof IconImage / sizeof IconImage[0] == IconFrames, "the heroes' icon frames");

namespace {

void *smallnode_slot(int32_t link)
{
    SmallNode *node = smallnode_at(link);
    return node ? node->slot : nullptr;
}

uint32_t game_language()
{
    return GameInfoState.Language;
}

} // namespace

void draw_outside_fill()
{
    DrawAbove.models = HeroModelBank;
    DrawAbove.smallnode_slot = smallnode_slot;
    DrawAbove.font_glyphs = SysFontLookUp;
    DrawAbove.texture_draw = texture_draw;
    DrawAbove.cam_build_view = cam_build_view;
    DrawAbove.language = game_language;
    DrawAbove.icon_frames = IconImage;
}
