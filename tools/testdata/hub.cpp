// The hub's map scenes and award models (see testdata.h, "Hub scenes"): the model file of each
// warp room's and demo hub's map entry (game/front/hub/hub_premap.inc) holds a room whose ring, lanes
// and gateways follow the room's items in the warp rooms' table (game/level/levelexit.cpp); the
// award entry holds boxes and the scripts the hub plays.
//
// A scene block (byte offsets, self-relative words), as the arenas' (arenas.cpp):
//   0..87       the model header; word 0x18 to the scene header table, 0x3C to the back-link
//   88          HubParts sub-model records (frame 0x2000 | k is part k - 1), their data and the
//               model's tables
//   then        the scene header table {i32 0, word to the body}, the 40-byte body (word 12 to
//               the paths table, 16 to an empty marker list, placement count 28, word 32 to
//               the rows, background at 36..39), the placements, the marker list, the paths
//               table {count, words to each path}, the paths, the entity table (word 28: one
//               row, the sign, whose slot is the back-link block's), the 16-byte back-link block
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/front/hub/hub_premap.inc"
#include "game/level/levelexit.h"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

constexpr int32_t SubRecords = 88, SubBytes = 52, BodyBytes = 40, PlacementBytes = 160;
constexpr int32_t PathBytes = 76 + 28 * 2, BackLinkBytes = 16;
constexpr int16_t TwoSided = 2;

constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

// Colour groups (a face of colour word 3 g takes entries 3 g to 3 g + 2).
enum Group : uint16_t { Floor, Ring, Lane, Door, Save, Warp, Sign, Walker0, Walker1, Walker2, Groups };
constexpr uint32_t GroupColours[Groups] = {rgb(40, 44, 70),  rgb(220, 190, 80), rgb(120, 120, 150), rgb(200, 50, 50),
                                           rgb(50, 190, 80), rgb(150, 70, 210), rgb(240, 240, 240), rgb(80, 200, 220),
                                           rgb(230, 120, 40), rgb(200, 200, 60)};

// The ring: 24 segments between the inner and outer edge as one strip, a little above the
// floor (y negative is up).
constexpr int32_t Segments = 24;
struct RingShape {
    TdStrip strips[1];
    ShortVector verts[2 * Segments + 2];
    uint16_t colours[2 * Segments];
};

struct Box {
    TdStrip strips[2];
    ShortVector verts[14];
    uint16_t colours[10];
};
Box make_box(int16_t half, int16_t height, uint16_t group, int16_t lift = 0)
{
    Box b{};
    const int16_t cx[4] = {(int16_t)-half, half, half, (int16_t)-half}, cz[4] = {(int16_t)-half, (int16_t)-half, half, half};
    b.strips[0] = {1, 8};
    b.strips[1] = {1, 2};
    for (int32_t c = 0; c <= 4; c++) {
        b.verts[2 * c] = {cx[c % 4], (int16_t)-lift, cz[c % 4], TwoSided};
        b.verts[2 * c + 1] = {cx[c % 4], (int16_t)(-lift - height), cz[c % 4], TwoSided};
    }
    const int32_t cap[4] = {0, 1, 3, 2};
    for (int32_t k = 0; k < 4; k++)
        b.verts[10 + k] = {cx[cap[k]], (int16_t)(-lift - height), cz[cap[k]], TwoSided};
    for (uint16_t &c : b.colours)
        c = (uint16_t)(3 * group);
    return b;
}
TdDrawPart box_part(const Box &b, int16_t half, int16_t height, int16_t lift = 0)
{
    return {10, b.strips, 2, b.verts, 14,
            {(int16_t)-half, (int16_t)(-lift - height), (int16_t)-half, half, (int16_t)-lift, half, 0,
             (int16_t)(-lift - height / 2), 0, (int16_t)(half * 3 / 2 + height / 2)},
            b.colours};
}

