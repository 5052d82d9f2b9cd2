// The D.IZADARO backdrop: a black plate under the arena, the wall continued by stretched copies
// of one of its segments along two curves, and the two radar dishes rebuilt with thickness, a
// tapering back and turned shafts, drawn with depth testing so their parts hide each other.
// Everything needs pieces 0 to 10 of the scene; a scene with fewer draws none of it.
#include <cmath>
#include <cstring>

#include "game/core/ovlsection.h"
#include "render/dbase_entry.h"
#include "render/layer/draw.h"
#include "render/layer/mapscene.h"
#include "render/layer/model.h"
#include "render/layer/navigate.h"
#include "render/layer/view.h"
#include "render/wide/wide_backdrops.h"
#include "render/wide/wide_local.h"

namespace {

// The highest piece index used below is 10. wide_piece gives null past the count and its result is
// mostly used unchecked, so each public drawing function that takes the scene has to test
// sub_count against this before its first lookup.
constexpr int32_t NeedPieces = 11;

// Signed 32-bit components leave room for the products in shade and scale, whose pair differences
// may be negative. pack expects each to have come back to 0..255.
struct Rgb {
    int32_t r, g, b;
};
// One colouring of the dishes, picked by look_index. faces holds pairs of face numbers and
// face_count counts the pairs, not the values; every colour pair runs from the bottom shade to the
// top one.
struct BallismLook {
    const int16_t *faces;
    int32_t face_count;
    Rgb back[2];    // bottom, top
    Rgb rings[2][2]; // other mesh kinds, then sub-model ring pieces
};

const BallismLook BallismRadarLooks[2] = {
    {BallismLeftOut + 2, 2, {{24, 16, 49}, {90, 66, 173}}, {{{64, 58, 0}, {176, 164, 16}}, {{112, 104, 0}, {240, 228, 32}}}},
    {BallismCrystalLeftOut, 2, {{49, 38, 18}, {173, 140, 70}},
     {{{18, 64, 22}, {51, 176, 62}}, {{32, 112, 38}, {69, 240, 85}}}},
};

// Corners in strip order, as x and z: the plate's two triangles are 0-1-2 and 1-2-3, sharing the
// diagonal from corner 1 to corner 2.
const int16_t BallismPlate[4][2] = {{-2790, 2750}, {2750, 2750}, {-2790, -2750}, {2750, -2750}};
const int16_t BallismStretch[] = {265, 272, 409, 410, 413, 414};
// End points of the wall copies, so n points make n - 1 copies: this curve fills BallismCopies 0
// to 4 and the left one 6 to 11. The first point, (5509, 1765), is also the end of the source
// segment that draw_ballism_round uses as its anchor.
const int16_t BallismRoundRight[6][2] = {{5509, 1765}, {5640, 745}, {5710, -270}, {5640, -1290}, {5400, -2280}, {5000, -3220}};
const int16_t BallismRoundLeft[7][2] = {{-5000, 2900}, {-5400, 1950}, {-5640, 960}, {-5710, -60},
                                        {-5640, -1080}, {-5400, -2070}, {-5000, -3010}};
const int16_t BallismLitShaft[] = {0, 15};
// The dish's outline as an octagon in scene coordinates, for the side with positive x. Its centre
// is close to (2273, -554, -2237), the point that draw_ballism_radar_back shrinks it about.
const int16_t BallismRadarRim[8][3] = {{2130, -174, -2377}, {1928, -397, -2574}, {1928, -712, -2574},
                                       {2130, -935, -2377}, {2416, -935, -2098}, {2618, -712, -1901},
                                       {2618, -397, -1901}, {2416, -174, -2098}};
// Rows from the rim to the end of the back: how far the outline is pushed back (along +x and -z),
// its size in 64ths and its brightness in eighths. Two rows with the same push but different
// sizes, such as 64 then 58 at 26, make a flat step.
const int16_t BallismBackRows[6][3] = {{0, 64, 8}, {26, 64, 8}, {26, 58, 5}, {105, 38, 6}, {105, 34, 4}, {135, 32, 4}};

OVL_GAME SubObject BallismCopies[13];
OVL_GAME SubObject BallismRadars;
OVL_GAME SubObject BallismShafts[2];
OVL_GAME int32_t RadarLook = 0;

// The components are shifted together unmasked, so one outside 0..255 would spill into its
// neighbour.
uint32_t pack(Rgb c)
{
    return wide_colour((uint32_t)c.r | (uint32_t)c.g << 8 | (uint32_t)c.b << 16);
}
// Multiplying before dividing keeps the fraction: 49 at 1/2 gives 24, whereas num / den alone
// would be 0.
Rgb scale(Rgb c, int32_t num, int32_t den)
{
    return {c.r * num / den, c.g * num / den, c.b * num / den};
}
// t runs from 0 (pair[0]) to 256 (pair[1]). With {24, 16, 49} and {90, 66, 173}, t = 128 gives
// {57, 41, 111}.
Rgb shade(const Rgb *pair, int32_t t)
{
    return {pair[0].r + (pair[1].r - pair[0].r) * t / 256, pair[0].g + (pair[1].g - pair[0].g) * t / 256,
            pair[0].b + (pair[1].b - pair[0].b) * t / 256};
}

uint32_t tri_key(const ProjectedPoint *a, const ProjectedPoint *b, const ProjectedPoint *c)
{
    return (uint32_t)RenderState.first_key + (((uint32_t)(RenderState.depth_bias + (int32_t)points_order(a, b, c))) >> 1);
}

// p must not be null. The owner is set before the piece's draw function is called, and a piece
// without one still becomes the current owner.
void draw_piece(SubObject *p, const Matrix *view)
{
    draw_owner(p);
    if (p->draw)
        p->draw(p, view, 0);
}

void draw_ballism_round(const MapSceneRecord *scene, const int16_t (*pts)[2], int32_t n, int32_t first,
                        const Matrix *view)
{
    const SubObject *p0 = wide_piece(scene, 0);
    for (int32_t i = 0; i + 1 < n; i++) {
        // Every second copy takes its ends in swapped order, so neighbours meet at the same end of
        // the source segment: copies 0 and 1 both have their b end at pts[1], copies 1 and 2 both
        // have their a end at pts[2]. The swap also makes every second copy a mirror image.
        const int16_t *a = (i & 1) ? pts[i + 1] : pts[i], *b = (i & 1) ? pts[i] : pts[i + 1];
        Matrix m;
        const int32_t mirrored = ballism_round_matrix(a[0], a[1], b[0], b[1], &m);
        SubObject *s = &BallismCopies[first + i];
        wide_copy_piece(s, p0);
        // The matrix turns the piece about its own origin, which would carry the wall away.
        // Subtracting the turned anchor (5509, 1765), brought back from 4.12 by the division, puts
        // that end of the segment exactly on a, give or take rounding.
        s->x = a[0] + p0->x - (m.m[0][0] * 5509 + m.m[0][2] * 1765) / 4096;
        s->z = a[1] + p0->z - (m.m[2][0] * 5509 + m.m[2][2] * 1765) / 4096;
        Matrix r;
        matrix_mul(&m, &p0->rs.matrix, &r);
        // Only the rotation part of the product is wanted; the translation is piece 0's own.
        for (int32_t k = 0; k < 3; k++)
            r.t[k] = p0->rs.matrix.t[k];
        s->rs.matrix = r;
        draw_mirrored(mirrored);
        draw_piece(s, view);
    }
    draw_mirrored(0);
}

// A 12-triangle strip from vertex v made a thick rim: 6 sides of 5 quads.
int32_t thick_rim(const ShortVector *vs, int32_t v, const Rgb *pair, int32_t part)
{
    // The strip's vertices alternate between the outer and inner edge, six of each. Of the first
    // two, the one farther from the centre tells which edge is outer.
    float cx = 0, cy = 0, cz = 0;
    for (int32_t k = 0; k < 12; k++) {
        cx += vs[v + k].x;
        cy += vs[v + k].y;
        cz += vs[v + k].z;
    }
    cx /= 12.0f, cy /= 12.0f, cz /= 12.0f;
    auto d2 = [&](const ShortVector &p) {
        const float x = p.x - cx, y = p.y - cy, z = p.z - cz;
        return x * x + y * y + z * z;
    };
    const int32_t outer = d2(vs[v]) <= d2(vs[v + 1]) ? v + 1 : v, inner = outer == v ? v + 1 : v;
    const ShortVector *O[6], *I[6];
    for (int32_t k = 0; k < 6; k++) {
        O[k] = &vs[outer + 2 * k];
        I[k] = &vs[inner + 2 * k];
    }
    const float ux = (float)(O[1]->x - O[0]->x), uy = (float)(O[1]->y - O[0]->y), uz = (float)(O[1]->z - O[0]->z);
    const float wx = (float)(O[2]->x - O[0]->x), wy = (float)(O[2]->y - O[0]->y), wz = (float)(O[2]->z - O[0]->z);
    // The normal of the plane through three outer points gives the direction of the thickness. If
    // they lie on one line it stays zero, the division is skipped and the rim comes out flat.
    float nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
    const float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (nl > 0.0f)
        nx /= nl, ny /= nl, nz /= nl;
    float h = 0.0f;
    for (int32_t k = 0; k < 6; k++)
        h += std::sqrt(d2(*O[k]));
    // Half the thickness is a sixteenth of the mean outer radius: a radius of 320 moves the front
    // and back 20 each way.
    h = h / 6.0f / 16.0f;
    auto moved = [&](const ShortVector *p, float s) {
        return ShortVector{(int16_t)(p->x + s * h * nx), (int16_t)(p->y + s * h * ny), (int16_t)(p->z + s * h * nz), 0};
    };
    ProjectedPoint F[6], FI[6], B[6], BI[6], PO[6];
    int32_t ymin = O[0]->y, ymax = O[0]->y;
    for (int32_t k = 0; k < 6; k++) {
        ShortVector f = moved(O[k], -1.0f), fi = moved(I[k], -1.0f), b = moved(O[k], 1.0f), bi = moved(I[k], 1.0f);
        project_point(&f, &F[k]);
        project_point(&fi, &FI[k]);
        project_point(&b, &B[k]);
        project_point(&bi, &BI[k]);
        project_point(O[k], &PO[k]);
        ymin = O[k]->y < ymin ? O[k]->y : ymin;
        ymax = O[k]->y > ymax ? O[k]->y : ymax;
    }
    const int32_t range = ymax - ymin;
    for (int32_t k = 0; k < 6; k++) {
        const int32_t k1 = (k + 1) % 6;
        // y grows downwards, so a small y means a light shade. With outer points from -900 to
        // -200, a side whose middle is at -550 gets t = 350 * 256 / 700 = 128. The inner wall
        // takes the opposite shade, 256 - t, as it faces the other way.
        const int32_t m = (O[k]->y + O[k1]->y) / 2;
        // A rim whose outer points share one height has no range: it is drawn in its top shade.
        const int32_t t = range != 0 ? (ymax - m) * 256 / range : 256;
        const Rgb sh = shade(pair, t), sh2 = shade(pair, 256 - t);
        // The five quads of a side are the outer wall in two halves, brightest along the strip's
        // own edge PO, then the inner wall, the front face and the back face. They use ten part
        // numbers, 60 for a whole rim.
        part = radar_quad(&F[k], &F[k1], &PO[k], &PO[k1], pack(scale(sh, 1, 2)), pack(sh), part);
        part = radar_quad(&PO[k], &PO[k1], &B[k], &B[k1], pack(sh), pack(scale(sh, 1, 2)), part);
        part = radar_quad(&FI[k], &FI[k1], &BI[k], &BI[k1], pack(scale(sh2, 1, 2)), pack(scale(sh2, 1, 2)), part);
        part = radar_quad(&F[k], &F[k1], &FI[k], &FI[k1], pack(scale(sh, 6, 8)), pack(scale(sh, 1, 4)), part);
        part = radar_quad(&B[k], &B[k1], &BI[k], &BI[k1], pack(scale(sh, 6, 8)), pack(scale(sh, 1, 4)), part);
    }
    return part;
}

// Points are projected with the transform and drawn under the owner that the caller left in force,
// so this has to run after draw_ballism_radars has set up its unrotated copy. A piece whose mesh
// can't be read is passed over and the other is still drawn.
void draw_rims(const MapSceneRecord *scene, const BallismLook &look)
{
    if (!scene->entry || !scene->entry->model)
        return;
    const int32_t rings[2] = {8, 7};
    for (int32_t piece : rings) {
        const SubObject *ring = wide_piece(scene, piece);
        BlockSpan in;
        uint8_t *record = ring ? model_frame_record(ring->frame, scene->entry->model, &in) : nullptr;
        ModelPart mesh;
        if (!record || !model_part(record, &in, 1, &mesh))
            continue;
        const Rgb *pair = look.rings[(ring->frame & 0x7000) == 0x2000 ? 1 : 0];
        draw_owner_part(record);
        int32_t part = 0, v = 0;
        for (const uint8_t *s = mesh.strips; s[1] != 0xFF; s += 2) {
            if (s[1] == 12)
                part = thick_rim(mesh.verts, v, pair, part);
            // A strip of n triangles has n + 2 vertices. The count must advance past strips that
            // aren't rims too, or the next rim would start at the wrong vertex.
            v += s[1] + 2;
        }
    }
}

} // namespace

