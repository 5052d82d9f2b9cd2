// The kind records of the kinds that follow hero 1's game model, and map_kind, which turns a
// record and a base hero's template row into the working copy for following that hero.
#include "heroes/follow/pack_kinds.h"

#include "heroes/follow/pack_fit.h"

// The fixed size stops an extra name from compiling, but a missing one would leave a null pointer
// at the end.
const char *const PbNames[PB_COUNT] = {"hips",   "chest",   "upperarm_l", "forearm_l", "hand_l",
                                       "upperarm_r", "forearm_r", "hand_r", "thigh_l", "shin_l",
                                       "foot_l", "thigh_r", "shin_r", "foot_r"};

// Indexed by hero number, 0 to 8. map_kind divides by entry 1, so changing that entry rescales
// every mapped kind except the feet.
const float PackTemplateHeight[9] = {452, 452, 627, 440, 606, 724, 666, 697, 733};

namespace {
const char *const PogoNames[] = {"BREATHE", "JUMP", "DAZED", "WIN", "TAZING"};
const char *const CarNames[] = {"BREATHE", "BANK", "IDLE_A", "TAUNT_A", "DIE", "WIN"};
const char *const TankNames[] = {"BREATHE", "IDLE1", "MINE", "HIT", "DIE", "WIN"};
const char *const RaceNames[] = {"BREATHE", "RUN", "HIT", "FALL", "WIN"};
const char *const FishNames[] = {"BREATHE", "SWIM", "TRANS", "WIN", "FALL"};
const char *const MalletNames[] = {"BREATHE", "MEDIUM", "ATTACK", "HIT", "WIN"};
const char *const DinoNames[] = {"BREATHE", "RUN", "SLIDE", "WIN", "RECOIL"};
const char *const KegNames[] = {"BREATHE", "MEDIUM", "JUMP", "WIN", "HIT"};
const char *const PolarNames[] = {"BREATHE", "FALL", "RUN", "PUSH", "TAUNT", "LIGHT", "WIN"};
// hand_front is an upper bound on z; a value this far out lets every hand vertex through.
constexpr float NoFront = 1e9f;
} // namespace

const char *const PackFootMoves[5] = {"BREATHE", "HIT", "SKATE", "SLIDE", "WIN"};

const KindLegs FishLegs = {{{-45, -100, 85}, {45, -100, 85}}, {{-95, -60, 100}, {95, -60, 100}},
                           {{-95, -8, 75}, {95, -8, 75}}, 30};
const KindLegs DinoLegs = {{{-45, -395, -15}, {45, -395, -15}}, {{-100, -355, -50}, {100, -355, -50}},
                           {{-110, -330, -110}, {110, -330, -110}}, 30};
// The zeros are not used as positions by map_kind: the pointer being set is what makes it attach
// MapLegs for the polar kind.
const KindLegs AnyLegs = {};

// Fills two fields, moves and move_count. It needs a real array: given a pointer, sizeof would
// yield a wrong count.
#define MOVES(names) names, (int32_t)(sizeof names / sizeof names[0])

// The records are filled by position, so a field added to or moved in PackKind must be followed in
// every one of them. An empty hand pair goes with grips that give the hands.
const PackKind PogoKind = {9, PACK_KIND_POGO, "pogo stick", MOVES(PogoNames), pogo_prop, pogo_frame, pogo_grip,
                           pogo_peg, pogo_hips, pogo_chest, pogo_foot, stick_metal,
                           {{-50, -302, 10}, {50, -302, 10}}, {{-126, -297, -25}, {126, -300, -27}}, 20, 25, 45,
                           -55, {}, 0.8f, 0.25f, 0, 0, nullptr, 0, 0, 0, 0, 0};
const PackKind CarKind = {114, PACK_KIND_CAR, "car", MOVES(CarNames), car_prop, nullptr, car_grip, nullptr,
                          car_hips, car_chest, nullptr, nullptr,
                          {{-65, -226, 150}, {65, -226, 150}}, {{-172, -208, 192}, {172, -208, 192}}, 25, 30, 70,
                          NoFront, {}, 1, 0, 0, 0, nullptr, 0, 0, 0, 0, 0};
const PackKind TankKind = {62, PACK_KIND_TANK, "tank", MOVES(TankNames), nullptr, nullptr, nullptr, nullptr,
                           tank_hips, tank_chest, nullptr, nullptr,
                           {{-52, -425, 20}, {52, -425, 20}}, {{-88, -345, 15}, {88, -345, 15}}, 30, 25, 30,
                           NoFront, {{-50, -312, -45}, {50, -312, -45}}, 1, 0, 122, 1, nullptr, 0, 0, 0, 0, 0};
