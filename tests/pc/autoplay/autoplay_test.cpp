// The adventure auto-player step by step, on hand-made warp rooms: the choice of the next door
// and its costs, the walk round the ring and the door menus, the tries with weaker and frozen
// opponents, the save screen's presses, the load's presses and end, and the progress lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/front/hub/hub.h"
#include "game/front/hub/hub_doors.h"
#include "game/front/save/nameentry.h"
#include "game/front/pause/pause.h"
#include "game/front/save/savemenu.h"
#include "game/hero/hero.h"
#include "game/level/intro.h"
#include "game/level/levelexit.h"
#include "game/shell/botstate.h"
#include "game/shell/gameinfo.h"
#include "game/shell/process.h"
#include "pc/autoplay/autoplay.h"
#include "pc/host/platform.h"
#include "platform/settings.h"

namespace {

// BotButtons is compared with these as a whole value, so an expected press also says that no other
// button goes down with it, and 0 expects no press.
constexpr int UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80, CROSS = 0x4000, SQUARE = 0x8000;

// Room 33 (row 0): level doors of levels 0 and 1 (gateways 0 and 1), the save point (gateway
// 10) and the room door (gateway 11), leading to rooms 34 and 35. Room 34 (row 1): levels 6
// and 2. Room 35 (row 2): level 16. Rows 3 and 4: no level doors.
WarpRoomItem Room33[] = {{1, 2, 0, 3}, {2, 2, 1, 3}, {11, 4, 0, 3}, {12, 5, 0, 3}, {0, 0, 0, 0}};
// A row starts with its gateway's number plus one, the way reset() reads it: the 1 here is gateway
// 0, and the third value, 6, is the level behind that door. The row of zeros closes the list.
WarpRoomItem Room34[] = {{1, 2, 6, 3}, {2, 2, 2, 3}, {0, 0, 0, 0}};
WarpRoomItem Room35[] = {{1, 2, 16, 3}, {0, 0, 0, 0}};
// Only the closing row, so rooms 36 and 37 are present in the table but offer no door to choose.
WarpRoomItem NoDoors[] = {{0, 0, 0, 0}};
// The order matters: the entry a test expects is the index in this list, so room 34 is entry 0 and
// room 35 entry 1.
WarpRoomItem Doors33[] = {{0x200E, 0, 34, 3}, {0x200F, 0, 35, 3}};

// The auto-player works on globals, so every test runs on globals put into one known state by
// reset() and given up again in TearDown. Tests with a table of cases call reset() once more per
// case, because a case's awards, tries and gateway would otherwise carry over into the next one.
struct AutoPlayer : testing::Test {
    void SetUp() override
    {
        // Saved before reset() overwrites the game's own tables and settings; taken any later, the
        // copies would hold the hand-made rooms.
        std::memcpy(saved_rooms_, WarpRooms, sizeof saved_rooms_);
        saved_settings_ = *settings();
        saved_process_ = ProcessControl.current;
        saved_no_window_ = NoWindow;
        reset();
    }
    // The hand-made rooms, an empty game in room 33 and the auto-player as at its start.
    void reset()
    {
        // 1 plays the adventure from the start; the load tests change this to 2 or 3. A challenge
        // of -1 means none is set, any other value used here is level * 8 + award.
        settings()->adventure = 1;
        settings()->challenge = -1;
        // The entries point at the arrays above and do not copy them. A test that puts a local
        // array in here must not leave it behind for code that runs after the array is gone.
        WarpRooms[0] = {33, Room33, 2, Doors33, 0};
        WarpRooms[1] = {34, Room34, 0, nullptr, 0};
        WarpRooms[2] = {35, Room35, 0, nullptr, 0};
        WarpRooms[3] = {36, NoDoors, 0, nullptr, 0};
        WarpRooms[4] = {37, NoDoors, 0, nullptr, 0};
        // Clears awards, bosses, flags and stage together, so it has to come before the fields
        // below that need something other than zero.
        std::memset(&GameInfoState, 0, sizeof GameInfoState);
        // A blank name is eight spaces, not zeros, and has no terminator; the save screen cases
        // tell a blank save from a named one by it.
        std::memcpy(GameInfoState.SaveName, "        ", 8);
        GameInfoState.LevelNumber = 33;
        GameInfoState.CurrentWarpRoom = 0;
        // -1 is standing at no gateway; 0 would already be level 0's door.
        GameInfoState.Gateway = -1;
        Adventure = AdventureState{};
        // 32 stands for full-strength opponents. The zero left by the line above would mean that
        // no level has been tried yet, which the load and challenge tests set on purpose.
        Adventure.WeakLevel = 32;
        std::memset(HubGateways, 0, sizeof HubGateways);
        // A quarter turn apart on a ring of 4096: gateway 0 at 0, gateway 1 at 1024, the save
        // point at 2048 and the room door at 3072.
        const int32_t angles[4] = {0, 1024, 2048, 3072};
        for (int32_t k = 0; k < 4; k++) {
            WarpRoomItem &item = Room33[k];
            // Gateways are indexed by id - 1, so the ids 1, 2, 11 and 12 fill slots 0, 1, 10 and
            // 11. The other slots keep a null item, which is how a gateway that is not there
            // looks.
            HubGateways[item.id - 1].item = &item;
            HubGateways[item.id - 1].angle = angles[k];
        }
        HubHeroRing.angle = 3000;
        // -1 in these two means that no door menu shows a choice or an entry.
        HubDoorChoice = -1;
        HubSelectedEntry = -1;
        std::memset(Heroes, 0, sizeof Heroes);
        // Neither the save screen nor the intro is running; tests for those put their process
        // here.
        ProcessControl.current = nullptr;
        BotButtons = 0;
    }
    // The tables, settings, process and window flag get their old values back; the game state,
    // gateways and presses are only cleared, so nothing may rely on their values from before the
    // test.
    void TearDown() override
    {
        std::memcpy(WarpRooms, saved_rooms_, sizeof saved_rooms_);
        *settings() = saved_settings_;
        ProcessControl.current = saved_process_;
        std::memset(HubGateways, 0, sizeof HubGateways);
        std::memset(&GameInfoState, 0, sizeof GameInfoState);
        Adventure = AdventureState{};
        BotButtons = 0;
        PauseChoice = 0;
        NoWindow = saved_no_window_;
    }
    // One step at tick `tick`, its presses and what it logged.
    int step(uint32_t tick, std::string *log = nullptr)
    {
        // The update counts the tick up before it looks at it, so the count is set one lower:
        // step(16) stores 15 and the presses are decided at 16.
        Adventure.Ticks = tick - 1;
        // Output is captured even when the caller passes no log, so the auto-player's lines stay
        // out of the test output. A log that is passed is replaced, not added to.
        testing::internal::CaptureStdout();
        AdventurePlayerUpdate();
        const std::string out = testing::internal::GetCapturedStdout();
        if (log)
            *log = out;
        return BotButtons;
    }

