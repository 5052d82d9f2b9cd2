// Damaged polar models handed to the bear: a good model and texture file cut short, with bytes
// flipped and words of the header and the tables overwritten, each in a heap block of exactly
// its size. Every try must end in the bear taken or the one refusal, and a bear taken from
// damaged bytes must still pose and make a ride.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "heroes/follow/pack_bear.h"
#include "heroes/follow/pack_ride.h"
#include "heroes/polar_model.h"

namespace {

struct Dice {
    uint32_t s;
    uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    uint32_t below(uint32_t n) { return n ? next() % n : 0; }
};

std::vector<uint8_t> damaged(const std::vector<uint8_t> &good, Dice &d)
{
    std::vector<uint8_t> b = good;
    switch (d.below(4)) {
    case 0: // cut short
        b.resize(d.below((uint32_t)b.size()));
        break;
    case 1: // bytes flipped anywhere
        for (uint32_t i = 0, n = 1 + d.below(8); i < n && !b.empty(); i++)
            b[d.below((uint32_t)b.size())] ^= (uint8_t)(1 + d.below(255));
        break;
    case 2: // a header word (counts and offsets) overwritten
        if (b.size() >= 200) {
            const uint32_t at = 4 * d.below(50), v = d.below(3) == 0 ? 0xFFFFFFFFu : d.next() % 0x20000;
            memcpy(b.data() + at, &v, 4);
        }
        break;
    default: // a 16-bit word in the tables overwritten with an extreme value
        if (b.size() >= 2) {
            static const uint16_t Extremes[] = {0, 0xFFFF, 0x8000, 0x7FFF, 0xFF00, 0x01FF};
            const uint32_t at = d.below((uint32_t)b.size() - 1) & ~1u;
            const uint16_t v = Extremes[d.below(6)];
            memcpy(b.data() + at, &v, 2);
        }
        break;
    }
    return b;
}

TEST(PackBearFuzz, DamagedModelsEndCleanly)
{
    PolarModel m;
    m.bear();
    m.rider();
    m.images.push_back(polar_image(0x7FFF));
    m.add(0, -150, 30, 128, 128, 128, 0);
    uint8_t *file = nullptr, *tex = nullptr;
    int32_t file_len = 0, tex_len = 0;
    ASSERT_TRUE(m.write(&file, &file_len, &tex, &tex_len));
    made_images_free(m.images.data(), (int32_t)m.images.size());
    const std::vector<uint8_t> good_file(file, file + file_len), good_tex(tex, tex + tex_len);
    free(file);
    free(tex);

    float rider[3][3] = {{0, -170, 0}, {10, -170, 0}, {0, -200, 0}};
    float weights[3] = {1, 1, 1};
    MadeFace face{};
    face.corners[0] = 0, face.corners[1] = 1, face.corners[2] = 2, face.texture = -1;
    Rider r{};
    r.points = &rider[0][0], r.point_count = 3, r.turn1_weights = r.turn2_weights = weights;
    r.turn1_scale = 0.2f, r.turn2_scale = 0.8f, r.upright = 0.3f, r.length_source = -1;
    r.faces = &face, r.face_count = 1, r.second_shade = 0.35f;

    Dice d{0x5EED1234u};
    int taken = 0, refused = 0, rides = 0;
    static float out[BEAR_VERTS][3];
    for (int i = 0; i < 400; i++) {
        const bool model_side = d.below(4) != 0;
        const std::vector<uint8_t> mf = model_side ? damaged(good_file, d) : good_file;
        const std::vector<uint8_t> tf = model_side ? good_tex : damaged(good_tex, d);
        uint8_t *model = (uint8_t *)malloc(mf.size() ? mf.size() : 1);
        memcpy(model, mf.data(), mf.size());
        uint8_t *texture = (uint8_t *)malloc(tf.size() ? tf.size() : 1);
        memcpy(texture, tf.data(), tf.size());
        testing::internal::CaptureStdout();
        const int ok = bear_take(model, (int32_t)mf.size(), texture, (int32_t)tf.size());
        const std::string log = testing::internal::GetCapturedStdout();
        free(texture);
        if (!ok) {
            refused++;
            ASSERT_EQ(log, "bonus: Zibbo's polar model has no bear to ride\n") << i;
            continue;
        }
        taken++;
        ASSERT_EQ(log.rfind("bonus: the bear from Zibbo's polar model, ", 0), 0u) << i;
        ASSERT_LE(TheBear.vertex_count, BEAR_VERTS);
        for (int32_t f = 0; f < TheBear.face_count; f++)
            for (int k = 0; k < 3; k++) {
                ASSERT_GE(TheBear.faces[f].corners[k], 0);
                ASSERT_LT(TheBear.faces[f].corners[k], TheBear.used_count);
            }
        for (int a = 0; a < RIDE_ANIMS; a++)
            for (float t : {-2.5f, 0.0f, 3.5f, 500.25f})
                zibbo_at(a, t, &out[0][0]);
        if (rides < 25) {
            uint8_t *rt = nullptr, *rm = nullptr;
            int32_t rtl = 0, rml = 0;
            testing::internal::CaptureStdout();
            ride_make(&r, &rt, &rtl, &rm, &rml);
            testing::internal::GetCapturedStdout();
            free(rt);
            free(rm);
            rides++;
        }
    }
    bear_reset();
    EXPECT_GT(taken, 20);
    EXPECT_GT(refused, 50);
}

} // namespace
