// The ring mode's set-up: its level hooks, its pre-load record and level records, the drop
// points, the turning of the floor and the dropper's first clocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/modes/ring/spin.h"
#include "game/modes/shared/crate.h"
#include "game/shell/gameinfo.h"
#include "render/layer/prims.h"

namespace {

TEST(SpinSetUp, InstallsTheLevelHooks)
{
    std::memset(&LevelSpecs, 0xAB, sizeof LevelSpecs);
    LevelSpecs.Quit = nullptr;
    LevelSpecs.Triggers = nullptr;
    LevelSpecs.GetContour = nullptr;
    LevelSpecs.FinishRound = nullptr;
    SPINSetUp();
    EXPECT_EQ(LevelSpecs.FirstInit, &InitialiseSPINFirst);
    EXPECT_EQ(LevelSpecs.Init, &InitialiseSPIN);
    EXPECT_EQ(LevelSpecs.ReInit, &InitialiseSPIN);
    EXPECT_EQ(LevelSpecs.Update, &UpdateSPIN);
    EXPECT_EQ(LevelSpecs.FirstTriggers, &FirstTriggersSPIN);
    EXPECT_EQ(LevelSpecs.Spare7, nullptr);
    EXPECT_EQ(LevelSpecs.Spare8, nullptr);
    std::memset(&LevelSpecs, 0, sizeof LevelSpecs);
}

// The arena asks the drawing layer for 200 primitive sets, 700 links and 512 nodes.
TEST(SpinSetUp, DrawingConfiguration)
{
    EXPECT_EQ(spin_shell_info.sets, 200);
    EXPECT_EQ(spin_shell_info.links, 700);
    EXPECT_EQ(spin_shell_info.nodes, 512);
}

TEST(SpinSetUp, PreLoadRecordAndLevelRecordsByVariant)
{
    const int16_t pre[] = {28, 23, 24, 25, -1};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(SPIN_PREMAP.preload[i], pre[i]) << "pre-load entry " << i;
    ASSERT_EQ(SPIN_PREMAP.level_record_count, 2);
    struct Case {
        int16_t word;
        int16_t further; // the first further entry, -1 none
    } cases[] = {{125, -1}, {126, 26}};
    for (int v = 0; v < 2; v++) {
        SCOPED_TRACE("variant " + std::to_string(v));
        const LevelRecordRow &r = SPIN_PREMAP.level_records[v];
        EXPECT_EQ(r.map_entry, cases[v].word);
        EXPECT_EQ(r.camera_mode, 7);
        ASSERT_NE(r.further, nullptr);
        EXPECT_EQ(r.further[0], cases[v].further);
        const char *anims[] = {"BREATHE", "MEDIUM", "HIT", "DIE", "JUMP", "ATTACK", "FLIP", "TAUNT_A"};
        for (int i = 0; i < 8; i++)
            EXPECT_STREQ(r.anim_names[i], anims[i]) << "animation " << i;
        EXPECT_EQ(r.anim_names[8], nullptr);
    }
}

TEST(SpinSetUp, FirstInitTablesByCharacter)
{
    SetDefaultHeroHooks();
    InitialiseSPINFirst();
    ASSERT_NE(HeroHooks.RunSpeeds, nullptr);
    ASSERT_NE(HeroHooks.JumpEnts, nullptr);
    for (int ch = 0; ch <= 8; ch++) {
        const int16_t run = ch ? 50 : 0, last = ch ? 55 : 0;
        EXPECT_EQ(HeroHooks.RunSpeeds[3 * ch], run) << "character " << ch;
        EXPECT_EQ(HeroHooks.RunSpeeds[3 * ch + 1], run) << "character " << ch;
        EXPECT_EQ(HeroHooks.RunSpeeds[3 * ch + 2], last) << "character " << ch;
        const uint16_t jump[3][4] = {{136, 136, 9, 11}, {128, 128, 6, 11}, {128, 128, 8, 13}};
        const int row = ch == 0 ? 0 : ch <= 4 ? 1 : 2;
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(HeroHooks.JumpEnts[4 * ch + i], jump[row][i]) << "character " << ch << " word " << i;
    }
    EXPECT_EQ(HeroHooks.ChooseWinner, &SpinChooseWinner);
    SetDefaultHeroHooks();
}

// The 64 drop points are the four rings of sixteen, shuffled among themselves: every point
// of radius 1280, 1600, 1920, 2240 at every sixteenth of a turn, once.
TEST(SpinDropPoints, ShuffleKeepsEveryPointOnce)
{
    for (uint32_t seed : {1u, 77u, 12345u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SetRandomSeed(seed, seed * 3 + 1);
        SpinShuffleDropPoints();
        std::vector<std::pair<int32_t, int32_t>> got, want;
        for (const SpinDropPoint &p : SpinDropPoints)
            got.push_back({p.radius, p.angle});
        for (int32_t r : {1280, 1600, 1920, 2240})
            for (int32_t k = 0; k < 16; k++)
                want.push_back({r, k * 256});
        int32_t moved = 0;
        for (int32_t i = 0; i < 64; i++)
            moved += got[i] != want[i];
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want);
        EXPECT_GT(moved, 32) << "300 swaps leave most points away from their first place";
    }
}

// The shuffle's draws come in the order a ring, a point, a second ring, a second point for each
// of the 300 swaps: with the seeds pinned, the order of the points is the one those draws give,
// and any other order of the four draws (or fewer swaps) gives another.
TEST(SpinDropPoints, ShuffleDrawsRingPointRingPoint)
{
    struct Order {
        const char *name;
        int32_t slot[4]; // where draws 1..4 go: 0 the first ring, 1 its point, 2 the second ring, 3 its point
        int32_t swaps;
        bool same;
    } orders[] = {
        {"ring, point, ring, point", {0, 1, 2, 3}, 300, true},
        {"ring, ring, point, point", {0, 2, 1, 3}, 300, false},
        {"point, ring, point, ring", {1, 0, 3, 2}, 300, false},
        {"299 swaps", {0, 1, 2, 3}, 299, false},
    };
    const int32_t radius[4] = {1280, 1600, 1920, 2240};
    for (const Order &o : orders) {
        SCOPED_TRACE(o.name);
        SpinDropPoint want[64];
        for (int32_t ring = 0; ring < 4; ring++)
            for (int32_t k = 0; k < 16; k++)
                want[ring * 16 + k] = {k * 256, radius[ring]};
        SetRandomSeed(0x1234, 0x5678);
        for (int32_t n = 0; n < o.swaps; n++) {
            int32_t v[4];
            for (int32_t d = 0; d < 4; d++)
                v[o.slot[d]] = Random(o.slot[d] & 1 ? 16 : 4);
            std::swap(want[v[0] * 16 + v[1]], want[v[2] * 16 + v[3]]);
        }
        SetRandomSeed(0x1234, 0x5678);
        SpinShuffleDropPoints();
        int32_t differ = 0;
        for (int32_t i = 0; i < 64; i++)
            differ += SpinDropPoints[i].angle != want[i].angle || SpinDropPoints[i].radius != want[i].radius;
        if (o.same)
            EXPECT_EQ(differ, 0) << "expected the draws' order, got " << differ << " points elsewhere";
        else
            EXPECT_GT(differ, 0) << "this order of draws gives the same points: the check can't tell them apart";
    }
    // The first points of that order with these seeds, worked out once.
    SetRandomSeed(0x1234, 0x5678);
    SpinShuffleDropPoints();
    const SpinDropPoint first[4] = {{3584, 1920}, {1792, 1600}, {2304, 2240}, {3072, 1920}};
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_EQ(SpinDropPoints[i].angle, first[i].angle) << "point " << i;
        EXPECT_EQ(SpinDropPoints[i].radius, first[i].radius) << "point " << i;
    }
}