const PackKind RaceKind = {162, PACK_KIND_RACE, "race cart", MOVES(RaceNames), race_prop, race_frame, race_grip,
                           nullptr, race_hips, race_chest, nullptr, cart_gunmetal,
                           {{-48, -205, 18}, {48, -205, 18}}, {{-90, -115, 35}, {90, -115, 35}}, 25, 25, 80,
                           -5, {}, 1, 0, 122, 1, nullptr, 0, 0, 0, 0, 0};
const PackKind FishKind = {174, PACK_KIND_FISH, "fish", MOVES(FishNames), fish_prop, fish_frame, nullptr, nullptr,
                           fish_hips, fish_chest, nullptr, fish_gunmetal,
                           {{-55, -250, 95}, {55, -250, 95}}, {{-70, -160, 70}, {70, -160, 70}}, 25, 25, 45,
                           20, {{-47, -145, -33}, {45, -146, -26}}, 0.8f, 0, 0, 1, &FishLegs, 0, 0, 0, 0, 0};
const PackKind MalletKind = {84, PACK_KIND_MALLET, "mallet", MOVES(MalletNames), mallet_prop, nullptr,
                             mallet_grip, nullptr, mallet_hips, mallet_chest, mallet_foot, nullptr,
                             {{-54, -292, 15}, {54, -292, 15}}, {{-112, -222, -8}, {115, -225, 30}}, 45, 45, 45,
                             NoFront, {{-160, -232, -85}, {115, -136, -15}}, 1, 0, 0, 1, nullptr, 1, 1, 0, 0, 0};
const PackKind DinoKind = {187, PACK_KIND_DINO, "dino", MOVES(DinoNames), dino_prop, dino_frame, nullptr, nullptr,
                           dino_hips, dino_chest, nullptr, dino_gunmetal,
                           {{-55, -545, 0}, {55, -545, 0}}, {{-65, -452, -30}, {65, -452, -30}}, 35, 30, 45,
                           -40, {{-63, -408, -125}, {60, -396, -82}}, 0.8f, 0, 0, 1, &DinoLegs, 0, 0, 0, 0, 0};
const PackKind KegKind = {98, PACK_KIND_KEG, "keg", MOVES(KegNames), keg_prop, nullptr, nullptr, nullptr,
                          mallet_hips, mallet_chest, mallet_foot, nullptr,
                          {{-54, -292, 15}, {54, -292, 15}}, {{-155, -294, 16}, {114, -226, 28}}, 45, 35, 45,
                          NoFront, {{-221, -241, 18}, {100, -152, -12}}, 1, 0, 0, 1, nullptr, 1, 1, 1, 1, 0};
// The map_any tests and empty joints hold places that map_kind fills from the rider's row. The
// non-null prop and frame let it install map_prop and map_frame.
const PackKind PolarKind = {17, PACK_KIND_POLAR, "polar bear", MOVES(PolarNames), map_any_prop, map_any, nullptr,
                            nullptr, map_any, map_any, nullptr, nullptr, {}, {}, 25, 25, 25,
                            NoFront, {}, 0.8f, 0, 0, 1, &AnyLegs, 0, 0, 0, 0, 1};
// With no prop test here, map_kind gives no prop, frame, grip or peg on foot, whatever boxes the
// row has.
const PackKind FootKind = {135, PACK_KIND_FOOT, "feet", MOVES(PackFootMoves), nullptr, nullptr, nullptr, nullptr,
                           map_any, map_any, map_any, nullptr, {}, {}, 25, 25, 25,
                           NoFront, {}, 1, 0, 0, 1, nullptr, 1, 0, 0, 0, 0};

// Entry i has kind i + 2, from the pogo stick (2) to the keg (9).
const PackKind *const PackKinds[PACK_KINDS_FOLLOWED] = {&PogoKind, &CarKind,    &TankKind, &RaceKind,
                                                        &FishKind, &MalletKind, &DinoKind, &KegKind};

// There is one copy, so a pointer from map_kind shows the new hero's data after the next
// successful call. Its legs may point into MapLegs, which is rewritten as well.
PackKind MapKind;
const TemplateMap *Map;
KindLegs MapLegs;
float MapReach[8];

