// The game state record's start values and the options' defaults.
#include "game/shell/gameinfo.h"

#include <cstring>

#include "game/core/ovlsection.h"

OVL_GAME GameInfo GameInfoState;
OVL_GAME GameOptionsRecord GameOptions;
OVL_GAME int32_t GraphicsMode;

// Sets every field that a new game starts from. The fields that are not named
// here (the spare words, the cheat word, the cup position, the level's map
// entry, the current warp room, the unused tail) keep whatever they held: a
// save loaded earlier, or the cheat word the frame step keeps.
void InitGameState(GameInfo *game)
{
    game->LevelVariant = 0;
    game->LevelFrames = 0;
    game->PauseBits = 0;
    game->DemoTimeLeft = 0;
    memset(game->SaveName, ' ', sizeof game->SaveName);
    game->spare32 = 0;
    game->FramesPerSecond = 60; // the start value, whatever the video mode
    game->ExitDelay = 0;
    game->PlayerCount = 1;
    game->MaxPlayers = 0;
    game->Language = (uint32_t)GraphicsMode;
    game->ExitFlags = 0;
    game->GameKind = 0x14; // the adventure, in the trophy round
    game->LevelNumber = 40; // the titles
    game->SelectRow = 0;
    game->SelectColumn = 0;
    game->AiSkill = 1;
    game->WinsNeeded = 3;
    game->spare62 = 512; // written by the console game as well, though nothing reads it
    game->SkillTweakHero = -1;
    game->SideA = 1;
    game->SideB = 2;
    game->TeamLeaderA = 0;
    game->TeamLeaderB = 2;
    for (int i = 0; i < 4; i++) {
        game->HeroChoice[i] = (uint8_t)(1 + 2 * i); // 1, 3, 5, 7
        game->LevelHeroes[i] = (uint8_t)(1 + 2 * i);
        game->PartnerChoice[i] = 0xFF;
        game->LevelPartners[i] = 0xFF;
        game->CpuPlayers[i] = 0;
        game->Handicap[i] = 0;
        game->Wins[i] = 0;
        game->spare163[i] = 0;
        game->Places[i] = (uint8_t)i;
        game->HandicapSteps[i] = 0;
    }
    game->Winner = 0;
    game->WinnerPartner = 0;
    game->Gateway = -1;
    game->ReturnGateway = 0;
    game->DemoPlaying = 0;
    game->Teams = 0;
    game->spare112 = 0;
    game->CreditsRunning = 0;
    game->CreditsSeen = 0;
    memset(game->ChallengeShown, 0, sizeof game->ChallengeShown);
    memset(game->LevelTuning, 0, sizeof game->LevelTuning);
    game->OptionsCopy = GameOptions;
    game->SecretLevel = 0;
    memset(game->Trophies, 0, sizeof game->Trophies);
    memset(game->Relics, 0, sizeof game->Relics);
    memset(game->Gems, 0, sizeof game->Gems);
    memset(game->Crystals, 0, sizeof game->Crystals);
    memset(game->BossesBeaten, 0, sizeof game->BossesBeaten);
}

void ResetGameState()
{
    InitGameState(&GameInfoState);
}

void InitGameOptions()
{
    GameOptions.music_volume = 70;
    GameOptions.effects_volume = 100;
    GameOptions.stereo = 1;
    for (int i = 0; i < 4; i++)
        GameOptions.rumble[i] = 1;
}