// The floor speeds up one step a frame to 13 and turns by the sum: 1 + 2 + ... + 13 = 91
// after 13 frames, then 13 a frame; reversed, it slows through 0 to -13.
TEST(SpinTurn, SpeedsUpStepByStep)
{
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
    for (HeroSlot &h : Heroes)
        h.model_engine = nullptr;
    struct Case {
        int16_t speed_from;
        int16_t angle_from;
        int32_t frames;
        int16_t angle;
        int32_t turn;
    } cases[] = {
        {1, 0, 1, 1, 1},       {1, 0, 13, 13, 91},      {1, 0, 20, 13, 182},
        {-1, 13, 13, 0, 78},   {-1, 13, 26, -13, -13},  {-1, 0, 13, -13, -91},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed_from) + " frames " + std::to_string(c.frames));
        for (SubObject *&s : SpinArenaObjs)
            s = nullptr;
        for (SpinSlot &s : SpinSlots)
            s.sub = nullptr;
        SpinSpeed = c.speed_from;
        SpinAngle = c.angle_from;
        SpinTurn = 0;
        for (int32_t f = 0; f < c.frames; f++)
            SpinTurnArena();
        EXPECT_EQ(SpinAngle, c.angle);
        EXPECT_EQ(SpinTurn, c.turn);
    }
}

// Once the round is decided the floor slows to a stop: 13 frames from full speed, 12 + 11 +
// ... + 0 = 78 more.
TEST(SpinTurn, StopsOnceDecided)
{
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
    GameInfoState.ExitFlags = 0x800;
    SpinSpeed = 1;
    SpinAngle = 13;
    SpinTurn = 0;
    for (int32_t f = 0; f < 20; f++)
        SpinTurnArena();
    EXPECT_EQ(SpinSpeed, 0);
    EXPECT_EQ(SpinAngle, 0);
    EXPECT_EQ(SpinTurn, 78);
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
}

// The dropper's clocks: the hazard box at 300, the special balloon at 400, the first batch
// at 30; while a hazard box is live its clock waits, and a magnet hero stops it too.
TEST(SpinDropper, ClocksCountDownUnlessBlocked)
{
    struct Case {
        const char *name;
        uint16_t hazards, specials;
        int32_t magnet; // hero holding the magnet, -1 none
        int16_t drop_timer, drop_delay;
    } cases[] = {
        {"nothing live", 0, 0, -1, 290, 390},
        {"a hazard box live", 1, 0, -1, 300, 390},
        {"a special balloon live", 0, 1, -1, 290, 400},
        {"a magnet hero", 0, 0, 2, 300, 390},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(&GameInfoState, 0, sizeof GameInfoState);
        for (HeroSlot &h : Heroes)
            h.powerup = 0;
        if (c.magnet >= 0)
            Heroes[c.magnet].powerup = SPIN_MAGNET;
        SpinDropTimer = 300;
        SpinDropDelay = 400;
        SpinBigDrop = 30;
        SpinBalloonTimer = 0;
        for (int32_t f = 0; f < 10; f++) {
            for (uint16_t &n : CrateCounts)
                n = 0;
            CrateCounts[SPIN_HAZARD_KIND] = c.hazards;
            CrateCounts[SPIN_SPECIAL_KIND] = c.specials;
            SpinDropMaster();
        }
        EXPECT_EQ(SpinDropTimer, c.drop_timer);
        EXPECT_EQ(SpinDropDelay, c.drop_delay);
        EXPECT_EQ(SpinBigDrop, 20);
    }
    for (HeroSlot &h : Heroes)
        h.powerup = 0;
    for (uint16_t &n : CrateCounts)
        n = 0;
}

} // namespace
