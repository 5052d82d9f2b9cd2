// Level loading: the level-load process, the tables that place a level (its mode kind and
// variant, its arena definition, its mode's overlay and files) and the load's stages.
//
// Process
//   LevelLoadProcess     {InitLevelLoad, UpdateLevelLoad, RenderLevelLoad, QuitLevelLoad}, no
//                        heap start; every level (titles, hub and podium too) is entered by it
//   InitLevelLoad ()     drains the queue, lays the main heap again (shell_lay_main_heap), the
//                        mode's text and overlay, the arena definition, pools, database, stage 0;
//                        the titles' first load hands over to the intro (RunGame) first
//   UpdateLevelLoad ()   one stage a step while no read is pending (the loading screen runs from
//                        stage 2); with quick load (skip_loading, launcher) every stage at once
//   LevelLoadStep ()     one stage: 0, 1, 2, 6, 4, 7, then 9 (loaded; stays 9 while played)
// Placing a level
//   ModeTypes[45]        by level number (game/shell/gameinfo.h)
//   DefaultArenaDef      the arena definitions by level number or mode kind, ended by key 999
//   ArenaDefs            the table InitLevelLoad places levels by: DefaultArenaDef (a test
//                        gives its own)
//   arena_register_mode (key, preload, config, setup) -> rows   a mode's part of every row
//                        with the key, handed over at start-up (the modes' rows have none
//                        until then: such a level can't be placed)
//   SetupLevelSpecs (table)   LevelSpecs cleared, the level's row (by level, else by kind),
//                        the pool sizes, set-up and pre-load record, LevelVariant; a level it
//                        can't place ends the game: "FATAL METRICS ERROR !!!!..." (platform_fatal)
//   LoadModeOverlay ()   the mode's text file; its overlay data put back when the overlay differs
//                        from the one loaded last (ModeOverlayLoaded)
// Files
//   LoadModeFiles ()     the level's file group, the font, the loading screen's textures, the
//                        default render hook, the cameras, the scene's centre
//   QueueHeroModels ()   the panel of the language, the heroes' asset lists (with the level's
//                        animation names) queued
//   load_initial_dbases ()   the same entries loaded directly, then the mode's and the level
//                        record's further entries
//   ModeOverlayFiles[14], LangPanelModels[5], ModeTextTables[5][14], ModeFileGroups[45]
// Not called by the game: LoadModeDbases (entries, names), level_load_map (), LoadLoadingModel (),
//   realign_panel_dbase ()
//
// The tables of the levels' files (file groups, pre-load records, level records, asset lists)
// are data of each mode (game/level/mode_files.inc, game/load/dbase_lists.inc, the modes'
// set-up files). Game thread only.
#pragma once
#include <cstdint>

#include "game/shell/gameinfo.h"

struct DatEntry;
struct FileGroupRecord;
struct PreLoadRecord;
struct PrimCounts;
struct Process;
struct ProcessController;

constexpr uint16_t ARENA_END_KEY = 999;
constexpr int32_t TITLES_LEVEL = 40;
constexpr int32_t LANGUAGE_COUNT = 5;
constexpr int32_t TITLES_SFX_BANK = 273; // the archive row of the effect bank a return to the titles loads

struct ArenaDef {
    uint16_t key;         // a level number, or a mode kind 257..270; 999 ends the table
    uint16_t object_slots;
    uint16_t first_slot;
    uint16_t heap_kb;     // the extension heap
    uint16_t sub_objects;
    const PreLoadRecord *preload;
    const PrimCounts *config; // null: DefaultLevelConfig
    void (*setup)();
};

extern Process LevelLoadProcess;
extern int32_t LevelLoadStage;
extern int32_t LevelLoadsDone; // loads that reached stage 9 since the start (a quick load is one step)

extern ArenaDef DefaultArenaDef[];
int32_t arena_register_mode(uint16_t key, const PreLoadRecord *preload, const PrimCounts *config, void (*setup)());
extern const ArenaDef *ArenaDefs;
extern const int16_t ModeOverlayFiles[MODE_KIND_COUNT];
extern const int16_t LangPanelModels[LANGUAGE_COUNT];
extern const int16_t ModeTextTables[LANGUAGE_COUNT][MODE_KIND_COUNT]; // -1: none
extern const FileGroupRecord *const ModeFileGroups[MODE_TYPE_COUNT];  // null: none
extern const DatEntry *ModeOverlayLoaded;  // null before any, and after a scripted scene
extern uint8_t *ModeTextLoadAddr;          // where the mode's text file lies, null none

void InitLevelLoad();
void UpdateLevelLoad();
void RenderLevelLoad(ProcessController *runner);
void QuitLevelLoad();
void SetupLevelSpecs(const ArenaDef *table);
void LoadModeOverlay();
void LoadModeFiles();
void LevelLoadStep();
void QueueHeroModels();
void load_initial_dbases();

void LoadModeDbases(const int16_t *entries, const char *const *names);
void level_load_map();
void LoadLoadingModel();
void realign_panel_dbase();
