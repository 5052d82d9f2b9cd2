// Achievements from the game's side, through the client to a pretend host: a scripted
// adventure whose awards come step by step, each achievement told once and in index order;
// the casual reasons; a restart and a loaded save telling again; save states ending it all;
// the counts and the presence texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/gameinfo.h"
#include "pc/host/host_socket_fixture.h"
#include "pc/achievements/ach_client.h"
#include "pc/achievements/achievements.h"
#include "pc/host/platform.h"
#include "platform/settings.h"

namespace {

using Lines = std::vector<std::string>;

struct Achievements : testing::Test {
    HostSocket host;
    void SetUp() override
    {
        settings_defaults();
        ResetGameState();
        GameInfoState.LevelNumber = 40;
        GameInfoState.CheatFlags = 0x80000000u;
        Replaying = 0;
        Epoch++; // a game of its own: nothing told yet
        ASSERT_TRUE(host.listen_here());
        ASSERT_EQ(achievements_start(), 1);
        ASSERT_TRUE(host.accept_client());
        host.lines(); // the greeting
    }
    void TearDown() override
    {
        rl_ach_shutdown();
        host.stop();
    }
    // One step; what the host heard of it other than the presence.
    Lines step()
    {
        achievements_step();
        Lines heard, all = host.lines(60);
        for (const std::string &l : all)
            if (l.find(R"("t":"presence")") == std::string::npos)
                heard.push_back(l);
        return heard;
    }
    static std::string event(const char *id)
    {
        return std::string(R"({"t":"event","name":")") + id + "\"";
    }
    // The events' names in order.
    static Lines names(const Lines &heard)
    {
        Lines out;
        for (const std::string &l : heard) {
            const std::string head = R"({"t":"event","name":")";
            if (l.compare(0, head.size(), head) == 0)
                out.push_back(l.substr(head.size(), l.find('"', head.size()) - head.size()));
            else
                out.push_back(l);
        }
        return out;
    }
};

TEST_F(Achievements, ScriptedAdventureTellsEachAwardOnceInIndexOrder)
{
    GameInfo &g = GameInfoState;
    EXPECT_EQ(names(step()), Lines{}) << "a fresh game has earned nothing";

    g.Trophies[0] = 1; // level 0 won
    EXPECT_EQ(names(step()), (Lines{"first_trophy", "trophy_jungle_plom"}));
    EXPECT_EQ(names(step()), Lines{}) << "told once";

    g.Relics[5] = 2; // a platinum relic is a gold relic too
    EXPECT_EQ(names(step()), (Lines{"first_gold_relic", "first_platinum_relic"}));

    // Warp room 4: the boss of level 31 and the trophies of its seven levels.
    g.BossesBeaten[31] = 1;
    EXPECT_EQ(names(step()), (Lines{"beat_nebrin_ride"}));
    for (int l : {3, 17, 13, 21, 7, 24})
        g.Trophies[l] = 1;
    EXPECT_EQ(names(step()), (Lines{"trophy_drain_plom", "trophy_jungle_fox", "trophy_pogo_padlock",
                                    "trophy_sky_balls", "trophy_manic_panic", "trophy_toxic_dash"}))
        << "not yet the room: level 27 is missing";
    g.Trophies[27] = 1;
    EXPECT_EQ(names(step()), (Lines{"trophy_ring_ding", "clear_warp_room_4"}));
    // The secret room needs no boss, only its six trophies (5 has its relic, not its trophy).
    for (int l : {5, 25, 26, 28, 29, 30})
        g.Trophies[l] = 1;
    EXPECT_EQ(names(step()), (Lines{"trophies_10", "trophy_swamp_fox", "trophy_splash_dash", "trophy_vornas_dash",
                                    "trophy_dragon_drop", "trophy_mallet_mash", "trophy_keg_kaboom",
                                    "clear_secret_warp_room"}));
    EXPECT_EQ(names(step()), Lines{});

    // A restart: everything still met is told again, once.
    Epoch++;
    Lines again = names(step());
    EXPECT_EQ(again.size(), 1u + 1 + 2 + 1 + 14 + 2) << "first_trophy, trophies_10, two relics, the boss, 14 "
                                                        "trophies, two rooms";
    EXPECT_EQ(names(step()), Lines{});
    Epoch--;

    // A loaded save: the host hears of it, and is told again.
    achievements_loaded();
    Lines loaded = host.lines(60);
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded[0].compare(0, 22, R"({"t":"save_loaded","fr)"), 0) << loaded[0];
    EXPECT_EQ(names(step()).size(), again.size());
}