void wide_radars_reset()
{
    memset(BallismCopies, 0, sizeof BallismCopies);
    memset(&BallismRadars, 0, sizeof BallismRadars);
    memset(BallismShafts, 0, sizeof BallismShafts);
    RadarLook = 0;
}

// Builds the 4.12 matrix that lays the source wall segment, running (-34, -1016) with length L,
// along a - b. It stretches by len / L along the wall and keeps the size across it and upwards.
// Equal ends give a matrix that flattens everything onto the vertical.
int32_t ballism_round_matrix(float ax, float az, float bx, float bz, Matrix *out)
{
    const float L = std::sqrt(1033412.0f);
    const float dx = ax - bx, dz = az - bz, len = std::sqrt(dx * dx + dz * dz);
    float nx = len > 0.0f ? dz / len : 0.0f, nz = len > 0.0f ? -dx / len : 0.0f;
    // The normal is turned towards the origin so that the wall's inner side faces the arena
    // whichever way a and b run.
    if ((ax + bx) * nx + (az + bz) * nz > 0.0f)
        nx = -nx, nz = -nz;
    memset(out, 0, sizeof *out);
    out->m[0][0] = (int16_t)(4096.0f * ((dx / L) * (-34.0f / L) + nx * (-1016.0f / L)));
    out->m[0][2] = (int16_t)(4096.0f * ((dx / L) * (-1016.0f / L) + nx * (34.0f / L)));
    out->m[2][0] = (int16_t)(4096.0f * ((dz / L) * (-34.0f / L) + nz * (-1016.0f / L)));
    out->m[2][2] = (int16_t)(4096.0f * ((dz / L) * (-1016.0f / L) + nz * (34.0f / L)));
    out->m[1][1] = 4096;
    // A negative determinant means that the matrix mirrors, which happens when the normal above
    // had to be flipped. The caller passes this to draw_mirrored.
    return (int32_t)out->m[0][0] * out->m[2][2] < (int32_t)out->m[0][2] * out->m[2][0];
}

