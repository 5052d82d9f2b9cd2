// The screen rectangle of a map entity. The entity comes from a loaded model that a mod may
// replace, so its record and box are taken only through the checked part reader.
#include "game/front/entityrect.h"

#include <algorithm>
#include <cstring>

#include "game/core/geometry.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "render/layer/model.h"
#include "render/layer/subobject.h"

int32_t HubProject(const ShortVector *point, ScreenBox *rect)
{
    uint32_t xy = 0;
    project_xy(point, &xy);
    const int16_t x = (int16_t)(xy & 0xFFFF), y = (int16_t)(xy >> 16);
    rect->x0 = std::min(rect->x0, x);
    rect->x1 = std::max(rect->x1, x);
    rect->y0 = std::min(rect->y0, y);
    rect->y1 = std::max(rect->y1, y);
    return y;
}

int32_t HubProjectObj(SubObject *sub, ScreenBox *rect)
{
    *rect = {32767, 32767, -32768, -32768};
    if (!sub || !sub->model || !sub->model->model)
        return 0;
    BlockSpan in;
    uint8_t *entity = model_frame_record(FRAME_ENTITY | (sub->frame & 0xFFFu), sub->model->model, &in);
    ModelPart part;
    if (!entity || !model_part(entity, &in, 1, &part) || !part.box)
        return 0;
    int16_t b[6];
    memcpy(b, part.box, sizeof b); // minimum x, y, z, then maximum x, y, z
    int32_t y = 0;
    for (int32_t corner = 0; corner < 8; corner++) {
        const ShortVector v = {b[(corner & 1) ? 3 : 0], b[(corner & 2) ? 4 : 1], b[(corner & 4) ? 5 : 2], 0};
        y = HubProject(&v, rect);
    }
    return y;
}

void HubStub() {}
