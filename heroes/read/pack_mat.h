// 4 by 4 matrices of hero-pack models: floats in column-major order (glTF's),
// applied to column vectors (point' = m times (x, y, z, 1)).
//
//   pack_mat_mul(a, b, out)        out = a times b (out may be a or b)
//   pack_mat_point(m, p, out)      out = the first three components of m times (p, 1)
//   pack_mat_invert(m, out)        the general inverse by cofactors; 0 with out untouched
//                                  when the absolute determinant is below 1e-12, else 1
//   pack_trs_matrix(t, r, s, out)  translation t, unit quaternion r (x, y, z, w), scale s
//   pack_mat_identity(out)
#pragma once

void pack_mat_mul(const float *a, const float *b, float *out);
void pack_mat_point(const float *m, const float *point, float *out);
int pack_mat_invert(const float *m, float *out);
void pack_trs_matrix(const float *translation, const float *rotation, const float *scale, float *out);
void pack_mat_identity(float *out);
