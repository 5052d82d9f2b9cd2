// Level loading: the level-load process and its stage counter.
//
//   LevelLoadProcess     {InitLevelLoad, UpdateLevelLoad, RenderLevelLoad, QuitLevelLoad}, no
//                        heap start; every level (titles, hub and podium too) is entered by it
//   LevelLoadStage       0..9, 9 once the level is fully loaded (and while it is played)
//   ModeOverlayLoaded    the mode overlay file restored last; null makes the next level restore its
// Scene marks (the spinning marks of a scripted scene, the intro, the hub and the podium)
//   SetupSceneMarks (entry)   SceneMarkCount := 0, then a mark for each of the entry's marked
//                        model parts; DrawSceneMarks () draws them; SceneMarkCount the marks
//
// The stages, the arena definitions and the loading screens come with the level loader; until
// then the process does nothing and the stage stays where it was set.
#pragma once
#include <cstdint>

struct DatEntry;
struct DbaseEntry;
struct Process;
struct ProcessController;

extern Process LevelLoadProcess;
extern int32_t LevelLoadStage;

void InitLevelLoad();
void UpdateLevelLoad();
void RenderLevelLoad(ProcessController *runner);
void QuitLevelLoad();

extern int32_t SceneMarkCount;
void SetupSceneMarks(DbaseEntry *entry);
void DrawSceneMarks();
extern const DatEntry *ModeOverlayLoaded;
