// The title screens. Their menus and the camera's path placement come with the menus.
#include "game/front/titles.h"

#include <cstring>

#include "game/level/arenadefs.h"
#include "game/level/level.h"
#include "game/shell/gameinfo.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "pc/settings.h"
#include "render/view.h"

// The titles' scene, animations and pool sizes are the disc's data and not known here.
static const int16_t NoEntries[] = {-1};
static const LevelRecordRow LevelRecords[] = {ZP_LEVEL_RECORD(3)};
const PreLoadRecord TITLES_PREMAP = {NoEntries, LevelRecords, nullptr, 1};
const PrimCounts titles_shell_info = {128, 512, 32};

void TitlesSetUp()
{
    LevelSpecs.Update = TitlesCheckIdle;
}

void TitlesCheckIdle()
{
    Settings *s = settings();
    GameInfo *game = &GameInfoState;
    if (s->mode < 0 || (game->ExitFlags & 0x8000))
        return;
    memcpy(game->SaveName, "TESTING ", sizeof game->SaveName);
    game->PlayerCount = 1;
    for (int32_t p = 0; p < 4; p++)
        if (s->heroes[p] > 0 && s->heroes[p] <= 8)
            game->HeroChoice[p] = (uint8_t)s->heroes[p];
    game->GameKind |= (uint16_t)s->level_flags;
    NextGameMode = s->mode;
    game->ExitFlags = 0x8008;
    game->ExitDelay = 0;
    s->mode = -1;
}

Viewport *TitlesCameraHook(CameraRecord *, int32_t)
{
    standin_trace("TitlesCameraHook");
    GameViewport.centre_y = 240;
    return &GameViewport;
}
