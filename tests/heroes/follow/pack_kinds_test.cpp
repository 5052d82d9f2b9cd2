// Kind records, template rows and map_kind; the per-kind vertex tests at their bounds.
#include "heroes/follow/pack_kinds.h"

#include "heroes/follow/pack_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace {

// The model number and reach of every row, by kind (rows) and hero 1..8 (columns); 0 none.
constexpr int RowModels[10][8][2] = {
    {{135, 20}, {136, 20}, {137, 25}, {140, 25}, {138, 50}, {149, 50}, {139, 35}, {148, 40}},
    {{0, 0}, {18, 25}, {19, 25}, {22, 25}, {20, 45}, {144, 45}, {21, 35}, {146, 40}},
    {{0, 0}, {10, 25}, {11, 25}, {12, 25}, {13, 60}, {15, 50}, {14, 30}, {16, 40}},
    {{0, 0}, {115, 30}, {116, 30}, {117, 30}, {120, 55}, {121, 45}, {118, 35}, {119, 40}},
    {{0, 0}, {63, 25}, {64, 25}, {66, 25}, {65, 55}, {68, 50}, {67, 30}, {69, 40}},
    {{0, 0}, {171, 25}, {163, 25}, {166, 25}, {164, 45}, {173, 45}, {165, 30}, {172, 35}},
    {{0, 0}, {180, 25}, {175, 25}, {179, 25}, {176, 55}, {178, 50}, {177, 30}, {181, 35}},
    {{0, 0}, {85, 25}, {86, 25}, {87, 25}, {90, 55}, {91, 50}, {88, 30}, {89, 40}},
    {{0, 0}, {191, 25}, {188, 25}, {193, 25}, {189, 55}, {194, 50}, {190, 30}, {192, 40}},
    {{0, 0}, {99, 25}, {100, 25}, {102, 25}, {101, 55}, {104, 50}, {103, 30}, {105, 40}},
};

// Takes the two three-number corners of a row field and returns 1 only when all six numbers are
// exactly zero, which is how the tests below tell an absent field from a filled one. One non-zero
// number is enough for 0, so {0, 0, 0}, {0, 0, 5} counts as present.
int pair_zero(const float (*p)[3])
{
    for (int s = 0; s < 2; s++)
        for (int k = 0; k < 3; k++)
            if (p[s][k] != 0)
                return 0;
    return 1;
}

