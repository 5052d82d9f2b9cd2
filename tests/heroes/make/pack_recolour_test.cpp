// Recolouring and filling, worked by hand: which colours turn and to what, the faces and
// colour tables of a part painted, the cover test's reach, and the fill's points, faces,
// shading, anchors and following.
#include "heroes/make/pack_recolour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The grey-blue paint 0x80746E as HSV: hue 220, saturation 18 / 128, value 128 / 255.
constexpr float PaintHue = 220, PaintSat = 0.140625f, PaintVal = 128.0f / 255;

TEST(PaintColour, WhichColoursTurnAndToWhat)
{
    struct Case {
        const char *what;
        float in[3], target, hue, sat, val;
        float out[3];
    } cases[] = {
        {"saturation 0.19 on the target hue", {100, 81, 81}, 0, 120, 1, 1, {100, 81, 81}},
        {"a grey", {90, 90, 90}, 0, 120, 1, 1, {90, 90, 90}},
        {"65 degrees from the target", {255, 0, 0}, 65, 120, 1, 1, {0, 255, 0}}, // d = -65: hue 87.5
        {"65.1 degrees from the target", {255, 0, 0}, 65.1f, 120, 1, 1, {255, 0, 0}},
        {"hue 140, target 120, paint hue 0: hue 10", {0, 255, 85}, 120, 0, 1, 1, {255, 42.5f, 0}},
        {"a saturated blue on the paint's hue", {0, 85, 255}, 220, PaintHue, PaintSat, PaintVal, {110, 116, 128}},
        {"cyan 40 degrees short of it: hue 200", {0, 255, 255}, 220, PaintHue, PaintSat, PaintVal, {110, 122, 128}},
        {"on the 5-bit scale", {0, 10, 31}, 220, PaintHue, PaintSat, PaintVal, {13.3725f, 14.0902f, 15.5608f}},
    };
    // 65 degrees short of 65 lands on hue 120 - 32.5 = 87.5: (v, q, p) sector 1 with f = 0.4583.
    cases[2].out[0] = 255 * (1 - 0.458333f), cases[2].out[1] = 255, cases[2].out[2] = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        float rgb[3] = {c.in[0], c.in[1], c.in[2]};
        paint_colour(rgb, c.target, c.hue, c.sat, c.val);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(rgb[k], c.out[k], 0.01) << "channel " << k;
    }
}

// A part painted: both colour sets of its faces rounded to bytes, its colour tables to 5-bit
// channels with bit 15 kept, greys and far hues untouched.
TEST(HmPaint, FacesAndTables)
{
    MadeFace face = {};
    const uint8_t set0[9] = {0, 85, 255, 200, 60, 90, 0, 255, 255};
    const uint8_t set1[9] = {50, 50, 50, 0, 85, 255, 255, 0, 0};
    memcpy(face.colours, set0, 9);
    memcpy(face.colours2, set1, 9);
    MadeImage image = {};
    image.colour_count = 3;
    image.colours[0] = 0;
    image.colours[1] = 0x8000 | 0 | 10 << 5 | 31 << 10;
    image.colours[2] = 0x8000 | 31; // red: far from 220
    image.colours[3] = 31 << 10;    // beyond the count: left alone
    hm_paint(&face, 1, &image, 1, 220, 0x80746E);
    const uint8_t want0[9] = {110, 116, 128, 200, 60, 90, 110, 122, 128};
    const uint8_t want1[9] = {50, 50, 50, 110, 116, 128, 255, 0, 0};
    for (int k = 0; k < 9; k++) {
        EXPECT_EQ(face.colours[k], want0[k]) << "colour byte " << k;
        EXPECT_EQ(face.colours2[k], want1[k]) << "second colour byte " << k;
    }
    EXPECT_EQ(image.colours[0], 0);
    EXPECT_EQ(image.colours[1], 0x8000 | 13 | 14 << 5 | 16 << 10);
    EXPECT_EQ(image.colours[2], 0x8000 | 31);
    EXPECT_EQ(image.colours[3], 31 << 10);
}

