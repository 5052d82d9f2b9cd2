// Podium moves: which foot frame each podium frame plays, the rest animation, and the podium
// models refused.
#include "heroes/make/pack_podium.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/core/maths.h"
#include "heroes/follow/pack_parts.h"
#include "pc/host/platform.h"

namespace {

// The foot model: point 0 of frame f of animation a at x = 1000 a + f.
void foot_points(void *, int32_t a, int32_t f, float *out)
{
    for (int32_t p = 0; p < 3; p++) {
        out[3 * p] = (float)(1000 * a + f);
        out[3 * p + 1] = (float)-p;
        out[3 * p + 2] = (float)p;
    }
}

const MadeAnim FootAnims[3] = {{"BREATHE", 61, 0, 1}, {"WIN", 10, 0, 1}, {"HIT", 5, 0, 1}};

struct Foot {
    MadeFace face = {};
    MadeModel m = {};
    Foot()
    {
        face.corners[0] = 0, face.corners[1] = 1, face.corners[2] = 2;
        face.texture = -1;
        m.faces = &face, m.face_count = 1, m.mesh_count = 1, m.anims = FootAnims, m.anim_count = 3;
        m.point_count = 3, m.frame = foot_points;
    }
};

// A podium model of the named animations and frame counts.
std::vector<uint8_t> podium(const std::vector<std::pair<const char *, int32_t>> &anims)
{
    static std::vector<MadeAnim> rows;
    rows.clear();
    for (const auto &[name, frames] : anims)
        rows.push_back({name, frames, 0, 1});
    Foot f;
    f.m.anims = rows.data(), f.m.anim_count = (int32_t)rows.size();
    f.m.frame = [](void *, int32_t, int32_t, float *out) { memset(out, 0, 36); };
    uint8_t *tex, *file;
    int32_t tl, fl;
    EXPECT_EQ(made_write(&f.m, &tex, &tl, &file, &fl), 1);
    std::vector<uint8_t> out(file, file + fl);
    free(tex);
    free(file);
    return out;
}

const PodiumMove Moves[4] = {
    {"WIN_BREATHE", 0, 0.0f, 1.0f}, {"WIN", 1, 0.5f, 1.0f}, {"LOSE_BREATHE", 0, 0.5f, 1.0f}, {"LOSE", 2, 0.0f, 1.0f}};

TEST(PodiumMoves, FootFramesPlayed)
{
    Foot foot;
    const std::vector<uint8_t> pod = podium({{"WIN", 1}, {"LOSE", 7}, {"WIN_BREATHE", 30}, {"LOSE_BREATHE", 12}});
    uint8_t *tex, *file;
    int32_t tl, fl;
    ASSERT_EQ(hm_warp_make_from(&foot.m, Moves, 4, pod.data(), (int32_t)pod.size(), &tex, &tl, &file, &fl), 1);
    struct Case {
        int32_t anim, frame, x; // the foot point's x: 1000 x foot animation + foot frame
    } cases[] = {
        {0, 0, 1005},                          // a 1-frame podium animation: floor(9 x 0.5 + 0.5)
        {1, 0, 2000}, {1, 6, 2004}, {1, 3, 2002}, // HIT over 7 frames: floor(4 f / 6 + 0.5)
        {2, 0, 0}, {2, 1, 2}, {2, 14, 29}, {2, 29, 60}, // 60 f / 29, rounded
        {3, 0, 30}, {3, 5, 44}, {3, 11, 60},   // from half way: 60 (0.5 + 0.5 f / 11)
    };
    float out[9];
    for (const Case &c : cases) {
        ASSERT_EQ(file_frame(file, fl, c.anim, c.frame, out, 3), 3);
        EXPECT_EQ(out[0], (float)c.x) << "podium animation " << c.anim << " frame " << c.frame;
    }
    // Names, frame counts and the rest mesh: WIN_BREATHE's frame 0 (foot "BREATHE" frame 0).
    const int32_t rows = 68 + (int32_t)hm_rd32(file + 68);
    const char *names[4] = {"WIN", "LOSE", "WIN_BREATHE", "LOSE_BREATHE"};
    const int32_t frames[4] = {1, 7, 30, 12};
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_EQ(hm_rd32(file + rows + 24 * i + 16), string_hash(names[i]));
        EXPECT_EQ((int32_t)hm_rd32(file + rows + 24 * i + 8), frames[i]);
    }
    const int32_t rest = 88 + 16 + (int32_t)hm_rd32(file + 88 + 16);
    EXPECT_EQ((int16_t)hm_rd16(file + rest + 20), 0);
    free(tex);
    free(file);
}

