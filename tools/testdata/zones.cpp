// Made-up map scenes whose scene body carries a zone list.
//
// A zone map block, as td_zone_map_write lays it (byte offsets, self-relative words):
//   0..87       the model header: word 0x18 leads to the scene header table, the rest 0
//   88          the scene header table: i32 0, then the word leading to the scene body
//   96          the scene body (40 bytes): word 20 leads to the zone list, the rest 0
//   136         the zone list: i32 count, then count words each leading to its zone
//   then        the zones in order: i32 edge count, then the 56-byte edges {i32 x at 0, i32 z
//               at 8, i32 direction at 28, the rest 0}
#include <cstring>

#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

constexpr int32_t SceneTable = 88;
constexpr int32_t SceneBody = 96;
constexpr int32_t BodyZones = 20;
constexpr int32_t EdgeBytes = 56;


} // namespace

int32_t td_zone_map_bytes(const TdZone *zones, int32_t count)
{
    int32_t bytes = TdZoneList + 4 + 4 * count;
    for (int32_t i = 0; i < count; i++)
        bytes += 4 + EdgeBytes * zones[i].count;
    return bytes;
}

int32_t td_zone_map_write(uint8_t *buf, int32_t room, const TdZone *zones, int32_t count)
{
    const int32_t need = td_zone_map_bytes(zones, count);
    if (count < 0 || room < need)
        return 0;
    memset(buf, 0, (size_t)room);
    td_rel(buf, 0x18, SceneTable);
    td_rel(buf, SceneTable + 4, SceneBody);
    td_rel(buf, SceneBody + BodyZones, TdZoneList);
    td_put32(buf, TdZoneList, count);
    int32_t at = TdZoneList + 4 + 4 * count;
    for (int32_t i = 0; i < count; i++) {
        td_rel(buf, TdZoneList + 4 + 4 * i, at);
        td_put32(buf, at, zones[i].count);
        for (int32_t e = 0; e < zones[i].count; e++) {
            const int32_t edge = at + 4 + EdgeBytes * e;
            td_put32(buf, edge, zones[i].edges[e].x);
            td_put32(buf, edge + 8, zones[i].edges[e].z);
            td_put32(buf, edge + 28, zones[i].edges[e].direction);
        }
        at += 4 + EdgeBytes * zones[i].count;
    }
    return need;
}
