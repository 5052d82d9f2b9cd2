// Stand-ins for what the level exit calls of modules that are not here yet: the computer
// heroes' choice (level framework), the scenes before and after levels (scenes module) and
// the hub's gateway table (hub). Each goes when its module
// lands.
#include "game/core/ovlsection.h"
#include "game/front/hub.h"
#include "game/hero/hero.h"
#include "game/level/level.h"
#include "game/level/levelexit.h"
#include "game/level/scene.h"
#include "game/shell/gameinfo.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"

OVL_GAME HubGateway HubGateways[HUB_GATEWAYS];

// Stand-in scene records: the scenes' rows and sound cues come with the scenes module.
struct ScriptSceneDef {
    const char *name;
};

const ScriptSceneDef LevelExitMsgsA = {"LevelExitMsgsA"};
const ScriptSceneDef LevelExitMsgsB = {"LevelExitMsgsB"};
const ScriptSceneDef LevelExitMsgsC = {"LevelExitMsgsC"};

namespace {

const ScriptSceneDef SceneMibuData = {"SceneMibuData"}, ScenePazoData = {"ScenePazoData"},
                     SceneMibuPazoData = {"SceneMibuPazoData"}, SceneMibuData2 = {"SceneMibuData2"},
                     ScenePazoData2 = {"ScenePazoData2"}, SceneMibuPazoData2 = {"SceneMibuPazoData2"},
                     SceneMibuData3 = {"SceneMibuData3"}, ScenePazoData3 = {"ScenePazoData3"},
                     SceneMibuData4 = {"SceneMibuData4"}, ScenePazoData4 = {"ScenePazoData4"};

// The talks before the boss levels: level, then side 1's, side 2's and the mixed sides' scene.
const struct {
    int32_t level;
    const ScriptSceneDef *side1, *side2, *mixed;
} ModeVariants[4] = {
    {4, &SceneMibuData3, &ScenePazoData3, &SceneMibuData3},
    {22, &SceneMibuData4, &ScenePazoData4, &SceneMibuData4},
    {31, &SceneMibuData2, &ScenePazoData2, &SceneMibuPazoData2},
    {9, &SceneMibuData, &ScenePazoData, &SceneMibuPazoData},
};

} // namespace

OVL_GAME Process *SceneSkipProcess;
OVL_GAME SceneConfig SceneLevelConfig = {{128, 512, 32}, nullptr};

const ScriptSceneDef *PickModeVariant(int32_t level)
{
    for (const auto &row : ModeVariants) {
        if (row.level != level)
            continue;
        if (GameInfoState.SideA == 1)
            return row.side1;
        return GameInfoState.SideA == 3 ? row.mixed : row.side2;
    }
    return nullptr;
}

// Stand-in: the scene process plays nothing yet and hands over to SceneSkipProcess.
void GotoScriptScene(const ScriptSceneDef *scene, Process *next)
{
    standin_trace("GotoScriptScene");
    SceneSkipProcess = next;
    SceneLevelConfig.scene = scene;
    set_fade(&ScreenFade, 512);
    ProcessControl.next = &ScriptSceneProcess;
}