// Goes both ways: first from the rows to RowModels, then from RowModels back through
// pack_template_map. The first pass catches a wrong or repeated row, the second a hero and kind
// that the lookup misses or wrongly finds.
TEST(PackKinds, EveryRowHasTheModelAndReachOfItsHeroAndKind)
{
    // Eight rows of kind 0 plus seven for each of the nine other kinds, where hero 1 has none: 8 +
    // 9 * 7 = 71.
    ASSERT_EQ(MapRowCount, 71);
    std::set<std::pair<int, int>> seen;
    for (int32_t i = 0; i < MapRowCount; i++) {
        const TemplateMap &row = Maps[i];
        // Must stop the test on failure, because kind and hero - 1 index RowModels just below and
        // a bad value would read outside the table.
        ASSERT_TRUE(row.kind >= 0 && row.kind <= 9 && row.hero >= 1 && row.hero <= 8) << "row " << i;
        // insert gives second == false when the pair is already in the set, so a repeated hero and
        // kind fails here even if both rows carry the right model.
        EXPECT_TRUE(seen.insert({row.hero, row.kind}).second) << "hero " << row.hero << " kind " << row.kind;
        EXPECT_EQ(row.model, RowModels[row.kind][row.hero - 1][0]) << "hero " << row.hero << " kind " << row.kind;
        // The reaches are small whole numbers, which a float holds exactly, so plain equality is
        // enough.
        EXPECT_EQ(row.reach, (float)RowModels[row.kind][row.hero - 1][1]) << "hero " << row.hero << " kind " << row.kind;
        EXPECT_EQ(row.height_factor, 1.0f);
        // Which corners each kind's rows have.
        const int k = row.kind;
        // Kind 7 is in this list and in the grip list below, so its rows need both feet and grips.
        if (k == 0 || k == 2 || k == 7 || k == 9) {
            EXPECT_FALSE(pair_zero(row.foot)) << "feet of hero " << row.hero << " kind " << k;
        }
        if (k == 1 || k == 4 || k == 6 || k == 8) {
            EXPECT_TRUE(pair_zero(row.foot) && pair_zero(row.grip) && pair_zero(row.peg)) << "hero " << row.hero << " kind " << k;
        }
        if (k == 3 || k == 5 || k == 7) {
            EXPECT_FALSE(pair_zero(row.grip)) << "grips of hero " << row.hero << " kind " << k;
        }
        // Kind 2 is the one whose corners depend on the hero. Comparing with == checks both
        // directions: a peg on hero 3 fails just as a missing peg on hero 5 does. Hero 2 alone has
        // both pegs and grips, which is why MapKindCases picks it.
        if (k == 2) {
            const bool pegs = row.hero == 2 || row.hero == 5 || row.hero == 6;
            const bool grips = row.hero == 2 || row.hero == 7;
            EXPECT_EQ(!pair_zero(row.peg), pegs) << "pegs of hero " << row.hero;
            EXPECT_EQ(!pair_zero(row.grip), grips) << "grips of hero " << row.hero;
        }
        // A box counts as used when an x or y bound is non-zero. The z bounds are not looked at,
        // so a box with only z filled in would count as empty.
        int boxes = 0;
        for (const MapBox &b : row.boxes)
            boxes += b.high[0] != 0 || b.low[0] != 0 || b.high[1] != 0 || b.low[1] != 0;
        if (k == 0 || k == 4) {
            EXPECT_EQ(boxes, 0) << "hero " << row.hero << " kind " << k;
        }
        if (k == 1) {
            EXPECT_EQ(boxes, 1) << "hero " << row.hero;
        }
    }
    // Asks for all 80 pairs, including those without a row: hero 1 with kinds 1 to 9 must give
    // null, the other 71 must not.
    for (int kind = 0; kind <= 9; kind++)
        for (int hero = 1; hero <= 8; hero++)
            EXPECT_EQ(pack_template_map(hero, kind) != nullptr, RowModels[kind][hero - 1][0] != 0)
                << "hero " << hero << " kind " << kind;
}