// One model face, the triangle (0, 0, 0), (100, 0, 0), (0, 100, 0) in the plane z = 0, seen
// along z from points above and below it: t is minus the origin's z.
TEST(FillCovered, Reach)
{
    const float pts[9] = {0, 0, 0, 100, 0, 0, 0, 100, 0};
    const int16_t list[3] = {0, 1, 2};
    MadeFace face = {};
    face.corners[0] = 0, face.corners[1] = 1, face.corners[2] = 2;
    struct Case {
        float origin[3], dir[3];
        int32_t test, covered;
    } cases[] = {
        {{10, 10, -45}, {0, 0, 1}, 0, 1},   // t = 45
        {{10, 10, -45.5f}, {0, 0, 1}, 0, 0},
        {{10, 10, 45}, {0, 0, 1}, 0, 1},    // t = -45: either way
        {{10, 10, 45.5f}, {0, 0, 1}, 0, 0},
        {{10, 10, 10}, {0, 0, 1}, 1, 1},    // t = -10: 10 behind
        {{10, 10, 0}, {0, 0, 1}, 1, 1},     // t = 0
        {{10, 10, 10.5f}, {0, 0, 1}, 1, 0},
        {{10, 10, -1}, {0, 0, 1}, 1, 0},    // in front
        {{60, 60, 5}, {0, 0, 1}, 0, 0},     // u + v > 1: beside the face
        {{-1, 10, 5}, {0, 0, 1}, 0, 0},     // u < 0
        {{10, 10, 5}, {1, 0, 0}, 0, 0},     // along the face's plane: no determinant
        {{0, 0, 5}, {0, 0, -1}, 0, 1},      // on a corner
    };
    for (const Case &c : cases)
        EXPECT_EQ(fill_covered(pts, list, &face, 1, c.origin, c.dir, c.test), c.covered)
            << "origin (" << c.origin[0] << ", " << c.origin[1] << ", " << c.origin[2] << ") test " << c.test;
}

