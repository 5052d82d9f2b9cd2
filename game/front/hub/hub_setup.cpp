// The hub's entries in the arena definitions (warp rooms, demo hubs and the podium): its
// pre-load record with the level records by variant, and its primitive pool sizes. The set-up
// (HUBSetUp) is the hub level's own (hub.cpp).
#include "game/front/hub/hub_premap.inc"
#include "game/front/frontscreens.h"
#include "game/level/arenadefs.h"

static constexpr LevelRecordRow hub_record(int32_t r)
{
    return {HubMapEntries[r], HubCameraModes[r], nullptr, nullptr};
}
static constexpr LevelRecordRow HubWorldInfo[HubRecordCount] = {
    hub_record(0),  hub_record(1),  hub_record(2),  hub_record(3),  hub_record(4),  hub_record(5),
    hub_record(6),  hub_record(7),  hub_record(8),  hub_record(9),  hub_record(10), hub_record(11),
    hub_record(12), hub_record(13), hub_record(14), hub_record(15),
};

static constexpr TriggerTypeTable HubLUP = {HubLUPtab, HubLUPCount};

const PreLoadRecord HUB_PREMAP = {HubPreLoadDB, HubWorldInfo, &HubLUP, HubRecordCount};
const PrimCounts hub_shell_info = {HubPoolSizes[0], HubPoolSizes[1], HubPoolSizes[2]};
