// The navigation of loaded models and map scenes is the drawing layer's (render/layer/navigate.h);
// the game reaches it under its old name here.
#pragma once
#include "render/layer/navigate.h"
