// One frame of a made hero that follows a game hero, at the sizes the following allows: a
// pack of 4,096 vertices on 128 bones, a followed mesh of 1,024 points with full corner lists,
// seated (the tank) and holding a prop of 512 points clear of its head and body (a keg-like
// kind). A made hero computes some 500 such frames per kind once, when its pack is made.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "heroes/follow/pack_follow.h"
#include "heroes/follow/pack_kinds.h"
#include "heroes/read/pack_mat.h"
#include "heroes/read/pack_model.h"

namespace {

// Positions in the order of the PB_ indices. Row 1 also carries the extra bones that BigPack adds.
const float Joints[PB_COUNT][3] = {{0, 100, 0},   {0, 200, 0},   {50, 200, 0},  {50, 170, 0},  {50, 130, 0},
                                   {-50, 200, 0}, {-50, 170, 0}, {-50, 130, 0}, {20, 100, 0},  {20, 50, 0},
                                   {20, 0, 0},    {-20, 100, 0}, {-20, 50, 0},  {-20, 0, 0}};
// The followed hero's corners (a tank hero's), repeated to fill the mesh.
const float Corners[20][3] = {{-10, -300, -5}, {10, -300, -5}, {-10, -300, 5}, {10, -300, 5},   {-20, -370, -5},
                              {20, -370, -5},  {-20, -370, 5}, {20, -370, 5},  {-52, -425, 15}, {-52, -425, 25},
                              {52, -425, 15},  {52, -425, 25}, {-88, -345, 10}, {-88, -345, 20}, {88, -345, 10},
                              {88, -345, 20},  {-50, -312, -50}, {-50, -312, -40}, {50, -312, -50}, {50, -312, -40}};

// Builds the model in memory instead of reading a pack. The model's vertex pointers lead into this
// object's own vectors, so a copy would still point at the first object, and resizing a vector
// later would leave them dangling.
struct BigPack {
    HeroModel m;
    std::vector<float> pos, w;
    std::vector<uint8_t> j;
    BigPack()
    {
        memset(&m, 0, sizeof m);
        m.node_count = PACK_MAX_NODES;
        for (int b = 0; b < PACK_MAX_NODES; b++) {
            HeroNode &n = m.nodes[b];
            const float *at = Joints[b < PB_COUNT ? b : 1];
            if (b < PB_COUNT)
                snprintf(n.name, sizeof n.name, "%s", PbNames[b]);
            else
                snprintf(n.name, sizeof n.name, "spine%d", b);
            // The named joints are all roots; the extra bones are children of joint 1, which comes
            // before them in the array.
            n.parent = b < PB_COUNT ? -1 : 1;
            // The extra bones stack upwards from joint 1 in steps of 0.5: the one at PB_COUNT + 10
            // is at y = 205.
            float t[3] = {at[0], at[1] + (b < PB_COUNT ? 0 : 0.5f * (float)(b - PB_COUNT)), at[2]};
            // A child's translation is relative to its parent. Plain subtraction is enough because
            // no node is rotated or scaled: the bone at y = 205 gets 5. For the same reason the
            // world matrix below can be made straight from t, without going through the parent.
            if (n.parent >= 0)
                for (int k = 0; k < 3; k++)
                    n.translation[k] = t[k] - Joints[1][k];
            else
                memcpy(n.translation, t, sizeof t);
            // With the other three parts left at zero by the memset, this is the quaternion of no
            // rotation.
            n.rotation[3] = 1;
            n.scale[0] = n.scale[1] = n.scale[2] = 1;
            pack_trs_matrix(t, n.rotation, n.scale, n.world);
            pack_mat_invert(n.world, n.inverse_world);
        }
        m.vertex_count = FOLLOW_PACK_VERTS;
        pos.resize(3 * FOLLOW_PACK_VERTS);
        w.assign(4 * FOLLOW_PACK_VERTS, 0);
        j.assign(4 * FOLLOW_PACK_VERTS, 0);
        for (int v = 0; v < FOLLOW_PACK_VERTS; v++) {
            // The first bone changes with each vertex, the second after every full round of the
            // bones. With 128 bones, vertex 300 hangs on bones 44 and 2.
            const int b = v % PACK_MAX_NODES, c = (v / PACK_MAX_NODES) % PACK_MAX_NODES;
            // The bone's position is in elements 12 to 14 of its world matrix. The vertices are
            // put within 3 units of it on each axis.
            const float *at = m.nodes[b].world + 12;
            for (int k = 0; k < 3; k++)
                pos[3 * v + k] = at[k] + (float)(v % 7) - 3;
            j[4 * v] = (uint8_t)b, j[4 * v + 1] = (uint8_t)c;
            // The two weights add up to 1, also where both name the same bone, as for vertex 0.
            w[4 * v] = 0.75f, w[4 * v + 1] = 0.25f;
        }
        m.positions = (float(*)[3])pos.data();
        m.joints = (uint8_t(*)[4])j.data();
        m.weights = (float(*)[4])w.data();
    }
};

void follow_frames(benchmark::State &state, const PackKind *kind, int32_t props)
{
    // Built on the first call only and shared by both benches. The arrays below are static too,
    // since ThePack is given pointers to them.
    static BigPack pack;
    static uint8_t used[FOLLOW_MESH_VERTS];
    static int16_t used_list[FOLLOW_MESH_VERTS];
    FollowState *s = &ThePack;
    if (!pack_bind("bench", &pack.m, 1, 0)) {
        state.SkipWithError("the pack did not bind");
        return;
    }
    s->kind = kind;
    pack_prep(kind);
    s->part.vertex_count = FOLLOW_MESH_VERTS;
    memset(used, 0, sizeof used);
    for (int v = 0; v < FOLLOW_MESH_VERTS; v++)
        memcpy(s->rest[v], Corners[v % 20], sizeof s->rest[v]);
    // The prop takes the last points of the mesh and overwrites the repeated corners there: 512 of
    // 1,024 points are numbers 1023 down to 512.
    for (int i = 0; i < props; i++) {
        const int v = FOLLOW_MESH_VERTS - 1 - i;
        s->rest[v][0] = -60 + (float)(i % 10), s->rest[v][1] = -312 - (float)(i % 50), s->rest[v][2] = -45;
        used[v] = 1;
        used_list[i] = (int16_t)v;
    }
    // A kind without a prop gets no marks and a count of 0, whatever is in the arrays.
    s->part.used = kind->prop ? used : nullptr;
    s->part.used_list = used_list;
    s->part.used_count = kind->prop ? props : 0;
    s->anims[0] = {"BREATHE", 30, 0, 1};
    // Comes after the kind, the rest points and the prop marks are set, and before the first frame
    // is computed.
    if (!follow_corners(s, 0)) {
        state.SkipWithError("the corners were not found");
        return;
    }
    std::vector<float> out(3 * (FOLLOW_PACK_VERTS + FOLLOW_MESH_VERTS));
    std::vector<float> F(3 * FOLLOW_MESH_VERTS);
    int32_t frame = 0;
    for (auto _ : state) {
        // The mesh slides along x by 0 to 2.9 and starts again every 30 frames, so two frames in a
        // row never have the same input. This small loop is part of the measured time.
        for (int v = 0; v < FOLLOW_MESH_VERTS; v++)
            for (int k = 0; k < 3; k++)
                F[3 * v + k] = s->rest[v][k] + (k == 0 ? 0.1f * (float)(frame % 30) : 0.0f);
        s->cur_frame = frame++;
        frame_from(s, 0, (float)(frame % 30), F.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    // ThePack outlives this function, so the values set by hand are taken out again before another
    // bench binds its pack.
    s->part.used = nullptr;
    s->part.used_list = nullptr;
    s->part.used_count = 0;
    s->part.vertex_count = 0;
    s->kind = nullptr;
}

void BM_FollowSeatedFrame(benchmark::State &state) { follow_frames(state, &TankKind, 0); }
BENCHMARK(BM_FollowSeatedFrame)->Unit(benchmark::kMicrosecond);

void BM_FollowHoldingFrame(benchmark::State &state)
{
    // A copy, so that the changes don't reach TankKind, which the seated bench uses. It is static
    // because ThePack holds its address while the frames run.
    static PackKind holding = TankKind;
    holding.name = "holding";
    holding.prop = map_any_prop;
    holding.hold = 1;
    holding.push_clear = 1;
    follow_frames(state, &holding, 512);
}
BENCHMARK(BM_FollowHoldingFrame)->Unit(benchmark::kMicrosecond);

} // namespace
