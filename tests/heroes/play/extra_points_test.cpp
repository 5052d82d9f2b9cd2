// Extra heroes in play: the points given for a hero's frame (the base hero's, its head points
// moved to the made model's head, the rest scaled, the made model's own after them) and the
// made frames lowered by the share of their lift that the kind does not keep.
#include <cstdlib>

#include "game/core/geometry.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "heroes/play/extra_hero.h"
#include "heroes/play/extra_play.h"
#include "render/layer/subobject.h"

#include "heroes/extra_fixture.h"

namespace {

// Owns the two buffers that made_write allocates and frees them with the object. A variant that is
// given these pointers must not be used after its Written is gone.
struct Written {
    uint8_t *tex = nullptr, *file = nullptr;
    int32_t tex_len = 0, file_len = 0;
    int ok = 0;
    explicit Written(const MadeModel &m) { ok = made_write(&m, &tex, &tex_len, &file, &file_len); }
    ~Written()
    {
        free(tex);
        free(file);
    }
};

MadeFace face(int32_t a, int32_t b, int32_t c)
{
    MadeFace f = {};
    f.corners[0] = a, f.corners[1] = b, f.corners[2] = c;
    f.texture = -1;
    return f;
}

const MadeAnim OneFrame = {"STAND", 1, 0, 1};
const MadeFace GameFace = face(0, 1, 2);
// The faces share corners 0 and 1, the two points near the head, and differ in the third. Two
// faces of three corners make the six vertices that the shape test counts on.
const MadeFace MadeFaces[2] = {face(0, 1, 2), face(0, 1, 3)};

// The base hero's frame: three points, the last a head point (tag 0x20) at the list's end.
Written game_model()
{
    MadeModel m = {};
    m.faces = &GameFace, m.face_count = 1, m.mesh_count = 1;
    m.anims = &OneFrame, m.anim_count = 1, m.point_count = 3;
    m.frame = [](void *, int32_t, int32_t, float *out) {
        const float p[9] = {0, -300, 0, 10, 0, 0, -10, 0, 0};
        for (int i = 0; i < 9; i++)
            out[i] = p[i];
    };
    // These points are apart from the mesh's vertices, which point_count counts. The returned
    // number says how many were written.
    m.points = [](void *, int32_t, int32_t, MadePoint *out, int32_t) -> int32_t {
        out[0] = {10, -20, 30, 0x02};
        out[1] = {5, -300, 1, 0x80};
        out[2] = {7, -350, 2, 0x20};
        return 3;
    };
    return Written(m);
}

// The made frame: a head at -400 + lift (two corners of each face up there), feet at 0 + lift;
// its own points: one that shares a tag with the game's, one that doesn't.
int32_t Lift;
// The callbacks read Lift while made_write runs inside Written's constructor, so a test sets Lift
// first; changing it later has no effect on a file already built.
Written made_model()
{
    MadeModel m = {};
    m.faces = MadeFaces, m.face_count = 2, m.mesh_count = 1;
    m.anims = &OneFrame, m.anim_count = 1, m.point_count = 4;
    m.frame = [](void *, int32_t, int32_t, float *out) {
        const float p[12] = {0, -400, 0, 30, -380, 6, -30, 0, 0, 10, -60, 3};
        // Index 1 of each triple is y, and up is negative, so the lift is subtracted: a lift of
        // 100 puts the head at -500 and the feet at -100.
        for (int i = 0; i < 12; i++)
            out[i] = p[i] + (i % 3 == 1 ? (float)-Lift : 0);
    };
    m.points = [](void *, int32_t, int32_t, MadePoint *out, int32_t) -> int32_t {
        // Tag 0x02 is already among the game's points, so this one is left out. The next, with a
        // tag the game lacks, is added after them as it stands, neither scaled nor lowered.
        out[0] = {1, 2, 3, 0x02};
        out[1] = {4, 5, 6, 0x100};
        return 2;
    };
    return Written(m);
}

class ExtraPoints : public ExtraTest {
protected:
    SubObject Sub = {};
    // Sets up player 0's record over the two files. It stores their raw pointers, so both must
    // outlive the calls that follow, and the tests clear the pointers before the files are freed.
    void live(const Written &game, const Written &made, int32_t ratio)
    {
        PlayerExtra[0] = 1, PlayerBase[0] = 2;
        ExtraPlay &p = Play[0];
        p.live = 1, p.object = &Sub, p.variant_count = 1;
        ExtraVariant &v = p.variants[0];
        v.bank_entry = &HeroModelBank[283];
        v.game_model = 2;
        v.game_file = game.file, v.game_length = game.file_len;
        v.made_file = made.file, v.made_length = made.file_len;
        // One game frame maps to one made frame, so the points come from frame 0 on both sides and
        // no clip arithmetic enters the results.
        v.anim_count = 1, v.count[0] = 1, v.game_frames[0] = 1;
        v.current_anim = v.current_seq = -1;
        for (int16_t &s : v.seq_anim)
            s = -1;
        v.height_ratio = ratio;
        AnyPlaying = 1;
        Sub.model = &HeroModelBank[283];
        Sub.frame = 0x4000;
        Heroes[0].anim_cursor = nullptr;
        Heroes[0].model_part = &Sub;
        Heroes[0].sequence = 100;
    }
};

// The head takes its height from the highest made vertex and its x and z from the mean of the head
// band: (0 + 30) / 2 = 15 and (0 + 6) / 2 = 3. It is measured on the made model, so the ratio of
// 8192 doubles the ordinary point, 10 to 20, and leaves the head alone.
TEST_F(ExtraPoints, HeadPointsAtTheMadeHead)
{
    const Written game = game_model();
    ASSERT_EQ(game.ok, 1);
    struct Case {
        int32_t lift, keep, ratio;
        ModelPoint points[4];
        const char *what;
    } cases[] = {
        {0, 4096, 4096, {{10, -20, 30, 0x02}, {15, -400, 3, 0x80}, {15, -400, 3, 1}, {4, 5, 6, 0x100}},
         "the head band's mean x and z at the top; the tag-0x20 point at the end becomes a head point"},
        {0, 4096, 8192, {{20, -40, 60, 0x02}, {15, -400, 3, 0x80}, {15, -400, 3, 1}, {4, 5, 6, 0x100}},
         "a made model twice as tall: the other points scaled"},
        {100, 2048, 4096, {{10, -20, 30, 0x02}, {15, -450, 3, 0x80}, {15, -450, 3, 1}, {4, 5, 6, 0x100}},
         "lifted 100 with half of it kept: the head lowered by 50"},
    };
    for (const Case &c : cases) {
        Lift = c.lift;
        const Written made = made_model();
        ASSERT_EQ(made.ok, 1);
        live(game, made, c.ratio);
        // The share of the lift to keep is in 4096ths. With 100 and 2048 the head rises from -400
        // to -500 and is then lowered by the 50 not kept, to -450.
        Def[0].kinds[0].keep_lift = c.keep;
        PointList *list = nullptr;
        ASSERT_EQ(extra_hero_points(&Sub, &list), 1) << c.what;
        ASSERT_NE(list, nullptr) << c.what;
        // The game's three points keep their order, and the made model's one new point follows
        // them.
        ASSERT_EQ(list->points, 4) << c.what;
        EXPECT_EQ(list->boxes, 0) << c.what;
        for (int32_t i = 0; i < 4; i++) {
            const ModelPoint *p = point_list_point(list, i), &e = c.points[i];
            EXPECT_EQ(p->x, e.x) << c.what << ", point " << i;
            EXPECT_EQ(p->y, e.y) << c.what << ", point " << i;
            EXPECT_EQ(p->z, e.z) << c.what << ", point " << i;
            EXPECT_EQ(p->mask, e.mask) << c.what << ", point " << i;
        }
        Play[0].variants[0].game_file = Play[0].variants[0].made_file = nullptr;
    }
}

TEST_F(ExtraPoints, OtherFramesAndDrawablesAreTheGames)
{
    const Written game = game_model();
    const Written made = made_model();
    live(game, made, 4096);
    // This pointer is a marker and is not followed: it shows whether a refused call wrote to the
    // list.
    PointList *list = reinterpret_cast<PointList *>(1);
    Sub.frame = 0x5001;
    EXPECT_EQ(extra_hero_points(&Sub, &list), 0) << "an entity frame";
    EXPECT_EQ(list, reinterpret_cast<PointList *>(1)) << "left untouched";
    // Here the answer is 1 with an empty list, unlike the 0 for an entity frame, which leaves the
    // points to the game.
    Sub.frame = 0x2003;
    ASSERT_EQ(extra_hero_points(&Sub, &list), 1) << "a sub-model the game file doesn't have";
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->points, 0) << "its list counts as empty";
    EXPECT_EQ(list->boxes, 0);
    SubObject other = {};
    other.model = Sub.model, other.frame = 0x4000;
    list = reinterpret_cast<PointList *>(1);
    EXPECT_EQ(extra_hero_points(&other, &list), 0) << "another drawable";
    Play[0].variants[0].game_file = Play[0].variants[0].made_file = nullptr;
}

