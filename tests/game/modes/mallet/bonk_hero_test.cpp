// The mallet mode's heroes: the swing's actions frame by frame for every character (the
// sequences' events), the charged swing's shockwave, the blow on the target, the mallet blow's
// radius and who it spares, the bodies that push each other, the run speeds and the arena.
#include <string>

#include "bonk_fixture.h"
#include "game/core/maths.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

namespace bonktest {

struct BonkHeroes : BonkLevel {
    void SetUp() override
    {
        BonkLevel::SetUp();
        empty();
        humans();
        GameInfoState.GameKind = 0x01;
        BonkMalletBlow = BonkMalletHit;
        // Heroes 1 to 3 far apart in three corners; hero 0 at the centre facing +z's back.
        const LongVector at[4] = {{0, -16, 0}, {1600, -16, 1600}, {-1600, -16, 1600}, {1600, -16, -1600}};
        for (int h = 0; h < 4; h++) {
            HeroSlot &s = Heroes[h];
            s.model_engine->position = at[h];
            s.status = 0;
            s.flash_timer = 0;
            hero_recovery(s) = 0;
            s.motion->direction = 0;
            s.motion->speed = 0;
            s.motion->push_speed = 0;
            BonkSlots[h] = {nullptr, 0, BONK_POWERUP_NONE, 0, 0};
            Pads[h].hero_held = 0;
        }
    }
    // Calls of the hero's per-frame action until its action is no longer `from`; -1 after 200.
    static int frames_in(int h, int from)
    {
        for (int n = 1; n <= 200; n++) {
            HeroActionTable[Heroes[h].action].frame(h);
            if (Heroes[h].action != from)
                return n;
        }
        return -1;
    }
    static int rings()
    {
        int n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += ASTTable[o->type_index].type_id == BONK_SHOCKWAVE_TYPE;
        return n;
    }
    // A risen stool in slot 0 at (x, z).
    static NasObject *risen_stool(int32_t x, int32_t z)
    {
        NasObject *o = stool(0, 100);
        o->first_engine->position = {x, -16, z};
        bonk_state(o) = BONK_UP;
        return o;
    }
};

// The sequences' marks by character: the backswing is fully back after 9 frames (10 for
// character 7), the extended backswing after 7, 7, 6, 6, 8, 8, 9, 8, and the swing's blow comes
// after 7, 4, 4, 4, 6, 5, 4, 6 frames; the recoil then waits for the swing's end.
TEST_F(BonkHeroes, TheSwingsMarksComeWhenEachCharacterSequenceSays)
{
    struct Case {
        int character, back, extended, blow;
    };
    const Case cases[] = {{1, 9, 7, 7}, {2, 9, 7, 4}, {3, 9, 6, 4}, {4, 9, 6, 4},
                          {5, 9, 8, 6}, {6, 9, 8, 5}, {7, 10, 9, 4}, {8, 9, 8, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character));
        Heroes[0].character = (uint16_t)c.character;
        Pads[0].hero_held = BONK_SWING_BUTTON;
        SetHeroAction(0, BONK_ACT_BACKSWING);
        EXPECT_EQ(frames_in(0, BONK_ACT_BACKSWING), c.back);
        ASSERT_EQ(Heroes[0].action, BONK_ACT_EXT_BACKSWING) << "held through the mark";
        for (int n = 1; n < c.extended; n++)
            HeroActionTable[BONK_ACT_EXT_BACKSWING].frame(0);
        EXPECT_EQ(BonkSlots[0].charged, 0) << "not yet charged";
        HeroActionTable[BONK_ACT_EXT_BACKSWING].frame(0);
        EXPECT_EQ(BonkSlots[0].charged, 1);
        EXPECT_EQ(Heroes[0].action, BONK_ACT_EXT_BACKSWING) << "the button is still held";
        Pads[0].hero_held = 0;
        EXPECT_EQ(frames_in(0, BONK_ACT_EXT_BACKSWING), 1);
        ASSERT_EQ(Heroes[0].action, BONK_ACT_SWING);
        EXPECT_EQ(frames_in(0, BONK_ACT_SWING), c.blow);
        ASSERT_EQ(Heroes[0].action, BONK_ACT_RECOIL);
        EXPECT_GT(frames_in(0, BONK_ACT_RECOIL), 0);
        EXPECT_EQ(Heroes[0].action, BONK_ACT_IDLE);
        EXPECT_EQ(hero_action_timer(Heroes[0]), 0);
    }
}