    WarpRoom saved_rooms_[WARP_ROOM_COUNT];
    Settings saved_settings_;
    Process *saved_process_;
    uint8_t saved_no_window_;
};

// Splits at line feeds without keeping them. A final line feed adds no empty line, so "a\nb\n"
// gives two entries, a last line without one is still kept, and empty text gives an empty list.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(at, end - at));
        // Steps over the line feed. After a last line without one this lands past the end, which
        // the loop's condition also takes as finished.
        at = end + 1;
    }
    return out;
}

struct DoorCase {
    const char *what;
    // A plain function pointer, so the case lambdas can capture nothing and must reach the game
    // only through their two parameters.
    void (*awards)(GameInfo &g, AdventureState &a);
    int32_t challenge;
    int32_t gateway, level, choice, entry; // the result, WantLevel, WantChoice, the room door's entry
};

TEST_F(AutoPlayer, NextDoorTakesTheCheapestOpenAward)
{
    // A door's cost is two for each try at the wanted award, plus one if it lies in another room;
    // the lowest wins and a tie goes to the first door. Tries is indexed by level, then by award,
    // with the numbering WantChoice uses: 0 trophy, 1 gem, 2 crystal, 3 relic, 4 platinum relic.
    const DoorCase cases[] = {
        {"nothing won: the first door's trophy", [](GameInfo &, AdventureState &) {}, -1, 0, 0, 0, -1},
        {"a tried door costs two a try", [](GameInfo &, AdventureState &a) { a.Tries[0][0] = 1; }, -1, 1, 1, 0, -1},
        {"equal costs: the first door", [](GameInfo &, AdventureState &a) { a.Tries[0][0] = a.Tries[1][0] = 1; },
         -1, 0, 0, 0, -1},
        {"a won trophy leaves the gem first", [](GameInfo &g, AdventureState &) { g.Trophies[0] = 1; }, -1, 0, 0, 1,
         -1},
        {"gem, crystal won at stage 0: no relic, the next door",
         [](GameInfo &g, AdventureState &) { g.Trophies[0] = g.Gems[0] = g.Crystals[0] = 1; }, -1, 1, 1, 0, -1},
        {"stage 1 offers the relic",
         [](GameInfo &g, AdventureState &a) {
             g.Trophies[0] = g.Gems[0] = g.Crystals[0] = 1;
             g.SecretLevel = 1;
             // Makes level 1's trophy cost 2, so the untried relic of level 0 is the cheaper one.
             a.Tries[1][0] = 1;
         },
         -1, 0, 0, 3, -1},
        {"stage 1 with a gold relic: no platinum yet",
         [](GameInfo &g, AdventureState &a) {
             g.Trophies[0] = g.Gems[0] = g.Crystals[0] = g.Relics[0] = 1;
             g.SecretLevel = 1;
             // Level 1 costs 2 here and is still chosen, which shows that level 0 has nothing on
             // offer at this stage.
             a.Tries[1][0] = 1;
         },
         -1, 1, 1, 0, -1},
        {"stage 2 with a gold relic: the platinum one",
         [](GameInfo &g, AdventureState &a) {
             g.Trophies[0] = g.Gems[0] = g.Crystals[0] = g.Relics[0] = 1;
             g.SecretLevel = 2;
             a.Tries[1][0] = 1;
         },
         -1, 0, 0, 4, -1},
        {"a platinum relic is not played again",
         [](GameInfo &g, AdventureState &a) {
             g.Trophies[0] = g.Gems[0] = g.Crystals[0] = 1;
             g.Relics[0] = 2;
             g.SecretLevel = 2;
             // Five tries bring level 1 to a cost of 10. It is taken all the same, so the platinum
             // relic of level 0 is not merely dearer but out of the choice.
             a.Tries[1][0] = 5;
         },
         -1, 1, 1, 0, -1},
        {"an open room's door costs one more: taken when this room's cost more",
         [](GameInfo &g, AdventureState &a) {
             g.BossesBeaten[4] = 1; // opens room 34 and its level 6
             // Both doors here cost 2. Level 6, untried but in another room, costs 1 and wins
             // through gateway 11.
             a.Tries[0][0] = a.Tries[1][0] = 1;
         },
         -1, 11, 6, 0, 0},
        {"a try here costs less than a try in another room",
         [](GameInfo &g, AdventureState &a) {
             g.BossesBeaten[4] = 1;
             a.Tries[0][0] = a.Tries[1][0] = 1;
             // Now levels 6 and 2 cost 2 + 1 = 3 against 2 for the doors here, so the player stays
             // in this room.
             a.Tries[6][0] = a.Tries[2][0] = 1;
         },
         -1, 0, 0, 0, -1},
        {"the door list is given up at its first shut entry",
         [](GameInfo &g, AdventureState &a) {
             g.BossesBeaten[22] = 1; // room 35 is open but its entry comes after the shut 34
             // Doors 0 and 1 cost 8 each and level 16 would cost only 1, yet gateway 0 is
             // expected: the search stops at the shut entry 0 and never gets to entry 1.
             a.Tries[0][0] = a.Tries[1][0] = 4;
         },
         -1, 0, 0, 0, -1},
        {"the second entry once the first is open",
         [](GameInfo &g, AdventureState &a) {
             g.BossesBeaten[4] = g.BossesBeaten[22] = 1;
             a.Tries[0][0] = a.Tries[1][0] = 4;
             // Levels 0 and 1 cost 8, levels 6 and 2 cost 9, and level 16 costs 1, so entry 1
             // wins.
             a.Tries[6][0] = a.Tries[2][0] = 4;
         },
         -1, 11, 16, 0, 1},
        {"a challenge allows its one pair only", [](GameInfo &g, AdventureState &) { g.Trophies[1] = 1; }, 1 * 8 + 1,
         1, 1, 1, -1},
        {"a challenge of kind 5 is the platinum relic",
         [](GameInfo &g, AdventureState &) {
             g.Trophies[1] = g.Relics[1] = 1;
             // The platinum relic is on offer only from stage 2 on, even when the challenge asks
             // for it.
             g.SecretLevel = 2;
         },
         1 * 8 + 5, 1, 1, 4, -1},
        {"everything won: no winner",
         [](GameInfo &g, AdventureState &) {
             // With no boss beaten the other rooms are shut, and at stage 0 no relic is offered,
             // so three awards on each of the two doors here are everything there is.
             for (int v : {0, 1})
                 g.Trophies[v] = g.Gems[v] = g.Crystals[v] = 1;
         },
         -1, -1, -1, -1, -1},
    };
    for (const DoorCase &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        settings()->challenge = c.challenge;
        c.awards(GameInfoState, Adventure);
        // Values no case expects, here and for the entry below, so a result that next_door()
        // failed to write cannot pass by chance.
        Adventure.WantLevel = 99;
        Adventure.WantChoice = 99;
        int32_t entry = 77;
        EXPECT_EQ(next_door(&entry), c.gateway);
        EXPECT_EQ(entry, c.entry);
        // With no winner only the returned gateway and the entry are checked; the wanted level and
        // choice are left open.
        if (c.level >= 0) {
            EXPECT_EQ(Adventure.WantLevel, (uint32_t)c.level);
            EXPECT_EQ(Adventure.WantChoice, c.choice);
        }
    }
}

