// The mallet mode's round: the set-up of level 29 by game kind, the stages and the stool
// master's pacing, the special stools, and the computer players' skill.
#include <string>

#include "bonk_fixture.h"
#include "../../door_kinds.h"
#include "game/camera/camera.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/hero.h"
#include "game/shell/gameinfo.h"

namespace bonktest {

using BonkRound = BonkLevel;

TEST_F(BonkRound, InitSetsTheFloorClockViewAndSlots)
{
    InitialiseBONK();
    EXPECT_EQ(World_floor_level, -16);
    EXPECT_EQ(Clock_Time >> 8, 0x130u); // m:ss above the fields byte
    EXPECT_EQ(Clock_flags & 0x81D0, 0x81D0);
    EXPECT_EQ(MainCamera.position.x, 96);
    EXPECT_EQ(MainCamera.position.y, 32);
    EXPECT_EQ(MainCamera.position.z, -1632);
    EXPECT_EQ(MainCamera.distance, 3736);
    EXPECT_EQ(MainCamera.rs.angles.x, 402);
    EXPECT_EQ(MainCamera.rs.angles.y, 0);
    EXPECT_EQ(MainCamera.rs.angles.z, 0);
    EXPECT_EQ(MainCamera.projection, 512);
    EXPECT_EQ(BonkEntryCur, 0);
    EXPECT_EQ(BonkCrateCount, 0);
    EXPECT_EQ(BonkRoundState, 0);
    EXPECT_EQ(BonkRoundTimer, 600);
    EXPECT_EQ(BonkCrateTimer, 0);
    EXPECT_EQ(BonkCrateDelay, 450);
    for (const BonkEntry &e : BonkEntries) {
        EXPECT_EQ(e.kind, 256);
        EXPECT_EQ(e.object, nullptr);
    }
    // Two crates, in slots 0 and 1, rising after 30 and 120 frames; the third slot stays empty.
    EXPECT_EQ(BonkEntCur, 2);
    for (int s = 0; s < 3; s++)
        EXPECT_EQ(BonkEnts[s].kind, 512);
    ASSERT_NE(BonkEnts[0].object, nullptr);
    ASSERT_NE(BonkEnts[1].object, nullptr);
    EXPECT_EQ(BonkEnts[2].object, nullptr);
    EXPECT_EQ(bonk_countdown(BonkEnts[0].object), 30);
    EXPECT_EQ(bonk_countdown(BonkEnts[1].object), 120);
    for (const BonkSlot &s : BonkSlots) {
        EXPECT_EQ(s.powerup, BONK_POWERUP_NONE);
        EXPECT_EQ(s.target, nullptr);
    }
}

TEST_F(BonkRound, RelicScoresStartByPlayerAndTeams)
{
    struct Case {
        uint16_t kind;
        uint32_t teams;
        int16_t human, computer; // start scores
    } cases[] = {
        {door::RELIC, 0, 80, 60},
        {door::RELIC, 1, 90, 60},
        {door::PLATINUM, 0, 80, 60},
        {door::GEM, 0, 0, 0}, // the gem challenge counts up from the engine's 0
        {0x80, 0, 0, 0}, // the crystal challenge leaves the engine's 0
        {0x00, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " teams " + std::to_string(c.teams));
        GameInfoState.GameKind = c.kind;
        GameInfoState.Teams = c.teams;
        const uint8_t cpu[4] = {0, 1, 0, 1};
        for (int h = 0; h < 4; h++) {
            GameInfoState.CpuPlayers[h] = cpu[h];
            Heroes[h].score = 0;
            Heroes[h].shown_score = 0;
        }
        empty();
        InitialiseBONK();
        for (int h = 0; h < 4; h++) {
            const int16_t want = cpu[h] ? c.computer : c.human;
            EXPECT_EQ(Heroes[h].score, want) << "hero " << h;
            EXPECT_EQ(Heroes[h].shown_score, want) << "hero " << h;
        }
    }
}

// Stage s lasts 30 EntryCount[s] + 1 frames: 451, 451, 391, 301, then to the end.
TEST_F(BonkRound, StagesBeginOnTheirFrames)
{
    empty();
    InitialiseBONK();
    empty();
    struct Mark {
        int frame, stage;
    } marks[] = {{1, 0}, {450, 0}, {451, 1}, {901, 1}, {902, 2}, {1292, 2}, {1293, 3}, {1593, 3}, {1594, 4}, {2700, 4}};
    int frame = 0;
    for (const Mark &m : marks) {
        // Keep the stools from filling up: only the stage's pacing is looked at here.
        for (; frame < m.frame; frame++) {
            BonkCrateMaster();
            BonkEntryCur = 9;
        }
        EXPECT_EQ(BonkCrateTimer, m.stage) << "after " << m.frame << " frames";
    }
}

// Stage 0 allows six stools, 20 frames apart: made on frames 1, 21, 41, 61, 81 and 101, in
// slots 0..5, each with its countdown 5 slot + 0..9.
TEST_F(BonkRound, StoolsComeTwentyFramesApartUpToTheStagesCount)
{
    empty();
    InitialiseBONK();
    empty();
    struct Mark {
        int frame, stools;
    } marks[] = {{1, 1}, {20, 1}, {21, 2}, {41, 3}, {61, 4}, {81, 5}, {100, 5}, {101, 6}, {300, 6}};
    int frame = 0;
    for (const Mark &m : marks) {
        for (; frame < m.frame; frame++)
            BonkCrateMaster();
        EXPECT_EQ(BonkEntryCur, m.stools) << "after " << m.frame << " frames";
    }
    for (int s = 0; s < 6; s++) {
        ASSERT_NE(BonkEntries[s].object, nullptr) << "slot " << s;
        EXPECT_EQ(bonk_number(BonkEntries[s].object), s);
        EXPECT_GE(bonk_countdown(BonkEntries[s].object), 5 * s);
        EXPECT_LE(bonk_countdown(BonkEntries[s].object), 5 * s + 9);
        EXPECT_EQ(BonkEntries[s].object->first_engine->position.y, -16 - 8192);
    }
    for (int s = 6; s < 10; s++)
        EXPECT_EQ(BonkEntries[s].object, nullptr) << "slot " << s;
}

// A retired stool (state 1) is killed by the next master step and its slot freed.
TEST_F(BonkRound, RetiredStoolsAreKilledAndFreed)
{
    empty();
    NasObject *a = stool(0, 3), *b = stool(1, 3);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    bonk_state(a) = BONK_RETIRED;
    BonkCrateCount = 5; // no new stool this frame
    BonkCrateMaster();
    EXPECT_EQ(BonkEntries[0].object, nullptr);
    EXPECT_EQ(BonkEntries[1].object, b);
    EXPECT_EQ(a->status & NAS_ALIVE, 0u);
}

// The special timer: 600 frames, then 600, 600, 450 after each special; it stops after the
// fourth, so no fifth special is ever made.
TEST_F(BonkRound, FourSpecialStoolsAtMost)
{
    empty();
    InitialiseBONK();
    empty();
    const int want_timer[5] = {600, 600, 600, 450, 300};
    for (int made = 0; made < 4; made++) {
        EXPECT_EQ(BonkRoundTimer, want_timer[made]);
        const int wait = BonkRoundTimer;
        for (int i = 0; i < wait; i++) {
            BonkCrateCount = 5;
            BonkCrateMaster();
        }
        ASSERT_EQ(BonkRoundTimer, 0);
        NasObject *o = stool(0, 3);
        ASSERT_NE(o, nullptr);
        place(o, BONK_PLACE); // placed: special
        ASSERT_EQ(bonk_state(o), BONK_BELOW) << "no free place found";
        EXPECT_TRUE(bonk_stool_special(o));
        EXPECT_EQ(BonkRoundState, made + 1);
        KillNAS(o);
        BonkEntries[0].object = nullptr;
    }
    EXPECT_EQ(BonkRoundTimer, 300);
    for (int i = 0; i < 400; i++) {
        BonkCrateCount = 5;
        BonkCrateMaster();
    }
    EXPECT_EQ(BonkRoundTimer, 300) << "the timer stops after the fourth special";
}

TEST_F(BonkRound, SkillIsTheLastComputerHeros)
{
    struct Case {
        uint8_t cpu[4];
        int16_t skill[4];
        int32_t want;
    } cases[] = {
        {{0, 0, 0, 0}, {5, 6, 7, 8}, 16},
        {{1, 0, 1, 0}, {5, 6, 7, 8}, 7},
        {{0, 1, 0, 0}, {5, 30, 7, 8}, 30},
        {{1, 1, 1, 1}, {5, 6, 7, 20}, 20},
    };
    for (const Case &c : cases) {
        for (int h = 0; h < 4; h++) {
            GameInfoState.CpuPlayers[h] = c.cpu[h];
            AiPlayerSkill[h][0] = c.skill[h];
        }
        BonkSetSkill();
        EXPECT_EQ(BonkSkill, c.want);
    }
}

} // namespace bonktest
