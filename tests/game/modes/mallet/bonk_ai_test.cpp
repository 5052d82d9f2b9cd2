// The mallet mode's computer player: the target search and its flags, the choice between a
// quick and a charged swing, the swing button in range, the re-target wait, walking away from
// a crowd and toward the last target, and the team partner's nearness.
#include <string>

#include "bonk_fixture.h"
#include "../../door_kinds.h"
#include "game/core/maths.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/level/retry.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

namespace bonktest {

struct BonkBot : BonkLevel {
    void SetUp() override
    {
        BonkLevel::SetUp();
        empty();
        humans();
        GameInfoState.GameKind = 0x01;
        GameInfoState.Teams = 0;
        GameInfoState.CpuPlayers[0] = 1;
        for (int h = 0; h < 4; h++) {
            HeroSlot &s = Heroes[h];
            s.model_engine->position = h == 0 ? LongVector{0, -16, 0} : LongVector{9000 * h, -16, 9000};
            s.motion->direction = 0;
            s.status = 0;
            BonkSlots[h] = {nullptr, 0, BONK_POWERUP_NONE, 0, 0};
        }
        Heroes[0].character = 1; // reach 512
        SetHeroAction(0, BONK_ACT_IDLE);
        ASSERT_NE(bonk_ai_record(0), nullptr);
        BonkAI_Reset(0);
        bonk_ai_record(0)->target = nullptr;
    }
    // A risen stool (or crate) in the slot at (x, z) with the computer players' wait.
    static NasObject *target(BonkEntry *slots, int slot, int32_t x, int32_t z, int32_t wait, int32_t state = BONK_UP)
    {
        NasObject *o = CreateNAS(x, -16, z, slots == BonkEnts ? BONK_CRATE_TYPE : BONK_STOOL_TYPE, NAS_CREATE_DEFAULT);
        if (!o)
            return nullptr;
        if (slots == BonkEnts) {
            // The crate took the next crate slot as it was made; put it where the case says.
            BonkEnts[bonk_number(o)].object = nullptr;
            BonkEntCur = slot + 1;
        } else if (BonkEntryCur <= slot) {
            BonkEntryCur = slot + 1;
        }
        bonk_number(o) = slot;
        slots[slot].object = o;
        slots[slot].wait = wait;
        o->first_engine->position = {x, -16, z};
        bonk_state(o) = state;
        return o;
    }
};

// Stools in slot order, then crates; a later one only when strictly closer. Flags: 1 wait 0
// only, 2 within the character's reach (512), 4 within 800 of the heading (targets ahead lie
// toward -z for heading 0).
TEST_F(BonkBot, TheSearchTakesTheClosestAllowedTarget)
{
    struct Item {
        int crate, slot;
        int32_t x, z, wait, state;
    };
    struct Case {
        const char *name;
        Item items[3];
        int count, flags;
        int want; // index into items, -1 none
    };
    const Case cases[] = {
        {"the wait keeps the nearer stool out", {{0, 0, 0, -600, 0, BONK_UP}, {0, 1, 0, -400, 5, BONK_UP}, {1, 0, 0, -500, 0, BONK_UP}},
         3, 0x301, 2},
        {"without the wait flag the nearest", {{0, 0, 0, -600, 0, BONK_UP}, {0, 1, 0, -400, 5, BONK_UP}, {1, 0, 0, -500, 0, BONK_UP}},
         3, 0x300, 1},
        {"stools only", {{0, 0, 0, -600, 0, BONK_UP}, {0, 1, 0, -400, 5, BONK_UP}, {1, 0, 0, -300, 0, BONK_UP}},
         3, 0x101, 0},
        {"crates only", {{0, 0, 0, -200, 0, BONK_UP}, {1, 1, 0, -900, 0, BONK_UP}, {1, 0, 700, 0, 0, BONK_UP}},
         3, 0x201, 2},
        {"a tie keeps the stool", {{1, 0, 500, 0, 0, BONK_UP}, {0, 3, 0, 500, 0, BONK_UP}}, 2, 0x301, 1},
        {"a tie of stools keeps the lower slot", {{0, 4, 0, 500, 0, BONK_UP}, {0, 2, 500, 0, 0, BONK_UP}}, 2, 0x301, 1},
        {"only risen ones", {{0, 0, 0, -100, 0, BONK_RISING}, {0, 1, 0, -900, 0, BONK_WOBBLE_2}}, 2, 0x301, 1},
        {"nothing risen", {{0, 0, 0, -100, 0, BONK_BELOW}, {1, 0, 0, -100, 0, BONK_PLACE}}, 2, 0x301, -1},
        {"reach: 512 in, 513 out", {{0, 0, 0, -513, 0, BONK_UP}, {0, 1, 512, 0, 0, BONK_UP}}, 2, 0x102, 1},
        {"ahead: behind is left out", {{0, 0, 0, 100, 0, BONK_UP}, {0, 1, 0, -400, 0, BONK_UP}}, 2, 0x104, 1},
        {"ahead: sideways is left out", {{0, 0, 300, 0, 0, BONK_UP}}, 1, 0x104, -1},
        {"the backswing's aim ignores the wait", {{0, 0, 0, -300, 9, BONK_UP}}, 1, 0x306, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        empty();
        NasObject *made[3] = {};
        for (int i = 0; i < c.count; i++) {
            const Item &it = c.items[i];
            made[i] = target(it.crate ? BonkEnts : BonkEntries, it.slot, it.x, it.z, it.wait, it.state);
            ASSERT_NE(made[i], nullptr);
        }
        BonkEntry *found = nullptr;
        const int32_t ok = BonkAI_FindClosest(0, &found, c.flags);
        EXPECT_EQ(ok, c.want >= 0);
        if (c.want >= 0) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->object, made[c.want]);
        }
    }
}

