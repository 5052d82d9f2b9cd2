// The test hero pack: a figure of boxes, one per bone, each box's vertices weighed wholly to its
// bone, written as a GLB with its picture, skin and clips.
#include "tools/testdata/heropack.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/testdata/glb_writer.h"
#include "tools/testdata/png_writer.h"

namespace {

// Both ends are world positions in the rest pose. td_hero_glb takes the parent's origin off for
// the node's translation and negates the bone's own origin for its inverse bind matrix.
struct Bone {
    const char *name;
    int parent;
    float at[3];   // world origin
    float to[3];   // the box reaches from at to here
    float half;    // half its thickness
};

// A row's place is also its node number, its joint number and the picture cell its box is painted
// from. The clips in td_hero_glb name rows by number too (2 the chest, 3 and 6 the upper arms, 9
// and 12 the thighs), so a row put in the middle means renumbering those and the parents.
const Bone Bones[TdHeroBones] = {
    {"hips", -1, {0, 1.0f, 0}, {0, 1.1f, 0}, 0.18f},
    {"spine", 0, {0, 1.1f, 0}, {0, 1.25f, 0}, 0.17f},
    {"chest", 1, {0, 1.25f, 0}, {0, 1.55f, 0}, 0.2f},
    {"upperarm_l", 2, {0.28f, 1.5f, 0}, {0.28f, 1.2f, 0}, 0.06f},
    {"forearm_l", 3, {0.28f, 1.2f, 0}, {0.28f, 0.95f, 0}, 0.05f},
    {"hand_l", 4, {0.28f, 0.95f, 0}, {0.28f, 0.85f, 0}, 0.05f},
    {"upperarm_r", 2, {-0.28f, 1.5f, 0}, {-0.28f, 1.2f, 0}, 0.06f},
    {"forearm_r", 6, {-0.28f, 1.2f, 0}, {-0.28f, 0.95f, 0}, 0.05f},
    {"hand_r", 7, {-0.28f, 0.95f, 0}, {-0.28f, 0.85f, 0}, 0.05f},
    {"thigh_l", 0, {0.1f, 1.0f, 0}, {0.1f, 0.55f, 0}, 0.08f},
    {"shin_l", 9, {0.1f, 0.55f, 0}, {0.1f, 0.1f, 0}, 0.07f},
    {"foot_l", 10, {0.1f, 0.1f, 0}, {0.1f, 0.0f, 0.12f}, 0.06f},
    {"thigh_r", 0, {-0.1f, 1.0f, 0}, {-0.1f, 0.55f, 0}, 0.08f},
    {"shin_r", 12, {-0.1f, 0.55f, 0}, {-0.1f, 0.1f, 0}, 0.07f},
    {"foot_r", 13, {-0.1f, 0.1f, 0}, {-0.1f, 0.0f, 0.12f}, 0.06f},
    {"neck", 2, {0, 1.55f, 0}, {0, 1.68f, 0}, 0.06f},
    {"head", 15, {0, 1.68f, 0}, {0, 2.0f, 0}, 0.15f},
};

// A box from a to b: 6 faces of 4 corners (so each face has its own texture corner).
void box(const Bone &b, int bone, std::vector<float> &pos, std::vector<float> &uv, std::vector<uint8_t> &joints,
         std::vector<float> &weights, std::vector<uint16_t> &index)
{
    float lo[3], hi[3];
    for (int k = 0; k < 3; k++) {
        lo[k] = std::fmin(b.at[k], b.to[k]) - b.half;
        hi[k] = std::fmax(b.at[k], b.to[k]) + b.half;
    }
    // The height is now the bone's rise plus twice half, so this holds for a bone whose ends
    // differ in y. upperarm_l then keeps x from 0.22 to 0.34 but runs in y from 1.2 to 1.5
    // exactly, meeting the forearm at the elbow without overlap.
    if (hi[1] - lo[1] > 2 * b.half) { // keep the ends on the joints themselves
        lo[1] = std::fmin(b.at[1], b.to[1]);
        hi[1] = std::fmax(b.at[1], b.to[1]);
    }
    // Each 0 or 1 picks lo or hi for x, y and z. The corners go counter-clockwise seen from
    // outside, which glTF takes as the front, so reordering them would turn a face inward.
    static const int Faces[6][4][3] = {
        {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}},
        {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}},
        {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},
    };
    for (int f = 0; f < 6; f++) {
        // Counted from what pos already holds, so boxes can follow one another in the same arrays.
        // The indices are 16 bits wide, which bounds the vertices a face can start at.
        const uint16_t first = (uint16_t)(pos.size() / 3);
        for (int c = 0; c < 4; c++) {
            for (int k = 0; k < 3; k++)
                pos.push_back(Faces[f][c][k] ? hi[k] : lo[k]);
            // The corners stay inside the bone's quarter-wide cell, clear of its neighbours'
            // colours: bone 5 is in column 1, row 1, and gets 0.30 to 0.45 both ways.
            uv.push_back((float)(bone % 4) * 0.25f + (c == 1 || c == 2 ? 0.2f : 0.05f));
            uv.push_back((float)(bone / 4) * 0.25f + (c >= 2 ? 0.2f : 0.05f));
            joints.insert(joints.end(), {(uint8_t)bone, 0, 0, 0});
            weights.insert(weights.end(), {1, 0, 0, 0});
        }
        index.insert(index.end(), {first, (uint16_t)(first + 1), (uint16_t)(first + 2), first, (uint16_t)(first + 2),
                                   (uint16_t)(first + 3)});
    }
}

