// The game buttons' table, binding with a swap, and the analog sticks.
//
// A stick is read with a radial dead zone: inside it the stick reads as centred to the game
// (the bytes stay within what the game takes as no direction), and at its edge the larger
// axis gives the byte where the game starts reading a direction; beyond it the output grows
// in proportion and keeps the stick's direction. The self-check below proves that on every
// whole degree for the dead zones a player is likely to choose.
#include "platform/controls.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

struct Control {
    const char *name;
    const char *file_id;
    uint16_t bit;
    int32_t key;    // SDL scancode
    int32_t button; // SDL gamepad button, or a trigger
};

const Control Controls[ControlCount] = {
    {"CROSS", "cross", 0x4000, 29, 0},     // Z, south
    {"CIRCLE", "circle", 0x2000, 27, 1},   // X, east
    {"SQUARE", "square", 0x8000, 4, 2},    // A, west
    {"TRIANGLE", "triangle", 0x1000, 22, 3}, // S, north
    {"START", "start", 0x0008, 40, 6},     // Return, start
    {"SELECT", "select", 0x0001, 229, 4},  // Right Shift, back
    {"L1", "l1", 0x0400, 20, 9},           // Q, left shoulder
    {"R1", "r1", 0x0800, 26, 10},          // W, right shoulder
    {"L2", "l2", 0x0100, 30, ControlLeftTrigger},  // 1
    {"R2", "r2", 0x0200, 31, ControlRightTrigger}, // 2
    {"UP", "up", 0x0010, 82, 11},
    {"DOWN", "down", 0x0040, 81, 12},
    {"LEFT", "left", 0x0080, 80, 13},
    {"RIGHT", "right", 0x0020, 79, 14},
};

bool valid(int32_t index)
{
    return index >= 0 && index < ControlCount;
}

// The byte the game reads when a stick byte has settled: it averages each reading with the
// one before, so a held byte is approached from the centre.
int32_t settled(int32_t byte)
{
    int32_t v = 128;
    for (int i = 0; i < 30; i++)
        v = (v + byte) >> 1;
    return v;
}

bool centred(int32_t v)
{
    return v >= 37 && v <= 218;
}

} // namespace

const char *control_name(int32_t index)
{
    return valid(index) ? Controls[index].name : "";
}

const char *control_file_id(int32_t index)
{
    return valid(index) ? Controls[index].file_id : "";
}

uint16_t control_bit(int32_t index)
{
    return valid(index) ? Controls[index].bit : 0;
}

int32_t control_from_file_id(const char *text)
{
    if (!text)
        return -1;
    for (int32_t i = 0; i < ControlCount; i++)
        if (std::strcmp(text, Controls[i].file_id) == 0)
            return i;
    return -1;
}

void controls_default_keys(int32_t *binds)
{
    for (int32_t i = 0; i < ControlCount; i++)
        binds[i] = Controls[i].key;
}

void controls_default_buttons(int32_t *binds)
{
    for (int32_t i = 0; i < ControlCount; i++)
        binds[i] = Controls[i].button;
}

void controls_bind(int32_t *binds, int32_t index, int32_t code)
{
    if (!binds || !valid(index))
        return;
    int32_t old = binds[index];
    for (int32_t i = 0; i < ControlCount; i++)
        if (i != index && binds[i] == code)
            binds[i] = old;
    binds[index] = code;
}

void controls_stick(int32_t x, int32_t y, int32_t dead_zone, uint8_t bytes[2])
{
    if (dead_zone <= 0) {
        // The game's own reading: the axis's high byte around 0x80.
        bytes[0] = (uint8_t)(((x >> 8) + 0x80) & 0xFF);
        bytes[1] = (uint8_t)(((y >> 8) + 0x80) & 0xFF);
        return;
    }
    double f[2] = {x / 32767.0, y / 32767.0};
    for (double &v : f)
        v = v < -1 ? -1 : v > 1 ? 1 : v;
    double m = std::sqrt(f[0] * f[0] + f[1] * f[1]);
    if (m < 0.000001) {
        bytes[0] = bytes[1] = 0x80;
        return;
    }
    double big = std::fmax(std::fabs(f[0]), std::fabs(f[1]));
    // 0.72156864 = 92 / 127.5: at the dead zone's edge the larger axis is 92 from the centre.
    double k = 0.72156864 * m / (dead_zone / 100.0 * big);
    if (big * k > 1)
        k = 1 / big;
    for (int i = 0; i < 2; i++) {
        double b = std::floor(f[i] * k * 127.5 + 127.5 + 0.5);
        bytes[i] = (uint8_t)(b < 0 ? 0 : b > 255 ? 255 : b);
    }
}

int32_t controls_check_sticks()
{
    const double Pi = 3.14159265358979323846;
    for (int32_t zone = 10; zone <= 60; zone += 10) {
        double radius = zone / 100.0;
        for (int32_t degree = 0; degree < 360; degree++) {
            double a = degree * Pi / 180;
            uint8_t b[2];
            double in = radius * 0.96;
            controls_stick((int32_t)(in * std::cos(a) * 32767), (int32_t)(in * std::sin(a) * 32767), zone, b);
            if (!centred(settled(b[0])) || !centred(settled(b[1]))) {
                std::printf("sticks: at %d%% a stick %.2f out at %d degrees is a direction\n", zone, in, degree);
                return 0;
            }
            double out = std::fmin(radius * 1.04, 1.0);
            controls_stick((int32_t)(out * std::cos(a) * 32767), (int32_t)(out * std::sin(a) * 32767), zone, b);
            if (centred(settled(b[0])) && centred(settled(b[1]))) {
                std::printf("sticks: at %d%% a stick %.2f out at %d degrees isn't a direction\n", zone, out,
                            degree);
                return 0;
            }
            double points = std::atan2(b[1] - 127.5, b[0] - 127.5) * 180 / Pi;
            double off = std::fabs(std::remainder(points - degree, 360.0));
            if (off > 2.5) {
                std::printf("sticks: at %d%% a stick at %d degrees points %.1f degrees away\n", zone, degree, off);
                return 0;
            }
        }
    }
    uint8_t full[2];
    controls_stick(32767, 32767, 10, full);
    if (full[0] != 255 || full[1] != 255) {
        std::printf("sticks: at 10%% a stick pushed fully to a corner reads %d, %d, not 255, 255\n", full[0], full[1]);
        return 0;
    }
    return 1;
}