// A new target's swing: quick (2, 4 for a crate) on an odd frame count, charged (3, 5) on an
// even one, but always quick with the shockwave power-up, in a crystal challenge, or with the
// team partner near. In reach the swing button is pressed.
TEST_F(BonkBot, ANewTargetChoosesAQuickOrAChargedSwing)
{
    struct Case {
        const char *name;
        int crate, frame, powerup;
        uint16_t kind;
        int32_t partner_at; // team play with hero 1 this far off, 0 no teams
        int16_t mode;
    };
    const Case cases[] = {
        {"odd frame", 0, 11, BONK_POWERUP_NONE, 0x01, 0, BONK_AI_STOOL_QUICK},
        {"even frame", 0, 12, BONK_POWERUP_NONE, 0x01, 0, BONK_AI_STOOL_CHARGED},
        {"crate, odd frame", 1, 13, BONK_POWERUP_NONE, 0x01, 0, BONK_AI_CRATE_QUICK},
        {"crate, even frame", 1, 14, BONK_POWERUP_NONE, 0x01, 0, BONK_AI_CRATE_CHARGED},
        {"shockwave power-up", 0, 12, BONK_POWERUP_SHOCKWAVE, 0x01, 0, BONK_AI_STOOL_QUICK},
        {"speed power-up", 0, 12, BONK_POWERUP_SPEED, 0x01, 0, BONK_AI_STOOL_CHARGED},
        {"crystal challenge", 1, 12, BONK_POWERUP_NONE, 0x80, 0, BONK_AI_CRATE_QUICK},
        {"gem challenge", 0, 12, BONK_POWERUP_NONE, door::GEM, 0, BONK_AI_STOOL_CHARGED},
        {"partner 1200 off (within 1281)", 0, 12, BONK_POWERUP_NONE, 0x01, 1200, BONK_AI_STOOL_QUICK},
        {"partner 1400 off", 0, 12, BONK_POWERUP_NONE, 0x01, 1400, BONK_AI_STOOL_CHARGED},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        empty();
        BonkAI_Reset(0);
        BonkAiRecord *r = bonk_ai_record(0);
        r->target = nullptr;
        GameInfoState.GameKind = c.kind;
        GameFrameCount = c.frame;
        BonkSlots[0].powerup = c.powerup;
        GameInfoState.Teams = c.partner_at ? 1 : 0;
        Heroes[0].partner = 1;
        Heroes[1].model_engine->position = c.partner_at ? LongVector{0, -16, c.partner_at} : LongVector{9000, -16, 9000};
        NasObject *o = target(c.crate ? BonkEnts : BonkEntries, 0, 0, -300, 0);
        Bonk_HeroBot(0);
        EXPECT_EQ(r->target, o);
        EXPECT_EQ(r->mode, c.mode);
        EXPECT_EQ(r->wait, 10);
        EXPECT_EQ(r->heading, 2048) << "toward the target";
        EXPECT_EQ(r->pad, (uint32_t)(BONK_SWING_BUTTON | DirPadBits[4])) << "in reach: the button";
        EXPECT_EQ(r->x, 0);
        EXPECT_EQ(r->z, -300);
    }
    GameInfoState.Teams = 0;
}