TEST_F(AutoPlayer, NextDoorOnBossLevelsAndWithoutARoomDoor)
{
    // A boss door: its fight while the boss stands, never a challenge of it.
    WarpRoomItem boss_room[] = {{1, 2, 4, 3}, {11, 4, 0, 3}, {0, 0, 0, 0}};
    // Only the room's list changes. HubGateways keeps the items from reset(), so the room door is
    // still found at gateway 11 once it is needed.
    WarpRooms[0].gateways = boss_room;
    for (int v : {0, 1, 2, 3})
        GameInfoState.Trophies[v] = 1; // level 4 opens with four trophies
    // The trophy of level 4 is marked as won and the stage is 2, yet choice 0 is expected: for a
    // boss door the beaten flag decides, not the awards.
    GameInfoState.Trophies[4] = 1;
    GameInfoState.SecretLevel = 2;
    int32_t entry;
    EXPECT_EQ(next_door(&entry), 0);
    EXPECT_EQ(Adventure.WantChoice, 0);
    // Beaten: room 34 opens, its level 6 through the room door (gateway 11, entry 0).
    GameInfoState.BossesBeaten[4] = 1;
    EXPECT_EQ(next_door(&entry), 11);
    EXPECT_EQ(Adventure.WantLevel, 6u);
    EXPECT_EQ(entry, 0);

    // Another room's door with no room door here: nothing to walk to.
    WarpRooms[0].gateways = Room33;
    // Together with the trophies given above this finishes levels 0 and 1, relics at platinum, and
    // leaves level 6 as the next choice.
    for (int v : {0, 1})
        GameInfoState.Gems[v] = GameInfoState.Crystals[v] = GameInfoState.Relics[v] = 2;
    HubGateways[11].item = nullptr;
    // The wanted level and entry are still filled in although -1 comes back. That tells a door
    // that cannot be reached from having nothing left to win, where the entry is -1 too.
    EXPECT_EQ(next_door(&entry), -1);
    EXPECT_EQ(Adventure.WantLevel, 6u);
    EXPECT_EQ(entry, 0);
}

struct WalkCase {
    const char *what;
    // A gateway of -1 puts the hero on the ring, and near is then not used. At a gateway, near
    // tells standing in the lane from standing at the door itself.
    int32_t hero_angle, gateway, near, unsaved;
    int buttons_at_16;
};

