// Collision cylinders, pushing solids and floor contours.
//
// A collision box is a vertical extent and a radius around an engine's
// position (CollisionBox, game/engine.h). An engine either carries its own box
// or, while its own box's flags share no bit with the mask asked for, uses the
// boxes of the point list of its first sub-object's model (game/navigate.h).
// Box kinds (flags) are tested against a mask: COLBOX_PLATFORM_TOP a
// platform's walkable top, COLBOX_BODY a body; the modes also ask with 1, 2
// and 0x400.
//
// A floor result (contour) is the engine's y minus the floor's y under it:
// positive below the floor surface, negative above it (y grows downward);
// CONTOUR_NONE means there is no floor, which leaves every engine where it is.
// Without the mode's GetContour hook the floor is World_floor_level, corrected
// by the platforms of the solid list (objects with NAS_PLATFORM).
//
// State
//   World_floor_level            the flat floor's y (ResetNasLists sets it to 0)
//   ContourHeight                the last result of ApplyContourMoved
//   ContourPlatform              the platform chosen by the last AddPlatformContour, or null
// Boxes
//   SetEngineColBox(engine, x, bottom, z, radius, top, flags)
//                                the engine's own box (spare 0)
//   FetchDefaultColBox(engine, mask)
//                                own box flags cleared, then the first matching model box
//                                copied whole into the own box (nothing when there is none)
//   FindCollisionBox(engine, mask)
//                                own box when its flags match, else the first matching model
//                                box, else null
// Solids
//   CheckSolidCollision(object)  pushes the object's first engine out to the radius of every
//                                pushing solid it overlaps; 1 when it moved, else 0
// Floors
//   AddPlatformContour(engine, height)
//                                the smaller by absolute value of height and the engine's
//                                height against each platform top it stands within
//   ApplyContour(engine)         the floor result: the GetContour hook, else
//                                AddPlatformContour(engine, y - World_floor_level)
//   ApplyContourMoved(engine)    the result kept in ContourHeight; 0 or more (a floor): y -= it,
//                                returns 1; else 0 and nothing moves
//   FollowContour(engine)        no floor or |result| > 31: returns 1, nothing moves;
//                                else y -= result, returns 0
//   FollowUnderContour(engine)   result in [-reach, 0): y -= result, returns 1; else 0. The
//                                reach is |x - drawn x|, or 4 when that is under 16
//
// Engines without sub-objects, and models without point boxes, have no box:
// they collide with nothing. Game thread only.
#pragma once
#include <cstdint>

#include "render/engine.h"

struct NasObject;

// Box kinds.
enum : uint32_t {
    COLBOX_PLATFORM_TOP = 0x10,
    COLBOX_BODY = 0x40,
    COLBOX_SOLID = 0x50, // the solid push's mask and the heroes' default box
};

constexpr int32_t CONTOUR_NONE = 0x7FFFFFFF;

extern int32_t World_floor_level;
extern int32_t ContourHeight;
extern NasObject *ContourPlatform;

void SetEngineColBox(EngineRecord *engine, int16_t x, int16_t bottom, int16_t z, int16_t radius, int16_t top,
                     uint32_t flags);
void FetchDefaultColBox(EngineRecord *engine, uint32_t mask);
CollisionBox *FindCollisionBox(EngineRecord *engine, uint32_t mask);

int32_t CheckSolidCollision(NasObject *object);

int32_t AddPlatformContour(EngineRecord *engine, int32_t height);
int32_t ApplyContour(EngineRecord *engine);
int32_t ApplyContourMoved(EngineRecord *engine);
int32_t FollowContour(EngineRecord *engine);
int32_t FollowUnderContour(EngineRecord *engine);
