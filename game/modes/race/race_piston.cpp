// SPLASH DASH's turning centre and its six pistons: the centre and the pistons turn together,
// and after the first 180 frames the pistons rise, hold and sink by random patterns until the
// race is over, when they all sink and stay down. The pistons' boxes push heroes out, and a
// rising piston knocks away a hero in front of its near face.
#include <cstdio>
#include <cstdlib>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/modes/race/race.h"
#include "game/modes/race/race_local.h"
#include "game/hero/hero.h"
#include "render/layer/navigate.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"

extern SubObject *RaceSpinner;
extern SubObject *RaceSpinnerBoxes[6];
extern int32_t RaceSpinDelay;
extern int32_t RacePatternIdx;

extern LongVector RacePrevPos[4];

OVL_MODE(race) RacePiston RacePistons[RACE_PISTONS];
OVL_MODE(race) int32_t RacePistonLimit = 17;
OVL_MODE(race) int32_t RacePatternTime;

namespace {

constexpr RacePistonStep RacePistonSteps0[RACE_PISTONS] = {{10, 10, 0}, {10, 20, 0}, {10, 29, 0},
                                                           {10, 40, 0}, {10, 50, 0}, {10, 60, 0}};
constexpr RacePistonStep RacePistonSteps1[RACE_PISTONS] = {{120, 0, 0}, {0, -1, 0}, {0, -1, 0},
                                                           {0, -1, 0},  {0, -1, 0}, {0, -1, 0}};
constexpr RacePistonStep RacePistonSteps2[RACE_PISTONS] = {{120, 0, 0}, {0, -1, 0}, {0, -1, 0},
                                                           {120, 0, 0}, {0, -1, 0}, {0, -1, 0}};
constexpr RacePistonStep RacePistonSteps3[RACE_PISTONS] = {{1200, 0, 0}, {1200, 0, 0}, {1200, 0, 0},
                                                           {1200, 0, 0}, {1200, 0, 0}, {1200, 0, 0}};

bool crystal() { return (GameInfoState.GameKind & 0x80) != 0; }

void turn(SubObject *piece, int32_t step)
{
    if (!piece)
        return;
    piece->rs.angles.y = (int16_t)((piece->rs.angles.y - step) & 4095);
    race_piece_turned(piece);
}

// The gap from the box to the point (local coordinates) for the outcode, -1 for none.
int32_t box_gap(int32_t code, int64_t x, int64_t y, int64_t z, const int16_t b[6])
{
    const int64_t gx = (code & 1) ? x - b[3] : b[0] - x; // bit 1: past max x; bit 2: before min x
    const int64_t gz = (code & 8) ? z - b[5] : b[2] - z; // bit 8: past max z; bit 4: before min z
    int64_t d;
    switch (code) {
    case 1:
    case 2:
        d = gx;
        break;
    case 4:
    case 8:
        d = gz;
        break;
    case 5:
    case 6:
    case 9:
    case 10:
        if (gx >= 65536 || gz >= 65536)
            return INT32_MAX;
        d = (int_sqrt((int32_t)(gx * gx + gz * gz)) + 32) >> 6;
        break;
    case 16:
    case 20:
    case 21:
    case 22:
    case 24:
    case 25:
    case 26:
        d = b[4] - y;
        break;
    default:
        return -1;
    }
    return d > INT32_MAX ? INT32_MAX : (int32_t)d;
}

} // namespace

// A map piece's matrix is set from its placement and never rebuilt from its angles (its order is
// ROT_NONE): a piece the race turns gets its matrix rebuilt, or it would be drawn where it was
// placed while its box turns.
void race_piece_turned(SubObject *piece)
{
    matrix_rotation_xyz(&piece->rs.angles, &piece->rs.matrix);
    piece->rs.dirty = 1;
}