// A quaternion about x (or z) by degrees.
void quat(char axis, float degrees, std::vector<float> &out)
{
    // A quaternion holds the sine and cosine of half the angle, hence 360 and not 180: 30 degrees
    // gives about 0.259 and 0.966. The order is x, y, z, w as glTF wants it; an axis other than x
    // or z would not give a unit quaternion.
    const float h = degrees * 3.14159265f / 360.0f;
    out.insert(out.end(), {axis == 'x' ? std::sin(h) : 0.0f, 0.0f, axis == 'z' ? std::sin(h) : 0.0f, std::cos(h)});
}

std::string num(int v)
{
    return std::to_string(v);
}

bool spit(const std::string &path, const void *data, size_t size)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    // fclose comes first in the test so that the file is closed even after a short write, and a
    // failure to flush the last bytes counts as a failure too.
    return std::fclose(f) == 0 && ok;
}

void make_folders(const std::string &path)
{
    // Starts at 1 so that the leading slash of an absolute path doesn't ask for an empty name. The
    // results of mkdir are not looked at, since a folder may well exist already; a folder that
    // couldn't be made shows up when spit fails to open a file in it.
    for (size_t at = 1; at < path.size(); at++)
        if (path[at] == '/')
            mkdir(path.substr(0, at).c_str(), 0755);
    mkdir(path.c_str(), 0755);
}

// A 16-bit mono PCM WAV at 22,050 Hz of a tone.
std::vector<uint8_t> wav(int32_t samples, float hz)
{
    std::vector<uint8_t> w;
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; i++) w.push_back((uint8_t)(v >> (8 * i))); };
    auto put16 = [&](uint32_t v) { w.push_back((uint8_t)v); w.push_back((uint8_t)(v >> 8)); };
    const uint32_t data = (uint32_t)samples * 2;
    w.insert(w.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 bytes of tag and size: the 44-byte header less 8, plus
    // the samples.
    put32(36 + data);
    w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(1);
    put32(22050);
    // Bytes a second: 22,050 samples of 2 bytes each.
    put32(44100);
    put16(2);
    put16(16);
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    put32(data);
    for (int32_t i = 0; i < samples; i++)
        put16((uint16_t)(int16_t)(8000.0f * std::sin(2 * 3.14159265f * hz * (float)i / 22050.0f)));
    return w;
}

} // namespace

