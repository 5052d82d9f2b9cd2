// Achievements: the game's progress told to the outside achievements host. Each step the
// adventure's awards in GameInfoState are counted and every achievement whose condition has
// become true is told by its id, once; the host also hears when play stops counting as fair
// (save states, cheats, a replayed online game) and a one-line presence text. The host link
// itself is the achievements client (pc/achievements/ach_client.h); these front calls do nothing while the
// client isn't started.
//
// Game side
//   achievements_start () -> On   once at start-up: the client with the game id and version, no
//                          console name and no memory reader; 1 when it connected
//   achievements_step ()   once per game step, after the engine's update and before the step's
//                          fingerprint
//   achievements_loaded () a save slot's record has just been copied into GameInfoState: every
//                          achievement is told again when the loaded progress meets it
//   count (counts)         the six counts of the awards
//   presence (counts)      the presence text built and handed on; presence_text builds it only
// Front (forwarding to the client while On)
//   achievements_on () -> 1 / 0 (On and still connected), achievements_frame (),
//   achievements_event (id), achievements_save_loaded (), achievements_casual (reason),
//   achievements_presence (text)
// Tables
//   achievement_id (index) the id of index 0 to 58: Events (26), then the ids of LevelTrophies
//                          (28 rows) and Rooms (5 rows) in row order
//
// What is told lasts until the game restarts or a save is loaded; once save states have been
// on, nothing is told for the rest of the run. Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct AchievementCounts {
    int32_t trophies, gems, crystals, relics, platinum, completion;
};

struct LevelTrophy {
    int32_t level;
    const char *id;
};

struct AchievementRoom {
    const char *id;
    int32_t boss; // -1 none
    int32_t levels[8]; // ended by -1
};

constexpr int32_t EventCount = 26;
constexpr int32_t LevelTrophyCount = 28;
constexpr int32_t AchievementRoomCount = 5;
constexpr int32_t AchievementCount = EventCount + LevelTrophyCount + AchievementRoomCount; // 59

extern const LevelTrophy LevelTrophies[LevelTrophyCount];
extern const AchievementRoom Rooms[AchievementRoomCount];
extern const char *const Events[EventCount];
// The id of achievement index 0 to 58: Events, then LevelTrophies' ids, then Rooms'; null
// outside.
const char *achievement_id(int32_t index);

int32_t achievements_start();
void achievements_step();
void achievements_loaded();
void count(AchievementCounts *counts);
void presence(const AchievementCounts *counts);
void presence_text(const AchievementCounts *counts, char *text, size_t size);

int32_t achievements_on();
void achievements_frame();
void achievements_event(const char *id);
void achievements_save_loaded();
void achievements_casual(const char *reason);
void achievements_presence(const char *text);
