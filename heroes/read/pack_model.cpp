// Reading a hero pack's hero.glb into a HeroModel.
//
// The glTF container is parsed by tinygltf with its file callbacks replaced by ones
// that find no file, so a buffer given by an outside address fails the load and a
// picture given by one stays empty; pictures are not decoded by the parser either
// (its image hook keeps nothing) but here, PNG only. After the parse, glb_check
// refuses any buffer view, accessor or node tree that would lead a read outside the
// file's data; from then on every read goes through a checked accessor view.
//
// A hostile file can still ask for much memory by instancing one large mesh from
// many nodes: the vertex, triangle and key totals are capped (kMaxVertices,
// kMaxTriangles, kMaxKeyFloats) and going past a cap is the same failure as a
// failed growth. Likewise many images can name one small PNG of a huge picture: the
// pictures together are decoded up to PACK_MAX_PIXELS, and those past it stay empty.
#include "heroes/read/pack_model.h"

#include "heroes/read/pack_glb_data.h"
#include "heroes/read/pack_json.h"
#include "heroes/read/pack_mat.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char *kNotGltf = "ITS HERO.GLB ISN'T GLTF";
constexpr const char *kTooManyNodes = "ITS HERO.GLB HAS TOO MANY NODES";
constexpr const char *kNoMemMesh = "NO MEMORY FOR ITS MESH";
constexpr const char *kNoMemClips = "NO MEMORY FOR ITS CLIPS";
constexpr const char *kNoMesh = "ITS HERO.GLB HAS NO MESH";

constexpr size_t kMaxVertices = 1 << 20;
constexpr size_t kMaxTriangles = 1 << 20;
constexpr size_t kMaxKeyFloats = 1 << 24;
// The parser recurses once per level of nesting in the JSON text (extras are copied
// into its own values that way), so a text of a million brackets would run it out of
// stack. No glTF file nests anywhere near this deep.
constexpr int kMaxNesting = 64;

// The deepest nesting of objects and arrays in a JSON text, counted outside its strings.
int nesting(const uint8_t *text, size_t length)
{
    int depth = 0, most = 0;
    bool in_string = false;
    for (size_t i = 0; i < length; i++) {
        uint8_t b = text[i];
        if (in_string) {
            if (b == '\\')
                i++;
            else if (b == '"')
                in_string = false;
        } else if (b == '"') {
            in_string = true;
        } else if (b == '[' || b == '{') {
            if (++depth > most)
                most = depth;
        } else if (b == ']' || b == '}') {
            depth--;
        }
    }
    return most;
}

