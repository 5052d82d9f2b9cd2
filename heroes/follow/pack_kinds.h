// What an extra hero follows in each kind of mode: the kind records (one per kind that has a
// followed game model), the template maps of the other base heroes, and the per-kind vertex
// tests that read hero 1's models in those kinds.
//
// Coordinates are the game's hero models at rest: x to the hero's left (negative x its right),
// y down (floor near 0, head near -400), z to its back (the hero faces -z).
//
// Records and tables
//   PackKinds[PACK_KINDS_FOLLOWED]    pogo, car, tank, race cart, fish, mallet, dino, keg: the
//                                     order in which the kinds are followed
//   PolarKind, FootKind               used through template maps (FootKind also unmapped)
//   PbNames[PB_COUNT]                 the bones a pack must have, numbered 0..13 in this order
//   PackTemplateHeight[9]             each base hero's standing height (hero 1's is the reference)
//   Maps[MapRowCount]                    template rows (pack_maps.cpp)
// Template maps
//   pack_template_map(hero, kind)     the first row for that pair, or null
//   map_kind(record, hero)            the working copy MapKind for following that hero, or null
//                                     when the hero has no row with hips and chest for the kind
// Hooks (tests on one rest vertex, or on one strip: points, count, textured flag, strip number)
//   every point test answers 0 or 1; every prop test 0 drop, 1 keep
// Game thread only: MapKind, Map and MapLegs are rewritten by every map_kind.
#pragma once
#include <cstdint>

struct FollowState;

enum {
    PACK_KIND_FOOT = 0, PACK_KIND_POLAR = 1, PACK_KIND_POGO = 2, PACK_KIND_CAR = 3, PACK_KIND_TANK = 4,
    PACK_KIND_RACE = 5, PACK_KIND_FISH = 6, PACK_KIND_MALLET = 7, PACK_KIND_DINO = 8, PACK_KIND_KEG = 9,
    PACK_KIND_PODIUM = 10,
};
enum { PACK_KINDS_FOLLOWED = 8, PACK_MAX_MOVES = 8, MAP_BOXES = 8 };

// Bone numbers of PbNames.
enum {
    PB_HIPS, PB_CHEST, PB_UPPERARM_L, PB_FOREARM_L, PB_HAND_L, PB_UPPERARM_R, PB_FOREARM_R, PB_HAND_R,
    PB_THIGH_L, PB_SHIN_L, PB_FOOT_L, PB_THIGH_R, PB_SHIN_R, PB_FOOT_R, PB_COUNT
};

typedef int (*KindPropFn)(const float *points, int32_t count, int32_t textured, int32_t strip);
typedef int (*KindPointFn)(const float *point);
typedef void (*KindMetalFn)(FollowState *state);

// Thighs, knees and ankles, right then left each, and the radius of every one.
struct KindLegs {
    float thigh[2][3], knee[2][3], ankle[2][3];
    float radius;
};

struct PackKind {
    int32_t model;
    int32_t kind;
    const char *name;
    const char *const *moves;
    int32_t move_count;
    KindPropFn prop;
    KindPointFn frame, grip, peg, hips, chest, foot;
    KindMetalFn metal;
    float shoulder[2][3], elbow[2][3]; // right, left
    float shoulder_radius, elbow_radius, hand_radius;
    float hand_front;                  // a hand vertex has z below it
    float hand[2][3];                  // all zero where the grips give the hands
    float height_factor;
    float tilt;                        // the largest lean in radians, 0 none
    float seated;                      // above 0: the seated keep-out rules of posed skinning
    int32_t chest_sides;               // 1: side direction from the chest halves, 0 the shoulders
    const KindLegs *legs;
    int32_t feet_down;
    int32_t hold;                      // 0 both hands or none, 1 right hand, 2 left hand
    int32_t mesh;
    int32_t push_clear;
    int32_t bear;
};

struct MapBox {
    float low[3], high[3];
    int32_t mirror; // 1: the box tests |x|
    int32_t type;   // 0 prop, 1 partial prop, 2 cut-out, 3 never prop
};

enum { MAP_SKIP_END = 0x8000 };

struct TemplateMap {
    int32_t hero, kind, model;
    float reach;
    float hips[3], chest[3], head[3];
    float shoulder[2][3], elbow[2][3], hand[2][3]; // right, left
    float legs[6][3];                              // thighs, knees, ankles; right then left each
    float foot[2][3], grip[2][3], peg[2][3];
    MapBox boxes[MAP_BOXES];
    float height_factor;
    int32_t mesh;  // 0 keeps the record's, else mesh + 1
    int32_t hold;  // 0 keeps the record's
    const uint16_t *skip; // strips never the prop, ended by a value with the top bit set
};

extern const PackKind PogoKind, CarKind, TankKind, RaceKind, FishKind, MalletKind, DinoKind, KegKind, PolarKind,
    FootKind;
extern const PackKind *const PackKinds[PACK_KINDS_FOLLOWED];
extern const KindLegs FishLegs, DinoLegs, AnyLegs;
extern const char *const PbNames[PB_COUNT];
extern const char *const PackFootMoves[5];
extern const float PackTemplateHeight[9];
extern const TemplateMap Maps[];
extern const int32_t MapRowCount;

// The working copy of the last map_kind.
extern PackKind MapKind;
extern const TemplateMap *Map;
extern KindLegs MapLegs;
extern float MapReach[8]; // hips, chest, foot r/l, grip r/l, peg r/l (map_fit)

const TemplateMap *pack_template_map(int32_t hero, int32_t kind);
PackKind *map_kind(const PackKind *record, int32_t hero);

// The per-kind tests of hero 1's models.
int pogo_prop(const float *p, int32_t n, int32_t textured, int32_t strip);
int car_prop(const float *p, int32_t n, int32_t textured, int32_t strip);
int race_prop(const float *p, int32_t n, int32_t textured, int32_t strip);
int fish_prop(const float *p, int32_t n, int32_t textured, int32_t strip);
int mallet_prop(const float *p, int32_t n, int32_t textured, int32_t strip);
int keg_prop(const float *p, int32_t n, int32_t textured, int32_t strip);
int dino_prop(const float *p, int32_t n, int32_t textured, int32_t strip);
int map_any_prop(const float *p, int32_t n, int32_t textured, int32_t strip);
int pogo_frame(const float *p);
int race_frame(const float *p);
int fish_frame(const float *p);
int dino_frame(const float *p);
int pogo_grip(const float *p);
int car_grip(const float *p);
int race_grip(const float *p);
int mallet_grip(const float *p);
int pogo_peg(const float *p);
int pogo_hips(const float *p);
int car_hips(const float *p);
int tank_hips(const float *p);
int race_hips(const float *p);
int fish_hips(const float *p);
int mallet_hips(const float *p);
int dino_hips(const float *p);
int pogo_chest(const float *p);
int car_chest(const float *p);
int tank_chest(const float *p);
int race_chest(const float *p);
int fish_chest(const float *p);
int mallet_chest(const float *p);
int dino_chest(const float *p);
int pogo_foot(const float *p);
int mallet_foot(const float *p);
int map_any(const float *p);
// Metal hooks repaint the follow state's kept prop once before the model is written.
void stick_metal(FollowState *state);
void cart_gunmetal(FollowState *state);
void fish_gunmetal(FollowState *state);
void dino_gunmetal(FollowState *state);
