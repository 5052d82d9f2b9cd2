// The screen rectangle of a map entity when there is no entity to project: it stays empty.
#include <gtest/gtest.h>

#include <cstring>

#include "game/core/mal.h"
#include "game/front/entityrect.h"
#include "game/load/dbase.h"
#include "game/objects/nas.h"
#include "render/layer/subobject.h"

namespace {

TEST(EntityRect, NoEntityLeavesTheRectangleEmpty)
{
    // A heap block of zeros that holds no map model: the lookup finds no entity in it.
    mal_init(&MainHeap, HeapArena + (1 << 20), 1 << 16);
    uint8_t *owner = (uint8_t *)mal_alloc(64, &MainHeap);
    ASSERT_NE(owner, nullptr);
    memset(owner, 0, 64);
    DbaseEntry entry;
    memset(&entry, 0, sizeof entry);
    struct Case {
        const char *what;
        bool sub, model, loaded;
        uint16_t frame;
    };
    const Case cases[] = {
        {"no sub-object", false, false, false, 0x5001},
        {"no model entry", true, false, false, 0x5001},
        {"the entry not loaded", true, true, false, 0x5001},
        {"a block without entities", true, true, true, 0x5001},
        {"entity 0 of none", true, true, true, 0x5000},
    };
    for (const Case &c : cases) {
        SubObject sub = SubEngineTemplate;
        sub.frame = c.frame;
        entry.model = c.loaded ? owner : nullptr;
        sub.model = c.model ? &entry : nullptr;
        ScreenBox rect = {1, 2, 3, 4};
        EXPECT_EQ(HubProjectObj(c.sub ? &sub : nullptr, &rect), 0) << c.what;
        EXPECT_EQ(rect.x0, 32767) << c.what;
        EXPECT_EQ(rect.y0, 32767) << c.what;
        EXPECT_EQ(rect.x1, -32768) << c.what;
        EXPECT_EQ(rect.y1, -32768) << c.what;
    }
}

} // namespace
