// The level framework. Until the level module comes there are no objects,
// heroes or panel, so there is nothing to build, step, draw or end.
#include "game/level/level.h"

#include <algorithm>
#include <cstdlib>

#include "game/camera/camera.h"
#include "game/load/engine.h"
#include "game/shell/gameinfo.h"
#include "game/hero/hero.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/shell/shell.h"

OVL_GAME LevelSpecsRecord LevelSpecs;
OVL_GAME const PreLoadRecord *LevelTriggerData;

void InitialiseLevel()
{
    standin_trace("InitialiseLevel");
}

void UpdateLevel()
{
    standin_trace("UpdateLevel");
}

void RenderLevel()
{
    standin_trace("RenderLevel");
}

void RenderAllNas()
{
    standin_trace("RenderAllNas");
}

void QuitLevel()
{
    standin_trace("QuitLevel");
}

// Stand-in until the object lists: the players' heroes stand for the camera
// list (a hero not played or gone is not on it), with the heroes' frame
// extents. The map points of the limit-camera cheat and of the races come
// with the framework.
void BuildCameraFrameList()
{
    camera_frame_list_size = 0;
    const int32_t half_width = 512, height = 1280, lead = 1024;
    const bool decided = (GameInfoState.ExitFlags & 0x0801) != 0;
    for (int32_t h = 0; h < 4; h++) {
        EngineRecord *engine = hero_model_engine(h);
        if (!engine || (hero_status(h) & 0x9000))
            continue;
        const int32_t *position = &engine->position.x;
        if (decided) {
            camera_add_frame_list(position, half_width / 2, half_width / 2, 0, 0, height - height / 4);
            continue;
        }
        // The room ahead of the hero, along its heading.
        const SinCos sc = sin_cos_table[engine->rs.angles.y & 0xFFF];
        const int32_t dx = -(sc.sine * lead) >> 12;
        const int32_t dz = -(sc.cosine * lead) >> 12;
        const int32_t wide_x = std::max(std::abs(dx), half_width);
        const int32_t wide_z = std::max(std::abs(dz), half_width);
        camera_add_frame_list(position, dx < 0 ? wide_x : half_width, dx < 0 ? half_width : wide_x,
                              (dz < 0 ? wide_z : half_width) / 2, (dz < 0 ? half_width : wide_z) / 2, height);
    }
}
