// A round of the test mode's level played by four heroes through the whole hero step: their
// computer players' pads (written for the next pad read, as a mode's computer players do)
// walk, jump, fall and land them, and send them at each other with their attacks until the
// hits have knocked three out and the default winner rule names the fourth.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/objects/collide.h"
#include "game/shell/fingerprint.h"
#include "game/shell/shell.h"
#include "hero_fixture.h"

namespace {

using namespace herotest;

// What each hero's computer player does, by hero.
enum Plan : int32_t { PLAN_STILL, PLAN_WALK_RIGHT, PLAN_JUMP_ONCE, PLAN_FIGHT };
Plan Plans[4];
int32_t BotSteps[4]; // hero steps in which the bot ran, by hero

// The nearest other hero still standing (status below 0x0800), -1 none.
int32_t nearest(int32_t h, int64_t *distance2)
{
    const LongVector &p = Heroes[h].model_engine->position;
    int32_t best = -1;
    for (int32_t i = 0; i < 4; i++) {
        if (i == h || Heroes[i].status >= HERO_DROPPING)
            continue;
        const LongVector &q = Heroes[i].model_engine->position;
        const int64_t dx = q.x - p.x, dz = q.z - p.z, d2 = dx * dx + dz * dz;
        if (best < 0 || d2 < *distance2) {
            best = i;
            *distance2 = d2;
        }
    }
    return best;
}

// The d-pad bits that walk a hero from p toward q (the stick's eight directions).
int32_t toward(const LongVector &p, const LongVector &q)
{
    const int64_t dx = q.x - p.x, dz = q.z - p.z;
    int32_t bits = 0;
    if (2 * std::llabs(dx) > std::llabs(dz))
        bits |= (int32_t)(dx > 0 ? PAD_RIGHT : PAD_LEFT);
    if (2 * std::llabs(dz) > std::llabs(dx))
        bits |= (int32_t)(dz > 0 ? PAD_UP : PAD_DOWN);
    return bits;
}

void scripted_bot(int32_t h)
{
    BotSteps[h]++;
    int32_t bits = 0;
    switch (Plans[h]) {
    case PLAN_STILL:
        break;
    case PLAN_WALK_RIGHT:
        bits = BotSteps[h] <= 10 ? (int32_t)PAD_RIGHT : 0;
        break;
    case PLAN_JUMP_ONCE:
        bits = BotSteps[h] == 1 ? (int32_t)PAD_CROSS : 0;
        break;
    case PLAN_FIGHT: {
        int64_t d2 = 0;
        const int32_t v = nearest(h, &d2);
        if (v < 0)
            break;
        // Close enough for the attack box to meet the body: stand and attack (the direction
        // stays the last walked one, toward the victim); else walk up.
        if (d2 < 150 * 150)
            bits = (BotSteps[h] & 1) ? (int32_t)PAD_SQUARE : 0;
        else
            bits = toward(Heroes[h].model_engine->position, Heroes[v].model_engine->position);
        break;
    }
    }
    set_joypad(h, bits);
}

// The hit row: stunned for HitStun steps, then back to standing. Its enter function runs
// while the landed hit is still queued: it counts the attacker's hits.
int32_t HitsBy[4];
void hit_enter(int32_t h)
{
    const int32_t by = Heroes[h].hit_attacker;
    if (by >= 0 && by < 4)
        HitsBy[by]++;
    test_hit(h);
}
void hit_frame(int32_t h)
{
    if (Heroes[h].stun_timer == 0)
        SetHeroAction(h, HERO_ACT_IDLE);
}

struct HeroRound : HeroLevel {
    void SetUp() override
    {
        // Each round starts from a restart, as a test run of the program does.
        overlays_init();
        overlays_restart();
        HeroLevel::SetUp();
        GameInfoState.GameKind = 1; // a battle: every hit of class 1 takes 256
        HeroActionTable[HERO_ACT_CRATE_HIT] = {hit_enter, hit_frame};
        HeroHooks.HeroBot = scripted_bot;
        for (int32_t h = 0; h < 4; h++) {
            GameInfoState.CpuPlayers[h] = 1;
            Heroes[h].ai->drive = 1; // the pre-move step reads the pad without a pad connected
            // The body and attack boxes are the hero model's own: radius 100, 300 high.
            const CollisionBox *body = FindCollisionBox(Heroes[h].model_engine, COLBOX_BODY);
            const CollisionBox *reach = FindCollisionBox(Heroes[h].model_engine, 0x400);
            ASSERT_NE(body, nullptr) << "hero " << h << " has no body box";
            ASSERT_NE(reach, nullptr) << "hero " << h << " has no attack box";
            EXPECT_EQ(body->radius, 100) << "hero " << h;
            EXPECT_EQ(reach->top, -300) << "hero " << h;
            Plans[h] = PLAN_STILL;
            BotSteps[h] = 0;
            HitsBy[h] = 0;
        }
        place(0, -1000, 0);
        place(1, 1000, 0);
        place(2, 0, -1000);
        place(3, 0, 1000);
    }
    // One frame as the shell runs it: the pads read (the forced buttons of the computer
    // players among them), then the level's step.
    static void frame()
    {
        pads_update();
        step();
    }
    static void place(int32_t h, int32_t x, int32_t z)
    {
        EngineRecord *e = Heroes[h].model_engine;
        e->position = {x, World_floor_level, z};
        e->drawn = e->position;
    }
    static const LongVector &at(int32_t h) { return Heroes[h].model_engine->position; }
};

// Hero 0 walks right for ten frames and hero 1 jumps once; then all four fight it out.
TEST_F(HeroRound, FourHeroesWalkJumpFightAndTheLastOneWins)
{
    Plans[0] = PLAN_WALK_RIGHT;
    Plans[1] = PLAN_JUMP_ONCE;
    // The computer player's buttons of one frame reach the pad at the next frame's read.
    frame();
    EXPECT_EQ(at(0).x, -1000);
    // A computer hero jumps with row 0 (108, slowing 10): it rises 98, 88, ..., 8 while the
    // walker runs 45 a frame along +x (stick right: direction 3072).
    const int32_t rise[10] = {-98, -186, -264, -332, -390, -438, -476, -504, -522, -530};
    for (int32_t f = 0; f < 10; f++) {
        frame();
        EXPECT_EQ(at(0).x, -1000 + 45 * (f + 1)) << "walking frame " << f;
        EXPECT_EQ(Heroes[0].action, HERO_ACT_RUN) << "walking frame " << f;
        EXPECT_EQ(at(1).y, rise[f]) << "rising frame " << f;
        EXPECT_EQ(Heroes[1].action, HERO_ACT_JUMP) << "rising frame " << f;
    }
    EXPECT_EQ(at(0).z, 0);
    // The eleventh frame the rising speed would go below 0: the fall starts (8, gravity 10).
    frame();
    EXPECT_EQ(Heroes[0].action, HERO_ACT_IDLE) << "let go: the walker stops";
    EXPECT_EQ(at(0).x, -550);
    EXPECT_EQ(Heroes[1].action, HERO_ACT_FALL);
    EXPECT_EQ(at(1).y, -530);
    const int32_t fall[10] = {-512, -484, -446, -398, -340, -272, -194, -106, -8, 100};
    for (int32_t f = 0; f < 10; f++) {
        frame();
        EXPECT_EQ(at(1).y, fall[f]) << "falling frame " << f;
        EXPECT_EQ(Heroes[1].action, HERO_ACT_FALL) << "falling frame " << f;
    }
    // The fall's next step finds it below the floor: stood on it, it lands; the landing's six
    // frames later its sequence switches it back to standing.
    frame();
    EXPECT_EQ(at(1).y, 0);
    EXPECT_EQ(Heroes[1].action, HERO_ACT_LAND);
    for (int32_t f = 0; f < 5; f++)
        frame();
    EXPECT_EQ(Heroes[1].action, HERO_ACT_LAND);
    frame();
    EXPECT_EQ(Heroes[1].action, HERO_ACT_IDLE);

    // The fight: each walks up to the nearest hero and attacks it. Every landed hit takes one
    // point; a hero at 0 is knocked out when the stun of its last hit runs out; the last one
    // in play wins in the step of the third knock-out.
    for (int32_t h = 0; h < 4; h++)
        Plans[h] = PLAN_FIGHT;
    int16_t health[4] = {20, 20, 20, 20};
    int32_t last_hit[4] = {-1, -1, -1, -1}, out_at[4] = {-1, -1, -1, -1}, gone_at[4] = {-1, -1, -1, -1};
    int32_t decided_at = -1, start = -1, outs = 0;
    int32_t i = 0;
    for (; i < 6000 && FinishedAt < 0; i++) {
        frame();
        for (int32_t h = 0; h < 4; h++) {
            const HeroSlot &s = Heroes[h];
            if (s.health != health[h]) {
                EXPECT_EQ(s.health, health[h] - 1) << "hero " << h << " at step " << i;
                EXPECT_EQ(HeroLastHarm[h], 256) << "hero " << h;
                EXPECT_EQ(s.action, HeroActHit) << "hero " << h << " at step " << i;
                health[h] = s.health;
                last_hit[h] = i;
            }
            if ((s.status & HERO_OUT) && out_at[h] < 0) {
                out_at[h] = i;
                outs++;
                EXPECT_EQ(s.health, 0) << "hero " << h;
                EXPECT_EQ(i - last_hit[h], HitStun - 1) << "hero " << h << ": out when its stun ran out";
                EXPECT_EQ(s.action, HeroActDead) << "hero " << h;
            }
            if ((s.status & HERO_GONE) && gone_at[h] < 0)
                gone_at[h] = i;
        }
        if ((GameInfoState.ExitFlags & 0x0800) && decided_at < 0) {
            decided_at = i;
            start = GameFrameCount;
            EXPECT_EQ(outs, 3) << "decided in the step of the third knock-out";
        }
    }
    ASSERT_GE(decided_at, 0) << "the round was never decided in " << i << " steps";
    ASSERT_GE(FinishedAt, 0) << "the winner never ended the round";
    int32_t winner = -1;
    for (int32_t h = 0; h < 4; h++) {
        EXPECT_GT(HitsBy[h], 0) << "hero " << h << " (character " << Heroes[h].character << ") never landed a hit";
        if (out_at[h] < 0) {
            EXPECT_EQ(winner, -1) << "only one hero is left";
            winner = h;
            continue;
        }
        EXPECT_EQ(Heroes[h].status & (HERO_WINNER | HERO_LOSER), 0) << "an out hero is not marked loser, hero " << h;
        if (out_at[h] + 106 < i) {
            EXPECT_EQ(gone_at[h] - out_at[h], 106) << "hero " << h << ": the angel is gone in its 107th frame";
        }
    }
    ASSERT_GE(winner, 0);
    EXPECT_EQ(Heroes[winner].status & HERO_WINNER, HERO_WINNER);
    EXPECT_EQ(GameInfoState.Winner, Heroes[winner].character);
    EXPECT_EQ(Heroes[winner].action, HeroActWinner);
    // From the step after its switch: 30 frames of wait, its cheer and the character's wait,
    // sound 432 and 30 frames, then the second cry ends the sequence.
    static const int32_t cheer_wait[9] = {0, 24, 23, 26, 23, 23, 23, 26, 26};
    EXPECT_EQ(FinishedAt - (start + 1), 63 + cheer_wait[Heroes[winner].character]);
    EXPECT_EQ(GameInfoState.ExitFlags & 0x0001, 0x0001);
}

// The same round from a restart twice: the same fingerprint lines, the same result.
struct HeroRoundTwice : HeroRound {
    std::string run(int32_t *steps, uint8_t *winner)
    {
        for (int32_t h = 0; h < 4; h++)
            Plans[h] = h == 1 ? PLAN_JUMP_ONCE : PLAN_FIGHT;
        settings()->fingerprints = 1;
        testing::internal::CaptureStdout();
        fingerprint_start();
        int32_t i = 0;
        for (; i < 6000 && !(GameInfoState.ExitFlags & 0x0001); i++) {
            if (i == 40)
                Plans[1] = PLAN_FIGHT;
            frame();
            fingerprint_step();
        }
        std::string out = testing::internal::GetCapturedStdout();
        settings()->fingerprints = 0;
        *steps = i;
        *winner = GameInfoState.Winner;
        return out;
    }
};

TEST_F(HeroRoundTwice, GivesTheSameFingerprintLines)
{
    int32_t steps[2];
    uint8_t winner[2];
    const std::string first = run(&steps[0], &winner[0]);
    TearDown();
    SetUp();
    const std::string second = run(&steps[1], &winner[1]);
    EXPECT_LT(steps[0], 6000) << "the round ran to a result";
    EXPECT_NE(winner[0], 0);
    EXPECT_EQ(steps[0], steps[1]);
    EXPECT_EQ(winner[0], winner[1]);
    EXPECT_GT(first.size(), 100u);
    EXPECT_TRUE(same_fingerprint_lines(first, second));
}

} // namespace
