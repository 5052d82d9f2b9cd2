// The current map scene's body and the lists it leads to.
#include "game/objects/mapbody.h"

#include "game/load/dbase.h"
#include "render/layer/mapscene.h"

enum : uint32_t {
    MAP_SCENE_TABLE = 0x18, // model header word: self-relative offset of the scene header table
    SCENE_TABLE_BODY = 4,   // table word: self-relative offset of the scene body
    SCENE_BODY_BYTES = 40,
};

uint8_t *map_body_list(BlockSpan *span, uint32_t word)
{
    if (!MapScene || !MapScene->entry || !MapScene->entry->model || word > SCENE_BODY_BYTES - 4)
        return nullptr;
    *span = block_span(MapScene->entry->model);
    const uint8_t *table = span_follow(span, span->base + MAP_SCENE_TABLE, SCENE_TABLE_BODY + 4, 4);
    const uint8_t *body = table ? span_follow(span, table + SCENE_TABLE_BODY, SCENE_BODY_BYTES, 4) : nullptr;
    return body ? span_follow(span, body + word, 4, 4) : nullptr;
}
