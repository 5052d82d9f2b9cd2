// The game state record's start values: every byte of a record that held
// 0xAA is checked against the start table, so fields InitGameState must leave
// alone show up as still 0xAA.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/shell/gameinfo.h"

namespace {

struct Expect {
    int offset;
    std::vector<uint8_t> bytes; // little-endian
};

std::vector<uint8_t> fill(int n, uint8_t v) { return std::vector<uint8_t>(n, v); }

TEST(GameInfo, InitGameStateSetsTheStartTableAndLeavesTheRest)
{
    GraphicsMode = 3;
    GameOptions = {55, 35, 0, {1, 0, 1, 0}};
    GameInfo game;
    memset(&game, 0xAA, sizeof game);
    InitGameState(&game);

    const Expect table[] = {
        {0, fill(8, 0xAA)},                  // spare, CheatFlags
        {8, fill(16, 0)},                    // LevelVariant, LevelFrames, PauseBits, DemoTimeLeft
        {24, fill(8, ' ')},                  // SaveName
        {32, {0, 60}},                       // spare, FramesPerSecond
        {34, {0xAA, 0xAA}},                  // spare
        {36, {0, 0, 1, 0}},                  // ExitDelay, PlayerCount, MaxPlayers
        {40, fill(4, 0xAA)},                 // CupIndex, CupArena, spare
        {44, {3, 0, 0, 0}},                  // Language from GraphicsMode
        {48, {0, 0, 0x14, 0, 40, 0, 0, 0}},  // ExitFlags, GameKind, LevelNumber, SelectRow/Column
        {56, {1, 0, 3, 0}},                  // AiSkill, WinsNeeded
        {60, {0xAA, 0xAA, 0x00, 0x02, 0xAA, 0xAA}}, // LevelRecord, spare 512, spare
        {66, {0xFF, 0xFF, 1, 0, 2, 0, 0, 0, 2, 0}}, // SkillTweakHero, SideA/B, TeamLeaderA/B
        {76, {1, 3, 5, 7, 1, 3, 5, 7}},      // HeroChoice, LevelHeroes
        {84, fill(8, 0xFF)},                 // PartnerChoice, LevelPartners
        {92, fill(6, 0)},                    // CpuPlayers, Winner, WinnerPartner
        {98, {0xAA, 0xFF}},                  // CurrentWarpRoom, Gateway
        {100, fill(16, 0)},                  // ReturnGateway, DemoPlaying, Teams, spare
        {116, fill(35, 0)},                  // CreditsRunning, CreditsSeen, ChallengeShown
        {151, fill(4, 0xAA)},                // spare
        {155, fill(12, 0)},                  // Handicap, Wins, spare
        {167, {0, 1, 2, 3}},                 // Places
        {171, fill(37, 0)},                  // LevelTuning, HandicapSteps
        {208, {55, 0, 0, 0, 35, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}}, // OptionsCopy
        {224, fill(169, 0)},                 // SecretLevel and the five award arrays
        {393, fill(3, 0xAA)},                // padding
    };

    const uint8_t *raw = (const uint8_t *)&game;
    int next = 0;
    for (const Expect &e : table) {
        ASSERT_EQ(e.offset, next) << "the table must cover every byte";
        for (size_t i = 0; i < e.bytes.size(); i++)
            EXPECT_EQ(raw[e.offset + i], e.bytes[i]) << "byte " << e.offset + i << ": expected "
                                                     << (int)e.bytes[i] << ", got " << (int)raw[e.offset + i];
        next = e.offset + (int)e.bytes.size();
    }
    EXPECT_EQ(next, (int)sizeof(GameInfo));
}

TEST(GameInfo, OptionsDefaultsAndTheResetOfTheGlobalRecord)
{
    memset(&GameOptions, 0, sizeof GameOptions);
    InitGameOptions();
    EXPECT_EQ(GameOptions.music_volume, 70);
    EXPECT_EQ(GameOptions.effects_volume, 100);
    EXPECT_EQ(GameOptions.stereo, 1);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(GameOptions.rumble[i], 1) << "rumble of player " << i + 1;

    GraphicsMode = 0;
    GameInfoState.LevelNumber = 5;
    GameInfoState.Trophies[7] = 1;
    GameInfoState.CupIndex = 4; // not part of a new game
    ResetGameState();
    EXPECT_EQ(GameInfoState.LevelNumber, 40);
    EXPECT_EQ(GameInfoState.Trophies[7], 0);
    EXPECT_EQ(GameInfoState.CupIndex, 4);
    EXPECT_EQ(memcmp(&GameInfoState.OptionsCopy, &GameOptions, sizeof GameOptions), 0)
        << "the saved copy of the options follows GameOptions";
}

} // namespace