TEST(PackKinds, MapKindCases)
{
    // One call of map_kind and what the copy should hold. When made is false the call must return
    // null and the remaining fields are not read.
    struct Case {
        const PackKind *record;
        int hero;
        bool made;
        int model, mesh, hold;
        bool prop;
        float height;
    };
    // The models are those of RowModels, for example PogoKind with hero 2 gives 10. Heights are
    // written as products to show their parts: 0.8 * 627 / 452 is about 1.110, 724 / 452 about
    // 1.602 and 0.8 * 724 / 452 about 1.281.
    const Case cases[] = {
        {&PogoKind, 1, false, 0, 0, 0, false, 0},
        {&TankKind, 3, true, 64, 0, 0, false, 0.0f},
        // The stand-in mallet and keg rows mark no prop (their figures hold none).
        {&MalletKind, 4, true, 87, 0, 2, false, 0},
        {&MalletKind, 5, true, 90, 0, 1, false, 0},
        {&KegKind, 2, true, 99, 2, 1, false, 0},
        {&KegKind, 5, true, 101, 0, 1, false, 0},
        {&KegKind, 3, true, 100, 0, 2, false, 0},
        {&KegKind, 6, true, 104, 1, 1, false, 0},
        {&PogoKind, 2, true, 10, 0, 0, true, 0.8f * 627.0f / 452.0f},
        {&CarKind, 5, true, 120, 0, 0, true, 724.0f / 452.0f},
        {&PolarKind, 5, true, 20, 0, 0, true, 0.8f * 724.0f / 452.0f},
        {&FootKind, 5, true, 138, 0, 0, false, 1.0f},
        {&FootKind, 8, true, 148, 0, 0, false, 1.0f},
        {&PolarKind, 1, false, 0, 0, 0, false, 0},
    };
    for (const Case &c : cases) {
        const PackKind *k = map_kind(c.record, c.hero);
        // Compares only whether a record came back. The null results that pass are the expected
        // ones, and they are skipped before k is read.
        ASSERT_EQ(k != nullptr, c.made) << c.record->name << " hero " << c.hero;
        if (!k)
            continue;
        EXPECT_EQ(k->model, c.model) << c.record->name << " hero " << c.hero;
        EXPECT_EQ(k->mesh, c.mesh) << c.record->name << " hero " << c.hero;
        EXPECT_EQ(k->hold, c.hold) << c.record->name << " hero " << c.hero;
        EXPECT_EQ(k->prop != nullptr, c.prop) << c.record->name << " hero " << c.hero;
        // These three hold for any copy made here, whatever the record or hero.
        EXPECT_EQ(k->metal, nullptr);
        EXPECT_EQ(k->hips, map_hips);
        EXPECT_EQ(k->hand_front, 1e9f);
        // A height of 0 in the table means "not checked", so a new case that should pin the height
        // needs a positive number.
        if (c.height > 0) {
            EXPECT_NEAR(k->height_factor, c.height, 1e-5f) << c.record->name << " hero " << c.hero;
        }
    }
    // The tank has no prop, so no frame, grip or peg test either.
    const PackKind *tank = map_kind(&TankKind, 3);
    ASSERT_NE(tank, nullptr);
    EXPECT_TRUE(!tank->frame && !tank->grip && !tank->peg);
    // Hero 2's pogo row has grips and pegs; hero 3's neither: no peg test, feet not down.
    const PackKind *pogo2 = map_kind(&PogoKind, 2);
    ASSERT_NE(pogo2, nullptr);
    // The copy must carry the shared map_ tests, which work from the template row, and not the
    // record's own pogo_ ones.
    EXPECT_EQ(pogo2->grip, map_grip);
    EXPECT_EQ(pogo2->peg, map_peg);
    EXPECT_EQ(pogo2->frame, map_frame);
    EXPECT_EQ(pogo2->foot, map_foot);
    EXPECT_NEAR(pogo2->height_factor, 0.8f * 627.0f / 452.0f, 1e-5f);
    const PackKind *pogo3 = map_kind(&PogoKind, 3);
    ASSERT_NE(pogo3, nullptr);
    // Kind 2 rows do have feet for hero 3, yet feet_down must be 0 here: having foot corners does
    // not by itself put the feet down.
    EXPECT_TRUE(!pogo3->peg && !pogo3->grip && !pogo3->legs && pogo3->feet_down == 0);
    // The fish record has a leg table: the copy takes the row's legs with its reach.
    const PackKind *fish = map_kind(&FishKind, 7);
    ASSERT_NE(fish, nullptr);
    // Compares addresses: the copy has to point at the one MapLegs object, whose radius is then
    // checked against the row's reach.
    EXPECT_EQ(fish->legs, &MapLegs);
    EXPECT_EQ(MapLegs.radius, 30.0f);
}

// One point, the test to run on it and the exact answer wanted.
struct PointCase {
    int (*test)(const float *);
    float x, y, z;
    int want;
    const char *what;
};

