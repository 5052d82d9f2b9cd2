// The podium's scene and the heroes' podium models (see testdata.h, "Podium").
//
// The scene entry (PODIUM_SCENE_ENTRY) is a map scene in the hub rooms' form (hub.cpp): its
// model's parts (frame 0x2000 | k shows the k-th) are the stage, its back wall and side pillars,
// the three step blocks (frames 0x2009, 0x200B and 0x200C, 512, 384 and 320 high, as the steps
// lift their heroes) and the trophy (0x200A); the scene places the stage, the wall and the
// pillars, holds one object trigger (lookup row 1, the trophy) above the winner's block, and the
// camera's paths 1 and 2 (the look-at point the path's position, the eye its keys).
//
// A hero's podium model (PodiumHeroModels) is a hero figure (figures.cpp) whose animation rows
// are the four of PodiumAnimNames, in that order; each row holds as many frames as the hero's
// podium script reads from it, posed by what the script plays there: an idle stands and
// breathes, a win move hops, a lose move crouches.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/front/podium/podium.h"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

constexpr int32_t BodyBytes = 40, PlacementBytes = 160;
constexpr int32_t MarkerRow = 16, MarkerBlock = 20, BackLinkBytes = 16;
constexpr int16_t TwoSided = 2;

constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

enum Group : uint16_t { Stage, Wall, Pillar, Gold, Silver, Bronze, Cup, Groups };
constexpr uint32_t GroupColours[Groups] = {rgb(150, 30, 40),  rgb(40, 40, 90),   rgb(220, 220, 230), rgb(230, 190, 50),
                                           rgb(190, 190, 200), rgb(190, 120, 60), rgb(255, 215, 60)};

// A box of half-sizes hx, hz, height tall (from lift above the ground up), or two stacked.
struct Box {
    TdStrip strips[4];
    ShortVector verts[28];
    uint16_t colours[20];
};
void add_box(Box &b, int32_t first, int16_t hx, int16_t hz, int16_t height, int16_t lift, uint16_t group)
{
    const int16_t cx[4] = {(int16_t)-hx, hx, hx, (int16_t)-hx}, cz[4] = {(int16_t)-hz, (int16_t)-hz, hz, hz};
    const int32_t s = 2 * first, v = 14 * first, c = 10 * first;
    b.strips[s] = {1, 8};
    b.strips[s + 1] = {1, 2};
    for (int32_t k = 0; k <= 4; k++) {
        b.verts[v + 2 * k] = {cx[k % 4], (int16_t)-lift, cz[k % 4], TwoSided};
        b.verts[v + 2 * k + 1] = {cx[k % 4], (int16_t)(-lift - height), cz[k % 4], TwoSided};
    }
    const int32_t cap[4] = {0, 1, 3, 2};
    for (int32_t k = 0; k < 4; k++)
        b.verts[v + 10 + k] = {cx[cap[k]], (int16_t)(-lift - height), cz[cap[k]], TwoSided};
    for (int32_t k = 0; k < 10; k++)
        b.colours[c + k] = (uint16_t)(3 * group);
}
TdDrawPart part_of(const Box &b, int32_t boxes, int16_t hx, int16_t hz, int16_t height)
{
    const int16_t r = (int16_t)std::lround(std::sqrt((double)hx * hx + (double)hz * hz + (double)height * height / 4));
    return {10 * boxes, b.strips, 2 * boxes, b.verts, 14 * boxes,
            {(int16_t)-hx, (int16_t)-height, (int16_t)-hz, hx, 0, hz, 0, (int16_t)(-height / 2), 0, r},
            b.colours};
}

// The parts by frame (0x2000 | k shows parts[k - 1]): 1 the stage, 2 the back wall, 3 a pillar,
// 4 to 8 spare, 9 the first place's block, 10 the trophy, 11 the second's block, 12 the third's.
enum Part : int32_t { StagePart = 1, WallPart, PillarPart, FirstBlock = 9, TrophyPart, SecondBlock, ThirdBlock, Parts = 12 };
constexpr int16_t BlockHalf = 220;
constexpr int16_t StageHalfX = 2600, StageHalfZ = 1800, WallZ = 1400;
constexpr int32_t FlatDepth = 2400;