TEST_F(Achievements, CasualReasonsAndSaveStates)
{
    settings()->cheat_menu = 1;
    GameInfoState.CheatFlags = 0x80010000u; // as the step sets it with the menu allowed
    EXPECT_EQ(step(), (Lines{R"({"t":"casual","reason":"cheats"})"}));
    EXPECT_EQ(step(), Lines{}) << "sent once";
    GameInfoState.Trophies[0] = 1;
    EXPECT_EQ(names(step()), (Lines{"first_trophy", "trophy_jungle_plom"})) << "still told in casual play";
    Epoch++; // after a restart the reason still holds: sent again
    Lines restarted = step();
    ASSERT_FALSE(restarted.empty());
    EXPECT_EQ(restarted[0], R"({"t":"casual","reason":"cheats"})");

    settings()->cheat_menu = 0;
    Epoch++;
    Replaying = 1;
    restarted = step();
    ASSERT_FALSE(restarted.empty());
    EXPECT_EQ(restarted[0], R"({"t":"casual","reason":"replay"})");
    Replaying = 0;

    // Save states on once: "save states" once, and nothing is told ever again.
    settings()->save_states = 1;
    testing::internal::CaptureStdout();
    Lines heard = step();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "achievements: none from now on, as save states have been on\n");
    EXPECT_EQ(heard, (Lines{R"({"t":"casual","reason":"save states"})"}));
    settings()->save_states = 0;
    Epoch++;
    GameInfoState.Gems[0] = 1;
    EXPECT_EQ(step(), Lines{}) << "nothing after save states, even after a restart";
}

TEST(AchievementCounting, CountsAndPresence)
{
    ResetGameState();
    GameInfo &g = GameInfoState;
    g.Trophies[0] = g.Gems[0] = g.Crystals[0] = 1;
    g.Relics[1] = 2;
    g.Trophies[4] = 1;     // a boss level: counted only in the completion
    g.BossesBeaten[4] = 1; // 8
    g.Trophies[32] = 1;
    AchievementCounts c;
    count(&c);
    EXPECT_EQ(c.trophies, 1);
    EXPECT_EQ(c.gems, 1);
    EXPECT_EQ(c.crystals, 1);
    EXPECT_EQ(c.relics, 1);
    EXPECT_EQ(c.platinum, 1);
    EXPECT_EQ(c.completion, 3 + 3 + 1 + 8 + 1) << "level 0, the platinum relic, level 4's trophy and boss, level 32";

    const struct {
        int16_t level;
        uint16_t kind;
        const char *text;
    } cases[] = {
        {0, 1, "Battle: Jungle Plom"},   {11, 2, "Battle: Pogo-A-Gogo"},   {16, 1, "Battle: D.Izadaro"},
        {33, 4, "Adventure: Warp Room 1, 16%"}, {26, 1, "Battle: Vorna's Dash"}, {40, 4, "In the menus"},
        {41, 1, "In the menus"},         {42, 1, "In the menus"},          {45, 1, "In the menus"},
        {-1, 1, "In the menus"},
    };
    for (const auto &k : cases) {
        g.LevelNumber = k.level;
        g.GameKind = k.kind;
        char text[128];
        presence_text(&c, text, sizeof text);
        EXPECT_STREQ(text, k.text) << "level " << k.level;
    }
}

} // namespace
