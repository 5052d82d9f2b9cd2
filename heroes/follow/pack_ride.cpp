// The ride model (see pack_ride.h): the game's polar model measured frame by frame (the back's
// rigid motion, the rider's smoothed lean, its body and arms), then every frame of the made
// model built from those measurements.
#include "heroes/follow/pack_ride.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "heroes/follow/pack_parts.h"

// Puts a rider on the game's moving polar model and writes both as one made model. ride_make
// clears this shared state, fixes the animation lengths, then runs measure, store_lean and
// store_sway for each animation, each step using what the one before stored. made_write then
// receives ride_frame, which rebuilds a frame from those records through hero_at. The state and
// the scratch arrays are shared, so one ride is made at a time, and ride->rider is set just while
// ride_make runs.
RideState Ride;

namespace {

float Steps[BEAR_VERTS][3];   // the polar model's points of the frame being measured
float Carried[BEAR_VERTS][3]; // the game rider's points carried back into the rest frame
float Lean[RIDE_FRAMES][3];
float Posed[BEAR_VERTS][3];

void unit(float *v)
{
    const float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector stays zero rather than being divided by zero.
    if (n > 0)
        for (int k = 0; k < 3; k++)
            v[k] /= n;
}

void cross(float *out, const float *a, const float *b)
{
    const float c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    memcpy(out, c, sizeof c);
}

float dot(const float *a, const float *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void mean_of(const float *points, const int16_t *list, int32_t count, float *out)
{
    out[0] = out[1] = out[2] = 0;
    for (int32_t i = 0; i < count; i++)
        for (int k = 0; k < 3; k++)
            out[k] += points[3 * list[i] + k];
    if (count > 0)
        for (int k = 0; k < 3; k++)
            out[k] /= (float)count;
}

void group_mean(const float *points, int32_t group, float *out)
{
    mean_of(points, TheBear.body[group].v, TheBear.body[group].count, out);
}

// The unit vector from the rider's low points to its top points.
void rider_axis(const float *points, float *out)
{
    float a[3], b[3];
    mean_of(points, TheBear.low.v, TheBear.low.count, a);
    mean_of(points, TheBear.top.v, TheBear.top.count, b);
    for (int k = 0; k < 3; k++)
        out[k] = b[k] - a[k];
    unit(out);
}

// The length is the polar model's own unless the rider names a source with a positive count for
// the same animation; the fall keeps the polar model's. The result is held to 1..RIDE_FRAMES-1 so
// that it fits the per-frame arrays.
int32_t ride_length(const Rider *r, int32_t a)
{
    int32_t n = TheBear.anim_frames[a];
    if (r->length_source >= 0 && a != RIDE_FALL) {
        const int32_t source = hm_bank_frames(r->length_source, RideNames[a]);
        if (source > 0)
            n = source;
    }
    return n < 1 ? 1 : n > RIDE_FRAMES - 1 ? RIDE_FRAMES - 1 : n;
}

// One animation's frames measured: the back fit, the body, the lean before smoothing.
void measure(RideState *ride, int32_t a, const float *U)
{
    const Bear &B = TheBear;
    const int32_t n = ride->anims[a].frames;
    for (int32_t f = 0; f < n; f++) {
        RideFrame &out = ride->frames[a][f];
        // Without a found rider the trunk, body and arms stay zero from here.
        memset(&out, 0, sizeof out);
        zibbo_at(a, ride_time(a, f, n, B.anim_frames[a]), &Steps[0][0]);
        HmFit fit;
        hm_fit(&B.points[0][0], &Steps[0][0], B.back.v, B.back.count, &fit);
        memcpy(out.fit_m, fit.m, sizeof fit.m);
        memcpy(out.fit_from, fit.from, sizeof fit.from);
        memcpy(out.fit_to, fit.to, sizeof fit.to);
        if (B.rider_found) {
            // Undoing the back's motion leaves the game rider's own movement, which is then
            // compared with the rest points.
            for (int32_t i = 0; i < B.vertex_count; i++) {
                float d[3];
                for (int k = 0; k < 3; k++)
                    d[k] = Steps[i][k] - fit.to[k];
                hm_unturned(Carried[i], fit.m, d);
                for (int k = 0; k < 3; k++)
                    Carried[i][k] += fit.from[k];
            }
            float now[3], rest[3], B0[9], B1[9];
            group_mean(&Carried[0][0], BODY_LOW, now);
            group_mean(&B.points[0][0], BODY_LOW, rest);
            for (int k = 0; k < 3; k++)
                out.trunk[k] = now[k] - rest[k];
            zibbo_frame(&B.points[0][0], B0);
            zibbo_frame(&Carried[0][0], B1);
            // This is B1 times B0 transposed, the turn from the rest body axes to the current
            // ones.
            for (int r = 0; r < 3; r++)
                for (int c = 0; c < 3; c++)
                    out.body[3 * r + c] = B1[3 * r] * B0[3 * c] + B1[3 * r + 1] * B0[3 * c + 1] +
                                          B1[3 * r + 2] * B0[3 * c + 2];
            zibbo_arms(&Carried[0][0], out.body, out.arms);
        }
        float *l = Lean[f];
        rider_axis(&Steps[0][0], l);
        // upright 0 keeps the measured lean and 1 replaces it with the rest axis U; values between
        // blend the two before the length is restored.
        for (int k = 0; k < 3; k++)
            l[k] += (U[k] - l[k]) * ride->rider->upright;
        unit(l);
    }
}

// The smoothed lean carried into the rest frame, stored as a rotation vector from U.
void store_lean(RideState *ride, int32_t a, const float *U)
{
    const int32_t n = ride->anims[a].frames;
    static float smooth[RIDE_FRAMES][3];
    // Smoothing works on the lean as seen in the game, before each frame's back turn is undone, so
    // jitter in the back doesn't pass straight into the rider's axis.
    ride_smooth(Lean, n, ride_loops(a), smooth);
    for (int32_t f = 0; f < n; f++) {
        RideFrame &out = ride->frames[a][f];
        float l[3], axis[3];
        hm_unturned(l, out.fit_m, smooth[f]);
        unit(l);
        cross(axis, U, l);
        const float s = std::sqrt(dot(axis, axis));
        // With no measurable sine there is no axis to turn about, so the lean is zero. Otherwise
        // the vector's direction is the axis and its length the angle.
        if (s < 1e-6f) {
            out.lean[0] = out.lean[1] = out.lean[2] = 0;
            continue;
        }
        const float angle = std::atan2(s, dot(U, l));
        for (int k = 0; k < 3; k++)
            out.lean[k] = axis[k] / s * angle;
    }
}

// Follows the weighted centre of the rider's points through the animation and lets hm_flop swing
// after it. hero_at needs this animation's fit and lean, so measure and store_lean must have run.
// If an allocation fails, the sway stays zero and the ride is still made.
void store_sway(RideState *ride, int32_t a)
{
    const Rider *r = ride->rider;
    const int32_t n = ride->anims[a].frames;
    if (!r->sway_weights || !(r->sway[0] > 0))
        return;
    float (*path)[3] = (float (*)[3])calloc(RIDE_FRAMES, sizeof(float[3]));
    float (*swing)[3] = (float (*)[3])calloc(RIDE_FRAMES, sizeof(float[3]));
    float *points = (float *)malloc(sizeof(float) * 3 * (size_t)(r->point_count > 0 ? r->point_count : 1));
    if (path && swing && points) {
        double total = 0;
        for (int32_t i = 0; i < r->point_count; i++)
            total += r->turn1_weights[i];
        for (int32_t f = 0; f < n; f++) {
            hero_at(ride, a, f, points);
            double sum[3] = {};
            for (int32_t i = 0; i < r->point_count; i++)
                for (int k = 0; k < 3; k++)
                    sum[k] += points[3 * i + k] * r->turn1_weights[i];
            for (int k = 0; k < 3; k++)
                path[f][k] = (float)(total > 0 ? sum[k] / total : sum[k]);
        }
        hm_flop(path, n, ride_loops(a), r->sway, swing);
        for (int32_t f = 0; f < n; f++)
            memcpy(ride->frames[a][f].sway, swing[f], sizeof swing[f]);
    }
    free(path);
    free(swing);
    free(points);
}

} // namespace

// Spreads n output frames over F source frames. A loop stops one step short, since the next frame
// is the first again; a single run ends on the last source frame. With F 20 and n 10, frame 9
// samples 18 in a loop and 19 otherwise.
float ride_time(int32_t anim, int32_t f, int32_t n, int32_t F)
{
    if (ride_loops(anim))
        return n > 0 ? (float)F * (float)f / (float)n : 0;
    return n > 1 ? (float)(F - 1) * (float)f / (float)(n - 1) : 0;
}

// Builds a rotation about v by scale times its length, so one stored lean can drive two joints by
// different amounts; a near-zero v gives the identity.
void vector_turn(const float *v, float scale, float *m)
{
    const float len = std::sqrt(dot(v, v));
    if (len < 1e-6f) {
        const float id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        memcpy(m, id, sizeof id);
        return;
    }
    const float x = v[0] / len, y = v[1] / len, z = v[2] / len;
    const float c = std::cos(scale * len), s = std::sin(scale * len), t = 1 - c;
    const float r[9] = {c + x * x * t,     x * y * t - z * s, x * z * t + y * s,
                        y * x * t + z * s, c + y * y * t,     y * z * t - x * s,
                        z * x * t - y * s, z * y * t + x * s, c + z * z * t};
    memcpy(m, r, sizeof r);
}

void hm_flop(const float (*path)[3], int32_t count, int loops, const float *sway, float (*out)[3])
{
    // The spring's stiffness falls with the square of sway[0]: 20 gives k of about 0.099. sway[1]
    // sets the damping, sway[2] how strongly the path's acceleration drives the swing, and sway[3]
    // its greatest length.
    const float T = sway[0], k = 39.47842f / (T * T), c = 2 * sway[1] * std::sqrt(k);
    float s[3] = {}, v[3] = {};
    // A loop is run four times from rest, each pass overwriting out, so that the kept one starts
    // from a swing already under way and joins up better at the seam.
    const int passes = loops ? 4 : 1;
    for (int pass = 0; pass < passes; pass++)
        for (int32_t i = 0; i < count; i++) {
            float a[3] = {};
            if (count > 2 && (loops || (i > 0 && i < count - 1))) {
                const int32_t p = (i + count - 1) % count, n = (i + 1) % count;
                for (int q = 0; q < 3; q++)
                    a[q] = path[p][q] + path[n][q] - 2 * path[i][q];
            }
            for (int q = 0; q < 3; q++) {
                v[q] = v[q] - k * s[q] - c * v[q] - sway[2] * a[q];
                s[q] += v[q];
            }
            const float len = std::sqrt(dot(s, s));
            // At the limit the swing is shortened and its speed dropped, so it doesn't keep
            // pressing outwards.
            if (len > sway[3]) {
                for (int q = 0; q < 3; q++) {
                    s[q] *= sway[3] / len;
                    v[q] = 0;
                }
            }
            memcpy(out[i], s, sizeof s);
        }
}

// Averages each frame with two neighbours on either side. Loops wrap, so with 10 frames frame 0
// also reads 8 and 9; single runs repeat their end frames. The sum isn't divided by the weights
// because unit sets its length. out must not be lean, whose neighbours are still being read.
void ride_smooth(const float (*lean)[3], int32_t n, int loops, float (*out)[3])
{
    static const float W[5] = {1, 4, 6, 4, 1};
    for (int32_t f = 0; f < n; f++) {
        float sum[3] = {};
        for (int j = -2; j <= 2; j++) {
            int32_t g = f + j;
            if (loops)
                g = ((g % n) + n) % n;
            else
                g = g < 0 ? 0 : g > n - 1 ? n - 1 : g;
            for (int k = 0; k < 3; k++)
                sum[k] += W[j + 2] * lean[g][k];
        }
        unit(sum);
        memcpy(out[f], sum, sizeof sum);
    }
}

void zibbo_frame(const float *points, float *m)
{
    float low[3], top[3], a[3], b[3], u[3], s[3], w[3];
    group_mean(points, BODY_LOW, low);
    group_mean(points, BODY_TOP, top);
    group_mean(points, BODY_SHOULDER_A, a);
    group_mean(points, BODY_SHOULDER_B, b);
    for (int k = 0; k < 3; k++) {
        u[k] = top[k] - low[k];
        s[k] = b[k] - a[k];
    }
    unit(u);
    // Taking the part along u out of s makes the axes perpendicular, so the matrix can be undone
    // by its transpose.
    const float along = dot(s, u);
    for (int k = 0; k < 3; k++)
        s[k] -= along * u[k];
    unit(s);
    cross(w, s, u);
    for (int r = 0; r < 3; r++) {
        m[3 * r] = s[r];
        m[3 * r + 1] = u[r];
        m[3 * r + 2] = w[r];
    }
}

// Writes unit directions, upper arm then forearm, six floats per arm. Shoulder, elbow and hand
// must be consecutive groups. With a body turn given, it is undone first, leaving the arm's own
// motion; null keeps the directions as they are.
void zibbo_arms(const float *points, const float *body, float *out)
{
    for (int arm = 0; arm < 2; arm++) {
        float sh[3], el[3], ha[3];
        const int32_t g = arm ? BODY_SHOULDER_B : BODY_SHOULDER_A;
        group_mean(points, g, sh);
        group_mean(points, g + 1, el);
        group_mean(points, g + 2, ha);
        float *upper = out + 6 * arm, *fore = out + 6 * arm + 3;
        for (int k = 0; k < 3; k++) {
            upper[k] = el[k] - sh[k];
            fore[k] = ha[k] - el[k];
        }
        if (body) {
            float t[3];
            hm_unturned(t, body, upper);
            memcpy(upper, t, sizeof t);
            hm_unturned(t, body, fore);
            memcpy(fore, t, sizeof t);
        }
        unit(upper);
        unit(fore);
    }
}

// Returns 0 and leaves out untouched when no ride is being made, no rider was found or the frame
// is out of range.
int ride_zibbo_body(int32_t anim, int32_t frame, RideBody *out)
{
    if (!Ride.rider || !TheBear.rider_found || anim < 0 || anim >= RIDE_ANIMS || frame < 0 ||
        frame >= Ride.anims[anim].frames)
        return 0;
    const RideFrame &f = Ride.frames[anim][frame];
    memcpy(out->trunk, f.trunk, sizeof f.trunk);
    memcpy(out->body, f.body, sizeof f.body);
    memcpy(out->arms, f.arms, sizeof f.arms);
    memcpy(out->rest_arms, Ride.rest_arms, sizeof Ride.rest_arms);
    return 1;
}

// Builds the rider's points in a fixed order: rest points, the rider's own pose, the lean, then
// the back's motion. The lean is stored in the rest frame, so it must come before the fit. Sway is
// left out because store_sway measures its path from this result.
void hero_at(RideState *ride, int32_t a, int32_t frame, float *out)
{
    const Rider *r = ride->rider;
    const RideFrame &F = ride->frames[a][frame];
    float T1[9], T2[9];
    vector_turn(F.lean, r->turn1_scale, T1);
    vector_turn(F.lean, r->turn2_scale, T2);
    memcpy(out, r->points, sizeof(float) * 3 * (size_t)r->point_count);
    if (r->pose)
        r->pose(r->pose_context, a, frame, ride->anims[a].frames, out);
    // One bit per animation: a no_lean of 5 switches the lean off for animations 0 and 2.
    const int lean = !(r->no_lean >> a & 1);
    HmFit fit;
    memcpy(fit.m, F.fit_m, sizeof fit.m);
    memcpy(fit.from, F.fit_from, sizeof fit.from);
    memcpy(fit.to, F.fit_to, sizeof fit.to);
    for (int32_t i = 0; i < r->point_count; i++) {
        float *p = out + 3 * i;
        if (lean) {
            const float *T[2] = {T1, T2}, *pivot[2] = {r->turn1_pivot, r->turn2_pivot};
            const float w[2] = {r->turn1_weights[i], r->turn2_weights[i]};
            for (int t = 0; t < 2; t++) {
                float d[3], q[3];
                for (int k = 0; k < 3; k++)
                    d[k] = p[k] - pivot[t][k];
                hm_turned(q, T[t], d);
                // Each point moves its weight's share of the way to the turned position; the
                // second turn starts from where the first left it.
                for (int k = 0; k < 3; k++)
                    p[k] += w[t] * (q[k] + pivot[t][k] - p[k]);
            }
        }
        float moved[3];
        hm_moved(moved, &fit, p);
        memcpy(p, moved, sizeof moved);
    }
}

// Writes rider, polar and fill points in that order, which the corner offsets in ride_make rely
// on.
void ride_frame(void *context, int32_t a, int32_t frame, float *out)
{
    RideState *ride = (RideState *)context;
    const Rider *r = ride->rider;
    const Bear &B = TheBear;
    zibbo_at(a, ride_time(a, frame, ride->anims[a].frames, B.anim_frames[a]), &Posed[0][0]);
    hero_at(ride, a, frame, out);
    // Sway is added after the back's motion because its path was measured on points already moved
    // by it.
    if (r->sway_weights)
        for (int32_t i = 0; i < r->point_count; i++)
            for (int k = 0; k < 3; k++)
                out[3 * i + k] += ride->frames[a][frame].sway[k] * r->sway_weights[i];
    float *o = out + 3 * r->point_count;
    for (int32_t i = 0; i < B.used_count; i++)
        memcpy(o + 3 * i, Posed[B.used[i]], sizeof(float[3]));
    o += 3 * B.used_count;
    for (int32_t i = 0; ride->fill_used && i < B.fill.point_count; i++)
        hm_fill_at(o + 3 * i, &B.fill, i, &B.points[0][0], &Posed[0][0], B.used);
}

int ride_make(const Rider *r, uint8_t **texture, int32_t *texture_length, uint8_t **model, int32_t *model_length)
{
    *texture = *model = nullptr;
    *texture_length = *model_length = 0;
    const Bear &B = TheBear;
    if (!bear_load() || r->image_count + B.image_count > RIDE_MAX_IMAGES || r->point_count < 0)
        return 0;
    RideState *ride = &Ride;
    memset(ride, 0, sizeof *ride);
    ride->rider = r;
    // The fill is taken whole or not at all: it is dropped when it would push the total past
    // MADE_MAX_FACES.
    ride->fill_used = r->face_count + B.face_count + B.fill.face_count < MADE_MAX_FACES + 1;
    const int32_t total = r->face_count + B.face_count + (ride->fill_used ? B.fill.face_count : 0);
    MadeFace *faces = (MadeFace *)malloc(sizeof(MadeFace) * (size_t)(total > 0 ? total : 1));
    MadeImage *images = (MadeImage *)malloc(sizeof(MadeImage) * (size_t)(r->image_count + B.image_count + 1));
    if (!faces || !images) {
        free(faces);
        free(images);
        ride->rider = nullptr;
        return 0;
    }
    int32_t n = 0;
    for (int32_t f = 0; f < r->face_count; f++, n++) {
        faces[n] = r->faces[f];
        for (int k = 0; k < 9; k++)
            faces[n].colours2[k] = (uint8_t)(faces[n].colours[k] * r->second_shade);
    }
    for (int32_t f = 0; f < B.face_count; f++, n++) {
        faces[n] = B.faces[f];
        // Corners and textures are shifted past the rider's. With 500 rider points, corner 3
        // becomes 503; a negative texture number is kept as it is.
        for (int k = 0; k < 3; k++)
            faces[n].corners[k] += r->point_count;
        if (faces[n].texture >= 0)
            faces[n].texture += r->image_count;
    }
    for (int32_t f = 0; ride->fill_used && f < B.fill.face_count; f++, n++) {
        faces[n] = B.fill.faces[f];
        for (int k = 0; k < 3; k++)
            faces[n].corners[k] += r->point_count + B.used_count;
    }
    if (r->image_count > 0)
        memcpy(images, r->images, sizeof(MadeImage) * (size_t)r->image_count);
    if (B.image_count > 0)
        memcpy(images + r->image_count, B.images, sizeof(MadeImage) * (size_t)B.image_count);

    for (int32_t a = 0; a < RIDE_ANIMS; a++) {
        const int32_t mesh = hm_anim_mesh(B.model, B.model_length, B.anims[a]);
        // The lengths must be set before the measuring loop, which reads them for its frame
        // counts.
        ride->anims[a] = {RideNames[a], ride_length(r, a), mesh == 1 ? 1 : 0, 1};
    }
    float U[3];
    rider_axis(&B.points[0][0], U);
    if (B.rider_found)
        zibbo_arms(&B.points[0][0], nullptr, ride->rest_arms);
    for (int32_t a = 0; a < RIDE_ANIMS; a++) {
        measure(ride, a, U);
        store_lean(ride, a, U);
        store_sway(ride, a);
    }
    MadeModel m;
    memset(&m, 0, sizeof m);
    m.faces = faces;
    m.face_count = total;
    m.mesh_count = 2;
    // The switch comes at 1366 faces, where six per face first reaches 8192.
    m.shared_colours = total * 6 >= 8192;
    m.images = images;
    m.image_count = r->image_count + B.image_count;
    m.anims = ride->anims;
    m.anim_count = RIDE_ANIMS;
    m.rest_anim = RIDE_BREATHE;
    m.point_count = r->point_count + B.used_count + (ride->fill_used ? B.fill.point_count : 0);
    m.frame = ride_frame;
    m.context = ride;
    const int ok = made_write(&m, texture, texture_length, model, model_length);
    // Cleared after made_write, since ride_frame reads the rider while frames are being written.
    ride->rider = nullptr;
    free(faces);
    free(images);
    return ok;
}
