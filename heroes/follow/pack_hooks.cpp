// The per-kind tests of hero 1's game models: fixed boxes on the rest coordinates that tell
// the prop's strips, its rigid frame and handles, and the hero's hips, chest and feet; and the
// metal hooks that repaint the kept prop. Comparisons are strict unless the bound is kept.
#include <cmath>

#include "heroes/follow/pack_follow.h"
#include "heroes/follow/pack_kinds.h"
#include "heroes/make/pack_recolour.h"

namespace {

// Both ends of each range are kept, and x is left to the callers: pogo_prop adds |x| <= 76,
// pogo_grip adds |x| > 10 to leave out the middle.
int in_handle(const float *p)
{
    return p[1] >= -276 && p[1] <= -230 && p[2] >= -105 && p[2] <= -60;
}

// y grows downwards, so this is the low end of the column; z is not tested. pogo_frame and
// stick_metal share the test, so a change moves the rigid frame and the repainted area together.
int in_shaft(const float *p) { return fabsf(p[0]) < 15 && p[1] > -45; }

constexpr uint32_t GunMetal = 0x80746E;

void gunmetal(FollowState *state, float hue)
{
    GamePart *part = &state->part;
    hm_paint(part->faces, part->face_count, part->images, part->image_count, hue, GunMetal);
}

} // namespace

// One vertex lower than y -76 keeps the strip at once; failing that, every vertex must lie in the
// handle box. At y -250 and z -80, x 76 passes, while a vertex at x 77 drops the strip.
int pogo_prop(const float *p, int32_t n, int32_t textured, int32_t)
{
    if (textured)
        return 0;
    if (n == 0)
        return 1;
    int all_handle = 1;
    for (int32_t i = 0; i < n; i++) {
        const float *q = p + 3 * i;
        if (q[1] > -76)
            return 1;
        // A miss only clears the flag: the scan goes on, since a later vertex lower than -76 can
        // still keep the strip.
        if (!(in_handle(q) && fabsf(q[0]) <= 76))
            all_handle = 0;
    }
    return all_handle;
}

// Every vertex must be at least 210 from the middle: a single one at |x| 209 drops the strip. An
// empty textured strip is kept.
int car_prop(const float *p, int32_t n, int32_t textured, int32_t)
{
    if (!textured)
        return 0;
    for (int32_t i = 0; i < n; i++)
        if (fabsf(p[3 * i]) < 210)
            return 0;
    return 1;
}

// One vertex is enough here, the reverse of car_prop, so an empty strip is dropped.
int race_prop(const float *p, int32_t n, int32_t, int32_t)
{
    for (int32_t i = 0; i < n; i++)
        if (p[3 * i + 1] > -64 || fabsf(p[3 * i]) > 104)
            return 1;
    return 0;
}

// The strip number alone decides in these four tests, so they depend on the strip order of hero
// 1's models.
int fish_prop(const float *, int32_t, int32_t, int32_t strip) { return strip >= 39; }
int mallet_prop(const float *, int32_t, int32_t, int32_t strip) { return strip >= 39; }
int keg_prop(const float *, int32_t, int32_t, int32_t strip) { return strip >= 39; }
int dino_prop(const float *, int32_t, int32_t, int32_t strip) { return strip < 5 || strip >= 44; }
int map_any_prop(const float *, int32_t, int32_t, int32_t) { return 1; }

int pogo_frame(const float *p) { return !in_shaft(p); }
// |y + 108| < 4 is the band from -112 to -104, ends excluded; race_grip uses the same band.
int race_frame(const float *p) { return fabsf(p[1] + 108) < 4 && p[2] < 170; }
int fish_frame(const float *p) { return p[2] > -120 && p[2] < 160; }
int dino_frame(const float *p) { return p[1] < -250 && p[2] > -100 && p[2] < 150; }

int pogo_grip(const float *p) { return in_handle(p) && fabsf(p[0]) > 10; }
int car_grip(const float *p) { return fabsf(p[0]) <= 260 && p[1] < -165; }
int race_grip(const float *p) { return fabsf(p[1] + 108) < 4 && fabsf(p[0]) > 104 && p[2] > -60 && p[2] < -30; }
int mallet_grip(const float *p) { return p[1] > -340; }
int pogo_peg(const float *p) { return p[1] > -76 && fabsf(p[0]) > 30; }