// The quick swing lets the button go once the backswing has begun, the charged one once the
// extended backswing has; out of reach nothing is pressed, the hero walks on.
TEST_F(BonkBot, TheButtonIsHeldAsLongAsTheSwingWants)
{
    struct Case {
        int16_t mode;
        int action;
        int32_t z;
        int pressed;
    };
    const Case cases[] = {
        {BONK_AI_STOOL_QUICK, BONK_ACT_IDLE, -300, 1},         {BONK_AI_STOOL_QUICK, BONK_ACT_BACKSWING, -300, 0},
        {BONK_AI_STOOL_CHARGED, BONK_ACT_BACKSWING, -300, 1},  {BONK_AI_STOOL_CHARGED, BONK_ACT_EXT_BACKSWING, -300, 0},
        {BONK_AI_STOOL_CHARGED, BONK_ACT_SWING, -300, 1},      {BONK_AI_STOOL_QUICK, BONK_ACT_IDLE, -511, 1},
        {BONK_AI_STOOL_QUICK, BONK_ACT_IDLE, -512, 0},         {BONK_AI_STOOL_CHARGED, BONK_ACT_IDLE, -2000, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " action " + std::to_string(c.action) + " at " +
                     std::to_string(c.z));
        empty();
        NasObject *o = target(BonkEntries, 0, 0, c.z, 0);
        BonkAiRecord *r = bonk_ai_record(0);
        r->target = o; // already chosen
        r->mode = c.mode;
        r->wait = 0;
        Heroes[0].action = (uint16_t)c.action;
        Bonk_HeroBot(0);
        EXPECT_EQ((r->pad & BONK_SWING_BUTTON) != 0, c.pressed != 0);
        EXPECT_EQ(r->pad & 0xF0, (uint32_t)DirPadBits[4]);
        EXPECT_EQ(Pads[0].forced_buttons, (int32_t)r->pad);
        EXPECT_EQ(Pads[0].stick_angle, 2048);
    }
}

// A nearer target that comes up while the re-target wait runs is taken only once it is over.
TEST_F(BonkBot, ANearerTargetWaitsForTheRetargetWait)
{
    NasObject *far = target(BonkEntries, 0, 0, -1500, 0);
    Bonk_HeroBot(0);
    BonkAiRecord *r = bonk_ai_record(0);
    ASSERT_EQ(r->target, far);
    ASSERT_EQ(r->wait, 10);
    NasObject *near = target(BonkEntries, 1, 0, 1000, 0);
    for (int n = 1; n <= 9; n++) {
        Bonk_HeroBot(0);
        ASSERT_EQ(r->target, far) << "frame " << n;
        EXPECT_EQ(r->heading, 2048);
    }
    Bonk_HeroBot(0); // the wait reaches 0 this frame
    EXPECT_EQ(r->target, near);
    EXPECT_EQ(r->heading, 0);
    EXPECT_EQ(r->wait, 10);
}

// With no target up the bot walks away from the heroes within 4096; with nobody that near it
// keeps walking toward its last target's object.
TEST_F(BonkBot, WithoutATargetItKeepsAwayOrWalksOn)
{
    empty();
    NasObject *last = target(BonkEntries, 0, 1000, 0, 0, BONK_BELOW);
    BonkAiRecord *r = bonk_ai_record(0);
    r->target = last;
    r->mode = BONK_AI_STOOL_CHARGED;
    Bonk_HeroBot(0);
    EXPECT_EQ(r->mode, BONK_AI_STOOL_CHARGED);
    EXPECT_EQ(r->heading, 1024) << "toward the last target";
    EXPECT_EQ(r->pad, (uint32_t)DirPadBits[2]) << "no button out of reach";

    // Heroes at (300, 0) and (0, 400): the offsets from them sum to (-300, -400).
    Heroes[1].model_engine->position = {300, -16, 0};
    Heroes[2].model_engine->position = {0, -16, 400};
    Heroes[3].model_engine->position = {4096, -16, 0}; // not within 4096
    Bonk_HeroBot(0);
    const int16_t away = (int16_t)get_angle(-300, -400);
    EXPECT_EQ(r->mode, BONK_AI_AWAY);
    EXPECT_EQ(r->heading, away);
    EXPECT_EQ(r->pad, (uint32_t)DirPadBits[(away >> 9) & 7]);

    // The result being shown: the bot does nothing at all.
    GameInfoState.PauseBits |= BONK_ROUND_OFF;
    r->pad = 0x1234;
    Bonk_HeroBot(0);
    EXPECT_EQ(r->pad, 0x1234u);
    GameInfoState.PauseBits &= ~(uint32_t)BONK_ROUND_OFF;
}

} // namespace bonktest
