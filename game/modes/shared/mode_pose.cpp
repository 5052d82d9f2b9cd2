// The character's own model and standing on the floor, for the modes' end poses.
#include "game/modes/shared/mode_pose.h"

#include "game/hero/herohooks.h"
#include "game/objects/collide.h"

DbaseEntry *mode_character_model(const HeroSlot &h)
{
    if (h.character < 1 || h.character > 8 || !HeroHooks.HeroModels)
        return nullptr;
    const uint16_t entry = HeroHooks.HeroModels[h.character];
    return entry < HeroModelCount ? &HeroModelBank[entry] : nullptr;
}

void mode_stand_on_floor(HeroSlot &h)
{
    EngineRecord *e = h.model_engine;
    e->position.y = World_floor_level - 512;
    const int32_t c = ApplyContour(e);
    if (c == CONTOUR_NONE)
        e->position.y = World_floor_level;
    else
        e->position.y -= c;
}
