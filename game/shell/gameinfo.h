// The state of the running game that outlives a level (GameInfo), its one
// instance GameInfoState, the options record, and the in-level process.
//
// GameInfo is saved whole as the body of a save slot, so its layout is fixed
// byte for byte (checked below); spare fields keep their places.
//
//   InitGameState (game)     the start values of a new game
//   ResetGameState ()        InitGameState (&GameInfoState)
//   InitGameOptions ()       GameOptions to its defaults
//   GraphicsMode             the language global InitGameState reads
//
// The levels (game/shell/levelnames.cpp, game/shell/modetypes.cpp)
//   LevelNames[45]           the name of each level 0..44 ("" for 41 and 42, the titles' menus)
//   LangLevelNames[5]        the names by language (every language the English ones, which the
//                            system font translates as it draws them)
//   ModeTypes[45]            by level number: mode kind (257..270), variant, alternative variant
//                            (GameKind bit 7)
//   level_mode_kind (level) -> the mode kind of a level (257 titles, 258 hub, 259..270 the
//                            modes), 0 for a level outside 0..44
//
// GameKind's bits 3 to 7 hold the round chosen at a warp-room door (the hub writes them, every
// mode reads its challenge from them): KIND_TROPHY the trophy round, KIND_RELIC the gold relic
// challenge (with KIND_PLATINUM the platinum relic), KIND_GEM the gem challenge, KIND_CRYSTAL
// the crystal challenge (which also picks the level's alternative variant).
#pragma once
#include <cstddef>
#include <cstdint>

enum : uint16_t {
    KIND_PLATINUM = 0x08,
    KIND_TROPHY = 0x10,
    KIND_RELIC = 0x20,
    KIND_GEM = 0x40,
    KIND_CRYSTAL = 0x80,
};

// The options menu's record; its one instance is the global GameOptions.
struct GameOptionsRecord {
    int32_t music_volume;   // 0..100 in steps of 5
    int32_t effects_volume; // 0..100
    int32_t stereo;         // 1 stereo, 0 mono
    uint8_t rumble[4];      // per player, 1 on
};
static_assert(sizeof(GameOptionsRecord) == 16, "the options record is saved with the game");

struct GameInfo {
    uint32_t spare0;
    uint32_t CheatFlags;       // bit 31 set by every step; 0x10000 cheat menu allowed; cheat bits
    int32_t LevelVariant;
    uint32_t LevelFrames;      // steps played in this level
    uint32_t PauseBits;        // 0x1 paused, 0x8 paused in the hub, 0x10 quit asked, 0x4000 pad missing,
                               // 0x4000000 the round's result sequence runs
    int32_t DemoTimeLeft;
    char SaveName[8];          // space-filled
    uint8_t spare32;
    uint8_t FramesPerSecond;   // 60 (50 would be PAL)
    uint16_t spare34;
    int16_t ExitDelay;
    uint8_t PlayerCount;       // human players 1..4
    uint8_t MaxPlayers;
    uint8_t CupIndex;
    uint8_t CupArena;
    uint16_t spare42;
    uint32_t Language;         // 0..4
    uint16_t ExitFlags;        // 0x8000 exit, 0x8 go to NextGameMode, 0x2 back to the warp room,
                               // 0x200 replay, 0x1000 opening runs, 0x800 winner chosen, 0x1 decided
    uint16_t GameKind;         // bits 0-2 battle/tournament/adventure; challenge bits; 0x100 boss fight
    int16_t LevelNumber;       // 0..44 (40 the titles)
    uint8_t SelectRow;
    uint8_t SelectColumn;
    int16_t AiSkill;
    int16_t WinsNeeded;
    int16_t LevelRecord;
    int16_t spare62;
    int16_t spare64;
    int16_t SkillTweakHero;
    int16_t SideA;
    int16_t SideB;
    int16_t TeamLeaderA;
    int16_t TeamLeaderB;
    uint8_t HeroChoice[4];     // characters 1..8
    uint8_t LevelHeroes[4];
    uint8_t PartnerChoice[4];  // 0xFF without teams
    uint8_t LevelPartners[4];
    uint8_t CpuPlayers[4];
    uint8_t Winner;
    uint8_t WinnerPartner;
    uint8_t CurrentWarpRoom;
    int8_t Gateway;
    uint32_t ReturnGateway;
    uint32_t DemoPlaying;
    uint32_t Teams;
    uint32_t spare112;
    uint8_t CreditsRunning;
    uint8_t CreditsSeen;
    uint8_t ChallengeShown[33];
    uint8_t spare151[4];
    uint8_t Handicap[4];
    uint8_t Wins[4];
    uint8_t spare163[4];
    uint8_t Places[4];
    uint8_t LevelTuning[33];
    uint8_t HandicapSteps[4];
    GameOptionsRecord OptionsCopy;
    int32_t SecretLevel;
    uint8_t Trophies[33];
    uint8_t Relics[33];        // 1 gold, 2 platinum
    uint8_t Gems[33];
    uint8_t Crystals[33];
    uint8_t BossesBeaten[33];
    uint8_t padding393[3];
};

