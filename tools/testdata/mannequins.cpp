// Jointed hero figures (see testdata.h, "Jointed figures").
//
// Hero 1's models of the riding and holding kinds and every hero's polar model are built of
// boxes: thirteen for the hero (hips, chest, head, upper arms, forearms, hands, thighs, shins:
// three strips each, its sides, top and bottom, so the hero's strips are numbers 0 to 38 of a
// figure whose prop comes after it), and the kind's prop, the rider's bear on the polar models.
// Each box's eight corners are its own; a limb is a box round the line between two joints.
// The joints lie where the game's own models keep the corners the made heroes follow (the
// pogo stick's shoulders at (+-50, -302, 10), the bear's rider's hands at (-72, -175, 35) and
// (62, -205, -12), ...), and the props where the same tests look for them.
#include <cmath>
#include <cstring>

#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

constexpr int32_t MaxPieces = TdShapeMaxCorners / 8;

// Colour groups: 0 the hero's body, 1 skin, 2 hair (a mount's colour too), 3 fur, 4 metal.
enum : uint8_t { Body = 0, Skin = 1, Hair = 2, Fur = 3, Metal = 4, None = 255 };

// A box: from corner a to corner b (Box), or round the line from joint a to joint b, w to
// either side (Limb); its strips' colour groups (sides, top, bottom; None: that strip is left
// out) and whether its strips are textured.
struct Piece {
    enum { Box, Limb } kind;
    float a[3], b[3];
    float w;
    uint8_t groups[3];
    uint8_t textured;
};