// Points come in strip order: p0 and p1 get colour a, p2 and p3 colour b. Each half is sorted by
// its own key and takes its own part number; the return value is the next free one.
int32_t radar_quad(const ProjectedPoint *p0, const ProjectedPoint *p1, const ProjectedPoint *p2,
                   const ProjectedPoint *p3, uint32_t a, uint32_t b, int32_t part)
{
    FacePrim prim;
    memset(&prim, 0, sizeof prim);
    prim.colour[0] = a, prim.colour[1] = a, prim.colour[2] = b;
    draw_mesh_tri_plain((int32_t)tri_key(p0, p1, p2), &prim, p0, p1, p2, part, 0, 0);
    prim.colour[0] = a, prim.colour[1] = b, prim.colour[2] = b;
    draw_mesh_tri_plain((int32_t)tri_key(p1, p2, p3), &prim, p1, p2, p3, part + 1, 0, 0);
    return part + 2;
}

// g is 1 or -1 and mirrors the dish in x. Reads RadarLook, so the look must be chosen first. Uses
// 86 part numbers from part on: 80 for the rows, 6 for the cap.
int32_t draw_ballism_radar_back(int32_t g, int32_t part)
{
    const BallismLook &look = BallismRadarLooks[RadarLook];
    ProjectedPoint ring[6][8];
    for (int32_t r = 0; r < 6; r++) {
        const int16_t o = BallismBackRows[r][0], q = BallismBackRows[r][1];
        for (int32_t k = 0; k < 8; k++) {
            const int16_t *p = BallismRadarRim[k];
            // Each corner is shrunk about the centre, then pushed back. For corner 0 in the last
            // row with g = 1: x = -143 * 32 / 64 + 135 + 2273 = 2337, y = 190 - 554 = -364, z =
            // -70 - 135 - 2237 = -2442.
            const ShortVector v = {(int16_t)(g * ((p[0] - 2273) * q / 64 + o + 2273)),
                                   (int16_t)((p[1] + 554) * q / 64 - 554),
                                   (int16_t)((p[2] + 2237) * q / 64 - o - 2237), 0};
            project_point(&v, &ring[r][k]);
        }
    }
    for (int32_t r = 1; r < 6; r++)
        for (int32_t k = 1; k <= 8; k++) {
            const int32_t i0 = k - 1, i1 = k % 8;
            const int32_t m = (BallismRadarRim[i0][1] + BallismRadarRim[i1][1]) / 2;
            // This is 256 * (-174 - m) / 761 over the outline's height, from y = -174 to -935: the
            // lowest side gets 0, the highest 256.
            const int32_t t = (-44544 - 256 * m) / 761;
            const Rgb sh = shade(look.back, t);
            part = radar_quad(&ring[r - 1][i0], &ring[r - 1][i1], &ring[r][i0], &ring[r][i1],
                              pack(scale(sh, BallismBackRows[r - 1][2], 8)), pack(scale(sh, BallismBackRows[r][2], 8)),
                              part);
        }
    FacePrim cap;
    memset(&cap, 0, sizeof cap);
    const uint32_t c = pack(scale(look.back[0], 1, 2));
    cap.colour[0] = cap.colour[1] = cap.colour[2] = c;
    // A fan from corner 0 closes the octagon at the end with six triangles.
    for (int32_t k = 0; k < 6; k++) {
        const ProjectedPoint *a = &ring[5][0], *b = &ring[5][k + 1], *d = &ring[5][k + 2];
        draw_mesh_tri_plain((int32_t)tri_key(a, b, d), &cap, a, b, d, part + k, 0, 0);
    }
    return part + 6;
}

