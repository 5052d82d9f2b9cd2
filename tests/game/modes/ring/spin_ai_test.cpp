// The ring's computer player on a bare ring arena: its skill rows by game kind, the nearest
// enemy and the nearby object, the weighted pick of a player, the choice of a target by
// weighted distance, the aim that allows for the turning floor, and the states of a frame
// (taunt, go for an object, flip, strike, recover). Values are worked by hand from the rules.
#include <gtest/gtest.h>

#include <cstring>

#include "game/core/maths.h"
#include "../../door_kinds.h"
#include "game/hero/hero.h"
#include "game/hero/heroai.h"
#include "game/hero/herohooks.h"
#include "game/level_fixture.h"
#include "game/modes/ring/spin.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

namespace {

struct SpinAi : leveltest::ModeLevel {
    void SetUp() override
    {
        ModeLevel::SetUp();
        load(SPIN_LEVEL);
        bare();
        GameInfoState.Teams = 0;
        GameInfoState.ExitFlags = 0;
        GameInfoState.PauseBits = 0;
        for (int h = 0; h < 4; h++) {
            HeroSlot &H = Heroes[h];
            H.powerup = 0;
            H.score = 0;
            H.status = 0;
            H.action = 0;
            H.hold_timer = H.flash_timer = H.stun_timer = 0;
            H.partner = -1;
            if (H.motion)
                H.motion->top_fall_speed = 0;
            // Far apart unless a case puts one somewhere.
            H.model_engine->position = {20000 + 4000 * h, -16, 20000};
            H.model_engine->rs.angles.y = 0;
            AiPlayerSkill[h][0] = 20; // K = 13
            AiPlayerSkill[h][2] = 16;
            SpinAiRecord *r = spin_ai_record(h);
            r->target = nullptr;
            r->target_hero = -1;
            r->state = SPIN_AI_DECIDE;
            r->wait = r->spare = r->taunt_wait = r->hold_off = 0;
            r->buttons = 0;
        }
        SpinSpeed = 1;
        SpinAngle = 0;
        SpinBalloonTimer = 0;
        SpinBalloonOwner = 0;
    }
    static void at(int h, int32_t x, int32_t z) { Heroes[h].model_engine->position = {x, -16, z}; }
    // A floating ring object of kind at (x, z): a balloon of kinds 8..12 owned by owner, or a
    // hazard box (kind 2) lying on the floor.
    static NasObject *object(int kind, int32_t x, int32_t z, int16_t owner = 0)
    {
        NasObject *o = kind == SPIN_HAZARD_KIND ? CreateHazard(0, 1600, kind, SPIN_ST_START)
                                                : CreateBalloon(0, 1600, kind, SPIN_ST_START);
        EXPECT_NE(o, nullptr);
        if (!o)
            return nullptr;
        if (kind == SPIN_HAZARD_KIND)
            PlotHazardType(o);
        else
            PlotBalloon(o);
        SpinObject *so = spin_object(o);
        so->state = SPIN_ST_FLOAT;
        if (kind != SPIN_HAZARD_KIND && kind != SPIN_SPECIAL_KIND)
            so->owner = owner;
        o->first_engine->position = {x, kind == SPIN_HAZARD_KIND ? -16 : -784, z};
        return o;
    }
    // The draw ChooseTarget makes: Random (4096) after a discarded Random (256), from the seed.
    static int32_t chosen_distance()
    {
        SetRandomSeed(0x4242, 0x9999);
        Random(256);
        const int32_t h = Random(4096);
        return h;
    }
    // The seed again, just before the choice (making objects draws too).
    static void reseed() { SetRandomSeed(0x4242, 0x9999); }
    // A distance of |d - h| = off from a draw h: h + off, or h - off when that stays positive.
    static int32_t away(int32_t h, int32_t off) { return h + off; }
};

TEST_F(SpinAi, SkillRowsByGameKind)
{
    struct Case {
        const char *name;
        uint16_t kind;
        int teams;
        int cpu;
        int16_t skill, tweak;
    } cases[] = {
        // From the doors' bits: the gem challenge's row 4, the gold relic's 5, the crystal's 6,
        // the platinum relic's 9.
        {"gem, computer", door::GEM, 0, 1, 19, 16},         {"gem, person", door::GEM, 0, 0, 19, 16},
        {"relic, computer", door::RELIC, 0, 1, 22, 3},      {"relic, person", door::RELIC, 0, 0, 22, 32},
        {"crystal, computer", door::CRYSTAL, 0, 1, 19, 14}, {"crystal, person", door::CRYSTAL, 0, 0, 19, 19},
        {"platinum, computer", door::PLATINUM, 0, 1, 23, 3}, {"gem in teams", door::GEM, 1, 1, 20, 16},
        {"crystal in teams", door::CRYSTAL, 1, 1, 21, 14},  {"relic in teams", door::RELIC, 1, 0, 22, 32},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GameInfoState.Teams = (uint8_t)c.teams;
        GameInfoState.GameKind = c.kind;
        GameInfoState.SkillTweakHero = 0;
        for (int p = 0; p < 4; p++)
            GameInfoState.CpuPlayers[p] = (uint8_t)c.cpu;
        SetDefaultHeroHooks();
        InitialiseSPINFirst();
        EXPECT_EQ(HeroHooks.HeroBot, &Spin_HeroBot);
        SetTweakAi();
        EXPECT_EQ(AiPlayerSkill[2][0], c.skill);
        EXPECT_EQ(AiPlayerSkill[2][2], c.tweak);
    }
    // A battle (kind 1) takes the team skill row of its skill setting: 12, 20, 24.
    GameInfoState.Teams = 0;
    GameInfoState.GameKind = 0x01;
    const int16_t battle[3] = {12, 20, 24};
    for (uint8_t s = 0; s < 3; s++) {
        GameInfoState.AiSkill = s;
        SetTweakAi();
        EXPECT_EQ(AiPlayerSkill[1][0], battle[s]) << "skill setting " << (int)s;
    }
    GameInfoState.GameKind = 0;
}

TEST_F(SpinAi, NearestEnemyIsTheClosestRival)
{
    struct Case {
        const char *name;
        int teams;
        int16_t status2;   // hero 2's status (0x2000 out: not in play)
        int32_t want;
    } cases[] = {
        {"the closest of three: hero 1 at 300, 400", 0, 0, 500},
        {"in teams hero 1 is the partner: hero 2 at 1000", 1, 0, 1000},
        {"in teams with hero 2 out: hero 3 at 1500", 1, 0x2000, 1500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GameInfoState.Teams = (uint8_t)c.teams;
        at(0, 0, 0);
        at(1, 300, 400);
        at(2, -1000, 0);
        at(3, 0, -1500);
        Heroes[2].status = (uint16_t)c.status2;
        EXPECT_EQ(SpinAI_NearestEnemy(0), c.want);
    }
    // Nobody else in play: 0.
    GameInfoState.Teams = 0;
    for (int h = 1; h < 4; h++)
        Heroes[h].status = 0x2000;
    EXPECT_EQ(SpinAI_NearestEnemy(0), 0);
}

TEST_F(SpinAi, PickPlayerWalksTheWeights)
{
    // Hero 0 picks among heroes 1..3 by their third skill words {5, 0, 7}: a draw r of
    // Random (12) below 5 is hero 1, else hero 3 (hero 2 weighs nothing).
    AiPlayerSkill[1][2] = 5;
    AiPlayerSkill[2][2] = 0;
    AiPlayerSkill[3][2] = 7;
    for (uint32_t seed = 1; seed <= 12; seed++) {
        SetRandomSeed(seed, seed * 7);
        const int32_t r = Random(12);
        SetRandomSeed(seed, seed * 7);
        EXPECT_EQ(SpinAI_PickPlayer(0), r < 5 ? 1 : 3) << "draw " << r;
    }
    // In teams the partner (hero 1) is no candidate: hero 3 every time.
    GameInfoState.Teams = 1;
    for (uint32_t seed = 1; seed <= 4; seed++) {
        SetRandomSeed(seed, seed);
        EXPECT_EQ(SpinAI_PickPlayer(0), 3);
    }
    // Nobody with weight: -1, and no draw is made.
    AiPlayerSkill[3][2] = 0;
    SetRandomSeed(5, 6);
    EXPECT_EQ(SpinAI_PickPlayer(0), -1);
    const int32_t next = Random(1000);
    SetRandomSeed(5, 6);
    EXPECT_EQ(Random(1000), next);
}

TEST_F(SpinAi, NearbyObjectByKindAndReach)
{
    // Hero 0 at the centre facing yaw 0: a heading h moves by -(sin h, cos h), so the point
    // 256 ahead is (0, -256).
    struct Case {
        const char *name;
        int kind;
        int32_t x, z;
        bool found;
    } cases[] = {
        {"a balloon 1000 off", 8, 1000, 0, true},
        {"a balloon 1100 off", 8, 0, 1100, false},
        {"the special balloon 1024 off", 12, -1024, 0, true},
        {"a box 400 behind the hero (656 from the point ahead)", 2, 0, 400, false},
        {"a box 400 ahead (144 from the point ahead)", 2, 0, -400, true},
        {"a box 500 to the side (560 from the point ahead)", 2, 500, 0, false},
    };
    at(0, 0, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NasObject *o = object(c.kind, c.x, c.z, 1);
        EXPECT_EQ(SpinHeroObjectNear(0, SPIN_HIT_STRUCK | SPIN_HIT_BODY, 1024) == o, c.found);
        KillNAS(o);
    }
    // An object whose react flags take none of the mask's touches is not seen.
    NasObject *o = object(8, 500, 0, 1);
    spin_object(o)->react = SPIN_HIT_GRAB;
    EXPECT_EQ(SpinHeroObjectNear(0, SPIN_HIT_STRUCK | SPIN_HIT_BODY, 1024), nullptr);
    // Of two, the nearest.
    spin_object(o)->react = SPIN_HIT_STRUCK | SPIN_HIT_BODY;
    NasObject *closer = object(9, 0, 300, 1);
    EXPECT_EQ(SpinHeroObjectNear(0, SPIN_HIT_STRUCK | SPIN_HIT_BODY, 1024), closer);
}

// Hero 0 (skill 20, K 13) at the centre; each candidate lies at a distance d with a known
// |d - h| from the draw h, and scores weight x |d - h|.
TEST_F(SpinAi, ChoosesTheTargetOfTheHighestWeightedScore)
{
    enum Pick { NONE, FIRST, SECOND, HERO };
    struct Case {
        const char *name;
        int16_t powerup;
        int claim;               // 0 none, 1 hero 0's, 2 another hero's
        int kind_a, off_a;       // the first object and its |d - h| (kind 0: none)
        int owner_a;
        int kind_b, off_b;       // a second one
        int hero_off;            // hero 1 taunting at that |d - h| (-1: not taunting)
        Pick want;
    } cases[] = {
        // Own balloon 160 x 500 = 80000 against the special balloon 30 x 2000 = 60000.
        {"own balloon over the special", 0, 0, 8, 500, 0, 12, 2000, -1, FIRST},
        // 30 x 3000 = 90000 beats 80000.
        {"the special over an own balloon", 0, 0, 8, 500, 0, 12, 3000, -1, SECOND},
        // Another hero's balloon counts for nothing: the box, 30 x 100.
        {"another's balloon is no target", 0, 0, 9, 3000, 2, 2, 100, -1, SECOND},
        {"nothing worth it", 0, 0, 9, 3000, 2, 0, 0, -1, NONE},
        // During another's claim own balloons are ignored and heroes weigh 32 s = 640:
        // 640 x 200 = 128000 over the special's 30 x 3000.
        {"a foreign claim prefers heroes", 0, 2, 11, 3000, 0, 12, 3000, 200, HERO},
        // The hero at 8 s = 160 x 500 = 80000 equals the balloon's 80000: the hero.
        {"equal scores go to the hero", 0, 0, 11, 500, 0, 0, 0, 500, HERO},
        // My claim with the magnet: the special 4 K = 52 x 3000 = 156000, the box 2 K = 26 x
        // 3000, the own balloon 32 s = 640 x 200 = 128000.
        {"the magnet in my claim: the special", 23, 1, 11, 200, 0, 12, 3000, -1, SECOND},
        // Without a claim the magnet holder's special is 2 K = 26 x 3000 = 78000 < 128000.
        {"the magnet without a claim: own balloon", 23, 0, 11, 200, 0, 12, 3000, -1, FIRST},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bare();
        at(0, 0, 0);
        Heroes[0].powerup = c.powerup;
        SpinBalloonTimer = c.claim ? 100 : 0;
        SpinBalloonOwner = c.claim == 1 ? 0 : 2;
        SpinAiRecord *r = spin_ai_record(0);
        r->target = nullptr;
        r->target_hero = -1;
        const int32_t h = chosen_distance();
        // Objects on the +x axis, hero 1 on the -z axis, at h + off each.
        NasObject *a = c.kind_a ? object(c.kind_a, away(h, c.off_a), 0, (int16_t)c.owner_a) : nullptr;
        NasObject *b = c.kind_b ? object(c.kind_b, 0, away(h, c.off_b), 0) : nullptr;
        Heroes[1].action = c.hero_off >= 0 ? 2 : 0;
        at(1, -away(h, c.hero_off > 0 ? c.hero_off : 0), 0);
        reseed();
        const int32_t got = SpinAI_ChooseTarget(0);
        switch (c.want) {
        case NONE:
            EXPECT_EQ(got, 0);
            break;
        case FIRST:
        case SECOND:
            EXPECT_EQ(got, 1);
            EXPECT_EQ(r->target, c.want == FIRST ? a : b);
            EXPECT_EQ(r->target_hero, -1);
            break;
        case HERO:
            EXPECT_EQ(got, 1);
            EXPECT_EQ(r->target, nullptr);
            EXPECT_EQ(r->target_hero, 1);
            break;
        }
        Heroes[1].action = 0;
    }
}

// A box that is the current target scores a sixteenth: 30 x 3000 / 16 = 5625 loses to an own
// balloon's 160 x 100 = 16000, which it would beat as a fresh choice.
TEST_F(SpinAi, TheCurrentTargetBoxCountsASixteenth)
{
    at(0, 0, 0);
    const int32_t h = chosen_distance();
    NasObject *box = object(SPIN_HAZARD_KIND, away(h, 3000), 0);
    NasObject *mine = object(11, 0, away(h, 100), 0);
    SpinAiRecord *r = spin_ai_record(0);
    r->target = nullptr;
    reseed();
    ASSERT_EQ(SpinAI_ChooseTarget(0), 1);
    EXPECT_EQ(r->target, box);
    reseed();
    ASSERT_EQ(SpinAI_ChooseTarget(0), 1);
    EXPECT_EQ(r->target, mine);
}

// The aim for a point: when the hero lies ahead of it in the floor's turn (the signed angle
// L from the aim's direction to the hero's, times SpinSpeed, above 40) the point is turned
// back about the centre by K (13/4096 of a turn: sin 82, cos 4095 in 4096ths), and the
// steering leads by -(13 x 8192 / 360) = -295.
TEST_F(SpinAi, AimAllowsForTheTurningFloor)
{
    struct Case {
        const char *name;
        int16_t speed;
        int32_t hx, hz, ax, az;
        int grip, air;
        int32_t want_ax, want_az; // the aim point after the turn
        int32_t direct, led;
    } cases[] = {
        // Hero at 1024 (+x), aim at 0 (+z): L = 1024. The aim turns to -13: (-21, 999);
        // the direction to it from (1000, 0) is atan2 (-1021, 999) = -45.6 deg = 3577.
        {"hero ahead of the aim", 1, 1000, 0, 0, 1000, 0, 0, -21, 999, 3577, 3282},
        // Hero at 3072 (-x): L = -1024, behind: neither turn nor lead; atan2 (1000, 1000).
        {"hero behind the aim", 1, -1000, 0, 0, 1000, 0, 0, 0, 1000, 512, 512},
        // Reversed floor, hero at -x: ahead again; the aim turns to +13: (20, 999), the
        // direction atan2 (1020, 999) = 45.6 deg = 519, led by -295 as well.
        {"reversed floor", -1, -1000, 0, 0, 1000, 0, 0, 20, 999, 519, 224},
        // With the grip the floor carries nothing: straight at the point, atan2 (-1000, 1000).
        {"holding the grip", 1, 1000, 0, 0, 1000, 1, 0, 0, 1000, 3584, 3584},
        // In the air the point is not turned, but the steering still leads.
        {"in the air", 1, 1000, 0, 0, 1000, 0, 1, 0, 1000, 3584, 3289},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SpinSpeed = c.speed;
        int32_t ax = c.ax, az = c.az, direct = -1, led = -1;
        SpinAI_Aim(c.hx, c.hz, &ax, &az, 13, c.grip, c.air, &direct, &led);
        EXPECT_EQ(ax, c.want_ax);
        EXPECT_EQ(az, c.want_az);
        EXPECT_NEAR(direct, c.direct, 2);
        EXPECT_EQ((c.led - c.direct) & 4095, (led - direct) & 4095) << "the lead";
    }
    SpinSpeed = 1;
}

// One frame of the player, from a state and a scene, to the state, buttons and record after.
TEST_F(SpinAi, AFrameByState)
{
    enum Scene { ALONE, HERO_NEAR, OWN_BALLOON_NEAR, BOX_AHEAD, OTHERS_BALLOON_NEAR, CHASED_STUNNED, CHASED_FREE };
    struct Case {
        const char *name;
        uint16_t state;
        int16_t action;      // hero 0's action
        int16_t powerup;
        int16_t wait, taunt_wait;
        Scene scene;
        uint16_t want_state;
        uint32_t want_buttons; // besides the direction bits
        int16_t want_wait;     // -1: not checked
    } cases[] = {
        // Nobody within 32 x 20 + 1024 = 1664: a taunt at a picked player, cooldown 30 x 20 +
        // 240 = 840.
        {"idle and alone: taunts", SPIN_AI_DECIDE, 0, 0, 0, 0, ALONE, SPIN_AI_TAUNT, SPIN_AI_TAUNT_BUTTON, 4},
        // Otherwise it takes a target: its own balloon across the floor.
        {"a power-up holder goes for a target", SPIN_AI_DECIDE, 0, 19, 0, 0, ALONE, SPIN_AI_OBJECT, 0, -1},
        {"the taunt cooling down", SPIN_AI_DECIDE, 0, 0, 0, 50, ALONE, SPIN_AI_OBJECT, 0, -1},
        {"not idle: no decision", SPIN_AI_DECIDE, 3, 0, 0, 0, ALONE, SPIN_AI_DECIDE, 0, -1},
        // Going for its own balloon, which floats within 1024: a flip at it.
        {"own balloon near: flips", SPIN_AI_OBJECT, 0, 0, 0, 0, OWN_BALLOON_NEAR, SPIN_AI_FLIP,
         SPIN_AI_FLIP_BUTTON, -1},
        // A box 200 ahead: a strike, and on toward the target.
        {"a box ahead: strikes", SPIN_AI_OBJECT, 0, 0, 0, 0, BOX_AHEAD, SPIN_AI_OBJECT, SPIN_AI_STRIKE_BUTTON, -1},
        {"another's balloon near: left alone", SPIN_AI_OBJECT, 0, 0, 0, 0, OTHERS_BALLOON_NEAR, SPIN_AI_OBJECT, 0, -1},
        // Flipping: the flip held while the wait runs, then back to decide with wait K = 13.
        {"flip while waiting", SPIN_AI_FLIP, 52, 0, 5, 0, OWN_BALLOON_NEAR, SPIN_AI_FLIP, SPIN_AI_FLIP_BUTTON, 4},
        {"flip over", SPIN_AI_FLIP, 0, 0, 0, 0, OWN_BALLOON_NEAR, SPIN_AI_DECIDE, 0, 13},
        // Knocked down: targets dropped; nothing held.
        {"knocked down", SPIN_AI_OBJECT, 51, 0, 0, 0, OWN_BALLOON_NEAR, SPIN_AI_DECIDE, 0, 13},
        // Taunting with a hero that targets it 1000 off: the taunt ends.
        {"taunt ends when chased", SPIN_AI_TAUNT, 2, 0, 0, 0, HERO_NEAR, SPIN_AI_DECIDE, 0, 13},
        {"taunt waits", SPIN_AI_TAUNT, 2, 0, 3, 0, HERO_NEAR, SPIN_AI_TAUNT, 0, 2},
        // A chased hero whose death count runs is not aimed at: decide again (and, with hero
        // 1 only 1000 off, take the balloon rather than taunt).
        {"chasing a stunned hero", SPIN_AI_HERO, 0, 0, 0, 0, CHASED_STUNNED, SPIN_AI_OBJECT, 0, -1},
        {"chasing a free hero", SPIN_AI_HERO, 0, 0, 0, 0, CHASED_FREE, SPIN_AI_HERO, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bare();
        SetRandomSeed(77, 88);
        at(0, 0, 1600);
        Heroes[0].action = (uint16_t)c.action;
        Heroes[0].powerup = c.powerup;
        Heroes[0].model_engine->rs.angles.y = 0;
        Heroes[1].action = 0;
        SpinAiRecord *r = spin_ai_record(0);
        r->state = c.state;
        r->wait = c.wait;
        r->taunt_wait = c.taunt_wait;
        r->target = nullptr;
        r->target_hero = -1;
        for (int h = 1; h < 4; h++) {
            spin_ai_record(h)->target_hero = -1;
            at(h, 20000 + 4000 * h, 20000);
        }
        // The target: a balloon of hero 0's colour far across the floor, floating.
        NasObject *target = object(11, 0, -1600, 0);
        if (c.state == SPIN_AI_OBJECT || c.state == SPIN_AI_FLIP)
            r->target = target;
        if (c.state == SPIN_AI_TAUNT || c.state == SPIN_AI_HERO)
            r->target_hero = 1;
        Heroes[1].stun_timer = 0;
        switch (c.scene) {
        case ALONE:
            break;
        case HERO_NEAR:
            at(1, 1000, 1600);
            spin_ai_record(1)->target_hero = 0;
            break;
        case OWN_BALLOON_NEAR:
            object(11, 600, 1600, 0);
            break;
        case OTHERS_BALLOON_NEAR:
            object(8, 600, 1600, 1);
            break;
        case CHASED_STUNNED:
        case CHASED_FREE:
            at(1, 1000, 1600);
            Heroes[1].stun_timer = c.scene == CHASED_STUNNED ? 10 : 0;
            break;
        case BOX_AHEAD:
            object(SPIN_HAZARD_KIND, 0, 1600 - 200, 0);
            break;
        }
        Spin_HeroBot(0);
        EXPECT_EQ(r->state, c.want_state);
        EXPECT_EQ(r->buttons & ~PAD_DPAD, c.want_buttons);
        if (c.want_wait >= 0) {
            EXPECT_EQ(r->wait, c.want_wait);
        }
        if (c.want_state == SPIN_AI_TAUNT && c.state == SPIN_AI_DECIDE) {
            EXPECT_EQ(r->taunt_wait, 840);
            EXPECT_GE(r->target_hero, 1);
        }
        if (c.scene == CHASED_FREE) {
            EXPECT_NE(r->buttons & PAD_DPAD, 0u) << "steering at the chased hero";
            EXPECT_EQ(r->target_hero, 1);
        }
        EXPECT_EQ(Pads[0].forced_buttons, (int32_t)r->buttons);
        EXPECT_EQ(Pads[0].stick_angle, r->angle);
    }
}

// While the round's result sequence runs the player leaves the pad alone.
TEST_F(SpinAi, NothingWhileTheResultRuns)
{
    SpinAiRecord *r = spin_ai_record(0);
    r->wait = 9;
    r->buttons = 0x1234;
    Pads[0].forced = 0;
    GameInfoState.PauseBits = 0x4000000;
    Spin_HeroBot(0);
    EXPECT_EQ(r->wait, 9);
    EXPECT_EQ(r->buttons, 0x1234u);
    EXPECT_EQ(Pads[0].forced, 0);
    GameInfoState.PauseBits = 0;
}

// A whole round of four computer heroes: they chase their balloons and score.
using SpinAiRound = leveltest::ModeLevel;
TEST_F(SpinAiRound, ComputerHeroesChaseTheirBalloonsAndScore)
{
    load(SPIN_LEVEL);
    for (int p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    run(1500);
    int scored = 0, total = 0;
    for (int h = 0; h < 4; h++) {
        scored += Heroes[h].score > 0;
        total += Heroes[h].score;
    }
    EXPECT_GE(scored, 3) << "heroes that scored in 50 seconds";
    EXPECT_GE(total, 8);
}

// The crystal challenge's round, all heroes computer players, reaches a result too: hero 0
// knocked out by another's balloon, or the clock's end.
TEST_F(SpinAiRound, TheCrystalRoundPlaysToAResult)
{
    load(SPIN_LEVEL, 0x80);
    for (int p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    int steps = 0;
    while (steps < 3000 && !(GameInfoState.ExitFlags & 0x801)) {
        play_step();
        steps++;
    }
    EXPECT_NE(GameInfoState.ExitFlags & 0x801, 0) << "no result after " << steps << " steps";
}

} // namespace
