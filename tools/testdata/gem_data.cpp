// The gem mode's test data (see testdata.h, "Gem mode arena"): which entries are its arena's
// map scenes, the arena's pieces and markers, the block's own tables that the mode reads (the
// entity table of the goal, targets and lights, the four zones, the goal's collision box),
// and the heroes' models of the mode, all by game/modes/gem/gem_premap.inc.
#include <cstring>

#include "render/engine.h"
#include "game/modes/gem/gem_premap.inc"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

struct BankRow {
    int32_t model, texture;
};
constexpr BankRow Bank[] = {
#include "game/load/model_bank.inc"
};
constexpr int32_t BankCount = (int32_t)(sizeof Bank / sizeof Bank[0]);

constexpr int32_t SubRecords = 88, SubBytes = 52;
constexpr int32_t Entities = 14, EntityRow = 12;
constexpr int32_t EdgeBytes = 56;
constexpr int32_t GoalPointList = 4 + 8 + 16;

// The heroes' four start points on the diagonals, facing the centre.
constexpr TdMarker GemMarkers[] = {
    {-1000, 0, -1000, 0, 0, 0, 0, 0, {512, 0, 0}},
    {1000, 0, -1000, 0, 1, 0, 0, 0, {3584, 0, 0}},
    {-1000, 0, 1000, 0, 2, 0, 0, 0, {1536, 0, 0}},
    {1000, 0, 1000, 0, 3, 0, 0, 0, {2560, 0, 0}},
};

// Zones: 0 a square well inside the rim (where a fleeing hero may go); 1, 2 and 3 the bands
// z <= -1400, z <= 0 and z <= 1400 (the goal swings over the rim at z = +2816, so the far side
// is worth 5). An edge keeps the side where (x - ex) cos d + (z - ez) sin d >= 0.
constexpr TdZoneEdge ArenaEdges[4] = {{2400, 0, 2048}, {-2400, 0, 0}, {0, 2400, 3072}, {0, -2400, 1024}};
constexpr TdZoneEdge FiveEdge[1] = {{0, -1400, 3072}};
constexpr TdZoneEdge ThreeEdge[1] = {{0, 0, 3072}};
constexpr TdZoneEdge TwoEdge[1] = {{0, 1400, 3072}};
constexpr TdZone Zones[4] = {{ArenaEdges, 4}, {FiveEdge, 1}, {ThreeEdge, 1}, {TwoEdge, 1}};

int32_t zones_bytes()
{
    int32_t n = 4 + 4 * 4;
    for (const TdZone &z : Zones)
        n += 4 + EdgeBytes * z.count;
    return n;
}

// The goal's collision box, its six words x0, y1 (the bottom), z0, x1, y0 (the top), z1: the
// post drawn 400 square and 700 high.
constexpr CollisionBox GoalBox = {-200, 0, -200, 200, -700, 200, 0x40};

} // namespace

int32_t td_gem_variant(int32_t entry)
{
    for (int32_t v = 0; v < DinoVariantCount; v++)
        if (DinoMapEntries[v] == entry)
            return v;
    return -1;
}

int32_t td_gem_markers(TdMarker *out)
{
    int32_t n = 0;
    for (const TdMarker &m : GemMarkers)
        out[n++] = m;
    return n;
}

int32_t td_gem_pieces(int32_t crystal, TdPiece *out)
{
    int32_t n = 0;
    out[n++] = {0x1008000, 0, 0, 0, (uint16_t)(0x2000 | TdGemFloorPart), 0, 0};
    out[n++] = {0x1008000, 0, 0, DINO_GOAL_REST, DinoGoalFrame, 0, 0};
    if (crystal)
        for (int32_t k = 0; k < 3; k++) {
            const int32_t x = (k - 1) * 900;
            out[n++] = {0x1008000, x, 0, 2300, DinoTargetFrames[k], 0, 0};
            out[n++] = {0x1008000, x, -800, 2300, DinoLightFrames[k], 0, 0};
        }
    return n;
}

// Entity n (1..14) names sub-model TdGemEntityParts + n - 1 of the block.
int32_t td_gem_entity_part(int32_t entity) { return TdGemEntityParts + entity - 1; }