// Builds the whole GLB in memory: the vertex arrays first, then the binary views and accessors,
// then the JSON that refers to them by the numbers GlbWriter returned. Nodes, joints and bones
// share one numbering throughout.
std::vector<uint8_t> td_hero_glb(const TdHeroPack &form)
{
    std::vector<float> pos, uv, weights;
    std::vector<uint8_t> joints;
    std::vector<uint16_t> index;
    for (int b = 0; b < TdHeroBones; b++)
        box(Bones[b], b, pos, uv, joints, weights, index);
    // These weigh on the hips and repeat a 10 by 10 grid after every 100. No index names them, so
    // they raise the vertex count without drawing anything.
    for (int32_t v = 0; v < form.extra_vertices; v++) {
        pos.insert(pos.end(), {0.01f * (float)(v % 10), 1.05f, 0.01f * (float)(v / 10 % 10)});
        uv.insert(uv.end(), {0.1f, 0.1f});
        joints.insert(joints.end(), {0, 0, 0, 0});
        weights.insert(weights.end(), {1, 0, 0, 0});
    }
    // Repeats the first triangle of the hips' box, which raises the triangle count but adds no
    // vertex.
    for (int32_t t = 0; t < form.extra_triangles; t++)
        index.insert(index.end(), {0, 1, 2});
    // Flattens the mesh alone, the extra vertices included; the bones and their bind matrices keep
    // their heights. It must come before the positions are copied into the writer.
    if (form.flat)
        for (size_t v = 0; v < pos.size() / 3; v++)
            pos[3 * v + 1] = 0;
    // The picture: 4 x 4 cells of 16 pixels, one colour a bone.
    std::vector<uint32_t> pixels(64 * 64);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            const int cell = y / 16 * 4 + x / 16;
            const uint32_t r = (uint32_t)(60 + 12 * cell), g = (uint32_t)(200 - 10 * cell), b = (uint32_t)(90 + (x ^ y) % 40);
            pixels[(size_t)y * 64 + (size_t)x] = 0xFF000000u | b << 16 | g << 8 | r;
        }
    // Changes only the low byte, the red, of one corner pixel, so packs with different salts
    // differ in content while looking nearly the same. Salts equal in their low 8 bits give the
    // same picture.
    pixels[0] ^= (uint32_t)form.salt & 0xFF;
    const std::vector<uint8_t> png = png_rgba(64, 64, pixels.data());

    GlbWriter w;
    const int p = w.floats(pos, "VEC3"), t = w.floats(uv, "VEC2"), j = w.u8s(joints, "VEC4"),
              wt = w.floats(weights, "VEC4"), ix = w.u16s(index, "SCALAR");
    std::vector<float> ibm;
    for (const Bone &b : Bones) {
        // Column by column, so the translation comes last. The bones have no rotation at rest,
        // which makes the inverse just the origin negated.
        float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -b.at[0], -b.at[1], -b.at[2], 1};
        ibm.insert(ibm.end(), m, m + 16);
    }
    const int ib = w.floats(ibm, "MAT4");
    // A bare view without an accessor, as glTF images name a view directly. From here on view and
    // accessor numbers no longer run level, so pv can't stand in for an accessor.
    const int pv = w.view(png.data(), png.size());
    // Clips: times and rotations.
    const int t1 = w.floats({0, 0.5f, 1}, "SCALAR"), t05 = w.floats({0, 0.25f, 0.5f}, "SCALAR"),
              tw = w.floats({0, form.win_length / 2, form.win_length}, "SCALAR");
    // Three keys each, to match the three times of every clip. The first three end where they
    // began and so loop without a jump; the last raises the arms by halfway and holds them there.
    std::vector<float> rock, swing, back, up;
    for (float d : {0.0f, 8.0f, 0.0f})
        quat('x', d, rock);
    for (float d : {-30.0f, 30.0f, -30.0f})
        quat('x', d, swing);
    for (float d : {30.0f, -30.0f, 30.0f})
        quat('x', d, back);
    for (float d : {0.0f, 150.0f, 150.0f})
        quat('z', d, up);
    const int rk = w.floats(rock, "VEC4"), sw = w.floats(swing, "VEC4"), bk = w.floats(back, "VEC4"),
              u = w.floats(up, "VEC4");

    std::string nodes = "\"nodes\":[";
    for (int b = 0; b < TdHeroBones; b++) {
        const Bone &bone = Bones[b];
        // glTF translations are relative to the parent: the chest at 1.25 under the spine at 1.1
        // is written as 0.15.
        const float *base = bone.parent >= 0 ? Bones[bone.parent].at : nullptr;
        char tr[128];
        std::snprintf(tr, sizeof tr, "[%g,%g,%g]", bone.at[0] - (base ? base[0] : 0), bone.at[1] - (base ? base[1] : 0),
                      bone.at[2] - (base ? base[2] : 0));
        std::string children;
        // Bones name their parent but glTF nodes list their children, so the table is searched for
        // each bone. The hips get 1, 9 and 12; a bone with none leaves the member out, as glTF
        // allows no empty list.
        for (int c = 0; c < TdHeroBones; c++)
            if (Bones[c].parent == b)
                children += (children.empty() ? "" : ",") + num(c);
        nodes += std::string(b ? "," : "") + "{\"name\":\"" + bone.name + "\",\"translation\":" + tr +
                 (children.empty() ? "" : ",\"children\":[" + children + "]") + "}";
    }
    // The mesh's node comes after the bones, so its number is TdHeroBones and the bones keep
    // theirs.
    nodes += ",{\"name\":\"figure\",\"mesh\":0,\"skin\":0}]";
    std::string skin = "\"skins\":[{\"joints\":[";
    for (int b = 0; b < TdHeroBones; b++)
        skin += (b ? "," : "") + num(b);
    skin += "],\"inverseBindMatrices\":" + num(ib) + "}]";
    const std::string mesh = "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" + num(p) +
                             ",\"TEXCOORD_0\":" + num(t) + ",\"JOINTS_0\":" + num(j) + ",\"WEIGHTS_0\":" + num(wt) +
                             "},\"indices\":" + num(ix) + ",\"material\":0}]}]";
    const std::string look = "\"materials\":[{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}}}],"
                             "\"textures\":[{\"source\":0}],\"images\":[{\"bufferView\":" +
                             num(pv) + ",\"mimeType\":\"image/png\"}]";
    // Each channel is a node and its pair of accessors, times then rotations. Every channel gets a
    // sampler of its own, so one counter numbers both lists.
    auto clip = [&](const char *name, std::initializer_list<std::pair<int, std::pair<int, int>>> channels) {
        std::string s = "{\"name\":\"" + std::string(name) + "\",\"samplers\":[";
        std::string c = "\"channels\":[";
        int i = 0;
        for (const auto &ch : channels) {
            s += (i ? "," : "") + std::string("{\"input\":") + num(ch.second.first) + ",\"output\":" + num(ch.second.second) + "}";
            c += (i ? "," : "") + std::string("{\"sampler\":") + num(i) + ",\"target\":{\"node\":" + num(ch.first) +
                 ",\"path\":\"rotation\"}}";
            i++;
        }
        return s + "]," + c + "]}";
    };
    // The two runs differ in length (half a second against one) and start on opposite legs, so the
    // one being played can be told from the pose. BREATHE takes its comma with it when left out.
    const std::string anims = "\"animations\":[" + (form.no_breathe ? std::string() : clip("BREATHE", {{2, {t1, rk}}}) + ",") +
                              clip("foot/RUN", {{9, {t05, sw}}, {12, {t05, bk}}}) + "," +
                              clip("RUN", {{9, {t1, bk}}, {12, {t1, sw}}}) + "," +
                              clip("WIN", {{3, {tw, u}}, {6, {tw, u}}}) + "]";
    return w.glb(nodes + "," + skin + "," + mesh + "," + look + "," + anims + ",\"scene\":0,\"scenes\":[{\"nodes\":[0," +
                 num(TdHeroBones) + "]}]");
}

