// A drawable model, a mesh animation row with its chunk, and a map scene with pieces and paths
// (see testdata.h, "Drawable models").
#include <cstring>

#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

constexpr int32_t Subs = 0x58;       // sub-model records, 52 bytes each
constexpr int32_t SubBytes = 52;

// Sub-model record k's strips, uv indices, texture words, colour words, box and vertices,
// written from at; returns the byte after them.
int32_t write_part(uint8_t *buf, int32_t rec, int32_t at, const TdDrawPart &p)
{
    td_put16(buf, rec + 8, p.faces);
    // Strip list.
    td_rel(buf, rec + 0x14, at);
    for (int32_t s = 0; s < p.strip_count; s++) {
        buf[at++] = p.strips[s].flags;
        buf[at++] = p.strips[s].count;
    }
    buf[at++] = 0xFF; // the end mark, 0xFFFF
    buf[at++] = 0xFF;
    at = (at + 3) & ~3;
    // Per-face uv indices, texture words and colour words.
    td_rel(buf, rec + 0x18, at);
    for (int32_t f = 0; f < p.faces; f++)
        td_put16(buf, at + 2 * f, p.textures ? 0 : 3 * f);
    at += (2 * p.faces + 3) & ~3;
    td_rel(buf, rec + 0x1C, at);
    td_put16(buf, at, 0);
    for (int32_t f = 0; p.textures && f < p.faces; f++)
        td_put16(buf, at + 2 * f, p.textures[f]);
    at += p.textures ? (2 * p.faces + 3) & ~3 : 4;
    td_rel(buf, rec + 0x20, at);
    for (int32_t f = 0; f < p.faces; f++)
        td_put16(buf, at + 2 * f, p.colours ? p.colours[f] : 3 * f);
    at += (2 * p.faces + 3) & ~3;
    return td_draw_geometry_write(buf, rec, at, p.box, p.verts, p.vert_count);
}

// A model header with the parts as sub-models 1 up; the tables after them (the colour table
// given, or 16 grey shades). Returns the end.
int32_t write_model(uint8_t *buf, int32_t at, const TdDrawPart *parts, int32_t count, const uint32_t *colours = nullptr,
                    int32_t colour_count = 16)
{
    td_put32(buf, 0, 0x4C444F4D);
    td_put32(buf, 0x54, count);
    at = at > Subs + SubBytes * count ? at : Subs + SubBytes * count;
    for (int32_t k = 0; k < count; k++)
        at = write_part(buf, Subs + SubBytes * k, at, parts[k]);
    // Colour table, uv table, an empty shared position table.
    td_rel(buf, 0x20, at);
    for (int32_t i = 0; i < colour_count; i++)
        td_put32(buf, at + 4 * i, (int32_t)(colours ? colours[i] : 0x101010 * (uint32_t)i));
    at += 4 * colour_count;
    td_rel(buf, 0x24, at);
    for (int32_t i = 0; i < 16; i++)
        td_put16(buf, at + 2 * i, i | i << 8);
    at += 32;
    td_rel(buf, 0x28, at);
    at += 8;
    return at;
}

} // namespace

// Sub-model 1: a square of two triangles in the z = 0 plane (x, y from -100 to 100), the
// first showing its front to a camera looking along +z and the second its back, then an
// untextured two-sided triangle. Sub-model 2: the same square alone.
const ShortVector TdSquare[4] = {{-100, -100, 0, 0}, {100, -100, 0, 0}, {-100, 100, 0, 0}, {100, 100, 0, 0}};
static const ShortVector PartVerts[7] = {
    {-100, -100, 0, 0}, {100, -100, 0, 0}, {-100, 100, 0, 0}, {100, 100, 0, 0},
    {-50, -50, 0, 0},   {50, -50, 0, 0},   {0, 50, 0, 2},
};
static const TdStrip PartStrips[2] = {{0, 2}, {1, 1}};
const TdDrawPart TdDrawParts[TdDrawPartCount] = {
    {3, PartStrips, 2, PartVerts, 7, {-100, -100, 0, 100, 100, 0, 0, 0, 0, 142}},
    {2, PartStrips, 1, PartVerts, 4, {-100, -100, 0, 100, 100, 0, 0, 0, 0, 142}},
};

void td_put_placement(uint8_t *buf, int32_t q, const TdPiece &pc)
{
    td_put32(buf, q, (int32_t)pc.flags);
    td_put32(buf, q + 4, pc.x);
    td_put32(buf, q + 8, pc.y);
    td_put32(buf, q + 12, pc.z);
    td_put16(buf, q + 0x28, 4096); // scale x, y, z
    td_put16(buf, q + 0x28 + 8, 4096);
    td_put16(buf, q + 0x28 + 16, 4096);
    buf[q + 0x74] = pc.tag;
    td_put16(buf, q + 0x88, pc.frame);
    td_put16(buf, q + 0x9C, pc.depth);
}