int pogo_hips(const float *p) { return p[1] > -190 && p[1] < -155 && fabsf(p[0]) < 30; }
int car_hips(const float *p) { return p[1] > -150 && fabsf(p[0]) < 50; }
int tank_hips(const float *p) { return p[1] > -320 && fabsf(p[0]) < 40 && p[2] > -30; }
int race_hips(const float *p) { return p[1] > -80 && fabsf(p[0]) < 30; }
int fish_hips(const float *p) { return p[1] > -130 && fabsf(p[0]) < 40 && p[2] > 50; }
// KegKind uses the mallet's hips, chest and foot tests too, so a change to one moves both kinds.
int mallet_hips(const float *p) { return p[1] > -180 && p[1] < -115 && fabsf(p[0]) < 30; }
int dino_hips(const float *p) { return p[1] > -415 && p[1] < -350 && fabsf(p[0]) < 32 && p[2] > -45; }

int pogo_chest(const float *p) { return p[1] > -330 && p[1] < -255 && fabsf(p[0]) < 40 && p[2] > -80; }
int car_chest(const float *p) { return p[1] > -250 && p[1] < -160 && fabsf(p[0]) < 50 && p[2] > 50; }
int tank_chest(const float *p) { return p[1] > -410 && p[1] < -330 && fabsf(p[0]) < 40 && p[2] > -50; }
int race_chest(const float *p) { return p[1] > -235 && p[1] < -140 && fabsf(p[0]) < 46 && p[2] > -30; }
int fish_chest(const float *p) { return p[1] > -260 && p[1] < -175 && fabsf(p[0]) < 55 && p[2] > 30; }
int mallet_chest(const float *p) { return p[1] > -260 && p[1] < -215 && fabsf(p[0]) < 55; }
int dino_chest(const float *p) { return p[1] > -500 && p[1] < -450 && fabsf(p[0]) < 45 && p[2] > -60; }

int pogo_foot(const float *p) { return p[1] > -100 && fabsf(p[0]) > 30; }
int mallet_foot(const float *p) { return p[1] > -50 && fabsf(p[0]) > 30; }
int map_any(const float *) { return 1; }

// The stick's bluish colours go grey, all but the shaft's: a triangle wholly inside the
// shaft column keeps its colours.
void stick_metal(FollowState *state)
{
    GamePart *part = &state->part;
    for (int32_t f = 0; f < part->face_count; f++) {
        MadeFace *face = &part->faces[f];
        int outside = 0;
        for (int k = 0; k < 3; k++) {
            const int32_t c = face->corners[k];
            if (c < 0 || c >= part->used_count)
                continue;
            const int32_t v = part->used_list[c];
            // A vertex number out of range counts as outside, and it must be tested first so that
            // rest is not read beyond its end.
            if (v < 0 || v >= FOLLOW_MESH_VERTS || !in_shaft(state->rest[v]))
                outside = 1;
        }
        if (!outside)
            continue;
        uint8_t *sets[2] = {face->colours, face->colours2};
        for (uint8_t *set : sets)
            for (int k = 0; k < 3; k++) {
                uint8_t *rgb = set + 3 * k;
                // The sum is an int and does not wrap, so a colour with red 248 or more is always
                // left alone. A repainted grey has blue equal to red, so a second run does not
                // darken it again.
                if (rgb[2] < rgb[0] + 8)
                    continue;
                uint8_t top = rgb[0] > rgb[1] ? rgb[0] : rgb[1];
                top = top > rgb[2] ? top : rgb[2];
                // Each channel takes 0.45 of the brightest, cut to a whole number: (30, 50, 90)
                // passes since 90 >= 38, and becomes 40, 40, 40.
                rgb[0] = rgb[1] = rgb[2] = (uint8_t)(int)(0.45f * top);
            }
    }
}

void cart_gunmetal(FollowState *state) { gunmetal(state, 220); }
void fish_gunmetal(FollowState *state) { gunmetal(state, 315); }
void dino_gunmetal(FollowState *state) { gunmetal(state, 215); }
