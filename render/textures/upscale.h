// Texel upscaling: decoded RGBA texels (32-bit, red in the low byte; alpha 0, 128 or 255) made 2
// or 4 times wider and taller. Transparent means alpha 0, opaque any other alpha.
//
// Scalers (input w x h texels row after row; output (factor w) x (factor h) texels, the caller's)
//   double_it (texels, w, h, out)        2x, edge-preserving: the pixel-art rule that keeps
//                                        outlines, with "similar colours" in place of equality
//   upscale_texels (texels, w, h, out, factor)   factor 2: double_it once; any other factor 4x
//                                        (twice, through a temporary 2w x 2h buffer; nothing is
//                                        written when that can't be had)
//   upscale_texels_sharp (texels, w, h, out)     4x for HUD icons: a cubic resample weighted by
//                                        coverage, then an unsharp mask; square corners stay
//                                        square. Falls back to upscale_texels at 4x when its
//                                        working buffers can't be had
// Parts, for the tests
//   texels_similar (a, b) -> 1 when equal, or of equal alpha and either transparent or close in
//                            luma (48) and both colour differences (12)
//   cubic_weight (x)         Catmull-Rom (a = -0.5)
//   blur_line (src, dst, start, stride, count, kernel)   one row or column of RGB float triples
//                            through the 9-tap kernel, positions clamped to the line
//   BlurKernel               the 9 taps: a normalised Gaussian of deviation 1.2 texels
//
// Pure functions; buffers are allocated per call and freed before returning.
#pragma once
#include <cstdint>

void double_it(const uint32_t *texels, int32_t w, int32_t h, uint32_t *out);
void upscale_texels(const uint32_t *texels, int32_t w, int32_t h, uint32_t *out, int32_t factor);
void upscale_texels_sharp(const uint32_t *texels, int32_t w, int32_t h, uint32_t *out);

int32_t texels_similar(uint32_t a, uint32_t b);
float cubic_weight(float x);
void blur_line(const float *src, float *dst, int32_t start, int32_t stride, int32_t count, const float *kernel);
extern const float BlurKernel[9];
