// The test automation's state that belongs to the game: it lives in the common game data, so
// a restart puts it back to its start with the rest of the game (the automatic players, the
// boss-fight bots and the test run's step themselves are the program's, pc/autoplay/autoplay_bots.h,
// pc/autoplay/bossbot_state.h, pc/testrun.h).
//
//   LoopStep            0..15: player 1's pogo bot's step along the border of its square
//   next_loop_square    that square's corner cell (column cx, row cz)
//   Adventure           the adventure auto-player's whole state (pc/autoplay/autoplay.h)
//   TestRun             the test run's log lines' memories (pc/testrun.h)
//   BossBotRoom         room for the boss-fight bots' state, whose record is theirs
//                       (pc/autoplay/bossbot_state.h); all 0 at start
//
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct LoopSquare {
    int32_t cx, cz;
};
extern int32_t LoopStep;
extern LoopSquare next_loop_square;

// The adventure auto-player's state; all of it starts at 0.
struct AdventureState {
    uint32_t Ticks;          // calls since the (re)start: every press is timed by it
    uint8_t Loaded;          // with a load (--adventure-load, --adventure-resume): it has been loaded
    uint8_t Saving;          // the save screen ran since the last return to a warp room
    uint8_t NoDoorLeft;      // next_door found nothing left to play
    uint8_t ready;           // the awards of a --challenge have been set up
    uint8_t InRoom;          // a warp room was visited since the last level started
    int32_t Unsaved;         // awards won since the last save or load
    int32_t WeakWins;        // awards won while WeakLevel was below 32
    int32_t WantChoice;      // the door choice next_door picked: 0 trophy, 1 gem, 2 crystal, 3 relic,
                             // 4 platinum relic
    uint32_t WantLevel;      // the level next_door picked
    int32_t WeakLevel;       // cap on the opponents' skill: 32 normally, 0 before the first level
    int32_t FreezeThem;      // the opponents are held still
    uint16_t Tries[33][5];   // tries of each level and door choice
    int32_t Losses;          // lost rounds in the current level
    uint8_t LastAwards[5][33]; // the award arrays as last logged (trophies, relics, gems,
                               // crystals, bosses beaten)
    int32_t LastDecided;     // bit 0 of ExitFlags at the previous step
};
extern AdventureState Adventure;

// The test run's memories, kept across steps.
struct TestRunMemory {
    int32_t lastMode;       // -1 at start
    int32_t lastExit;
    int32_t lastProgress;
    int32_t lastProgressAt;
    int32_t lastLog;
    int32_t introShown;     // 1 while the intro runs (logged when it starts and ends)
    int32_t loadLogged;     // LevelLoadsDone when the last load's end was logged
};
extern TestRunMemory TestRun;

constexpr size_t BOSS_BOT_ROOM_BYTES = 8192;
alignas(16) extern unsigned char BossBotRoom[BOSS_BOT_ROOM_BYTES];
