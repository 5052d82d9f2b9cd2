// A hero's model parts and body box, as the ball-playing modes read them.
//   mode_nth_sub (e, n)            the n-th part (from 1) of an engine's list, or null (also for
//                                  a null engine or a list shorter than n)
//   mode_body_box (box, e, body)   fills a hero's ten-word body box from the body's model:
//                                  its box of mask 1 (the body) gives [0] top, [1] bottom,
//                                  [2] radius and [3..5] its point from the engine, its box of
//                                  mask 2 (the front) [6] radius and [7..9] its point from the
//                                  engine. Starts from top -300, radii 128, the rest 0; a body
//                                  without such a box keeps its named point of that mask for
//                                  the centre and the engine's own box (flag 0x40) for the
//                                  sizes, where it has them. With no engine or no body only the
//                                  starting values are set.
// Game thread only.
#pragma once
#include <cstdint>

struct EngineRecord;
struct SubObject;

SubObject *mode_nth_sub(EngineRecord *e, int32_t n);
void mode_body_box(int32_t box[10], EngineRecord *e, SubObject *body);
