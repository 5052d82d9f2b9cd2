// Engines' records and the rotation-and-scale block belong to the drawing layer, which places
// them (render/engine.h); the game reaches them under their old name here.
#pragma once
#include "render/engine.h"
