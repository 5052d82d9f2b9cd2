// SPLASH DASH's turning centre and its six pistons: the centre and the pistons turn together,
// and after the first 180 frames the pistons rise, hold and sink by random patterns until the
// race is over, when they all sink and stay down.
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/modes/race/race.h"
#include "game/modes/race/race_local.h"
#include "game/shell/gameinfo.h"
#include "render/subobject.h"

extern SubObject *RaceSpinner;
extern SubObject *RaceSpinnerBoxes[6];
extern int32_t RaceSpinDelay;
extern int32_t RacePatternIdx;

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
    piece->rs.dirty = 1;
}

} // namespace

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
