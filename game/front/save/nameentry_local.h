// What the name entry's files share: the name's one-character texts, its layouts, its view.
#pragma once
#include "game/camera/camera.h"
#include "game/level/enginepool.h"
#include "render/layer/view.h"

extern char HubNameChars[8][2];
extern const PlaceRecord HubNameLetters[], HubNamePanel[];
extern Viewport HubSaveViewport;
extern CameraRecord HubSaveCamera;