// The way to turn is the gateway's angle less the hero's, wrapped to -2048..2047. From 4000 to
// angle 0 this is -4000 + 4096 = 96, so right; from 100 it is -100, so left. With eight awards
// unsaved the goal becomes the save point: from 1500 that is 2048 - 1500 = 548, so right instead
// of left.
TEST_F(AutoPlayer, WalksRoundTheRingToTheChosenGateway)
{
    // The choice is level 0's door, gateway 0 at angle 0 (the save point is at 2048).
    const WalkCase cases[] = {
        {"ahead within 64: step in", 40, -1, 0, 0, UP},
        {"ahead beyond 64: walk left", 100, -1, 0, 0, LEFT},
        {"behind: walk right, across the wrap", 4000, -1, 0, 0, RIGHT},
        // The difference is a signed 12-bit angle, and only one above 64 is walked.
        {"64 behind the hero: step in", 64, -1, 0, 0, UP},
        {"65 behind the hero: walk left", 65, -1, 0, 0, LEFT},
        {"64 ahead across the wrap: step in", 4032, -1, 0, 0, UP},
        {"65 ahead across the wrap: walk right", 4031, -1, 0, 0, RIGHT},
        {"half a turn is -2048: walk left", 2048, -1, 0, 0, LEFT},
        {"just short of half a turn behind: left", 2047, -1, 0, 0, LEFT},
        {"just short of half a turn ahead: right", 2049, -1, 0, 0, RIGHT},
        {"at another gateway: step out", 1024, 1, 0, 0, DOWN},
        {"in the lane, not at the door yet", 0, 0, 0, 0, UP},
        {"at the door: cross", 0, 0, 1, 0, CROSS},
        {"eight awards unsaved: to the save point", 1500, -1, 0, 8, RIGHT},
        {"seven unsaved: the door", 1500, -1, 0, 7, LEFT},
        {"eight unsaved at the level door: step out", 0, 0, 1, 8, DOWN},
    };
    for (const WalkCase &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        Adventure.InRoom = 1;
        Adventure.Unsaved = c.unsaved;
        HubHeroRing.angle = c.hero_angle;
        GameInfoState.Gateway = (int8_t)c.gateway;
        // -1 must not be used as an index into HubGateways.
        if (c.gateway >= 0)
            HubGateways[c.gateway].near = c.near;
        // Tick 16 suits every press in the table: the door menu cases show a cross at 16 but none
        // at 8.
        EXPECT_EQ(step(16), c.buttons_at_16);
    }
}

// Each condition is taken back before the next one is set, so every zero has a single cause: the
// room being left, the hero being held, and at last no gateway laid out to walk to.
TEST_F(AutoPlayer, PressesNothingWhileLeavingOrHeld)
{
    Adventure.InRoom = 1;
    GameInfoState.ExitFlags = 0x8008;
    EXPECT_EQ(step(16), 0);
    GameInfoState.ExitFlags = 0;
    Heroes[0].hold_timer = 2;
    EXPECT_EQ(step(16), 0);
    Heroes[0].hold_timer = 0;
    std::memset(HubGateways, 0, sizeof HubGateways);
    EXPECT_EQ(step(16), 0);
}

struct MenuCase {
    const char *what;
    int32_t door_choice, selected_entry;
    uint32_t tick;
    int buttons;
};

// Both menus work alike: right or left on multiples of 8 until the wanted choice or entry is
// shown, then cross on multiples of 16. At tick 8 on the right choice nothing is pressed.
TEST_F(AutoPlayer, ChoosesInTheDoorMenus)
{
    // Level 0's trophy and gem won: the crystal (choice 2) is wanted at gateway 0.
    const MenuCase level_door[] = {
        {"no choice shown yet", -1, -1, 16, 0},
        {"below the wanted choice", 1, -1, 8, RIGHT},
        {"above it", 3, -1, 8, LEFT},
        {"moves only every 8 ticks", 1, -1, 9, 0},
        {"on it: cross", 2, -1, 16, CROSS},
        {"on it, between crosses", 2, -1, 8, 0},
    };
    for (const MenuCase &c : level_door) {
        SCOPED_TRACE(c.what);
        reset();
        Adventure.InRoom = 1;
        GameInfoState.Trophies[0] = GameInfoState.Gems[0] = 1;
        GameInfoState.Gateway = 0;
        HubGateways[0].near = 1;
        HubDoorChoice = c.door_choice;
        EXPECT_EQ(step(c.tick), c.buttons);
        // The wanted choice is worked out in the same step as the press; the case sets only the
        // awards and never the choice.
        EXPECT_EQ(Adventure.WantChoice, 2);
    }
    // Room 35's level 16 is wanted: the room door (gateway 11), entry 1 of its list.
    const MenuCase room_door[] = {
        {"entry 0 shown", -1, 0, 8, RIGHT},
        {"entry 0 shown, off tick", -1, 0, 12, 0},
        {"entry 1 shown: cross", -1, 1, 16, CROSS},
    };
    for (const MenuCase &c : room_door) {
        SCOPED_TRACE(c.what);
        reset();
        Adventure.InRoom = 1;
        // Boss 22 opens room 35, but boss 4 is needed as well: with entry 0 shut the list would be
        // given up before entry 1.
        GameInfoState.BossesBeaten[4] = GameInfoState.BossesBeaten[22] = 1;
        for (int v : {0, 1, 2, 6})
            Adventure.Tries[v][0] = 3;
        GameInfoState.Gateway = 11;
        HubGateways[11].near = 1;
        HubSelectedEntry = c.selected_entry;
        EXPECT_EQ(step(c.tick), c.buttons);
        EXPECT_EQ(Adventure.WantLevel, 16u);
    }
}