float dot(const float *a, const float *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// With no model faces every triangle is kept: 352 faces over all 178 points. The top point
// (direction +z) lies a z radius above the centre, the ring of the equator a y radius out
// along +y; a face points into the shape; its corners are shaded by their normals' y.
TEST(HmFillMake, NothingCoveredKeepsTheWholeShape)
{
    static FillMesh fill;
    ASSERT_EQ(hm_fill_make(&fill, &HmZibboFill, nullptr, nullptr, 0, nullptr, 0), 178);
    EXPECT_EQ(fill.face_count, 352);
    EXPECT_FLOAT_EQ(fill.points[0][0], 0);
    EXPECT_FLOAT_EQ(fill.points[0][1], -112);
    EXPECT_NEAR(fill.points[0][2], 100, 1e-3);
    struct Want {
        float at[3];
        uint8_t colour[3], second[3];
        int found;
    } wants[] = {
        {{0, -112, 100}, {195, 182, 158}, {95, 82, 58}, 0},     // the top: normal y 0
        {{0, -44, -30}, {115, 90, 74}, {15, 0, 0}, 0},          // ring 6 at 90 degrees: normal +y
        {{0, -180, -30}, {255, 250, 222}, {155, 150, 122}, 0},  // ring 6 at 270 degrees: normal -y
        {{70, -112, -30}, {195, 182, 158}, {95, 82, 58}, 0},    // ring 6 at 0: normal +x
    };
    for (Want &w : wants)
        for (int32_t f = 0; f < fill.face_count; f++)
            for (int k = 0; k < 3; k++) {
                const float *p = fill.points[fill.faces[f].corners[k]];
                if (std::fabs(p[0] - w.at[0]) > 0.01f || std::fabs(p[1] - w.at[1]) > 0.01f ||
                    std::fabs(p[2] - w.at[2]) > 0.01f)
                    continue;
                w.found++;
                for (int a = 0; a < 3; a++) {
                    EXPECT_EQ(fill.faces[f].colours[3 * k + a], w.colour[a]) << "point at y " << w.at[1];
                    EXPECT_EQ(fill.faces[f].colours2[3 * k + a], w.second[a]) << "point at y " << w.at[1];
                }
            }
    EXPECT_EQ(wants[0].found, 16) << "the top is a corner of 16 faces";
    for (const Want &w : wants)
        EXPECT_GT(w.found, 0) << "no corner at (" << w.at[0] << ", " << w.at[1] << ", " << w.at[2] << ")";
    for (int32_t f = 0; f < fill.face_count; f++) {
        const MadeFace &face = fill.faces[f];
        EXPECT_EQ(face.texture, -1);
        const float *a = fill.points[face.corners[0]], *b = fill.points[face.corners[1]], *c = fill.points[face.corners[2]];
        const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const float x[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
        const float out[3] = {(a[0] + b[0] + c[0]) / 3 - 0, (a[1] + b[1] + c[1]) / 3 + 112, (a[2] + b[2] + c[2]) / 3 + 30};
        EXPECT_LE(dot(x, out), 0) << "face " << f << " turns outward";
    }
}

// A model that covers the whole shape: the shape's own mesh a little larger, and moved a
// little aside so that no line along a normal runs through one of its corners.
TEST(HmFillMake, ACoveringModelLeavesNothing)
{
    static FillMesh shell, fill;
    ASSERT_EQ(hm_fill_make(&shell, &HmZibboFill, nullptr, nullptr, 0, nullptr, 0), 178);
    std::vector<float> pts;
    std::vector<int16_t> list;
    const float centre[3] = {0, -112, -30}, aside[3] = {0.7f, 0.3f, 0.1f};
    for (int16_t i = 0; i < 178; i++) {
        for (int k = 0; k < 3; k++)
            pts.push_back(centre[k] + (shell.points[i][k] - centre[k]) * 1.03f + aside[k]);
        list.push_back(i);
    }
    EXPECT_EQ(hm_fill_make(&fill, &HmZibboFill, pts.data(), list.data(), 178, shell.faces, shell.face_count), 0);
    EXPECT_EQ(fill.face_count, 0);
}

// Anchors of the top fill point (0, -112, 100): a model point 10 away (d 100), one 20 away
// (d 400), and one nearer still but at y -50, at or above the limit -60, which never anchors.
// Weights 1 / 200 and 1 / 500, shared: 5 / 7 and 2 / 7; the top follows them.
TEST(HmFillMake, AnchorsAndFollowing)
{
    const float rest[12] = {0, -112, 110, 0, -50, 100, 0, -112, 80, 0, -60, 100};
    const int16_t list[4] = {0, 1, 2, 3};
    static FillMesh fill;
    ASSERT_EQ(hm_fill_make(&fill, &HmZibboFill, rest, list, 4, nullptr, 0), 178);
    EXPECT_EQ(fill.anchors[0][0], 0);
    EXPECT_EQ(fill.anchors[0][1], 2);
    EXPECT_EQ(fill.anchors[0][2], -1);
    EXPECT_EQ(fill.anchors[0][3], -1);
    EXPECT_NEAR(fill.weights[0][0], 5.0f / 7, 1e-5);
    EXPECT_NEAR(fill.weights[0][1], 2.0f / 7, 1e-5);
    EXPECT_EQ(fill.weights[0][2], 0);
    float posed[12];
    memcpy(posed, rest, sizeof rest);
    posed[0] += 7, posed[3 * 2 + 1] += 14, posed[3 * 1 + 2] += 1000;
    float out[3];
    hm_fill_at(out, &fill, 0, rest, posed, list);
    EXPECT_NEAR(out[0], 5, 1e-3);
    EXPECT_NEAR(out[1], -112 + 4, 1e-3);
    EXPECT_NEAR(out[2], 100, 1e-3);
}

// Ties keep the earlier list position; with no point below the limit the weights are 0 and a
// fill point stays where it was made.
TEST(HmFillMake, TiesAndNoAnchors)
{
    // All five 10 from the top in x and y (their z, the top's, the same for all).
    const float rest[15] = {6, -104, 100, 10, -112, 100, -10, -112, 100, 0, -102, 100, 0, -122, 100};
    const int16_t list[5] = {4, 3, 2, 1, 0};
    static FillMesh fill;
    hm_fill_make(&fill, &HmZibboFill, rest, list, 5, nullptr, 0);
    const int16_t want[4] = {0, 1, 2, 3}; // the first four list positions
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(fill.anchors[0][k], want[k]) << "anchor " << k;
    const float high[3] = {0, -60, 0};
    const int16_t one[1] = {0};
    hm_fill_make(&fill, &HmZibboFill, high, one, 1, nullptr, 0);
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(fill.anchors[5][k], -1);
        EXPECT_EQ(fill.weights[5][k], 0);
    }
    const float moved[3] = {50, 50, 50};
    float out[3];
    hm_fill_at(out, &fill, 5, high, moved, one);
    for (int k = 0; k < 3; k++)
        EXPECT_EQ(out[k], fill.points[5][k]);
}

} // namespace
