// Seams between tiles, for smooth filtering: the edges of this frame's textured faces that run
// along a texture's border are kept in Edges by their screen ends; when another tile's border
// edge lands on the same ends (left against right, top against bottom, the same edge
// coordinates), the two tiles are joined in Joins so that filtering can read across. A side
// met by two different tiles is no join for good. Edges needs no clearing: a slot belongs to
// the frame whose stamp it carries.
#include "game/core/ovlsection.h"
#include "game/core/mal.h"
#include "render/layer/draw_local.h"

OVL_GAME EdgeSlot Edges[NumEdgeSlots];

static void join(TileJoin &j, uint16_t image_id, uint16_t palette_id)
{
    if (j.image_id == 0)
        j = {image_id, palette_id};
    else if (j.image_id != image_id || j.palette_id != palette_id)
        j.image_id = 0xFFFF;
}

void note_tile_edge(const FacePrim *prim, const GfxVertex *a, const GfxVertex *b, uint16_t uv_a, uint16_t uv_b,
                    int32_t width, int32_t height)
{
    int32_t ua = uv_a & 0xFF, va = uv_a >> 8, ub = uv_b & 0xFF, vb = uv_b >> 8;
    int32_t side, ca, cb;
    if (ua == ub && (ua == 0 || ua >= width - 1)) {
        side = ua == 0 ? 0 : 1;
        ca = va;
        cb = vb;
    } else if (va == vb && (va == 0 || va >= height - 1)) {
        side = va == 0 ? 2 : 3;
        ca = ua;
        cb = ub;
    } else {
        return;
    }
    int32_t xa = (int32_t)(a->x * 4.0f + 0.5f), ya = (int32_t)(a->y * 4.0f + 0.5f);
    int32_t xb = (int32_t)(b->x * 4.0f + 0.5f), yb = (int32_t)(b->y * 4.0f + 0.5f);
    if (xb < xa || (xb == xa && yb < ya)) {
        int32_t t;
        t = xa, xa = xb, xb = t;
        t = ya, ya = yb, yb = t;
        t = ca, ca = cb, cb = t;
    }
    uint32_t hash = ((uint32_t)yb * 5u) ^ ((uint32_t)xb * 8119u) ^ ((uint32_t)xa * 5213u) ^ ((uint32_t)ya * 159u);
    int32_t stamp = (int32_t)((uint32_t)FrameCount + 1u);
    for (int32_t probe = 0; probe < 8; probe++) {
        EdgeSlot &s = Edges[(hash + (uint32_t)probe) & (NumEdgeSlots - 1)];
        if (s.stamp != stamp) {
            s = {stamp, xa, ya, xb, yb, prim->image_id, prim->palette_id, (int16_t)ca, (int16_t)cb, side};
            return;
        }
        if (s.x0 == xa && s.y0 == ya && s.x1 == xb && s.y1 == yb) {
            if ((s.side ^ side) == 1 && s.c0 == ca && s.c1 == cb) {
                join(Joins[s.image_id & 0x3FFF][s.side], prim->image_id, prim->palette_id);
                join(Joins[prim->image_id & 0x3FFF][side], s.image_id, s.palette_id);
            }
            return;
        }
    }
    // all 8 slots hold other edges: this one is forgotten
}

void note_tile_edges(const FacePrim *prim, const GfxVertex *vertices, int32_t corners)
{
    const ImageRef &r = Images[prim->image_id & 0x3FFF];
    if (!r.set || !r.set->textures || r.index < 0 || r.index >= r.set->texture_count)
        return;
    const TextureRecord &t = r.set->textures[r.index];
    if (t.clut == 0x7FFF)
        return;
    static const int32_t Tri[3][2] = {{0, 1}, {1, 2}, {2, 0}};
    static const int32_t Quad[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
    int32_t n = corners == 4 ? 4 : 3;
    for (int32_t e = 0; e < n; e++) {
        int32_t i = corners == 4 ? Quad[e][0] : Tri[e][0], j = corners == 4 ? Quad[e][1] : Tri[e][1];
        note_tile_edge(prim, &vertices[i], &vertices[j], prim->uv[i], prim->uv[j], t.width, t.height);
    }
}