struct TryCase {
    // The number this step should log; the stored count therefore starts one lower.
    int32_t try_number;
    // With 0x100 set the try is counted and logged as usual, but even try 25 brings neither weak
    // nor frozen opponents.
    uint16_t game_kind;
    std::vector<std::string> log;
    int32_t weak_level, freeze;
};

TEST_F(AutoPlayer, WeakensAndFreezesTheOpponentsOfALevelItKeepsLosing)
{
    // From the seventh try on the level drops by three a try from 32 and is held at 1: try 7 gives
    // 32 - 3 = 29, try 16 gives 32 - 30 = 2, and try 17 would give -1 and gets 1. Standing still
    // comes on top of that at try 25.
    const TryCase cases[] = {
        {1, 0, {"adventure: try 1 of level 16 challenge 0"}, 32, 0},
        {6, 0, {"adventure: try 6 of level 16 challenge 0"}, 32, 0},
        {7, 0, {"adventure: try 7 of level 16 challenge 0", "adventure: weak opponents, level 29"}, 29, 0},
        {16, 0, {"adventure: try 16 of level 16 challenge 0", "adventure: weak opponents, level 2"}, 2, 0},
        {17, 0, {"adventure: try 17 of level 16 challenge 0", "adventure: weak opponents, level 1"}, 1, 0},
        {24, 0, {"adventure: try 24 of level 16 challenge 0", "adventure: weak opponents, level 1"}, 1, 0},
        {25,
         0,
         {"adventure: try 25 of level 16 challenge 0", "adventure: opponents standing still",
          "adventure: weak opponents, level 1"},
         1,
         1},
        {25, 0x100, {"adventure: try 25 of level 16 challenge 0"}, 32, 0},
    };
    for (const TryCase &c : cases) {
        SCOPED_TRACE(c.try_number);
        reset();
        GameInfoState.LevelNumber = 16;
        GameInfoState.GameKind = c.game_kind;
        // InRoom still set while the level number is already a level is what makes this step a new
        // try. The step clears it, so the second step below counts nothing.
        Adventure.InRoom = 1;
        Adventure.WantChoice = 0;
        Adventure.Tries[16][0] = (uint16_t)(c.try_number - 1);
        // Losses left from an earlier try, to show that a new try starts counting from 0.
        Adventure.Losses = 2;
        for (int h = 0; h < 4; h++)
            AiPlayerSkill[h][0] = 40;
        std::string log;
        step(5, &log);
        std::vector<std::string> got = lines(log);
        // Only the auto-player's own lines: a boss fight's bot may log its own.
        std::erase_if(got, [](const std::string &l) { return l.rfind("adventure: ", 0) != 0; });
        EXPECT_EQ(got, c.log);
        EXPECT_EQ(Adventure.Tries[16][0], c.try_number);
        EXPECT_EQ(Adventure.WeakLevel, c.weak_level);
        EXPECT_EQ(Adventure.FreezeThem, c.freeze);
        EXPECT_EQ(Adventure.Losses, 0);
        EXPECT_EQ(Adventure.InRoom, 0);
        // Starts at 1 because player 1 is never weakened or held. The skills begin at 40, above
        // every level in the table, so the lowering to 32 at full strength shows as well.
        for (int h = 1; h < 4; h++) {
            EXPECT_EQ(AiPlayerSkill[h][0], c.weak_level < 40 ? c.weak_level : 40);
            EXPECT_EQ(Heroes[h].hold_timer, c.freeze ? 3 : 0);
        }
        // A second step is no new try.
        step(6, &log);
        EXPECT_EQ(Adventure.Tries[16][0], c.try_number);
    }
}

// Bit 0 of the exit flags marks a decided round. The line is logged when the bit comes up and not
// again while it stays, so the test clears it for one step between rounds. The points in the line
// come from HandicapSteps, the scores from the heroes.
TEST_F(AutoPlayer, RoundLinesCountTheLostRounds)
{
    GameInfoState.LevelNumber = 16;
    Heroes[0].score = 5;
    Heroes[1].score = 3;
    GameInfoState.Winner = 1;
    GameInfoState.HandicapSteps[0] = 3;
    // Other exit flags without bit 0 do not count as a decided round.
    GameInfoState.ExitFlags = 0x800;
    std::string log;
    step(1, &log);
    EXPECT_EQ(log, "");
    GameInfoState.ExitFlags = 0x801;
    step(2, &log);
    const std::string want = "round: vblank " + std::to_string((int32_t)platform_vblanks()) +
                             " mode 16 winner 1 points 3 0 0 0 scores 5 3 0 0\n";
    EXPECT_EQ(log, want);
    EXPECT_EQ(Adventure.Losses, 0);
    step(3, &log);
    EXPECT_EQ(log, "") << "one line per decided round";
    GameInfoState.ExitFlags = 0;
    step(4, &log);
    // Winner is still 1 from the first round, so it is another player's three points that make
    // this a loss.
    GameInfoState.HandicapSteps[2] = 3; // player 3 reached three points
    GameInfoState.ExitFlags = 1;
    step(5, &log);
    EXPECT_EQ(Adventure.Losses, 1);
    GameInfoState.ExitFlags = 0;
    step(6, &log);
    GameInfoState.HandicapSteps[2] = 0;
    GameInfoState.Winner = 0; // nobody won
    GameInfoState.ExitFlags = 1;
    step(7, &log);
    EXPECT_EQ(Adventure.Losses, 2);
}

