// A polar model in the game's own format for the bear tests: a bear of white triangles on a
// 9 x 9 grid (its back at y = -150, the middle one 10 higher), and a red rider: two triangles at
// each trunk point, one at each arm joint, one as the head high above. Every triangle has
// points of its own, so mesh vertex 3 f + k is corner k of triangle f. Frame f of every ride
// animation but BREATHE's first is the rest moved f x step along z (and, with lift, the back
// raised f x lift at its +x end; with lean, the rider's chest and head moved f x lean along x).
#pragma once
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "heroes/follow/pack_bear.h"
#include "heroes/make/pack_made.h"

struct PolarModel {
    std::vector<std::array<float, 3>> points;
    std::vector<MadeFace> faces;
    std::vector<MadeImage> images;
    int32_t frames[RIDE_ANIMS] = {10, 10, 10, 10, 10, 10, 10};
    int32_t mesh_count = 2;
    float step = 2, lift = 0, lean = 0;
    int drop_anim = -1;

    int32_t add(float x, float y, float z, int r, int g, int b, int32_t texture = -1, float size = 4)
    {
        MadeFace f{};
        const float d[3][3] = {{0, 0, 0}, {size, 0, 0}, {0, 0, size}};
        for (int k = 0; k < 3; k++) {
            f.corners[k] = (int32_t)points.size();
            points.push_back({x + d[k][0], y + d[k][1], z + d[k][2]});
            f.colours[3 * k] = f.colours2[3 * k] = (uint8_t)r;
            f.colours[3 * k + 1] = f.colours2[3 * k + 1] = (uint8_t)g;
            f.colours[3 * k + 2] = f.colours2[3 * k + 2] = (uint8_t)b;
            f.uv[k] = 0x0101;
        }
        f.texture = texture;
        faces.push_back(f);
        return (int32_t)faces.size() - 1;
    }
    void bear()
    {
        for (int i = -4; i <= 4; i++)
            for (int j = -4; j <= 4; j++)
                add(20.0f * i, i == 0 && j == 0 ? -160.0f : -150.0f, 20.0f * j, 230, 230, 230);
    }
    void rider()
    {
        for (float x : {-10.0f, 10.0f}) {
            add(x, -200, 0, 230, 30, 30);
            add(x, -300, 0, 230, 30, 30);
        }
        static const float Joints[6][3] = {{-55, -322, 3}, {-100, -243, 38}, {-72, -175, 35},
                                           {55, -322, 3},  {95, -240, 40},   {62, -205, -12}};
        for (const auto &j : Joints)
            add(j[0], j[1], j[2], 230, 30, 30);
        add(0, -420, 0, 230, 30, 30);
        add(0, -430, 0, 230, 30, 30);
    }
    void frame(int32_t anim, int32_t f, float *out) const
    {
        for (size_t i = 0; i < points.size(); i++) {
            out[3 * i] = points[i][0] + (points[i][1] <= -250 ? lean * (float)f : 0);
            out[3 * i + 1] = points[i][1] - (points[i][1] > -190 ? lift * (float)f * (points[i][0] + 100) / 200 : 0);
            out[3 * i + 2] = points[i][2] + (anim == RIDE_BREATHE && f == 0 ? 0 : step * (float)f);
        }
    }
    static void frame_of(void *context, int32_t anim, int32_t f, float *out)
    {
        ((const PolarModel *)context)->frame(anim, f, out);
    }
    // The model file and its texture file (free() both); false when the writer refused.
    bool write(uint8_t **model, int32_t *model_length, uint8_t **texture, int32_t *texture_length)
    {
        static MadeAnim anims[RIDE_ANIMS];
        int32_t n = 0;
        static const char *Other = "OTHER";
        for (int a = 0; a < RIDE_ANIMS; a++)
            anims[n++] = {a == drop_anim ? Other : RideNames[a], frames[a], a == RIDE_LIGHT ? 1 : 0, 1};
        MadeModel m{};
        m.faces = faces.data(), m.face_count = (int32_t)faces.size(), m.mesh_count = mesh_count;
        m.images = images.data(), m.image_count = (int32_t)images.size();
        m.anims = anims, m.anim_count = n, m.point_count = (int32_t)points.size();
        m.rest_anim = RIDE_BREATHE, m.frame = frame_of, m.context = this;
        return made_write(&m, texture, texture_length, model, model_length) == 1;
    }
    // Writes the model and hands it to the bear; the bear's answer.
    int take()
    {
        uint8_t *model = nullptr, *texture = nullptr;
        int32_t ml = 0, tl = 0;
        if (!write(&model, &ml, &texture, &tl))
            return -1;
        const int ok = bear_take(model, ml, texture, tl);
        free(texture);
        return ok;
    }
};

// A one-colour 8-bit image of 4 x 4 texels (2 units wide), colour index 1.
inline MadeImage polar_image(uint16_t colour)
{
    MadeImage im{};
    im.width = 2, im.height = 4, im.depth = 1;
    im.pixels = (uint8_t *)malloc(16);
    memset(im.pixels, 1, 16);
    im.colour_count = 2;
    im.colours[0] = 0, im.colours[1] = colour;
    return im;
}