// Many cases come in pairs, one on a limit and one just beside it, so they pin both the number and
// whether the limit itself belongs.
TEST(PackKinds, PointTestsAtTheirBounds)
{
    // Limits differ in which side they include: car_grip takes |x| 260 and refuses 261, while
    // pogo_peg refuses 30 and takes 31. They also differ between kinds: |x| 45 is outside
    // dino_chest but inside race_chest. Negative x values such as -11 and -31 check that the sign
    // does not matter. Height grows as y falls, so -45 is above -40.
    const PointCase cases[] = {
        {pogo_grip, 20, -276, -80, 1, "pogo grip at y -276"},
        {pogo_grip, 20, -230, -80, 1, "pogo grip at y -230"},
        {pogo_grip, 10, -250, -80, 0, "pogo grip at |x| 10"},
        {pogo_grip, -11, -250, -105, 1, "pogo grip at z -105"},
        {pogo_grip, -11, -250, -59, 0, "pogo grip past z -60"},
        {pogo_frame, 14, -40, 0, 0, "pogo shaft"},
        {pogo_frame, 15, -40, 0, 1, "pogo beside the shaft"},
        {pogo_frame, 0, -45, 0, 1, "pogo above the shaft"},
        {pogo_peg, 31, -75, 0, 1, "pogo peg"},
        {pogo_peg, 30, -75, 0, 0, "pogo peg at |x| 30"},
        {pogo_hips, 0, -170, 0, 1, "pogo hips"},
        {pogo_hips, 0, -155, 0, 0, "pogo hips at y -155"},
        {car_grip, 260, -166, 0, 1, "car grip at |x| 260"},
        {car_grip, 261, -166, 0, 0, "car grip past 260"},
        {race_frame, 0, -104.5f, 169, 1, "race frame"},
        {race_frame, 0, -104, 0, 0, "race frame at y -104"},
        {race_grip, 105, -108, -40, 1, "race grip"},
        {race_grip, 104, -108, -40, 0, "race grip at |x| 104"},
        {fish_frame, 0, 0, 159, 1, "fish frame"},
        {fish_frame, 0, 0, -120, 0, "fish frame at z -120"},
        {dino_frame, 0, -251, 0, 1, "dino frame"},
        {dino_frame, 0, -250, 0, 0, "dino frame at y -250"},
        {mallet_grip, 0, -339, 0, 1, "mallet grip"},
        {mallet_grip, 0, -340, 0, 0, "mallet grip at y -340"},
        {tank_hips, 39, -319, -29, 1, "tank hips"},
        {tank_hips, 40, -319, -29, 0, "tank hips at |x| 40"},
        {fish_hips, 0, -129, 51, 1, "fish hips"},
        {fish_hips, 0, -129, 50, 0, "fish hips at z 50"},
        {mallet_hips, -29, -179, 0, 1, "mallet hips"},
        {mallet_hips, 0, -115, 0, 0, "mallet hips at y -115"},
        {dino_hips, 0, -400, -44, 1, "dino hips"},
        {dino_chest, 44, -499, -59, 1, "dino chest"},
        {dino_chest, 45, -499, -59, 0, "dino chest at |x| 45"},
        {car_hips, 49, -149, 0, 1, "car hips"},
        {race_hips, 29, -79, 0, 1, "race hips"},
        {pogo_chest, 0, -300, -79, 1, "pogo chest"},
        {pogo_chest, 0, -300, -80, 0, "pogo chest at z -80"},
        {car_chest, 0, -200, 51, 1, "car chest"},
        {tank_chest, 0, -400, -49, 1, "tank chest"},
        {race_chest, 45, -200, -29, 1, "race chest"},
        {fish_chest, 54, -200, 31, 1, "fish chest"},
        {mallet_chest, 54, -216, 0, 1, "mallet chest"},
        {mallet_chest, 55, -216, 0, 0, "mallet chest at |x| 55"},
        {pogo_foot, 31, -99, 0, 1, "pogo foot"},
        {pogo_foot, 31, -100, 0, 0, "pogo foot at y -100"},
        {mallet_foot, -31, -49, 0, 1, "mallet foot"},
        {mallet_foot, -30, -49, 0, 0, "mallet foot at |x| 30"},
        {map_any, 0, 0, 0, 1, "any"},
    };
    for (const PointCase &c : cases) {
        const float p[3] = {c.x, c.y, c.z};
        // The answer must be exactly 1 or 0; another non-zero value would fail.
        EXPECT_EQ(c.test(p), c.want) << c.what;
    }
}