struct LevelPressCase {
    const char *what;
    uint16_t exit_flags;
    uint32_t pause_bits;
    int32_t losses, pause_choice;
    uint32_t tick;
    int buttons;
};

TEST_F(AutoPlayer, LevelPresses)
{
    // Worked ticks: 66 is 2 past 64 and still within the first three of its 32, while 67 is 3 past
    // and presses nothing. After three losses the rhythm changes to multiples of 16, first down to
    // choice 1 and then cross on it.
    const LevelPressCase cases[] = {
        {"the round is played", 0, 0, 0, 0, 1, 0},
        {"the result sequence: cross", 0, 0x4000000, 0, 0, 33, CROSS},
        {"decided: cross on the first three ticks of 32", 1, 0, 0, 0, 66, CROSS},
        {"decided: not on the fourth", 1, 0, 0, 0, 67, 0},
        {"three lost: down to choice 1", 1, 0, 3, 0, 32, DOWN},
        {"three lost: cross on choice 1", 1, 0, 3, 1, 48, CROSS},
        {"three lost: only every 16 ticks", 1, 0, 3, 1, 49, 0},
    };
    for (const LevelPressCase &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        GameInfoState.LevelNumber = 16;
        GameInfoState.ExitFlags = c.exit_flags;
        GameInfoState.PauseBits = c.pause_bits;
        // Marks the round as already seen. Otherwise the step would take it as newly decided and,
        // with no winner set, add a loss to the number the case asks for.
        Adventure.LastDecided = c.exit_flags & 1;
        Adventure.Losses = c.losses;
        PauseChoice = c.pause_choice;
        EXPECT_EQ(step(c.tick), c.buttons);
        EXPECT_EQ(AiPlayerSkill[0][0], 32) << "player 1 plays at full skill";
    }
    // The titles: cross on the first three ticks of every 32.
    reset();
    GameInfoState.LevelNumber = 40;
    EXPECT_EQ(step(64), CROSS);
    EXPECT_EQ(step(3), 0);
}

struct SaveCase {
    const char *what;
    int32_t state, name_len, key;
    const char *name;
    uint32_t tick;
    int buttons;
};

TEST_F(AutoPlayer, SaveScreenPresses)
{
    // The keys are looked up by kind, so the cases hold wherever the table places them. -1 means
    // not found, and the asserts below stop the test before it could be used as a key.
    int32_t done = -1, letter = -1;
    for (int32_t k = 0; k < NAME_KEYS; k++) {
        if (HubNameKeys[k].kind == NAME_DONE && done < 0)
            done = k;
        if (HubNameKeys[k].kind == NAME_LETTER && letter < 0)
            letter = k;
    }
    ASSERT_GE(done, 0);
    ASSERT_GE(letter, 0);
    // Once a letter is typed, or the save already has a name, the cursor moves right on multiples
    // of 16 and down on the multiples of 8 between them, until it stands on the key that ends the
    // name.
    const SaveCase cases[] = {
        {"choosing: cross", SAVE_CHOOSE, 0, letter, "        ", 8, CROSS},
        {"not on a multiple of 8", SAVE_CHOOSE, 0, letter, "        ", 9, 0},
        {"confirming an overwrite: square", SAVE_CONFIRM, 0, letter, "        ", 16, SQUARE},
        {"done: cross", SAVE_DONE, 0, letter, "        ", 24, CROSS},
        {"naming a blank save: type the first letter", SAVE_NAMING, 0, letter, "        ", 16, CROSS},
        {"naming, a letter typed: right", SAVE_NAMING, 1, letter, "A       ", 16, RIGHT},
        {"naming, a letter typed: down", SAVE_NAMING, 1, letter, "A       ", 24, DOWN},
        {"naming a named save: right", SAVE_NAMING, 0, letter, "PLOM    ", 32, RIGHT},
        {"on the key that ends the name: cross", SAVE_NAMING, 1, done, "A       ", 24, CROSS},
    };
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // The running process is what tells the auto-player that it is in the save screen; the
        // step then notes it in Saving, which the tests below start from.
        ProcessControl.current = &SaveScreenProcess;
        SaveMenuState = c.state;
        HubNameLen = c.name_len;
        HubNameNext = c.key;
        std::memcpy(GameInfoState.SaveName, c.name, 8);
        EXPECT_EQ(step(c.tick), c.buttons);
        EXPECT_EQ(Adventure.Saving, 1);
    }
}

// Saving set while the save screen no longer runs means that it has just closed. The trophy was
// not logged before, so its line comes after "saved" and before the progress line. Unsaved still
// ends at 0, although logging an award raises it, so the clearing has to come after the logging.
TEST_F(AutoPlayer, BackFromSavingLogsAndClears)
{
    Adventure.InRoom = 1;
    Adventure.Saving = 1;
    Adventure.Unsaved = 9;
    GameInfoState.Trophies[0] = 1;
    std::string log;
    step(3, &log);
    const std::vector<std::string> got = lines(log);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], "adventure: saved");
    EXPECT_EQ(got[1], "adventure: won award 0 1 of level 0");
    EXPECT_EQ(got[2].rfind("adventure: vblank ", 0), 0u);
    EXPECT_EQ(Adventure.Saving, 0);
    EXPECT_EQ(Adventure.Unsaved, 0);
}