// The parts: 1 the floor, 2 the ring, 3 a lane pad, 4 a level door's post, 5 the save point's,
// 6 the warp gateway's, 7 a sign.
constexpr int16_t SignLift = 330, SignBeyond = 800, FlatDepth = 2400;
constexpr uint16_t SignEntity = 0x5001; // the signs are the scene's map entity 1
constexpr int32_t EntityRowBytes = 12;
enum Part : uint16_t { FloorPart = 1, RingPart, LanePart, DoorPart, SavePart, WarpPart, SignPart };
// 8 up to HubParts: small figures, of which 14 (0x200E) is the crystal flash and 24 to 42
// (0x2018 to 0x202A) the walkers' frames (three colours by the walker's kind).
constexpr int32_t HubParts = 42, CrystalPart = 14, FirstWalkerPart = 24;

struct Shapes {
    RingShape ring;
    Box floor, lane, door, save, warp, sign;
    Box figures[HubParts];
    TdDrawPart parts[HubParts];
};
void make_shapes(Shapes *s)
{
    RingShape &r = s->ring;
    r.strips[0] = {1, (uint8_t)(2 * Segments)};
    for (int32_t k = 0; k <= Segments; k++) {
        const double a = 2 * M_PI * k / Segments;
        const int32_t radii[2] = {TdHubInner, TdHubOuter};
        for (int32_t j = 0; j < 2; j++)
            r.verts[2 * k + j] = {(int16_t)std::lround(radii[j] * std::sin(a)), -4,
                                  (int16_t)std::lround(radii[j] * std::cos(a)), TwoSided};
    }
    for (uint16_t &c : r.colours)
        c = 3 * Ring;
    s->floor = make_box(2400, 2, Floor);
    s->lane = make_box(140, 6, Lane);
    s->door = make_box(110, 560, Door);
    s->save = make_box(110, 560, Save);
    s->warp = make_box(110, 560, Warp);
    // The sign's piece stands on the floor SignBeyond past the door (the hub bobs its height
    // round 0); its box hangs SignLift above. The hub draws a sign 184 keys nearer than it
    // stands (fixed depth -368) and a triangle whose key comes out below 0 is dropped before
    // the sign's own key takes over: every corner must stay some 1500 from the eye, so the
    // sign hangs well beyond the door that the camera, 1400 away, looks at.
    s->sign = make_box(180, 120, Sign, SignLift);
    s->parts[FloorPart - 1] = box_part(s->floor, 2400, 2);
    s->parts[RingPart - 1] = {2 * Segments, r.strips, 1, r.verts, 2 * Segments + 2,
                              {-TdHubOuter, -4, -TdHubOuter, TdHubOuter, -4, TdHubOuter, 0, -4, 0,
                               (int16_t)(TdHubOuter * 3 / 2)},
                              r.colours};
    s->parts[LanePart - 1] = box_part(s->lane, 140, 6);
    s->parts[DoorPart - 1] = box_part(s->door, 110, 560);
    s->parts[SavePart - 1] = box_part(s->save, 110, 560);
    s->parts[WarpPart - 1] = box_part(s->warp, 110, 560);
    s->parts[SignPart - 1] = box_part(s->sign, 180, 120, SignLift);
    for (int32_t k = SignPart + 1; k <= HubParts; k++) {
        const bool walker = k >= FirstWalkerPart;
        const int16_t half = walker ? 50 : 40, height = walker ? 220 : 80;
        const int32_t kind = k < 0x1F ? 0 : k < 0x25 ? 1 : 2;
        s->figures[k - 1] = make_box(half, height, walker ? (uint16_t)(Walker0 + kind) : (uint16_t)Sign);
        s->parts[k - 1] = box_part(s->figures[k - 1], half, height);
    }
}

// The room row of a map entry, -1 for none.
int32_t room_of_entry(int32_t entry)
{
    for (int32_t r = 0; r < 5; r++)
        if (HubRoomEntries[r] == entry)
            return r;
    for (int32_t d = 0; d < 2; d++)
        if (HubDemoEntries[d] == entry)
            return 8 + d;
    return -1;
}

int32_t ring_x(int32_t radius, int32_t angle) { return (int32_t)std::lround(radius * std::sin(2 * M_PI * angle / 4096)); }
int32_t ring_z(int32_t radius, int32_t angle) { return (int32_t)std::lround(radius * std::cos(2 * M_PI * angle / 4096)); }


