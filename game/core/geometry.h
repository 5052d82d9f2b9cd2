// Geometry: what the console's geometry coprocessor did, in integer fixed
// point and bit for bit (online peers compare the results).
//
// A current rotation, translation, screen centre and projection distance are
// held in globals; every transform reads whatever is loaded.
//
// State
//   Rot, Trans            current rotation (4.12) and translation
//   CentreX, CentreY      screen centre in 16.16
//   Distance              projection distance (16 bits), 1000 until set
//   view_set_centre(x, y)            whole pixels
//   view_set_distance(d)             keeps d & 0xffff
//   view_set_rotation(m), view_set_translation(m),
//   view_set_translation_vector(v)
//
// Projection (reads the state)
//   project_point(v, out)            full ProjectedPoint
//   project_xy, project_xyz, project_view_xy, project_three
//                                    the same, writing only some outputs; a
//                                    packed screen word is x | y << 16
//   point_store_xy(src, dst)         copies one packed screen word
//   points_order(a, b, c)            ordering depth of a triangle
//   points_facing(a, b, c)           sign of the screen-space cross product,
//                                    0 only for an exact 0
//   perspective_divide(dist, depth)  the coprocessor's 17-bit reciprocal
//                                    quotient dist / depth (0x1FFFF at most)
//
// Transforms
//   view_transform(v, out)           (Trans + Rot * v), saturated to 16 bits
//   colour_fade(colour, far, t)      depth cueing of R, G, B toward far
//   vector_towards(v, x, y, z, t, out)   v moved a share t toward (x, y, z)
//
// Matrices (rotation parts; translations are left alone)
//   matrix_rotation_xyz / _yxz / _zyx(angles, m)   Rx*Ry*Rz, Ry*Rx*Rz, Rz*Ry*Rx
//   matrix_scale(m, scale)           row i times scale component i
//   matrix_mul(a, b, out)            out = a * b, saturated; loads a into Rot;
//                                    out may be a or b
//   matrix_mul_into(a, b)            a = a * b
//   matrix_apply_long(m, v, out)     m * v / 4096 for 32-bit v; loads m into Rot
//   matrix_normalise(m, out)         orthonormal rows rebuilt from rows 1 and
//                                    2; out may be m
#pragma once
#include <cstdint>

// Nine 4.12 rotation elements m[row][column], then a translation.
struct Matrix {
    int16_t m[3][3];
    int32_t t[3];
};

// A model-space point, or three angles for the rotation builders; the fourth
// value is unused so that arrays step by four i16.
struct ShortVector {
    int16_t x, y, z, pad;
};

// A world position, a translation, three 4.12 scale factors or a far colour.
struct LongVector {
    int32_t x, y, z;
};

struct ProjectedPoint {
    int16_t screen_x;   // clamped to -1024..1023
    int16_t screen_y;   // clamped to -1024..1023
    uint16_t depth;     // view depth clamped to 0..65535
    int32_t view_x;     // view coordinates saturated to -32768..32767
    int32_t view_y;
    int32_t view_z;
    float float_x;      // sub-pixel screen position for the renderer
    float float_y;
    float float_depth;  // the depth used for it, at least 1
};

extern int16_t Rot[3][3];
extern int32_t Trans[3];
extern int32_t CentreX;
extern int32_t CentreY;
extern uint32_t Distance;

void view_set_centre(int32_t x, int32_t y);
void view_set_distance(int32_t d);
void view_set_rotation(const Matrix *m);
void view_set_translation(const Matrix *m);
void view_set_translation_vector(const LongVector *v);

uint32_t perspective_divide(uint32_t distance, uint16_t depth);
void project_point(const ShortVector *v, ProjectedPoint *out);
void project_xy(const ShortVector *v, uint32_t *xy);
void project_xyz(const ShortVector *v, uint32_t *xy, uint32_t *depth);
void project_view_xy(const ShortVector *v, LongVector *view, uint32_t *xy);
// tri: three consecutive vectors; xy and depth: three each.
void project_three(const ShortVector *tri, uint32_t *xy, uint32_t *depth);
void point_store_xy(const uint32_t *src, uint32_t *dst);
// (a.depth + b.depth + c.depth) * 341 >> 12.
uint32_t points_order(const ProjectedPoint *a, const ProjectedPoint *b, const ProjectedPoint *c);
int32_t points_facing(const ProjectedPoint *a, const ProjectedPoint *b, const ProjectedPoint *c);

void view_transform(const ShortVector *v, LongVector *out);
// colour: R | G << 8 | B << 16 | code << 24; far: colours times 16 (4080 is
// 255); t: 4.12, 4096 is all the way to far. The code byte passes through.
uint32_t colour_fade(uint32_t colour, const LongVector *far, int32_t t);
void vector_towards(const ShortVector *v, int32_t x, int32_t y, int32_t z, int32_t t,
                    ShortVector *out);

Matrix *matrix_rotation_xyz(const ShortVector *angles, Matrix *m);
Matrix *matrix_rotation_yxz(const ShortVector *angles, Matrix *m);
Matrix *matrix_rotation_zyx(const ShortVector *angles, Matrix *m);
Matrix *matrix_scale(Matrix *m, const LongVector *scale);
Matrix *matrix_mul(const Matrix *a, const Matrix *b, Matrix *out);
Matrix *matrix_mul_into(Matrix *a, const Matrix *b);
void matrix_apply_long(const Matrix *m, const LongVector *v, LongVector *out);
void matrix_normalise(const Matrix *m, Matrix *out);