TEST_F(AutoPlayer, NothingLeftAfterSavingEndsTheRun)
{
    Adventure.InRoom = 1;
    Adventure.Saving = 1;
    // With nothing left to win, the end of saving ends the program with code 0 instead of going on
    // to another door. The wins against weak opponents set below do not change that code.
    Adventure.NoDoorLeft = 1;
    Adventure.WeakWins = 3;
    NoWindow = 1;
    // In this style the child process runs the test again from its start, SetUp included, so
    // everything the step depends on has to be set up inside the test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(step(3), testing::ExitedWithCode(0), "");
}

TEST_F(AutoPlayer, ProgressLinesAndCounters)
{
    struct Case {
        const char *what;
        int32_t weak_level;
        const char *suffix;
        int32_t weak_wins;
    } cases[] = {
        {"full-strength opponents", 32, "", 0},
        {"weak opponents", 29, " against weak opponents", 2},
        {"no level tried yet (a load or a challenge's awards)", 0, "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        Adventure.WeakLevel = c.weak_level;
        Adventure.Unsaved = 1;
        GameInfoState.LevelNumber = 34;
        GameInfoState.SecretLevel = 1;
        GameInfoState.Trophies[3] = 1;
        GameInfoState.Relics[5] = 2;
        testing::internal::CaptureStdout();
        // The progress line is both printed and returned, and the returned text has no line feed
        // at its end.
        const std::string line = log_progress();
        const std::vector<std::string> got = lines(testing::internal::GetCapturedStdout());
        // A trophy and a platinum relic: 1 + 1 + 2 towards the completion.
        const std::string progress = "adventure: vblank " + std::to_string((int32_t)platform_vblanks()) +
                                     " room 34 trophies 1 relics 1 crystals 0 gems 0 bosses 0 stage 1 complete 4%";
        // The numbers are the kind of award, its value now and the level. Kinds are not numbered
        // like WantChoice: 1 is the relic here but the gem there, and a relic's value of 2 is
        // platinum.
        const std::vector<std::string> want = {std::string("adventure: won award 0 1 of level 3") + c.suffix,
                                               std::string("adventure: won award 1 2 of level 5") + c.suffix,
                                               progress};
        EXPECT_EQ(got, want);
        EXPECT_EQ(line, progress);
        // One unsaved award from before plus the two logged now.
        EXPECT_EQ(Adventure.Unsaved, 3);
        EXPECT_EQ(Adventure.WeakWins, c.weak_wins);
        // Nothing new: the progress line alone.
        GameInfoState.BossesBeaten[4] = 1;
        GameInfoState.Gems[7] = GameInfoState.Crystals[7] = GameInfoState.Crystals[8] = 1;
        GameInfoState.Relics[5] = 1; // a changed value is logged again
        testing::internal::CaptureStdout();
        log_progress();
        const std::vector<std::string> again = lines(testing::internal::GetCapturedStdout());
        // Five changes, the boss among them, give a line each, and the progress line follows.
        ASSERT_EQ(again.size(), 6u);
        EXPECT_EQ(again[0], std::string("adventure: won award 1 1 of level 5") + c.suffix);
        // Compared from the room onwards, because the vertical blank count in front of it may have
        // moved on.
        EXPECT_EQ(again[5].substr(again[5].find(" room ")),
                  " room 34 trophies 1 relics 1 crystals 2 gems 1 bosses 1 stage 1 complete 13%");
        EXPECT_EQ(Adventure.Unsaved, 8);
    }
}

struct LoadCase {
    uint32_t tick;
    int buttons;
};

TEST_F(AutoPlayer, LoadPressesFromTheTitles)
{
    // 3 loads the save and plays on, while 2 ends the program once the save is loaded, as a later
    // test shows.
    settings()->adventure = 3;
    GameInfoState.LevelNumber = 40;
    Adventure.WeakLevel = 0; // as at the start: no level tried yet
    // The presses are tied to the tick count: cross at 60, down at 120, then cross at 192 and 224.
    // 160 is a multiple of 32 like those two but still too early for them.
    const LoadCase cases[] = {{59, 0},  {60, CROSS},  {61, 0},    {120, DOWN}, {160, 0},
                              {181, 0}, {192, CROSS}, {193, 0},   {224, CROSS}};
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(c.tick);
        EXPECT_EQ(step(c.tick), c.buttons);
        EXPECT_EQ(Adventure.Loaded, 0);
    }
    // The save's room comes up while the level's exit still runs: not yet.
    GameInfoState.LevelNumber = 35;
    GameInfoState.ExitFlags = 0x8008;
    step(300);
    EXPECT_EQ(Adventure.Loaded, 0);
    // Then loaded: its awards are logged but none counts as unsaved.
    GameInfoState.ExitFlags = 0;
    GameInfoState.Trophies[2] = 1;
    // Both this count and the trophy that is logged below must be gone afterwards, since all of it
    // comes from the save.
    Adventure.Unsaved = 4;
    std::string log;
    EXPECT_EQ(step(302, &log), 0);
    const std::vector<std::string> got = lines(log);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], "adventure: loaded");
    EXPECT_EQ(got[1], "adventure: won award 0 1 of level 2");
    EXPECT_EQ(Adventure.Loaded, 1);
    EXPECT_EQ(Adventure.Unsaved, 0);
    EXPECT_EQ(Adventure.WeakWins, 0);
}

