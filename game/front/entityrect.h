// The screen rectangle of a map entity, for the hub's drawing of its objects.
//
//   ScreenBox               i16 x0, y0, x1, y1; empty is (32767, 32767, -32768, -32768)
//   HubProjectObj (sub, rect) -> the last projected y: rect emptied, then grown to hold the
//                           eight corners of the bounding box of the map entity the sub-object's
//                           frame names in its model (projected with the current view); an
//                           absent model, entity or box leaves it empty and gives 0
//   HubProject (point, rect) -> the point's projected y: rect widened to hold the point
//   HubStub ()              does nothing
//
// Game thread only.
#pragma once
#include <cstdint>

struct ShortVector;
struct SubObject;

struct ScreenBox {
    int16_t x0, y0, x1, y1;
};

int32_t HubProjectObj(SubObject *sub, ScreenBox *rect);
int32_t HubProject(const ShortVector *point, ScreenBox *rect);
void HubStub();