namespace {

int zero3(const float *p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }
// A pair counts as missing only when both sides are exactly zero; one side at the origin is still
// a given point.
int zero_pair(const float (*p)[3]) { return zero3(p[0]) && zero3(p[1]); }

// A box with zero corners still counts as given if its mirror or type is set.
int boxes_zero(const TemplateMap *row)
{
    for (const MapBox &b : row->boxes)
        for (int k = 0; k < 3; k++)
            if (b.low[k] != 0 || b.high[k] != 0 || b.mirror != 0 || b.type != 0)
                return 0;
    return 1;
}

void copy3(float *out, const float *p)
{
    out[0] = p[0];
    out[1] = p[1];
    out[2] = p[2];
}

} // namespace

const TemplateMap *pack_template_map(int32_t hero, int32_t kind)
{
    // The first match wins, so a second row for the same hero and kind would never be reached.
    for (int32_t i = 0; i < MapRowCount; i++)
        if (Maps[i].hero == hero && Maps[i].kind == kind)
            return &Maps[i];
    return nullptr;
}

PackKind *map_kind(const PackKind *record, int32_t hero)
{
    if (!record)
        return nullptr;
    const TemplateMap *row = pack_template_map(hero, record->kind);
    // Every refusal comes before the first write, so a failed call leaves the previous working
    // copy whole.
    if (!row || zero3(row->hips) || zero3(row->chest))
        return nullptr;
    Map = row;
    MapKind = *record;
    MapKind.model = row->model;
    // The record's tests hold hero 1's coordinates, so they are cleared first and put back only as
    // map tests.
    MapKind.prop = nullptr;
    MapKind.frame = MapKind.grip = MapKind.peg = nullptr;
    if (record->prop && !boxes_zero(row)) {
        MapKind.prop = map_prop;
        if (record->frame)
            MapKind.frame = map_frame;
        // Grips need boxes too: hero 5's mallet row gives grip points but no box, so its grip
        // stays null.
        if (record->grip && !zero_pair(row->grip))
            MapKind.grip = map_grip;
        if (record->peg && !zero_pair(row->peg))
            MapKind.peg = map_peg;
    }
    MapKind.hips = map_hips;
    MapKind.chest = map_chest;
    // The record must use feet and the row must give them; otherwise the copied test of hero 1's
    // feet is removed.
    MapKind.foot = record->foot && !zero_pair(row->foot) ? map_foot : nullptr;
    for (int s = 0; s < 2; s++) {
        copy3(MapKind.shoulder[s], row->shoulder[s]);
        copy3(MapKind.elbow[s], row->elbow[s]);
        copy3(MapKind.hand[s], row->hand[s]);
    }
    // One reach replaces the three radii: the pogo record's 20, 25 and 45 all become 60 for hero
    // 5.
    MapKind.shoulder_radius = MapKind.elbow_radius = MapKind.hand_radius = row->reach;
    MapKind.hand_front = NoFront;
    for (int s = 0; s < 2; s++) {
        copy3(MapLegs.thigh[s], row->legs[s]);
        // The row keeps six points in a flat list, right before left, so the left knee (s = 1) is
        // legs[3] and the left ankle legs[5].
        copy3(MapLegs.knee[s], row->legs[2 + s]);
        copy3(MapLegs.ankle[s], row->legs[4 + s]);
    }
    MapLegs.radius = row->reach;
    // MapLegs is filled every time but attached only where the record has legs: fish, dino and
    // polar bear.
    MapKind.legs = record->legs ? &MapLegs : nullptr;
    MapKind.metal = nullptr;
    // Stored one higher so that 0 can mean no override: hero 5's keg row has 1, which turns the
    // record's mesh 1 into 0.
    if (row->mesh >= 1)
        MapKind.mesh = row->mesh - 1;
    // A row can change which hand holds the prop, as hero 4's mallet row turns 1 into 2, but
    // cannot add a hold to a kind without one.
    if (record->hold != 0 && row->hold != 0)
        MapKind.hold = row->hold;
    if (record->kind == PACK_KIND_FOOT) {
        MapKind.height_factor = 1;
    } else {
        const float own = row->height_factor > 0 ? row->height_factor : 1;
        // A hero number outside the table takes hero 1's height, which makes the ratio below 1.
        const float height = hero >= 0 && hero <= 8 ? PackTemplateHeight[hero] : PackTemplateHeight[1];
        // For hero 4 on the fish this is 1 * 0.8 * 606 / 452, about 1.07.
        MapKind.height_factor = own * record->height_factor * height / PackTemplateHeight[1];
    }
    return &MapKind;
}