// The second warp room's walkers (paths 200 to 202) and crystal holders (203, 204), beyond the
// doors: 200 pauses at its middle key (code 1 in the flags' high half), 201 turns at its
// middle key (code 2), 202 walks end to end; each track ends at a held key.
struct WalkerPath {
    int32_t id;
    TdKey3 keys[3];
    int32_t count;
};
constexpr WalkerPath WalkerPaths[] = {
    {200, {{-1500, 0, 2300, 0, 0}, {0, 0, 2300, 300, 0x10000}, {1500, 0, 2300, 600, 1}}, 3},
    {201, {{2300, 0, -1500, 0, 0}, {2300, 0, 0, 240, 0x20000}, {2300, 0, 1500, 480, 1}}, 3},
    {202, {{-2300, 0, -1500, 0, 0}, {-2300, 0, 1500, 360, 1}}, 2},
    {203, {{-1700, -400, -1700, 0, 0}, {-1700, -400, -1700, 30, 1}}, 2},
    {204, {{1700, -400, -1700, 0, 0}, {1700, -400, -1700, 30, 1}}, 2},
};
constexpr int32_t WalkerPathCount = 5;
bool has_walkers(int32_t room) { return room == 1; }

// Writes the room's scene into buf (room enough assumed); the bytes used.
int32_t write_scene(uint8_t *buf, int32_t room)
{
    static Shapes shapes;
    make_shapes(&shapes);
    uint32_t colours[3 * Groups + 1] = {};
    for (int32_t i = 0; i < 3 * Groups; i++)
        colours[i] = GroupColours[i / 3];
    int32_t at = (td_draw_parts_layout_coloured(buf, 0, shapes.parts, HubParts, colours, 3 * Groups + 1) + 3) & ~3;
    const int32_t header = at, body = header + 8, rows = body + BodyBytes;
    td_rel(buf, 0x18, header);
    td_rel(buf, header + 4, body);

    // The pieces: the floor and the ring, then per gateway of the room its pad, post and sign.
    TdPiece pieces[2 + 3 * 12 + 1];
    int32_t np = 0;
    // The floor and the ring are drawn behind what stands on them: their triangles are large,
    // and one near the eye would sort in front of the hero.
    pieces[np++] = {0x1008000, 0, 0, 0, (uint16_t)(0x2000 | FloorPart), 0, FlatDepth + 200};
    pieces[np++] = {0x1008000, 0, 0, 0, (uint16_t)(0x2000 | RingPart), 0, FlatDepth};
    uint8_t tags[2 + 3 * 12 + 1][2] = {};
    for (const WarpRoomItem *item = WarpRooms[room].gateways; item && item->id; item++) {
        const int32_t n = item->id;
        if (n < 1 || n > 12)
            continue;
        const int32_t a = td_hub_gateway_angle(n), mid = (TdHubLaneStart + TdHubDoor) / 2;
        const uint16_t post = item->kind == 4 ? SavePart : item->kind == 5 ? WarpPart : DoorPart;
        tags[np][0] = 2, tags[np][1] = (uint8_t)n;
        pieces[np++] = {0x1008000, ring_x(mid, a), 0, ring_z(mid, a), (uint16_t)(0x2000 | LanePart), 0, FlatDepth};
        tags[np][0] = 1, tags[np][1] = (uint8_t)n;
        pieces[np++] = {0x1008000, ring_x(TdHubDoor + 150, a), 0, ring_z(TdHubDoor + 150, a),
                        (uint16_t)(0x2000 | post), 0, 0};
        tags[np][0] = 4, tags[np][1] = (uint8_t)n;
        pieces[np++] = {0x1008000, ring_x(TdHubDoor + SignBeyond, a), 0, ring_z(TdHubDoor + SignBeyond, a), SignEntity, 0, 0};
    }
    // The picture beside the warp gateway (tag byte 1 is 20): the hub shows the chosen room's
    // door id on it (0x200E to 0x2017, small figures here).
    for (const WarpRoomItem *item = WarpRooms[room].gateways; item && item->id; item++)
        if (item->kind == 5 && item->id <= 12) {
            const int32_t a = td_hub_gateway_angle(item->id) + 60;
            tags[np][0] = 3, tags[np][1] = 20;
            pieces[np++] = {0x1008000, ring_x(TdHubDoor, a), 0, ring_z(TdHubDoor, a), (uint16_t)(0x2000 | (SignPart + 1)), 0, 0};
        }
    td_put32(buf, body + 28, np);
    td_rel(buf, body + 32, rows);
    for (int32_t i = 0; i < np; i++) {
        const int32_t q = rows + PlacementBytes * i;
        td_put_placement(buf, q, pieces[i]);
        buf[q + 0x74] = tags[i][0];
        buf[q + 0x75] = tags[i][1];
    }
    for (int32_t c = 0; c < 3; c++)
        buf[body + 36 + c] = (uint8_t)(rgb(16, 16, 32) >> 8 * c);
    buf[body + 39] = 1;

    const int32_t list = rows + PlacementBytes * np;
    td_rel(buf, body + 16, list);
    td_put32(buf, list, 0);
    const int32_t table = list + 4, paths = 2 + 12 + (has_walkers(room) ? WalkerPathCount : 0);
    td_rel(buf, body + 12, table);
    td_put32(buf, table, paths);
    int32_t p = table + 4 + 4 * paths;
    // Path 1: the camera's pitch (about 30 degrees down), height and distance (its first key's
    // frame word); path 2: the room's middle, the ring's edges in its keys' frame words.
    const int32_t cam_pos[4] = {0, 0, 0, 0}, middle[4] = {0, 0, 0, 0};
    const TdKey3 cam_keys[2] = {{0, -800, 0, TdHubCameraDistance, 0}, {0, -800, 0, TdHubCameraDistance, 1}};
    const TdKey3 ring_keys[2] = {{0, 0, 0, TdHubInner, 0}, {0, 0, 0, TdHubOuter, 1}};
    const int32_t ids[2] = {1, 2};
    for (int32_t i = 0; i < 2; i++) {
        td_rel(buf, table + 4 + 4 * i, p);
        td_hub_path_write(buf, p, ids[i], i ? middle : cam_pos, i ? ring_keys : cam_keys);
        p += PathBytes;
    }
    // Paths 101 to 112: each lane's start on its bearing, its first key at the door.
    for (int32_t n = 1; n <= 12; n++) {
        const int32_t a = td_hub_gateway_angle(n);
        const int32_t pos[4] = {ring_x(TdHubLaneStart, a), 0, ring_z(TdHubLaneStart, a), 0};
        const TdKey3 keys[2] = {{ring_x(TdHubDoor, a), 0, ring_z(TdHubDoor, a), 0, 0},
                                {ring_x(TdHubDoor, a), 0, ring_z(TdHubDoor, a), 30, 1}};
        td_rel(buf, table + 4 + 4 * (1 + n), p);
        td_hub_path_write(buf, p, 100 + n, pos, keys);
        p += PathBytes;
    }
    for (int32_t w = 0; has_walkers(room) && w < WalkerPathCount; w++) {
        const WalkerPath &wp = WalkerPaths[w];
        const int32_t pos[4] = {wp.keys[0].x, wp.keys[0].y, wp.keys[0].z, 0};
        td_rel(buf, table + 4 + 4 * (14 + w), p);
        p = td_hub_path_write(buf, p, wp.id, pos, wp.keys, wp.count);
    }
    // The entity table (word 28): entity 1, the sign, is the sign part's record of this block,
    // reached through the back-link block's slot; its value word (a streamed animation) 0.
    const int32_t entities = p, back = entities + 4 + EntityRowBytes;
    td_rel(buf, 28, entities);
    td_put32(buf, entities, 1);
    td_put32(buf, entities + 4, SubRecords + SubBytes * (SignPart - 1));
    td_rel(buf, entities + 8, back + 12);
    td_put32(buf, entities + 12, 0);
    td_rel(buf, 0x3C, back);
    return back + BackLinkBytes;
}

