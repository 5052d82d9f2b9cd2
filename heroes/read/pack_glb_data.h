// The checked views of a parsed glTF file that the hero.glb reader reads through:
// every buffer view and accessor is checked once against the data it lies in, so
// that reading an element can never leave the file's buffers.
//
//   glb_check(gltf)                  1 when every buffer view lies in its buffer, every
//                                    accessor in its buffer view (or has no elements, or
//                                    is sparse with no view: such data is never read),
//                                    and the nodes form a tree; else 0
//   glb_accessor(gltf, index, out)   1 and a view of a usable accessor; 0 when the index
//                                    names none or its data is missing
//   glb_read_floats(view, i, out, n) element i as up to n floats (ints as numbers,
//                                    normalized ints scaled to 0..1 or -1..1); the rest 0
//   glb_read_uint(view, i)           component 0 of element i as an unsigned integer
//                                    (8-, 16- or 32-bit unsigned types; others read 0)
#pragma once
#include <cstddef>
#include <cstdint>

namespace tinygltf { class Model; }

struct GlbAccessor {
    const uint8_t *data; // element 0
    size_t stride;
    size_t count;
    int component_type;
    int components;
    int normalized;
};

int glb_check(const tinygltf::Model &gltf);
int glb_accessor(const tinygltf::Model &gltf, int index, GlbAccessor *out);
void glb_read_floats(const GlbAccessor &view, size_t i, float *out, int n);
uint32_t glb_read_uint(const GlbAccessor &view, size_t i);
