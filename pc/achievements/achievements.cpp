// Achievements: counting the adventure's awards each step and telling the host of every
// achievement that has become true, once.
//
// What has been told lasts for one game: a restart starts the game from its beginning (and
// adds one to Epoch), so the told flags and the casual flag are cleared when Epoch has moved,
// as the game's own data is. They are the PC layer's, outside the overlay sections, so a save
// state can't bring back flags of another moment; save states end achievements anyway.
#include "pc/achievements/achievements.h"

#include <cstdio>
#include <cstring>

#include "game/level/levelexit.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "pc/achievements/ach_client.h"
#include "pc/host/platform.h"
#include "pc/savestate.h"
#include "platform/settings.h"

namespace {

constexpr int32_t AdventureLevels = 33; // 0 to 32
constexpr int32_t FirstLevelTrophy = EventCount, FirstRoom = EventCount + LevelTrophyCount;
constexpr uint32_t CheatBits = 0x7FFEFFFF; // every cheat but the step's bit and "menu allowed"

int32_t On;
uint8_t Told[AchievementCount];
uint8_t Casual;
int32_t ToldEpoch;
uint8_t SaveStatesTold;

struct Threshold {
    int32_t AchievementCounts::*count;
    int32_t at_least;
};

// Achievements 0 to 19: a count reaching a number.
const Threshold Counted[20] = {
    {&AchievementCounts::trophies, 1},  {&AchievementCounts::trophies, 10},
    {&AchievementCounts::trophies, 20}, {&AchievementCounts::trophies, 28},
    {&AchievementCounts::gems, 1},      {&AchievementCounts::gems, 10},
    {&AchievementCounts::gems, 20},     {&AchievementCounts::gems, 28},
    {&AchievementCounts::crystals, 1},  {&AchievementCounts::crystals, 10},
    {&AchievementCounts::crystals, 20}, {&AchievementCounts::crystals, 28},
    {&AchievementCounts::relics, 1},    {&AchievementCounts::relics, 10},
    {&AchievementCounts::relics, 20},   {&AchievementCounts::relics, 28},
    {&AchievementCounts::platinum, 1},  {&AchievementCounts::platinum, 10},
    {&AchievementCounts::platinum, 20}, {&AchievementCounts::platinum, 28},
};
const int32_t BossLevels[4] = {4, 22, 9, 31}; // achievements 20 to 23

bool room_cleared(const AchievementRoom &room)
{
    const GameInfo &g = GameInfoState;
    if (room.boss >= 0 && !g.BossesBeaten[room.boss])
        return false;
    for (const int32_t *l = room.levels; *l >= 0; l++)
        if (!g.Trophies[*l])
            return false;
    return true;
}

bool holds(int32_t index, const AchievementCounts &c)
{
    if (index < 20)
        return c.*Counted[index].count >= Counted[index].at_least;
    if (index < 24)
        return GameInfoState.BossesBeaten[BossLevels[index - 20]] != 0;
    if (index < FirstLevelTrophy)
        return c.completion >= (index == 24 ? 100 : 200);
    if (index < FirstRoom)
        return GameInfoState.Trophies[LevelTrophies[index - FirstLevelTrophy].level] != 0;
    return room_cleared(Rooms[index - FirstRoom]);
}

// "POGO-A-GOGO" -> "Pogo-A-Gogo": a capital stays one only at a word's start.
void title_case(const char *name, char *out, size_t size)
{
    size_t n = 0;
    for (; name[n] && n < 47 && n + 1 < size; n++) {
        char c = name[n];
        const bool starts = n == 0 || name[n - 1] == ' ' || name[n - 1] == '-' || name[n - 1] == '.';
        out[n] = (c >= 'A' && c <= 'Z' && !starts) ? (char)(c - 'A' + 'a') : c;
    }
    out[n] = 0;
}

void new_game_check()
{
    if (ToldEpoch == Epoch)
        return;
    ToldEpoch = Epoch;
    std::memset(Told, 0, sizeof Told);
    Casual = 0;
}

} // namespace

int32_t achievements_start()
{
    rl_ach_set_info("zibbo-plom-kest", "1.7.1");
    On = rl_ach_init("", nullptr, nullptr);
    return On;
}

void count(AchievementCounts *counts)
{
    const GameInfo &g = GameInfoState;
    AchievementCounts c = {};
    for (const LevelTrophy &row : LevelTrophies) {
        c.trophies += g.Trophies[row.level] != 0;
        c.gems += g.Gems[row.level] != 0;
        c.crystals += g.Crystals[row.level] != 0;
        c.relics += g.Relics[row.level] != 0;
        c.platinum += g.Relics[row.level] >= 2;
    }
    for (int32_t l = 0; l < AdventureLevels; l++)
        c.completion += (g.Trophies[l] != 0) + (g.Gems[l] != 0) + (g.Crystals[l] != 0) + (g.Relics[l] != 0) +
                        (g.Relics[l] >= 2 ? 2 : 0) + (g.BossesBeaten[l] ? 8 : 0);
    *counts = c;
}

void presence_text(const AchievementCounts *counts, char *text, size_t size)
{
    const GameInfo &g = GameInfoState;
    const int32_t level = g.LevelNumber;
    const char *name = level >= 0 && level < LEVEL_COUNT && level != 40 ? LevelNames[level] : nullptr;
    if (!name || !name[0]) {
        std::snprintf(text, size, "In the menus");
        return;
    }
    char titled[48];
    title_case(name, titled, sizeof titled);
    if (g.GameKind & 4)
        std::snprintf(text, size, "Adventure: %s, %d%%", titled, counts->completion);
    else
        std::snprintf(text, size, "%s: %s", platform_online_players() ? "Online" : "Battle", titled);
}

void presence(const AchievementCounts *counts)
{
    char text[128];
    presence_text(counts, text, sizeof text);
    achievements_presence(text);
}

void achievements_step()
{
    call_trace("achievements_step"); // the step's order, as the shell's tests follow it
    achievements_frame();
    if (!achievements_on())
        return;
    new_game_check();
    AchievementCounts c;
    if (savestate_ever_on()) {
        if (!SaveStatesTold) {
            SaveStatesTold = 1;
            achievements_casual("save states");
            std::printf("achievements: none from now on, as save states have been on\n");
        }
        count(&c);
        presence(&c);
        return;
    }
    const int32_t replaying = platform_replaying();
    if (!Casual && (settings()->cheat_menu || (GameInfoState.CheatFlags & CheatBits) || replaying)) {
        Casual = 1;
        achievements_casual(replaying ? "replay" : "cheats");
    }
    count(&c);
    for (int32_t i = 0; i < AchievementCount; i++)
        if (!Told[i] && holds(i, c)) {
            Told[i] = 1;
            achievements_event(achievement_id(i));
        }
    presence(&c);
}

void achievements_loaded()
{
    std::memset(Told, 0, sizeof Told);
    achievements_save_loaded();
}

int32_t achievements_on()
{
    return On == 1 && rl_ach_connected();
}

void achievements_frame()
{
    if (On == 1)
        rl_ach_frame();
}

void achievements_event(const char *id)
{
    if (On == 1)
        rl_ach_event(id);
}

void achievements_save_loaded()
{
    if (On == 1)
        rl_ach_save_loaded();
}

void achievements_casual(const char *reason)
{
    if (On == 1)
        rl_ach_casual(reason);
}

void achievements_presence(const char *text)
{
    if (On == 1)
        rl_ach_presence(text);
}
