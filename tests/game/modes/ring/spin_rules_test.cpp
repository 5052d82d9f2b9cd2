// The ring objects' rules: a colour balloon's burst (scores, knock-downs, the burst's colour),
// the colours during a claim, the special balloon's effect draw and effects, the hazard box's
// prize and the objects' state steps.
#include <gtest/gtest.h>

#include <cstring>

#include "game/hero/hero.h"
#include "../../door_kinds.h"
#include "game/hero/herohooks.h"
#include "game/modes/ring/spin.h"
#include "game/shell/gameinfo.h"

namespace {

void fresh(uint16_t kind, uint32_t teams)
{
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
    GameInfoState.GameKind = kind;
    GameInfoState.Teams = teams;
    for (int32_t h = 0; h < 4; h++) {
        Heroes[h].score = 10;
        Heroes[h].health = 20;
    }
    SpinBalloonTimer = SpinBalloonOwner = SpinBalloonFlag = 0;
}

TEST(SpinRules, ColourBalloonBursts)
{
    struct Case {
        int32_t claimer;  // -1 no claim running
        int32_t toucher, owner;
        SpinBurst want;
    } cases[] = {
        {-1, -1, 2, {-1, -1, 2}}, // burst by nobody: no score, the owner's colour
        {-1, 4, 1, {-1, -1, 1}},  // toucher out of range
        {-1, 2, 2, {2, -1, 2}},   // own balloon scores
        {-1, 0, 3, {-1, 0, 3}},   // another's knocks down
        {1, 1, 3, {1, -1, 1}},    // the claimer scores on any colour, shown in its colour
        {1, 3, 3, {-1, 3, 1}},    // anybody else is knocked down, even on their own colour
        {1, -1, 3, {-1, -1, 3}},
    };
    for (const Case &c : cases) {
        fresh(0, 0);
        if (c.claimer >= 0) {
            SpinBalloonTimer = 100;
            SpinBalloonOwner = (int16_t)c.claimer;
        }
        const SpinBurst b = SpinBurstRule(c.toucher, c.owner);
        EXPECT_EQ(b.scorer, c.want.scorer) << c.claimer << " " << c.toucher << " " << c.owner;
        EXPECT_EQ(b.knocked, c.want.knocked) << c.claimer << " " << c.toucher << " " << c.owner;
        EXPECT_EQ(b.colour, c.want.colour) << c.claimer << " " << c.toucher << " " << c.owner;
    }
}

TEST(SpinRules, ScoresUpOrCountingDown)
{
    struct Case {
        uint16_t kind;
        uint32_t teams;
        int32_t hero;
        int16_t want[4];
    } cases[] = {
        {0, 0, 2, {10, 10, 11, 10}},
        {0, 1, 3, {10, 10, 10, 11}},
        {door::RELIC, 0, 1, {10, 9, 10, 10}},  // relic, solo: the popper's own score counts down
        {door::RELIC, 1, 1, {9, 10, 10, 10}},  // relic, teams: team A's leader's
        {door::RELIC, 1, 3, {10, 10, 9, 10}},  // team B's leader's
        {door::PLATINUM, 0, 1, {10, 9, 10, 10}},
        {door::GEM, 0, 1, {10, 11, 10, 10}}, // the gem challenge counts up
        {0, 0, -1, {10, 10, 10, 10}},
    };
    for (const Case &c : cases) {
        fresh(c.kind, c.teams);
        SpinScoreHero(c.hero);
        for (int32_t h = 0; h < 4; h++)
            EXPECT_EQ(Heroes[h].score, c.want[h]) << c.kind << " " << c.hero << " hero " << h;
    }
    fresh(0, 0);
    SpinBurstColour(1, 1);
    SpinBurstColour(1, 1);
    EXPECT_EQ(Heroes[1].score, 12); // two of one's own balloons in one frame score 2
}

TEST(SpinRules, CrystalKnockOut)
{
    struct Case {
        uint32_t teams;
        int32_t hero;
        int16_t health;
    } cases[] = {{0, 0, 0}, {0, 1, 20}, {1, 1, 0}, {1, 2, 20}};
    SetDefaultHeroHooks();
    for (const Case &c : cases) {
        fresh(0x80, c.teams);
        SpinKnockHero(c.hero);
        EXPECT_EQ(Heroes[c.hero].health, c.health) << c.teams << " " << c.hero;
    }
    fresh(0, 0);
    SpinKnockHero(0);
    EXPECT_EQ(Heroes[0].health, 20);
}

TEST(SpinRules, ColoursDuringAClaim)
{
    // Hero 3 claims; a balloon of hero 0 shows hero 3's colour (0x2002) but its own (0x2004)
    // in the claim's last 29 frames whenever the timer has bit 2; a blink's first frame sounds.
    struct Step {
        int16_t timer;
        int32_t model, sound;
    } steps[] = {
        {0, 0x2004, 0}, {100, 0x2002, 0}, {30, 0x2002, 0}, {29, 0x2002, 0}, {27, 0x2004, 1519},
        {26, 0x2004, 0}, {25, 0x2002, 0}, {23, 0x2004, 1519}, {22, 0x2004, 0}, {21, 0x2002, 0},
    };
    fresh(0, 0);
    SpinBalloonOwner = 3;
    for (const Step &s : steps) {
        SpinBalloonTimer = s.timer;
        int32_t sound = -1;
        EXPECT_EQ(SpinBalloonModel(0, &sound), s.model) << s.timer;
        EXPECT_EQ(sound, s.sound) << s.timer;
    }
    SpinBalloonTimer = 0;
    const int32_t plain[4] = {0x2004, 0x2003, 0x2001, 0x2002};
    for (int32_t o = 0; o < 4; o++)
        EXPECT_EQ(SpinBalloonModel(o, nullptr), plain[o]);
}

TEST(SpinRules, SpecialBalloonDraw)
{
    struct Weights {
        int16_t skill;
        uint8_t cpu;
        int32_t a, b;
    } weights[] = {
        {16, 1, 7, 7}, {20, 1, 3, 11}, {20, 0, 11, 3}, {0, 1, 16, 0}, {32, 1, 0, 16}, {4, 0, 0, 16},
    };
    for (const Weights &w : weights) {
        fresh(0, 0);
        AiPlayerSkill[2][0] = w.skill;
        GameInfoState.CpuPlayers[2] = w.cpu;
        int32_t a = -1, b = -1;
        SpinEffectWeights(2, &a, &b);
        EXPECT_EQ(a, w.a) << w.skill << " " << int(w.cpu);
        EXPECT_EQ(b, w.b) << w.skill << " " << int(w.cpu);
    }
    // A = 7, B = 7: n = 20; 0..8 claim, 9..12 burst the others, 13..19 reverse.
    struct Draw {
        int32_t f, a, effect;
    } draws[] = {{0, 7, 4}, {8, 7, 4}, {9, 7, 5}, {12, 7, 5}, {13, 7, 6}, {19, 7, 6},
                 {1, 0, 4}, {2, 0, 5}, {3, 0, 6}};
    for (const Draw &d : draws)
        EXPECT_EQ(SpinEffectFor(d.f, d.a), d.effect) << d.f << " " << d.a;
    EXPECT_EQ(SpinPickEffect(-1, 5), 5); // nobody's burst keeps the preset
    EXPECT_EQ(SpinPickEffect(4, 6), 6);
}

int32_t BurstOthersBy = -2;

TEST(SpinRules, SpecialBalloonEffects)
{
    fresh(0, 0);
    SpinBurstOthersHook = [](int32_t t) { BurstOthersBy = t; };
    SpinSpeed = 1;
    SpinApplyEffect(SPIN_EFFECT_REVERSE, 2);
    EXPECT_EQ(SpinSpeed, -1);
    EXPECT_EQ(SpinBalloonTimer, 0);
    SpinApplyEffect(SPIN_EFFECT_BURST, 1);
    EXPECT_EQ(BurstOthersBy, 1);
    SpinApplyEffect(SPIN_EFFECT_CLAIM, 3);
    EXPECT_EQ(SpinBalloonTimer, 150);
    EXPECT_EQ(SpinBalloonOwner, 3);
    EXPECT_EQ(SpinSpeed, -1);
    SpinBurstOthersHook = nullptr;
    SpinSpeed = 1;
    SpinBalloonTimer = 0;
}

TEST(SpinRules, HazardPrize)
{
    struct Case {
        int32_t toucher;
        int16_t skill;
        uint8_t cpu;
        int32_t drawn, r, want;
    } cases[] = {
        {1, 20, 1, 19, 20, 23}, {1, 20, 1, 23, 21, 19}, // computer: its skill against the draw
        {1, 20, 0, 19, 12, 23}, {1, 20, 0, 23, 13, 19}, // person: 32 - skill
        {-1, 20, 1, 19, 0, 19}, {-1, 20, 1, 23, 31, 23}, // nobody: the prize drawn at creation
    };
    for (const Case &c : cases) {
        fresh(0, 0);
        if (c.toucher >= 0) {
            AiPlayerSkill[c.toucher][0] = c.skill;
            GameInfoState.CpuPlayers[c.toucher] = c.cpu;
        }
        EXPECT_EQ(SpinPrizeFor(c.toucher, c.drawn, c.r), c.want) << c.toucher << " " << c.r;
    }
    SpinGivePrize(2, 19);
    EXPECT_EQ(Heroes[2].powerup, 19);
    EXPECT_EQ(Heroes[2].powerup_timer, 240);
    SpinGivePrize(2, 23);
    EXPECT_EQ(Heroes[2].powerup, 23);
    EXPECT_EQ(Heroes[2].powerup_timer, 300);
    Heroes[2].powerup = Heroes[2].powerup_timer = 0;
}

TEST(SpinRules, ObjectStateSteps)
{
    struct Case {
        bool hazard;
        SpinObject before, after;
    } cases[] = {
        // kind toucher state react hit
        {false, {8, 2, 0, 0x01, 0, 1, 0, 0}, {8, -1, 1, 0x0B, 0, 1, 0, 0}},
        {false, {12, 2, 0, 0, 0, 5, 0, 0}, {12, -1, 1, 0x0A, 0, 5, 0, 0}},
        {false, {2, 2, 0, 0x0B, 0, 0, 0, 0}, {2, -1, 1, 0x01, 0, 0, 0, 0}},
        {false, {9, 0, 3, 0, 0, 2, 0, 0}, {9, 0, 0, 0, 0, 2, 0, 0}},
        {false, {9, 0, 1, 0x0B, 0x09, 2, 0, 0}, {9, 0, 9, 0x01, 0x01, 2, 0, 0}}, // body touch bursts
        {false, {9, 0, 1, 0x0B, 0x01, 2, 0, 0}, {9, 0, 1, 0x0B, 0x01, 2, 0, 0}}, // a grab does not
        {true, {2, 3, 0, 0x67, 0, 19, 0, 0}, {2, -1, 1, 0x4A, 0, 19, 0, 0}},
        {true, {2, 1, 1, 0x0A, 0x08, 19, 0, 0}, {2, 1, 1, 0x0A, 0x08, 19, 0, 0}}, // touches don't open
        {true, {2, -1, 1, 0x0A, 0x0B, 19, 0, 0}, {2, -1, 1, 0x0A, 0x08, 19, 0, 0}}, // no striker
        {true, {2, 1, 1, 0x4B, 0x0B, 23, 0, 0}, {2, 1, 9, 0x40, 0x00, 23, 0, 0}},   // struck
        {true, {2, 1, 6, 0x0A, 0x0B, 23, 0, 0}, {2, 1, 6, 0x0A, 0x0B, 23, 0, 0}},   // still dropping
    };
    for (const Case &c : cases) {
        SpinObject o = c.before;
        if (c.hazard)
            SpinHazardStep(&o);
        else
            SpinBalloonStep(&o);
        EXPECT_EQ(o.toucher, c.after.toucher) << c.before.kind << " state " << c.before.state;
        EXPECT_EQ(o.state, c.after.state) << c.before.kind << " state " << c.before.state;
        EXPECT_EQ(o.react, c.after.react) << c.before.kind << " state " << c.before.state;
        EXPECT_EQ(o.hit, c.after.hit) << c.before.kind << " state " << c.before.state;
    }
}

} // namespace
