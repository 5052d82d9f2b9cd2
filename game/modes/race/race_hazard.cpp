// The race tracks' scenery: which pieces of the map scene are hidden (and so become walls), the
// water track's pistons and turning centre as they are found, and the lava surface.
#include <cstdio>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/modes/race/race.h"
#include "game/modes/race/race_local.h"
#include "game/shell/gameinfo.h"
#include "render/subobject.h"

OVL_MODE(race) SubObject *RaceSpinner;
OVL_MODE(race) SubObject *RaceSpinnerBoxes[6];
OVL_MODE(race) SubObject *RaceGlowObj;
OVL_MODE(race) int32_t RaceGlowPhase;
OVL_MODE(race) int32_t RaceGlowMode;
OVL_MODE(race) int32_t RaceSpinDelay;
OVL_MODE(race) int32_t RacePatternIdx;

namespace {

bool hidden_on(int32_t level, const SubObject *piece)
{
    const uint16_t f = piece->frame;
    switch (level) {
    case RACE_LEVEL_DOT:
        return f == 0x5001 || f == ((GameInfoState.GameKind & 0x80) ? 0x5002 : 0x5003);
    case RACE_LEVEL_TOXIC: {
        int32_t n = 0;
        return race_piece_triangles(piece, &n) && n > 0;
    }
    default:
        return f == 0x5003;
    }
}

} // namespace

void RaceInitSpinners()
{
    const int32_t level = race_level();
    for (SubObject *&s : RaceSpinnerBoxes)
        s = nullptr;
    RaceSpinner = nullptr;
    RaceGlowObj = nullptr;
    RaceGlowPhase = 0;
    RaceGlowMode = 0;
    RaceSpinDelay = 180;
    for (int32_t k = 0; k < 6; k++)
        RacePatternIdx = Random(5);
    int32_t pistons = 0;
    for (int32_t i = 0; i < race_scene_pieces(); i++) {
        SubObject *piece = race_scene_piece(i);
        if (hidden_on(level, piece))
            piece->flags &= ~SUB_VISIBLE;
        if (level == RACE_LEVEL_WATER) {
            if ((piece->frame & 0xF000) == 0x4000 && pistons < 6) {
                piece->rs.angles.y = (int16_t)(pistons * 682);
                RaceSpinnerBoxes[pistons++] = piece;
            } else if (piece->frame == 0x5005) {
                RaceSpinner = piece;
            }
        } else if (level == RACE_LEVEL_LAVA && (piece->frame & 0xF000) == 0x4000 && !RaceGlowObj) {
            RaceGlowObj = piece;
            std::printf("found lava\n");
        }
    }
    race_pistons_reset();
}

// The lava surface's animation, once a frame on level 26 without the crystal challenge.
void RaceCycleModel()
{
    if (!RaceGlowObj)
        return;
    RaceGlowObj->frame = (uint16_t)(0x4000 + RaceGlowPhase / 256);
    RaceGlowPhase += 128;
    if (RaceGlowPhase >= 0x6000)
        RaceGlowPhase = 0;
}
