// The ride dump: which rows find a part, the names of their files, and the tank ride posed at
// its animation 6, over model files handed in for the bank entries.
#include "heroes/follow/pack_rides.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A one-mesh model of seven animations; point p of frame f of animation a at (p, a, f).
std::vector<uint8_t> Model, Texture;

void ride_points(void *, int32_t a, int32_t f, float *out)
{
    for (int32_t p = 0; p < 4; p++)
        out[3 * p] = (float)(10 * p), out[3 * p + 1] = (float)(100 * a), out[3 * p + 2] = (float)f;
}

uint8_t *handed(int32_t entry, int texture, int32_t *length)
{
    const std::vector<uint8_t> &f = texture ? Texture : Model;
    *length = (int32_t)f.size();
    if (entry != 56 && entry != 123)
        return nullptr;
    uint8_t *p = (uint8_t *)malloc(f.size());
    memcpy(p, f.data(), f.size());
    return p;
}

bool exists(const std::string &path)
{
    FILE *f = fopen(path.c_str(), "rb");
    if (f)
        fclose(f);
    return f != nullptr;
}

TEST(RideDump, RowsFilesAndPose)
{
    MadeFace faces[2] = {};
    const int32_t corners[2][3] = {{0, 1, 2}, {2, 1, 3}};
    for (int f = 0; f < 2; f++) {
        memcpy(faces[f].corners, corners[f], sizeof corners[f]);
        faces[f].texture = -1;
    }
    static const MadeAnim anims[7] = {{"A0", 1, 0, 1}, {"A1", 1, 0, 1}, {"A2", 1, 0, 1}, {"A3", 1, 0, 1},
                                      {"A4", 1, 0, 1}, {"A5", 1, 0, 1}, {"A6", 3, 0, 1}};
    MadeModel m = {};
    m.faces = faces, m.face_count = 2, m.mesh_count = 1, m.anims = anims, m.anim_count = 7;
    m.point_count = 4, m.frame = ride_points;
    uint8_t *tex, *file;
    int32_t tl, fl;
    ASSERT_EQ(made_write(&m, &tex, &tl, &file, &fl), 1);
    Model.assign(file, file + fl);
    Texture.assign(tex, tex + tl);
    free(tex);
    free(file);
    const RideFileFn saved = RideFiles;
    RideFiles = handed;

    char made[] = "/tmp/ride_dump_XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    const std::string folder = made;
    bonus_heroes_dump_rides("abc"); // no folder: nothing
    EXPECT_FALSE(exists(folder + "/abc_tank_ride0.hpv"));
    bonus_heroes_dump_to(made);
    bonus_heroes_dump_rides("abc");
    bonus_heroes_dump_to(nullptr);
    RideFiles = saved;

    // The ball's row names mesh 3 and the tank's last mesh 15: neither is in a one-mesh model.
    // The tank's first row takes animation 6's mesh, posed at its frame 0.
    EXPECT_FALSE(exists(folder + "/abc_ball_ride0.hpv"));
    EXPECT_FALSE(exists(folder + "/abc_tank_ride1.hpv"));
    const std::string path = folder + "/abc_tank_ride0.hpv";
    FILE *f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr) << "no tank ride";
    std::vector<uint8_t> d(4096);
    d.resize(fread(d.data(), 1, d.size(), f));
    fclose(f);
    remove(path.c_str());
    rmdir(made);
    // "HPV1", no images, 2 faces, 6 points (the strips' vertices), one animation of one frame.
    ASSERT_EQ(d.size(), 8u + 4 + 64 + 8 + 36 + 36);
    EXPECT_EQ(hm_rd32(d.data() + 4), 0u);
    EXPECT_EQ(hm_rd32(d.data() + 8), 2u);
    EXPECT_EQ(hm_rd32(d.data() + 76), 6u);
    EXPECT_EQ(hm_rd32(d.data() + 80), 1u);
    EXPECT_EQ(std::string((const char *)d.data() + 84), "REST");
    const int32_t want_x[6] = {0, 10, 20, 20, 10, 30};
    for (int32_t p = 0; p < 6; p++) {
        EXPECT_EQ((int16_t)hm_rd16(d.data() + 120 + 6 * p), want_x[p]) << "point " << p;
        EXPECT_EQ((int16_t)hm_rd16(d.data() + 122 + 6 * p), 600) << "point " << p << ": animation 6";
    }
}

} // namespace
