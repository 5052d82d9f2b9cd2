// The hand flash (mode_flash.h).
#include "game/modes/shared/mode_flash.h"

#include "game/hero/herofields.h"
#include "render/layer/navigate.h"

void mode_hide_effect(HeroSlot &h)
{
    if (EngineRecord *fx = hero_effect_engine(h))
        if (fx->first_sub)
            fx->first_sub->flags &= ~SUB_VISIBLE;
}

void mode_show_effect(HeroSlot &h, int32_t sx, int32_t sy, int32_t sz)
{
    EngineRecord *fx = hero_effect_engine(h), *e = h.model_engine;
    if (!fx || !fx->first_sub || !e)
        return;
    // The hero's position is the starting value, so without a model part the flash's offsets come
    // out as 0.
    LongVector point = e->position;
    if (h.model_part)
        sub_find_point(e, h.model_part, 0x40, &point);
    fx->position = e->position;
    SubObject *flash = fx->first_sub;
    flash->rs.scale = {sx, sy, sz};
    flash->rs.scale_on = 1;
    // The engine was just put at the hero's position, so its part takes the point as an offset
    // from there; the world position would count it twice.
    flash->x = point.x - e->position.x;
    flash->y = point.y - e->position.y;
    flash->z = point.z - e->position.z;
    flash->flags |= 0x20008000;
    flash->rs.dirty = 1;
}