void draw_ballism_backdrop(const MapSceneRecord *scene, const Matrix *view)
{
    if (!scene || scene->sub_count < NeedPieces)
        return;
    // Must come before the plate's points are projected, since it puts the transform they need in
    // force.
    wide_scene_origin(scene, 0, view);
    draw_behind(1);
    FacePrim plate;
    memset(&plate, 0, sizeof plate);
    for (int32_t k = 0; k < 4; k++)
        plate.colour[k] = wide_colour(0);
    draw_owner(&RingOwner);
    draw_owner_part(BallismPlate);
    ProjectedPoint p[4];
    for (int32_t k = 0; k < 4; k++) {
        const ShortVector v = {BallismPlate[k][0], 8, BallismPlate[k][1], 0};
        project_point(&v, &p[k]);
    }
    draw_mesh_tri_plain(RenderState.first_key, &plate, &p[0], &p[1], &p[2], 0, 0, 0);
    draw_mesh_tri_plain(RenderState.first_key, &plate, &p[1], &p[2], &p[3], 1, 0, 0);
    draw_piece(wide_piece(scene, 9), view);
    draw_piece(wide_piece(scene, 10), view);
    draw_face_list(BallismStretch, 3, 1);
    draw_ballism_round(scene, BallismRoundRight, 6, 0, view);
    draw_ballism_round(scene, BallismRoundLeft, 7, 6, view);
    // The face list, the behind setting and the owner stay in force until changed, so all are put
    // back before returning.
    draw_face_list(nullptr, 0, 0);
    draw_behind(0);
    draw_owner(nullptr);
}

