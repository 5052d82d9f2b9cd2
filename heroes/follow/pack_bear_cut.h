// Cutting the rider out of a followed polar model: of the game part of the polar kind only the
// bear's fur faces inside the template row's prop and keep boxes stay, renumbered with their
// pictures, and the hole where the rider sat gets a fill shaped from the kept back's box.
//
//   bear_cut()     cuts ThePack's part in place (faces, compact list, pictures, prop flags)
//                  and makes BearFill ("hero packs: the polar bear %d faces, ..." when it does)
//   bear_face_class(part, face, in boxes) -> 0 dropped, 1 light fur, 2 dark fur
//   BearFill, BearFills   the fill, and the points of it the made model carries (0: none)
// Game thread only.
#pragma once
#include <cstdint>

#include "heroes/follow/pack_parts.h"
#include "heroes/make/pack_recolour.h"

extern FillMesh BearFill;
extern int32_t BearFills;

void bear_cut();
int32_t bear_face_class(const GamePart *part, const MadeFace *face, int in_boxes);