// Returns 1 once all five files are written. The first failure stops the rest, leaving the files
// already written in place.
int td_write_hero_pack(const char *folder, const TdHeroPack &form)
{
    const std::string dir = folder;
    make_folders(dir);
    char json[1024];
    // The id and name go in unescaped, so they must hold no quotes or backslashes, and the whole
    // text has to fit the 1024 bytes or its end is cut off.
    std::snprintf(json, sizeof json,
                  "{\"format\": 1, \"id\": \"%s\", \"name\": \"%s\", \"prefer\": 2, \"height\": %d,\n"
                  " \"kinds\": {\"foot\": {\"stands\": [[\"RUN\", \"RUN\", \"loop\"], [\"WIN\", \"WIN\", \"once\"]],"
                  " \"otherwise\": \"BREATHE\"}},\n"
                  " \"voices\": {\"0\": \"name\", \"1\": \"laugh\", \"7\": \"none\"}}\n",
                  form.id, form.name, form.height);
    const std::vector<uint8_t> glb = td_hero_glb(form);
    std::vector<uint32_t> card(40 * 30);
    for (size_t i = 0; i < card.size(); i++)
        card[i] = 0xFF000000u | (uint32_t)(i % 40 * 6) << 8 | (uint32_t)(i / 40 * 8);
    const std::vector<uint8_t> png = png_rgba(40, 30, card.data());
    // 6,615 samples last 0.3 seconds.
    const std::vector<uint8_t> name = wav(form.name_samples, 440), laugh = wav(6615, 660);
    return spit(dir + "/hero.json", json, std::strlen(json)) && spit(dir + "/hero.glb", glb.data(), glb.size()) &&
           spit(dir + "/card.png", png.data(), png.size()) && spit(dir + "/voice_name.wav", name.data(), name.size()) &&
           spit(dir + "/voice_laugh.wav", laugh.data(), laugh.size());
}

int td_write_hero_mods(const char *outdir)
{
    const std::string base = std::string(outdir) + "/heromods/testheroes/heroes/";
    TdHeroPack fox;
    TdHeroPack big;
    big.id = "big_box";
    big.name = "Big Box";
    // Fills up from the boxes' own vertices so that the total comes to TdHeroBigVertices exactly;
    // this relies on TdHeroBoxVertices agreeing with what box adds, 6 faces of 4.
    big.extra_vertices = TdHeroBigVertices - TdHeroBones * TdHeroBoxVertices;
    return td_write_hero_pack((base + "blue_fox").c_str(), fox) && td_write_hero_pack((base + "big_box").c_str(), big);
}