// The award models' entry: AwardParts boxes (frame 0x2000 | k is part k - 1), of which the
// shadow (0x2020) is a flat dark square and the spark heads (0x2021 to 0x2027) small bright
// cubes, then AwardScripts timed scripts, each one fade track (the strip's icons play 0 to 8,
// the door flash 9).
constexpr int32_t AwardParts = 0x27, AwardScripts = 10, ShadowPart = 0x20;
enum AwardGroup : uint16_t { AwardGold, AwardShadow, AwardSpark, AwardGroups };
constexpr uint32_t AwardColours[AwardGroups] = {rgb(240, 200, 60), rgb(20, 20, 20), rgb(255, 250, 220)};

struct AwardShapes {
    Box boxes[AwardParts];
    TdDrawPart parts[AwardParts];
    TdTrack tracks[AwardScripts];
    TdScript scripts[AwardScripts];
};
void make_award(AwardShapes *a)
{
    for (int32_t k = 1; k <= AwardParts; k++) {
        const bool shadow = k == ShadowPart, spark = k > ShadowPart;
        const int16_t half = shadow ? 140 : spark ? 40 : 60, height = shadow ? 2 : spark ? 80 : 120;
        a->boxes[k - 1] = make_box(half, height, shadow ? AwardShadow : spark ? AwardSpark : AwardGold);
        a->parts[k - 1] = box_part(a->boxes[k - 1], half, height);
    }
    for (int32_t s = 0; s < AwardScripts; s++) {
        const int32_t end = td_scene_script_end(s);
        a->tracks[s] = {};
        a->tracks[s].type = 4;
        a->tracks[s].last = end - 1;
        a->tracks[s].end = end;
        a->scripts[s] = {0, end, 0, &a->tracks[s], 1};
    }
}

