// What CROSS does at the doors of a warp room, the door menus' strip and panels, and the warp
// gateway's choice of room.
#include "hub_fixture.h"

#include "game/door_kinds.h"

#include "game/level/enginepool.h"
#include "game/front/save/savemenu.h"
#include "game/level/require.h"
#include "platform/data/archive.h"
#include "sound/sound.h"

namespace hubtest {

static void clear_awards()
{
    GameInfo &g = GameInfoState;
    std::memset(g.Trophies, 0, sizeof g.Trophies);
    std::memset(g.Relics, 0, sizeof g.Relics);
    std::memset(g.Gems, 0, sizeof g.Gems);
    std::memset(g.Crystals, 0, sizeof g.Crystals);
    std::memset(g.BossesBeaten, 0, sizeof g.BossesBeaten);
}

TEST_F(HubRoom, AnOpenDoorStartsItsLevelWhichIsThenPlayed)
{
    enter(33);
    // Gateway 1 of room 33 is level 14, which has no requirement.
    ASSERT_TRUE(walk_to_door(1));
    tap(PAD_CROSS);
    EXPECT_EQ(GameInfoState.ExitFlags, 0x8008);
    EXPECT_EQ(NextGameMode, 14);
    EXPECT_EQ(GameInfoState.GameKind & 0xF8, 0x10) << "the plain trophy level";
    EXPECT_EQ(GameInfoState.GameKind & 7, 4) << "still the adventure";
    ASSERT_TRUE(plays(14));
    // Back from the level, the hero stands halfway along that lane.
    GameInfoState.ExitFlags = 0x8002;
    ASSERT_TRUE(plays(33)) << "the level's quit leads back to the warp room";
    EXPECT_EQ(GameInfoState.Gateway, 0);
    EXPECT_EQ(ring().radius, (gateway(1).lane_start + gateway(1).door_radius) >> 1);
}

// Gateway 5 of room 33 is level 4, which needs 4 trophies (counted over all levels' bytes).
struct LockCase {
    const char *name;
    int trophies;
    uint32_t cheats;
    bool opens;
};

TEST_F(HubRoom, TheBossDoorOpensWithFourTrophiesOrTheCheat)
{
    const LockCase cases[] = {
        {"no trophy", 0, 0, false},
        {"three trophies", 3, 0, false},
        {"four trophies", 4, 0, true},
        {"one level's byte of 4", -4, 0, true},
        {"all hub levels cheat", 0, 0x80002000u, true},
    };
    for (const LockCase &c : cases) {
        enter(33);
        clear_awards();
        if (c.trophies < 0)
            GameInfoState.Trophies[0] = (uint8_t)-c.trophies;
        for (int i = 0; i < c.trophies; i++)
            GameInfoState.Trophies[10 + i] = 1;
        GameInfoState.CheatFlags |= c.cheats;
        ASSERT_TRUE(walk_to_door(5)) << c.name;
        hold(0, 16);
        if (!c.opens) {
            // The shut door's panel says what it needs.
            EXPECT_TRUE(GetEngineSlot(2)->flags & ENG_VISIBLE) << c.name;
            EXPECT_EQ(HubLookup(4), HubLockPanels[1].panels[0]);
        }
        tap(PAD_CROSS);
        EXPECT_EQ(GameInfoState.ExitFlags == 0x8008, c.opens) << c.name;
        if (c.opens) {
            EXPECT_EQ(NextGameMode, 4) << c.name;
        } else {
            EXPECT_EQ(SfxLastAsked, 909) << c.name << ": refused";
        }
        GameInfoState.ExitFlags = 0;
        GameInfoState.CheatFlags &= ~c.cheats;
    }
}

// A won door opens its strip on the first challenge not won; the choice is handed to the level
// as the challenge bits.
TEST_F(HubRoom, TheStripOfAWonDoorChoosesTheChallengeThatIsPlayed)
{
    enter(33);
    clear_awards();
    GameInfoState.Trophies[14] = 1;
    GameInfoState.SecretLevel = 0;
    ASSERT_TRUE(walk_to_door(1));
    hold(0, 2);
    EXPECT_EQ(HubDoorChoices, 3);
    EXPECT_EQ(HubDoorChoice, 1) << "the trophy is won: the gem challenge first";
    tap(PAD_RIGHT);
    EXPECT_EQ(HubDoorChoice, 2);
    tap(PAD_RIGHT);
    EXPECT_EQ(HubDoorChoice, 2) << "no further choice";
    tap(PAD_CROSS);
    EXPECT_EQ(GameInfoState.ExitFlags, 0x8008);
    EXPECT_EQ(GameInfoState.GameKind & 0xF8, 0x80) << "the crystal challenge";
}

TEST_F(HubRoom, AChallengeOfAnUnwonDoorIsRefused)
{
    enter(33);
    clear_awards();
    ASSERT_TRUE(walk_to_door(1));
    // A challenge chosen while the door's trophy isn't won (the strip of the last door the
    // hero stood at, before the menus' step closes it) is refused; the plain level is not.
    for (int32_t choice : {2, 1, 4}) {
        HubDoorChoice = choice;
        Pads[0].game_pressed = PAD_CROSS;
        HubPreMoveHero(0);
        EXPECT_EQ(SfxLastAsked, 909) << "choice " << choice;
        EXPECT_EQ(GameInfoState.ExitFlags & 0x8008, 0) << "choice " << choice;
    }
    HubDoorChoice = 0;
    Pads[0].game_pressed = PAD_CROSS;
    HubPreMoveHero(0);
    EXPECT_EQ(GameInfoState.ExitFlags, 0x8008);
    EXPECT_EQ(NextGameMode, 14);
}

// Each choice of a won door's strip hands its level one round in the game kind's bits 3 to 7,
// the bits the modes read their challenge from; bits 0 to 2 and 8 to 15 are kept.
TEST_F(HubRoom, EachChoiceOfTheStripHandsItsLevelTheDoorsBits)
{
    struct Case {
        int32_t choice;
        uint16_t kind;
        const char *round;
    };
    const Case cases[] = {
        {0, door::TROPHY, "trophy"},    {1, door::GEM, "gem"},           {2, door::CRYSTAL, "crystal"},
        {3, door::RELIC, "gold relic"}, {4, door::PLATINUM, "platinum"}, {-1, door::TROPHY, "no strip"},
    };
    for (const Case &c : cases) {
        enter(33);
        clear_awards();
        GameInfoState.Trophies[14] = 1;
        GameInfoState.Relics[14] = 1;
        ASSERT_TRUE(walk_to_door(1)) << c.round;
        HubDoorChoice = c.choice;
        GameInfoState.GameKind = 0x12FC; // every door bit of an earlier round still set
        Pads[0].game_pressed = PAD_CROSS;
        HubPreMoveHero(0);
        ASSERT_EQ(GameInfoState.ExitFlags, 0x8008) << c.round;
        EXPECT_EQ(GameInfoState.GameKind, 0x1200 | c.kind) << c.round;
        GameInfoState.ExitFlags = 0;
    }
}

// How many challenges the strip has: by the secret-level stage, the relic and the cheat.
struct StripCase {
    int32_t stage;
    uint8_t relic;
    uint32_t cheats;
    int32_t choices;
};

TEST_F(HubRoom, TheStripHasThreeToFiveChallenges)
{
    const StripCase cases[] = {
        {0, 0, 0, 3}, {1, 0, 0, 4}, {2, 0, 0, 4}, {2, 1, 0, 5}, {2, 2, 0, 5}, {1, 1, 0, 4},
        {0, 0, 0x2000, 3}, {2, 0, 0x2000, 5},
    };
    enter(33);
    for (const StripCase &c : cases) {
        clear_awards();
        GameInfoState.SecretLevel = c.stage;
        GameInfoState.Relics[14] = c.relic;
        GameInfoState.CheatFlags = c.cheats;
        HubOpenDoorMenu(14);
        EXPECT_EQ(HubDoorChoices, c.choices) << "stage " << c.stage << " relic " << (int)c.relic;
        EXPECT_EQ(GetEngineSlot(1)->position.x, 320 - 45 * c.choices);
    }
}

TEST_F(HubRoom, TheWarpGatewayGoesOnlyToAnOpenRoom)
{
    enter(33);
    clear_awards();
    ASSERT_TRUE(walk_to_door(11));
    hold(0, 2);
    EXPECT_EQ(HubSelectedEntry, -1) << "no room is open";
    EXPECT_EQ(HubSelectedLevel(), -1);
    tap(PAD_CROSS);
    EXPECT_EQ(SfxLastAsked, 909);
    EXPECT_EQ(GameInfoState.ExitFlags & 0x8008, 0);
    // With Mokko Mokko beaten, the second warp room (34) opens.
    GameInfoState.BossesBeaten[4] = 1;
    hold(0, 1);
    EXPECT_EQ(HubSelectedEntry, 0);
    EXPECT_EQ(HubSelectedLevel(), 34);
    tap(PAD_RIGHT);
    EXPECT_EQ(HubSelectedEntry, 0) << "room 35 is shut: RIGHT skips nothing";
    tap(PAD_CROSS);
    EXPECT_EQ(GameInfoState.ExitFlags, 0x8008);
    EXPECT_EQ(NextGameMode, 34);
    ASSERT_TRUE(plays(34));
    EXPECT_EQ(GameInfoState.CurrentWarpRoom, 1);
    // Through the warp gateway the hero stands on the ring's middle at gateway 1's bearing.
    EXPECT_EQ(GameInfoState.Gateway, -1);
    EXPECT_EQ(ring().radius, (TdHubInner + TdHubOuter) / 2);
    EXPECT_EQ(ring().angle, gateway(1).angle);
}

TEST_F(HubRoom, TheSavePointOpensTheSaveScreenAndTheRoomRunsAgain)
{
    enter(33);
    ASSERT_TRUE(walk_to_door(12));
    tap(PAD_CROSS);
    EXPECT_TRUE(GameInfoState.ExitFlags & 0x200);
    EXPECT_EQ(ProcessControl.next, &SaveScreenProcess);
}

} // namespace hubtest