// Runs the strip tests, which take the points, their count, a textured flag and the strip's
// number. Some judge by the points, others by the number alone.
TEST(PackKinds, PropTestsOfStrips)
{
    const float handle[6] = {-50, -250, -80, 60, -240, -70};  // inside the handle box
    const float floor_[6] = {0, -300, 0, 0, -75, 0};          // one point near the floor
    // Differs from floor_ only in the y of its second point, -200 for -75, so that one point
    // decides the answer.
    const float high[6] = {0, -300, 0, 0, -200, 0};
    // Two points each, at x 210 and -300, then 209 and -300. The second strip is refused though
    // -300 is far out, so every point has to reach 210, not just one.
    const float car_edge[6] = {210, 0, 0, -300, 0, 0}, car_in[6] = {209, 0, 0, -300, 0, 0};
    // Single points at the limits: y -63 is low enough and |x| 105 wide enough, while 104 with y
    // -64 meets neither.
    const float race_low[3] = {0, -63, 0}, race_side[3] = {105, -200, 0}, race_no[3] = {104, -64, 0};
    // p may be null when n is 0, so a strip test must not read a point before checking the count.
    // The empty cases also fix the rule: 1 where all points must pass (pogo, car), 0 where one
    // passing point is needed (race).
    struct Case {
        int (*test)(const float *, int32_t, int32_t, int32_t);
        const float *p;
        int n, textured, strip, want;
        const char *what;
    } cases[] = {
        {pogo_prop, handle, 2, 1, 0, 0, "textured strip in the handle"},
        {pogo_prop, handle, 2, 0, 0, 1, "untextured handle strip"},
        {pogo_prop, floor_, 2, 0, 0, 1, "untextured strip reaching the floor"},
        {pogo_prop, high, 2, 0, 0, 0, "untextured strip up high"},
        {pogo_prop, nullptr, 0, 0, 0, 1, "empty untextured strip"},
        {car_prop, car_edge, 2, 1, 0, 1, "car strip at |x| 210"},
        {car_prop, car_in, 2, 1, 0, 0, "car strip at |x| 209"},
        {car_prop, car_edge, 2, 0, 0, 0, "untextured car strip"},
        {car_prop, nullptr, 0, 1, 0, 1, "empty textured car strip"},
        {race_prop, race_low, 1, 0, 0, 1, "race strip low"},
        {race_prop, race_side, 1, 0, 0, 1, "race strip wide"},
        {race_prop, race_no, 1, 0, 0, 0, "race strip inside"},
        {race_prop, nullptr, 0, 0, 0, 0, "empty race strip"},
        {fish_prop, nullptr, 0, 0, 38, 0, "fish strip 38"},
        {fish_prop, nullptr, 0, 0, 39, 1, "fish strip 39"},
        {mallet_prop, nullptr, 0, 0, 39, 1, "mallet strip 39"},
        {keg_prop, nullptr, 0, 0, 38, 0, "keg strip 38"},
        {dino_prop, nullptr, 0, 0, 4, 1, "dino strip 4"},
        {dino_prop, nullptr, 0, 0, 5, 0, "dino strip 5"},
        {dino_prop, nullptr, 0, 0, 43, 0, "dino strip 43"},
        {dino_prop, nullptr, 0, 0, 44, 1, "dino strip 44"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.test(c.p, c.n, c.textured, c.strip), c.want) << c.what;
}

// Slot i holds kind i + 2, so changing the order of PackKinds breaks this test. If
// PACK_KINDS_FOLLOWED grew, the extra expected entries would be 0 and fail until filled in.
TEST(PackKinds, RecordsFollowedInOrder)
{
    const int kinds[PACK_KINDS_FOLLOWED] = {2, 3, 4, 5, 6, 7, 8, 9};
    const int models[PACK_KINDS_FOLLOWED] = {9, 114, 62, 162, 174, 84, 187, 98};
    for (int i = 0; i < PACK_KINDS_FOLLOWED; i++) {
        EXPECT_EQ(PackKinds[i]->kind, kinds[i]);
        EXPECT_EQ(PackKinds[i]->model, models[i]);
        // The move names sit in an array of limited size, so the count may not pass
        // PACK_MAX_MOVES.
        EXPECT_LE(PackKinds[i]->move_count, PACK_MAX_MOVES);
        EXPECT_NE(PackKinds[i]->hips, nullptr);
        EXPECT_NE(PackKinds[i]->chest, nullptr);
    }
    // PolarKind is not among the followed records, which start at kind 2, so it is checked by
    // itself. Index 5 is its sixth move.
    EXPECT_EQ(PolarKind.move_count, 7);
    EXPECT_STREQ(PolarKind.moves[5], "LIGHT");
}

} // namespace

