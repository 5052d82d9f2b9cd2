// Checked reading of a parsed glTF file's accessors. The parser trusts the file's
// offsets and counts; a hostile file names views past its buffer, accessors past
// their view, counts in the billions or node trees that loop. glb_check refuses such
// a file as a whole before anything is read from it, so the readers below need
// no check of their own beyond the index of the element.
#include "heroes/read/pack_glb_data.h"

#include <tiny_gltf.h>

#include <cstring>

namespace {

int component_size(int type)
{
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
    }
}

int type_components(int type)
{
    switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    case TINYGLTF_TYPE_MAT2: return 4;
    case TINYGLTF_TYPE_MAT3: return 9;
    case TINYGLTF_TYPE_MAT4: return 16;
    default: return 0;
    }
}

// a + b <= limit, without overflow.
bool fits(size_t a, size_t b, size_t limit)
{
    return a <= limit && b <= limit - a;
}

bool view_ok(const tinygltf::Model &g, const tinygltf::BufferView &v)
{
    if (v.buffer < 0 || (size_t)v.buffer >= g.buffers.size())
        return false;
    return fits(v.byteOffset, v.byteLength, g.buffers[(size_t)v.buffer].data.size());
}

bool accessor_ok(const tinygltf::Model &g, const tinygltf::Accessor &a)
{
    if (a.count == 0)
        return true;
    // Values given only sparsely are not read: a sparse accessor without a base view
    // (a shape key, as modelling tools write them) is no fault, it just has no data.
    if (a.bufferView < 0 && a.sparse.isSparse)
        return true;
    if (a.bufferView < 0 || (size_t)a.bufferView >= g.bufferViews.size())
        return false;
    const tinygltf::BufferView &v = g.bufferViews[(size_t)a.bufferView];
    int cs = component_size(a.componentType), nc = type_components(a.type);
    if (cs == 0 || nc == 0)
        return false;
    size_t element = (size_t)cs * (size_t)nc;
    size_t stride = v.byteStride ? v.byteStride : element;
    if (stride < element && v.byteStride)
        return false;
    if (a.byteOffset > v.byteLength)
        return false;
    size_t room = v.byteLength - a.byteOffset;
    if (room < element)
        return false;
    // (count - 1) * stride + element <= room
    return (a.count - 1) <= (room - element) / stride;
}

bool tree_ok(const tinygltf::Model &g)
{
    size_t n = g.nodes.size();
    std::vector<int> parent(n, -1);
    for (size_t i = 0; i < n; i++)
        for (int c : g.nodes[i].children) {
            if (c < 0 || (size_t)c >= n || (size_t)c == i || parent[(size_t)c] != -1)
                return false;
            parent[(size_t)c] = (int)i;
        }
    // Each node's chain of parents must reach a root within n steps.
    for (size_t i = 0; i < n; i++) {
        int p = parent[i];
        size_t steps = 0;
        while (p != -1) {
            if (++steps > n)
                return false;
            p = parent[(size_t)p];
        }
    }
    return true;
}

} // namespace

int glb_check(const tinygltf::Model &g)
{
    for (const tinygltf::BufferView &v : g.bufferViews)
        if (!view_ok(g, v))
            return 0;
    for (const tinygltf::Accessor &a : g.accessors)
        if (!accessor_ok(g, a))
            return 0;
    return tree_ok(g) ? 1 : 0;
}

int glb_accessor(const tinygltf::Model &g, int index, GlbAccessor *out)
{
    memset(out, 0, sizeof *out);
    if (index < 0 || (size_t)index >= g.accessors.size())
        return 0;
    const tinygltf::Accessor &a = g.accessors[(size_t)index];
    if (a.count == 0 || a.bufferView < 0 || !accessor_ok(g, a))
        return 0;
    const tinygltf::BufferView &v = g.bufferViews[(size_t)a.bufferView];
    int cs = component_size(a.componentType), nc = type_components(a.type);
    out->data = g.buffers[(size_t)v.buffer].data.data() + v.byteOffset + a.byteOffset;
    out->stride = v.byteStride ? v.byteStride : (size_t)cs * (size_t)nc;
    out->count = a.count;
    out->component_type = a.componentType;
    out->components = nc;
    out->normalized = a.normalized ? 1 : 0;
    return 1;
}

static float read_component(const GlbAccessor &v, const uint8_t *p)
{
    switch (v.component_type) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        memcpy(&f, p, 4);
        return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return v.normalized ? p[0] / 255.0f : p[0];
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
        float f = (float)(int8_t)p[0];
        return v.normalized ? (f / 127.0f < -1 ? -1 : f / 127.0f) : f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t u;
        memcpy(&u, p, 2);
        return v.normalized ? u / 65535.0f : u;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t s;
        memcpy(&s, p, 2);
        float f = s;
        return v.normalized ? (f / 32767.0f < -1 ? -1 : f / 32767.0f) : f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        uint32_t u;
        memcpy(&u, p, 4);
        return (float)u;
    }
    case TINYGLTF_COMPONENT_TYPE_INT: {
        int32_t s;
        memcpy(&s, p, 4);
        return (float)s;
    }
    default: return 0;
    }
}

void glb_read_floats(const GlbAccessor &v, size_t i, float *out, int n)
{
    for (int k = 0; k < n; k++)
        out[k] = 0;
    if (i >= v.count || !v.data)
        return;
    int cs = component_size(v.component_type);
    const uint8_t *p = v.data + i * v.stride;
    for (int k = 0; k < n && k < v.components; k++)
        out[k] = read_component(v, p + (size_t)k * (size_t)cs);
}

uint32_t glb_read_uint(const GlbAccessor &v, size_t i)
{
    if (i >= v.count || !v.data)
        return 0;
    const uint8_t *p = v.data + i * v.stride;
    switch (v.component_type) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[0];
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t u;
        memcpy(&u, p, 2);
        return u;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        uint32_t u;
        memcpy(&u, p, 4);
        return u;
    }
    default: return 0;
    }
}
