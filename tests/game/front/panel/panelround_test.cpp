// A round of the test mode's level through the panel: the start countdown's pictures and
// sounds, the clock run down to its end with its pings, the heroes' winner rule deciding on
// time, and the round result counting the winner's cup and asking for the replay, each at the
// step it is due, through the game state and what the HUD hands the drawing interface.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/front/panel/panel.h"
#include "game/level/labels.h"
#include "game/front/hud.h"
#include "game/load/dbase.h"
#include "game/text/systext.h"
#include "render/layer/view.h"
#include "game/hero/hero_fixture.h"

namespace {

using namespace herotest;

int32_t Counted = 0; // steps the pause menu let run, from the level's start
int32_t Ran = 0;     // the pause menu let the level's update run in this step
std::vector<std::pair<int32_t, int32_t>> Sounds; // {step, sound}

// A sound belongs to the step under way (the countdown's come from the pause menu, before the
// level's update; the clock's from within it).
void watch(const char *name)
{
    const std::string n = name;
    if (n == "UpdateLevel")
        Ran = 1;
    else if (n == "PlaySfx")
        Sounds.push_back({Counted + 1, SfxLastAsked});
}

struct PanelRound : LevelLoadFixture {
    HeroAction kept[HERO_ACTION_ROWS];
    TextureSet kept_set = {};
    TextureRecord images[64] = {};
    void SetUp() override
    {
        LevelLoadFixture::SetUp();
        settings_defaults();
        std::memcpy(kept, HeroActionTable, sizeof kept);
        FinishedAt = -1;
        SetRandomSeed(0x1234, 0x5678);
        GameInfoState.LevelNumber = TestLevel;
        GameInfoState.GameKind = 1; // a battle
        GameInfoState.ChallengeShown[TestLevel] = 0x10; // its intro pages already seen
        Counted = Ran = 0;
        Sounds.clear();
        CallTrace = watch;
        ProcessControl.next = &LevelLoadProcess;
        for (int i = 0; i < 600 && ProcessControl.current != &RetryProcess; i++)
            tick();
        ASSERT_EQ(ProcessControl.current, &RetryProcess) << "the test level never started";
        HeroActionTable[HERO_ACT_CRATE_WINNER] = {test_winner, test_winner_frame};
        HeroHooks.PostMoveHero = test_result_switch;
        kept_set = HeroModelBank[PanelModelEntry].textures;
        HeroModelBank[PanelModelEntry].textures.textures = images;
        HeroModelBank[PanelModelEntry].textures.texture_count = 64;
        ScreenRect = &vmode_512_ntsc;
    }
    void TearDown() override
    {
        image_quads_keep(0);
        HeroModelBank[PanelModelEntry].textures = kept_set;
        std::memcpy(HeroActionTable, kept, sizeof kept);
        std::memset((void *)Heroes, 0, sizeof Heroes);
        LevelLoadFixture::TearDown();
    }
    // One game step; counted when the pause menu let the level run.
    static void tick()
    {
        Ran = 0;
        step();
        Counted += Ran;
    }
    // Runs to the given counted step.
    static void run_to(int32_t n)
    {
        for (int i = 0; i < 2000 && Counted < n; i++)
            tick();
    }
    // The clock's digits the HUD draws: texture numbers in drawing order.
    std::vector<int32_t> clock_quads()
    {
        image_quads_keep(1);
        DrawLevelHud();
        std::vector<int32_t> out;
        for (int32_t i = 0; i < ImageQuadCount && i < ImageQuadRoom; i++)
            if ((ImageQuads[i].xy >> 16) == (uint32_t)PanelClock.y)
                out.push_back((int32_t)(ImageQuads[i].image - images));
        image_quads_keep(0);
        return out;
    }
    static std::vector<int32_t> sounds_at(int32_t from, int32_t to)
    {
        std::vector<int32_t> out;
        for (auto [at, s] : Sounds)
            if (at >= from && at <= to)
                out.push_back(s);
        return out;
    }
};

TEST_F(PanelRound, CountdownClockAndResultAtTheirSteps)
{
    EXPECT_EQ(PanelCtrl & (PANEL_SHOWN | PANEL_ICONS | PANEL_HEALTH | PANEL_TANK),
              PANEL_SHOWN | PANEL_ICONS | PANEL_HEALTH | PANEL_TANK)
        << "a tank arena: icons, health bars and weapon icons";
    ASSERT_EQ(PanelCountdown, &PanelTab[4]);
    // The mode's clock: 0:06, down, pings, ends at zero.
    Init_Clock(320, 40, 0);
    Set_Clock(0x06, 0x81C0);
    EXPECT_EQ(Clock_XYZ.x, 312);
    Heroes[2].health = 20;
    for (int h : {0, 1, 3})
        Heroes[h].health = 10;

    // The countdown: a picture every 28 counted steps from step 29, each with its sound.
    struct Pic {
        int32_t step;
        uint16_t frame;
        int32_t sound;
    };
    for (const Pic &p : {Pic{29, 0x2004, 422}, Pic{57, 0x2003, 421}, Pic{85, 0x2002, 420}, Pic{113, 0x2005, 423}}) {
        run_to(p.step - 1);
        EXPECT_FALSE(counter_sub.flags & SUB_VISIBLE) << "hidden before step " << p.step;
        run_to(p.step);
        EXPECT_TRUE(counter_sub.flags & SUB_VISIBLE) << "shown at step " << p.step;
        EXPECT_EQ(counter_sub.frame, p.frame) << "at step " << p.step;
        EXPECT_EQ(counter_sub.rs.scale.x, 4096) << "put up at full size, step " << p.step;
        EXPECT_EQ(sounds_at(p.step, p.step), std::vector<int32_t>{p.sound}) << "at step " << p.step;
        run_to(p.step + 4); // three held steps, then size 25 and then 24 shrinks it
        EXPECT_EQ(counter_sub.rs.scale.x, 24 * 4096 / 25) << "shrinking after step " << p.step;
    }
    EXPECT_EQ(GameInfoState.PauseBits & 0x4000000, 0u) << "the round runs from the start picture";
    run_to(139);
    EXPECT_EQ(GameInfoState.ExitFlags & 0x1000, 0x1000) << "the countdown still runs at step 139";
    EXPECT_EQ(Clock_Time, 0x0600u) << "the clock waits for the countdown";
    run_to(140);
    EXPECT_EQ(GameInfoState.ExitFlags & 0x1000, 0) << "the countdown ends at step 140";
    EXPECT_FALSE(counter_sub.flags & SUB_VISIBLE);
    EXPECT_EQ(Clock_Time, 0x0558u) << "its first count borrows a second";
    // The digits the HUD draws trail the count by one step: 0:06 (units 6, tens 0, minutes 0).
    EXPECT_EQ(clock_quads(), (std::vector<int32_t>{0x13, 9 + 6, 9 + 0, 9 + 0})) << "colon, 6, 0, 0";

    // Pings at each new second below 6, then the time-up sound and the winner rule.
    run_to(292);
    std::vector<int32_t> pings;
    for (auto [at, s] : Sounds)
        if (s == 411 || s == 412)
            pings.push_back(at * 1000 + s);
    EXPECT_EQ(pings, (std::vector<int32_t>{141411, 171411, 201411, 231411, 261411, 291412}));
    EXPECT_EQ(Clock_Time, 0u);
    EXPECT_EQ(Clock_flags, CLOCK_DRAWN) << "scores counted: stopped at once";
    EXPECT_EQ(GameInfoState.Winner, Heroes[2].character) << "the healthiest hero wins on time";
    EXPECT_EQ(GameInfoState.ExitFlags & 0x800, 0x800);
    EXPECT_EQ(clock_quads(), (std::vector<int32_t>{0x13, 9, 9, 9})) << "0:00 on the panel";

    // The winner's victory ends the round (exit flag 1): the result counts its cup at once.
    int32_t leader = -1;
    for (int h = 3; h >= 0 && leader < 0; h--)
        if (Heroes[h].character == GameInfoState.Winner)
            leader = h;
    for (int i = 0; i < 600 && !(GameInfoState.ExitFlags & 1); i++)
        tick();
    ASSERT_TRUE(GameInfoState.ExitFlags & 1) << "the round never finished";
    const int32_t done = Counted;
    EXPECT_EQ(CupMode, 1);
    EXPECT_EQ(CupWinner, leader);
    EXPECT_EQ(GameInfoState.HandicapSteps[leader], 1) << "one cup of this match";
    EXPECT_EQ(sounds_at(done, done).back(), 413) << "the winner's labels";
    EXPECT_TRUE(GameInfoState.PauseBits & 0x4000000) << "the round no longer runs";
    run_to(done + 2);
    EXPECT_EQ(CupMode, 3);
    run_to(done + 92);
    EXPECT_EQ(CupMode, 13) << "one cup of three: the round is played again";
    EXPECT_EQ(GameInfoState.SkillTweakHero, leader) << "the best hero of the match";
    run_to(done + 121);
    EXPECT_EQ(GameInfoState.ExitFlags & 0x8200, 0) << "still waiting at +121";
    run_to(done + 122);
    EXPECT_EQ(GameInfoState.ExitFlags & 0x8202, 0x8202) << "leave and replay at +122";
    EXPECT_TRUE(GameInfoState.PauseBits & 0x10);
}

} // namespace
