// A small glTF 2.0 binary writer for the hero-pack tests and test data: the test gives the
// top-level members it needs (nodes, meshes, skins, animations, ...) as JSON text,
// and the writer adds the asset, the one buffer (the binary chunk) with its views and
// accessors made from the arrays it was given.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct GlbWriter {
    std::string bin;
    std::vector<std::string> views, accessors;

    int view(const void *data, size_t size)
    {
        while (bin.size() % 4)
            bin.push_back(0);
        size_t at = bin.size();
        bin.append((const char *)data, size);
        views.push_back("{\"buffer\":0,\"byteOffset\":" + std::to_string(at) + ",\"byteLength\":" +
                        std::to_string(size) + "}");
        return (int)views.size() - 1;
    }
    int accessor(int view_index, int component_type, size_t count, const char *type, const std::string &extra = "")
    {
        accessors.push_back("{\"bufferView\":" + std::to_string(view_index) + ",\"componentType\":" +
                            std::to_string(component_type) + ",\"count\":" + std::to_string(count) +
                            ",\"type\":\"" + type + "\"" + extra + "}");
        return (int)accessors.size() - 1;
    }
    static int width(const char *type)
    {
        return !strcmp(type, "SCALAR") ? 1 : !strcmp(type, "VEC2") ? 2 : !strcmp(type, "VEC3") ? 3
             : !strcmp(type, "VEC4") ? 4 : 16;
    }
    int floats(const std::vector<float> &v, const char *type)
    {
        return accessor(view(v.data(), v.size() * 4), 5126, v.size() / (size_t)width(type), type);
    }
    int u8s(const std::vector<uint8_t> &v, const char *type, bool normalized = false)
    {
        return accessor(view(v.data(), v.size()), 5121, v.size() / (size_t)width(type), type,
                        normalized ? ",\"normalized\":true" : "");
    }
    int u16s(const std::vector<uint16_t> &v, const char *type)
    {
        return accessor(view(v.data(), v.size() * 2), 5123, v.size() / (size_t)width(type), type);
    }
    int u32s(const std::vector<uint32_t> &v)
    {
        return accessor(view(v.data(), v.size() * 4), 5125, v.size(), "SCALAR");
    }
    static std::string list(const std::vector<std::string> &items)
    {
        std::string s = "[";
        for (size_t i = 0; i < items.size(); i++)
            s += (i ? "," : "") + items[i];
        return s + "]";
    }
    // The JSON text of the whole file; body holds the test's own members.
    std::string json(const std::string &body) const
    {
        std::string j = "{\"asset\":{\"version\":\"2.0\"}";
        if (!bin.empty())
            j += ",\"buffers\":[{\"byteLength\":" + std::to_string(bin.size()) + "}]";
        if (!views.empty())
            j += ",\"bufferViews\":" + list(views);
        if (!accessors.empty())
            j += ",\"accessors\":" + list(accessors);
        if (!body.empty())
            j += "," + body;
        return j + "}";
    }
    std::vector<uint8_t> glb(const std::string &body) const { return pack(json(body), bin); }

    static void put32(std::vector<uint8_t> &out, uint32_t v)
    {
        for (int i = 0; i < 4; i++)
            out.push_back((uint8_t)(v >> (8 * i)));
    }
    // A GLB container of a JSON text and a binary chunk (left out when empty).
    static std::vector<uint8_t> pack(std::string json, std::string bin)
    {
        while (json.size() % 4)
            json.push_back(' ');
        while (bin.size() % 4)
            bin.push_back(0);
        std::vector<uint8_t> out;
        uint32_t total = 12 + 8 + (uint32_t)json.size() + (bin.empty() ? 0 : 8 + (uint32_t)bin.size());
        for (char c : {'g', 'l', 'T', 'F'})
            out.push_back((uint8_t)c);
        put32(out, 2);
        put32(out, total);
        put32(out, (uint32_t)json.size());
        put32(out, 0x4E4F534A);
        for (char c : json)
            out.push_back((uint8_t)c);
        if (!bin.empty()) {
            put32(out, (uint32_t)bin.size());
            put32(out, 0x004E4942);
            for (char c : bin)
                out.push_back((uint8_t)c);
        }
        return out;
    }
};
