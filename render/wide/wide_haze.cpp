// The final boss map's haze column continued into the wide strips: after its scene mark
// (frame 0x201F) is drawn, four fading columns of haze go on outward from the mark's edge on
// each side, in the mark's own view-space units mapped to the screen through two projected
// points of the mark.
#include <cstring>

#include "platform/data/archive.h"
#include "render/dbase_entry.h"
#include "render/layer/draw.h"
#include "render/gpu/gfx.h"
#include "render/layer/view.h"
#include "render/wide/wide_local.h"

namespace {

// Indexed by side, then by three edge points in falling y, then x and y, in view units at
// HazeDepth.
const int32_t NebrinHazeEdge[2][3][2] = {{{-18298, 6610}, {-18506, 1527}, {-20842, -1661}},
                                         {{18934, 6609}, {18939, 1353}, {20803, -1913}}};
// Distances outward from the edge. Four lines bound three strips on each side.
const int32_t NebrinHazeColumnOut[4] = {0, 12000, 28000, 52000};
// The share of the full colour kept at each line, out of 256.
const int32_t NebrinHazeColumnKeep[4] = {256, 170, 90, 40};
constexpr int32_t HazeDepth = 21639;
const uint8_t HazeSides[2] = {0, 1}; // the owner part of each side

} // namespace

// Does nothing unless the mark shows frame 0x201F and its model comes from the KeyNebrin entry;
// the null tests must precede those reads.
void wide_scenery_mark(SubObject *mark)
{
    if (gfx_view_extra() < 1 || !mark || mark->frame != 0x201F || !mark->model ||
        mark->model->model_file != &DatIndex[KeyNebrin])
        return;
    const ShortVector a = {0, 0, HazeDepth, 0}, b = {8192, 8192, HazeDepth, 0};
    ProjectedPoint pa, pb;
    project_point(&a, &pa);
    project_point(&b, &pb);
    // The straight-line mapping below holds for one depth only, so both points must come out at
    // exactly HazeDepth; they must also differ in x and y, or the divisions would be by zero.
    if (pa.view_z != HazeDepth || pb.view_z != HazeDepth || pa.view_x == pb.view_x || pa.view_y == pb.view_y)
        return;
    const uint32_t depth = ((uint32_t)(RenderState.depth_bias + (int32_t)points_order(&pa, &pa, &pa))) >> 1;
    if (depth >= (uint32_t)RenderState.key_count_1)
        return;
    const int32_t key = RenderState.first_key + (int32_t)depth;
    // If view x 0 lands at 160 and 8192 at 288, kx is 128 / 8192 = 0.015625 and bx is 160, so
    // -18298 maps to about -125.9.
    const float kx = (pb.float_x - pa.float_x) / (float)(pb.view_x - pa.view_x), bx = pa.float_x - (float)pa.view_x * kx;
    const float ky = (pb.float_y - pa.float_y) / (float)(pb.view_y - pa.view_y), by = pa.float_y - (float)pa.view_y * ky;
    auto at = [&](int32_t x, int32_t y) {
        // Starting from pa keeps its depth and other fields; only the x and y values are replaced.
        ProjectedPoint p = pa;
        p.view_x = x;
        p.view_y = y;
        p.float_x = (float)x * kx + bx;
        p.float_y = (float)y * ky + by;
        p.screen_x = (int16_t)p.float_x;
        p.screen_y = (int16_t)p.float_y;
        return p;
    };
    draw_owner(mark);
    int32_t face = 0;
    for (int32_t side = 0; side < 2; side++) {
        draw_owner_part(&HazeSides[side]);
        const int32_t(*edge)[2] = NebrinHazeEdge[side];
        ProjectedPoint A[4], B[4], C[4];
        uint32_t colour[4];
        for (int32_t k = 0; k < 4; k++) {
            const int32_t J = side == 0 ? -NebrinHazeColumnOut[k] : NebrinHazeColumnOut[k], K = NebrinHazeColumnKeep[k];
            // Scales the parts 33 and 57 by the share kept: 170 gives 21 and 37, and 40 still
            // gives 5 and 8, so the outermost line is not quite black.
            colour[k] = wide_colour((uint32_t)((K * 33) >> 8) | (uint32_t)((K * 57) >> 8) << 16);
            A[k] = at(edge[0][0] + J, edge[0][1]);
            B[k] = at(edge[1][0] + J, edge[1][1]);
            C[k] = at(edge[2][0] + J, edge[2][1]);
        }
        const uint32_t black = wide_colour(0);
        FacePrim prim;
        memset(&prim, 0, sizeof prim);
        auto tri = [&](const ProjectedPoint &p0, uint32_t c0, const ProjectedPoint &p1, uint32_t c1,
                       const ProjectedPoint &p2, uint32_t c2) {
            prim.colour[0] = c0, prim.colour[1] = c1, prim.colour[2] = c2;
            // The face number runs on across both sides, 0 to 23, and every triangle shares one
            // key.
            draw_mesh_tri_plain(key, &prim, &p0, &p1, &p2, face++, 0, 0);
        };
        // Each strip is two quads of two triangles: A to B holds its colour, B to C fades to
        // black.
        for (int32_t k = 0; k < 3; k++) {
            tri(A[k], colour[k], A[k + 1], colour[k + 1], B[k], colour[k]);
            tri(B[k + 1], colour[k + 1], A[k + 1], colour[k + 1], B[k], colour[k]);
            tri(B[k], colour[k], B[k + 1], colour[k + 1], C[k], black);
            tri(C[k + 1], black, B[k + 1], colour[k + 1], C[k], black);
        }
    }
    draw_owner(nullptr);
}