#include "heroes/follow/pack_follow.h"

namespace {

// Builds a two-triangle part by hand in the shared ThePack, runs stick_metal and reads the colours
// back from the faces, which are changed in place.
TEST(PackKinds, StickMetalGreysAllButTheShaft)
{
    FollowState *s = &ThePack;
    // Free before clearing: the memset wipes the pointers, and anything the part still owned would
    // then be lost.
    hm_part_free(&s->part);
    memset(&s->part, 0, sizeof s->part);
    // Points 0..2 in the shaft column, 3 on the handle.
    const float rest[4][3] = {{0, -10, 0}, {14, -40, 0}, {-14, -20, 5}, {40, -250, -80}};
    memcpy(s->rest, rest, sizeof rest);
    // Point i of the part is rest point i, so the corner numbers below can be read directly as
    // rows of rest.
    static int16_t used[4] = {0, 1, 2, 3};
    static MadeFace faces[2];
    // Three sides of the blue test: blue far above red, blue below red, and blue exactly 8 above
    // red (100 against 92).
    const uint8_t bluish[3] = {10, 20, 100}, reddish[3] = {100, 20, 10}, edge[3] = {92, 0, 100};
    for (int f = 0; f < 2; f++) {
        faces[f] = MadeFace{};
        // Face 0 uses points 0, 1, 2, all in the shaft. Face 1 swaps the last for point 3 on the
        // handle, so a single corner outside the shaft is enough to have the triangle greyed.
        faces[f].corners[0] = 0, faces[f].corners[1] = 1, faces[f].corners[2] = f == 0 ? 2 : 3;
        // Colours are three bytes per corner, so offsets 0, 3 and 6 are the first, second and
        // third corner. In colours2 only the first corner is set.
        memcpy(faces[f].colours, bluish, 3);
        memcpy(faces[f].colours + 3, reddish, 3);
        memcpy(faces[f].colours + 6, edge, 3);
        memcpy(faces[f].colours2, bluish, 3);
    }
    s->part.faces = faces;
    s->part.face_count = 2;
    s->part.used_list = used;
    s->part.used_count = 4;
    stick_metal(s);
    // got points into the faces, so the loop sees what stick_metal left there. For both blue
    // colours the largest channel is 100, and 0.45 * 100 gives 45 in all three channels.
    struct Case {
        const uint8_t *got;
        uint8_t want[3];
        const char *what;
    } cases[] = {
        {faces[0].colours, {10, 20, 100}, "shaft triangle keeps its blue"},
        {faces[1].colours, {45, 45, 45}, "handle triangle: blue turns grey at 0.45 of its largest"},
        {faces[1].colours + 3, {100, 20, 10}, "handle triangle: red stays"},
        {faces[1].colours + 6, {45, 45, 45}, "blue exactly 8 above red turns grey"},
        {faces[1].colours2, {45, 45, 45}, "the second colour set too"},
    };
    for (const Case &c : cases)
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(c.got[k], c.want[k]) << c.what << " channel " << k;
    // ThePack outlives this test, and faces and used are static arrays that hm_part_free must not
    // be handed, so the part lets go of them here.
    s->part.faces = nullptr;
    s->part.used_list = nullptr;
    // The counts go to zero with the pointers, so a later loop over the part does not step through
    // a null array.
    s->part.face_count = s->part.used_count = 0;
}

} // namespace