int32_t RaceXZBoxToSphere(SubObject *piece, const LongVector *point, int32_t mode, LongVector *target)
{
    PointList *list = piece ? sub_point_list(piece) : nullptr;
    if (!list || list->boxes < 1) {
        std::printf("No Coll box on subengine in RaceXZBoxToSphere\n");
        return 0;
    }
    // The box's six words: min x, bottom y, min z, max x, top y (above, so the lesser), max z.
    const CollisionBox *cb = point_list_box(list, 0);
    const int16_t b[6] = {cb->cx, cb->bottom, cb->cz, cb->radius, cb->top, cb->spare};
    const int32_t yaw = piece->rs.angles.y, s = table_sin(yaw), c = table_cos(yaw);
    const int64_t dx = (int64_t)point->x - piece->x, dz = (int64_t)point->z - piece->z;
    const int64_t x = (dx * c - dz * s) >> 12, z = (dx * s + dz * c) >> 12;
    const int64_t y = (int64_t)point->y - piece->y;
    const int32_t code = (x > b[3] ? 1 : 0) | (x < b[0] ? 2 : 0) | (z < b[2] ? 4 : 0) | (z > b[5] ? 8 : 0) |
                         (y < b[4] ? 16 : 0);
    const int32_t d = box_gap(code, x, y, z, b);
    if (d < 0 || d >= (mode == 2 ? 512 : 256))
        return -1;
    if (mode == 0 && target) {
        const int32_t k = std::abs(256 - d);
        if (code & 16) {
            target->y = race_sat((int64_t)target->y - k);
        } else {
            const int64_t kx = (code & 1) ? k : (code & 2) ? -k : 0;
            const int64_t kz = (code & 8) ? k : (code & 4) ? -k : 0;
            target->x = race_sat((int64_t)target->x + ((kx * c + kz * s) >> 12));
            target->z = race_sat((int64_t)target->z + ((kz * c - kx * s) >> 12));
        }
    }
    return code;
}

void race_piston_pushes(int32_t hero, LongVector *p)
{
    HeroSlot &h = Heroes[hero];
    RaceHeroExt *x = race_ext(hero);
    EngineRecord *e = h.model_engine;
    if (!x || !e)
        return;
    for (int32_t i = 0; i < RACE_PISTONS; i++) {
        SubObject *box = RaceSpinnerBoxes[i];
        if (!box)
            continue;
        if (RaceXZBoxToSphere(box, &e->position, 0, p) == 4 && RacePistons[i].state == 1) {
            const LongVector &prev = RacePrevPos[hero];
            const int32_t a = race_angle_to((int64_t)prev.x - p->x, (int64_t)prev.z - p->z);
            x->velX = -6 * table_sin(a);
            x->velZ = -6 * table_cos(a);
        }
    }
}

const RacePistonPattern RacePistonPatterns[6] = {
    {RacePistonSteps0, 180}, {RacePistonSteps1, 180}, {RacePistonSteps1, 180},
    {RacePistonSteps2, 180}, {RacePistonSteps2, 180}, {RacePistonSteps3, 1800},
};

void race_pistons_reset()
{
    for (int32_t i = 0; i < RACE_PISTONS; i++)
        RacePistons[i] = {0, 0, 1, RaceSpinnerBoxes[i], 0, 0, 0};
    RacePistonLimit = 17;
    RacePatternTime = 0;
}

int32_t RacePistonPatternStep(const RacePistonPattern *patterns, int32_t index)
{
    const RacePistonPattern &p = patterns[index < 0 ? 0 : index > 5 ? 5 : index];
    RacePatternTime = RaceOver ? 0 : RacePatternTime + 1;
    if (RacePatternTime > p.duration) {
        RacePatternTime = 0;
        RacePistonLimit = 17 + Random(12);
        for (RacePiston &r : RacePistons)
            r.start = r.active = 0;
        return 1;
    }
    const int32_t speed = crystal() ? 4 : 2;
    for (int32_t i = 0; i < RACE_PISTONS; i++) {
        RacePiston &r = RacePistons[i];
        const RacePistonStep &s = p.steps[i];
        if (!r.active) {
            if (s.start != -1) {
                if (r.start >= s.start) {
                    r.active = 1;
                    r.state = 1;
                    race_sfx(1651);
                } else {
                    r.start += crystal() ? 4 : 1;
                }
            }
        } else {
            if (RaceOver)
                r.state = 2;
            if (r.state == 1) {
                r.height += speed;
                if (r.height > RacePistonLimit) {
                    r.height = RacePistonLimit;
                    r.state = 3;
                }
            } else if (r.state == 3) {
                if (++r.hold > s.hold) {
                    r.hold = 0;
                    r.state = 2;
                    race_sfx(1652);
                }
            } else if (r.state == 2) {
                r.height -= speed;
                if (r.height < 0) {
                    r.height = 0;
                    r.state = 0;
                }
            }
        }
        if (r.piece)
            r.piece->frame = (uint16_t)(0x4000 + r.height);
    }
    return 0;
}

void MaintainCentre()
{
    const int32_t step = crystal() ? -32 : (RacePatternIdx == 1 || RacePatternIdx == 2) ? -4 : 4;
    turn(RaceSpinner, step);
    for (SubObject *p : RaceSpinnerBoxes)
        turn(p, step);
    if (RaceSpinDelay >= 0) {
        RaceSpinDelay--;
        return;
    }
    if (RaceOver)
        RacePatternIdx = 5;
    if (RacePistonPatternStep(RacePistonPatterns, RacePatternIdx))
        RacePatternIdx = Random(5);
}
