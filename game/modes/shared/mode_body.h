// A hero's model parts and body box, as the ball-playing modes read them.
//   mode_nth_sub (e, n)            the n-th part (from 1) of an engine's list, or null (also for
//                                  a null engine or a list shorter than n)
//   mode_body_box (box, e, body)   fills a hero's ten-word body box: [0] top, [1] bottom,
//                                  [2] radius, [3..5] the body's point 1 from the engine,
//                                  [6] radius, [7..9] the body's point 2 from the engine.
//                                  Starts from top -300, radii 128, the rest 0; the points are
//                                  taken only where the body has them, and the engine's own
//                                  box (flag 0x40) replaces top, bottom and radii. With no
//                                  engine or no body only the starting values are set.
// Game thread only.
#pragma once
#include <cstdint>

struct EngineRecord;
struct SubObject;

SubObject *mode_nth_sub(EngineRecord *e, int32_t n);
void mode_body_box(int32_t box[10], EngineRecord *e, SubObject *body);