struct Shapes {
    Box boxes[Parts];
    TdDrawPart parts[Parts];
};
void make_shapes(Shapes *s)
{
    for (int32_t k = 1; k <= Parts; k++) {
        Box &b = s->boxes[k - 1];
        b = {};
        int16_t hx = 60, hz = 60, height = 60;
        uint16_t group = Pillar;
        switch (k) {
        case StagePart:
            hx = StageHalfX, hz = StageHalfZ, height = 4, group = Stage;
            break;
        case WallPart:
            hx = StageHalfX, hz = 40, height = 2200, group = Wall;
            break;
        case PillarPart:
            hx = 90, hz = 90, height = 1600;
            break;
        case FirstBlock:
            hx = hz = BlockHalf, height = (int16_t)PodiumHeroX[4], group = Gold;
            break;
        case SecondBlock:
            hx = hz = BlockHalf, height = (int16_t)PodiumHeroX[3], group = Silver;
            break;
        case ThirdBlock:
            hx = hz = BlockHalf, height = (int16_t)PodiumHeroX[2], group = Bronze;
            break;
        case TrophyPart: // a foot and the cup on it
            add_box(b, 0, 110, 110, 60, 0, Gold);
            add_box(b, 1, 80, 80, 220, 60, Cup);
            s->parts[k - 1] = part_of(b, 2, 110, 110, 280);
            continue;
        default:
            break;
        }
        add_box(b, 0, hx, hz, height, 0, group);
        s->parts[k - 1] = part_of(b, 1, hx, hz, height);
    }
}

// Path 1 sweeps the eye round the front of the stage toward the steps; path 2 comes in closer
// on the winner and the trophy. Each flight lasts 60 steps (32 path frames a step).
constexpr int32_t FlightFrames = 1920;
// The view's centre lies low on the screen (the podium camera puts it at line 350 of 480) and
// the score panel rises over the picture's lower third: the look-at points are near the floor
// so that the heroes on their steps and the trophy over them stand above the panel.
constexpr int32_t LookFirst[4] = {0, -200, 0, 0}, LookSecond[4] = {0, -150, 0, 0};
constexpr TdKey3 FirstKeys[3] = {{-2600, -1500, -2300, 0, 0}, {0, -1200, -3200, FlightFrames / 2, 0},
                                 {1300, -1000, -3000, FlightFrames, 1}};
constexpr TdKey3 SecondKeys[2] = {{900, -1000, -3300, 0, 0}, {0, -900, -3000, FlightFrames, 1}};

// The trophy's trigger hangs over the winner's block.
constexpr int32_t TrophyY = -1250;

int32_t write_scene(uint8_t *buf)
{
    static Shapes shapes;
    make_shapes(&shapes);
    uint32_t colours[3 * Groups + 1] = {};
    for (int32_t i = 0; i < 3 * Groups; i++)
        colours[i] = GroupColours[i / 3];
    int32_t at = (td_draw_parts_layout_coloured(buf, 0, shapes.parts, Parts, colours, 3 * Groups + 1) + 3) & ~3;
    const int32_t header = at, body = header + 8, rows = body + BodyBytes;
    td_rel(buf, 0x18, header);
    td_rel(buf, header + 4, body);

    const TdPiece pieces[] = {
        {0x1008000, 0, 0, 0, (uint16_t)(0x2000 | StagePart), 0, FlatDepth},
        {0x1008000, 0, 0, WallZ, (uint16_t)(0x2000 | WallPart), 0, FlatDepth},
        {0x1008000, -2200, 0, WallZ - 200, (uint16_t)(0x2000 | PillarPart), 0, 0},
        {0x1008000, 2200, 0, WallZ - 200, (uint16_t)(0x2000 | PillarPart), 0, 0},
        {0x1008000, -1500, 0, WallZ - 200, (uint16_t)(0x2000 | PillarPart), 0, 0},
        {0x1008000, 1500, 0, WallZ - 200, (uint16_t)(0x2000 | PillarPart), 0, 0},
    };
    const int32_t np = (int32_t)(sizeof pieces / sizeof pieces[0]);
    td_put32(buf, body + 28, np);
    td_rel(buf, body + 32, rows);
    for (int32_t i = 0; i < np; i++)
        td_put_placement(buf, rows + PlacementBytes * i, pieces[i]);
    // A night-blue background behind the stage.
    for (int32_t c = 0; c < 3; c++)
        buf[body + 36 + c] = (uint8_t)(rgb(14, 16, 44) >> 8 * c);
    buf[body + 39] = 1;

    // The trophy's trigger.
    const int32_t list = rows + PlacementBytes * np;
    td_rel(buf, body + 16, list);
    const TdMarker trophy = {0, TrophyY, 0, 0, -1, 1, 0, 0, {0, 0, 0}};
    td_put32(buf, list, 1);
    td_put_marker(buf, list + 4, list + 4 + MarkerRow, trophy);

    const int32_t table = list + 4 + MarkerRow + MarkerBlock;
    td_rel(buf, body + 12, table);
    td_put32(buf, table, 2);
    int32_t p = table + 4 + 4 * 2;
    td_rel(buf, table + 4, p);
    p = td_hub_path_write(buf, p, 1, LookFirst, FirstKeys, 3);
    td_rel(buf, table + 8, p);
    p = td_hub_path_write(buf, p, 2, LookSecond, SecondKeys, 2);

    // No map entities.
    const int32_t entities = p, back = entities + 4;
    td_rel(buf, 28, entities);
    td_put32(buf, entities, 0);
    td_rel(buf, 0x3C, back);
    return back + BackLinkBytes;
}

