// The race tracks' scenery: which pieces of the map scene are hidden (and so become walls), the
// water track's pistons and turning centre as they are found, the lava surface, and the water
// ripples.
#include <cstdio>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/modes/race/race.h"
#include "game/modes/race/race_local.h"
#include "game/load/dbase.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"

#include "game/modes/race/race_premap.inc"

// Prepares the race scenery from the map scene and animates the lava surface and the water
// ripples. RaceInitSpinners clears the shared pointers, hides the wall pieces and remembers the
// piston, centre and lava pieces it meets. RaceCycleModel depends on that search and does nothing
// without a lava piece. Ripples keep their state in a record on their own object, made by the init
// call and looked up again by the plot call.
OVL_MODE(race) SubObject *RaceSpinner;
OVL_MODE(race) SubObject *RaceSpinnerBoxes[6];
OVL_MODE(race) SubObject *RaceGlowObj;
// Counts in 1/256 of a model frame, from 0 up to but not including 0x6000.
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
        // On this track the frame number plays no part: a piece with at least one triangle is
        // hidden.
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
            // The count test guards the six-entry array; a further piece in the 0x4000 range is
            // left as it stands.
            if ((piece->frame & 0xF000) == 0x4000 && pistons < 6) {
                // 682 is about a sixth of the 4096-unit turn, so the pistons fan out evenly: 0,
                // 682, 1364, up to 3410.
                piece->rs.angles.y = (int16_t)(pistons * 682);
                race_piece_turned(piece);
                RaceSpinnerBoxes[pistons++] = piece;
            } else if (piece->frame == 0x5005) {
                RaceSpinner = piece;
            }
        } else if (level == RACE_LEVEL_LAVA && (piece->frame & 0xF000) == 0x4000 && !RaceGlowObj) {
            RaceGlowObj = piece;
            std::printf("found lava\n");
        }
    }
    // Has to follow the loop, because the records are built over the pieces just found.
    race_pistons_reset();
}

// The lava surface's animation, once a frame on level 26 without the crystal challenge.
void RaceCycleModel()
{
    if (!RaceGlowObj)
        return;
    // Two calls share a frame: phases 0 and 128 give 0x4000, 256 gives 0x4001. The cycle is 96
    // frames long and ends on 0x405F.
    RaceGlowObj->frame = (uint16_t)(0x4000 + RaceGlowPhase / 256);
    RaceGlowPhase += 128;
    if (RaceGlowPhase >= 0x6000)
        RaceGlowPhase = 0;
}

// The water ripples (0x161D, and the slower inner ring 0x161E) that the level's own data makes:
// a ring that widens and fades, then goes for good with its trigger.
namespace {

constexpr uint16_t RIPPLE_FRAME = 0x2018;
constexpr int32_t RIPPLE_MAX = 16384, RIPPLE_BASE = 1024, RIPPLE_GONE = 4094;

// The header must stay first, since ripple_of casts the extension pointer straight to this type.
struct RaceRippleRec {
    NasExtension header;
    int32_t size, grow, fade, fade_step;
};

RaceRippleRec *ripple_of(NasObject *o)
{
    NasExtension *x = o ? (NasExtension *)o->data_ext : nullptr;
    return x && x->type == RACE_HERO_EXT_TYPE ? (RaceRippleRec *)x : nullptr;
}

void init_ripple(NasObject *o, int32_t grow, int32_t fade_step)
{
    EngineRecord *e = o->first_engine;
    RaceRippleRec *r = (RaceRippleRec *)AllocExtension(o, sizeof(RaceRippleRec), RACE_HERO_EXT_TYPE, nullptr);
    if (!e || !e->first_sub || !r) {
        KillNAS(o);
        return;
    }
    // The record is assigned whole, so its own header is passed back in; a blank one would lose
    // the type that ripple_of checks.
    o->data_ext = r;
    *r = {r->header, 0, grow, 0, fade_step};
    SubObject *s = e->first_sub;
    s->model = &HeroModelBank[RaceEffectsEntry];
    s->frame = RIPPLE_FRAME;
    s->flags |= SUB_VISIBLE | SUB_DEPTH_CUE;
    s->cue = 0;
    e->flags |= ENG_VISIBLE;
    e->rs.scale = {RIPPLE_BASE, RIPPLE_BASE, RIPPLE_BASE};
    e->rs.dirty = 1;
}

void plot_ripple(NasObject *o)
{
    RaceRippleRec *r = ripple_of(o);
    EngineRecord *e = o->first_engine;
    if (!r || !e || !e->first_sub)
        return;
    r->size = r->size + r->grow > RIPPLE_MAX ? RIPPLE_MAX : r->size + r->grow;
    const int32_t scale = r->size + RIPPLE_BASE;
    e->rs.scale = {scale, scale, scale};
    e->rs.dirty = 1;
    r->fade += r->fade_step;
    e->first_sub->cue = (int16_t)(r->fade > 4096 ? 4096 : r->fade);
    // Comes last, as the record and engine used above belong to this object. With a fade step of
    // 400 the eleventh plot reaches 4400 and ends the ring, at size 12672.
    if (r->fade > RIPPLE_GONE)
        KillTriggerNas(o);
}

} // namespace

void InitRippled(NasObject *object) { init_ripple(object, 1152, 400); }
void PlotRippled(NasObject *object) { plot_ripple(object); }
// Half the growth and half the fade of the other ring, so it lasts 21 plots instead of 11.
void InitInnerRipple(NasObject *object) { init_ripple(object, 576, 200); }
void PlotInnerRipple(NasObject *object) { plot_ripple(object); }
