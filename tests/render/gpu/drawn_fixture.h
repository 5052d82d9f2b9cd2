// What the drawing interface's record received, read back for the screen-layout tests:
//   Extent              the box around points given to add (x, y), and a triangle count
//   take_glyphs (e)     the image quads handed over since the count was last cleared, one
//                       {x0..x3, y0..y3} a quad; their corners added to e when e is given
//   take_boxes (fill, frame)   the untextured triangles: the black ones into fill, the
//                       coloured ones into frame
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/layer/draw.h"
#include "render/gpu/gfx_record.h"

namespace drawnfix {

using Glyphs = std::vector<std::vector<int32_t>>;

struct Extent {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    int32_t tris = 0;
    void add(float x, float y)
    {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
};

inline Glyphs take_glyphs(Extent *e)
{
    Glyphs out;
    for (int32_t i = 0; i < ImageQuadCount && i < ImageQuadRoom; i++) {
        const ImageQuadCall &q = ImageQuads[i];
        out.push_back({q.x[0], q.x[1], q.x[2], q.x[3], q.y[0], q.y[1], q.y[2], q.y[3]});
        if (e)
            for (int32_t k = 0; k < 4; k++)
                e->add((float)q.x[k], (float)q.y[k]);
    }
    return out;
}

inline void take_boxes(Extent *fill, Extent *frame)
{
    for (int32_t i = 0; i < GfxNumTris; i++) {
        if (GfxTris[i].texture)
            continue;
        Extent &e = (GfxTris[i].v[0].colour & 0xFFFFFF) == 0 ? *fill : *frame;
        e.tris++;
        for (const GfxVertex &v : GfxTris[i].v)
            e.add(v.x, v.y);
    }
}

} // namespace drawnfix