constexpr int32_t Scratch = 1 << 16;

// What the hero's script reads from each animation row: the frames it reaches and, per frame,
// what it plays there (0 not read, 1 an idle, 2 the win move, 3 the lose move).
struct RowUse {
    uint8_t kind[4][128];
    int32_t frames[4];
};
RowUse row_use(int32_t character)
{
    RowUse u{};
    const ScriptInit *s = character >= 1 && character <= 8 ? PodiumHeroScripts[character] : nullptr;
    for (int32_t link = 0; s && s->labels && link < 8; link++) {
        const uint16_t *c = link == 2 || link == 3 || link == 6 || link == 7 ? nullptr : s->labels[link].list;
        const uint8_t kind = link == 1 ? 2 : link == 5 ? 3 : 1;
        for (int32_t i = 1; c && c[i] != 0x8000 && c[i] != 0x8001; i += 3) {
            const int32_t n = c[i + 1], step = c[i] == 0x8012 ? -1 : 1;
            for (int32_t k = 0; k < n; k++) {
                const int32_t f = c[i + 2] + step * k, row = (f >> 7) & 3, frame = f & 0x7F;
                if (!u.kind[row][frame])
                    u.kind[row][frame] = kind;
                if (frame + 1 > u.frames[row])
                    u.frames[row] = frame + 1;
            }
        }
    }
    // A row no move reads still holds a few frames.
    for (int32_t &n : u.frames)
        n = n < 8 ? 8 : n + (n & 1); // an even count: the chunk's pose table starts on a halfword
    return u;
}

} // namespace

int td_podium_hero_character(int32_t row)
{
    for (int32_t c = 1; c <= 8; c++) {
        const int32_t e = PodiumHeroModels[c];
        if (e > 0 && e < TdModelBankCount && TdModelBank[e].model == row)
            return c;
    }
    return 0;
}

int32_t td_podium_anim_frames(int32_t row, int32_t anim)
{
    const int32_t c = td_podium_hero_character(row);
    return c && anim >= 0 && anim < 4 ? row_use(c).frames[anim] : 0;
}

int32_t td_podium_pose_anim(int32_t row, int32_t anim)
{
    const int32_t c = td_podium_hero_character(row);
    return c ? TdPodiumPoseBase + 4 * (c - 1) + (anim & 3) : anim;
}

int32_t td_podium_pose(int32_t pose_anim, int32_t frame)
{
    const int32_t c = (pose_anim - TdPodiumPoseBase) / 4 + 1, row = (pose_anim - TdPodiumPoseBase) & 3;
    const uint8_t kind = c >= 1 && c <= 8 && frame >= 0 && frame < 128 ? row_use(c).kind[row][frame] : 0;
    switch (kind) {
    case 2: // the win move: hops for joy
        return frame % 6 < 3 ? 1 : 0;
    case 3: // the lose move: hangs its head
        return 2;
    default: // an idle: stands and breathes
        return frame % 16 < 12 ? 0 : 2;
    }
}

int32_t td_podium_entry_of_row(int32_t row)
{
    return TdModelBank[PODIUM_SCENE_ENTRY].model == row ? PODIUM_SCENE_ENTRY : 0;
}

int32_t td_podium_model_bytes(int32_t entry)
{
    if (entry != PODIUM_SCENE_ENTRY)
        return 0;
    uint8_t *buf = (uint8_t *)calloc(Scratch, 1);
    if (!buf)
        return 0;
    const int32_t n = write_scene(buf);
    free(buf);
    return n;
}

int32_t td_podium_model_write(uint8_t *buf, int32_t room, int32_t entry)
{
    const int32_t need = td_podium_model_bytes(entry);
    if (need <= 0 || room < need)
        return 0;
    memset(buf, 0, (size_t)room);
    return write_scene(buf) == need ? need : 0;
}