int32_t td_draw_geometry_write(uint8_t *buf, int32_t rec, int32_t at, const int16_t box[10], const ShortVector *verts,
                               int32_t vert_count)
{
    // Geometry: the box, then the vertices.
    td_rel(buf, rec + 0x10, at);
    for (int32_t i = 0; i < 10; i++)
        td_put16(buf, at + 2 * i, box[i]);
    at += 20;
    for (int32_t v = 0; v < vert_count; v++) {
        td_put16(buf, at, verts[v].x);
        td_put16(buf, at + 2, verts[v].y);
        td_put16(buf, at + 4, verts[v].z);
        td_put16(buf, at + 6, verts[v].pad);
        at += 8;
    }
    // The further blocks end where the vertices do.
    td_rel(buf, rec + 0x24, at);
    td_rel(buf, rec + 0x28, at);
    td_rel(buf, rec + 0x2C, at);
    return at;
}

int32_t td_draw_part_write(uint8_t *buf, int32_t rec, int32_t at, const TdDrawPart &part)
{
    return write_part(buf, rec, at, part);
}

int32_t td_draw_parts_layout(uint8_t *buf, int32_t at, const TdDrawPart *parts, int32_t count)
{
    return write_model(buf, at, parts, count);
}

int32_t td_draw_parts_layout_coloured(uint8_t *buf, int32_t at, const TdDrawPart *parts, int32_t count,
                                      const uint32_t *colours, int32_t colour_count)
{
    return write_model(buf, at, parts, count, colours, colour_count);
}

// An upper bound of what write_model uses from byte 0 (records, lists, boxes, vertices and
// the tables, each rounded as it is written).
int32_t td_draw_parts_bytes(const TdDrawPart *parts, int32_t count)
{
    int32_t need = Subs + SubBytes * count + 64 + 32 + 8;
    for (int32_t k = 0; k < count; k++)
        need += 2 * parts[k].strip_count + 2 + 3 + 2 * (2 * parts[k].faces + 3) + 4 + 20 + 8 * parts[k].vert_count +
                (parts[k].textures ? 2 * parts[k].faces + 3 : 0);
    return need;
}

int32_t td_mesh_anim_write(uint8_t *buf, int32_t row, int32_t rec, int32_t chunk, int32_t at, const TdMeshAnim &a)
{
    constexpr int32_t TwoSided = 2; // every reference's face flags
    int32_t refs[TdMeshMaxPoses] = {};
    if (a.poses > TdMeshMaxPoses)
        return at; // never for the test data's own animations
    td_put32(buf, chunk, a.frames);
    int32_t end;
    if (a.write_poses) {
        end = a.write_poses(buf, chunk, at, a.ctx, refs);
    } else {
        const int32_t table = chunk + a.frames, first = (at - table + 5) / 6;
        int32_t p = table + 6 * first;
        for (int32_t pose = 0; pose < a.poses; pose++)
            for (int32_t k = 0; k < a.corners; k++) {
                const ShortVector c = a.corner(a.ctx, pose, k);
                td_put16(buf, p, c.x);
                td_put16(buf, p + 2, c.y);
                td_put16(buf, p + 4, c.z);
                p += 6;
            }
        for (int32_t pose = 0; pose < a.poses; pose++) {
            refs[pose] = p;
            for (int32_t v = 0; v < a.verts; v++) {
                const int32_t k = a.strip_corners ? a.strip_corners[v] : v;
                td_put16(buf, p, (first + a.corners * pose + k) * 4 + TwoSided);
                p += 2;
            }
        }
        end = (p + 3) & ~3;
    }
    for (int32_t f = 0; f < a.frames; f++) {
        const int32_t fr = chunk + 4 + 16 * f;
        td_rel(buf, fr, refs[a.pose(a.ctx, f)] - 20);
        td_put32(buf, fr + 4, 0);
        td_put32(buf, fr + 8, 0);
        td_rel(buf, fr + 12, a.points + a.point_step * f);
    }
    td_put32(buf, row, chunk);
    td_put32(buf, row + 4, end);
    td_put32(buf, row + 8, a.frames);
    td_rel(buf, row + 12, rec);
    td_put32(buf, row + 16, 0);
    td_put32(buf, row + 20, 0);
    return end;
}

int32_t td_draw_model_bytes() { return 2048; }