int32_t td_gem_extra_bytes(int32_t arena)
{
    if (arena != TdGemArena && arena != TdGemCrystalArena)
        return 0;
    return 4 + EntityRow * Entities + zones_bytes() + GoalPointList;
}

void td_gem_extra_write(uint8_t *buf, int32_t arena, int32_t at, int32_t body, int32_t back)
{
    if (!td_gem_extra_bytes(arena))
        return;
    // The entity table: each row the record's offset in this block and the back-link slot
    // that the scene's loading fills with the block's own place.
    td_rel(buf, 28, at);
    td_put32(buf, at, Entities);
    for (int32_t n = 1; n <= Entities; n++) {
        const int32_t row = at + 4 + EntityRow * (n - 1);
        td_put32(buf, row, SubRecords + SubBytes * (td_gem_entity_part(n) - 1));
        td_put32(buf, row + 4, (back + 12) - (row + 4));
        td_put32(buf, row + 8, n);
    }
    int32_t z = at + 4 + EntityRow * Entities;
    td_rel(buf, body + 20, z);
    td_put32(buf, z, 4);
    int32_t zone = z + 4 + 4 * 4;
    for (int32_t i = 0; i < 4; i++) {
        td_rel(buf, z + 4 + 4 * i, zone);
        td_put32(buf, zone, Zones[i].count);
        for (int32_t e = 0; e < Zones[i].count; e++) {
            const int32_t edge = zone + 4 + EdgeBytes * e;
            td_put32(buf, edge, Zones[i].edges[e].x);
            td_put32(buf, edge + 8, Zones[i].edges[e].z);
            td_put32(buf, edge + 28, Zones[i].edges[e].direction);
        }
        zone += 4 + EdgeBytes * Zones[i].count;
    }
    // The goal's point list: one point at its top and its box.
    const int32_t goal_rec = SubRecords + SubBytes * (td_gem_entity_part(DinoGoalFrame & 0xFFF) - 1);
    td_rel(buf, goal_rec + 44, zone);
    td_put16(buf, zone, 1);
    td_put16(buf, zone + 2, 1);
    td_put16(buf, zone + 6, GoalBox.top);
    td_put16(buf, zone + 10, 0x01);
    std::memcpy(buf + zone + 12, &GoalBox, sizeof GoalBox);
}

int td_gem_hero_character(int32_t row)
{
    for (int32_t c = 1; c <= 8; c++) {
        const int32_t e = DinoHeroModelEntries[c - 1];
        if (e > 0 && e < BankCount && Bank[e].model == row)
            return c;
    }
    return 0;
}

int32_t td_gem_sfx(TdSfxSound *out)
{
    struct Group {
        int32_t first, count, wave, key, step, volume;
    } groups[] = {
        {1700, 8, TdWaveThud, 84, 1, 40},   // the runs' footsteps, two a hero
        {1708, 4, TdWaveNoise, 90, 1, 60},  // the dash's marks by hero
        {1713, 1, TdWaveChirp, 84, 0, 120}, // a goal
        {1714, 1, TdWaveChirp, 96, 0, 120}, // a 5
        {1715, 4, TdWaveBlip, 74, 1, 100},  // the throws by hero
        {1719, 4, TdWaveThud, 70, 1, 90},   // the gems' bounces
        {1723, 4, TdWaveChirp, 72, 4, 110}, // the points: 1, 2, 3, 5
        {1727, 1, TdWaveBeep, 60, 0, 80},   // the goal's swing
        {1728, 4, TdWaveNoise, 76, 2, 90},  // knocks and gems' contacts
        {1732, 4, TdWaveNoise, 64, 2, 100}, // the dashes by hero
        {1740, 1, TdWaveThud, 60, 0, 90},   // a gem at the rim
        {1741, 1, TdWaveChirp, 88, 0, 100}, // a gem picked up
        {1742, 1, TdWaveChirp, 91, 0, 100}, // a gem appears
        {1743, 1, TdWaveBeep, 93, 0, 90},   // the targets are about to change
        {1744, 4, TdWaveThud, 62, 1, 100},  // heroes bumping
    };
    int32_t n = 0;
    for (const Group &g : groups)
        for (int32_t k = 0; k < g.count && n < TdSfxSetMax; k++)
            out[n++] = {g.first + k, g.wave, g.key + g.step * k, g.volume};
    return n;
}