namespace hubtest {

// The picture beside the warp gateway shows the chosen room's door (its id as the frame), or
// the room's own frame while none is chosen or the hero isn't there.
TEST_F(HubRoom, ThePictureBesideTheWarpGatewayShowsTheChosenRoom)
{
    enter(33);
    clear_awards();
    ASSERT_NE(HubSelectSub, nullptr);
    hold(0, 1);
    EXPECT_EQ(HubSelectSub->frame, 0x5021) << "room 33's own picture";
    GameInfoState.BossesBeaten[4] = 1;
    ASSERT_TRUE(walk_to_door(11));
    hold(0, 1);
    EXPECT_EQ(HubSelectSub->frame, 0x2010) << "the door to room 34";
    // Going down onto a shut room is allowed; its picture is the room's own and CROSS refuses.
    GameInfoState.BossesBeaten[22] = 1; // room 35 opens: RIGHT moves on
    tap(PAD_RIGHT);
    EXPECT_EQ(HubSelectedEntry, 1);
    EXPECT_EQ(HubSelectSub->frame, 0x2012);
    GameInfoState.BossesBeaten[22] = 0;
    hold(0, 1);
    EXPECT_EQ(HubSelectSub->frame, 0x5021) << "a shut room shows the room's own picture";
    tap(PAD_CROSS);
    EXPECT_EQ(SfxLastAsked, 909);
    tap(PAD_LEFT);
    EXPECT_EQ(HubSelectedEntry, 0);
    EXPECT_EQ(HubSelectSub->frame, 0x2010);
}

} // namespace hubtest

namespace hubtest {

// With a converted European archive the picture's frames are the European disc's: warp room 0
// (level 33) shows 20518 for its own picture, 8213 for its first door and 8220 for its second.
TEST_F(HubRoom, TheWarpGatewaysPictureTakesTheEuropeanFrames)
{
    enter(33);
    clear_awards();
    ASSERT_NE(HubSelectSub, nullptr);
    Converted = 1;
    hold(0, 1);
    EXPECT_EQ(HubSelectSub->frame, 20518) << "room 0's own picture";
    GameInfoState.BossesBeaten[4] = 1;
    ASSERT_TRUE(walk_to_door(11));
    hold(0, 1);
    EXPECT_EQ(HubSelectSub->frame, 8213) << "the first door";
    GameInfoState.BossesBeaten[22] = 1;
    tap(PAD_RIGHT);
    EXPECT_EQ(HubSelectedEntry, 1);
    EXPECT_EQ(HubSelectSub->frame, 8220) << "the second door";
    Converted = 0;
    hold(0, 1);
    EXPECT_EQ(HubSelectSub->frame, 0x2012) << "the USA frame again";
}

} // namespace hubtest