// A knocked hero: held in place, recovering for 30 frames, and back to idle once its hit has
// lasted 19, 21, 26, 20, 30, 30, 32, 27 frames (characters 1 to 8).
TEST_F(BonkHeroes, AHitLastsAsLongAsTheCharactersSequence)
{
    const int lasts[9] = {0, 19, 21, 26, 20, 30, 30, 32, 27};
    for (int c = 1; c <= 8; c++) {
        SCOPED_TRACE("character " + std::to_string(c));
        Heroes[0].character = (uint16_t)c;
        Heroes[0].motion->may_move = 1;
        SetHeroAction(0, BONK_ACT_HIT);
        EXPECT_EQ(Heroes[0].motion->may_move, 0);
        EXPECT_EQ(hero_recovery(Heroes[0]), 30);
        EXPECT_EQ(frames_in(0, BONK_ACT_HIT), lasts[c]);
        EXPECT_EQ(Heroes[0].action, BONK_ACT_IDLE);
        EXPECT_EQ(Heroes[0].motion->may_move, 1) << "idle lets it move again";
    }
}

// Let go before the mallet is back: a swing without a shockwave; held through: a shockwave on
// the release. The power-up's and the crystal computer's swings always make one.
TEST_F(BonkHeroes, OnlyAChargedSwingOrItsPowerupSendsAShockwave)
{
    struct Case {
        const char *name;
        int hold_frames; // the button held this many frames of the backswing
        int powerup, cpu;
        uint16_t kind;
        int via_extended, ring;
    };
    const Case cases[] = {
        {"let go at once", 1, BONK_POWERUP_NONE, 0, 0x01, 0, 0},
        {"let go a frame before the mark", 8, BONK_POWERUP_NONE, 0, 0x01, 0, 0},
        {"held through the mark", 100, BONK_POWERUP_NONE, 0, 0x01, 1, 1},
        {"quick swing with the shockwave power-up", 1, BONK_POWERUP_SHOCKWAVE, 0, 0x01, 0, 1},
        {"quick swing of a computer hero in a crystal challenge", 1, BONK_POWERUP_NONE, 1, 0x80, 0, 1},
        {"quick swing of a person in a crystal challenge", 1, BONK_POWERUP_NONE, 0, 0x80, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Heroes[0].character = 1;
        BonkSlots[0].powerup = c.powerup;
        GameInfoState.CpuPlayers[0] = (uint8_t)c.cpu;
        GameInfoState.GameKind = c.kind;
        const int before = rings();
        Pads[0].hero_held = BONK_SWING_BUTTON;
        SetHeroAction(0, BONK_ACT_BACKSWING);
        bool extended = false;
        for (int n = 0; n < 60 && Heroes[0].action != BONK_ACT_RECOIL; n++) {
            if (n >= c.hold_frames && Heroes[0].action == BONK_ACT_BACKSWING)
                Pads[0].hero_held = 0;
            if (Heroes[0].action == BONK_ACT_EXT_BACKSWING) {
                extended = true;
                if (BonkSlots[0].charged)
                    Pads[0].hero_held = 0;
            }
            HeroActionTable[Heroes[0].action].frame(0);
        }
        EXPECT_EQ(Heroes[0].action, BONK_ACT_RECOIL);
        EXPECT_EQ(extended, c.via_extended != 0);
        EXPECT_EQ(rings() - before, c.ring);
        if (c.powerup == BONK_POWERUP_SHOCKWAVE) {
            EXPECT_EQ(BonkSlots[0].powerup, BONK_POWERUP_NONE) << "the power-up is used up";
        }
        SetHeroAction(0, BONK_ACT_IDLE);
        GameInfoState.CpuPlayers[0] = 0;
    }
}

// The backswing aims at the closest risen target ahead within reach; the blow scores it (2
// while it stands), or misses when nothing was in reach, still playing out the swing.
TEST_F(BonkHeroes, TheBlowScoresTheTargetTheBackswingAimedAt)
{
    struct Case {
        const char *name;
        int32_t x, z;
        int16_t heading;
        int score, state;
    };
    const Case cases[] = {
        {"straight ahead in reach", 0, -300, 0, 2, BONK_SMASHED},
        {"ahead at the reach's edge", 0, -512, 0, 2, BONK_SMASHED},
        {"ahead past the reach", 0, -513, 0, 0, BONK_UP},
        {"799 off the heading", (int32_t)((300 * table_sin(799 + 2048)) >> 12),
         (int32_t)((300 * table_cos(799 + 2048)) >> 12), 0, 2, BONK_SMASHED},
        {"behind", 0, 300, 0, 0, BONK_UP},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        empty();
        Heroes[0].character = 1; // reach 512
        Heroes[0].score = 0;
        Heroes[0].motion->direction = (uint16_t)c.heading;
        NasObject *o = risen_stool(c.x, c.z);
        Pads[0].hero_held = BONK_SWING_BUTTON;
        SetHeroAction(0, BONK_ACT_BACKSWING);
        Pads[0].hero_held = 0;
        for (int n = 0; n < 60 && Heroes[0].action != BONK_ACT_RECOIL; n++)
            HeroActionTable[Heroes[0].action].frame(0);
        EXPECT_EQ(Heroes[0].action, BONK_ACT_RECOIL);
        EXPECT_EQ(Heroes[0].score, c.score);
        EXPECT_EQ(bonk_state(o), c.state);
        SetHeroAction(0, BONK_ACT_IDLE);
    }
}

// A mark of the winner rules ends a swing at its next frame: idle, loser or winner.
TEST_F(BonkHeroes, AResultMarkEndsASwingAtItsNextFrame)
{
    struct Case {
        uint16_t status;
        int action;
    };
    const Case cases[] = {{0x100, BONK_ACT_IDLE}, {0x400, BONK_ACT_LOSER}, {0x200, BONK_ACT_WINNER},
                          {0x500, BONK_ACT_IDLE}, {0x600, BONK_ACT_LOSER}};
    const int swings[] = {BONK_ACT_BACKSWING, BONK_ACT_EXT_BACKSWING, BONK_ACT_SWING, BONK_ACT_RECOIL};
    for (const Case &c : cases)
        for (int a : swings) {
            SCOPED_TRACE("status " + std::to_string(c.status) + " in action " + std::to_string(a));
            Heroes[0].character = 2;
            Heroes[0].status = 0;
            SetHeroAction(0, a);
            Heroes[0].status = c.status;
            HeroActionTable[a].frame(0);
            EXPECT_EQ(Heroes[0].action, c.action);
            Heroes[0].status = 0;
            Heroes[0].model_engine->rs.scale = {4096, 4096, 4096};
            SetHeroAction(0, BONK_ACT_IDLE);
        }
}

// The loser shrinks by 128 a frame and goes in a puff once gone: 32 frames from full size.
TEST_F(BonkHeroes, TheLoserShrinksAwayInAPuff)
{
    Heroes[0].character = 3;
    Heroes[0].model_engine->rs.scale = {4096, 4096, 4096};
    SetHeroAction(0, BONK_ACT_LOSER);
    int puffs = 0;
    auto count_puffs = [] {
        int n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += ASTTable[o->type_index].type_id == 0x1605;
        return n;
    };
    const int before = count_puffs();
    for (int n = 1; n <= 31; n++) {
        HeroActionTable[BONK_ACT_LOSER].frame(0);
        ASSERT_EQ(Heroes[0].model_engine->rs.scale.x, 4096 - 128 * n);
    }
    EXPECT_EQ(count_puffs(), before);
    HeroActionTable[BONK_ACT_LOSER].frame(0);
    EXPECT_EQ(Heroes[0].model_engine->rs.scale.x, 0);
    puffs = count_puffs() - before;
    EXPECT_EQ(puffs, 1);
    HeroActionTable[BONK_ACT_LOSER].frame(0);
    EXPECT_EQ(count_puffs() - before, 1) << "one puff only";
    EXPECT_EQ(hero_action_timer(Heroes[0]), 2);
}

// The blow reaches heroes within its radius (inclusive) that are not recovering or blinking,
// and spares the hero who struck; a burst (-1) spares nobody.
TEST_F(BonkHeroes, TheMalletBlowKnocksBackTheHeroesWithinItsRadius)
{
    struct Case {
        const char *name;
        int32_t x, z;
        int from;
        int16_t recovery, blink;
        int hit;
    };
    const Case cases[] = {
        {"at the radius", 896, 0, -1, 0, 0, 1},
        {"one past it", 897, 0, -1, 0, 0, 0},
        {"on a diagonal inside", 600, 600, -1, 0, 0, 1},
        {"still recovering", 100, 0, -1, 5, 0, 0},
        {"still blinking", 100, 0, -1, 0, 7, 0},
        {"the striker itself", 100, 0, 1, 0, 0, 0},
        {"another hero's blow", 100, 0, 2, 0, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HeroSlot &h = Heroes[1];
        h.model_engine->position = {c.x, -16, c.z};
        hero_recovery(h) = c.recovery;
        h.flash_timer = c.blink;
        h.hit_flags = 0;
        h.hit_damage = 0;
        h.motion->push_speed = 0;
        h.health = 7;
        BonkSlots[1].powerup = BONK_POWERUP_SPEED;
        const LongVector at = {0, -16, 0};
        BonkMalletHit(&at, 896, c.from, 0);
        EXPECT_EQ(h.hit_flags == 0x8001, c.hit != 0);
        if (c.hit) {
            EXPECT_EQ(h.motion->push_speed, 80);
            EXPECT_EQ(h.motion->push_direction, get_angle(-c.x, -c.z)) << "toward the blow";
            EXPECT_EQ(h.health, 20);
            EXPECT_EQ(BonkSlots[1].powerup, BONK_POWERUP_NONE) << "the power-up is lost";
        } else {
            EXPECT_EQ(h.motion->push_speed, 0);
            EXPECT_EQ(BonkSlots[1].powerup, BONK_POWERUP_SPEED);
        }
    }
}

// Bodies of radius 100 150 apart overlap by 50: the moving one is pushed back 51; a hero
// standing still is not pushed by one that runs into it.
TEST_F(BonkHeroes, ARunnerIsPushedBackByAHeroStandingStill)
{
    struct Case {
        const char *name;
        int32_t speed0, speed1;
        int collide;
        int32_t x0, x1;
    };
    const Case cases[] = {
        {"0 runs into 1 standing", 40, 0, 0, -51, 150},
        {"1 runs into 0 standing, 0's step", 0, 40, 0, 0, 150},
        {"1 runs into 0 standing, 1's step", 0, 40, 1, 0, 201},
        {"both running, 0's step", 40, 40, 0, -51, 150},
        {"both still, 0's step", 0, 0, 0, -51, 150},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Heroes[0].model_engine->position = {0, -16, 0};
        Heroes[1].model_engine->position = {150, -16, 0};
        Heroes[0].motion->speed = c.speed0;
        Heroes[1].motion->speed = c.speed1;
        const int touched = BonkHeroKickCollision(c.collide);
        EXPECT_EQ(Heroes[0].model_engine->position.x, c.x0);
        EXPECT_EQ(Heroes[1].model_engine->position.x, c.x1);
        EXPECT_EQ(touched, c.x0 != 0 || c.x1 != 150);
    }
}

// The mallet (a box of radius 80, 160 in front of a hero facing yaw 0, toward -z) against a
// body of radius 100 250 in front: 90 of overlap, pushed 91; the body-to-body test (200 < 250)
// doesn't meet. A still hero's mallet pushes the runner; a runner's mallet pushes itself back.
TEST_F(BonkHeroes, TheMalletPushesAndTheBlowComesFromTheHand)
{
    struct Case {
        const char *name;
        int32_t speed0, speed1;
        int32_t z0, z1;
    };
    const Case cases[] = {
        {"still, the runner is pushed on", 0, 40, 0, -341},
        {"running, it is pushed back", 40, 0, 91, -250},
        {"both running, pushed back", 40, 40, 91, -250},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EngineRecord *e = Heroes[0].model_engine;
        e->position = {0, -16, 0};
        e->rs.angles.y = 0;
        e->rs.dirty = 1;
        Heroes[1].model_engine->position = {0, -16, -250};
        Heroes[0].motion->speed = c.speed0;
        Heroes[1].motion->speed = c.speed1;
        EXPECT_EQ(BonkHeroKickCollision(0), 1);
        EXPECT_EQ(e->position.z, c.z0);
        EXPECT_EQ(Heroes[1].model_engine->position.z, c.z1);
        EXPECT_EQ(e->position.x, 0);
        EXPECT_EQ(Heroes[1].model_engine->position.x, 0);
    }
    // The shockwave's blow (radius 896) comes from the mallet's point (the left hand, at -80,
    // 40 here): a hero 896 beyond it is hit, though it is 977 from the hero's own position.
    Heroes[0].model_engine->position = {0, -16, 0};
    Heroes[0].model_engine->rs.dirty = 1;
    Heroes[1].model_engine->position = {-976, -16, 40};
    Heroes[1].hit_flags = 0;
    Heroes[1].hit_damage = 0;
    BonkSpawnShockwave(0);
    EXPECT_EQ(Heroes[1].hit_flags, 0x8001);
}

// The pad moves a hero along its angle + 2048: a person at 45 (80 with the speed power-up), a
// computer hero by its skill (46 + skill - 16, and 81 + skill - 16, from skill 16 to 31).
TEST_F(BonkHeroes, RunSpeedsByPowerupAndSkill)
{
    struct Case {
        int cpu, skill, powerup;
        int32_t speed;
    };
    const Case cases[] = {{0, 16, BONK_POWERUP_NONE, 45}, {0, 16, BONK_POWERUP_SPEED, 80},
                          {0, 16, BONK_POWERUP_SHOCKWAVE, 45}, {1, 0, BONK_POWERUP_NONE, 45},
                          {1, 15, BONK_POWERUP_SPEED, 80},    {1, 16, BONK_POWERUP_NONE, 46},
                          {1, 20, BONK_POWERUP_NONE, 50},     {1, 20, BONK_POWERUP_SPEED, 85},
                          {1, 31, BONK_POWERUP_NONE, 61},     {1, 39, BONK_POWERUP_SPEED, 97}};
    for (const Case &c : cases) {
        SCOPED_TRACE("cpu " + std::to_string(c.cpu) + " skill " + std::to_string(c.skill));
        GameInfoState.CpuPlayers[0] = (uint8_t)c.cpu;
        BonkSkill = c.skill;
        BonkSlots[0].powerup = c.powerup;
        Heroes[0].motion->may_move = 1;
        hero_action_timer(Heroes[0]) = 0;
        Pads[0].status |= PAD_CONNECTED;
        Pads[0].hero_held = 0x20; // a direction
        Pads[0].stick_angle = 1024;
        BonkPreMoveHero(0);
        EXPECT_EQ(Heroes[0].motion->speed, c.speed);
        EXPECT_EQ(Heroes[0].motion->direction, 3072);
    }
    GameInfoState.CpuPlayers[0] = 0;
    // While the action timer runs only the swing button is left and nobody moves.
    hero_action_timer(Heroes[0]) = 4;
    Pads[0].hero_held = 0x20 | BONK_SWING_BUTTON | 0x2000;
    BonkPreMoveHero(0);
    EXPECT_EQ(Pads[0].hero_held, BONK_SWING_BUTTON);
    EXPECT_EQ(Heroes[0].motion->speed, 0);
}

// The arena is a disc of radius 2432 about the centre (less the engine's own radius when its
// box has one); a hero at or past its edge is put back on it in the same direction.
TEST_F(BonkHeroes, TheArenaKeepsHeroesOnItsDisc)
{
    struct Case {
        int32_t x, z;
        int16_t radius;
        uint32_t flags;
        int32_t want_x, want_z;
    };
    const Case cases[] = {
        {3000, 0, 0, 0, 2432, 0},        {0, -5000, 0, 0, 0, -2432},   {2431, 0, 0, 0, 2431, 0},
        {3000, 0, 100, 0x40, 2332, 0},   {3000, 0, 100, 0x01, 2432, 0}, {1000, 1000, 0, 0, 1000, 1000},
        {-2400, 0, 100, 0x40, -2332, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
        EngineRecord e{};
        e.position = {c.x, -16, c.z};
        e.box.radius = c.radius;
        e.box.flags = c.flags;
        BONK_KeepInBounds(&e);
        EXPECT_EQ(e.position.x, c.want_x);
        EXPECT_EQ(e.position.z, c.want_z);
    }
}

} // namespace bonktest