static_assert(sizeof(GameInfo) == 396, "GameInfo is saved whole: 396 bytes");
static_assert(offsetof(GameInfo, CheatFlags) == 4 && offsetof(GameInfo, LevelVariant) == 8 &&
                  offsetof(GameInfo, LevelFrames) == 12 && offsetof(GameInfo, PauseBits) == 16 &&
                  offsetof(GameInfo, DemoTimeLeft) == 20 && offsetof(GameInfo, SaveName) == 24 &&
                  offsetof(GameInfo, FramesPerSecond) == 33 && offsetof(GameInfo, ExitDelay) == 36 &&
                  offsetof(GameInfo, PlayerCount) == 38 && offsetof(GameInfo, MaxPlayers) == 39 &&
                  offsetof(GameInfo, CupIndex) == 40 && offsetof(GameInfo, CupArena) == 41 &&
                  offsetof(GameInfo, Language) == 44 && offsetof(GameInfo, ExitFlags) == 48 &&
                  offsetof(GameInfo, GameKind) == 50 && offsetof(GameInfo, LevelNumber) == 52 &&
                  offsetof(GameInfo, SelectRow) == 54 && offsetof(GameInfo, SelectColumn) == 55 &&
                  offsetof(GameInfo, AiSkill) == 56 && offsetof(GameInfo, WinsNeeded) == 58 &&
                  offsetof(GameInfo, LevelRecord) == 60 && offsetof(GameInfo, SkillTweakHero) == 66 &&
                  offsetof(GameInfo, SideA) == 68 && offsetof(GameInfo, SideB) == 70 &&
                  offsetof(GameInfo, TeamLeaderA) == 72 && offsetof(GameInfo, TeamLeaderB) == 74,
              "GameInfo fields keep their saved offsets (first half)");
static_assert(offsetof(GameInfo, HeroChoice) == 76 && offsetof(GameInfo, LevelHeroes) == 80 &&
                  offsetof(GameInfo, PartnerChoice) == 84 && offsetof(GameInfo, LevelPartners) == 88 &&
                  offsetof(GameInfo, CpuPlayers) == 92 && offsetof(GameInfo, Winner) == 96 &&
                  offsetof(GameInfo, WinnerPartner) == 97 && offsetof(GameInfo, CurrentWarpRoom) == 98 &&
                  offsetof(GameInfo, Gateway) == 99 && offsetof(GameInfo, ReturnGateway) == 100 &&
                  offsetof(GameInfo, DemoPlaying) == 104 && offsetof(GameInfo, Teams) == 108 &&
                  offsetof(GameInfo, CreditsRunning) == 116 && offsetof(GameInfo, CreditsSeen) == 117 &&
                  offsetof(GameInfo, ChallengeShown) == 118 && offsetof(GameInfo, Handicap) == 155 &&
                  offsetof(GameInfo, Wins) == 159 && offsetof(GameInfo, Places) == 167 &&
                  offsetof(GameInfo, LevelTuning) == 171 && offsetof(GameInfo, HandicapSteps) == 204 &&
                  offsetof(GameInfo, OptionsCopy) == 208 && offsetof(GameInfo, SecretLevel) == 224 &&
                  offsetof(GameInfo, Trophies) == 228 && offsetof(GameInfo, Relics) == 261 &&
                  offsetof(GameInfo, Gems) == 294 && offsetof(GameInfo, Crystals) == 327 &&
                  offsetof(GameInfo, BossesBeaten) == 360,
              "GameInfo fields keep their saved offsets (second half)");

extern GameInfo GameInfoState;
extern GameOptionsRecord GameOptions;
// The language index (0..4) that InitGameState copies into Language; the
// engine's start sets it to 0. Kept under its console name.
extern int32_t GraphicsMode;

void InitGameState(GameInfo *game);
void ResetGameState();
void InitGameOptions();

constexpr int32_t LEVEL_COUNT = 45;
constexpr int32_t MODE_TYPE_COUNT = 45;
constexpr int32_t MODE_KIND_FIRST = 257;
constexpr int32_t MODE_KIND_COUNT = 14; // 257..270

enum : int32_t {
    MODE_KIND_TITLES = 257,
    MODE_KIND_HUB = 258,
};

struct ModeType {
    uint16_t kind;        // 257..270
    uint16_t variant;
    uint16_t alternative; // the variant when GameKind has bit 7
};

extern const char *const LevelNames[LEVEL_COUNT];
extern const char *const *const LangLevelNames[5];
extern const ModeType ModeTypes[MODE_TYPE_COUNT];

int32_t level_mode_kind(int32_t level);