int32_t td_draw_model_write(uint8_t *buf, int32_t room, int32_t damage)
{
    if (room < td_draw_model_bytes())
        return 0;
    memset(buf, 0, (size_t)room);
    int32_t end = write_model(buf, 0, TdDrawParts, TdDrawPartCount);
    const int32_t rec = Subs; // sub-model 1
    switch (damage) {
    case TdDrawStripsPastEnd:
        td_put32(buf, rec + 0x14, room);
        break;
    case TdDrawStripsUnended: // a list in the block's last 6 bytes without its end mark
        td_put32(buf, rec + 0x14, (room - 6) - (rec + 0x14));
        memset(buf + room - 6, 1, 6);
        break;
    case TdDrawTooManyTris:
        td_put16(buf, rec + 8, 2);
        break;
    case TdDrawVertsPastEnd:
        td_put32(buf, rec + 0x10, room - 40 - (rec + 0x10));
        break;
    case TdDrawSubCount:
        td_put32(buf, 0x54, 1000);
        break;
    default:
        break;
    }
    (void)end;
    return td_draw_model_bytes();
}

int32_t td_draw_model_parts_write(uint8_t *buf, int32_t room, const TdDrawPart *parts, int32_t count)
{
    if (room < td_draw_model_bytes() || count < 0 || count > 16)
        return 0;
    // Room for the parts: their records, lists, boxes and vertices, and the tables.
    int32_t need = Subs + SubBytes * count + 64 + 32 + 8;
    for (int32_t k = 0; k < count; k++)
        need += 2 * parts[k].strip_count + 2 + 3 + 2 * (2 * parts[k].faces + 3) + 4 + 20 + 8 * parts[k].vert_count;
    if (need > td_draw_model_bytes())
        return 0;
    memset(buf, 0, (size_t)room);
    write_model(buf, 0, parts, count);
    return td_draw_model_bytes();
}

int32_t td_scene_bytes() { return 4096; }

int32_t td_scene_write(uint8_t *buf, int32_t room, int32_t damage)
{
    if (room < td_scene_bytes())
        return 0;
    memset(buf, 0, (size_t)room);
    int32_t at = write_model(buf, 1024, TdDrawParts, TdDrawPartCount);
    // The scene header table and its body.
    const int32_t header = 0x400 - 64, body = header + 8;
    td_rel(buf, 0x18, header);
    td_rel(buf, header + 4, body);
    // The back-link block.
    td_rel(buf, 0x3C, 0x100);
    // Paths: a table of TdScenePathCount offsets.
    at = (at + 3) & ~3;
    const int32_t table = at;
    td_rel(buf, body + 12, table);
    td_put32(buf, table, damage == TdScenePathCountPastEnd ? 100000 : TdScenePathCount);
    at = table + 4 + 4 * TdScenePathCount;
    for (int32_t p = 0; p < TdScenePathCount; p++) {
        const TdPath &path = TdScenePaths[p];
        td_rel(buf, table + 4 + 4 * p, at);
        td_put32(buf, at + 4, path.last);
        td_put32(buf, at + 12, path.id);
        for (int32_t k = 0; k < path.key_count; k++) {
            const int32_t q = at + 76 + 28 * k;
            td_put32(buf, q, path.keys[k].x);
            td_put32(buf, q + 4, path.keys[k].y);
            td_put32(buf, q + 8, path.keys[k].z);
            td_put32(buf, q + 12, path.keys[k].frame);
            td_put32(buf, q + 20, path.keys[k].hold ? 0x2000 : 0);
        }
        at += 76 + 28 * path.key_count;
    }
    if (damage == TdScenePathPastEnd)
        td_put32(buf, table + 4 + 4 * (TdScenePathCount - 1), room);
    // Placements.
    td_put32(buf, body + 28, TdScenePieceCount);
    td_rel(buf, body + 32, at);
    for (int32_t i = 0; i < TdScenePieceCount; i++) {
        td_put_placement(buf, at + 160 * i, TdScenePieces[i]);
    }
    at += 160 * TdScenePieceCount;
    buf[body + 36] = 40;
    buf[body + 37] = 80;
    buf[body + 38] = 120;
    buf[body + 39] = 1;
    return at <= room ? td_scene_bytes() : 0;
}

static const TdKey3 Path7Keys[3] = {{0, 0, 0, 0, 0}, {100, -50, 7, 10, 0}, {300, 0, 0, 20, 1}};
static const TdKey3 Path1Keys[2] = {{5, 5, 5, 0, 0}, {-5, -15, 25, 4, 1}};
const TdPath TdScenePaths[TdScenePathCount] = {{1, 8, Path1Keys, 2}, {7, 30, Path7Keys, 3}};
const TdPiece TdScenePieces[TdScenePieceCount] = {
    {0x1008000, 0, 0, 1000, 0x2001, 3, 0},
    {0x1008000, 500, 0, 1000, 0x2002, 9, 4},
};
