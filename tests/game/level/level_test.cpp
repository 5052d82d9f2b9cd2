// The level framework: the order of a running step and the late pass's rules, the
// missing-controller rows, and the computer opponents of the next level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/front/pause/pause.h"
#include "game/level/level.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "level_fixture.h"

namespace {

// Runs the level framework on a small object pool and watches it through a log of names. Object
// updates and the mode's hook push their own names here, and the CallTrace hook adds selected
// engine calls, so one vector shows the order of a whole step. Killed and Made let the hooks
// change the object list in the middle of a step. The later tests leave the log aside and run
// CheckControllers and PickCpuHeroes over tables of cases.
std::vector<std::string> Steps;
NasObject *Killed;    // killed by the heroes' step
NasObject *Made;      // made during the late pass
int MadeRuns;

// Logs just these five names, so other traced calls can't upset the exact comparisons.
// UpdatePauseSlide and UpdateOutMessage appear in no expected list: if either ran in a normal
// step, the comparison would fail.
void record(const char *name)
{
    std::string n = name;
    if (n == "ProcessHeroes" || n == "Draw_Clock" || n == "UpdatePanel" || n == "UpdatePauseSlide" ||
        n == "UpdateOutMessage")
        Steps.push_back(n);
    // The heroes' step lies between the two passes, so the object dies after it was queued and
    // before its late update. A test that runs another step has to clear Killed first, or the same
    // object would be killed again.
    if (n == "ProcessHeroes" && Killed)
        KillNAS(Killed);
}

void update_a(NasObject *) { Steps.push_back("A"); }
void update_b(NasObject *) { Steps.push_back("B"); }
void update_made(NasObject *) { MadeRuns++; }
// Runs in both passes; in the late one it makes an object with both flags.
void update_maker(NasObject *)
{
    Steps.push_back("maker");
    // Made doubles as a once-only guard: the test's second step makes no further object, so
    // MadeRuns counts the two passes of a single one.
    if (GlobalNAStatus == 2 && !Made) {
        Made = CreateNAS(0, 0, 0, 0x103, 0);
        Made->flags = NAS_UPDATE | NAS_LATE;
    }
}

// The number of rows is passed by hand in SetUp, so a new row needs that 5 raised as well.
const AstEntry Table[] = {{}, {0x101, NullProc, update_a}, {0x102, NullProc, update_b}, {0x103, NullProc, update_made},
                          {0x104, NullProc, update_maker}};

void mode_update() { Steps.push_back("Update"); }

struct Level : testing::Test {
    void SetUp() override
    {
        // Slots 4 to 15 of the 16 are free, which leaves room for twelve objects. A failure ends
        // SetUp here, before the globals below are touched.
        ASSERT_NO_FATAL_FAILURE(lay_small_level({1 << 20, 1 << 20, 16, 4096, 4, 16, Table, 5}));
        LevelSpecs = {};
        LevelSpecs.Update = mode_update;
        ResetGameState();
        Steps.clear();
        Killed = Made = nullptr;
        MadeRuns = 0;
        PadCount = 4;
        for (Pad &pad : Pads)
            pad.status = PAD_CONNECTED;
        // Set last, so that calls traced during the set-up don't reach the log.
        CallTrace = record;
    }
    // The hook is global and would go on writing to this log in tests that run later.
    void TearDown() override { CallTrace = nullptr; }
    // Replaces whatever flags creation gave the object. Null means that none could be made, which
    // callers check.
    static NasObject *make(uint32_t type, uint16_t flags)
    {
        NasObject *o = CreateNAS(0, 0, 0, type, 0);
        if (o)
            o->flags = flags;
        return o;
    }
};

TEST_F(Level, StepRunsModeObjectsHeroesLatePassPanelInOrder)
{
    ASSERT_NE(make(0x101, NAS_UPDATE | NAS_LATE), nullptr);
    ASSERT_NE(make(0x102, NAS_UPDATE), nullptr);
    UpdateLevel();
    // A has both flags and so appears on either side of ProcessHeroes; B has only the first and
    // appears once.
    EXPECT_EQ(Steps, (std::vector<std::string>{"Update", "A", "B", "ProcessHeroes", "A", "Draw_Clock", "UpdatePanel"}));
}

TEST_F(Level, LatePassSkipsTheKilledAndWaitsForTheNewlyMade)
{
    // Without NAS_UPDATE it has no turn in the first pass, so a single B in the log would mean
    // that the late pass ran a dead object.
    Killed = make(0x102, NAS_LATE); // queued, then killed by the heroes' step
    ASSERT_NE(Killed, nullptr);
    ASSERT_NE(make(0x104, NAS_UPDATE | NAS_LATE), nullptr);
    UpdateLevel();
    EXPECT_EQ(Steps, (std::vector<std::string>{"Update", "maker", "ProcessHeroes", "maker", "Draw_Clock",
                                               "UpdatePanel"}))
        << "the killed object's late update must not run";
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(MadeRuns, 0) << "an object made in the late pass is not in this step's list";
    Killed = nullptr;
    UpdateLevel();
    EXPECT_EQ(MadeRuns, 2) << "next step: both passes";
}

TEST_F(Level, FlagsReadBeforeTheUpdateDecideBothPasses)
{
    NasObject *o = make(0x101, NAS_UPDATE);
    ASSERT_NE(o, nullptr);
    // The update gives the object the late flag: too late for this step.
    static NasObject *target;
    // A lambda that captures nothing can still reach a static, which lets it serve as a plain
    // update function.
    target = o;
    o->update = [](NasObject *self) {
        Steps.push_back("A");
        target->flags |= NAS_LATE;
        (void)self;
    };
    UpdateLevel();
    EXPECT_EQ(Steps, (std::vector<std::string>{"Update", "A", "ProcessHeroes", "Draw_Clock", "UpdatePanel"}));
}

TEST_F(Level, MissingControllersShowTheirRows)
{
    // With two players or fewer the text for missing pad i is 26 + i, so pad 1 gives 27. With more
    // it is 28 + i: mask 0xB lacks bit 2, which gives 30. Text 32 closes the list in all five
    // cases, even when no pad is missing.
    struct Case {
        const char *what;
        int16_t level;
        uint8_t players;
        int32_t pads;
        uint32_t connected; // bit per pad
        std::vector<int16_t> texts;
        uint32_t pause;
    } cases[] = {
        {"two players, two pads, pad 1 out", 5, 2, 2, 0x1, {27, 32}, 0x4001},
        {"three players, one pad counted", 5, 3, 1, 0x1, {28, 29, 30, 32}, 0x4001},
        {"four players, pad 2 out of four", 5, 4, 4, 0xB, {30, 32}, 0x4001},
        {"all there", 5, 2, 4, 0xF, {32}, 0},
        {"in the hub", 33, 1, 2, 0x0, {26, 32}, 0x4009},
    };
    for (const Case &c : cases) {
        ResetGameState();
        GameInfoState.LevelNumber = c.level;
        GameInfoState.PlayerCount = c.players;
        PadCount = c.pads;
        for (int i = 0; i < 8; i++)
            Pads[i].status = ((c.connected >> i) & 1) ? (uint32_t)PAD_CONNECTED : 0u;
        // Any value but 0 would do; it lets the check below see that a pause sets it to 0.
        PausePad = 3;
        CheckControllers();
        std::vector<int16_t> texts;
        // The lines in use are the leading rows of kind 5; the first other kind ends them.
        for (int r = 0; r < PAD_SCREEN_ROWS && PausePadScreen.rows[r].kind == 5; r++)
            texts.push_back(PausePadScreen.rows[r].text);
        EXPECT_EQ(texts, c.texts) << c.what;
        EXPECT_EQ(GameInfoState.PauseBits, c.pause) << c.what;
        // One line needs 114 and each further one 18: four texts make 114 + 3 x 18 = 168.
        const int16_t height = (int16_t)(114 + 18 * (c.texts.size() - 1));
        EXPECT_EQ(PausePadScreen.height[0], height) << c.what;
        EXPECT_EQ(PausePadScreen.height[1], height) << c.what;
        if (c.pause) {
            EXPECT_EQ(PausePad, 0) << c.what;
        }
    }
}

TEST_F(Level, MissingControllersNeverPauseTitlesCreditsOrDemos)
{
    PadCount = 0;
    for (Pad &pad : Pads)
        pad.status = 0;
    // No pad is connected, and each round sets just one of the three exceptions, so each must hold
    // off the pause by itself.
    for (int which = 0; which < 3; which++) {
        ResetGameState();
        GameInfoState.LevelNumber = which == 0 ? 40 : 5;
        GameInfoState.CreditsRunning = which == 1;
        GameInfoState.DemoPlaying = which == 2;
        CheckControllers();
        EXPECT_EQ(GameInfoState.PauseBits, 0u) << "case " << which;
    }
}

TEST_F(Level, ComputerOpponentsOfTheNextLevel)
{
    // Entry 0 is the player's and stays in every case, and the four results always differ from one
    // another. In the team case entry 1 stays too: 6 is then taken, so the last two become 7 and 1
    // where the case without teams gives 7, 6 and 1.
    struct Case {
        const char *what;
        int32_t next;
        uint32_t teams;
        uint8_t before[4];
        uint8_t after[4];
    } cases[] = {
        {"crate, no teams, player 1 on 4", 0, 0, {4, 1, 1, 1}, {4, 7, 6, 1}},
        {"crate, teams: the partner stays", 1, 1, {4, 6, 2, 2}, {4, 6, 7, 1}},
        {"race, player 1 on 8", 23, 0, {8, 2, 2, 2}, {8, 6, 7, 5}},
        {"ring", 27, 0, {1, 2, 2, 2}, {1, 3, 4, 2}},
        {"first boss: unchanged", 4, 0, {4, 1, 2, 3}, {4, 1, 2, 3}},
        {"titles: unchanged", 40, 0, {4, 1, 2, 3}, {4, 1, 2, 3}},
    };
    for (const Case &c : cases) {
        ResetGameState();
        NextGameMode = c.next;
        GameInfoState.Teams = c.teams;
        for (int i = 0; i < 4; i++)
            GameInfoState.LevelHeroes[i] = c.before[i];
        PickCpuHeroes();
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(GameInfoState.LevelHeroes[i], c.after[i]) << c.what << ", entry " << i;
    }
}

} // namespace