// Vertices move down by lift * (4096 - keep) / 4096, and down is positive y: 100 with 2048 kept
// turns 7 into 57, and with nothing kept into 107. A negative lift, with the feet below the
// ground, moves nothing.
TEST_F(ExtraPoints, MadeFramesAreLoweredByTheLiftNotKept)
{
    const Written game = game_model();
    struct Case {
        int32_t lift, keep, y;
    } cases[] = {{0, 2048, 7}, {100, 4096, 7}, {100, 2048, 57}, {100, 0, 107}, {-50, 0, 7}};
    for (const Case &c : cases) {
        Lift = c.lift;
        const Written made = made_model();
        live(game, made, 4096);
        Def[0].kinds[0].keep_lift = c.keep;
        // The animation's part record: the row's self-relative field at +12.
        const uint8_t *f = made.file;
        // Offsets in the file are relative to the field that holds them, so the field's own
        // position is added at both steps. Leaving either out would point the record at other
        // data.
        const int32_t row = 68 + (int32_t)hm_rd32(f + 68);
        const uint8_t *record = f + row + 12 + (int32_t)hm_rd32(f + row + 12);
        // Two vertices more than the part has, so that a write past its end shows in the seventh.
        ShortVector verts[8];
        for (ShortVector &v : verts)
            v = {1, 7, 2, 0};
        extra_hero_shape(&Sub, 0x4000, record, verts);
        for (int32_t i = 0; i < 6; i++)
            EXPECT_EQ(verts[i].y, c.y) << "lift " << c.lift << " keep " << c.keep << ", vertex " << i;
        EXPECT_EQ(verts[6].y, 7) << "only the part's six vertices";
        Play[0].variants[0].game_file = Play[0].variants[0].made_file = nullptr;
    }
}

} // namespace
