// The mallet mode's scoring and power-ups: the points of a stool hit by its state, the relic
// challenge's count-down with a team mate paying the rest, the crates' power-ups, the speed
// power-up's countdown and the icon over the hero.
#include <string>

#include "bonk_fixture.h"
#include "../../door_kinds.h"
#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/shell/gameinfo.h"

namespace bonktest {

using BonkScore = BonkLevel;

// One stool serves for every row: its state and frame are overwritten in place, so the points must
// follow from those two alone. A stool that isn't up or wobbling is worth 0 even when it is
// special, as the BONK_BELOW row shows.
TEST_F(BonkScore, PointsByStateAndSpecial)
{
    struct Case {
        int32_t state;
        bool special;
        int32_t points;
    } cases[] = {
        {BONK_UP, false, 2},       {BONK_WOBBLE_1, false, 3}, {BONK_WOBBLE_2, false, 5},
        {BONK_UP, true, 10},       {BONK_WOBBLE_1, true, 15}, {BONK_WOBBLE_2, true, 20},
        {BONK_RISING, false, 0},   {BONK_BELOW, true, 0},     {BONK_DONE, false, 0},
        {BONK_SMASHED, false, 0},
    };
    empty();
    NasObject *o = stool(0, 1);
    ASSERT_NE(o, nullptr);
    for (const Case &c : cases) {
        bonk_state(o) = c.state;
        // What makes a stool special here is the frame its first sub-object shows, 0x2015 against
        // the plain 0x2002; nothing else on the object is changed.
        o->first_engine->first_sub->frame = c.special ? 0x2015 : 0x2002;
        EXPECT_EQ(BonkStoolPoints(o), c.points) << "state " << c.state << " special " << c.special;
    }
}

TEST_F(BonkScore, AHitAddsOrTakesOffThePoints)
{
    struct Case {
        const char *what;
        uint16_t kind;
        uint32_t teams;
        int16_t score, partner_score;
        int32_t state;
        // Worked through for the shared row: the second wobble is worth 5, hero 1 has 2 and stops
        // at 0, and the remaining 3 come off the partner, 50 to 47. Without teams the same hero
        // goes below 0 instead: 2 - 3 = -1.
        int16_t want, want_partner;
    } cases[] = {
        {"no challenge, first wobble", 0, 0, 4, 50, BONK_WOBBLE_1, 7, 50},
        {"crystal, up", 0x80, 0, 0, 50, BONK_UP, 2, 50},
        {"relic, second wobble", door::RELIC, 0, 80, 50, BONK_WOBBLE_2, 75, 50},
        {"platinum relic, second wobble", door::PLATINUM, 0, 80, 50, BONK_WOBBLE_2, 75, 50},
        {"gem, second wobble: added", door::GEM, 0, 80, 50, BONK_WOBBLE_2, 85, 50},
        {"relic alone on 2 scores 3: -1, not 0", door::RELIC, 0, 2, 50, BONK_WOBBLE_1, -1, 50},
        {"relic teams, enough", door::RELIC, 1, 10, 50, BONK_WOBBLE_2, 5, 50},
        {"relic teams, the partner pays the rest", door::RELIC, 1, 2, 50, BONK_WOBBLE_2, 0, 47},
        {"not risen: nothing", 0, 0, 4, 50, BONK_RISING, 4, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        GameInfoState.GameKind = c.kind;
        GameInfoState.Teams = c.teams;
        // The partner is set in every row, so it is Teams that decides whether he pays: the row of
        // the hero alone leaves him at 50.
        Heroes[1].partner = 3;
        Heroes[1].score = c.score;
        Heroes[3].score = c.partner_score;
        NasObject *o = stool(0, 1);
        ASSERT_NE(o, nullptr);
        bonk_state(o) = c.state;
        BonkScoreStool(1, o);
        EXPECT_EQ(Heroes[1].score, c.want);
        EXPECT_EQ(Heroes[3].score, c.want_partner);
        // The comparison relies on the order of the state values: up and both wobbles lie above
        // BONK_RISING. A scored stool becomes smashed, a state worth 0, so a second hit can't
        // score it again.
        EXPECT_EQ(bonk_state(o), c.state > BONK_RISING ? BONK_SMASHED : c.state);
    }
    // These are globals that outlive the loop, so the last row's values are not left behind.
    GameInfoState.GameKind = 0;
    GameInfoState.Teams = 0;
}

TEST_F(BonkScore, SmashingACrateGivesAPowerup)
{
    empty();
    NasObject *o = CreateNAS(0, 0, 0, BONK_CRATE_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    // Counted by the power-up's own value, so the speed and shockwave constants have to be 0 and
    // 1; the assertion in the loop keeps the index in range.
    int kinds[2] = {0, 0};
    for (int i = 0; i < 40; i++) {
        // Each smash leaves the crate smashed and the slot filled, so both are put back before the
        // next draw.
        bonk_state(o) = BONK_UP;
        BonkSlots[2] = {nullptr, 0, BONK_POWERUP_NONE, 0, 0};
        BonkSmashCrate(2, o);
        EXPECT_EQ(bonk_state(o), BONK_SMASHED);
        const int32_t kind = BonkSlots[2].powerup;
        ASSERT_TRUE(kind == BONK_POWERUP_SPEED || kind == BONK_POWERUP_SHOCKWAVE) << kind;
        kinds[kind]++;
        if (kind == BONK_POWERUP_SPEED) {
            EXPECT_EQ(BonkSlots[2].speed_left, 180);
        }
        if (EngineRecord *icon = hero_icon_engine(Heroes[2])) {
            EXPECT_TRUE(icon->flags & ENG_VISIBLE);
        }
    }
    EXPECT_GT(kinds[0], 0);
    EXPECT_GT(kinds[1], 0);
    // A crate not up gives nothing.
    bonk_state(o) = BONK_BELOW;
    // Emptied first, or the last draw's power-up would still be there and hide whether this smash
    // gave one.
    BonkSlots[2].powerup = BONK_POWERUP_NONE;
    BonkSmashCrate(2, o);
    EXPECT_EQ(BonkSlots[2].powerup, BONK_POWERUP_NONE);
    EXPECT_EQ(bonk_state(o), BONK_BELOW);
}

// The speed power-up lasts 180 frames; drawing it again restarts the count; the shockwave
// power-up does not run out.
TEST_F(BonkScore, SpeedPowerupRunsOut)
{
    empty();
    BonkGivePowerup(0, BONK_POWERUP_SPEED);
    for (int i = 0; i < 100; i++)
        BonkHero_ExtraEffects(0);
    EXPECT_EQ(BonkSlots[0].speed_left, 80);
    BonkGivePowerup(0, BONK_POWERUP_SPEED);
    EXPECT_EQ(BonkSlots[0].speed_left, 180);
    // One frame short of the full 180: the count is at 1 and the power-up still held, and the next
    // call ends it.
    for (int i = 0; i < 179; i++)
        BonkHero_ExtraEffects(0);
    EXPECT_EQ(BonkSlots[0].powerup, BONK_POWERUP_SPEED);
    BonkHero_ExtraEffects(0);
    EXPECT_EQ(BonkSlots[0].powerup, BONK_POWERUP_NONE);
    if (EngineRecord *icon = hero_icon_engine(Heroes[0])) {
        EXPECT_FALSE(icon->flags & ENG_VISIBLE);
    }

    BonkGivePowerup(1, BONK_POWERUP_SHOCKWAVE);
    // More than twice the speed power-up's 180 frames.
    for (int i = 0; i < 400; i++)
        BonkHero_ExtraEffects(1);
    EXPECT_EQ(BonkSlots[1].powerup, BONK_POWERUP_SHOCKWAVE);
    BonkHidePowerup(1);
    EXPECT_EQ(BonkSlots[1].powerup, BONK_POWERUP_NONE);
}

// The icon rides above the hero by character and turns 56 a frame.
TEST_F(BonkScore, IconFollowsTheHero)
{
    struct Case {
        uint16_t character;
        int32_t lift;
    } cases[] = {{1, 576}, {3, 512}, {4, 608}, {7, 832}, {8, 768}};
    empty();
    EngineRecord *icon = hero_icon_engine(Heroes[3]);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(Heroes[3].model_engine, nullptr);
    for (const Case &c : cases) {
        Heroes[3].character = c.character;
        Heroes[3].model_engine->position = {300, -16, -200};
        // Close to the full turn of 4096, so the step has to wrap: 4090 + 56 = 4146, which is 50
        // after the mask.
        icon->rs.angles.y = 4090;
        BonkHero_ExtraEffects(3);
        EXPECT_EQ(icon->position.x, 300);
        // Up is negative y, so the lift is subtracted: character 1 has its icon at -16 - 576 =
        // -592.
        EXPECT_EQ(icon->position.y, -16 - c.lift) << "character " << c.character;
        EXPECT_EQ(icon->position.z, -200);
        EXPECT_EQ(icon->rs.angles.y, (4090 + 56) & 0xFFF);
    }
}

} // namespace bonktest