TEST(PodiumMoves, Refused)
{
    Foot foot;
    struct Case {
        const char *what;
        std::vector<std::pair<const char *, int32_t>> anims;
        std::string log;
    } cases[] = {
        {"an animation no move serves", {{"WIN", 1}, {"DANCE", 5}},
         "bonus: no podium move for its base's animation 1 (#" +
             [] { char b[16]; snprintf(b, sizeof b, "%x", string_hash("DANCE")); return std::string(b); }() + ")\n"},
        {"a ninth animation, though a move serves it",
         {{"WIN", 1}, {"WIN", 1}, {"WIN", 1}, {"WIN", 1}, {"WIN", 1}, {"WIN", 1}, {"WIN", 1}, {"WIN", 1}, {"WIN", 1}},
         "bonus: no podium move for its base's animation 8 (#" +
             [] { char b[16]; snprintf(b, sizeof b, "%x", string_hash("WIN")); return std::string(b); }() + ")\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> pod = podium(c.anims);
        uint8_t *tex, *file;
        int32_t tl, fl;
        testing::internal::CaptureStdout();
        EXPECT_EQ(hm_warp_make_from(&foot.m, Moves, 4, pod.data(), (int32_t)pod.size(), &tex, &tl, &file, &fl), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log);
        EXPECT_EQ(file, nullptr);
        EXPECT_EQ(tex, nullptr);
    }
    uint8_t *tex, *file;
    int32_t tl, fl;
    for (int32_t hero : {0, 9, -1})
        EXPECT_EQ(hm_warp_make(&foot.m, Moves, 4, hero, &tex, &tl, &file, &fl), 0) << "base hero " << hero;
    // A podium model cut inside its animation rows.
    const std::vector<uint8_t> pod = podium({{"WIN", 1}, {"LOSE", 7}});
    const int32_t rows = 68 + (int32_t)hm_rd32(pod.data() + 68);
    EXPECT_EQ(hm_warp_make_from(&foot.m, Moves, 4, pod.data(), rows + 30, &tex, &tl, &file, &fl), 0);
}

// Damaged podium models (a mod may replace them): cut anywhere, counts and row offsets made
// huge or negative. Every answer is a model written or a refusal with both outputs null, and
// nothing is read outside the file (the sanitizer build checks).
TEST(PodiumMoves, DamagedPodiumModels)
{
    Foot foot;
    const std::vector<uint8_t> good = podium({{"WIN", 1}, {"LOSE", 7}, {"WIN_BREATHE", 30}, {"LOSE_BREATHE", 12}});
    const uint32_t odd[] = {0x7FFFFFFF, 0x80000000u, 0xFFFFFFFF, 9, 8, 0, 0xFFFFFF00u, 0x10000};
    uint32_t seed = 4321;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    const int32_t rows = 68 + (int32_t)hm_rd32(good.data() + 68);
    int written = 0;
    for (int32_t round = 0; round < 400; round++) {
        std::vector<uint8_t> f = good;
        if (round < 100) {
            f.resize((size_t)(round * (rows + 4 * 24 + 8) / 100));
        } else {
            const int32_t fields[] = {64, 68, rows + 8, rows + 16, rows + 24 + 8, rows + 72 + 16};
            hm_wr32(f.data() + fields[next() % 6], odd[next() % 8]);
        }
        uint8_t *tex, *file;
        int32_t tl, fl;
        testing::internal::CaptureStdout();
        const int ok = hm_warp_make_from(&foot.m, Moves, 4, f.data(), (int32_t)f.size(), &tex, &tl, &file, &fl);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(file == nullptr, !ok);
        EXPECT_EQ(tex == nullptr, !ok);
        written += ok;
        free(tex);
        free(file);
    }
    EXPECT_GT(written, 0);
}

} // namespace

namespace {

// Over the test archive every base hero's podium model has the four animations the podium
// making passes, so each base hero's place gets a made podium model with them, in its order.
TEST(PodiumMoves, EveryBaseHerosPodiumModelOfTheTestArchiveIsFollowed)
{
    const char *saved = DataPath;
    DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
    for (int32_t hero = 1; hero <= 8; hero++) {
        Foot foot;
        uint8_t *tex = nullptr, *file = nullptr;
        int32_t tl = 0, fl = 0;
        testing::internal::CaptureStdout();
        const int made = hm_warp_make(&foot.m, Moves, 4, hero, &tex, &tl, &file, &fl);
        const std::string said = testing::internal::GetCapturedStdout();
        ASSERT_EQ(made, 1) << "hero " << hero << ": " << said;
        EXPECT_EQ(said, "") << "hero " << hero;
        ASSERT_GE(fl, 72) << "hero " << hero;
        const int32_t count = (int32_t)hm_rd32(file + 64);
        const int32_t rows = 68 + (int32_t)hm_rd32(file + 68);
        EXPECT_EQ(count, 4) << "hero " << hero;
        const char *const want[4] = {"WIN_BREATHE", "WIN", "LOSE_BREATHE", "LOSE"};
        for (int32_t i = 0; i < count && i < 4; i++)
            EXPECT_EQ(hm_rd32(file + rows + 24 * i + 16), string_hash(want[i]))
                << "hero " << hero << " animation " << i << ": expected " << want[i];
        free(tex);
        free(file);
    }
    DataPath = saved;
}

} // namespace
