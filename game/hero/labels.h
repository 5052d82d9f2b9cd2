// Screen labels: the turning, bobbing name labels of a round's start.
//
//   ResetScreenLabels ()    nothing is updated or drawn until the next start (a level's start)
//   UpdateScreenLabels ()   one step of the turn and bob
//   RenderScreenLabels ()   draws the labels over the scene
//
// The labels themselves come with the screen-label module; until then none is
// ever shown.
#pragma once

void ResetScreenLabels();
void UpdateScreenLabels();
void RenderScreenLabels();