void draw_ballism_crystal(const MapSceneRecord *scene, const Matrix *view)
{
    if (!scene || scene->sub_count < NeedPieces)
        return;
    wide_scene_origin(scene, 0, view);
    draw_behind(1);
    draw_piece(wide_piece(scene, 9), view);
    draw_piece(wide_piece(scene, 10), view);
    draw_behind(0);
    draw_owner(nullptr);
}

void draw_ballism_radars(const MapSceneRecord *scene, const Matrix *view, int32_t look_index)
{
    if (!scene || scene->sub_count < NeedPieces || look_index < 0 || look_index > 1)
        return;
    const BallismLook &look = BallismRadarLooks[look_index];
    RadarLook = look_index;
    draw_depth(1);
    const SubObject *p0 = wide_piece(scene, 0);
    wide_copy_piece(&BallismRadars, p0);
    // The copy takes piece 3's fixed depth, so the dish faces picked out of piece 0 are placed
    // like the piece drawn after them.
    BallismRadars.fixed_depth = wide_piece(scene, 3)->fixed_depth;
    draw_face_list(look.faces, look.face_count, 1);
    draw_piece(&BallismRadars, view);
    draw_face_list(nullptr, 0, 0);
    draw_piece(wide_piece(scene, 3), view);
    draw_piece(wide_piece(scene, 4), view);
    for (int32_t s = 0; s < 2; s++) {
        const SubObject *ring = wide_piece(scene, s == 0 ? 8 : 7);
        // A ring piece of another kind has no shaft to turn. draw_rims makes the same test to
        // choose its colours.
        if ((ring->frame & 0x7000) != 0x2000)
            continue;
        const float g = s == 0 ? 1.0f : -1.0f;
        const float al = std::sqrt(232.0f * 232.0f + 101.0f * 101.0f + 237.0f * 237.0f);
        const float a[3] = {-232.0f * g / al, 101.0f / al, 237.0f / al};
        // A turn of 120 degrees about the axis a. Mirroring reverses the sense of a turn, so the
        // sign of the sine follows g as the x of the axis and of the pivot do.
        const float sine = -0.8660254f * g, cosine = -0.5f;
        const float cross[3][3] = {{0, -a[2], a[1]}, {a[2], 0, -a[0]}, {-a[1], a[0], 0}};
        float R[3][3];
        Matrix rm = {};
        for (int32_t i = 0; i < 3; i++)
            for (int32_t j = 0; j < 3; j++) {
                R[i][j] = (i == j ? cosine : 0.0f) + sine * cross[i][j] + (1.0f - cosine) * a[i] * a[j];
                rm.m[i][j] = (int16_t)(R[i][j] * 4096.0f);
            }
        const float pv[3] = {2068.0f * g, -520.0f, -2018.0f};
        int32_t shift[3];
        for (int32_t i = 0; i < 3; i++)
            shift[i] = (int32_t)(pv[i] - (R[i][0] * pv[0] + R[i][1] * pv[1] + R[i][2] * pv[2]));
        SubObject *slot = &BallismShafts[s];
        wide_copy_piece(slot, ring);
        slot->fixed_depth = -96;
        slot->x += shift[0];
        slot->y += shift[1];
        slot->z += shift[2];
        Matrix m;
        matrix_mul(&rm, &ring->rs.matrix, &m);
        for (int32_t k = 0; k < 3; k++)
            m.t[k] = ring->rs.matrix.t[k];
        slot->rs.matrix = m;
        draw_face_list(BallismLitShaft, 1, 1);
        draw_piece(slot, view);
        draw_face_list(nullptr, 0, 0);
    }
    // The same record is filled again, now unrotated (4096 is one in 4.12), because the back's
    // points are already in scene coordinates. It also replaces the transform left by the shafts.
    wide_copy_piece(&BallismRadars, p0);
    BallismRadars.fixed_depth = 0;
    memset(&BallismRadars.rs.matrix, 0, sizeof BallismRadars.rs.matrix);
    for (int32_t i = 0; i < 3; i++)
        BallismRadars.rs.matrix.m[i][i] = 4096;
    draw_map_object(&BallismRadars, view, BallismRadars.flags);
    draw_owner(&BallismRadars);
    draw_owner_part(&BallismRadars.rs);
    int32_t part = draw_ballism_radar_back(1, 0);
    // Both dishes are drawn under one owner and part, so the second carries on the first one's
    // numbering to keep the part numbers distinct.
    draw_ballism_radar_back(-1, part);
    draw_rims(scene, look);
    draw_owner(nullptr);
    draw_depth(0);
}