struct Vec {
    float x, y, z;
};
Vec vec(const float *p) { return {p[0], p[1], p[2]}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(Vec a, float s) { return {a.x * s, a.y * s, a.z * s}; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec unit(Vec a)
{
    const float l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return l > 1e-6f ? a * (1 / l) : Vec{1, 0, 0};
}
int16_t round16(float v) { return (int16_t)std::lround(v); }

// Corner k of a piece: the lower four (the ring round a) then the upper four, each ring in the
// order -x -z, +x -z, +x +z, -x +z as the plain figure's boxes.
Vec piece_corner(const Piece &p, int32_t k)
{
    const int32_t c = k & 3, top = (k & 4) != 0;
    const float sx = c == 0 || c == 3 ? -1.0f : 1.0f, sz = c < 2 ? -1.0f : 1.0f;
    if (p.kind == Piece::Box)
        return {sx < 0 ? p.a[0] : p.b[0], top ? p.a[1] : p.b[1], sz < 0 ? p.a[2] : p.b[2]};
    const Vec a = vec(p.a), b = vec(p.b), d = unit(b - a);
    Vec u = cross(d, Vec{0, 1, 0});
    u = u.x * u.x + u.y * u.y + u.z * u.z > 1e-6f ? unit(u) : Vec{1, 0, 0};
    if (u.x < 0)
        u = u * -1;
    Vec v = unit(cross(u, d));
    if (v.z < 0)
        v = v * -1;
    return (top ? b : a) + u * (sx * p.w) + v * (sz * p.w);
}

// The strips of a box by corner: sides, top, bottom.
constexpr uint8_t StripOf[3][10] = {{0, 4, 1, 5, 2, 6, 3, 7, 0, 4}, {4, 5, 7, 6}, {0, 1, 3, 2}};
constexpr int32_t StripVerts[3] = {10, 4, 4};

// The hero's joints in one kind.
struct Joints {
    float hips[3], pelvis[3];   // the pelvis: its centre and half sizes
    float chest[3], torso[3];   // the chest box likewise
    float head[3], head_half;
    float shoulder[2][3], elbow[2][3], hand[2][3]; // right (x <= 0), then left
    float thigh[2][3], knee[2][3], foot[2][3];
};

constexpr float LimbHalf = 8, HandHalf = 10;

// The hero's boxes; a rider (on the bear) has no hands of its own (its forearms end there) and
// no bottoms, to keep its chunks small.
int32_t hero_pieces(const Joints &j, Piece *out, int rider = 0)
{
    int32_t n = 0;
    auto box = [&](const float *c, const float *h, uint8_t side, uint8_t top, uint8_t bottom) {
        out[n++] = {Piece::Box, {c[0] - h[0], c[1] - h[1], c[2] - h[2]}, {c[0] + h[0], c[1] + h[1], c[2] + h[2]}, 0,
                    {side, top, (uint8_t)(rider ? (uint8_t)None : bottom)}, 0};
    };
    auto limb = [&](const float *a, const float *b, uint8_t group) {
        out[n++] = {Piece::Limb, {a[0], a[1], a[2]}, {b[0], b[1], b[2]}, LimbHalf, {group, group, (uint8_t)(rider ? (uint8_t)None : group)}, 0};
    };
    box(j.hips, j.pelvis, Body, Body, Body);
    box(j.chest, j.torso, Body, Body, Body);
    const float head[3] = {j.head_half, j.head_half, j.head_half};
    box(j.head, head, Skin, Hair, Skin);
    for (int s = 0; s < 2; s++)
        limb(j.shoulder[s], j.elbow[s], Body);
    for (int s = 0; s < 2; s++) {
        limb(j.elbow[s], j.hand[s], Skin);
        out[n - 1].groups[1] = Body; // the wrist's end in the glove's colour
    }
    const float hand[3] = {HandHalf, HandHalf, HandHalf};
    for (int s = 0; s < 2 && !rider; s++)
        box(j.hand[s], hand, Body, Body, Body); // gloves in the body's colour
    for (int s = 0; s < 2; s++)
        limb(j.thigh[s], j.knee[s], Hair);
    for (int s = 0; s < 2; s++)
        limb(j.knee[s], j.foot[s], Hair);
    return n;
}

#define P(x, y, z) {x, y, z}
#define MIRROR(x, y, z) {{-(x), y, z}, {x, y, z}}

// Hero 1 on the pogo stick: its hands on the handlebar's ends, its feet over the pegs (every
// point of its own above y -76, and its hands reaching out of the handlebar's box).
constexpr Joints PogoJoints = {P(0, -172, 0),    P(20, 12, 16),   P(0, -292, 0),
                               P(30, 26, 18),     P(0, -372, 0),   42,
                               {P(-50, -302, 10), P(50, -302, 10)}, {P(-126, -297, -25), P(126, -300, -27)},
                               {P(-62, -268, -80), P(62, -268, -80)}, MIRROR(18, -172, 0),
                               MIRROR(40, -130, -30), MIRROR(45, -88, -40)};
// In the ball mode's car, leaning back: the hands on the side panels' tops.
constexpr Joints CarJoints = {P(0, -120, 100),   P(24, 12, 16),    P(0, -205, 120),
                              P(35, 28, 22),      P(0, -295, 140),  42,
                              {P(-65, -226, 150), P(65, -226, 150)}, {P(-172, -208, 192), P(172, -208, 192)},
                              {P(-200, -195, 170), P(200, -195, 170)}, MIRROR(18, -118, 100),
                              MIRROR(60, -110, 30), MIRROR(60, -20, 20)};
// In the tank's hatch.
constexpr Joints TankJoints = {P(0, -290, 0),     P(24, 14, 16),   P(0, -370, 0),
                               P(30, 28, 18),      P(0, -478, 0),   42,
                               {P(-52, -425, 20), P(52, -425, 20)}, {P(-88, -345, 15), P(88, -345, 15)},
                               {P(-50, -312, -45), P(50, -312, -45)}, MIRROR(18, -285, 0),
                               MIRROR(30, -250, -60), MIRROR(30, -190, -70)};
// In the race cart: every point of its own above y -64 and within 104 of the middle.
constexpr Joints RaceJoints = {P(0, -72, 20),     P(20, 6, 16),     P(0, -185, 10),
                               P(30, 30, 18),      P(0, -282, 0),    42,
                               {P(-48, -205, 18), P(48, -205, 18)}, {P(-90, -115, 35), P(90, -115, 35)},
                               {P(-92, -112, -30), P(92, -112, -30)}, MIRROR(18, -72, 20),
                               MIRROR(40, -74, -60), MIRROR(40, -74, -110)};
// On the fish: leaning forward, its legs round the fish's back.
constexpr Joints FishJoints = {P(0, -110, 90),    P(24, 12, 16),    P(0, -215, 80),
                               P(32, 28, 18),      P(0, -308, 70),   42,
                               {P(-55, -250, 95), P(55, -250, 95)}, {P(-70, -160, 70), P(70, -160, 70)},
                               {P(-47, -145, -33), P(45, -146, -26)}, MIRROR(45, -100, 85),
                               MIRROR(95, -60, 100), MIRROR(95, -8, 75)};
// With the mallet in its right hand.
constexpr Joints MalletJoints = {P(0, -150, 0),     P(22, 14, 16),      P(0, -237, 0),
                                 P(34, 19, 18),      P(0, -350, 0),      40,
                                 {P(-54, -292, 15), P(54, -292, 15)}, {P(-112, -222, -8), P(115, -225, 30)},
                                 {P(-160, -232, -85), P(115, -136, -15)}, MIRROR(18, -148, 0),
                                 MIRROR(30, -80, -5), MIRROR(40, -10, -10)};
// On the dino's back.
constexpr Joints DinoJoints = {P(0, -380, 0),     P(22, 14, 16),    P(0, -475, 0),
                               P(34, 18, 18),      P(0, -590, 0),    40,
                               {P(-55, -545, 0), P(55, -545, 0)}, {P(-65, -452, -30), P(65, -452, -30)},
                               {P(-63, -408, -125), P(60, -396, -82)}, MIRROR(45, -395, -15),
                               MIRROR(100, -355, -50), MIRROR(110, -330, -110)};
// With the keg held out in its right hand.
constexpr Joints KegJoints = {P(0, -150, 0),     P(22, 14, 16),      P(0, -237, 0),
                              P(34, 19, 18),      P(0, -350, 0),      40,
                              {P(-54, -292, 15), P(54, -292, 15)}, {P(-155, -294, 16), P(114, -226, 28)},
                              {P(-221, -241, 18), P(100, -152, -12)}, MIRROR(18, -148, 0),
                              MIRROR(30, -80, -5), MIRROR(40, -10, -10)};
// The rider on the polar bear: its trunk, arms and head where the bear's maker looks for them,
// its head's top above y -400, its legs round the bear's sides.
constexpr Joints PolarJoints = {P(0, -190, 0),     P(22, 12, 14),    P(0, -292, 0),
                                P(30, 28, 18),      P(0, -370, 0),    40,
                                {P(-55, -322, 3), P(55, -322, 3)}, {P(-100, -243, 38), P(95, -240, 40)},
                                {P(-72, -175, 35), P(62, -205, -12)}, MIRROR(15, -182, 5),
                                MIRROR(100, -150, -20), MIRROR(105, -70, -30)};

#define BOX(x0, y0, z0, x1, y1, z1, g) {Piece::Box, {x0, y0, z0}, {x1, y1, z1}, 0, {g, g, g}, 0}
#define BOX2(x0, y0, z0, x1, y1, z1, g) {Piece::Box, {x0, y0, z0}, {x1, y1, z1}, 0, {g, g, None}, 0}
#define TEXTURED(x0, y0, z0, x1, y1, z1, g) {Piece::Box, {x0, y0, z0}, {x1, y1, z1}, 0, {g, g, g}, 1}
#define LIMB(x0, y0, z0, x1, y1, z1, w, g) {Piece::Limb, {x0, y0, z0}, {x1, y1, z1}, w, {g, g, g}, 0}

// The props. The pogo stick: a shaft to the floor, a handlebar, pegs.
constexpr Piece PogoProp[] = {BOX(-8, -250, -88, 8, 0, -72, Metal), BOX(-70, -261, -88, 70, -245, -72, Metal),
                              BOX(-55, -72, -50, 55, -60, -30, Metal)};
// The car's two side panels (textured, every point 210 or more to the side), their tops the grips.
constexpr Piece CarProp[] = {TEXTURED(-260, -200, 100, -210, -20, 220, Hair),
                             TEXTURED(210, -200, 100, 260, -20, 220, Hair)};
// The race cart: its floor and its steering bar at y -108.
constexpr Piece RaceProp[] = {BOX(-100, -40, -120, 100, 0, 150, Hair), BOX(-130, -110, -50, 130, -106, -40, Metal)};
// The fish: body and tail.
constexpr Piece FishProp[] = {BOX(-60, -90, -110, 60, -20, 150, Hair), BOX(-10, -80, 150, 10, -30, 230, Hair)};
// The mallet: its handle up from the right hand, its head.
constexpr Piece MalletProp[] = {LIMB(-160, -180, -85, -160, -420, -85, 6, Metal),
                                BOX(-190, -470, -115, -130, -420, -55, Hair)};
// The dino: its body and neck first (its strips 0 to 4), then after the hero its head, legs and tail.
constexpr Piece DinoFront[] = {BOX(-90, -330, -90, 90, -150, 140, Hair), BOX2(-30, -420, -160, 30, -300, -90, Hair)};
constexpr Piece DinoBack[] = {BOX(-40, -470, -260, 40, -400, -160, Hair), BOX(-80, -150, -80, -40, 0, -40, Hair),
                              BOX(40, -150, -80, 80, 0, -40, Hair),      BOX(-80, -150, 80, -40, 0, 120, Hair),
                              BOX(40, -150, 80, 80, 0, 120, Hair),       BOX(-20, -250, 140, 20, -180, 300, Hair)};
// The keg beyond the right hand.
constexpr Piece KegProp[] = {BOX(-300, -290, -15, -232, -190, 55, Hair)};
// The polar bear: body, head, legs and the saddle of fur on its back (its top the seat, y -160).
constexpr Piece Bear[] = {BOX2(-90, -150, -170, 90, -50, 170, Fur), BOX2(-40, -160, -250, 40, -80, -170, Fur),
                          BOX2(-85, -60, -150, -50, 0, -100, Fur),  BOX2(50, -60, -150, 85, 0, -100, Fur),
                          BOX2(-85, -60, 100, -50, 0, 150, Fur),    BOX2(50, -60, 100, 85, 0, 150, Fur),
                          BOX2(-25, -160, -35, 25, -150, 55, Fur)};

#define N(a) (int32_t)(sizeof a / sizeof a[0])

// The pieces of a shape in strip order.
int32_t shape_pieces(int shape, Piece *out)
{
    int32_t n = 0;
    auto add = [&](const Piece *p, int32_t count) {
        for (int32_t i = 0; i < count && n < MaxPieces; i++)
            out[n++] = p[i];
    };
    auto hero = [&](const Joints &j) { n += hero_pieces(j, out + n); };
    switch (shape) {
    case TdShapePogo: hero(PogoJoints), add(PogoProp, N(PogoProp)); break;
    case TdShapeCar: hero(CarJoints), add(CarProp, N(CarProp)); break;
    case TdShapeTank: hero(TankJoints); break;
    case TdShapeRace: hero(RaceJoints), add(RaceProp, N(RaceProp)); break;
    case TdShapeFish: hero(FishJoints), add(FishProp, N(FishProp)); break;
    case TdShapeMallet: hero(MalletJoints), add(MalletProp, N(MalletProp)); break;
    case TdShapeDino: add(DinoFront, N(DinoFront)), hero(DinoJoints), add(DinoBack, N(DinoBack)); break;
    case TdShapeKeg: hero(KegJoints), add(KegProp, N(KegProp)); break;
    case TdShapePolar: n += hero_pieces(PolarJoints, out + n, 1), add(Bear, N(Bear)); break;
    default: break;
    }
    return n;
}

struct Built {
    TdShape shape;
    ShortVector rest[TdShapeMaxCorners];
    uint16_t strip_corners[TdShapeMaxVerts];
    TdStrip strips[TdShapeMaxStrips];
    uint16_t colours[TdShapeMaxFaces], textures[TdShapeMaxFaces];
    int made;
};
Built Shapes[TdShapeEnd];

void build(int shape, Built *b)
{
    Piece pieces[MaxPieces];
    const int32_t n = shape_pieces(shape, pieces);
    TdShape &s = b->shape;
    s = {};
    int textured = 0;
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (int32_t i = 0; i < n; i++) {
        const Piece &p = pieces[i];
        textured |= p.textured;
        for (int32_t k = 0; k < 8; k++) {
            const Vec c = piece_corner(p, k);
            const float xyz[3] = {c.x, c.y, c.z};
            for (int a = 0; a < 3; a++)
                lo[a] = xyz[a] < lo[a] ? xyz[a] : lo[a], hi[a] = xyz[a] > hi[a] ? xyz[a] : hi[a];
            b->rest[s.corners + k] = {round16(c.x), round16(c.y), round16(c.z), 0};
        }
        for (int32_t t = 0; t < 3; t++) {
            if (p.groups[t] == None)
                continue;
            float centre[3] = {0, 0, 0}, first[3][3];
            for (int32_t k = 0; k < 8; k++) {
                const Vec c = piece_corner(p, k);
                centre[0] += c.x / 8, centre[1] += c.y / 8, centre[2] += c.z / 8;
            }
            for (int32_t k = 0; k < 3; k++) {
                const Vec c = piece_corner(p, StripOf[t][k]);
                first[k][0] = c.x, first[k][1] = c.y, first[k][2] = c.z;
            }
            const uint8_t wind = td_strip_outward(first[0], first[1], first[2], centre);
            b->strips[s.strip_count++] = {(uint8_t)((p.textured ? 0 : 1) | wind), (uint8_t)(StripVerts[t] - 2)};
            for (int32_t v = 0; v < StripVerts[t]; v++)
                b->strip_corners[s.verts++] = (uint16_t)(s.corners + StripOf[t][v]);
            for (int32_t f = 0; f < StripVerts[t] - 2; f++) {
                b->colours[s.faces] = (uint16_t)(3 * p.groups[t]);
                b->textures[s.faces++] = 0;
            }
        }
        s.corners += 8;
    }
    s.rest = b->rest;
    s.strip_corners = b->strip_corners;
    s.strips = b->strips;
    s.colours = b->colours;
    s.textures = textured ? b->textures : nullptr;
    for (int a = 0; a < 3; a++) {
        s.box[a] = round16(lo[a]);
        s.box[3 + a] = round16(hi[a]);
        s.box[6 + a] = round16((lo[a] + hi[a]) / 2);
    }
    const Vec half = {(hi[0] - lo[0]) / 2, (hi[1] - lo[1]) / 2, (hi[2] - lo[2]) / 2};
    s.box[9] = round16(std::sqrt(half.x * half.x + half.y * half.y + half.z * half.z));
    b->made = 1;
}

} // namespace

const TdShape *td_shape(int shape)
{
    if (shape < TdShapePogo || shape >= TdShapeEnd)
        return nullptr;
    Built &b = Shapes[shape];
    if (!b.made)
        build(shape, &b);
    return &b.shape;
}

uint32_t td_shape_colour(int32_t character, int32_t group)
{
    if (group == Fur)
        return 230 | 232u << 8 | 226u << 16;
    if (group == Metal)
        return 150 | 150u << 8 | 160u << 16;
    return td_figure_colour(character, group);
}