uint32_t word_at(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// A GLB's binary chunk, when it has one, lies wholly inside the file (its header's
// total and the bytes there are). The parser only checks the chunk's length against
// the offset of the chunk's header, not of its data, so a chunk claiming up to 8 bytes
// more than follow it would be copied from past the end of the file.
bool binary_chunk_inside(const uint8_t *bytes, size_t length)
{
    if (length < 20 || memcmp(bytes, "glTF", 4) != 0)
        return true; // not a GLB, or a header the parser refuses
    uint64_t end = word_at(bytes + 8) < length ? word_at(bytes + 8) : length;
    uint64_t chunk1 = 20 + (uint64_t)word_at(bytes + 12);
    if (chunk1 >= end)
        return true; // no binary chunk (or a JSON chunk the parser refuses)
    if (chunk1 + 8 > end)
        return false;
    return chunk1 + 8 + word_at(bytes + chunk1) <= end;
}

// The JSON text of a GLB (its first chunk, as far as the bytes go) or of a glTF text.
int file_nesting(const uint8_t *bytes, size_t length)
{
    if (memcmp(bytes, "glTF", 4) != 0)
        return nesting(bytes, length);
    if (length < 20)
        return 0; // the parser refuses the header
    size_t chunk = word_at(bytes + 12);
    return nesting(bytes + 20, chunk < length - 20 ? chunk : length - 20);
}

bool no_file(const std::string &, void *) { return false; }
std::string same_path(const std::string &path, void *) { return path; }
bool read_no_file(std::vector<unsigned char> *, std::string *, const std::string &, void *) { return false; }
bool write_no_file(std::string *, const std::string &, const std::vector<unsigned char> &, void *) { return false; }
bool keep_image_undecoded(tinygltf::Image *, const int, std::string *, std::string *, int, int,
                          const unsigned char *, int, void *)
{
    return true;
}

void set_error(char *error, size_t size, const char *text)
{
    if (!error || size == 0)
        return;
    size_t n = strlen(text);
    if (n > size - 1)
        n = size - 1;
    memcpy(error, text, n);
    error[n] = 0;
}

void copy_name(char *dst, const std::string &src)
{
    size_t n = src.size() < 47 ? src.size() : 47;
    memcpy(dst, src.data(), n);
    dst[n] = 0;
}

// The rotation of a matrix whose first three columns have been divided by their scales.
void quat_of_matrix(const float *m, float *q)
{
    float m00 = m[0], m11 = m[5], m22 = m[10];
    float trace = m00 + m11 + m22;
    // m[c * 4 + r] is row r, column c.
    auto at = [m](int r, int c) { return m[c * 4 + r]; };
    if (trace > 0) {
        float w = std::sqrt(trace + 1) / 2;
        q[3] = w;
        q[0] = (at(2, 1) - at(1, 2)) / (4 * w);
        q[1] = (at(0, 2) - at(2, 0)) / (4 * w);
        q[2] = (at(1, 0) - at(0, 1)) / (4 * w);
    } else if (m00 >= m11 && m00 >= m22) {
        float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q[0] = s / 4;
        q[1] = (at(0, 1) + at(1, 0)) / s;
        q[2] = (at(0, 2) + at(2, 0)) / s;
        q[3] = (at(2, 1) - at(1, 2)) / s;
    } else if (m11 >= m22) {
        float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q[0] = (at(0, 1) + at(1, 0)) / s;
        q[1] = s / 4;
        q[2] = (at(1, 2) + at(2, 1)) / s;
        q[3] = (at(0, 2) - at(2, 0)) / s;
    } else {
        float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q[0] = (at(0, 2) + at(2, 0)) / s;
        q[1] = (at(1, 2) + at(2, 1)) / s;
        q[2] = s / 4;
        q[3] = (at(1, 0) - at(0, 1)) / s;
    }
}

void read_nodes(const tinygltf::Model &g, HeroModel *model)
{
    int n = (int)g.nodes.size();
    model->node_count = n;
    float local[PACK_MAX_NODES][16];
    for (int i = 0; i < n; i++) {
        HeroNode &hn = model->nodes[i];
        hn.parent = -1;
        copy_name(hn.name, g.nodes[(size_t)i].name);
    }
    for (int i = 0; i < n; i++)
        for (int c : g.nodes[(size_t)i].children)
            model->nodes[c].parent = i; // glb_check made sure it is a tree
    for (int i = 0; i < n; i++) {
        const tinygltf::Node &gn = g.nodes[(size_t)i];
        HeroNode &hn = model->nodes[i];
        if (gn.matrix.size() == 16) {
            float *m = local[i];
            for (int k = 0; k < 16; k++)
                m[k] = (float)gn.matrix[(size_t)k];
            float cols[16];
            memcpy(cols, m, sizeof cols);
            for (int c = 0; c < 3; c++) {
                float len = std::sqrt(m[c * 4] * m[c * 4] + m[c * 4 + 1] * m[c * 4 + 1] + m[c * 4 + 2] * m[c * 4 + 2]);
                hn.scale[c] = len;
                for (int r = 0; r < 3; r++)
                    cols[c * 4 + r] = len > 0 ? m[c * 4 + r] / len : 0;
            }
            hn.translation[0] = m[12];
            hn.translation[1] = m[13];
            hn.translation[2] = m[14];
            quat_of_matrix(cols, hn.rotation);
        } else {
            float one[3] = {1, 1, 1};
            float t[3] = {0, 0, 0}, r[4] = {0, 0, 0, 1};
            for (size_t k = 0; k < 3 && gn.translation.size() == 3; k++)
                t[k] = (float)gn.translation[k];
            for (size_t k = 0; k < 4 && gn.rotation.size() == 4; k++)
                r[k] = (float)gn.rotation[k];
            for (size_t k = 0; k < 3 && gn.scale.size() == 3; k++)
                one[k] = (float)gn.scale[k];
            memcpy(hn.translation, t, sizeof t);
            memcpy(hn.rotation, r, sizeof r);
            memcpy(hn.scale, one, sizeof one);
            pack_trs_matrix(t, r, one, local[i]);
        }
    }
    // World matrices from the roots down; the tree is at most n deep.
    bool done[PACK_MAX_NODES] = {};
    for (int sweep = 0; sweep < n; sweep++)
        for (int i = 0; i < n; i++) {
            if (done[i])
                continue;
            int p = model->nodes[i].parent;
            if (p < 0)
                memcpy(model->nodes[i].world, local[i], sizeof local[i]);
            else if (done[p])
                pack_mat_mul(model->nodes[p].world, local[i], model->nodes[i].world);
            else
                continue;
            done[i] = true;
        }
    for (int i = 0; i < n; i++)
        if (!pack_mat_invert(model->nodes[i].world, model->nodes[i].inverse_world))
            memset(model->nodes[i].inverse_world, 0, sizeof model->nodes[i].inverse_world);
}

void read_images(const tinygltf::Model &g, HeroModel *model)
{
    int n = g.images.size() < PACK_MAX_IMAGES ? (int)g.images.size() : PACK_MAX_IMAGES;
    model->image_count = n;
    size_t budget_used = 0;
    for (int i = 0; i < n; i++) {
        const tinygltf::Image &im = g.images[(size_t)i];
        if (im.bufferView < 0 || (size_t)im.bufferView >= g.bufferViews.size())
            continue;
        const tinygltf::BufferView &v = g.bufferViews[(size_t)im.bufferView];
        const std::vector<unsigned char> &data = g.buffers[(size_t)v.buffer].data; // checked
        if (data.empty() || v.byteLength == 0)
            continue;
        // Its size from the header first: a picture that would take the model past
        // its budget is not decoded at all.
        const uint8_t *png = data.data() + v.byteOffset;
        size_t pixels = pack_image_pixels(png, v.byteLength);
        if (pixels == 0 || pixels > PACK_MAX_PIXELS - budget_used)
            continue;
        if (pack_image_read(png, v.byteLength, &model->images[i]))
            budget_used += pixels;
    }
}

struct Material {
    int image;
    float factor[4];
    uint8_t blend, unlit;
};

int texture_image(const tinygltf::Model &g, const HeroModel *model, int texture)
{
    if (texture < 0 || (size_t)texture >= g.textures.size())
        return -1;
    int source = g.textures[(size_t)texture].source;
    return source >= 0 && source < model->image_count ? source : -1;
}

Material read_material(const tinygltf::Model &g, const HeroModel *model, int index)
{
    Material m = {-1, {1, 1, 1, 1}, 0, 0};
    if (index < 0 || (size_t)index >= g.materials.size())
        return m;
    const tinygltf::Material &gm = g.materials[(size_t)index];
    auto sg = gm.extensions.find("KHR_materials_pbrSpecularGlossiness");
    if (sg != gm.extensions.end() && sg->second.IsObject()) {
        const tinygltf::Value &e = sg->second;
        if (e.Has("diffuseTexture") && e.Get("diffuseTexture").Has("index") &&
            e.Get("diffuseTexture").Get("index").IsNumber())
            m.image = texture_image(g, model, (int)e.Get("diffuseTexture").Get("index").GetNumberAsInt());
        if (e.Has("diffuseFactor") && e.Get("diffuseFactor").IsArray() && e.Get("diffuseFactor").ArrayLen() == 4)
            for (int k = 0; k < 4; k++)
                if (e.Get("diffuseFactor").Get(k).IsNumber())
                    m.factor[k] = (float)e.Get("diffuseFactor").Get(k).GetNumberAsDouble();
    } else {
        const tinygltf::PbrMetallicRoughness &pbr = gm.pbrMetallicRoughness;
        m.image = texture_image(g, model, pbr.baseColorTexture.index);
        for (size_t k = 0; k < 4 && pbr.baseColorFactor.size() == 4; k++)
            m.factor[k] = (float)pbr.baseColorFactor[k];
    }
    m.blend = gm.alphaMode == "BLEND";
    m.unlit = gm.extensions.count("KHR_materials_unlit") ? 1 : 0;
    return m;
}

template <typename T> bool grow(T **array, size_t count)
{
    void *p = realloc(*array, count * sizeof(T));
    if (!p)
        return false;
    *array = (T *)p;
    return true;
}

int attribute(const tinygltf::Primitive &p, const char *name)
{
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// Room allocated in the vertex and triangle arrays. They grow at least twofold, so a
// file of a hundred thousand small primitives costs a few dozen reallocations, not
// one copy of the whole arrays per primitive.
struct Room {
    size_t vertices, triangles;
};

size_t grown_room(size_t room, size_t wanted, size_t most)
{
    size_t twice = room > most / 2 ? most : room * 2;
    return wanted > twice ? wanted : twice;
}

// Reads one primitive instanced by node ni; false when memory ran out.
bool read_primitive(const tinygltf::Model &g, HeroModel *model, Room *room, int ni, const tinygltf::Primitive &p)
{
    GlbAccessor pos, uv, col, jnt, wgt, idx;
    if (!glb_accessor(g, attribute(p, "POSITION"), &pos))
        return true;
    glb_accessor(g, attribute(p, "TEXCOORD_0"), &uv);
    glb_accessor(g, attribute(p, "COLOR_0"), &col);
    glb_accessor(g, attribute(p, "JOINTS_0"), &jnt);
    glb_accessor(g, attribute(p, "WEIGHTS_0"), &wgt);
    Material mat = read_material(g, model, p.material);

    size_t base = (size_t)model->vertex_count;
    if (pos.count > kMaxVertices - base)
        return false;
    size_t total = base + pos.count;
    if (total > room->vertices) {
        size_t r = grown_room(room->vertices, total, kMaxVertices);
        if (!grow(&model->positions, r) || !grow(&model->texcoords, r) || !grow(&model->colours, r) ||
            !grow(&model->joints, r) || !grow(&model->weights, r))
            return false;
        room->vertices = r;
    }
    model->vertex_count = (int32_t)total;

    const tinygltf::Node &node = g.nodes[(size_t)ni];
    const tinygltf::Skin *skin = nullptr;
    if (node.skin >= 0 && (size_t)node.skin < g.skins.size() && jnt.data && wgt.data)
        skin = &g.skins[(size_t)node.skin];
    GlbAccessor ibm = {};
    if (skin)
        glb_accessor(g, skin->inverseBindMatrices, &ibm);
    const float *mesh_world = model->nodes[ni].world;

    for (size_t v = 0; v < pos.count; v++) {
        size_t o = base + v;
        float p3[3];
        glb_read_floats(pos, v, p3, 3);
        glb_read_floats(uv, v, model->texcoords[o], 2);
        float c[4] = {1, 1, 1, 1};
        if (col.data) {
            glb_read_floats(col, v, c, 4);
            if (col.components == 3)
                c[3] = 1;
        }
        for (int k = 0; k < 4; k++)
            model->colours[o][k] = mat.factor[k] * c[k];
        memset(model->joints[o], 0, 4);
        memset(model->weights[o], 0, sizeof model->weights[o]);

        float sum = 0, out[3] = {0, 0, 0};
        if (skin) {
            float jf[4], wf[4];
            glb_read_floats(jnt, v, jf, 4);
            glb_read_floats(wgt, v, wf, 4);
            for (int k = 0; k < 4; k++) {
                float w = wf[k];
                if (!(w > 0) || !(jf[k] >= 0) || jf[k] >= (float)skin->joints.size())
                    continue;
                size_t j = (size_t)jf[k];
                int jn = skin->joints[j];
                if (jn < 0 || jn >= model->node_count)
                    continue;
                float inv[16], m[16], q[3];
                if (ibm.data && j < ibm.count)
                    glb_read_floats(ibm, j, inv, 16);
                else
                    memcpy(inv, model->nodes[jn].inverse_world, sizeof inv);
                pack_mat_mul(model->nodes[jn].world, inv, m);
                pack_mat_point(m, p3, q);
                for (int a = 0; a < 3; a++)
                    out[a] += w * q[a];
                model->joints[o][k] = (uint8_t)jn;
                model->weights[o][k] = w;
                sum += w;
            }
        }
        if (sum > 0) {
            for (int a = 0; a < 3; a++)
                model->positions[o][a] = out[a] / sum;
            for (int k = 0; k < 4; k++)
                model->weights[o][k] /= sum;
        } else {
            pack_mat_point(mesh_world, p3, model->positions[o]);
            memset(model->joints[o], 0, 4);
            memset(model->weights[o], 0, sizeof model->weights[o]);
            model->joints[o][0] = (uint8_t)ni;
            model->weights[o][0] = 1;
        }
    }

    size_t index_count = pos.count;
    bool indexed = glb_accessor(g, p.indices, &idx);
    if (indexed)
        index_count = idx.count;
    else if (p.indices >= 0)
        index_count = 0; // an index accessor without elements
    size_t tris = index_count / 3;
    size_t tbase = (size_t)model->triangle_count;
    if (tris > kMaxTriangles - tbase)
        return false;
    size_t ttotal = tbase + tris;
    if (tris == 0)
        return true;
    if (ttotal > room->triangles) {
        size_t r = grown_room(room->triangles, ttotal, kMaxTriangles);
        if (!grow(&model->triangles, r) || !grow(&model->triangle_images, r) || !grow(&model->triangle_blend, r) ||
            !grow(&model->triangle_unlit, r))
            return false;
        room->triangles = r;
    }
    model->triangle_count = (int32_t)ttotal;
    for (size_t t = 0; t < tris; t++) {
        for (int k = 0; k < 3; k++) {
            size_t i = t * 3 + (size_t)k;
            uint32_t at = indexed ? glb_read_uint(idx, i) : (uint32_t)i;
            if (at >= pos.count)
                at = 0;
            model->triangles[tbase + t][k] = (int32_t)(base + at);
        }
        model->triangle_images[tbase + t] = mat.image;
        model->triangle_blend[tbase + t] = mat.blend;
        model->triangle_unlit[tbase + t] = mat.unlit;
    }
    return true;
}

bool read_meshes(const tinygltf::Model &g, HeroModel *model)
{
    Room room = {0, 0};
    for (int i = 0; i < model->node_count; i++) {
        int mi = g.nodes[(size_t)i].mesh;
        if (mi < 0 || (size_t)mi >= g.meshes.size())
            continue;
        for (const tinygltf::Primitive &p : g.meshes[(size_t)mi].primitives)
            if (p.mode == TINYGLTF_MODE_TRIANGLES && !read_primitive(g, model, &room, i, p))
                return false;
    }
    return true;
}

bool read_clips(const tinygltf::Model &g, HeroModel *model)
{
    size_t key_floats = 0;
    int n = g.animations.size() < PACK_MAX_CLIPS ? (int)g.animations.size() : PACK_MAX_CLIPS;
    for (int a = 0; a < n; a++) {
        const tinygltf::Animation &ga = g.animations[(size_t)a];
        HeroClip &clip = model->clips[a];
        model->clip_count = a + 1;
        copy_name(clip.name, ga.name);
        if (!ga.channels.empty()) {
            clip.channels = (HeroChannel *)calloc(ga.channels.size(), sizeof(HeroChannel));
            if (!clip.channels)
                return false;
        }
        for (const tinygltf::AnimationChannel &gc : ga.channels) {
            int path = gc.target_path == "translation" ? PACK_PATH_TRANSLATION
                       : gc.target_path == "rotation"  ? PACK_PATH_ROTATION
                       : gc.target_path == "scale"     ? PACK_PATH_SCALE
                                                       : -1;
            if (path < 0 || gc.target_node < 0 || gc.target_node >= model->node_count || gc.sampler < 0 ||
                (size_t)gc.sampler >= ga.samplers.size())
                continue;
            const tinygltf::AnimationSampler &s = ga.samplers[(size_t)gc.sampler];
            GlbAccessor in, out;
            if (!glb_accessor(g, s.input, &in) || !glb_accessor(g, s.output, &out))
                continue;
            bool cubic = s.interpolation == "CUBICSPLINE";
            size_t per = cubic ? 3 : 1;
            size_t keys = in.count;
            if (out.count / per < keys)
                continue; // fewer values than keys
            int width = path == PACK_PATH_ROTATION ? 4 : 3;
            size_t need = keys * (size_t)(width + 1);
            if (need > kMaxKeyFloats - key_floats)
                return false;
            key_floats += need;
            HeroChannel &hc = clip.channels[clip.channel_count];
            hc.times = (float *)malloc(keys * sizeof(float));
            hc.values = (float *)malloc(keys * (size_t)width * sizeof(float));
            clip.channel_count++;
            if (!hc.times || !hc.values)
                return false;
            hc.node = gc.target_node;
            hc.path = path;
            hc.step = s.interpolation == "STEP";
            hc.key_count = (int32_t)keys;
            for (size_t k = 0; k < keys; k++) {
                glb_read_floats(in, k, &hc.times[k], 1);
                glb_read_floats(out, k * per + (cubic ? 1 : 0), &hc.values[k * (size_t)width], width);
                if (hc.times[k] > clip.length)
                    clip.length = hc.times[k];
            }
        }
    }
    return true;
}

int refuse(HeroModel *model, char *error, size_t size, const char *text)
{
    pack_model_free(model);
    set_error(error, size, text);
    return 0;
}

} // namespace

int pack_model_read(const uint8_t *bytes, size_t length, HeroModel *model, char *error, size_t error_size)
{
    if (!model)
        return 0;
    memset(model, 0, sizeof *model);
    if (!bytes || length < 4 || length > 0xffffffffu)
        return refuse(model, error, error_size, kNotGltf);
    if (!binary_chunk_inside(bytes, length) || file_nesting(bytes, length) > kMaxNesting)
        return refuse(model, error, error_size, kNotGltf);

    tinygltf::TinyGLTF loader;
    tinygltf::FsCallbacks fs = {no_file, same_path, read_no_file, write_no_file, nullptr};
    loader.SetFsCallbacks(fs);
    loader.SetImageLoader(keep_image_undecoded, nullptr);
    tinygltf::Model g;
    std::string err, warn;
    bool ok;
    if (memcmp(bytes, "glTF", 4) == 0)
        ok = loader.LoadBinaryFromMemory(&g, &err, &warn, bytes, (unsigned)length, "");
    else
        ok = loader.LoadASCIIFromString(&g, &err, &warn, (const char *)bytes, (unsigned)length, "");
    // Only glTF 2 is read; the parser alone would take a 1.0 file's text too.
    if (ok && g.asset.version.compare(0, 2, "2.") != 0)
        ok = false;
    if (!ok)
        return refuse(model, error, error_size, kNotGltf);
    // The count comes first: the parser itself doesn't look at the node tree, and
    // the tree check then only ever walks at most 128 nodes.
    if (g.nodes.size() > PACK_MAX_NODES)
        return refuse(model, error, error_size, kTooManyNodes);
    if (!glb_check(g))
        return refuse(model, error, error_size, kNotGltf);

    read_nodes(g, model);
    read_images(g, model);
    if (!read_meshes(g, model))
        return refuse(model, error, error_size, kNoMemMesh);
    if (!read_clips(g, model))
        return refuse(model, error, error_size, kNoMemClips);
    if (model->triangle_count == 0)
        return refuse(model, error, error_size, kNoMesh);
    return 1;
}

void pack_model_free(HeroModel *model)
{
    if (!model)
        return;
    free(model->positions);
    free(model->texcoords);
    free(model->colours);
    free(model->joints);
    free(model->weights);
    free(model->triangles);
    free(model->triangle_images);
    free(model->triangle_blend);
    free(model->triangle_unlit);
    for (int c = 0; c < model->clip_count && c < PACK_MAX_CLIPS; c++) {
        for (int k = 0; k < model->clips[c].channel_count; k++) {
            free(model->clips[c].channels[k].times);
            free(model->clips[c].channels[k].values);
        }
        free(model->clips[c].channels);
    }
    for (int i = 0; i < model->image_count && i < PACK_MAX_IMAGES; i++)
        free(model->images[i].pixels);
    memset(model, 0, sizeof *model);
}

int pack_clip_find(const HeroModel *model, const char *name)
{
    if (!model || !name)
        return -1;
    for (int c = 0; c < model->clip_count; c++)
        if (jsame(model->clips[c].name, name))
            return c;
    return -1;
}