// While the intro plays the load's clock stands: its presses come once the titles are up.
TEST_F(AutoPlayer, LoadPressesWaitForTheIntro)
{
    settings()->adventure = 2;
    GameInfoState.LevelNumber = 40;
    for (Process *intro : {&RunGame, &IntroProcess}) {
        ProcessControl.current = intro;
        // Set directly and not through step(), because here the count itself is checked: it stays
        // at 59 under either process, and the first update after them makes it 60, the tick of the
        // first cross.
        Adventure.Ticks = 59;
        AdventurePlayerUpdate();
        EXPECT_EQ(BotButtons, 0);
        EXPECT_EQ(Adventure.Ticks, 59u);
    }
    ProcessControl.current = nullptr;
    AdventurePlayerUpdate();
    EXPECT_EQ(BotButtons, CROSS);
    EXPECT_EQ(Adventure.Ticks, 60u);
}

TEST_F(AutoPlayer, LoadOnlyEndsOnceLoaded)
{
    settings()->adventure = 2;
    // A warp room's number with no exit flags set is what counts as loaded.
    GameInfoState.LevelNumber = 35;
    NoWindow = 1;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(step(300), testing::ExitedWithCode(0), "");
}

// The first step with a challenge fills in awards, bosses and stage, so that the asked-for award
// is the one thing left to win, and sets ready.
TEST_F(AutoPlayer, ChallengeSetsUpEverythingButItsAward)
{
    settings()->challenge = 16 * 8 + 1; // level 16's gem
    Adventure.WeakLevel = 0;            // as at the start: no level tried yet
    std::string log;
    step(1, &log);
    EXPECT_EQ(Adventure.ready, 1);
    for (int v = 0; v < 33; v++) {
        SCOPED_TRACE(v);
        const bool boss = v == 4 || v == 9 || v == 22 || v == 31;
        EXPECT_EQ(GameInfoState.Trophies[v], 1);
        EXPECT_EQ(GameInfoState.Gems[v], v == 16 ? 0 : 1);
        EXPECT_EQ(GameInfoState.Crystals[v], 1);
        EXPECT_EQ(GameInfoState.Relics[v], 2);
        EXPECT_EQ(GameInfoState.BossesBeaten[v], boss ? 1 : 0);
    }
    EXPECT_EQ(GameInfoState.SecretLevel, 2);
    EXPECT_EQ(GameInfoState.CreditsSeen, 1);
    // The level tried is still 0, so the many awards given here are not logged as won against weak
    // opponents.
    EXPECT_EQ(log.find("against weak opponents"), std::string::npos);

    // Kind 6 of a boss level: its relic gold, its boss not beaten.
    reset();
    settings()->challenge = 9 * 8 + 6;
    step(1);
    // Gold and not 2: the platinum relic is what is left to win, and the boss of that level stands
    // again, while the other bosses stay beaten.
    EXPECT_EQ(GameInfoState.Relics[9], 1);
    EXPECT_EQ(GameInfoState.BossesBeaten[9], 0);
    EXPECT_EQ(GameInfoState.BossesBeaten[4], 1);

    // A level past the adventure's: nothing written outside the award arrays.
    reset();
    settings()->challenge = 200 * 8;
    step(1);
    EXPECT_EQ(GameInfoState.Trophies[32], 1);
}

TEST_F(AutoPlayer, ChallengeWonEndsTheRun)
{
    settings()->challenge = 1 * 8 + 0;
    // Skips the setup, so the trophy below counts as the challenge's award won in play.
    Adventure.ready = 1;
    GameInfoState.Trophies[1] = 1;
    NoWindow = 1;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(step(1), testing::ExitedWithCode(0), "");
}

} // namespace

namespace {

// A challenge's award lies in another room whose way is not laid out yet (the room's gateways
// come up a few steps after its level number): the challenge is not won for that.
TEST_F(AutoPlayer, ChallengeInAnotherRoomIsNotWonBeforeTheGatewaysAreUp)
{
    settings()->challenge = 16 * 8 + 0; // level 16's trophy, in room 35
    Adventure.ready = 1;
    Adventure.InRoom = 1;
    GameInfoState.BossesBeaten[4] = GameInfoState.BossesBeaten[22] = 1;
    // Clears away every level that would come before level 16, so the challenge's door is known to
    // lie in room 35 while there is no gateway to reach it by.
    for (int v : {0, 1, 2, 6})
        GameInfoState.Trophies[v] = GameInfoState.Gems[v] = GameInfoState.Crystals[v] = 1;
    std::memset(HubGateways, 0, sizeof HubGateways);
    NoWindow = 1;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Code 7 is reached only if step() returns. Had the auto-player taken the challenge as won, it
    // would have ended the program itself with code 0.
    EXPECT_EXIT(
        {
            step(16);
            exit(7);
        },
        testing::ExitedWithCode(7), "");
}

// Something is left in another room but this room has no room door: nothing is chosen, and the
// adventure is not over.
TEST_F(AutoPlayer, NoRoomDoorIsNotTheEndOfTheAdventure)
{
    Adventure.InRoom = 1;
    GameInfoState.BossesBeaten[4] = 1; // room 34 with levels 6 and 2 opens
    for (int v : {0, 1})
        GameInfoState.Trophies[v] = GameInfoState.Gems[v] = GameInfoState.Crystals[v] = 1;
    HubGateways[11].item = nullptr;
    EXPECT_EQ(step(16), 0);
    // This flag is what ends the run after the next save, so it must stay clear as long as another
    // room has something to win.
    EXPECT_EQ(Adventure.NoDoorLeft, 0);
}

} // namespace
