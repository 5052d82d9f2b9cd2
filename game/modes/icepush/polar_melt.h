// The melting mask's floe segments (polar_melt.cpp): the sixteen rim pieces of the map scene
// and the melt state of the sixteen segments round the floe's rim, which the off-ice test reads
// through PolarMeltSectors.
//
//   PazoMaskInitRisers()          finds the rim pieces: in map order and by direction
//   PazoMaskSetSegments(s, seg)   melts segment s and notches its neighbours
//   polar_melt_advance(seg)       one frame of the melting pictures on the rim pieces
//   polar_melt_publish(seg)       hands the segments to the off-ice test (null: none)
//
// Game thread only.
#pragma once
#include <cstdint>

#include "render/engine.h"
#include "game/objects/nas.h"

struct SubObject;
struct NasObject;
struct BeamRecord;
struct SfxInstance;

enum : int32_t {
    MELT_SEGMENTS = 16,
    MELT_INTACT = 0, MELT_THROUGH = 1, MELT_NOTCH_LOW = 2, MELT_NOTCH_HIGH = 3, MELT_NOTCH_BOTH = 4,
    MELT_RIM_FRAME = 0x4000,    // the rim pieces' frame in the map scene
    MELT_COUNTER_END = 116,     // the picture counter's last value
};

// One rim segment: the changes it has had (0..3), its edge form, its picture counter (0..116
// in steps of 4) and the frame its pictures count from.
struct PolarMaskSegment {
    int32_t level;
    int32_t form;
    int32_t counter;
    int32_t base;
};

extern SubObject *PazoMaskObjects[MELT_SEGMENTS]; // the rim pieces in map order
extern SubObject *PazoMaskRisers[MELT_SEGMENTS];  // the rim pieces by direction (segment index)

void PazoMaskInitRisers();
void PazoMaskSetSegments(int32_t segment, PolarMaskSegment *segments);
void polar_melt_advance(PolarMaskSegment *segments);
void polar_melt_publish(const PolarMaskSegment *segments);

// The melting mask (object type 0x160A): it pauses, then flies to a rim segment, melts it and
// flies to the next until every segment is melted through, then rises away (also when the
// round is decided). Its own record (extension 0x10000000) beside its beam record.
enum : uint32_t { POLAR_MASK_TYPE = 0x160A, POLAR_MASK_MARKER_TYPE = 0x160B };
constexpr uint32_t POLAR_MASK_EXT_TYPE = 0x10000000;
enum : int32_t {
    MASK_FLYING = 0, MASK_MELTING = 1, MASK_LEAVING = 2, MASK_HOLDING = 3, MASK_PAUSING = 4,
    MASK_GOAL_RADIUS = 277, // the goal's distance in 512ths of the sine table's 4096: 2216 units
    MASK_SNOWBALL = 8,      // the catch's fourth effect (beside BEAM_SHRINK, _TRANSMUTE, _WEIGHT)
};
struct MaskRecord {
    NasExtension header;
    int32_t meltTimer;
    PolarMaskSegment segment[MELT_SEGMENTS];
    int32_t spin, spinAim, spinStep;
    int32_t goalAngle;
    int32_t goal_x, goal_z;
    int32_t turn; // the yaw the spin has turned
    NasObject *marker;      // the camera's marker (0x160B), null none
    uint16_t markerRow;     // its type's row, to know it is still the marker
    int16_t markerOnCamera; // 1 while on the camera list
    NasFn shotUpdate;       // the beam effect's update when opened (to know it is still the beam)
};
extern const int32_t PazoMaskFrames[4];
MaskRecord *polar_mask_record(NasObject *mask); // null: not a mask
void InitPazoPolarMask(NasObject *object);
void PlotPazoPolarMask(NasObject *object);
// The goal over the rim segment w's side: its angle and point (the mask flies to it next).
void polar_mask_goal(MaskRecord *m, int32_t w);
// The catch (polar_mask_capture.cpp): the hero caught now (-1 none) and one frame of holding it.
int32_t polar_mask_catch(NasObject *mask, BeamRecord *b, MaskRecord *m);
void polar_mask_hold(NasObject *mask, BeamRecord *b, MaskRecord *m);
// Its drawables and effects (polar_mask_fx.cpp): the camera marker, the glow, the ring and the
// beam. The glow and the marker are objects of their own, checked to be still theirs before use.
void polar_mask_fx_init(NasObject *mask, BeamRecord *b, MaskRecord *m);
void polar_mask_open_beam(NasObject *mask, BeamRecord *b, MaskRecord *m); // its effect under the mask
void polar_mask_close_beam(BeamRecord *b, MaskRecord *m);
void polar_mask_fx_clock(NasObject *mask, BeamRecord *b, MaskRecord *m); // the round decided: all put away
void polar_mask_fx_follow(NasObject *mask, BeamRecord *b, MaskRecord *m);
NasObject *polar_mask_marker(MaskRecord *m);            // null once gone
// The mask's voice and its ring's: the slots of their engines (stopped with them, however the
// mask ends); the ring's falls back to the beam record's without a ring.
SfxInstance **polar_mask_voice(NasObject *mask);
SfxInstance **polar_mask_ring_voice(BeamRecord *b);
EngineRecord *polar_mask_glow(BeamRecord *b);           // null once gone
