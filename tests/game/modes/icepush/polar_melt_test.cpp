// The floe's rim segments on the melting level: a segment melted through and its neighbours
// notched, over sequences of melts worked out by hand; the melting pictures on the rim pieces;
// the rim pieces found in a map scene by their direction; and the state the off-ice test reads.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/maths.h"
#include "render/engine.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_melt.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"

namespace {

struct Want {
    int32_t segment, level, form, base;
};

TEST(PolarMelt, MeltsSegmentsAndNotchesTheirNeighbours)
{
    struct Case {
        const char *name;
        std::vector<int32_t> melts;
        std::vector<Want> want; // counters are 0 on every segment touched
    } cases[] = {
        {"one melt on an intact floe", {0},
         {{0, 1, 1, 0x4000}, {15, 1, 3, 0x4380}, {1, 1, 2, 0x4300}, {2, 0, 0, 0}, {14, 0, 0, 0}}},
        {"the low-notched neighbour next", {0, 1},
         {{0, 1, 1, 0x4000}, {1, 2, 1, 0x4180}, {2, 1, 2, 0x4300}, {15, 1, 3, 0x4380}}},
        {"the high-notched neighbour next", {0, 15},
         {{15, 2, 1, 0x4280}, {14, 1, 3, 0x4380}, {0, 1, 1, 0x4000}, {1, 1, 2, 0x4300}}},
        {"two apart: the one between notched on both sides", {0, 2},
         {{1, 2, 4, 0x4100}, {2, 1, 1, 0x4000}, {3, 1, 2, 0x4300}, {0, 1, 1, 0x4000}}},
        {"two apart the other way round", {2, 0},
         {{1, 2, 4, 0x4200}, {0, 1, 1, 0x4000}, {15, 1, 3, 0x4380}, {2, 1, 1, 0x4000}}},
        {"a double notch melts through on its third change", {0, 2, 1},
         {{1, 3, 1, 0x4080}, {0, 1, 1, 0x4000}, {2, 1, 1, 0x4000}, {3, 1, 2, 0x4300}}},
        {"melting a melted segment again changes nothing", {5, 5},
         {{5, 1, 1, 0x4000}, {4, 1, 3, 0x4380}, {6, 1, 2, 0x4300}, {7, 0, 0, 0}}},
        {"indices wrap round", {16, 31},
         {{0, 1, 1, 0x4000}, {15, 2, 1, 0x4280}, {14, 1, 3, 0x4380}, {1, 1, 2, 0x4300}}},
    };
    for (const Case &c : cases) {
        PolarMaskSegment seg[MELT_SEGMENTS] = {};
        for (int32_t s : c.melts)
            PazoMaskSetSegments(s, seg);
        for (const Want &w : c.want) {
            const PolarMaskSegment &g = seg[w.segment];
            EXPECT_EQ(g.level, w.level) << c.name << ", segment " << w.segment;
            EXPECT_EQ(g.form, w.form) << c.name << ", segment " << w.segment;
            EXPECT_EQ(g.base, w.base) << c.name << ", segment " << w.segment;
            EXPECT_EQ(g.counter, 0) << c.name << ", segment " << w.segment;
        }
    }
}

TEST(PolarMelt, ANotchMeltsAgainFromTheStartOfItsPictures)
{
    // A segment half-way through its notch's pictures, melted through, starts its new pictures
    // at counter 0; a level-2 segment notched on one side only is left alone.
    PolarMaskSegment seg[MELT_SEGMENTS] = {};
    seg[4] = {1, 2, 60, 0x4300};
    seg[9] = {2, 3, 116, 0x4200};
    PazoMaskSetSegments(4, seg);
    PazoMaskSetSegments(9, seg);
    EXPECT_EQ(seg[4].level, 2);
    EXPECT_EQ(seg[4].form, 1);
    EXPECT_EQ(seg[4].counter, 0);
    EXPECT_EQ(seg[9].level, 2);
    EXPECT_EQ(seg[9].form, 3);
    EXPECT_EQ(seg[9].counter, 116);
    EXPECT_EQ(seg[10].form, 0);
}

TEST(PolarMelt, PicturesRunFromTheBaseInStepsOfFour)
{
    SubObject pieces[MELT_SEGMENTS] = {};
    for (int32_t i = 0; i < MELT_SEGMENTS; i++)
        PazoMaskRisers[i] = &pieces[i];
    PolarMaskSegment seg[MELT_SEGMENTS] = {};
    seg[0] = {1, 1, 0, 0x4000};
    seg[1] = {1, 2, 112, 0x4300};
    seg[2] = {2, 4, 116, 0x4100};
    seg[3] = {0, 0, 0, 0};
    pieces[2].frame = 0x1234;
    pieces[3].frame = 0x4000;
    polar_melt_advance(seg);
    struct Case {
        int32_t segment, counter;
        uint16_t frame;
    } after_one[] = {{0, 4, 0x4004}, {1, 116, 0x4374}, {2, 116, 0x1234}, {3, 0, 0x4000}};
    for (const Case &c : after_one) {
        EXPECT_EQ(seg[c.segment].counter, c.counter) << c.segment;
        EXPECT_EQ(pieces[c.segment].frame, c.frame) << c.segment;
    }
    // 29 frames take a fresh change from 0 to its last picture, 116; it stays there.
    for (int32_t f = 1; f < 40; f++)
        polar_melt_advance(seg);
    EXPECT_EQ(seg[0].counter, 116);
    EXPECT_EQ(pieces[0].frame, 0x4000 + 116);
    ASSERT_NE(PolarMeltSectors, nullptr);
    EXPECT_EQ(PolarMeltSectors[1].form, 2);
    EXPECT_EQ(PolarMeltSectors[1].counter, 116);
    polar_melt_publish(nullptr);
    EXPECT_EQ(PolarMeltSectors, nullptr);
    for (SubObject *&r : PazoMaskRisers)
        r = nullptr;
}

TEST(PolarMelt, RimPiecesAreFoundByTheirDirection)
{
    // Piece i faces angle 256 i + 128 (between two segment borders): its slot is
    // ((256 i + 129) / 256 - 1) & 15 = (i - 1) & 15. Pieces of another frame or hidden are
    // skipped; a later piece of the same direction replaces the earlier; past sixteen rim
    // pieces the rest are left out.
    maths_init();
    constexpr int32_t N = 20;
    SubObject subs[N] = {};
    auto face = [](SubObject &s, int32_t angle, uint16_t frame, bool shown) {
        s.flags = shown ? (uint32_t)SUB_VISIBLE : 0u;
        s.frame = frame;
        s.rs.order = ROT_NONE;
        s.rs.dirty = 0;
        s.rs.matrix.m[0][2] = (int16_t)table_sin(angle);
        s.rs.matrix.m[2][2] = (int16_t)table_cos(angle);
    };
    // Map order: a floor piece, a hidden rim piece, rim pieces 0..13, a second piece facing
    // like piece 5, rim piece 14, then two more (15 and one facing like piece 0) past the
    // sixteenth.
    face(subs[0], 128, 0x2001, true);
    face(subs[1], 256 * 7 + 128, MELT_RIM_FRAME, false);
    for (int32_t i = 0; i < 14; i++)
        face(subs[2 + i], 256 * i + 128, MELT_RIM_FRAME, true);
    face(subs[16], 256 * 5 + 100, MELT_RIM_FRAME, true);
    face(subs[17], 256 * 14 + 128, MELT_RIM_FRAME, true);
    face(subs[18], 256 * 15 + 128, MELT_RIM_FRAME, true);
    face(subs[19], 128, MELT_RIM_FRAME, true);
    MapSceneRecord scene = {};
    scene.subs = subs;
    scene.sub_count = N;
    MapSceneRecord *was = MapScene;
    MapScene = &scene;
    PazoMaskInitRisers();
    MapScene = was;

    for (int32_t i = 0; i < 14; i++)
        EXPECT_EQ(PazoMaskObjects[i], &subs[2 + i]) << i;
    EXPECT_EQ(PazoMaskObjects[14], &subs[16]);
    EXPECT_EQ(PazoMaskObjects[15], &subs[17]);
    struct Case {
        int32_t slot, sub; // -1 none
    } cases[] = {{15, 2}, {0, 3}, {3, 6}, {4, 16}, {12, 15}, {13, 17}, {14, -1}, {6, 9}};
    for (const Case &c : cases)
        EXPECT_EQ(PazoMaskRisers[c.slot], c.sub < 0 ? nullptr : &subs[c.sub]) << "slot " << c.slot;
    for (int32_t i = 0; i < MELT_SEGMENTS; i++)
        PazoMaskObjects[i] = PazoMaskRisers[i] = nullptr;
}

} // namespace