int32_t write_award(uint8_t *buf)
{
    static AwardShapes a;
    make_award(&a);
    uint32_t colours[3 * AwardGroups + 1] = {};
    for (int32_t i = 0; i < 3 * AwardGroups; i++)
        colours[i] = AwardColours[i / 3];
    const int32_t at = td_draw_parts_layout_coloured(buf, 0, a.parts, AwardParts, colours, 3 * AwardGroups + 1);
    return td_script_table_write(buf, (at + 3) & ~3, a.scripts, AwardScripts);
}

constexpr int32_t Scratch = 1 << 17;

int32_t write_entry(uint8_t *buf, int32_t entry)
{
    return entry == HubAwardEntry ? write_award(buf) : write_scene(buf, room_of_entry(entry));
}

bool hub_entry(int32_t entry) { return entry == HubAwardEntry || room_of_entry(entry) >= 0; }

} // namespace

int32_t td_hub_path_write(uint8_t *buf, int32_t at, int32_t id, const int32_t pos[4], const TdKey3 *keys, int32_t n)
{
    td_put32(buf, at + 4, keys[n - 1].frame);
    td_put32(buf, at + 12, id);
    for (int32_t i = 0; i < 4; i++)
        td_put32(buf, at + 48 + 4 * i, pos[i]);
    for (int32_t k = 0; k < n; k++) {
        const int32_t q = at + 76 + 28 * k;
        td_put32(buf, q, keys[k].x);
        td_put32(buf, q + 4, keys[k].y);
        td_put32(buf, q + 8, keys[k].z);
        td_put32(buf, q + 12, keys[k].frame);
        td_put32(buf, q + 20, keys[k].hold == 1 ? 0x2000 : keys[k].hold);
    }
    return at + 76 + 28 * n;
}

int32_t td_hub_gateway_angle(int32_t n) { return ((n - 1) * 4096 / 12 + 170) & 4095; }

int32_t td_hub_entry_of_row(int32_t row)
{
    for (int32_t e = 1; e < TdModelBankCount; e++)
        if (TdModelBank[e].model == row && hub_entry(e))
            return e;
    return 0;
}

int32_t td_hub_model_bytes(int32_t entry)
{
    if (!hub_entry(entry))
        return 0;
    uint8_t *buf = (uint8_t *)calloc(Scratch, 1);
    if (!buf)
        return 0;
    const int32_t n = write_entry(buf, entry);
    free(buf);
    return n;
}

int32_t td_hub_model_write(uint8_t *buf, int32_t room, int32_t entry)
{
    const int32_t need = td_hub_model_bytes(entry);
    if (need <= 0 || room < need)
        return 0;
    memset(buf, 0, (size_t)room);
    return write_entry(buf, entry) == need ? need : 0;
}
